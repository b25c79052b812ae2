/*
 * Ties a window object to an entry of its dialog's template. The constructor finds the entry and
 * copies its id, style and caption into the window; CreateWidget later maps the entry's rectangle,
 * stores it in Attr and has the subclass make the widget. Enabled state is kept in the style bits
 * as well, so it can be set before a widget exists.
 */
#include "platform/TControl.h"

#include "platform/qt/DialogWidget.h"
#include "platform/qt/WindowImpl.h"

#include <QWidget>

TControl::TControl(TWindow* parent, int resourceId, TModule* module)
    : TWindow(parent, nullptr, module), dialog_(dynamic_cast<TDialog*>(parent)), entry_(nullptr) {
    if (dialog_ == nullptr) DialogProgrammingError("a control needs its dialog", 0, resourceId);
    // The dialog sets implicitEntry_ while it makes a control itself; the entry is then known, and
    // the search and the duplicate check are skipped.
    if (dialog_->implicitEntry_ != nullptr) {
        entry_ = dialog_->implicitEntry_;
        implicit_ = true;
    } else {
        entry_ = dialog_->Template().Find(resourceId);
        if (entry_ == nullptr)
            DialogProgrammingError("the template has no such control", dialog_->GetResId(),
                                   resourceId);
        for (TWindow* child : dialog_->Children()) {
            auto* other = dynamic_cast<TControl*>(child);
            if (other != nullptr && other != this && other->entry_ == entry_)
                DialogProgrammingError("control bound twice", dialog_->GetResId(), resourceId);
        }
    }
    Attr.Id = static_cast<unsigned>(resourceId);
    Attr.Style = entry_->Style | WS_CHILD | WS_VISIBLE;
    SetCaption(entry_->Text.c_str());
}

QWidget* TControl::CreateWidget(QWidget* parentWidget) {
    const TRect area = dialog_->MapDialogRect(
        TRect(entry_->X, entry_->Y, entry_->X + entry_->W, entry_->Y + entry_->H));
    // Stored before MakeWidget runs, so a subclass can read and adjust the size, as TComboBox does
    // with its height.
    Attr.X = area.left;
    Attr.Y = area.top;
    Attr.W = area.Width();
    Attr.H = area.Height();
    QWidget* widget = MakeWidget(parentWidget);
    // Without WS_TABSTOP the Tab key passes the control by, but a click still focuses it. A widget
    // that takes no focus stays that way.
    if (widget != nullptr && (entry_->Style & WS_TABSTOP) == 0 &&
        widget->focusPolicy() != Qt::NoFocus)
        widget->setFocusPolicy(Qt::ClickFocus);
    return widget;
}

void TControl::Transfer(void*, TTransferDirection) {}

void TControl::EnableWindow(bool enable) {
    if (enable)
        Attr.Style &= ~WS_DISABLED;
    else
        Attr.Style |= WS_DISABLED;
    if (QWidget* widget = Widget()) widget->setEnabled(enable);
}

bool TControl::IsWindowEnabled() const {
    const QWidget* widget = Widget();
    // Qt also reports a widget as disabled when its parent is, which the style bit alone does not
    // show.
    return widget != nullptr ? widget->isEnabled() : (Attr.Style & WS_DISABLED) == 0;
}

void TControl::Invalidate(bool) {
    InvalidateContents();
    if (QWidget* widget = Widget()) widget->update();
}

void TControl::UpdateWindow() {
    // Pending content must be painted first, as repaint() shows the widget at once.
    FlushPaint();
    QWidget* widget = Widget();
    if (widget != nullptr && widget->isVisible()) widget->repaint();
}
