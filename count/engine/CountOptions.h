#pragma once

#include "count/engine/DirectiveTable.h"

// What the classifiers are told besides the lines: the brace option (C/C++),
// the label and data-area options and the dialect's directives (assembly).
struct TCountOptions {
    bool Brace = false;
    bool Label = false;
    bool DataArea = false;
    TDirectiveTable Directives = DirectiveTable(0);
};

inline TCountOptions MakeCountOptions(bool brace, bool label, bool dataArea, int dialect) {
    return {brace, label, dataArea, DirectiveTable(dialect)};
}
