// The program's start: from creating the main window to its first complete
// paint of the home page, the late start-up (checks, configuration,
// upgrades, default login, library choice, report card) included. Runs on
// a copy of the build's program folder in a short temporary folder
// (QIV_PROGRAM_DIR names another program folder), once on the headless
// backend and once with real windows on the SDL2 backend when a display is
// there (run it under Xvfb).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "frame/host_test.h"
#include "bench/bench_start.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "core/link.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_dialog.h"
#include "platform/win_file.h"
#include "records/loon_user.h"
#include "resources/resources.h"

namespace {

void BM_StartToHomePage(benchmark::State& state) {
    StartBench_Run(state, PlatHeadless_Backend(), StartBenchHeadless_Fresh);
}
BENCHMARK(BM_StartToHomePage)->Unit(benchmark::kMillisecond);

// With real windows a message box of the start-up would wait for a user:
// it takes Enter, its default button, as the headless answers take OK.
void StartBenchBox_Enter(HWND box) { PostMessageA(box, WM_KEYDOWN, VK_RETURN, 0); }

// The same start with real windows: the presents go to the display.
void BM_StartToHomePageSdl(benchmark::State& state) {
    PlatBackend* sdl = std::getenv("DISPLAY") != nullptr ? PlatSdl_Backend() : nullptr;
    if (sdl == nullptr) return state.SkipWithError("no display for the SDL2 backend (set DISPLAY, or run under xvfb-run)");
    PlatModalHook_Set(StartBenchBox_Enter);
    StartBench_Run(state, sdl, nullptr);
    PlatModalHook_Set(nullptr);
}
BENCHMARK(BM_StartToHomePageSdl)->Unit(benchmark::kMillisecond);

}  // namespace
