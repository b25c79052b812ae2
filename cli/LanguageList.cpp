/*
 * Lists the supported languages with their extensions, names, interpreters and comment forms, as
 * text for people and completion scripts or as JSON. ListedOf first turns a language's table entry
 * into plain lists of display strings, and both writers work from those, so a new comment form is
 * handled in one place. The text form also tells of nesting comments and prose languages, which
 * the JSON leaves out.
 */
#include "cli/LanguageList.h"

#include <vector>

#include "cli/JsonReport.h"
#include "lang/Languages.h"
#include "lang/WordList.h"
#include "text/CellWidth.h"

namespace {

// One language's lists, as --languages shows them.
struct TListed {
    std::vector<std::string> Extensions, FileNames, Interpreters, LineComments, DocComments;
    std::vector<std::pair<std::string, std::string>> BlockComments;
};

// Marks with no bound place fall to the default and get no note.
std::string PlaceNote(TMarkPlace place) {
    switch (place) {
    case TMarkPlace::LineStart:
        return " (line start)";
    case TMarkPlace::FirstColumn:
        return " (column 1)";
    default:
        return {};
    }
}

TListed ListedOf(const TLanguage& l, const TFileCategoryTable& categories) {
    TListed listed;
    // A nonzero slot takes extensions from the file-type categories passed in, so the list follows
    // the user's settings; those of the language's own entry are added after them.
    if (l.Category.Slot != 0) {
        for (const std::string& ext : categories[static_cast<std::size_t>(l.Category.Slot)].Ext) {
            if (!ext.empty()) listed.Extensions.push_back("." + ext);
        }
    }
    for (std::string_view w : TWordList(l.Extensions))
        listed.Extensions.push_back("." + std::string(w));
    for (std::string_view w : TWordList(l.FileNames))
        listed.FileNames.emplace_back(w);
    for (std::string_view w : TWordList(l.Interpreters))
        listed.Interpreters.emplace_back(w);
    const TSyntax& s = *l.Syntax;
    for (const TLineComment& c : s.LineComments) {
        // An empty marker ends the used part of the list; the block comments and strings below end
        // the same way.
        if (c.Marker.empty()) break;
        std::string form(c.Marker);
        // Column counts from 0 and is shown from 1, so a Column of 6 reads "(column 7)". A Column
        // of 0 gets the same wording from PlaceNote.
        if (c.Place == TMarkPlace::FirstColumn && c.Column != 0)
            form += " (column " + std::to_string(c.Column + 1) + ")";
        else
            form += PlaceNote(c.Place);
        (c.Doc ? listed.DocComments : listed.LineComments).push_back(form);
    }
    for (const TBlockComment& b : s.BlockComments) {
        if (b.Open.empty()) break;
        std::string open(b.Open), close(b.Close);
        // Such a comment is shown in its shortest form, with no equals signs between the brackets:
        // an Open of "--[" with a Close of "]" would be listed as "--[[" and "]]".
        if (b.Fence == TFence::Equals) {
            open += "[";
            close += "]";
        }
        // Doc comments are joined into one string, while the others stay pairs because the JSON
        // writes open and close apart.
        if (b.Doc)
            listed.DocComments.push_back(open + " " + close);
        else
            listed.BlockComments.emplace_back(open, close);
    }
    for (const TStringForm& f : s.Strings) {
        if (f.Close.empty()) break;
        // Strings that can stand as documentation are listed with the doc comments.
        if (f.DocAlone)
            listed.DocComments.push_back(std::string(f.Open) + "..." + std::string(f.Close));
    }
    return listed;
}

void AppendWords(std::string& out, std::string_view label, const std::vector<std::string>& words) {
    // An empty list leaves out its label as well.
    if (words.empty()) return;
    out += "  ";
    out += label;
    for (const std::string& w : words)
        out += " " + w;
}

std::string JsonArray(const std::vector<std::string>& words) {
    std::string out = "[";
    for (std::size_t i = 0; i < words.size(); ++i)
        out += (i ? "," : "") + JsonString(words[i]);
    return out + "]";
}

// Names and display names are padded to these cells.
constexpr int NameCells = 20, DisplayCells = 28;

// Pads by display cells rather than bytes, so wide characters line up. At least one space always
// follows: 5 cells of 20 get 15 spaces, and a text of 20 or more gets one, which keeps the name a
// word of its own.
void Pad(std::string& out, std::string_view text, int cells) {
    out += text;
    out.append(static_cast<std::size_t>(std::max(1, cells - Utf8Cells(text))), ' ');
}

} // namespace

std::string LanguageListText(const TFileCategoryTable& categories) {
    std::string out;
    for (const TLanguage& l : Languages()) {
        const TListed listed = ListedOf(l, categories);
        Pad(out, l.Name, NameCells);
        Pad(out, l.Display, DisplayCells);
        AppendWords(out, "extensions:", listed.Extensions);
        AppendWords(out, "names:", listed.FileNames);
        AppendWords(out, "#!:", listed.Interpreters);
        std::vector<std::string> comments = listed.LineComments;
        for (const auto& [open, close] : listed.BlockComments)
            comments.push_back(open + "..." + close);
        // The note is taken from the first block comment form alone.
        if (l.Syntax->BlockComments[0].Nests) comments.push_back("(nested)");
        AppendWords(out, "comments:", comments);
        AppendWords(out, "doc:", listed.DocComments);
        if (l.Syntax->Prose) out += "  text";
        // Removes the padding left when nothing follows the display name; the newline of the line
        // before stops the loop.
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        out += '\n';
    }
    return out;
}

std::string LanguageListJson(const TFileCategoryTable& categories) {
    std::string out = "[";
    bool first = true;
    for (const TLanguage& l : Languages()) {
        const TListed listed = ListedOf(l, categories);
        out += first ? "\n" : ",\n";
        first = false;
        out += "{\"name\":" + JsonString(l.Name) + ",\"display\":" + JsonString(l.Display);
        out += ",\"extensions\":" + JsonArray(listed.Extensions);
        out += ",\"filenames\":" + JsonArray(listed.FileNames);
        out += ",\"interpreters\":" + JsonArray(listed.Interpreters);
        out += ",\"line_comments\":" + JsonArray(listed.LineComments);
        out += ",\"block_comments\":[";
        for (std::size_t i = 0; i < listed.BlockComments.size(); ++i) {
            const auto& [open, close] = listed.BlockComments[i];
            out += (i ? ",[" : "[") + JsonString(open) + "," + JsonString(close) + "]";
        }
        out += "],\"doc_comments\":" + JsonArray(listed.DocComments) + "}";
    }
    return out + "\n]\n";
}
