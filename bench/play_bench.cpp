// The clip player: from the request to play a sentence's voice to the
// sound handed to the audio queue. The library, the temporary clip file and
// the play all go through the program's own layers; the SDL2 backend runs
// with SDL's dummy drivers (the development machine has no audio device),
// so what is measured ends where SDL's audio queue takes the converted
// samples.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/link.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "library/play_clip.h"
#include "library/wave_file.h"
#include "platform/backend.h"

// A program folder under /tmp with one library whose sentence 1 has a
// voice-1 clip of seconds of 22050 Hz 16-bit mono; empty on failure.
static std::string PlayBench_Library(const char* host, int seconds) {
    for (const char* sub : {"Module", "Sentence", "Temp", "User"}) std::filesystem::create_directories(std::string(host) + "/" + sub);
    std::string program = host;
    for (char& c : program)
        if (c == '/') c = '\\';
    snprintf(gBaseProgramDir, sizeof gBaseProgramDir, "%s", program.c_str());
    GnawStruSite_Init();
    std::string path = program + "\\Sentence\\Bench.vub", wave = program + "\\Temp\\Rec.wav";
    DWORD bytes = 44100u * (DWORD)seconds;
    char stamp[GNAW_SING_LEN + 1];
    DWORD start = 0, end = 0;
    bool ok = GnawCreateEmpty_File(path.c_str()) &&
              GnawCreateSent_Stru(path.c_str(), gGnawSentHeadStart, gGnawSentDataStart) &&
              GnawCreateWord_Stru(path.c_str(), gGnawWordHeadStart, gGnawWordDataStart) &&
              GnawTinyVers_Save(path.c_str(), "00") && GnawSingParts_Make('X', "260305090507", 900, 1, stamp) &&
              GnawSingSing_Save(path.c_str(), stamp) && WaveCreateNone_File(wave.c_str(), 22050, 16, 1, 1000u * (DWORD)seconds);
    ok = ok && WaveSaveToGnaw_Tail(path.c_str(), wave.c_str(), &start, &end) && end - start + 1 == bytes + 32;
    strcpy(gGnawSentText, "A sentence to listen to.");
    gGnawSentWave1From = start;
    gGnawSentWave1To = end;
    ok = ok && GnawFillOne_Sent(path.c_str(), 1) && GnawFillRec_Num(path.c_str(), "Sent", 1);
    return ok ? path : std::string();
}

static void PlayBench_Run(benchmark::State& state, PlatBackend* backend) {
    if (backend == nullptr) {
        state.SkipWithError("backend cannot start");
        return;
    }
    PlatBackend_Set(backend);
    char host[] = "/tmp/qbXXXXXX";
    if (mkdtemp(host) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::string path = PlayBench_Library(host, (int)state.range(0));
    if (path.empty()) state.SkipWithError("library not made");
    for (auto _ : state) {
        int playing = 0;
        if (!GnawSentPlay_Wave(path.c_str(), 1, 1, &playing) || !playing) {
            state.SkipWithError("clip did not start");
            break;
        }
        gPlayClipBusy = 0;
    }
    state.SetLabel(backend->name);
    std::filesystem::remove_all(host);
    PlatBackend_Set(PlatHeadless_Backend());
}

static void BM_SentenceClip_ToSdlQueue(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    PlayBench_Run(state, PlatSdl_Backend());
}

static void BM_SentenceClip_Headless(benchmark::State& state) { PlayBench_Run(state, PlatHeadless_Backend()); }

BENCHMARK(BM_SentenceClip_ToSdlQueue)->Arg(1)->Arg(5)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SentenceClip_Headless)->Arg(1)->Arg(5)->Arg(15)->Unit(benchmark::kMillisecond);
