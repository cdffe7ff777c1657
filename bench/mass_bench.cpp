// The word summary screen's hot paths on the headless backend, over 300 (800,
// 1,000) libraries of 40 sentences with 8 word records each (96,000 occurrences
// of 10,000 distinct words at 300): the whole aggregation of every library in
// the library list (the aggregate button's action, the first word's page
// included), a re-sort of the 10,000 words (by word ending, then back by word),
// and a new current word (its examples found, both page tables built and the
// page drawn). The program's list of libraries keeps at most 800, so of 1,000
// libraries the screen lists and gathers the first 800.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "bench/bench_folder.h"
#include "core/ui/base_draw.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "library/gnaw_word.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/win_dialog.h"
#include "platform/win_gdi.h"
#include "records/loon_user.h"
#include "resources/resources.h"
#include "screens/summary/mass_gnaw.h"
#include "screens/summary/mass_lull.h"
#include "screens/summary/mass_pile.h"
#include "screens/summary/mass_shell.h"
#include "screens/summary/mass_word.h"

namespace {

constexpr int kSentences = 40;
constexpr int kWords = 8;         // word records per sentence
constexpr int kDistinct = 10000;  // distinct words over all libraries

struct MassBenchDir {
    std::string host;
    MassBenchDir() {
        host = BenchScratch_Make("/tmp/qmXXXXXX", true);
        GnawFoodCreate_File(Path("Temp", GNAW_FOOD_NAME).c_str());
    }
    ~MassBenchDir() { std::filesystem::remove_all(host); }
    static std::string Path(const char* sub, const char* name) {
        char path[300];
        return LinkCurr_Dir(path, sub, name);
    }
};

// Word id as letters only ("baaa" ...), so no word moves to the list's end.
std::string Word_Text(int id) {
    std::string text;
    for (int k = 0; k < 4; k++, id /= 26) text += (char)('a' + id % 26);
    return text;
}

// The first library with its sentences; the others are copies of it with
// words of their own.
void Libraries_Make(const std::string& host, int libraries) {
    std::string first = MassBenchDir::Path("Sentence", "M001.vub");
    const char* p = first.c_str();
    BenchLibrary_Create(p, 1);
    for (int s = 0; s < kSentences; s++) {
        GnawCurrSent_Clear();
        snprintf(gGnawSentText, sizeof gGnawSentText, "The words of sentence %d come one after another here.", s);
        snprintf(gGnawSentChin, sizeof gGnawSentChin, "第%d句的词一个接一个。", s);
        gGnawSentNumber = s;
        if (!GnawFillOne_Sent(p, s + 1)) abort();
    }
    GnawFillRec_Num(p, "Sent", kSentences);
    for (int l = 0; l < libraries; l++) {
        char name[16];
        snprintf(name, sizeof name, "M%03d.vub", l + 1);
        std::string path = MassBenchDir::Path("Sentence", name);
        if (l > 0) {
            std::filesystem::copy_file(host + "/Sentence/M001.vub", host + "/Sentence/" + name);
            char stamp[GNAW_SING_LEN + 1];
            GnawSingParts_Make('X', "260305090507", 300, l + 1, stamp);
            GnawSingSing_Save(path.c_str(), stamp);
        }
        int n = 0;
        for (int s = 0; s < kSentences; s++)
            for (int w = 0; w < kWords; w++) {
                GnawCurrWord_Clear();
                gGnawWordSentNumber = s;
                gGnawWordPlace = w;
                int id = (int)(((long)((l * kSentences + s) * kWords + w) * 7919) % kDistinct);
                snprintf(gGnawWordText, sizeof gGnawWordText, "%s", Word_Text(id).c_str());
                snprintf(gGnawWordChin, sizeof gGnawWordChin, "n. 词义%d", id % 3);
                if (!GnawFillOne_Word(path.c_str(), ++n)) abort();
            }
        GnawFillRec_Num(path.c_str(), "Word", (DWORD)n);
    }
    if (!GnawFood_Sure(1)) abort();
}

// Screen 4's state with every library ticked, drawing into an 800 by 600
// surface.
struct MassBenchScreen {
    MassBenchDir dir;
    HDC dc = nullptr;
    int libraries = 0;
    double firstMs = -1;  // CPU time of the screen's first summary
    explicit MassBenchScreen(int count) : libraries(count) {
        PlatBackend_Set(PlatHeadless_Backend());
        PlatHeadless_Reset();
        Resources_Install();
        QivHooks_Install();
        GnawStruSite_Init();
        Libraries_Make(dir.host, libraries);
        if (!LoonUser_Create("QivUse01.dat")) abort();
        strcpy(gLoonUserFile, "QivUse01.dat");
        if (!BodyJKname_Save("M001.vub")) abort();
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, CreateCompatibleBitmap(dc, 800, 600));
        if (!BaseLoad_Bitmap(MASS_SKIN_BMP, &gMassBackBmp) || !BaseLoad_Bitmap(MASS_SPRITE_BMP, &gMassSpriteBmp))
            abort();
        gHostCurrScreen = 4;  // the background restorer is the screen's
        MassSite_Init();
        MassPush_Init();
        MassLull_Init();
        // From so many libraries on the screen warns once, and goes on.
        if (libraries >= MASS_GNAW_MANY) PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        if (!MassGnaw_Ready(dc) || !MassGnawFull_Echo(dc)) abort();
    }
    ~MassBenchScreen() {
        gHostCurrScreen = 0;
        gLoonUserFile[0] = 0;
    }
};

// One screen at a time, over the number of libraries asked; its folder
// (gigabytes of libraries) goes with it, at the latest when the run ends.
MassBenchScreen* gMassScreen = nullptr;

void MassScreen_Drop() {
    delete gMassScreen;
    gMassScreen = nullptr;
}

MassBenchScreen* Screen(int libraries = 300) {
    if (gMassScreen != nullptr && gMassScreen->libraries == libraries) return gMassScreen;
    static const int dropped = std::atexit(MassScreen_Drop);
    (void)dropped;
    MassScreen_Drop();
    gMassScreen = new MassBenchScreen(libraries);
    return gMassScreen;
}

// The argument: the number of libraries in the folder; every row of the
// library list is ticked, and the figures count the rows gathered.
void BM_MassPile_Libraries(benchmark::State& state) {
    MassBenchScreen* screen = Screen((int)state.range(0));
    const double start = BenchCpu_Seconds();
    for (auto _ : state) {
        const double before = BenchCpu_Seconds();
        MassPilePush_Echo(nullptr, screen->dc);
        if (screen->firstMs < 0) screen->firstMs = (BenchCpu_Seconds() - before) * 1000;
    }
    const double seconds = BenchCpu_Seconds() - start;
    const int gathered = gListOneCount;
    // The first summary of a screen takes its memory fresh, the later ones
    // the memory the screen keeps.
    state.counters["first_cpu_ms"] = screen->firstMs;
    state.counters["libraries"] = gathered;
    state.counters["words"] = gListTwoCount;
    state.counters["occurrences"] = (double)(gathered * kSentences * kWords);
    // Linear growth keeps this the same for every number of libraries.
    const double perPile = seconds * 1000 / (double)state.iterations();
    state.counters["cpu_ms_per_100_libraries"] = gathered > 0 ? perPile * 100 / gathered : 0;
}

void BM_MassWordSort_10000Words(benchmark::State& state) {
    MassBenchScreen* screen = Screen();
    if (gListTwoCount == 0) MassPilePush_Echo(nullptr, screen->dc);
    int n = 0;
    for (auto _ : state) {
        // By word ending and back by word: each iteration one re-sort.
        MassPushRadio_Pick(screen->dc, n++ % 2 == 0 ? MASS_PUSH_BY_END : MASS_PUSH_BY_WORD);
        MassWordSortPush_Echo(nullptr, screen->dc);
    }
    state.counters["words"] = gListTwoCount;
}

void BM_MassWordCurr_Change(benchmark::State& state) {
    MassBenchScreen* screen = Screen();
    if (gListTwoCount == 0) MassPilePush_Echo(nullptr, screen->dc);
    int n = 0;
    for (auto _ : state) {
        gListTwoCurr = 100 + n++ % 2;
        MassWordCurr_Change(screen->dc, 0);
    }
    state.counters["examples"] = gPageLineCount;
}

}  // namespace

// The 300-library screen serves the three benchmarks before the pile of
// 1,000 libraries makes its own.
BENCHMARK(BM_MassWordSort_10000Words)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(BM_MassWordCurr_Change)->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(3);
BENCHMARK(BM_MassPile_Libraries)->Arg(300)->Arg(800)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
