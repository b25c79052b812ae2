#pragma once

#include <memory>

#include "diff/VersionFile.h"

// Reads the files of one version of a tree; a reader serves one thread.
class TVersionReader {
public:
    virtual ~TVersionReader() = default;
    virtual TFileBytes Read(const TVersionFile& file) = 0;
};

// Where one version's files are read from: a directory, a revision of a git
// repository, or its work tree.
class TTreeVersion {
public:
    virtual ~TTreeVersion() = default;
    virtual std::unique_ptr<TVersionReader> Reader() const = 0;
};
