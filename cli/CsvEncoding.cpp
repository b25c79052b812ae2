/*
 * Converts finished CSV text to the encoding asked for. The two UTF-8 forms leave the text itself
 * alone, while Shift_JIS is converted one field at a time and stops at the first that fails.
 */
#include "cli/CsvEncoding.h"

#include "platform/system/Cp932.h"

std::optional<CsvEncoding> CsvEncodingNamed(std::string_view name) {
    if (name == "utf-8") return CsvEncoding::Utf8;
    if (name == "utf-8-bom") return CsvEncoding::Utf8Bom;
    if (name == "shift_jis") return CsvEncoding::ShiftJis;
    return std::nullopt;
}

std::variant<std::string, TUnwritableField> EncodedCsv(std::string csv, CsvEncoding encoding) {
    switch (encoding) {
    case CsvEncoding::Utf8:
        return csv;
    case CsvEncoding::Utf8Bom:
        return "\xEF\xBB\xBF" + csv;
    case CsvEncoding::ShiftJis:
        break;
    }
    // Field by field, so that the one that fails can be named.
    std::string out;
    out.reserve(csv.size());
    std::size_t begin = 0;
    bool quoted = false;
    // Goes one step past the last character, so that a final field without a line end is converted
    // too.
    for (std::size_t i = 0; i <= csv.size(); ++i) {
        const bool atEnd = i == csv.size();
        // A doubled quote flips this twice and changes nothing, so "a,b" in quotes stays one
        // field.
        if (!atEnd && csv[i] == '"') quoted = !quoted;
        if (!atEnd && (quoted || (csv[i] != ',' && csv[i] != '\n'))) continue;
        const std::string_view field(csv.data() + begin, i - begin);
        const std::optional<std::string> converted = Utf8ToCp932(field);
        if (!converted) return TUnwritableField{std::string(field)};
        out += *converted;
        if (!atEnd) out += csv[i];
        begin = i + 1;
    }
    return out;
}
