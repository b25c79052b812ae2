#include "lang/Languages.h"

#include <algorithm>
#include <array>

namespace {

// Assembly as its classifier judges it: "*" or ";" as the first non-blank.
constexpr TSyntax AsmSyntax{
    .LineComments = {{{.Marker = ";", .Place = TMarkPlace::LineStart},
                      {.Marker = "*", .Place = TMarkPlace::LineStart}}},
};

// BASIC: a line is judged by its first word alone.
constexpr TSyntax BasicSyntax{
    .LineComments = {{{.Marker = "'", .Place = TMarkPlace::LineStart},
                      {.Marker = "REM", .Place = TMarkPlace::LineStart, .NoCase = true}}},
};

constexpr TSyntax CppSyntax{
    .LineComments = {{{.Marker = "//"}}},
    .BlockComments = {{{.Open = "/*", .Close = "*/"}}},
    .Strings = {{{.Open = "R\"", .Close = "\"", .MultiLine = true, .Fence = TFence::Delimiter},
                 {.Open = "\"", .Close = "\"", .Escape = TEscape::Backslash},
                 {.Open = "'", .Close = "'", .Escape = TEscape::Backslash}}},
    .LineContinuation = true,
};

constexpr TSyntax PascalSyntax{
    .BlockComments = {{{.Open = "{", .Close = "}"}, {.Open = "(*", .Close = "*)"}}},
    .Strings = {{{.Open = "'", .Close = "'", .Escape = TEscape::Doubled}}},
};

constexpr TLanguage Rows[] = {
    {.Name = "asm",
     .Display = "Assembly",
     .Syntax = &AsmSyntax,
     .Classifier = TClassifier::Asm,
     .Category = {.Slot = 1, .DefaultName = "ｱｾﾝﾌﾞﾘ言語", .DefaultExtensions = {"INC", "ASM"}},
     .TabKey = "TabAsm",
     .TabWidth = 8,
     .Viewer = {.Definitions = TDefinitionRule::Label,
                .Jumps = TJumpRule::Labels,
                .CommentStart = ";"}},
    {.Name = "basic",
     .Display = "BASIC",
     .Syntax = &BasicSyntax,
     .Classifier = TClassifier::Basic,
     .Category = {.Slot = 2, .DefaultName = "BASIC言語", .DefaultExtensions = {"BAS"}},
     .TabKey = "TabBas",
     .TabWidth = 8,
     .Viewer = {.Definitions = TDefinitionRule::Keyword, .Keyword1 = "Sub", .CommentStart = "'"}},
    {.Name = "cpp",
     .Display = "C/C++",
     .Syntax = &CppSyntax,
     .Classifier = TClassifier::Cpp,
     .Category = {.Slot = 3,
                  .DefaultName = "C/C++言語",
                  .DefaultExtensions = {"H", "C", "CPP", "RC"}},
     .TabKey = "TabCpp",
     .TabWidth = 4,
     .Viewer = {.Definitions = TDefinitionRule::CFunction,
                .Jumps = TJumpRule::Blocks,
                .CommentStart = "//",
                .CommentAfterBlanks = true,
                .GutterDepth = true}},
    {.Name = "pascal",
     .Display = "Pascal",
     .Syntax = &PascalSyntax,
     .Classifier = TClassifier::Pascal,
     .Category = {.Slot = 4, .DefaultName = "PASCAL言語", .DefaultExtensions = {"PAS"}},
     .TabKey = "TabPas",
     .TabWidth = 4,
     .Viewer = {.Definitions = TDefinitionRule::Keyword,
                .Keyword1 = "function",
                .Keyword2 = "procedure",
                .CommentStart = "{",
                .CommentAfterBlanks = true}},
};

// The four keep codes 2 to 5; 6 and 7 are no language and program files,
// so the rows after the four are numbered from 8.
constexpr LanguageCode CodeOfRow(std::size_t row) {
    return static_cast<LanguageCode>(row < 4 ? row + lcAsm : row + lcProgram - 3);
}

constexpr auto Table = [] {
    std::array<TLanguage, std::size(Rows)> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = Rows[i];
        table[i].Code = CodeOfRow(i);
    }
    return table;
}();

static_assert(Table[0].Code == lcAsm && Table[3].Code == lcPascal);

} // namespace

std::span<const TLanguage> Languages() {
    return Table;
}

const TLanguage* LanguageOf(LanguageCode code) {
    const auto row = std::ranges::find(Table, code, &TLanguage::Code);
    return row == Table.end() ? nullptr : &*row;
}

const TLanguage* LanguageNamed(std::string_view name) {
    const auto row = std::ranges::find(Table, name, &TLanguage::Name);
    return row == Table.end() ? nullptr : &*row;
}
