#pragma once

// Platform-internal: the widget behind a dialog.

#include <QWidget>

#include <functional>

// Programming errors of dialogs (a missing template, a control id the
// template lacks, a transfer record too small) stop the program with a
// message, in every build.
[[noreturn]] void DialogProgrammingError(const char* what, int resId, int id);

// The dialog's face: it paints its face colour, turns Enter and Escape,
// which its controls leave alone, into the dialog's commands, and gives
// Tab and Shift+Tab, and the arrow keys of the controls it watches, to the
// dialog.
class TDialogWidget : public QWidget {
public:
    // onNavigate(qtKey, shift) returns true when it took the key.
    TDialogWidget(QWidget* parent, std::function<void(int qtKey)> onKey,
                  std::function<bool(int qtKey, bool shift)> onNavigate);

    // A control that leaves the arrow keys to the dialog (buttons).
    void WatchArrows(QWidget& control);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(int)> onKey_;
    std::function<bool(int, bool)> onNavigate_;
};
