// The maintenance screen's page key that lays the page out again, on the
// headless backend: a library of 100 sentences, each with a translation of
// five lines, so that every page holds as many lines as fit; Page Down on
// the page's last sentence and Page Up on its first each lay the page out
// from a new first sentence into "KeepList.tmp" and draw it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "frame/host_frame.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "bench/bench_folder.h"
#include "core/ui/base_draw.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/win_gdi.h"
#include "resources/resources.h"
#include "screens/maintenance/keep_list.h"
#include "screens/maintenance/keep_shell.h"

namespace {

constexpr int kSentences = 100;

struct KeepBenchDir {
    std::string host;
    KeepBenchDir() {
        host = BenchScratch_Make("/tmp/qkXXXXXX", true);
    }
    ~KeepBenchDir() { std::filesystem::remove_all(host); }
};

void Library_Make() {
    char path[300];
    LinkCurr_Dir(path, "Sentence", "Bench.vub");
    BenchLibrary_Create(path);
    for (int i = 0; i < kSentences; i++) {
        GnawCurrSent_Clear();
        snprintf(gGnawSentText, sizeof gGnawSentText, "Every morning the old fisherman walked down to the harbour.");
        snprintf(gGnawSentChin, sizeof gGnawSentChin, "%s",
                 "每天早上老渔夫都和孙子一起走到港口，静静地看着一条又一条的船慢慢驶过灯塔，"
                 "直到太阳升得很高，海面上闪着金色的光，他们才慢慢地走回家去吃早饭。"
                 "饭后老人修补渔网，孩子在一旁听他讲年轻时出海打鱼遇到风浪的故事，"
                 "讲到高兴处两个人都笑了起来，院子里的小狗也跟着叫个不停。");
        gGnawSentNumber = i;
        if (!GnawFillOne_Sent(path, i + 1)) abort();
    }
    GnawFillRec_Num(path, "Sent", kSentences);
}

struct KeepBenchScreen {
    KeepBenchDir dir;
    HDC dc = nullptr;
    KeepBenchScreen() {
        PlatBackend_Set(PlatHeadless_Backend());
        PlatHeadless_Reset();
        Resources_Install();
        QivHooks_Install();
        GnawStruSite_Init();
        Library_Make();
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, CreateCompatibleBitmap(dc, 800, 600));
        if (!BaseLoad_Bitmap(KEEP_BACK_BMP, &gKeepBackBmp) || !BaseLoad_Bitmap(KEEP_SPRITE_BMP, &gKeepSpriteBmp))
            abort();
        gHostCurrScreen = 5;  // the background restorer is the screen's
        KeepState_Init();
        KeepPushTable_Ready();
        snprintf(gScreenGnawFile, sizeof gScreenGnawFile, "Bench.vub");
        gListOneCount = kSentences;
        gScreenSentCurr = 50;
        if (!KeepListCreate_Temp() || !KeepListPage_Fill(dc, 50)) abort();
        gListOneTop = 50;
    }
    ~KeepBenchScreen() { gHostCurrScreen = 0; }
};

// Page Down from the page's last sentence and Page Up from its first, in
// turn: each lays the page out again from its new first sentence.
void BM_KeepPageKey_Relayout(benchmark::State& state) {
    KeepBenchScreen screen;
    int last = 0, complete = 0;
    KeepListPage_End(&last, &complete);
    gScreenSentCurr = complete ? last : last - 1;
    int key = VK_NEXT;
    for (auto _ : state) {
        KeepListKey_Move(screen.dc, key);
        key = key == VK_NEXT ? VK_PRIOR : VK_NEXT;
        if (key == VK_NEXT) {
            // Back on the last sentence shown fully, so the next Page Down
            // lays out again.
            KeepListPage_End(&last, &complete);
            gScreenSentCurr = complete ? last : last - 1;
        }
    }
    state.counters["lines"] = gPageLineCount;
}
BENCHMARK(BM_KeepPageKey_Relayout)->Unit(benchmark::kMillisecond);

}  // namespace
