#pragma once

// A blank is a space or a tab; no other white space counts as one.
inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
