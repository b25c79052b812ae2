#include "select/FileCategory.h"

#include "base/LanguageCode.h"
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
    static const TFileCategoryTable table = {{
        {"全てのファイル", {"", "", "", "", ""}},
        {"ｱｾﾝﾌﾞﾘ言語", {"INC", "ASM", "", "", ""}},
        {"BASIC言語", {"BAS", "", "", "", ""}},
        {"C/C++言語", {"H", "C", "CPP", "RC", ""}},
        {"PASCAL言語", {"PAS", "", "", "", ""}},
        {"その他", {"COM", "EXE", "BAT", "", ""}},
    }};
    return table;
}

int16_t MatchCategory(const TFileCategoryTable& table, int k, std::string_view ext) {
    std::string_view e = ext.empty() ? ext : ext.substr(1);
    if (k != AllFilesCategory) {
        if (k < 0 || k >= CategoryCount) return 0;
        return InCategory(table[k], e) ? static_cast<int16_t>(k + 1) : 0;
    }
    for (int c = 1; c <= 4; ++c) {
        if (InCategory(table[c], e)) return static_cast<int16_t>(c + 1);
    }
    return 0;
}

std::optional<int16_t> LanguageCodeOf(const TFileCategoryTable& table, int k, std::string& ext) {
    int16_t code = 0;
    if (k != AllFilesCategory) {
        code = MatchCategory(table, k, ext);
        if (code == 0) return std::nullopt;
    }
    if (ext.empty()) {
        ext = ".";
        code = lcOther;
    } else if (code == 0) {
        code = MatchCategory(table, AllFilesCategory, ext);
        if (code == 0) code = lcOther;
    }
    if (IsProgramExtension(ext)) code = lcProgram;
    return code;
}
