/*
 * Declares the codes and the two records that pass between an owner-drawn list or combo box and
 * the parent that measures and draws its items.
 */
#pragma once

#include "platform/TRect.h"

#include <cstdint>

class TDC;
class TWindow;

// Owner-drawn controls ask their parent to measure and draw their items.
inline constexpr unsigned ODT_LISTBOX = 2;
inline constexpr unsigned ODT_COMBOBOX = 3;

inline constexpr unsigned ODA_DRAWENTIRE = 0x0001;
inline constexpr unsigned ODA_SELECT = 0x0002;
inline constexpr unsigned ODA_FOCUS = 0x0004;

inline constexpr unsigned ODS_SELECTED = 0x0001;
inline constexpr unsigned ODS_GRAYED = 0x0002;
inline constexpr unsigned ODS_DISABLED = 0x0004;
inline constexpr unsigned ODS_CHECKED = 0x0008;
inline constexpr unsigned ODS_FOCUS = 0x0010;

// DC is a reference, so the record cannot be made without a drawing context, cannot be assigned
// to, and must not outlive that context.
struct DRAWITEMSTRUCT {
    unsigned CtlType;
    unsigned CtlID;
    unsigned itemID;
    unsigned itemAction;
    unsigned itemState;
    TWindow* hwndItem;
    TDC& DC;
    TRect rcItem;
    std::uintptr_t itemData;
};

struct MEASUREITEMSTRUCT {
    unsigned CtlType = 0;
    unsigned CtlID = 0;
    unsigned itemID = 0;
    unsigned itemWidth = 0;
    unsigned itemHeight = 0;
    std::uintptr_t itemData = 0;
};
