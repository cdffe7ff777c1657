// Moving to the next title on screen 1, the library choice screen, as the
// Down key does it: the rows read again from the working tables, the
// frames, number, information and path lines repainted, and across a
// volume's border also the volume rows, cover, credits and the titles'
// marks. Fourteen libraries in seven volumes, the filter unticked, on the
// headless backend.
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
#include "core/base_file.h"
#include "core/link.h"
#include "core/list_scroll.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_new.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "platform/headless/headless.h"
#include "records/loon_config.h"
#include "records/loon_user.h"
#include "resources/resources.h"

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
        BodyBench_Need(GnawFoodCreate_File(list) && GnawCreateNew_File(model.c_str()), "the model library");
        for (int i = 0; i < 14; i++) {
            char name[16], english[40], stamp[GNAW_SING_LEN + 1];
            snprintf(name, sizeof name, "V%dL%d.vub", 101 + i / 2, 1 + i % 2);
            snprintf(english, sizeof english, "Library %d of the benchmark", i + 1);
            std::string path = std::string(gBaseProgramDir) + "\\Sentence\\" + name;
            BodyBench_Need(BaseFile_Copy(model.c_str(), path.c_str()) &&
                               GnawSingParts_Make('X', "260305090507", 101 + i / 2, 1 + i % 2, stamp) &&
                               GnawSingSing_Save(path.c_str(), stamp) && GnawFillRec_Num(path.c_str(), "Sent", 20) &&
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

}  // namespace
