#pragma once

#include <string>
#include <vector>

// Menu templates as data, registered by resource id. Texts are UTF-8; "&"
// marks the mnemonic and a tab separates the shortcut text shown at the
// right.
//
//   RegisterMenuTemplate(101, {
//       MenuPopup("ファイル(&F)", {MenuCommand("終了(&E)", 401)}),
//       MenuPopup("検索(&S)", {MenuCommand("検索(&S)", 101), MenuSeparator()}),
//   });
struct TMenuItem {
    enum class TKind { Command, Popup, Separator };
    TKind Kind = TKind::Command;
    std::string Text;
    unsigned Id = 0;
    std::vector<TMenuItem> Items;
};

using TMenuTemplate = std::vector<TMenuItem>;

TMenuItem MenuCommand(std::string text, unsigned id);
TMenuItem MenuPopup(std::string text, std::vector<TMenuItem> items);
TMenuItem MenuSeparator();

void RegisterMenuTemplate(int resId, TMenuTemplate menu);
// Null when no menu has the id.
const TMenuTemplate* FindMenuTemplate(int resId);
