#include "platform/TButton.h"

#include "platform/qt/WindowImpl.h"

#include <QPushButton>

TButton::TButton(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {}

QWidget* TButton::MakeWidget(QWidget* parentWidget) {
    auto* button = new QPushButton(parentWidget);
    button->setDefault(IsDefault());
    button->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(button, &QWidget::windowTitleChanged, button, &QPushButton::setText);
    std::weak_ptr<bool> alive = TWindowImpl::Of(*this).Alive;
    QObject::connect(button, &QPushButton::clicked, button, [this, alive] {
        const auto lock = alive.lock();
        if (lock && *lock && IsWindow()) NotifyParent(BN_CLICKED);
    });
    return button;
}
