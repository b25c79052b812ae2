/*
 * Registers the main menu bar and the keyboard shortcuts, each as a table that ties an entry to a
 * command number. Both use the number 100, but they are registered through separate calls as
 * different kinds of resource.
 */
#include "resources/MainMenu.h"

#include "platform/AcceleratorTable.h"
#include "platform/MenuTemplate.h"
#include "platform/Messages.h"
#include "platform/VirtualKeys.h"

void RegisterMainMenu() {
    // The letter after "&" picks the entry by keyboard and should be unique within its popup; E,
    // L, K, V and X are taken in the first. The "Alt+F4" after the tab is only label text: the
    // accelerator table below has no such key.
    RegisterMenuTemplate(MainMenu, {
                                       MenuPopup("ﾌｧｲﾙ(&F)",
                                                 {
                                                     MenuCommand("ｶｳﾝﾄ実行(&E)", MenuCount),
                                                     MenuCommand("言語選択(&L)", MenuLanguage),
                                                     MenuCommand("ﾌｧｲﾙ種別(&K)", MenuFileTypes),
                                                     MenuCommand("ﾌｧｲﾙ参照(&V)", MenuView),
                                                     MenuSeparator(),
                                                     MenuCommand("終了(&X)\tAlt+F4", CM_EXIT),
                                                 }),
                                       MenuPopup("ﾍﾙﾌﾟ(&H)",
                                                 {
                                                     MenuCommand("ﾍﾙﾌﾟ 目次(&H)", MenuHelpContents),
                                                     MenuCommand("kvo について(&A)...", MenuAbout),
                                                 }),
                                   });
}

void RegisterMainAccelerators() {
    // FVIRTKEY makes the first value a key code and not a character. The modifiers tell entries
    // with the same key apart: Shift+Delete cuts, Ctrl+Delete clears.
    RegisterAcceleratorTable(MainAccelerators, {
                                                   {VK_DELETE, FVIRTKEY | FSHIFT, CmEditCut},
                                                   {VK_INSERT, FVIRTKEY | FCONTROL, CmEditCopy},
                                                   {VK_INSERT, FVIRTKEY | FSHIFT, CmEditPaste},
                                                   {VK_DELETE, FVIRTKEY | FCONTROL, CmEditClear},
                                                   {VK_BACK, FVIRTKEY | FALT, CmEditUndo},
                                                   {VK_F3, FVIRTKEY, CmEditFindNext},
                                               });
}
