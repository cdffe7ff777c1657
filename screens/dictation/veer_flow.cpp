// Start and pause, the sentence taken up at start, the end of a sentence
// and Tab among the goal words.
#include "screens/dictation/veer_flow.h"

#include <cstdio>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/base_sys.h"
#include "core/ui/drum_edit.h"
#include "core/ui/list_scroll.h"
#include "library/play_voice.h"
#include "records/loon_diet.h"
#include "records/loon_rush.h"
#include "records/loon_yard.h"
#include "screens/dictation/veer_clock.h"
#include "screens/dictation/veer_come.h"
#include "screens/dictation/veer_move.h"
#include "screens/dictation/veer_paint.h"
#include "screens/dictation/veer_panel.h"
#include "screens/dictation/veer_play.h"
#include "screens/dictation/veer_rank.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spell.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_temp.h"
#include "screens/dictation/veer_yard.h"

// Starts and pauses the dictation, takes up the sentence the learner was on, and decides when a
// sentence is over. Start and pause mirror each other around gVeerStarted, so a second call in a
// row does nothing and returns 0. Completion is not kept as a count: it is worked out afresh from
// the word records in the temp table, where 'Y' at VEER_SPOT_CZ_AT marks a word written right.
// VeerSpellSentThen_Finish does its work once VeerSentDone_Set has raised gVeerSentDone. Edit slot
// 0 is shared by the spelling and sentence-number fields, so fieldId must be checked before its
// text is used.
static void Flow_Hint(const char* text) { snprintf(gVeerHintText, sizeof gVeerHintText, "%s", text); }

// Sets Enabled and On of a button without drawing it.
static void Flow_Push(int index, int enabled, int on) {
    gScreenPush[index].Enabled = enabled;
    gScreenPush[index].On = on;
}

int VeerStartPush_Echo(HDC dc) {
    if (gVeerStarted) return 0;
    VeerTape_Stop(dc);
    DrumEditSlot& slot = gDrumEditSlot[0];
    if (slot.active && slot.fieldId == VEER_NUM_FIELD) {
        // VeerSentNumEdit_End acts on Enter or Esc alone, so Esc is put in as the last key to drop
        // the typed number and free the slot for spelling.
        slot.lastKey = DRUM_KEY_ESC;
        VeerSentNumEdit_End(dc);
    }
    Flow_Push(VEER_PUSH_START, 0, 0);
    Flow_Push(VEER_PUSH_PAUSE, 1, 1);
    VeerPushOne_Draw(dc, VEER_PUSH_PAUSE);
    // Scrolls back to the current word if its line was out of view; typing would otherwise go on
    // without a visible marker.
    VeerSpotCurrLine_Show(dc);
    gVeerStarted = 1;
    // The hold set by Move_Hold is used up once the dictation runs again.
    gVeerKeyHold = 0;
    Flow_Hint("听懂的词写出来，听不懂的先空着");
    if (gScreenPush[VEER_PUSH_CHIN_MODE].On)
        VeerPlaySentChin_Wave();
    else
        VeerPlaySentWest_Wave(gScreenSentCurr);
    VeerPushOne_Draw(dc, VEER_PUSH_READ);
    gTapeSecond = 0;
    VeerGapSecond_Paint(dc);
    // A word not yet judged opens the field with its stored wrong text; a judged one waits for a
    // key, so no field is opened.
    if (!gVeerWordJudged) {
        char wrong[VEER_SPOT_XCC_LEN + 1];
        VeerSpotError_Read(gListTwoCurr, wrong);
        VeerSpellEdit_Start(dc, wrong);
        if (gScreenPush[VEER_PUSH_CHIN_MODE].On) Flow_Hint("按译文提示写英文");
    } else {
        Flow_Hint("按空格键或回车键继续");
    }
    // Flow_Hint only fills the buffer, so the hint is drawn here, after the last choice of text.
    VeerHint_Draw(dc);
    VeerClock_Start();
    VeerActive_Note();
    return 1;
}

int VeerStopPush_Echo(HDC dc) {
    // Move_Hold relies on this 0 to tell a real pause from a call made while nothing ran.
    if (!gVeerStarted) return 0;
    Flow_Push(VEER_PUSH_START, 1, 1);
    Flow_Push(VEER_PUSH_PAUSE, 0, 0);
    VeerPushOne_Draw(dc, VEER_PUSH_START);
    gVeerStarted = 0;
    VeerPlay_Stop(dc);
    DrumEditSlot& slot = gDrumEditSlot[0];
    // The selection is read before DrumEdit_End closes the field, and the text is cleared after
    // it.
    if (slot.active && slot.fieldId == VEER_SPELL_FIELD) {
        // A prefilled wrong text still selected was never typed: it goes.
        int selected = slot.selStart >= 0;
        DrumEdit_End(dc, 0, 1);
        if (selected) {
            slot.text[0] = 0;
            VeerSpellLine_Erase(dc);
        }
        VeerSpellLine_Draw(dc);
    }
    VeerClock_Stop(dc);
    VeerPlanDay_Paint(dc);  // today's score with the time just booked
    return 1;
}

// On the learner's first visit of the day a sentence left done goes on to
// the next one.
static void Flow_DayFirst_Move(HDC dc) {
    int appended = 0, goal = -1;
    // Stops unless today's line was newly added and a next sentence exists, which keeps the
    // increment below in range.
    if (!LoonDietTodayLine_Sure(&appended) || !appended || gScreenSentCurr >= gListOneCount - 1) return;
    VeerYardSpot_Init(gScreenSentCurr);
    if (VeerGoalNum_First(&goal)) return;
    gScreenSentCurr++;
    VeerSentCurrInit_Ready(dc);
    LoonYardLoadSent_Init(gBodyJKname, gScreenSentCurr);
    LoonYardVeerGood_Init(1);
    // Stores the new position, so the next start resumes at this sentence and not at the finished
    // one.
    LoonRushVeerCurr_Save(gScreenSentCurr);
}

int VeerRushYard_Ready(HDC dc) {
    int sentence = 0;
    // Falls back to the first sentence when nothing is stored or the number lies outside the
    // library: with 50 sentences, a stored 50 becomes 0.
    if (!LoonRushVeerCurr_Read(&sentence) || sentence < 0 || sentence >= gListOneCount) sentence = 0;
    gScreenSentCurr = sentence;
    int ok = VeerSentCurrInit_Ready(dc);
    if (ok) Flow_DayFirst_Move(dc);
    int step = 0, passes = 0;
    // The step and the pass count get 1 only where no value can be read, so existing progress is
    // kept.
    if (!LoonYardVeerStep_Read(&step)) VeerYardStep_Save(dc, 1);
    if (!LoonYardVeerBite_Read(&passes)) LoonYardVeerBite_Save(1);
    uint32_t seconds = 0;
    LoonDietTodayTime_Read(&seconds);
    VeerClock_Init(seconds);
    VeerClock_Draw(dc);
    // Reports the preparation of the sentence alone; the clock and the defaults are set up either
    // way.
    return ok;
}

// Counts the words of the goal kind and those of them written right.
static int Flow_Kind_Count(int* kind, int* right) {
    *kind = *right = 0;
    VeerTable spot;
    // On failure both counts stay 0, so callers must test the result first: 0 right of 0 would
    // look like a finished sentence.
    if (!VeerTemp_Open(VEER_SPOT_NAME, 0, VEER_SPOT_RECORD_LEN, &spot)) return 0;
    int mode = VeerSpotMode_Take();
    char record[VEER_SPOT_RECORD_LEN + 1];
    // Mode 1 counts each word, mode 2 those marked 'H', mode 3 those marked 'S'; another mode
    // counts none.
    for (DWORD i = 0; i < spot.count && VeerTempRecord_Read(&spot, i, record); i++) {
        int of = mode == 1 || (mode == 2 && record[VEER_SPOT_HXC_AT] == 'H') ||
                 (mode == 3 && record[VEER_SPOT_SC_AT] == 'S');
        if (!of) continue;
        ++*kind;
        *right += record[VEER_SPOT_CZ_AT] == 'Y';
    }
    VeerTemp_Close(&spot);
    return 1;
}

// Counts the words written right whatever the goal kind, unlike Flow_Kind_Count.
int VeerWordFinish_Get(int* count) {
    *count = 0;
    VeerTable spot;
    if (!VeerTemp_Open(VEER_SPOT_NAME, 0, VEER_SPOT_RECORD_LEN, &spot)) return 0;
    char record[VEER_SPOT_RECORD_LEN + 1];
    for (DWORD i = 0; i < spot.count && VeerTempRecord_Read(&spot, i, record); i++)
        *count += record[VEER_SPOT_CZ_AT] == 'Y';
    VeerTemp_Close(&spot);
    return 1;
}

// Words outside the goal kind stay '-' and are never written, so a
// sentence is over when every word of the kind is written right.
int VeerSpellSent_IsOver() {
    int next = -1, kind = 0, right = 0;
    if (VeerGoalNum_Next(&next)) return 0;
    // With 5 goal words and 4 right the sentence goes on; with no goal word at all, 0 >= 0 makes
    // it over at once.
    return Flow_Kind_Count(&kind, &right) && right >= kind;
}

int VeerSpellLast_Is() {
    int kind = 0, right = 0;
    // 6 goal words with 5 right give 1; a finished sentence gives 0 and so does not count as being
    // at its last word.
    return Flow_Kind_Count(&kind, &right) && kind - right == 1;
}

void VeerSentDone_Set(HDC dc) {
    // The flag goes up before the drawing; it also stops marker placing and lets revealed words be
    // picked.
    gVeerSentDone = 1;
    VeerSentChinAll_Draw(dc);
}

int VeerSpellSentThen_Finish(HDC dc) {
    if (!gVeerSentDone) return 0;
    // Start stays on but disabled, unlike after a pause, so the button does not offer a finished
    // sentence again.
    Flow_Push(VEER_PUSH_START, 0, 1);
    Flow_Push(VEER_PUSH_PAUSE, 0, 0);
    VeerPushOne_Draw(dc, VEER_PUSH_START);
    gVeerStarted = 0;
    if (gDrumEditSlot[0].active) DrumEdit_End(dc, 0, 1);
    VeerClock_Stop(dc);
    // Plays the side that was not dictated: the sentence itself in translation mode, otherwise its
    // translation if that voice is switched on.
    if (gScreenPush[VEER_PUSH_CHIN_MODE].On)
        VeerPlaySentWest_Wave(gScreenSentCurr);
    else if (gScreenPush[VEER_PUSH_CHIN_VOICE].On)
        VeerPlaySentChin_Wave();
    VeerSpotMark_Clear(dc);
    VeerPushOne_Draw(dc, VEER_PUSH_READ);
    VeerWordPeek_Clear(dc);
    VeerSakePush_Valid(dc);
    VeerLikeGauge_Paint(dc);
    VeerComePush_Valid(dc);
    if (gScreenPush[VEER_PUSH_SOUND].On) PlayBack_Voice("VubVeCo.wav");
    return 1;
}

int VeerGoalTab_Echo(HDC dc) {
    const DrumEditSlot& slot = gDrumEditSlot[0];
    // Tab moves between words only while the spelling field is open; otherwise 0 is returned.
    if (!slot.active || slot.fieldId != VEER_SPELL_FIELD) return 0;
    int index = -1;
    int ok = gBaseShiftUp ? VeerGoalNum_Next(&index) : VeerGoalNum_Back(&index);
    // The last argument lets the open spelling field follow to the new word.
    return ok && VeerSpotCurr_Change(dc, index, 1);
}
