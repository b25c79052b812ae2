#pragma once

#include <string>
#include <string_view>

// text made safe for one line of standard error: control characters (C0, DEL
// and C1) and bytes that are not UTF-8 become \n, \r, \t or \xNN, so a path
// with a line feed cannot fake a second message and no escape sequence reaches
// the terminal. Everything else is kept as it is.
std::string EscapedForMessage(std::string_view text);

// Whether EscapedForMessage leaves text as it is; quick for plain ASCII.
bool ShownAsIs(std::string_view text);
