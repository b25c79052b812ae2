#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

// How CSV is written for the spreadsheet that opens it.
enum class CsvEncoding { Utf8, Utf8Bom, ShiftJis };

// "utf-8", "utf-8-bom" or "shift_jis".
std::optional<CsvEncoding> CsvEncodingNamed(std::string_view name);

// The field that cannot be written in the encoding asked for.
struct TUnwritableField {
    std::string Field;
};

// CSV text (UTF-8, as the writers make it) in the encoding: as it is, after
// a byte-order mark, or in Shift_JIS; or the first field that Shift_JIS
// cannot hold (as written, quotes and all), never a silent "?".
std::variant<std::string, TUnwritableField> EncodedCsv(std::string csv, CsvEncoding encoding);
