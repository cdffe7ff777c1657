// Opening each page of the study-results window: the tab's release builds
// the page's working table from the personal file and paints it. The
// personal file is a learner's of long standing: 25 months of daily log
// (750 days), 10 libraries in progress, 12,000 learned words and 14,646
// syllabus words of which 3,000 are mastered. Each iteration deletes the
// page's working table first, so it is built anew as at the first showing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/bench_folder.h"
#include "core/file/base_file.h"
#include "core/hooks.h"
#include "core/link.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "library/gnaw_word.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "records/feat_window.h"
#include "records/loon_bead.h"
#include "records/loon_diet.h"
#include "records/loon_dawn.h"
#include "records/loon_rush.h"
#include "records/loon_study.h"
#include "records/loon_user.h"
#include "resources/resources.h"

namespace {

// The set-up cannot go on.
[[noreturn]] void Fail(const char* what) {
    // Callers rely on this not returning: they go on without a check of their own after it.
    fprintf(stderr, "feat_bench: %s\n", what);
    abort();
}

// A program folder for one run of BM_FeatPage_Open, removed when that function ends and its
// windows are gone. The two font files are copied in, and gBaseProgramDir is set last, with
// backslashes.
struct FeatBenchDir {
    std::string host;
    FeatBenchDir() {
        char path[] = "/tmp/qfXXXXXX";
        if (mkdtemp(path) == nullptr) Fail("no folder");
        host = path;
        for (const char* sub : {"Temp", "User", "Sentence", "Module"}) std::filesystem::create_directory(host + "/" + sub);
        for (const char* font : {"VubHChar.fon", "VubEChar.fon"})
            std::filesystem::copy_file(BenchProgram_Folder() + "/Module/" + font, host + "/Module/" + font);
        std::string program = host;
        for (char& c : program) c = c == '/' ? '\\' : c;
        snprintf(gBaseProgramDir, sizeof gBaseProgramDir, "%s", program.c_str());
    }
    ~FeatBenchDir() { std::filesystem::remove_all(host); }
};

// Writes decoded records into a table of the learner's file.
void Records_Put(const char* name, DWORD length, int count, std::string (*record)(int)) {
    // The path depends on the learner chosen at the time, so the personal file must be created and
    // gLoonUserFile set before the first call.
    char path[LOON_PATH_SIZE];
    LoonTable table;
    if (!LoonCurrPath_Take(path) || !LoonTable_Open(path, name, length, 1, &table)) Fail(name);
    // Each record goes into the slot after the last.
    for (int i = 0; i < count; i++)
        if (!LoonRecord_Write(&table, (DWORD)i, record(i).c_str()) || !LoonTableCount_Save(&table, (DWORD)i + 1))
            Fail(name);
    LoonTable_Close(&table);
}

// Brings a record to its table's exact length, with blanks at the end or by cutting; lengths count
// bytes, not characters.
std::string Padded(const char* text, size_t length) {
    std::string record = text;
    record.resize(length, ' ');
    return record;
}

std::string Day(int i) {
    char text[128];
    // Months have 30 days and years 360 here, so the 750 days run from 2022.01.01 for i = 0 to
    // 2024.01.30 for i = 749.
    snprintf(text, sizeof text, " %04d.%02d.%02d%5d%-12s%4d%4d %4d%4d%5d%4d", 2022 + i / 360, 1 + i / 30 % 12,
             1 + i % 30, 1800, "L01.vub", 1, 20, 20, 3, 160, 16);
    return Padded(text, LOON_DIET_RECORD_LEN);
}

std::string Library(int i) {
    char text[200];
    // The lessons run from 1 to 10 within volume 300, and all ten records name the same file. The
    // last field holds pieces of 15 bytes, a date and a number of five columns, of which two are
    // filled and the rest left blank.
    snprintf(text, sizeof text, " %03d%03d%-12s%-30s%4d%4d%2d%4d%4d%5d%-75s", 300, i + 1, "L01.vub", "Lesson", 40, 0, 2,
             0, 9, 600, "2024.03.01  6002024.03.02  700");
    return Padded(text, LOON_RUSH_RECORD_LEN);
}

std::string Word(int i) {
    char text[200];
    // Twenty words in a row share a date: words 0 to 19 get 2022.01.01, word 20 gets 2022.01.02,
    // and the last word, 11,999, gets 2024.06.20.
    snprintf(text, sizeof text, " %04d.%02d.%02d%4d%-30s%-30s%-40s%-10s%4d%3d", 2022 + i / 4000, 1 + i / 400 % 12,
             1 + i / 20 % 20, 0, ("word" + std::to_string(i)).c_str(), "w3:d", "意思", "", 2, 1);
    return Padded(text, LOON_BEAD_RECORD_LEN);
}

std::string Syllabus(int i) {
    char text[128];
    // The three syllabus marks take turns, 4,882 words each. The first 3,000 words get 250 and
    // stand for the mastered ones; the others get 40.
    snprintf(text, sizeof text, " %-20s%7d   %-30s%-40s", i % 3 == 0 ? "CGY" : i % 3 == 1 ? " GY" : "  Y",
             i < 3000 ? 250 : 40, ("s" + std::to_string(i)).c_str(), "词义");
    return Padded(text, DAWN_RECORD_LEN);
}

// The chosen library "L01.vub" (volume 300, lesson 1): only its stamp is read.
void Library_Make() {
    char path[300], stamp[GNAW_SING_LEN + 1];
    LinkCurr_Dir(path, "\\Sentence\\", "L01.vub");
    // The stamp must be made before it is saved, and the && chain keeps that order. Its volume 300
    // and lesson 1 are those of the first record from Library.
    if (!(GnawCreateEmpty_File(path) && GnawCreateSent_Stru(path, gGnawSentHeadStart, gGnawSentDataStart) &&
          GnawCreateWord_Stru(path, gGnawWordHeadStart, gGnawWordDataStart) && GnawMainVers_Save(path, "v1.1") &&
          GnawTinyVers_Save(path, "00") && GnawSingParts_Make('X', "260305090507", 300, 1, stamp) &&
          GnawSingSing_Save(path, stamp)))
        Fail("library");
}

// The hooks take plain functions without arguments, so the window has to be reached through a
// global.
HWND gBenchMain = nullptr;
HWND BenchMain_Take() { return gBenchMain; }
const char* Chosen() { return "L01.vub"; }

void Class_Register(const char* name, WNDPROC proc) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
}

// Indexed by page, in the order of the tabs. A name out of place would delete another page's
// table, and the timed click would no longer build its own anew.
const char* const kTable[FEAT_TABS] = {"FeatCast.tmp", "FeatDiet.tmp", "FeatRush.tmp", "FeatZoka.tmp", "FeatGaka.tmp",
                                       "FeatKaya.tmp", "FeatDuan.tmp", "FeatGage.tmp", "FeatBead.tmp"};

void BM_FeatPage_Open(benchmark::State& state) {
    int page = (int)state.range(0);
    PlatBackend_Set(PlatHeadless_Backend());
    PlatHeadless_Reset();
    Resources_Install();
    FeatBenchDir dir;
    if (!LoonUser_Create("QivUse01.dat")) Fail("personal file");
    // Records_Put finds the file through this name, so it is set after the file is created and
    // before the first table is filled.
    strcpy(gLoonUserFile, "QivUse01.dat");
    Records_Put("Diet", LOON_DIET_RECORD_LEN, 750, Day);
    Records_Put("Rush", LOON_RUSH_RECORD_LEN, 10, Library);
    Records_Put("Bead", LOON_BEAD_RECORD_LEN, 12000, Word);
    Records_Put("Dawn", DAWN_RECORD_LEN, 14646, Syllabus);
    GnawStruSite_Init();
    Library_Make();
    // Both hooks are in place before Feat_Start, so the window can ask for the chosen library and
    // the main window from its first message on.
    HookBodyJKname_Set(Chosen);
    Class_Register("FeatBenchMain", DefWindowProcA);
    Class_Register(FEAT_CLASS_NAME, FeatWindow_Proc);
    gBenchMain = CreateWindowExA(0, "FeatBenchMain", "main", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    HookMainWnd_Set(BenchMain_Take);
    if (!Feat_Start(gBenchMain)) Fail("window");
    PlatHeadless_Pump();
    char path[MAX_PATH];
    FeatTable_Path(kTable[page], path);
    // Another tab first, so the click lands on an enabled one.
    PlatHeadless_Click(gFeatWnd, 20, 90 + 37 * (page == 7 ? 6 : 7));
    for (auto _ : state) {
        // The deletion is inside the timed part, together with the click that builds and paints
        // the page.
        FileExist_Delete(path);
        // The tabs are 37 pixels apart: page 0 is clicked at y = 90 and page 8 at y = 386.
        PlatHeadless_Click(gFeatWnd, 20, 90 + 37 * page);
        state.PauseTiming();
        // Read while the measured page is still showing, before the click below changes the tab.
        state.counters["rows"] = FeatList_Total();
        // Goes back to tab 7, or to tab 6 when page 7 is measured, so that the next timed click
        // changes the page again.
        PlatHeadless_Click(gFeatWnd, 20, 90 + 37 * (page == 7 ? 6 : 7));
        state.ResumeTiming();
    }
    FeatExit_Echo();
    // The hooks are cleared before the main window is destroyed, so that they cannot hand out a
    // dead handle, and the next page's run starts without a learner.
    HookMainWnd_Set(nullptr);
    HookBodyJKname_Set(nullptr);
    DestroyWindow(gBenchMain);
    gLoonUserFile[0] = 0;
}

}  // namespace

// One run for each of the nine tabs, with a fixed five openings, so the costly set-up is not
// repeated while the library looks for an iteration count.
BENCHMARK(BM_FeatPage_Open)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->Iterations(5);
