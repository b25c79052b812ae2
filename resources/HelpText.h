#pragma once

#include <string_view>

// The program's help, in Japanese, registered under the help file name the
// file selection asks for.
inline constexpr char HelpFileName[] = "kvo.hlp";
inline constexpr char HelpTitle[] = "Kelvano for Windows ヘルプ";

void RegisterHelpText();
// The help as registered (Markdown).
std::string_view HelpMarkdownText();
