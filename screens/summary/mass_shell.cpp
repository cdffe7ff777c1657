// The word summary screen: start, end, handlers, buttons and keys.
//
// Index of this file:
// [SECTION] Background and sprites
// [SECTION] State and the button table
// [SECTION] The buttons' looks
// [SECTION] Press, hover, release
// [SECTION] Clips, switches and the play button
// [SECTION] Keys and the cursor
// [SECTION] Start and end
// [SECTION] The main window's messages
#include "screens/summary/mass_shell.h"

#include <cstdio>
#include <cstring>

#include "frame/body_jkname.h"
#include "frame/body_look.h"
#include "frame/host_frame.h"
#include "frame/host_home.h"
#include "frame/host_start.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "screens/maintenance/wave_window.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/ui/drag_bar.h"
#include "core/ui/draw_rect.h"
#include "core/ui/drum_edit.h"
#include "core/func.h"
#include "core/ui/hooks_ui.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/ui/sys_util.h"
#include "library/gnaw_face.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/play_clip.h"
#include "library/play_voice.h"
#include "platform/win.h"
#include "platform/win_ctrl.h"
#include "records/loon_config.h"
#include "screens/dictation/veer_temp.h"
#include "screens/maintenance/keep_menu.h"
#include "screens/summary/mass_gnaw.h"
#include "screens/summary/mass_lull.h"
#include "screens/summary/mass_pile.h"
#include "screens/summary/mass_rank.h"
#include "screens/summary/mass_seek.h"
#include "screens/summary/mass_tape.h"
#include "screens/summary/mass_word.h"
#include "screens/summary/suck_reap.h"

// Runs the word summary screen: it sets up the shared state, loads the pictures, draws the buttons
// and hands the main window's messages to the parts of the screen. Mass_Start must come first and
// Mass_End last, since the state, bitmaps, scroll bars and working tables live between them. A
// button press is remembered in gScreenPushDown by MassPush_Down, and MassPush_Up then toggles,
// redraws and acts on it; the Tab key takes the same path. Button looks are worked out from the
// Enabled, Up and On flags in gScreenPush, so flags are changed before drawing. Mouse messages are
// offered to the parts in a fixed order until one accepts them.
HBITMAP gMassBackBmp = nullptr, gMassSpriteBmp = nullptr;
int gMassPileStale = 1;
// The edit box the mouse went down in, or -1; set by MassEditBox_Down and cleared by
// MassEditBox_Up.
int gMassEditDown = -1;
// The last search entered, trimmed; MassSeekText_Show paints it whenever the box is not being
// edited.
char gMassSeekText[MASS_SEEK_LEN + 1] = "";

// 1 while the edit field's own notice already acted on a key (Esc closed
// the field), so the same key does not also leave the screen.
static int gMassKeyTaken = 0;

// ---------------------------------------------------------------------------
// [SECTION] Background and sprites

void MassBack_Paint(HDC dc) {
    if (gMassBackBmp != nullptr) BaseDrawBmp_Out(dc, gMassBackBmp, 0, 0);
}

void MassBack_Restore(HDC dc, int left, int top, int right, int bottom) {
    if (gMassBackBmp == nullptr || left > right || top > bottom) return;
    // A caller may pass a rectangle widened by a pixel, so negative edges are pulled to 0 before
    // they are used as source coordinates.
    left = left < 0 ? 0 : left;
    top = top < 0 ? 0 : top;
    // Source and target use the same position, which fits because MassBack_Paint lays the picture
    // at 0, 0.
    BaseDrawBmpPart_Out(dc, gMassBackBmp, left, top, left, top, right, bottom);
}

void MassSprite_Draw(HDC dc, int x, int y, int left, int top, int right, int bottom) {
    if (gMassSpriteBmp != nullptr) BaseDrawBmpPart_Out(dc, gMassSpriteBmp, x, y, left, top, right, bottom);
}

// The names come from the screen's working tables: only a bare library name
// becomes a path, so a damaged table never leads out of "\Sentence\".
int MassGnaw_Path(const char* name, char* path) { return BodyGnawPath_Take(name, path); }

// ---------------------------------------------------------------------------
// [SECTION] State and the button table

void MassSite_Init() {
    gScreenTextRect = {374, 41, 781, 57};
    gScreenPageRows = 5;
    gListOneCount = gListOneTop = gListOneCurr = 0;
    gListTwoArea = {138, 181, 300, 0};
    gListTwoRows = MASS_WORD_ROWS;
    gListTwoCount = gListTwoTop = 0;
    gListTwoCurr = -1;
    gListThreeArea = {MASS_PAGE_X, MASS_PAGE_Y, 771, 514};
    gListThreeRows = MASS_PAGE_ROWS;
    gListThreeCount = gListThreeTop = 0;
    // -2 means nothing is chosen, -1 stands for the word itself and 0 upwards for an example. The
    // play button's handler treats -2 as a failure.
    gScreenSentCurr = -2;
    gPageLifeCount = gScreenPushPage = 0;
    gScreenPageX = 642;
    gScreenPageY = 147;
    gScreenListX = 140;
    gScreenListY = 149;
    // -1 marks that no mouse press is pending in the lists, the example page or the edit boxes.
    gListOneDown = gListTwoDown = gPageLifeDown = gMassEditDown = -1;
    GnawCurrWord_Clear();
    gGnawWordWaveFrom = 0;
    gScreenGnawFile[0] = 0;
    gMassSeekText[0] = 0;
    gGnawSentNumber = -1;
    gPageLineCount = 0;
    gPlayClipBusy = 0;
    gTapeOn = gTapeFrame = gTapeSecond = 0;
    gPageWestCurr = 1;
    gMassPileStale = 1;
}

// The starting place and flags of one fixed button; its position in the table is the button index,
// so the table's order must follow the MASS_PUSH constants.
struct MassPushStart {
    InclusiveRect rect;
    int enabled, on;
};

// clang-format off
static const MassPushStart kMassPush[MASS_PUSH_ROW] = {
    {{707, 535, 763, 560}, 1, 0}, {{647, 535, 703, 560}, 1, 0}, {{449, 148, 490, 163}, 0, 1},
    {{498, 148, 551, 163}, 1, 0}, {{559, 148, 600, 163}, 1, 0}, {{113, 470, 154, 485}, 1, 0},
    {{159, 470, 200, 485}, 1, 0}, {{205, 470, 246, 485}, 1, 0}, {{251, 470, 292, 485}, 1, 0},
    {{381, 518, 434, 533}, 1, 1}, {{444, 518, 485, 533}, 1, 1}, {{495, 518, 536, 533}, 1, 1},
    {{131, 523, 162, 555}, 1, 1}, {{198, 524, 232, 555}, 1, 1}, {{269, 526, 296, 554}, 0, 1},
    {{269, 558, 292, 574}, 0, 1}, {{326, 558, 349, 574}, 0, 1}, {{546, 518, 587, 533}, 1, 1},
};
// clang-format on

struct MassSwitchKey {
    // The name under which the switch is kept in the configuration, stored as "On" or "Off".
    const char* key;
    int button;
};
// Reading and saving both go through this table, so a switch added here is restored and stored
// without further code.
static const MassSwitchKey kMassSwitch[] = {{"[汇总关键词]", MASS_PUSH_KEY},
                                            {"[汇总句子读音]", MASS_PUSH_SENT_VOICE},
                                            {"[汇总单词读音]", MASS_PUSH_WORD_VOICE},
                                            {"[汇总译文读音]", MASS_PUSH_CHIN_VOICE}};

void MassPush_Init() {
    // Gives the whole array a defined state first; the fixed buttons and the row buttons then
    // overwrite their own part.
    for (int i = 0; i < SCREEN_PUSH_MAX; i++) gScreenPush[i].Enabled = gScreenPush[i].Up = gScreenPush[i].On = 1;
    for (int i = 0; i < MASS_PUSH_ROW; i++) {
        gScreenPush[i].Rect = kMassPush[i].rect;
        gScreenPush[i].Enabled = kMassPush[i].enabled;
        gScreenPush[i].On = kMassPush[i].on;
    }
    for (int r = 0; r < MASS_WORD_ROWS; r++) {
        ScreenPush& p = gScreenPush[MASS_PUSH_ROW + r];
        // One small button per word row, 22 pixels apart: row 0 spans 181 to 198, row 1 spans 203
        // to 220.
        p.Rect = {111, 181 + 22 * r, 128, 198 + 22 * r};
        // Row buttons start disabled, so a click on a row without a word does not hit one.
        p.On = p.Enabled = 0;
    }
    // Buttons from gScreenPushFixed upwards are the open and close buttons of the example page; at
    // the start there are none.
    gScreenPushFixed = gScreenPushCount = MASS_PUSH_FIXED;
    gScreenPushDown = -1;
    // Comes after the table values, because the configuration can just turn switches off and
    // relies on their starting state.
    MassPushVcfg_Init();
}

void MassPushVcfg_Init() {
    for (const MassSwitchKey& s : kMassSwitch) {
        char value[64] = "";
        LoonConfig_Read(s.key, value);
        // Anything other than "Off", including a missing entry, leaves the starting value in
        // place.
        if (strcmp(value, "Off") == 0) gScreenPush[s.button].On = 0;
    }
    // With neither sentence nor word voice there is nothing for the tape to play, so its button
    // starts disabled.
    if (!gScreenPush[MASS_PUSH_SENT_VOICE].On && !gScreenPush[MASS_PUSH_WORD_VOICE].On)
        gScreenPush[MASS_PUSH_TAPE].Enabled = 0;
}

// A button that is not in the table matches no entry and saves nothing.
static void MassSwitch_Store(int button) {
    for (const MassSwitchKey& s : kMassSwitch)
        if (s.button == button) LoonConfig_Save(s.key, gScreenPush[button].On ? "On" : "Off");
}

int MassScrollBar_Create(HWND wnd) {
    struct Bar {
        HWND* bar;
        int id, x, y, height;
    } bars[] = {{&gListOneBar, 401, 782, 40, 90}, {&gListTwoBar, 402, 301, 178, 288}, {&gListThreeBar, 403, 782, 173, 339}};
    // For a child window the menu argument carries the control's id, hence the cast of the number
    // to a pointer.
    for (const Bar& b : bars)
        *b.bar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, b.x, b.y, 14, b.height, wnd,
                                 (void*)(intptr_t)b.id, gQivInstance, nullptr);
    return gListOneBar != nullptr && gListTwoBar != nullptr && gListThreeBar != nullptr;
}

static void MassBar_Destroy(HWND wnd) {
    for (HWND* bar : {&gListOneBar, &gListTwoBar, &gListThreeBar}) {
        // Bars that could not be created are null and are skipped; clearing the handle afterwards
        // makes a second call harmless.
        if (*bar != nullptr) DestroyWindow(*bar);
        *bar = nullptr;
    }
    UpdateWindow(wnd);
}

// ---------------------------------------------------------------------------
// [SECTION] The buttons' looks

int MassEars_Playing() {
    // Clips of other kinds may also set gPlayClipBusy, but they do not give the play button its
    // playing look.
    return gPlayClipBusy && gPlayClipKind >= PLAY_KIND_VOICE1 && gPlayClipKind <= PLAY_KIND_VOICE3;
}

// The cell of button index in the sprite sheet; 0 for a button this
// module does not draw.
static int MassPushCell_Take(int index, RECT* cell) {
    const ScreenPush& p = gScreenPush[index];
    if (index <= MASS_PUSH_PILE) {
        // For the two large buttons On means hovered, as set by MassPush_Move. Index 1 when
        // hovered gives dx 61 and dy 30, so the cell is 131, 32 to 190, 60. Disabled outranks
        // pressed, and pressed outranks hovered.
        int dx = 61 * index, dy = !p.Enabled ? 90 : !p.Up ? 60 : p.On ? 30 : 0;
        *cell = {70 + dx, 2 + dy, 129 + dx, 30 + dy};
    } else if (index <= MASS_PUSH_WORD_VOICE || index == MASS_PUSH_CHIN_VOICE) {
        // Each switch has its own strip 17 pixels high: index 3 starts at 2 + 17 = 19, while the
        // translation switch takes strip 10 at 172.
        int top = 2 + 17 * (index == MASS_PUSH_CHIN_VOICE ? 10 : index - 2);
        // The strip holds on, on pressed, off and off pressed side by side; an off and pressed
        // button gives 34 + 17 = 51.
        int dx = (p.On ? 0 : 34) + (p.Up ? 0 : 17);
        *cell = {2 + dx, top, 17 + dx, top + 15};
    } else if (index == MASS_PUSH_TAPE) {
        // The lowest two bits pick one of four tape pictures, so frame 4 shows picture 0 again.
        // Here pressed outranks disabled.
        int dx = 36 * (gTapeFrame & 3), dy = !p.Up ? 37 : !p.Enabled ? 74 : 0;
        *cell = {375 + dx, 2 + dy, 409 + dx, 37 + dy};
    } else if (index == MASS_PUSH_EARS) {
        int playing = MassEars_Playing();
        // A playing button has its own picture both released (68) and pressed (102); the disabled
        // picture (136) hides whether a clip runs.
        int dy = p.Up ? (!p.Enabled ? 136 : playing ? 68 : 0) : (playing ? 102 : 34);
        *cell = {519, 2 + dy, 556, 34 + dy};
    } else {
        // Tells MassPushLook_Show to pass the button on to MassSuckPush_Show.
        return 0;
    }
    return 1;
}

void MassPushLook_Show(HDC dc, int index, int up) {
    if (index < 0 || index >= gScreenPushCount) return;
    // These buttons are drawn by the example page, which takes their absolute index.
    if (index >= gScreenPushFixed) return MassRankOpenPush_Show(dc, index, up);
    // Stored before the cell is looked up, since the cell depends on it.
    gScreenPush[index].Up = up;
    RECT cell;
    if (MassPushCell_Take(index, &cell))
        MassSprite_Draw(dc, gScreenPush[index].Rect.left, gScreenPush[index].Rect.top, cell.left, cell.top, cell.right,
                        cell.bottom);
    else  // the panel's own buttons: 14 to 16 and the row buttons
        MassSuckPush_Show(dc, index, up);
}

void MassPushOne_Show(HDC dc, int index) { MassPushLook_Show(dc, index, 1); }

void MassPushEnable_Set(HDC dc, int index, int enabled) {
    // An unchanged button is not redrawn, so callers may set the state as often as they like.
    if (gScreenPush[index].Enabled == enabled) return;
    gScreenPush[index].Enabled = enabled;
    MassPushOne_Show(dc, index);
}

void MassPushRadio_Pick(HDC dc, int index) {
    // There are two independent groups, one choosing which words are taken and one choosing their
    // order; the index decides which group is meant.
    int low = index <= MASS_PUSH_NEW ? MASS_PUSH_ALL : MASS_PUSH_BY_WORD;
    int high = index <= MASS_PUSH_NEW ? MASS_PUSH_NEW : MASS_PUSH_BY_FREQ;
    for (int i = low; i <= high; i++) {
        int picked = i == index;
        // The picked button becomes on and disabled, so it cannot be pressed again, and the others
        // become off and enabled. Others already in that state are skipped, but the picked one is
        // redrawn regardless.
        if (gScreenPush[i].On == picked && gScreenPush[i].Enabled == !picked && i != index) continue;
        gScreenPush[i].On = picked;
        gScreenPush[i].Enabled = !picked;
        MassPushOne_Show(dc, i);
    }
}

// ---------------------------------------------------------------------------
// [SECTION] Press, hover, release

int MassPush_Down(HDC dc, int x, int y) {
    gScreenPushDown = -1;
    for (int i = 0; i < gScreenPushCount; i++) {
        const ScreenPush& p = gScreenPush[i];
        // A disabled button does not take the press, so the click goes on to whatever handler
        // comes next.
        if (!p.Enabled || !DrawPointIn_Rect(p.Rect.left, p.Rect.top, p.Rect.right, p.Rect.bottom, x, y)) continue;
        gScreenPushDown = i;
        MassPushLook_Show(dc, i, 0);
        PlayBack_Voice("IDW_BUDN");
        return 1;
    }
    return 0;
}

void MassPush_Move(HDC dc, int x, int y) {
    int held = gScreenPushDown;
    if (held >= 0) {
        const InclusiveRect& r = gScreenPush[held].Rect;
        // While the pointer stays on the held button nothing changes, and no other button lights
        // up.
        if (DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y)) return;
        MassPushOne_Show(dc, held);
        // The press is given up for good: moving back onto the button before the release does not
        // take it up again.
        gScreenPushDown = -1;
        return;
    }
    // Just the large buttons light up under the pointer; for the others On is a real setting that
    // hovering must not touch.
    for (int i = MASS_PUSH_LEAVE; i <= MASS_PUSH_PILE; i++) {
        ScreenPush& p = gScreenPush[i];
        if (!p.Enabled) continue;
        int in = DrawPointIn_Rect(p.Rect.left, p.Rect.top, p.Rect.right, p.Rect.bottom, x, y);
        if (in == p.On) continue;
        p.On = in;
        MassPushOne_Show(dc, i);
    }
}

static int MassPush_Toggles(int index) {
    // The sort and choice buttons toggle too: an enabled one is off, so the toggle turns it on,
    // which MassPush_Act checks before acting.
    return (index >= MASS_PUSH_PILE && index <= MASS_PUSH_WORD_VOICE) || index == MASS_PUSH_CHIN_VOICE ||
           index >= MASS_PUSH_FIXED;
}

// The buttons whose release stops the tape first.
static int MassPush_StopsTape(int index) {
    // The tape button is left out on purpose: stopping the tape here would make MassPush_Act see
    // gTapeOn as 0 and start it again.
    return index == MASS_PUSH_LEAVE || index == MASS_PUSH_PILE || (index >= MASS_PUSH_BY_WORD && index <= MASS_PUSH_BY_FREQ) ||
           index == MASS_PUSH_SENT_VOICE || index == MASS_PUSH_WORD_VOICE || index >= MASS_PUSH_EARS;
}

static void MassPush_Act(HWND wnd, HDC dc, int index) {
    switch (index) {
        case MASS_PUSH_LEAVE: QivScreen_End(wnd, dc, 1); break;
        case MASS_PUSH_PILE:
            // The clip editor is closed and the window repainted before the summary is built anew.
            if (gWaveOpen) {
                Wave_End();
                UpdateWindow(wnd);
            }
            MassPilePush_Echo(wnd, dc);
            break;
        case MASS_PUSH_ALL:
        case MASS_PUSH_CORE:
        case MASS_PUSH_NEW:
        case MASS_PUSH_BY_WORD:
        case MASS_PUSH_BY_END:
        case MASS_PUSH_BY_PLACE:
        case MASS_PUSH_BY_FREQ:
            // Reached with On set after the toggle in MassPush_Up; otherwise the button was
            // switched off and there is nothing to pick.
            if (!gScreenPush[index].On) break;
            MassPushRadio_Pick(dc, index);
            // The picked button has just become disabled, so the hand cursor over it would no
            // longer be right.
            SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
            if (index <= MASS_PUSH_NEW)
                MassGnawRaceChange_Echo();
            else
                MassWordSortPush_Echo(wnd, dc);
            break;
        case MASS_PUSH_KEY: MassRankKeyPush_Echo(dc); break;
        case MASS_PUSH_SENT_VOICE: MassSentWavePush_Echo(dc); break;
        case MASS_PUSH_WORD_VOICE: MassWordWavePush_Echo(dc); break;
        case MASS_PUSH_TAPE:
            if (gTapeOn)
                MassTape_Stop(dc);
            else
                MassTape_Start(dc);
            break;
        case MASS_PUSH_EARS: MassEarsPush_Echo(dc); break;
        case MASS_PUSH_CHIN_VOICE: MassChinWavePush_Echo(dc); break;
        default:
            // Passed on counted from 0: the third button after the fixed ones arrives as 2.
            if (index >= gScreenPushFixed) MassRankOpenPush_Echo(dc, index - gScreenPushFixed);
            break;
    }
}

int MassPush_Up(HWND wnd, HDC dc) {
    int index = gScreenPushDown;
    if (index < 0 || index >= gScreenPushCount) return 0;
    PlayBack_Voice("IDW_BUUP");
    // Toggled before drawing and acting, so the picture shows the new setting and the handlers
    // below read it.
    if (MassPush_Toggles(index)) gScreenPush[index].On = !gScreenPush[index].On;
    MassPushOne_Show(dc, index);
    if (gTapeOn && MassPush_StopsTape(index)) MassTape_Stop(dc);
    MassPush_Act(wnd, dc, index);
    // Asked after the action, because leaving through QivScreen_End may have changed the current
    // screen; the panel then does not get the release.
    if (gHostCurrScreen == 4) MassSuckPush_Echo(wnd, dc, index);
    gScreenPushDown = -1;
    return 1;
}

int MassPushKey_Down(HWND wnd, HDC dc, int index) {
    const ScreenPush& p = gScreenPush[index];
    // A held key repeats its press message; Up is already 0 by then, so the repeats are ignored.
    if (!p.Enabled || !p.Up) return 0;
    // Uses a point one pixel inside the button, so the key runs through the same search, look and
    // sound as a mouse press.
    return MassPush_Down(dc, p.Rect.left + 1, p.Rect.top + 1);
}

int MassPushKey_Up(HWND wnd, HDC dc, int index) {
    if (!gScreenPush[index].Enabled) return 0;
    // MassPush_Up acts on this index, so it is set here instead of relying on the earlier press.
    gScreenPushDown = index;
    return MassPush_Up(wnd, dc);
}

// ---------------------------------------------------------------------------
// [SECTION] Clips, switches and the play button

void MassWave_Stop(HDC dc) {
    if (!gPlayClipBusy) return;
    BaseStopWave_Play();
    // Cleared before the redraw, because MassPushOne_Show asks MassEars_Playing for the picture.
    gPlayClipBusy = 0;
    MassPushOne_Show(dc, MASS_PUSH_EARS);
}

// False for the word itself (-1), for no choice (-2) and for a number left over from a longer
// example list.
static int MassSentCurr_Valid() { return gScreenSentCurr >= 0 && gScreenSentCurr < gPageLineCount; }

// Plays the current example's English (west 1) or translation.
static void MassSentPart_Play(HDC dc, int west) {
    int played = 0;
    MassPlaySent_Wave(west, &played);
    if (played) MassPushOne_Show(dc, MASS_PUSH_EARS);
}

int MassSentWavePush_Echo(HDC dc) {
    // MassPush_Up has already toggled the switch, so On is the new setting: off silences a running
    // clip, on plays the current sentence at once as a sample.
    if (!gScreenPush[MASS_PUSH_SENT_VOICE].On)
        MassWave_Stop(dc);
    else if (MassSentCurr_Valid())
        MassSentPart_Play(dc, 1);
    MassSwitch_Store(MASS_PUSH_SENT_VOICE);
    // Follows the switches, since whether the tape has something to play depends on them.
    MassTapePushSet_Valid(dc);
    return 1;
}

int MassWordWavePush_Echo(HDC dc) {
    int played = 0, ok = 1;
    // Switching off counts as success; just a failed attempt to play the word is reported.
    if (!gScreenPush[MASS_PUSH_WORD_VOICE].On)
        MassWave_Stop(dc);
    else
        ok = MassWoodPlay_Wave(&played);
    MassSwitch_Store(MASS_PUSH_WORD_VOICE);
    MassTapePushSet_Valid(dc);
    return FuncFail_Flag(ok, "MassWordWavePush_Echo");
}

int MassChinWavePush_Echo(HDC dc) {
    if (!gScreenPush[MASS_PUSH_CHIN_VOICE].On)
        MassWave_Stop(dc);
    else if (MassSentCurr_Valid())
        MassSentPart_Play(dc, 0);
    MassSwitch_Store(MASS_PUSH_CHIN_VOICE);
    MassTapePushSet_Valid(dc);
    return 1;
}

int MassEarsPush_Echo(HDC dc) {
    int ok = gScreenSentCurr == -1 || MassSentCurr_Valid();
    if (!ok) return FuncFail_Flag(0, "MassEarsPush_Echo");
    // The same button starts and stops: a press during a clip ends it and does not start another.
    if (gPlayClipBusy) {
        MassWave_Stop(dc);
        return 1;
    }
    int played = 0;
    if (gScreenSentCurr == -1)
        ok = MassWoodPlay_Wave(&played);
    else
        MassPlaySent_Wave(gPageWestCurr, &played);
    if (played) MassPushOne_Show(dc, MASS_PUSH_EARS);
    return FuncFail_Flag(ok, "MassEarsPush_Echo");
}

int MassEarsPushSet_Valid(HDC dc) {
    // Stays 0 while the tape runs, when nothing is chosen, and when the current word or example
    // has no clip.
    int enabled = 0;
    if (!gTapeOn && gScreenSentCurr == -1) {
        // The word's clip is looked up here: with the word voice off it is
        // never played, and the button would never let it be.
        char path[MAX_PATH];
        MassWoodWave_Find(path);
        enabled = gGnawWordWaveFrom != 0;
    } else if (!gTapeOn && MassSentCurr_Valid() && gGnawSentNumber >= 0) {
        // The library name and sentence number come from MassSentCurr_Ready, which must have run
        // for the current example.
        char path[MAX_PATH];
        uint32_t ms = 0;
        // The clip lookup counts one higher than gGnawSentNumber, so sentence 0 is asked for as 1.
        // The language decides which of the two voice kinds is looked for.
        enabled = MassGnaw_Path(gScreenGnawFile, path) &&
                  GnawSentPlay_Time(path, gGnawSentNumber + 1, gPageWestCurr ? PLAY_KIND_VOICE1 : PLAY_KIND_VOICE3, &ms);
    }
    MassPushEnable_Set(dc, MASS_PUSH_EARS, enabled);
    return FuncFail_Flag(1, "MassEarsPushSet_Valid");
}

// ---------------------------------------------------------------------------
// [SECTION] Keys and the cursor

// Ctrl with a letter, on its release.
static int MassKeyCtrl_Echo(HDC dc, int key) {
    switch (key) {
        case 'A':
            MassGnawFull_Echo(dc);
            MassGnawList_Show(dc);
            return 1;
        case 'B': MassWordTempXATTo_Text(); return 1;
        case 'S': MassWordTempFileTo_Text(0); return 1;
        case 'L': MassWordTempFileTo_Text(1); return 1;
        // With 0 the release goes on through MassKey_Echo like an ordinary key.
        default: return 0;
    }
}

void MassKey_Echo(HWND wnd, HDC dc, int key, int down) {
    // The shared flags tell that a key is up, so they are turned round here.
    int ctrl = !gBaseCtrlUp, shift = !gBaseShiftUp;
    if (key == VK_ESCAPE && down) {
        QivScreen_End(wnd, dc, 1);
        return;
    }
    if (ctrl && !down && MassKeyCtrl_Echo(dc, key)) return;
    int page = key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT;
    // Without a modifier these keys move through the examples, with Shift through the libraries
    // and with Ctrl through the words. With both held, and on release, the key goes on to
    // MassSuck_Key.
    if (page && down && !(ctrl && shift)) {
        if (!ctrl && !shift)
            MassRankArrow_Move(dc, key);
        else if (shift)
            MassGnawKey_Move(dc, key);
        else
            MassWordKey_Move(dc, key);
        return;
    }
    if ((key == VK_LEFT || key == VK_RIGHT) && down) {
        // The second argument is 1 for the right arrow and 0 for the left.
        MassLullKey_Move(dc, key == VK_RIGHT);
        return;
    }
    if (key == VK_TAB && down) {
        MassPushKey_Down(wnd, dc, MASS_PUSH_EARS);
        return;
    }
    // The release acts whenever the button is enabled, also when the pointer
    // let it go between the press and the release.
    if (key == VK_TAB) {
        MassPushKey_Up(wnd, dc, MASS_PUSH_EARS);
        return;
    }
    // Gets what is left over, including the releases of the arrow and page keys.
    MassSuck_Key(wnd, dc, key, down);
}

void MassCursor_Renew(HWND wnd) {
    int x = 0, y = 0;
    BaseGetCursor_Pos(&x, &y);
    gQivMousePos = {x, y};
    // Mass_On_SetCursor returns 0 over plain background, and the arrow is set here for that case.
    if (!Mass_On_SetCursor(wnd, x, y)) SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
}

// ---------------------------------------------------------------------------
// [SECTION] Start and end

static void MassTemp_Delete() {
    char path[MAX_PATH];
    // A table whose path cannot be made is skipped, so the remaining ones are still deleted.
    for (const char* name : {MASS_GNAW_NAME, MASS_SENT_NAME, MASS_WORD_NAME, MASS_FUND_NAME, MASS_LIST_NAME})
        if (VeerTemp_Path(name, path)) FileExist_Delete(path);
}

// Frees both bitmaps; 1 when both were freed.
static int MassBitmaps_Free() {
    // Starts as 0 when one bitmap is missing, so the result is also 0 after a half finished load.
    int ok = gMassBackBmp != nullptr && gMassSpriteBmp != nullptr;
    // DeleteObject stands first in the condition, so it runs even when ok is already 0.
    if (gMassBackBmp != nullptr) ok = DeleteObject(gMassBackBmp) && ok;
    if (gMassSpriteBmp != nullptr) ok = DeleteObject(gMassSpriteBmp) && ok;
    // The drawing functions test for null and so do nothing from here on.
    gMassBackBmp = gMassSpriteBmp = nullptr;
    return ok;
}

int Mass_Start(HWND wnd, HDC dc) {
    char path[MAX_PATH];
    // A chosen library gone or damaged since it was chosen is refused as
    // on the other screens that work on it.
    if (!GnawJKname_Sure(gBodyJKname, path)) return 0;
    // If the first picture loads and the second does not, MassBitmaps_Free releases the first
    // before the start is refused.
    if (!BaseLoad_Bitmap(MASS_SKIN_BMP, &gMassBackBmp) || !BaseLoad_Bitmap(MASS_SPRITE_BMP, &gMassSpriteBmp)) {
        MassBitmaps_Free();
        return FuncFail_Flag(0, "Mass_Start");
    }
    // State and buttons get their defaults before the saved settings, the library list and the
    // first summary build on them.
    MassSite_Init();
    MassPush_Init();
    MassLull_Init();
    MassLullVcfg_Init();
    MassScrollBar_Create(wnd);
    HostScreenArea_Invalidate(wnd, 1);
    MassGnaw_Ready(dc);
    // Does the work of the summary button, so the screen opens with its word list already asked
    // for.
    MassPilePush_Echo(wnd, dc);
    // Every action first looks that the library is still the one summed up
    // (frame/body_look.h).
    BodyLook_Start(gBodyJKname, "单词汇总");
    return 1;
}

int Mass_End(HWND wnd, HDC dc) {
    gTapeOn = 0;
    // Stopped directly instead of through MassWave_Stop, which would also redraw the play button
    // on a screen that is closing.
    if (gPlayClipBusy) BaseStopWave_Play();
    gPlayClipBusy = 0;
    // Closing the field restores and repaints its box, so this comes before the bitmaps are freed.
    MassEdit_Cancel(dc);
    MassBar_Destroy(wnd);
    MassTemp_Delete();
    MassPileMemory_Free();
    // The result is kept for the end instead of returning at once.
    int freed = MassBitmaps_Free();
    // The clip editor and the temporary clips go also when a bitmap could
    // not be freed: nothing else would close them before the exit.
    if (gWaveOpen) Wave_End();
    PlayTemp_Delete();
    // With a count of 0, MassPushLook_Show and MassPush_Up refuse any index that still arrives.
    gScreenPushCount = gScreenPushFixed = gScreenPushPage = 0;
    return FuncFail_Flag(freed, "Mass_End");
}

// ---------------------------------------------------------------------------
// [SECTION] The main window's messages

void Mass_On_Paint(HDC dc) {
    // Drawing this way also puts the fixed buttons back to their released look. The open and close
    // buttons beyond gScreenPushFixed are not drawn by this loop.
    for (int i = 0; i < gScreenPushCount && i < gScreenPushFixed; i++) MassPushOne_Show(dc, i);
    MassGnawList_Show(dc);
    MassGnawCurrMark_Show(dc);
    MassGnawCount_Show(dc);
    MassGnawRange_Show(dc);
    MassWordList_Show(dc, 1);
    MassWordCount_Show(dc);
    MassWood_Show(dc);
    MassSeekText_Show(dc);
    MassLullValue_Show(dc);
    MassLullThumb_Show(dc);
    MassLullSecond_Show(dc);
    MassRank_Paint(dc);
}

void Mass_On_Command(HWND wnd, HDC dc, int id) {
    // Redraws the play button when a voice clip ends, as its picture follows the playing state.
    if (id == PLAY_END_NOTIFY && gPlayClipKind >= PLAY_KIND_VOICE1 && gPlayClipKind <= PLAY_KIND_VOICE3)
        MassPushOne_Show(dc, MASS_PUSH_EARS);
    if (id == DRUM_NOTIFY_END) {
        // Copied because the handlers below close the edit field while the name is still being
        // compared.
        int field = gDrumEditSlot[0].fieldId;
        if (gDrumEditSlot[0].lastKey == DRUM_KEY_ENTER) {
            if (field == MASS_RANGE_START_FIELD || field == MASS_RANGE_END_FIELD) MassRangeEdit_Enter(dc);
            if (field == MASS_SEEK_FIELD) MassSeekEdit_Enter(dc);
        } else if (gDrumEditSlot[0].lastKey == DRUM_KEY_ESC) {
            MassEdit_Cancel(dc);
            // The key message for this Esc comes after the notice; Mass_On_Key skips it and clears
            // the flag.
            gMassKeyTaken = 1;
        }
    }
    MassSuck_Command(wnd, dc, id);
}

void Mass_On_LButtonDown(HWND wnd, HDC dc, int x, int y, int twice) {
    // An open edit field has the first say about a click, before the buttons and lists see it.
    if (gDrumEditSlot[0].active) {
        int box = -1;
        MassEditBox_Find(x, y, &box);
        int field = gDrumEditSlot[0].fieldId;
        int own = (box == 0 && field == MASS_RANGE_START_FIELD) || (box == 1 && field == MASS_RANGE_END_FIELD) ||
                  (box == 2 && field == MASS_SEEK_FIELD);
        if (own) {
            // A click inside the field being edited leaves it open, and just a double click is
            // passed to the editor.
            if (twice) DrumEditClick_Start(dc, x, y, 0);
            return;
        }
        // A click elsewhere drops the typed text and then goes on to do its normal work below.
        MassEdit_Cancel(dc);
    }
    gPushHoldTick = gPushRepeatTick = 0;
    // The first part that accepts the press ends the chain, so the order decides where areas
    // overlap; the example page comes last.
    if (MassPush_Down(dc, x, y) || MassGnawLine_Down(x, y) || MassWordLine_Down(x, y) || MassEditBox_Down(x, y) ||
        MassWood_Down(x, y) || MassLull_Down(dc, x, y))
        return;
    MassRankMouse_Down(dc, x, y);
}

void Mass_On_LButtonUp(HWND wnd, HDC dc, int x, int y) {
    // MassPush_Up and MassEditBox_Up return 0 unless they hold a press of their own, so the
    // release travels on to the part that took it.
    if (MassPush_Up(wnd, dc) || MassGnawLine_Up(dc, x, y) || MassWordLine_Up(dc, x, y) || MassEditBox_Up(dc, x, y) ||
        MassWood_Up(dc, x, y) || MassLull_Up(dc, x, y))
        return;
    MassRankMouse_Up(dc, x, y);
}

void Mass_On_RButtonDown(HWND wnd, HDC dc, int x, int y) {
    // A right click silences a single clip; while the tape runs it has no effect.
    if (gPlayClipBusy && !gTapeOn) MassWave_Stop(dc);
}

void Mass_On_RButtonUp(HWND wnd, HDC dc, int x, int y) {}

void Mass_On_MouseMove(HWND wnd, HDC dc, int x, int y, int keys) {
    SysMouseCursor_Show();
    MassPush_Move(dc, x, y);
    MassLull_Drag(dc, x);
}

int Mass_On_SetCursor(HWND wnd, int x, int y) {
    int index = -1, box = -1;
    int hand = 0;
    for (int i = 0; !hand && i < gScreenPushCount; i++) {
        const ScreenPush& p = gScreenPush[i];
        // Disabled buttons do not bring up the hand, in line with MassPush_Down, which ignores
        // them.
        hand = p.Enabled && DrawPointIn_Rect(p.Rect.left, p.Rect.top, p.Rect.right, p.Rect.bottom, x, y);
    }
    hand = hand || MassWordLine_Find(x, y, &index) || MassGnawLine_Find(x, y, &index) || MassWood_Find(x, y) ||
           MassLull_Find(x, y) || MassRankCursor_Test(x, y);
    if (hand) {
        SetCursor(gHostHandCursor);
        return 1;
    }
    // Tested after the clickable parts, so the text cursor appears where none of them claims the
    // point.
    if (MassEditBox_Find(x, y, &box)) {
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_IBEAM)));
        return 1;
    }
    return 0;
}

void Mass_On_Key(HWND wnd, HDC dc, int key, int down) {
    // A key the edit field has already used is swallowed once; the flag is cleared in either case,
    // so the next key works normally.
    if (!gMassKeyTaken) MassKey_Echo(wnd, dc, key, down);
    gMassKeyTaken = 0;
}

void Mass_On_Timer(HWND wnd, HDC dc) {
    MassTapeFrame_Step(dc);
    MassTape_Timer(wnd, dc);
}

void Mass_On_VScroll(HWND wnd, HWND bar, HDC dc, int code, int position) {
    // The first two handlers report whether they dealt with the scroll; what they refuse goes to
    // the example page.
    if (MassGnawBar_Scroll(dc, bar, code, position)) return;
    if (MassWordBar_Scroll(wnd, bar, dc, code, position)) return;
    MassRankBar_Scroll(dc, bar, code, position);
}
