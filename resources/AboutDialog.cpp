/*
 * Describes the about box as data and registers it under the number AboutDialog: four texts, the
 * program icon and an OK button. The note on the right starts out empty.
 */
#include "resources/AboutDialog.h"

#include "platform/DialogTemplate.h"
#include "platform/MessageBoxFlags.h"
#include "resources/ProgramIcon.h"

// The OK button is centred: 82 + 40 / 2 = 102, half the width of 204. SS_NOPREFIX makes an "&" in
// a text show as itself.
void RegisterAboutDialog() {
    RegisterDialogTemplate(AboutDialog,
                           {"kvo プログラムについて",
                            12,
                            17,
                            204,
                            65,
                            WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                            {},
                            0,
                            {
                                CText(AboutTitleText, -1, 3, 4, 199, 8, SS_NOPREFIX),
                                CText(AboutVersionText, AboutVersion, 3, 14, 199, 8, SS_NOPREFIX),
                                CText(AboutRightsText, AboutRights, 2, 27, 200, 17, SS_NOPREFIX),
                                RText("", AboutNote, 136, 55, 66, 8, SS_NOPREFIX),
                                Icon(ProgramIcon, -1, 2, 2, 34, 34),
                                DefPushButton("OK", IDOK, 82, 48, 40, 14),
                            }});
}
