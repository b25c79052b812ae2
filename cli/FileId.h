#pragma once

#include <cstddef>
#include <functional>
#include <sys/types.h>

// What makes a file the same file however it is reached: links, hard links and
// several paths to one directory all end at one device and inode.
struct TFileId {
    dev_t Dev = 0;
    ino_t Ino = 0;
    bool operator==(const TFileId&) const = default;
};

struct TFileIdHash {
    std::size_t operator()(const TFileId& id) const {
        return std::hash<unsigned long long>()(static_cast<unsigned long long>(id.Ino) * 31 +
                                               static_cast<unsigned long long>(id.Dev));
    }
};
