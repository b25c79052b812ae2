#pragma once

#include <optional>
#include <string>

#include "select/FileCategory.h"

struct TCategoriesRead {
    std::optional<TFileCategoryTable> Table;
    std::string Error; // "PATH: reason" when Table is empty
};

// The file-type categories kvocount matches with: from the settings file
// named by the user, else from kvo.ini beside the running program (the
// desktop program's own settings when both are installed together), else the
// defaults. A named file that cannot be read is an error; so is a kvo.ini that
// exists but cannot be read, since counting with other categories than the
// desktop program's would give other numbers without a word.
TCategoriesRead ReadSettingsCategories(const std::optional<std::string>& settingsPath);

// kvo.ini in the directory of programPath.
std::string DesktopSettingsPathFor(const std::string& programPath);
