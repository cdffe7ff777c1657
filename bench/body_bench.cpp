// Moving to the next title on screen 1, the library choice screen, as the
// Down key does it: the rows read again from the working tables, the
// frames, number, information and path lines repainted, and across a
// volume's border also the volume rows, cover, credits and the titles'
// marks. Fourteen libraries in seven volumes, the filter unticked, on the
// headless backend. Then the screen's entry over 300, 800 and 1,000
// libraries: again over an unchanged folder, and after one library came or
// went.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "screens/choice/body_head.h"
#include "frame/body_jkname.h"
#include "screens/choice/body_screen.h"
#include "frame/host_face.h"
#include "frame/host_test.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "core/file/base_file.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_new.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "platform/headless/headless.h"
#include "records/loon_config.h"
#include "records/loon_user.h"
#include "resources/resources.h"
#include "bench/bench_folder.h"

namespace {

// The program folder of the build (beside bench/); QIV_PROGRAM_DIR overrides it.
std::string BodyBench_Module() {
    if (const char* dir = std::getenv("QIV_PROGRAM_DIR")) return std::string(dir) + "/Module";
    char exe[4096] = {};
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "";
    return std::filesystem::path(exe).parent_path().parent_path().string() + "/program/Module";
}

int BodyBenchDir_Keep() { return 1; }

void BodyBench_Need(bool ok, const char* what) {
    if (ok) return;
    fprintf(stderr, "body_bench: %s failed\n", what);
    abort();
}

// Twenty sentences written into the library at path as the text import
// writes each one: a whole record with no clips, then the count.
int BodyBenchSentences_Fill(const char* path) {
    int ok = 1;
    for (int n = 1; ok && n <= 20; n++) {
        GnawCurrSent_Clear();
        snprintf(gGnawSentText, sizeof gGnawSentText, "Sentence %d of the benchmark.", n);
        snprintf(gGnawSentChin, sizeof gGnawSentChin, "基准的第%d句。", n);
        gGnawSentNumber = n - 1;
        ok = GnawFillOne_Sent(path, n) && GnawFillRec_Num(path, "Sent", (DWORD)n);
    }
    GnawCurrSent_Clear();
    return ok && GnawWhole_Test(path);
}

// A program folder with the fonts, one user and fourteen libraries, and
// the main window with screen 1 open, for the whole run.
struct BodyBenchScreen {
    std::string host;
    HWND wnd = nullptr;
    BodyBenchScreen() {
        char path[] = "/tmp/qbXXXXXX";
        BodyBench_Need(mkdtemp(path) != nullptr, "the program folder");
        host = path;
        for (const char* sub : {"Temp", "User", "Module", "Sentence"}) std::filesystem::create_directory(host + "/" + sub);
        for (const char* font : {"VubHChar.fon", "VubEChar.fon"})
            std::filesystem::copy_file(BodyBench_Module() + "/" + font, host + "/Module/" + font);
        std::string program = host;
        for (char& c : program)
            if (c == '/') c = '\\';
        snprintf(gBaseProgramDir, sizeof gBaseProgramDir, "%s", program.c_str());
        PlatHeadless_Reset();
        Resources_Install();
        QivHooks_Install();
        HostDirFind_TestSet(BodyBenchDir_Keep);
        HINSTANCE instance = GetModuleHandleA(nullptr);
        QivClass_Register(instance);
        // The late start-up stays queued: only the screen is measured, on
        // what the late start-up would have made ready.
        BodyBench_Need(QivWindow_Create(instance, SW_SHOWNORMAL), "the main window");
        wnd = gQivMainWnd;
        HDC dc = GetDC(wnd);
        BodyBench_Need(LoonUser_Create("QivUse00.dat"), "the personal file");
        snprintf(gLoonUserFile, sizeof gLoonUserFile, "QivUse00.dat");
        Libraries_Make();
        BodyBench_Need(LoonConfig_Save("[选课本册]", "Off") && BodyJKname_Save("V101L1.vub") &&
                           HostCreateBook_Face(dc) && HostLoadBook_Face(dc, gBodyJKname),
                       "the chosen library");
        gHostCurrScreen = 1;
        BodyBench_Need(Body_Start(wnd, dc) && gListOneCount == 14, "screen 1");
        ReleaseDC(wnd, dc);
    }
    static void Libraries_Make() {
        char list[MAX_PATH];
        GnawFoodFile_Path(list);
        std::string model = std::string(gBaseProgramDir) + "\\Sentence\\Zzmodel.vub";
        BodyBench_Need(GnawFoodCreate_File(list) && GnawCreateNew_File(model.c_str()) &&
                           BodyBenchSentences_Fill(model.c_str()),
                       "the model library");
        for (int i = 0; i < 14; i++) {
            char name[16], english[40], stamp[GNAW_SING_LEN + 1];
            snprintf(name, sizeof name, "V%dL%d.vub", 101 + i / 2, 1 + i % 2);
            snprintf(english, sizeof english, "Library %d of the benchmark", i + 1);
            std::string path = std::string(gBaseProgramDir) + "\\Sentence\\" + name;
            BodyBench_Need(BaseFile_Copy(model.c_str(), path.c_str()) &&
                               GnawSingParts_Make('X', "260305090507", 101 + i / 2, 1 + i % 2, stamp) &&
                               GnawSingSing_Save(path.c_str(), stamp) &&
                               GnawGwjmBasePara_Save(path.c_str(), "英文标题", english) &&
                               GnawGwjmBasePara_Save(path.c_str(), "主编", "林一 [总主编]") &&
                               GnawGwjmBasePara_Save(path.c_str(), "编辑制作", "Orvanta"),
                           "a library");
        }
        BodyBench_Need(BaseFile_Delete(model.c_str()) && GnawFood_Sure(1), "the library list");
    }
    ~BodyBenchScreen() { std::filesystem::remove_all(host); }
};

BodyBenchScreen& Screen() {
    static BodyBenchScreen screen;
    return screen;
}

// Down from title from, then Up back to it: two title changes per round.
void BodyTitle_Move(benchmark::State& state, int from) {
    HWND wnd = Screen().wnd;
    HDC dc = GetDC(wnd);
    while (gListTwoCurr > from) BodyHeadKey_Move(dc, VK_UP);
    while (gListTwoCurr < from) BodyHeadKey_Move(dc, VK_DOWN);
    for (auto _ : state) {
        BodyHeadKey_Move(dc, VK_DOWN);
        BodyHeadKey_Move(dc, VK_UP);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    ReleaseDC(wnd, dc);
}

// Titles 0 and 1 are one volume's; titles 1 and 2 lie in two volumes.
void BM_BodyNextTitle_SameVolume(benchmark::State& state) { BodyTitle_Move(state, 0); }
void BM_BodyNextTitle_NextVolume(benchmark::State& state) { BodyTitle_Move(state, 1); }
BENCHMARK(BM_BodyNextTitle_SameVolume)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BodyNextTitle_NextVolume)->Unit(benchmark::kMillisecond);

// ---- the entry over many libraries ----

// The extra libraries are one model library cut behind its sentence records
// (what the list and the screen read of a library lies there), each given a
// stamp of its own so that the list sorts them.
#define BODY_BENCH_MODEL_LEN (GNAW_SENT_DATA_AT + 20 * GNAW_SENT_RECORD_LEN)

std::string BodyBenchExtra_Path(int i) {
    char name[16];
    snprintf(name, sizeof name, "E%04d.vub", i);
    return std::string(gBaseProgramDir) + "\\Sentence\\" + name;
}

// Library i of the extras: volume 200 + i / 100, lesson 1 + i % 100.
void BodyBenchExtra_Make(const std::string& model, int i) {
    std::string path = BodyBenchExtra_Path(i);
    char stamp[GNAW_SING_LEN + 1];
    BodyBench_Need(BaseFile_Copy(model.c_str(), path.c_str()) &&
                       GnawSingParts_Make('X', "260305090507", 200 + i / 100, 1 + i % 100, stamp) &&
                       GnawSingSing_Save(path.c_str(), stamp),
                   "an extra library");
}

// The folder holds total libraries: the fourteen and total - 14 extras.
void BodyBenchLibraries_Have(int total) {
    static int have = 0;
    std::string model = std::string(gBaseProgramDir) + "\\Temp\\Zzmodel.vub";
    if (have < total - 14) {
        std::string full = model + ".full";
        BodyBench_Need(GnawCreateNew_File(full.c_str()) && BodyBenchSentences_Fill(full.c_str()) &&
                           GnawGwjmBasePara_Save(full.c_str(), "英文标题", "An extra library of the benchmark"),
                       "the model library");
        BodyBench_Need(BaseFile_Exist(full.c_str()), "the model library");
        HANDLE file = INVALID_HANDLE_VALUE;
        static char head[BODY_BENCH_MODEL_LEN + 1];
        BodyBench_Need(BaseFileOpen_READ(full.c_str(), &file) && BaseFileBYTE_Read(file, 0, head, BODY_BENCH_MODEL_LEN),
                       "the model's head");
        BaseFile_Close(file);
        BodyBench_Need(BaseFile_Delete(full.c_str()) && BaseFile_Create(model.c_str()) &&
                           BaseFileOpen_READ_WRITE(model.c_str(), &file),
                       "the cut model");
        for (DWORD at = 0; at < BODY_BENCH_MODEL_LEN; at += 60000) {
            DWORD n = BODY_BENCH_MODEL_LEN - at < 60000 ? BODY_BENCH_MODEL_LEN - at : 60000;
            BodyBench_Need(BaseFileWrite_BYTE(file, at, head + at, n), "the cut model");
        }
        BaseFile_Close(file);
        for (; have < total - 14; have++) BodyBenchExtra_Make(model, have);
        BaseFile_Delete(model.c_str());
    }
    for (; have > total - 14; have--) BodyBench_Need(BaseFile_Delete(BodyBenchExtra_Path(have - 1).c_str()), "an extra");
}

void BodyBench_FirstChoose() {
    char path[MAX_PATH], record[GNAW_FOOD_RECORD_LEN + 1];
    GnawFoodFile_Path(path);
    HANDLE list = INVALID_HANDLE_VALUE;
    BodyBench_Need(BaseFileOpen_READ(path, &list) && GnawFoodRecord_Read(list, 1, record), "the list's first library");
    BaseFile_Close(list);
    record[GNAW_FOOD_JK_AT + GNAW_FOOD_JK_LEN] = 0;
    char* end = record + GNAW_FOOD_JK_AT + GNAW_FOOD_JK_LEN;
    while (end > record + GNAW_FOOD_JK_AT && end[-1] == ' ') *--end = 0;
    snprintf(gBodyJKname, sizeof gBodyJKname, "%.12s", record + GNAW_FOOD_JK_AT);
}

// One entry of screen 1 from the home page, as the frame's switch makes it.
void BodyBench_Enter(HWND wnd, HDC dc) {
    gHostCurrScreen = 1;
    BodyBench_Need(Body_Start(wnd, dc), "screen 1");
}

void BodyBench_Leave(HWND wnd, HDC dc) {
    BodyBench_Need(Body_End(wnd, dc), "the end of screen 1");
    gHostCurrScreen = -1;
}

// Entries over range(0) libraries; with added set, before each one a
// library comes or goes (the list must follow it).
void BodyEntry_Run(benchmark::State& state, bool added) {
    HWND wnd = Screen().wnd;
    HDC dc = GetDC(wnd);
    int total = (int)state.range(0);
    BodyBench_Leave(wnd, dc);
    BodyBenchLibraries_Have(total);
    // Beyond 800 libraries the chosen one may be among those the list
    // leaves out: the list's first library is chosen for the run.
    BodyBench_Need(GnawFood_Sure(0), "the library list");
    BodyBench_FirstChoose();
    // The first entry after the folder changed, unmeasured: the list follows.
    BodyBench_Enter(wnd, dc);
    BodyBench_Leave(wnd, dc);
    std::string model = std::string(gBaseProgramDir) + "\\Temp\\Zzadded.vub";
    BodyBench_Need(BaseFile_Copy(BodyBenchExtra_Path(0).c_str(), model.c_str()), "the added library");
    std::string addedPath = BodyBenchExtra_Path(9999);
    double cpu = 0;
    for (auto _ : state) {
        if (added) {
            state.PauseTiming();
            if (BaseFile_Exist(addedPath.c_str()))
                BodyBench_Need(BaseFile_Delete(addedPath.c_str()), "the added library gone");
            else
                BodyBench_Need(BaseFile_Copy(model.c_str(), addedPath.c_str()), "the added library");
            state.ResumeTiming();
        }
        double before = BenchCpu_Seconds();
        BodyBench_Enter(wnd, dc);
        cpu += BenchCpu_Seconds() - before;
        state.PauseTiming();
        BodyBench_Leave(wnd, dc);
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000 / (double)state.iterations());
    state.counters["libraries"] = total;
    if (BaseFile_Exist(addedPath.c_str())) BaseFile_Delete(addedPath.c_str());
    BaseFile_Delete(model.c_str());
    // The other benchmarks of this file find the screen open over the fourteen.
    BodyBenchLibraries_Have(14);
    snprintf(gBodyJKname, sizeof gBodyJKname, "V101L1.vub");
    BodyBench_Enter(wnd, dc);
    ReleaseDC(wnd, dc);
}

void BM_BodyEntry_Again(benchmark::State& state) { BodyEntry_Run(state, false); }
void BM_BodyEntry_Added(benchmark::State& state) { BodyEntry_Run(state, true); }
BENCHMARK(BM_BodyEntry_Again)->Arg(300)->Arg(800)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BodyEntry_Added)->Arg(300)->Arg(800)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
