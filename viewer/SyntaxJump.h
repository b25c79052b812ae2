#pragma once

#include "viewer/TJumpHistory.h"
#include "viewer/ViewState.h"

class TSourceDocument;

// The structure jumps, by the document's language (others: nothing).
// Assembly: forward from an instruction to the label its first operand
// names, remembering where it came from; backward to the latest such place.
// C/C++: forward from a line holding "{" to the end of its block, backward
// from a line holding "}" to the line where the block opens.
TViewStep ForwardSyntaxJump(const TSourceDocument& document, const TViewState& s,
                            TJumpHistory& history);
TViewStep BackwardSyntaxJump(const TSourceDocument& document, const TViewState& s,
                             TJumpHistory& history);
