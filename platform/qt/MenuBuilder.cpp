/*
 * Turns a tree of menu items into Qt menus and actions. Both BuildMenu overloads hand their target
 * to one template, which calls itself for popups, and a triggered action passes its item's id to
 * the sink.
 */
#include "platform/qt/MenuBuilder.h"

#include <QAction>
#include <QString>

namespace {

QAction* CommandAction(QObject* parent, const TMenuItem& item, const TMenuCommandSink& sink) {
    auto* action = new QAction(QString::fromUtf8(item.Text), parent);
    const unsigned id = item.Id;
    // The lambda keeps its own copies of sink and id, since it runs after the items were read;
    // parent as context ends the connection with the menu.
    QObject::connect(action, &QAction::triggered, parent, [sink, id] { sink(id); });
    return action;
}

// A menu bar and a menu take the same items.
template <class TMenuLike>
void AddItems(TMenuLike& target, const std::vector<TMenuItem>& items,
              const TMenuCommandSink& sink) {
    for (const TMenuItem& item : items) {
        switch (item.Kind) {
        case TMenuItem::TKind::Separator:
            target.addSeparator();
            break;
        case TMenuItem::TKind::Popup:
            AddItems(*target.addMenu(QString::fromUtf8(item.Text)), item.Items, sink);
            break;
        case TMenuItem::TKind::Command:
            target.addAction(CommandAction(&target, item, sink));
            break;
        }
    }
}

} // namespace

void BuildMenu(QMenu& target, const std::vector<TMenuItem>& items, const TMenuCommandSink& sink) {
    AddItems(target, items, sink);
}

void BuildMenu(QMenuBar& bar, const TMenuTemplate& menu, const TMenuCommandSink& sink) {
    AddItems(bar, menu, sink);
}
