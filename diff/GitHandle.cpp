/*
 * Starts libgit2 through a function-local static: repeated calls initialise it once, and process
 * exit shuts it down.
 */
#include "diff/GitHandle.h"

void StartLibgit2() {
    static const struct TLibgit2 {
        TLibgit2() { git_libgit2_init(); }
        ~TLibgit2() { git_libgit2_shutdown(); }
    } libgit2;
}

std::string LastGitError() {
    const git_error* e = git_error_last();
    return e && e->message ? e->message : "unknown git error";
}
