#include "cli/OpenDirectory.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace {

// The file systems whose listings are known to give the inode numbers their
// files' status gives.
bool ListsOwnInodes(const struct statfs& fs) {
    switch (fs.f_type) {
    case EXT4_SUPER_MAGIC: // ext2 and ext3 too
    case XFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case BTRFS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

} // namespace

TOpenDirectory::TOpenDirectory(int fd) : fd_(fd) {
    struct stat st {};
    struct statfs fs {};
    if (::fstat(fd, &st) == 0 && ::fstatfs(fd, &fs) == 0 && ListsOwnInodes(fs))
        listedDevice_ = st.st_dev;
}
