// The reading screen: start, end, handlers, keys and settings.
#include "screens/reading/dais_window.h"
#include "screens/reading/feel_tyro.h"
#include "screens/reading/mean_window.h"
#include "screens/reading/note_window.h"
#include "screens/reading/feel_shell.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/body_jkname.h"
#include "frame/body_look.h"
#include "frame/host_frame.h"
#include "frame/host_home.h"
#include "frame/host_start.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/ui/drag_bar.h"
#include "core/ui/drum_edit.h"
#include "core/ui/dupe_font.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/ui/sys_util.h"
#include "dictionary/deem_window.h"
#include "dictionary/know_window.h"
#include "library/gnaw_face.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/play_clip.h"
#include "platform/win_ctrl.h"
#include "records/loon_config.h"
#include "screens/dictation/veer_temp.h"
#include "screens/reading/feel_daub.h"
#include "screens/reading/feel_hold.h"
#include "screens/reading/feel_mark.h"
#include "screens/reading/feel_move.h"
#include "screens/reading/feel_page.h"
#include "screens/reading/feel_play.h"
#include "screens/reading/feel_push.h"
#include "screens/reading/feel_slider.h"
#include "screens/reading/feel_spot.h"
#include "screens/reading/screen_slider.h"

// Opens, runs and closes the reading screen, passing the main window's messages on to the page,
// word, slider, button and list modules. Feel_Start loads the bitmaps, resets the shared globals,
// applies the stored settings over those defaults, and then builds and paints the page; Feel_End
// takes this down again. Between the two, a mouse press is offered to one module after another
// until one takes it, and the release goes through a similar chain. Settings live in the button
// table, the slider records and the two sentence positions, and are read and saved here by key.
// The order inside Feel_Start matters, because later steps use the sentence count and globals set
// by earlier ones.
HBITMAP gFeelSkinBmp = nullptr, gFeelSpriteBmp = nullptr;
int gTapeReadCount = 0;

// ---------------------------------------------------------------------------
// Background, sprites, helpers

void FeelBack_Paint(HDC dc) {
    // Without a loaded skin nothing is drawn, so a paint before the start or after the end does no
    // harm to the window's contents.
    if (gFeelSkinBmp != nullptr) BaseDrawBmp_Out(dc, gFeelSkinBmp, 0, 0);
}

// Erases by copying the same rectangle of the skin back over the window: source and target corner
// are equal, so whatever was drawn there gives way to the background.
void FeelBack_Restore(HDC dc, int left, int top, int right, int bottom) {
    if (gFeelSkinBmp == nullptr) return;
    // A rectangle that begins left of or above the window is cut to it: left -5 with right 20
    // becomes 0 to 20.
    left = left < 0 ? 0 : left;
    top = top < 0 ? 0 : top;
    // Tested after the cut, so a rectangle wholly outside is dropped too: left -9 and right -3
    // become 0 and -3.
    if (left > right || top > bottom) return;
    BaseDrawBmpPart_Out(dc, gFeelSkinBmp, left, top, left, top, right, bottom);
}

// x and y are the target in the window; the other four numbers are the cell's edges inside the
// sprite sheet.
void FeelSprite_Draw(HDC dc, int x, int y, int left, int top, int right, int bottom) {
    if (gFeelSpriteBmp != nullptr) BaseDrawBmpPart_Out(dc, gFeelSpriteBmp, x, y, left, top, right, bottom);
}

// Library names come from the learner's settings and the working tables;
// only a bare name may become a path, so none leads out of "\Sentence\".
int FeelGnaw_Path(char* path) { return BodyGnawPath_Take(gBodyJKname, path); }

// The file is looked for only when the name gave a path, since the second test would otherwise
// read an unfilled buffer.
int FeelScreenGnaw_Path(char* path) { return BodyGnawPath_Take(gScreenGnawFile, path) && BaseFile_Exist(path); }

// With an empty library the count is 0 and no index passes, so callers need no separate test for
// that.
int FeelSentCurr_Inside() { return gScreenSentCurr >= 0 && gScreenSentCurr < gListOneCount; }

void FeelArrow_Set() { SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW))); }

void FeelTitle_Paint(HDC dc) {
    char path[MAX_PATH], title[GNAW_PARA_VALUE_MAX + 1];
    // The old title is erased before the new one is looked up, so a library without a title leaves
    // bare background instead of the former text.
    FeelBack_Restore(dc, 518, 578, 796, 595);
    if (!FeelGnaw_Path(path) || !GnawGwjmBasePara_Read(path, "英文标题", title)) return;
    // Cut to 277 pixels because the text starts at 519 and 519 + 277 = 796, the right edge of the
    // area erased above.
    DupeRoman17TText_Cut(title, 277, dc);
    DupeRoman17TText_Out(dc, 519, 578, title, RGB(0, 0, 0));
}

// ---------------------------------------------------------------------------
// Settings

struct FeelSwitchKey {
    int entry;
    const char* key;
};
// Ties a button index to its stored key. Reading and saving both walk this table, so one row here
// is what makes a switch persist. The phonetic switch is handled apart because it is stored as
// TRUE or FALSE, not On or Off.
static const FeelSwitchKey kFeelSwitch[] = {
    {FEEL_PUSH_WEST_VOICE, "[初习句子读音]"}, {FEEL_PUSH_WORD_VOICE, "[初习单词读音]"},
    {FEEL_PUSH_EAST_HIDE, "[初习点出译文]"},  {FEEL_PUSH_LOOP, "[初习循环播放]"},
    {FEEL_PUSH_TYRO, "[初习个人生词]"},       {FEEL_PUSH_NONE, "[初习未填词义]"},
    {FEEL_PUSH_CORE, "[初习核心词]"},         {FEEL_PUSH_DAUB, "[初习写写]"},
    {FEEL_PUSH_EAST_VOICE, "[初习译文读音]"}, {FEEL_PUSH_WEST_HIDE, "[初习点出英文]"},
};

// On a refusal `out` is left untouched, so the caller's default stays in force.
int FeelConfigNumber_Read(const char* key, int low, int high, int* out) {
    char value[LOON_CONFIG_TEXT_LEN + 1];
    if (!LoonConfig_Read(key, value) || value[0] == 0) return 0;
    char* end = nullptr;
    long n = strtol(value, &end, 10);
    // Text after the digits is refused along with numbers outside the range: for 0 to 99, "12a"
    // stops at the "a" and "100" is too high, so both give 0.
    if (*end != 0 || n < low || n > high) return 0;
    *out = (int)n;
    return 1;
}

// The two positions and the library they belong to.
static void FeelConfigPlace_Read() {
    char name[LOON_CONFIG_TEXT_LEN + 1];
    // Stored positions mean something only in the library they were saved for, so they are taken
    // over only when the stored name matches the current one.
    if (LoonConfig_Read("[初习当前句库]", name) && name[0] != 0 && DataPathCase_Same(name, gBodyJKname)) {
        // The upper limit needs gListOneCount to be set already. The two positions are checked
        // separately, so one bad value does not discard the other.
        FeelConfigNumber_Read("[初习当前句数]", 0, gListOneCount - 1, &gScreenSentCurr);
        FeelConfigNumber_Read("[初习页首句数]", 0, gListOneCount - 1, &gListOneTop);
        return;
    }
    // For another library, or none stored, the name is saved together with the positions now in
    // the globals, which Feel_Start has just reset to 0. The next start then finds a matching set.
    LoonConfig_Save("[初习当前句库]", gBodyJKname);
    FeelConfig_Save(FEEL_SAVE_SENT);
    FeelConfig_Save(FEEL_SAVE_TOP);
}

int FeelConfig_Read() {
    char value[LOON_CONFIG_TEXT_LEN + 1];
    // An absent or empty value leaves the switch as it stood; a stored text other than "On" turns
    // it off.
    for (const FeelSwitchKey& s : kFeelSwitch)
        if (LoonConfig_Read(s.key, value) && value[0] != 0) gScreenPush[s.entry].On = strcmp(value, "On") == 0;
    if (LoonConfig_Read("[初习音标显示]", value) && value[0] != 0) {
        // The phonetic setting lives in two places, the pop-up's flag and its button's state, and
        // both are set here so that they agree.
        gFeelPopPhone = strcmp(value, "TRUE") == 0;
        gScreenPush[FEEL_PUSH_POP_PHONE].On = gFeelPopPhone;
    }
    int n = 0;
    if (FeelConfigNumber_Read("[初习间隔秒数]", 0, 99, &n)) {
        // The value goes into the record first, so that the placing call after it works from the
        // new number.
        gScreenSlider[FEEL_SLIDER_GAP].Value = n;
        FeelSliderGap_Place();
    }
    if (FeelConfigNumber_Read("[初习朗读遍数]", 0, 9, &n)) {
        gScreenSlider[FEEL_SLIDER_READ].Value = n;
        FeelSliderRead_Place();
    }
    FeelConfigPlace_Read();
    return 1;
}

static int FeelConfigNumber_Save(const char* key, int value) {
    // Sixteen bytes hold the longest int, "-2147483648", with its closing zero.
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    return LoonConfig_Save(key, text);
}

int FeelConfig_Save(int index) {
    // One index serves both kinds of setting: buttons run from 0 to 26 and the other settings
    // start at 30, so they cannot collide. Index 2 is found in the table, index 30 falls through
    // to the switch below.
    for (const FeelSwitchKey& s : kFeelSwitch)
        if (s.entry == index) return LoonConfig_Save(s.key, gScreenPush[index].On ? "On" : "Off");
    switch (index) {
        case FEEL_PUSH_POP_PHONE: return LoonConfig_Save("[初习音标显示]", gFeelPopPhone ? "TRUE" : "FALSE");
        case FEEL_SAVE_GAP: return FeelConfigNumber_Save("[初习间隔秒数]", FeelGap_Take());
        case FEEL_SAVE_READ: return FeelConfigNumber_Save("[初习朗读遍数]", FeelRead_Take());
        case FEEL_SAVE_SENT: return FeelConfigNumber_Save("[初习当前句数]", gScreenSentCurr);
        case FEEL_SAVE_TOP: return FeelConfigNumber_Save("[初习页首句数]", gListOneTop);
        default: return 0;
    }
}

// ---------------------------------------------------------------------------
// Start and end

static void FeelGlobal_Init() {
    // These are the defaults the stored settings are later laid over, so this must run before
    // FeelConfig_Read.
    gScreenPageX = FEEL_PAGE_X;
    gScreenPageY = FEEL_PAGE_Y;
    gListOneTop = 0;
    gScreenSentCurr = 0;
    gPageWestCurr = 1;
    gPageLineCount = 0;
    gPageLifeCount = 0;
    gPageLifeDown = gPageEastDown = -1;
    gScreenListX = 128;
    gScreenListY = 474;
    gListTwoCount = gListTwoTop = 0;
    gListTwoRows = 5;
    gListTwoCurr = -1;
    // -1 means no word is pressed; the word release handlers return at once while it is negative.
    gListTwoDown = -1;
    gListThreeTop = gListThreeCount = 0;
    gTapeOn = gTapeSecond = gTapeReadCount = 0;
    gPlayClipBusy = 0;
    gScreenVoiceBoth = 0;
    // Nothing opens these two windows on this screen: they start closed.
    gKnowWinOpen = gDeemWinOpen = 0;
    gDrumEditSlot[0].active = 0;
    // The screen keeps its own copy of the library name, and FeelScreenGnaw_Path resolves that
    // copy, not the learner's setting.
    snprintf(gScreenGnawFile, sizeof gScreenGnawFile, "%s", gBodyJKname);
    FeelSliderGap_Init();
    FeelSliderRead_Init();
    FeelPush_Init();
}

static const char* const kFeelTemp[] = {FEEL_RANK_NAME, "DaisIcon.tmp", FEEL_SPOT_NAME, "TyroList.tmp", FEEL_MARK_NAME};

static void FeelTemp_Delete() {
    char path[MAX_PATH];
    // A name that gives no path is skipped and the remaining tables are still deleted.
    for (const char* name : kFeelTemp)
        if (VeerTemp_Path(name, path)) FileExist_Delete(path);
}

static void FeelBar_Destroy(HWND wnd) {
    if (gListOneBar != nullptr) DestroyWindow(gListOneBar);
    if (gListTwoBar != nullptr) DestroyWindow(gListTwoBar);
    // Cleared so that a second call destroys nothing twice.
    gListOneBar = gListTwoBar = nullptr;
    // Paints the uncovered area at once. Feel_End calls this while the skin is still loaded, so
    // the background can still be drawn.
    UpdateWindow(wnd);
}

// Frees both bitmaps, each one that was loaded; 1 when both were freed.
static int FeelBitmaps_Free() {
    // Worked out before the deletes: with one bitmap missing the other is still freed, but the
    // result is 0.
    int ok = gFeelSkinBmp != nullptr && gFeelSpriteBmp != nullptr;
    if (gFeelSkinBmp != nullptr && !DeleteObject(gFeelSkinBmp)) ok = 0;
    if (gFeelSpriteBmp != nullptr && !DeleteObject(gFeelSpriteBmp)) ok = 0;
    gFeelSkinBmp = gFeelSpriteBmp = nullptr;
    return ok;
}

// What a refused start made goes again.
static int FeelStart_Undo() {
    // Used for refusals that come before the scroll bars and working tables are made, so it has
    // none of those to remove. It returns 0 so that Feel_Start can hand the result straight on.
    LoonConfigCopy_End();
    FeelHold_End();
    FeelBitmaps_Free();
    gScreenPushCount = 0;
    return 0;
}

static HWND FeelBar_Create(HWND wnd, int x, int y, int height, int id) {
    // For a child window the menu argument carries the control's id, which is why the number is
    // cast to a pointer.
    return CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, x, y, 14, height, wnd,
                           (void*)(intptr_t)id, gQivInstance, nullptr);
}

int Feel_Start(HWND wnd, HDC dc) {
    char path[MAX_PATH];
    // A chosen library gone or damaged since it was chosen is refused as
    // one found so at the start: the damage said (once a run), then that
    // a library must be chosen.
    if (!GnawJKname_Sure(gBodyJKname, path)) return 0;
    // The settings and the screen's own tables, which a page turn and the
    // keys read again and again, come from memory until the end.
    LoonConfigCopy_Start();
    FeelHold_Start();
    // If the first load fails the second is not tried; the undo copes with one, both or neither
    // being loaded.
    if (!BaseLoad_Bitmap(FEEL_SKIN_BMP, &gFeelSkinBmp) || !BaseLoad_Bitmap(FEEL_SPRITE_BMP, &gFeelSpriteBmp))
        return FeelStart_Undo();
    FeelGlobal_Init();
    DWORD count = 0;
    // A library without sentences is refused here, so from this point sentence 0 exists and
    // gListOneCount - 1 is a usable upper limit.
    if (!GnawReadRec_Num(path, "Sent", &count) || count == 0) return FeelStart_Undo();
    gListOneCount = (int)count;
    FeelGnaw_Ready(dc, path);
    FeelWordPop_Init();
    // Must follow the sentence count, which limits the stored positions, and FeelWordPop_Init,
    // which sets gFeelPopPhone to 0 and would wipe the stored phonetic setting if it ran later.
    FeelConfig_Read();
    FeelNotice_Init();
    gListOneBar = FeelBar_Create(wnd, 782, FEEL_PAGE_Y, 329, FEEL_PAGE_BAR_ID);
    gListTwoBar = FeelBar_Create(wnd, 448, 474, 87, FEEL_LIST_BAR_ID);
    HostScreenArea_Invalidate(wnd, 0);
    FeelTitle_Paint(dc);
    ListScrollTop_Set();
    FeelSentRankCreate_File();
    FeelSpotCreate_File();
    FeelMarkCreate_File();
    FeelSentRank_Ready(dc, gListOneTop);
    FeelPage_Show(dc);
    // Sentences count from 0 on the screen but from 1 as records, so sentence 0 is read as record
    // 1.
    GnawReadOne_Sent(path, gScreenSentCurr + 1);
    FeelSentFoot_Paint(dc);
    FeelPlayPushSet_Valid(dc);
    FeelSentPage_Scan(dc, path);
    FeelPushSet_Valid(dc, FEEL_PUSH_DAIS, DaisIconExplain_Find(gScreenSentCurr));
    FeelTyro_Ready(dc);
    FeelRange_Ready(dc);
    if (gScreenPush[FEEL_PUSH_DAUB].On) FeelDaub_Start(dc);
    // Every action first looks that the library is still the one on show
    // (frame/body_look.h).
    BodyLook_Start(gBodyJKname, "读来读去");
    return 1;
}

int Feel_End(HWND wnd, HDC dc) {
    // Playing and editing end first, while the screen's bitmaps and tables are still there. The
    // tables, sub-windows and bitmaps go after that, and the settings copy goes last.
    FeelPlay_Stop(dc);
    if (gDrumEditSlot[0].active) DrumEdit_End(dc, 0, 0);
    gDrumEditSlot[0].active = 0;
    FeelBar_Destroy(wnd);
    FeelTemp_Delete();
    FeelHold_End();
    if (gMeanOpen) Mean_End();
    KnowIfOpen_Exit();
    DeemIfOpen_Exit();
    NoteIfOpen_Exit();
    DaisIfOpen_Exit();
    // The freeing of the bitmaps alone decides what this function returns; the other steps are not
    // reported.
    int freed = FeelBitmaps_Free();
    PlayTemp_Delete();
    FeelSentLines_Free();
    gFeelPopShown = 0;
    gScreenPushCount = 0;
    LoonConfigCopy_End();
    return freed;
}

// ---------------------------------------------------------------------------
// The main window's messages

void Feel_On_Paint(HDC dc) {
    // Later calls paint over earlier ones: the pop-up follows the page it covers, its two buttons
    // follow its background, and the notice lies on top.
    FeelPushAll_Show(dc);
    FeelPage_Show(dc);
    FeelSentFoot_Paint(dc);
    FeelWaveName_Paint(dc);
    FeelRangeTop_Paint(dc);
    FeelRangeEnd_Paint(dc);
    FeelRangeAll_Paint(dc);
    FeelSliderGapKnob_Show(dc);
    FeelSliderGapNum_Show(dc);
    FeelSliderReadKnob_Show(dc);
    FeelSliderReadNum_Show(dc);
    FeelTapeSecond_Show(dc);
    FeelTapeCount_Show(dc);
    FeelTyroList_Show(dc);
    FeelTitle_Paint(dc);
    if (gFeelPopShown) {
        FeelWordPop_Show(dc);
        FeelPopPhone_Show(dc, 1);
        FeelPopTyro_Show(dc, 1);
    }
    FeelNotice_Paint(dc);
}

// The ending key of the open edit field.
static void FeelFieldEnd_Echo(HWND wnd, HDC dc) {
    const DrumEditSlot& s = gDrumEditSlot[0];
    int key = s.lastKey;
    if (s.fieldId == FEEL_FIELD_DAUB) {
        // In the scratch line Esc leaves the screen and Tab acts as a released play button,
        // matching what FeelKey_Echo does for these keys when no field is open.
        if (key == DRUM_KEY_ESC) QivScreen_End(wnd, dc, 1);
        if (key == DRUM_KEY_TAB) FeelPushKey_Up(wnd, dc, FEEL_PUSH_PLAY);
        return;
    }
    if (s.fieldId != FEEL_FIELD_RANGE_TOP && s.fieldId != FEEL_FIELD_RANGE_END) return;
    int top = s.fieldId == FEEL_FIELD_RANGE_TOP;
    if (key == DRUM_KEY_ENTER || key == DRUM_KEY_ESC) {
        if (top)
            FeelRangeTopEdit_End(dc);
        else
            FeelRangeEndEdit_End(dc);
    } else if (key == DRUM_KEY_TAB || key == DRUM_KEY_SHIFT_TAB) {
        // With two range fields, forward and backward lead to the same place, so Tab and Shift+Tab
        // both open the other one.
        if (top)
            FeelRangeEndEdit_Start(dc);
        else
            FeelRangeTopEdit_Start(dc);
    }
}

void Feel_On_Command(HWND wnd, HDC dc, int id, int high) {
    switch (id) {
        case 204:
            if (high) DaisIconOneSent_Show(dc, gScreenSentCurr);
            FeelPushSet_Valid(dc, FEEL_PUSH_NOTE, 1);
            FeelPushSet_Valid(dc, FEEL_PUSH_DAIS, DaisIconExplain_Find(gScreenSentCurr));
            break;
        case 215:
            if (high == 1) {
                FeelSpotPage_Fill(dc);
                FeelPageWest_Show(dc);
            }
            break;
        case PLAY_END_NOTIFY:
            // The play button is redrawn after a sentence voice only outside continuous reading;
            // other kinds of clip leave it alone.
            if (!gTapeOn && gPlayClipKind >= PLAY_KIND_VOICE1 && gPlayClipKind <= PLAY_KIND_VOICE3)
                FeelPushOne_Show(dc, FEEL_PUSH_PLAY);
            break;
        case DRUM_NOTIFY_END: FeelFieldEnd_Echo(wnd, dc); break;
        // Redraws the word last handed to the word-meaning window, by the row kept when that
        // window was opened.
        case 703: FeelSpotOneWord_Paint(dc, gFeelMeanWord.row); break;
        default: break;
    }
}

void Feel_On_LButtonDown(HWND wnd, HDC dc, int x, int y) {
    // The first taker ends the chain. Buttons, sliders and the new-word list come first, and a
    // press they take leaves an open pop-up standing; a press elsewhere closes the pop-up if it
    // fell outside, then goes on to the page.
    if (!FeelPushMouse_Down(wnd, dc, x, y) && !FeelSliderGapMouse_Down(dc, x, y) &&
        !FeelSliderReadMouse_Down(dc, x, y) && !FeelTyroPress_Down(x, y)) {
        FeelWordPopOut_Close(wnd, dc, x, y);
        if (!FeelWestPress_Down(x, y) && !FeelEastPress_Down(x, y) && !DaisIconPress_Down(x, y) &&
            !FeelSpotLeft_Down(x, y))
            FeelRangeBoxPress_Down(x, y);
    }
    gPushHoldTick = gPushRepeatTick = 0;
}

void Feel_On_LButtonUp(HWND wnd, HDC dc, int x, int y) {
    // Each module answers for the press it took, so a release ends at the first one that claims it
    // and the range boxes are asked last.
    if (FeelPushClick_Echo(wnd, dc, x, y) || FeelSliderGapMouse_Up(dc, x, y) || FeelSliderReadMouse_Up(dc, x, y) ||
        FeelWestPress_Up(dc, x, y) || FeelEastPress_Up(dc, x, y) || DaisIconPress_Up(wnd, dc, x, y) ||
        FeelSpotLeft_Up(dc, x, y) || FeelTyroPress_Up(dc, x, y))
        return;
    FeelRangeBoxPress_Up(dc, x, y);
}

void Feel_On_RButtonDown(HWND wnd, HDC dc, int x, int y) {
    DaisIfOpen_Exit();
    int shown = FeelWordPop_Close(wnd, dc);
    // A right click that closed the pop-up does not also stop the sound, and continuous reading is
    // not stopped by a right click at all.
    if (!shown && !gTapeOn) FeelPlay_Stop(dc);
    FeelSpotRight_Down(x, y);
}

void Feel_On_RButtonUp(HWND wnd, HDC dc, int x, int y) { FeelSpotRight_Up(wnd, dc, x, y); }

void Feel_On_MouseMove(HWND wnd, HDC dc, int x, int y, int keys) {
    SysMouseCursor_Show();
    FeelPushMouse_Move(dc, x, y);
    FeelSliderGapMouse_Move(dc, x, y);
    FeelSliderReadMouse_Move(dc, x, y);
}

// 1 when the point lies over something the hand cursor shows.
static int FeelHand_Over(int x, int y) {
    int any = -1;
    char kc = 0;
    // A word marked 'K' gets no hand because FeelSpotLeft_Down refuses it. The word search loads
    // the table, so it stands late, after cheaper tests may have settled the matter.
    return FeelPush_Find(x, y, &any) || FeelWestLine_Which(x, y, &any) || FeelEastLine_Which(x, y, &any) ||
           FeelSliderGap_IsOver(x, y) || FeelSliderRead_IsOver(x, y) || DaisIcon_Which(x, y, &any) ||
           (FeelSpotPoint_Find(x, y, &any, &kc) && kc != 'K') || FeelTyroRow_Which(x, y, &any);
}

int Feel_On_SetCursor(HWND wnd, int x, int y) {
    if (FeelHand_Over(x, y)) {
        SetCursor(gHostHandCursor);
        return 1;
    }
    int box = -1;
    if (FeelRangeBox_Which(x, y, &box) || DrumEditBeam_Show(x, y, 0)) {
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_IBEAM)));
        return 1;
    }
    return 0;
}

void Feel_On_Char(HWND wnd, HDC dc, int character) { FeelDaubChar_Echo(dc, character); }

// An F-key or Tab: pressed, then its action on release.
static void FeelKeyPush_Echo(HWND wnd, HDC dc, int entry, int down) {
    if (down)
        FeelPushKey_Down(wnd, dc, entry);
    else
        FeelPushKey_Up(wnd, dc, entry);
}

int FeelKey_Echo(HWND wnd, HDC dc, int key, int down) {
    // Esc and Tab in the open edit field end or leave it by its own notice.
    int field = gDrumEditSlot[0].active;
    if (FeelPageKey_Echo(wnd, dc, key, down)) return 1;
    if (key >= VK_F1 && key <= VK_F1 + 4) {
        // F1 to F5 reach buttons 0 to 4, which must stay in this order: F3 gives 0 + 2, the switch
        // that hides translations.
        FeelKeyPush_Echo(wnd, dc, FEEL_PUSH_WEST_VOICE + key - VK_F1, down);
        return 1;
    }
    switch (key) {
        case VK_ESCAPE:
            if (down && !field) QivScreen_End(wnd, dc, 1);
            return 1;
        case VK_TAB:
            if (!field) FeelKeyPush_Echo(wnd, dc, FEEL_PUSH_PLAY, down);
            return 1;
        case VK_INSERT:
            // Works on release, and only while the English is hidden.
            if (!down && gScreenPush[FEEL_PUSH_WEST_HIDE].On) FeelWestClick_Echo(dc, gScreenSentCurr);
            return 1;
        case VK_LEFT:
        case VK_RIGHT:
            if (!down) return 1;
            // The flag is nonzero while Shift is not held: plain arrows step the interval, with
            // Shift they step the read count. Right steps up, left steps down.
            if (!gBaseShiftUp)
                FeelSliderGap_Step(dc, key == VK_RIGHT);
            else
                FeelSliderRead_Step(dc, key == VK_RIGHT);
            return 1;
        case 'D':
            if (down && !gBaseCtrlUp) FeelTyro_Delete(dc);
            return 1;
        default: return 0;
    }
}

int FeelCtrlKey_Echo(HWND wnd, HDC dc, int key, int down) {
    if (key != VK_CONTROL) return 0;
    if (down) {
        int bottom = -1;
        // The current sentence must lie between the page's first and last sentence: with 4 to 9 on
        // the page, 9 passes and 10 does not.
        int whole = gScreenSentCurr >= gListOneTop && FeelSentPageGet_Bottom(&bottom) && gScreenSentCurr <= bottom;
        // While Ctrl is held the button can be used even for a sentence without an explanation.
        // The Enabled test keeps key repeat from setting it again, and the release goes back to
        // what DaisIconExplain_Find says.
        if (!gNoteOpen && !gScreenPush[FEEL_PUSH_DAIS].Enabled && whole) FeelPushSet_Valid(dc, FEEL_PUSH_DAIS, 1);
    } else {
        FeelPushSet_Valid(dc, FEEL_PUSH_DAIS, DaisIconExplain_Find(gScreenSentCurr));
    }
    return 1;
}

void Feel_On_Key(HWND wnd, HDC dc, int key, int down) {
    FeelKey_Echo(wnd, dc, key, down);
    FeelCtrlKey_Echo(wnd, dc, key, down);
}

void Feel_On_Timer(HWND wnd, HDC dc) {
    // A 0 from the continuous-reading timer ends the tick here, and the two timers below are
    // skipped.
    if (!FeelTape_Timer(wnd, dc)) return;
    FeelRangePush_Timer(dc);
    FeelNotice_Timer(dc);
}

void Feel_On_VScroll(HWND wnd, HWND bar, HDC dc, int code, int position) {
    // Both scroll bars report here, so both receivers get the bar's handle to tell whose it is.
    FeelPage_Scroll(wnd, bar, dc, code, position);
    FeelTyroScroll_Echo(dc, bar, code, position);
}
