/*
 * Brings up one QApplication and runs the registered benchmarks between the two optional hooks.
 */
#include "bench/platform/OffscreenBench.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int RunOffscreenBenchmarks(int argc, char** argv, void (*setUp)(), void (*tearDown)()) {
    // Set before the QApplication, which picks its platform plugin while being constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (setUp != nullptr) setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (tearDown != nullptr) tearDown();
    return 0;
}
