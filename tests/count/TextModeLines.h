#pragma once

#include <string>
#include <string_view>
#include <vector>

// Lines as a text-mode read gives them: carriage returns dropped, Ctrl-Z ends
// the text, a last line without a line feed counts unless it is empty.
inline std::vector<std::string> TextModeLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\x1A') break;
        if (c == '\r') continue;
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}
