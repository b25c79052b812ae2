#include "cli/GitWorkTree.h"

#include <cstdlib>
#include <git2.h>
#include <optional>

#include "cli/GitFileCheck.h"
#include "cli/GitTop.h"
#include "diff/GitHandle.h"

namespace {

// The user's own file of ignore rules: core.excludesFile, else where git
// looks for it by default.
std::optional<std::string> ExcludesFile(git_repository* repo) {
    git_config* config = nullptr;
    if (git_repository_config_snapshot(&config, repo) < 0) return std::nullopt;
    std::optional<std::string> path;
    git_buf buf = GIT_BUF_INIT;
    if (git_config_get_path(&buf, config, "core.excludesfile") == 0) path = buf.ptr;
    git_buf_dispose(&buf);
    git_config_free(config);
    if (path) return path;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::string(xdg) + "/git/ignore";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/git/ignore";
    return std::nullopt;
}

// The rules as libgit2 reads them from the repository and its index.
class TRepositoryWorkTree final : public TGitWorkTree {
public:
    TRepositoryWorkTree(git_repository* repo, git_index* index) : repo_(repo), index_(index) {}
    ~TRepositoryWorkTree() override {
        git_index_free(index_);
        git_repository_free(repo_);
    }

    const char* WorkDir() const { return git_repository_workdir(repo_); }
    bool IgnoresFile(const std::string& path) const override;
    bool IgnoresDirectory(const std::string& path) const override;

private:
    git_repository* repo_;
    git_index* index_; // empty when the repository has no index file yet
};

TGitWorkTree::TFound OpenTop(const std::string& top) {
    using TFound = TGitWorkTree::TFound;
    TFound found;
    // A ".git" is there, so a repository that cannot be used (a broken link
    // to its directory, one owned by another user, an unfit file) is worth a
    // word.
    std::optional<std::string> unfit = UnfitRepositoryFiles(top);
    if (unfit) {
        found.Error = std::move(*unfit);
        return found;
    }
    StartLibgit2();
    git_repository* repo = nullptr;
    if (git_repository_open_ext(&repo, top.c_str(), GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr) < 0) {
        found.Error = "its repository cannot be opened: " + LastGitError();
        return found;
    }
    if (git_repository_is_bare(repo)) {
        git_repository_free(repo);
        return found;
    }
    if (const std::optional<std::string> excludes = ExcludesFile(repo)) {
        if ((unfit = UnfitGitFile(*excludes, *excludes))) {
            git_repository_free(repo);
            found.Error = std::move(*unfit);
            return found;
        }
    }
    // Without the index, files that git tracks would be taken for ignored.
    git_index* index = nullptr;
    if (git_repository_index(&index, repo) < 0) {
        found.Error = "its index cannot be read: " + LastGitError();
        git_repository_free(repo);
        return found;
    }
    found.WorkTree = std::make_unique<TRepositoryWorkTree>(repo, index);
    return found;
}

bool TRepositoryWorkTree::IgnoresFile(const std::string& path) const {
    if (git_index_get_bypath(index_, path.c_str(), 0)) return false;
    int ignored = 0;
    return git_ignore_path_is_ignored(&ignored, repo_, path.c_str()) == 0 && ignored;
}

bool TRepositoryWorkTree::IgnoresDirectory(const std::string& path) const {
    int ignored = 0;
    const std::string dir = path + "/";
    if (git_ignore_path_is_ignored(&ignored, repo_, dir.c_str()) != 0 || !ignored) return false;
    size_t at = 0;
    return git_index_find_prefix(&at, index_, dir.c_str()) != 0;
}

} // namespace

TGitWorkTree::TFound TGitWorkTree::Holding(const std::string& dir) {
    const std::optional<std::string> absolute = RealPath(dir);
    const std::optional<std::string> top = absolute ? GitTopAbove(*absolute) : std::nullopt;
    if (!top) return {};
    // The rules of every directory from the top down to dir apply to its files.
    const std::string topDir = *top == "/" ? *top : *top + "/";
    const std::string below =
        absolute->size() > top->size() ? absolute->substr(topDir.size()) + "/" : "";
    for (std::size_t end = 0; end != std::string::npos; end = below.find('/', end + 1)) {
        const std::string relative = below.substr(0, end == 0 ? 0 : end + 1) + ".gitignore";
        if (auto unfit = UnfitGitFile(topDir + relative, relative)) {
            TFound found;
            found.Error = std::move(*unfit);
            return found;
        }
    }
    TFound found = OpenTop(*top);
    if (!found.WorkTree) return found;
    const char* workdir = static_cast<const TRepositoryWorkTree&>(*found.WorkTree).WorkDir();
    const std::optional<std::string> workTop = workdir ? RealPath(workdir) : std::nullopt;
    // Inside .git itself, or a work tree elsewhere: no work tree to ignore in.
    if (!workTop || !(*absolute == *workTop || absolute->starts_with(*workTop + "/"))) return {};
    if (absolute->size() > workTop->size())
        found.Relative = absolute->substr(workTop->size() + 1) + "/";
    return found;
}

TGitWorkTree::TFound TGitWorkTree::At(const std::string& dir) {
    return OpenTop(dir);
}
