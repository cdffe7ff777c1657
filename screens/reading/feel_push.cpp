// The reading screen's button table.
#include "screens/reading/dais_window.h"
#include "screens/reading/feel_tyro.h"
#include "screens/reading/note_window.h"
#include "screens/reading/feel_push.h"

#include <cstring>

#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/base_sys.h"
#include "core/ui/draw_rect.h"
#include "core/func.h"
#include "core/ui/hooks_ui.h"
#include "library/gnaw_edit.h"
#include "library/play_clip.h"
#include "library/play_voice.h"
#include "records/loon_config.h"
#include "screens/reading/feel_daub.h"
#include "screens/reading/feel_mark.h"
#include "screens/reading/feel_move.h"
#include "screens/reading/feel_page.h"
#include "screens/reading/feel_play.h"
#include "screens/reading/feel_shell.h"
#include "screens/reading/feel_spot.h"

// Runs the reading screen's buttons out of the shared table gScreenPush: start state, sprite
// looks, hit tests and actions. FeelPush_Init has to fill the table before the rest can draw or
// find an entry, and FeelGnaw_Ready then settles the voice pair for a library. A press stores its
// entry in gScreenPushDown and draws it lowered; the release in FeelPushClick_Echo flips, redraws,
// saves and then acts through FeelPush_Act. Keys take the same two steps. The painters store the
// Up they are given, so the table keeps the press state even for entries that are not drawn.
struct FeelPushStart {
    InclusiveRect rect;
    // The position of a switch; for the entries from FEEL_PUSH_TAPE_START to FEEL_PUSH_LEAVE it
    // means that the pointer lies on them, as FeelPushMouse_Move keeps it.
    int on;
    int enabled;
};

// clang-format off
static const FeelPushStart kFeelPush[FEEL_PUSH_COUNT] = {
    {{110, 238, 173, 253}, 1, 1}, {{110, 260, 173, 275}, 1, 1}, {{110, 326, 173, 341}, 0, 1},
    {{110, 348, 173, 363}, 0, 1}, {{110, 370, 173, 385}, 1, 1}, {{110, 392, 173, 407}, 0, 1},
    {{110, 414, 162, 429}, 0, 1}, {{465, 58, 506, 73}, 0, 0},   {{518, 58, 559, 73}, 0, 0},
    {{494, 508, 535, 523}, 0, 1}, {{586, 41, 620, 72}, 1, 1},   {{655, 37, 688, 70}, 1, 1},
    {{721, 38, 752, 69}, 1, 0},   {{128, 167, 158, 200}, 1, 0}, {{129, 176, 157, 205}, 1, 0},
    {{647, 535, 703, 560}, 0, 1}, {{647, 535, 703, 560}, 0, 0}, {{707, 535, 763, 560}, 0, 1},
    {{10, 10, 22, 22}, 0, 0},     {{20, 20, 36, 34}, 1, 0},     {{110, 282, 173, 297}, 1, 1},
    {{110, 304, 173, 319}, 0, 1}, {{159, 111, 173, 119}, 1, 1}, {{159, 121, 173, 129}, 1, 1},
    {{159, 138, 173, 146}, 1, 1}, {{159, 148, 173, 156}, 1, 1}, {{417, 458, 446, 470}, 0, 1},
};
// clang-format on

void FeelPush_Init() {
    // Fills the slots past this screen's entries too, and gives Up its raised value, which
    // kFeelPush does not hold.
    for (int i = 0; i < SCREEN_PUSH_MAX; i++) gScreenPush[i].Enabled = gScreenPush[i].Up = gScreenPush[i].On = 1;
    for (int i = 0; i < FEEL_PUSH_COUNT; i++) {
        gScreenPush[i].Rect = kFeelPush[i].rect;
        gScreenPush[i].On = kFeelPush[i].on;
        gScreenPush[i].Enabled = kFeelPush[i].enabled;
    }
    // This state lives in gFeelPopPhone, so it replaces the table's start value;
    // FeelPushClick_Echo changes both together.
    gScreenPush[FEEL_PUSH_POP_PHONE].On = gFeelPopPhone;
    gScreenPushCount = FEEL_PUSH_COUNT;
    gScreenPushDown = -1;
}

// With one voice in the library that voice is chosen, with none the main one. With both, the
// stored "7" or "8" written by FeelWaveName_Choose decides, and another value leaves the main
// voice. gScreenVoiceBoth is raised here but not lowered, so it must be 0 on entry.
int FeelGnaw_Ready(HDC dc, const char* path) {
    ScreenPush& main = gScreenPush[FEEL_PUSH_VOICE_MAIN];
    ScreenPush& second = gScreenPush[FEEL_PUSH_VOICE_SECOND];
    main.Enabled = second.Enabled = main.On = second.On = 0;
    int chosen = FEEL_PUSH_VOICE_MAIN, one = 0, two = 0;
    GnawSentIsSome_Wave(path, 1, &one);
    GnawSentIsSome_Wave(path, 2, &two);
    if (two && !one) chosen = FEEL_PUSH_VOICE_SECOND;
    if (one && two) {
        gScreenVoiceBoth = 1;
        char value[LOON_CONFIG_TEXT_LEN + 1];
        if (LoonConfig_Read("[初习音名钮数]", value)) {
            if (strcmp(value, "7") == 0) chosen = FEEL_PUSH_VOICE_MAIN;
            if (strcmp(value, "8") == 0) chosen = FEEL_PUSH_VOICE_SECOND;
        }
    }
    // The chosen entry is On but stays disabled, and with two voices the other is enabled, so a
    // click can change the voice but not switch both off.
    gScreenPush[chosen].On = 1;
    if (gScreenVoiceBoth) {
        gScreenPush[chosen == FEEL_PUSH_VOICE_MAIN ? FEEL_PUSH_VOICE_SECOND : FEEL_PUSH_VOICE_MAIN].Enabled = 1;
        FeelPushOne_Show(dc, FEEL_PUSH_VOICE_MAIN);
        FeelPushOne_Show(dc, FEEL_PUSH_VOICE_SECOND);
        FeelWaveName_Paint(dc);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Looks

// The sprite cell of a switch: its normal look, then off and pressed offsets.
static void FeelSwitch_Cell(int entry, int* left, int* top) {
    static const int kLeft[] = {71, 140, 209, 278};
    // Entries up to the main voice have a sprite row each, 17 apart: entry 3 starts at 2 + 17 * 3
    // = 53. The remaining four switches share the row at 121. An entry that is no switch would get
    // the last cell.
    if (entry <= FEEL_PUSH_VOICE_MAIN) {
        *left = 2;
        *top = 2 + 17 * entry;
        return;
    }
    int k = entry == FEEL_PUSH_VOICE_SECOND ? 0 : entry == FEEL_PUSH_DAUB ? 1 : entry == FEEL_PUSH_EAST_VOICE ? 2 : 3;
    *left = kLeft[k];
    *top = 121;
}

static void FeelPushCell_Draw(HDC dc, int entry, int left, int top, int right, int bottom) {
    const InclusiveRect& r = gScreenPush[entry].Rect;
    FeelSprite_Draw(dc, r.left, r.top, left, top, right, bottom);
}

void FeelPushSwitch_Show(HDC dc, int entry, int up) {
    ScreenPush& p = gScreenPush[entry];
    // Up is stored before the return below, so press and release stay in step even when the voice
    // pair is not drawn.
    p.Up = up;
    if ((entry == FEEL_PUSH_VOICE_MAIN || entry == FEEL_PUSH_VOICE_SECOND) && !gScreenVoiceBoth) return;
    int left = 0, top = 0;
    FeelSwitch_Cell(entry, &left, &top);
    // Four looks lie 17 apart: on, on pressed, off, off pressed. The FEEL_PUSH_DAUB switch, off
    // and pressed, is cut from 140 + 34 + 17 = 191.
    left += (p.On ? 0 : 34) + (up ? 0 : 17);
    FeelPushCell_Draw(dc, entry, left, top, left + 15, top + 15);
}

void FeelPushPlay_Show(HDC dc, int up) {
    ScreenPush& p = gScreenPush[FEEL_PUSH_PLAY];
    p.Up = up;
    int playing = gPlayClipBusy && gPlayClipKind >= PLAY_KIND_VOICE1 && gPlayClipKind <= PLAY_KIND_VOICE3;
    // Five looks 34 apart: idle, idle pressed, playing, playing pressed, disabled. The disabled
    // look is used for a raised button; a pressed one shows its pressed look in either case.
    int dy = up ? (!p.Enabled ? 136 : playing ? 68 : 0) : (playing ? 102 : 34);
    FeelPushCell_Draw(dc, FEEL_PUSH_PLAY, 551, 2 + dy, 588, 34 + dy);
}

// A button of three looks: normal, pressed (step down) and disabled.
static void FeelPushThree_Show(HDC dc, int entry, int up, int left, int right, int high) {
    ScreenPush& p = gScreenPush[entry];
    p.Up = up;
    // With high 38 the normal cell spans 2 to 38, the pressed one 40 to 76 and the disabled one 78
    // to 114. Pressed wins over disabled.
    int dy = !up ? high : !p.Enabled ? 2 * high : 0;
    FeelPushCell_Draw(dc, entry, left, 2 + dy, right, high + dy);
}

void FeelPushNote_Show(HDC dc, int up) { FeelPushThree_Show(dc, FEEL_PUSH_NOTE, up, 444, 480, 38); }
void FeelPushDais_Show(HDC dc, int up) { FeelPushThree_Show(dc, FEEL_PUSH_DAIS, up, 482, 516, 36); }
void FeelPushSpare_Show(HDC dc, int up) { gScreenPush[FEEL_PUSH_SPARE].Up = up; }
void FeelPushSpareTwo_Show(HDC dc, int up) { FeelPushThree_Show(dc, FEEL_PUSH_SPARE_TWO, up, 518, 549, 45); }

void FeelPushTape_Show(HDC dc, int entry, int up) {
    ScreenPush& p = gScreenPush[entry];
    p.Up = up;
    int k = entry - FEEL_PUSH_TAPE_START;
    // Here disabled wins over pressed, and On picks the hover look. The column comes from the
    // distance to FEEL_PUSH_TAPE_START, so start, stop and leave must stay consecutive entries.
    int dy = !p.Enabled ? 90 : !up ? 60 : p.On ? 30 : 0;
    FeelPushCell_Draw(dc, entry, 164 + 61 * k, 2 + dy, 223 + 61 * k, 30 + dy);
}

void FeelPopPhone_Show(HDC dc, int up) {
    ScreenPush& p = gScreenPush[FEEL_PUSH_POP_PHONE];
    p.Up = up;
    if (!gFeelPopShown) return;
    int dy = (gFeelPopPhone ? 28 : 0) + (up ? 0 : 14);
    FeelPushCell_Draw(dc, FEEL_PUSH_POP_PHONE, 371, 316 + dy, 383, 328 + dy);
}

void FeelPopTyro_Show(HDC dc, int up) {
    ScreenPush& p = gScreenPush[FEEL_PUSH_POP_TYRO];
    p.Up = up;
    if (!gFeelPopShown) return;
    int dy = !up ? 16 : !p.Enabled ? 32 : 0;
    FeelPushCell_Draw(dc, FEEL_PUSH_POP_TYRO, 385, 316 + dy, 401, 330 + dy);
}

void FeelPushExport_Show(HDC dc, int up) {
    gScreenPush[FEEL_PUSH_EXPORT].Up = up;
    FeelPushCell_Draw(dc, FEEL_PUSH_EXPORT, 417, 316, 446, 328);
}

void FeelPushLook_Show(HDC dc, int entry, int up) {
    if (entry < 0 || entry >= FEEL_PUSH_COUNT) return;
    // Relies on the first switches filling the table up to FEEL_PUSH_DAUB. FeelPush_Switches
    // repeats this test and has to change with it, or an entry would be drawn as a switch but not
    // flip.
    if (entry <= FEEL_PUSH_DAUB || entry == FEEL_PUSH_EAST_VOICE || entry == FEEL_PUSH_WEST_HIDE)
        return FeelPushSwitch_Show(dc, entry, up);
    switch (entry) {
        case FEEL_PUSH_PLAY: return FeelPushPlay_Show(dc, up);
        case FEEL_PUSH_NOTE: return FeelPushNote_Show(dc, up);
        case FEEL_PUSH_DAIS: return FeelPushDais_Show(dc, up);
        case FEEL_PUSH_SPARE: return FeelPushSpare_Show(dc, up);
        case FEEL_PUSH_SPARE_TWO: return FeelPushSpareTwo_Show(dc, up);
        case FEEL_PUSH_TAPE_START:
        case FEEL_PUSH_TAPE_STOP:
        case FEEL_PUSH_LEAVE: return FeelPushTape_Show(dc, entry, up);
        case FEEL_PUSH_POP_PHONE: return FeelPopPhone_Show(dc, up);
        case FEEL_PUSH_POP_TYRO: return FeelPopTyro_Show(dc, up);
        case FEEL_PUSH_EXPORT: return FeelPushExport_Show(dc, up);
        default: return FeelRangePush_Paint(dc, entry, up);
    }
}

void FeelPushOne_Show(HDC dc, int entry) { FeelPushLook_Show(dc, entry, 1); }

void FeelPushAll_Show(HDC dc) {
    for (int i = 0; i < FEEL_PUSH_COUNT; i++) {
        if (i == FEEL_PUSH_POP_PHONE || i == FEEL_PUSH_POP_TYRO) continue;  // the pop-up draws them
        // Start and stop have the same rectangle; drawing the disabled one as well would paint
        // over the one in use.
        if ((i == FEEL_PUSH_TAPE_START || i == FEEL_PUSH_TAPE_STOP) && !gScreenPush[i].Enabled) continue;
        FeelPushOne_Show(dc, i);
    }
}

int FeelPushSet_Valid(HDC dc, int entry, int enabled) {
    if (entry < 0 || entry >= FEEL_PUSH_COUNT) return FuncFail_Report(0, "FeelPushSet_Valid");
    // Compared by value, so callers should pass 0 or 1; an unchanged state costs no redraw, which
    // lets them call this freely.
    if (gScreenPush[entry].Enabled == enabled) return 1;
    gScreenPush[entry].Enabled = enabled;
    // Start and stop share one place: only the enabled one is drawn.
    if (enabled || (entry != FEEL_PUSH_TAPE_START && entry != FEEL_PUSH_TAPE_STOP)) FeelPushOne_Show(dc, entry);
    return 1;
}

// ---------------------------------------------------------------------------
// Press, release, hover, keys

int FeelPush_Find(int x, int y, int* entry) {
    *entry = -1;
    // Where rectangles overlap the lowest enabled entry wins. For the shared place of start and
    // stop, Enabled thus decides which is hit.
    for (int i = 0; i < FEEL_PUSH_COUNT; i++) {
        const ScreenPush& p = gScreenPush[i];
        if (!p.Enabled || !DrawPointIn_Rect(p.Rect.left, p.Rect.top, p.Rect.right, p.Rect.bottom, x, y)) continue;
        *entry = i;
        return 1;
    }
    return 0;
}

int FeelPushMouse_Down(HWND wnd, HDC dc, int x, int y) {
    // Cleared first, so a press beside the buttons leaves no older entry for the release to act
    // on.
    gScreenPushDown = -1;
    int entry = -1;
    if (!FeelPush_Find(x, y, &entry)) return 0;
    gScreenPushDown = entry;
    FeelPushLook_Show(dc, entry, 0);
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

static int FeelPush_Switches(int entry) {
    return entry <= FEEL_PUSH_DAUB || entry == FEEL_PUSH_EAST_VOICE || entry == FEEL_PUSH_WEST_HIDE;
}

// The pop-up closes unless the pointer lies on it.
static void FeelPopPointer_Close(HWND wnd, HDC dc) {
    FeelWordPopOut_Close(wnd, dc, gQivMousePos.x, gQivMousePos.y);
}

// Runs after FeelPushClick_Echo has flipped a switch, so p.On is the new position, not the one
// before the click.
static void FeelPush_Act(HWND wnd, HDC dc, int entry) {
    ScreenPush& p = gScreenPush[entry];
    switch (entry) {
        case FEEL_PUSH_WEST_VOICE: FeelWestVoice_Echo(dc); break;
        case FEEL_PUSH_EAST_HIDE:
            FeelPopPointer_Close(wnd, dc);
            FeelPageEast_Show(dc);
            break;
        case FEEL_PUSH_TYRO:
        case FEEL_PUSH_NONE: FeelSpotPage_Show(dc, !p.On); break;
        case FEEL_PUSH_CORE: FeelSpotPage_Show(dc, 1); break;
        case FEEL_PUSH_VOICE_MAIN:
        case FEEL_PUSH_VOICE_SECOND:
            if (p.On) FeelWaveName_Choose(dc, entry);
            break;
        case FEEL_PUSH_DAUB:
            if (p.On)
                FeelDaub_Start(dc);
            else
                FeelDaub_End(dc);
            break;
        case FEEL_PUSH_PLAY: FeelPlayPush_Echo(dc); break;
        case FEEL_PUSH_NOTE:
            if (Note_Start(wnd, 2)) {
                FeelPushSet_Valid(dc, FEEL_PUSH_NOTE, 0);
                FeelPushSet_Valid(dc, FEEL_PUSH_DAIS, 0);
            }
            break;
        case FEEL_PUSH_DAIS:
            if (!gBaseCtrlUp) {
                if (Note_Start(wnd, 1)) {
                    FeelPushSet_Valid(dc, FEEL_PUSH_NOTE, 0);
                    FeelPushSet_Valid(dc, FEEL_PUSH_DAIS, 0);
                }
            } else if (DaisIconExplain_Find(gScreenSentCurr)) {
                Dais_Start(wnd, gScreenSentCurr, 1);
            }
            break;
        case FEEL_PUSH_TAPE_START: FeelTape_Start(dc); break;
        case FEEL_PUSH_TAPE_STOP: FeelPlay_Stop(dc); break;
        case FEEL_PUSH_LEAVE: QivScreen_End(wnd, dc, 1); break;
        case FEEL_PUSH_POP_PHONE:
            // Closed and started again so that the pop-up is built with the gFeelPopPhone just
            // flipped.
            FeelWordPop_Close(wnd, dc);
            FeelWordPop_Start(dc);
            break;
        case FEEL_PUSH_POP_TYRO: FeelWordPopTyro_Echo(dc); break;
        case FEEL_PUSH_EAST_VOICE: FeelEastVoice_Echo(dc); break;
        case FEEL_PUSH_WEST_HIDE:
            FeelPopPointer_Close(wnd, dc);
            FeelPageWest_Show(dc);
            break;
        case FEEL_PUSH_RANGE_TOP_DOWN:
        case FEEL_PUSH_RANGE_TOP_UP:
        case FEEL_PUSH_RANGE_END_DOWN:
        case FEEL_PUSH_RANGE_END_UP: FeelRangePush_Echo(dc, entry); break;
        case FEEL_PUSH_EXPORT: FeelTyroGive_Echo(wnd, dc); break;
        default: break;
    }
}

int FeelPushClick_Echo(HWND wnd, HDC dc, int x, int y) {
    int entry = gScreenPushDown;
    if (entry < 0 || entry >= FEEL_PUSH_COUNT) return 0;
    ScreenPush& p = gScreenPush[entry];
    // A key release can arrive here without a press having lowered the entry; then there is no
    // release sound.
    if (!p.Up) PlayBack_Voice("IDW_BUUP");
    // The flip comes before the redraw, the save and the action, as all three follow it. Hover
    // entries are no switches, so their On is left to FeelPushMouse_Move.
    if (FeelPush_Switches(entry)) p.On = !p.On;
    if (entry == FEEL_PUSH_POP_PHONE) {
        gFeelPopPhone = !gFeelPopPhone;
        p.On = gFeelPopPhone;
    }
    FeelPushOne_Show(dc, entry);
    FeelConfig_Save(entry);
    FeelPush_Act(wnd, dc, entry);
    gScreenPushDown = -1;
    return 1;
}

void FeelPushMouse_Move(HDC dc, int x, int y) {
    int held = gScreenPushDown;
    if (held >= 0 && held < FEEL_PUSH_COUNT) {
        const InclusiveRect& r = gScreenPush[held].Rect;
        if (DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y)) return;
        // Leaving a pressed button cancels the press: it is raised, and with gScreenPushDown at -1
        // the later release does nothing, even if the pointer has come back.
        FeelPushOne_Show(dc, held);
        gScreenPushDown = -1;
        return;
    }
    if (held >= 0) return;  // a range box is pressed
    for (int i = FEEL_PUSH_TAPE_START; i <= FEEL_PUSH_LEAVE; i++) {
        ScreenPush& p = gScreenPush[i];
        if (!p.Enabled) continue;
        int in = DrawPointIn_Rect(p.Rect.left, p.Rect.top, p.Rect.right, p.Rect.bottom, x, y);
        // Redraws when the pointer enters or leaves, not on every move.
        if (in == p.On) continue;
        p.On = in;
        FeelPushOne_Show(dc, i);
    }
}

int FeelPushKey_Down(HWND wnd, HDC dc, int entry) {
    if (entry < 0 || entry >= FEEL_PUSH_COUNT) return 0;
    const ScreenPush& p = gScreenPush[entry];
    // A lowered entry is refused, so the repeats of a held key do not press it again. The press
    // then goes through the mouse path at a point just inside the entry's corner.
    if (!p.Enabled || !p.Up) return 0;
    return FeelPushMouse_Down(wnd, dc, p.Rect.left + 1, p.Rect.top + 1);
}

int FeelPushKey_Up(HWND wnd, HDC dc, int entry) {
    if (entry < 0 || entry >= FEEL_PUSH_COUNT || !gScreenPush[entry].Enabled) return 0;
    // Set here rather than taken from the press, so the release acts on this entry even if
    // gScreenPushDown was cleared or changed in between. An entry disabled since the press has
    // already been turned away.
    gScreenPushDown = entry;
    return FeelPushClick_Echo(wnd, dc, gScreenPush[entry].Rect.left + 1, gScreenPush[entry].Rect.top + 1);
}
