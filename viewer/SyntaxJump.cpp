#include "viewer/SyntaxJump.h"

#include <algorithm>
#include <string>

#include "lang/Languages.h"
#include "viewer/TLineParser.h"
#include "viewer/TSourceDocument.h"
#include "viewer/TextSearch.h"

namespace {

bool HasCurrentLine(const TSourceDocument& document, const TViewState& s) {
    return s.CurLine >= 0 && s.CurLine < document.LineCount();
}

// The target is shown in the row the current line had, when it is out of
// view.
int TopKeepingRow(const TViewState& s, int target) {
    return std::max(target - (s.CurLine - s.TopLine), 0);
}

// 1. Only an indented line holds an instruction.
// 2. Its first token is the instruction, the second the operand; a comment
//    instead of the instruction stops.
// 3. The operand must name a label; a label on the first line counts.
TViewStep LabelJump(const TSourceDocument& document, const TViewState& s, TJumpHistory& history) {
    const std::string& text = document.Line(s.CurLine).text;
    if (text.empty() || (text[0] != ' ' && text[0] != '\t')) return {s, TRepaint::None};
    TLabelIndex scratch;
    TLineParser parser(document.Language(), document.Encoding(), scratch);
    std::string token;
    const std::optional<std::size_t> t = parser.NextToken(text, 0, token);
    if (!t) return {s, TRepaint::None};
    parser.NextToken(text, *t, token);
    if (token.empty()) return {s, TRepaint::None};
    const int target = document.Index().FindLabel(token);
    if (target == TLabelIndex::NotFound) return {s, TRepaint::None};
    TViewState n = s;
    if (!s.InView(target)) n.TopLine = TopKeepingRow(s, target);
    n.CurLine = target;
    history.Push(s.CurLine);
    return {n, TRepaint::Full};
}

TViewStep LabelReturn(const TViewState& s, TJumpHistory& history) {
    const std::optional<int> back = history.Pop();
    if (!back) return {s, TRepaint::None};
    TViewState n = s;
    n.CurLine = *back;
    if (!s.InView(*back)) n.TopLine = TopKeepingRow(s, *back);
    return {n, TRepaint::Full};
}

TViewStep ShowTarget(const TViewState& s, int target) {
    TViewState n = s;
    if (!s.InView(target)) n.TopLine = target;
    n.CurLine = target;
    return {n, TRepaint::Full};
}

// A line at the deepest stored depth may lie in any of the blocks nested
// there: its block is not known, and a jump from it goes nowhere rather than
// out of its block.
bool DepthKnown(int depth) {
    return depth < MaxStoredDepth;
}

// The first later line whose depth is below the current one ends the block;
// a block that never ends goes nowhere.
TViewStep BlockEnd(const TSourceDocument& document, const TViewState& s) {
    if (!ContainsAtCharacter(document.Line(s.CurLine).text, "{", document.Encoding()))
        return {s, TRepaint::None};
    const int depth = document.Line(s.CurLine).depth;
    if (!DepthKnown(depth)) return {s, TRepaint::None};
    for (int i = s.CurLine + 1; i < document.LineCount(); ++i) {
        if (document.Line(i).depth < depth) return ShowTarget(s, i);
    }
    return {s, TRepaint::None};
}

// Back over the lines deeper than the current one; the block opens on the
// line after the first that is not, or on the first line of the file.
TViewStep BlockStart(const TSourceDocument& document, const TViewState& s) {
    if (!ContainsAtCharacter(document.Line(s.CurLine).text, "}", document.Encoding()))
        return {s, TRepaint::None};
    const int depth = document.Line(s.CurLine).depth;
    if (!DepthKnown(depth)) return {s, TRepaint::None};
    int i = s.CurLine - 1;
    while (i >= 0 && document.Line(i).depth > depth)
        --i;
    return ShowTarget(s, i + 1);
}

} // namespace

TViewStep ForwardSyntaxJump(const TSourceDocument& document, const TViewState& s,
                            TJumpHistory& history) {
    if (!HasCurrentLine(document, s)) return {s, TRepaint::None};
    switch (ViewerRulesOf(document.Language()).Jumps) {
    case TJumpRule::Labels:
        return LabelJump(document, s, history);
    case TJumpRule::Blocks:
        return BlockEnd(document, s);
    case TJumpRule::None:
        break;
    }
    return {s, TRepaint::None};
}

TViewStep BackwardSyntaxJump(const TSourceDocument& document, const TViewState& s,
                             TJumpHistory& history) {
    if (!HasCurrentLine(document, s)) return {s, TRepaint::None};
    switch (ViewerRulesOf(document.Language()).Jumps) {
    case TJumpRule::Labels:
        return LabelReturn(s, history);
    case TJumpRule::Blocks:
        return BlockStart(document, s);
    case TJumpRule::None:
        break;
    }
    return {s, TRepaint::None};
}
