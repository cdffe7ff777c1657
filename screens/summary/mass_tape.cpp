// The clips and the tape of the word summary screen.
#include "screens/summary/mass_tape.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/body_look.h"
#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "core/text.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/play_clip.h"
#include "library/wave_file.h"
#include "platform/win.h"
#include "screens/summary/mass_lull.h"
#include "screens/summary/mass_pile.h"
#include "screens/summary/mass_rank.h"
#include "screens/summary/mass_seek.h"
#include "screens/summary/mass_shell.h"
#include "screens/summary/mass_temp.h"
#include "screens/summary/mass_word.h"

// Shortest time in milliseconds between two frames of the moving tape button; MassTapeFrame_Step
// ignores calls that come sooner.
#define MASS_TAPE_FRAME_MS 120

// Each switch is read straight from the shared button table, so a press during the tape takes
// effect at the next step.
static int MassSwitch_On(int button) { return gScreenPush[button].On; }
static int MassSentOn() { return MassSwitch_On(MASS_PUSH_SENT_VOICE); }
static int MassWordOn() { return MassSwitch_On(MASS_PUSH_WORD_VOICE); }
static int MassChinOn() { return MassSwitch_On(MASS_PUSH_CHIN_VOICE); }
// The word switch without the sentence switch plays the words alone: a
// translation needs its example.
static int MassWordAlone() { return MassWordOn() && !MassSentOn(); }

// The clip of the first Word record of the library whose word is word
// (30 characters, any letter case).
static int MassWordWave_Find(const char* path, const char* word, uint32_t* start, uint32_t* end) {
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0;
    std::string words;
    if (!BaseFileOpen_READ(path, &file)) return 0;
    // The scan below walks fixed-size records, so a table of another record length counts as a
    // failure before anything is loaded.
    int ok = GnawStruData_Take(file, "Word", &count, &length) && length == GNAW_WORD_RECORD_LEN &&
             MassFile_Load(file, gGnawWordDataStart, count * length, &words);
    BaseFile_Close(file);
    char dc[GNAW_WORD_TEXT_LEN + 1];
    for (DWORD k = 0; ok && k < count; k++) {
        const char* r = words.data() + k * length;
        // The field is copied out so that it gets a terminating zero before decoding; a word may
        // fill all its characters.
        memcpy(dc, r + GNAW_WORD_DC_AT, GNAW_WORD_TEXT_LEN);
        dc[GNAW_WORD_TEXT_LEN] = 0;
        if (strncasecmp(FieldSubtractWord_Decode(dc), word, GNAW_WORD_TEXT_LEN) != 0) continue;
        WavShift_Int(r + GNAW_WORD_WAVE_AT, start, end);
        break;
    }
    // A word that is not found still gives 1 and leaves start and end as the caller set them; 0
    // means the library could not be read.
    return ok;
}

// Leaves the clip range of the current word in gGnawWordWaveFrom and gGnawWordWaveTo. No word or
// no library file gives 1 with both at 0; path may then be unwritten.
int MassWoodWave_Find(char* path) {
    gGnawWordWaveFrom = gGnawWordWaveTo = 0;
    if (gGnawWordText[0] == 0) return 1;
    if (!MassGnaw_Path(gScreenGnawFile, path) || !BaseFile_Exist(path)) return 1;
    char word[GNAW_WORD_TEXT_LEN + 1];
    // Trimming works on a copy, so the shared word text stays as it is.
    snprintf(word, sizeof word, "%s", gGnawWordText);
    TextBlankTo_Len(TextHeadBlank_Cut(word), GNAW_WORD_TEXT_LEN);
    uint32_t start = 0, end = 0;
    int ok = MassWordWave_Find(path, word, &start, &end);
    gGnawWordWaveFrom = start;
    gGnawWordWaveTo = end;
    return ok;
}

// The result tells whether the lookup worked, while played tells whether a sound started; a word
// without a clip gives 1 with played 0.
int MassWoodPlay_Wave(int* played) {
    *played = 0;
    char path[MAX_PATH] = "";
    int ok = MassWoodWave_Find(path);
    uint32_t start = gGnawWordWaveFrom, end = gGnawWordWaveTo;
    // A start of 0 means no clip, and an empty range such as 500 to 500 is not played either.
    if (ok && start != 0 && end > start && GnawWordPlay_Wave(path, start, end)) {
        gPlayClipBusy = 1;
        gPlayClipKind = PLAY_KIND_WORD;
        *played = 1;
    }
    return FuncFail_Flag(ok, "MassWoodPlay_Wave");
}

// Nonzero west plays voice 1 of the current sentence, zero plays voice 3. The result is 1 in every
// case, so callers must look at played.
int MassPlaySent_Wave(int west, int* played) {
    *played = 0;
    char path[MAX_PATH];
    if (gGnawSentNumber < 0 || !MassGnaw_Path(gScreenGnawFile, path) || !BaseFile_Exist(path)) return 1;
    int voice = west ? PLAY_KIND_VOICE1 : PLAY_KIND_VOICE3, playing = 0;
    if (GnawSentPlay_Wave(path, gGnawSentNumber + 1, voice, &playing) && playing) {
        gPlayClipKind = voice;
        gPlayClipBusy = 1;
        *played = 1;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Moving the current object

int MassWordCurr_Move(HDC dc, int item, int line) {
    int ok = gListTwoCurr >= 0 && gListTwoCurr < gListTwoCount && item >= 0 && item < gListTwoCount &&
             (line == -1 || line == 0);
    if (!ok) return FuncFail_Flag(0, "MassWordCurr_Move");
    // The old row has to be worked out before gListTwoCurr changes, or its highlight could not be
    // redrawn.
    int old = gListTwoCurr - gListTwoTop;
    gListTwoCurr = item;
    if (item >= gListTwoTop && item < gListTwoTop + MASS_WORD_ROWS) {
        MassWordOneLine_Show(dc, old, 1);
        MassWordOneLine_Show(dc, item - gListTwoTop, 1);
    } else {
        // An item outside the visible rows becomes the second row, so the word before it stays in
        // view: item 40 gives top 39, item 0 gives top 0.
        gListTwoTop = item > 0 ? item - 1 : 0;
        ListScrollTopTwo_Set();
        MassWordList_Show(dc, 1);
    }
    MassWordCurr_Change(dc, line);
    return 1;
}

// The example c made current and brought into view.
static void MassTapeSent_Take(HDC dc, int c, int west) {
    // Noted before the selection changes, since the word line needs a redraw only when the
    // selection leaves it.
    int fromWord = gScreenSentCurr == -1;
    gScreenSentCurr = c;
    gPageWestCurr = west;
    if (fromWord) MassWoodLine_Show(dc);
    MassRankCurr_Reveal(dc);
    MassSentCurr_Ready(dc);
}

// Sounds the current object without stepping on. gScreenSentCurr is -1 for the word itself and 0
// or more for an example; gPageWestCurr is 1 for the sentence and 0 for its translation.
int MassTapeCurr_Object(HDC dc, int* played) {
    *played = 0;
    int c = gScreenSentCurr, e = gPageWestCurr, n = gPageLineCount;
    if (c < -1 || c >= n) return FuncFail_Flag(0, "MassTapeCurr_Object");
    // With only words to play, a selected example gives way to its word, and the last branch below
    // then plays it.
    if (MassWordAlone() && c >= 0) {
        c = gScreenSentCurr = -1;
        MassWoodLine_Show(dc);
        MassRankCurrLine_Show(dc);
    }
    // A side whose own switch is off stays silent, which leaves played at 0 and lets
    // MassTape_Start step on.
    if (c >= 0 && !((e == 1 && !MassSentOn()) || (e == 0 && !MassChinOn()))) {
        MassRankCurr_Reveal(dc);
        MassPlaySent_Wave(e, played);
    }
    if (c == -1 && MassWordOn()) {
        if (gListTwoCurr < gListTwoTop || gListTwoCurr >= gListTwoTop + MASS_WORD_ROWS) {
            gListTwoTop = gListTwoCurr > 0 ? gListTwoCurr - 1 : 0;
            ListScrollTopTwo_Set();
            MassWordList_Show(dc, 1);
        }
        MassWoodPlay_Wave(played);
    }
    return 1;
}

enum { MASS_STEP_WORD, MASS_STEP_ENGLISH, MASS_STEP_CHIN, MASS_STEP_END };

// The kind of the next step; *advance 1 when a translation step first
// goes on to the next example.
static int MassTapeStep_Kind(int c, int e, int n, int h, int* advance) {
    int s = MassSentOn(), t = MassChinOn();
    *advance = 0;
    // Nothing is left to play under this word. With both switches on and three translated
    // examples, that is reached at c 2, e 0.
    if ((!s && !t) || MassWordAlone() || (s && (!t || !h) && e == 1 && c >= n - 1) ||
        (t && h && e == 0 && c >= n - 1))
        return MASS_STEP_WORD;
    // With both switches on, c -1 leads to sentence 0; c 0, e 1 falls through to its translation;
    // c 0, e 0 leads to sentence 1.
    if (s && c < n - 1 && (c == -1 || !t || e == 0 || !h)) return MASS_STEP_ENGLISH;
    if (t && h && ((c == -1 && !s) || (c >= 0 && c < n && e == 1))) return MASS_STEP_CHIN;
    // With translations only, the current one has been played, so the step moves to the next
    // example and stays on side 0.
    if (t && h && c >= 0 && c < n - 1 && e == 0 && !s) {
        *advance = 1;
        return MASS_STEP_CHIN;
    }
    return MASS_STEP_END;
}

int MassTapeNext_Object(HDC dc, int* finished, int* played) {
    *finished = *played = 0;
    if (!MassSentOn() && !MassWordOn() && !MassChinOn()) return 1;
    int c = gScreenSentCurr, e = gPageWestCurr, n = gPageLineCount, advance = 0;
    // The test of c comes first because -1 is the word and no example index.
    int h = c >= 0 && MassRankSentChin_Has(c);
    switch (MassTapeStep_Kind(c, e, n, h, &advance)) {
        case MASS_STEP_ENGLISH:
            MassTapeSent_Take(dc, c + 1, 1);
            MassPlaySent_Wave(1, played);
            break;
        case MASS_STEP_CHIN:
            if (advance || c == -1) {
                MassTapeSent_Take(dc, c + 1, 0);
            } else {
                // The translation belongs to the example already current, so only the side changes
                // and one line is redrawn.
                gPageWestCurr = 0;
                MassRankCurrLine_Show(dc);
            }
            MassPlaySent_Wave(0, played);
            break;
        case MASS_STEP_WORD: {
            int w = MassWordOn();
            // Line -1 starts the new word at the word itself, 0 at its first example. The last
            // word or a refused move ends the tape.
            if (gListTwoCurr >= gListTwoCount - 1 || !MassWordCurr_Move(dc, gListTwoCurr + 1, w ? -1 : 0)) {
                *finished = 1;
                break;
            }
            if (w) {
                MassWoodPlay_Wave(played);
            } else {
                gPageWestCurr = MassSentOn() ? 1 : 0;
                MassRankCurrLine_Show(dc);
                // The new word may have no examples; played then stays 0 and MassTapeSteps_Take
                // goes on.
                if (gScreenSentCurr >= 0 && gScreenSentCurr < gPageLineCount) MassPlaySent_Wave(gPageWestCurr, played);
            }
            break;
        }
        default: *finished = 1; break;
    }
    return 1;
}

// Steps until a clip plays or the tape is at its end; 1 when one plays.
static int MassTapeSteps_Take(HDC dc) {
    int finished = 0, played = 0;
    while (!played && !finished) {
        // Word, example and side are packed into one number to compare positions: word 3, example
        // 2, side 1 gives 3005, and its translation 3004.
        int before = gListTwoCurr * 1000 + gScreenSentCurr * 2 + gPageWestCurr;
        MassTapeNext_Object(dc, &finished, &played);
        // A step that moved nothing would repeat for ever.
        if (!played && before == gListTwoCurr * 1000 + gScreenSentCurr * 2 + gPageWestCurr) finished = 1;
    }
    return played;
}

// The current object is tried first, then the following ones. The tape turns on only once a clip
// plays, so a return of 0 leaves gTapeOn at 0.
int MassTape_Start(HDC dc) {
    if (gTapeOn || gScreenSentCurr < -1 || gScreenSentCurr >= gPageLineCount) return 0;
    int played = 0;
    MassTapeCurr_Object(dc, &played);
    if (!played) played = MassTapeSteps_Take(dc);
    if (!played) return 0;
    DWORD now = 0;
    BaseGetTick_Count(&now);
    gTapeFrameTick = now;
    gTapeOn = 1;
    gTapeSecond = 0;
    MassLullSecond_Show(dc);
    MassEarsPushSet_Valid(dc);
    return 1;
}

int MassTape_Timer(HWND wnd, HDC dc) {
    if (!gTapeOn) return 1;
    DWORD now = 0;
    BaseGetTick_Count(&now);
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps round to 0.
    uint32_t elapsed = now - gPlayClipStart;
    if (elapsed < gPlayClipLength) return 1;
    // Whole seconds of silence since the clip ended: a clip of 2400 ms with 5500 ms elapsed gives
    // 3, so a pause setting of 3 steps on now.
    int waited = (int)((elapsed - gPlayClipLength) / 1000);
    // The timer fires more often than the second changes, so the display is redrawn only for a new
    // value of at most two digits.
    if (waited != gTapeSecond && waited >= 0 && waited <= 99) {
        gTapeSecond = waited;
        MassLullSecond_Show(dc);
    }
    if (waited < MassLull_Value()) return 1;
    // The step sounds the next clip out of the library.
    if (!BodyLook_Step(wnd, dc)) return 0;
    if (!MassTapeSteps_Take(dc)) {
        MassTape_Stop(dc);
        return 1;
    }
    gTapeSecond = 0;
    MassLullSecond_Show(dc);
    return 1;
}

void MassTapeFrame_Step(HDC dc) {
    if (!gTapeOn) return;
    DWORD now = 0;
    BaseGetTick_Count(&now);
    if (now - gTapeFrameTick < MASS_TAPE_FRAME_MS) return;
    // The mask cycles the frames 0, 1, 2, 3 and back to 0.
    gTapeFrame = (gTapeFrame + 1) & 3;
    // The current Up state is passed on, so a button held down keeps its pressed look while it
    // moves.
    MassPushLook_Show(dc, MASS_PUSH_TAPE, gScreenPush[MASS_PUSH_TAPE].Up);
    gTapeFrameTick = now;
}

// Does nothing when the tape is off, so it may be called more than once. gTapeOn is cleared before
// the buttons are redrawn.
void MassTape_Stop(HDC dc) {
    if (!gTapeOn) return;
    if (gPlayClipBusy) BaseStopWave_Play();
    gPlayClipBusy = 0;
    gTapeOn = 0;
    MassLullSecond_Show(dc);
    MassPushOne_Show(dc, MASS_PUSH_EARS);
    MassEarsPushSet_Valid(dc);
}

// Tells whether at least one record of the word list is marked 'Y'; an empty list or a failed load
// gives 0.
int MassWordWave_Any() {
    std::string words;
    if (!MassTemp_Load(MASS_WORD_NAME, MASS_WORD_RECORD_LEN, &words)) return 0;
    for (size_t i = 0; i * MASS_WORD_RECORD_LEN < words.size(); i++)
        if (words[i * MASS_WORD_RECORD_LEN + MASS_WORD_YY_AT] == 'Y') return 1;
    return 0;
}

void MassTapePushSet_Valid(HDC dc) {
    // The word list is loaded only when words play alone, where a list without clips would leave
    // nothing to sound. The translation switch by itself does not enable the button.
    int enabled = MassWordAlone() ? MassWordWave_Any() : MassSentOn() || MassWordOn();
    MassPushEnable_Set(dc, MASS_PUSH_TAPE, enabled);
}
