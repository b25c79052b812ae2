#include "cli/FileCounter.h"

#include <algorithm>
#include <array>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <variant>

#include "base/SourceFile.h"
#include "count/LanguageCount.h"
#include "count/LineCount.h"

namespace {

// Below this a file is counted on its own thread: the other threads are busy
// with other files, and cutting costs more than it saves.
constexpr uint64_t PiecewiseFileBytes = 64ull << 20;

} // namespace

TFileCounter::TFileCounter(const TCountOptions& options, int threads)
    : options_(options), threads_(threads) {}

TCountedFile TFileCounter::Count(const TWalkFile& walked, const TOpened& opened) {
    TCountedFile result;
    const int at = walked.Dir ? walked.Dir->Fd() : AT_FDCWD;
    const char* name = walked.Path.c_str() + walked.NameAt;
    const bool follow = !walked.Dir || walked.Link;
    auto source = TSourceFile::OpenAt(at, name, follow);
    if (const auto* reason = std::get_if<std::string>(&source)) {
        result.Error = *reason;
        // A file that cannot be opened may still be known, so that reached
        // twice it is one row and one message.
        struct stat st {};
        if (::fstatat(at, name, &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) == 0)
            result.Id = TFileId{st.st_dev, st.st_ino};
        return result;
    }
    const TSourceFile& file = std::get<TSourceFile>(source);
    result.Id = TFileId{file.Device(), file.Inode()};
    result.Bytes = file.Size();
    if (opened) opened(file.Size());
    const int threads = file.Size() >= PiecewiseFileBytes ? threads_ : 1;
    TFileCount count = CountSourceFile(file, walked.Code, options_, threads);
    result.Counts = count.Counts;
    result.Error = std::move(count.Error);
    return result;
}

bool TFileCounter::Groups(const TWalkFile& walked) const {
    return small_.Works() && walked.Read && !walked.Error && walked.Dir && !walked.Link &&
           walked.Listed;
}

void TFileCounter::CountGroup(std::span<const TWalkFile> files,
                              std::span<std::optional<TCountedFile>> counted) {
    std::array<TSmallFileReader::TFile, GroupFiles> names;
    const std::size_t n = std::min(files.size(), GroupFiles);
    for (std::size_t i = 0; i < n; ++i)
        names[i] = {files[i].Dir->Fd(), files[i].Path.c_str() + files[i].NameAt};
    small_.Read(std::span(names.data(), n));
    for (std::size_t i = 0; i < n; ++i) {
        const std::optional<std::string_view> text = small_.Text(i);
        if (!text) continue;
        TCountedFile& result = counted[i].emplace();
        result.Id = files[i].Listed;
        result.Bytes = text->size();
        // As a file read the usual way: its one block, and a failure told.
        try {
            TFileCount count =
                CountInLanguage(files[i].Code, options_, [&text](const TBlockConsumer& consume) {
                    consume(*text);
                    return std::optional<std::string>();
                });
            result.Counts = count.Counts;
            result.Error = std::move(count.Error);
        } catch (const std::exception& e) {
            result.Counts = {};
            result.Error = ReasonOf(e);
        }
    }
}
