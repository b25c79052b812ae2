#include "cli/TreeWalk.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>

#include "base/SourceFile.h"
#include "cli/ExcludePatterns.h"
#include "cli/GitFileCheck.h"
#include "cli/GitWorkTree.h"
#include "cli/PathLanguage.h"
#include "count/CountLanguage.h"
#include "count/LineCount.h"
#include "lang/Languages.h"

namespace {

// Enough for some hundred entries per system call.
constexpr std::size_t EntriesBufferBytes = 32 * 1024;

std::string ErrnoReason(int error) {
    return std::generic_category().message(error);
}

// An entry of a listing: its name's place in the listing's names.
struct TDirEntry {
    uint32_t NameAt = 0;
    uint32_t NameSize = 0;
    unsigned char Type = DT_UNKNOWN;
    ino_t Ino = 0;
};

std::string Joined(const std::string& dir, std::string_view name) {
    std::string path = dir;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

TFileId IdOf(const struct stat& st) {
    return {st.st_dev, st.st_ino};
}

unsigned char TypeOf(mode_t mode) {
    if (S_ISDIR(mode)) return DT_DIR;
    if (S_ISREG(mode)) return DT_REG;
    if (S_ISLNK(mode)) return DT_LNK;
    return DT_UNKNOWN;
}

// A directory below the one open as dirFd, never through a link unless
// followLink; -1 with errno set when it cannot be opened.
int OpenDirectoryAt(int dirFd, const char* name, bool followLink) {
    return ::openat(dirFd, name,
                    O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
}

} // namespace

struct TTreeWalk::TListing {
    std::vector<TDirEntry> Entries;
    std::string Names; // every entry's name, one after another

    std::string_view NameOf(const TDirEntry& e) const {
        return std::string_view(Names).substr(e.NameAt, e.NameSize);
    }
    bool HasGit = false; // a ".git" here makes this the top of a work tree
    bool HasGitIgnore = false;
    std::optional<std::string> Error;
};

TSharedWorkTree::TSharedWorkTree(std::unique_ptr<TGitWorkTree> tree) : tree_(std::move(tree)) {}

TSharedWorkTree::~TSharedWorkTree() = default;

bool TSharedWorkTree::IgnoresFile(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return tree_->IgnoresFile(path);
}

bool TSharedWorkTree::IgnoresDirectory(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return tree_->IgnoresDirectory(path);
}

namespace {

std::shared_ptr<const TSharedWorkTree> Shared(std::unique_ptr<TGitWorkTree> tree) {
    if (!tree) return nullptr;
    return std::make_shared<const TSharedWorkTree>(std::move(tree));
}

} // namespace

TTreeWalk::TTreeWalk(const TWalkSettings& settings, TFound found, TFailed failed, TDeeper deeper)
    : settings_(settings), found_(std::move(found)), failed_(std::move(failed)),
      deeper_(std::move(deeper)) {}

TTreeWalk::~TTreeWalk() = default;

void TTreeWalk::Walk(const std::vector<std::string>& paths) {
    for (uint32_t arg = 0; arg < paths.size(); ++arg)
        WalkPath(paths[arg], arg);
}

LanguageCode TTreeWalk::CodeOf(std::string_view name, int at, const char* file, bool follow) const {
    if (settings_.Language)
        return CountedLanguage(IsProgramFile(settings_.Categories, name) ? lcProgram : lcOther,
                               settings_.Language);
    const LanguageCode code = LanguageOfPath(settings_.Categories, name);
    // Only a file the name tells nothing of is opened to look at its first line.
    return IsNoLanguage(code) && file != nullptr ? LanguageOfFirstLineOf(at, file, follow) : code;
}

// Reads the whole directory first, so that only the directories on the way
// down stay open while the walk goes deeper; the names go into one text.
TTreeWalk::TListing TTreeWalk::List(int fd) {
    TListing listing;
    entries_.resize(EntriesBufferBytes);
    while (true) {
        const ssize_t n = ::getdents64(fd, entries_.data(), entries_.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            listing.Error = ErrnoReason(errno);
            break;
        }
        if (n == 0) break;
        for (ssize_t at = 0; at < n;) {
            dirent64 e;
            std::memcpy(&e, entries_.data() + at, offsetof(dirent64, d_name));
            const std::string_view name = entries_.data() + at + offsetof(dirent64, d_name);
            at += e.d_reclen;
            if (name.front() == '.') {
                if (name == ".git") listing.HasGit = true;
                if (name == ".gitignore") listing.HasGitIgnore = true;
                continue;
            }
            listing.Entries.push_back({static_cast<uint32_t>(listing.Names.size()),
                                       static_cast<uint32_t>(name.size()), e.d_type,
                                       static_cast<ino_t>(e.d_ino)});
            listing.Names += name;
        }
    }
    return listing;
}

void TTreeWalk::WalkPath(const std::string& path, uint32_t arg) {
    TWalkFile file;
    file.Path = path;
    file.Arg = arg;
    file.Named = true;
    file.Code = CodeOf(path, AT_FDCWD, nullptr, true);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        file.Error = ErrnoReason(errno);
    } else if (S_ISDIR(st.st_mode)) {
        const int fd = OpenDirectoryAt(AT_FDCWD, path.c_str(), true);
        if (fd < 0) {
            failed_({path, arg, ErrnoReason(errno)});
            return;
        }
        const auto dir = std::make_shared<const TOpenDirectory>(fd);
        walked_.clear();
        if (::fstat(fd, &st) == 0) walked_.emplace(IdOf(st), true);
        TWalkPlace place{arg, path.ends_with('/') ? path.size() : path.size() + 1, {}, {}, false};
        if (!settings_.NoIgnore) {
            TGitWorkTree::TFound holding = TGitWorkTree::Holding(path);
            if (!holding.Error.empty())
                // Counting on without the rules loses nothing; the user is told.
                failed_({path, arg, "git ignores not applied: " + holding.Error, false});
            place.WorkTree = Shared(std::move(holding.WorkTree));
            if (place.WorkTree) place.Relative = std::move(holding.Relative);
        }
        WalkDirectory(dir, path, std::move(place), true);
        return;
    } else if (!S_ISREG(st.st_mode)) {
        file.Error = std::string(NotRegularFileReason);
    } else {
        if (IsNoLanguage(file.Code)) file.Code = CodeOf(path, AT_FDCWD, path.c_str(), true);
        file.Read = IsCountedLanguage(file.Code);
        file.Id = IdOf(st);
    }
    found_(std::move(file));
}

bool TTreeWalk::Excluded(std::string_view name, std::string_view path, std::size_t below) const {
    return ::Excluded(settings_.Excludes, name, path, below);
}

bool TTreeWalk::FirstVisit(const TFileId& dir, bool viaLink) {
    auto [it, added] = walked_.try_emplace(dir, !viaLink);
    if (added) return true;
    if (it->second || viaLink) return false;
    it->second = true;
    return true;
}

void TTreeWalk::WalkDirectory(const TDirectory& dir, const std::string& path, TWalkPlace place,
                              bool top) {
    TListing listing = List(dir->Fd());
    if (listing.Error) {
        failed_({path, place.Arg, *listing.Error});
        // What was read before a failure is still counted.
        if (listing.Entries.empty()) return;
    }
    // With links followed, which route first reaches a directory decides its
    // files' paths: routes in the order of their names make that the same on
    // every file system.
    if (settings_.FollowLinks)
        std::sort(listing.Entries.begin(), listing.Entries.end(),
                  [&](const TDirEntry& a, const TDirEntry& b) {
                      return listing.NameOf(a) < listing.NameOf(b);
                  });
    // A work tree inside another (a submodule, a nested clone) has its own
    // ignore rules.
    if (!settings_.NoIgnore && listing.HasGit && !top) {
        TGitWorkTree::TFound opened = TGitWorkTree::At(path);
        if (!opened.Error.empty())
            failed_({path, place.Arg, "git ignores not applied: " + opened.Error, false});
        if (opened.WorkTree) {
            place.WorkTree = Shared(std::move(opened.WorkTree));
            place.Relative.clear();
        }
    }
    // The rules here are read for every file from here down: without them, the
    // files below are counted.
    if (place.WorkTree && listing.HasGitIgnore) {
        if (auto unfit = UnfitGitFile(Joined(path, ".gitignore"), ".gitignore")) {
            failed_({path, place.Arg, "git ignores not applied: " + *unfit, false});
            place.WorkTree = nullptr;
            place.Relative.clear();
        }
    }
    for (const TDirEntry& entry : listing.Entries)
        WalkEntry(dir, path, listing.NameOf(entry), entry.Type, entry.Ino, place);
}

void TTreeWalk::WalkEntry(const TDirectory& dir, const std::string& path, std::string_view name,
                          unsigned char type, ino_t ino, const TWalkPlace& place) {
    std::string child = Joined(path, name);
    if (Excluded(name, child, place.Below)) return;
    const char* const childName = child.c_str() + (child.size() - name.size());
    std::optional<TFileId> id;
    // A regular file as listed, where the listing tells which file it is.
    std::optional<TFileId> listed;
    if (type == DT_REG && dir->ListedDevice()) listed = TFileId{*dir->ListedDevice(), ino};
    struct stat st {};
    if (type == DT_UNKNOWN) {
        // Some file systems do not tell the type while listing.
        if (::fstatat(dir->Fd(), childName, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
        type = TypeOf(st.st_mode);
        if (type == DT_REG) id = IdOf(st);
    }
    const bool link = type == DT_LNK;
    if (link) {
        // The link's target decides; a dangling link is no file at all, but
        // one into a place that cannot be looked at is told as named.
        if (::fstatat(dir->Fd(), childName, &st, 0) != 0) {
            if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP) return;
            UnreachableLink(std::move(child), name, dir, place, ErrnoReason(errno));
            return;
        }
        type = TypeOf(st.st_mode);
        if (type == DT_REG) id = IdOf(st);
    }
    if (type == DT_REG) {
        FoundFile(std::move(child), name, dir, place, link, id, listed);
        return;
    }
    if (type != DT_DIR || (link && !settings_.FollowLinks)) return;
    std::string relative = place.Relative + std::string(name);
    if (place.WorkTree && place.WorkTree->IgnoresDirectory(relative)) return;
    relative += '/';
    const std::size_t nameAt = child.size() - name.size();
    TWalkDirectory deeper{
        dir,
        std::move(child),
        nameAt,
        {place.Arg, place.Below, place.WorkTree, std::move(relative), place.ViaLink || link},
        link};
    if (deeper_) {
        deeper_(std::move(deeper));
    } else {
        WalkDeeper(std::move(deeper));
    }
}

void TTreeWalk::WalkDeeper(TWalkDirectory&& directory) {
    const int fd = OpenDirectoryAt(directory.Dir->Fd(), directory.Path.c_str() + directory.NameAt,
                                   directory.Link);
    if (fd < 0) {
        failed_({std::move(directory.Path), directory.Place.Arg, ErrnoReason(errno)});
        return;
    }
    const auto inner = std::make_shared<const TOpenDirectory>(fd);
    if (settings_.FollowLinks) {
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            failed_({std::move(directory.Path), directory.Place.Arg, ErrnoReason(errno)});
            return;
        }
        if (!FirstVisit(IdOf(st), directory.Place.ViaLink)) return;
    }
    WalkDirectory(inner, directory.Path, std::move(directory.Place), false);
}

void TTreeWalk::UnreachableLink(std::string path, std::string_view name, const TDirectory& dir,
                                const TWalkPlace& place, std::string reason) {
    // A row when it would be one as a file; otherwise, with links followed,
    // what may be a directory to walk is still worth a message.
    if (IsCountedLanguage(CodeOf(name, dir->Fd(), nullptr, true)) || settings_.All) {
        FoundFile(std::move(path), name, dir, place, true, std::nullopt, std::nullopt,
                  std::move(reason));
    } else if (settings_.FollowLinks) {
        failed_({std::move(path), place.Arg, std::move(reason)});
    }
}

void TTreeWalk::FoundFile(std::string path, std::string_view name, const TDirectory& dir,
                          const TWalkPlace& place, bool link, std::optional<TFileId> id,
                          std::optional<TFileId> listed, std::optional<std::string> error) {
    const LanguageCode code =
        CodeOf(name, dir->Fd(), error ? nullptr : path.c_str() + (path.size() - name.size()), link);
    const bool read = IsCountedLanguage(code);
    if (!read && !settings_.All) return;
    if (place.WorkTree && place.WorkTree->IgnoresFile(place.Relative + std::string(name))) return;
    TWalkFile file;
    file.Arg = place.Arg;
    file.Code = code;
    file.Read = read;
    file.ViaLink = place.ViaLink || link;
    file.Id = id;
    if (read) file.Listed = listed;
    file.Dir = dir;
    file.NameAt = static_cast<uint32_t>(path.size() - name.size());
    file.Link = link;
    file.Error = std::move(error);
    if (!read && !id && !file.Error) {
        // A row of zeros still needs to be a regular file and to be told
        // apart from the same file reached another way.
        struct stat st {};
        if (::fstatat(dir->Fd(), path.c_str() + file.NameAt, &st, link ? 0 : AT_SYMLINK_NOFOLLOW) !=
            0) {
            file.Error = ErrnoReason(errno);
        } else {
            if (!S_ISREG(st.st_mode)) return;
            file.Id = IdOf(st);
        }
    }
    file.Path = std::move(path);
    found_(std::move(file));
}
