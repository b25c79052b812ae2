#include "viewer/TWheelSteps.h"

int TWheelSteps::Lines(int delta) {
    // A turn the other way starts afresh rather than paying off the rest.
    if ((delta > 0 && rest < 0) || (delta < 0 && rest > 0)) rest = 0;
    rest += delta * LinesPerNotch;
    const int lines = rest / WheelNotch;
    rest -= lines * WheelNotch;
    return -lines;
}
