// The new-word difficulty window of the dictation screen.
//
// Index of this file:
// [SECTION] The working table
// [SECTION] Drawing
// [SECTION] Changing the level and the new-word line
// [SECTION] Opening and closing
// [SECTION] Mouse and keys
#include "screens/dictation/yoke_window.h"

#include <cstdio>
#include <initializer_list>
#include <cstring>

#include "frame/host_start.h"
#include "frame/qiv_frame.h"
#include "core/ui/base_draw.h"
#include "core/base_sys.h"
#include "core/dogs_dev.h"
#include "core/ui/draw_rect.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/ui/hooks_ui.h"
#include "core/ui/sys_coor.h"
#include "core/trace.h"
#include "library/play_voice.h"
#include "screens/dictation/idea_window.h"
#include "screens/dictation/over_window.h"
#include "resources/veer_sheet.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_temp.h"
#include "screens/dictation/veer_yard.h"

// Runs the popup in which a learner changes one word's difficulty, its marks and the level at
// which it turns new. YokeReal_Ready writes two equal records to a table; the controls change the
// second, while the first keeps the opening state. Level and line are read back from that table
// for drawing and hit tests, but box states are mirrored in gYokePop and need YokeCockPush_Init
// after a refill. A press is held in gPopPushDown or gYokePart until a release or move settles it.
// The main window is told by sent messages, so the table must be written before them.
HWND gYokeWnd = nullptr;
int gYokeOpen = 0;
// The slider part held since the last press, -1 when none; a press on a button leaves it at -1.
int gYokePart = -1;
PopShare gYokePop = {};

// Offsets of the fields in a record.
enum { YOKE_QH = 1, YOKE_DC = 3, YOKE_SC = 33, YOKE_HXC = 34, YOKE_ND = 35, YOKE_XC = 36, YOKE_ZWSC = 37, YOKE_CSCX = 38 };

// The widths must add up with the offsets above: one leading blank plus 2 + 30 + 6 single columns
// makes the 39 of YOKE_RECORD_LEN. A changed width also needs the format in YokeReal_Ready
// changed.
static const DataCharField kYokeFields[] = {{"QH", 2}, {"DC", 30}, {"SC", 1}, {"HXC", 1},
                                            {"ND", 1}, {"XC", 1},  {"ZWSC", 1}, {"CSCX", 1}};

// Indexed by YOKE_PUSH_*, so the order must follow that enum. The first three areas reach past the
// 14 pixel box picture, so a click to the right of a box also counts.
static const InclusiveRect kYokePushRect[YOKE_PUSH_COUNT] = {
    {15, 44, 57, 58}, {74, 44, 128, 58}, {15, 94, 81, 108}, {15, 115, 81, 129}, {181, 45, 231, 66}, {181, 80, 231, 101},
};

#define YOKE_LINE_FACE RGB(244, 240, 233)
#define YOKE_GREY RGB(128, 128, 128)
#define YOKE_BLACK RGB(0, 0, 0)

// ---------------------------------------------------------------------------
// [SECTION] The working table

int YokeRealCreate_File() {
    int ok = VeerTemp_Create(YOKE_NAME, kYokeFields, (int)(sizeof kYokeFields / sizeof kYokeFields[0]));
    return FuncFail_Flag(ok, "YokeRealCreate_File");
}

// The dump's line of a record: number, then each field under its heading
// of the dump's header (one blank after a word that reaches past it).
static std::string YokeDump_Line(int number, const char* record) {
    // Each row is the field's offset in the record, its width and the text column where it should
    // start.
    static const int kColumn[][3] = {{YOKE_DC, 30, 8},      {YOKE_SC, 1, 29},   {YOKE_HXC, 1, 34}, {YOKE_ND, 1, 41},
                                     {YOKE_XC, 1, 46},      {YOKE_ZWSC, 1, 51}, {YOKE_CSCX, 1, 58}};
    char lead[16];
    snprintf(lead, sizeof lead, "%d.  ", number);
    std::string line = lead + std::string(record + YOKE_QH, 2);
    for (const auto& column : kColumn) {
        size_t at = (size_t)column[2];
        // With number 1 the lead and QH take 6 characters, so the word is padded to column 8.
        // "apple" ends at 13 and is padded to 29 for SC; a word of 25 letters ends at 33 and gets
        // a single blank instead.
        line = line.size() < at ? line + std::string(at - line.size(), ' ') : line + " ";
        std::string field(record + column[0], (size_t)column[1]);
        // For an all-blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so nothing
        // is appended.
        line += field.substr(0, field.find_last_not_of(' ') + 1);
    }
    return line;
}

int ZzzzYokeRealTo_Text() {
    VeerTable table;
    if (!VeerTemp_Open(YOKE_NAME, 0, YOKE_RECORD_LEN, &table)) return FuncFail_Flag(0, "ZzzzYokeRealTo_Text");
    std::string text = "●实时数据库(YokeReal.tmp)\r\n   词序 单词                 生词 核心词 难度 写出 转生词 成生词线\r\n";
    char record[YOKE_RECORD_LEN + 1];
    int ok = 1;
    for (DWORD i = 0; ok && i < table.count; i++) {
        // A failed read ends the loop, and the && in the return then keeps a partial dump from
        // being written.
        ok = VeerTempRecord_Read(&table, i, record);
        std::string line = ok ? YokeDump_Line((int)i + 1, record) : "";
        TraceText_Show(300 + 20 * (int)i, (int)i + 1, line.c_str());
        text += line + "\r\n";
    }
    VeerTemp_Close(&table);
    return FuncFail_Flag(ok && DogsDevTemp_Write("zzzYoke.txt", text), "ZzzzYokeRealTo_Text");
}

int YokeReal_Ready(int index) {
    char word[VEER_SPOT_DC_LEN + 1];
    int fresh = 0, core = 0, level = 0, revealed = 0, line = 3, turn = 1;
    int ok = YokeRealCreate_File() && VeerYokeSpot_Read(index, word, &fresh, &core, &level, &revealed);
    VeerYokeConfig_Read(&line, &turn);
    VeerTable table;
    if (ok) ok = VeerTemp_Open(YOKE_NAME, 1, YOKE_RECORD_LEN, &table);
    if (ok) {
        char record[YOKE_RECORD_LEN + 1];
        // Each number fills its one or two columns exactly.
        int tenth = level < 0 ? 0 : level > 9 ? 9 : level, digit = line < 0 ? 0 : line % 10;
        snprintf(record, sizeof record, " %2d%-30.30s%c%c%1d%c%c%1d", (index < 0 ? 0 : index) % 100, word,
                 fresh ? 'S' : ' ', core ? 'H' : ' ', tenth, revealed ? 'X' : ' ', turn ? 'Z' : ' ', digit);
        // Both records start equal, so Yoke_Changed finds no difference at first. The count goes
        // in last, after both writes succeeded, because the readers accept a table only when its
        // count is 2.
        ok = VeerTempRecord_Write(&table, 0, record) && VeerTempRecord_Write(&table, 1, record) &&
             VeerTempCount_Save(&table, 2);
        VeerTemp_Close(&table);
    }
    return FuncFail_Flag(ok, "YokeReal_Ready");
}

// Record 0 ("Old") or 1 ("New"); only a table of exactly two records.
static int Yoke_Record(int which, char* record) {
    // The buffer must hold YOKE_RECORD_LEN + 1 bytes. It is an empty string if the table cannot be
    // opened, but callers must still go by the return value.
    record[0] = 0;
    VeerTable table;
    if (!VeerTemp_Open(YOKE_NAME, 0, YOKE_RECORD_LEN, &table)) return 0;
    int ok = table.count == 2 && VeerTempRecord_Read(&table, (DWORD)which, record);
    VeerTemp_Close(&table);
    return ok;
}

// Writes one column of record 1 and leaves record 0 alone, which keeps the opening values for the
// comparison and for "Old".
static int Yoke_Write(int at, char value) {
    VeerTable table;
    if (!VeerTemp_Open(YOKE_NAME, 1, YOKE_RECORD_LEN, &table)) return 0;
    char text[2] = {value, 0};
    int ok = table.count == 2 && VeerTempField_Write(&table, 1, (DWORD)at, 1, text);
    VeerTemp_Close(&table);
    return ok;
}

// The outputs get defined values before anything can fail: index -1 and zeros. A name other than
// "Old" or "New" fails, and so does a level column that is not a digit, since the level is
// computed by subtracting '0'.
int YokeVeerData_Take(const char* which, int* index, int* fresh, int* core, int* level) {
    *index = -1;
    *fresh = *core = *level = 0;
    int n = strcmp(which, "Old") == 0 ? 0 : strcmp(which, "New") == 0 ? 1 : -1;
    char record[YOKE_RECORD_LEN + 1];
    int ok = n >= 0 && Yoke_Record(n, record) && record[YOKE_ND] >= '0' && record[YOKE_ND] <= '9';
    if (ok) {
        *index = VeerTempField_Number(record, YOKE_QH, 2);
        *fresh = record[YOKE_SC] == 'S';
        *core = record[YOKE_HXC] == 'H';
        *level = record[YOKE_ND] - '0';
    }
    return FuncFail_Flag(ok, "YokeVeerData_Take");
}

int YokeVeerTyro_Take(int* line, int* turn) {
    *line = 3;
    *turn = 1;
    char record[YOKE_RECORD_LEN + 1];
    if (!Yoke_Record(1, record)) return 1;
    if (record[YOKE_CSCX] >= '1' && record[YOKE_CSCX] <= '5') *line = record[YOKE_CSCX] - '0';
    *turn = record[YOKE_ZWSC] == 'Z';
    return 1;
}

// Unlike YokeVeerTyro_Take this reports failure, so a caller can tell a real level 0 from an
// unreadable record.
int YokeRealHard_Take(int* level) {
    *level = 0;
    char record[YOKE_RECORD_LEN + 1];
    if (!Yoke_Record(1, record) || record[YOKE_ND] < '0' || record[YOKE_ND] > '9') return 0;
    *level = record[YOKE_ND] - '0';
    return 1;
}

// The range check comes first because the level has a single column: 9 is stored as '9', while 10
// would become ':' and be refused by the readers.
int YokeRealHard_Save(int level) { return level >= 0 && level <= 9 && Yoke_Write(YOKE_ND, (char)('0' + level)); }

int YokeRealGoTyro_Take(int* line) {
    *line = 0;
    char record[YOKE_RECORD_LEN + 1];
    if (!Yoke_Record(1, record) || record[YOKE_CSCX] < '1' || record[YOKE_CSCX] > '5') return 0;
    *line = record[YOKE_CSCX] - '0';
    return 1;
}

int YokeRealGoTyro_Save(int line) { return line >= 1 && line <= 5 && Yoke_Write(YOKE_CSCX, (char)('0' + line)); }

// Both arrays are indexed by the first three button entries, new, core and turn; the order must
// stay that of YOKE_PUSH_*.
static const int kYokeCockAt[3] = {YOKE_SC, YOKE_HXC, YOKE_ZWSC};
static const char kYokeCockMark[3] = {'S', 'H', 'Z'};

// Copies the three marks of the "New" record into the On flags. If the record cannot be read the
// flags keep their former values.
int YokeCockPush_Init() {
    char record[YOKE_RECORD_LEN + 1];
    if (!Yoke_Record(1, record)) return 0;
    for (int k = 0; k < 3; k++) gYokePop.gPopPush[k].On = record[kYokeCockAt[k]] == kYokeCockMark[k];
    return 1;
}

// Stores the flag as it stands, so the caller must flip On first. A cleared box is stored as a
// blank.
int YokeCockPush_Save(int entry) {
    if (entry < 0 || entry > 2) return 0;
    return Yoke_Write(kYokeCockAt[entry], gYokePop.gPopPush[entry].On ? kYokeCockMark[entry] : ' ');
}

// OK is enabled while "New" differs from "Old" (XC never changes).
static int Yoke_Changed() {
    // Compares the stored columns instead of remembering edits, so a value moved away and back
    // counts as unchanged. An unreadable record also gives 0, which leaves OK disabled.
    char old[YOKE_RECORD_LEN + 1], now[YOKE_RECORD_LEN + 1];
    if (!Yoke_Record(0, old) || !Yoke_Record(1, now)) return 0;
    for (int at : {YOKE_SC, YOKE_HXC, YOKE_ND, YOKE_ZWSC, YOKE_CSCX})
        if (old[at] != now[at]) return 1;
    return 0;
}

// Each level takes 12 pixels counted from 64: x 75 gives 115 / 120 = 0, x 76 gives 125 / 120 = 1,
// and x 178 gives 1145 / 120 = 9. The clamp covers a drag that runs past either end.
int YokeHardLevel_Of(int x) {
    int level = ((x - 64) * 10 + 5) / 120;
    return level < 0 ? 0 : level > 9 ? 9 : level;
}

// Each line takes 11 pixels counted from 108: x 129 gives 215 / 110 = 1, x 130 gives 225 / 110 =
// 2. At the left end x 114 gives 65 / 110 = 0 and is raised to 1.
int YokeTyroLine_Of(int x) {
    int line = ((x - 108) * 10 + 5) / 110;
    return line < 1 ? 1 : line > 5 ? 5 : line;
}

// ---------------------------------------------------------------------------
// [SECTION] Drawing

static void Yoke_Cell(HDC dc, int x, int y, int left, int top, int right, int bottom) {
    // Without the sprite sheet nothing is drawn, and the window's logic goes on regardless.
    if (gVeerSpriteBmp != nullptr) BaseDrawBmpPart_Out(dc, gVeerSpriteBmp, x, y, left, top, right, bottom);
}

// Restores the background by copying the same area of the window's picture from the sheet. Text
// and knobs are drawn on top of it, so an area must be erased before its new value is drawn.
static void Yoke_Erase(HDC dc, int left, int top, int right, int bottom) {
    Yoke_Cell(dc, left, top, VEER_SHEET_YOKE_X + left, VEER_SHEET_YOKE_Y + top, VEER_SHEET_YOKE_X + right,
              VEER_SHEET_YOKE_Y + bottom);
}

static void Yoke_PushDraw(HDC dc, int entry, int up) {
    WinPush& push = gYokePop.gPopPush[entry];
    push.Up = up;
    const InclusiveRect& r = push.Rect;
    if (entry == YOKE_PUSH_SPARE) return;
    if (entry < YOKE_PUSH_SPARE) {
        // The sheet holds four box pictures 16 pixels apart: checked, checked and pressed (16),
        // unchecked (32), unchecked and pressed (48).
        int left = VEER_SHEET_YOKE_BOX_X + (push.On ? 0 : 32) + (up ? 0 : 16);
        Yoke_Cell(dc, r.left, r.top, left, VEER_SHEET_YOKE_BOX_Y, left + 14, VEER_SHEET_YOKE_BOX_Y + 14);
        return;
    }
    int left = entry == YOKE_PUSH_OK ? VEER_SHEET_YOKE_OK_X : VEER_SHEET_YOKE_CANCEL_X;
    // Pressed wins over disabled: the rows are normal at 0, pressed at 26 and disabled at 52.
    int top = VEER_SHEET_YOKE_PUSH_Y + (!up ? 26 : !push.Enabled ? 52 : 0);
    Yoke_Cell(dc, r.left - 1, r.top, left, top, left + 54, top + 24);
}

static void Yoke_Word(HDC dc) {
    Yoke_Erase(dc, 15, 11, 238, 29);
    char record[YOKE_RECORD_LEN + 1], word[VEER_SPOT_DC_LEN + 1];
    if (!Yoke_Record(1, record)) return;
    VeerTempField_Take(record, YOKE_DC, 30, word);
    // Cuts the word to 223 pixels before either form is drawn, so text and bars both stay inside
    // the erased strip.
    DupeFontText_Cut(word, 223, dc, "System20");
    if (record[YOKE_XC] == 'X') {
        DupeSystem20Text_Out(dc, 15, 11, word, YOKE_BLACK);
        return;
    }
    for (int i = 0; word[i]; i++) {
        char before[VEER_SPOT_DC_LEN + 1], one[2] = {word[i], 0};
        snprintf(before, sizeof before, "%.*s", i, word);
        if (word[i] == ' ') continue;
        // Measuring the text before each letter puts its bar where the letter itself would stand.
        // A letter 10 wide at x gets a bar from x + 2 to x + 7; one of 4 or less starts and ends
        // at x + 2. Blanks get none, so the gaps between words stay visible.
        int x = 15 + DupeSystem20Text_Width(dc, before), w = DupeSystem20Text_Width(dc, one);
        DrawFourSolid_Bar(dc, x + 2, 13, x + (w > 4 ? w - 3 : 2), 27, YOKE_GREY);
    }
}

static void Yoke_HardDraw(HDC dc) {
    Yoke_Erase(dc, 47, 70, 55, 82);
    Yoke_Erase(dc, 58, 75, 178, 82);
    int level = 0;
    if (!YokeRealHard_Take(&level)) return;
    char text[4];
    snprintf(text, sizeof text, "%d", level);
    DupeSystem16Text_Out(dc, 47, 69, text, YOKE_BLACK);
    // The knob is 10 wide and starts 5 left of its centre: level 4 draws at 103, around 108, the
    // same centre Yoke_PartAt tests.
    Yoke_Cell(dc, 59 + 11 * level, 75, VEER_SHEET_YOKE_KNOB_X, VEER_SHEET_YOKE_KNOB_Y, VEER_SHEET_YOKE_KNOB_X + 10,
              VEER_SHEET_YOKE_KNOB_Y + 7);
}

static int Yoke_TurnOn() { return gYokePop.gPopPush[YOKE_PUSH_TURN].On; }

static void Yoke_LabelDraw(HDC dc) {
    DrawFourSolid_Bar(dc, 82, 94, 101, 107, YOKE_LINE_FACE);
    if (Yoke_TurnOn()) {
        DupeChin11Text_Out(dc, 83, 95, "错:", YOKE_BLACK);
    } else {
        // White one pixel down and right under grey gives the engraved look of a disabled label.
        DupeChin11Text_Out(dc, 84, 96, "错:", RGB(255, 255, 255));
        DupeChin11Text_Out(dc, 83, 95, "错:", YOKE_GREY);
    }
    int dy = Yoke_TurnOn() ? 0 : 6;
    Yoke_Cell(dc, 118, 95, VEER_SHEET_YOKE_SCALE_X, VEER_SHEET_YOKE_SCALE_Y + dy, VEER_SHEET_YOKE_SCALE_X + 46,
              VEER_SHEET_YOKE_SCALE_Y + 4 + dy);
}

static void Yoke_LineDraw(HDC dc) {
    Yoke_Erase(dc, 102, 95, 110, 107);
    Yoke_Erase(dc, 114, 100, 168, 107);
    int line = 0;
    if (!YokeRealGoTyro_Take(&line)) return;
    char text[4];
    snprintf(text, sizeof text, "%d", line);
    int on = Yoke_TurnOn(), dy = on ? 0 : 9;
    DupeSystem16Text_Out(dc, 102, 94, text, on ? YOKE_BLACK : YOKE_GREY);
    Yoke_Cell(dc, 103 + 11 * line, 100, VEER_SHEET_YOKE_KNOB_X, VEER_SHEET_YOKE_KNOB_Y + dy,
              VEER_SHEET_YOKE_KNOB_X + 10, VEER_SHEET_YOKE_KNOB_Y + 7 + dy);
}

// OK follows the difference of the two records, redrawn when it changes.
static void Yoke_OkSet(HDC dc) {
    int enabled = Yoke_Changed();
    WinPush& ok = gYokePop.gPopPush[YOKE_PUSH_OK];
    if (ok.Enabled == enabled) return;
    ok.Enabled = enabled;
    Yoke_PushDraw(dc, YOKE_PUSH_OK, 1);
}

static void Yoke_AllDraw(HDC dc) {
    // The background covers the whole window, so it has to come first. Each button is drawn up,
    // including one held at that moment.
    Yoke_Erase(dc, 0, 0, YOKE_WIDTH - 1, YOKE_HEIGHT - 1);
    for (int i = 0; i < YOKE_PUSH_COUNT; i++) Yoke_PushDraw(dc, i, 1);
    Yoke_Word(dc);
    Yoke_HardDraw(dc);
    Yoke_LabelDraw(dc);
    Yoke_LineDraw(dc);
}

// ---------------------------------------------------------------------------
// [SECTION] Changing the level and the new-word line

static void Yoke_Tell() { SendMessageA(gQivMainWnd, WM_COMMAND, YOKE_CHANGE, 0); }

// Gives -1 for an unreadable table, which the callers can tell from level 0.
static int Yoke_Level() {
    int level = 0;
    return YokeRealHard_Take(&level) ? level : -1;
}

static int Yoke_Line() {
    int line = 0;
    return YokeRealGoTyro_Take(&line) ? line : -1;
}

// A word whose level reaches the line turns new by itself.
static void YokeTyroHardDoor_Lead(HDC dc) {
    WinPush& box = gYokePop.gPopPush[YOKE_PUSH_NEW];
    if (box.On || !Yoke_TurnOn() || Yoke_Level() < Yoke_Line() || Yoke_Line() < 0) return;
    box.On = 1;
    YokeCockPush_Save(YOKE_PUSH_NEW);
    Yoke_PushDraw(dc, YOKE_PUSH_NEW, 1);
}

// A word just unmarked does not turn new again at once.
static void YokeHardTyro_Lead(HDC dc) {
    int line = Yoke_Line();
    if (gYokePop.gPopPush[YOKE_PUSH_NEW].On || !Yoke_TurnOn() || line < 1 || Yoke_Level() < line) return;
    YokeRealHard_Save(line - 1);
    Yoke_HardDraw(dc);
}

static void Yoke_Follow(HDC dc) {
    // The order matters: the automatic mark can change the record, OK is then judged on the
    // result, and the main window is told last so that it finds the final values.
    YokeTyroHardDoor_Lead(dc);
    Yoke_OkSet(dc);
    Yoke_Tell();
}

static void Yoke_LevelSet(HDC dc, int level) {
    // Callers may pass a level one step out of range; 9 + 1 is simply ignored. An equal level
    // returns too, so a drag within one level sends no messages.
    if (level < 0 || level > 9 || level == Yoke_Level()) return;
    YokeRealHard_Save(level);
    Yoke_HardDraw(dc);
    Yoke_Follow(dc);
}

static void Yoke_LineSet(HDC dc, int line) {
    // Moving the line can itself mark the word: at level 2, lowering the line from 3 to 2 makes
    // the level reach it.
    if (line < 1 || line > 5 || line == Yoke_Line()) return;
    YokeRealGoTyro_Save(line);
    Yoke_LineDraw(dc);
    Yoke_Follow(dc);
}

// ---------------------------------------------------------------------------
// [SECTION] Opening and closing

int Yoke_Start(HWND owner, int x, int y, int index) {
    if (gOverOpen || gIdeaOpen) return 0;
    // Must come before the window is created or redrawn, because both take their values from the
    // table.
    YokeReal_Ready(index);
    SysMainToScreen_Coor(&x, &y);
    int width = 0, height = 0;
    // Pulls the window back from the right edge: on a screen 1024 wide, x 900 becomes 768.
    if (BaseGetScreen_Size(&width, &height) && x + YOKE_WIDTH > width) x = width - YOKE_WIDTH;
    if (gYokeOpen) {
        // An open window is reused for the new word. WM_CREATE does not come again, so the box
        // flags and the OK state are reset here by hand.
        YokeCockPush_Init();
        gYokePop.gPopPush[YOKE_PUSH_OK].Enabled = 0;
        MoveWindow(gYokeWnd, x, y, YOKE_WIDTH, YOKE_HEIGHT, TRUE);
        HDC dc = GetDC(gYokeWnd);
        Yoke_AllDraw(dc);
        ReleaseDC(gYokeWnd, dc);
        SetFocus(gYokeWnd);
        return 1;
    }
    HWND wnd = CreateWindowExA(0, YOKE_CLASS_NAME, YOKE_TITLE, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                               x, y, YOKE_WIDTH, YOKE_HEIGHT, gQivMainWnd != nullptr ? gQivMainWnd : owner, nullptr,
                               gQivInstance, nullptr);
    if (wnd == nullptr) return FuncFail_Flag(0, "Yoke_Start");
    gYokeWnd = wnd;
    gYokeOpen = 1;
    return 1;
}

int Yoke_End() {
    if (!gYokeOpen) return 0;
    return YokeExit_Echo(5);
}

// Common end of the window, with 4 for OK and 5 for cancel. The message goes out after the window
// is gone and gYokeOpen is 0, and the table is left as it was, so the receiver can still take
// "Old" and "New" from it. A second call returns 0 and sends nothing.
int YokeExit_Echo(int code) {
    if (!gYokeOpen) return 0;
    HWND wnd = gYokeWnd;
    gYokeWnd = nullptr;
    gYokePop.gPopPushDown = -1;
    gYokePart = -1;
    DestroyWindow(wnd);
    gYokeOpen = 0;
    SendMessageA(gQivMainWnd, WM_COMMAND, MAKEWPARAM(YOKE_NOTIFY, code), 0);
    return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] Mouse and keys

static int Yoke_Find(int x, int y) {
    for (int i = 0; i < YOKE_PUSH_COUNT; i++) {
        const WinPush& push = gYokePop.gPopPush[i];
        // Disabled buttons are passed over, so OK cannot be pressed while nothing has changed.
        if (i != YOKE_PUSH_SPARE && push.Enabled &&
            DrawPointIn_Rect(push.Rect.left, push.Rect.top, push.Rect.right, push.Rect.bottom, x, y))
            return i;
    }
    return -1;
}

// The slider part under a press, -1 none.
static int Yoke_PartAt(int x, int y) {
    int level = Yoke_Level();
    if (level >= 0 && y >= 73 && y <= 83) {
        // The knob reaches 6 pixels to each side of its centre. At level 4 the centre is 108, so
        // 102 to 114 is the knob, 58 to 101 the left track and 115 to 178 the right.
        int c = 64 + 11 * level;
        if (x >= c - 6 && x <= c + 6) return YOKE_PART_HARD_KNOB;
        if (level > 0 && x >= 58 && x <= c - 7) return YOKE_PART_HARD_LEFT;
        if (level < 9 && x >= c + 7 && x <= 178) return YOKE_PART_HARD_RIGHT;
    }
    int line = Yoke_Line();
    // With the switch off the line slider takes no presses at all.
    if (Yoke_TurnOn() && line >= 1 && y >= 98 && y <= 108) {
        int c = 108 + 11 * line;
        if (x >= c - 6 && x <= c + 6) return YOKE_PART_LINE_KNOB;
        if (line > 1 && x >= 114 && x <= c - 7) return YOKE_PART_LINE_LEFT;
        if (line < 5 && x >= c + 7 && x <= 168) return YOKE_PART_LINE_RIGHT;
    }
    return -1;
}

static void Yoke_Press(HDC dc, int x, int y) {
    int entry = Yoke_Find(x, y);
    gYokePop.gPopPushDown = entry;
    gYokePart = -1;
    if (entry >= 0) {
        Yoke_PushDraw(dc, entry, 0);
        PlayBack_Voice("IDW_BUDN");
        return;
    }
    gYokePart = Yoke_PartAt(x, y);
}

// Returns 1 when the window closed.
static int Yoke_Release(HDC dc, int x, int y) {
    int entry = gYokePop.gPopPushDown, part = gYokePart;
    gYokePop.gPopPushDown = -1;
    gYokePart = -1;
    if (entry >= 0) {
        Yoke_PushDraw(dc, entry, 1);
        PlayBack_Voice("IDW_BUUP");
        // Hands back -4 or -5 instead of closing here, because the caller still has to release the
        // device context of this window.
        if (entry == YOKE_PUSH_OK || entry == YOKE_PUSH_CANCEL) return -entry;
        // The flag is flipped before it is saved and drawn, since both steps read On.
        gYokePop.gPopPush[entry].On = !gYokePop.gPopPush[entry].On;
        YokeCockPush_Save(entry);
        Yoke_PushDraw(dc, entry, 1);
        if (entry == YOKE_PUSH_NEW) YokeHardTyro_Lead(dc);
        if (entry == YOKE_PUSH_TURN) {
            Yoke_LabelDraw(dc);
            Yoke_LineDraw(dc);
            // Switching the rule on applies it at once: a word already at or above the line is
            // marked new.
            YokeTyroHardDoor_Lead(dc);
        }
        Yoke_OkSet(dc);
        Yoke_Tell();
        return 0;
    }
    // A track press counts only if the release is on the same part. The knobs need nothing here,
    // as Yoke_Move has already applied each step.
    if (part < 0 || Yoke_PartAt(x, y) != part) return 0;
    if (part == YOKE_PART_HARD_LEFT || part == YOKE_PART_HARD_RIGHT) Yoke_LevelSet(dc, YokeHardLevel_Of(x));
    if (part == YOKE_PART_LINE_LEFT || part == YOKE_PART_LINE_RIGHT) Yoke_LineSet(dc, YokeTyroLine_Of(x));
    return 0;
}

static void Yoke_Move(HDC dc, int x, int y) {
    int entry = gYokePop.gPopPushDown;
    if (entry >= 0) {
        const InclusiveRect& r = gYokePop.gPopPush[entry].Rect;
        if (DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y)) return;
        // Leaving the button drops the press for good; coming back with the mouse button still
        // down does not press it again.
        Yoke_PushDraw(dc, entry, 1);
        gYokePop.gPopPushDown = -1;
        return;
    }
    if (gYokePart != YOKE_PART_HARD_KNOB && gYokePart != YOKE_PART_LINE_KNOB) return;
    // The drag ends when the button is found up (a release outside the window).
    if (!BaseMouseLeftDown_Test()) {
        gYokePart = -1;
        return;
    }
    if (gYokePart == YOKE_PART_HARD_KNOB)
        Yoke_LevelSet(dc, YokeHardLevel_Of(x));
    else
        Yoke_LineSet(dc, YokeTyroLine_Of(x));
}

static void Yoke_Key(HDC dc, int key, int down) {
    // Runs for key-up as well, ahead of the return below, so that the Shift and Ctrl state follows
    // both directions.
    BaseShiftCtrl_Key(key, down);
    BaseShiftCtrl_Sync();
    if (!down) return;
    int step = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
    if (step == 0) return;
    // Plain arrows move the level; with Shift or Ctrl held they move the line, provided the switch
    // is on.
    if (gBaseShiftUp && gBaseCtrlUp)
        Yoke_LevelSet(dc, Yoke_Level() + step);
    else if (Yoke_TurnOn())
        Yoke_LineSet(dc, Yoke_Line() + step);
}

static int Yoke_Hand(int x, int y) {
    if (Yoke_Find(x, y) >= 0) return 1;
    if (DrawPointIn_Rect(58, 73, 178, 83, x, y)) return 1;
    return Yoke_TurnOn() && DrawPointIn_Rect(114, 98, 168, 108, x, y);
}

static void Yoke_On_Create(HWND wnd) {
    for (int i = 0; i < YOKE_PUSH_COUNT; i++) {
        WinPush& push = gYokePop.gPopPush[i];
        push.Rect = kYokePushRect[i];
        push.Enabled = push.Up = push.On = 1;
    }
    gYokePop.gPopPush[YOKE_PUSH_SPARE].Enabled = 0;
    gYokePop.gPopPushCount = YOKE_PUSH_COUNT;
    gYokePop.gPopPushDown = -1;
    gYokePart = -1;
    // Posted, so the first setup runs from the message loop after creation has finished. Until
    // then the On flags are placeholders that Yoke_Setup replaces from the table.
    PostMessageA(wnd, WM_COMMAND, YOKE_SETUP, 0);
}

static void Yoke_Setup(HWND wnd) {
    YokeCockPush_Init();
    gYokePop.gPopPush[YOKE_PUSH_OK].Enabled = 0;
    HDC dc = GetDC(wnd);
    Yoke_AllDraw(dc);
    Yoke_OkSet(dc);
    ReleaseDC(wnd, dc);
}

static void Yoke_On_Paint(HWND wnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    Yoke_AllDraw(dc);
    EndPaint(wnd, &ps);
}

static void Yoke_On_Mouse(HWND wnd, UINT message, int x, int y) {
    HDC dc = GetDC(wnd);
    int closing = 0;
    if (message == WM_MOUSEMOVE) {
        gQivMousePos.x = x;
        gQivMousePos.y = y;
        Yoke_Move(dc, x, y);
    } else if (message == WM_LBUTTONUP) {
        closing = Yoke_Release(dc, x, y);
    } else {
        Yoke_Press(dc, x, y);
    }
    // The context is released before either close below, because YokeExit_Echo destroys the window
    // it belongs to.
    ReleaseDC(wnd, dc);
    if (closing == -YOKE_PUSH_OK) YokeExit_Echo(4);
    if (closing == -YOKE_PUSH_CANCEL) YokeExit_Echo(5);
}

LRESULT YokeWindow_Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: Yoke_On_Create(wnd); return 0;
    case WM_PAINT: Yoke_On_Paint(wnd); return 0;
    case WM_CLOSE: YokeExit_Echo(5); return 0;
    case WM_SETCURSOR:
        // WM_SETCURSOR carries no client position, so the one kept from the last mouse move is
        // used.
        SetCursor(Yoke_Hand(gQivMousePos.x, gQivMousePos.y) ? gHostHandCursor
                                                            : LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
        return 1;
    case WM_GETMINMAXINFO: {
        MINMAXINFO* info = (MINMAXINFO*)lParam;
        info->ptMaxSize = POINT{YOKE_WIDTH, YOKE_HEIGHT};
        info->ptMaxPosition = POINT{272, 222};
        // Equal smallest and largest sizes keep the thick-framed window from being resized.
        info->ptMinTrackSize = POINT{YOKE_WIDTH, YOKE_HEIGHT};
        info->ptMaxTrackSize = POINT{YOKE_WIDTH, YOKE_HEIGHT};
        return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP: {
        int key = (int)wParam, down = message == WM_KEYDOWN;
        if (key == VK_ESCAPE && down) {
            // Returns directly afterwards, since the window no longer exists for the GetDC below.
            YokeExit_Echo(5);
            return 0;
        }
        HDC dc = GetDC(wnd);
        Yoke_Key(dc, key, down);
        ReleaseDC(wnd, dc);
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == YOKE_SETUP) Yoke_Setup(wnd);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    // A double click replaces the second button-down message, so it is treated as a press and
    // quick clicks on a box each count.
    case WM_LBUTTONDBLCLK:
    // The casts to short keep coordinates left of or above the window negative.
    case WM_LBUTTONUP: Yoke_On_Mouse(wnd, message, (short)LOWORD(lParam), (short)HIWORD(lParam)); return 0;
    case WM_CHAR:
    case WM_VSCROLL:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return 0;
    default: return DefWindowProcA(wnd, message, wParam, lParam);
    }
}
