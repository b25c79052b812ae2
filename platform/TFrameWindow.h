#pragma once

#include "platform/TWindow.h"

// A top-level window with a menu bar and a client window that fills the
// rest. Menu commands and accelerators go to the focus window, then its
// parents up to the frame, then to the client. The frame takes over the
// client object (deletes it) and closes itself when the client's window is
// destroyed. The exit command CM_EXIT closes the application's main window.
class TFrameWindow : public TWindow {
public:
    TFrameWindow(TWindow* parent, const char* title = nullptr, TWindow* client = nullptr,
                 bool shrinkToClient = false, TModule* module = nullptr);

    // Gives the frame the menu template resId (MenuTemplate.h); false when
    // no such template is registered.
    bool AssignMenu(int menuResId);
    // The icon registered as resId (ImageResources.h).
    bool SetIcon(TModule* module, int resId);
    TWindow* GetClientWindow() const { return client_; }

    void SetupWindow() override;
    bool EvCommand(unsigned id, TWindow* control, unsigned notifyCode) override;
    const char* GetClassName() override;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    TRect ClientArea() const override;
    bool DispatchCommand(unsigned id, TWindow* control, unsigned notifyCode) override;
    void ChildGone(TWindow* child) override;

private:
    void BuildMenuBar();
    void FitToClient();

    TWindow* client_;
    bool shrinkToClient_;
    int menuResId_ = 0;
    int iconResId_ = 0;
};
