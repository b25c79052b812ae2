#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/LineCounts.h"
#include "count/engine/GenericMachine.h"
#include "count/engine/Syntax.h"

// Counts a Jupyter notebook, fed in blocks of its JSON text: the source lines
// of each code cell by the rules of the notebook's language, those of each
// markdown cell as Markdown; outputs, raw cells and metadata count nothing.
// The language is named in the metadata, which follows the cells: a first
// reading with no code rules finds it (KernelLanguage), a second counts.
// Strings are decoded as they stream by, so memory stays bounded however
// large an output or a cell.
class TNotebookCounter {
public:
    // code: the rules of the code cells, or none (every line of code is
    // code); markdown: those of the markdown cells.
    TNotebookCounter(const TSyntax* code, const TSyntax& markdown, TSyntaxResolver resolve);
    ~TNotebookCounter();
    TNotebookCounter(const TNotebookCounter&) = delete;
    TNotebookCounter& operator=(const TNotebookCounter&) = delete;

    void Feed(std::string_view block);
    TLineCounts Finish();

    // The kernel's language ("python", "R", ...) from the metadata fed so
    // far, or "" when it names none.
    std::string KernelLanguage() const;

private:
    enum class TTarget : uint8_t { Ignore, Key, CellType, Source, Language, LanguageInfo };

    static constexpr int KeptDepth = 4;
    static constexpr std::size_t MaxWord = 64;

    void Open(char container);
    void Close();
    void StartString();
    void EndString();
    void Emit(char c);
    void EmitCodePoint(char32_t cp);
    void StartSource();
    void EndSource();
    bool KeyAt(int depth, std::string_view key) const { return keys_[depth] == key; }
    bool ContainersAre(std::string_view kinds) const;

    const TSyntax* code_;
    const TSyntax& markdown_;
    TSyntaxResolver resolve_;

    // Where the walk is: the open containers ("{" or "[") and, for each
    // object, its last key; kept for the first few depths only.
    int depth_ = 0;
    std::array<char, KeptDepth + 1> containers_{};
    std::array<std::string, KeptDepth + 1> keys_{};
    bool expectKey_ = false;

    bool inString_ = false;
    int escape_ = 0; // 1 after a backslash, 2 to 5 in the digits of \u
    char32_t hex_ = 0, highSurrogate_ = 0;
    TTarget target_ = TTarget::Ignore;
    std::string word_; // a key or a short value being read

    std::string cellType_;
    std::unique_ptr<TGenericMachine> cell_; // the source being counted
    bool sourceArray_ = false;
    std::string pending_; // decoded source bytes not yet fed
    std::string language_, languageInfo_;
    TLineCounts counts_;
};
