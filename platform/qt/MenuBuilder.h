#pragma once

// Platform-internal: Qt menus from menu templates.

#include "platform/MenuTemplate.h"

#include <QMenu>
#include <QMenuBar>

#include <functional>

using TMenuCommandSink = std::function<void(unsigned id)>;

// Fills a menu bar or a menu; each chosen command goes to sink.
void BuildMenu(QMenuBar& bar, const TMenuTemplate& menu, const TMenuCommandSink& sink);
void BuildMenu(QMenu& target, const std::vector<TMenuItem>& items, const TMenuCommandSink& sink);
