#include "platform/TButton.h"

#include "platform/qt/StillAlive.h"

#include <QPushButton>

TButton::TButton(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {}

QWidget* TButton::MakeWidget(QWidget* parentWidget) {
    auto* button = new QPushButton(parentWidget);
    button->setDefault(IsDefault());
    button->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(button, &QWidget::windowTitleChanged, button, &QPushButton::setText);
    QObject::connect(button, &QPushButton::clicked, button, WhileAlive(*this, [this] {
                         if (IsWindow()) NotifyParent(BN_CLICKED);
                     }));
    return button;
}
