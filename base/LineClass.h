#pragma once

// What one source line counts as; None is a line in no count (blank lines,
// as a rule).
enum class LineClass { None, Executable, Comment, Other };

// How every rule list of a classifier ends, the first that applies: code
// makes a line executable, or other where the brace option's brace stands at
// the line's stop; a line that touched a comment is a comment; any other line
// is not counted.
constexpr LineClass ClassOfLine(bool code, bool commented, bool braceAtStop = false) {
    if (code) return braceAtStop ? LineClass::Other : LineClass::Executable;
    return commented ? LineClass::Comment : LineClass::None;
}
