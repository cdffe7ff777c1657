// The program's start as the start benchmarks measure it: from creating the
// main window to its first complete paint of the home page, on a copy of
// the build's program folder in a short temporary folder.
#pragma once

#include <benchmark/benchmark.h>

#include "platform/backend.h"

// Starts and exits the program once per iteration on backend, timing each
// start to the home page. fresh runs untimed before each start (null:
// nothing to prepare), inside the program folder's copy (gBaseProgramDir);
// the exit is not timed either. The copy is removed at the end.
void StartBench_Run(benchmark::State& state, PlatBackend* backend, void (*fresh)());
// Each headless start begins on an empty layer; the answers take any
// message box of the start-up.
void StartBenchHeadless_Fresh();
