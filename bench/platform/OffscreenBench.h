#pragma once

// Runs the executable's benchmarks inside one GUI application, offscreen
// unless QT_QPA_PLATFORM names another platform. setUp runs once the
// application exists; tearDown before it goes, for windows the benchmarks
// keep between runs.
int RunOffscreenBenchmarks(int argc, char** argv, void (*setUp)() = nullptr,
                           void (*tearDown)() = nullptr);
