#pragma once

#include <memory>
#include <string>
#include <vector>

class TWindow;

inline constexpr unsigned MF_STRING = 0x0000;
inline constexpr unsigned MF_GRAYED = 0x0001;
inline constexpr unsigned MF_DISABLED = 0x0002;
inline constexpr unsigned MF_CHECKED = 0x0008;
inline constexpr unsigned MF_SEPARATOR = 0x0800;

inline constexpr unsigned TPM_LEFTALIGN = 0x0000;
inline constexpr unsigned TPM_RIGHTBUTTON = 0x0002;

// A context menu built item by item and shown at a screen point. The chosen
// item's command goes to the owner window as a menu command would.
class TPopupMenu {
public:
    TPopupMenu();
    ~TPopupMenu();
    TPopupMenu(const TPopupMenu&) = delete;
    TPopupMenu& operator=(const TPopupMenu&) = delete;

    // flags: MF_STRING, MF_SEPARATOR, MF_GRAYED, MF_CHECKED. Text is UTF-8.
    bool AppendMenu(unsigned flags, unsigned id = 0, const char* text = nullptr);
    int GetMenuItemCount() const { return static_cast<int>(items_.size()); }

    // Runs the menu at (x, y) on the screen; true when an item was chosen
    // (its command has then reached owner).
    bool TrackPopupMenu(unsigned flags, int x, int y, int reserved, TWindow& owner);

private:
    struct TItem {
        unsigned Flags;
        unsigned Id;
        std::string Text;
    };
    std::vector<TItem> items_;
};
