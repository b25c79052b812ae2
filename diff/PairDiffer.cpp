/*
 * Turns a pair of files into a row of line counts. Fill picks the way: a file with no counterpart,
 * or a pair marked the same in one language, is counted once as a stream, while other pairs go to
 * Compare, which runs the line diff only if bytes or languages differ. The byte buffers are
 * members reused between pairs, so Diff empties them after each one, and one object must not diff
 * two pairs at once.
 */
#include "diff/PairDiffer.h"

#include "base/SourceFile.h"
#include "count/LanguageCount.h"
#include "count/LineCount.h"

namespace {

// Buffers larger than this are let go after their pair, so that one huge
// file does not hold its memory for the rest of the run.
constexpr std::size_t KeptBufferBytes = 16 << 20;

// Clearing keeps the capacity for the next pair; only swapping with an empty string gives the
// memory back.
void Release(TPageString& buffer) {
    if (buffer.capacity() > KeptBufferBytes)
        TPageString().swap(buffer);
    else
        buffer.clear();
}

} // namespace

TDiffRow TPairDiffer::Diff(const TFilePair& pair) {
    TDiffRow row;
    try {
        Fill(row, pair);
    } catch (const std::exception& e) {
        row.Counts = {};
        row.Error = ReasonOf(e);
    }
    Release(oldBytes_);
    Release(newBytes_);
    return row;
}

void TPairDiffer::Fill(TDiffRow& row, const TFilePair& pair) {
    const TVersionFile* o = pair.Old ? &oldFiles_[*pair.Old] : nullptr;
    const TVersionFile* n = pair.New ? &newFiles_[*pair.New] : nullptr;
    // At least one side must be set, or there is no file to take the path from.
    row.Path = n ? n->Path : o->Path;
    if (o) {
        row.OldPath = o->Path;
        row.OldCode = o->Code;
    }
    row.Code = n ? n->Code : o->Code;
    row.Status = !n ? DiffStatus::Removed : !o ? DiffStatus::Added : DiffStatus::Unchanged;
    if (!n)
        row.Error = Count(oldReader_, *o, row.Counts.Removed);
    else if (!o)
        row.Error = Count(newReader_, *n, row.Counts.Added);
    else if (pair.Same && o->Code == n->Code)
        row.Error = Count(oldReader_, *o, row.Counts.Unchanged);
    else
        row.Error = Compare(*o, *n, row);
    // Count stores its counts even when it returns an error, so partial ones are dropped here.
    if (row.Error) row.Counts = {};
}

std::optional<std::string> TPairDiffer::Count(TVersionReader& reader, const TVersionFile& file,
                                              TLineCounts& counts) const {
    if (file.Error) return file.Error;
    TFileCount count =
        CountInLanguage(file.Code, settings_.Options, [&](const TBlockConsumer& consume) {
            return reader.ReadBlocks(file, consume);
        });
    counts = count.Counts;
    return std::move(count.Error);
}

std::optional<std::string> TPairDiffer::Compare(const TVersionFile& oldFile,
                                                const TVersionFile& newFile, TDiffRow& row) {
    if (oldFile.Error) return oldFile.Error;
    auto error = oldReader_.ReadBlocks(oldFile, [&](std::string_view block) {
        oldBytes_.append(block);
        return true;
    });
    if (error) return error;
    if (newFile.Error) return newFile.Error;
    // The new version is compared with the old one as it is read, and kept
    // only from where it differs: most pairs of a tree are the same.
    bool same = oldFile.Code == newFile.Code;
    std::size_t sameBytes = 0;
    // Up to sameBytes both versions are equal, so the new one's beginning is copied from the old.
    auto differs = [&] {
        same = false;
        newBytes_.assign(oldBytes_, 0, sameBytes);
    };
    error = newReader_.ReadBlocks(newFile, [&](std::string_view block) {
        if (same) {
            // The substr is cut at the old end: with 10 old bytes and new blocks of 8 and 8, the
            // second compares 2 bytes with 8 and differs.
            if (std::string_view(oldBytes_).substr(sameBytes, block.size()) == block) {
                sameBytes += block.size();
                return true;
            }
            differs();
        }
        newBytes_.append(block);
        return true;
    });
    if (error) return error;
    if (same && sameBytes == oldBytes_.size()) {
        row.Counts.Unchanged = CountText(oldBytes_, newFile.Code, settings_.Options);
        return std::nullopt;
    }
    // Still the same here means the new version is a shorter beginning of the old, and its buffer
    // has not been filled yet.
    if (same) differs();
    const TFileDiff diff = DiffFile({oldBytes_, oldFile.Code}, {newBytes_, newFile.Code},
                                    settings_.Options, settings_.Compare);
    row.Counts = diff.Counts;
    row.Approximate = diff.Approximate;
    const TDiffCounts& c = row.Counts;
    // Bytes can differ while no counted line does, as when only blanks changed and they are
    // ignored.
    const bool changed = c.Added.Total() + c.Changed.Total() + c.Removed.Total() > 0;
    row.Status = changed ? DiffStatus::Changed : DiffStatus::Unchanged;
    return std::nullopt;
}
