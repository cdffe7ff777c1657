// What a password check of the login window costs: one Argon2id hash (a
// new verifier, or a typed pair seen for the first time), the same pair
// typed again (the kept result), and a keystroke in the password field with
// ten listed users, which must show at once and never wait for a hash.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_folder.h"
#include "core/ui/drum_edit.h"
#include "core/hooks.h"
#include "core/link.h"
#include "library/play_voice.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "platform/win_file.h"
#include "records/gate_user.h"
#include "records/gate_window.h"
#include "records/loon_code.h"
#include "records/loon_user.h"
#include "resources/resources.h"

namespace {

// A program folder with one personal file, for the whole run.
struct GateBenchDir {
    std::string host;
    GateBenchDir() {
        char path[] = "/tmp/qgXXXXXX";
        if (mkdtemp(path) == nullptr) abort();
        host = path;
        for (const char* sub : {"Temp", "User", "Module"}) std::filesystem::create_directory(host + "/" + sub);
        std::string program = host;
        for (char& c : program)
            if (c == '/') c = '\\';
        snprintf(gBaseProgramDir, sizeof gBaseProgramDir, "%s", program.c_str());
        if (!LoonUser_Create("QivUse00.dat") || !LoonGateInfo_Save("QivUse00.dat", "Li", "Secret12")) abort();
        int count = 0;
        if (!GateUserCreate_File(&count)) abort();
    }
    ~GateBenchDir() { std::filesystem::remove_all(host); }
};

GateBenchDir& Dir() {
    static GateBenchDir dir;
    return dir;
}

// One hash with a fresh salt: the cost of every check of a pair not seen
// before, and of storing a password.
void BM_GateCode_Hash(benchmark::State& state) {
    BYTE verifier[20], salt[16];
    for (auto _ : state) benchmark::DoNotOptimize(LoonGateCode_Make("Secret12", verifier, salt));
}
BENCHMARK(BM_GateCode_Hash)->Unit(benchmark::kMillisecond);

// The same typed pair again: the login list's lookup with the kept result.
void BM_GateUserFind_Again(benchmark::State& state) {
    Dir();
    char file[16];
    for (auto _ : state) benchmark::DoNotOptimize(GateUserFind_File("Li", "Secret12", file));
}
BENCHMARK(BM_GateUserFind_Again)->Unit(benchmark::kMicrosecond);

// Nine more users beside the first, and the fonts, once for the whole run.
bool Users() {
    static int made = -1;
    if (made >= 0) return made == 1;
    made = 0;
    GateBenchDir& dir = Dir();
    std::error_code failed;
    for (const char* font : {"VubHChar.fon", "VubEChar.fon", "VubCChar.fon"})
        std::filesystem::copy_file(BenchProgram_Folder() + "/Module/" + font, dir.host + "/Module/" + font, failed);
    char file[16], name[16];
    for (int i = 1; i < 10 && !failed; i++) {
        snprintf(file, sizeof file, "QivUse%02d.dat", i);
        snprintf(name, sizeof name, "User%d", i);
        if (!LoonUser_Create(file) || !LoonGateInfo_Save(file, name, "Secret12")) return false;
    }
    int count = 0;
    made = !failed && GateUserCreate_File(&count) && count == 10;
    return made == 1;
}

// The login window on the headless backend over a program folder of ten
// users, the build's fonts and the real sprite sheet, its password field
// edited with three characters typed.
struct GateWindowBench {
    HWND main = nullptr;
    bool ok = false;
    static HWND MainTake();
    GateWindowBench() {
        PlatHeadless_Reset();
        if (!Users()) return;
        Resources_Install();
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "GateBenchMain";
        RegisterClassExA(&wc);
        wc.lpfnWndProc = GateWindow_Proc;
        wc.lpszClassName = GATE_CLASS_NAME;
        RegisterClassExA(&wc);
        main = CreateWindowExA(0, "GateBenchMain", "main", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                               nullptr, nullptr);
        gBenchMain = main;
        HookMainWnd_Set(MainTake);
        gPlaySoundOn = 0;
        DrumEdit_Init();
        if (main == nullptr || !Gate_Start(main)) return;
        PlatHeadless_Pump();
        PlatHeadless_PressKey(VK_TAB);
        PlatHeadless_TypeText("Sec");
        ok = gGateEdit == 1;
    }
    ~GateWindowBench() {
        if (gGateOpen) GateExit_Echo();
        HookMainWnd_Set(nullptr);
        DestroyWindow(main);
        PlatHeadless_Pump();
    }
    static HWND gBenchMain;
};
HWND GateWindowBench::gBenchMain = nullptr;
HWND GateWindowBench::MainTake() { return gBenchMain; }

// One typed character from the key press to its echo in the field, with the
// file line and buttons answered; the backspace that makes the next
// iteration alike is not timed.
void BM_GateKeystroke_Echo(benchmark::State& state) {
    GateWindowBench bench;
    if (!bench.ok) return state.SkipWithError("no login window (build the program_folder target for its fonts)");
    for (auto _ : state) {
        PlatHeadless_TypeText("r");
        state.PauseTiming();
        PlatHeadless_PressKey(VK_BACK);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GateKeystroke_Echo)->Unit(benchmark::kMillisecond);

}  // namespace
