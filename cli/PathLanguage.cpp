#include "cli/PathLanguage.h"

#include <string>

#include "base/LanguageCode.h"

int16_t LanguageOfPath(const TFileCategoryTable& categories, std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    std::string ext = dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
    return LanguageCodeOf(categories, AllFilesCategory, ext).value_or(lcOther);
}

namespace {

struct TLanguageName {
    const char* Name;
    int16_t Code;
};

// The names of the counted languages, on the command line and in the reports.
constexpr TLanguageName LanguageNames[] = {
    {"asm", lcAsm}, {"basic", lcBasic}, {"cpp", lcCpp}, {"pascal", lcPascal}};

} // namespace

const char* LanguageName(int16_t code) {
    for (const TLanguageName& l : LanguageNames) {
        if (l.Code == code) return l.Name;
    }
    return nullptr;
}

std::optional<int16_t> LanguageOfName(std::string_view name) {
    for (const TLanguageName& l : LanguageNames) {
        if (name == l.Name) return l.Code;
    }
    return std::nullopt;
}
