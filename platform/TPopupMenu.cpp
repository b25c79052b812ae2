/*
 * Collects menu items in a plain list and turns them into a QMenu when the menu is tracked. A
 * modal loop runs that menu, either from user input or through the Press and End hooks of
 * TModalInfo. Whichever way an item is picked, its triggered signal records the id, and the
 * command goes to the owner after the loop has ended.
 */
#include "platform/TPopupMenu.h"

#include "platform/qt/ModalLoop.h"
#include "platform/qt/WindowImpl.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <optional>

TPopupMenu::TPopupMenu() = default;

TPopupMenu::~TPopupMenu() = default;

bool TPopupMenu::AppendMenu(unsigned flags, unsigned id, const char* text) {
    items_.push_back({flags, id, text != nullptr ? text : ""});
    return true;
}

bool TPopupMenu::TrackPopupMenu(unsigned, int x, int y, int, TWindow& owner) {
    QWidget* ownerWidget = TWindowImpl::WidgetOf(owner);
    if (ownerWidget == nullptr) return false;
    QMenu menu(ownerWidget);
    TModalInfo info;
    info.Kind = TModalKind::PopupMenu;
    std::vector<std::pair<QAction*, unsigned>> actions;
    for (const TItem& item : items_) {
        if ((item.Flags & MF_SEPARATOR) != 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromUtf8(item.Text));
        action->setEnabled((item.Flags & (MF_GRAYED | MF_DISABLED)) == 0);
        if ((item.Flags & MF_CHECKED) != 0) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        actions.emplace_back(action, item.Id);
        info.Buttons.push_back({static_cast<int>(item.Id), item.Text});
    }
    // The lambdas refer to locals of this method, so info must not be used after it returns.
    // Separators have no entry here, and a disabled item is skipped.
    info.Press = [&actions, &menu](int id) {
        for (const auto& [action, actionId] : actions) {
            if (static_cast<int>(actionId) == id && action->isEnabled()) {
                // As a click: the menu closes with this action chosen.
                menu.setActiveAction(action);
                // A copy: clang 14 cannot capture a structured binding.
                QAction* target = action;
                // Queued, so Press returns to its caller before the menu closes and the action
                // fires.
                QMetaObject::invokeMethod(
                    &menu, [&menu, target] { menu.close(), target->trigger(); },
                    Qt::QueuedConnection);
                return;
            }
        }
    };
    info.End = [&menu](int) { menu.close(); };

    std::optional<unsigned> chosen;
    for (const auto& [action, actionId] : actions) {
        const unsigned id = actionId;
        QObject::connect(action, &QAction::triggered, &menu, [&chosen, id] { chosen = id; });
    }
    RunModalLoop(menu, info, [&menu, x, y] {
        menu.exec(QPoint(x, y));
        return 0;
    });
    // The owner's window can be destroyed while the menu's loop runs; the choice is then dropped.
    if (!chosen || !owner.IsWindow()) return false;
    owner.SendMessage(WM_COMMAND, *chosen);
    return true;
}
