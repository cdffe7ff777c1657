// The study-results window's shared parts: the page header, the footer
// counters, the user line, the working tables of "\Temp\" and the helpers
// of the text exports.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/link.h"
#include "library/gnaw_sent.h"
#include "platform/win_ctrl.h"
#include "platform/win_gdi.h"
#include "records/dawn_level.h"
#include "records/feat_window.h"
#include "records/loon_config.h"
#include "records/loon_user.h"

// One read or write of the file layer moves at most 64 KB.
#define FEAT_WRITE_PIECE 60000u

// These three return references into the shared list state, so a page can assign through them and
// the header, footer and scroll bar see the new value at once.
int& FeatList_Rows() { return gFeatPop.gPopList[POP_LIST_ROWS]; }
int& FeatList_Total() { return gFeatPop.gPopList[POP_LIST_TOTAL]; }
int& FeatList_Top() { return gFeatPop.gPopList[POP_LIST_TOP]; }

// top is the index of the first row shown. An empty list is valid with top 0 and with no other
// value.
int FeatList_Valid() {
    int total = FeatList_Total(), top = FeatList_Top();
    return total >= 0 && top >= 0 && (top == 0 || top < total);
}

void FeatScroll_Set() {
    int total = FeatList_Total();
    // The range is that of row indexes: 20 rows give 0 to 19, and none or one gives 0 to 0. The
    // redraw is left to SetScrollPos, so the bar is drawn once with both values in place.
    SetScrollRange(gFeatPop.gPopScrollBar, SB_CTL, 0, total > 1 ? total - 1 : 0, FALSE);
    SetScrollPos(gFeatPop.gPopScrollBar, SB_CTL, FeatList_Top(), TRUE);
}

// Source and target share the same coordinates, so this wipes old text by putting back the skin
// that belongs there. Painters call it before drawing, as text would otherwise pile up.
void FeatBack_Restore(HDC dc, int left, int top, int right, int bottom) {
    BaseDrawBmpPart_Out(dc, gFeatSkin, left, top, left, top, right, bottom);
}

// x is the right edge: the text is measured first and starts that much further left.
void FeatSystem20Right_Out(HDC dc, int x, int y, const char* text, COLORREF colour) {
    DupeSystem20Text_Out(dc, x - DupeSystem20Text_Width(dc, text), y, text, colour);
}

void FeatChin11Right_Out(HDC dc, int x, int y, const char* text, COLORREF colour) {
    DupeChin11Text_Out(dc, x - DupeChin11Text_Width(dc, text), y, text, colour);
}

// text must hold 48 bytes and is also returned, for use within a call. 125 gives "2分05秒" and 59
// gives "59秒". Minutes are not carried into hours, so 3725 gives "62分05秒".
char* FeatSecond_Text(long seconds, char* text) {
    if (seconds >= 60)
        snprintf(text, 48, "%ld分%02ld秒", seconds / 60, seconds % 60);
    else
        snprintf(text, 48, "%ld秒", seconds);
    return text;
}

// A negative line counts as 0, which keeps the conversion to unsigned from turning it into a huge
// number.
unsigned long FeatHold_Line() { return gDawnHoldLine > 0 ? (unsigned long)gDawnHoldLine : 0; }

// Reads the leading digits of the value. A missing key and a value without digits both give 0, so
// a caller cannot tell them from a stored zero.
unsigned long FeatConfig_Number(const char* key) {
    char value[LOON_CONFIG_TEXT_LEN + 1];
    if (!LoonConfig_Read(key, value)) return 0;
    return strtoul(value, nullptr, 10);
}

// ---------------------------------------------------------------------------
// Header, footer and user line

// The column headings of the pages with a plain first strip.
struct FeatHeading {
    int page;
    // Pixels to the right of FEAT_L.
    int offset;
    const char* text;
};

static const FeatHeading kFeatHeadings[] = {
    {0, 17, "月份"},   {0, 69, "天数"},   {0, 115, "学时"},   {0, 167, "写出句"}, {0, 223, "句子量"},
    {0, 287, "写出词"}, {0, 334, "单词量"}, {0, 401, "计分"},   {1, 28, "日期"},     {1, 118, "学时"},
    {1, 163, "写出句"}, {1, 216, "新句"},   {1, 254, "写出词"}, {1, 307, "新词"},    {1, 348, "句库"},
    {2, 7, "全文听写  辑(序)  标题"},        {2, 354, "句库及句数"},
};

// Page 8's second strip: the column headings with the counts in brackets.
static void FeatBeadHead_Paint(HDC dc) {
    // The x values are absolute, so a change of wording or font here means moving the pieces to
    // its right by hand.
    DupeChin11Text_Out(dc, 163, 111, "单词或词组", FEAT_INK);
    DupeRoman17TText_Out(dc, 237, 108, "(", FEAT_INK);
    DupeChin11Text_Out(dc, 244, 111, "对", FEAT_INK);
    DupeRoman17TText_Out(dc, 257, 109, "/", FEAT_INK);
    DupeChin11Text_Out(dc, 263, 111, "错", FEAT_INK);
    DupeRoman17TText_Out(dc, 276, 108, ")", FEAT_INK);
    DupeChin11Text_Out(dc, 472, 111, "音标", FEAT_INK);
    DupeChin11Text_Out(dc, 522, 111, "词义", FEAT_INK);
}

static void FeatBeadSum_Paint(HDC dc) {
    int x = FEAT_L + 7, y = 82;
    // Each drawn width moves x on, so the sentence closes up around a count of any length.
    x += DupeChin11Text_Out(dc, x, y, "您的毛单词量", FEAT_INK) + 1;
    char count[24];
    snprintf(count, sizeof count, "%lu", FeatConfig_Number("[成绩毛单词量]"));
    x += DupeSystem20Text_Out(dc, x, y - 2, count, FEAT_RED) + 1;
    DupeChin11Text_Out(dc, x, y, "个（写对一次以上的不同单词或词组）", FEAT_INK);
}

// The strip is wiped before the checks, so an invalid list or page leaves it blank instead of
// showing the previous page's headings. Set the page and list values before calling.
void FeatPageHead_Paint(HDC dc) {
    FeatBack_Restore(dc, 133, 77, 572, 98);
    int page = gFeatPop.gPopPageCurr;
    if (!FeatList_Valid() || page < 0 || page >= FEAT_TABS) return;
    // Pages from 3 up have a second strip, closed by a thin line. It must be restored before the
    // page's own headings are drawn on it.
    if (page >= 3) {
        FeatBack_Restore(dc, 125, 103, 572, 129);
        BaseDrawLine_Pen(dc, 125, 129, 569, 129, RGB(206, 180, 163));
        if (page <= 6) FeatDageListHead_Paint(dc);
        if (page == 8) FeatBeadHead_Paint(dc);
    }
    // The page titles are stacked in the skin 20 pixels apart, each 72 by 18: page 2 is taken from
    // y 524 to 542.
    BaseDrawBmpPart_Out(dc, gFeatSkin, 168, 38, 563, 484 + 20 * page, 635, 502 + 20 * page);
    if (page >= 3 && page <= 6) return;  // their summary came with the second strip
    if (page == 7) {
        FeatDageGageHead_Paint(dc);
        return;
    }
    if (page == 8) {
        FeatBeadSum_Paint(dc);
        return;
    }
    // The table has entries for pages 0 to 2, so page 9 passes through here without headings.
    for (const FeatHeading& h : kFeatHeadings)
        if (h.page == page) DupeChin11Text_Out(dc, FEAT_L + h.offset, 82, h.text, FEAT_INK);
}

void FeatPageRow_Show(HDC dc) {
    FeatBack_Restore(dc, 151, 377, 184, 393);
    if (!FeatList_Valid()) return;
    char text[16];
    // The position is shown counting from 1, with 0 kept for an empty list.
    snprintf(text, sizeof text, "%d", FeatList_Total() == 0 ? 0 : FeatList_Top() + 1);
    FeatChin11Right_Out(dc, 183, 380, text, FEAT_INK);
}

void FeatPageSum_Show(HDC dc) {
    FeatBack_Restore(dc, 186, 377, 229, 393);
    if (!FeatList_Valid()) return;
    char text[20];
    snprintf(text, sizeof text, "(%d)", FeatList_Total());
    DupeChin11Text_Out(dc, 186, 380, text, FEAT_INK);
}

// The personal file's path as the user line shows it: tidied, and the name
// of the form "QivUse??.dat" in its own letter case.
static void FeatUserPath_Take(char* path) {
    LinkCurr_Dir(path, "\\User\\", gLoonUserFile);
    GnawPathCase_Tidy(path);
    char* name = strrchr(path, '\\');
    name = name != nullptr ? name + 1 : path;
    // The length test comes first and makes name + 8 a valid place to look. The rewriting keeps
    // the length, so it can be done in place: "qivuse3a.DAT" becomes "QivUse3A.dat". It follows
    // the tidying so that it has the last word on the name's case.
    if (strlen(name) == 12 && strncasecmp(name, "QivUse", 6) == 0 && strcasecmp(name + 8, ".dat") == 0) {
        memcpy(name, "QivUse", 6);
        name[6] = (char)toupper((unsigned char)name[6]);
        name[7] = (char)toupper((unsigned char)name[7]);
        memcpy(name + 8, ".dat", 4);
    }
}

// Both areas are restored even when no user is known, so the name and path of an earlier user
// disappear.
void FeatUserLine_Paint(HDC dc) {
    char name[LOON_HEAD_FIELD_LEN + 1] = "";
    int known = gLoonUserFile[0] != 0 && LoonGateInfo_Read(gLoonUserFile, name);
    FeatBack_Restore(dc, 157, 11, 259, 28);
    if (known) {
        char line[LOON_HEAD_FIELD_LEN + 16];
        snprintf(line, sizeof line, "%s 同学", name);
        DupeChin13Text_Out(dc, 159, 13, line, RGB(0, 0, 0));
    }
    FeatBack_Restore(dc, 158, 410, 459, 424);
    if (!known) return;
    char path[MAX_PATH];
    FeatUserPath_Take(path);
    // The limit of 300 matches the restored area, which runs from 158 to 459 with the text
    // starting at 159.
    DupeChin11Text_Cut(path, 300, dc);
    DupeChin11Text_Out(dc, 159, 411, path, FEAT_INK);
}

// ---------------------------------------------------------------------------
// Working tables

int FeatTable_Path(const char* name, char* path) {
    // path needs room for MAX_PATH characters. An empty result is taken as failure, so callers
    // must test the return value before opening it.
    LinkCurr_Dir(path, "\\Temp\\", name);
    return path[0] != 0;
}

int FeatTable_Exist(const char* name) {
    char path[MAX_PATH];
    return FeatTable_Path(name, path) && BaseFile_Exist(path);
}

// records holds complete rows one after another, each with its leading byte, in the layout that
// fields describes. An existing table of that name is replaced.
int FeatTable_Make(const char* name, const DataCharField* fields, int fieldCount, const std::string& records) {
    char path[MAX_PATH];
    if (!FeatTable_Path(name, path)) return 0;
    FileExist_Delete(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Create(path) || !BaseFileOpen_READ_WRITE(path, &file)) return 0;
    DWORD count = 0, length = 0, start = 0;
    // The head is written first and then read back, which gives the row length and the place where
    // the rows begin.
    int ok = DataCharHead_Write(file, 0, 0, fields, fieldCount) && DataStruPeek_Take(file, 0, &count, &length, &start);
    // Counts whole rows and drops a shorter rest: 1320 bytes at 66 each give 20.
    count = ok && length > 0 ? (DWORD)(records.size() / length) : 0;
    for (DWORD at = 0; ok && at < count * length; at += FEAT_WRITE_PIECE) {
        // The last piece is what remains: 130000 bytes go out as 60000, 60000 and 10000.
        DWORD n = count * length - at < FEAT_WRITE_PIECE ? count * length - at : FEAT_WRITE_PIECE;
        ok = BaseFile_Write(file, start + at, records.data() + at, n);
    }
    // The record count goes into the head after the rows are written, so a failed write never gets
    // as far as announcing them.
    ok = ok && DataFillRec_Num(file, 0, count) && Data_End(file, count, length, start);
    BaseFile_Close(file);
    return ok && DataTempHard_Use(path);
}

// An empty table is a success with count 0. On failure the rows and both numbers are cleared, so a
// caller never sees half a table.
int FeatTable_Load(const char* name, std::string* records, DWORD* length, DWORD* count) {
    records->clear();
    *length = *count = 0;
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!FeatTable_Path(name, path) || !BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return 0;
    DWORD start = 0;
    int ok = Data_Stru(file, 0, count, length, &start);
    if (ok && *count > 0) {
        // The rows are loaded as one block, and callers find row k at k times length.
        DWORD size = *count * *length;
        records->resize(size);
        for (DWORD at = 0; ok && at < size; at += FEAT_WRITE_PIECE)
            ok = BaseFileBYTE_Read(file, start + at, records->data() + at,
                                   size - at < FEAT_WRITE_PIECE ? size - at : FEAT_WRITE_PIECE);
    }
    BaseFile_Close(file);
    if (!ok) records->clear(), *length = *count = 0;
    return ok;
}

// Gives 0 for a missing table as well as for an empty one. Where the difference matters, ask
// FeatTable_Exist first, as FeatHonoPage_Show does.
DWORD FeatTable_Count(const char* name) {
    char path[MAX_PATH];
    DWORD count = 0;
    if (!FeatTable_Path(name, path) || !DataReadRec_Num(path, 0, &count)) return 0;
    return count;
}

// ---------------------------------------------------------------------------
// Exports

std::string FeatToday() {
    char date[16] = "";
    BaseGetCurr_Date(date);
    return date;
}

// Returns 0 with an empty line when there is no user file or its name cannot be read. dated adds
// today's date in brackets at the end.
int FeatExportHead_Line(const char* page, int dated, std::string* line) {
    line->clear();
    char name[LOON_HEAD_FIELD_LEN + 1];
    if (gLoonUserFile[0] == 0 || !LoonGateInfo_Read(gLoonUserFile, name)) return 0;
    *line = std::string("●") + name + "同学“Lexamo”学习成绩 " + page;
    if (dated) *line += "（" + FeatToday() + "）";
    return 1;
}

void FeatLine_Add(std::string* text, const std::string& line) { *text += line + "\r\n"; }

std::string FeatTail_Cut(const std::string& line) {
    size_t end = line.find_last_not_of(' ');
    // A line of nothing but spaces finds no end and becomes empty. Other trailing characters, tabs
    // included, stay.
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

// Replaces the file at path. The bytes go out as they are, without a closing zero, and an empty
// text leaves an empty file.
int FeatText_Write(const char* path, const std::string& text) {
    FileExist_Delete(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Create(path) || !BaseFileOpen_READ_WRITE(path, &file)) return 0;
    int ok = 1;
    for (size_t at = 0; ok && at < text.size(); at += FEAT_WRITE_PIECE)
        ok = BaseFile_Write(file, (DWORD)at, text.data() + at,
                            (DWORD)(text.size() - at < FEAT_WRITE_PIECE ? text.size() - at : FEAT_WRITE_PIECE));
    BaseFile_Close(file);
    return ok;
}

// ---------------------------------------------------------------------------
// Developer dumps

int FeatTable_Dump(const char* table, const char* report, const std::string& head, const char* lead,
                   FeatDumpLine line, const char* tail) {
    std::string rows;
    DWORD length = 0, count = 0;
    if (!FeatTable_Load(table, &rows, &length, &count)) return 0;
    std::string text = head;
    for (DWORD i = 0; i < count; i++) {
        char number[16];
        // lead is a printf format that takes one long: "%4ld. " turns the third row into "   3. ".
        snprintf(number, sizeof number, lead, (long)i + 1);
        std::string row = rows.substr((size_t)i * length, length);  // closed by its own zero
        text += number + line(row.c_str()) + "\r\n";
    }
    char end[64];
    // tail is a format too and may use the row count. An empty one adds nothing.
    snprintf(end, sizeof end, tail, (long)count);
    return DogsDevTemp_Write(report, text + end);
}

std::string FeatFields_Bar(const char* row, const DataCharField* fields, int count) {
    std::string line;
    // at starts at 1 to step over the row's leading byte and then grows by each width: 10, 4, 1
    // and 50 are read at 1, 11, 15 and 16. The row must be at least as long as the fields
    // together.
    for (int i = 0, at = 1; i < count; at += fields[i].width, i++) line += std::string(row + at, fields[i].width) + "|";
    return line;
}
