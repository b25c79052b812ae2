#include "viewer/TSourceDocument.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <utility>

#include "viewer/TLineParser.h"

namespace {

// Every record holds at most MaxLineBytes bytes and one line feed, so this
// much text always fills the store; one byte more tells that text is left.
constexpr std::size_t TextLimit =
    TSourceDocument::MaxLines * (TSourceDocument::MaxLineBytes + 1) + 1;

// A text cut at the byte limit may end inside a UTF-8 sequence; that must not
// make a UTF-8 file look like CP932.
std::string_view WithoutCutSequence(std::string_view text) {
    std::size_t start = text.size();
    for (int back = 0; back < 3 && start > 0 && (text[start - 1] & 0xC0) == 0x80; ++back)
        --start;
    if (start == 0) return text;
    auto lead = static_cast<unsigned char>(text[start - 1]);
    std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (need > text.size() - (start - 1)) return text.substr(0, start - 1);
    return text;
}

} // namespace

TSourceDocument::TSourceDocument(LanguageCode language) : language(language) {}

TLoadResult TSourceDocument::Load(const std::string& fileName) {
    TSourceRead read = ReadSourceFile(fileName, TextLimit);
    if (!read.Text) {
        TLoadResult result;
        result.reason = std::move(read.Reason);
        return result;
    }
    return LoadText(*read.Text);
}

// A read takes the bytes up to the next line feed (consumed) or the end of
// the text, but at most MaxLineBytes, never ending inside a character; the
// rest of a longer line is read as the next line. A read that meets the end
// without any byte gives an empty line, so n line feeds give n + 1 lines.
TLoadResult TSourceDocument::LoadText(const TSourceText& text) {
    TLoadResult result;
    result.opened = true;
    std::string_view bytes = text.bytes;
    encoding = EncodingOf(text.more ? WithoutCutSequence(bytes) : bytes);
    index = TLabelIndex(encoding);
    TLineParser parser(language, encoding, index);

    const char* data = bytes.data();
    const char* end = data + bytes.size();
    std::size_t pos = 0;
    bool atEnd = false;
    try {
        auto lineFeeds = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        lines.reserve(std::min<std::size_t>(MaxLines, lineFeeds + 1));
        while (!atEnd) {
            if (LineCount() == MaxLines) break;
            std::size_t start = pos;
            bool full = false;
            for (;;) {
                if (pos - start == MaxLineBytes) {
                    full = true;
                    break;
                }
                if (pos == bytes.size() || data[pos] == '\n') break;
                std::size_t len = CharLengthAt(encoding, data + pos, end);
                if (pos - start + len > MaxLineBytes) {
                    full = true;
                    break;
                }
                pos += len;
            }
            std::string_view lineText = bytes.substr(start, pos - start);
            if (!full) {
                if (pos < bytes.size())
                    ++pos; // the line feed
                else
                    atEnd = true;
            }
            LineRecord record;
            record.text.assign(lineText);
            TParsedLine parsed = parser.ParseLine(lineText, LineCount());
            record.depth = parsed.depth;
            record.isFunction = parsed.isFunction ? 1 : 0;
            lines.push_back(std::move(record));
        }
    } catch (const std::bad_alloc&) {
        result.outOfMemory = true;
    }
    // A full store is told even when the file had no further line: its
    // last line may be the empty one after a final line feed, which the
    // store has no room for. Reading stopped at the limit before the store
    // was full (a file of little but carriage returns): what was read is
    // shown, and that more is left out is told as for a full store.
    if (LineCount() == MaxLines || (text.more && !result.outOfMemory)) result.storeFull = true;
    return result;
}
