// The sentence text import of the maintenance screen.
#include "screens/maintenance/keep_pour.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/screen_slots.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/ui/dupe_font.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/ui/progress.h"
#include "core/text_tidy.h"
#include "core/word_split.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_sent.h"
#include "platform/win_dialog.h"
#include "platform/win_text.h"
#include "screens/maintenance/dupe_save.h"
#include "screens/maintenance/keep_list.h"
#include "screens/maintenance/keep_menu.h"
#include "screens/maintenance/keep_para.h"
#include "screens/maintenance/keep_play.h"
#include "screens/maintenance/keep_shell.h"

#define KEEP_POUR_TITLE "[提示]置入句子文本文件"
#define KEEP_POUR_BAD_TITLE "[提示]句子文本格式有误"
#define KEEP_POUR_FAIL_TITLE "[提示]置入句子文本失败"
#define KEEP_POUR_NO_CHIN "(译文暂无)"
#define KEEP_POUR_READ 303           // the bytes read for one line
#define KEEP_POUR_COPY "KeepPour.tmp"  // the GB2312 copy of a UTF-8 text
#define KEEP_POUR_TEXT_MOST (16u << 20)  // a bigger text is read as it is

int KeepPourFile_Open(HWND owner, char* path) {
    path[0] = 0;
    char chosen[KEEP_POUR_PATH_MOST + 1] = "*.TXT";
    OPENFILENAMEA ofn = {};
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = "所有文件(*.*)\0*.*\0文本文件(*.TXT)\0*.TXT\0\0";
    ofn.nFilterIndex = 2;
    ofn.lpstrFile = chosen;
    ofn.nMaxFile = KEEP_POUR_PATH_MOST;
    ofn.lpstrInitialDir = nullptr;
    ofn.lpstrTitle = "[Lexamo]打开句子文本文件";
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameA(&ofn) || chosen[0] == 0) return 0;
    snprintf(path, MAX_PATH, "%s", chosen);
    return 1;
}

// Where a bad line's beginning is cut: at the last blank among its
// characters 11 to 19, else after 20 characters (never inside a Chinese
// character).
static int KeepPourCut_Take(const char* line) {
    int length = (int)strlen(line);
    if (length <= 20) return length;
    for (int i = 19; i >= 11; i--)
        if (line[i] == ' ') return i;
    int cut = 0;
    while (cut < 20) cut += (unsigned char)line[cut] > 160 && cut + 1 < length ? 2 : 1;
    return cut > 20 ? cut - 2 : cut;
}

static void KeepPourBad_Show(const char* line, const char* reason) {
    char begin[24], text[128];
    int cut = KeepPourCut_Take(line);
    snprintf(begin, sizeof begin, "%.*s", cut, line);
    BaseClipboardText_Put(nullptr, begin);
    snprintf(text, sizeof text, "\"%s...\"%s", begin, reason);
    BaseMessage_Show(KEEP_POUR_BAD_TITLE, text);
}

// The reason a line cannot be imported; nullptr for a good one.
static const char* KeepPourLine_Fault(HDC dc, const char* line, int english) {
    if (strlen(line) > KEEP_POUR_LINE_MOST) return "一行超长(≤300)！";
    if (!english || line[0] == 0) return nullptr;
    // The sentence split stops at 100 words: the check counts them all.
    if (DupeWord_Count(line) > KEEP_POUR_WORD_MOST) return "词数太多(≤100)！";
    if (DupeSystem20Text_Width(dc, line) > KEEP_POUR_WIDTH_MOST) return "显示宽度太大！";
    return nullptr;
}

int KeepPourLine_Read(HDC dc, HANDLE file, DWORD* position, int* good, int* english) {
    gShareText[0] = 0;
    *good = 1;
    *english = 0;
    DWORD size = 0;
    if (!BaseGetFile_Size(file, &size)) *good = KEEP_POUR_UNREAD;
    if (*good == 1 && *position >= size) return 0;
    DWORD n = size - *position < KEEP_POUR_READ ? size - *position : KEEP_POUR_READ;
    char raw[KEEP_POUR_READ + 1];
    // A read that fails is no end of the text: the sentences after it
    // would be lost.
    if (*good == 1 && !BaseFileBYTE_Read(file, *position, raw, n)) *good = KEEP_POUR_UNREAD;
    if (*good != 1) return FuncFail_Flag(0, "KeepPourLine_Read");
    // The line ends at its LF (a CR before it is a byte below 32 and is cut
    // as a blank); a full window without one holds an overlong line.
    DWORD end = 0;
    while (end < n && raw[end] != '\n') end++;
    int overlong = end == n && *position + n < size;
    DWORD next = end < n ? *position + end + 1 : size;
    char line[KEEP_POUR_READ + 1];
    for (DWORD i = 0; i < end; i++) line[i] = (unsigned char)raw[i] < 32 ? ' ' : raw[i];
    line[end] = 0;
    char* text = line;
    while (*text == ' ') text++;
    size_t length = strlen(text);
    while (length > 0 && text[length - 1] == ' ') text[--length] = 0;
    int isEnglish = 1;
    for (const char* c = text; *c; c++)
        if ((unsigned char)*c > 160) isEnglish = 0;
    const char* fault = overlong ? "一行超长(≤300)！" : KeepPourLine_Fault(dc, text, isEnglish);
    if (fault != nullptr) {
        *good = 0;
        KeepPourBad_Show(text, fault);
        return 0;
    }
    if (strncmp(text, "////", 4) == 0) return 0;
    snprintf(gShareText, sizeof gShareText, "%s", text);
    *position = next;
    *english = isEnglish;
    return 1;
}

int KeepPourSentSave_One(const char* file, int* r) {
    if (gGnawSentText[0] == 0 || *r > KEEP_POUR_SENT_MOST) return 1;
    char path[MAX_PATH];
    LinkCurr_Dir(path, "\\Sentence\\", file);
    if (gGnawSentChin[0] == 0) snprintf(gGnawSentChin, sizeof gGnawSentChin, "%s", KEEP_POUR_NO_CHIN);
    TextEnglLine_Tidy(gGnawSentText);
    TextChinBlank_Tidy(gGnawSentChin);
    int words = 0;
    WordSplit_Count(gGnawSentText, &words);
    gGnawSentNumber = *r - 1;
    gGnawSentWordCount = words;
    // A slot past the end may hold a deleted sentence's reading-page line
    // counts: they go with it.
    int ok = GnawFillOne_Sent(path, *r) && GnawSentLines_Blank(path, *r) && GnawFillRec_Num(path, "Sent", (DWORD)*r);
    GnawCurrSent_Clear();
    if (ok) (*r)++;
    return FuncFail_Flag(ok, "KeepPourSentSave_One");
}

// The length of a leading byte-order mark: many editors put one before a
// text they save as UTF-8; it is no character of the text.
static size_t KeepPourMark_Len(const std::string& text) { return text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0; }

// Valid UTF-8 with at least one byte above 127, or after a byte-order mark:
// such a text was written on this host and is read through its GB2312 form.
static int KeepPourUtf8_Test(const std::string& text) {
    size_t mark = KeepPourMark_Len(text);
    int wide = mark > 0;
    for (size_t i = mark; i < text.size();) {
        unsigned char c = (unsigned char)text[i];
        if (c < 0x80) {
            i++;
            continue;
        }
        int tail = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
        if (tail < 0 || i + tail >= text.size()) return 0;
        for (int k = 1; k <= tail; k++)
            if (((unsigned char)text[i + k] & 0xC0) != 0x80) return 0;
        wide = 1;
        i += tail + 1;
    }
    return wide;
}

// A text the import cannot read is refused in one message naming its
// coding: UTF-16 by its byte-order mark (as editors save "Unicode"), or a
// UTF-8 mark before bytes that are not UTF-8 (a GBK text saved with one).
// Read as GBK either would import garbage.
static int KeepPourCode_Refuse(const std::string& text) {
    const char* said = nullptr;
    if (text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0)
        said = "这个文本文件是UTF-16编码的(只读GBK或UTF-8文本)，没有置入什么。";
    else if (KeepPourMark_Len(text) > 0 && !KeepPourUtf8_Test(text))
        said = "这个文本文件标为UTF-8编码，却不是有效的UTF-8文本，没有置入什么。";
    if (said != nullptr) BaseMessage_Show(KEEP_POUR_TITLE, said);
    return said != nullptr;
}

// A UTF-8 line as the program can hold it, with "?" for each character
// that has no GB2312 form; *lost tells whether there was one.
static std::string KeepPourGb_Mark(const std::string& line, bool* lost) {
    std::string gb;
    *lost = false;
    for (size_t at = 0; at < line.size();) {
        size_t n = PlatUtf8Char_Len(line.data() + at, line.size() - at);
        bool dropped = false;
        std::string one = PlatUtf8_ToGb(line.substr(at, n), &dropped);
        gb += dropped ? "?" : one;
        *lost = *lost || dropped;
        at += n;
    }
    return gb;
}

// 1 when every character of the UTF-8 text has a GB2312 form; else the
// first line holding one that has none is refused as a bad line, named by
// its number: nothing of the text may be dropped on the way in.
static int KeepPourGb_Test(const std::string& text) {
    int number = 1;
    for (size_t at = 0; at < text.size(); number++) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        bool lost = false;
        std::string line = KeepPourGb_Mark(text.substr(at, end - at), &lost);
        if (lost) {
            char reason[96];
            snprintf(reason, sizeof reason, "第%d行有软件无法存放的字符(GB2312以外)！", number);
            for (char& c : line)
                if ((unsigned char)c < 32) c = ' ';
            size_t first = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
            KeepPourBad_Show(line.substr(first, last + 1 - first).substr(0, KEEP_POUR_READ).c_str(), reason);
            return 0;
        }
        at = end + 1;
    }
    return 1;
}

// The path to read the text from: the text itself, or its GB2312 copy in
// "\Temp\" when it is UTF-8 (out: MAX_PATH bytes). *unread is 1 when it
// failed because the text could not be read.
static int KeepPourRead_Path(const char* textPath, char* readPath, int* unread) {
    snprintf(readPath, MAX_PATH, "%s", textPath);
    HANDLE file = INVALID_HANDLE_VALUE;
    *unread = 1;
    if (!BaseFileOpen_READ(textPath, &file)) return 0;
    DWORD size = 0;
    std::string text;
    int ok = BaseGetFile_Size(file, &size);
    if (ok && size > 0 && size <= KEEP_POUR_TEXT_MOST) {
        text.resize(size + 1);
        ok = BaseFileBYTE_Read(file, 0, &text[0], size);
        text.resize(size);
    }
    BaseFile_Close(file);
    if (!ok) return 0;
    *unread = 0;
    if (KeepPourCode_Refuse(text)) return 0;
    if (!KeepPourUtf8_Test(text)) return 1;
    text.erase(0, KeepPourMark_Len(text));
    if (!KeepPourGb_Test(text)) return 0;
    std::string gb = PlatUtf8_ToGb(text);
    LinkCurr_Dir(readPath, "\\Temp\\", KEEP_POUR_COPY);
    FileExist_Delete(readPath);
    ok = BaseFile_Create(readPath) && BaseFileOpen_READ_WRITE(readPath, &file);
    if (ok) {
        for (size_t at = 0; ok && at < gb.size(); at += 65535) {
            size_t n = gb.size() - at < 65535 ? gb.size() - at : 65535;
            ok = BaseFileWrite_BYTE(file, (DWORD)at, gb.data() + at, (DWORD)n);
        }
        BaseFile_Close(file);
    }
    if (!ok) FileExist_Delete(readPath);
    return ok;
}

// One pass over the text; collect 0 only checks it. *full is 1 when an
// English line found the library full; *unread 1 when the pass failed
// because the text could not be read.
static int KeepPourText_Pass(HDC dc, HANDLE text, DWORD size, const char* file, int collect, int* r,
                             int* full, int* sentences, int* unread) {
    DWORD position = 0;
    int good = 1, english = 0, ok = 1;
    *sentences = 0;
    GnawCurrSent_Clear();
    while (ok && KeepPourLine_Read(dc, text, &position, &good, &english)) {
        DWORD step = size > 0 ? (DWORD)((unsigned long long)position * (collect ? 70 : 30) / size) : 0;
        ProgressRow_Draw(dc, collect ? 30 + step : step);
        if (english && gShareText[0] != 0) (*sentences)++;
        if (!collect || gShareText[0] == 0) continue;
        if (english) {
            ok = KeepPourSentSave_One(file, r);
            if (*r > KEEP_POUR_SENT_MOST) {
                *full = 1;
                break;
            }
            snprintf(gGnawSentText, sizeof gGnawSentText, "%s", gShareText);
        } else if (gGnawSentChin[0] == 0) {
            snprintf(gGnawSentChin, sizeof gGnawSentChin, "%s", gShareText);
        } else if (strlen(gGnawSentChin) + strlen(gShareText) <= KEEP_POUR_LINE_MOST) {
            strcat(gGnawSentChin, gShareText);
        }
    }
    *unread = good == KEEP_POUR_UNREAD;
    if (good != 1) return 0;
    if (collect && ok && !*full) ok = KeepPourSentSave_One(file, r);
    return ok;
}

int KeepPourSentText_Execute(HDC dc, const char* textPath, const char* file) {
    char path[MAX_PATH], readPath[MAX_PATH];
    LinkCurr_Dir(path, "\\Sentence\\", file);
    DWORD count = 0, size = 0;
    BaseStoreFail_Clear();
    if (!BaseFile_Exist(path) || !BaseFile_Exist(textPath)) return FuncFail_Flag(0, "KeepPourSentText_Execute");
    int unread = 0;
    if (!GnawReadRec_Num(path, "Sent", &count)) {
        KeepLibraryReadFail_Say(KEEP_POUR_FAIL_TITLE, file);
        return FuncFail_Flag(0, "KeepPourSentText_Execute");
    }
    // The working copy of a UTF-8 text is no file of the learner's: its
    // failed store is said as the library's, which stays as it was.
    if (!KeepPourRead_Path(textPath, readPath, &unread)) {
        if (unread)
            KeepReadFail_Say(KEEP_POUR_FAIL_TITLE, textPath);
        else
            KeepStoreFail_Say(KEEP_POUR_FAIL_TITLE, path);
        return FuncFail_Flag(0, "KeepPourSentText_Execute");
    }
    int r = (int)count + 1, full = 0;
    ProgressRow_Init(dc, 100, 28);
    if (r > KEEP_POUR_SENT_MOST) {
        ProgressRow_Clear(dc);
        BaseMessage_Show("[提示]置入句子文本被中断", "本句库已满了(句数≤1000)。");
        return FuncFail_Flag(0, "KeepPourSentText_Execute");
    }
    HANDLE text = INVALID_HANDLE_VALUE;
    int sentences = 0;
    int ok = BaseFileOpen_READ(readPath, &text);
    unread = !ok;
    if (ok) {
        BaseGetFile_Size(text, &size);
        ok = KeepPourText_Pass(dc, text, size, file, 0, &r, &full, &sentences, &unread);
    }
    if (ok && sentences == 0) {
        BaseMessage_Show(KEEP_POUR_TITLE, "这个文本文件里没有句子(没有一行英文)，没有置入什么。");
        ok = 0;
    }
    // The sentences go in as one transaction, so a failed write leaves the
    // library as it was; the library list, which counts them, is marked
    // stale around it.
    int marked = 0;
    if (ok) ok = marked = GnawFoodMark_Set();
    if (ok) ok = BaseFileTrans_Begin(path);
    if (ok) {
        ok = KeepPourText_Pass(dc, text, size, file, 1, &r, &full, &sentences, &unread) && GnawCount_Look(path);
        if (!ok) BaseFileTrans_Abort(path);
        ok = BaseFileTrans_Commit(path) && ok;
    }
    if (marked) GnawFoodMark_Done();
    if (text != INVALID_HANDLE_VALUE) BaseFile_Close(text);
    if (strcmp(readPath, textPath) != 0) FileExist_Delete(readPath);
    GnawCurrSent_Clear();
    if (!ok && unread)
        KeepReadFail_Say(KEEP_POUR_FAIL_TITLE, textPath);
    else if (!ok)
        KeepStoreFail_Say(KEEP_POUR_FAIL_TITLE, marked ? path : nullptr);
    if (ok && full) BaseMessage_Show("[提示]置入句子文本被中断", "本句库已满了(句数≤1000)。");
    ProgressRow_Clear(dc);
    KeepFilePath_Show(dc);
    return FuncFail_Flag(ok, "KeepPourSentText_Execute");
}

// The first imported sentence current and the page top before it, both
// stored for the next visit in one commit of the personal file.
static int KeepPourPlace_Save(const char*) { return KeepListTopConfig_Save() && KeepListCurrConfig_Save(); }

int KeepMenuPushPour_Echo(HWND wnd, HDC dc, int index) {
    char path[MAX_PATH], textPath[MAX_PATH];
    DWORD count = 0;
    int ok = KeepGnaw_Path(path);
    if (ok && !GnawReadRec_Num(path, "Sent", &count))
        ok = !KeepLibraryReadFail_Say(KEEP_POUR_FAIL_TITLE, gScreenGnawFile);
    if (ok && count > 0 && !BaseMessageYesNo_Ask(KEEP_POUR_TITLE, "置入的句子接在本句库尾吗？")) {
        BaseMessage_Show(KEEP_POUR_TITLE, "可考虑创建一个新的句库文件。");
        ok = 0;
    }
    // The sentences go into the library the run works on, as the question
    // and the file window left it, or nowhere.
    ok = ok && KeepPourFile_Open(wnd, textPath) && FilePathDepth_Valid(textPath) && KeepGnawAsked_Sure(dc);
    if (ok) {
        UpdateWindow(wnd);
        ok = KeepPourSentText_Execute(dc, textPath, gScreenGnawFile);
    }
    if (ok) {
        // The stores check the positions against the library as it is now,
        // which holds the new sentences.
        DWORD total = 0;
        if (GnawReadRec_Num(path, "Sent", &total)) gListOneCount = (int)total;
        gScreenSentCurr = (int)count;
        gListOneTop = count > 0 ? (int)count - 1 : 0;
        KeepUserStore_Commit(KeepPourPlace_Save, "");
        KeepBasePara_Show(dc);
        KeepListFirst_Show(dc);
        KeepListCurr_Reveal(dc);
    }
    KeepPushMenu_Restore(dc, index);
    return ok;
}
