#pragma once

#include <git2.h>
#include <memory>
#include <string>

// libgit2's objects, freed when their handle goes.
struct TGitFree {
    void operator()(git_repository* p) const { git_repository_free(p); }
    void operator()(git_object* p) const { git_object_free(p); }
    void operator()(git_tree* p) const { git_tree_free(p); }
    void operator()(git_commit* p) const { git_commit_free(p); }
    void operator()(git_blob* p) const { git_blob_free(p); }
    void operator()(git_diff* p) const { git_diff_free(p); }
    void operator()(git_revwalk* p) const { git_revwalk_free(p); }
    void operator()(git_mailmap* p) const { git_mailmap_free(p); }
    void operator()(git_signature* p) const { git_signature_free(p); }
};

template <class T> using TGitHandle = std::unique_ptr<T, TGitFree>;

// libgit2 started once for the whole process.
void StartLibgit2();

// libgit2's word on the last failure of this thread.
std::string LastGitError();
