// The viewer's benchmarks need one GUI application, offscreen.
#include "bench/platform/OffscreenBench.h"

#include "PaintBench.h"

int main(int argc, char** argv) {
    return RunOffscreenBenchmarks(argc, argv, nullptr, ReleasePaintBench);
}
