/*
 * Serves files from a directory on disk: the reader gets a path from its version and passes it to
 * ReadFromDisk, which turns a failed open or a thrown standard exception into error text. The
 * reader holds only a reference, so the version must outlive it.
 */
#include "diff/DirectoryVersion.h"

#include "base/SourceFile.h"

namespace {

class TDirectoryReader final : public TVersionReader {
public:
    explicit TDirectoryReader(const TDirectoryVersion& version) : version_(version) {}

    TFileBytes Read(const TVersionFile& file) override {
        return ReadFromDisk(version_.PathOf(file));
    }

private:
    const TDirectoryVersion& version_;
};

} // namespace

std::unique_ptr<TVersionReader> TDirectoryVersion::Reader() const {
    return std::make_unique<TDirectoryReader>(*this);
}

std::string TDirectoryVersion::PathOf(const TVersionFile& file) const {
    if (top_.empty()) return file.Path;
    // Top "src" and top "src/" both turn "a.c" into "src/a.c".
    return top_.ends_with('/') ? top_ + file.Path : top_ + '/' + file.Path;
}

TFileBytes ReadFromDisk(const std::string& path) {
    TFileBytes read;
    try {
        auto opened = TSourceFile::Open(path);
        if (auto* reason = std::get_if<std::string>(&opened)) return {{}, std::move(*reason)};
        const TSourceFile& file = std::get<TSourceFile>(opened);
        read.Bytes.reserve(file.Size());
        read.Error = file.ReadAll([&](std::string_view block) {
            read.Bytes.append(block);
            return true;
        });
    } catch (const std::exception& e) {
        // A fresh value drops whatever bytes were appended before the exception.
        read = {{}, ReasonOf(e)};
    }
    return read;
}
