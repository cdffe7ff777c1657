// Page movers, keys, scroll bar, the sentence-change step and the start
// and stop of continuous reading.
#include "screens/reading/dais_window.h"
#include "screens/reading/feel_move.h"

#include <cstdio>

#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/ui/dupe_font.h"
#include "core/ui/drum_edit.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_sent.h"
#include "library/play_clip.h"
#include "platform/win_ctrl.h"
#include "platform/win_file.h"
#include "records/loon_study.h"
#include "screens/reading/feel_daub.h"
#include "screens/reading/feel_mark.h"
#include "screens/reading/feel_page.h"
#include "screens/reading/feel_play.h"
#include "screens/reading/feel_push.h"
#include "screens/reading/feel_shell.h"
#include "screens/reading/feel_slider.h"
#include "screens/reading/feel_spot.h"

#define FEEL_TAPE_INK RGB(128, 64, 64)

// Expects at least one sentence. With 20 sentences, -1 becomes 0 and 25 becomes 19.
static int FeelSent_Clamp(int s) { return s < 0 ? 0 : s > gListOneCount - 1 ? gListOneCount - 1 : s; }

// 1 when the sentence lies wholly on the page as it is laid out.
static int FeelSentWhole_On(int sentence) {
    int bottom = 0;
    // A failed FeelSentPageGet_Bottom counts as not on the page, which makes the callers lay the
    // page out again.
    return sentence >= gListOneTop && FeelSentPageGet_Bottom(&bottom) && sentence <= bottom;
}

// The underline and the word marks after a change of the current part.
static void FeelCurrMarks_Show(HDC dc) {
    FeelPageUnder_Paint(dc);
    FeelSpotPage_Show(dc, 0);
}

static void FeelPageBar_Set() {
    if (gListOneBar != nullptr) SetScrollPos(gListOneBar, SB_CTL, gListOneTop, TRUE);
}

int FeelSentCurr_Modify() {
    // The word table is touched only once the line table has taken the new current sentence.
    return FeelRankCurr_Modify() && FeelSpotCurr_Modify();
}

// The sentence-change step once the current sentence's record is read.
static void FeelSentCurrRead_Ready(HDC dc) {
    FeelSentFoot_Paint(dc);
    FeelPlayPushSet_Valid(dc);
    // The count of readings belongs to one sentence, so continuous reading starts it again for the
    // new one.
    if (gTapeOn) gTapeReadCount = 0;
    int shown = 0;
    // With the voice button on, a sentence is spoken on arrival only if its English is already
    // revealed. FeelMark_Take counts from 1, hence the + 1.
    if (gScreenPush[FEEL_PUSH_WEST_VOICE].On && FeelMark_Take(gScreenSentCurr + 1, 1, &shown) && shown) {
        int kind = 0;
        if (FeelWaveKind_Take(&kind)) FeelPlaySent_Wave(dc, gScreenSentCurr + 1, kind);
    }
    FeelPushSet_Valid(dc, FEEL_PUSH_DAIS, DaisIconExplain_Find(gScreenSentCurr));
}

int FeelSentCurr_Ready(HDC dc) {
    char path[MAX_PATH];
    if (!FeelGnaw_Path(path) || !FeelSentCurr_Inside()) return 0;
    GnawReadOne_Sent(path, gScreenSentCurr + 1);
    FeelSentCurrRead_Ready(dc);
    return 1;
}

// Changes the current sentence without laying out the page, so the callers here use it for a
// sentence that is already on it. Asking for the current one is a success with nothing done.
int FeelSentCurr_Move(HDC dc, int sentence) {
    if (sentence == gScreenSentCurr) return 1;
    if (sentence < 0 || sentence >= gListOneCount) return 0;
    // Playback stops while the old sentence is still current.
    FeelPlay_Stop(dc);
    gScreenSentCurr = sentence;
    // The tables must carry the new current sentence before the underline and word marks are drawn
    // from them.
    FeelSentCurr_Modify();
    FeelCurrMarks_Show(dc);
    FeelSentCurr_Ready(dc);
    FeelConfig_Save(FEEL_SAVE_SENT);
    return 1;
}

// Mode 0 makes the first sentence of the new page current, 1 the last one, and -1 leaves the
// current sentence alone, as scrolling needs.
static int FeelMode_Valid(int mode) { return mode == 0 || mode == 1 || mode == -1; }

// Both positions of a page move are stored in one commit of the personal
// file (each store alone would be a commit of its own); nobody logged in,
// the stores fail as they would alone. A failed write or commit is told by
// the file layer, as every store of the screen is, and said to the learner
// once the move is over.
static int FeelPlace_Save() {
    char user[LOON_PATH_SIZE];
    int held = LoonCurrPath_Take(user) && BaseFileTrans_Begin(user);
    int ok = FeelConfig_Save(FEEL_SAVE_SENT);
    // The store stands before && ok so that it runs even when the first one failed.
    ok = FeelConfig_Save(FEEL_SAVE_TOP) && ok;
    // Only a transaction that was begun here is committed, and that happens even after a failed
    // store.
    if (held) ok = BaseFileTrans_Commit(user) && ok;
    return FuncFail_Flag(ok, "FeelPlace_Save");
}

// The end of a page move: drawn, bar set, the change step, both positions.
// A layout that succeeded read the current sentence's record last. A page
// the library could not be read for stores neither position: the failed
// read is said instead.
static void FeelPageMove_Finish(HDC dc, int before, int laid) {
    FeelPage_Show(dc);
    FeelPageBar_Set();
    // After a good layout the current record is already read, so the change step runs without
    // reading it again. Otherwise FeelSentCurr_Ready reads it first.
    if (gScreenSentCurr != before && laid && FeelSentCurr_Inside())
        FeelSentCurrRead_Ready(dc);
    else if (gScreenSentCurr != before)
        FeelSentCurr_Ready(dc);
    // FeelRankUnread_Say is asked only after a failed layout. If it has no unread page to tell of,
    // the positions are stored all the same.
    if (laid || !FeelRankUnread_Say()) FeelPlace_Save();
}

int FeelPageStart_Move(HDC dc, int sentence, int mode) {
    if (sentence < 0 || sentence >= gListOneCount || !FeelMode_Valid(mode)) return 0;
    int before = gScreenSentCurr;
    // Mode 0 sets the current sentence before the layout, so that the tables are written with it.
    if (mode == 0) gScreenSentCurr = sentence;
    gListOneTop = FeelSent_Clamp(sentence);
    // Mode 1: the page's last whole sentence is current before its tables
    // are written, so their DQ marks are written once.
    int laid = mode == 1 ? FeelSentRankLast_Ready(dc, gListOneTop) : FeelSentRank_Ready(dc, gListOneTop);
    FeelPageMove_Finish(dc, before, laid);
    return 1;
}

int FeelPageEnd_Move(HDC dc, int sentence, int mode) {
    if (sentence < 0 || sentence >= gListOneCount || !FeelMode_Valid(mode)) return 0;
    // The top is found by walking back from the sentence that should end the page. For sentence
    // 10, if 9 and 8 still fit above it but 7 does not, the page starts at 8.
    int before = gScreenSentCurr, top = sentence;
    while (top > 0 && FeelSentPage_IsIn(top - 1, sentence)) top--;
    if (mode == 0) gScreenSentCurr = top;
    if (mode == 1) gScreenSentCurr = sentence;
    gListOneTop = FeelSent_Clamp(top);
    FeelPageMove_Finish(dc, before, FeelSentRank_Ready(dc, gListOneTop));
    return 1;
}

// Moves the page only: the current sentence stays as it is, even if it leaves the page, and just
// the top is stored.
int FeelPageTop_Renew(HDC dc, int first) {
    gListOneTop = FeelSent_Clamp(first);
    int ok = FeelSentRank_Ready(dc, gListOneTop);
    FeelPage_Show(dc);
    FeelPageBar_Set();
    FeelConfig_Save(FEEL_SAVE_TOP);
    return ok;
}

int FeelPageCurr_Show(HDC dc) {
    int c = gScreenSentCurr;
    if (c < 0 || c >= gListOneCount) return 0;
    if (FeelSentWhole_On(c)) return 1;
    // The first try keeps one sentence above the current one in view. For sentence 7 the page
    // starts at 6; if 7 is then not wholly on it, the page is laid out again from 7.
    gListOneTop = FeelSent_Clamp(c - 1);
    FeelSentRank_Ready(dc, gListOneTop);
    if (!FeelSentWhole_On(c)) {
        gListOneTop = FeelSent_Clamp(c);
        FeelSentRank_Ready(dc, gListOneTop);
    }
    FeelPage_Show(dc);
    FeelPageBar_Set();
    FeelConfig_Save(FEEL_SAVE_TOP);
    return 1;
}

// ---------------------------------------------------------------------------
// Keys

// Down; 1 when something moved.
static void FeelKeyDown_Move(HDC dc) {
    int c = gScreenSentCurr, last = gListOneCount - 1;
    // The end of the way down: the last sentence stands at the top with its translation current.
    if (c == last && gListOneTop == c && !gPageWestCurr) return;
    if (!FeelSentWhole_On(c)) {
        // When the current sentence is off the page or cut, the key only brings it back as the
        // last on the page, without stepping on.
        FeelPageEnd_Move(dc, c, 1);
    } else if (gPageWestCurr) {
        gPageWestCurr = 0;
        FeelCurrMarks_Show(dc);
    } else if (c < last) {
        // The part is set before the move, because the move draws the underline from it. The next
        // sentence is entered at its English.
        gPageWestCurr = 1;
        if (FeelSentWhole_On(c + 1))
            FeelSentCurr_Move(dc, c + 1);
        else
            FeelPageEnd_Move(dc, c + 1, 1);
    } else {
        // At the last translation there is no next part, so each press lifts the page by one
        // sentence until the last one is at the top.
        FeelPageTop_Renew(dc, gListOneTop + 1);
    }
}

static void FeelKeyUp_Move(HDC dc) {
    int c = gScreenSentCurr;
    if (!FeelSentWhole_On(c)) {
        // As with Down, a sentence not wholly on the page is only brought back, here as the first
        // of the page.
        FeelPageStart_Move(dc, c, 0);
    } else if (c == 0 && gPageWestCurr) {
        return;
    } else if (!gPageWestCurr) {
        gPageWestCurr = 1;
        FeelCurrMarks_Show(dc);
    } else {
        // Going up enters the sentence before at its translation. c is at least 1 here, since both
        // parts of sentence 0 were dealt with above.
        gPageWestCurr = 0;
        if (FeelSentWhole_On(c - 1))
            FeelSentCurr_Move(dc, c - 1);
        else
            FeelPageStart_Move(dc, c - 1, 0);
    }
}

static void FeelKeyPrior_Move(HDC dc) {
    int c = gScreenSentCurr, west = gPageWestCurr;
    // Page up ends on an English part. The old part is kept in west to tell whether the marks need
    // drawing when no sentence change draws them.
    gPageWestCurr = 1;
    if (!FeelSentWhole_On(c)) {
        FeelPageStart_Move(dc, c, 0);
    } else if (c == 0) {
        if (!west) FeelCurrMarks_Show(dc);
    } else if (gListOneTop < c) {
        // The first press goes to the top of the page shown; only from there does the next one
        // turn the page.
        FeelSentCurr_Move(dc, gListOneTop);
        if (!west && gScreenSentCurr == c) FeelCurrMarks_Show(dc);
    } else {
        // The new page ends with the sentence before, and mode 0 makes its first sentence current.
        FeelPageEnd_Move(dc, c - 1, 0);
    }
}

static void FeelKeyNext_Move(HDC dc) {
    // The top stands in for the bottom in case FeelSentPageGet_Bottom cannot tell it.
    int c = gScreenSentCurr, west = gPageWestCurr, bottom = gListOneTop;
    gPageWestCurr = 0;
    FeelSentPageGet_Bottom(&bottom);
    if (!FeelSentWhole_On(c)) {
        FeelPageEnd_Move(dc, c, 1);
    } else if (c < bottom) {
        // The mirror of page up: first to the last whole sentence on the page, then to the next
        // page.
        FeelSentCurr_Move(dc, bottom);
    } else if (c == gListOneCount - 1) {
        // The last sentence moves to the top of the page if it is not there yet. After that only a
        // change of part is left to draw.
        if (gListOneTop < c)
            FeelPageStart_Move(dc, c, 1);
        else if (west)
            FeelCurrMarks_Show(dc);
    } else {
        FeelPageStart_Move(dc, c + 1, 1);
    }
}

int FeelPageKey_Echo(HWND wnd, HDC dc, int key, int down) {
    if (key != VK_DOWN && key != VK_UP && key != VK_NEXT && key != VK_PRIOR) return 0;
    // The key counts as handled even on release or without a current sentence, so the caller gets
    // 1 for all four keys.
    if (!down || !FeelSentCurr_Inside()) return 1;
    FeelWordPop_Close(wnd, dc);
    int c = gScreenSentCurr, west = gPageWestCurr;
    if (key == VK_DOWN) FeelKeyDown_Move(dc);
    if (key == VK_UP) FeelKeyUp_Move(dc);
    if (key == VK_PRIOR) FeelKeyPrior_Move(dc);
    if (key == VK_NEXT) FeelKeyNext_Move(dc);
    // The part can change while the sentence stays the same, so both are compared.
    if (c != gScreenSentCurr || west != gPageWestCurr) {
        FeelPlay_Stop(dc);
        FeelPlayPushSet_Valid(dc);
    }
    return 1;
}

void FeelPage_Scroll(HWND wnd, HWND bar, HDC dc, int code, int position) {
    if (bar != gListOneBar || gListOneCount <= 0) return;
    int top = gListOneTop;
    switch (code) {
        case SB_LINEUP:
            if (top > 0) top--;
            break;
        case SB_LINEDOWN:
            if (top < gListOneCount - 1) top++;
            break;
        // At the top of the list this asks for sentence -1, which FeelPageEnd_Move refuses, so
        // nothing moves.
        case SB_PAGEUP: FeelPageEnd_Move(dc, top - 1, -1); return;
        case SB_PAGEDOWN: {
            int bottom = top;
            FeelSentPageGet_Bottom(&bottom);
            // The next page starts after the last whole sentence. If that is the last of all, the
            // page starts with it instead: with 20 sentences and bottom 19 it starts at 19.
            FeelPageStart_Move(dc, bottom == gListOneCount - 1 ? bottom : bottom + 1, -1);
            return;
        }
        case SB_THUMBTRACK: top = position; break;
        default: return;
    }
    top = FeelSent_Clamp(top);
    // Dragging can report the same position again and again. The layout is skipped only if both
    // the bar and the page already stand there.
    if (top == GetScrollPos(gListOneBar, SB_CTL) && top == gListOneTop) return;
    FeelPageTop_Renew(dc, top);
}

// ---------------------------------------------------------------------------
// Playback stop and continuous reading

void FeelTapeSecond_Show(HDC dc) {
    // The old number is wiped first, so with continuous reading off a call simply clears the
    // place.
    FeelBack_Restore(dc, 637, 454, 651, 466);
    if (!gTapeOn || gTapeSecond < 0 || gTapeSecond > 99) return;
    char text[8];
    // The width of 2 keeps the last digit in place: 7 is drawn with a blank in front.
    snprintf(text, sizeof text, "%2d", gTapeSecond);
    DupeRoman17TText_Out(dc, 637, 452, text, FEEL_TAPE_INK);
}

void FeelTapeCount_Show(HDC dc) {
    FeelBack_Restore(dc, 761, 454, 768, 466);
    if (!gTapeOn || gTapeReadCount < 0 || gTapeReadCount > 9) return;
    char text[8];
    snprintf(text, sizeof text, "%d", gTapeReadCount);
    DupeRoman17TText_Out(dc, 761, 452, text, FEEL_TAPE_INK);
}

int FeelPlay_Stop(HDC dc) {
    if (gPlayClipBusy) BaseStopWave_Play();
    gPlayClipBusy = 0;
    if (gTapeOn) {
        gScreenPush[FEEL_PUSH_TAPE_START].Enabled = 1;
        gScreenPush[FEEL_PUSH_TAPE_STOP].Enabled = 0;
        // Must be 0 before the two calls below, which then wipe their numbers instead of drawing
        // them.
        gTapeOn = 0;
        FeelPushOne_Show(dc, FEEL_PUSH_TAPE_START);
        FeelTapeSecond_Show(dc);
        FeelTapeCount_Show(dc);
    }
    FeelPushOne_Show(dc, FEEL_PUSH_PLAY);
    return 1;
}

int FeelTape_Start(HDC dc) {
    if (gTapeOn || !FeelSentCurr_Inside()) return 0;
    // An open range box is closed as by Esc and the scratch line takes the edit field, so the
    // learner can type while listening.
    if (gDrumEditSlot[0].active && gDrumEditSlot[0].fieldId != FEEL_FIELD_DAUB) {
        FeelRangeEdit_Cancel(dc);
        FeelDaub_Start(dc);
    }
    gScreenPush[FEEL_PUSH_TAPE_START].Enabled = 0;
    gScreenPush[FEEL_PUSH_TAPE_STOP].Enabled = 1;
    FeelPushOne_Show(dc, FEEL_PUSH_TAPE_STOP);
    // The range includes gListThreeTop and ends before gListThreeCount. With 4 and 10, sentences 4
    // to 9 stay current, while 12 goes back to 4.
    if (gScreenSentCurr < gListThreeTop || gScreenSentCurr >= gListThreeCount) {
        gScreenSentCurr = FeelSent_Clamp(gListThreeTop);
        FeelSentCurr_Take(dc);
    }
    // The current sentence is brought wholly onto the page before reading starts.
    FeelPageCurr_Show(dc);
    gTapeOn = 1;
    gTapeReadCount = 0;
    FeelTapeQuiet_Note();
    // With a result of 0 no sentence is played at once, and the busy mark is cleared.
    if (FeelRead_Take() == 0)
        gPlayClipBusy = 0;
    else
        FeelTapeSent_Play(dc);
    // The seconds are set back before both numbers are drawn.
    gTapeSecond = 0;
    FeelTapeSecond_Show(dc);
    FeelTapeCount_Show(dc);
    return 1;
}

int FeelTapePushSet_Valid(HDC dc) {
    char path[MAX_PATH];
    int any = 0;
    int voice = gScreenPush[FEEL_PUSH_VOICE_SECOND].On ? 2 : 1;
    // Without a path any stays 0, and the start button is then set as not valid.
    if (FeelGnaw_Path(path)) GnawSentIsSome_Wave(path, voice, &any);
    // While reading runs, the start button stays disabled as FeelTape_Start left it.
    if (gTapeOn) return 1;
    return FeelPushSet_Valid(dc, FEEL_PUSH_TAPE_START, any);
}
