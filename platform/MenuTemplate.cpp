/*
 * Builds menu items as plain values and keeps whole menus in one table by resource id, where a
 * later registration replaces an earlier one.
 */
#include "platform/MenuTemplate.h"

#include <map>
#include <utility>

namespace {

std::map<int, TMenuTemplate>& Menus() {
    static std::map<int, TMenuTemplate> menus;
    return menus;
}

} // namespace

TMenuItem MenuCommand(std::string text, unsigned id) {
    return {TMenuItem::TKind::Command, std::move(text), id, {}};
}

TMenuItem MenuPopup(std::string text, std::vector<TMenuItem> items) {
    return {TMenuItem::TKind::Popup, std::move(text), 0, std::move(items)};
}

TMenuItem MenuSeparator() {
    return {TMenuItem::TKind::Separator, {}, 0, {}};
}

void RegisterMenuTemplate(int resId, TMenuTemplate menu) {
    Menus()[resId] = std::move(menu);
}

// The pointer leads into the map, so registering other ids leaves it valid.
const TMenuTemplate* FindMenuTemplate(int resId) {
    const auto it = Menus().find(resId);
    return it == Menus().end() ? nullptr : &it->second;
}
