// The viewer's benchmarks need one GUI application, offscreen.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "PaintBench.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ReleasePaintBench();
    return 0;
}
