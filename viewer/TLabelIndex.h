#pragma once

#include <string_view>
#include <vector>

#include "viewer/IndexEntry.h"
#include "viewer/TextEncoding.h"

// The label and function index of one viewer: entries in file order, several
// of one line left to right. It only grows while the file is loaded.
class TLabelIndex {
public:
    explicit TLabelIndex(TTextEncoding encoding = TTextEncoding::Utf8) : encoding(encoding) {}

    // Appends an entry; a name longer than the entry holds is cut at a
    // character boundary. False when it could not be stored.
    bool AddEntry(std::string_view name, int line);

    // The line of the first entry named exactly name, or NotFound.
    int FindLabel(std::string_view name) const;

    // Entry k in file order, or null when k is out of range.
    const IndexEntry* EntryAt(int k) const;

    int LabelCount() const { return static_cast<int>(entries.size()); }
    bool Empty() const { return entries.empty(); }
    TTextEncoding Encoding() const { return encoding; }
    const std::vector<IndexEntry>& Entries() const { return entries; }

    static constexpr int NotFound = -1;

private:
    TTextEncoding encoding;
    std::vector<IndexEntry> entries;
};
