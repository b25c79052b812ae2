#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/SourceFile.h"
#include "diff/VersionFile.h"

// Reads the files of one version of a tree; a reader serves one thread.
class TVersionReader {
public:
    virtual ~TVersionReader() = default;

    // Hands the file's bytes to consume in blocks, until consume returns false
    // or the file ends; or why they cannot be read (some blocks may have been
    // handed on before).
    virtual std::optional<std::string> ReadBlocks(const TVersionFile& file,
                                                  const TBlockConsumer& consume) = 0;

    // The file's bytes, or why they cannot be read.
    TFileBytes Read(const TVersionFile& file);
};

// Where one version's files are read from: a directory, a revision of a git
// repository, or its work tree.
class TTreeVersion {
public:
    virtual ~TTreeVersion() = default;
    virtual std::unique_ptr<TVersionReader> Reader() const = 0;
};
