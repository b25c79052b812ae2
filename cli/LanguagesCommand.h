#pragma once

#include "cli/CommandLine.h"

// Writes the language table (--languages) in the command line's format, with
// the extensions of the file-type categories it names; the exit status.
int ListLanguages(const TCommandLine& cl);
