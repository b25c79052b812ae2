#pragma once

#include "platform/DialogTemplate.h"
#include "platform/ModalHook.h"
#include "platform/TWindow.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class QEventLoop;
class TControl;
class TFont;

// Which way TDialog::TransferData moves a transfer record.
enum TTransferDirection { tdGetData, tdSetData };

// A dialog built from the template registered as resId (DialogTemplate.h).
//
// - Execute() runs it modally and returns its result code; Create() makes it
//   modeless. As a frame's client it is a plain child window without a
//   caption or frame of its own.
// - Enter sends the focused push button's id, else the default push
//   button's id, else IDOK; Escape sends IDCANCEL. Both arrive as commands,
//   so a dialog that handles command 2 itself stays open. The close box
//   closes through EvClose with result IDCANCEL.
// - Tab, Shift+Tab and the arrow keys move the focus as the platform's
//   dialog manager does (DialogGroups.h); an arrow key that lands on an
//   automatic radio button clicks it.
// - IDOK (CmOk) asks CanClose, then moves the controls' data into the
//   transfer record and closes with IDOK; IDCANCEL (CmCancel) closes through EvClose.
// - Controls bind to template entries by id when they are constructed with
//   the dialog as parent (TControl.h); entries without an object still get
//   their window (buttons send their id as a command).
class TDialog : public TWindow {
public:
    TDialog(TWindow* parent, int resId, TModule* module = nullptr);
    ~TDialog() override;

    // Creates the dialog's window, runs the modal loop and returns the
    // result given to Destroy or CloseWindow (-1 when no window could be
    // made). The modal hook (ModalHook.h) sees the dialog once it shows.
    virtual int Execute();
    bool IsModal() const { return modal_; }

    // Asks CanClose, then ends the dialog with retValue: a modal dialog
    // returns it from Execute; a modeless one is destroyed as a window is.
    void CloseWindow(int retValue = IDCANCEL);

    void SetupWindow() override;
    void EvClose() override;

    // The record must hold one field per control with transfer enabled, in
    // the order the control objects were constructed (TControl.h says each
    // control's field).
    void SetTransferBuffer(void* buffer, std::size_t size);
    template <class T> void SetTransferBuffer(T* record) { SetTransferBuffer(record, sizeof(T)); }
    void* GetTransferBuffer() const { return transferBuffer_; }
    void TransferData(TTransferDirection direction);

    int GetResId() const { return resId_; }
    const TDialogTemplate& Template() const { return *template_; }
    // Dialog units to pixels of the dialog font.
    TRect MapDialogRect(const TRect& units) const;
    // The font of the dialog and its controls, which dialog units follow.
    const TFont& GetDialogFont() const { return *font_; }

    // The control object bound to (or made for) a template entry.
    TControl* ControlOf(const TControlTemplate& entry) const;
    // An auto radio button of entry was checked: the other auto radio
    // buttons of its group are unchecked.
    void CheckRadioInGroup(const TControlTemplate& entry);

    void CmOk();
    void CmCancel();

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void WindowGone() override;
    // What the modal hook is told of this dialog.
    void SetModalDescription(TModalKind kind, std::string text);

    DECLARE_RESPONSE_TABLE(TDialog);

private:
    friend class TControl;

    void MakeImplicitControls();
    void ArrangeControls();
    void FocusFirstStop();
    // The keyboard of the platform's dialog manager (DialogGroups.h): Tab
    // and Shift+Tab, and the arrow keys where the focused control leaves
    // them to the dialog. Tabbing into a group of radio buttons lands on
    // the checked one. True when the key was taken.
    bool NavigationKey(int qtKey, bool shift);
    // The template entry whose control has the focus within the dialog.
    std::optional<std::size_t> FocusedEntry() const;
    bool CanFocus(std::size_t index) const;
    // The checked radio button of index's group when index is a radio
    // button, else index.
    std::size_t CheckedRadioOf(std::size_t index) const;
    void FocusEntry(std::size_t index, bool forward);
    // The push button with the focus looks like the default button (Enter
    // presses it); with the focus elsewhere, the template's default does.
    void MarkDefaultButton();
    void PressEnter();
    void PressEscape();
    void SendButtonCommand(int id);
    // CloseWindow once CanClose has agreed.
    void EndDialog(int retValue);

    int resId_;
    const TDialogTemplate* template_;
    std::unique_ptr<TFont> font_;
    bool modal_ = false;
    bool implicitMade_ = false;
    // Set while the dialog constructs the object of an unbound entry.
    const TControlTemplate* implicitEntry_ = nullptr;
    void* transferBuffer_ = nullptr;
    std::size_t transferSize_ = 0;
    QEventLoop* loop_ = nullptr;
    TModalKind modalKind_ = TModalKind::Dialog;
    std::string modalText_;
};
