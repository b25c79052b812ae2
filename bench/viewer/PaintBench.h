#pragma once

// Releases the painting benchmarks' viewer while the application still exists.
void ReleasePaintBench();
