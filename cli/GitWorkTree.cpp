#include "cli/GitWorkTree.h"

#include <cstdlib>
#include <git2.h>
#include <unistd.h>

#include "diff/GitHandle.h"

namespace {

std::optional<std::string> RealPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return std::nullopt;
    std::string result = resolved;
    std::free(resolved);
    return result;
}

// Whether dir or a directory above it holds a ".git". Starting libgit2 costs
// more than a whole small count (it reads the certificate store), so trees
// outside any repository never start it.
bool HasGitAbove(std::string dir) {
    while (true) {
        if (::access((dir + "/.git").c_str(), F_OK) == 0) return true;
        const std::size_t slash = dir.rfind('/');
        if (slash == std::string::npos || dir.size() <= 1) return false;
        dir.resize(slash == 0 ? 1 : slash);
        if (dir == "/") return ::access("/.git", F_OK) == 0;
    }
}

} // namespace

TGitWorkTree::TGitWorkTree(git_repository* repo, git_index* index) : repo_(repo), index_(index) {}

TGitWorkTree::~TGitWorkTree() {
    git_index_free(index_);
    git_repository_free(repo_);
}

TGitWorkTree::TFound TGitWorkTree::Holding(const std::string& dir) {
    TFound found;
    const std::optional<std::string> absolute = RealPath(dir);
    if (!absolute || !HasGitAbove(*absolute)) return found;
    StartLibgit2();
    git_repository* repo = nullptr;
    // A ".git" is there, so a repository that cannot be opened (a broken
    // link to its directory, one owned by another user) is worth a word.
    if (git_repository_open_ext(&repo, absolute->c_str(), 0, nullptr) < 0) {
        found.Error = "its repository cannot be opened: " + LastGitError();
        return found;
    }
    const char* workdir = git_repository_workdir(repo);
    const std::optional<std::string> top = workdir ? RealPath(workdir) : std::nullopt;
    // Inside .git itself, or a bare repository: no work tree to ignore in.
    if (!top || !(*absolute == *top || absolute->starts_with(*top + "/"))) {
        git_repository_free(repo);
        return found;
    }
    if (absolute->size() > top->size()) found.Relative = absolute->substr(top->size() + 1) + "/";
    git_index* index = nullptr;
    if (git_repository_index(&index, repo) < 0) index = nullptr;
    found.WorkTree.reset(new TGitWorkTree(repo, index));
    return found;
}

std::unique_ptr<TGitWorkTree> TGitWorkTree::At(const std::string& dir) {
    StartLibgit2();
    git_repository* repo = nullptr;
    if (git_repository_open_ext(&repo, dir.c_str(), GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr) < 0)
        return nullptr;
    if (git_repository_is_bare(repo)) {
        git_repository_free(repo);
        return nullptr;
    }
    git_index* index = nullptr;
    if (git_repository_index(&index, repo) < 0) index = nullptr;
    return std::unique_ptr<TGitWorkTree>(new TGitWorkTree(repo, index));
}

bool TGitWorkTree::IgnoresFile(const std::string& path) const {
    if (index_ && git_index_get_bypath(index_, path.c_str(), 0)) return false;
    int ignored = 0;
    return git_ignore_path_is_ignored(&ignored, repo_, path.c_str()) == 0 && ignored;
}

bool TGitWorkTree::IgnoresDirectory(const std::string& path) const {
    int ignored = 0;
    const std::string dir = path + "/";
    if (git_ignore_path_is_ignored(&ignored, repo_, dir.c_str()) != 0 || !ignored) return false;
    size_t at = 0;
    return !(index_ && git_index_find_prefix(&at, index_, dir.c_str()) == 0);
}
