// The chapter tree: its outline, its table, drawing, mouse, keys, topic and
// scrolling.
//
// Index of this file:
// [SECTION] State and record columns
// [SECTION] The outline
// [SECTION] The table
// [SECTION] Drawing
// [SECTION] Mouse
// [SECTION] Keys
// [SECTION] Topics
// [SECTION] Scrolling
#include "help/help_menu.h"

#include <cstdio>
#include <cstring>

#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/ui/dupe_chin.h"
#include "core/func.h"
#include "core/ui/hooks_ui.h"
#include "core/link.h"
#include "core/text.h"
#include "help/help_page.h"
#include "help/help_window.h"
#include "platform/win_ctrl.h"
#include "platform/win_gdi.h"

// ---------------------------------------------------------------------------
// [SECTION] State and record columns

int gHelpMenuCurr = 0;
// The vertical state: height of the visible rows, scroll span and scroll offset in pixels. The
// first two are worked out by HelpMenuPageMemo_Prep each time the tree is drawn.
int gHelpTreeHigh = 0, gHelpTreeSpan = 0, gHelpTreeTop = 0;
// The horizontal state: full width, span and offset. Width and span are set once in
// HelpMemoBmp_Make from the widest line, hidden lines included.
int gHelpTreeWide = 0, gHelpTreeHSpan = 0, gHelpTreeLeft = 0;
HWND gHelpTreeBar = nullptr, gHelpTreeHBar = nullptr;
// The tree is drawn into this memory context and copied to the window from there, so scrolling
// needs no new drawing.
HDC gHelpMemoDC = nullptr;
HBITMAP gHelpMemoBmp = nullptr;

// Byte 0 of a record lies before the first column. Each marker column is two bytes, a blank and
// then the mark, so the marks stand at bytes 2, 4 and 6.
#define HELP_MARK_ZS 1  // column offsets in a record
#define HELP_MARK_JS 3
#define HELP_MARK_XS 7
#define HELP_MARK_BT 8
#define HELP_TITLE_LEN 40

// ---------------------------------------------------------------------------
// [SECTION] The outline
//
// The outline, chapter by chapter: the three marker columns, the blank of
// the visible column, the title.

static const char* const kHelpChap0[] = {
    " 0     首页",
    " +     软件简介",
    "   0   关于Orvanta",
    "   1   关于" HELP_OTHER_PRODUCT,
    "   2   关于" HELP_MAKER_NAME,
    " 2     快速入门",
};
// Depth comes from the column in which the mark stands, and + makes a line a node that can be
// opened. The digits serve as page marks only; no code counts with them.
static const char* const kHelpChap1[] = {
    " +     软件安装及运行",
    "   +   软件安装及启动运行",
    "     0 软件的运行环境",
    "     1 极其简约的软件安装",
    "     2 软件启动运行",
    "     3 多辑“Lexamo”汇成一个软件",
    "     4 软件卸载",
    "   +   多用户使用",
    "     0 多用户与个人文件",
    "     1 默认登录用户",
    "     2 注册新用户",
    "     3 用户登录",
    "     4 更简单彻底的多用户",
};
static const char* const kHelpChap2[] = {
    " +     选定课程",
    "   0   关于句库",
    "   1   选取出当前选中句库",
};
static const char* const kHelpChap3[] = {
    " +     逆向听写",
    "   +   英语学习方法",
    "     0 背诵是学英语最有效的方法",
    "     1 听写让背诵有了很好的可操作性",
    "     2 “逆向听写”法",
    "     4 陪练对手",
    "   +   逆向听写练习",
    "     0 练习开始",
    "     1 听懂哪个就写哪个",
    "     2 学英语就应该先听后写",
    "     3 控制听写的难度",
    "     4 请教电脑“老师”",
    "     5 控制学习的进程",
    "     6 把一本书坚持学到底其实并不难",
    "     7 空前详尽的学习成绩单",
    "     8 英文的显示方式随心所欲",
    "     9 难词自动转为个人生词",
};
static const char* const kHelpChap4[] = {
    " +     读来读去",
    "   +   从听着手",
    "     0 灵活多样的语音播放",
    "     1 随手涂鸦的“写写”",
    "   +   真正读懂每一个单词",
    "     0 每个词都有贴合语境的词义",
    "     1 拆分单词填词义",
    "     2 设置核心词",
    "   +   讲解与笔记",
    "     0 看讲解与编写讲解",
    "     1 做笔记",
};
static const char* const kHelpChap5[] = {
    " +     单词汇总",
    "   0   指定汇总的范围",
    "   1   实施汇总",
    "   2   单词列表重新排序",
    "   3   让“语境词典”说起来",
    "   4   查询单词及其用法",
};
static const char* const kHelpChap6[] = {
    " +     句库制作",
    "   0   句库的定义",
    "   +   创建句库置入文本",
    "     0 准备课文文本",
    "     1 创建句库文件",
    "     2 置入课文文本",
    "   +   剪辑句子的语音",
    "     0 怎样获得素材语音文件？",
    "     1 剪辑制作句子的语音",
    "   3   拆分单词填词义",
    "   4   制作单词读音",
};
static const char* const kHelpChap7[] = {
    " +     学习成绩",
    "   0   学习日志",
    "   1   按月统计",
    "   2   课文进度",
    "   3   个人单词量",
    "   4   光荣事迹",
    "   5   个人文件",
};

const int kHelpChapFirst[9] = {0, 6, 19, 22, 39, 50, 56, 67, 74};
static const char* const* const kHelpChap[8] = {kHelpChap0, kHelpChap1, kHelpChap2, kHelpChap3,
                                                kHelpChap4, kHelpChap5, kHelpChap6, kHelpChap7};

// Gives an empty string, not null, for a chapter or line out of range, so callers may look at the
// first character without a test.
const char* HelpMenuChapLine_Take(int chapter, int n) {
    if (chapter < 0 || chapter > 7 || n < kHelpChapFirst[chapter] || n >= kHelpChapFirst[chapter + 1]) return "";
    return kHelpChap[chapter][n - kHelpChapFirst[chapter]];
}

const char* HelpMenuLine_Take(int n) {
    for (int chapter = 0; chapter < 8; chapter++)
        if (n >= kHelpChapFirst[chapter] && n < kHelpChapFirst[chapter + 1]) return HelpMenuChapLine_Take(chapter, n);
    return "";
}

char* HelpMenuFile_Path(char* out) { return LinkCurr_Dir(out, "\\Temp\\", HELP_MENU_FILE); }

// Works out depth and kind from the six marker characters. "   +  " gives level 1 and closed; "
// 0" gives level 2 and a page. Chapters keep the level 0 set at the start.
int HelpMenuMark_Parse(const char* marks, int* level, int* kind) {
    *level = *kind = 0;
    // A text of another length would put the marks at other positions; it gives 0 with level and
    // kind both 0.
    if (marks == nullptr || strlen(marks) != 6) return 0;
    char z = marks[1], j = marks[3], d = marks[5];
    if (z == ' ' && j != ' ' && d == ' ') *level = 1;
    else if (z == ' ' && j == ' ' && d != ' ') *level = 2;
    // Only the first two columns are asked, so a third-level line is a page whatever its mark.
    if (z == '-' || j == '-') *kind = HELP_KIND_OPEN;
    else if (z == '+' || j == '+') *kind = HELP_KIND_CLOSED;
    else *kind = HELP_KIND_PAGE;
    return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] The table

struct HelpMenuTable {
    // Valid only after HelpMenu_Open has returned 1; the caller then has to close it.
    HANDLE file;
    DWORD count;
    // File offset of record 0; record n begins n record lengths after it.
    DWORD start;
};

// Opens the tree's table for reading or, with write set, for both. A result of 0 leaves no open
// handle behind, so callers close the file only after a 1.
static int HelpMenu_Open(int write, HelpMenuTable* table) {
    table->file = INVALID_HANDLE_VALUE;
    table->count = table->start = 0;
    char path[MAX_PATH];
    HelpMenuFile_Path(path);
    if (path[0] == 0 || !BaseFile_Exist(path)) return 0;
    if (!(write ? BaseFileOpen_READ_WRITE(path, &table->file) : BaseFileOpen_READ(path, &table->file))) return 0;
    DWORD length = 0;
    // The record length is checked because all later access uses fixed offsets; a table of another
    // shape is closed again and refused.
    if (Data_Stru(table->file, 0, &table->count, &length, &table->start) && length == HELP_MENU_RECORD_LEN) return 1;
    BaseFile_Close(table->file);
    table->file = INVALID_HANDLE_VALUE;
    return 0;
}

// The buffer must hold one byte more than a record, for the ending zero. Lines outside the table
// give 0 and an empty text.
static int HelpMenuRaw_Read(const HelpMenuTable& table, int n, char* record) {
    record[0] = 0;
    if (n < 0 || (DWORD)n >= table.count) return 0;
    if (!BaseFile_Read(table.file, table.start + (DWORD)n * HELP_MENU_RECORD_LEN, record, HELP_MENU_RECORD_LEN))
        return 0;
    record[HELP_MENU_RECORD_LEN] = 0;
    return 1;
}

// Overwrites part of a record in place and does not check n; its callers write to a line only
// after reading that line.
static int HelpMenuRaw_Write(const HelpMenuTable& table, int n, int column, const char* text, int length) {
    return BaseFile_Write(table.file, table.start + (DWORD)n * HELP_MENU_RECORD_LEN + column, text, (DWORD)length);
}

static void HelpMenuRec_Split(const char* record, HelpMenuRec* rec) {
    // One copy takes all three marker columns, since they lie side by side in bytes 1 to 6.
    memcpy(rec->marks, record + HELP_MARK_ZS, 6);
    rec->marks[6] = 0;
    rec->shown = record[HELP_MARK_XS];
    memcpy(rec->title, record + HELP_MARK_BT, HELP_TITLE_LEN);
    rec->title[HELP_TITLE_LEN] = 0;
    // Titles are padded to 40 bytes in the file. Without the cut, the comparisons by title further
    // down would not match.
    TextTailBlank_Cut(rec->title);
}

static int HelpMenuTableRec_Take(const HelpMenuTable& table, int n, HelpMenuRec* rec) {
    char record[HELP_MENU_RECORD_LEN + 1];
    // Cleared first, so a failed read leaves blank marks and title instead of those of the line
    // before.
    memset(rec, 0, sizeof *rec);
    if (!HelpMenuRaw_Read(table, n, record)) return 0;
    HelpMenuRec_Split(record, rec);
    return 1;
}

// Opens and closes the table for a single line; loops over many lines use HelpMenuTableRec_Take on
// one open table instead.
int HelpMenuRec_Take(int n, HelpMenuRec* rec) {
    HelpMenuTable table;
    memset(rec, 0, sizeof *rec);
    if (!HelpMenu_Open(0, &table)) return 0;
    int ok = HelpMenuTableRec_Take(table, n, rec);
    BaseFile_Close(table.file);
    return ok;
}

int HelpMenuRec_Count(int* count) {
    *count = 0;
    HelpMenuTable table;
    if (!HelpMenu_Open(0, &table)) return 0;
    *count = (int)table.count;
    BaseFile_Close(table.file);
    return 1;
}

// Builds the table anew in stages: an empty file with its field list, then a record for each
// outline line, then the count. After that the nodes of the wanted topic are opened and the
// visible column is worked out. Any failed stage skips the ones after it.
int HelpMenuFile_Prep() {
    char path[MAX_PATH];
    HelpMenuFile_Path(path);
    int ok = path[0] != 0;
    if (ok) {
        // The open and closed marks live in this file, so deleting it brings the tree back to its
        // starting state.
        FileExist_Delete(path);
        ok = BaseFile_Create(path);
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    ok = ok && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        int fields = 0;
        // Starts at 1 for the byte before the first column. The widths 2, 2, 2, 1 and 40 then put
        // the columns at 1, 3, 5, 7 and 8 and make a record 48 bytes long.
        DWORD length = 1;
        ok = DataHeader_Empty(file, 0) && Data_Field(file, "ZS       C   2", &fields, &length) &&
             Data_Field(file, "JS       C   2", &fields, &length) && Data_Field(file, "DS       C   2", &fields, &length) &&
             Data_Field(file, "XS       C   1", &fields, &length) && Data_Field(file, "BT       C  40", &fields, &length) &&
             DataHeader_Para(file, 0, 0, fields, length);
        BaseFile_Close(file);
    }
    ok = ok && DataTempHard_Use(path) && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        DWORD count = 0, length = 0, start = 0;
        ok = DataStruPeek_Take(file, 0, &count, &length, &start);
        for (int n = 0; ok && n < 100; n++) {
            const char* line = HelpMenuLine_Take(n);
            if (line[0] == 0) break;
            char record[HELP_MENU_RECORD_LEN + 1];
            // The blank in front fills byte 0 and moves the outline text to the column offsets.
            // The outline's own blank before the title lands in the visible column, which stays
            // blank until HelpMenuPageSift_Show sets it.
            snprintf(record, sizeof record, " %s", line);
            TextBlankTo_Len(record, HELP_MENU_RECORD_LEN);
            ok = BaseFile_Write(file, start + (DWORD)n * HELP_MENU_RECORD_LEN, record, HELP_MENU_RECORD_LEN);
            count = (DWORD)n + 1;
        }
        // The count goes in after the records, when the number really written is known.
        ok = ok && DataFillRec_Num(file, 0, count) && Data_End(file, count, HELP_MENU_RECORD_LEN, start);
        BaseFile_Close(file);
    }
    if (ok) {
        HelpMenuTopic_Open(gShareText);
        ok = HelpMenuPageSift_Show();
    }
    return FuncFail_Flag(ok, "HelpMenuFile_Prep");
}

// Works out in one pass which lines are visible, from the marks alone, and stores Y or N in each
// record. It has to run after any change of marks and before the tree is drawn or hit-tested,
// since those read the stored letter.
int HelpMenuPageSift_Show() {
    HelpMenuTable table;
    int ok = HelpMenu_Open(1, &table);
    if (ok) {
        int chapterClosed = 0, sectionClosed = 0;
        char record[HELP_MENU_RECORD_LEN + 1];
        for (int n = 0; ok && (DWORD)n < table.count; n++) {
            ok = HelpMenuRaw_Read(table, n, record);
            if (!ok) break;
            char z = record[HELP_MARK_ZS + 1], j = record[HELP_MARK_JS + 1];
            char shown = 'Y';
            if (chapterClosed) {
                if (z == ' ') shown = 'N';
                else chapterClosed = 0;
            }
            if (sectionClosed) {
                if (z == ' ' && j == ' ') shown = 'N';
                else sectionClosed = 0;
            }
            // Set after the line's own letter has been decided, so a closed node stays visible and
            // only the lines after it are affected.
            if (z == '+') chapterClosed = 1;
            if (j == '+') sectionClosed = 1;
            ok = HelpMenuRaw_Write(table, n, HELP_MARK_XS, &shown, 1);
        }
        BaseFile_Close(table.file);
    }
    return FuncFail_Flag(ok, "HelpMenuPageSift_Show");
}

// ---------------------------------------------------------------------------
// [SECTION] Drawing

static int HelpLine_Left(int level) { return 12 * level + 5; }

// Measures for the fully opened tree: the widest line and room for all rows, hidden ones included.
// The bitmap made from it can therefore stay the same while nodes open and close.
int HelpMenuLineChar_Take(HDC dc, int* width, int* height) {
    *width = *height = 0;
    HelpMenuTable table;
    if (!HelpMenu_Open(0, &table)) return FuncFail_Flag(0, "HelpMenuLineChar_Take");
    int wide = 0;
    HelpMenuRec rec;
    for (int n = 0; (DWORD)n < table.count; n++) {
        if (!HelpMenuTableRec_Take(table, n, &rec)) continue;
        int level, kind;
        HelpMenuMark_Parse(rec.marks, &level, &kind);
        // Indent, title and the 20 pixels by which the title stands right of its icon's left edge.
        int w = HelpLine_Left(level) + DupeChin11Text_Width(dc, rec.title) + 20;
        if (w > wide) wide = w;
    }
    *width = wide;
    *height = HELP_MENU_ROW * (int)table.count + 4;
    BaseFile_Close(table.file);
    return FuncFail_Flag(1, "HelpMenuLineChar_Take");
}

// The bar's range 0 .. span - 1 (0 .. 0 for no span), not redrawn; its
// position the offset, redrawn.
static void HelpBar_Set(HWND bar, int span, int offset) {
    SetScrollRange(bar, SB_CTL, 0, span > 0 ? span - 1 : 0, FALSE);
    SetScrollPos(bar, SB_CTL, offset, TRUE);
}

// Makes a white memory context with its bitmap selected; both then belong to the caller. On
// failure both are null and nothing is left over. The bitmap is made to match dc, because a fresh
// memory context is monochrome. Sizes below 1 are raised to 1, so a failed measurement still gives
// a bitmap.
static HDC HelpMemo_Make(HDC dc, int width, int height, HBITMAP* bitmap) {
    *bitmap = nullptr;
    HDC memo = CreateCompatibleDC(dc);
    if (memo == nullptr) return nullptr;
    *bitmap = CreateCompatibleBitmap(dc, width > 0 ? width : 1, height > 0 ? height : 1);
    if (*bitmap == nullptr) {
        DeleteDC(memo);
        return nullptr;
    }
    SelectObject(memo, *bitmap);
    DrawFourSolid_Bar(memo, 0, 0, width, height, RGB(255, 255, 255));
    return memo;
}

// Makes the memory pictures of both the tree and the page. The tree is measured first, since its
// bitmap, its source rectangle and the horizontal span all depend on that size.
int HelpMemoBmp_Make(HDC dc) {
    int width, height;
    HelpMenuLineChar_Take(dc, &width, &height);
    gHelpPop.gPopMemoRect = RECT{0, 0, width, height};
    gHelpPageSize = RECT{0, 0, HELP_PAGE_BMP_WIDE, HELP_PAGE_BMP_HIGH};
    gHelpMemoDC = HelpMemo_Make(dc, width, height, &gHelpMemoBmp);
    gHelpPageDC = HelpMemo_Make(dc, HELP_PAGE_BMP_WIDE, HELP_PAGE_BMP_HIGH, &gHelpPageBmp);
    gHelpTreeWide = width;
    // As much as the widest line exceeds the view; 0 when all lines fit, which also sets the bar's
    // range to 0 .. 0.
    gHelpTreeHSpan = width - HELP_TREE_WIDE > 0 ? width - HELP_TREE_WIDE : 0;
    HelpBar_Set(gHelpTreeHBar, gHelpTreeHSpan, gHelpTreeLeft);
    return FuncFail_Flag(gHelpMemoDC != nullptr && gHelpPageDC != nullptr, "HelpMemoBmp_Make");
}

static int HelpMenuIcon_Draw(HDC dc, int kind, int x, int y) {
    // The three icons stand side by side in the picture, 19 pixels apart: closed at 630, open at
    // 649, page at 668.
    int left = kind == HELP_KIND_CLOSED ? 630 : kind == HELP_KIND_OPEN ? 649 : 668;
    return DrawMemBmpPart_Copy(dc, gHelpMemoDC, x, y, gHelpPictBmp, left, 2, left + 17, 18);
}

static void HelpMenuCurrBox_Draw(int x, int y, int w) {
    DrawFourSolid_Bar(gHelpMemoDC, x + 17, y, x + 17 + w, y + 17, RGB(0, 0, 128));
    // Light yellow, RGB(255, 255, 127), the exact inverse of the dark blue box, as in a focus
    // frame.
    COLORREF dot = 0x7FFFFF;
    for (int i = 1; i < w; i += 2) {
        // Every second pixel of the top and bottom edges; the loop below does the same for the two
        // sides.
        SetPixel(gHelpMemoDC, x + 17 + i, y, dot);
        SetPixel(gHelpMemoDC, x + 17 + i, y + 16, dot);
    }
    for (int j = 1; j < 17; j += 2) {
        SetPixel(gHelpMemoDC, x + 17, y + j, dot);
        SetPixel(gHelpMemoDC, x + 16 + w, y + j, dot);
    }
}

// Draws the whole visible tree into the memory bitmap and renews the vertical span and bar. It
// puts nothing on the window: HelpMenu_Blit has to follow.
int HelpMenuPageMemo_Prep(HDC dc) {
    // Zeroed before anything can fail, so that after a failure HelpMenu_Blit finds no height and
    // copies nothing.
    gHelpTreeSpan = gHelpTreeHigh = 0;
    if (gHelpMemoDC == nullptr) return FuncFail_Flag(0, "HelpMenuPageMemo_Prep");
    const RECT& size = gHelpPop.gPopMemoRect;
    DrawFourSolid_Bar(gHelpMemoDC, 0, 0, size.right, size.bottom, RGB(255, 255, 255));
    HelpMenuTable table;
    if (!HelpMenu_Open(0, &table)) return FuncFail_Flag(0, "HelpMenuPageMemo_Prep");
    int row = 0;
    HelpMenuRec rec;
    for (int n = 0; (DWORD)n < table.count; n++) {
        // Hidden lines do not advance row, so the visible ones close up without gaps.
        if (!HelpMenuTableRec_Take(table, n, &rec) || rec.shown != 'Y') continue;
        int level, kind;
        HelpMenuMark_Parse(rec.marks, &level, &kind);
        // HelpMenu_MouseIn and HelpMenuPageCurr_Show use the same row formula; a change here must
        // be made there too, or clicks and scrolling miss the lines.
        int x = HelpLine_Left(level), y = HELP_MENU_ROW * row + 5;
        HelpMenuIcon_Draw(dc, kind, x, y);
        COLORREF ink = RGB(0, 0, 0);
        if (n == gHelpMenuCurr) {
            HelpMenuCurrBox_Draw(x, y, DupeChin11Text_Width(gHelpMemoDC, rec.title) + 5);
            ink = RGB(255, 255, 255);
        }
        DupeChin11Text_Out(gHelpMemoDC, x + 20, y + 3, rec.title, ink);
        row++;
    }
    BaseFile_Close(table.file);
    gHelpTreeHigh = HELP_MENU_ROW * row;
    if (gHelpTreeHigh <= size.bottom) {
        // The 27 extra pixels let the tree scroll a little past its last row. A tree shorter than
        // the view gives a negative span, which becomes 0.
        gHelpTreeSpan = gHelpTreeHigh - HELP_TREE_HIGH + 27;
        if (gHelpTreeSpan < 0) gHelpTreeSpan = 0;
        HelpBar_Set(gHelpTreeBar, gHelpTreeSpan, gHelpTreeTop);
    }
    return FuncFail_Flag(1, "HelpMenuPageMemo_Prep");
}

int HelpMenu_Blit(HDC dc) {
    if (gHelpTreeHigh < 1 || gHelpMemoDC == nullptr) return 0;
    int next = HELP_TREE_TOP;
    BaseDrawMemBmp_Out(dc, gHelpMemoDC, HELP_TREE_LEFT, HELP_TREE_TOP, gHelpTreeLeft, gHelpTreeTop,
                       gHelpTreeLeft + HELP_TREE_WIDE, gHelpTreeTop + HELP_TREE_HIGH, &gHelpPop.gPopMemoRect, &next);
    // Whatever the copied picture leaves free at the bottom of the tree area is filled from the
    // window's background, so no old rows remain there.
    if (next < HELP_TREE_BOTTOM) HelpFace_Restore(dc, HELP_TREE_LEFT, next, HELP_TREE_RIGHT, HELP_TREE_BOTTOM);
    return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] Mouse

static int HelpPoint_In(int left, int top, int right, int bottom, int x, int y) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

// Finds the visible line under a window point and whether the point is on its icon. It walks the
// rows as the drawing does and stops at the first hit. A result of 1 means only that the table was
// searched; callers must look at line, which is -1 without a hit.
int HelpMenu_MouseIn(HDC dc, int x, int y, int* line, int* onIcon) {
    *line = -1;
    *onIcon = 0;
    if (!HelpPoint_In(HELP_TREE_LEFT, HELP_TREE_TOP, HELP_TREE_RIGHT, HELP_TREE_BOTTOM, x, y)) return 0;
    HelpMenuTable table;
    if (!HelpMenu_Open(0, &table)) return FuncFail_Flag(0, "HelpMenu_MouseIn");
    int px = x - HELP_TREE_LEFT, py = y - HELP_TREE_TOP, row = 0;
    HelpMenuRec rec;
    for (int n = 0; (DWORD)n < table.count && *line < 0; n++) {
        if (!HelpMenuTableRec_Take(table, n, &rec) || rec.shown != 'Y') continue;
        int level, kind;
        HelpMenuMark_Parse(rec.marks, &level, &kind);
        // Row positions are those of the bitmap; taking off the scroll offsets turns them into
        // positions in the visible view.
        int lx = HelpLine_Left(level) - gHelpTreeLeft, ly = HELP_MENU_ROW * row + 5 - gHelpTreeTop;
        row++;
        int node = kind != HELP_KIND_PAGE;
        // A node's icon area ends at lx + 18 and its title area begins at lx + 19, so no point
        // belongs to both.
        if (node && HelpPoint_In(lx - 1, ly - 1, lx + 18, ly + 17, px, py)) {
            *line = n;
            *onIcon = 1;
        } else if (n != gHelpMenuCurr) {
            // The current line's title is left out, as choosing it again would change nothing; its
            // icon, if it is a node, was already tested above.
            int t = DupeChin11Text_Width(dc, rec.title);
            // A page's icon does nothing of its own, so its area counts as part of the title.
            if (HelpPoint_In(node ? lx + 19 : lx, ly - 1, lx + t + 21, ly + 17, px, py)) *line = n;
        }
    }
    BaseFile_Close(table.file);
    return 1;
}

int HelpMenuPageMouse_Down(HDC dc, int x, int y) {
    // An x of -1 means that no press is waiting; it is set first, so a press beside the lines
    // cancels an older one.
    gHelpPop.gPopDownPos.x = -1;
    int line, onIcon;
    HelpMenu_MouseIn(dc, x, y, &line, &onIcon);
    if (line < 0) return 0;
    gHelpPop.gPopDownPos = POINT{x, y};
    HookPlayBack_Voice("IDW_BUDN");
    return 1;
}

// The tree drawn anew and shown; the page too when the current line moved.
static void HelpTree_Redraw(HDC dc, int oldCurr) {
    HelpMenuPageMemo_Prep(dc);
    HelpMenu_Blit(dc);
    if (gHelpMenuCurr != oldCurr) {
        HelpPage_Paint(dc);
        HelpPage_Blit(dc);
    }
}

// A click counts when press and release hit the same line and the same part of it. Sliding from a
// node's icon to its title does nothing.
int HelpMenuPageMouse_Up(HDC dc, int x, int y) {
    POINT press = gHelpPop.gPopDownPos;
    if (press.x < 0) return 0;
    gHelpPop.gPopDownPos.x = -1;
    int line, onIcon, pressLine, pressIcon;
    HelpMenu_MouseIn(dc, x, y, &line, &onIcon);
    // Only the point of the press was kept, so its line is looked up again here, in the tree as it
    // now stands.
    HelpMenu_MouseIn(dc, press.x, press.y, &pressLine, &pressIcon);
    if (line >= 0 && line == pressLine && onIcon == pressIcon) {
        // Kept before the click is carried out, because HelpTree_Redraw compares it with the new
        // line to decide whether the page must be drawn too.
        int old = gHelpMenuCurr;
        HelpMenuLineClick_Echo(line, onIcon);
        HookPlayBack_Voice("IDW_BUUP");
        HelpTree_Redraw(dc, old);
    }
    return 1;
}

// A click on a title makes that line current; a click on an icon turns its node over. The result
// is 1 if something changed. Drawing is left to the caller.
int HelpMenuLineClick_Echo(int line, int onIcon) {
    HelpMenuTable table;
    if (!HelpMenu_Open(1, &table)) return FuncFail_Flag(0, "HelpMenuLineClick_Echo");
    HelpMenuRec rec;
    int changed = 0;
    if (HelpMenuTableRec_Take(table, line, &rec)) {
        int level, kind;
        HelpMenuMark_Parse(rec.marks, &level, &kind);
        if (onIcon == 0) {
            changed = gHelpMenuCurr != line;
            gHelpMenuCurr = line;
        } else if (kind != HELP_KIND_PAGE && level < 2) {
            // A chapter keeps its mark in the first column, a section in the second; writing the
            // other one would change the line's level.
            int column = level == 0 ? HELP_MARK_ZS : HELP_MARK_JS;
            changed = HelpMenuRaw_Write(table, line, column, kind == HELP_KIND_OPEN ? " +" : " -", 2);
            // Closing hides the lines up to the next node of its level or above:
            // a current line among them moves up to the closed node.
            for (int n = line + 1; changed && kind == HELP_KIND_OPEN && (DWORD)n < table.count; n++) {
                HelpMenuRec next;
                if (!HelpMenuTableRec_Take(table, n, &next)) break;
                char z = next.marks[1], j = next.marks[3];
                if (z == '+' || z == '-' || (level == 1 && (j == '+' || j == '-'))) break;
                if (n == gHelpMenuCurr) {
                    gHelpMenuCurr = line;
                    break;
                }
            }
        }
    }
    // Closed before the next step, which opens the same table for writing by itself.
    BaseFile_Close(table.file);
    if (changed) HelpMenuPageSift_Show();
    return changed;
}

// ---------------------------------------------------------------------------
// [SECTION] Keys

// The visible lines in order, their count in *count.
static int HelpShown_Take(int* shown, int* count) {
    *count = 0;
    HelpMenuTable table;
    if (!HelpMenu_Open(0, &table)) return 0;
    HelpMenuRec rec;
    for (int n = 0; (DWORD)n < table.count && n < 100; n++)
        if (HelpMenuTableRec_Take(table, n, &rec) && rec.shown == 'Y') shown[(*count)++] = n;
    BaseFile_Close(table.file);
    return 1;
}

int HelpMenuTab_Echo(HDC dc) {
    int shown[100], count;
    if (!HelpShown_Take(shown, &count)) return FuncFail_Flag(0, "HelpMenuTab_Echo");
    int target = -1;
    if (gBaseShiftUp) {
        for (int i = 0; i < count && target < 0; i++)
            if (shown[i] > gHelpMenuCurr) target = shown[i];
        // Reached without a target only when no visible line lies further down; the first smaller
        // one is then the top of the tree.
        for (int i = 0; i < count && target < 0; i++)
            if (shown[i] < gHelpMenuCurr) target = shown[i];
    } else {
        for (int i = count - 1; i >= 0 && target < 0; i--)
            if (shown[i] < gHelpMenuCurr) target = shown[i];
        for (int i = count - 1; i >= 0 && target < 0; i--)
            if (shown[i] > gHelpMenuCurr) target = shown[i];
    }
    // Happens when no visible line other than the current one exists.
    if (target < 0) return 0;
    int old = gHelpMenuCurr;
    HelpMenuLineClick_Echo(target, 0);
    // Changes only the scroll offset, so it must come before the redraw, which hands that offset
    // to the bar and the copy.
    HelpMenuPageCurr_Show();
    HelpTree_Redraw(dc, old);
    return 1;
}

// Opens or closes the current node as a click on its icon would; on a page it does nothing and
// still returns 1.
int HelpMenuEnter_Echo(HDC dc) {
    HelpMenuRec rec;
    if (!HelpMenuRec_Take(gHelpMenuCurr, &rec)) return FuncFail_Flag(0, "HelpMenuEnter_Echo");
    int level, kind;
    HelpMenuMark_Parse(rec.marks, &level, &kind);
    if (kind == HELP_KIND_PAGE) return 1;
    HelpMenuLineClick_Echo(gHelpMenuCurr, 1);
    HelpMenuPageMemo_Prep(dc);
    HelpMenu_Blit(dc);
    HelpPage_Paint(dc);
    HelpPage_Blit(dc);
    return 1;
}

// Scrolls the current line into view, counting its row among the visible lines. A current line
// that is hidden has no row and gives a failure.
int HelpMenuPageCurr_Show() {
    int shown[100], count, row = -1;
    if (!HelpShown_Take(shown, &count)) return FuncFail_Flag(0, "HelpMenuPageCurr_Show");
    for (int i = 0; i < count && row < 0; i++)
        if (shown[i] == gHelpMenuCurr) row = i;
    if (row < 0) return FuncFail_Flag(0, "HelpMenuPageCurr_Show");
    int y = HELP_MENU_ROW * row + 5;
    // A line already in view leaves the offset alone. Otherwise the line lands 198 pixels below
    // the top of the view: y = 300 gives an offset of 102, and y = 100 gives 0.
    if (y - gHelpTreeTop < 0 || y - gHelpTreeTop + 14 > HELP_TREE_HIGH) gHelpTreeTop = y - 198 > 0 ? y - 198 : 0;
    return 1;
}

// The caller's buffer must hold 41 bytes, a full title and its ending zero. An empty title counts
// as a failure.
int HelpMenuCurrHead_Take(char* title) {
    title[0] = 0;
    HelpMenuRec rec;
    int ok = HelpMenuRec_Take(gHelpMenuCurr, &rec) && rec.title[0] != 0;
    if (ok) strcpy(title, rec.title);
    return FuncFail_Flag(ok, "HelpMenuCurrHead_Take");
}

// ---------------------------------------------------------------------------
// [SECTION] Topics

struct HelpTopicRow {
    const char* topic;
    // Nodes to open, from the front; a null ends a shorter row, while a row with four has no end
    // mark and is bounded by the array.
    const char* nodes[4];
};

// Topics and nodes are found by exact comparison with the outline titles, so a title changed there
// must be changed here as well.
static const HelpTopicRow kHelpTopic[] = {
    {"首页", {"软件简介", "逆向听写"}},
    {"快速入门", {"软件简介", "逆向听写"}},
    {"选定课程", {"选定课程"}},
    {"逆向听写", {"逆向听写", "英语学习方法", "逆向听写练习"}},
    {"读来读去", {"读来读去", "从听着手", "真正读懂每一个单词", "讲解与笔记"}},
    {"单词汇总", {"单词汇总"}},
    {"句库制作", {"句库制作", "创建句库置入文本", "剪辑句子的语音"}},
};

// Opens the nodes of a topic and makes the line with the topic's title current. It changes marks
// but not the visible column, so HelpMenuPageSift_Show has to follow, as in HelpMenuFile_Prep.
int HelpMenuTopic_Open(const char* topic) {
    gHelpMenuCurr = 0;
    const HelpTopicRow* row = nullptr;
    for (const HelpTopicRow& r : kHelpTopic)
        if (strcmp(r.topic, topic) == 0) row = &r;
    if (row == nullptr) return 0;
    for (const char* node : row->nodes) {
        if (node == nullptr) break;
        char text[64];
        snprintf(text, sizeof text, "- %s", node);
        HelpMenuPageSite_Cock(text);
    }
    int line;
    if (HelpMenuPageCurr_Take(topic, &line)) gHelpMenuCurr = line;
    return 1;
}

// Takes a sign, one character that is skipped, and a title: "- " and a title opens that node, "+ "
// closes it. Only the first line with the title is looked at.
int HelpMenuPageSite_Cock(const char* text) {
    if (strlen(text) < 6 || (text[0] != '+' && text[0] != '-')) return 0;
    char title[64];
    snprintf(title, sizeof title, "%s", text + 2);
    TextTailBlank_Cut(title);
    HelpMenuTable table;
    if (!HelpMenu_Open(1, &table)) return FuncFail_Flag(0, "HelpMenuPageSite_Cock");
    int ok = 0;
    HelpMenuRec rec;
    for (int n = 0; (DWORD)n < table.count; n++) {
        if (!HelpMenuTableRec_Take(table, n, &rec) || strcmp(rec.title, title) != 0) continue;
        char mark[3] = {' ', text[0], 0}, z = rec.marks[1], j = rec.marks[3];
        // The sign replaces an existing + or - and nothing else, so a page with that title keeps
        // its mark and the call reports a failure.
        if (j == '+' || j == '-') ok = HelpMenuRaw_Write(table, n, HELP_MARK_JS, mark, 2);
        else if (z == '+' || z == '-') ok = HelpMenuRaw_Write(table, n, HELP_MARK_ZS, mark, 2);
        break;
    }
    BaseFile_Close(table.file);
    return FuncFail_Flag(ok, "HelpMenuPageSite_Cock");
}

int HelpMenuPageCurr_Take(const char* title, int* line) {
    *line = 0;
    if (strlen(title) < 4) return 0;
    HelpMenuTable table;
    if (!HelpMenu_Open(1, &table)) return FuncFail_Flag(0, "HelpMenuPageCurr_Take");
    int found = 0;
    HelpMenuRec rec;
    for (int n = 0; (DWORD)n < table.count && !found; n++) {
        if (!HelpMenuTableRec_Take(table, n, &rec) || strcmp(rec.title, title) != 0) continue;
        *line = n;
        found = 1;
    }
    BaseFile_Close(table.file);
    return found;
}

// ---------------------------------------------------------------------------
// [SECTION] Scrolling

// The common step arithmetic of the tree's and the page's bars: the new
// offset from code, clamped to 0 .. span - 1.
int HelpScroll_Step(int offset, int span, int code, int thumb, int line, int page) {
    switch (code) {
    case SB_LINEUP:
        if (offset > 0) offset = offset - line < 0 ? 0 : offset - line;
        break;
    case SB_LINEDOWN:
        // With a span of 100, a step of 18 from 95 stops at 99, the last valid offset.
        if (offset < span - 1) offset = offset + line > span - 1 ? span - 1 : offset + line;
        break;
    case SB_PAGEUP: offset = offset - page < 0 ? 0 : offset - page; break;
    case SB_PAGEDOWN: offset = offset + page > span - 1 ? span - 1 : offset + page; break;
    // The thumb position is taken as it comes; the limits after the switch apply to it too.
    case SB_THUMBTRACK: offset = thumb; break;
    default: break;
    }
    if (offset > span - 1) offset = span - 1;
    // This test must come last: with a span of 0 the line above gives -1, and here it becomes 0.
    return offset < 0 ? 0 : offset;
}

// Stores the new offset, then moves the bar and copies the tree only if the bar is not there
// already, which avoids flicker at the ends of the range. The bitmap itself is unchanged by
// scrolling, so copying is enough.
static int HelpTreeBar_Move(HWND bar, HDC dc, int* offset, int next) {
    *offset = next;
    if (next == GetScrollPos(bar, SB_CTL)) return 1;
    SetScrollPos(bar, SB_CTL, next, TRUE);
    HelpMenu_Blit(dc);
    return 1;
}

int HelpMenuVert_Scroll(HWND bar, HDC dc, int code, int thumb) {
    // Before the bar is made gHelpTreeBar is null too, so a null handle would match without the
    // first test. The result 0 says that the bar is not this one.
    if (bar == nullptr || bar != gHelpTreeBar) return 0;
    // A page step is 18 pixels less than the view, the size of one line step, so a strip of the
    // old view stays visible.
    int next = HelpScroll_Step(gHelpTreeTop, gHelpTreeSpan, code, thumb, 18, HELP_TREE_HIGH - 18);
    return HelpTreeBar_Move(bar, dc, &gHelpTreeTop, next);
}

int HelpMenuHorz_Scroll(HWND bar, HDC dc, int code, int thumb) {
    if (bar == nullptr || bar != gHelpTreeHBar) return 0;
    // Works as the vertical bar does, with steps of 12 pixels, the indent of one tree level in
    // HelpLine_Left.
    int next = HelpScroll_Step(gHelpTreeLeft, gHelpTreeHSpan, code, thumb, 12, HELP_TREE_WIDE - 12);
    return HelpTreeBar_Move(bar, dc, &gHelpTreeLeft, next);
}
