/*
 * Links a Qt push button to the control, so that a click reaches the parent window as BN_CLICKED.
 */
#include "platform/TButton.h"

#include "platform/qt/PushButtonWidget.h"
#include "platform/qt/StillAlive.h"

TButton::TButton(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {}

QWidget* TButton::MakeWidget(QWidget* parentWidget) {
    auto* button = new TPushButtonWidget(QString(), parentWidget);
    button->setDefault(IsDefault());
    // The label follows the widget's window title, so changing the title changes the text shown.
    QObject::connect(button, &QWidget::windowTitleChanged, button, &QPushButton::setText);
    QObject::connect(button, &QPushButton::clicked, button, WhileAlive(*this, [this] {
                         if (IsWindow()) NotifyParent(BN_CLICKED);
                     }));
    return button;
}
