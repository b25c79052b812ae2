#pragma once

// Where a viewer stands in its file: the plain state every move works on.
struct TViewState {
    int LineCount = 0;
    int Rows = 0;    // whole rows in the window
    int TopLine = 0; // the line in the first row
    int CurLine = 0; // the current line
    bool HalfPage = false;

    bool InView(int line) const { return line >= TopLine && line <= TopLine + Rows - 1; }
    bool operator==(const TViewState&) const = default;
};

// How the window shows a move.
enum class TRepaint {
    None,
    TwoRows,    // the current line moved within the view
    ScrollUp,   // the text moved up one row (Down at the bottom edge)
    ScrollDown, // the text moved down one row (Up at the top edge)
    Full,
};

struct TViewStep {
    TViewState State;
    TRepaint Repaint = TRepaint::None;
    bool operator==(const TViewStep&) const = default;
};
