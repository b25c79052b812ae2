#pragma once

// Turns mouse wheel movement into whole lines: a notch (WheelNotch) is
// LinesPerNotch lines, and the finer steps of a touchpad add up to the same,
// the rest of a line kept for the next step.
class TWheelSteps {
public:
    static constexpr int WheelNotch = 120;
    static constexpr int LinesPerNotch = 3;

    // delta: positive when turned away from the user. The lines to move the
    // view by, negative towards the start of the file.
    int Lines(int delta);

private:
    int rest = 0;
};
