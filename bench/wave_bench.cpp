// The clip editor's two hot paths on the headless backend, over a minute of
// 44.1 kHz 16-bit stereo: one second of scrolling (the waveform table
// refilled from 15 seconds of the file, the marks renewed, the page of 600
// columns drawn) and one step of a drag (the moving end, the marks, the
// columns between and the position).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/qiv_main.h"
#include "bench/bench_folder.h"
#include "core/link.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "resources/resources.h"
#include "screens/maintenance/wave_form.h"
#include "screens/maintenance/wave_window.h"

namespace {

struct WaveBenchDir {
    std::string host;
    WaveBenchDir() {
        host = BenchScratch_Make("/tmp/qwXXXXXX", true, "Sound");
    }
    ~WaveBenchDir() { std::filesystem::remove_all(host); }
};

void Le(std::string* s, uint32_t v, int n) {
    for (int i = 0; i < n; i++) s->push_back((char)(v >> (8 * i)));
}

// A minute of a swinging tone, 44.1 kHz 16-bit stereo.
void Sound_Write(const std::string& hostPath) {
    const uint32_t bytes = 44100 * 4 * 60;
    std::string s = "RIFF";
    Le(&s, bytes + 36, 4);
    s += "WAVEfmt ";
    Le(&s, 16, 4), Le(&s, 1, 2), Le(&s, 2, 2), Le(&s, 44100, 4), Le(&s, 176400, 4), Le(&s, 4, 2), Le(&s, 16, 2);
    s += "data";
    Le(&s, bytes, 4);
    for (uint32_t i = 0; i < bytes / 4; i++) {
        int v = (int)((i % 441) * 140) - 30000;
        Le(&s, (uint32_t)v, 2), Le(&s, (uint32_t)-v, 2);
    }
    std::ofstream(hostPath, std::ios::binary) << s << '\x1A';
}

struct WaveBenchEditor {
    WaveBenchDir dir;
    HDC dc = nullptr;
    WaveBenchEditor() {
        PlatBackend_Set(PlatHeadless_Backend());
        PlatHeadless_Reset();
        Resources_Install();
        QivClass_Register(GetModuleHandleA(nullptr));
        Sound_Write(dir.host + "/Sound/minute.wav");
        if (!Wave_Start(nullptr, 0, 0)) abort();
        PlatHeadless_Pump();
        char path[300];
        PlatHeadless_AnswerPush(PLAT_MODAL_OPENFILE, IDOK, LinkCurr_Dir(path, "\\Sound\\", "minute.wav"));
        if (!WaveFile_Load(gWaveWnd) || gWaveSecondCount != 60) abort();
        dc = GetDC(gWaveWnd);
    }
    ~WaveBenchEditor() {
        ReleaseDC(gWaveWnd, dc);
        Wave_End();
    }
};

WaveBenchEditor& Editor() {
    static WaveBenchEditor editor;
    return editor;
}

void BM_WaveScroll_OneSecond(benchmark::State& state) {
    HDC dc = Editor().dc;
    for (auto _ : state) {
        gWaveSecondTop = gWaveSecondTop == 20 ? 21 : 20;
        WaveTop_Show(dc);
    }
    state.counters["top"] = gWaveSecondTop;
}

void BM_WaveDrag_OneStep(benchmark::State& state) {
    HDC dc = Editor().dc;
    WaveDrag_Start(dc, WAVE_LEFT + 200, WAVE_MIDDLE);
    int column = 300;
    for (auto _ : state) {
        column = column == 300 ? 301 : 300;
        WaveDrag_Move(dc, WAVE_LEFT + column, WAVE_MIDDLE);
    }
    WaveDrag_End(dc);
    state.counters["ready"] = gWaveDragReady;
}

}  // namespace

BENCHMARK(BM_WaveScroll_OneSecond)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
BENCHMARK(BM_WaveDrag_OneStep)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(3);
