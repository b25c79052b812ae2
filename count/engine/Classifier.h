#pragma once

#include <cstdint>

// Which classifier counts a language's lines: the four of the file-type
// categories have their own, every other language the generic one.
enum class TClassifier : uint8_t { Asm, Basic, Cpp, Pascal, Generic };
