#include "cli/GitFileCheck.h"

#include <cstdint>
#include <fstream>
#include <sys/stat.h>

namespace {

// Far beyond any hand-written rules or config, and beyond the index of a
// work tree of a million files.
constexpr uint64_t TextFileMaxBytes = 16ull << 20;
constexpr uint64_t IndexMaxBytes = 256ull << 20;

std::optional<std::string> Unfit(const std::string& path, const std::string& shown,
                                 uint64_t maxBytes) {
    struct stat st {};
    // What cannot be looked at, libgit2 cannot read either: it says so itself.
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    if (!S_ISREG(st.st_mode)) return shown + " is not a regular file";
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return shown + " is too large";
    return std::nullopt;
}

// The first line of a small text file (already found fit), without "\n".
std::string FirstLine(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::getline(in, line);
    return line;
}

// dir joined with a path that may be relative to it.
std::string Resolved(const std::string& dir, const std::string& path) {
    return !path.empty() && path.front() == '/' ? path : dir + "/" + path;
}

} // namespace

std::optional<std::string> UnfitGitFile(const std::string& path, const std::string& shown) {
    return Unfit(path, shown, TextFileMaxBytes);
}

std::optional<std::string> UnfitRepositoryFiles(const std::string& top) {
    const std::string dotGit = top + "/.git";
    struct stat st {};
    if (::stat(dotGit.c_str(), &st) != 0) return std::nullopt;
    std::string gitDir = dotGit, shownGitDir = ".git";
    if (!S_ISDIR(st.st_mode)) {
        // A linked work tree or a submodule: ".git" names the directory.
        if (auto unfit = UnfitGitFile(dotGit, ".git")) return unfit;
        constexpr std::string_view Prefix = "gitdir: ";
        const std::string line = FirstLine(dotGit);
        if (!line.starts_with(Prefix)) return std::nullopt; // libgit2 tells what is wrong
        gitDir = Resolved(top, line.substr(Prefix.size()));
        shownGitDir = gitDir;
    }
    std::string commonDir = gitDir, shownCommonDir = shownGitDir;
    const std::string commonDirFile = gitDir + "/commondir";
    if (auto unfit = UnfitGitFile(commonDirFile, shownGitDir + "/commondir")) return unfit;
    if (::stat(commonDirFile.c_str(), &st) == 0) {
        commonDir = Resolved(gitDir, FirstLine(commonDirFile));
        shownCommonDir = commonDir;
    }
    if (auto unfit = UnfitGitFile(commonDir + "/config", shownCommonDir + "/config")) return unfit;
    if (auto unfit = UnfitGitFile(commonDir + "/info/exclude", shownCommonDir + "/info/exclude"))
        return unfit;
    return Unfit(gitDir + "/index", shownGitDir + "/index", IndexMaxBytes);
}
