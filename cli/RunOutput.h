#pragma once

#include <functional>
#include <string>

#include "cli/CommandLine.h"

// Makes a run's output and writes it where the command line says: CSV in the
// encoding asked for, into the --output file (replaced whole, never left
// half-written) or to standard output. False, told on standard error, when
// it could not be made or written; nothing is written then.
bool WriteRunOutput(const TCommandLine& cl, const std::function<std::string()>& make);
