#include "platform/qt/MenuBuilder.h"

#include <QAction>
#include <QString>

namespace {

QAction* CommandAction(QObject* parent, const TMenuItem& item, const TMenuCommandSink& sink) {
    auto* action = new QAction(QString::fromUtf8(item.Text), parent);
    const unsigned id = item.Id;
    QObject::connect(action, &QAction::triggered, parent, [sink, id] { sink(id); });
    return action;
}

} // namespace

void BuildMenu(QMenu& target, const std::vector<TMenuItem>& items, const TMenuCommandSink& sink) {
    for (const TMenuItem& item : items) {
        switch (item.Kind) {
        case TMenuItem::TKind::Separator:
            target.addSeparator();
            break;
        case TMenuItem::TKind::Popup:
            BuildMenu(*target.addMenu(QString::fromUtf8(item.Text)), item.Items, sink);
            break;
        case TMenuItem::TKind::Command:
            target.addAction(CommandAction(&target, item, sink));
            break;
        }
    }
}

void BuildMenu(QMenuBar& bar, const TMenuTemplate& menu, const TMenuCommandSink& sink) {
    for (const TMenuItem& item : menu) {
        switch (item.Kind) {
        case TMenuItem::TKind::Separator:
            bar.addSeparator();
            break;
        case TMenuItem::TKind::Popup:
            BuildMenu(*bar.addMenu(QString::fromUtf8(item.Text)), item.Items, sink);
            break;
        case TMenuItem::TKind::Command:
            bar.addAction(CommandAction(&bar, item, sink));
            break;
        }
    }
}
