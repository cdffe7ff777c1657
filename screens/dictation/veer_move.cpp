// Sentence navigation of the dictation screen.
#include "platform/win_file.h"
#include "screens/dictation/veer_move.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/base_sys.h"
#include "core/ui/drum_edit.h"
#include "core/ui/dupe_font.h"
#include "core/ui/list_scroll.h"
#include "library/play_voice.h"
#include "platform/win_window.h"
#include "records/loon_rush.h"
#include "screens/dictation/over_window.h"
#include "screens/dictation/veer_flow.h"
#include "screens/dictation/veer_panel.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_yard.h"

// Moves the dictation to another sentence by button, key or typed number. Each move works out a
// target counted from 0, pauses a running dictation, sets gScreenSentCurr and hands over to
// VeerInto_Sent. Buttons and the number field first ask through VeerSentAtomPass_Warn, while
// VeerSentSpan_Jump keeps to the written stretch and does not ask. The number field lives in edit
// slot 0, which it shares with the spelling field, so VEER_NUM_FIELD tells whose text is there.
static void Move_Arrow() { SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW))); }

int VeerSentAtomPass_Warn(int target, int* go) {
    *go = 0;
    if (target < 0 || target >= gListOneCount) return 0;
    int first = -1, last = -1;
    LoonRushVeerSpan_Read(gBodyJKname, &first, &last);
    // Anything else means no stretch has been written yet, and then sentence 0 is the one target
    // that needs no question.
    int stored = first >= 0 && last >= first;
    // One sentence beyond either end still passes, so the stretch can grow: with 4 to 9 written,
    // targets 3 to 10 go through unasked.
    int out = stored ? target < first - 1 || target > last + 1 : target != 0;
    if (!out) {
        *go = 1;
        return 1;
    }
    PlayBack_Voice("VubDing.wav");
    char text[64];
    snprintf(text, sizeof text, "真的要跳到第%d句？", target + 1);
    *go = BaseMessageYesNo_Ask("[提示]课文进度无法记录啃过外的这句", text) != 0;
    return 1;
}

// A change of sentence asked while the dictation ran pauses it first; the
// sentence is entered and started again only with the learner's consent.
static int Move_Hold(HDC dc) {
    // The hold is set only when something was really paused, and an earlier hold is left standing.
    if (VeerStopPush_Echo(dc)) gVeerKeyHold = 1;
    return 1;
}

// Call Move_Hold first, since gVeerKeyHold is handed on here.
static int Move_Into(HDC dc) { return VeerInto_Sent(dc, 1, gVeerKeyHold); }

int VeerFirstPush_Echo(HDC dc) {
    if (gScreenSentCurr <= 0) return 0;
    Move_Hold(dc);
    int go = 0;
    if (!VeerSentAtomPass_Warn(0, &go) || !go) return 0;
    gScreenSentCurr = 0;
    Move_Arrow();
    return Move_Into(dc);
}

int VeerStepPush_Echo(HDC dc, int button) {
    int target = button == VEER_PUSH_BACK ? gScreenSentCurr - 1 : gScreenSentCurr + 1;
    if (target < 0 || target >= gListOneCount) return 0;
    Move_Hold(dc);
    // The button is disabled while the question may be open and enabled again on both ways out.
    gScreenPush[button].Enabled = 0;
    int go = 0;
    VeerSentAtomPass_Warn(target, &go);
    gScreenPush[button].Enabled = 1;
    if (!go) {
        // The button's state changed during the question, so it is drawn again although the
        // sentence stays.
        VeerPushOne_Draw(dc, button);
        return 0;
    }
    gScreenSentCurr = target;
    // At either end VeerStepPush_Valid turns off the button that led there, so the pointer goes
    // back to the arrow.
    if (target == 0 || target == gListOneCount - 1) Move_Arrow();
    return Move_Into(dc);
}

void VeerStepPush_Timer(HDC dc) {
    // VEER_PUSH_BACK and VEER_PUSH_NEXT must be neighbours: an id between them would be treated as
    // a step forward.
    for (int b = VEER_PUSH_BACK; b <= VEER_PUSH_NEXT; b++)
        if (VeerPushRepeat_Due(b)) VeerStepPush_Echo(dc, b);
}

void VeerStepPush_Valid(HDC dc) {
    VeerPushEnable_Set(dc, VEER_PUSH_FIRST, gScreenSentCurr > 0);
    VeerPushEnable_Set(dc, VEER_PUSH_BACK, gScreenSentCurr > 0);
    // With one sentence or none all three buttons are off, because 0 is not below gListOneCount -
    // 1.
    VeerPushEnable_Set(dc, VEER_PUSH_NEXT, gScreenSentCurr < gListOneCount - 1);
}

int VeerSentSpan_Jump(HDC dc, int key) {
    int first = -1, last = -1;
    LoonRushVeerSpan_Read(gBodyJKname, &first, &last);
    // Works from inside the stretch or from the sentence right after it; elsewhere the keys do
    // nothing.
    if (first < 0 || last < first || gScreenSentCurr < first || gScreenSentCurr > last + 1) return 0;
    int target = key == VK_HOME ? first : last + 1;
    // End aims one past the stretch, at the next sentence to write: 4 to 9 gives 10, or 9 if the
    // library has only 10 sentences.
    if (target > gListOneCount - 1) target = gListOneCount - 1;
    // Tested before Move_Hold, so a key that leads nowhere does not pause the dictation.
    if (target < 0 || target == gScreenSentCurr) return 0;
    Move_Hold(dc);
    gScreenSentCurr = target;
    return Move_Into(dc);
}

// ---------------------------------------------------------------------------
// The sentence-number field

int VeerSentNumEdit_IsOn() { return gDrumEditSlot[0].active && gDrumEditSlot[0].fieldId == VEER_NUM_FIELD; }

// The number of the sentence on show: while listen-through runs, the one
// heard.
void VeerSentNum_Draw(HDC dc) {
    if (VeerSentNumEdit_IsOn()) return;
    QivCurrBack_Restore(dc, 286, 94, 321, 110);
    int shown = gTapeOn ? gPageLifeDown : gScreenSentCurr;
    // The old number is already erased, so an index out of range leaves the place empty.
    if (shown < 0 || shown >= gListOneCount) return;
    char text[16];
    snprintf(text, sizeof text, "%d", shown + 1);
    DupeSystem16Text_Out(dc, 319 - DupeSystem16Text_Width(dc, text), 94, text, RGB(0, 0, 0));
}

int VeerSentNum_Hit(int x, int y) { return !gOverOpen && x >= 286 && x <= 321 && y >= 94 && y <= 110; }

int VeerSentNum_Press(HDC dc, int x, int y) {
    if (!VeerSentNum_Hit(x, y)) return 0;
    // gScreenPushCount is one past the last button index, so the number field can share
    // gScreenPushDown without being taken for a button.
    gScreenPushDown = gScreenPushCount;
    return 1;
}

int VeerSentNum_Release(HDC dc, int x, int y) {
    if (gScreenPushDown != gScreenPushCount || gScreenPushCount == 0) return 0;
    gScreenPushDown = -1;
    if (!VeerSentNum_Hit(x, y)) return 0;
    return VeerSentNumEdit_Start(dc);
}

int VeerSentNumEdit_Start(HDC dc) {
    // Pausing first lets the spelling field close with its own tidying; the check below ends a
    // field that is still open.
    VeerStopPush_Echo(dc);
    if (VeerSentNumEdit_IsOn()) return 0;
    if (gDrumEditSlot[0].active) DrumEdit_End(dc, 0, 1);
    char number[16];
    snprintf(number, sizeof number, "%d", gScreenSentCurr + 1);
    return DrumEditField_Start(dc, VEER_NUM_FIELD, 287, 94, 4, 32, 1, RGB(255, 255, 255), "System16", number, 1);
}

int VeerSentNumEdit_End(HDC dc) {
    DrumEditSlot& slot = gDrumEditSlot[0];
    // Tests fieldId and not active, because the field may already have closed when its last key is
    // handled.
    if (slot.fieldId != VEER_NUM_FIELD) return 0;
    int key = slot.lastKey;
    if (key != DRUM_KEY_ENTER && key != DRUM_KEY_ESC) return 0;
    // Read before the text is cleared. Empty or non-numeric text gives 0, which the range check
    // turns away.
    int n = atoi(slot.text);
    if (slot.active) DrumEdit_End(dc, 0, 1);
    slot.text[0] = 0;
    // Without this a second call would handle the same key again.
    slot.fieldId = 0;
    QivCurrBack_Restore(dc, 286, 94, 321, 110);
    if (key == DRUM_KEY_ESC) {
        VeerSentNum_Draw(dc);
        return 1;
    }
    if (n < 1 || n > gListOneCount) {
        char text[64];
        snprintf(text, sizeof text, "句数应在1～%d之内。", gListOneCount);
        BaseMessage_Show("[提示]填写的新句数有误", text);
        VeerSentNum_Draw(dc);
        return 0;
    }
    int go = 0;
    if (!VeerSentAtomPass_Warn(n - 1, &go) || !go) {
        VeerSentNum_Draw(dc);
        return 0;
    }
    // The learner counts from 1, the library from 0.
    gScreenSentCurr = n - 1;
    return VeerInto_Sent(dc, 1, 1);
}
