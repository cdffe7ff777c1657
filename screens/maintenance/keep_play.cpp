// Play and tape of the maintenance screen.
#include "screens/maintenance/keep_play.h"

#include "frame/body_look.h"
#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/base_sys.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_sent.h"
#include "platform/win_file.h"
#include "library/play_clip.h"
#include "screens/maintenance/keep_list.h"
#include "screens/maintenance/keep_shell.h"
#include "screens/maintenance/keep_wave.h"

// Sounds sentences of the library on the maintenance screen, one at a time or as a running tape.
// Both ways end in KeepReadSent_Curr, which starts the clip of gScreenSentCurr in the chosen voice
// and sets gPlayClipKind and gPlayClipBusy. The tape adds gTapeOn: the timer then moves
// gScreenSentCurr on and starts the next clip the same way. KeepPlay_Stop ends both, but its
// callers redraw the tape button.
static int KeepSentCurr_Valid() { return gScreenSentCurr >= 0 && gScreenSentCurr < gListOneCount; }

// Without a usable library path present stays 0, so the button is disabled rather than left in its
// old state.
int KeepReadPushSet_Valid(HDC dc) {
    char path[MAX_PATH];
    int present = 0;
    if (KeepGnaw_Path(path)) GnawSent_IsWave(path, gScreenSentCurr, KeepVoice_Take(), &present);
    return KeepPushValid_Set(dc, KEEP_PUSH_READ, present);
}

int KeepTapePushSet_Valid(HDC dc) {
    char path[MAX_PATH];
    int any = 0;
    if (KeepGnaw_Path(path)) GnawSentIsSome_Wave(path, KeepVoice_Take(), &any);
    return KeepPushValid_Set(dc, KEEP_PUSH_TAPE, any);
}

int KeepReadSent_Curr(HDC dc) {
    char path[MAX_PATH];
    if (!KeepSentCurr_Valid() || !KeepGnaw_Path(path)) return 0;
    int playing = 0;
    int ok = GnawSentPlay_Wave(path, gScreenSentCurr + 1, KeepVoice_Take(), &playing);
    // A call can succeed without playing; the busy flag and the button's playing look are then
    // left alone.
    if (ok && playing) {
        gPlayClipKind = PLAY_KIND_VOICE1;
        gPlayClipBusy = 1;
        KeepPushOne_Draw(dc, KEEP_PUSH_READ);
    }
    return FuncFail_Flag(ok, "KeepReadSent_Curr");
}

static int KeepPlaySent_Kind() { return gPlayClipKind == PLAY_KIND_VOICE1 || gPlayClipKind == PLAY_KIND_VOICE3; }

int KeepPlay_Stop(HDC dc) {
    if (gPlayClipKind >= PLAY_KIND_VOICE1 && gPlayClipKind <= PLAY_KIND_VOICE3 && gPlayClipBusy) {
        BaseStopWave_Play();
        gPlayClipBusy = 0;
        // Tested before gTapeOn is cleared: while the tape runs the read button has no playing
        // look to take back.
        if (!gTapeOn) KeepPushOne_Draw(dc, KEEP_PUSH_READ);
    }
    gTapeOn = 0;
    return 1;
}

int KeepReadPush_Echo(HDC dc) {
    if (gTapeOn) {
        KeepPlay_Stop(dc);
        KeepPushOne_Draw(dc, KEEP_PUSH_TAPE);
    } else if (gPlayClipBusy && KeepPlaySent_Kind()) {
        // A second press silences the sentence.
        return KeepPlay_Stop(dc);
    }
    KeepListCurr_Reveal(dc);
    return KeepReadSent_Curr(dc);
}

int KeepListCurr_Reveal(HDC dc) {
    if (!KeepSentCurr_Valid() || KeepListSent_Full(gScreenSentCurr)) return 0;
    // One sentence is kept visible above the current one: current 5 gives top 4, current 0 gives
    // top 0.
    int top = gScreenSentCurr - 1 > 0 ? gScreenSentCurr - 1 : 0;
    return KeepListTop_Renew(dc, top);
}

int KeepTapePush_Echo(HDC dc) {
    if (gTapeOn) {
        KeepPlay_Stop(dc);
        return KeepPushOne_Draw(dc, KEEP_PUSH_TAPE);
    }
    // The stop has to come before gTapeOn is set, because it clears that flag.
    if (gPlayClipBusy && KeepPlaySent_Kind()) KeepPlay_Stop(dc);
    gTapeOn = 1;
    KeepListCurr_Reveal(dc);
    KeepReadSent_Curr(dc);
    DWORD now = 0;
    BaseGetTick_Count(&now);
    gTapeFrameTick = now;
    return 1;
}

int KeepTapeFrame_Step(HDC dc) {
    if (!gTapeOn) return 0;
    DWORD now = 0;
    BaseGetTick_Count(&now);
    if (now - gTapeFrameTick < KEEP_TAPE_FRAME_MS) return 0;
    gTapeFrame = (gTapeFrame + 1) % 4;
    KeepPushOne_Draw(dc, KEEP_PUSH_TAPE);
    gTapeFrameTick = now;
    return 1;
}

int KeepTape_Timer(HWND wnd, HDC dc) {
    if (!gTapeOn) return 0;
    DWORD now = 0;
    BaseGetTick_Count(&now);
    DWORD elapsed = now - gPlayClipStart;
    // Testing elapsed against the length first keeps the unsigned difference from wrapping. With a
    // clip of 2000 ms the step comes at 2750 ms at the earliest.
    if (elapsed <= gPlayClipLength || elapsed - gPlayClipLength < KEEP_TAPE_GAP_MS) return 0;
    // The step stores the sentence it moves to and sounds it.
    if (!BodyLook_Step(wnd, dc)) return 0;
    if (gScreenSentCurr < gListOneCount - 1) {
        // A sentence without a clip starts nothing: its predecessor's time
        // stays over, so the next tick passes on again.
        KeepTapeSent_Next(dc);
        KeepReadSent_Curr(dc);
    } else {
        KeepPlay_Stop(dc);
        KeepPushOne_Draw(dc, KEEP_PUSH_TAPE);
    }
    return 1;
}

int KeepTapeSent_Next(HDC dc) {
    if (gScreenSentCurr < 0 || gScreenSentCurr >= gListOneCount - 1) return 0;
    int old = gScreenSentCurr++;
    // When the new sentence is already fully shown, the page stays and the list only needs the old
    // index to redraw the current line.
    if (!KeepListSent_Full(gScreenSentCurr))
        KeepListCurr_Reveal(dc);
    else
        KeepListDrawCurr_Line(dc, old);
    KeepListCurrConfig_Save();
    return 1;
}

// KeepPush_Up has switched the radios before this runs, so the checks below already ask for the
// new voice.
int KeepVoicePush_Echo(HDC dc) {
    KeepPlay_Stop(dc);
    KeepPushOne_Draw(dc, KEEP_PUSH_TAPE);
    KeepListPage_Fill(dc, gListOneTop);
    KeepPushWavePage_Ready();
    KeepPushWavePage_Show(dc);
    KeepTapePushSet_Valid(dc);
    KeepReadPushSet_Valid(dc);
    // The line of missing clips counts those of the voice chosen now.
    KeepWaveRest_Show(dc);
    return 1;
}
