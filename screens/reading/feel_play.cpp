// Reading playback: single plays, line clicks, continuous reading, voices
// and the footer.
#include "screens/reading/feel_play.h"

#include <cstdio>

#include "frame/body_look.h"
#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/base_draw.h"
#include "core/base_sys.h"
#include "core/ui/draw_rect.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/play_clip.h"
#include "library/play_voice.h"
#include "platform/win_file.h"
#include "records/loon_config.h"
#include "screens/reading/feel_daub.h"
#include "screens/reading/feel_mark.h"
#include "screens/reading/feel_move.h"
#include "screens/reading/feel_page.h"
#include "screens/reading/feel_push.h"
#include "screens/reading/feel_shell.h"
#include "screens/reading/feel_slider.h"
#include "screens/reading/feel_spot.h"

// Plays clips of the current part: sentence gScreenSentCurr on its English or translation side, as
// gPageWestCurr says. The play button, voice switches, line clicks and the continuous reading
// timer lead to FeelWaveKind_Take, which picks the voice, and FeelPlaySent_Wave, which starts the
// clip and notes it in gPlayClipKind, gPlayClipSent and gPlayClipBusy. Later presses read those
// three to decide between stopping and playing. The voice choice and the footer use the sentence
// record last loaded, so a new sentence needs its record loaded before either is asked.
static DWORD gFeelTapeQuietTick = 0;

static int FeelPush_On(int entry) { return gScreenPush[entry].On; }

// The result says whether the record holds the clip; kind is written even when that is 0. On the
// English side with neither voice switch on, kind stays 3; with both on, the second voice wins
// because it is tested last. A clip needs both From and To nonzero.
int FeelWaveKind_Take(int* kind) {
    *kind = 3;
    if (gPageWestCurr) {
        if (FeelPush_On(FEEL_PUSH_VOICE_MAIN)) *kind = 1;
        // The second voice also for a library that has only that one.
        if (FeelPush_On(FEEL_PUSH_VOICE_SECOND)) *kind = 2;
    }
    if (!FeelSentCurr_Inside()) return 0;
    if (*kind == 1) return gGnawSentWave1From != 0 && gGnawSentWave1To != 0;
    if (*kind == 2) return gGnawSentWave2From != 0 && gGnawSentWave2To != 0;
    return gGnawSentWave3From != 0 && gGnawSentWave3To != 0;
}

// A result of 1 means the kind was valid, not that sound started; gPlayClipBusy tells that. The
// number counts from 1 but gPlayClipSent from 0: number 5 stores 4, which compares directly with
// gScreenSentCurr.
int FeelPlaySent_Wave(HDC dc, int number, int kind) {
    char path[MAX_PATH];
    if (kind < 1 || kind > 3) return FuncFail_Report(0, "FeelPlaySent_Wave");
    int playing = 0;
    if (FeelGnaw_Path(path) && GnawSentPlay_Wave(path, number, kind, &playing) && playing) {
        gPlayClipKind = kind;
        gPlayClipSent = number - 1;
        gPlayClipBusy = 1;
        FeelPushOne_Show(dc, FEEL_PUSH_PLAY);
    }
    return 1;
}

void FeelPlayPushSet_Valid(HDC dc) {
    int kind = 0;
    FeelPushSet_Valid(dc, FEEL_PUSH_PLAY, !gTapeOn && FeelWaveKind_Take(&kind));
}

// Plays the current part in the chosen voice; 1 when a clip of it exists.
static int FeelCurrPart_Play(HDC dc) {
    int kind = 0;
    if (!FeelWaveKind_Take(&kind)) return 0;
    FeelPlaySent_Wave(dc, gScreenSentCurr + 1, kind);
    return 1;
}

// A press during a clip just stops it. In a pause of continuous reading no clip is busy, so the
// press ends the run and plays the part once. The busy flag is copied first, so the second test
// sees the state at the press.
void FeelPlayPush_Echo(HDC dc) {
    if (!FeelSentCurr_Inside()) return;
    int playing = gPlayClipBusy;
    if (gTapeOn || playing) FeelPlay_Stop(dc);
    if (playing) return;
    FeelPageCurr_Show(dc);
    FeelCurrPart_Play(dc);
}

int FeelTapeSent_Play(HDC dc) {
    int started = FeelCurrPart_Play(dc) && gPlayClipBusy;
    // Counted even when no clip started, so a part without one uses up its repeats and
    // FeelTape_Timer can move on.
    gTapeReadCount++;
    FeelTapeCount_Show(dc);
    return started;
}

void FeelTapeQuiet_Note() {
    DWORD now = 0;
    BaseGetTick_Count(&now);
    gFeelTapeQuietTick = now;
}

// Expects gScreenSentCurr to be the new sentence already. The record is read before the footer is
// painted, because FeelSentFoot_Paint takes the word count and clip times from it.
void FeelSentCurr_Take(HDC dc) {
    char path[MAX_PATH];
    FeelSentCurr_Modify();
    if (FeelGnaw_Path(path)) GnawReadOne_Sent(path, gScreenSentCurr + 1);
    FeelSentFoot_Paint(dc);
    FeelConfig_Save(FEEL_SAVE_SENT);
}

// The underline and the word marks after a change of the current part.
static void FeelCurrMarks_Show(HDC dc) {
    FeelPageUnder_Paint(dc);
    FeelSpotPage_Show(dc, 0);
}

int FeelTapeNext_Sent(HDC dc) {
    if (!FeelSentCurr_Inside()) return 0;
    if (gPageWestCurr && FeelPush_On(FEEL_PUSH_EAST_VOICE)) {
        gPageWestCurr = 0;
        FeelCurrMarks_Show(dc);
        return 1;
    }
    int c = gScreenSentCurr;
    // The range ends at gListThreeCount - 1. With top 3 and count 6, sentence 3 goes to 4 and 4 to
    // 5; from 5, or from a sentence before 3, the loop switch leads to 3, and without it the
    // reading ends.
    if (c >= gListThreeTop && c < gListThreeCount - 1)
        gScreenSentCurr = c + 1;
    else if (FeelPush_On(FEEL_PUSH_LOOP))
        gScreenSentCurr = gListThreeTop;
    else
        return 0;
    gPageWestCurr = 1;
    FeelSentCurr_Take(dc);
    if (FeelSentPage_IsIn(gListOneTop, gScreenSentCurr))
        FeelCurrMarks_Show(dc);
    else
        FeelPageCurr_Show(dc);
    return 1;
}

int FeelTape_Timer(HWND wnd, HDC dc) {
    if (!gTapeOn) return 1;
    DWORD now = 0;
    BaseGetTick_Count(&now);
    int read = FeelRead_Take(), gap = FeelGap_Take();
    // With read count 0 nothing plays: each part stays for the interval
    // from when it became current.
    DWORD start = read == 0 ? gFeelTapeQuietTick : gPlayClipStart;
    DWORD length = read == 0 ? 0 : gPlayClipLength;
    // Unsigned subtraction stays right when the tick counter wraps past zero. The next test must
    // come before elapsed - length, which would wrap to a huge pause while the clip still runs.
    DWORD elapsed = now - start;
    if (elapsed < length) return 1;
    // Whole seconds since the clip ended. With a 4000 ms clip and a gap of 3, 5500 ms after the
    // start gives 1 and the wait goes on; 7000 ms gives 3 and the step is taken.
    int seconds = (int)((elapsed - length) / 1000);
    if (seconds != gTapeSecond && seconds >= 0 && seconds <= 99 && seconds <= gap) {
        gTapeSecond = seconds;
        FeelTapeSecond_Show(dc);
    }
    if (seconds < gap) return 1;
    // The step plays from the library or stores the sentence it moves to.
    if (!BodyLook_Step(wnd, dc)) return 0;
    if (gTapeReadCount < read) {
        FeelTapeSent_Play(dc);
        return 1;
    }
    FeelWordPop_Close(wnd, dc);
    if (!FeelTapeNext_Sent(dc)) {
        FeelPlay_Stop(dc);
        return 1;
    }
    // Reset for each part, so English and translation get their full repeats separately. It comes
    // before the play below, which counts itself and leaves the count at 1.
    gTapeReadCount = 0;
    FeelTapeQuiet_Note();
    if (read > 0)
        FeelTapeSent_Play(dc);
    else
        gPlayClipBusy = 0;
    FeelDaubAgain_Start(dc);
    return 1;
}

// ---------------------------------------------------------------------------
// Voices

// Makes a part current, shows it and plays it.
static void FeelVoicePart_Play(HDC dc, int west) {
    gPageWestCurr = west;
    if (FeelSentPage_IsIn(gListOneTop, gScreenSentCurr))
        FeelCurrMarks_Show(dc);
    else
        FeelPageCurr_Show(dc);
    FeelCurrPart_Play(dc);
}

static int FeelClipKind_Plays(int kind) { return gPlayClipBusy && gPlayClipKind == kind; }

void FeelWestVoice_Echo(HDC dc) {
    if (!FeelSentCurr_Inside()) return;
    int shown = 0;
    if (FeelPush_On(FEEL_PUSH_WEST_VOICE)) {
        FeelMark_Take(gScreenSentCurr + 1, 1, &shown);
        if (!FeelPush_On(FEEL_PUSH_WEST_HIDE) || shown) FeelVoicePart_Play(dc, 1);
    } else if ((FeelClipKind_Plays(1) || FeelClipKind_Plays(2)) && gPlayClipSent == gScreenSentCurr) {
        FeelPlay_Stop(dc);
    }
}

void FeelEastVoice_Echo(HDC dc) {
    if (!FeelSentCurr_Inside()) return;
    int shown = 0;
    if (FeelPush_On(FEEL_PUSH_EAST_VOICE)) {
        FeelMark_Take(gScreenSentCurr + 1, 2, &shown);
        if (!FeelPush_On(FEEL_PUSH_EAST_HIDE) || shown) FeelVoicePart_Play(dc, 0);
    } else if (FeelClipKind_Plays(3)) {
        FeelPlay_Stop(dc);
    }
}

// Expects the entry to be On already. It is disabled so that a second click cannot switch it off,
// while the other voice becomes the one that can be pressed.
void FeelWaveName_Choose(HDC dc, int entry) {
    int other = entry == FEEL_PUSH_VOICE_MAIN ? FEEL_PUSH_VOICE_SECOND : FEEL_PUSH_VOICE_MAIN;
    gScreenPush[entry].Enabled = 0;
    FeelPushOne_Show(dc, entry);
    if (gScreenPush[other].On) {
        gScreenPush[other].On = 0;
        gScreenPush[other].Enabled = 1;
        FeelPushOne_Show(dc, other);
    }
    FeelArrow_Set();
    LoonConfig_Save("[初习音名钮数]", entry == FEEL_PUSH_VOICE_MAIN ? "7" : "8");
    // The old clip stops first: with gPlayClipBusy still set, FeelPlayPush_Echo at the end would
    // take its call as a stop and not play the new voice.
    FeelPlay_Stop(dc);
    FeelPlayPushSet_Valid(dc);
    FeelTapePushSet_Valid(dc);
    FeelSentFoot_Paint(dc);
    FeelPlayPush_Echo(dc);
}

int FeelWaveNameFirst_Save() { return LoonConfig_Save("[初习音名钮数]", "7"); }

void FeelWaveName_Paint(HDC dc) {
    char path[MAX_PATH];
    if (!gScreenVoiceBoth || !FeelGnaw_Path(path)) return;
    static const char* const kKeys[2] = {"正音名", "附音名"};
    int top = gScreenPush[FEEL_PUSH_VOICE_MAIN].Rect.top + 2;
    for (int k = 0; k < 2; k++) {
        const InclusiveRect& r = gScreenPush[FEEL_PUSH_VOICE_MAIN + k].Rect;
        char name[GNAW_PARA_VALUE_MAX + 1];
        if (!GnawGwjmBasePara_Read(path, kKeys[k], name)) continue;
        DupeChin11Text_Cut(name, r.right - r.left - 19, dc);
        DupeChin11Text_Out(dc, r.left + 19, top, name, RGB(0, 0, 0));
    }
}

char* FeelFootTime_Text(unsigned long t, char* text) {
    // Minutes and seconds from one minute on, below that seconds and hundredths: 83450 gives 1'23
    // and 5430 gives 5"43. Under 10 ms the text is dashes.
    if (t >= 60000)
        snprintf(text, 32, "%lu'%02lu", t / 60000, (t / 1000) % 60);
    else if (t >= 10)
        snprintf(text, 32, "%lu\"%02lu", t / 1000, (t % 1000) / 10);
    else
        snprintf(text, 32, "%s", " --");
    return text;
}

void FeelSentFoot_Paint(HDC dc) {
    char text[32];
    COLORREF ink = RGB(0, 0, 0);
    FeelBack_Restore(dc, 534, 87, 559, 103);
    snprintf(text, sizeof text, "%d", (int)gGnawSentWordCount);
    DupeRoman17TText_Out(dc, 534, 87, text, ink);
    unsigned long t = FeelPush_On(FEEL_PUSH_VOICE_SECOND) ? gGnawSentWave2Time : gGnawSentWave1Time;
    FeelBack_Restore(dc, 607, 87, 657, 103);
    DupeRoman17TText_Out(dc, 607, 87, FeelFootTime_Text(t, text), ink);
    FeelBack_Restore(dc, 702, 87, 727, 103);
    // Words per minute of the English clip, with division by a zero time avoided: 12 words in 4500
    // ms give 12 * 60000 / 4500 = 160.
    if (t != 0)
        snprintf(text, sizeof text, "%d", (int)((unsigned long)gGnawSentWordCount * 60000ul / t));
    else
        snprintf(text, sizeof text, "%s", " --");
    DupeRoman17TText_Out(dc, 702, 87, text, ink);
}

// ---------------------------------------------------------------------------
// Line clicks

// The first page line under the point; -1 none.
static int FeelPageLine_Under(int x, int y) {
    for (int i = 0; i < gPageLifeCount; i++) {
        const InclusiveRect& r = gPageLifeRect[i];
        if (DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y)) return i;
    }
    return -1;
}

int FeelWestLine_Which(int x, int y, int* line) {
    *line = -1;
    int i = FeelPageLine_Under(x, y), west = 0, sent = -1;
    if (i < 0 || !FeelSentOneLine_IsWest(i, &west) || !west || !FeelSentOneLine_Num(i, &sent)) return 0;
    // A line of the current sentence counts only when gBaseShiftUp is 0, the translation side is
    // current, or the English is hidden and not yet shown. Otherwise the result is 0, as for a
    // point off the lines.
    if (sent == gScreenSentCurr) {
        int shown = 0;
        FeelMark_Take(sent + 1, 1, &shown);
        int counts = !gBaseShiftUp || !gPageWestCurr || (FeelPush_On(FEEL_PUSH_WEST_HIDE) && !shown);
        if (!counts) return 0;
    }
    *line = i;
    return 1;
}

int FeelEastLine_Which(int x, int y, int* line) {
    *line = -1;
    int i = FeelPageLine_Under(x, y), east = 0;
    if (i < 0 || !FeelSentOneLine_IsEast(i, &east) || !east) return 0;
    *line = i;
    return 1;
}

int FeelWestPress_Down(int x, int y) {
    int line = -1;
    if (!FeelWestLine_Which(x, y, &line)) return 0;
    gPageLifeDown = line;
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

int FeelEastPress_Down(int x, int y) {
    int line = -1;
    if (!FeelEastLine_Which(x, y, &line)) return 0;
    gPageEastDown = line;
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

int FeelWestPress_Up(HDC dc, int x, int y) {
    if (gPageLifeDown < 0) return 0;
    // Sentences are compared, not lines, so a press and release on two lines of one wrapped
    // sentence still make a click. The differing start values keep a failed lookup from matching.
    int pressed = -1, line = -1, sent = -2;
    FeelSentOneLine_Num(gPageLifeDown, &pressed);
    gPageLifeDown = -1;
    if (FeelWestLine_Which(x, y, &line) && FeelSentOneLine_Num(line, &sent) && sent == pressed) {
        if (!FeelPush_On(FEEL_PUSH_WEST_VOICE)) PlayBack_Voice("IDW_BUUP");
        FeelWestClick_Echo(dc, sent);
    }
    return 1;
}

int FeelEastPress_Up(HDC dc, int x, int y) {
    if (gPageEastDown < 0) return 0;
    int pressed = -1, line = -1, sent = -2;
    FeelSentOneLine_Num(gPageEastDown, &pressed);
    gPageEastDown = -1;
    if (FeelEastLine_Which(x, y, &line) && FeelSentOneLine_Num(line, &sent) && sent == pressed) {
        PlayBack_Voice("IDW_BUUP");
        FeelEastClick_Echo(dc, sent);
    }
    return 1;
}

// Steps 1 and 3 of a line click: the sentence becomes current and is shown.
static void FeelClickSent_Take(HDC dc, int sentence, int previous, int west) {
    if (sentence == previous) return;
    if (FeelSentPage_IsIn(gListOneTop, sentence)) {
        if (west) {
            FeelSpotOneWest_Show(dc, sentence);
            FeelSpotOneWest_Show(dc, previous);
        }
    } else {
        FeelPageEnd_Move(dc, sentence, 1);
    }
    // The new sentence gets its full repeats. With a read count of 3, the click sets 0,
    // FeelClickPart_Play raises it to 1, and the timer plays the remaining two.
    if (west && gTapeOn) gTapeReadCount = 0;
    FeelSentCurr_Ready(dc);
    FeelConfig_Save(FEEL_SAVE_SENT);
}

// Step 5 of a line click: play, stop or leave the other part's clip alone.
static void FeelClickPart_Play(HDC dc, int sentence, int voice, int hide, int west) {
    if (!FeelPush_On(voice)) {
        FeelPlay_Stop(dc);
        return;
    }
    int shown = 1;
    if (FeelPush_On(hide)) {
        FeelMark_Take(sentence + 1, west ? 1 : 2, &shown);
        int other = west ? gPlayClipBusy && gPlayClipKind == 3 : gPlayClipBusy && gPlayClipKind == 1;
        if (!shown && other && gPlayClipSent == sentence) return;
        if (!shown) {
            FeelPlay_Stop(dc);
            return;
        }
    }
    int kind = 0;
    if (!FeelWaveKind_Take(&kind)) return;
    FeelPlaySent_Wave(dc, sentence + 1, kind);
    if (west) {
        gTapeReadCount++;
        FeelTapeCount_Show(dc);
    }
}

// The current side and sentence are set before the painting and playing, since FeelWaveKind_Take
// and the page comparisons read them; the old values are kept to tell what changed. Hidden text is
// marked before FeelClickPart_Play asks whether it is shown.
static int FeelPartClick_Echo(HDC dc, int sentence, int west) {
    if (sentence < 0 || sentence >= gListOneCount) return 0;
    int part = gPageWestCurr, previous = gScreenSentCurr;
    gPageWestCurr = west;
    gScreenSentCurr = sentence;
    if (sentence != previous) FeelSentCurr_Modify();
    if (west && FeelPush_On(FEEL_PUSH_WEST_HIDE)) {
        FeelSentRankWest_Mark(dc, sentence);
        // FeelClickSent_Take returns at once for an unchanged sentence, so its new mark has to be
        // drawn here.
        if (sentence == previous) FeelSpotOneWest_Show(dc, sentence);
    }
    if (!west && FeelPush_On(FEEL_PUSH_EAST_HIDE)) FeelSentRankEast_Mark(dc, sentence);
    FeelClickSent_Take(dc, sentence, previous, west);
    FeelCurrMarks_Show(dc);
    if (west)
        FeelClickPart_Play(dc, sentence, FEEL_PUSH_WEST_VOICE, FEEL_PUSH_WEST_HIDE, 1);
    else
        FeelClickPart_Play(dc, sentence, FEEL_PUSH_EAST_VOICE, FEEL_PUSH_EAST_HIDE, 0);
    if (part != gPageWestCurr || previous != gScreenSentCurr) FeelPlayPushSet_Valid(dc);
    return 1;
}

int FeelWestClick_Echo(HDC dc, int sentence) { return FeelPartClick_Echo(dc, sentence, 1); }
int FeelEastClick_Echo(HDC dc, int sentence) { return FeelPartClick_Echo(dc, sentence, 0); }
