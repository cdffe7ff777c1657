// The word-recognition window: opening and closing, the word-list tabs and
// rows, the status line, the need of a run, the run and its progress.
//
// Index of this file:
// [SECTION] State, layout and device contexts
// [SECTION] Painting
// [SECTION] The word list
// [SECTION] The working table and the status line
// [SECTION] The need of a run
// [SECTION] The run
// [SECTION] Opening and closing
// [SECTION] Input and the window's messages
#include "dictionary/deem_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/ui/hooks_ui.h"
#include "core/link.h"
#include "core/ui/progress.h"
#include "core/ui/sys_coor.h"
#include "core/text.h"
#include "core/word_split.h"
#include "dictionary/dict_key.h"
#include "dictionary/dict_lore.h"
#include "dictionary/gnaw_auto.h"
#include "dictionary/hooks_know.h"
#include "dictionary/know_bank.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/hooks_lib.h"
#include "platform/win_ctrl.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"

// ---------------------------------------------------------------------------
// [SECTION] State, layout and device contexts

int gDeemWinOpen = 0;
// Set at WM_CREATE and cleared in DeemExit_Echo before the window is destroyed; the device
// contexts below are taken from it.
HWND gDeemWnd = nullptr;
// Indexes 0 to 2 are the tabs, where the chosen one is on and disabled and the others are off and
// enabled. DeemTabStrip_Paint relies on that pairing.
DictPush gDeemPush[DEEM_PUSH_COUNT];
// The button held down by the mouse, or -1 when none is.
int gDeemPushDown = -1;
// The number of entries of the chosen table, and the entry in the first row, counted from 0.
// DeemTop_Set keeps the top between 0 and the last entry.
int gDeemPoolCount = 0, gDeemPoolTop = 0;
HWND gDeemScrollBar = nullptr;

static HBITMAP gDeemBmp = nullptr;
static int gDeemMeterOn = 0;
// The last position from WM_MOUSEMOVE, kept because WM_SETCURSOR brings no coordinates with it.
static POINT gDeemMouse = {0, 0};

#define DEEM_WIDTH 440
#define DEEM_HEIGHT 330
// One flag byte and the fields DC (30), YB (30) and CY (60) make 121, and CY therefore starts at
// 61. These numbers must follow the field list in DeemPool_Create.
#define DEEM_POOL_RECORD_LEN 121
#define DEEM_POOL_CY_AT 61
#define DEEM_POOL_CY_LEN 60
#define DEEM_TS_LEN 70
#define DEEM_SQUARES 20

static const char kDeemTitle[] = "[Lexamo]自动识别拆分单词";
static const char kDeemChoiceKey[] = "[识别词库选择]";
static const char kDeemDataName[] = "DeemData.tmp";
// The order is that of the tabs: the index of the tab that is on picks the file.
static const char* const kDeemPoolName[3] = {"QivDWord.dat", "QivZWord.dat", "QivXWord.dat"};
static const InclusiveRect kDeemPushRect[DEEM_PUSH_COUNT] = {{9, 10, 88, 27},     {93, 10, 172, 27},
                                                            {177, 10, 256, 27},   {365, 165, 414, 188},
                                                            {247, 265, 324, 288}, {336, 265, 413, 288}};
static const COLORREF kDeemInk = RGB(0, 0, 0);

static HDC DeemDc_Take() { return GetDC(gDeemWnd); }
static void DeemDc_Give(HDC dc) { ReleaseDC(gDeemWnd, dc); }

// ---------------------------------------------------------------------------
// [SECTION] Painting

// Buttons 3 to 5 from their faces; the tabs are drawn as one strip.
static void DeemPush_Paint(HDC dc, int i) {
    const DictPush& push = gDeemPush[i];
    if (i < 3 || gDeemBmp == nullptr) return;
    if (i == 3) {
        // The faces lie side by side in the bitmap, 50 pixels apart: normal, pressed, disabled.
        // Disabled wins over pressed, so a disabled button is cut from 394 to 442.
        int shift = !push.Enabled ? 100 : !push.Up ? 50 : 0;
        BaseDrawBmpPart_Out(dc, gDeemBmp, push.Rect.left, push.Rect.top, 294 + shift, 390, 342 + shift, 412);
        return;
    }
    int left = i == DEEM_PUSH_RUN ? 288 : 366;
    // Here the faces lie below one another, 24 pixels apart. A pressed button is cut from row 342
    // to 364.
    int shift = !push.Enabled ? 48 : !push.Up ? 24 : 0;
    BaseDrawBmpPart_Out(dc, gDeemBmp, push.Rect.left, push.Rect.top, left, 318 + shift, left + 76, 340 + shift);
}

static void DeemPush_Enable(HDC dc, int i, int enabled) {
    if (gDeemPush[i].Enabled == enabled) return;
    gDeemPush[i].Enabled = enabled;
    DeemPush_Paint(dc, i);
}

int DeemPoolTab_Take() {
    for (int k = 0; k < 3; k++)
        if (gDeemPush[k].On) return k;
    return -1;
}

// Drawn only when exactly one tab is on and disabled and the others off and enabled.
static void DeemTabStrip_Paint(HDC dc) {
    int on = 0, k = DeemPoolTab_Take();
    for (int t = 0; t < 3; t++) {
        // A strip picture shows one chosen tab, so a tab whose two flags disagree leaves the strip
        // undrawn. With no tab on, the count stays 0 and the index -1 is not used for drawing.
        if (gDeemPush[t].On != !gDeemPush[t].Enabled) return;
        on += gDeemPush[t].On;
    }
    if (on == 1 && gDeemBmp != nullptr) BaseDrawBmpPart_Out(dc, gDeemBmp, 5, 6, 2, 318 + 24 * k, 256, 340 + 24 * k);
}

static long DeemTable_Count(const char* folder, const char* name) {
    char path[MAX_PATH];
    DWORD count = 0;
    LinkCurr_Dir(path, folder, name);
    // A missing or unreadable table counts as 0, so its label is still shown.
    if (!BaseFile_Exist(path) || !DataReadRec_Num(path, 0, &count)) return 0;
    return (long)count;
}

static void DeemCounts_Paint(HDC dc) {
    char text[64];
    snprintf(text, sizeof text, "＋综合(%ld)", DeemTable_Count("\\Source\\", "QivLore.dat"));
    // The first label is measured before text is reused, because the second one is placed right
    // behind it.
    int width = DupeChin11Text_Width(dc, text);
    DupeChin11Text_Out(dc, 271, 12, text, RGB(32, 62, 148));
    snprintf(text, sizeof text, "＋词组(%ld)", DeemTable_Count("\\Module\\", "ZevTeam.dat"));
    DupeChin11Text_Out(dc, 271 + width, 12, text, RGB(32, 62, 148));
}

static int DeemLeadInfo_Paint(HDC dc) {
    char text[DEEM_TS_LEN + 1];
    // The line is read back from the working table at every painting, so it survives a repaint
    // without a copy in memory. When the read fails, the bar is cleared and an empty text is
    // drawn.
    DeemLeadInfo_Read(text);
    DrawFourSolid_Bar(dc, 18, 232, 419, 245, RGB(240, 248, 255));
    DupeChin11Text_Out(dc, 19, 233, DupeChin11Text_Cut(text, 400, dc), kDeemInk);
    return 1;
}

static void DeemProgress_Paint(HDC dc) {
    if (!gDeemMeterOn || gDeemBmp == nullptr) return;
    // The empty gauge is drawn first, which wipes squares of an earlier, higher state.
    BaseDrawBmpPart_Out(dc, gDeemBmp, 16, 266, 2, 390, 205, 407);
    // The value is used as a number of squares, as Deem_On_Create sets the scale to 20. At 5,
    // squares are drawn from x = 19 to 67; larger values stop at 20 squares.
    int n = gProgressPercent < DEEM_SQUARES ? (int)gProgressPercent : DEEM_SQUARES;
    for (int i = 0; i < n; i++) DrawFourSolid_Bar(dc, 19 + 10 * i, 269, 27 + 10 * i, 281, RGB(0, 0, 128));
}

static void Deem_On_Paint(HWND wnd) {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint enclose the drawing even without a bitmap, since the area would
    // otherwise stay invalid and WM_PAINT would keep coming.
    HDC dc = BeginPaint(wnd, &ps);
    if (gDeemBmp != nullptr) {
        // The background covers the whole window, so it has to come before buttons, texts and
        // list.
        BaseDrawBmpPart_Out(dc, gDeemBmp, 0, 0, 0, 0, DEEM_WIDTH, DEEM_HEIGHT);
        for (int i = 3; i < DEEM_PUSH_COUNT; i++) DeemPush_Paint(dc, i);
        DeemTabStrip_Paint(dc);
        DeemCounts_Paint(dc);
        DeemPoolWordList_Show(dc);
        DeemLeadInfo_Paint(dc);
        DeemProgress_Paint(dc);
    }
    EndPaint(wnd, &ps);
}

// ---------------------------------------------------------------------------
// [SECTION] The word list

static int DeemPool_Path(char* path) {
    path[0] = 0;
    int tab = DeemPoolTab_Take();
    if (tab < 0) return 0;
    LinkCurr_Dir(path, "\\Source\\", kDeemPoolName[tab]);
    return path[0] != 0;
}

static int DeemPool_Create(const char* path) {
    static const DataCharField fields[3] = {{"DC", 30}, {"YB", 30}, {"CY", DEEM_POOL_CY_LEN}};
    return FuncFail_Flag(KnowTable_Create(path, fields, 3, 0), "DeemPool_Create");
}

static void DeemScroll_Set() {
    // The range ends at the last entry's index, so a scroll position is directly a value for
    // gDeemPoolTop. The bar is redrawn once, by the second call.
    SetScrollRange(gDeemScrollBar, SB_CTL, 0, gDeemPoolCount > 1 ? gDeemPoolCount - 1 : 0, FALSE);
    SetScrollPos(gDeemScrollBar, SB_CTL, gDeemPoolTop, TRUE);
}

int DeemPool_Load() {
    gDeemPoolCount = gDeemPoolTop = 0;
    char path[MAX_PATH];
    // Having no tab chosen is not an error: the list is simply empty, with count and top already
    // at 0.
    if (!DeemPool_Path(path)) return 1;
    // A word table that does not exist yet is created empty, so a first visit to its tab succeeds.
    int ok = BaseFile_Exist(path) || DeemPool_Create(path);
    DWORD count = 0;
    ok = ok && DataReadRec_Num(path, 0, &count);
    gDeemPoolCount = ok ? (int)count : 0;
    DeemScroll_Set();
    return FuncFail_Flag(ok, "DeemPool_Load");
}

int DeemPoolWordList_Show(HDC dc) {
    char path[MAX_PATH];
    HANDLE pool = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0, start = 0;
    int open = gDeemPoolCount > 0 && DeemPool_Path(path) && BaseFileOpen_READ(path, &pool);
    // With an unreadable header the count becomes 0 and the rows are only cleared. The flag open
    // is left as it is, so the file still gets closed at the end.
    if (open && !Data_Stru(pool, 0, &count, &length, &start)) count = 0;
    for (int r = 0; r < DEEM_ROWS; r++) {
        int y = 42 + 17 * r, e = gDeemPoolTop + r;
        // The row is whitened before the checks, so rows past the end of the list lose what they
        // showed before.
        DrawFourSolid_Bar(dc, 19, y + 1, 399, y + 17, RGB(255, 255, 255));
        char record[DEEM_POOL_RECORD_LEN + 1];
        // The entry is checked against the count kept from loading and against the one just read,
        // as the table may have changed between the two. A row that fails a check is left blank.
        if (e >= gDeemPoolCount || (DWORD)e >= count || length < DEEM_POOL_RECORD_LEN ||
            !BaseFile_Read(pool, start + (DWORD)e * length, record, DEEM_POOL_RECORD_LEN))
            continue;
        char number[16], word[31], meaning[DEEM_POOL_CY_LEN + 1];
        snprintf(number, sizeof number, "%d.", e + 1);
        // Subtracting its width sets the number right-aligned, ending at x = 55.
        DupeChin11Text_Out(dc, 55 - DupeChin11Text_Width(dc, number), y + 3, number, kDeemInk);
        KnowField_Take(record, 1, 30, word);
        KnowField_Take(record, DEEM_POOL_CY_AT, DEEM_POOL_CY_LEN, meaning);
        int width = DupeRoman17MText_Width(dc, word);
        DupeRoman17MText_Out(dc, 58, y, word, kDeemInk);
        // Word, gap and meaning share the 341 pixels up to the right edge at 399. A word 60 wide
        // puts the meaning at 127 and leaves it 272.
        DupeChin12Text_Out(dc, 58 + width + 9, y + 2, DupeChin12Text_Cut(meaning, 341 - width - 9, dc), kDeemInk);
    }
    if (open) BaseFile_Close(pool);
    return 1;
}

static void DeemTop_Set(HDC dc, int top) {
    // The upper bound is applied first and the lower one after it, so an empty list, whose last
    // index is -1, ends at 0.
    if (top > gDeemPoolCount - 1) top = gDeemPoolCount - 1;
    if (top < 0) top = 0;
    if (top == gDeemPoolTop) return;
    gDeemPoolTop = top;
    DeemPoolWordList_Show(dc);
    SetScrollPos(gDeemScrollBar, SB_CTL, gDeemPoolTop, TRUE);
}

int DeemPoolTab_Choose(HDC dc, int tab) {
    for (int k = 0; k < 3; k++) {
        gDeemPush[k].On = k == tab;
        gDeemPush[k].Enabled = k != tab;
    }
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    DeemTabStrip_Paint(dc);
    // The entries must be loaded before the list is shown, because loading sets the count and puts
    // the top back to 0 for the new table.
    DeemPool_Load();
    DeemPoolWordList_Show(dc);
    char value[4];
    snprintf(value, sizeof value, "%d", tab);
    // The tab number is stored under the key that DeemStoredTab_Take reads when the window is
    // opened again.
    return FuncFail_Flag(HookDictConfig_Save(kDeemChoiceKey, value), "DeemPoolTab_Choose");
}

// ---------------------------------------------------------------------------
// [SECTION] The working table and the status line

static void DeemData_Path(char* path) { LinkCurr_Dir(path, "\\Temp\\", kDeemDataName); }

// The working table holds the text of the status line in its one record. It has to exist before
// DeemLeadInfo_Anew is called, which is why Deem_On_Ready creates it before it checks the library.
int DeemDataTemp_Create() {
    static const DataCharField fields[3] = {{"DC", 30}, {"CY", 60}, {"TS", DEEM_TS_LEN}};
    char path[MAX_PATH];
    DeemData_Path(path);
    return FuncFail_Flag(KnowTable_Create(path, fields, 3, 1), "DeemDataTemp_Create");
}

// TS of the one record: after the flag, DC (30) and CY (60).
#define DEEM_TS_AT 91

// Reads or writes TS in place, 70 bytes without a closing zero of its own, so a text to be written
// must already be filled to that width. A table that does not hold exactly one record is refused.
static int DeemData_Access(char* text, int write) {
    char path[MAX_PATH];
    DeemData_Path(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0, start = 0;
    int ok = BaseFileOpen_READ_WRITE(path, &file);
    if (!ok) return 0;
    ok = Data_Stru(file, 0, &count, &length, &start) && count == 1;
    if (ok && write) ok = BaseFile_Write(file, start + DEEM_TS_AT, text, DEEM_TS_LEN);
    if (ok && !write) ok = BaseFile_Read(file, start + DEEM_TS_AT, text, DEEM_TS_LEN);
    BaseFile_Close(file);
    return ok;
}

int DeemLeadInfo_Read(char* text) {
    text[0] = 0;
    int ok = DeemData_Access(text, 0);
    // A failed read may leave bytes behind, so the text is emptied again before the trim.
    if (!ok) text[0] = 0;
    TextTailBlank_Cut(text);
    return ok;
}

int DeemLeadInfo_Anew(HDC dc, const char* text) {
    char line[DEEM_TS_LEN + 2];
    // This first limit keeps the text within the buffer for trimming; the real limit of 70 bytes
    // is tested after the blanks are gone. A text of 68 bytes with 4 blanks around it is 72 long
    // and still accepted.
    int ok = strlen(text) <= 2 * DEEM_TS_LEN;
    if (ok) {
        char trimmed[2 * DEEM_TS_LEN + 1];
        snprintf(trimmed, sizeof trimmed, "%s", text);
        TextHeadBlank_Cut(TextTailBlank_Cut(trimmed));
        ok = strlen(trimmed) <= DEEM_TS_LEN;
        snprintf(line, sizeof line, "%s", ok ? trimmed : "");
    }
    // The fill to full width overwrites all of an earlier, longer line. When the text is too long,
    // line is not used, since ok stops the call before it.
    ok = ok && DeemData_Access(TextBlankTo_Len(line, DEEM_TS_LEN), 1);
    if (ok) DeemLeadInfo_Paint(dc);
    return FuncFail_Flag(ok, "DeemLeadInfo_Anew");
}

// ---------------------------------------------------------------------------
// [SECTION] The need of a run

static int DeemBook_Path(char* path) {
    LinkUserName_Take(path, "\\Sentence\\", HookDictJKname_Take());
    return path[0] != 0 && BaseFile_Exist(path);
}

// 1 when some word position of some sentence has no dictionary form.
static int DeemBook_Needs(const char* path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &file)) return 0;
    DWORD sentences = 0, length = 0;
    int needs = 0;
    if (GnawStruData_Take(file, "Sent", &sentences, &length)) {
        // The search ends at the first open word, as one is enough to allow a run. A record that
        // cannot be read also ends it, with needs still 0.
        for (DWORD k = 1; !needs && k <= sentences; k++) {
            char record[GNAW_SENT_RECORD_LEN + 1];
            DWORD at = 0;
            if (!GnawRecord_At(file, 1, k, 0, &at) || !BaseFileBYTE_Read(file, at, record, GNAW_SENT_RECORD_LEN)) break;
            char text[GNAW_SENT_TEXT_LEN + 1], number[5];
            memcpy(text, record + GNAW_SENT_JZ_AT, GNAW_SENT_TEXT_LEN);
            text[GNAW_SENT_TEXT_LEN] = 0;
            // The text is stored coded, so it must be decoded before its trailing blanks can be
            // recognised and cut.
            TextTailBlank_Cut(FieldSubtract_Decode(text));
            memcpy(number, record + GNAW_SENT_JS_AT, 4);
            number[4] = 0;
            int words = 0;
            WordSplit_Count(text, &words);
            for (int j = 0; !needs && j < words; j++) {
                char form[GNAW_WORD_TEXT_LEN + 1];
                // Words are asked for by the sentence's stored number and their position from 0.
                // An empty form means that nothing has been entered there yet.
                GnawWord_Take(file, atoi(number), j, form);
                needs = form[0] == 0;
            }
        }
    }
    BaseFile_Close(file);
    return needs;
}

int DeemSetDeemPush_Valid(HDC dc) {
    char path[MAX_PATH];
    int needs = DeemBook_Path(path) && DeemBook_Needs(path);
    // The run button follows the state of the library: it is enabled only while some word is still
    // open.
    DeemPush_Enable(dc, DEEM_PUSH_RUN, needs);
    DeemLeadInfo_Anew(dc, needs ? "本句库有未拆分或填词义的单词，可用自动“识别”……"
                                : "本句库已没有未拆分或填词义的单词，不用“识别”。");
    return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] The run

int DeemWordPool_Seek(HANDLE pool, int fieldAt, const char* key, DWORD* record) {
    *record = 0;
    DWORD count = 0, length = 0, start = 0;
    if (!Data_Stru(pool, 0, &count, &length, &start)) return 0;
    char padded[DICT_KEY_LEN + 1];
    // The fields are filled with blanks, so the key is brought to the same length before it is
    // compared.
    DictKey_Pad(padded, key, DICT_KEY_LEN);
    DictKeyTable table = {pool, start, length, (DWORD)fieldAt, DICT_KEY_LEN, nullptr};
    return DictKeyCase_Seek(&table, count, padded, record) && *record > 0;
}

typedef int (*DeemReducer)(const char* word, char* out);

// Searches the reducer's form when it yields one; 1 on a hit.
static int DeemReduced_Seek(HANDLE pool, int fieldAt, const char* word, DeemReducer reduce, DWORD* record) {
    char form[64];
    form[0] = 0;
    // The length test keeps words that would not fit out of the reducers, which write into the 64
    // bytes of form. An empty form counts as no result and is not searched.
    return strlen(word) < sizeof form && reduce(word, form) && form[0] != 0 &&
           DeemWordPool_Seek(pool, fieldAt, form, record);
}

// Looks for the word as it stands and then for its reduced forms, in the order of the chains; the
// first hit wins. *record is 0 when nothing is found.
int DeemWordPoolForm_Seek(HANDLE pool, int fieldAt, const char* word, DWORD* record) {
    *record = 0;
    if (DeemWordPool_Seek(pool, fieldAt, word, record)) return 1;
    // A reducer that yields nothing skips the forms that follow from it.
    struct Chain {
        DeemReducer first;
        // A place left empty is a null pointer, which the loop below passes over.
        DeemReducer after[2];
    };
    static const Chain chains[] = {
        {DictWordMarkTidy_Cut, {}},
        {DictWordResString_Find, {}},
        {DictWordTailS_Cut, {DictWordTailVes_Turn, DictWordTailEs_Cut}},
        {DictWordPlural_Stem, {}},
        {DictWordTailD_Cut, {DictWordTailEd_Cut, DictWordTailEdTwin_Cut}},
        {DictWordTailIng_Cut, {DictWordTailIngE_Turn, DictWordTailIngTwin_Cut}},
        {DictWordPast_Stem, {}},
        {DictWordPastPart_Stem, {}},
    };
    for (const Chain& chain : chains) {
        char form[64];
        form[0] = 0;
        if (strlen(word) >= sizeof form || !chain.first(word, form) || form[0] == 0) continue;
        if (DeemWordPool_Seek(pool, fieldAt, form, record)) return 1;
        // The follow-up reducers start again from the original word and not from the form just
        // tried, and they run only when the first reducer gave a form that was not found.
        for (DeemReducer next : chain.after)
            if (next != nullptr && DeemReduced_Seek(pool, fieldAt, word, next, record)) return 1;
    }
    *record = 0;
    return 0;
}

static void DeemWordField_Put(char* record, int at, int width, const char* text, char* (*code)(char*)) {
    char field[64];
    snprintf(field, sizeof field, "%s", text);
    // The blanks are added before the coding, so they are coded too. Readers must therefore decode
    // the field first and trim it afterwards, as the word loop below does.
    code(TextBlankTo_Len(field, width));
    memcpy(record + at, field, (size_t)width);
}

int DeemAutoFillPole_Chin(HWND wnd, const char* path) {
    char poolPath[MAX_PATH];
    HANDLE pool = INVALID_HANDLE_VALUE, book = INVALID_HANDLE_VALUE;
    // The transaction is opened last in the chain, so a missing book or word table returns without
    // anything to undo.
    int ok = BaseFile_Exist(path) && DeemPool_Path(poolPath) && BaseFile_Exist(poolPath) && BaseFileTrans_Begin(path);
    if (!ok) return FuncFail_Flag(0, "DeemAutoFillPole_Chin");
    ok = BaseFileOpen_READ(poolPath, &pool);
    DWORD words = 0, length = 0, poolCount = 0, poolLength = 0, poolStart = 0;
    ok = ok && Data_Stru(pool, 0, &poolCount, &poolLength, &poolStart) && poolLength >= DEEM_POOL_RECORD_LEN &&
         BaseFileOpen_READ_WRITE(path, &book) && GnawStruData_Take(book, "Word", &words, &length);
    if (ok) ProgressTotal_Set(words);
    for (DWORD i = 0; ok && i < words; i++) {
        ProgressTenth_Echo(wnd, i + 1);
        DWORD at = gGnawWordDataStart + i * GNAW_WORD_RECORD_LEN;
        char record[GNAW_WORD_RECORD_LEN + 1];
        // The assignment is intended: a failed read ends the loop and leaves ok at 0, which makes
        // the pass abort below.
        if (!(ok = BaseFileBYTE_Read(book, at, record, GNAW_WORD_RECORD_LEN))) break;
        char dc[GNAW_WORD_TEXT_LEN + 1];
        memcpy(dc, record + GNAW_WORD_DC_AT, GNAW_WORD_TEXT_LEN);
        dc[GNAW_WORD_TEXT_LEN] = 0;
        TextHeadBlank_Cut(TextTailBlank_Cut(FieldSubtractWord_Decode(dc)));
        DWORD found = 0;
        char entry[DEEM_POOL_RECORD_LEN + 1];
        // An empty word, one without a match, or an entry that cannot be read leaves the book's
        // record unchanged and does not fail the pass. Found records count from 1, so number 3
        // lies two lengths after the start.
        if (dc[0] == 0 || !DeemWordPoolForm_Seek(pool, 1, dc, &found) ||
            !BaseFile_Read(pool, poolStart + (found - 1) * poolLength, entry, DEEM_POOL_RECORD_LEN))
            continue;
        char word[31], meaning[DEEM_POOL_CY_LEN + 1];
        KnowField_Take(entry, 1, 30, word);
        KnowField_Take(entry, DEEM_POOL_CY_AT, DEEM_POOL_CY_LEN, meaning);
        // The word is replaced by the spelling of the table's entry, so a word found through a
        // reduced form is stored in the entry's form.
        DeemWordField_Put(record, GNAW_WORD_DC_AT, GNAW_WORD_TEXT_LEN, word, FieldSubtractWord_Code);
        DeemWordField_Put(record, GNAW_WORD_CY_AT, GNAW_WORD_CHIN_LEN, meaning, FieldSubtract_Code);
        // One write covers everything from DC to the end of CY. The bytes between the two fields
        // go back just as they were read.
        ok = BaseFileWrite_BYTE(book, at + GNAW_WORD_DC_AT, record + GNAW_WORD_DC_AT,
                                GNAW_WORD_CY_AT + GNAW_WORD_CHIN_LEN - GNAW_WORD_DC_AT);
    }
    // Both files are closed before the transaction is settled, and a failed close of the book
    // counts as a failed pass. The commit then keeps all changed words together, or the abort
    // gives them all up.
    if (pool != INVALID_HANDLE_VALUE) BaseFile_Close(pool);
    if (book != INVALID_HANDLE_VALUE) ok = BaseFile_Close(book) && ok;
    if (ok)
        ok = BaseFileTrans_Commit(path);
    else
        BaseFileTrans_Abort(path);
    return FuncFail_Flag(ok, "DeemAutoFillPole_Chin");
}

typedef int (*DeemPass)(HWND wnd, const char* path);

int DeemAutoAll_Run(HWND wnd, HDC dc) {
    char path[MAX_PATH];
    if (!DeemBook_Path(path)) return FuncFail_Flag(0, "DeemAutoAll_Run");
    // Run and close stay disabled while the passes work, so neither button is offered in the
    // middle of a pass.
    DeemPush_Enable(dc, DEEM_PUSH_RUN, 0);
    DeemPush_Enable(dc, DEEM_PUSH_CLOSE, 0);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_WAIT)));
    gDeemMeterOn = 1;
    struct Step {
        const char* line;
        DeemPass pass;
    };
    // The order matters: words are split out before they are looked up. The pass with the chosen
    // tab's table comes last and writes over DC and CY, so its meanings prevail over those filled
    // earlier.
    static const Step steps[] = {{"全库自动拆分出原词……", GnawAutoTearWild_Word},
                                 {"全库自动填规范单词及词义……", GnawAutoFillWord_Chin},
                                 {"全库自动查邻接词组……", GnawAutoSeekAbut_Team},
                                 {"全库自动查冒号词组……", GnawAutoSeekOmit_Team},
                                 {"全库自动填音标……", GnawAutoSeekFill_Meet},
                                 {"全库自动填特定词义……", DeemAutoFillPole_Chin}};
    // A pass that fails (a missing phrase or phonetic table) leaves the
    // library as it was; the run goes on with the next.
    for (const Step& step : steps) {
        DeemLeadInfo_Anew(dc, step.line);
        // Setting the total to 0 clears the state of the previous pass, and the gauge is drawn
        // anew before the next one starts.
        ProgressTotal_Set(0);
        DeemProgress_Paint(dc);
        step.pass(wnd, path);
        if (step.pass == GnawAutoSeekOmit_Team) GnawCount_Look(path);
    }
    DeemPush_Enable(dc, DEEM_PUSH_CLOSE, 1);
    DeemLeadInfo_Anew(dc, "完成本句库自动识别拆分单词！");
    HookPlayBack_Voice("VubEnd.wav");
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    return FuncFail_Flag(1, "DeemAutoAll_Run");
}

// ---------------------------------------------------------------------------
// [SECTION] Opening and closing

int Deem_Start(HWND owner) {
    // There is one set of window variables, so a second window is refused while one is open.
    if (gDeemWinOpen) return FuncFail_Flag(0, "Deem_Start");
    int x = 180, y = 135;
    SysMainToScreen_Coor(&x, &y);
    HWND wnd = CreateWindowExA(0, DEEM_CLASS_NAME, kDeemTitle,
                               WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, x, y,
                               DEEM_WIDTH, DEEM_HEIGHT, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (wnd == nullptr) return FuncFail_Flag(0, "Deem_Start");
    // The flag is set only now, but WM_CREATE has already been handled by then, since
    // CreateWindowExA sends it before it returns.
    gDeemWinOpen = 1;
    return FuncFail_Flag(1, "Deem_Start");
}

int DeemExit_Echo(int result) {
    char path[MAX_PATH];
    DeemData_Path(path);
    FileExist_Delete(path);
    // The bitmap is freed once and its handle cleared, which also stops DeemPush_Paint and the
    // other painters from drawing with it.
    int ok = gDeemBmp == nullptr || DeleteObject(gDeemBmp);
    gDeemBmp = nullptr;
    gDeemMeterOn = 0;
    // The handles are copied and the variables reset before anything is destroyed, so messages
    // that arrive during the destruction already find the closed state.
    HWND wnd = gDeemWnd, bar = gDeemScrollBar;
    gDeemWnd = gDeemScrollBar = nullptr;
    gDeemWinOpen = 0;
    gDeemPushDown = -1;
    if (bar != nullptr) DestroyWindow(bar);
    if (wnd != nullptr) DestroyWindow(wnd);
    // The main window is told at the very end, with result in the high word: 1 after a run, 0
    // after a plain close.
    SendMessageA(HookMainWnd_Take(), WM_COMMAND, MAKEWPARAM(DEEM_NOTIFY_CLOSED, result), 0);
    return FuncFail_Flag(ok, "DeemExit_Echo");
}

int DeemIfOpen_Exit() {
    if (!gDeemWinOpen) return 0;
    DeemExit_Echo(0);
    return 1;
}

// The stored tab: "0" to "2"; nothing stored is tab 0; anything else no tab.
static int DeemStoredTab_Take() {
    char value[32];
    if (!HookLoonConfig_Read(kDeemChoiceKey, value) || value[0] == 0) return 0;
    // The length is tested so that a longer value such as "12" is not taken for tab 1. Like "3",
    // it gives -1, and the window opens with no tab chosen.
    if (strlen(value) == 1 && value[0] >= '0' && value[0] <= '2') return value[0] - '0';
    return -1;
}

static int Deem_On_Create(HWND wnd) {
    gDeemWnd = wnd;
    gDeemBmp = nullptr;
    if (!BaseLoad_Bitmap(156, &gDeemBmp)) return FuncFail_Flag(0, "Deem_On_Create");
    int tab = DeemStoredTab_Take();
    for (int i = 0; i < DEEM_PUSH_COUNT; i++) {
        gDeemPush[i] = {kDeemPushRect[i], 1, 1, 0};
        if (i < 3) {
            gDeemPush[i].On = i == tab;
            gDeemPush[i].Enabled = i != tab;
        }
    }
    // Run starts disabled, because the library is checked only later, in DeemSetDeemPush_Valid.
    gDeemPush[3].Enabled = gDeemPush[DEEM_PUSH_RUN].Enabled = 0;
    gDeemPush[DEEM_PUSH_CLOSE].On = 1;
    gDeemPushDown = -1;
    gDeemPoolCount = gDeemPoolTop = 0;
    gDeemMeterOn = 0;
    ProgressTotal_Set(0);
    // The scale makes the progress count in squares of the gauge.
    gProgressScale = DEEM_SQUARES;
    gDeemScrollBar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 399, 40, 14, 105, wnd,
                                     (void*)(intptr_t)401, GetModuleHandleA(nullptr), nullptr);
    // The message is posted and not sent, so the tables are loaded and the library is checked only
    // after the window has been created.
    PostMessageA(wnd, WM_COMMAND, DEEM_COMMAND_START, 0);
    return FuncFail_Flag(1, "Deem_On_Create");
}

static void Deem_On_Ready(HWND wnd) {
    // The window is painted at once, before the check of the whole library, which may take a
    // while.
    UpdateWindow(wnd);
    HDC dc = DeemDc_Take();
    DeemPool_Load();
    DeemPoolWordList_Show(dc);
    DeemDataTemp_Create();
    DeemSetDeemPush_Valid(dc);
    DeemDc_Give(dc);
}

// ---------------------------------------------------------------------------
// [SECTION] Input and the window's messages

static void Deem_On_Key(HWND wnd, int key, int down) {
    // The key state is noted first, as the test of gBaseCtrlUp below depends on it.
    BaseShiftCtrl_Key(key, down);
    HDC dc = DeemDc_Take();
    if (down) {
        if (key == VK_DOWN || key == VK_UP) DeemTop_Set(dc, gDeemPoolTop + (key == VK_DOWN ? 1 : -1));
        // A page moves one row less than is visible, so the last row of the old page stays in view
        // as the first of the new one.
        if (key == VK_NEXT || key == VK_PRIOR) DeemTop_Set(dc, gDeemPoolTop + (key == VK_NEXT ? 1 : -1) * (DEEM_ROWS - 1));
    } else if (gBaseCtrlUp == 0 && (key == VK_HOME || key == VK_END)) {
        // Home and End act when the key is released while Ctrl is held. In an empty list End asks
        // for -1, which DeemTop_Set turns into 0.
        DeemTop_Set(dc, key == VK_HOME ? 0 : gDeemPoolCount - 1);
    }
    DeemDc_Give(dc);
    // Escape is handled after the device context has been given back, because the exit destroys
    // the window it belongs to.
    if (down && key == VK_ESCAPE) DeemExit_Echo(0);
}

static void Deem_On_VScroll(int code, int position) {
    HDC dc = DeemDc_Take();
    switch (code) {
    case SB_LINEUP: DeemTop_Set(dc, gDeemPoolTop - 1); break;
    case SB_LINEDOWN: DeemTop_Set(dc, gDeemPoolTop + 1); break;
    case SB_PAGEUP: DeemTop_Set(dc, gDeemPoolTop - (DEEM_ROWS - 1)); break;
    case SB_PAGEDOWN: DeemTop_Set(dc, gDeemPoolTop + (DEEM_ROWS - 1)); break;
    // The list follows the thumb while it is dragged, so the final position message needs no case
    // of its own.
    case SB_THUMBTRACK: DeemTop_Set(dc, position); break;
    default: break;
    }
    DeemDc_Give(dc);
}

static void Deem_On_MouseMove(int x, int y) {
    gDeemMouse = {x, y};
    // Leaving the pressed button with the mouse gives it up: it is drawn raised again, and
    // releasing the mouse later does nothing, even back over the button.
    if (gDeemPushDown < 0 || DictPoint_In(gDeemPush[gDeemPushDown].Rect, x, y)) return;
    int i = gDeemPushDown;
    gDeemPushDown = -1;
    gDeemPush[i].Up = 1;
    HDC dc = DeemDc_Take();
    DeemPush_Paint(dc, i);
    DeemDc_Give(dc);
}

static void Deem_On_LButtonDown(int x, int y) {
    int i = DictPush_Find(gDeemPush, DEEM_PUSH_COUNT, x, y);
    if (i < 0) return;
    gDeemPushDown = i;
    gDeemPush[i].Up = 0;
    HDC dc = DeemDc_Take();
    DeemPush_Paint(dc, i);
    DeemDc_Give(dc);
    HookPlayBack_Voice("IDW_BUDN");
}

static void Deem_On_LButtonUp(HWND wnd, int x, int y) {
    int i = gDeemPushDown;
    if (i < 0) return;
    gDeemPushDown = -1;
    gDeemPush[i].Up = 1;
    HDC dc = DeemDc_Take();
    DeemPush_Paint(dc, i);
    // The action belongs to the release, and only if the mouse is still over the button that was
    // pressed.
    int over = DictPoint_In(gDeemPush[i].Rect, x, y);
    if (over) HookPlayBack_Voice("IDW_BUUP");
    if (over && i < 3) DeemPoolTab_Choose(dc, i);
    if (over && i == DEEM_PUSH_RUN) DeemAutoAll_Run(wnd, dc);
    DeemDc_Give(dc);
    // After a run the window closes itself and reports 1; the close button reports 0. This comes
    // last because the window and its device context are gone afterwards.
    if (over && (i == DEEM_PUSH_RUN || i == DEEM_PUSH_CLOSE)) DeemExit_Echo(i == DEEM_PUSH_RUN);
}

static void Deem_On_MinMax(MINMAXINFO* info) {
    // The smallest and the largest size are equal, so the window cannot be resized although its
    // style has a sizing frame.
    info->ptMinTrackSize = {DEEM_WIDTH, DEEM_HEIGHT};
    info->ptMaxTrackSize = {DEEM_WIDTH, DEEM_HEIGHT};
    info->ptMaxSize = {DEEM_WIDTH, DEEM_HEIGHT};
    info->ptMaxPosition = {180, 135};
}

LRESULT DeemWindow_Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The halves are cast to short because coordinates can be negative: 65535 stands for -1.
    int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
    switch (message) {
    case WM_CREATE: Deem_On_Create(wnd); return 0;
    case WM_PAINT: Deem_On_Paint(wnd); return 0;
    case WM_CLOSE: DeemExit_Echo(0); return 0;
    case WM_SETCURSOR: {
        int hand = DictPush_Find(gDeemPush, DEEM_PUSH_COUNT, gDeemMouse.x, gDeemMouse.y) >= 0;
        SetCursor(hand ? HookDictHand_Take() : LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
        // Returning 1 ends the handling of the message, so the cursor just set is not replaced by
        // the default one.
        return 1;
    }
    case WM_GETMINMAXINFO: Deem_On_MinMax((MINMAXINFO*)lParam); return 0;
    case WM_KEYDOWN:
    case WM_KEYUP: Deem_On_Key(wnd, (int)wParam, message == WM_KEYDOWN); return 0;
    case WM_CHAR: return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == DEEM_COMMAND_START) Deem_On_Ready(wnd);
        if (LOWORD(wParam) == PROGRESS_NOTIFY) {
            HDC dc = DeemDc_Take();
            // The gauge is redrawn directly when progress is reported, without waiting for a
            // WM_PAINT.
            DeemProgress_Paint(dc);
            DeemDc_Give(dc);
        }
        return 0;
    case WM_VSCROLL: Deem_On_VScroll(LOWORD(wParam), (short)HIWORD(wParam)); return 0;
    case WM_MOUSEMOVE: Deem_On_MouseMove(x, y); return 0;
    case WM_LBUTTONDOWN:
    // The second press of a double click arrives as a message of its own, so it is treated as a
    // normal press and quick clicks are not lost.
    case WM_LBUTTONDBLCLK: Deem_On_LButtonDown(x, y); return 0;
    case WM_LBUTTONUP: Deem_On_LButtonUp(wnd, x, y); return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return 0;
    default: return DefWindowProcA(wnd, message, wParam, lParam);
    }
}
