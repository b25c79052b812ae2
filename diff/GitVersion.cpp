#include "diff/GitVersion.h"

#include "diff/GitHandle.h"

TGitReader::TGitReader(const TGitRepository* repository, const TWorkTreeIndex& index)
    : repository_(repository), index_(index), workDir_(repository ? repository->WorkDir() : "") {}

std::optional<std::string> TGitReader::ReadBlocks(const TVersionFile& file,
                                                  const TBlockConsumer& consume) {
    if (!repository_) return "the repository could not be opened again";
    if (file.ObjectId.empty()) return ReadFileBlocks(workDir_ + file.Path, consume);
    git_oid id;
    if (git_oid_fromstr(&id, file.ObjectId.c_str()) < 0) return LastGitError();
    if (const auto onDisk = index_.Open(file.Path, id)) return onDisk->ReadAll(consume);
    git_blob* blob = nullptr;
    if (git_blob_lookup(&blob, repository_->Raw(), &id) < 0) return LastGitError();
    const TGitHandle<git_blob> held(blob);
    const auto* data = static_cast<const char*>(git_blob_rawcontent(blob));
    consume(std::string_view(data, static_cast<std::size_t>(git_blob_rawsize(blob))));
    return std::nullopt;
}

namespace {

// A reader with its own opening of the repository.
class TOwnGitReader final : public TVersionReader {
public:
    TOwnGitReader(std::unique_ptr<TGitRepository> repository, const TWorkTreeIndex& index)
        : repository_(std::move(repository)), reader_(repository_.get(), index) {}
    std::optional<std::string> ReadBlocks(const TVersionFile& file,
                                          const TBlockConsumer& consume) override {
        return reader_.ReadBlocks(file, consume);
    }

private:
    std::unique_ptr<TGitRepository> repository_;
    TGitReader reader_;
};

} // namespace

std::unique_ptr<TVersionReader> TGitVersion::Reader() const {
    return std::make_unique<TOwnGitReader>(repository_.Reopen(), index_);
}
