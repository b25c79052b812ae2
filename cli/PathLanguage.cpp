#include "cli/PathLanguage.h"

#include <string>

#include "count/LanguageCode.h"

int16_t LanguageOfPath(const TFileCategoryTable& categories, std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    std::string ext = dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
    return LanguageCodeOf(categories, AllFilesCategory, ext).value_or(lcOther);
}

const char* LanguageName(int16_t code) {
    switch (code) {
    case lcAsm:
        return "asm";
    case lcBasic:
        return "basic";
    case lcCpp:
        return "cpp";
    case lcPascal:
        return "pascal";
    default:
        return nullptr;
    }
}
