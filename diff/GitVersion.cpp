/*
 * Reads the files of a git version, by object id from the database or by path from the work tree.
 * Each reader owns a reopened repository; if reopening failed, every Read reports it, not Reader.
 */
#include "diff/GitVersion.h"

#include "diff/DirectoryVersion.h"
#include "diff/GitHandle.h"

TGitReader::TGitReader(const TGitRepository* repository)
    : repository_(repository), workDir_(repository ? repository->WorkDir() : "") {}

TFileBytes TGitReader::Read(const TVersionFile& file) {
    if (!repository_) return {{}, "the repository could not be opened again"};
    if (file.ObjectId.empty()) return ReadFromDisk(workDir_ + file.Path);
    git_oid id;
    git_blob* blob = nullptr;
    if (git_oid_fromstr(&id, file.ObjectId.c_str()) < 0 ||
        git_blob_lookup(&blob, repository_->Raw(), &id) < 0)
        return {{}, LastGitError()};
    const TGitHandle<git_blob> held(blob);
    const auto* data = static_cast<const char*>(git_blob_rawcontent(blob));
    // The raw content belongs to the blob, so it is copied before the handle frees it.
    return {std::string(data, static_cast<std::size_t>(git_blob_rawsize(blob))), {}};
}

namespace {

// A reader with its own opening of the repository.
class TOwnGitReader final : public TVersionReader {
public:
    explicit TOwnGitReader(std::unique_ptr<TGitRepository> repository)
        : repository_(std::move(repository)), reader_(repository_.get()) {}
    TFileBytes Read(const TVersionFile& file) override { return reader_.Read(file); }

private:
    // Must stay declared before reader_, which is built from its pointer and must be destroyed
    // first.
    std::unique_ptr<TGitRepository> repository_;
    TGitReader reader_;
};

} // namespace

std::unique_ptr<TVersionReader> TGitVersion::Reader() const {
    return std::make_unique<TOwnGitReader>(repository_.Reopen());
}
