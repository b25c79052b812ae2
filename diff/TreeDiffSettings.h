#pragma once

#include "count/engine/CountOptions.h"
#include "diff/FileDiff.h"

// How versions are compared: the count's options, how lines are told apart,
// and how many threads may compare files at once.
struct TDiffSettings {
    TCountOptions Options;
    LineCompare Compare = LineCompare::IgnoreBlanks;
    int Jobs = 1;
};
