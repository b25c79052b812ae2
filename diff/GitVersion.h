#pragma once

#include <memory>
#include <string>

#include "diff/GitRepository.h"
#include "diff/TreeVersion.h"
#include "diff/WorkTreeIndex.h"

// Reads the files of a version of a repository opened for this thread: a file
// with an object id from the object database, unless the work tree holds its
// very bytes (as index says); one without an id from the work tree on disk.
class TGitReader final : public TVersionReader {
public:
    TGitReader(const TGitRepository* repository, const TWorkTreeIndex& index);
    std::optional<std::string> ReadBlocks(const TVersionFile& file,
                                          const TBlockConsumer& consume) override;

private:
    const TGitRepository* repository_; // null: the repository could not be opened again
    const TWorkTreeIndex& index_;
    std::string workDir_;
};

// A version read from a git repository, each reader with the repository
// opened again for its thread; files the work tree holds unchanged are read
// from there, as its index says.
class TGitVersion final : public TTreeVersion {
public:
    TGitVersion(const TGitRepository& repository, const TWorkTreeIndex& index)
        : repository_(repository), index_(index) {}
    std::unique_ptr<TVersionReader> Reader() const override;

private:
    const TGitRepository& repository_;
    const TWorkTreeIndex& index_;
};
