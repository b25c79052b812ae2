/*
 * Builds the warning text from the found counts and the table sizes, skipping a kind whose entries
 * all fit.
 */
#include "select/ListingNotice.h"

#include <cstdio>

#include "select/FileList.h"

namespace {

void AddLine(std::string& text, const char* format, int found, int listed) {
    if (found <= listed) return;
    char line[160];
    std::snprintf(line, sizeof line, format, found, listed);
    // The break goes between two lines, so a notice about directories alone has no empty first
    // line.
    if (!text.empty()) text += '\n';
    text += line;
}

} // namespace

std::string ListingNotice(int foundFiles, int foundDirs) {
    std::string text;
    AddLine(text, "ファイルが%d個あります。名前順で先頭の%dファイルだけを表示します。", foundFiles,
            FileTableSize);
    AddLine(text, "ディレクトリが%d個あります。名前順で先頭の%dディレクトリだけを表示します。",
            foundDirs, DirTableSize);
    return text;
}
