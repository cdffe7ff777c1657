// Playback, replay pacing and listen-through of the dictation screen.
#include "platform/win_file.h"
#include "screens/dictation/veer_play.h"

#include <cstdio>

#include "frame/body_look.h"
#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/base_sys.h"
#include "core/ui/drum_edit.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "core/ui/sys_util.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/play_clip.h"
#include "screens/dictation/veer_clock.h"
#include "screens/dictation/veer_come.h"
#include "screens/dictation/veer_flow.h"
#include "screens/dictation/veer_move.h"
#include "screens/dictation/veer_paint.h"
#include "screens/dictation/veer_panel.h"
#include "screens/dictation/veer_rank.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spell.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_yard.h"

// Plays the sentence, translation and word clips of the current library, paces their replays and
// runs listen-through. Starting a sentence sets gVeerReplayTick to the end of its clip;
// VeerReplay_Timer counts the seconds since then and, once the interval is reached, repeats the
// current sentence or, while gTapeOn is set, shows and plays the next line in gPageLifeDown.
// VeerTape_Start and VeerTape_Stop switch between the two ways of working. A word clip cuts into a
// sounding sentence and may pull the tick back, so the count starts from the cut.
uint32_t gVeerReplayTick = 0;

static DWORD Play_Now() {
    DWORD now = 0;
    BaseGetTick_Count(&now);
    return now;
}

// The English voice whose button is on: 2 the second voice, else 1.
static int Play_Voice() { return gScreenPush[VEER_PUSH_VOICE_SECOND].On ? 2 : 1; }

// Kind 0 asks for any of the sentence clips. That test is a range, so the three voice constants
// must stay next to each other in order.
static int Play_SentClip(int kind) {
    return gPlayClipBusy && (gPlayClipKind == kind || (kind == 0 && gPlayClipKind >= PLAY_KIND_VOICE1 &&
                                                       gPlayClipKind <= PLAY_KIND_VOICE3));
}

int VeerPlaySentWest_Wave(int sentence) {
    char path[MAX_PATH];
    int ok = VeerGnaw_Path(path) && sentence >= 0 && sentence < gListOneCount;
    int playing = 0;
    // Sentences are counted from 0 on the screen and from 1 in the library.
    if (ok) ok = GnawSentPlay_Wave(path, sentence + 1, Play_Voice(), &playing);
    // A clip that cannot sound (none, or a library cut inside its audio):
    // the waiting seconds count from this try, so the next comes an interval
    // later and the count stays within the interval field's one place.
    gVeerReplayTick = ok && playing ? gPlayClipStart + gPlayClipLength : Play_Now();
    return FuncFail_Flag(ok, "VeerPlaySentWest_Wave");
}

int VeerPlaySentChin_Wave() {
    char path[MAX_PATH];
    int playing = 0;
    int ok = VeerGnaw_Path(path) && GnawSentPlay_Wave(path, gScreenSentCurr + 1, PLAY_KIND_VOICE3, &playing) && playing;
    // The replay time is moved only in translation mode, where this clip is the one repeated.
    // Otherwise the pacing of the English sentence is left alone.
    if (gScreenPush[VEER_PUSH_CHIN_MODE].On) gVeerReplayTick = ok ? gPlayClipStart + gPlayClipLength : Play_Now();
    return ok;
}

int VeerPlayCurrWord_Wave(HDC dc) {
    char path[MAX_PATH];
    // A start of 0 or an end not after the start means the word has no clip. Returning here,
    // before anything is stopped, lets a sounding sentence go on.
    if (gListTwoCurr < 0 || gGnawWordWaveFrom == 0 || gGnawWordWaveTo <= gGnawWordWaveFrom || !VeerGnaw_Path(path))
        return 0;
    if (gPlayClipBusy) {
        int chin = gScreenPush[VEER_PUSH_CHIN_MODE].On;
        int own = chin ? gPlayClipKind == PLAY_KIND_VOICE3
                       : gPlayClipKind == PLAY_KIND_VOICE1 || gPlayClipKind == PLAY_KIND_VOICE2;
        // The waiting seconds count from the interruption.
        DWORD now = Play_Now();
        // A tick still ahead means the clip was cut short. If a 5-second sentence is cut after 2
        // seconds, the count would otherwise begin 3 seconds late. The signed difference also
        // holds when the tick count wraps.
        if (own && (int32_t)(gVeerReplayTick - now) > 0) gVeerReplayTick = now;
        VeerPlay_Stop(dc);
    }
    return GnawWordPlay_Wave(path, gGnawWordWaveFrom, gGnawWordWaveTo);
}

int VeerPlay_Stop(HDC dc) {
    if (!gPlayClipBusy) return 0;
    // Must be asked before gPlayClipBusy is cleared, since Play_SentClip answers 0 once nothing is
    // busy.
    int sentence = Play_SentClip(0);
    BaseStopWave_Play();
    gPlayClipBusy = 0;
    if (sentence) VeerPushOne_Draw(dc, VEER_PUSH_READ);
    return 1;
}

int VeerReadSent_Echo(HDC dc) {
    // Noted before the stop, which makes the button a switch: pressed during an English sentence
    // it only stops it, pressed during another clip or silence it starts the sentence.
    int english = Play_SentClip(PLAY_KIND_VOICE1) || Play_SentClip(PLAY_KIND_VOICE2);
    VeerPlay_Stop(dc);
    if (!english) {
        VeerPlaySentWest_Wave(gScreenSentCurr);
        if (gVeerStarted) {
            gTapeSecond = 0;
            VeerGapSecond_Paint(dc);
        }
    }
    VeerPushOne_Draw(dc, VEER_PUSH_READ);
    return 1;
}

void VeerReadPush_Valid(HDC dc) {
    int voice = Play_Voice();
    uint32_t from = voice == 2 ? gGnawSentWave2From : gGnawSentWave1From;
    uint32_t to = voice == 2 ? gGnawSentWave2To : gGnawSentWave1To;
    gScreenPush[VEER_PUSH_READ].Enabled = !gTapeOn && from > 0 && to > 0;
    VeerPushOne_Draw(dc, VEER_PUSH_READ);
}

int VeerGnawPlay_Time(uint32_t* seconds) {
    *seconds = 0;
    char path[MAX_PATH];
    if (!VeerGnaw_Path(path)) return FuncFail_Flag(0, "VeerGnawPlay_Time");
    uint64_t ms = 0;
    // Sentences whose time cannot be read are left out. The sum is kept in milliseconds and cut
    // only at the end, so 59999 ms gives 59, and less than a second in all leaves the
    // listen-through button disabled.
    for (int n = 1; n <= gListOneCount; n++) {
        uint32_t one = 0;
        if (GnawSentPlay_Time(path, n, Play_Voice(), &one)) ms += one;
    }
    *seconds = (uint32_t)(ms / 1000);
    return 1;
}

void VeerTapePush_Valid(HDC dc) {
    uint32_t seconds = 0;
    VeerGnawPlay_Time(&seconds);
    gScreenPush[VEER_PUSH_TAPE].Enabled = seconds > 0;
    VeerPushOne_Draw(dc, VEER_PUSH_TAPE);
}

// Every word of the shown sentence revealed.
static void Play_AllShown() {
    for (int i = 0; i < gListThreeCount; i++) VeerSpotField_Write(i, VEER_SPOT_CZ_AT, 1, "Y");
}

int VeerTapeSent_Show(HDC dc) {
    char path[MAX_PATH];
    int line = gPageLifeDown;
    if (line < 0 || line >= gListOneCount || !VeerGnaw_Path(path)) return FuncFail_Flag(0, "VeerTapeSent_Show");
    gListTwoTop = 0;
    gListTwoCount = 0;
    int ok = GnawReadOne_Sent(path, line + 1) && VeerSentRank_Ready(dc) && VeerSentRankLine_Max(&gListTwoCount) &&
             VeerSpotWord_Ready(dc, line);
    ListScrollTopTwo_Set();
    gVeerSentDone = 0;
    // Lines before the current sentence are shown with every word revealed. The current one counts
    // as done only if VeerGoalNum_First finds no word left. Later lines stay as VeerSpotWord_Ready
    // set them up and count as not done.
    if (ok && line < gScreenSentCurr) {
        Play_AllShown();
        gVeerSentDone = 1;
    } else if (ok && line == gScreenSentCurr) {
        VeerYardSpot_Init(line);
        int goal = -1;
        gVeerSentDone = !VeerGoalNum_First(&goal);
    }
    VeerSentSpot_Paint(dc);
    VeerSentChinAll_Draw(dc);
    VeerSentNum_Draw(dc);
    SysWait_Tick(VEER_TAPE_WAIT_MS);
    return FuncFail_Flag(ok, "VeerTapeSent_Show");
}

int VeerTape_Start(HDC dc) {
    if (gTapeOn) return 0;
    // Dictation is stopped while gTapeOn is still 0, and the current word is dropped before the
    // word panels are painted, so they come up empty.
    VeerStopPush_Echo(dc);
    VeerSpotMark_Clear(dc);
    gListTwoCurr = -1;
    gScreenPageX = -1;
    VeerSpotGetOne_Word(-1);
    if (gVeerWordJudged) VeerSpellMark_Erase(dc);
    gVeerWordJudged = 0;
    gDrumEditSlot[0].text[0] = 0;
    VeerSpellLine_Erase(dc);
    gTapeOn = 1;
    VeerComePush_Hide(dc);
    VeerSakePush_Valid(dc);
    VeerReadPush_Valid(dc);
    VeerCurrWordPanels_Paint(dc);
    gPageLifeDown = 0;
    VeerTapeSent_Show(dc);
    gTapeFrameTick = Play_Now();
    VeerPlaySentWest_Wave(gPageLifeDown);
    gTapeSecond = 0;
    VeerGapLabel_Paint(dc);
    VeerGapSecond_Paint(dc);
    VeerGapPush_Valid(dc);
    VeerReadPush_Valid(dc);
    VeerClock_Start();
    VeerHint_Set(dc, "认真听，“打通”耳朵");
    return 1;
}

int VeerTape_Stop(HDC dc) {
    if (!gTapeOn) return 0;
    VeerPlay_Stop(dc);
    // Booked while listen-through still counts: to the day, not the library.
    VeerClock_Stop(dc);
    // Cleared before the interval is painted, because VeerGapSecond_Read picks the dictation or
    // listen-through interval by it. The dictation sentence is set up again only after that.
    gTapeOn = 0;
    gPageLifeDown = -1;
    gTapeFrame = 0;
    VeerSentNum_Draw(dc);
    VeerPushOne_Draw(dc, VEER_PUSH_TAPE);
    VeerGapLabel_Paint(dc);
    VeerGapSecond_Paint(dc);
    VeerGapPush_Valid(dc);
    VeerSentCurrInit_Ready(dc);
    VeerSentSpot_Start(dc);
    VeerSakePush_Valid(dc);
    VeerReadPush_Valid(dc);
    VeerCurrWordPanels_Paint(dc);
    return 1;
}

int VeerReplay_Timer(HWND wnd, HDC dc) {
    if (!((gVeerStarted && gScreenPush[VEER_PUSH_READ].Enabled) || gTapeOn)) return 1;
    DWORD now = Play_Now();
    // While the clip sounds, the tick lies ahead and the signed difference is negative, so nothing
    // is counted. With an interval of 0 the next clip follows as soon as this one has ended.
    if ((int32_t)(now - gVeerReplayTick) <= 0) return 1;
    int s = (int)((now - gVeerReplayTick) / 1000);
    if (s != gTapeSecond && s >= 0 && s <= 99) {
        gTapeSecond = s;
        VeerGapSecond_Paint(dc);
    }
    int interval = 0;
    VeerGapSecond_Read(&interval);
    if (s < interval) return 1;
    // The step sounds a clip out of the library.
    if (!BodyLook_Step(wnd, dc)) return 0;
    if (gTapeOn) {
        if (gPageLifeDown < gListOneCount - 1) {
            gPageLifeDown++;
            VeerTapeSent_Show(dc);
            VeerPlaySentWest_Wave(gPageLifeDown);
        } else {
            VeerTape_Stop(dc);
        }
    } else {
        if (gScreenPush[VEER_PUSH_CHIN_MODE].On)
            VeerPlaySentChin_Wave();
        else
            VeerPlaySentWest_Wave(gScreenSentCurr);
        VeerPushOne_Draw(dc, VEER_PUSH_READ);
    }
    gTapeSecond = 0;
    VeerGapSecond_Paint(dc);
    return 1;
}

void VeerTapeFrame_Timer(HDC dc) {
    if (!gTapeOn) return;
    DWORD now = Play_Now();
    if (now - gTapeFrameTick < VEER_TAPE_FRAME_MS) return;
    gTapeFrame = (gTapeFrame + 1) % 4;
    VeerPushLook_Draw(dc, VEER_PUSH_TAPE, gScreenPush[VEER_PUSH_TAPE].Up);
    gTapeFrameTick = now;
}

void VeerIdle_Timer(HDC dc) {
    if (!gVeerStarted) return;
    if (Play_Now() - gVeerActiveTick < VEER_IDLE_MS) return;
    VeerStopPush_Echo(dc);
    VeerHint_Set(dc, "你是不是睡着了？");
}

int VeerSpellWordVoice_Play(HDC dc, int step) {
    if (!gScreenPush[VEER_PUSH_WORD_VOICE].On || step < 0) return 0;
    // At steps 1 and 3 a sounding English sentence has precedence and the word stays silent. At
    // the other steps from 0 on, VeerPlayCurrWord_Wave cuts the sentence off.
    if ((step == 1 || step == 3) && (Play_SentClip(PLAY_KIND_VOICE1) || Play_SentClip(PLAY_KIND_VOICE2))) return 0;
    return VeerPlayCurrWord_Wave(dc);
}
