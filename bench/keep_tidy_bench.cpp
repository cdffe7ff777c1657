// The maintenance menu's two long library jobs on the headless backend:
// removing unreferenced audio from a library of 30 MB of kept clips and
// 10 MB of dust, and importing a sentence text of 1,000 sentences into an
// empty library.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "bench/bench_folder.h"
#include "core/ui/base_draw.h"
#include "core/link.h"
#include "library/gnaw_file.h"
#include "library/gnaw_new.h"
#include "library/gnaw_sent.h"
#include "library/wave_file.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/win_gdi.h"
#include "resources/resources.h"
#include "screens/maintenance/keep_pour.h"
#include "screens/maintenance/keep_shell.h"
#include "screens/maintenance/keep_tidy.h"

namespace {

constexpr int kClips = 300;            // 300 clips of about 100 KB: 30 MB kept
constexpr DWORD kClipMs = 9070;        // 100,000 bytes at 11025 bytes a second
// At 11025 bytes a second, 951 s come to 10,484,775 bytes, just under 10 × 1048576.
constexpr DWORD kDustMs = 951000;      // one block of about 10 MB no record refers to

// Both benchmarks build this first: it gives them a scratch program folder, the headless backend
// and a canvas to draw on. The library is known by two paths, library in the program's backslash
// form and Host() for the std::filesystem calls, and both must name the same file.
struct KeepTidyBench {
    std::string host;
    HDC dc = nullptr;
    char library[300] = "";
    KeepTidyBench() {
        host = BenchScratch_Make("/tmp/qtXXXXXX", true);
        PlatBackend_Set(PlatHeadless_Backend());
        PlatHeadless_Reset();
        Resources_Install();
        QivHooks_Install();
        GnawStruSite_Init();
        dc = CreateCompatibleDC(nullptr);
        // A fresh memory DC holds only a 1×1 bitmap, so a screen-sized one is selected before
        // anything draws.
        SelectObject(dc, CreateCompatibleBitmap(dc, 800, 600));
        if (!BaseLoad_Bitmap(KEEP_BACK_BMP, &gKeepBackBmp) || !BaseLoad_Bitmap(KEEP_SPRITE_BMP, &gKeepSpriteBmp))
            abort();
        gHostCurrScreen = 5;
        snprintf(gScreenGnawFile, sizeof gScreenGnawFile, "Bench.vub");
        LinkCurr_Dir(library, "\\Sentence\\", "Bench.vub");
    }
    // The screen number is global and outlives the struct, so it goes back to 0 for the benchmarks
    // that follow.
    ~KeepTidyBench() {
        gHostCurrScreen = 0;
        std::filesystem::remove_all(host);
    }
    std::string Host(const char* name) { return host + "/Sentence/" + name; }
};

// A clip of ms milliseconds appended to the library.
void Clip_Append(const char* library, DWORD ms, DWORD* start, DWORD* end) {
    char wave[300];
    LinkCurr_Dir(wave, "\\Temp\\", "clip.wav");
    if (!WaveCreateNone_File(wave, 11025, 8, 1, ms) || !WaveSaveToGnaw_Tail(library, wave, start, end)) abort();
}

void BM_KeepTidy_Rewrite(benchmark::State& state) {
    KeepTidyBench bench;
    if (!GnawCreateNew_File(bench.library)) abort();
    for (int i = 0; i < kClips; i++) {
        GnawCurrSent_Clear();
        snprintf(gGnawSentText, sizeof gGnawSentText, "Sentence %d of the benchmark.", i);
        gGnawSentNumber = i;
        DWORD start = 0, end = 0;
        // The clip goes in before its record, because the record carries the clip's range.
        Clip_Append(bench.library, kClipMs, &start, &end);
        gGnawSentWave1From = start;
        gGnawSentWave1To = end;
        // Records are numbered from 1, while gGnawSentNumber counts from 0.
        if (!GnawFillOne_Sent(bench.library, i + 1)) abort();
        // The dust follows clip 150, with 149 kept clips behind it. Its range lands in start and
        // end after the record was written, so no sentence points to it.
        if (i == kClips / 2) Clip_Append(bench.library, kDustMs, &start, &end);
    }
    GnawFillRec_Num(bench.library, "Sent", kClips);
    // The tidy changes the library itself, so each pass starts from this untouched copy; otherwise
    // only the first would find dust to remove.
    std::filesystem::copy_file(bench.Host("Bench.vub"), bench.Host("Bench.old"));
    size_t before = std::filesystem::file_size(bench.Host("Bench.vub"));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(bench.Host("Bench.old"), bench.Host("Bench.vub"),
                                   std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        int blanked = 0;
        if (!KeepTidyGnaw_Build(bench.dc, bench.library, &blanked)) abort();
    }
    state.counters["MB_before"] = (double)before / 1048576;
    // The restore runs at the start of a pass, so after the loop the file is still the last tidied
    // one. The kept clips alone make about 28.6 here.
    state.counters["MB_after"] = (double)std::filesystem::file_size(bench.Host("Bench.vub")) / 1048576;
}
BENCHMARK(BM_KeepTidy_Rewrite)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_KeepPour_Import(benchmark::State& state) {
    KeepTidyBench bench;
    std::string text;
    // Each sentence takes two lines, the English and then its translation.
    for (int i = 0; i < 1000; i++)
        text += "Sentence " + std::to_string(i) + " tells the learner what the old fisherman saw.\r\n"
                "老渔夫每天早上都走到港口。\r\n";
    std::string textHost = bench.host + "/Temp/pour.txt";
    FILE* f = fopen(textHost.c_str(), "wb");
    if (f == nullptr || fwrite(text.data(), 1, text.size(), f) != text.size()) abort();
    fclose(f);
    char textPath[300];
    LinkCurr_Dir(textPath, "\\Temp\\", "pour.txt");
    for (auto _ : state) {
        state.PauseTiming();
        // The library is made anew outside the timing, so no pass imports on top of the last one's
        // 1,000 sentences.
        std::filesystem::remove(bench.Host("Bench.vub"));
        if (!GnawCreateNew_File(bench.library)) abort();
        state.ResumeTiming();
        if (!KeepPourSentText_Execute(bench.dc, textPath, "Bench.vub")) abort();
    }
}
BENCHMARK(BM_KeepPour_Import)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
