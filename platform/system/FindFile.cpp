/*
 * Walks one directory at a time and reports the entries a mask admits. FindFirst opens the
 * directory, saves the mask and the root check, then hands over to FindNext, which reads on until
 * an entry passes its filters. The object owns the directory handle and closes it at the end of
 * the walk, on a new FindFirst or in the destructor.
 */
#include "platform/system/FindFile.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool IsDotEntry(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

void Fill(TFindData& found, const char* name, const struct stat& st, unsigned attrib) {
    found.Name = name;
    found.Attrib = attrib;
    found.Size = static_cast<uint64_t>(st.st_size);
    found.WriteTime = st.st_mtime;
}

} // namespace

TFindFile::~TFindFile() {
    Close();
}

void TFindFile::Close() {
    if (dir) closedir(dir);
    dir = nullptr;
}

bool TFindFile::FindFirst(const std::string& path, unsigned attrMask, TFindData& found) {
    Close();
    dir = opendir(path.c_str());
    if (!dir) return false;
    mask = attrMask;
    struct stat self, parent;
    int fd = dirfd(dir);
    // The root's ".." leads back to the root itself, so device and inode agree.
    atRoot = fstat(fd, &self) == 0 && fstatat(fd, "..", &parent, 0) == 0 &&
             self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;
    return FindNext(found);
}

bool TFindFile::FindNext(TFindData& found) {
    if (!dir) return false;
    while (dirent* e = readdir(dir)) {
        const char* name = e->d_name;
        bool dot = IsDotEntry(name);
        if (dot && atRoot) continue;
        unsigned attrib = name[0] == '.' && !dot ? FileAttrHidden : 0;
        if ((attrib & FileAttrHidden) && !(mask & FileAttrHidden)) continue;
        struct stat st;
        // Follows links; stat opens nothing, so FIFOs and devices stay untouched.
        if (fstatat(dirfd(dir), name, &st, 0) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            if (!(mask & FileAttrDirectory)) continue;
            attrib |= FileAttrDirectory;
        } else if (!S_ISREG(st.st_mode)) {
            continue;
        }
        Fill(found, name, st, attrib);
        return true;
    }
    // Closing here makes later calls return false until the next FindFirst.
    Close();
    return false;
}

std::optional<TFindData> FindOrdinaryFile(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::size_t slash = path.rfind('/');
    TFindData found;
    // Attrib stays 0 even for a name such as ".x", which FindNext marks hidden.
    Fill(found, path.c_str() + (slash == std::string::npos ? 0 : slash + 1), st, 0);
    return found;
}
