/*
 * Prints the language list as JSON or text. The categories are read first, since they supply
 * extensions; if that fails, the error is told and nothing is listed.
 */
#include "cli/LanguagesCommand.h"

#include "cli/ExitStatus.h"
#include "cli/LanguageList.h"
#include "cli/SettingsCategories.h"
#include "cli/StandardStreams.h"

int ListLanguages(const TCommandLine& cl) {
    const TCategoriesRead categories = ReadSettingsCategories(cl.Settings);
    if (!categories.Table) {
        TellUsage(categories.Error);
        return ExitUsage;
    }
    const std::string list = cl.Format->Name == "json" ? LanguageListJson(*categories.Table)
                                                       : LanguageListText(*categories.Table);
    return WriteStandardOutput(list) ? ExitOk : ExitUnreadable;
}
