#pragma once

#include "cli/CommandLine.h"

// Counts the command line's PATHs and writes the output; the exit status.
int RunCount(const TCommandLine& cl);
