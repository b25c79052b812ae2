#pragma once

// Platform-internal: the widget behind a dialog.

#include <QWidget>

#include <functional>

// Programming errors of dialogs (a missing template, a control id the
// template lacks, a transfer record too small) stop the program with a
// message, in every build.
[[noreturn]] void DialogProgrammingError(const char* what, int resId, int id);

// The dialog's face: it paints its face colour and turns Enter and Escape,
// which its controls leave alone, into the dialog's commands.
class TDialogWidget : public QWidget {
public:
    TDialogWidget(QWidget* parent, std::function<void(int qtKey)> onKey);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(int)> onKey_;
};
