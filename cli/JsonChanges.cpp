#include "cli/JsonChanges.h"

#include "cli/ChangeFields.h"
#include "cli/JsonReport.h"
#include "cli/PathLanguage.h"

namespace {

std::string Language(int16_t code) {
    const char* name = LanguageName(code);
    return name ? JsonString(name) : "null";
}

void AppendKinds(std::string& out, const TDiffCounts& counts, std::size_t kinds) {
    for (std::size_t k = 0; k < kinds; ++k) {
        const TLineCounts& c = counts.*ChangeKinds[k].Counts;
        out += ",\"" + std::string(ChangeKinds[k].Name) +
               "\":{\"executable\":" + std::to_string(c.Executable) +
               ",\"comment\":" + std::to_string(c.Comment) +
               ",\"other\":" + std::to_string(c.Other) + ",\"total\":" + std::to_string(c.Total()) +
               '}';
    }
}

std::string Head(const TDiffTables& tables) {
    return "{\"old\":" + JsonString(tables.Old) + ",\"new\":" + JsonString(tables.New);
}

std::string Tail(const TDiffTables& tables) {
    std::string out = ",\"total\":{\"files\":" + std::to_string(tables.Files.size());
    AppendKinds(out, TotalChanges(tables.Files), ChangeKinds.size());
    return out + "}}\n";
}

} // namespace

std::string JsonChanges(const TDiffTables& tables) {
    std::string out = Head(tables) + ",\"files\":[";
    for (std::size_t i = 0; i < tables.Files.size(); ++i) {
        const TDiffRow& row = tables.Files[i];
        if (i > 0) out += ',';
        const bool hasOld = row.Status != DiffStatus::Added;
        out += "{\"path\":" + JsonString(row.Path) +
               ",\"old_path\":" + (hasOld ? JsonString(row.OldPath) : "null") +
               ",\"status\":" + JsonString(StatusName(row.Status)) +
               ",\"language\":" + Language(row.Code) +
               ",\"old_language\":" + (hasOld ? Language(row.OldCode) : "null");
        AppendKinds(out, row.Counts, ChangeKinds.size());
        if (row.Approximate) out += ",\"approximate\":true";
        if (row.Error) out += ",\"error\":" + JsonString(*row.Error);
        out += '}';
    }
    return out + ']' + Tail(tables);
}

std::string JsonChangeSummary(const TDiffTables& tables) {
    std::string out = Head(tables);
    for (const TGroupTable& group : tables.Groups) {
        out += ",\"" + std::string(NamesOf(group.Kind).JsonList) + "\":[";
        for (std::size_t i = 0; i < group.Rows.size(); ++i) {
            if (i > 0) out += ',';
            out += '{' + JsonGroupFields(group.Kind, group.Rows[i]);
            AppendKinds(out, group.Rows[i].Changes, KindsOf(group.Kind));
            out += '}';
        }
        out += ']';
    }
    return out + Tail(tables);
}
