/*
 * Lists the files of two versions of a git repository and the renames between them. Files resolves
 * each revision to a tree through TreeOf and Peeled, and FilesOf does the listing: it walks the
 * old tree into a map from path to object id, copies that map for the new side, and corrects both
 * from the deltas of a git diff. The new tree itself is not walked. Failures come back as the
 * string of a variant, mostly with libgit2's last message in it.
 */
#include "diff/GitRepository.h"

#include <map>

#include "diff/GitHandle.h"

namespace {

std::string IdText(const git_oid& id) {
    char text[GIT_OID_HEXSZ + 1];
    git_oid_tostr(text, sizeof text, &id);
    return text;
}

bool IsFileMode(uint32_t mode) {
    return mode == GIT_FILEMODE_BLOB || mode == GIT_FILEMODE_BLOB_EXECUTABLE;
}

using TIds = std::map<std::string, std::string>; // path, object id ("" to read from disk)

// Called by git_tree_walk for each entry. The root it gets already ends in a slash, so root "src/"
// and name "a.c" make "src/a.c". Symbolic links and submodules have other modes and are left out;
// returning 0 lets the walk go on into subdirectories.
int CollectBlob(const char* root, const git_tree_entry* entry, void* payload) {
    if (IsFileMode(static_cast<uint32_t>(git_tree_entry_filemode(entry)))) {
        auto& ids = *static_cast<TIds*>(payload);
        ids.emplace(std::string(root) + git_tree_entry_name(entry),
                    IdText(*git_tree_entry_id(entry)));
    }
    return 0;
}

// The map iterates by path, which gives the lists their promised order.
std::vector<TVersionFile> FilesOfIds(const TIds& ids) {
    std::vector<TVersionFile> files;
    files.reserve(ids.size());
    for (const auto& [path, id] : ids) {
        TVersionFile file;
        file.Path = path;
        file.ObjectId = id;
        files.push_back(std::move(file));
    }
    return files;
}

} // namespace

TGitRepository::~TGitRepository() {
    git_repository_free(repo_);
}

std::variant<std::unique_ptr<TGitRepository>, std::string>
TGitRepository::Holding(const std::string& dir) {
    StartLibgit2();
    git_repository* repo = nullptr;
    if (git_repository_open_ext(&repo, dir.c_str(), 0, nullptr) < 0)
        return "not in a git repository: " + LastGitError();
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<TGitRepository>(new TGitRepository(repo));
}

std::unique_ptr<TGitRepository> TGitRepository::Reopen() const {
    git_repository* repo = nullptr;
    const char* workdir = git_repository_workdir(repo_);
    const char* place = workdir ? workdir : git_repository_path(repo_);
    // The place is the repository's own, so searching upwards could only find a different one. A
    // bare repository has no work tree and is opened by its git directory.
    if (git_repository_open_ext(&repo, place, GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr) < 0)
        return nullptr;
    return std::unique_ptr<TGitRepository>(new TGitRepository(repo));
}

std::string TGitRepository::WorkDir() const {
    const char* workdir = git_repository_workdir(repo_);
    return workdir ? workdir : "";
}

std::variant<git_object*, std::string> TGitRepository::Peeled(const std::string& revision,
                                                              int kind) const {
    git_object* object = nullptr;
    if (git_revparse_single(&object, repo_, revision.c_str()) < 0)
        return "unknown revision " + revision + ": " + LastGitError();
    // Peeling gives a reference of its own, even when the object is already of the wanted kind, so
    // the first one is freed here and the peeled one stays valid for the caller.
    const TGitHandle<git_object> held(object);
    git_object* peeled = nullptr;
    if (git_object_peel(&peeled, object, static_cast<git_object_t>(kind)) < 0)
        return "no " + std::string(git_object_type2string(static_cast<git_object_t>(kind))) +
               " in revision " + revision + ": " + LastGitError();
    return peeled;
}

std::variant<git_tree*, std::string> TGitRepository::TreeOf(const std::string& revision) const {
    auto tree = Peeled(revision, GIT_OBJECT_TREE);
    if (auto* error = std::get_if<std::string>(&tree)) return *error;
    return reinterpret_cast<git_tree*>(std::get<git_object*>(tree));
}

std::variant<TRevisionFiles, std::string> TGitRepository::Files(const std::string& oldRevision,
                                                                const std::string& newRevision,
                                                                bool ignored) const {
    if (oldRevision == WorkTreeName)
        return std::string("the work tree can only be the new version");
    auto oldTree = TreeOf(oldRevision);
    if (auto* error = std::get_if<std::string>(&oldTree)) return *error;
    const TGitHandle<git_tree> oldHeld(std::get<git_tree*>(oldTree));
    if (newRevision == WorkTreeName) {
        // Must be checked before FilesOf, where a null new tree means the work tree.
        if (WorkDir().empty()) return std::string("a bare repository has no work tree");
        return FilesOf(oldHeld.get(), nullptr, true, ignored);
    }
    auto newTree = TreeOf(newRevision);
    if (auto* error = std::get_if<std::string>(&newTree)) return *error;
    const TGitHandle<git_tree> newHeld(std::get<git_tree*>(newTree));
    return FilesOf(oldHeld.get(), newHeld.get(), true, ignored);
}

std::variant<TRevisionFiles, std::string>
TGitRepository::FilesOf(git_tree* oldTree, git_tree* newTree, bool whole, bool ignored) const {
    const bool workTree = newTree == nullptr;
    TIds oldIds;
    // Without whole, both maps start empty and end up with only the files that appear in the
    // deltas.
    if (whole && oldTree && git_tree_walk(oldTree, GIT_TREEWALK_PRE, CollectBlob, &oldIds) < 0)
        return LastGitError();
    // Unchanged files yield no delta, so this copy is what lists them on the new side, with the
    // same id as on the old.
    TIds newIds = oldIds;

    git_diff_options options;
    git_diff_options_init(&options, GIT_DIFF_OPTIONS_VERSION);
    // Only status, paths, modes and ids are used below, so looking for binary content would be
    // wasted work.
    options.flags = GIT_DIFF_SKIP_BINARY_CHECK;
    // Without the recursing flag an untracked directory would come as one entry instead of its
    // files.
    if (workTree) options.flags |= GIT_DIFF_INCLUDE_UNTRACKED | GIT_DIFF_RECURSE_UNTRACKED_DIRS;
    if (workTree && ignored)
        options.flags |= GIT_DIFF_INCLUDE_IGNORED | GIT_DIFF_RECURSE_IGNORED_DIRS;
    git_diff* diff = nullptr;
    const int made = workTree ? git_diff_tree_to_workdir_with_index(&diff, repo_, oldTree, &options)
                              : git_diff_tree_to_tree(&diff, repo_, oldTree, newTree, &options);
    if (made < 0) return LastGitError();
    const TGitHandle<git_diff> held(diff);
    git_diff_find_options find;
    git_diff_find_options_init(&find, GIT_DIFF_FIND_OPTIONS_VERSION);
    // A file moved but not yet added to the index shows as one deleted and one untracked file; the
    // extra flag lets git pair the two as a rename.
    find.flags = GIT_DIFF_FIND_RENAMES | (workTree ? GIT_DIFF_FIND_FOR_UNTRACKED : 0);
    if (git_diff_find_similar(diff, &find) < 0) return LastGitError();

    TRevisionFiles files;
    const std::size_t deltas = git_diff_num_deltas(diff);
    for (std::size_t i = 0; i < deltas; ++i) {
        const git_diff_delta* d = git_diff_get_delta(diff, i);
        const bool oldIsFile = d->status != GIT_DELTA_ADDED && d->status != GIT_DELTA_UNTRACKED &&
                               d->status != GIT_DELTA_IGNORED && IsFileMode(d->old_file.mode);
        const bool newIsFile = d->status != GIT_DELTA_DELETED && IsFileMode(d->new_file.mode);
        if (oldIsFile) {
            oldIds[d->old_file.path] = IdText(d->old_file.id);
            // The erase must come before the insert below: a modified file has the same path on
            // both sides and would otherwise vanish from the new list. For a rename from a.c to
            // b.c, the new side loses a.c and gains b.c.
            newIds.erase(d->old_file.path);
        }
        // An empty id makes TGitReader read the file from disk, since changed content need not be
        // in the object database.
        if (newIsFile) newIds[d->new_file.path] = workTree ? "" : IdText(d->new_file.id);
        if (oldIsFile && newIsFile && d->status == GIT_DELTA_RENAMED)
            files.Renames.emplace_back(d->old_file.path, d->new_file.path);
    }
    files.Old = FilesOfIds(oldIds);
    files.New = FilesOfIds(newIds);
    return files;
}
