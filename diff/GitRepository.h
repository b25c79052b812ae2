#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "diff/TreePairing.h"
#include "diff/VersionFile.h"

struct git_object;
struct git_repository;
struct git_tree;

// The name of the work tree (with its uncommitted changes) as a version.
inline constexpr const char* WorkTreeName = "WORKTREE";

// The files of two versions of a repository, each list in path order, and
// the renames git finds between them.
struct TRevisionFiles {
    std::vector<TVersionFile> Old;
    std::vector<TVersionFile> New;
    std::vector<TRename> Renames;
};

// One git repository, opened for reading.
class TGitRepository {
public:
    ~TGitRepository();
    TGitRepository(const TGitRepository&) = delete;
    TGitRepository& operator=(const TGitRepository&) = delete;

    // The repository that holds the directory dir, looking upwards, or why
    // there is none.
    static std::variant<std::unique_ptr<TGitRepository>, std::string>
    Holding(const std::string& dir);

    // The same repository opened again, for another thread.
    std::unique_ptr<TGitRepository> Reopen() const;

    git_repository* Raw() const { return repo_; }

    // The top of the work tree, ending in "/"; empty for a bare repository.
    std::string WorkDir() const;

    // The files of the revisions old and new (new may be WorkTreeName), or
    // why they cannot be had. Files the same in both have the same object id;
    // a work-tree file git sees as changed has none (it is read from disk).
    // With ignored, files that git ignores in the work tree are listed too.
    std::variant<TRevisionFiles, std::string>
    Files(const std::string& oldRevision, const std::string& newRevision, bool ignored) const;

    // The object of a kind (a git_object_t) a revision leads to, or why
    // there is none; the caller frees it.
    std::variant<git_object*, std::string> Peeled(const std::string& revision, int kind) const;

    // The tree of a revision, or why there is none; the caller frees it.
    std::variant<git_tree*, std::string> TreeOf(const std::string& revision) const;

    // The files of two trees that differ (the whole of both when whole), as
    // Files gives them; a null newTree is the work tree.
    std::variant<TRevisionFiles, std::string> FilesOf(git_tree* oldTree, git_tree* newTree,
                                                      bool whole, bool ignored) const;

private:
    explicit TGitRepository(git_repository* repo) : repo_(repo) {}
    git_repository* repo_;
};
