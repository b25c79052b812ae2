#pragma once

#include "platform/DialogTemplate.h"
#include "platform/TDialog.h"
#include "platform/TWindow.h"

#include <cstddef>

// A control of a dialog. Constructed with the dialog as parent and a
// resource id, it binds to the template entry with that id; a dialog
// without such an entry, or an id bound twice, is a programming error and
// stops the program. Its window is made with the dialog's, at the entry's
// place, and it tells the dialog what the user does as EvCommand(id, this,
// notifyCode).
//
// Transfer: a control with transfer enabled owns one field of the dialog's
// transfer record, TransferSize() bytes aligned to TransferAlign(). Fields
// follow the order in which the control objects were constructed.
class TControl : public TWindow {
public:
    TControl(TWindow* parent, int resourceId, TModule* module = nullptr);

    int GetId() const { return entry_->Id; }
    const TControlTemplate& Template() const { return *entry_; }
    TDialog& Dialog() const { return *dialog_; }

    void EnableTransfer() { transfer_ = true; }
    void DisableTransfer() { transfer_ = false; }
    bool IsTransferEnabled() const { return transfer_ && !implicit_ && TransferSize() > 0; }
    virtual std::size_t TransferSize() const { return 0; }
    virtual std::size_t TransferAlign() const { return 1; }
    virtual void Transfer(void* field, TTransferDirection direction);

    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;

    // Controls draw through widgets of their own: these repaint them.
    void Invalidate(bool erase = true) override;
    void UpdateWindow() override;

protected:
    // Places the window at the entry's pixel rectangle and lets the control
    // make its widget.
    QWidget* CreateWidget(QWidget* parentWidget) final;
    virtual QWidget* MakeWidget(QWidget* parentWidget) = 0;
    // Paints what the control keeps pending (owner-drawn lists).
    virtual void FlushPaint() {}
    // Marks everything the control draws itself as to be painted again.
    virtual void InvalidateContents() {}
    // A control whose entry came from the dialog itself (no object of the
    // program) keeps no transfer field.
    bool IsImplicit() const { return implicit_; }

private:
    TDialog* dialog_;
    const TControlTemplate* entry_;
    bool transfer_ = true;
    bool implicit_ = false;
};
