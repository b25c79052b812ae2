/*
 * Settles whether a file's own code or the fixed language applies.
 */
#include "count/CountLanguage.h"

#include "lang/Languages.h"

LanguageCode CountedLanguage(LanguageCode code, std::optional<LanguageCode> fixedLanguage) {
    if (!fixedLanguage || IsProgramFile(code)) return code;
    return *fixedLanguage;
}
