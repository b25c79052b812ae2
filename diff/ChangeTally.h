#pragma once

#include <span>

#include "base/LineClass.h"
#include "diff/DiffCounts.h"
#include "diff/LineDiff.h"

// The counts of a comparison of two versions' counted lines, given the class
// of each line and the replaced blocks between them. Within a block the old
// and new lines pair one for one in order: a pair is a changed line, the new
// lines left over are added, the old ones left over removed. Every line
// outside the blocks is unchanged.
TDiffCounts TallyChanges(std::span<const LineClass> oldClasses,
                         std::span<const LineClass> newClasses,
                         std::span<const TReplacedBlock> blocks);
