/*
 * Turns finished count and comparison tables into sheets of headings and cells, held in memory.
 * Both builders take the same path: a totals sheet, a sheet with a row per file, then one sheet
 * per group table. Headings and cells come from separate helpers that append to the same sheet, so
 * each pair must add the same columns in the same order; nothing here compares a row's width with
 * its headings.
 */
#include "cli/WorkbookSheets.h"

#include "cli/ChangeFields.h"
#include "cli/PathLanguage.h"
#include "count/CountRun.h"
#include "text/Utf8.h"

namespace {

// The order is that of the numbers in AddCounts; change both together.
constexpr const char* ClassHeadings[] = {"実行", "コメント", "その他", "合計"};

// Cells hold UTF-8 only: a byte that is not becomes U+FFFD, as in JSON.
TCell Text(std::string_view text) {
    return ValidUtf8(text);
}

// A null name becomes an empty cell, since a std::string must not be built from null.
TCell Language(LanguageCode code) {
    const char* name = LanguageName(code);
    return std::string(name ? name : "");
}

void AddCounts(std::vector<TCell>& row, const TLineCounts& c) {
    for (int64_t n : {c.Executable, c.Comment, c.Other, c.Total()})
        row.emplace_back(n);
}

// The prefix carries its own space: "新規 " gives "新規 実行", and an empty one leaves the bare
// headings.
void AddClassHeadings(std::vector<std::string>& headings, const std::string& prefix) {
    for (const char* h : ClassHeadings)
        headings.push_back(prefix + h);
}

void AddKindHeadings(std::vector<std::string>& headings, std::size_t kinds) {
    for (std::size_t k = 0; k < kinds; ++k)
        AddClassHeadings(headings, std::string(ChangeKinds[k].Heading) + " ");
}

// Entry k of ChangeKinds holds both a heading and the member its counts are read from, so columns
// stay aligned as long as kinds equals the number given to AddKindHeadings. It must not exceed
// ChangeKinds.size().
void AddKinds(std::vector<TCell>& row, const TDiffCounts& counts, std::size_t kinds) {
    for (std::size_t k = 0; k < kinds; ++k)
        AddCounts(row, counts.*ChangeKinds[k].Counts);
}

// The heading row's first cells, and a line's, of a table of totals.
std::vector<std::string> GroupLead(GroupKind kind) {
    if (kind == GroupKind::Author) return {"作成者", "メール", "コミット"};
    return {NamesOf(kind).SheetName, "ファイル"};
}

// An author's row leads with three cells, another kind's with two, as in the headings above.
std::vector<TCell> GroupLead(GroupKind kind, const TGroupTotal& total) {
    std::vector<TCell> row;
    row.push_back(Text(total.Name.value_or("")));
    if (kind == GroupKind::Author) row.push_back(Text(total.Email));
    row.emplace_back(total.Files);
    return row;
}

} // namespace

std::vector<TSheet> CountSheets(const TCountTables& tables) {
    std::vector<TSheet> sheets;
    TSheet totals{"合計", {"ファイル"}, {}};
    AddClassHeadings(totals.Headings, "");
    // The cast picks the number alternative of TCell; an unsigned size would narrow and not
    // convert.
    totals.Rows.emplace_back(std::vector<TCell>{static_cast<int64_t>(tables.Files.size())});
    AddCounts(totals.Rows.back(), GrandTotals(tables.Files));
    sheets.push_back(std::move(totals));

    TSheet files{"ファイル", {"ファイル名", "言語"}, {}};
    AddClassHeadings(files.Headings, "");
    files.Headings.push_back("エラー");
    for (const TCountedRow& row : tables.Files) {
        std::vector<TCell> cells{Text(row.Name), Language(row.Code)};
        AddCounts(cells, row.Counts);
        cells.push_back(Text(row.Error.value_or("")));
        files.Rows.push_back(std::move(cells));
    }
    sheets.push_back(std::move(files));

    for (const TGroupTable& group : tables.Groups) {
        TSheet sheet{NamesOf(group.Kind).SheetName, GroupLead(group.Kind), {}};
        AddClassHeadings(sheet.Headings, "");
        for (const TGroupTotal& t : group.Rows) {
            sheet.Rows.push_back(GroupLead(group.Kind, t));
            AddCounts(sheet.Rows.back(), t.Counts);
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

std::vector<TSheet> ChangeSheets(const TDiffTables& tables) {
    std::vector<TSheet> sheets;
    TSheet totals{"合計", {"区分"}, {}};
    AddClassHeadings(totals.Headings, "");
    const TDiffCounts all = TotalChanges(tables.Files);
    for (std::size_t k = 0; k < ChangeKinds.size(); ++k) {
        totals.Rows.emplace_back(std::vector<TCell>{std::string(ChangeKinds[k].Heading)});
        AddCounts(totals.Rows.back(), all.*ChangeKinds[k].Counts);
    }
    sheets.push_back(std::move(totals));

    TSheet files{"ファイル", {"ファイル名", "旧ファイル名", "状態", "言語", "旧言語"}, {}};
    AddKindHeadings(files.Headings, ChangeKinds.size());
    files.Headings.push_back("エラー");
    for (const TDiffRow& row : tables.Files) {
        // An added file has no older side: its old name and old language are left empty, but the
        // cells are still there to keep later columns in place.
        const bool hasOld = row.Status != DiffStatus::Added;
        std::vector<TCell> cells{Text(row.Path), Text(hasOld ? row.OldPath : ""),
                                 std::string(StatusHeading(row.Status)), Language(row.Code),
                                 hasOld ? Language(row.OldCode) : TCell(std::string())};
        AddKinds(cells, row.Counts, ChangeKinds.size());
        cells.push_back(Text(row.Error.value_or("")));
        files.Rows.push_back(std::move(cells));
    }
    sheets.push_back(std::move(files));

    for (const TGroupTable& group : tables.Groups) {
        // One number drives both headings and rows: 2 kinds give 8 count columns after the lead
        // cells.
        const std::size_t kinds = KindsOf(group.Kind);
        TSheet sheet{NamesOf(group.Kind).SheetName, GroupLead(group.Kind), {}};
        AddKindHeadings(sheet.Headings, kinds);
        for (const TGroupTotal& t : group.Rows) {
            sheet.Rows.push_back(GroupLead(group.Kind, t));
            AddKinds(sheet.Rows.back(), t.Changes, kinds);
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}
