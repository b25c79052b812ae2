/*
 * Adds up the rows of a count or of a comparison into one line per language or per directory. The
 * four entry points differ in the key they take from a row; one template gathers the rows under
 * those keys in an ordered map, then moves the map's values into a vector, so the table comes out
 * sorted with no further step. A count's rows add to a line's Counts and a comparison's to its
 * Changes, chosen by overload.
 */
#include "cli/GroupTotals.h"

#include "cli/PathLanguage.h"

namespace {

// Names in byte order, no name last.
struct TNoneLast {
    bool operator()(const std::optional<std::string>& a,
                    const std::optional<std::string>& b) const {
        // Two missing names compare false both ways and so count as equal, as a map's ordering
        // needs: files of no language share one group.
        if (!a || !b) return a.has_value() && !b.has_value();
        return *a < *b;
    }
};

std::optional<std::string> LanguageKey(LanguageCode code) {
    const char* name = LanguageName(code);
    return name ? std::optional<std::string>(name) : std::nullopt;
}

void AddTo(TGroupTotal& total, const TCountedRow& row) {
    total.Counts += row.Counts;
}

void AddTo(TGroupTotal& total, const TDiffRow& row) {
    total.Changes += row.Counts;
}

template <class Row, class KeyOf>
TGroupTable Grouped(GroupKind kind, std::span<const Row> rows, KeyOf keyOf) {
    std::map<std::optional<std::string>, TGroupTotal, TNoneLast> groups;
    for (const Row& row : rows) {
        std::optional<std::string> key = keyOf(row);
        // The map makes its own copy of the key, which leaves key free to be moved into Name
        // below.
        TGroupTotal& total = groups[key];
        total.Name = std::move(key);
        ++total.Files;
        AddTo(total, row);
    }
    TGroupTable table{kind, {}};
    for (auto& [key, total] : groups)
        table.Rows.push_back(std::move(total));
    return table;
}

// In the order of GroupKind's enumerators, since NamesOf indexes by their values.
constexpr TGroupNames Names[] = {
    {"languages", "language", "言語", "言語"},
    {"directories", "directory", "ﾃﾞｨﾚｸﾄﾘ", "ディレクトリ"},
    {"authors", "name", "作成者", "作成者"},
};

} // namespace

const TGroupNames& NamesOf(GroupKind kind) {
    return Names[static_cast<int>(kind)];
}

std::string DirectoryOf(std::string_view path, int depth) {
    const std::size_t last = path.rfind('/');
    if (last == std::string_view::npos) return ".";
    if (last == 0) return "/";
    std::size_t end = last;
    std::size_t from = path.front() == '/' ? 1 : 0; // a leading "/" begins no name
    for (int names = 0; names < depth; ++names) {
        const std::size_t slash = path.find('/', from);
        // The slash at last closes the deepest directory, so a path with fewer names than depth
        // keeps its whole directory: "src/lib/a.c" at depth 5 gives "src/lib".
        if (slash >= last) break;
        // Only the name numbered depth cuts the path short: "a/b/c/d.c" at depth 2 passes the
        // slash at 1, then sets end to 3, giving "a/b".
        end = names + 1 == depth ? slash : last;
        from = slash + 1;
    }
    return std::string(path.substr(0, end));
}

TGroupTable LanguageTotals(std::span<const TCountedRow> rows) {
    return Grouped(GroupKind::Language, rows,
                   [](const TCountedRow& r) { return LanguageKey(r.Code); });
}

TGroupTable DirectoryTotals(std::span<const TCountedRow> rows, int depth) {
    return Grouped(GroupKind::Directory, rows, [&](const TCountedRow& r) {
        return std::optional<std::string>(DirectoryOf(r.Name, depth));
    });
}

TGroupTable LanguageTotals(std::span<const TDiffRow> rows) {
    return Grouped(GroupKind::Language, rows,
                   [](const TDiffRow& r) { return LanguageKey(r.Code); });
}

TGroupTable DirectoryTotals(std::span<const TDiffRow> rows, int depth) {
    return Grouped(GroupKind::Directory, rows, [&](const TDiffRow& r) {
        return std::optional<std::string>(DirectoryOf(r.Path, depth));
    });
}
