// The viewer's loader, line parser and index on any text: the store keeps its
// limits, gives back the text it read line by line, never cuts a line inside
// a character, and the index holds its entries in file order, each on a
// stored line and with a whole-character name.
//
// Input: byte 0 the language, byte 1 bit 0 whether text followed beyond the
// byte limit, its high four bits all set that the text is repeated until it
// fills the store; the rest is the text as the file reader hands it over.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/TSourceDocument.h"
#include "viewer/TextEncoding.h"

namespace {

void Check(bool ok, const char* what) {
    if (ok) return;
    fprintf(stderr, "%s\n", what);
    abort();
}

// Whether stepping over text from its start lands on its end.
bool WholeCharacters(TTextEncoding encoding, std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end)
        p += CharLengthAt(encoding, p, end);
    return p == end;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const LanguageCode language = static_cast<LanguageCode>(data[0] % 8);
    TSourceText text;
    const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);
    text.bytes = input;
    const auto lineFeeds = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
    if ((data[1] & 0xF0) == 0xF0 && lineFeeds > 0) {
        const std::size_t times = TSourceDocument::MaxLines / lineFeeds + 2;
        if (times * input.size() <= (256u << 10)) {
            text.bytes.reserve(times * input.size());
            for (std::size_t i = 1; i < times; ++i)
                text.bytes += input;
        }
    }
    TSourceDocument doc(language);
    const TLoadResult result = doc.LoadText(text);
    Check(result.opened && !result.outOfMemory, "the load failed");
    const TTextEncoding encoding = doc.Encoding();
    if (!text.more) Check(encoding == EncodingOf(text.bytes), "the wrong encoding");

    // The lines are the text, cut at line feeds, at the line limit and never
    // inside a character; n line feeds make n + 1 lines.
    const std::string_view bytes = text.bytes;
    Check(doc.LineCount() >= 1 && doc.LineCount() <= TSourceDocument::MaxLines, "line count");
    std::size_t pos = 0;
    std::vector<bool> boundary(bytes.size() + 1, false);
    for (std::size_t p = 0; p < bytes.size();) {
        boundary[p] = true;
        p += CharLengthAt(encoding, bytes.data() + p, bytes.data() + bytes.size());
    }
    boundary[bytes.size()] = true;
    for (int i = 0; i < doc.LineCount(); ++i) {
        const std::string& line = doc.Line(i).text;
        Check(line.size() <= TSourceDocument::MaxLineBytes, "a line beyond the limit");
        Check(boundary[pos], "a line starts inside a character");
        Check(bytes.substr(pos, line.size()) == line, "a line is not the text read");
        Check(line.find('\n') == std::string::npos, "a line holds a line feed");
        pos += line.size();
        Check(boundary[pos], "a line ends inside a character");
        // A line feed ends the line unless the line stopped for want of room.
        const bool full =
            line.size() == TSourceDocument::MaxLineBytes ||
            (pos < bytes.size() && bytes[pos] != '\n' &&
             line.size() + CharLengthAt(encoding, bytes.data() + pos, bytes.data() + bytes.size()) >
                 TSourceDocument::MaxLineBytes);
        if (!full && pos < bytes.size()) {
            Check(bytes[pos] == '\n', "a line stopped before its line feed");
            ++pos;
        }
        if (i + 1 == doc.LineCount() && !result.storeFull)
            Check(pos == bytes.size() && !full, "text left unread without a message");
    }
    Check(result.storeFull == (doc.LineCount() == TSourceDocument::MaxLines || text.more),
          "the maximum-lines message without a full store, or a full store without it");

    // The index: file order, on stored function lines, whole-character names.
    const std::vector<IndexEntry>& entries = doc.Index().Entries();
    Check(doc.LabelCount() == static_cast<int>(entries.size()), "label count");
    int last = 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const IndexEntry& e = entries[k];
        Check(e.line >= last && e.line < doc.LineCount(), "an entry out of order or of the store");
        last = e.line;
        Check(doc.Line(e.line).isFunction == 1, "an entry on a line that is no function line");
        Check(e.name.size() <= IndexEntry::MaxNameBytes, "a name beyond its limit");
        Check(WholeCharacters(encoding, e.name), "a name cut inside a character");
        Check(doc.Index().EntryAt(static_cast<int>(k)) == &e, "EntryAt");
        if (k < 256) { // a search is linear: a few suffice
            const int found = doc.Index().FindLabel(e.name);
            Check(found != TLabelIndex::NotFound && found <= e.line, "FindLabel");
        }
    }
    return 0;
}
