#include "lang/LanguageDetect.h"

#include <string>
#include <unordered_map>

#include "lang/WordList.h"

namespace {

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

using TIndex = std::unordered_map<std::string, const TLanguage*>;

// The table's words by kind, each pointing at its row; the first row to
// claim a word keeps it.
struct TIndexes {
    TIndex FileNames, Extensions, LowerExtensions, Interpreters, Names;
};

const TIndexes& Indexes() {
    static const TIndexes indexes = [] {
        TIndexes x;
        for (const TLanguage& l : Languages()) {
            for (std::string_view w : TWordList(l.FileNames))
                x.FileNames.emplace(w, &l);
            for (std::string_view w : TWordList(l.Extensions)) {
                x.Extensions.emplace(w, &l);
                x.LowerExtensions.emplace(Lowered(w), &l);
            }
            for (std::string_view w : TWordList(l.Interpreters))
                x.Interpreters.emplace(w, &l);
        }
        // Embeddings name a language by its name first, then an alias, then
        // an extension.
        for (const TLanguage& l : Languages())
            x.Names.emplace(Lowered(l.Name), &l);
        for (const TLanguage& l : Languages()) {
            for (std::string_view w : TWordList(l.Aliases))
                x.Names.emplace(Lowered(w), &l);
        }
        for (const auto& [ext, l] : x.LowerExtensions)
            x.Names.emplace(ext, l);
        return x;
    }();
    return indexes;
}

const TLanguage* Find(const TIndex& index, std::string_view key) {
    const auto found = index.find(std::string(key));
    return found == index.end() ? nullptr : found->second;
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

const TLanguage* OfExtension(std::string_view name) {
    const TIndexes& x = Indexes();
    // A leading "." belongs to the name (".bashrc" has no extension).
    for (std::size_t dot = name.find('.', 1); dot != std::string_view::npos;
         dot = name.find('.', dot + 1)) {
        const std::string_view ext = name.substr(dot + 1);
        if (ext.empty()) break;
        // A number after a number is a version ("tool-3.2.2"), not a manual
        // page's section.
        if (IsDigits(ext) && dot > 0 && IsDigits(name.substr(dot - 1, 1))) continue;
        if (const TLanguage* l = Find(x.Extensions, ext)) return l;
        if (const TLanguage* l = Find(x.LowerExtensions, Lowered(ext))) return l;
    }
    return nullptr;
}

bool IsVersionByte(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

} // namespace

const TLanguage* LanguageOfFileName(std::string_view name) {
    if (const TLanguage* l = Find(Indexes().FileNames, name)) return l;
    return OfExtension(name);
}

const TLanguage* LanguageOfFirstLine(std::string_view line) {
    if (!line.starts_with("#!")) return nullptr;
    line.remove_prefix(2);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    // The words of the line: the program, then its arguments.
    auto word = [&line, &blank] {
        while (!line.empty() && blank(line.front()))
            line.remove_prefix(1);
        std::size_t n = 0;
        while (n < line.size() && !blank(line[n]))
            ++n;
        const std::string_view w = line.substr(0, n);
        line.remove_prefix(n);
        return w;
    };
    std::string_view program = word();
    program = program.substr(program.rfind('/') + 1);
    if (program == "env") {
        program = word();
        // env's own options ("-S", "-i", "-u NAME") before the program.
        while (program.starts_with("-")) {
            if (program == "-u" || program == "-C") word();
            program = word();
        }
        program = program.substr(program.rfind('/') + 1);
    }
    const TIndex& interpreters = Indexes().Interpreters;
    if (const TLanguage* l = Find(interpreters, program)) return l;
    // Without a version at its end ("python3.11"), or without all from its
    // first digit on ("perl5.36-x86_64-linux-gnu").
    std::string_view bare = program;
    while (!bare.empty() && IsVersionByte(bare.back()))
        bare.remove_suffix(1);
    if (!bare.empty() && bare != program) {
        if (const TLanguage* l = Find(interpreters, bare)) return l;
    }
    bare = program.substr(0, program.find_first_of("0123456789"));
    while (!bare.empty() && IsVersionByte(bare.back()))
        bare.remove_suffix(1);
    if (bare.empty() || bare == program) return nullptr;
    return Find(interpreters, bare);
}

const TSyntax* SyntaxNamed(std::string_view name) {
    const TLanguage* l = Find(Indexes().Names, Lowered(name));
    return l ? l->Syntax : nullptr;
}
