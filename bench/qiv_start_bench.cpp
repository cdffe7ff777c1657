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
#include "bench/bench_folder.h"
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

char gStartBenchDir[sizeof gBaseProgramDir];
int StartBenchDir_Take() {
    std::memcpy(gBaseProgramDir, gStartBenchDir, sizeof gStartBenchDir);
    return 1;
}

// Copies the program folder into a fresh short folder under /tmp and makes
// it the folder the start-up finds; the host folder in *host, 0 when none
// could be made.
int StartBenchFolder_Make(std::string* host) {
    host->clear();
    char path[] = "/tmp/qsXXXXXX";
    if (mkdtemp(path) == nullptr) return 0;
    *host = path;
    std::error_code failed;
    std::filesystem::copy(BenchProgram_Folder(), *host, std::filesystem::copy_options::recursive, failed);
    std::string program = *host;
    for (char& c : program)
        if (c == '/') c = '\\';
    std::snprintf(gStartBenchDir, sizeof gStartBenchDir, "%s", program.c_str());
    HostDirFind_TestSet(StartBenchDir_Take);
    return 1;
}

// Runs the queue as WinMain's loop does until the late start-up (WM_COMMAND
// 101) has returned and the paints it left are done: the first complete
// paint of the home page. The late start-up draws the home page with the
// chosen library itself, and the release of its device context presents
// it; the main window gets no WM_PAINT after that, but the windows the
// start-up opens (the quick-start help) do. Input that arrived meanwhile
// waits, so the end is the same on every backend. 0 when the program quit
// first.
int StartBenchHome_Wait() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        if (msg.hwnd != gQivMainWnd || msg.message != WM_COMMAND || LOWORD(msg.wParam) != 101) continue;
        while (PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageA(&msg);
        return 1;
    }
    return 0;
}

// Closes the program as the user's exit does and runs the queue until its
// WM_QUIT, so that the next start finds an empty queue.
void StartBench_Exit() {
    if (gQivMainWnd != nullptr && IsWindow(gQivMainWnd)) DestroyWindow(gQivMainWnd);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The measure both backends share. fresh runs untimed before each start
// (null: nothing to prepare); the exit is not timed either.
void StartBench_Run(benchmark::State& state, PlatBackend* backend, void (*fresh)()) {
    std::string host;
    if (!StartBenchFolder_Make(&host)) return state.SkipWithError("no temporary folder");
    PlatBackend_Set(backend);
    Resources_Install();
    QivHooks_Install();
    HINSTANCE instance = GetModuleHandleA(nullptr);
    bool home = true, loggedIn = true;
    for (auto _ : state) {
        if (fresh != nullptr) {
            state.PauseTiming();
            fresh();
            state.ResumeTiming();
        }
        QivClass_Register(instance);
        home = QivWindow_Create(instance, SW_SHOWNORMAL) && StartBenchHome_Wait();
        state.PauseTiming();
        loggedIn = loggedIn && gLoonUserFile[0] != 0;
        StartBench_Exit();
        state.ResumeTiming();
        if (!home) break;
    }
    HostDirFind_TestSet(nullptr);
    PlatBackend_Set(PlatHeadless_Backend());
    std::error_code failed;
    std::filesystem::remove_all(host, failed);
    if (!home) return state.SkipWithError("the program closed before it painted the home page");
    if (!loggedIn) state.SkipWithError("the program folder lacks the demo data (build the program_folder target)");
}

// Each headless start begins on an empty layer; the answers take any message
// box of the start-up.
void StartBenchHeadless_Fresh() {
    PlatHeadless_Reset();
    for (int i = 0; i < 4; i++) PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
}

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
