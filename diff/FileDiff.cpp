#include "diff/FileDiff.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "count/LanguageCount.h"
#include "count/LineCount.h"
#include "diff/ChangeTally.h"
#include "diff/LineDiff.h"
#include "platform/system/Cp932.h"
#include "text/Utf8.h"

namespace {

bool HasHighByte(std::string_view bytes) {
    unsigned char all = 0;
    for (char c : bytes)
        all |= static_cast<unsigned char>(c);
    return all >= 0x80;
}

// A version's counted lines: the text each is compared by (the keys one
// after another in one string, so that a line costs no allocation of its own)
// and its class.
class TCountedLines {
public:
    TCountedLines(const TFileVersion& version, const TCountOptions& options, LineCompare compare) {
        const bool utf8 = !HasHighByte(version.Bytes) || IsValidUtf8(version.Bytes);
        const std::vector<TClassifiedLine> lines =
            ClassifyLinesIn(version.Code, version.Bytes, options);
        ends_.reserve(lines.size());
        classes_.reserve(lines.size());
        keys_.reserve(version.Bytes.size());
        for (const TClassifiedLine& line : lines) {
            if (line.Class == LineClass::None) continue;
            AppendKey(version.Bytes.substr(line.Begin, line.Size), utf8, compare);
            ends_.push_back(keys_.size());
            classes_.push_back(line.Class);
        }
    }

    std::size_t Size() const { return ends_.size(); }
    std::string_view Key(std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(keys_).substr(begin, ends_[i] - begin);
    }
    const std::vector<LineClass>& Classes() const { return classes_; }

private:
    // The line without its blanks and carriage returns (unless exact), in
    // UTF-8.
    void AppendKey(std::string_view raw, bool utf8, LineCompare compare) {
        const std::size_t begin = keys_.size();
        if (compare == LineCompare::Exact) {
            keys_.append(raw);
        } else {
            keys_.resize(begin + raw.size());
            char* out = keys_.data() + begin;
            for (char c : raw) {
                *out = c;
                out += !Dropped[static_cast<unsigned char>(c)];
            }
            keys_.resize(static_cast<std::size_t>(out - keys_.data()));
        }
        // Shift_JIS leaves the bytes below 0x80 as they are.
        if (utf8 || !HasHighByte(std::string_view(keys_).substr(begin))) return;
        const std::string converted = Cp932ToUtf8(std::string_view(keys_).substr(begin));
        keys_.replace(begin, std::string::npos, converted);
    }

    // The bytes a line is compared without, unless exact.
    static constexpr auto Dropped = [] {
        std::array<bool, 256> dropped{};
        dropped[' '] = dropped['\t'] = dropped['\r'] = true;
        return dropped;
    }();

    std::string keys_;
    std::vector<std::size_t> ends_;
    std::vector<LineClass> classes_;
};

// Each distinct line text of lines [from, to) gets a number, the same in both
// versions.
std::vector<uint32_t> Numbered(const TCountedLines& lines, std::size_t from, std::size_t to,
                               std::unordered_map<std::string_view, uint32_t>& numbers) {
    std::vector<uint32_t> ids;
    ids.reserve(to - from);
    for (std::size_t i = from; i < to; ++i)
        ids.push_back(
            numbers.try_emplace(lines.Key(i), static_cast<uint32_t>(numbers.size())).first->second);
    return ids;
}

} // namespace

TFileDiff DiffFile(const TFileVersion& oldVersion, const TFileVersion& newVersion,
                   const TCountOptions& options, LineCompare compare) {
    const TCountedLines oldLines(oldVersion, options, compare);
    const TCountedLines newLines(newVersion, options, compare);
    // The lines the same at both ends need no search: most changes touch a
    // small part of a file.
    const std::size_t oldSize = oldLines.Size(), newSize = newLines.Size();
    std::size_t head = 0, tail = 0;
    while (head < oldSize && head < newSize && oldLines.Key(head) == newLines.Key(head))
        ++head;
    while (tail < oldSize - head && tail < newSize - head &&
           oldLines.Key(oldSize - 1 - tail) == newLines.Key(newSize - 1 - tail))
        ++tail;
    std::unordered_map<std::string_view, uint32_t> numbers;
    numbers.reserve(oldSize + newSize - 2 * (head + tail));
    const std::vector<uint32_t> oldIds = Numbered(oldLines, head, oldSize - tail, numbers);
    const std::vector<uint32_t> newIds = Numbered(newLines, head, newSize - tail, numbers);
    TLineDiff diff = DiffLines(oldIds, newIds);
    for (TReplacedBlock& block : diff.Blocks) {
        block.OldBegin += head;
        block.NewBegin += head;
    }
    return {TallyChanges(oldLines.Classes(), newLines.Classes(), diff.Blocks), diff.Approximate};
}
