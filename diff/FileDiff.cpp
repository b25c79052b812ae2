#include "diff/FileDiff.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "count/LineCount.h"
#include "count/LanguageCount.h"
#include "diff/ChangeTally.h"
#include "diff/LineDiff.h"
#include "platform/system/Cp932.h"
#include "text/Utf8.h"

namespace {

// A version's counted lines: the text each is compared by, and its class.
struct TCountedLines {
    std::vector<std::string> Keys;
    std::vector<LineClass> Classes;
};

std::string KeyOf(std::string_view raw, bool utf8, LineCompare compare) {
    std::string kept;
    kept.reserve(raw.size());
    for (char c : raw) {
        if (compare == LineCompare::Exact || (c != ' ' && c != '\t' && c != '\r')) kept += c;
    }
    return utf8 ? kept : Cp932ToUtf8(kept);
}

TCountedLines CountedLines(const TFileVersion& version, const TCountOptions& options,
                           LineCompare compare) {
    TCountedLines lines;
    const bool utf8 = IsValidUtf8(version.Bytes);
    for (const TClassifiedLine& line : ClassifyLinesIn(version.Code, version.Bytes, options)) {
        if (line.Class == LineClass::None) continue;
        lines.Keys.push_back(KeyOf(version.Bytes.substr(line.Begin, line.Size), utf8, compare));
        lines.Classes.push_back(line.Class);
    }
    return lines;
}

// Each distinct line text of keys[from, to) gets a number, the same in both
// versions.
std::vector<uint32_t> Numbered(const std::vector<std::string>& keys, std::size_t from,
                               std::size_t to,
                               std::unordered_map<std::string_view, uint32_t>& numbers) {
    std::vector<uint32_t> ids;
    ids.reserve(to - from);
    for (std::size_t i = from; i < to; ++i)
        ids.push_back(
            numbers.try_emplace(keys[i], static_cast<uint32_t>(numbers.size())).first->second);
    return ids;
}

} // namespace

TFileDiff DiffFile(const TFileVersion& oldVersion, const TFileVersion& newVersion,
                   const TCountOptions& options, LineCompare compare) {
    const TCountedLines oldLines = CountedLines(oldVersion, options, compare);
    const TCountedLines newLines = CountedLines(newVersion, options, compare);
    // The lines the same at both ends need no search: most changes touch a
    // small part of a file.
    const std::size_t oldSize = oldLines.Keys.size(), newSize = newLines.Keys.size();
    std::size_t head = 0, tail = 0;
    while (head < oldSize && head < newSize && oldLines.Keys[head] == newLines.Keys[head])
        ++head;
    while (tail < oldSize - head && tail < newSize - head &&
           oldLines.Keys[oldSize - 1 - tail] == newLines.Keys[newSize - 1 - tail])
        ++tail;
    std::unordered_map<std::string_view, uint32_t> numbers;
    numbers.reserve(oldSize + newSize - 2 * (head + tail));
    const std::vector<uint32_t> oldIds = Numbered(oldLines.Keys, head, oldSize - tail, numbers);
    const std::vector<uint32_t> newIds = Numbered(newLines.Keys, head, newSize - tail, numbers);
    TLineDiff diff = DiffLines(oldIds, newIds);
    for (TReplacedBlock& block : diff.Blocks) {
        block.OldBegin += head;
        block.NewBegin += head;
    }
    return {TallyChanges(oldLines.Classes, newLines.Classes, diff.Blocks), diff.Approximate};
}

TDiffCounts UnchangedFile(const TFileVersion& version, const TCountOptions& options) {
    TDiffCounts counts;
    counts.Unchanged = CountText(version.Bytes, version.Code, options);
    return counts;
}
