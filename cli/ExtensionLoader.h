#pragma once

#include <string>

#include "cli/Extension.h"

// The entry points of the module kvocount-ext.so, opened the first time they
// are asked for, from the one place the build put it relative to the running
// program (never a search path, never the current directory: a module found
// elsewhere would be code run unchecked). Null when it cannot be opened.
const TExtension* LoadedExtension();

// Why the module could not be opened, "PATH: reason" (after LoadedExtension
// gave null).
const std::string& ExtensionFailure();

// Whether a run asked for the module and could not have it: the run fails.
bool ExtensionFailed();
