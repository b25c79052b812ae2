#include "diff/PairDiffer.h"

#include "base/SourceFile.h"
#include "count/LineCount.h"

namespace {

TFileBytes Read(TVersionReader& reader, const TVersionFile& file) {
    if (file.Error) return {{}, file.Error};
    return reader.Read(file);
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
    return row;
}

void TPairDiffer::Fill(TDiffRow& row, const TFilePair& pair) {
    const TVersionFile* o = pair.Old ? &oldFiles_[*pair.Old] : nullptr;
    const TVersionFile* n = pair.New ? &newFiles_[*pair.New] : nullptr;
    row.Path = n ? n->Path : o->Path;
    if (o) {
        row.OldPath = o->Path;
        row.OldCode = o->Code;
    }
    row.Code = n ? n->Code : o->Code;
    row.Status = !n ? DiffStatus::Removed : !o ? DiffStatus::Added : DiffStatus::Unchanged;
    const TFileBytes oldBytes = o ? Read(oldReader_, *o) : TFileBytes{};
    if (oldBytes.Error) {
        row.Error = oldBytes.Error;
        return;
    }
    const bool sameKnown = pair.Same && o->Code == n->Code;
    const TFileBytes newBytes = n && !sameKnown ? Read(newReader_, *n) : TFileBytes{};
    if (newBytes.Error) {
        row.Error = newBytes.Error;
        return;
    }
    const TCountOptions& options = settings_.Options;
    if (!n) {
        row.Counts.Removed = CountText(oldBytes.Bytes, o->Code, options);
    } else if (!o) {
        row.Counts.Added = CountText(newBytes.Bytes, n->Code, options);
    } else if (sameKnown || (o->Code == n->Code && oldBytes.Bytes == newBytes.Bytes)) {
        row.Counts = UnchangedFile({oldBytes.Bytes, n->Code}, options);
    } else {
        const TFileDiff diff = DiffFile({oldBytes.Bytes, o->Code}, {newBytes.Bytes, n->Code},
                                        options, settings_.Compare);
        row.Counts = diff.Counts;
        row.Approximate = diff.Approximate;
        const TDiffCounts& c = row.Counts;
        const bool changed = c.Added.Total() + c.Changed.Total() + c.Removed.Total() > 0;
        row.Status = changed ? DiffStatus::Changed : DiffStatus::Unchanged;
    }
}
