/*
 * Picks the counter for a language code and runs a text through it. CountInLanguage looks up the
 * table row, sends a notebook through two full reads and hands other languages to WithCounterOf,
 * which ClassifyLinesIn shares so that both treat a line alike. A counter lives for one call and
 * carries state from block to block, so the blocks must come in order and Finish last.
 */
#include "count/LanguageCount.h"

#include "count/engine/GenericMachine.h"
#include "count/engine/NotebookCounter.h"
#include "count/engine/TextCounter.h"
#include "lang/LanguageDetect.h"
#include "lang/Languages.h"

namespace {

// Markdown cells are counted as Markdown files are.
const TSyntax& MarkdownSyntax() {
    return *LanguageNamed("markdown")->Syntax;
}

// The first pass runs without a cell syntax, just to learn KernelLanguage; the second counts with
// it, in a fresh counter. read must therefore be able to deliver the same text twice. An error in
// either pass leaves the counts at zero.
TFileCount CountNotebook(const TTextReader& read) {
    TNotebookCounter first(nullptr, MarkdownSyntax(), &SyntaxNamed);
    if (auto error = read([&](std::string_view block) {
            first.Feed(block);
            return true;
        }))
        return {{}, std::move(error)};
    TNotebookCounter counter(SyntaxNamed(first.KernelLanguage()), MarkdownSyntax(), &SyntaxNamed);
    TFileCount result;
    result.Error = read([&](std::string_view block) {
        counter.Feed(block);
        return true;
    });
    if (!result.Error) result.Counts = counter.Finish();
    return result;
}

template <class Counter> TFileCount CountWith(Counter& counter, const TTextReader& read) {
    TFileCount result;
    // Feed's result goes back to the reader, so a counter can end the read early; the notebook
    // passes return true to see the whole text.
    result.Error = read([&](std::string_view block) { return counter.Feed(block); });
    if (!result.Error) result.Counts = counter.Finish();
    return result;
}

} // namespace

namespace {

// Hands use the counter of a language whose text is counted as it stands
// (a notebook's is not): its own classifier or the generic one.
template <class Use>
auto WithCounterOf(const TLanguage& language, const TCountOptions& options, Use&& use) {
    // use is instantiated for both counter types and must return the same type for each, since the
    // return type is deduced.
    if (language.Classifier != TClassifier::Generic) {
        TTextCounter counter(language.Classifier, options);
        return use(counter);
    }
    TGenericMachine machine(*language.Syntax, &SyntaxNamed);
    return use(machine);
}

bool IsNotebook(const TLanguage& language) {
    return language.Classifier == TClassifier::Generic &&
           language.Syntax->Embedding == TEmbedding::Notebook;
}

} // namespace

TFileCount CountInLanguage(LanguageCode code, const TCountOptions& options,
                           const TTextReader& read) {
    const TLanguage* language = LanguageOf(code);
    if (language == nullptr) return {};
    if (IsNotebook(*language)) return CountNotebook(read);
    return WithCounterOf(*language, options,
                         [&read](auto& counter) { return CountWith(counter, read); });
}

std::vector<TClassifiedLine> ClassifyLinesIn(LanguageCode code, std::string_view bytes,
                                             const TCountOptions& options) {
    const TLanguage* language = LanguageOf(code);
    if (language == nullptr || IsNotebook(*language)) return {};
    return WithCounterOf(*language, options,
                         [bytes](auto& counter) { return ClassifyLinesWith(counter, bytes); });
}
