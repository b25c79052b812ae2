#include "count/engine/BasicClassifier.h"

// 1. Blanks are skipped; a line of blanks is not counted.
// 2. At the first other character: "'" or the letters "REM" or "rem" (case as
//    written, whatever follows) make a comment; anything else is executable.
// The first non-blank byte always starts a character, so Shift_JIS text cannot
// disguise itself here.
LineClass TBasicClassifier::Classify(std::string_view line) const {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return LineClass::None;
    const std::string_view rest = line.substr(first);
    if (rest.front() == '\'' || rest.starts_with("REM") || rest.starts_with("rem"))
        return LineClass::Comment;
    return LineClass::Executable;
}
