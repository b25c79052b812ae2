#include "select/FileCategory.h"

#include <algorithm>

#include "lang/Languages.h"
#include "text/AsciiCase.h"

namespace {

// Whether e is in one of the slots of c; an empty slot never matches.
bool InCategory(const TFileCategory& c, std::string_view e) {
    if (e.empty()) return false;
    for (const std::string& slot : c.Ext) {
        if (!slot.empty() && EqualsNoCase(slot, e)) return true;
    }
    return false;
}

bool IsProgramExtension(std::string_view ext) {
    return EqualsNoCase(ext, ".EXE") || EqualsNoCase(ext, ".COM") || EqualsNoCase(ext, ".BAT");
}

} // namespace

const TFileCategoryTable& DefaultCategories() {
    static const TFileCategoryTable table = [] {
        TFileCategoryTable t;
        t[AllFilesCategory].Name = "全てのファイル";
        for (int k = AllFilesCategory + 1; k < OtherCategory; ++k) {
            const TCategoryRule& rule = LanguageOfCategory(k)->Category;
            t[k].Name = rule.DefaultName;
            std::ranges::copy(rule.DefaultExtensions, t[k].Ext.begin());
        }
        t[OtherCategory] = {"その他", {"COM", "EXE", "BAT", "", ""}};
        return t;
    }();
    return table;
}

namespace {

// The category (1 to 5) that ext (with its leading ".") matches in category
// k, or with k = 0 the first of the four languages' that it matches.
std::optional<int> MatchCategory(const TFileCategoryTable& table, int k, std::string_view ext) {
    std::string_view e = ext.empty() ? ext : ext.substr(1);
    if (k != AllFilesCategory) {
        if (k < 0 || k >= CategoryCount || !InCategory(table[k], e)) return std::nullopt;
        return k;
    }
    for (int c = AllFilesCategory + 1; c < OtherCategory; ++c) {
        if (InCategory(table[c], e)) return c;
    }
    return std::nullopt;
}

// The code of a file in category k: its language's, or no language.
LanguageCode CodeOfCategory(int k) {
    const TLanguage* language = LanguageOfCategory(k);
    return language != nullptr ? language->Code : lcOther;
}

} // namespace

std::optional<LanguageCode> LanguageCodeOf(const TFileCategoryTable& table, int k,
                                           std::string& ext) {
    std::optional<int> category;
    if (k != AllFilesCategory) {
        category = MatchCategory(table, k, ext);
        if (!category) return std::nullopt;
    }
    if (ext.empty()) {
        ext = ".";
        category = OtherCategory;
    } else if (!category) {
        category = MatchCategory(table, AllFilesCategory, ext);
    }
    if (IsProgramExtension(ext)) return lcProgram;
    return category ? CodeOfCategory(*category) : lcOther;
}
