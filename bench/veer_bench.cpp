// The reverse dictation screen's two hot paths on the headless backend,
// over a 20-word sentence of a library of 100 sentences whose words all
// have Word records: one typed character (the guess over the sentence's
// words with every likeness written, the current word moved, its marker
// and the likeness gauge redrawn) and one judged word (the verdict stored,
// its difficulty changed, the Yard record of the personal file written in
// one transaction, the word, the input line and its mark redrawn). The
// program folder's syllabus pack is installed as the program ships it, and
// the learner's syllabus-word table made from it as the login makes it.
// Each key and each tick is handled as one message, as the window's
// message loop dispatches it (platform/msg_serial.h); a judged word after
// the look at the screen's library that the main window makes before each
// key (frame/body_look.h).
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
#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "bench/bench_folder.h"
#include "core/ui/base_draw.h"
#include "core/ui/drum_edit.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "dictionary/dage_pack.h"
#include "dictionary/dage_seek.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "library/gnaw_word.h"
#include "library/wave_file.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/msg_serial.h"
#include "platform/win_gdi.h"
#include "records/dawn_level.h"
#include "records/loon_diet.h"
#include "records/loon_config.h"
#include "records/loon_study.h"
#include "records/loon_user.h"
#include "resources/resources.h"
#include "screens/dictation/veer_clock.h"
#include "screens/dictation/veer_play.h"
#include "core/base_sys.h"
#include "screens/dictation/veer_paint.h"
#include "screens/dictation/veer_rank.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spell.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_temp.h"
#include "screens/dictation/veer_yard.h"

namespace {

constexpr int kSentences = 100;
constexpr int kWords = 20;
const char* const kWordText[kWords] = {"Every", "morning", "the",   "old",      "fisherman", "walked", "down",
                                       "to",    "harbour", "with",  "his",      "grandson",  "and",    "they",
                                       "watched", "boats", "sail",  "quietly",  "past",      "lighthouse"};

struct VeerBenchDir {
    std::string host;
    VeerBenchDir() {
        host = BenchScratch_Make("/tmp/qvXXXXXX", true);
    }
    ~VeerBenchDir() { std::filesystem::remove_all(host); }
};

std::string Path(const char* sub, const char* name) {
    char path[300];
    return LinkCurr_Dir(path, sub, name);
}

void Library_Make() {
    std::string path = Path("Sentence", "Bench.vub");
    const char* p = path.c_str();
    BenchLibrary_Create(p);
    std::string sentence;
    for (const char* w : kWordText) sentence += std::string(sentence.empty() ? "" : " ") + w;
    sentence += ".";
    for (int i = 0; i < kSentences; i++) {
        GnawCurrSent_Clear();
        snprintf(gGnawSentText, sizeof gGnawSentText, "%s", sentence.c_str());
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
    // Every sentence has one clip of two seconds (the same block), so that
    // the screen's replays run.
    std::string wave = Path("Temp", "Clip.wav");
    DWORD from = 0, to = 0;
    if (!WaveCreateNone_File(wave.c_str(), 11025, 8, 1, 2000) || !WaveSaveToGnaw_Tail(p, wave.c_str(), &from, &to))
        abort();
    for (int i = 1; i <= kSentences; i++) {
        if (!GnawReadOne_Sent(p, i)) abort();
        gGnawSentWave1From = from;
        gGnawSentWave1To = to;
        if (!GnawFillOne_Sent(p, i)) abort();
    }
}

// The screen set up on sentence 50 with the dictation running, drawing
// into an 800 by 600 surface.
struct VeerBenchScreen {
    VeerBenchDir dir;
    HDC dc = nullptr;
    VeerBenchScreen() {
        PlatBackend_Set(PlatHeadless_Backend());
        PlatHeadless_Reset();
        Resources_Install();
        QivHooks_Install();
        GnawStruSite_Init();
        Dawn_Init();
        Library_Make();
        std::filesystem::copy_file(BenchProgram_Folder() + "/Module/" DAGE_PACK_NAME,
                                   dir.host + "/Module/" DAGE_PACK_NAME);
        if (!LoonUser_Create("QivUse01.dat")) abort();
        strcpy(gLoonUserFile, "QivUse01.dat");
        char user[LOON_PATH_SIZE];
        if (!LoonCurrPath_Take(user) || !LoonUserFullDawn_Sure(user)) abort();
        if (!BodyJKname_Save("Bench.vub")) abort();
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, CreateCompatibleBitmap(dc, 800, 600));
        if (!BaseLoad_Bitmap(VEER_SKIN_BMP, &gVeerSkinBmp) || !BaseLoad_Bitmap(VEER_SPRITE_BMP, &gVeerSpriteBmp))
            abort();
        gHostCurrScreen = 2;  // the background restorer is the screen's
        // The screen's start is handled in the message of the click that
        // opens it: its copies' looks are that message's.
        PlatMsgSerial_Enter();
        LoonConfigCopy_Start();  // as the screen's start makes them
        LoonLibraryKeyCopy_Start();
        DageSeekCopy_Start();
        VeerGlobal_Init();
        VeerPush_Init();
        gListOneCount = kSentences;
        VeerTempCopy_Start(VEER_RANK_NAME);
        VeerTempCopy_Start(VEER_SPOT_NAME);
        if (!VeerSentRankCreate_File() || !VeerSpotCreate_File()) abort();
        gScreenSentCurr = 50;
        int appended = 0;
        if (!LoonDietTodayLine_Sure(&appended)) abort();  // the day's record the figures go to
        VeerClock_Init(0);  // today's clock, as the screen's start restores it
        if (!VeerInto_Sent(dc, 1, 1)) abort();
        BodyLook_Start(gBodyJKname, "逆向听写");  // as the screen's start ends
        PlatMsgSerial_Leave();
    }
    ~VeerBenchScreen() {
        BodyLook_End();
        LoonConfigCopy_End();
        LoonLibraryKeyCopy_End();
        DageSeekCopy_End();
        VeerTempCopy_End();
        gHostCurrScreen = 0;
        gLoonUserFile[0] = 0;
    }
};

void Slot_Type(const char* text) {
    DrumEditSlot& slot = gDrumEditSlot[0];
    snprintf(slot.text, sizeof slot.text, "%s", text);
    slot.caret = (int)strlen(slot.text);
}

// A typed character that makes another word current each time: the text
// alternates between near spellings of two words of the sentence.
void BM_VeerTypedChar_Guess(benchmark::State& state) {
    VeerBenchScreen screen;
    const char* typed[2] = {"fishermen", "lighthuse"};
    int n = 0;
    for (auto _ : state) {
        Slot_Type(typed[n++ & 1]);
        PlatMsgSerial_Enter();
        VeerSpellGuess_Echo(screen.dc);
        PlatMsgSerial_Leave();
    }
    state.counters["current"] = gListTwoCurr;
}

// A judged word: wrong, so it stays a goal word and is judged again.
void BM_VeerJudgedWord_Wrong(benchmark::State& state) {
    VeerBenchScreen screen;
    BenchFileCalls calls;
    for (auto _ : state) {
        state.PauseTiming();
        gVeerWordJudged = 0;
        gDrumEditSlot[0].text[0] = 0;
        VeerSpellEdit_Start(screen.dc, "");
        Slot_Type("Evry");
        state.ResumeTiming();
        PlatMsgSerial_Enter();
        BenchFileCalls_Begin(&calls);
        BodyLook_Sure(nullptr, screen.dc);
        VeerSpellWord_Finish(screen.dc);
        BenchFileCalls_End(&calls);
        PlatMsgSerial_Leave();
    }
    BenchFileCalls_Set(state, calls);
    int difficulty = 0;
    VeerCurrWordHard_Read(&difficulty);
    state.counters["difficulty"] = difficulty;
}

// A judged word written right with all its records: the Yard transaction,
// the word list (Bead), today's figures (Diet), the syllabus points (Dawn:
// "Every" is a syllabus word, so its counter grows) and the redrawn panels.
// Its state goes back to 'N' (not timed) first.
void BM_VeerJudgedWord_Right(benchmark::State& state) {
    VeerBenchScreen screen;
    BenchFileCalls calls;
    for (auto _ : state) {
        state.PauseTiming();
        gVeerWordJudged = 0;
        gVeerSentDone = 0;
        VeerSpotField_Write(gListTwoCurr, VEER_SPOT_CZ_AT, 1, "N");
        VeerSpotField_Write(gListTwoCurr, VEER_SPOT_CC_AT, 2, "50");
        gDrumEditSlot[0].text[0] = 0;
        VeerSpellEdit_Start(screen.dc, "");
        Slot_Type("Every");
        state.ResumeTiming();
        PlatMsgSerial_Enter();
        BenchFileCalls_Begin(&calls);
        BodyLook_Sure(nullptr, screen.dc);
        VeerSpellWord_Finish(screen.dc);
        BenchFileCalls_End(&calls);
        PlatMsgSerial_Leave();
    }
    BenchFileCalls_Set(state, calls);
    DWORD record = 0;
    uint32_t counter = 0;
    char form[DAGE_FORM_SIZE];
    if (DageFindWordShot_Seek("Every", &record, form) && record > 0) DawnLoonDawnGive_Take(record, &counter);
    state.counters["syllabus_counter"] = counter;
}

// One step of the screen's 20 ms timer while the dictation runs: the
// replay pacing, the study clock, the auto-repeats, the marker's animation,
// the thumb and the idle check. The sentence has a clip, so the replays
// run: every interval (5 s by default) after the clip's end.
void BM_VeerTimer_Step(benchmark::State& state) {
    VeerBenchScreen screen;
    BenchFileCalls calls;
    BenchFileCalls_Begin(&calls);
    for (auto _ : state) {
        PlatHeadless_Advance(20);
        PlatMsgSerial_Enter(1);
        Veer_On_Timer(nullptr, screen.dc);
        PlatMsgSerial_Leave();
    }
    BenchFileCalls_End(&calls);
    BenchFileCalls_Set(state, calls);
    state.counters["running"] = gVeerStarted;
    state.counters["read_enabled"] = gScreenPush[VEER_PUSH_READ].Enabled;
}

// Ten seconds of a running dictation with no key: 500 ticks. Beside the
// ticks' file calls, replays counts the replays started and replay_calls
// the file calls of one replay as the screen's player makes it.
void BM_VeerTimer_TenSeconds(benchmark::State& state) {
    VeerBenchScreen screen;
    BenchFileCalls calls, replay;
    int sounds = PlatHeadless_SoundCount();
    for (auto _ : state) {
        DWORD now = 0;
        BaseGetTick_Count(&now);
        gVeerActiveTick = now;
        BenchFileCalls_Begin(&calls);
        for (int tick = 0; tick < 500; tick++) {
            PlatHeadless_Advance(20);
            PlatMsgSerial_Enter(1);
            Veer_On_Timer(nullptr, screen.dc);
            PlatMsgSerial_Leave();
        }
        BenchFileCalls_End(&calls);
    }
    state.counters["replays"] = (double)(PlatHeadless_SoundCount() - sounds) / (double)state.iterations();
    BenchFileCalls_Begin(&replay);
    VeerPlaySentWest_Wave(gScreenSentCurr);
    BenchFileCalls_End(&replay);
    BaseStopWave_Play();
    BenchFileCalls_Set(state, calls);
    state.counters["replay_calls"] = (double)replay.calls;
}

}  // namespace

BENCHMARK(BM_VeerTimer_Step)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(3);
BENCHMARK(BM_VeerTimer_TenSeconds)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VeerTypedChar_Guess)->Unit(benchmark::kMicrosecond)->Iterations(500)->Repetitions(3);
BENCHMARK(BM_VeerJudgedWord_Wrong)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
BENCHMARK(BM_VeerJudgedWord_Right)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
