#pragma once

#include <memory>
#include <string>

#include "diff/GitRepository.h"
#include "diff/TreeVersion.h"

// Reads the files of a version of a repository opened for this thread: a file
// with an object id from the object database, one without from the work tree
// on disk.
class TGitReader final : public TVersionReader {
public:
    explicit TGitReader(const TGitRepository* repository);
    TFileBytes Read(const TVersionFile& file) override;

private:
    const TGitRepository* repository_; // null: the repository could not be opened again
    std::string workDir_;
};

// A version read from a git repository, each reader with the repository
// opened again for its thread.
class TGitVersion final : public TTreeVersion {
public:
    explicit TGitVersion(const TGitRepository& repository) : repository_(repository) {}
    std::unique_ptr<TVersionReader> Reader() const override;

private:
    const TGitRepository& repository_;
};
