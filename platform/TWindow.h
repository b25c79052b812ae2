#pragma once

#include "platform/MessageBoxFlags.h"
#include "platform/Messages.h"
#include "platform/OwnerDraw.h"
#include "platform/ResponseTable.h"
#include "platform/ScrollCodes.h"
#include "platform/TColor.h"
#include "platform/TPoint.h"
#include "platform/TRect.h"
#include "platform/TSize.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowStyles.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class TApplication;
class TDC;
class TModule;
class TWindowImpl;

// A window. The object exists before and after its on-screen window: Create
// makes the window, Destroy removes it (IsWindow tells which). A parent owns
// its children's objects and deletes them when it is deleted.
//
// Every Qt event reaches a window through one seam that turns it into one
// typed Ev... hook or one response-table lookup. Hooks that the class does
// not override do the platform's default processing. Timers and commands
// never reach a window whose on-screen window is gone.
class TWindow {
public:
    struct TAttr {
        std::uint32_t Style = WS_CHILD | WS_VISIBLE;
        std::uint32_t ExStyle = 0;
        // The last normal position and size (not minimized or maximized).
        int X = 0;
        int Y = 0;
        int W = 0;
        int H = 0;
        unsigned Id = 0;
        // Resource id of an accelerator table, 0 for none.
        int AccelTable = 0;
    };

    TWindow(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    TAttr Attr;
    TWindow* const& Parent;

    // Makes the on-screen window (and the children that are child windows),
    // runs SetupWindow and shows it when WS_VISIBLE is set.
    bool Create();
    // Removes the on-screen window and those of its children. The object
    // stays; retValue is the window's result code.
    virtual void Destroy(int retValue = 0);
    bool IsWindow() const;
    // Asks CanClose, then destroys the window. A top-level window other than
    // the application's main window is then deleted from the message loop
    // (so such windows are made with new).
    void CloseWindow(int retValue = 0);
    // True when every child may close too.
    virtual bool CanClose();

    // Runs once the on-screen window exists, before it is shown; the base
    // creates the child windows made before it.
    virtual void SetupWindow();
    // Paints the invalid area rect into the backing image through dc (which
    // clips to rect). erase: the area was filled with the background colour
    // first.
    virtual void Paint(TDC& dc, bool erase, TRect& rect);
    // Searches the class's response table, then the base's; true when an
    // entry took the command.
    virtual bool EvCommand(unsigned id, TWindow* control, unsigned notifyCode);
    virtual const char* GetClassName();

    // Typed message hooks.
    virtual void EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags);
    virtual void EvKeyUp(unsigned key, unsigned repeatCount, unsigned flags);
    virtual void EvSize(unsigned sizeType, const TSize& size);
    virtual void EvVScroll(unsigned scrollCode, unsigned thumbPos);
    virtual void EvRButtonDown(unsigned modKeys, const TPoint& point);
    // zDelta: WHEEL_DELTA per notch, positive when turned away from the
    // user; touchpads and fine wheels send parts of a notch.
    virtual void EvMouseWheel(unsigned modKeys, int zDelta, const TPoint& point);
    virtual void EvClose();
    virtual void EvTimer(unsigned timerId);
    virtual void EvSetFocus();
    virtual void EvKillFocus();
    virtual void EvDrawItem(unsigned ctrlId, const DRAWITEMSTRUCT& drawInfo);
    virtual void EvMeasureItem(unsigned ctrlId, MEASUREITEMSTRUCT& measureInfo);

    // WM_COMMAND (wParam = id) reaches the window at once with no control
    // and notification code 0; WM_CLOSE closes it. 0 when nothing took it.
    virtual TResult SendMessage(unsigned message, TParam1 wParam = 0, TParam2 lParam = 0);

    TWindow* GetParent() const { return parent_; }
    // Moves the object under another parent (which then owns it).
    void SetParent(TWindow* parent);
    TWindow* ChildWithId(unsigned id) const;
    const std::vector<TWindow*>& Children() const { return children_; }
    TApplication* GetApplication() const;
    TModule* GetModule() const { return module_; }

    void Show(int cmdShow);
    void SetFocus();
    virtual void Invalidate(bool erase = true);
    void InvalidateRect(const TRect& rect, bool erase = true);
    // Paints what is invalid now, without waiting for the message loop.
    virtual void UpdateWindow();

    // Controls override these: their window text is what they show.
    virtual void SetCaption(const char* text);
    void SetWindowText(const char* text) { SetCaption(text); }
    virtual std::string GetWindowText() const;
    const std::string& Title() const { return title_; }

    TRect GetClientRect() const;
    TRect GetWindowRect() const;
    void ClientToScreen(TPoint& point) const;
    void MoveWindow(int x, int y, int w, int h, bool repaint = true);
    // The colour an erasing paint fills with (white unless set).
    void SetBkgndColor(TColor color);
    TColor GetBkgndColor() const { return bkgndColor_; }

    // The scroll bar of WS_VSCROLL (SB_VERT) or WS_HSCROLL (SB_HORZ).
    void SetScrollRange(int bar, int minPos, int maxPos, bool redraw = true);
    int SetScrollPos(int bar, int pos, bool redraw = true);
    int GetScrollPos(int bar) const;

    bool SetTimer(unsigned timerId, unsigned milliseconds);
    bool KillTimer(unsigned timerId);

    // A message box owned by this window (see MessageBox.h).
    int MessageBox(const char* text, const char* caption = nullptr, unsigned flags = 0);

protected:
    // Makes the on-screen widget; layer classes with a widget of their own
    // (dialogs, controls) override it. The default paints through Paint
    // from a backing image.
    virtual QWidget* CreateWidget(QWidget* parentWidget);
    // The widget's area that GetClientRect reports, in widget coordinates.
    virtual TRect ClientArea() const;
    // The on-screen widget, or null when there is none.
    QWidget* Widget() const;
    // Platform-internal: the dispatch seam keeps its state here.
    TWindowImpl& Impl() const { return *impl_; }
    // Called by a hook override to let the platform process the message too.
    void DefaultProcessing();
    // CloseWindow once CanClose has agreed: destroys the window and
    // releases a top-level object that is not the main window.
    void DestroyAndRelease(int retValue);
    // Sends notifyCode to the parent as EvCommand(Attr.Id, this, notifyCode).
    void NotifyParent(unsigned notifyCode);
    // Runs the command through the response tables; a frame routes it.
    virtual bool DispatchCommand(unsigned id, TWindow* control, unsigned notifyCode);
    virtual bool FindResponse(TResponseKind kind, unsigned id, unsigned code);
    // The object's on-screen window is gone (by Destroy or with its parent).
    virtual void WindowGone();
    // A child object's on-screen window is gone.
    virtual void ChildGone(TWindow* child);

private:
    friend class TWindowImpl;

    void AddChild(TWindow* child);
    void RemoveChild(TWindow* child);

    TWindow* parent_;
    std::vector<TWindow*> children_;
    std::string title_;
    TModule* module_;
    TColor bkgndColor_ = TColor::White;
    std::unique_ptr<TWindowImpl> impl_;
};
