#include "count/engine/AsmClassifier.h"

#include "text/Blank.h"

namespace {

// Case as written; what follows the directive does not matter.
bool BeginsWith(std::string_view text, std::string_view directive) {
    if (text.size() < directive.size()) return false;
    for (std::size_t i = 0; i < directive.size(); ++i) {
        if (text[i] != directive[i]) return false;
    }
    return true;
}

} // namespace

TAsmClassifier::TAsmClassifier(const TCountOptions& options)
    : label_(options.Label), dataArea_(options.DataArea), directives_(options.Directives) {
    for (std::string_view directive : directives_) {
        if (!directive.empty()) startsDirective_[static_cast<unsigned char>(directive[0])] = true;
    }
}

// At each character, until something is counted or the line ends:
//  1. "*" or ";" (the first non-blank, wherever it stands): comment;
//  2. a blank: nothing;
//  3. anything else in the first column is a label: executable, or with the
//     label option skipped up to the next blank (a label alone is not counted);
//  4. anything else later: executable, or with the data-area option other when
//     the text here begins with a directive of the table (case as written).
// Only ASCII bytes are delimiters here and the scan never stops inside a
// Shift_JIS character, so the line's encoding does not matter.
LineClass TAsmClassifier::Classify(std::string_view line) const {
    const std::size_t size = line.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = line[i];
        if (c == '*' || c == ';') return LineClass::Comment;
        if (IsBlank(c)) continue;
        if (i == 0) {
            if (!label_) return LineClass::Executable;
            while (i < size && !IsBlank(line[i]))
                ++i;
            if (i == size) return LineClass::None;
            continue; // on to the character behind the blank that ended the label
        }
        if (dataArea_ && startsDirective_[static_cast<unsigned char>(c)]) {
            const std::string_view rest = line.substr(i);
            for (std::string_view directive : directives_) {
                if (BeginsWith(rest, directive)) return LineClass::Other;
            }
        }
        return LineClass::Executable;
    }
    return LineClass::None;
}
