#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/LanguageCode.h"

// The fixed texts of a viewer and the ones it formats.

inline constexpr const char* WarningCaption = "警告";
inline constexpr const char* OutOfMemoryText = "メモリが足りません";

// "最大行(10000)を越えました。…"
std::string MaxLinesText(int maxLines);

// "ファイル(MAIN.C)を開くことができません。" and, on a line of its own, the
// reason. The name is shown as the caption shows it, with each control
// character (C0, DEL, C1) written as an escape (\n, \r, \t, \xNN), so that
// a name can never break the text into lines of its own.
std::string OpenFailedText(std::string_view fileName, std::string_view reason);

// "MAIN.C( 120 Step, 5 Label )"; a name that is not UTF-8 shows U+FFFD for
// each byte that is not.
std::string ViewerCaption(std::string_view fileName, int steps, int labels);

// The line-number gutter of a row: "%4d|%1d|" for C/C++ (line number and
// brace depth), "%4d|" otherwise.
std::string GutterText(LanguageCode language, int lineNumber, int depth);

// Width of the gutter in cells.
int GutterWidth(LanguageCode language);
