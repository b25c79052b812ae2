#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "viewer/TextEncoding.h"

class TSourceDocument;

// The outcome of a search when no line is found.
inline constexpr int SearchNotFound = -1;
inline constexpr int SearchTextEmpty = -2;

// The bytes a text typed by the user (UTF-8) has in a document of that
// encoding; none when a character of it has no form there.
std::optional<std::string> SearchBytesFor(std::string_view typed, TTextEncoding encoding);

// True when needle occurs in line starting on a character boundary.
bool ContainsAtCharacter(std::string_view line, std::string_view needle, TTextEncoding encoding);

// Searches the lines after (or, backward, before) curLine for the typed text,
// never the current line itself and never wrapping round. The line found,
// SearchNotFound, or SearchTextEmpty for an empty text.
int Search(const TSourceDocument& document, int curLine, std::string_view typed, bool backward);
