#pragma once

#include <functional>
#include <string>
#include <vector>

class TWindow;

// A seam for tests: a hook that sees every modal loop the layer runs (message
// boxes, modal dialogs, common dialogs, popup menus) as soon as it is on
// screen, and may answer it as a user would. The product never sets it.
//
//   SetModalHook([](TModalInfo& info) {
//       EXPECT_EQ(info.Text, "...");
//       info.Press(IDOK);
//   });
//
// The hook runs inside the modal loop. A hook that neither presses nor ends
// leaves the loop to the user. SetModalHook({}) removes the hook.

enum class TModalKind { MessageBox, Dialog, InputDialog, FontDialog, ColorDialog, PopupMenu };

struct TModalButton {
    int Id;
    std::string Text;
};

struct TModalInfo {
    TModalKind Kind = TModalKind::MessageBox;
    std::string Caption;
    std::string Text;
    // Message box buttons, or the commands of a popup menu's items.
    std::vector<TModalButton> Buttons;
    // The dialog's window object (Kind Dialog and InputDialog), else null.
    TWindow* Window = nullptr;
    // As if the user chose the button or menu item with this id.
    std::function<void(int id)> Press;
    // Ends the loop with this result at once.
    std::function<void(int result)> End;
};

using TModalHook = std::function<void(TModalInfo&)>;

void SetModalHook(TModalHook hook);
