// The note viewer window and the note icons of the reading page.
#include "screens/reading/dais_window.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/screen_slots.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/ui/draw_rect.h"
#include "core/ui/dupe_chin.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/sys_coor.h"
#include "core/text.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/play_voice.h"
#include "platform/win.h"
#include "screens/dictation/veer_temp.h"
#include "screens/reading/feel_hold.h"
#include "screens/reading/feel_page.h"
#include "screens/reading/feel_shell.h"
#include "screens/reading/note_window.h"

// Shows a sentence's explanation or note in a popup window, and builds, paints and hit-tests the
// icons on the reading page that open it. The text goes from the library into the one record of
// DaisList.tmp, and painting reads it back from there, so that file has to live as long as the
// window. The icons are worked out from the page's ranked lines, stored in DaisIcon.tmp and turned
// into click rectangles whose index equals the record's index. DaisIconPage_Ready therefore has to
// run after each change of the page and before painting or clicks. A press remembers an icon, and
// the release on the same icon opens, switches or closes the viewer.
int gDaisOpen = 0;
HWND gDaisWnd = nullptr;
int gDaisWidth = 443, gDaisHeight = 0;
int gDaisIconDown = -1;
int gDaisIconCount = 0;
// Kept from Dais_Start because Dais_End takes no window but has to tell the main window that the
// viewer closed.
static HWND gDaisMainWnd = nullptr;

static const COLORREF kDaisPaper = RGB(252, 254, 238);
static const COLORREF kDaisInk = RGB(0, 0, 0);
static const int kDaisIconStep = 18;  // the note icon stands this far right of the explanation's

// The widths must agree with the DAIS_LIST offsets: WB starts at 1 behind one leading byte, JS at
// 301, XM at 305, which makes 306 bytes in all.
static const DataCharField kDaisListFields[] = {{"WB", NOTE_TEXT_LEN}, {"JS", 4}, {"XM", 1}};
// One leading byte and widths 4, 1, 3 and 3 give the 12 bytes of DAIS_ICON_RECORD_LEN.
static const DataCharField kDaisIconFields[] = {{"JS", 4}, {"XM", 1}, {"XX", 3}, {"YY", 3}};

static void DaisTemp_Delete(const char* name) {
    char path[MAX_PATH];
    if (VeerTemp_Path(name, path)) FileExist_Delete(path);
}

// ---- what the viewer shows ----

int DaisTempCreate_File() {
    VeerTable table;
    int ok = VeerTemp_Create(DAIS_LIST_NAME, kDaisListFields, 3) &&
             VeerTemp_Open(DAIS_LIST_NAME, 1, DAIS_LIST_RECORD_LEN, &table);
    // The table starts with one blank record and a count of 1, so that DaisTemp_Ready can
    // overwrite record 0 without touching the count.
    if (ok) {
        char blank[DAIS_LIST_RECORD_LEN];
        memset(blank, ' ', sizeof blank);
        ok = VeerTempRecord_Write(&table, 0, blank) && VeerTempCount_Save(&table, 1);
        VeerTemp_Close(&table);
    }
    return FuncFail_Report(ok, "DaisTempCreate_File");
}

// The sentence's text of that kind from the library, trailing blanks cut.
static int DaisGnawText_Read(int sentence, int kind, char* text) {
    // A failure on the way out leaves the caller an empty string.
    text[0] = 0;
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!FeelScreenGnaw_Path(path) || !BaseFileOpen_READ(path, &file)) return 0;
    // The two kinds differ in length and in their place in the record; the caller's buffer must
    // hold the longer one and a zero byte.
    int width = kind == NOTE_KIND_EXPLAIN ? NOTE_EXPLAIN_LEN : NOTE_NOTE_LEN;
    DWORD at = 0;
    // Sentences count from 0 here but the record is asked for from 1, so sentence 0 asks for
    // record 1.
    int ok = GnawRecord_At(file, 1, (DWORD)sentence + 1, 0, &at) &&
             BaseFileBYTE_Read(file, at + (kind == NOTE_KIND_EXPLAIN ? GNAW_SENT_JJ_AT : GNAW_SENT_BJ_AT), text,
                               (DWORD)width);
    BaseFile_Close(file);
    text[ok ? width : 0] = 0;
    // Decoding comes first, because the trailing blanks are looked for in the plain text.
    if (ok) TextTailBlank_Cut(FieldTable_Decode(text));
    return ok;
}

// Fills DaisList.tmp for one sentence and counts the lines the viewer needs. The answer is 0 for
// an empty text as well as for a failure, and by then the file may exist, so the caller deletes
// it.
int DaisTemp_Ready(int sentence, int kind, int* lines) {
    *lines = 0;
    char text[NOTE_TEXT_LEN + 1];
    if (!DaisGnawText_Read(sentence, kind, text) || !DaisTempCreate_File()) return FuncFail_Report(0, "DaisTemp_Ready");
    VeerTable table;
    char number[8];
    int ok = VeerTemp_Open(DAIS_LIST_NAME, 1, DAIS_LIST_RECORD_LEN, &table);
    if (ok) {
        char record[DAIS_LIST_RECORD_LEN + 1];
        memset(record, ' ', DAIS_LIST_RECORD_LEN);
        // The text goes in without its zero byte; the blanks behind it fill the field and are cut
        // again when it is painted.
        memcpy(record + DAIS_LIST_WB, text, strlen(text));
        // The number is right-aligned in four bytes: sentence 12 becomes two blanks and 12. It
        // must not exceed 9999.
        snprintf(number, sizeof number, "%4d", sentence);
        memcpy(record + DAIS_LIST_JS, number, 4);
        record[DAIS_LIST_XM] = (char)('0' + kind);
        ok = VeerTempRecord_Write(&table, 0, record);
        VeerTemp_Close(&table);
    }
    if (!ok) return FuncFail_Report(0, "DaisTemp_Ready");
    if (text[0] == 0) return 0;
    int lengths[NOTE_LINE_MOST];
    NoteTextLine_Break(text, lengths);
    // The count is the last used line plus one, so an unused line in between still counts: lengths
    // 20, -1, 5 give 3.
    for (int i = 0; i < NOTE_LINE_MOST; i++) {
        if (lengths[i] >= 0) *lines = i + 1;
    }
    return 1;
}

// The one record of "DaisList.tmp".
static int DaisList_Read(char* record) {
    VeerTable table;
    if (!VeerTemp_Open(DAIS_LIST_NAME, 0, DAIS_LIST_RECORD_LEN, &table)) return 0;
    int ok = VeerTempRecord_Read(&table, 0, record);
    VeerTemp_Close(&table);
    return ok;
}

// Tells what the open viewer shows by reading it back from DaisList.tmp. With no viewer open, or
// an unreadable file, the results stay at -1 and 0.
int DaisCurrTake_Para(int* sentence, int* kind) {
    *sentence = -1;
    *kind = 0;
    char record[DAIS_LIST_RECORD_LEN + 1];
    if (!gDaisOpen || !DaisList_Read(record)) return 0;
    *sentence = VeerTempField_Number(record, DAIS_LIST_JS, 4);
    *kind = VeerTempField_Number(record, DAIS_LIST_XM, 1);
    return 1;
}

// ---- the viewer ----

static void Dais_On_Paint(HWND wnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    char record[DAIS_LIST_RECORD_LEN + 1], text[NOTE_TEXT_LEN + 1];
    DrawFourSolid_Bar(dc, 0, 0, gDaisWidth, gDaisHeight, kDaisPaper);
    // If the record can't be read, the window shows plain paper.
    if (DaisList_Read(record)) {
        memcpy(text, record + DAIS_LIST_WB, NOTE_TEXT_LEN);
        text[NOTE_TEXT_LEN] = 0;
        TextTailBlank_Cut(text);
        int lengths[NOTE_LINE_MOST];
        NoteTextLine_Break(text, lengths);
        for (int i = 0; i < NOTE_LINE_MOST; i++) {
            char line[NOTE_LINE_LEN + 1];
            if (!NoteTextLine_Take(text, lengths, i, line)) continue;
            DupeChin13Text_Out(dc, 8, 8 + 19 * i, TextTailBlank_Cut(line), kDaisInk);
        }
    }
    EndPaint(wnd, &ps);
}

// Equal smallest and largest sizes keep the window from being resized despite its thick frame. The
// maximized position is centred on 800 by 600: a width of 443 gives x = 178. Windows sends this
// message while the window is being created, so both sizes must be set before that.
static void Dais_On_MinMax(MINMAXINFO* info) {
    info->ptMaxSize = info->ptMinTrackSize = info->ptMaxTrackSize = POINT{gDaisWidth, gDaisHeight};
    info->ptMaxPosition = POINT{(800 - gDaisWidth) / 2, (600 - gDaisHeight) / 2};
}

// Closing by the title bar or by Escape goes through Dais_End, which also removes the file and
// tells the main window. The listed messages end here without default handling; answering 0 to
// WM_CREATE lets the creation go on.
LRESULT DaisWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: Dais_On_Paint(wnd); return 0;
    case WM_CLOSE: Dais_End(); return 0;
    case WM_GETMINMAXINFO: Dais_On_MinMax((MINMAXINFO*)lParam); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) Dais_End();
        return 0;
    case WM_KEYUP:
    case WM_CREATE:
    case WM_COMMAND:
    case WM_SETCURSOR:
    case WM_CHAR:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_VSCROLL:
    case WM_HSCROLL: return 0;
    default: return DefWindowProcA(wnd, msg, wParam, lParam);
    }
}

// Below the sentence, or above it near the page's foot; never above the
// main window's top.
static void Dais_Place(int sentence, int* x, int* y) {
    *x = 209;
    *y = 120;
    // The position set above stays when the sentence has no place on the page.
    int top = 0, bottom = 0;
    if (FeelSentTop_Botttom(sentence, &top, &bottom)) {
        *y = bottom + 23;
        // With three lines the height is 98: a sentence from 380 to 400 would put the window at
        // 423, and 423 + 98 passes 475, so it moves up to 380 - 98 - 10 = 272.
        if (*y + gDaisHeight > 475) *y = top - gDaisHeight - 10;
        if (*y < 0) *y = 0;
    }
    // Up to here the position is relative to the main window; a popup is placed in screen
    // coordinates.
    SysMainToScreen_Coor(x, y);
}

// Opens the viewer on one text, and answers 0 without a window when the text is empty or can't be
// read.
int Dais_Start(HWND main, int sentence, int kind) {
    if (sentence < 0 || (kind != NOTE_KIND_EXPLAIN && kind != NOTE_KIND_NOTE)) return 0;
    // The old viewer goes first: closing it deletes DaisList.tmp, which would take the new text
    // away if it were done later. UpdateWindow repaints the uncovered page at once.
    if (DaisIfOpen_Exit()) UpdateWindow(main);
    if (NoteIfOpen_Exit()) UpdateWindow(main);
    int lines = 0;
    if (!DaisTemp_Ready(sentence, kind, &lines)) {
        DaisTemp_Delete(DAIS_LIST_NAME);
        return 0;
    }
    gDaisWidth = 443;
    // This is the outer height, so the 41 covers title bar and frame besides the margins; three
    // lines give 98.
    gDaisHeight = 19 * lines + 41;
    int x = 0, y = 0;
    Dais_Place(sentence, &x, &y);
    char title[64];
    snprintf(title, sizeof title, kind == NOTE_KIND_EXPLAIN ? "[Lexamo]讲解(第%d句)" : "[Lexamo]笔记(第%d句)",
             sentence + 1);
    gDaisMainWnd = main;
    // Set before the creation, because the window procedure already receives messages during
    // CreateWindowExA; a failure takes it back.
    gDaisOpen = 1;
    gDaisWnd = CreateWindowExA(0, "DaisWindow", title,
                               WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, x, y,
                               gDaisWidth, gDaisHeight, main, nullptr, nullptr, nullptr);
    if (gDaisWnd == nullptr) {
        gDaisOpen = 0;
        DaisTemp_Delete(DAIS_LIST_NAME);
        return FuncFail_Report(0, "Dais_Start");
    }
    return 1;
}

// The state is cleared before DestroyWindow, so a call that comes in during the destruction finds
// nothing open and returns 0. The main window is told last and synchronously, and sees the viewer
// as closed.
int Dais_End() {
    if (!gDaisOpen) return 0;
    DaisTemp_Delete(DAIS_LIST_NAME);
    HWND wnd = gDaisWnd;
    gDaisOpen = 0;
    gDaisWnd = nullptr;
    if (wnd != nullptr) DestroyWindow(wnd);
    if (gDaisMainWnd != nullptr) SendMessageA(gDaisMainWnd, WM_COMMAND, DAIS_CLOSE_ID, 0);
    return 1;
}

// The answer 1 means that a window really closed, which tells the caller to repaint what it
// covered.
int DaisIfOpen_Exit() { return gDaisOpen ? Dais_End() : 0; }

int DaisClose_Echo() { return Dais_End(); }

int DaisTemp_SS() { return DogsDevMode_Test(); }

// ---- the page's icons ----

int DaisIconCreate_File() {
    DaisTemp_Delete(DAIS_ICON_NAME);
    return FuncFail_Report(FeelHold_Create(DAIS_ICON_NAME, kDaisIconFields, 4), "DaisIconCreate_File");
}

// The icons of the page in order, at most the table's first `most`.
struct DaisIcon {
    int sentence, kind, x, y;
};

// Reads the icon table into an array of `most` entries and leaves out records beyond that. An
// empty table is a success with count 0.
static int DaisIcon_Load(DaisIcon* icons, int most, int* count) {
    *count = 0;
    std::vector<char> records;
    if (!FeelHold_Load(DAIS_ICON_NAME, DAIS_ICON_RECORD_LEN, &records)) return 0;
    // An incomplete record at the end is not read: 30 bytes give two icons.
    for (size_t at = 0; at + DAIS_ICON_RECORD_LEN <= records.size() && *count < most; at += DAIS_ICON_RECORD_LEN) {
        const char* record = records.data() + at;
        icons[(*count)++] = DaisIcon{VeerTempField_Number(record, DAIS_ICON_JS, 4), VeerTempField_Number(record, DAIS_ICON_XM, 1),
                                     VeerTempField_Number(record, DAIS_ICON_XX, 3), VeerTempField_Number(record, DAIS_ICON_YY, 3)};
    }
    return 1;
}

// The format must give exactly 12 bytes to match the offsets: one blank, then 4 + 1 + 3 + 3. A
// number wider than its field would push the following ones out of place, so x and y must stay
// below 1000 and the sentence below 10000.
static void DaisIcon_Append(std::vector<char>* records, int sentence, int kind, int x, int y) {
    char record[48];
    snprintf(record, sizeof record, " %4d%1d%3d%3d", sentence, kind, x, y);
    records->insert(records->end(), record, record + DAIS_ICON_RECORD_LEN);
}

// The click rectangle of an icon.
static InclusiveRect DaisIcon_Rect(const DaisIcon& icon) {
    // An explanation's picture is painted 4 pixels lower than a note's, and its rectangle starts
    // lower by the same amount.
    if (icon.kind == NOTE_KIND_EXPLAIN) return InclusiveRect{icon.x, icon.y + 4, icon.x + 13, icon.y + 14};
    return InclusiveRect{icon.x, icon.y, icon.x + 11, icon.y + 14};
}

// Rebuilds the icon table and the click rectangles from the ranked lines, which must already
// describe the shown page. The count is cleared first, so after a failure no icon reacts.
int DaisIconPage_Ready() {
    gDaisIconCount = 0;
    FeelRankLine lines[FEEL_RANK_MOST];
    int count = 0;
    std::vector<char> records;
    // A table held since its making is rewritten where it changes.
    int ok = (FeelHold_Has(DAIS_ICON_NAME) || DaisIconCreate_File()) && FeelRank_Load(lines, &count);
    if (!ok) return FuncFail_Report(0, "DaisIconPage_Ready");
    for (int i = 0; i < count; i++) {
        const FeelRankLine& l = lines[i];
        if (l.edge != 'E' || (!l.explain && !l.note)) continue;
        int x = gScreenPageX + l.width + 40;
        if (l.explain) {
            DaisIcon_Append(&records, l.sent, NOTE_KIND_EXPLAIN, x, l.y);
            x += kDaisIconStep;
        }
        if (l.note) DaisIcon_Append(&records, l.sent, NOTE_KIND_NOTE, x, l.y);
    }
    DaisIcon icons[DAIS_ICON_MOST];
    int clickable = 0;
    // The table is read back after saving, so that the rectangles rest on the same records as the
    // painting. Icons past DAIS_ICON_MOST are painted but don't react.
    ok = FeelHold_Save(DAIS_ICON_NAME, DAIS_ICON_RECORD_LEN, records) && DaisIcon_Load(icons, DAIS_ICON_MOST, &clickable);
    for (int i = 0; ok && i < clickable; i++) gScreenHitRect[i] = DaisIcon_Rect(icons[i]);
    if (ok) gDaisIconCount = clickable;
    return FuncFail_Report(ok, "DaisIconPage_Ready");
}

int DaisIconOne_Paint(HDC dc, int x, int y, int kind) {
    if (kind == NOTE_KIND_EXPLAIN) return BaseDrawBmpPart_Out(dc, gFeelSpriteBmp, x, y + 4, 347, 2, 359, 11);
    return BaseDrawBmpPart_Out(dc, gFeelSpriteBmp, x, y, 347, 14, 357, 27);
}

void DaisIconPage_Paint(HDC dc) {
    // Each ranked line gives at most two icons, hence twice FEEL_RANK_MOST.
    DaisIcon icons[FEEL_RANK_MOST * 2];
    int count = 0;
    if (!DaisIcon_Load(icons, FEEL_RANK_MOST * 2, &count)) {
        FuncFail_Report(0, "DaisIconPage_Paint");
        return;
    }
    for (int i = 0; i < count; i++) DaisIconOne_Paint(dc, icons[i].x, icons[i].y, icons[i].kind);
}

// Erases by the ranked lines and not by the icon table, so an icon whose text has just been
// removed disappears too.
int DaisIconOneSent_Clear(HDC dc, int sentence) {
    FeelRankLine lines[FEEL_RANK_MOST];
    int count = 0;
    if (!FeelRank_Load(lines, &count)) return FuncFail_Report(0, "DaisIconOneSent_Clear");
    for (int i = 0; i < count; i++) {
        if (lines[i].sent != sentence || lines[i].edge != 'E') continue;
        int x = gScreenPageX + lines[i].width + 40;
        // 31 pixels cover both icon places; the right edge stops at 781, so x = 760 clears to 781
        // and not to 791.
        FeelBack_Restore(dc, x, lines[i].y, x + 31 < 781 ? x + 31 : 781, lines[i].y + 15);
    }
    return 1;
}

// Redraws one sentence's icons after its texts changed. The ranked lines must hold the change
// already; the table is rebuilt first, then the place erased, then the remaining icons drawn.
void DaisIconOneSent_Show(HDC dc, int sentence) {
    int ok = DaisIconPage_Ready() && DaisIconOneSent_Clear(dc, sentence);
    DaisIcon icons[FEEL_RANK_MOST * 2];
    int count = 0;
    ok = ok && DaisIcon_Load(icons, FEEL_RANK_MOST * 2, &count);
    for (int i = 0; ok && i < count; i++) {
        if (icons[i].sentence == sentence) DaisIconOne_Paint(dc, icons[i].x, icons[i].y, icons[i].kind);
    }
    FuncFail_Report(ok, "DaisIconOneSent_Show");
}

// Looks at the shown page's icons, so a sentence that is not on it gives 0 even if it has an
// explanation.
int DaisIconExplain_Find(int sentence) {
    DaisIcon icons[FEEL_RANK_MOST * 2];
    int count = 0;
    if (!DaisIcon_Load(icons, FEEL_RANK_MOST * 2, &count)) return 0;
    for (int i = 0; i < count; i++) {
        if (icons[i].sentence == sentence && icons[i].kind == NOTE_KIND_EXPLAIN) return 1;
    }
    return 0;
}

// The index found is also the record's index in DaisIcon.tmp, as long as the table has not been
// rebuilt since.
int DaisIcon_Which(int x, int y, int* icon) {
    *icon = -1;
    for (int i = 0; i < gDaisIconCount && i < DAIS_ICON_MOST; i++) {
        const InclusiveRect& r = gScreenHitRect[i];
        if (!DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y)) continue;
        *icon = i;
        return 1;
    }
    return 0;
}

int DaisIconPress_Down(int x, int y) {
    int icon = -1;
    if (!DaisIcon_Which(x, y, &icon)) return 0;
    gDaisIconDown = icon;
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

// Loads with the same limit as the click rectangles, so each clickable index finds its record;
// other indexes and unknown kinds give 0.
int DaisIconGet_Para(int icon, int* sentence, int* kind) {
    *sentence = -1;
    *kind = 0;
    DaisIcon icons[DAIS_ICON_MOST];
    int count = 0;
    if (icon < 0 || !DaisIcon_Load(icons, DAIS_ICON_MOST, &count) || icon >= count) return 0;
    if (icons[icon].kind != NOTE_KIND_EXPLAIN && icons[icon].kind != NOTE_KIND_NOTE) return 0;
    *sentence = icons[icon].sentence;
    *kind = icons[icon].kind;
    return 1;
}

// Answers 1 whenever an icon was pressed before, even if the release does nothing, so the caller
// can take the click as used.
int DaisIconPress_Up(HWND main, HDC dc, int x, int y) {
    int down = gDaisIconDown;
    if (down < 0) return 0;
    gDaisIconDown = -1;
    PlayBack_Voice("IDW_BUUP");
    int icon = -1, sentence = -1, kind = 0;
    // Letting go beside the icon or on another one cancels the click.
    if (!DaisIcon_Which(x, y, &icon) || icon != down || !DaisIconGet_Para(icon, &sentence, &kind)) return 1;
    int shownSentence = -1, shownKind = 0;
    // The shown text's own icon closes the viewer. For a different icon Dais_Start closes the old
    // viewer itself.
    if (DaisCurrTake_Para(&shownSentence, &shownKind) && shownSentence == sentence && shownKind == kind) {
        Dais_End();
        UpdateWindow(main);
        return 1;
    }
    Dais_Start(main, sentence, kind);
    return 1;
}
