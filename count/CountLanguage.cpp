#include "count/CountLanguage.h"

#include "base/LanguageCode.h"

int16_t CountedLanguage(int16_t code, std::optional<int16_t> fixedLanguage) {
    if (!fixedLanguage || code == lcProgram) return code;
    return *fixedLanguage;
}
