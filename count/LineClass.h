#pragma once

// What one source line counts as; None is a line in no count (blank lines,
// as a rule).
enum class LineClass { None, Executable, Comment, Other };
