#include "diff/WorkTreeIndex.h"

#include <algorithm>
#include <string_view>
#include <sys/stat.h>

#include "diff/GitRepository.h"

namespace {

using TGitIndexEntries = std::vector<const git_index_entry*>;

std::string_view PathOf(const git_index_entry* entry) {
    return entry->path;
}

bool SameTime(const git_index_time& recorded, const std::timespec& now) {
    return recorded.seconds == static_cast<int32_t>(now.tv_sec) &&
           recorded.nanoseconds == static_cast<uint32_t>(now.tv_nsec);
}

// Whether a is later than b, or the same instant.
bool NotBefore(const git_index_time& a, const std::timespec& b) {
    const auto seconds = static_cast<int32_t>(b.tv_sec);
    return a.seconds != seconds ? a.seconds > seconds
                                : a.nanoseconds >= static_cast<uint32_t>(b.tv_nsec);
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Whether a file of git's attributes is in one of the directories of the
// search path of a level of configuration (":" between them).
bool AttributesIn(int level, const char* name) {
    git_buf dirs = GIT_BUF_INIT;
    if (git_libgit2_opts(GIT_OPT_GET_SEARCH_PATH, level, &dirs) < 0) return true;
    const std::string all(dirs.ptr ? dirs.ptr : "");
    git_buf_dispose(&dirs);
    for (std::size_t begin = 0; begin <= all.size();) {
        std::size_t end = all.find(':', begin);
        if (end == std::string::npos) end = all.size();
        if (end > begin && Exists(all.substr(begin, end - begin) + "/" + name)) return true;
        begin = end + 1;
    }
    return false;
}

// Whether git may write some file to the work tree other than as its object
// holds it: line ends converted (core.autocrlf, or the attributes text, eol
// and crlf), keywords expanded (ident), an encoding or a filter of the
// user's. Only attributes can ask for any of these besides core.autocrlf, so
// without any file of them nothing is converted.
bool MayConvert(git_repository* repo, const TGitIndexEntries& entries) {
    git_config* config = nullptr;
    if (git_repository_config_snapshot(&config, repo) < 0) return true;
    const TGitHandle<git_config> held(config);
    int autocrlf = 0;
    const int found = git_config_get_bool(&autocrlf, config, "core.autocrlf");
    if ((found < 0 && found != GIT_ENOTFOUND) || autocrlf) return true;
    git_buf own = GIT_BUF_INIT;
    const int named = git_config_get_path(&own, config, "core.attributesFile");
    const std::string ownPath(named == 0 && own.ptr ? own.ptr : "");
    git_buf_dispose(&own);
    if (named == 0 ? Exists(ownPath) : AttributesIn(GIT_CONFIG_LEVEL_XDG, "attributes"))
        return true;
    if (AttributesIn(GIT_CONFIG_LEVEL_SYSTEM, "gitattributes")) return true;
    if (Exists(std::string(git_repository_path(repo)) + "info/attributes")) return true;
    if (Exists(std::string(git_repository_workdir(repo)) + ".gitattributes")) return true;
    return std::any_of(entries.begin(), entries.end(), [](const git_index_entry* e) {
        const std::string_view path = PathOf(e);
        return path == ".gitattributes" || path.ends_with("/.gitattributes");
    });
}

} // namespace

TWorkTreeIndex::TWorkTreeIndex(const TGitRepository& repository) : top_(repository.WorkDir()) {
    if (top_.empty()) return;
    // The time is taken before the entries are read: an index written again
    // meanwhile only makes more of them too recent to trust.
    const std::string path = std::string(git_repository_path(repository.Raw())) + "index";
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return;
    git_index* index = nullptr;
    if (git_index_open(&index, path.c_str()) < 0) return;
    index_.reset(index);
    written_ = st.st_mtim;
    const std::size_t count = git_index_entrycount(index);
    entries_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const git_index_entry* entry = git_index_get_byindex(index, i);
        if (GIT_INDEX_ENTRY_STAGE(entry) == 0) entries_.push_back(entry);
    }
    if (MayConvert(repository.Raw(), entries_)) {
        entries_.clear();
        return;
    }
    std::sort(
        entries_.begin(), entries_.end(),
        [](const git_index_entry* a, const git_index_entry* b) { return PathOf(a) < PathOf(b); });
}

std::optional<TSourceFile> TWorkTreeIndex::Open(const std::string& path, const git_oid& id) const {
    const auto it = std::lower_bound(
        entries_.begin(), entries_.end(), path,
        [](const git_index_entry* entry, const std::string& p) { return PathOf(entry) < p; });
    if (it == entries_.end() || PathOf(*it) != path) return std::nullopt;
    const git_index_entry& entry = **it;
    // A file changed in the same instant as the index was written may have
    // kept the status the index recorded: git calls it racily clean.
    if (!git_oid_equal(&entry.id, &id) || NotBefore(entry.mtime, written_)) return std::nullopt;
    const std::string full = top_ + path;
    struct stat st {};
    if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        !SameTime(entry.mtime, st.st_mtim) || !SameTime(entry.ctime, st.st_ctim) ||
        entry.file_size != static_cast<uint32_t>(st.st_size) ||
        entry.ino != static_cast<uint32_t>(st.st_ino) ||
        entry.uid != static_cast<uint32_t>(st.st_uid) ||
        entry.gid != static_cast<uint32_t>(st.st_gid))
        return std::nullopt;
    // The file opened is the one looked at, not one put in its place since.
    auto opened = TSourceFile::Open(full);
    auto* file = std::get_if<TSourceFile>(&opened);
    if (!file || file->Inode() != static_cast<uint64_t>(st.st_ino) ||
        file->Device() != static_cast<uint64_t>(st.st_dev) ||
        file->Size() != static_cast<uint64_t>(st.st_size))
        return std::nullopt;
    return std::move(*file);
}
