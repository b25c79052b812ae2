/*
 * Counts the lines of files the walk found, either one at a time with Count or in groups of small
 * files with CountGroup. A caller asks Groups first, passes only files it allows to CountGroup,
 * and gives those left without a result to Count. Failures end up in the Error of the file's own
 * result, so one bad file does not stop the others.
 */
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

// Keeps a reference to options, which must outlive the counter.
TFileCounter::TFileCounter(const TCountOptions& options, int threads)
    : options_(options), threads_(threads) {}

TCountedFile TFileCounter::Count(const TWalkFile& walked, const TOpened& opened) {
    TCountedFile result;
    // With a directory at hand the name is looked up in it, from NameAt on; otherwise the path is
    // taken from the current directory.
    const int at = walked.Dir ? walked.Dir->Fd() : AT_FDCWD;
    const char* name = walked.Path.c_str() + walked.NameAt;
    // A link is followed only if the walk gave no directory or marked the entry as one, so a file
    // replaced by a link since its listing is not followed.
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
    // From 64 MiB on all threads_ may share the file.
    const int threads = file.Size() >= PiecewiseFileBytes ? threads_ : 1;
    TFileCount count = CountSourceFile(file, walked.Code, options_, threads);
    result.Counts = count.Counts;
    result.Error = std::move(count.Error);
    return result;
}

// CountGroup and CountOn use Dir and Listed without a check, relying on this test.
bool TFileCounter::Groups(const TWalkFile& walked) const {
    return small_.Works() && walked.Read && !walked.Error && walked.Dir && !walked.Link &&
           walked.Listed;
}

TCountedFile TFileCounter::CountRead(LanguageCode code, const TTextReader& read) const {
    TCountedFile result;
    // As CountSourceFile: a failure, even for want of memory, is the file's.
    try {
        TFileCount count = CountInLanguage(code, options_, read);
        result.Counts = count.Counts;
        result.Error = std::move(count.Error);
    } catch (const std::exception& e) {
        result.Error = ReasonOf(e);
    }
    return result;
}

std::optional<TCountedFile> TFileCounter::CountOn(const TWalkFile& walked,
                                                  std::string_view start) const {
    auto source = TSourceFile::OpenAt(walked.Dir->Fd(), walked.Path.c_str() + walked.NameAt, false);
    const TSourceFile* file = std::get_if<TSourceFile>(&source);
    // The file was opened anew by name, so it must still have the listed device and inode, and be
    // no shorter than the bytes already read; from 1 MiB on it is left to Count.
    if (!file || TFileId{file->Device(), file->Inode()} != *walked.Listed ||
        file->Size() < start.size() || file->Size() >= LargeFileBytes)
        return std::nullopt;
    TCountedFile result = CountRead(walked.Code, [&](const TBlockConsumer& consume) {
        // The bytes at hand go first and reading goes on right after them: with 4096 in start,
        // from offset 4096. A consumer that wants no more ends it without an error.
        if (!consume(start)) return std::optional<std::string>();
        return file->Read(start.size(), file->Size(), consume);
    });
    result.Id = walked.Listed;
    result.Bytes = file->Size();
    return result;
}

void TFileCounter::CountGroup(std::span<const TWalkFile> files,
                              std::span<std::optional<TCountedFile>> counted) {
    std::array<TSmallFileReader::TFile, GroupFiles> names;
    // Files past GroupFiles are not looked at; counted needs room for the n that are.
    const std::size_t n = std::min(files.size(), GroupFiles);
    for (std::size_t i = 0; i < n; ++i)
        names[i] = {files[i].Dir->Fd(), files[i].Path.c_str() + files[i].NameAt};
    small_.Read(std::span(names.data(), n));
    for (std::size_t i = 0; i < n; ++i) {
        if (const std::optional<std::string_view> start = small_.Start(i)) {
            // May be nothing too, which leaves the file to Count.
            counted[i] = CountOn(files[i], *start);
            continue;
        }
        const std::optional<std::string_view> text = small_.Text(i);
        if (!text) continue;
        counted[i] = CountRead(files[i].Code, [&text](const TBlockConsumer& consume) {
            consume(*text);
            return std::optional<std::string>();
        });
        counted[i]->Id = files[i].Listed;
        counted[i]->Bytes = text->size();
    }
}
