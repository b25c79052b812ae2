#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/LanguageCode.h"
#include "cli/FileId.h"
#include "cli/OpenDirectory.h"
#include "select/FileCategory.h"

class TGitWorkTree;

// A file the walk hands on to be counted.
struct TWalkFile {
    std::string Path;
    uint32_t Arg = 0; // which PATH it came from
    LanguageCode Code = lcOther;
    bool Named = false;        // the PATH itself, always a row
    bool Read = false;         // its lines are counted; otherwise it is a row of zeros
    bool ViaLink = false;      // reached through a symbolic link
    std::optional<TFileId> Id; // when the walk has already looked at it
    // Which file its listing says it is, for a file to be read on a file
    // system whose listing tells.
    std::optional<TFileId> Listed;
    std::optional<std::string> Error; // why it cannot be counted
    // The directory it was listed in, through which it is opened, and where
    // its name begins in Path; no directory for a PATH, opened by its path.
    std::shared_ptr<const TOpenDirectory> Dir;
    uint32_t NameAt = 0;
    bool Link = false; // its entry is a symbolic link, followed when opened
};

// A directory that could not be read (no row, and the run fails), or a
// warning about one.
struct TWalkError {
    std::string Path;
    uint32_t Arg = 0;
    std::string Reason;
    bool Fails = true;
};

// The ignore rules of a work tree, asked by every thread that walks below
// it: libgit2 leaves a repository to one thread at a time.
class TSharedWorkTree {
public:
    explicit TSharedWorkTree(std::unique_ptr<TGitWorkTree> tree);
    ~TSharedWorkTree();

    bool IgnoresFile(const std::string& path) const;
    bool IgnoresDirectory(const std::string& path) const;

private:
    std::unique_ptr<TGitWorkTree> tree_;
    mutable std::mutex mutex_;
};

// Where below a PATH the walk is, for what it finds there.
struct TWalkPlace {
    uint32_t Arg = 0;
    std::size_t Below = 0; // where the path below the PATH starts
    // The work tree whose ignore rules hold here, and the directory's path
    // in it, "" or ending in "/".
    std::shared_ptr<const TSharedWorkTree> WorkTree;
    std::string Relative;
    bool ViaLink = false;
};

// A directory listed and still to be walked: the entry at Path, whose name
// begins at NameAt, in the directory Dir, opened through it.
struct TWalkDirectory {
    std::shared_ptr<const TOpenDirectory> Dir;
    std::string Path;
    std::size_t NameAt = 0;
    TWalkPlace Place;
    bool Link = false; // its entry is a symbolic link, followed when opened
};

struct TWalkSettings {
    TFileCategoryTable Categories;
    std::optional<LanguageCode> Language; // every file but program files in this language
    bool All = false;
    bool FollowLinks = false;
    bool NoIgnore = false;
    std::vector<std::string> Excludes;
};

// Walks the PATHs given on the command line: a file is handed on as it is, a
// directory recursively. Below a PATH, entries beginning with "." are skipped,
// links to directories are walked only when following links (each directory
// once, which also cuts loops), only regular files and links to them are
// handed on, files of no language only with All, and neither what an exclude
// pattern matches nor what git ignores. A pattern with "/" is matched against
// the path below the PATH and against the whole path, one without against
// each name. Every directory and file below a PATH is opened through the
// directory it was listed in, and a link only where the walk means to follow
// one, so what is read is what was listed, or an error names it.
//
// Without links followed, the directories below a PATH can be walked on
// several threads: each directory found is handed to deeper instead of being
// walked at once, and any thread's walk takes it on with WalkDeeper. With
// links followed, which route reaches a directory first decides its files'
// paths, so there the walk goes one directory after another.
class TTreeWalk {
public:
    using TFound = std::function<void(TWalkFile&&)>;
    using TFailed = std::function<void(TWalkError&&)>;
    using TDeeper = std::function<void(TWalkDirectory&&)>;

    TTreeWalk(const TWalkSettings& settings, TFound found, TFailed failed, TDeeper deeper = {});
    ~TTreeWalk();

    void Walk(const std::vector<std::string>& paths);
    // Walks a directory found below a PATH, handing on the ones below it
    // as before.
    void WalkDeeper(TWalkDirectory&& directory);

private:
    void WalkPath(const std::string& path, uint32_t arg);

    using TDirectory = std::shared_ptr<const TOpenDirectory>;
    struct TListing;

    void WalkDirectory(const TDirectory& dir, const std::string& path, TWalkPlace place, bool top);
    // One entry of the directory dir at path, listed as type (DT_UNKNOWN
    // when the file system does not tell) and inode ino.
    void WalkEntry(const TDirectory& dir, const std::string& path, std::string_view name,
                   unsigned char type, ino_t ino, const TWalkPlace& place);
    // A file found, id when it was looked at, listed when its listing told
    // which file it is.
    void FoundFile(std::string path, std::string_view name, const TDirectory& dir,
                   const TWalkPlace& place, bool link, std::optional<TFileId> id,
                   std::optional<TFileId> listed, std::optional<std::string> error = {});
    // A link whose target cannot be looked at, for reason.
    void UnreachableLink(std::string path, std::string_view name, const TDirectory& dir,
                         const TWalkPlace& place, std::string reason);
    TListing List(int fd);
    bool Excluded(std::string_view name, std::string_view path, std::size_t below) const;
    // Whether the directory dir, reached through a link or below one when
    // viaLink, is to be walked: not when it was walked before by a route as
    // good (which also cuts loops).
    bool FirstVisit(const TFileId& dir, bool viaLink);
    // The language of a file by its name, and by its first line when that
    // names none and a file (at at, its link followed if follow) is given.
    LanguageCode CodeOf(std::string_view name, int at, const char* file, bool follow) const;

    const TWalkSettings& settings_;
    TFound found_;
    TFailed failed_;
    TDeeper deeper_;
    // With links followed: the directories of the PATH walked so far, each
    // with whether it was walked by a route without links. One first reached
    // through a link is walked once more when reached without one, so that
    // each file keeps the path that needs no link; that bounds every
    // directory to two walks however many links lead to it.
    std::unordered_map<TFileId, bool, TFileIdHash> walked_;
    std::vector<char> entries_; // the raw entries of the directory being listed
};
