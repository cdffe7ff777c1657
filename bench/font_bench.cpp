// Bitmap font costs with the generated font files: a 40-character Chinese
// line in size 13 and an English sentence in Roman24, drawn and measured.
// The fonts keep no cache, so every draw opens the font file, reads each
// glyph with its own positioned read and sets each ink pixel singly.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/bench_folder.h"
#include "core/dupe_chin.h"
#include "core/dupe_font.h"
#include "core/link.h"
#include "platform/win_gdi.h"

namespace {

// 40 characters of a lesson's translation line.
const char kChineseLine[] = "我们每天早上七点起床，然后一起去学校学习英语。老师说只要坚持听写句子，进步很快。";
const char kEnglishSentence[] = "The quick brown fox jumps over the lazy dog while the children watch quietly.";

// The build's program folder, whose Module holds the generated fonts.
std::string FontBench_Module() { return BenchProgram_Folder() + "/Module"; }

// A short program folder holding copies of the fonts, and a canvas; the
// program folder of other benchmarks is given back afterwards.
struct FontBenchSetup {
    std::string host;
    char savedDir[sizeof gBaseProgramDir];
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    bool ok = false;

    FontBenchSetup() {
        std::memcpy(savedDir, gBaseProgramDir, sizeof savedDir);
        char path[] = "/tmp/qfXXXXXX";
        if (mkdtemp(path) == nullptr) return;
        host = path;
        std::error_code failed;
        std::filesystem::create_directory(host + "/Module", failed);
        const std::string module = FontBench_Module();
        for (const char* name : {"VubHChar.fon", "VubEChar.fon"}) {
            std::filesystem::copy_file(module + "/" + name, host + "/Module/" + name, failed);
        }
        std::string program = host;
        for (char& c : program) {
            if (c == '/') c = '\\';
        }
        std::snprintf(gBaseProgramDir, sizeof gBaseProgramDir, "%s", program.c_str());
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, 800, 40);
        old = SelectObject(dc, bitmap);
        ok = !failed && dc != nullptr && bitmap != nullptr;
    }
    ~FontBenchSetup() {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
        std::error_code ignored;
        if (!host.empty()) std::filesystem::remove_all(host, ignored);
        std::memcpy(gBaseProgramDir, savedDir, sizeof savedDir);
    }
};

void BM_ChineseLine13_Draw(benchmark::State& state) {
    FontBenchSetup setup;
    if (!setup.ok) return state.SkipWithError("no generated fonts (build the data_fonts target)");
    for (auto _ : state) {
        benchmark::DoNotOptimize(DupeChin13Text_Out(setup.dc, 0, 10, kChineseLine, RGB(0, 0, 0)));
    }
}
BENCHMARK(BM_ChineseLine13_Draw);

void BM_ChineseLine13_Width(benchmark::State& state) {
    FontBenchSetup setup;
    if (!setup.ok) return state.SkipWithError("no generated fonts (build the data_fonts target)");
    for (auto _ : state) benchmark::DoNotOptimize(DupeChin13Text_Width(setup.dc, kChineseLine));
}
BENCHMARK(BM_ChineseLine13_Width);

void BM_EnglishSentenceRoman24_Draw(benchmark::State& state) {
    FontBenchSetup setup;
    if (!setup.ok) return state.SkipWithError("no generated fonts (build the data_fonts target)");
    for (auto _ : state) {
        benchmark::DoNotOptimize(DupeRoman24Text_Out(setup.dc, 0, 10, kEnglishSentence, RGB(0, 0, 0)));
    }
}
BENCHMARK(BM_EnglishSentenceRoman24_Draw);

void BM_EnglishSentenceRoman24_Width(benchmark::State& state) {
    FontBenchSetup setup;
    if (!setup.ok) return state.SkipWithError("no generated fonts (build the data_fonts target)");
    for (auto _ : state) benchmark::DoNotOptimize(DupeRoman24Text_Width(setup.dc, kEnglishSentence));
}
BENCHMARK(BM_EnglishSentenceRoman24_Width);

}  // namespace
