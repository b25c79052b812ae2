#pragma once

#include <string>

#include "diff/TreeVersion.h"

// A version that is a directory on disk: a file's path is below top. An
// empty top reads each path as it stands (two files compared).
class TDirectoryVersion final : public TTreeVersion {
public:
    explicit TDirectoryVersion(std::string top) : top_(std::move(top)) {}
    std::unique_ptr<TVersionReader> Reader() const override;

    // The path a file of this version is opened by.
    std::string PathOf(const TVersionFile& file) const;

private:
    std::string top_;
};

// The bytes of the file at path, or why they cannot be read.
TFileBytes ReadFromDisk(const std::string& path);
