#pragma once

#include <functional>
#include <string>

#include "cli/CommandLine.h"
#include "count/Report.h"

// Makes a run's output, handing it to write piece by piece, and writes it
// where the command line says: CSV in the encoding asked for, into the
// --output file (replaced whole, never left half-written) or to standard
// output, there as it is made. False, told on standard error, when it could
// not be made or written; into a file nothing is written then. Short of
// memory, std::bad_alloc goes on to the caller.
bool WriteRunOutput(const TCommandLine& cl,
                    const std::function<void(const TTextSink& write)>& make);
