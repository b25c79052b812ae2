#include "diff/GitHandle.h"

void StartLibgit2() {
    static const struct TLibgit2 {
        TLibgit2() {
            git_libgit2_init();
            // Every blob read would be hashed again to check its id, which costs as
            // much as inflating it; the object database is trusted as git trusts it.
            git_libgit2_opts(GIT_OPT_ENABLE_STRICT_HASH_VERIFICATION, 0);
        }
        ~TLibgit2() { git_libgit2_shutdown(); }
    } libgit2;
}

std::string LastGitError() {
    const git_error* e = git_error_last();
    return e && e->message ? e->message : "unknown git error";
}
