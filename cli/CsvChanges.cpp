#include "cli/CsvChanges.h"

#include "cli/ChangeFields.h"
#include "cli/CsvReport.h"
#include "cli/PathLanguage.h"

namespace {

std::string KindHeader(std::size_t kinds) {
    std::string out;
    for (std::size_t k = 0; k < kinds; ++k) {
        for (const char* c : {"executable", "comment", "other", "total"})
            out += ',' + std::string(ChangeKinds[k].Name) + '_' + c;
    }
    return out + '\n';
}

std::string KindFields(const TDiffCounts& counts, std::size_t kinds) {
    std::string out;
    for (std::size_t k = 0; k < kinds; ++k) {
        const TLineCounts& c = counts.*ChangeKinds[k].Counts;
        out += ',' + std::to_string(c.Executable) + ',' + std::to_string(c.Comment) + ',' +
               std::to_string(c.Other) + ',' + std::to_string(c.Total());
    }
    return out + '\n';
}

std::string Language(int16_t code) {
    const char* name = LanguageName(code);
    return name ? name : "";
}

} // namespace

std::string CsvChanges(const TDiffTables& tables) {
    std::string out = "path,old_path,status,language,old_language" + KindHeader(ChangeKinds.size());
    for (const TDiffRow& row : tables.Files) {
        const bool hasOld = row.Status != DiffStatus::Added;
        out += CsvField(row.Path) + ',' + (hasOld ? CsvField(row.OldPath) : "") + ',' +
               std::string(StatusName(row.Status)) + ',' + Language(row.Code) + ',' +
               (hasOld ? Language(row.OldCode) : "") + KindFields(row.Counts, ChangeKinds.size());
    }
    return out;
}

std::string CsvChangeSummary(const TGroupTable& group) {
    const std::size_t kinds = KindsOf(group.Kind);
    std::string out = CsvGroupHeader(group.Kind) + KindHeader(kinds);
    for (const TGroupTotal& t : group.Rows)
        out += CsvGroupFields(group.Kind, t) + KindFields(t.Changes, kinds);
    return out;
}
