#pragma once

// Cursors the program sets on its windows.
enum class TCursorShape { Arrow, Wait };

struct HCURSOR {
    TCursorShape Shape = TCursorShape::Arrow;
    constexpr bool operator==(const HCURSOR&) const = default;
};

inline constexpr TCursorShape IDC_ARROW = TCursorShape::Arrow;
inline constexpr TCursorShape IDC_WAIT = TCursorShape::Wait;

// The system cursor; the first argument is the module (null for system ones).
HCURSOR LoadCursor(const void* module, TCursorShape shape);
// Sets the cursor of every window of the program; returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);

// The wait cursor while it lives.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    HCURSOR previous_;
};
