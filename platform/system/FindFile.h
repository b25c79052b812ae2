#pragma once

#include <cstdint>
#include <ctime>
#include <dirent.h>
#include <optional>
#include <string>

// Attribute bits of a found entry and of the mask that picks entries.
constexpr unsigned FileAttrHidden = 0x02;    // name begins with "." ("." and ".." excepted)
constexpr unsigned FileAttrDirectory = 0x10; // a directory, or a link to one

// One entry found in a directory.
struct TFindData {
    std::string Name; // the exact on-disk name
    unsigned Attrib = 0;
    uint64_t Size = 0;
    std::time_t WriteTime = 0;
};

// Enumerates a directory in its own order. Ordinary files (regular files and
// links to them) are always found; directories only with FileAttrDirectory in
// the mask, hidden entries only with FileAttrHidden. FIFOs, sockets, devices
// and dangling links are never found, and nothing found is opened. "." and
// ".." come as directories, except in the root directory, which has neither.
class TFindFile {
public:
    TFindFile() = default;
    ~TFindFile();
    TFindFile(const TFindFile&) = delete;
    TFindFile& operator=(const TFindFile&) = delete;

    // The first entry of directory dir that the mask admits; false when there
    // is none or the directory cannot be read.
    bool FindFirst(const std::string& dir, unsigned mask, TFindData& found);
    // The next such entry; false at the end.
    bool FindNext(TFindData& found);

private:
    void Close();

    DIR* dir = nullptr;
    unsigned mask = 0;
    bool atRoot = false;
};

// The ordinary file at path (a regular file or a link to one), or nothing.
std::optional<TFindData> FindOrdinaryFile(const std::string& path);
