#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of a settings file, read and edited line by line. Lookups follow
// these rules:
//  1. Lines end in LF, CRLF or CR. Lines before the first section header
//     belong to no section.
//  2. A line whose first non-blank character is "[" is a section header; the
//     name runs to the first "]" (or the line's end), blanks around it dropped.
//  3. A line whose first non-blank character is ";" is a comment. Any other
//     line with an "=" is a key line, split at its first "="; blanks and tabs
//     around the key are dropped. Other lines are no keys.
//  4. Section and key names compare without regard to ASCII case; only the
//     first section of a name is searched, and in it the first matching key.
// Edits touch only the lines they concern; every other byte stays as it was.
class TProfileText {
public:
    explicit TProfileText(std::string text);

    // The raw text after the "=" of the key's line, or nothing.
    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;

    // Replaces the key's line in place, or adds "key=value" after the last key
    // line of the section, or appends the section with the key at the end.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes the key's line; the section header stays.
    void RemoveKey(std::string_view section, std::string_view key);
    // Removes the section's header and every line up to the next header.
    void RemoveSection(std::string_view section);

    const std::string& Text() const { return text; }

private:
    struct TSectionSpan {
        std::size_t Header; // index in marks of the header line
        std::size_t Stop;   // index in marks of the next header line, or marks.size()
    };

    void Split();
    std::string_view LineAt(std::size_t begin) const;
    // The first byte of the next line, from the line end at end.
    std::size_t NextAfter(std::size_t end) const;
    std::size_t NextLine(std::size_t begin) const;
    std::optional<TSectionSpan> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(const TSectionSpan& span, std::string_view key) const;
    // Where a new line goes after the line of marks[i], making sure that line ends.
    std::size_t InsertPointAfter(std::size_t i);
    void Erase(std::size_t begin, std::size_t end);

    std::string text;
    // Only header and key lines are indexed, by their first byte, so that a
    // file of blank, comment or junk lines costs nothing beyond its text.
    std::vector<std::size_t> marks;
    std::vector<std::size_t> headers; // indices in marks of the header lines
    std::string lineEnd;              // the file's own style, LF for a file without one
};
