#pragma once

#include <vector>

// Accelerator tables, registered by resource id. A frame whose
// Attr.AccelTable names a table sends each key's command as a menu would.
inline constexpr unsigned FVIRTKEY = 0x01;
inline constexpr unsigned FSHIFT = 0x04;
inline constexpr unsigned FCONTROL = 0x08;
inline constexpr unsigned FALT = 0x10;

struct TAccelerator {
    // A virtual-key code (VirtualKeys.h).
    unsigned Key;
    // FSHIFT, FCONTROL, FALT.
    unsigned Flags;
    unsigned Command;
};

using TAcceleratorTable = std::vector<TAccelerator>;

void RegisterAcceleratorTable(int resId, TAcceleratorTable table);
// Null when no table has the id.
const TAcceleratorTable* FindAcceleratorTable(int resId);
