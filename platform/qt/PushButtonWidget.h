#pragma once

// Platform-internal: a push button with the platform's marks in both looks.
// The default button (the one Enter presses) has a black frame; the button
// with the focus has a dotted rectangle inside its face.

#include <QPushButton>

class TPushButtonWidget : public QPushButton {
public:
    explicit TPushButtonWidget(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
