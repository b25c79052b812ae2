#pragma once

// Platform-internal: the state behind a TWindow and the dispatch seam that
// turns Qt events into its hooks.

#include "platform/TWindow.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <map>
#include <memory>

class QScrollBar;
class TBackingImage;

class TWindowImpl : public QObject {
public:
    explicit TWindowImpl(TWindow& owner);
    ~TWindowImpl() override;

    // The window object whose widget is w or holds w (nearest up the chain).
    static TWindow* FromWidget(const QWidget* w);
    // The window's widget, or null.
    static QWidget* WidgetOf(const TWindow& window) { return window.impl_->Widget.data(); }
    static TWindowImpl& Of(TWindow& window) { return *window.impl_; }
    // Calls f later from the message loop if the window object still lives.
    static void Post(TWindow& window, std::function<void(TWindow&)> f);

    void Attach(QWidget* widget);
    // Marks this window's and its descendants' windows gone; hides them.
    void MarkGone();

    // Backing image of a painting window (null for widgets of their own).
    std::unique_ptr<TBackingImage> Backing;
    // Area of the widget that the backing image covers.
    QRect ClientRect() const;
    void Invalidate(const QRect& clientRect, bool erase);
    // Runs Paint for what is invalid; true when something was painted.
    bool PaintPending();
    void LayOut();

    QScrollBar* ScrollBar(int bar) const;
    struct TScrollState {
        int Min = 0;
        int Max = 0;
        int Pos = 0;
    };
    TScrollState Scroll[2];
    void ApplyScroll(int bar);

    TWindow& Owner;
    QPointer<QWidget> Widget;
    std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
    bool Painting = false;
    bool DefaultRequested = false;
    bool Attached = false;
    int RetValue = 0;
    std::map<unsigned, int> Timers;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void Detach();
    void TrackGeometry();
    void InstallAccelerators();
    bool DispatchKey(QEvent* event, bool down);
};

// The widget of a window that paints through its backing image; it owns
// the scroll bars of WS_VSCROLL and WS_HSCROLL.
class TWindowWidget : public QWidget {
public:
    TWindowWidget(TWindowImpl& impl, QWidget* parent);
    void Orphan() { impl_ = nullptr; }
    QScrollBar* VScroll = nullptr;
    QScrollBar* HScroll = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    TWindowImpl* impl_;
};
