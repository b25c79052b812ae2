#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/LanguageCode.h"
#include "count/engine/Classifier.h"
#include "count/engine/Syntax.h"

// The language table: everything the program knows of a language, as data.
// The four languages of the file-type categories (assembly, BASIC, C/C++,
// Pascal) come first, with their own classifiers, category slots and viewer
// rules; every other language is counted by the generic classifier from its
// syntax. Lists of names are words separated by single spaces.

// How the viewer's line parser finds definitions.
enum class TDefinitionRule : uint8_t {
    None,
    Label,     // the first token of a first-column line
    Keyword,   // the name after a first-column token that begins with a keyword
    CFunction, // the name before a "(" at brace depth 0
};

// What the viewer's structure jumps follow.
enum class TJumpRule : uint8_t { None, Labels, Blocks };

struct TViewerRules {
    TDefinitionRule Definitions = TDefinitionRule::None;
    std::string_view Keyword1{}, Keyword2{}; // for TDefinitionRule::Keyword
    TJumpRule Jumps = TJumpRule::None;
    // A line that starts with one of the words of CommentStart (after its
    // leading blanks where CommentAfterBlanks) is coloured as a comment.
    std::string_view CommentStart{};
    bool CommentAfterBlanks = false;
    bool GutterDepth = false; // the gutter shows the brace depth
};

// A language's file-type category (the four only: Slot 1 to 4, the category
// the language code is Slot + 1 of) and its viewer tab width setting.
struct TCategoryRule {
    int Slot = 0;
    std::string_view DefaultName{};
    std::array<std::string_view, 5> DefaultExtensions{};
};

struct TLanguage {
    LanguageCode Code = lcOther; // given by the table
    std::string_view Name{};     // the command line's and the reports' name
    std::string_view Display{};  // the name people write
    // Without "."; matched in exact case first, then in any case. The four
    // have none here: the file-type categories give theirs.
    std::string_view Extensions{};
    std::string_view FileNames{};    // exact file names
    std::string_view Interpreters{}; // program names of a "#!" first line
    // Further names an embedding may give the language (a Markdown fence's
    // "js", a script's lang="ts"); the name and the extensions count too.
    std::string_view Aliases{};
    // The generic classifier's rules; for the four, their comment forms as
    // listed (their own classifiers count them).
    const TSyntax* Syntax = nullptr;
    TClassifier Classifier = TClassifier::Generic;
    TCategoryRule Category{};
    // The viewer's tab width setting (settings/SettingsKeys.h holds its
    // default).
    std::string_view TabKey = "TabOth";
    TViewerRules Viewer{};
};

// Every row, the four first, in code order.
std::span<const TLanguage> Languages();

// The row of code, or none (no language, program files, directories).
const TLanguage* LanguageOf(LanguageCode code);

// The row of a command-line name.
const TLanguage* LanguageNamed(std::string_view name);

// The viewer's rules for code: its row's, no rules for a code without one.
const TViewerRules& ViewerRulesOf(LanguageCode code);

// The language of file-type category slot (1 to 4), or none.
const TLanguage* LanguageOfCategory(int slot);

// The classifier that counts code: its row's, the generic one for a code
// without a row (which counts nothing).
TClassifier ClassifierOf(LanguageCode code);

// Whether code is one of the four languages of the file-type categories,
// counted by their own classifiers (the desktop program counts only these).
bool HasOwnClassifier(LanguageCode code);

// Whether code is that of a program file (never read, never counted, shown
// with its own icon).
bool IsProgramFile(LanguageCode code);

// Whether code is that of a file of no language.
bool IsNoLanguage(LanguageCode code);
