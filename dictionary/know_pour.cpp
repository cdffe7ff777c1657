// The knowledge-bank window's text import ("#" English keyword, "$" Chinese
// keyword, the explanation on the lines after) and export to
// "\Know\KnowData.txt".
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "dictionary/know_bank.h"
#include "dictionary/know_window.h"
#include "platform/win_dialog.h"
#include "platform/win_window.h"

// Moves records between plain text and a bank. An import sends the whole text through
// KnowPourRecord_Take twice: the first pass checks the format and counts, and the second, inside a
// file transaction, appends to the bank. Both passes put the record at hand into the working
// record and the edit control, from which the window is painted. The export writes the current
// table, a bank or the search results, with the same "#" and "$" marks that the import reads.
static const char kPourTitle[] = "[提示]讲解文本格式有误";
#define KNOW_POUR_READ 300
// Reads 18 bytes more than the 300 a record holds, so that an overlong explanation can be told
// from one that just fits.
#define KNOW_POUR_EXPLAIN_READ 318

int KnowPourFile_Choose(HWND wnd, char* path) {
    path[0] = 0;
    // Pairs of label and pattern, each ended by a zero; the literal's own zero supplies the second
    // one that closes the list.
    static const char filter[] = "文本文件(*.txt)\0*.txt\0所有文件(*.*)\0*.*\0";
    char file[129] = "*.txt", folder[64] = "";
    BaseGetCurrNow_Dir(folder);
    OPENFILENAMEA ofn = {};
    ofn.hwndOwner = wnd;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder;
    ofn.lpstrTitle = "[Lexamo]打开讲解文本文件";
    // The flags ask for an existing folder but not for an existing file, so KnowPourText_Execute
    // tests the file itself.
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameA(&ofn) || file[0] == 0) return 0;
    snprintf(path, MAX_PATH, "%s", file);
    return 1;
}

// Passes blanks and CR LF pairs. With "  \r\n$" it moves 4 bytes on, to the "$". When nothing else
// follows, it returns 0 and leaves *position where it was.
int KnowPourBlank_Skip(HANDLE text, DWORD* position, DWORD size) {
    DWORD at = *position;
    while (at < size) {
        char two[3];
        // The last byte of the text is read alone; two bytes would run past the end.
        DWORD n = size - at >= 2 ? 2 : 1;
        if (!BaseFile_Read(text, at, two, n)) return 0;
        if (two[0] == ' ')
            at += 1;
        else if (n == 2 && two[0] == '\r' && two[1] == '\n')
            at += 2;
        else {
            *position = at;
            return 1;
        }
    }
    return 0;
}

// Up to n bytes of the text at position (zero-terminated).
static DWORD KnowPour_Read(HANDLE text, DWORD position, DWORD size, char* buffer, DWORD n) {
    // position may lie past the end, because a last line without CR LF is still counted with two
    // bytes more. Comparing before subtracting keeps the unsigned difference from wrapping round.
    buffer[0] = 0;
    DWORD take = position < size ? (size - position < n ? size - position : n) : 0;
    if (take > 0 && !BaseFile_Read(text, position, buffer, take)) take = 0;
    buffer[take] = 0;
    return take;
}

// Shows the offending text in the edit control and the format message.
static int KnowPour_Refuse(const char* shown, const char* message) {
    if (shown != nullptr) {
        SetWindowTextA(gKnowEdit, shown);
        UpdateWindow(gKnowEdit);
    }
    BaseMessage_Show(kPourTitle, message);
    // Returns 1 while the caller's *taken is still 0, which is how a refused record is told from
    // the end of the text.
    return 1;
}

static int KnowHigh_Any(const char* text) {
    // Bytes above 160 count as Chinese; an English keyword may hold none, and a Chinese one needs
    // at least one.
    for (const char* c = text; *c != 0; c++)
        if ((unsigned char)*c > 160) return 1;
    return 0;
}

// The keyword line after its mark at position (blanks before it skipped):
// folded into keyword (61 bytes and more: its room is the read); position
// moves past the line and its CR LF. 0 when the line does not start with mark.
static int KnowPourKey_Take(HANDLE text, DWORD* position, DWORD size, char mark, char* keyword) {
    char buffer[KNOW_POUR_READ + 1];
    KnowPour_Read(text, *position, size, buffer, KNOW_POUR_READ);
    DWORD lead = 0;
    while (buffer[lead] == ' ') lead++;
    // *position has not moved yet, so after a missing "$" the same text can be read as the
    // explanation.
    if (buffer[lead] != mark) return 0;
    char* line = buffer + lead;
    char* end = strstr(line, "\r\n");
    if (end != nullptr) *end = 0;
    *position += lead + (DWORD)strlen(line) + 2;
    // The mark itself is left out. The line was measured before this, because folding may shorten
    // the text: "# apple" and its CR LF move the position by 7 + 2 = 9.
    strcpy(keyword, line + 1);
    TextTwinBlank_Fold(keyword);
    return 1;
}

// Three outcomes: 0 with *taken 1 at the end of the text, 1 with *taken 1 for a record, and 1 with
// *taken 0 for a format error. *position moves on just for an accepted record.
int KnowPourRecord_Take(HANDLE text, HANDLE bank, DWORD* position, int* taken, int write) {
    DWORD size = 0;
    BaseGetFile_Size(text, &size);
    if (*position >= size) {
        *taken = 1;
        return 0;
    }
    *taken = 0;
    char english[KNOW_POUR_READ + 1], chinese[KNOW_POUR_READ + 1];
    DWORD at = *position;
    // Blanks may stand before the "#", but not line ends, so a text that opens with an empty line
    // stops here without a message.
    if (!KnowPourKey_Take(text, &at, size, '#', english)) return 1;
    if (english[0] == 0) return KnowPour_Refuse(nullptr, "关键词英文标志后无内容！");
    if (strlen(english) > KNOW_KEY_LEN) return KnowPour_Refuse(english, "下面这条关键词英文超长！");
    if (KnowHigh_Any(english)) return KnowPour_Refuse(english, "如下关键词英文中有非法字符！");
    KnowPourBlank_Skip(text, &at, size);
    chinese[0] = 0;
    // The Chinese keyword is optional; without a "$" it stays empty and the explanation starts
    // right here.
    if (KnowPourKey_Take(text, &at, size, '$', chinese)) {
        if (chinese[0] == 0) return KnowPour_Refuse(nullptr, "关键词中文标志后无内容！");
        if (strlen(chinese) > KNOW_KEY_LEN) return KnowPour_Refuse(chinese, "下面这条关键词中文超长！");
        if (!KnowHigh_Any(chinese)) return KnowPour_Refuse(chinese, "如下关键词中文中没有汉字？");
        KnowPourBlank_Skip(text, &at, size);
    }
    char explain[KNOW_POUR_EXPLAIN_READ + 1];
    DWORD n = KnowPour_Read(text, at, size, explain, KNOW_POUR_EXPLAIN_READ);
    // The next "#" ends the explanation wherever it stands, so an explanation cannot contain that
    // character.
    char* mark = strchr(explain, '#');
    if (mark != nullptr) *mark = 0;
    // Counted in the raw text, before folding changes the length: in "red\r\n\r\n# pear" the mark
    // is at 7, and the next record starts exactly there.
    at += mark != nullptr ? (DWORD)(mark - explain) : n;
    TextEnter_Delete(TextTwinBlank_Fold(explain));
    if (strlen(explain) > KNOW_NR_LEN) {
        explain[KNOW_NR_LEN] = 0;
        return KnowPour_Refuse(explain, "下面这条讲解内容超长！");
    }
    // KnowPour_Pass paints the keywords from the working record, so they are stored there in the
    // checking pass too.
    KnowDataKey_Save(english, chinese);
    SetWindowTextA(gKnowEdit, explain);
    UpdateWindow(gKnowEdit);
    // At 32000 records the bank simply stops growing.
    if (write) KnowBankRecord_Append(bank, english, chinese, explain);
    *taken = 1;
    *position = at;
    return 1;
}

// One pass over the text; *records counts the records taken. 1 when it
// stopped at the end of the text.
static int KnowPour_Pass(HDC dc, HANDLE text, HANDLE bank, int write, int* records) {
    DWORD position = 0;
    int taken = 0, more = 1;
    *records = 0;
    while ((more = KnowPourRecord_Take(text, bank, &position, &taken, write)) == 1 && taken == 1) {
        ++*records;
        KnowEngl_Paint(dc);
        KnowChin_Paint(dc);
    }
    // A format error leaves more at 1, so the pass succeeds just when the whole text was used up.
    return more == 0 && taken == 1;
}

int KnowPourText_Execute(HDC dc, const char* textPath, const char* bank) {
    char bankPath[MAX_PATH];
    HANDLE text = INVALID_HANDLE_VALUE, file = INVALID_HANDLE_VALUE;
    int ok = KnowBank_Path(bank, bankPath) && BaseFile_Exist(bankPath) && BaseFile_Exist(textPath) &&
             BaseFileOpen_READ(textPath, &text);
    if (!ok) return FuncFail_Flag(0, "KnowPourText_Execute");
    SetWindowTextA(gKnowEdit, "");
    UpdateWindow(gKnowEdit);
    int records = 0;
    DWORD count = 0;
    // The checking pass gets no bank handle. Its record count is needed for the limit test before
    // the bank is touched.
    ok = KnowPour_Pass(dc, text, nullptr, 0, &records) && DataReadRec_Num(bankPath, KNOW_BANK_BASE, &count);
    // A text that would take the bank past its limit is refused whole.
    if (ok && count + records > KNOW_BANK_MAX) {
        BaseMessage_Show("[提示]不能再置入讲解文本", "本知识库最多32000条，这次置入的太多了。");
        ok = 0;
    }
    // All records of the text reach the bank, or none.
    if (ok) ok = BaseFileTrans_Begin(bankPath);
    if (ok) {
        ok = BaseFileOpen_READ_WRITE(bankPath, &file) && KnowPour_Pass(dc, text, file, 1, &records);
        // The bank is closed before the transaction is committed or aborted, and a failed close
        // aborts it too.
        if (file != INVALID_HANDLE_VALUE) ok = BaseFile_Close(file) && ok;
        if (ok)
            ok = BaseFileTrans_Commit(bankPath);
        else
            BaseFileTrans_Abort(bankPath);
    }
    BaseFile_Close(text);
    return FuncFail_Flag(ok, "KnowPourText_Execute");
}

int KnowPour_Echo(HWND wnd, HDC dc) {
    char path[MAX_PATH], name[13], bankPath[MAX_PATH];
    // KnowBank_Path turns down "KnowFind.tmp", so the search results cannot be the target of an
    // import.
    int ok = KnowPourFile_Choose(wnd, path) && FilePathDepth_Valid(path) && KnowListCurrBank_File(name) &&
             KnowBank_Path(name, bankPath) && BaseFile_Exist(bankPath);
    if (!ok) return FuncFail_Flag(0, "KnowPour_Echo");
    DWORD count = 0;
    DataReadRec_Num(bankPath, KNOW_BANK_BASE, &count);
    if (count > 0) {
        char title[64];
        snprintf(title, sizeof title, "[提示]本知识库已有%ld条记录", (long)count);
        if (!BaseMessageYesNoWin_Ask(wnd, title, "新置入的内容接在本库尾？")) return 0;
    }
    if (!KnowPourText_Execute(dc, path, name)) return 0;
    // Read again, because the first count dates from before the import.
    DataReadRec_Num(bankPath, KNOW_BANK_BASE, &count);
    KnowDataCurr_Show(dc);
    char record[KNOW_LIST_RECORD_LEN + 1], number[8];
    ok = KnowListRow_Read(gKnowListCurr, record);
    if (ok) {
        // TM is five characters wide and right-aligned: 42 becomes three blanks and "42". The copy
        // of 5 bytes leaves the zero out of the row.
        snprintf(number, sizeof number, "%5d", (int)count);
        memcpy(record + KNOW_LIST_TM_AT, number, 5);
        ok = KnowListRow_Write(gKnowListCurr, record);
        // The row is repainted just when it is among the KNOW_ROWS rows in view.
        if (gKnowListCurr >= gKnowListTop && gKnowListCurr < gKnowListTop + KNOW_ROWS)
            KnowListOne_Show(dc, gKnowListCurr - gKnowListTop);
        KnowPourPushSet_Valid(dc);
        KnowPuffPushSet_Valid(dc);
    }
    if (count >= KNOW_BANK_MAX) {
        char text[64];
        snprintf(text, sizeof text, "本知识库已满%ld条了。", (long)KNOW_BANK_MAX);
        BaseMessage_Show("[提示]不能再置入讲解文本", text);
    }
    return FuncFail_Flag(ok, "KnowPour_Echo");
}

static int KnowPuff_Line(HANDLE out, const char* head, const char* text) {
    return BaseFileCurr_Write(out, head, (DWORD)strlen(head)) && BaseFileCurr_Write(out, text, (DWORD)strlen(text)) &&
           FileCurrWrite_Enter(out);
}

int KnowPuffText_Echo(HWND wnd) {
    char name[13], path[MAX_PATH], target[MAX_PATH];
    if (!KnowListCurrBank_File(name) || !KnowListPath_Take(name, path)) return FuncFail_Flag(0, "KnowPuffText_Echo");
    // The results table has its header at the start of the file and carries a source field; a
    // bank's table is embedded at 304 and has none.
    int results = strcasecmp(name, "KnowFind.tmp") == 0;
    LinkCurr_Dir(target, "\\Know\\", "KnowData.txt");
    if (BaseFile_Exist(target) && !BaseMessageYesNoWin_Ask(wnd, "[提示]已有KnowData.txt文件", "真的要覆盖原文件？"))
        return FuncFail_Flag(0, "KnowPuffText_Echo");
    FileExist_Delete(target);
    HANDLE out = INVALID_HANDLE_VALUE, file = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0, start = 0;
    int ok = BaseFile_Create(target) && BaseFileOpen_READ_WRITE(target, &out) && BaseFileOpen_READ(path, &file) &&
             Data_Stru(file, results ? 0 : KNOW_BANK_BASE, &count, &length, &start);
    DWORD need = results ? KNOW_DATA_RECORD_LEN : KNOW_BANK_RECORD_LEN;
    // A table with another record length is refused, as the field offsets and the record buffer
    // fit these two layouts.
    ok = ok && length == need;
    for (DWORD i = 0; ok && i < count; i++) {
        char record[KNOW_DATA_RECORD_LEN + 1], yw[KNOW_KEY_LEN + 1], zw[KNOW_KEY_LEN + 1], nr[KNOW_NR_LEN + 1],
            sm[KNOW_DATA_SM_LEN + 1];
        if (!(ok = BaseFile_Read(file, start + i * length, record, need))) break;
        if (KnowField_Take(record, KNOW_YW_AT, KNOW_KEY_LEN, yw)[0] != 0) ok = KnowPuff_Line(out, "# ", yw) && ok;
        if (KnowField_Take(record, KNOW_ZW_AT, KNOW_KEY_LEN, zw)[0] != 0) ok = KnowPuff_Line(out, "$ ", zw) && ok;
        if (KnowField_Take(record, KNOW_NR_AT, KNOW_NR_LEN, nr)[0] != 0) {
            size_t n = strlen(nr);
            ok = BaseFileCurr_Write(out, nr, (DWORD)n) && ok;
            // An explanation that already ends in CR LF gets no second one here.
            if (n < 2 || strcmp(nr + n - 2, "\r\n") != 0) ok = FileCurrWrite_Enter(out) && ok;
        }
        // An import would read this source line as part of the explanation, since it carries no
        // mark of its own.
        if (results && KnowField_Take(record, KNOW_DATA_SM_AT, KNOW_DATA_SM_LEN, sm)[0] != 0)
            ok = KnowPuff_Line(out, "    ——", sm) && ok;
        // An empty line parts the records.
        ok = FileCurrWrite_Enter(out) && ok;
    }
    if (out != INVALID_HANDLE_VALUE) ok = BaseFile_Close(out) && ok;
    if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    if (ok) {
        char text[64];
        snprintf(text, sizeof text, "共%d条已转出到KnowData.txt。", (int)count);
        BaseMessage_Show("[提示]知识库转出到文本文件", text);
    }
    return FuncFail_Flag(ok, "KnowPuffText_Echo");
}
