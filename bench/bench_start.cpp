// The program's start as the start benchmarks measure it.
#include "bench/bench_start.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "frame/host_test.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "bench/bench_folder.h"
#include "core/link.h"
#include "platform/headless/headless.h"
#include "platform/win_dialog.h"
#include "platform/win_window.h"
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
}  // namespace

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
            StartBenchDir_Take();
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

void StartBenchHeadless_Fresh() {
    PlatHeadless_Reset();
    for (int i = 0; i < 4; i++) PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
}

