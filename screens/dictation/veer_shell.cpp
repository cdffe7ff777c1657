// The reverse dictation screen: start, end, handlers, buttons and keys.
//
// Index of this file:
// [SECTION] Background and sprites
// [SECTION] Module state and the button table
// [SECTION] The buttons' looks
// [SECTION] Press, release, hover
// [SECTION] Peek buttons
// [SECTION] Keys
// [SECTION] The sentence lines' scroll bar
// [SECTION] Start and end
// [SECTION] The main window's messages
#include "screens/dictation/veer_shell.h"

#include <cstdio>
#include <cstring>

#include "frame/body_jkname.h"
#include "frame/body_look.h"
#include "frame/host_frame.h"
#include "frame/host_home.h"
#include "frame/host_start.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "records/feat_window.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/ui/drag_bar.h"
#include "core/ui/draw_rect.h"
#include "core/ui/drum_edit.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/ui/sys_util.h"
#include "dictionary/dage_seek.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_face.h"
#include "library/gnaw_file.h"
#include "library/gnaw_word.h"
#include "library/play_clip.h"
#include "library/play_voice.h"
#include "platform/win_ctrl.h"
#include "records/loon_config.h"
#include "records/loon_study.h"
#include "records/loon_yard.h"
#include "screens/dictation/idea_window.h"
#include "screens/dictation/over_window.h"
#include "screens/dictation/veer_clock.h"
#include "screens/dictation/veer_come.h"
#include "screens/dictation/veer_flow.h"
#include "screens/dictation/veer_move.h"
#include "screens/dictation/veer_paint.h"
#include "screens/dictation/veer_panel.h"
#include "screens/dictation/veer_play.h"
#include "screens/dictation/veer_rank.h"
#include "screens/dictation/veer_spell.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_temp.h"
#include "screens/dictation/veer_yard.h"
#include "screens/dictation/yoke_window.h"

// Runs the dictation screen from start to end and hands the main window's paint, mouse, key,
// command and timer messages to the modules that do the work. Buttons live in gScreenPush, in the
// order of the start table: a press records the index in gScreenPushDown, the release flips a
// switch if it is one and then acts, and most keys go through the same two steps. Veer_Start takes
// the library, settings copies, bitmaps and working tables in a fixed order; Veer_End and the undo
// of a failed start give them back. Flags for a judged word and a used key keep one keystroke from
// acting twice.
HBITMAP gVeerSkinBmp = nullptr, gVeerSpriteBmp = nullptr;
// Decides whether Start or Pause is drawn in their common place, and which of Ctrl+S and Ctrl+P
// works.
int gVeerStarted = 0;
// While this is set, Veer_On_Key passes no key on and a typed character does not go on from a
// judged word.
int gVeerKeyHold = 0;
int gVeerWordJudged = 0;
int gVeerWordRight = 0;
int gVeerSentDone = 0;
char gVeerHintText[VEER_HINT_SIZE] = "";
// Which information stands in the word's panel. The meaning switch opens its own, kind 4, only
// when this is 0, and clears the panel only when this is 4.
int gVeerInfoKind = 0;
// Tick of the last key, character or mouse movement, written by VeerActive_Note.
uint32_t gVeerActiveTick = 0;

// 1 while a key's own edit-field notice already acted on it (Enter judged
// the word, Esc cleared the input), so the same key does not act twice.
static int gVeerKeyTaken = 0;
// 1 when Enter went down while a word was judged: its release goes on.
static int gVeerEnterJudged = 0;

#define VEER_SCROLL_ID 401

// ---------------------------------------------------------------------------
// [SECTION] Background and sprites

void VeerBack_Paint(HDC dc) {
    if (gVeerSkinBmp != nullptr) BaseDrawBmp_Out(dc, gVeerSkinBmp, 0, 0);
}

// The skin is laid at 0, 0, so source and target coordinates are the same. Negative left and top
// are raised to 0 for both; a reversed rectangle draws nothing.
void VeerBack_Restore(HDC dc, int left, int top, int right, int bottom) {
    if (gVeerSkinBmp == nullptr || left > right || top > bottom) return;
    BaseDrawBmpPart_Out(dc, gVeerSkinBmp, left < 0 ? 0 : left, top < 0 ? 0 : top, left < 0 ? 0 : left,
                        top < 0 ? 0 : top, right, bottom);
}

void VeerSprite_Draw(HDC dc, int x, int y, int left, int top, int right, int bottom) {
    if (gVeerSpriteBmp != nullptr) BaseDrawBmpPart_Out(dc, gVeerSpriteBmp, x, y, left, top, right, bottom);
}

// With no library chosen it returns 0 and an empty path, so a caller may test either.
int VeerGnaw_Path(char* path) {
    path[0] = 0;
    if (gBodyJKname[0] == 0) return 0;
    LinkCurr_Dir(path, "\\Sentence\\", gBodyJKname);
    return path[0] != 0;
}

void VeerActive_Note() {
    DWORD now = 0;
    BaseGetTick_Count(&now);
    gVeerActiveTick = now;
}

// ---------------------------------------------------------------------------
// [SECTION] Module state and the button table

void VeerGlobal_Init() {
    gVeerStarted = gVeerKeyHold = gVeerWordJudged = gVeerSentDone = 0;
    gVeerHintText[0] = 0;
    gVeerInfoKind = 0;
    gVeerKeyTaken = gVeerEnterJudged = 0;
    VeerActive_Note();
    gListOneTop = 0;
    gScreenSentCurr = 0;
    gListTwoCount = gListTwoTop = 0;
    gListThreeCount = 0;
    // -1 stands for no current word; the peek buttons then have no data and are disabled.
    gListTwoCurr = -1;
    // A page scroll moves one line less than this, so four lines, and one line stays in sight.
    gScreenPageRows = 5;
    // The width, 780 - 248 = 532, has to equal VEER_RANK_WIDTH, by which the lines are cut.
    gScreenTextRect = {248, 141, 780, 296};
    gListTwoArea = {264, 387, 758, 416};
    gScreenPageX = -1;
    gPageLifeDown = gPageEastDown = gListTwoDown = -1;
    gScreenVoiceBoth = 0;
    gTapeOn = gTapeFrame = 0;
    gPlayClipBusy = 0;
    gDrumEditSlot[0].text[0] = 0;
    gDrumEditSlot[0].caret = 0;
    gDrumEditSlot[0].fieldId = 0;
    gPageLifeCount = 0;
    gScreenPushCount = 0;
    gVeerMarkFrame = 0;
    gVeerThumbOn = gVeerThumbFrame = 0;
    gTapeSecond = 0;
    gVeerReplayTick = 0;
}

struct VeerPushStart {
    InclusiveRect rect;
    int enabled;  // -1: the first pass's 1 stays
    // Also the default a stored setting is compared with, so changing it changes which stored
    // value has an effect.
    int on;
};

// clang-format off
static const VeerPushStart kVeerPush[VEER_PUSH_COUNT] = {
    {{707, 535, 763, 560}, -1, 0}, {{647, 535, 703, 560}, -1, 0}, {{647, 535, 703, 560}, 0, 0},
    {{253, 308, 294, 323}, 0, 0},  {{305, 308, 346, 323}, 0, 0},  {{542, 354, 583, 369}, -1, 1},
    {{593, 354, 634, 369}, -1, 1}, {{482, 309, 521, 321}, -1, 1}, {{530, 309, 569, 321}, -1, 1},
    {{650, 499, 691, 514}, -1, 0}, {{379, 96, 394, 109}, -1, 1},  {{398, 96, 413, 109}, -1, 0},
    {{538, 96, 553, 109}, -1, 0},  {{118, 508, 149, 540}, -1, 1}, {{559, 463, 597, 476}, 1, 0},
    {{611, 463, 649, 476}, 0, 0},  {{658, 463, 696, 476}, 0, 0},  {{705, 463, 743, 476}, 0, 0},
    {{195, 389, 207, 399}, -1, 0}, {{195, 401, 207, 411}, -1, 0}, {{161, 510, 195, 541}, -1, 1},
    {{749, 500, 773, 513}, -1, 1}, {{701, 500, 740, 512}, -1, 1}, {{161, 471, 190, 483}, -1, 0},
    {{644, 354, 685, 369}, -1, 1}, {{427, 528, 480, 553}, 0, 1},  {{492, 528, 545, 553}, 0, 0},
    {{557, 528, 610, 553}, 0, 0},  {{695, 354, 736, 369}, -1, 0}, {{574, 317, 613, 319}, 0, 1},
    {{116, 307, 168, 320}, 0, 1},  {{116, 328, 180, 341}, 0, 0},  {{116, 349, 168, 362}, 0, 0},
    {{686, 309, 725, 321}, -1, 1}, {{734, 309, 773, 321}, -1, 1}, {{578, 309, 629, 321}, -1, 1},
    {{638, 309, 677, 321}, -1, 1}, {{478, 496, 490, 506}, -1, 0}, {{478, 508, 490, 518}, -1, 0},
    {{629, 496, 641, 506}, -1, 0}, {{629, 508, 641, 518}, -1, 0},
};
// clang-format on

// The switches kept in the learner's settings.
struct VeerSwitchKey {
    const char* key;
    int button;
};
// Joins a settings key to its button for both reading and saving. A switch without a row here,
// such as the translation mode, starts from the button table each time and is not saved.
static const VeerSwitchKey kVeerSwitch[] = {
    {"[逆向猜词]", VEER_PUSH_GUESS},       {"[逆向对出]", VEER_PUSH_MATCH},
    {"[逆向译文显示]", VEER_PUSH_CHIN},    {"[逆向词义显示]", VEER_PUSH_MEAN},
    {"[逆向音效]", VEER_PUSH_SOUND},       {"[逆向渐红]", VEER_PUSH_RED},
    {"[逆向大小]", VEER_PUSH_CASE},        {"[逆向词组显示]", VEER_PUSH_PHRASE},
    {"[逆向译音打开]", VEER_PUSH_CHIN_VOICE}, {"[逆向词音打开]", VEER_PUSH_WORD_VOICE},
    {"[逆向核心词显示]", VEER_PUSH_CORE},  {"[逆向生词显示]", VEER_PUSH_TYRO},
};

void VeerPush_Init() {
    // The first pass sets every slot to 1, also those past this screen's buttons; the second lays
    // the table over it, and an enabled of -1 leaves the 1 standing.
    for (int i = 0; i < SCREEN_PUSH_MAX; i++) gScreenPush[i].Enabled = gScreenPush[i].Up = gScreenPush[i].On = 1;
    for (int i = 0; i < VEER_PUSH_COUNT; i++) {
        gScreenPush[i].Rect = kVeerPush[i].rect;
        if (kVeerPush[i].enabled >= 0) gScreenPush[i].Enabled = kVeerPush[i].enabled;
        gScreenPush[i].On = kVeerPush[i].on;
    }
    gScreenPushCount = VEER_PUSH_COUNT;
    gScreenPushDown = -1;
    // The button stays disabled while its window is open; command 207 enables it again.
    if (gFeatOpen) gScreenPush[VEER_PUSH_FEAT].Enabled = 0;
    // Settings come last, because the table pass would overwrite them.
    VeerPushConfig_Read();
}

void VeerPushConfig_Read() {
    for (const VeerSwitchKey& s : kVeerSwitch) {
        char value[64] = "";
        if (!LoonConfig_Read(s.key, value) || value[0] == 0) continue;
        // Only the value opposite to the default counts: a switch that starts on is turned off by
        // "Off", and any other text leaves it on. A missing or empty setting keeps the default
        // too.
        if (kVeerPush[s.button].on == 1 && strcmp(value, "Off") == 0) gScreenPush[s.button].On = 0;
        if (kVeerPush[s.button].on == 0 && strcmp(value, "On") == 0) gScreenPush[s.button].On = 1;
    }
}

// Called after the release has flipped On, so the new state is saved. For a button without a
// settings key nothing happens.
static void VeerSwitch_Store(int button) {
    for (const VeerSwitchKey& s : kVeerSwitch)
        if (s.button == button) LoonConfig_Save(s.key, gScreenPush[button].On ? "On" : "Off");
}

// ---------------------------------------------------------------------------
// [SECTION] The buttons' looks

static int VeerOrder_Of(const int* list, int count, int index) {
    for (int i = 0; i < count; i++)
        if (list[i] == index) return i;
    return -1;
}

// The position in this list, not the button's index, picks the row in the sprite, so the order
// must match kTop; the callers pass the length 7 as a number.
static const int kVeerSwitchLook[] = {3, 4, 5, 6, 24, 28, 9};
// Position k has its row at 206 + 14 * k in the sprite: button 35 is at position 2 and so at 234.
static const int kVeerCheckLook[] = {7, 8, 35, 36, 33, 34, 22};

// The cell of entry index in its look; 0 for an entry that is not drawn.
static int VeerPushCell_Take(int index, int* x, int* y, RECT* cell) {
    const ScreenPush& p = gScreenPush[index];
    int left = p.Rect.left, top = p.Rect.top, dx = 0, dy = 0, k = 0;
    *x = left;
    *y = top;
    if (index <= VEER_PUSH_PAUSE) {
        dx = 61 * index;
        // Disabled comes before pressed, and pressed before lit. For index 1, enabled, up and lit,
        // dx is 61 and dy is 30, so the cell runs from 131, 32 to 190, 60.
        dy = !p.Enabled ? 90 : !p.Up ? 60 : p.On ? 30 : 0;
        *cell = {70 + dx, 2 + dy, 129 + dx, 30 + dy};
    } else if ((k = VeerOrder_Of(kVeerSwitchLook, 7, index)) >= 0) {
        static const int kTop[] = {2, 19, 36, 53, 70, 87, 104};
        // Four cells lie side by side: on, on pressed, off, off pressed. Off and pressed gives 34
        // + 17 = 51.
        dx = (p.On ? 0 : 34) + (p.Up ? 0 : 17);
        *cell = {2 + dx, kTop[k], 17 + dx, kTop[k] + 15};
    } else if ((k = VeerOrder_Of(kVeerCheckLook, 7, index)) >= 0) {
        int t = 206 + 14 * k;
        dx = (p.On ? 0 : 28) + (p.Up ? 0 : 14);
        *cell = {2 + dx, t, 14 + dx, t + 12};
    } else if (index >= VEER_PUSH_FIRST && index <= VEER_PUSH_NEXT) {
        dx = 19 * (index - VEER_PUSH_FIRST);
        // Here pressed is tested before disabled, the other way round from the first three
        // buttons.
        dy = !p.Up ? 17 : !p.Enabled ? 34 : 0;
        *cell = {382 + dx, 113 + dy, 399 + dx, 128 + dy};
        *y = top - 1;
    } else if (index == VEER_PUSH_TAPE) {
        // The mask keeps the animation within four frames however far the counter has run: frame 5
        // shows the cell of frame 1.
        dx = 36 * (gTapeFrame & 3);
        dy = !p.Up ? 37 : !p.Enabled ? 74 : 0;
        *cell = {375 + dx, 2 + dy, 409 + dx, 37 + dy};
    } else if (index >= VEER_PUSH_SAKE_WORD && index <= VEER_PUSH_SAKE_MEAN) {
        // Rows from the top: waiting, waiting pressed, peeked, peeked pressed, disabled. On means
        // the peek was already taken, not that a switch is on.
        k = p.Up ? (p.Enabled ? (p.On ? 2 : 0) : 4) : (p.On ? 3 : 1);
        *cell = {572, 2 + 16 * k, 585, 16 + 16 * k};
        *x = left - 1;
        *y = top - 1;
    } else if (index == 18 || index == 19 || (index >= 37 && index <= 40)) {
        // Three pairs of small arrows, 24 apart in the sprite, with the second of a pair 12 below
        // the first. Index 38 is pair 1 and down, so its cell starts at 2 + 24 + 12 = 38.
        int pair = index <= 19 ? 0 : index <= 38 ? 1 : 2, down = index == 19 || index == 38 || index == 40;
        int t = 2 + 24 * pair + (down ? 12 : 0);
        dx = !p.Up ? 12 : !p.Enabled ? 24 : 0;
        *cell = {339 + dx, t, 349 + dx, t + 10};
        *x = left + 1;
        *y = down ? top - 1 : top + 1;
    } else if (index == VEER_PUSH_READ) {
        // Only the voice kinds count as playing here; another clip leaves the button in its idle
        // look.
        int playing = gPlayClipBusy && gPlayClipKind >= PLAY_KIND_VOICE1 && gPlayClipKind <= PLAY_KIND_VOICE3;
        dy = p.Up ? (!p.Enabled ? 136 : playing ? 68 : 0) : (playing ? 102 : 34);
        *cell = {519, 2 + dy, 556, 34 + dy};
    } else if (index >= VEER_PUSH_COME_NEXT && index <= VEER_PUSH_COME_ECHO) {
        dx = 65 * (index - VEER_PUSH_COME_NEXT);
        // Until the sentence is done, and during listen-through, the fifth row is drawn whatever
        // Enabled and On say. A change of gVeerSentDone or gTapeOn therefore needs these buttons
        // drawn again.
        dy = !gVeerSentDone || gTapeOn ? 175 : !p.Enabled ? 140 : p.On ? (p.Up ? 70 : 105) : (p.Up ? 0 : 35);
        *cell = {70 + dx, 136 + dy, 133 + dx, 169 + dy};
        *x = left - 5;
        *y = top - 4;
    } else if (index == VEER_PUSH_IDEA) {
        dy = !p.Up ? 16 : !p.Enabled ? 32 : 0;
        *cell = {374, 216 + dy, 399, 230 + dy};
    } else if (index == VEER_PUSH_FEAT) {
        dy = !p.Enabled ? 42 : !p.Up ? 28 : p.On ? 14 : 0;
        *cell = {343, 208 + dy, 372, 220 + dy};
    } else {
        return 0;  // the inert entries 29 to 32
    }
    // With a single voice there is nothing to choose, so neither voice button is drawn, though
    // their On states are still kept.
    if ((index == VEER_PUSH_VOICE_MAIN || index == VEER_PUSH_VOICE_SECOND) && !gScreenVoiceBoth) return 0;
    return 1;
}

// Stores the up state even for an entry without a cell, so state and look cannot drift apart
// through a caller that only draws.
void VeerPushLook_Draw(HDC dc, int index, int up) {
    if (index < 0 || index >= VEER_PUSH_COUNT) return;
    gScreenPush[index].Up = up;
    int x = 0, y = 0;
    RECT cell;
    if (VeerPushCell_Take(index, &x, &y, &cell)) VeerSprite_Draw(dc, x, y, cell.left, cell.top, cell.right, cell.bottom);
}

void VeerPushOne_Draw(HDC dc, int index) { VeerPushLook_Draw(dc, index, 1); }

void VeerPushAll_Draw(HDC dc) {
    VeerPushOne_Draw(dc, VEER_PUSH_LEAVE);
    VeerPushOne_Draw(dc, gVeerStarted ? VEER_PUSH_PAUSE : VEER_PUSH_START);
    // The loop begins after Leave, Start and Pause, which are handled above; drawing both Start
    // and Pause would put one over the other.
    for (int i = VEER_PUSH_VOICE_MAIN; i < VEER_PUSH_COUNT; i++) VeerPushOne_Draw(dc, i);
}

void VeerPushEnable_Set(HDC dc, int index, int enabled) {
    // An unchanged state is not redrawn, which keeps repeated calls from flickering or lifting a
    // pressed button.
    if (gScreenPush[index].Enabled == enabled) return;
    gScreenPush[index].Enabled = enabled;
    // Start and Pause share one place: only the enabled one is drawn.
    if (enabled || (index != VEER_PUSH_START && index != VEER_PUSH_PAUSE)) VeerPushOne_Draw(dc, index);
}

// ---------------------------------------------------------------------------
// [SECTION] Press, release, hover

int VeerPush_Find(int x, int y, int* index) {
    *index = -1;
    // While the Over window is open only entry 0 can be hit; the other buttons act as if absent.
    int count = gOverOpen && gScreenPushCount > 0 ? 1 : gScreenPushCount;
    for (int i = 0; i < count; i++) {
        const ScreenPush& p = gScreenPush[i];
        // Disabled entries are skipped, so of two buttons sharing a rectangle the enabled one is
        // found.
        if (!p.Enabled || !DrawPointIn_Rect(p.Rect.left, p.Rect.top, p.Rect.right, p.Rect.bottom, x, y)) continue;
        *index = i;
        return 1;
    }
    return 0;
}

// Returns 0 when no enabled button is hit, which lets the left-button handler offer the press to
// the number field, the input line and the words.
int VeerPush_Press(HDC dc, int x, int y) {
    gScreenPushDown = -1;
    int index = -1;
    if (!VeerPush_Find(x, y, &index)) return 0;
    gScreenPushDown = index;
    VeerPushLook_Draw(dc, index, 0);
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

// These are the entries whose On flips at release. Entries left out, such as the listen-through
// and read buttons, keep their state elsewhere.
static int VeerPush_Toggles(int index) {
    return (index >= VEER_PUSH_VOICE_MAIN && index <= VEER_PUSH_CHIN_MODE) || index == VEER_PUSH_SOUND ||
           index == VEER_PUSH_RED || index == VEER_PUSH_CASE || index == VEER_PUSH_PHRASE ||
           (index >= VEER_PUSH_CHIN_VOICE && index <= VEER_PUSH_TYRO);
}

// Redraws every word of the sentence (a change of the marks shown).
static void VeerWordsAll_Draw(HDC dc) {
    VeerTable table;
    if (!VeerTemp_Open(VEER_SPOT_NAME, 0, VEER_SPOT_RECORD_LEN, &table)) return;
    for (int i = 0; i < (int)table.count; i++) VeerSpotOneWord_Show(dc, &table, i, 1);
    VeerTemp_Close(&table);
}

// What the release of an entry does.
static void VeerPush_Act(HWND wnd, HDC dc, int index) {
    // On already holds the new state for switches when this runs, so every branch reads it as the
    // state just chosen.
    switch (index) {
        case VEER_PUSH_LEAVE: QivScreen_End(wnd, dc, 1); break;
        case VEER_PUSH_START: VeerStartPush_Echo(dc); break;
        case VEER_PUSH_PAUSE:
            VeerStopPush_Echo(dc);
            VeerHint_Set(dc, "练习已暂停，点击[开始]钮继续");
            break;
        case VEER_PUSH_CHIN_MODE: VeerChinMode_Echo(dc); break;
        case VEER_PUSH_FIRST: VeerFirstPush_Echo(dc); break;
        case VEER_PUSH_BACK:
        case VEER_PUSH_NEXT: VeerStepPush_Echo(dc, index); break;
        case VEER_PUSH_TAPE:
            if (gTapeOn)
                VeerTape_Stop(dc);
            else
                VeerTape_Start(dc);
            break;
        case 18:
        case 19: VeerPlanPush_Echo(dc, index); break;
        case 37:
        case 38: VeerRoundPush_Echo(dc, index); break;
        case 39:
        case 40: VeerGapPush_Echo(dc, index); break;
        case VEER_PUSH_READ: VeerReadSent_Echo(dc); break;
        case VEER_PUSH_COME_NEXT:
        case VEER_PUSH_COME_CRAM:
        case VEER_PUSH_COME_ECHO: VeerComePush_Echo(wnd, dc, index); break;
        case VEER_PUSH_VOICE_MAIN:
        case VEER_PUSH_VOICE_SECOND: VeerYawnPush_Echo(dc, index); break;
        case VEER_PUSH_GUESS:
        case VEER_PUSH_MATCH: VeerSwitch_Store(index); break;
        case VEER_PUSH_CHIN:
            VeerSentRankLine_Renew(dc);
            VeerSwitch_Store(index);
            break;
        case VEER_PUSH_MEAN:
            if (!gScreenPush[index].On) {
                VeerSpellChin_Clear(dc);
                // Only the panel opened for the meaning goes; other information shown there stays.
                if (gVeerInfoKind == 4) VeerWordPeek_Clear(dc);
            } else {
                VeerSpellChin_Draw(dc);
                // The panel opens only when it is empty and the word is judged, so the switch does
                // not give away the meaning of a word still being spelled.
                if (gVeerInfoKind == 0 && gVeerWordJudged) {
                    gVeerInfoKind = 4;
                    VeerWordPeek_Show(dc);
                }
            }
            VeerSwitch_Store(index);
            break;
        case VEER_PUSH_SAKE_WORD:
        case VEER_PUSH_SAKE_PHONE:
        case VEER_PUSH_SAKE_VOICE:
        case VEER_PUSH_SAKE_MEAN: VeerSakeWordPush_Echo(dc, index); break;
        case VEER_PUSH_SOUND:
            gPlaySoundOn = gScreenPush[index].On;
            // The release played its sound before the flag changed, so turning the sound on would
            // otherwise be silent.
            if (gPlaySoundOn) PlayBack_Voice("IDW_BUUP");
            VeerSwitch_Store(index);
            break;
        case VEER_PUSH_FEAT: VeerFeatPush_Echo(wnd); break;
        case VEER_PUSH_IDEA:
            HostWindowAll_Close(wnd);
            // The button is disabled only when the window did open; command 209 enables it again.
            if (Idea_Start(wnd, "Veer")) VeerPushEnable_Set(dc, VEER_PUSH_IDEA, 0);
            break;
        case VEER_PUSH_RED:
        case VEER_PUSH_CASE:
            VeerSwitch_Store(index);
            VeerLikeGauge_Paint(dc);
            break;
        case VEER_PUSH_CHIN_VOICE: VeerChinYawnPush_Echo(dc); break;
        case VEER_PUSH_WORD_VOICE: VeerWordYawnPush_Echo(dc); break;
        case VEER_PUSH_CORE:
        case VEER_PUSH_TYRO:
        case VEER_PUSH_PHRASE:  // never enabled: the phrase marks' switch
            VeerWordsAll_Draw(dc);
            VeerSwitch_Store(index);
            break;
        default: break;
    }
}

int VeerPush_Release(HWND wnd, HDC dc, int x, int y) {
    // -1 means nothing is held, and a value past the table means the input line is; both are left
    // to the other release handlers.
    int index = gScreenPushDown;
    if (index < 0 || index >= VEER_PUSH_COUNT) return 0;
    PlayBack_Voice("IDW_BUUP");
    // The flip comes before the redraw and the action, so both see the new state.
    if (VeerPush_Toggles(index)) gScreenPush[index].On = !gScreenPush[index].On;
    // The peek buttons are left out: VeerSakePush_Next draws one up again when it marks it as
    // peeked.
    if (index < VEER_PUSH_SAKE_WORD || index > VEER_PUSH_SAKE_MEAN) VeerPushOne_Draw(dc, index);
    VeerPush_Act(wnd, dc, index);
    gScreenPushDown = -1;
    return 1;
}

// For these buttons On means the pointer is over them, so it is neither flipped by a release nor
// saved.
static int VeerPush_Lights(int index) {
    return index == VEER_PUSH_LEAVE || index == VEER_PUSH_START || index == VEER_PUSH_PAUSE || index == VEER_PUSH_FEAT;
}

void VeerPush_Hover(HDC dc, int x, int y) {
    int held = gScreenPushDown;
    if (held >= 0 && held < VEER_PUSH_COUNT) {
        const InclusiveRect& r = gScreenPush[held].Rect;
        // The held button stays down while the pointer is inside. Once it leaves, the press is
        // forgotten, so a later release does nothing even after coming back; VeerPush_Release
        // therefore need not test the point.
        if (DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y)) return;
        VeerPushOne_Draw(dc, held);
        gScreenPushDown = -1;
        return;
    }
    if (held >= 0) return;  // the input line is held
    for (int i = 0; i < VEER_PUSH_COUNT; i++) {
        ScreenPush& p = gScreenPush[i];
        if (!VeerPush_Lights(i) || !p.Enabled) continue;
        int in = DrawPointIn_Rect(p.Rect.left, p.Rect.top, p.Rect.right, p.Rect.bottom, x, y);
        // Only a change is drawn, since this runs on every mouse movement.
        if (in == p.On) continue;
        p.On = in;
        VeerPushOne_Draw(dc, i);
    }
}

int VeerPushKey_Press(HWND wnd, HDC dc, int index) {
    const ScreenPush& p = gScreenPush[index];
    // The Up test stops the repeats of a held key from pressing, and sounding, again.
    if (!p.Enabled || !p.Up) return 0;
    return VeerPush_Press(dc, p.Rect.left + 1, p.Rect.top + 1);
}

// Sets the held index itself, so it works without a press before it, as the Esc and Ctrl+S keys
// need.
int VeerPushKey_Release(HWND wnd, HDC dc, int index) {
    if (!gScreenPush[index].Enabled) return 0;
    gScreenPushDown = index;
    return VeerPush_Release(wnd, dc, gScreenPush[index].Rect.left + 1, gScreenPush[index].Rect.top + 1);
}

// ---------------------------------------------------------------------------
// [SECTION] Peek buttons

// Which of the four peeks the current word has data for: the word as
// written, a phonetic (or a phrase), a clip, a meaning.
static void VeerSake_Data(int data[4]) {
    // The index comes from list two but is checked against the count of list three, which is the
    // number of words here; without a current word all four entries are 0.
    int curr = gListTwoCurr >= 0 && gListTwoCurr < gListThreeCount;
    data[0] = curr && gGnawWordOrig[0] != 0;
    // A blank in the text marks a phrase, which gets this peek even without a phonetic.
    data[1] = curr && (gGnawWordPhonetic[0] != 0 || strchr(gGnawWordText, ' ') != nullptr);
    data[2] = curr && gGnawWordWaveFrom > 0 && gGnawWordWaveTo > 0;
    data[3] = curr && gGnawWordChin[0] != 0;
}

// Puts all four back to not peeked and enables each one the word has data for, so it also wipes
// the marks VeerSakePush_Next left.
void VeerSakePush_Valid(HDC dc) {
    int data[4];
    VeerSake_Data(data);
    for (int k = 0; k < 4; k++) {
        ScreenPush& p = gScreenPush[VEER_PUSH_SAKE_WORD + k];
        p.On = 0;
        p.Enabled = data[k];
        VeerPushOne_Draw(dc, VEER_PUSH_SAKE_WORD + k);
    }
}

int VeerSakePush_Next(HDC dc, int index) {
    int k = index - VEER_PUSH_SAKE_WORD;
    if (k < 0 || k > 3) return 0;
    int data[4];
    VeerSake_Data(data);
    gScreenPush[index].On = 1;
    VeerPushOne_Draw(dc, index);
    // Looks for the next peek with data and skips those without: after the first, a word with no
    // phonetic but with a clip goes on to the third. Returns 0 when none is left.
    for (int next = k + 1; next < 4; next++) {
        if (!data[next]) continue;
        gScreenPush[VEER_PUSH_SAKE_WORD + next].Enabled = 1;
        VeerPushOne_Draw(dc, VEER_PUSH_SAKE_WORD + next);
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// [SECTION] Keys

static void VeerKeyPeek_Echo(HWND wnd, HDC dc, int index, int down) {
    if (down)
        VeerPushKey_Press(wnd, dc, index);
    else
        VeerPushKey_Release(wnd, dc, index);
}

void VeerKey_Echo(HWND wnd, HDC dc, int key, int down) {
    int ctrl = !gBaseCtrlUp;
    // F1 to F4 stand for the four peeks in order, pressed and released like the buttons; F6 and
    // Insert also reach the first one.
    if (key >= VK_F1 && key <= VK_F1 + 3) return VeerKeyPeek_Echo(wnd, dc, VEER_PUSH_SAKE_WORD + key - VK_F1, down);
    switch (key) {
        case VK_ESCAPE:
            // Leaves on the way down, unless the edit field's notice has already used this Esc to
            // clear the input or close the number field.
            if (down && !gVeerKeyTaken) VeerPushKey_Release(wnd, dc, VEER_PUSH_LEAVE);
            break;
        case VK_TAB:
            // The goal field gets the Tab first; only when it does not take it does the choice of
            // the way on move.
            if (down && !VeerGoalTab_Echo(dc)) VeerComeTab_Echo(dc);
            break;
        case VK_HOME:
        case VK_END:
            if (!down && ctrl) VeerSentSpan_Jump(dc, key);
            break;
        case VK_F6: VeerKeyPeek_Echo(wnd, dc, VEER_PUSH_SAKE_WORD, down); break;
        case VK_INSERT:
            if (!down) VeerPushKey_Release(wnd, dc, VEER_PUSH_SAKE_WORD);
            break;
        case VK_F8: VeerKeyPeek_Echo(wnd, dc, VEER_PUSH_READ, down); break;
        case 'S':
            if (!down && ctrl && !gVeerStarted) VeerPushKey_Release(wnd, dc, VEER_PUSH_START);
            break;
        case 'P':
            if (!down && ctrl && gVeerStarted) VeerPushKey_Release(wnd, dc, VEER_PUSH_PAUSE);
            break;
        case VK_RETURN:
            if (down) {
                // An Enter pressed in the number field is the field's: its
                // release neither goes on from a word nor chooses a way on.
                int own = !VeerSentNumEdit_IsOn();
                // Remembers the state at the press, because the release must go on only when the
                // word was already judged by then.
                gVeerEnterJudged = own && gVeerWordJudged;
                if (own && !gVeerWordJudged && !gVeerKeyTaken) VeerComeEnter_Echo(wnd, dc, 1);
            } else if (gVeerWordJudged && gVeerEnterJudged && !gVeerKeyTaken) {
                VeerSpell_Continue(dc);
            } else if (!gVeerKeyTaken) {
                VeerComeEnter_Echo(wnd, dc, 0);
            }
            break;
        default: break;
    }
}

// ---------------------------------------------------------------------------
// [SECTION] The sentence lines' scroll bar

void VeerSentRankLine_Renew(HDC dc) {
    VeerSentRankLine_Max(&gListTwoCount);
    // Hiding the translation can leave the scroll top past the end: with three English and two
    // translation lines and the top at 4, the count falls to 3 and the top moves to 2. The lines
    // then all shift, so the whole sentence is painted, not just the translation.
    if (gListTwoTop > gListTwoCount - 1 && gListTwoCount > 0) {
        gListTwoTop = gListTwoCount - 1;
        VeerSentSpot_Paint(dc);
    } else {
        VeerSentChinAll_Draw(dc);
    }
    // Comes after the count and top are settled, since the bar is set from them.
    ListScrollTopTwo_Set();
}

void VeerSentRank_Scroll(HDC dc, int code, int position) {
    int top = gListTwoTop, last = gListTwoCount > 0 ? gListTwoCount - 1 : 0;
    switch (code) {
        case SB_LINEUP:
            if (top > 0) top--;
            break;
        case SB_LINEDOWN:
            if (top < last) top++;
            break;
        case SB_PAGEUP: top -= gScreenPageRows - 1; break;
        case SB_PAGEDOWN: top += gScreenPageRows - 1; break;
        case SB_THUMBTRACK: top = position; break;
        default: return;
    }
    // The last line may be scrolled up to the top, so the highest top is count - 1. Page up from 1
    // gives 1 - 4 = -3, held at 0.
    top = top < 0 ? 0 : top > last ? last : top;
    // Compared with the bar's own position, so a move that changes nothing costs no repaint.
    if (top == GetScrollPos(gListTwoBar, SB_CTL)) return;
    gListTwoTop = top;
    SetScrollPos(gListTwoBar, SB_CTL, top, TRUE);
    VeerSentSpot_Paint(dc);
    // The mark is placed after the words have been painted for the new top, since its place
    // follows the scrolled lines, and only then drawn.
    VeerSpotMark_Place();
    VeerSpotMark_Paint(dc);
    VeerSpellChin_Draw(dc);
}

// ---------------------------------------------------------------------------
// [SECTION] Start and end

// The voice buttons by the voices the library has.
static void VeerGnawWaveName_Ready(HDC dc, const char* path) {
    int one = 0, two = 0;
    GnawSentIsSome_Wave(path, 1, &one);
    GnawSentIsSome_Wave(path, 2, &two);
    int main = 1;
    if (one && two) {
        gScreenVoiceBoth = 1;
        char voice[4] = "";
        // With both voices the first is taken unless the learner's stored choice is "F"; a failed
        // read also gives the first.
        main = !(LoonYardVeerYawn_Read(voice) && strcmp(voice, "F") == 0);
    } else {
        // With one voice that one is chosen, and with none the first button is marked.
        main = !two || one;
    }
    gScreenPush[VEER_PUSH_VOICE_MAIN].On = main;
    gScreenPush[VEER_PUSH_VOICE_SECOND].On = !main;
    // Only the voice not in use is enabled, so a click always means a change; with a single voice
    // both stay disabled.
    gScreenPush[VEER_PUSH_VOICE_MAIN].Enabled = gScreenVoiceBoth && !main;
    gScreenPush[VEER_PUSH_VOICE_SECOND].Enabled = gScreenVoiceBoth && main;
    VeerPushOne_Draw(dc, VEER_PUSH_VOICE_MAIN);
    VeerPushOne_Draw(dc, VEER_PUSH_VOICE_SECOND);
}

static void VeerTemp_Delete() {
    // The memory copies end before their files are deleted.
    VeerTempCopy_End();
    char path[MAX_PATH];
    if (VeerTemp_Path(VEER_RANK_NAME, path)) FileExist_Delete(path);
    if (VeerTemp_Path(VEER_SPOT_NAME, path)) FileExist_Delete(path);
}

static void VeerBar_Destroy(HWND wnd) {
    if (gListTwoBar != nullptr) DestroyWindow(gListTwoBar);
    gListTwoBar = nullptr;
    UpdateWindow(wnd);
}

// Frees both bitmaps; 1 when both were freed.
static int VeerBitmaps_Free() {
    int ok = 1;
    if (gVeerSkinBmp != nullptr) ok = DeleteObject(gVeerSkinBmp) && ok;
    if (gVeerSpriteBmp != nullptr) ok = DeleteObject(gVeerSpriteBmp) && ok;
    // A bitmap that was never loaded also makes the result 0; both handles are cleared in any
    // case, so a second call frees nothing twice.
    ok = ok && gVeerSkinBmp != nullptr && gVeerSpriteBmp != nullptr;
    gVeerSkinBmp = gVeerSpriteBmp = nullptr;
    return ok;
}

// What a failed start made goes again.
static int VeerStart_Undo(HWND wnd) {
    // Fits a start that failed at any point after the copies began: a missing bar or bitmap is
    // skipped. It returns 0 so that a caller can pass the result straight on.
    LoonConfigCopy_End();
    LoonLibraryKeyCopy_End();
    DageSeekCopy_End();
    VeerBar_Destroy(wnd);
    VeerTemp_Delete();
    VeerBitmaps_Free();
    gScreenPushCount = 0;
    return 0;
}

int Veer_Start(HWND wnd, HDC dc) {
    char path[MAX_PATH];
    // A chosen library gone or damaged since it was chosen is refused as
    // one found so at the start: the damage said (once a run), then that
    // a library must be chosen.
    if (!GnawJKname_Sure(gBodyJKname, path)) return 0;
    // The settings the timer and the keys read, and the library key every
    // judged word's records are stored under, come from memory until the end;
    // so do the syllabus pack's answers for the words the panels and the
    // syllabus points look up again and again.
    LoonConfigCopy_Start();
    LoonLibraryKeyCopy_Start();
    DageSeekCopy_Start();
    if (!BaseLoad_Bitmap(VEER_SKIN_BMP, &gVeerSkinBmp) || !BaseLoad_Bitmap(VEER_SPRITE_BMP, &gVeerSpriteBmp))
        return VeerStart_Undo(wnd);
    VeerGlobal_Init();
    // The order matters: the globals clear the button count, this fills it, and the voice lookup
    // below then changes the two voice buttons.
    VeerPush_Init();
    gListTwoBar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 782, 120, 14, 177, wnd,
                                  (void*)(intptr_t)VEER_SCROLL_ID, gQivInstance, nullptr);
    HostScreenArea_Invalidate(wnd, 1);
    DWORD count = 0;
    // An empty library is refused like an unreadable one, since the first sentence is taken as
    // current.
    if (!GnawReadRec_Num(path, "Sent", &count) || count == 0) return VeerStart_Undo(wnd);
    gListOneCount = (int)count;
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_WAIT)));
    VeerGnawWaveName_Ready(dc, path);
    // The working tables are the screen's own: read from memory, written
    // through to their files.
    VeerTempCopy_Start(VEER_RANK_NAME);
    VeerTempCopy_Start(VEER_SPOT_NAME);
    if (!VeerSentRankCreate_File() || !VeerSpotCreate_File()) return VeerStart_Undo(wnd);
    // A library put in the chosen one's place is recorded as its choice
    // would record it.
    BodyGnawLoon_Sure();
    VeerRushYard_Ready(dc);
    VeerSentSpot_Start(dc);
    // The buttons are checked after the first sentence is set up, because what they allow depends
    // on it.
    VeerStepPush_Valid(dc);
    VeerPlanPush_Valid(dc);
    VeerTapePush_Valid(dc);
    VeerGapPush_Valid(dc);
    VeerRoundPush_Valid(dc);
    VeerPlanPanels_Paint(dc);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    // From here every action first looks that the library is still the one
    // dictated (frame/body_look.h).
    BodyLook_Start(gBodyJKname, "逆向听写");
    VeerIdeaAuto_Open(wnd, dc);
    return 1;
}

int VeerIdeaAuto_Open(HWND wnd, HDC dc) {
    char value[LOON_CONFIG_TEXT_LEN + 1] = "";
    // A missing setting counts as on; only "Off" keeps the window closed. The return value is 1
    // only if the window was opened.
    if (LoonConfig_Read(IDEA_KEY, value) && strcmp(value, "Off") == 0) return 0;
    if (!Idea_Start(wnd, "Veer")) return 0;
    VeerPushEnable_Set(dc, VEER_PUSH_IDEA, 0);
    return 1;
}

int Veer_End(HWND wnd, HDC dc) {
    // Playing stops before PlayTemp_Delete removes the clip's temporary file below.
    VeerPlay_Stop(dc);
    // An open edit field is ended while the screen and its bitmaps still exist.
    if (gDrumEditSlot[0].active) DrumEdit_End(dc, 0, 1);
    VeerClock_Stop(dc);
    gTapeOn = 0;
    Idea_End();
    Over_End();
    Yoke_End();
    VeerBar_Destroy(wnd);
    VeerTemp_Delete();
    int freed = VeerBitmaps_Free();
    PlayTemp_Delete();
    gVeerStarted = 0;
    gScreenPushCount = 0;
    LoonConfigCopy_End();
    LoonLibraryKeyCopy_End();
    DageSeekCopy_End();
    return freed;
}

// ---------------------------------------------------------------------------
// [SECTION] The main window's messages

void Veer_On_Paint(HDC dc) {
    VeerPushAll_Draw(dc);
    VeerBookFace_Paint(dc);
    VeerPlanPanels_Paint(dc);
    VeerSentSpot_Paint(dc);
    VeerSentPanels_Paint(dc);
    VeerCurrWordPanels_Paint(dc);
    VeerSpellJudge_Draw(dc);
    VeerSpellMark_Draw(dc);
    VeerSpellLine_Draw(dc);
    VeerHint_Draw(dc);
}

void Veer_On_Command(HWND wnd, HDC dc, int id, int high) {
    switch (id) {
        case 207:
        case 217: {
            // 217 disables both the roof item and the button, 207 enables both, so the two ways
            // into the window stay in step.
            int open = id == 217;
            HostRoofItem_Enable(dc, "成绩", !open);
            gScreenPush[VEER_PUSH_FEAT].Enabled = !open;
            VeerPushOne_Draw(dc, VEER_PUSH_FEAT);
            break;
        }
        case 209: VeerPushEnable_Set(dc, VEER_PUSH_IDEA, 1); break;
        case 212:
            UpdateWindow(wnd);
            if (high == 1) {
                // The dictation goes back to the first sentence only when high is 1; other values
                // change nothing.
                gScreenSentCurr = 0;
                VeerInto_Sent(dc, 1, 1);
            }
            break;
        // The read button's look depends on whether a voice is playing, so it is drawn again once
        // the clip ends.
        case PLAY_END_NOTIFY: VeerPushOne_Draw(dc, VEER_PUSH_READ); break;
        case 304: {
            int index = -1;
            if (VeerSpotYoke_Save("New", &index)) VeerSpotPointWord_Show(dc, index, 1);
            break;
        }
        case 214:
            UpdateWindow(wnd);
            VeerYokeEnd_Echo(dc, high);
            break;
        case DRUM_NOTIFY_END:
            if (gDrumEditSlot[0].fieldId == VEER_NUM_FIELD) {
                // The key that ends the number field is the field's alone:
                // its Esc does not also leave the screen, nor its Enter's
                // release go on or choose a way on.
                int key = gDrumEditSlot[0].lastKey;
                VeerSentNumEdit_End(dc);
                gVeerKeyTaken = key == DRUM_KEY_ENTER || key == DRUM_KEY_ESC;
                break;
            }
            if (gDrumEditSlot[0].fieldId != VEER_SPELL_FIELD) break;
            if (gDrumEditSlot[0].lastKey == DRUM_KEY_ESC)
                gVeerKeyTaken = VeerSpellEdit_Clear(dc);
            else if (gDrumEditSlot[0].lastKey == DRUM_KEY_ENTER)
                gVeerKeyTaken = VeerSpellEnter_Echo(dc);
            break;
        case DRUM_NOTIFY_CHANGE:
            if (gDrumEditSlot[0].fieldId != VEER_SPELL_FIELD) break;
            VeerSpellGuess_Echo(dc);
            // The match is tried only when the blank was not acted on, so one change of the text
            // has one effect; the guess runs in either case.
            if (!VeerSpellBlank_Echo(dc)) VeerSpellMatch_Echo(dc);
            break;
        default: break;
    }
}

void Veer_On_LButtonDown(HWND wnd, HDC dc, int x, int y, int twice) {
    // Each handler returns 1 when it takes the press, and the first to do so ends the chain; the
    // translation line gets what nobody else wanted. The release below asks in the same order.
    if (!VeerPush_Press(dc, x, y) && !VeerSentNum_Press(dc, x, y) && !VeerSpellLine_Press(x, y) &&
        !VeerSpotPick_Down(x, y)) {
        VeerChinLine_Down(x, y);
    }
    // Every press restarts the times by which a held button repeats.
    gPushHoldTick = gPushRepeatTick = 0;
}

void Veer_On_LButtonUp(HWND wnd, HDC dc, int x, int y) {
    if (!VeerPush_Release(wnd, dc, x, y) && !VeerSentNum_Release(dc, x, y) && !VeerSpellLine_Release(dc, x, y) &&
        !VeerSpotPick_Up(dc, x, y)) {
        VeerChinLine_Up(dc, x, y);
    }
    // Cleared whoever took the release, so a held input line is let go as well.
    gScreenPushDown = -1;
}

void Veer_On_RButtonDown(HWND wnd, HDC dc, int x, int y) {
    VeerSpotCurr_Undo(dc);
    // A right press away from the words closes an open Yoke window; on a word it is left to the
    // release.
    if (!VeerYokeWord_Down(x, y) && gYokeOpen) Yoke_End();
}

void Veer_On_RButtonUp(HWND wnd, HDC dc, int x, int y) { VeerYokeWord_Up(wnd, dc, x, y); }

void Veer_On_MouseMove(HWND wnd, HDC dc, int x, int y, int keys) {
    SysMouseCursor_Show();
    VeerPush_Hover(dc, x, y);
    VeerActive_Note();
}

int Veer_On_SetCursor(HWND wnd, int x, int y) {
    int index = -1;
    // Disabled buttons are not found, so they get no hand. 0 tells the caller that no cursor was
    // set here.
    if (VeerPush_Find(x, y, &index) || VeerSpotPoint_Pick(x, y, &index) || VeerChinLine_Find(x, y) >= 0) {
        SetCursor(gHostHandCursor);
        return 1;
    }
    if (VeerSpellLine_Hit(x, y) || VeerSentNum_Hit(x, y)) {
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_IBEAM)));
        return 1;
    }
    return 0;
}

void Veer_On_Char(HWND wnd, HDC dc, int character) {
    int seen = 0;
    VeerSpotDawnTick_Voice(dc, &seen);
    // A character already used by VeerSpotDawnTick_Voice does not also go on to the next word.
    if (!seen && !gVeerKeyHold && gVeerStarted && gVeerWordJudged &&
        (character == ' ' || character == ',' || character == '.')) {
        VeerSpell_Continue(dc);
    }
    VeerActive_Note();
}

void Veer_On_Key(HWND wnd, HDC dc, int key, int down) {
    if (!gVeerKeyHold) VeerKey_Echo(wnd, dc, key, down);
    // The flag lasts for one key event: an edit-field notice sets it, this event honours it, and
    // the next starts fresh.
    gVeerKeyTaken = 0;
    VeerActive_Note();
}

void Veer_On_Timer(HWND wnd, HDC dc) {
    VeerTapeFrame_Timer(dc);
    // 0 means the library check ended the run, so the remaining timers must not touch its state in
    // this tick.
    if (!VeerReplay_Timer(wnd, dc)) return;
    VeerClock_Timer(dc);
    VeerStepPush_Timer(dc);
    VeerPlanPush_Timer(dc);
    VeerRoundPush_Timer(dc);
    VeerGapPush_Timer(dc);
    VeerSpotMark_Timer(dc);
    VeerPlanDoneThumb_Timer(dc);
    OverFrame_Timer();
    VeerIdle_Timer(dc);
}

void Veer_On_VScroll(HWND wnd, HWND bar, HDC dc, int code, int position) {
    if (bar == gListTwoBar) VeerSentRank_Scroll(dc, code, position);
}
