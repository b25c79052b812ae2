/*
 * Decides from what the first two paths are on disk whether to compare two files, two directories
 * or two git revisions, and fills one TComparedVersions for the case found. Two names that are
 * both missing are taken as revisions, and kinds that differ are refused with a message. Each case
 * lists the files of both sides first and pairs them afterwards, so the lists have to be filtered
 * and sorted before pairing and left alone after it. Revisions alone set Repository and Keep;
 * directories alone add to Errors.
 */
#include "cli/DiffVersions.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sys/stat.h>

#include "cli/ExcludePatterns.h"
#include "cli/PathLanguage.h"
#include "count/CountLanguage.h"
#include "count/LineCount.h"
#include "diff/DirectoryVersion.h"
#include "diff/GitVersion.h"

namespace {

enum class PathKind { Missing, File, Directory, Other };

// stat follows links, so a link to a directory is a Directory. Any failure of stat counts as
// Missing, a dangling link or a directory that may not be searched included.
PathKind KindOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return PathKind::Missing;
    if (S_ISDIR(st.st_mode)) return PathKind::Directory;
    return S_ISREG(st.st_mode) ? PathKind::File : PathKind::Other;
}

std::string WithSlash(std::string dir) {
    if (!dir.ends_with('/')) dir += '/';
    return dir;
}

// Needs at least two Paths, OLD and NEW; with exactly two the result is empty, which means no
// narrowing.
std::vector<std::string> Narrowing(const TCommandLine& cl) {
    return {cl.Paths.begin() + 2, cl.Paths.end()};
}

// The files a count of the directory top (or of its PATHs) finds, by their
// paths below top.
std::vector<TVersionFile> DirectoryFiles(const std::string& top,
                                         const std::vector<std::string>& narrow,
                                         const TWalkSettings& walk,
                                         std::vector<TWalkError>& errors) {
    // The closing slash makes the cut exact: with top "old", "old/a/b.c" becomes "a/b.c", the same
    // path the other version gives its copy.
    const std::string prefix = WithSlash(top);
    std::vector<std::string> paths;
    for (const std::string& p : narrow) {
        // A PATH may exist in one version only; here it is passed over, and the other version
        // still lists its files.
        if (KindOf(prefix + p) != PathKind::Missing) paths.push_back(prefix + p);
    }
    // Tests narrow, not paths: when PATHs were given but none exists in this version, it has no
    // files, rather than all of them.
    if (narrow.empty()) paths.push_back(top);
    std::set<std::string> seen;
    std::vector<TVersionFile> files;
    TTreeWalk(
        walk,
        [&](TWalkFile&& found) {
            std::string path =
                found.Path.starts_with(prefix) ? found.Path.substr(prefix.size()) : found.Path;
            // Overlapping PATHs such as "src" and "src/a" can reach one file twice; the first find
            // is kept.
            if (!seen.insert(path).second) return;
            files.push_back({std::move(path), found.Code, "", std::move(found.Error)});
        },
        [&](TWalkError&& e) { errors.push_back(std::move(e)); })
        .Walk(paths);
    std::sort(files.begin(), files.end(),
              [](const TVersionFile& a, const TVersionFile& b) { return a.Path < b.Path; });
    return files;
}

// ".ci/x" and "a/.b/c" are hidden, "a.b/c" is not.
bool HasHiddenPart(std::string_view path) {
    return path.starts_with('.') || path.find("/.") != std::string_view::npos;
}

// A file of a revision takes part as a file a count finds would: below a
// PATH, no part hidden or excluded, of a language unless --all (or named).
std::function<bool(TVersionFile&)> RevisionFilter(const TCommandLine& cl, const TWalkSettings& walk,
                                                  std::vector<std::string> narrow) {
    // Holds cl and walk by reference, and the caller stores the function in Keep, so both must
    // outlive the TComparedVersions.
    return [&cl, &walk, narrow = std::move(narrow)](TVersionFile& file) {
        bool named = false;
        if (!narrow.empty()) {
            const auto below = [&](const std::string& p) {
                // An empty PATH is the top and takes in everything. "src" takes in "src" and
                // "src/a.c", but not "src2/a.c".
                return p.empty() || file.Path == p || file.Path.starts_with(WithSlash(p));
            };
            if (std::none_of(narrow.begin(), narrow.end(), below)) return false;
            // Only an exact match is named: it lifts the language test below, not the one for
            // hidden and excluded parts.
            named = std::find(narrow.begin(), narrow.end(), file.Path) != narrow.end();
        }
        if (HasHiddenPart(file.Path) || ExcludedBelowTop(cl.Excludes, file.Path)) return false;
        // Written into the file itself, so the filter also gives each kept file its language.
        file.Code = CountedLanguage(LanguageOfPath(walk.Categories, file.Path), cl.Language);
        return named || walk.All || IsCountedLanguage(file.Code);
    };
}

// The PATHs as paths below the top of the repository's work tree.
std::vector<std::string> BelowTop(const std::vector<std::string>& narrow,
                                  const std::string& workDir) {
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::canonical(".", ec);
    const std::filesystem::path top =
        workDir.empty() ? here : std::filesystem::canonical(workDir, ec);
    std::vector<std::string> paths;
    for (const std::string& p : narrow) {
        // From /repo/src with top /repo, "../lib/" becomes "src/../lib/", then "lib/", and the
        // loop below leaves "lib", the form of a revision's paths.
        std::string below = (here.lexically_relative(top) / p).lexically_normal().generic_string();
        while (below.ends_with('/'))
            below.pop_back();
        paths.push_back(below == "." ? "" : below);
    }
    return paths;
}

std::variant<TComparedVersions, std::string> Revisions(const TCommandLine& cl,
                                                       const TWalkSettings& walk) {
    auto held = TGitRepository::Holding(".");
    if (auto* error = std::get_if<std::string>(&held)) return *error;
    TComparedVersions v;
    v.Repository = std::move(std::get<std::unique_ptr<TGitRepository>>(held));
    auto listed = v.Repository->Files(cl.Paths[0], cl.Paths[1], cl.NoIgnore);
    if (auto* error = std::get_if<std::string>(&listed)) return *error;
    TRevisionFiles& files = std::get<TRevisionFiles>(listed);
    v.Keep = RevisionFilter(cl, walk, BelowTop(Narrowing(cl), v.Repository->WorkDir()));
    // Has to come before PairFiles, which works on the lists as they are then.
    std::erase_if(files.Old, [&](TVersionFile& f) { return !v.Keep(f); });
    std::erase_if(files.New, [&](TVersionFile& f) { return !v.Keep(f); });
    v.OldFiles = std::move(files.Old);
    v.NewFiles = std::move(files.New);
    v.Pairs = PairFiles(v.OldFiles, v.NewFiles, files.Renames);
    // Both versions get the one repository, which v owns through a pointer, so its address stays
    // the same when v is moved out.
    v.Old = std::make_unique<TGitVersion>(*v.Repository);
    v.New = std::make_unique<TGitVersion>(*v.Repository);
    return v;
}

} // namespace

std::variant<TComparedVersions, std::string> ComparedVersions(const TCommandLine& cl,
                                                              const TWalkSettings& walk) {
    const std::string& oldName = cl.Paths[0];
    const std::string& newName = cl.Paths[1];
    const PathKind oldKind = KindOf(oldName), newKind = KindOf(newName);
    // What is on disk goes first: a revision "main" beside a directory "main" is taken as the
    // directory, and if the other name is missing the two are refused as unlike.
    if (oldKind == PathKind::Missing && newKind == PathKind::Missing) return Revisions(cl, walk);
    if (cl.ByAuthor) return std::string("--by-author needs two revisions");
    // Equal kinds can still both be Other, such as two FIFOs.
    if (oldKind != newKind || oldKind == PathKind::Other)
        return "OLD and NEW must both be files, both directories or both revisions: " + oldName +
               ", " + newName;
    TComparedVersions v;
    if (oldKind == PathKind::File) {
        if (cl.Paths.size() > 2) return std::string("two files compared take no PATH");
        auto code = [&](const std::string& path) {
            return CountedLanguage(LanguageOfPath(walk.Categories, path), cl.Language);
        };
        v.OldFiles = {{oldName, code(oldName), "", {}}};
        v.NewFiles = {{newName, code(newName), "", {}}};
        // The two files are paired whatever their names, entry 0 of each list.
        v.Pairs = {{0, 0, false}};
        v.Old = std::make_unique<TDirectoryVersion>("");
        v.New = std::make_unique<TDirectoryVersion>("");
        return v;
    }
    const std::vector<std::string> narrow = Narrowing(cl);
    for (const std::string& p : narrow) {
        if (KindOf(WithSlash(oldName) + p) == PathKind::Missing &&
            KindOf(WithSlash(newName) + p) == PathKind::Missing)
            return p + " is in neither version";
    }
    v.OldFiles = DirectoryFiles(oldName, narrow, walk, v.Errors);
    v.NewFiles = DirectoryFiles(newName, narrow, walk, v.Errors);
    v.Old = std::make_unique<TDirectoryVersion>(oldName);
    v.New = std::make_unique<TDirectoryVersion>(newName);
    // No renames are known for directories, so this pairs without them, and PairMovedFiles then
    // goes over the pairs with a reader for each side.
    v.Pairs = PairFiles(v.OldFiles, v.NewFiles, {});
    const auto oldReader = v.Old->Reader();
    const auto newReader = v.New->Reader();
    PairMovedFiles(v.Pairs, v.OldFiles, v.NewFiles, *oldReader, *newReader);
    return v;
}
