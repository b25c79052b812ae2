#pragma once

#include <string_view>

inline constexpr unsigned HELP_QUIT = 0x0002;
inline constexpr unsigned HELP_CONTENTS = 0x0003;
// The older name of the same command.
inline constexpr unsigned HELP_INDEX = HELP_CONTENTS;

class TWindow;

// The program's help: a text (Markdown, UTF-8) registered under a help file
// name, shown in the program's own help window.
void RegisterHelp(std::string_view helpFile, std::string_view title, std::string_view markdown);

// HELP_CONTENTS (HELP_INDEX) opens the help window of helpFile at its
// beginning, beside owner's window and owned by it; HELP_QUIT closes it, as
// do its "閉じる" and Escape. False when no such help is registered.
bool WinHelp(TWindow* owner, const char* helpFile, unsigned command, unsigned long data = 0);
