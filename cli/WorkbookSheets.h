#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "cli/OutputTables.h"

// A cell of a sheet: text, or a number stored as one.
using TCell = std::variant<std::string, int64_t>;

// One sheet: its name, a heading row and the rows under it.
struct TSheet {
    std::string Name;
    std::vector<std::string> Headings;
    std::vector<std::vector<TCell>> Rows;
};

// The sheets of a count: "合計" (totals), "ファイル" (a row per file), then
// one per table of totals ("言語", "ディレクトリ").
std::vector<TSheet> CountSheets(const TCountTables& tables);

// The sheets of a comparison: "合計" (a row per kind of line: 新規, 変更, 削除,
// 変更なし), "ファイル", then one per table of totals ("言語", "ディレクトリ",
// "作成者"). Kinds of lines are written as executable, comment, other and
// total ("新規 実行", "新規 コメント", "新規 その他", "新規 合計"...).
std::vector<TSheet> ChangeSheets(const TDiffTables& tables);
