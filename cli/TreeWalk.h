#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/LanguageCode.h"
#include "cli/FileId.h"
#include "select/FileCategory.h"

class TGitWorkTree;

// A file the walk hands on to be counted.
struct TWalkFile {
    std::string Path;
    uint32_t Arg = 0; // which PATH it came from
    int16_t Code = lcOther;
    bool Named = false;               // the PATH itself, always a row
    bool Read = false;                // its lines are counted; otherwise it is a row of zeros
    bool ViaLink = false;             // reached through a symbolic link
    std::optional<TFileId> Id;        // when the walk has already looked at it
    std::optional<std::string> Error; // why it cannot be counted
};

// A directory that could not be read (no row, and the run fails), or a
// warning about one.
struct TWalkError {
    std::string Path;
    uint32_t Arg = 0;
    std::string Reason;
    bool Fails = true;
};

struct TWalkSettings {
    TFileCategoryTable Categories;
    std::optional<int16_t> Language; // every file but program files in this language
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
// each name.
class TTreeWalk {
public:
    using TFound = std::function<void(TWalkFile&&)>;
    using TFailed = std::function<void(TWalkError&&)>;

    TTreeWalk(const TWalkSettings& settings, TFound found, TFailed failed);
    ~TTreeWalk();

    void Walk(const std::vector<std::string>& paths);

private:
    struct TGitPlace {
        const TGitWorkTree* WorkTree = nullptr;
        std::string Relative; // of the directory, "" or ending in "/"
    };

    void WalkPath(const std::string& path, uint32_t arg);
    struct TPlace {
        uint32_t Arg = 0;
        std::size_t Below = 0; // where the path below the PATH starts
        TGitPlace Git;
        bool ViaLink = false;
    };

    void WalkDirectory(const std::string& path, const TPlace& place, bool top);
    void FoundFile(std::string path, std::string_view name, const TPlace& place, bool link,
                   std::optional<TFileId> id);
    bool Excluded(std::string_view name, std::string_view path, std::size_t below) const;
    // Whether following the link to the directory dir would walk in a circle.
    bool LoopsBack(const std::string& dir, uint32_t arg, TFileId& id);
    int16_t CodeOf(std::string_view path) const;

    const TWalkSettings& settings_;
    TFound found_;
    TFailed failed_;
    // With links followed: the directories from the PATH down to the one
    // being walked. A directory reached twice by other routes is walked again
    // (its files are counted once all the same), so each file keeps the path
    // that needs no link.
    std::vector<TFileId> ancestors_;
};
