/*
 * Stores label names with their lines in the order they are added and looks them up by a linear
 * scan, so the earliest of several equal names wins.
 */
#include "viewer/TLabelIndex.h"

#include <new>
#include <utility>

bool TLabelIndex::AddEntry(std::string_view name, int line) {
    try {
        IndexEntry entry;
        entry.name = name.substr(0, PrefixForBytes(encoding, name, IndexEntry::MaxNameBytes));
        entry.line = static_cast<int16_t>(line);
        entries.push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
        // The line stays marked; only the entry is lost.
        return false;
    }
    return true;
}

int TLabelIndex::FindLabel(std::string_view name) const {
    for (const IndexEntry& entry : entries) {
        if (entry.name == name) return entry.line;
    }
    return NotFound;
}

// The pointer refers into the vector, so a later AddEntry may invalidate it.
const IndexEntry* TLabelIndex::EntryAt(int k) const {
    if (k < 0 || k >= LabelCount()) return nullptr;
    return &entries[static_cast<std::size_t>(k)];
}
