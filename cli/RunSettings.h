#pragma once

#include <string>
#include <variant>

#include "cli/CommandLine.h"
#include "cli/TreeWalk.h"

// The processors this process may run on.
int ProcessorCount();

// What a walk of the command line's trees follows, with the file-type
// categories of the settings file; or why that file cannot be read.
std::variant<TWalkSettings, std::string> WalkSettingsOf(const TCommandLine& cl);
