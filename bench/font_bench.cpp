// Bitmap font costs with the generated font files: a 40-character Chinese
// line in size 13 and an English sentence in Roman24, drawn and measured,
// and a page of 40 such lines. The font files are held in memory after
// their first use; each draw still looks at the file's size and time. A
// line's floor is the same line drawn from glyphs already unpacked in
// memory, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "core/ui/dupe_chin.h"
#include "core/file/base_file.h"
#include "core/ui/dupe_font.h"
#include "core/ui/dupe_table.h"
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

// A glyph unpacked once, with where it stands on the line.
struct FontBenchGlyph {
    int x;
    int width;
    unsigned char bits[400];
};

// The Chinese line's glyphs in size 13 (every character of it is double-byte).
std::vector<FontBenchGlyph> FontBench_ChineseGlyphs() {
    std::vector<FontBenchGlyph> glyphs;
    char path[80];
    HANDLE file = INVALID_HANDLE_VALUE;
    LinkCurr_Dir(path, "\\Module\\", "VubHChar.fon");
    if (!BaseFileOpen_READ(path, &file)) abort();
    int base = 0, bytes = 0, columns = 0, w = 0;
    DupeFontMoldCoor_Take(13, &base);
    DupeFontMoldByte_Take(13, 1, &bytes, &columns);
    for (const unsigned char* c = (const unsigned char*)kChineseLine; c[0] != 0 && c[1] != 0; c += 2) {
        FontBenchGlyph glyph = {w, columns, {}};
        DupeFontMold_Read(file, (DWORD)(base + DupeChinWide_Record(c[0], c[1]) * bytes), glyph.bits, 13, bytes);
        glyphs.push_back(glyph);
        w += columns;
    }
    BaseFile_Close(file);
    return glyphs;
}

// The English sentence's glyphs in Roman24, placed by their shifts and
// narrowings as the font draws them.
std::vector<FontBenchGlyph> FontBench_EnglishGlyphs() {
    std::vector<FontBenchGlyph> glyphs;
    char path[80];
    HANDLE file = INVALID_HANDLE_VALUE;
    LinkCurr_Dir(path, "\\Module\\", "VubEChar.fon");
    if (!BaseFileOpen_READ(path, &file)) abort();
    const int font = DupeEngFont_Find("Roman24");
    int w = 0;
    for (const unsigned char* c = (const unsigned char*)kEnglishSentence; *c != 0; c++) {
        const int width = DupeEngWidth_Take(font, *c);
        FontBenchGlyph glyph = {w - DupeEngShift_Take(font, *c), width, {}};
        DupeRoman24One_Read(file, *c, glyph.bits);
        glyphs.push_back(glyph);
        w += width - DupeEngNarrow_Take(font, *c);
    }
    BaseFile_Close(file);
    return glyphs;
}

void FontBench_ChineseFloor(HDC dc, const std::vector<FontBenchGlyph>& glyphs) {
    int bytes = 0, columns = 0;
    DupeFontMoldByte_Take(13, 1, &bytes, &columns);
    for (const FontBenchGlyph& g : glyphs) DupeFontMold_Show(dc, g.x, 10, g.bits, 13, bytes, columns, RGB(0, 0, 0));
}

void FontBench_EnglishFloor(HDC dc, const std::vector<FontBenchGlyph>& glyphs) {
    for (const FontBenchGlyph& g : glyphs) DupeRoman24_Show(dc, g.x, 10, g.bits, g.width, RGB(0, 0, 0));
}

void BM_ChineseLine13_Draw(benchmark::State& state) {
    FontBenchSetup setup;
    if (!setup.ok) return state.SkipWithError("no generated fonts (build the data_fonts target)");
    const std::vector<FontBenchGlyph> glyphs = FontBench_ChineseGlyphs();
    const double start = BenchCpu_Seconds();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DupeChin13Text_Out(setup.dc, 0, 10, kChineseLine, RGB(0, 0, 0)));
    }
    BenchFloor_Set(state, BenchCpu_Seconds() - start, [&] { FontBench_ChineseFloor(setup.dc, glyphs); });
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
    const std::vector<FontBenchGlyph> glyphs = FontBench_EnglishGlyphs();
    const double start = BenchCpu_Seconds();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DupeRoman24Text_Out(setup.dc, 0, 10, kEnglishSentence, RGB(0, 0, 0)));
    }
    BenchFloor_Set(state, BenchCpu_Seconds() - start, [&] { FontBench_EnglishFloor(setup.dc, glyphs); });
}
BENCHMARK(BM_EnglishSentenceRoman24_Draw);

// A page of 40 lines as the reading screen draws one: English sentences
// and their Chinese translations in turn.
void BM_Page40Lines_Draw(benchmark::State& state) {
    FontBenchSetup setup;
    if (!setup.ok) return state.SkipWithError("no generated fonts (build the data_fonts target)");
    for (auto _ : state) {
        for (int line = 0; line < 40; line += 2) {
            benchmark::DoNotOptimize(DupeRoman24Text_Out(setup.dc, 0, 10, kEnglishSentence, RGB(0, 0, 0)));
            benchmark::DoNotOptimize(DupeChin13Text_Out(setup.dc, 0, 10, kChineseLine, RGB(0, 0, 0)));
        }
    }
}
BENCHMARK(BM_Page40Lines_Draw)->Unit(benchmark::kMillisecond);

void BM_EnglishSentenceRoman24_Width(benchmark::State& state) {
    FontBenchSetup setup;
    if (!setup.ok) return state.SkipWithError("no generated fonts (build the data_fonts target)");
    for (auto _ : state) benchmark::DoNotOptimize(DupeRoman24Text_Width(setup.dc, kEnglishSentence));
}
BENCHMARK(BM_EnglishSentenceRoman24_Width);

}  // namespace
