// The program's start on the headless backend: from creating the main
// window to its first complete paint of the home page, the late start-up
// (checks, configuration, upgrades, default login, library choice, report
// card) included. Runs on a copy of the build's program folder in a short
// temporary folder (QIV_PROGRAM_DIR names another program folder).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/host_test.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "core/link.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/win_dialog.h"
#include "platform/win_file.h"
#include "records/loon_user.h"
#include "resources/resources.h"

namespace {

std::string StartBench_Program() {
    if (const char* dir = std::getenv("QIV_PROGRAM_DIR")) return dir;
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return std::string();
    exe[n] = 0;
    return std::filesystem::path(exe).parent_path().parent_path().string() + "/program";
}

char gStartBenchDir[sizeof gBaseProgramDir];
int StartBenchDir_Take() {
    std::memcpy(gBaseProgramDir, gStartBenchDir, sizeof gStartBenchDir);
    return 1;
}

void BM_StartToHomePage(benchmark::State& state) {
    char path[] = "/tmp/qsXXXXXX";
    if (mkdtemp(path) == nullptr) return state.SkipWithError("no temporary folder");
    const std::string host = path;
    std::error_code failed;
    std::filesystem::copy(StartBench_Program(), host, std::filesystem::copy_options::recursive, failed);
    std::string program = host;
    for (char& c : program)
        if (c == '/') c = '\\';
    std::snprintf(gStartBenchDir, sizeof gStartBenchDir, "%s", program.c_str());
    PlatBackend_Set(PlatHeadless_Backend());
    Resources_Install();
    QivHooks_Install();
    HostDirFind_TestSet(StartBenchDir_Take);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    bool loggedIn = true;
    for (auto _ : state) {
        state.PauseTiming();
        PlatHeadless_Reset();
        for (int i = 0; i < 4; i++) PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        state.ResumeTiming();
        QivClass_Register(instance);
        QivWindow_Create(instance, SW_SHOWNORMAL);
        PlatHeadless_Pump();
        state.PauseTiming();
        loggedIn = loggedIn && gLoonUserFile[0] != 0;
        if (gQivMainWnd != nullptr && IsWindow(gQivMainWnd)) DestroyWindow(gQivMainWnd);
        PlatHeadless_Pump();
        state.ResumeTiming();
    }
    HostDirFind_TestSet(nullptr);
    std::filesystem::remove_all(host, failed);
    if (!loggedIn) state.SkipWithError("the program folder lacks the demo data (build the program_folder target)");
}
BENCHMARK(BM_StartToHomePage)->Unit(benchmark::kMillisecond);

}  // namespace
