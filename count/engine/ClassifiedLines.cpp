#include "count/engine/ClassifiedLines.h"

#include <string>

#include "base/LanguageCode.h"
#include "count/engine/AsmClassifier.h"
#include "count/engine/BasicClassifier.h"
#include "count/engine/CppMachine.h"
#include "count/engine/LineMachine.h"
#include "count/engine/LineSummary.h"
#include "count/engine/PascalMachine.h"
#include "text/TextMode.h"

namespace {

// Cuts the text into lines and hands each, carriage returns removed, to
// classify; keeps what it says.
template <class Classify>
std::vector<TClassifiedLine> EachLine(std::string_view bytes, Classify classify) {
    bool ended = false;
    const std::string_view text = BeforeCtrlZ(bytes, ended);
    std::vector<TClassifiedLine> lines;
    std::string scratch;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        const std::string_view raw = text.substr(begin, end - begin);
        std::string_view line = raw;
        if (raw.find('\r') != std::string_view::npos) {
            scratch.clear();
            AppendWithoutCr(scratch, raw);
            line = scratch;
        }
        if (!last || !line.empty()) lines.push_back({begin, raw.size(), classify(line)});
        begin = end + 1;
    }
    return lines;
}

// Languages judged by each line alone.
template <class Classifier>
std::vector<TClassifiedLine> ByLine(std::string_view bytes, const TCountOptions& options) {
    const Classifier classifier(options);
    return EachLine(
        bytes, [&](std::string_view line) { return classifier.Classify(line, SummaryOf(line)); });
}

// Languages with comments across lines: the machine's own per-line rules,
// each line starting in the state the one before left.
template <LineMachine Machine>
std::vector<TClassifiedLine> ByMachine(std::string_view bytes, const TCountOptions& options) {
    const Machine machine(options);
    TMachineState state = Machine::LineStartState(false);
    return EachLine(bytes, [&](std::string_view line) {
        const TMachineStep step = machine.Reclassify(line, state);
        state = step.Next;
        return step.Class;
    });
}

} // namespace

std::vector<TClassifiedLine> ClassifyLines(std::string_view bytes, int16_t code,
                                           const TCountOptions& options) {
    switch (code) {
    case lcAsm:
        return ByLine<TAsmClassifier>(bytes, options);
    case lcBasic:
        return ByLine<TBasicClassifier>(bytes, options);
    case lcCpp:
        return ByMachine<TCppMachine>(bytes, options);
    case lcPascal:
        return ByMachine<TPascalMachine>(bytes, options);
    default:
        return {};
    }
}
