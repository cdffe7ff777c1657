// The note editor window of the reading screen.
#include "screens/reading/note_window.h"

#include <cstdio>
#include <cstring>

#include "frame/body_look.h"
#include "frame/screen_slots.h"
#include "frame/win_push.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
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
#include "screens/reading/dais_window.h"
#include "screens/reading/feel_page.h"
#include "screens/reading/feel_shell.h"

// Runs the editor for the current sentence's explanation or note through a two-record working
// table. Record 1 holds the text as stored in the library and the display lines now on the window;
// record 2 holds the typed text and the lines broken from it. Each change in the edit control goes
// to record 2, and differences between the records decide which lines are redrawn and whether
// saving is enabled. Saving writes record 2's text to the library, updates the sentence's marks
// and closes. Note_Start makes the table before the window, and Note_End removes both.
int gNoteOpen = 0;
// Set before the working table is filled, since it selects the library field, its width and the
// wording of messages.
int gNoteKind = 0;
// Set by a save that failed and cleared when the editor starts or ends; closing asks about lost
// text only while it is set.
int gNoteSaveFailed = 0;
HWND gNoteWnd = nullptr, gNoteEditWnd = nullptr;
// Receives NOTE_CLOSE_ID when the editor ends.
static HWND gNoteMainWnd = nullptr;

static const COLORREF kNotePaper = RGB(252, 254, 238);
static const COLORREF kNoteInk = RGB(0, 0, 0);
// Command the window posts to itself on creation to run Note_SetUp.
static const int kNoteSetUpId = 105;

// The buttons: place on the window and their sprite's corner in bitmap 149.
struct NotePushLook {
    InclusiveRect rect;
    int spriteX, spriteY;
};
// The sprites of a button stand 25 rows apart in three states, so the corners of the three buttons
// are 75 rows apart. The order must match the NOTE_PUSH values.
static const NotePushLook kNotePush[3] = {
    {{445, 24, 496, 44}, 528, 394},
    {{445, 59, 496, 79}, 528, 469},
    {{445, 94, 496, 114}, 528, 544},
};
enum { NOTE_PUSH_SAVE = 0, NOTE_PUSH_DELETE = 1, NOTE_PUSH_CLOSE = 2, NOTE_PUSH_COUNT = 3 };

// Order and widths must agree with the NOTE_TEMP offsets, by which the fields are read and written
// directly.
static const DataCharField kNoteFields[] = {
    {"QB", NOTE_TEXT_LEN}, {"H1", NOTE_LINE_LEN}, {"H2", NOTE_LINE_LEN}, {"H3", NOTE_LINE_LEN},
    {"H4", NOTE_LINE_LEN}, {"H5", NOTE_LINE_LEN}, {"H6", NOTE_LINE_LEN},
};

// i counts from 0; the line fields follow one another without a gap.
static int NoteLine_At(int i) { return NOTE_TEMP_H1 + i * NOTE_LINE_LEN; }

// ---- line breaking ----

static bool Byte_IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The marks that never start a display line.
static bool Mark_Ends(const char* at) {
    static const char* const kMarks[] = {"，", "。", "？", "！"};
    for (const char* mark : kMarks) {
        // Compares a mark's two bytes, so the caller must make sure that two bytes are left.
        if (at[0] == mark[0] && at[1] == mark[1]) return true;
    }
    return false;
}

// The width of the next display line of the rest (of length left, line
// breaks already blanked where taken).
static int NoteLine_Width(const char* rest, int left) {
    int w = NOTE_LINE_LEN, high = 0;
    for (int i = 0; i < NOTE_LINE_LEN && i < left; i++) high += (unsigned char)rest[i] > 160;
    // Bytes above 160 come in pairs. An odd number within the full width means the last character
    // is cut in half, so the line ends one byte earlier and the character moves down whole.
    if (high % 2 == 1) w = NOTE_LINE_LEN - 1;
    if (w > left) w = left;
    // Gives up the last two bytes of this line, so that they lead the next one with the mark
    // behind them.
    if (left >= w + 2 && Mark_Ends(rest + w)) w -= 2;
    // Letters on both sides of the break mean that a word would be split.
    if (w > 0 && w < left && Byte_IsLetter(rest[w - 1]) && Byte_IsLetter(rest[w])) {
        // A word would be split: break after the last blank or double-byte
        // character before it; a word with neither before it is cut.
        for (int i = w - 1; i >= 0; i--) {
            if (rest[i] == ' ' || (unsigned char)rest[i] > 160) {
                w = i + 1;
                break;
            }
        }
    }
    // An opening quotation mark at the end of the line moves down to the text it opens.
    if (w > 2 && memcmp(rest + w - 2, "“", 2) == 0) w -= 2;
    // At least one byte is taken, or the loop in NoteTextLine_Break would not advance.
    return w > 0 ? w : 1;
}

int NoteTextLine_Break(const char* text, int* lengths) {
    // -1 marks a line not in use, which tells it from a line of length 0.
    for (int i = 0; i < NOTE_LINE_MOST; i++) lengths[i] = -1;
    char copy[NOTE_TEXT_LEN * 2 + 1];
    // Line breaks are blanked in this copy only. Two blanks replace two bytes, so the lengths also
    // fit the caller's unchanged text.
    snprintf(copy, sizeof copy, "%s", text);
    int total = (int)strlen(copy), at = 0, lines = 0;
    while (lines < NOTE_LINE_MOST && at < total) {
        char* rest = copy + at;
        int left = total - at;
        const char* enter = strstr(rest, "\r\n");
        int k = enter != nullptr ? (int)(enter - rest) : -1;
        // What is left is shorter than a line and has no line break, so it is the last line.
        if (left < NOTE_LINE_LEN && k < 0) {
            lengths[lines++] = left;
            break;
        }
        if (k >= 1 && k < NOTE_LINE_LEN) {
            // The CR LF becomes blanks at the start of the next line.
            rest[k] = rest[k + 1] = ' ';
            // For "a", two line breaks and "b" (6 bytes) the lengths are 1, 2 and 3: the second
            // line is the two blanks of the first break, an empty line, and the third is the
            // blanks of the second break with "b".
            lengths[lines++] = k;
            at += k;
            continue;
        }
        int w = NoteLine_Width(rest, left);
        lengths[lines++] = w;
        at += w;
    }
    return lines;
}

int NoteTextLine_Take(const char* text, const int* lengths, int i, char* out) {
    out[0] = 0;
    if (i < 0 || i >= NOTE_LINE_MOST || lengths[i] < 0) return 0;
    int from = 0;
    // A line starts at the sum of the lengths before it, so text must be the one the lengths were
    // made from.
    for (int k = 0; k < i; k++) from += lengths[k];
    int total = (int)strlen(text);
    int n = lengths[i];
    if (from > total) return 0;
    if (from + n > total) n = total - from;
    if (n > NOTE_LINE_LEN) n = NOTE_LINE_LEN;
    memcpy(out, text + from, (size_t)n);
    out[n] = 0;
    for (int k = 0; k < n; k++) {
        // The caller's text still has its CR LF at the start of a line; as blanks they are cut
        // with the other leading ones below.
        if ((unsigned char)out[k] < 32) out[k] = ' ';
    }
    TextHeadBlank_Cut(out);
    return 1;
}

// ---- the working table ----

static int NoteTemp_Open(int write, VeerTable* table) {
    // The table is usable only with both records in it.
    return VeerTemp_Open(NOTE_TEMP_NAME, write, NOTE_TEMP_RECORD_LEN, table) && table->count == 2;
}

// A field of record (1 or 2), trailing blanks cut.
static int NoteTempField_Read(int record, int at, int width, char* out) {
    out[0] = 0;
    VeerTable table;
    if (!NoteTemp_Open(0, &table)) return 0;
    // Records count from 1 here, whereas VeerTempRecord_Write counts them from 0.
    int ok = BaseFileBYTE_Read(table.file, table.start + (DWORD)(record - 1) * table.length + at, out, width);
    VeerTemp_Close(&table);
    out[ok ? width : 0] = 0;
    TextTailBlank_Cut(out);
    return ok;
}

// Writes text blank-padded or cut to width (at most the text field's 300).
static int NoteTempField_Write(int record, int at, int width, const char* text) {
    char field[NOTE_TEXT_LEN + 1];
    snprintf(field, sizeof field, "%s", text);
    // The whole field is filled, so a shorter text leaves nothing of a longer one behind it.
    TextBlankTo_Len(field, width);
    VeerTable table;
    if (!NoteTemp_Open(1, &table)) return 0;
    int ok = BaseFileWrite_BYTE(table.file, table.start + (DWORD)(record - 1) * table.length + at, field, width);
    VeerTemp_Close(&table);
    return ok;
}

int NoteTempCreate_File() {
    VeerTable table;
    // Opened without NoteTemp_Open, which demands the two records that are only written here.
    int ok = VeerTemp_Create(NOTE_TEMP_NAME, kNoteFields, 7) &&
             VeerTemp_Open(NOTE_TEMP_NAME, 1, NOTE_TEMP_RECORD_LEN, &table);
    if (ok) {
        char blank[NOTE_TEMP_RECORD_LEN];
        memset(blank, ' ', sizeof blank);
        ok = VeerTempRecord_Write(&table, 0, blank) && VeerTempRecord_Write(&table, 1, blank) &&
             VeerTempCount_Save(&table, 2);
        VeerTemp_Close(&table);
    }
    return FuncFail_Report(ok, "NoteTempCreate_File");
}

// The stored explanation or note of a sentence of the library, unscrambled
// and trailing blanks cut.
static int NoteGnawText_Read(const char* path, int sentence, int kind, char* text) {
    text[0] = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &file)) return 0;
    DWORD at = 0;
    int width = kind == NOTE_KIND_EXPLAIN ? NOTE_EXPLAIN_LEN : NOTE_NOTE_LEN;
    // Sentences count from 0 and library records from 1.
    int ok = sentence >= 0 && GnawRecord_At(file, 1, (DWORD)sentence + 1, 0, &at) &&
             BaseFileBYTE_Read(file, at + (kind == NOTE_KIND_EXPLAIN ? GNAW_SENT_JJ_AT : GNAW_SENT_BJ_AT), text,
                               (DWORD)width);
    BaseFile_Close(file);
    text[ok ? width : 0] = 0;
    // Decoded before the blanks are cut, because saving pads the text first and codes the padding
    // with it.
    if (ok) TextTailBlank_Cut(FieldTable_Decode(text));
    return ok;
}

// The working table with the stored text in both records; a table that
// cannot be made (a full or read-only "\Temp\") is said and none is left.
static int NoteTemp_Fill(const char* text) {
    BaseStoreFail_Clear();
    // Equal texts in both records leave the save button disabled until something changes. The line
    // fields stay blank, so the first update draws every line that has text.
    int ok = NoteTempCreate_File() && NoteTempField_Write(1, NOTE_TEMP_QB, NOTE_TEXT_LEN, text) &&
             NoteTempField_Write(2, NOTE_TEMP_QB, NOTE_TEXT_LEN, text);
    char path[MAX_PATH];
    if (!ok && VeerTemp_Path(NOTE_TEMP_NAME, path)) {
        FileExist_Delete(path);
        BaseStoreFail_Say(gNoteKind == NOTE_KIND_EXPLAIN ? "[提示]讲解编辑窗口打不开" : "[提示]笔记编辑窗口打不开",
                          path);
    }
    return ok;
}

int NoteTemp_Ready() {
    char path[MAX_PATH], text[NOTE_TEXT_LEN + 1];
    int ok = FeelScreenGnaw_Path(path) && NoteGnawText_Read(path, gScreenSentCurr, gNoteKind, text) &&
             NoteTemp_Fill(text);
    return FuncFail_Report(ok, "NoteTemp_Ready");
}

int NoteTempEdit_Save() {
    char text[NOTE_TEXT_LEN + 1] = "";
    if (gNoteEditWnd != nullptr) GetWindowTextA(gNoteEditWnd, text, sizeof text);
    // Only leading blanks are cut here; trailing ones go when the field is read.
    TextHeadBlank_Cut(text);
    return FuncFail_Report(NoteTempField_Write(2, NOTE_TEMP_QB, NOTE_TEXT_LEN, text), "NoteTempEdit_Save");
}

int NoteTempText_Load() {
    char text[NOTE_TEXT_LEN + 1];
    int ok = NoteTempField_Read(2, NOTE_TEMP_QB, NOTE_TEXT_LEN, text) && gNoteEditWnd != nullptr;
    // A multiline edit control sends no EN_CHANGE for text set this way, so the display lines and
    // buttons must be refreshed separately.
    if (ok) SetWindowTextA(gNoteEditWnd, text);
    return FuncFail_Report(ok, "NoteTempText_Load");
}

int NoteTempLine_Save() {
    char text[NOTE_TEXT_LEN + 1];
    int lengths[NOTE_LINE_MOST];
    int ok = NoteTempField_Read(2, NOTE_TEMP_QB, NOTE_TEXT_LEN, text);
    NoteTextLine_Break(text, lengths);
    for (int i = 0; ok && i < NOTE_LINE_MOST; i++) {
        char line[NOTE_LINE_LEN + 1];
        // Lines not in use are stored blank, so the next update wipes what stood there before.
        if (!NoteTextLine_Take(text, lengths, i, line)) snprintf(line, sizeof line, " ");
        ok = NoteTempField_Write(2, NoteLine_At(i), NOTE_LINE_LEN, line);
    }
    return FuncFail_Report(ok, "NoteTempLine_Save");
}

int NoteTempLine_Paint(HDC dc) {
    int ok = 1;
    for (int i = 0; ok && i < NOTE_LINE_MOST; i++) {
        char line[NOTE_LINE_LEN + 1];
        ok = NoteTempField_Read(2, NoteLine_At(i), NOTE_LINE_LEN, line);
        // Draws without wiping, which suits a window whose background was just painted.
        if (ok) DupeChin13Text_Out(dc, 14, 17 + 19 * i, line, kNoteInk);
    }
    return FuncFail_Report(ok, "NoteTempLine_Paint");
}

int NoteTempLineUpdate_Show(HDC dc) {
    int ok = 1;
    for (int i = 0; ok && i < NOTE_LINE_MOST; i++) {
        char shown[NOTE_LINE_LEN + 1], line[NOTE_LINE_LEN + 1];
        ok = NoteTempField_Read(1, NoteLine_At(i), NOTE_LINE_LEN, shown) &&
             NoteTempField_Read(2, NoteLine_At(i), NOTE_LINE_LEN, line);
        // Redrawing only the lines that differ keeps the window still while typing.
        if (!ok || strcmp(shown, line) == 0) continue;
        DrawFourSolid_Bar(dc, 13, 16 + 19 * i, 434, 31 + 19 * i, kNotePaper);
        DupeChin13Text_Out(dc, 14, 17 + 19 * i, line, kNoteInk);
        // Record 1 must follow the window, or a later change back to the old line would not be
        // drawn. Its text field is left alone, since that is the stored text.
        ok = NoteTempField_Write(1, NoteLine_At(i), NOTE_LINE_LEN, line);
    }
    return FuncFail_Report(ok, "NoteTempLineUpdate_Show");
}

int NotePushSet_Save(HDC dc) {
    char stored[NOTE_TEXT_LEN + 1], edited[NOTE_TEXT_LEN + 1];
    int ok = NoteTempField_Read(1, NOTE_TEMP_QB, NOTE_TEXT_LEN, stored) &&
             NoteTempField_Read(2, NOTE_TEMP_QB, NOTE_TEXT_LEN, edited);
    // Both texts were read with trailing blanks cut, so a blank typed at the end does not enable
    // saving.
    if (ok) NotePushSet_Valid(dc, NOTE_PUSH_SAVE, strcmp(stored, edited) != 0);
    return FuncFail_Report(ok, "NotePushSet_Save");
}

int NotePushSet_Delete(HDC dc) {
    char edited[NOTE_TEXT_LEN + 1];
    int ok = NoteTempField_Read(2, NOTE_TEMP_QB, NOTE_TEXT_LEN, edited);
    if (ok) NotePushSet_Valid(dc, NOTE_PUSH_DELETE, edited[0] != 0);
    return FuncFail_Report(ok, "NotePushSet_Delete");
}

int NoteTextChange_Echo(HDC dc) {
    // The order matters: the lines are broken from the text just written to record 2, and the
    // update compares those new lines with record 1.
    int ok = NoteTempEdit_Save() && NoteTempLine_Save() && NoteTempLineUpdate_Show(dc) && NotePushSet_Save(dc) &&
             NotePushSet_Delete(dc);
    return FuncFail_Report(ok, "NoteTextChange_Echo");
}

int NoteEditDelete_Echo(HDC dc) {
    // Clears the working text only; the library keeps its text until the learner saves.
    int ok = NoteTempField_Write(2, NOTE_TEMP_QB, NOTE_TEXT_LEN, "") && NoteTempLine_Save() &&
             NoteTempLineUpdate_Show(dc) && NotePushSet_Save(dc);
    if (ok && gNoteEditWnd != nullptr) SetWindowTextA(gNoteEditWnd, "");
    ok = ok && NotePushSet_Delete(dc);
    return FuncFail_Report(ok, "NoteEditDelete_Echo");
}

// Writes the text into JJ or BJ of the sentence's record, as one transaction.
static int NoteGnawText_Save(const char* path, int sentence, int kind, const char* text) {
    int width = kind == NOTE_KIND_EXPLAIN ? NOTE_EXPLAIN_LEN : NOTE_NOTE_LEN;
    char field[NOTE_TEXT_LEN + 1];
    snprintf(field, sizeof field, "%s", text);
    // Padding comes before coding, so the stored field has its full width and reading can decode
    // it whole.
    FieldTable_Code(TextBlankTo_Len(field, width));
    if (!BaseFileTrans_Begin(path)) return 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD at = 0;
    int ok = BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        ok = GnawRecord_At(file, 1, (DWORD)sentence + 1, 0, &at) &&
             BaseFileWrite_BYTE(file, at + (kind == NOTE_KIND_EXPLAIN ? GNAW_SENT_JJ_AT : GNAW_SENT_BJ_AT), field,
                                (DWORD)width);
        BaseFile_Close(file);
    }
    // The file is closed before the transaction is ended either way.
    if (!ok) BaseFileTrans_Abort(path);
    return BaseFileTrans_Commit(path) && ok;
}

int NoteEditSave_Echo() {
    char path[MAX_PATH], text[NOTE_TEXT_LEN + 1];
    // The editor is a window of its own: the library is looked at again as
    // 保存 is pressed. A change since the run's start ends the run, which
    // closes the editor with nothing stored and no box of its own.
    if (!BodyLook_Held()) return 0;
    int ok = FeelScreenGnaw_Path(path) && NoteTempField_Read(2, NOTE_TEMP_QB, NOTE_TEXT_LEN, text) && gScreenSentCurr >= 0;
    TextHeadBlank_Cut(TextTailBlank_Cut(text));
    // Taken after the blanks are cut, so a text of blanks counts as empty and removes the mark.
    int n = (int)strlen(text);
    BaseStoreFail_Clear();
    ok = ok && NoteGnawText_Save(path, gScreenSentCurr, gNoteKind, text);
    if (!ok) {
        // The editor stays open with the text; its close asks first.
        gNoteSaveFailed = 1;
        BaseStoreFail_Say(gNoteKind == NOTE_KIND_EXPLAIN ? "[提示]讲解没有保存" : "[提示]笔记没有保存",
                          path[0] != 0 ? path : gScreenGnawFile);
        return FuncFail_Report(0, "NoteEditSave_Echo");
    }
    // The text is already in the library, so a failure here does not undo the save. It runs before
    // Note_End tells the main window.
    NoteSentRank_Update(gScreenSentCurr, gNoteKind, n);
    Note_End(1);
    PlayBack_Voice("VubCard.wav");
    return 1;
}

int NoteSentRank_Update(int sentence, int kind, int length) {
    FeelRankLine lines[FEEL_RANK_MOST];
    int count = 0, ok = FeelRank_Load(lines, &count);
    for (int i = 0; ok && i < count; i++) {
        // Of the sentence's lines, only those whose edge is 'E' carry the marks.
        if (lines[i].sent != sentence || lines[i].edge != 'E') continue;
        int marked = kind == NOTE_KIND_EXPLAIN ? lines[i].explain : lines[i].note;
        int at = kind == NOTE_KIND_EXPLAIN ? FEEL_RANK_JJ : FEEL_RANK_BJ;
        // A byte is written only when the mark changes: 'Y' when text appears, a blank when it
        // goes.
        if (marked && length == 0) ok = FeelRankByte_Save(i, at, ' ');
        if (!marked && length >= 1) ok = FeelRankByte_Save(i, at, 'Y');
    }
    return FuncFail_Report(ok, "NoteSentRank_Update");
}

// ---- buttons ----

int NotePush_Ready() {
    // The button table is shared with other windows, so it is reset before this window's places go
    // in.
    WinPush_Init();
    for (int i = 0; i < NOTE_PUSH_COUNT; i++) gWinPush[i].Rect = kNotePush[i].rect;
    return 1;
}

int NotePush_Paint(HDC dc, int entry) {
    if (entry < 0 || entry >= NOTE_PUSH_COUNT) return 0;
    const WinPush& push = gWinPush[entry];
    // Disabled wins over pressed: the delete button is cut from row 469, from 494 when pressed and
    // from 519 when disabled.
    int y = kNotePush[entry].spriteY + (push.Enabled == 0 ? 50 : (push.Up == 0 ? 25 : 0));
    int x = kNotePush[entry].spriteX;
    return BaseDrawBmpPart_Out(dc, gFeelSpriteBmp, push.Rect.left, push.Rect.top, x, y, x + 53, y + 22);
}

int NotePush_Down(HDC dc, int x, int y) { return WinPush_Down(dc, NOTE_PUSH_COUNT, x, y, NotePush_Paint); }

int NotePush_Move(HDC dc, int x, int y) { return WinPush_Move(dc, x, y, NotePush_Paint); }

int NotePush_Up(HWND wnd) {
    HDC dc = GetDC(wnd);
    int entry = WinPush_Up(dc, NotePush_Paint);
    int ok = 1;
    // Deleting needs the device context to redraw lines and buttons. Saving and closing can
    // destroy the window, so they wait until the context is released.
    if (entry == NOTE_PUSH_DELETE) ok = NoteEditDelete_Echo(dc);
    ReleaseDC(wnd, dc);
    if (entry == NOTE_PUSH_SAVE) ok = NoteEditSave_Echo();
    if (entry == NOTE_PUSH_CLOSE) ok = NoteClose_Echo();
    return ok;
}

// After a failed save, whether the text shown still differs from the
// stored one.
static int NoteText_Unsaved() {
    char stored[NOTE_TEXT_LEN + 1], edited[NOTE_TEXT_LEN + 1];
    // Without a failed save the result is 0, so edits the learner never tried to save are dropped
    // without a question.
    return gNoteSaveFailed && NoteTempField_Read(1, NOTE_TEMP_QB, NOTE_TEXT_LEN, stored) &&
           NoteTempField_Read(2, NOTE_TEMP_QB, NOTE_TEXT_LEN, edited) && strcmp(stored, edited) != 0;
}

int NoteClose_Echo() {
    // Answering no keeps the editor open with its text.
    if (NoteText_Unsaved() && !BaseMessageYesNoWin_Ask(gNoteWnd, "[提示]内容没有保存", "刚才的修改没能保存，仍要关闭吗？"))
        return 0;
    return Note_End(0);
}

int NotePushSet_Valid(HDC dc, int entry, int enabled) {
    return WinPushEnable_Set(dc, entry, enabled, NotePush_Paint);
}

// ---- the window ----

static void Note_On_Create(HWND wnd) {
    // Set here because WM_CREATE arrives before CreateWindowExA has returned the handle.
    gNoteWnd = wnd;
    NotePush_Ready();
    gNoteEditWnd = CreateWindowExA(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL,
                                   5, 143, 498, 100, wnd, (void*)(intptr_t)NOTE_EDIT_ID, nullptr, nullptr);
    // Typing is limited to the width of the library field the text will go into.
    SendMessageA(gNoteEditWnd, EM_LIMITTEXT, gNoteKind == NOTE_KIND_EXPLAIN ? NOTE_EXPLAIN_LEN : NOTE_NOTE_LEN, 0);
    // Posted, so the set-up runs from the message loop once creation is complete.
    PostMessageA(wnd, WM_COMMAND, kNoteSetUpId, 0);
}

static void Note_On_Paint(HWND wnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    BaseDrawBmpPart_Out(dc, gFeelSpriteBmp, 0, 0, 2, 394, 2 + NOTE_WIDTH - 1, 394 + NOTE_HEIGHT - 1);
    for (int i = 0; i < NOTE_PUSH_COUNT; i++) NotePush_Paint(dc, i);
    NoteTempLine_Paint(dc);
    EndPaint(wnd, &ps);
    // Puts the caret back into the edit control after each paint.
    if (gNoteEditWnd != nullptr) SetFocus(gNoteEditWnd);
}

// The set-up once the window shows: the display lines and the text.
static void Note_SetUp(HWND wnd) {
    // Forces the pending paint first; the background drawn later would cover the lines. At that
    // paint record 2 still has blank lines, which the update below then replaces.
    UpdateWindow(wnd);
    HDC dc = GetDC(wnd);
    NoteTempLine_Save();
    NoteTempLineUpdate_Show(dc);
    NoteTempText_Load();
    NotePushSet_Save(dc);
    NotePushSet_Delete(dc);
    ReleaseDC(wnd, dc);
}

static void Note_On_Command(HWND wnd, int id, HWND control, int notification) {
    // The posted command has no control handle, which tells it from a notification of the edit
    // control.
    if (id == kNoteSetUpId && control == nullptr) {
        Note_SetUp(wnd);
        return;
    }
    if (control == nullptr || control != gNoteEditWnd) return;
    // The sound tells that the length limit stopped the input.
    if (notification == EN_MAXTEXT) PlayBack_Voice("VubDing.wav");
    if (notification != EN_CHANGE) return;
    HDC dc = GetDC(wnd);
    NoteTextChange_Echo(dc);
    ReleaseDC(wnd, dc);
}

static void Note_On_MinMax(MINMAXINFO* info) {
    // Equal sizes for all three keep the window at its fixed size despite its sizing frame.
    info->ptMaxSize = info->ptMinTrackSize = info->ptMaxTrackSize = POINT{NOTE_WIDTH, NOTE_HEIGHT};
    info->ptMaxPosition = POINT{(800 - NOTE_WIDTH) / 2, (600 - NOTE_HEIGHT) / 2};
}

static void Note_On_Mouse(HWND wnd, UINT msg, LPARAM lParam) {
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    // Handled without a device context taken here, because the release can close the window.
    if (msg == WM_LBUTTONUP) {
        NotePush_Up(wnd);
        return;
    }
    HDC dc = GetDC(wnd);
    if (msg == WM_MOUSEMOVE) NotePush_Move(dc, x, y);
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) NotePush_Down(dc, x, y);
    ReleaseDC(wnd, dc);
}

LRESULT NoteWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: Note_On_Create(wnd); return 0;
    case WM_PAINT: Note_On_Paint(wnd); return 0;
    // DefWindowProc is not called, so the window is destroyed only through Note_End, and a refused
    // close leaves it as it is.
    case WM_CLOSE: NoteClose_Echo(); return 0;
    // One bit for each button: (1 << 3) - 1 = 7.
    case WM_SETCURSOR: WinPushCursor_Set((1u << NOTE_PUSH_COUNT) - 1); return 0;
    case WM_GETMINMAXINFO: Note_On_MinMax((MINMAXINFO*)lParam); return 0;
    case WM_COMMAND: Note_On_Command(wnd, LOWORD(wParam), (HWND)lParam, HIWORD(wParam)); return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    // The second press of a double click counts as an ordinary press, so fast clicks are not lost.
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: Note_On_Mouse(wnd, msg, lParam); return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_VSCROLL: return 0;
    default: return DefWindowProcA(wnd, msg, wParam, lParam);
    }
}

// Where the editor opens: below the current sentence, or above it when it
// would pass the main window's foot, never above the main window's top.
static void Note_Place(int* x, int* y) {
    *x = 203;
    *y = 240;
    int top = 0, bottom = 0;
    // If the sentence has no place on the screen, the preset position stays.
    if (FeelSentTop_Botttom(gScreenSentCurr, &top, &bottom)) {
        *y = bottom + 23;
        if (*y + NOTE_HEIGHT >= 600) *y = top - NOTE_HEIGHT - 10;
        if (*y < 0) *y = 0;
    }
    // The limits above are in main window coordinates, so the conversion to screen coordinates
    // comes last.
    SysMainToScreen_Coor(x, y);
}

int Note_Start(HWND main, int kind) {
    if (gNoteOpen || (kind != NOTE_KIND_EXPLAIN && kind != NOTE_KIND_NOTE)) return 0;
    DaisIfOpen_Exit();
    gNoteKind = kind;
    gNoteSaveFailed = 0;
    // The table must exist before the window, whose first paint already reads it.
    if (!NoteTemp_Ready()) return FuncFail_Report(0, "Note_Start");
    int x = 0, y = 0;
    Note_Place(&x, &y);
    char title[64];
    snprintf(title, sizeof title, kind == NOTE_KIND_EXPLAIN ? "[Lexamo]编写第%d句的讲解" : "[Lexamo]写第%d句的笔记",
             gScreenSentCurr + 1);
    gNoteMainWnd = main;
    gNoteOpen = 1;
    // WM_CREATE runs inside this call and sets the handles of the window and its edit control.
    HWND wnd = CreateWindowExA(0, "NoteWindow", title,
                               WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, x, y,
                               NOTE_WIDTH, NOTE_HEIGHT, main, nullptr, nullptr, nullptr);
    if (wnd == nullptr) {
        // Takes back what was set for the window and deletes the working table, so a later start
        // begins afresh.
        gNoteOpen = 0;
        gNoteWnd = gNoteEditWnd = nullptr;
        char path[MAX_PATH];
        VeerTemp_Path(NOTE_TEMP_NAME, path);
        FileExist_Delete(path);
        return FuncFail_Report(0, "Note_Start");
    }
    PlayBack_Voice("VubWind.wav");
    return 1;
}

int Note_End(int saved) {
    if (!gNoteOpen) return 0;
    char path[MAX_PATH];
    if (VeerTemp_Path(NOTE_TEMP_NAME, path)) FileExist_Delete(path);
    HWND wnd = gNoteWnd, edit = gNoteEditWnd;
    // The state is cleared before the windows are destroyed, so messages sent during that find the
    // editor closed and a second Note_End returns at once.
    gNoteOpen = gNoteSaveFailed = 0;
    gNoteWnd = gNoteEditWnd = nullptr;
    if (edit != nullptr) DestroyWindow(edit);
    if (wnd != nullptr) DestroyWindow(wnd);
    // The high word tells the main window whether the text was saved. The message is sent last,
    // when table and windows are gone.
    if (gNoteMainWnd != nullptr) SendMessageA(gNoteMainWnd, WM_COMMAND, MAKEWPARAM(NOTE_CLOSE_ID, saved ? 1 : 0), 0);
    PlayBack_Voice("VubWind.wav");
    return 1;
}

int NoteIfOpen_Exit() {
    if (!gNoteOpen) return 0;
    // Must be read before Note_End, which clears the failure flag and deletes the table both texts
    // are in.
    int unsaved = NoteText_Unsaved(), kind = gNoteKind;
    Note_End(0);
    // Closed without asking (the screen ends, the viewer opens): a text the
    // last save could not store goes with the editor, and the learner is
    // told so.
    if (unsaved)
        BaseMessage_Show("[提示]内容没有保存", kind == NOTE_KIND_EXPLAIN ? "讲解编辑窗口已关闭，刚才没能保存的修改已丢弃。"
                                                                         : "笔记编辑窗口已关闭，刚才没能保存的修改已丢弃。");
    return 1;
}
