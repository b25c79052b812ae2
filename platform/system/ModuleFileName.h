#pragma once

#include <string>

// The full path of the running program, from /proc/self/exe; empty when the
// system cannot tell.
std::string GetModuleFileName();
