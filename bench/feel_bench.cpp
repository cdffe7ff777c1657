// The reading screen's two hot paths on the headless backend over a library
// of 1,000 sentences with word records: Page Down (the next page laid out
// into "FeelList.tmp", its word spots built and filled from the library,
// the page drawn, and both positions stored in the personal file; once
// with the stores and once without), and the first start's scan of the
// line-count cache over every sentence. Each Page Down is handled as one
// message, as the window's message loop dispatches it (platform/msg_serial.h),
// after the look at the screen's library that the main window makes before
// each key (frame/body_look.h).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "frame/body_jkname.h"
#include "frame/body_look.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "bench/bench_folder.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "library/gnaw_word.h"
#include "platform/backend.h"
#include "platform/msg_serial.h"
#include "platform/headless/headless.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "records/dawn_level.h"
#include "records/loon_config.h"
#include "records/loon_user.h"
#include "resources/resources.h"
#include "screens/reading/feel_hold.h"
#include "screens/reading/feel_mark.h"
#include "screens/reading/feel_move.h"
#include "screens/reading/feel_page.h"
#include "screens/reading/feel_push.h"
#include "screens/reading/feel_shell.h"
#include "screens/reading/feel_spot.h"

namespace {

constexpr int kSentences = 1000;
constexpr int kWords = 6;
const char* const kWordText[kWords] = {"Every", "morning", "the", "fisherman", "walked", "down"};

struct FeelBenchDir {
    std::string host;
    FeelBenchDir() {
        host = BenchScratch_Make("/tmp/qfXXXXXX", true);
    }
    ~FeelBenchDir() { std::filesystem::remove_all(host); }
};

std::string Path(const char* sub, const char* name) {
    char path[300];
    return LinkCurr_Dir(path, sub, name);
}

// Sentences of one or two English lines and a translation, six words of
// each with a Word record.
void Library_Make() {
    std::string path = Path("Sentence", "Bench.vub");
    const char* p = path.c_str();
    BenchLibrary_Create(p);
    for (int i = 0; i < kSentences; i++) {
        GnawCurrSent_Clear();
        snprintf(gGnawSentText, sizeof gGnawSentText, "%s",
                 i % 2 ? "Every morning the fisherman walked down to the harbour."
                       : "Every morning the fisherman walked down to the harbour with his grandson, and they "
                         "watched the boats sail quietly past the lighthouse.");
        snprintf(gGnawSentChin, sizeof gGnawSentChin, "每天早上老渔夫都和孙子走到港口，静静地看船驶过灯塔。");
        gGnawSentNumber = i;
        if (!GnawFillOne_Sent(p, i + 1)) abort();
        for (int w = 0; w < kWords; w++) {
            GnawCurrWord_Clear();
            gGnawWordSentNumber = i;
            gGnawWordPlace = w;
            snprintf(gGnawWordText, sizeof gGnawWordText, "%s", kWordText[w]);
            snprintf(gGnawWordChin, sizeof gGnawWordChin, "n. 词义");
            if (!GnawWordNext_Save(p)) abort();
        }
    }
    GnawFillRec_Num(p, "Sent", kSentences);
}

// The screen's state at its start, drawing into an 800 by 600 surface.
struct FeelBenchScreen {
    FeelBenchDir dir;
    HDC dc = nullptr;
    std::string library;
    FeelBenchScreen() {
        PlatBackend_Set(PlatHeadless_Backend());
        PlatHeadless_Reset();
        Resources_Install();
        QivHooks_Install();
        GnawStruSite_Init();
        Dawn_Init();
        Library_Make();
        library = Path("Sentence", "Bench.vub");
        if (!LoonUser_Create("QivUse01.dat")) abort();
        strcpy(gLoonUserFile, "QivUse01.dat");
        if (!BodyJKname_Save("Bench.vub")) abort();
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, CreateCompatibleBitmap(dc, 800, 600));
        if (!BaseLoad_Bitmap(FEEL_SKIN_BMP, &gFeelSkinBmp) || !BaseLoad_Bitmap(FEEL_SPRITE_BMP, &gFeelSpriteBmp))
            abort();
        gHostCurrScreen = 3;
        LoonConfigCopy_Start();  // as the screen's start makes them
        FeelHold_Start();
        gScreenPageX = FEEL_PAGE_X;
        gScreenPageY = FEEL_PAGE_Y;
        FeelPush_Init();
        gListOneCount = kSentences;
        gListOneTop = gScreenSentCurr = 0;
        gPageWestCurr = 1;
        if (!FeelSentRankCreate_File() || !FeelSpotCreate_File() || !FeelMarkCreate_File()) abort();
        FeelSentPage_Scan(dc, library.c_str());
        if (!FeelSentRank_Ready(dc, 0)) abort();
        BodyLook_Start(gBodyJKname, "读来读去");  // as the screen's start ends
    }
    ~FeelBenchScreen() {
        BodyLook_End();
        FeelSentLines_Free();
        LoonConfigCopy_End();
        FeelHold_End();
        gHostCurrScreen = 0;
        gLoonUserFile[0] = 0;
    }
};

// Page Down from the first sentence on; near the end of the library the
// page goes back to the start (not timed).
void FeelPageDown_Run(benchmark::State& state, FeelBenchScreen& screen) {
    BenchFileCalls calls;
    for (auto _ : state) {
        if (gListOneTop > kSentences - 20) {
            state.PauseTiming();
            FeelPageStart_Move(screen.dc, 0, 0);
            state.ResumeTiming();
        }
        PlatMsgSerial_Enter();
        BenchFileCalls_Begin(&calls);
        BodyLook_Sure(nullptr, screen.dc);
        FeelPageKey_Echo(nullptr, screen.dc, VK_NEXT, 1);
        BenchFileCalls_End(&calls);
        PlatMsgSerial_Leave();
    }
    BenchFileCalls_Set(state, calls);
    state.counters["lines"] = gPageLineCount;
}

void BM_FeelPageDown(benchmark::State& state) {
    FeelBenchScreen screen;
    FeelPageDown_Run(state, screen);
}

// The same without the two settings stores (nobody logged in): the page's
// own work, layout, word spots and drawing.
void BM_FeelPageDown_PageOnly(benchmark::State& state) {
    FeelBenchScreen screen;
    gLoonUserFile[0] = 0;
    FeelPageDown_Run(state, screen);
}

// The first start's scan: every sentence's cache bytes blank (not timed).
void BM_FeelCacheScan_Fresh(benchmark::State& state) {
    FeelBenchScreen screen;
    for (auto _ : state) {
        state.PauseTiming();
        HANDLE file;
        if (!BaseFileOpen_READ_WRITE(screen.library.c_str(), &file)) abort();
        for (DWORD n = 1; n <= kSentences; n++) {
            DWORD at = 0;
            if (!GnawRecord_At(file, 1, n, 0, &at) || !BaseFileWrite_BYTE(file, at + GNAW_SENT_CHS_AT, "  ", 2)) abort();
        }
        BaseFile_Close(file);
        state.ResumeTiming();
        FeelSentPage_Scan(screen.dc, screen.library.c_str());
    }
}

}  // namespace

BENCHMARK(BM_FeelPageDown)->Unit(benchmark::kMillisecond)->Iterations(150)->Repetitions(3);
BENCHMARK(BM_FeelPageDown_PageOnly)->Unit(benchmark::kMillisecond)->Iterations(150)->Repetitions(3);
BENCHMARK(BM_FeelCacheScan_Fresh)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
