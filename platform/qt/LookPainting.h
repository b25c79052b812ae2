#pragma once

// Platform-internal: how the two looks are drawn on Qt.

#include <QPainter>
#include <QRect>
#include <QWidget>

// Palette and style sheet of a dialog and everything on it.
void ApplyLook(QWidget& dialog);
// Width of a field's border (list boxes): sunken in 3D, a flat line else.
int FieldBorderWidth();
void DrawFieldBorder(QPainter& painter, const QRect& rect);
// Selected text: white on dark blue, in both looks.
QColor SelectionBackground();
// The platform's focus mark: a dotted rectangle of every other pixel.
void DrawFocusMark(QPainter& painter, const QRect& rect);
// Group box and black frame outlines.
void DrawGroupFrame(QPainter& painter, const QRect& rect);
void DrawBlackFrame(QPainter& painter, const QRect& rect);
