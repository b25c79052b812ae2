/*
 * Gives dialogs and hand-painted control parts one of two looks, both built from the few shades
 * below. ApplyLook fixes a dialog's palette and style sheet at the moment it is called, while the
 * border and frame painters ask Ctl3dLook on each call. The focus mark and the selection colour
 * are the same in both looks. Only the focus mark restores the painter's state; the other painters
 * leave their last pen set.
 */
#include "platform/Look.h"

#include "platform/TApplication.h"
#include "platform/qt/LookPainting.h"

#include <QPalette>
#include <QPen>

namespace {

// The classic desktop's shades.
const QColor Face3d(0xC0, 0xC0, 0xC0);
// Shadow3d also greys disabled text, Light3d is also the field background and the plain face, and
// Dark3d is also normal text.
const QColor Shadow3d(0x80, 0x80, 0x80);
const QColor Light3d(0xFF, 0xFF, 0xFF);
const QColor Dark3d(0x00, 0x00, 0x00);
const QColor Selection(0x00, 0x00, 0x80);

// Border colours run top, right, bottom, left, so white first and last with grey between looks
// raised; the pressed button and the fields swap the two to look sunken. The hex values repeat
// Face3d, Shadow3d and Selection, so a change to one needs the other.
constexpr const char* Sheet3d = R"(
QPushButton { background: #c0c0c0; color: black; padding: 0px; outline: none;
    border-style: solid; border-width: 2px;
    border-color: #ffffff #808080 #808080 #ffffff; }
QPushButton:default { border-width: 2px; border-color: #ffffff #000000 #000000 #ffffff; }
QPushButton:pressed { border-color: #808080 #ffffff #ffffff #808080; }
QPushButton:disabled { color: #808080; }
QLineEdit { background: white; color: black; padding: 0px 1px;
    selection-background-color: #000080; selection-color: white;
    border-style: solid; border-width: 2px;
    border-color: #808080 #ffffff #ffffff #808080; }
QComboBox { background: white; color: black; padding: 0px 2px;
    border-style: solid; border-width: 2px;
    border-color: #808080 #ffffff #ffffff #808080; }
QComboBox QAbstractItemView { background: white; color: black;
    selection-background-color: #000080; selection-color: white; }
QCheckBox, QRadioButton { outline: none; }
QCheckBox:disabled, QRadioButton:disabled { color: #808080; }
)";

// With no bevel to invert, a pressed button shows by its grey fill and the default button by a
// border of two pixels instead of one.
constexpr const char* SheetPlain = R"(
QPushButton { background: white; color: black; padding: 0px; outline: none;
    border: 1px solid black; }
QPushButton:default { border: 2px solid black; }
QPushButton:pressed { background: #e0e0e0; }
QPushButton:disabled { color: #808080; border-color: #808080; }
QLineEdit { background: white; color: black; padding: 0px 1px; border: 1px solid black;
    selection-background-color: #000080; selection-color: white; }
QComboBox { background: white; color: black; padding: 0px 2px; border: 1px solid black; }
QComboBox QAbstractItemView { background: white; color: black; border: 1px solid black;
    selection-background-color: #000080; selection-color: white; }
QCheckBox, QRadioButton { outline: none; }
QCheckBox:disabled, QRadioButton:disabled { color: #808080; }
)";

} // namespace

// Without a current application object the look is plain.
bool Ctl3dLook() {
    const TApplication* app = TApplication::Current();
    return app != nullptr && app->Ctl3dEnabled();
}

TColor DialogFaceColor() {
    return Ctl3dLook() ? TColor::LtGray : TColor::White;
}

void ApplyLook(QWidget& dialog) {
    const bool threeD = Ctl3dLook();
    const QColor face = threeD ? Face3d : Light3d;
    QPalette palette = dialog.palette();
    // The three groups differ only in text: Disabled gets grey, the others black.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, face);
        palette.setColor(group, QPalette::Button, face);
        palette.setColor(group, QPalette::Base, Light3d);
        palette.setColor(group, QPalette::Light, Light3d);
        palette.setColor(group, QPalette::Midlight, threeD ? Face3d : Light3d);
        palette.setColor(group, QPalette::Mid, Shadow3d);
        palette.setColor(group, QPalette::Dark, threeD ? Shadow3d : Dark3d);
        palette.setColor(group, QPalette::Shadow, Dark3d);
        const QColor text = group == QPalette::Disabled ? Shadow3d : Dark3d;
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Highlight, Selection);
        palette.setColor(group, QPalette::HighlightedText, Light3d);
    }
    dialog.setPalette(palette);
    dialog.setStyleSheet(QString::fromLatin1(threeD ? Sheet3d : SheetPlain));
}

// Matches the border widths of QLineEdit and QComboBox in the two sheets.
int FieldBorderWidth() {
    return Ctl3dLook() ? 2 : 1;
}

void DrawFieldBorder(QPainter& painter, const QRect& rect) {
    const QRect r = rect.adjusted(0, 0, -1, -1);
    if (!Ctl3dLook()) {
        painter.setPen(Dark3d);
        // With a one-pixel pen drawRect covers one pixel more than the rectangle's size, so a 10
        // by 10 field, cut to 9 by 9, has its lines on pixels 0 and 9.
        painter.drawRect(r);
        return;
    }
    // Sunken: shadow above and left, light below and right, then the inner
    // dark edge.
    painter.setPen(Shadow3d);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(Light3d);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    const QRect inner = r.adjusted(1, 1, -1, -1);
    painter.setPen(Dark3d);
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(Face3d);
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
}

QColor SelectionBackground() {
    return Selection;
}

void DrawFocusMark(QPainter& painter, const QRect& rect) {
    QPen dots(Qt::black, 1, Qt::CustomDashLine);
    // The pattern counts in pen widths, so a one-pixel pen gives one pixel on and one off.
    dots.setDashPattern({1.0, 1.0});
    painter.save();
    painter.setPen(dots);
    // Without this, drawRect would fill the rectangle with the caller's brush.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void DrawGroupFrame(QPainter& painter, const QRect& rect) {
    if (!Ctl3dLook()) {
        painter.setPen(Dark3d);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        return;
    }
    // Etched: a shadow line with a light line just inside and below it.
    painter.setPen(Shadow3d);
    painter.drawRect(rect.adjusted(0, 0, -2, -2));
    painter.setPen(Light3d);
    // For a 10 by 10 rectangle the shadow lines lie on pixels 0 and 8 and the light lines on 1 and
    // 9, so the pair just fills it.
    painter.drawRect(rect.adjusted(1, 1, -1, -1));
}

void DrawBlackFrame(QPainter& painter, const QRect& rect) {
    // In 3D the frame line lies in the same groove as a group's.
    DrawGroupFrame(painter, rect);
}
