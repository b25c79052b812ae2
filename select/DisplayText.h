#pragma once

#include <string>
#include <string_view>

// Names and paths as shown: valid UTF-8 stays as it is, and every byte that
// starts no UTF-8 character becomes U+FFFD. Control characters stay: a list
// draws each as a placeholder, and a report writes it escaped.
std::string DisplayText(std::string_view bytes);

// A name or path as a message or a text field shows it: its display text with
// each control character as a placeholder, so a line feed in it cannot break
// the text's lines.
std::string FieldText(std::string_view bytes);

// text followed by blanks up to the given display cells; longer text whole.
std::string PadToCells(std::string_view text, int cells);
