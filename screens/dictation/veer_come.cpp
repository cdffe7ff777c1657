// The ways on after a sentence, translation mode and the progress records.
#include "platform/win_file.h"
#include "screens/dictation/veer_come.h"

#include <cstdio>
#include <cstring>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/base_sys.h"
#include "core/ui/list_scroll.h"
#include "library/play_voice.h"
#include "records/loon_bead.h"
#include "records/loon_config.h"
#include "records/loon_diet.h"
#include "records/loon_rope.h"
#include "records/loon_rush.h"
#include "records/loon_yard.h"
#include "screens/dictation/idea_window.h"
#include "screens/dictation/over_window.h"
#include "screens/dictation/veer_clock.h"
#include "screens/dictation/veer_flow.h"
#include "screens/dictation/veer_panel.h"
#include "screens/dictation/veer_play.h"
#include "screens/dictation/veer_rank.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_temp.h"
#include "screens/dictation/veer_yard.h"

// Handles what follows a finished sentence, the switch to translation mode and the records of a
// judged word. The ways on are offered only while the sentence is done and gTapeOn is off, and the
// functions for their buttons and keys check this first. VeerComePush_Valid enables the buttons
// and lights one; Tab moves that light, and Enter presses and releases the lit button, which leads
// into VeerComePush_Echo. The light is the On flag in gScreenPush, so drawing, keys and choice
// share one state.
static int Come_Offered() { return gVeerSentDone && !gTapeOn; }

// The first word of the goal kind that passes test; 0 when none or the
// table cannot be read.
static int Come_Find(int hard, int* valid) {
    *valid = 0;
    VeerTable spot;
    if (!VeerTemp_Open(VEER_SPOT_NAME, 0, VEER_SPOT_RECORD_LEN, &spot)) return 0;
    int mode = VeerSpotMode_Take();
    char record[VEER_SPOT_RECORD_LEN + 1];
    // The scan ends at the first match. A record that cannot be read ends it as well and counts as
    // no match; only a table that does not open gives 0.
    for (DWORD i = 0; !*valid && i < spot.count && VeerTempRecord_Read(&spot, i, record); i++) {
        // Mode 1 takes any word, mode 2 those marked H, mode 3 those marked S. In mode 2 an H word
        // of difficulty 12 serves both tests, one of 7 only the test without hard.
        int of = mode == 1 || (mode == 2 && record[VEER_SPOT_HXC_AT] == 'H') ||
                 (mode == 3 && record[VEER_SPOT_SC_AT] == 'S');
        *valid = of && (!hard || VeerTempField_Number(record, VEER_SPOT_CC_AT, 2) >= 10);
    }
    VeerTemp_Close(&spot);
    return 1;
}

int VeerComeCramPush_Valid(int* valid) { return Come_Find(1, valid); }
int VeerComeEchoPush_Valid(int* valid) { return Come_Find(0, valid); }

static void Come_Set(int index, int enabled, int on) {
    gScreenPush[index].Enabled = enabled;
    gScreenPush[index].On = on;
}

static void Come_Draw(HDC dc) {
    for (int b = VEER_PUSH_COME_NEXT; b <= VEER_PUSH_COME_ECHO; b++) VeerPushOne_Draw(dc, b);
}

void VeerComePush_Valid(HDC dc) {
    if (!Come_Offered()) return;
    // These values stand if a read leaves them alone: no passes out of one planned, which favours
    // writing the sentence again.
    int cram = 0, echo = 0, passes = 0, planned = 1;
    VeerComeCramPush_Valid(&cram);
    VeerComeEchoPush_Valid(&echo);
    Come_Set(VEER_PUSH_COME_NEXT, 1, 1);
    Come_Set(VEER_PUSH_COME_CRAM, cram, 0);
    Come_Set(VEER_PUSH_COME_ECHO, echo, 0);
    LoonYardVeerBite_Read(&passes);
    VeerRound_Read(&planned);
    // Hard words come first, then writing again while planned passes remain, else the next
    // sentence. Without hard words, 1 pass of 3 lights the echo button and 3 of 3 the next button.
    // Just one button is lit, as Enter and Tab expect.
    if (cram) {
        Come_Set(VEER_PUSH_COME_NEXT, 1, 0);
        gScreenPush[VEER_PUSH_COME_CRAM].On = 1;
    } else if (echo && passes < planned) {
        Come_Set(VEER_PUSH_COME_NEXT, 1, 0);
        gScreenPush[VEER_PUSH_COME_ECHO].On = 1;
    }
    // The hints drawn while the sentence was written reach under the ways
    // on, and the hints from now on restore only the part left of them.
    VeerHintAll_Erase(dc);
    Come_Draw(dc);
    VeerHint_Set(dc, "点击[下句]等钮继续");
}

void VeerComePush_Hide(HDC dc) {
    // Does nothing while the ways on are still offered, so the done state must be cleared, or
    // gTapeOn set, before the call.
    if (Come_Offered()) return;
    for (int b = VEER_PUSH_COME_NEXT; b <= VEER_PUSH_COME_ECHO; b++) gScreenPush[b].Enabled = 0;
    Come_Draw(dc);
}

int VeerComePush_Echo(HWND wnd, HDC dc, int button) {
    if (!Come_Offered() || button < VEER_PUSH_COME_NEXT || button > VEER_PUSH_COME_ECHO) return 0;
    if (button == VEER_PUSH_COME_CRAM) return VeerInto_Sent(dc, 2, 1);
    if (button == VEER_PUSH_COME_ECHO) return VeerInto_Sent(dc, 3, 1);
    // In a list of 20, index 18 moves on to 19; at 19 there is no next sentence and the pass
    // result opens instead.
    if (gScreenSentCurr < gListOneCount - 1) {
        gScreenSentCurr++;
        return VeerInto_Sent(dc, 1, 1);
    }
    Idea_End();
    if (!Over_Start(wnd)) return 0;
    // With the sound button on, the running playback is stopped before the closing sound begins.
    if (gScreenPush[VEER_PUSH_SOUND].On) {
        VeerPlay_Stop(dc);
        PlayBack_Voice("VubVeOv.wav");
    }
    return 1;
}

// The first lit way on, -1 when none.
static int Come_Lit() {
    for (int b = VEER_PUSH_COME_NEXT; b <= VEER_PUSH_COME_ECHO; b++)
        if (gScreenPush[b].Enabled && gScreenPush[b].On) return b;
    return -1;
}

int VeerComeEnter_Echo(HWND wnd, HDC dc, int down) {
    int lit = Come_Lit();
    if (!Come_Offered() || lit < 0) return 0;
    if (down) {
        // A held key repeats its down message; once the button is down the repeats are ignored.
        if (!gScreenPush[lit].Up) return 0;
        VeerPushLook_Draw(dc, lit, 0);
        PlayBack_Voice("IDW_BUDN");
        return 1;
    }
    // Only a press of this key chooses: the release of an Enter that ended
    // the sentence's last word must not also choose its way on.
    if (gScreenPush[lit].Up) return 0;
    // The button is drawn up again before the choice is carried out, because the choice can lead
    // to another sentence.
    VeerPushLook_Draw(dc, lit, 1);
    PlayBack_Voice("IDW_BUUP");
    return VeerComePush_Echo(wnd, dc, lit);
}

int VeerComeTab_Echo(HDC dc) {
    int lit = Come_Lit();
    // Refused while the lit button is held down, so that the release of Enter finds the button it
    // pressed.
    if (!Come_Offered() || lit < 0 || !gScreenPush[lit].Up) return 0;
    int next = -1;
    for (int b = lit + 1; b <= VEER_PUSH_COME_ECHO && next < 0; b++)
        if (gScreenPush[b].Enabled) next = b;
    // Wraps round to the buttons before the lit one. With the echo button lit and cram disabled,
    // the light goes to the next button. When no other is enabled, nothing changes.
    for (int b = VEER_PUSH_COME_NEXT; b < lit && next < 0; b++)
        if (gScreenPush[b].Enabled) next = b;
    if (next < 0) return 0;
    gScreenPush[lit].On = 0;
    gScreenPush[next].On = 1;
    VeerPushOne_Draw(dc, lit);
    VeerPushOne_Draw(dc, next);
    return 1;
}

void VeerChinMode_Echo(HDC dc) {
    // Both are noted before the stop, which may change whether practice is running. On already
    // holds the state the learner has just asked for.
    int ran = gVeerStarted, on = gScreenPush[VEER_PUSH_CHIN_MODE].On;
    VeerStopPush_Echo(dc);
    if (on) {
        if (ran) VeerHint_Set(dc, "练习已暂停，点击[开始]钮继续");
        if (!BaseMessageYesNo_Ask("[提示]即将显示译文关闭自动朗读", "真的要进入翻译状态？")) {
            // A refusal puts the button back and resumes practice if it was running.
            gScreenPush[VEER_PUSH_CHIN_MODE].On = 0;
            VeerPushOne_Draw(dc, VEER_PUSH_CHIN_MODE);
            if (ran) VeerStartPush_Echo(dc);
            return;
        }
        if (!gScreenPush[VEER_PUSH_CHIN].On) {
            gScreenPush[VEER_PUSH_CHIN].On = 1;
            VeerSentRankLine_Renew(dc);
        }
        // The translation is now shown, and its button is locked so that it stays shown in this
        // mode.
        gScreenPush[VEER_PUSH_CHIN].Enabled = 0;
        VeerPushOne_Draw(dc, VEER_PUSH_CHIN);
        snprintf(gVeerHintText, sizeof gVeerHintText, "%s", "点击“开始”钮开始练习");
    } else {
        gScreenPush[VEER_PUSH_CHIN].Enabled = 1;
        char value[LOON_CONFIG_TEXT_LEN + 1] = "";
        // Leaving the mode brings back the stored choice: On shows the translation, another text
        // hides it. A failed read or an empty value leaves the display as it is.
        if (LoonConfig_Read("[逆向译文显示]", value) && value[0] != 0) {
            int shown = strcmp(value, "On") == 0;
            if (shown != gScreenPush[VEER_PUSH_CHIN].On) {
                gScreenPush[VEER_PUSH_CHIN].On = shown;
                VeerSentRankLine_Renew(dc);
            }
        }
        VeerPushOne_Draw(dc, VEER_PUSH_CHIN);
        snprintf(gVeerHintText, sizeof gVeerHintText, "%s", "点击“开始”钮开始听写");
    }
    VeerSentChinAll_Draw(dc);
    // The new hint has only been stored so far. It is drawn here when practice stays stopped;
    // otherwise the restart takes over.
    if (ran)
        VeerStartPush_Echo(dc);
    else
        VeerHint_Draw(dc);
}

// Today's new words and sentences follow the learner's lists.
static void Come_TodayNew(int sentences) {
    uint32_t count = 0;
    // The stored figure is replaced by a fresh count from the lists, not raised by one. When the
    // count cannot be taken, the old figure stays.
    if (sentences) {
        if (LoonBeadTodaySent_Take(&count)) LoonDietTodaySent_Save(count);
    } else if (LoonBeadTodayWord_Take(&count)) {
        LoonDietTodayWord_Save(count);
    }
}

int VeerSpellLoonRush_Save(int step) {
    int first = 0;
    if (step < 0) return 0;
    int peeked = 0;
    // One of these buttons being on means the learner had help with the word.
    for (int b = VEER_PUSH_SAKE_WORD; b <= VEER_PUSH_SAKE_MEAN; b++) peeked |= gScreenPush[b].On;
    // A wrong word is booked to its list, with or without help, and ends here, so it never
    // completes the sentence's records.
    if (!gVeerWordRight) return LoonBeadWordWool_Save(0, &first);
    // A right word written with help leaves no word record, yet it can still finish the sentence
    // below.
    if (!peeked) {
        LoonDietTodayPenWord_Plus();
        LoonBeadWordWool_Save(1, &first);
        // The recount follows the save so that it sees the word just stored.
        Come_TodayNew(0);
    }
    // The sentence counts only in steps 1 and 3 and once its last word is done; step 2 books words
    // alone.
    if ((step == 1 || step == 3) && VeerSpellSent_IsOver()) {
        int fresh = 0;
        LoonDietTodayPenSent_Plus();
        LoonRopeSent_Rank(gBodyJKname, gScreenSentCurr, &fresh);
        Come_TodayNew(1);
        LoonRushVeerSent_Save(gBodyJKname, gScreenSentCurr);
        // gScreenSentCurr counts from 0, so the sentence at index 4 is stored as 5.
        LoonDietTodayRange_Save(gScreenSentCurr + 1);
    }
    return 1;
}
