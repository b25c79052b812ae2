/*
 * Sums the line changes of a commit range by author. AuthorTotals lists the commits first; worker
 * threads then draw indices from one atomic counter, each with its own TCommitDiffer and local
 * totals, and merge those under a mutex when they finish. For each commit the files are listed,
 * filtered by Keep, paired and compared before the counts reach the author. A failure in one
 * commit stops the hand-out and makes the whole result an error.
 */
#include "diff/AuthorWalk.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "diff/GitHandle.h"
#include "diff/GitVersion.h"
#include "diff/PairDiffer.h"

namespace {

using TAuthorKey = std::pair<std::string, std::string>; // name, e-mail
using TTotals = std::map<TAuthorKey, TAuthorTotal>;

// The id is copied out before held frees the object it belongs to.
std::variant<git_oid, std::string> CommitOf(const TGitRepository& repository,
                                            const std::string& revision) {
    auto commit = repository.Peeled(revision, GIT_OBJECT_COMMIT);
    if (auto* error = std::get_if<std::string>(&commit)) return *error;
    const TGitHandle<git_object> held(std::get<git_object*>(commit));
    return *git_object_id(held.get());
}

// Compares commits on one thread with its own opening of the repository.
class TCommitDiffer {
public:
    // Reopen may yield null, which Add checks before any use. The member repository_ must stay
    // declared before reader_, which is initialised from it.
    TCommitDiffer(const TGitRepository& repository, const TAuthorWalkSettings& settings)
        : repository_(repository.Reopen()), reader_(repository_.get()), settings_(settings) {
        // If no mailmap is loaded the pointer stays null, which libgit2 accepts: authors then keep
        // the names recorded in the commit.
        if (repository_) git_mailmap_from_repository(&mailmap_, repository_->Raw());
    }
    ~TCommitDiffer() { git_mailmap_free(mailmap_); }
    TCommitDiffer(const TCommitDiffer&) = delete;
    TCommitDiffer& operator=(const TCommitDiffer&) = delete;

    // Adds the commit's lines to its author; false with error on a failure.
    bool Add(const git_oid& id, TTotals& totals, std::string& error) {
        if (!repository_) return Fail(error);
        git_commit* commit = nullptr;
        if (git_commit_lookup(&commit, repository_->Raw(), &id) < 0) return Fail(error);
        const TGitHandle<git_commit> held(commit);
        const unsigned parents = git_commit_parentcount(commit);
        // A skipped merge does not raise its author's commit count either. Without AllParents a
        // merge is compared with its first parent and credited to its own author.
        if (settings_.AllParents && parents > 1) return true;
        git_tree* tree = nullptr;
        if (git_commit_tree(&tree, commit) < 0) return Fail(error);
        const TGitHandle<git_tree> treeHeld(tree);
        TGitHandle<git_tree> parentTree;
        // A root commit has no parent, so parentTree stays null and the listing gets no old side.
        if (parents > 0) {
            git_commit* parent = nullptr;
            if (git_commit_parent(&parent, commit, 0) < 0) return Fail(error);
            const TGitHandle<git_commit> parentHeld(parent);
            git_tree* t = nullptr;
            if (git_commit_tree(&t, parent) < 0) return Fail(error);
            parentTree.reset(t);
        }
        auto listed = repository_->FilesOf(parentTree.get(), tree, false, false);
        if (auto* e = std::get_if<std::string>(&listed)) {
            error = *e;
            return false;
        }
        TRevisionFiles& files = std::get<TRevisionFiles>(listed);
        // Keep also sets the language of the files it retains, so it must run before the
        // comparison. The workers share it and call it concurrently, so it must tolerate that.
        std::erase_if(files.Old, [&](TVersionFile& f) { return !settings_.Keep(f); });
        std::erase_if(files.New, [&](TVersionFile& f) { return !settings_.Keep(f); });
        // Gathered per commit, so one that fails midway adds nothing to the author's total.
        TDiffCounts counts;
        TPairDiffer differ(reader_, files.Old, reader_, files.New, settings_.Diff);
        for (const TFilePair& pair : PairFiles(files.Old, files.New, files.Renames)) {
            const TDiffRow row = differ.Diff(pair);
            if (row.Error) {
                error = row.Path + ": " + *row.Error;
                return false;
            }
            counts += row.Counts;
        }
        git_signature* author = nullptr;
        if (git_commit_author_with_mailmap(&author, commit, mailmap_) < 0) return Fail(error);
        const TGitHandle<git_signature> authorHeld(author);
        TAuthorTotal& total =
            totals[{author->name ? author->name : "", author->email ? author->email : ""}];
        ++total.Commits;
        // Copied field by field to leave the unchanged lines out.
        total.Counts.Added += counts.Added;
        total.Counts.Changed += counts.Changed;
        total.Counts.Removed += counts.Removed;
        return true;
    }

private:
    static bool Fail(std::string& error) {
        // libgit2 keeps its last error per thread, so the text is fetched on the thread whose call
        // failed.
        error = LastGitError();
        return false;
    }

    std::unique_ptr<TGitRepository> repository_;
    TGitReader reader_;
    const TAuthorWalkSettings& settings_;
    git_mailmap* mailmap_ = nullptr;
};

} // namespace

std::variant<std::vector<TAuthorTotal>, std::string>
AuthorTotals(const TGitRepository& repository, const std::string& oldRevision,
             const std::string& newRevision, const TAuthorWalkSettings& settings) {
    if (oldRevision == WorkTreeName || newRevision == WorkTreeName)
        return std::string("--by-author needs two revisions, not the work tree");
    git_repository* repo = repository.Raw();
    const auto from = CommitOf(repository, oldRevision);
    if (auto* e = std::get_if<std::string>(&from)) return *e;
    const auto to = CommitOf(repository, newRevision);
    if (auto* e = std::get_if<std::string>(&to)) return *e;

    git_revwalk* walk = nullptr;
    if (git_revwalk_new(&walk, repo) < 0) return LastGitError();
    const TGitHandle<git_revwalk> walkHeld(walk);
    git_revwalk_sorting(walk, GIT_SORT_TOPOLOGICAL);
    if (!settings.AllParents) git_revwalk_simplify_first_parent(walk);
    // Push and hide make the range: in a history A, B, C, D with B as the old revision and D as
    // the new one, C and D are walked.
    if (git_revwalk_push(walk, &std::get<git_oid>(to)) < 0 ||
        git_revwalk_hide(walk, &std::get<git_oid>(from)) < 0)
        return LastGitError();
    std::vector<git_oid> commits;
    for (git_oid id; git_revwalk_next(&id, walk) == 0;)
        commits.push_back(id);

    std::atomic<std::size_t> next{0};
    std::mutex lock;
    TTotals all;
    std::string failure;
    auto work = [&] {
        TCommitDiffer differ(repository, settings);
        TTotals totals;
        std::string error;
        // The atomic increment gives each index to a single worker.
        for (std::size_t i = next++; i < commits.size(); i = next++) {
            if (!differ.Add(commits[i], totals, error)) {
                // Moves the counter to the end, so the other workers finish the commit in hand and
                // take no more.
                next = commits.size();
                break;
            }
        }
        const std::lock_guard<std::mutex> held(lock);
        // The first failure to get the lock is the one reported.
        if (!error.empty() && failure.empty()) failure = error;
        for (auto& [key, total] : totals) {
            TAuthorTotal& into = all[key];
            into.Commits += total.Commits;
            into.Counts += total.Counts;
        }
    };
    std::vector<std::thread> threads;
    // Eight jobs over three commits give 3: two new threads and the calling one. An empty range
    // gives 0, and the call to work below then finds nothing to do.
    const std::size_t wanted = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(settings.Diff.Jobs, 1)), commits.size());
    for (std::size_t j = 1; j < wanted; ++j) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            // No commit is tied to a thread, so the workers already running and the calling thread
            // share what is left.
            break;
        }
    }
    work();
    // The workers hold references to the locals above, so all must end before the results are read
    // or the function returns.
    for (std::thread& t : threads)
        t.join();
    if (!failure.empty()) return failure;
    std::vector<TAuthorTotal> authors;
    // The map's key order gives the authors their order.
    for (auto& [key, total] : all) {
        total.Name = key.first;
        total.Email = key.second;
        authors.push_back(std::move(total));
    }
    return authors;
}
