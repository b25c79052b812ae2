#pragma once

#include "count/engine/CountOptions.h"

// The option sets the tables of counting cases are written with.
inline const TCountOptions Plain{};
inline const TCountOptions Brace = MakeCountOptions(true, false, false, 0);
inline const TCountOptions Label = MakeCountOptions(false, true, false, 0);
inline const TCountOptions DataArea = MakeCountOptions(false, false, true, 0);
inline const TCountOptions LabelDataArea = MakeCountOptions(false, true, true, 0);
