#include "cli/TreeWalk.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>

#include "base/SourceFile.h"
#include "cli/ExcludePatterns.h"
#include "cli/GitWorkTree.h"
#include "cli/PathLanguage.h"
#include "count/CountLanguage.h"
#include "count/LineCount.h"

namespace {

std::string ErrnoReason(int error) {
    return std::generic_category().message(error);
}

struct TDirEntry {
    std::string Name;
    unsigned char Type = DT_UNKNOWN;
};

struct TListing {
    std::vector<TDirEntry> Entries;
    bool HasGit = false; // a ".git" here makes this the top of a work tree
    std::optional<std::string> Error;
};

// Reads the whole directory first, so that no directory stays open while its
// subdirectories are walked: deep trees never run out of descriptors.
TListing ListDirectory(const std::string& path) {
    TListing listing;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) {
        listing.Error = ErrnoReason(errno);
        return listing;
    }
    while (true) {
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e) {
            if (errno != 0) listing.Error = ErrnoReason(errno);
            break;
        }
        const std::string_view name = e->d_name;
        if (name.front() == '.') {
            if (name == ".git") listing.HasGit = true;
            continue;
        }
        listing.Entries.push_back({std::string(name), e->d_type});
    }
    ::closedir(dir);
    return listing;
}

std::string Joined(const std::string& dir, std::string_view name) {
    std::string path = dir;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

TFileId IdOf(const struct stat& st) {
    return {st.st_dev, st.st_ino};
}

} // namespace

TTreeWalk::TTreeWalk(const TWalkSettings& settings, TFound found, TFailed failed)
    : settings_(settings), found_(std::move(found)), failed_(std::move(failed)) {}

TTreeWalk::~TTreeWalk() = default;

void TTreeWalk::Walk(const std::vector<std::string>& paths) {
    for (uint32_t arg = 0; arg < paths.size(); ++arg)
        WalkPath(paths[arg], arg);
}

int16_t TTreeWalk::CodeOf(std::string_view path) const {
    return CountedLanguage(LanguageOfPath(settings_.Categories, path), settings_.Language);
}

void TTreeWalk::WalkPath(const std::string& path, uint32_t arg) {
    TWalkFile file;
    file.Path = path;
    file.Arg = arg;
    file.Named = true;
    file.Code = CodeOf(path);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        file.Error = ErrnoReason(errno);
    } else if (S_ISDIR(st.st_mode)) {
        ancestors_.assign(1, IdOf(st));
        TPlace place{arg, path.ends_with('/') ? path.size() : path.size() + 1, {}, false};
        std::unique_ptr<TGitWorkTree> workTree;
        if (!settings_.NoIgnore) {
            TGitWorkTree::TFound holding = TGitWorkTree::Holding(path);
            if (!holding.Error.empty())
                // Counting on without the rules loses nothing; the user is told.
                failed_({path, arg, "git ignores not applied: " + holding.Error, false});
            workTree = std::move(holding.WorkTree);
            place.Git = {workTree.get(), holding.Relative};
        }
        WalkDirectory(path, place, true);
        return;
    } else if (!S_ISREG(st.st_mode)) {
        file.Error = std::string(NotRegularFileReason);
    } else {
        file.Read = IsCountedLanguage(file.Code);
        file.Id = IdOf(st);
    }
    found_(std::move(file));
}

bool TTreeWalk::Excluded(std::string_view name, std::string_view path, std::size_t below) const {
    return ::Excluded(settings_.Excludes, name, path, below);
}

bool TTreeWalk::LoopsBack(const std::string& dir, uint32_t arg, TFileId& id) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) {
        failed_({dir, arg, ErrnoReason(errno)});
        return true;
    }
    id = IdOf(st);
    return std::find(ancestors_.begin(), ancestors_.end(), id) != ancestors_.end();
}

void TTreeWalk::WalkDirectory(const std::string& path, const TPlace& place, bool top) {
    TListing listing = ListDirectory(path);
    if (listing.Error) {
        failed_({path, place.Arg, *listing.Error});
        // What was read before a failure is still counted.
        if (listing.Entries.empty()) return;
    }
    // A work tree inside another (a submodule, a nested clone) has its own
    // ignore rules.
    std::unique_ptr<TGitWorkTree> nested;
    TGitPlace git = place.Git;
    if (!settings_.NoIgnore && listing.HasGit && !top) {
        nested = TGitWorkTree::At(path);
        if (nested) git = {nested.get(), ""};
    }
    for (TDirEntry& entry : listing.Entries) {
        std::string child = Joined(path, entry.Name);
        if (Excluded(entry.Name, child, place.Below)) continue;
        unsigned char type = entry.Type;
        std::optional<TFileId> id;
        if (type == DT_UNKNOWN) {
            // Some file systems do not tell the type while listing.
            struct stat st {};
            if (::lstat(child.c_str(), &st) != 0) continue;
            if (S_ISLNK(st.st_mode)) type = DT_LNK;
        }
        const bool link = type == DT_LNK;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            // The link's target decides; a dangling link is no file at all.
            struct stat st {};
            if (::stat(child.c_str(), &st) != 0) continue;
            if (S_ISDIR(st.st_mode)) {
                type = DT_DIR;
            } else if (S_ISREG(st.st_mode)) {
                type = DT_REG;
                id = IdOf(st);
            } else {
                continue;
            }
        }
        if (type == DT_DIR) {
            if (link && !settings_.FollowLinks) continue;
            const std::string relative = git.Relative + entry.Name;
            if (git.WorkTree && git.WorkTree->IgnoresDirectory(relative)) continue;
            const TPlace inner{
                place.Arg, place.Below, {git.WorkTree, relative + "/"}, place.ViaLink || link};
            if (!settings_.FollowLinks) {
                WalkDirectory(child, inner, false);
                continue;
            }
            TFileId dirId;
            if (LoopsBack(child, place.Arg, dirId)) continue;
            ancestors_.push_back(dirId);
            WalkDirectory(child, inner, false);
            ancestors_.pop_back();
        } else if (type == DT_REG) {
            FoundFile(std::move(child), entry.Name, {place.Arg, place.Below, git, place.ViaLink},
                      link, id);
        }
    }
}

void TTreeWalk::FoundFile(std::string path, std::string_view name, const TPlace& place, bool link,
                          std::optional<TFileId> id) {
    const int16_t code = CodeOf(name);
    const bool read = IsCountedLanguage(code);
    if (!read && !settings_.All) return;
    const TGitPlace& git = place.Git;
    if (git.WorkTree && git.WorkTree->IgnoresFile(git.Relative + std::string(name))) return;
    TWalkFile file;
    file.Arg = place.Arg;
    file.Code = code;
    file.Read = read;
    file.ViaLink = place.ViaLink || link;
    file.Id = id;
    if (!read && !id) {
        // A row of zeros still needs to be a regular file and to be told
        // apart from the same file reached another way.
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) {
            file.Error = ErrnoReason(errno);
        } else {
            if (!S_ISREG(st.st_mode)) return;
            file.Id = IdOf(st);
        }
    }
    file.Path = std::move(path);
    found_(std::move(file));
}
