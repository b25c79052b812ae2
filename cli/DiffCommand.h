#pragma once

#include "cli/CommandLine.h"

// Compares the two versions the command line names and writes the output;
// the exit status.
int RunDiff(const TCommandLine& cl);
