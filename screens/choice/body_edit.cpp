// The in-place edit of the library choice screen.
#include "screens/choice/body_edit.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/ui/cursor_caret.h"
#include "core/ui/draw_rect.h"
#include "core/ui/drum_edit.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/ui/sys_util.h"
#include "core/text.h"
#include "frame/body_jkname.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "library/gnaw_food.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/play_voice.h"
#include "screens/choice/body_head.h"
#include "screens/choice/body_panel.h"

// Runs the screen's one-line text fields, for the lesson number and for the library file name, in
// edit slot 0, which they share, so neither starts while a field is open. Starting one records its
// hit rectangle and fills the slot with the current text. BodyEditEnd_Echo then acts on the slot's
// last key: Enter may rename the library file, and both Enter and Esc finish in BodyEdit_Close.
// That ends the slot, empties the hit rectangles and repaints what the field covered.
#define BODY_EDIT_WHITE RGB(255, 255, 255)
#define BODY_EDIT_BLACK RGB(0, 0, 0)
#define BODY_EDIT_NAME_X_MOST 644
#define BODY_EDIT_NAME_Y 578
#define BODY_EDIT_NAME_WIDTH 148

static int BodyEdit_Open() { return gDrumEditSlot[0].active; }

// Right and bottom are -1 because the rectangles include their edges: {0, 0, 0, 0} would still
// hold the pixel (0, 0).
static void BodyHitRect_Empty() {
    for (InclusiveRect& rect : gScreenHitRect) rect = {0, 0, -1, -1};
}

// Slot 0 filled with text wholly selected, the caret at its end.
static int BodyEdit_Start(HDC dc, int field, int x, int y, int width, int most, int digits, const char* font,
                          const char* text) {
    return DrumEditField_Start(dc, field, x, y, most, width, digits, BODY_EDIT_WHITE, font, text, 1);
}

int BodyEditGust_Start(HDC dc) {
    char record[BODY_HEAD_RECORD_SIZE], lesson[8];
    if (BodyEdit_Open() || !BodyHeadCurr_Exist() || !BodyHeadRecord_Read(gListTwoCurr, record))
        return FuncFail_Flag(0, "BodyEditGust_Start");
    BodyField_Take(record, GNAW_FOOD_XM_AT, 3, lesson);
    // The lesson number of the information line ("序:" at 367, the number 19 after it).
    gScreenHitRect[0] = {386, 486, 386 + 3 * DupeChin11Text_Width(dc, "0") + 3, 499};
    const InclusiveRect& r = gScreenHitRect[0];
    // The width comes to three digits plus 2 pixels. With a digit 6 wide, the rectangle runs from
    // 386 to 407 and the field is 407 - 386 + 1 - 2 = 20.
    int ok = BodyEdit_Start(dc, BODY_EDIT_GUST_FIELD, r.left, r.top, r.right - r.left + 1 - 2, 3, 1, "MyChin11", lesson);
    return FuncFail_Flag(ok, "BodyEditGust_Start");
}

int BodyEditName_Start(HDC dc) {
    char path[MAX_PATH];
    if (BodyEdit_Open() || gScreenGnawFile[0] == 0 || !BodyGnawPath_Take(gScreenGnawFile, path))
        return FuncFail_Flag(0, "BodyEditName_Start");
    // The file name of the path line, drawn in display case from 517 on.
    GnawPathCase_Tidy(path);
    *(strrchr(path, '\\') + 1) = 0;
    // Only the folder part is measured, up to and including its last backslash, so the path must
    // contain one.
    int left = 517 + DupeRoman17TText_Width(dc, path);
    gScreenHitRect[3] = {left, BODY_EDIT_NAME_Y, 796, 595};
    // A long folder would push the field off the right side, so its start stops at 644. A folder
    // 150 wide puts the hit rectangle at 667 but the field at 644, ending near 792.
    int x = left < BODY_EDIT_NAME_X_MOST ? left : BODY_EDIT_NAME_X_MOST;
    int ok = BodyEdit_Start(dc, BODY_EDIT_NAME_FIELD, x, BODY_EDIT_NAME_Y, BODY_EDIT_NAME_WIDTH, 20, 0, "Roman17T",
                            gScreenGnawFile);
    return FuncFail_Flag(ok, "BodyEditName_Start");
}

// Sets reason to 1 for a bad length, 2 for a bad form or character, 3 when no path can be made or
// the name is taken, and 0 when valid. The tests run in that order, since name + n - 4 needs at
// least four characters.
int BodyEditName_Valid(const char* name, int* reason) {
    size_t n = strlen(name);
    *reason = n < 4 || n > BODY_EDIT_NAME_MOST ? 1 : 0;
    if (*reason == 0) {
        // The first dot must be the one of the extension, so "a.b.vub" gets reason 2.
        int sound = strcasecmp(name + n - 4, ".vub") == 0 && strchr(name, '.') == name + n - 4;
        for (size_t i = 0; sound && i < n; i++) sound = FileNameChar_Valid((unsigned char)name[i]);
        if (!sound) *reason = 2;
    }
    char path[MAX_PATH];
    if (*reason == 0 && (!LinkCurr_Dir(path, "\\Sentence\\", name)[0] || BaseFile_Exist(path))) *reason = 3;
    return *reason == 0;
}

int BodyEditGust_Save(char* lesson, int* changed) {
    char record[BODY_HEAD_RECORD_SIZE], name[16], path[MAX_PATH];
    // Emptied first, so the caller gets an empty string when the record can't be read.
    lesson[0] = 0;
    *changed = 1;
    if (!BodyHeadCurr_Exist() || !BodyHeadRecord_Read(gListTwoCurr, record))
        return FuncFail_Flag(0, "BodyEditGust_Save");
    BodyField_Take(record, GNAW_FOOD_JK_AT, GNAW_FOOD_JK_LEN, name);
    BodyField_Take(record, GNAW_FOOD_XM_AT, 3, lesson);
    TextHeadBlank_Cut(lesson);
    // atoi gives 0 for blank or non-numeric text, which the test below turns away. Three
    // characters can't exceed 999, so there is no upper test.
    int number = atoi(lesson);
    if (number < 1) {
        SysMouseCursor_Show();
        BaseMessage_Show("[Lexamo]新序数有误", "序数的范围是1～999。");
        return FuncFail_Flag(0, "BodyEditGust_Save");
    }
    int own = 0;
    int ok = BodyGnawPath_Take(name, path) && GnawSingGust_Read(path, &own) && own == number;
    // Cleared only when the library file already holds this number; each failing exit leaves it 1.
    if (ok) *changed = 0;
    return FuncFail_Flag(ok, "BodyEditGust_Save");
}

// The field's text without blanks around it, control characters as blanks
// (value: DRUM_TEXT_SIZE bytes).
static char* BodyEdit_Value(char* value) {
    snprintf(value, DRUM_TEXT_SIZE, "%s", gDrumEditSlot[0].text);
    // Compared as unsigned, or bytes from 128 up, as in Chinese text, could count as negative and
    // be blanked.
    for (char* p = value; *p; p++)
        if ((unsigned char)*p < 32) *p = ' ';
    // BodyEditEnd_Echo reads value rather than the returned pointer, so both cuts have to work in
    // place.
    return TextHeadBlank_Cut(TextTailBlank_Cut(value));
}

// Field 105: the highlighted library takes the new name. The library list
// follows through its stale mark, so a stop never leaves it naming a file
// that is gone.
static int BodyEdit_Rename(const char* name) {
    int reason = 0;
    char from[MAX_PATH], to[MAX_PATH];
    if (!BodyEditName_Valid(name, &reason) || !BodyGnawPath_Take(gScreenGnawFile, from) ||
        !LinkCurr_Dir(to, "\\Sentence\\", name)[0])
        return 0;
    int marked = GnawFoodMark_Set();
    int ok = marked && BaseFile_Rename(from, to);
    // Compared before gScreenGnawFile is overwritten, since the old name decides whether the saved
    // name must follow.
    if (ok && BodyGnawName_Same(gBodyJKname, gScreenGnawFile)) ok = BodyJKname_Save(name);
    if (ok) snprintf(gScreenGnawFile, SCREEN_GNAW_FILE_SIZE, "%.12s", name);  // at most 12: a valid name
    // Runs after a failed rename too, so a mark that was set is not left behind.
    if (marked) GnawFoodMark_Done();
    return FuncFail_Flag(ok, "BodyEdit_Rename");
}

static int BodyEdit_Close(HDC dc, int keep);

// Returns 0 while there is nothing to end. Enter closes the field even if the rename is refused,
// and the result then reports the failure.
int BodyEditEnd_Echo(HWND wnd, HDC dc) {
    if (!BodyEdit_Open()) return 0;
    int key = gDrumEditSlot[0].lastKey;
    if (key == DRUM_KEY_ESC) return BodyEdit_End(dc);
    if (key != DRUM_KEY_ENTER) return 0;
    char path[MAX_PATH], value[DRUM_TEXT_SIZE];
    int ok = 1;
    if (BodyGnawPath_Take(gScreenGnawFile, path) && BaseFile_Exist(path)) {
        BodyEdit_Value(value);
        if (gDrumEditSlot[0].fieldId == BODY_EDIT_RENAME_FIELD) ok = BodyEdit_Rename(value);
    }
    BodyEdit_Close(dc, 1);
    return FuncFail_Flag(ok, "BodyEditEnd_Echo");
}

// Ends the field (keep 1: its new text stays in the slot) and draws the
// lines it covered again.
static int BodyEdit_Close(HDC dc, int keep) {
    if (!BodyEdit_Open()) return 0;
    InclusiveRect r = gDrumEditSlot[0].rect;
    DrumEdit_End(dc, 0, keep);
    BodyHitRect_Empty();
    // This is the outer frame of BodyEditFrame_Paint; change both together, or parts of the border
    // stay on screen.
    QivCurrBack_Restore(dc, r.left - 3, r.top - 2, r.right + 1, r.bottom + 1);
    BodyCurrGnawInfo_Paint(dc);
    BodyCurrGnawPath_Paint(dc);
    return 1;
}

int BodyEdit_End(HDC dc) { return BodyEdit_Close(dc, 0); }

void BodyEditFrame_Paint(HDC dc) {
    if (!BodyEdit_Open()) return;
    const DrumEditSlot& s = gDrumEditSlot[0];
    const InclusiveRect& r = s.rect;
    DrawFour_Rect(dc, r.left - 2, r.top - 1, r.right, r.bottom, s.background);
    DrawFour_Rect(dc, r.left - 3, r.top - 2, r.right + 1, r.bottom + 1, BODY_EDIT_BLACK);
}

// Where rectangles overlap the lowest index wins; a miss leaves i at -1.
int BodyHitRect_Find(int x, int y, int* i) {
    for (*i = 0; *i < BODY_EDIT_HIT_COUNT; (*i)++) {
        const InclusiveRect& r = gScreenHitRect[*i];
        if (DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y)) return 1;
    }
    *i = -1;
    return 0;
}

int BodyEditMouse_Down(HDC dc, int x, int y) {
    int i = -1;
    if (!BodyHitRect_Find(x, y, &i)) return 0;
    // Field ids run parallel to the rectangle indexes: rectangle 0 belongs to
    // BODY_EDIT_GUST_FIELD, rectangle 3 to that id plus 3. A press in the open field's own
    // rectangle goes to the slot.
    if (BodyEdit_Open() && gDrumEditSlot[0].fieldId == BODY_EDIT_GUST_FIELD + i) {
        DrumEditClick_Start(dc, x, y, 0);
        return 1;
    }
    PlayBack_Voice("IDW_BUUP");
    if (BodyEdit_Open()) {
        BodyEdit_End(dc);
        return 0;  // goes on as an ordinary press
    }
    if (gDrumEditSlot[0].text[0] == 0) {
        Cursor_Off(dc, 0);
        DrumEdit_Paint(dc, 0);
        Cursor_On(dc, 0);
    }
    return 1;
}
