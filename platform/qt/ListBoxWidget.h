#pragma once

// Platform-internal: the widget of a list box, and the order of sorted
// lists and combo boxes.

#include "platform/TListBox.h"
#include "platform/qt/BackingImage.h"

#include <QRect>
#include <QWidget>

#include <memory>
#include <string_view>

class QScrollBar;

// Negative, 0 or positive as a sorts before, with or after b: letters
// compare without regard to case, other bytes by value.
int CompareListText(std::string_view a, std::string_view b);

// Shows the list's image inside the border and passes input to the list.
// Painting into the image happens for the invalid area only, just before
// the image is shown (or at once through TListBox::UpdateWindow).
class TListBoxWidget : public QWidget {
public:
    TListBoxWidget(TListBox& owner, QWidget* parent, bool border);
    ~TListBoxWidget() override;
    void Orphan() { owner_ = nullptr; }

    TBackingImage Image;
    QScrollBar* ScrollBar;

    // The image's area within the widget.
    QRect ClientRect() const;
    // Paints what is invalid into the image.
    void PaintPending();
    void LayOut();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TListBox* owner_;
    bool border_;
};
