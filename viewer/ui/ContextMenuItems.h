#pragma once

#include <string>
#include <vector>

class TLabelIndex;

// One item of the viewer's context menu; a separator has command 0.
struct TContextMenuItem {
    unsigned Command = 0;
    std::string Text;
    bool operator==(const TContextMenuItem&) const = default;
};

// The items, in order: search, first and last line and exit always; the
// syntax jumps, the label list and the first index entries only with an
// index.
std::vector<TContextMenuItem> ContextMenuItems(const TLabelIndex& index);

// How many index entries the menu offers at most.
inline constexpr int ContextMenuEntries = 15;
