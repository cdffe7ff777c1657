// The card-box import of the maintenance screen.
#include "screens/maintenance/keep_deck.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "frame/screen_slots.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/field_scram.h"
#include "core/file/file_text.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/ui/progress.h"
#include "core/word_split.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_new.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_work.h"
#include "library/play_voice.h"
#include "library/wave_file.h"
#include "platform/win_text.h"
#include "records/loon_config.h"
#include "screens/dictation/veer_temp.h"
#include "screens/maintenance/cram_owner.h"
#include "screens/maintenance/keep_drag.h"
#include "screens/maintenance/keep_menu.h"
#include "screens/maintenance/keep_shell.h"
#include "tools/book/tale.h"

#define KEEP_DECK_KEY "[维护卡片盒路径]"
#define KEEP_DECK_DEFAULT "C:\\Xat\\Sound"

// The program path of the learner's home folder (no trailing separator).
static std::string KeepDeckHome_Take() {
    const char* home = getenv("HOME");
    std::string path = PlatUtf8_ToGb(home != nullptr ? home : "");
    for (char& c : path)
        if (c == '/') c = '\\';
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

int KeepDeckFolder_Take(const char* typed, char* folder) {
    folder[0] = 0;
    std::string path = typed;
    for (char& c : path)
        if (c == '/') c = '\\';
    // This host has no drives: a drive's folders are read in the home folder.
    if (path.size() >= 2 && path[1] == ':' && isalpha((unsigned char)path[0]))
        path = KeepDeckHome_Take() + (path.size() > 2 && path[2] == '\\' ? "" : "\\") + path.substr(2);
    while (path.size() > 1 && path.back() == '\\') path.pop_back();
    if (path.empty() || path.size() >= MAX_PATH - 16) return 0;
    snprintf(folder, MAX_PATH, "%s", path.c_str());
    FilePathSlash_Fold(folder);
    if (BaseDir_Exist(folder)) return 1;
    folder[0] = 0;
    return 0;
}

int KeepDeckNumber_Free() {
    static char used[1000];
    memset(used, 0, sizeof used);
    VeerTable table;
    if (VeerTemp_Open(KEEP_GNAW_NAME, 0, KEEP_GNAW_RECORD_LEN, &table)) {
        char record[KEEP_GNAW_RECORD_LEN + 1];
        for (DWORD i = 0; i < table.count; i++) {
            if (!VeerTempRecord_Read(&table, i, record)) break;
            if (strncasecmp(record + KEEP_GNAW_JK_AT, "Xat", 3) != 0) continue;
            int n = atoi(std::string(record + KEEP_GNAW_JK_AT + 3, 9).c_str());
            if (n >= 1 && n <= 999) used[n] = 1;
        }
        VeerTemp_Close(&table);
    }
    for (int n = 1; n <= 999; n++) {
        char name[16], path[MAX_PATH];
        snprintf(name, sizeof name, "Xat%03d.vub", n);
        // A file outside the picker (an unusable library) is not overwritten.
        if (!used[n] && !BaseFile_Exist(LinkCurr_Dir(path, "\\Sentence\\", name))) return n;
    }
    return 1000;
}

// Reads line n (1-based) of the text file, unscrambled, trailing blanks cut.
static int DeckLine_Read(HANDLE lib, DWORD start, DWORD length, DWORD n, char* line) {
    char raw[KEEP_DECK_LINE_LEN + 1];
    DWORD at = 0;
    line[0] = 0;
    if (!DataRecord_Offset(start, n - 1, length, &at) || !BaseFileBYTE_Read(lib, at + 1, raw, KEEP_DECK_LINE_LEN))
        return 0;
    raw[KEEP_DECK_LINE_LEN] = 0;
    FieldSubtract_Decode(raw);
    size_t k = strlen(raw);
    while (k > 0 && raw[k - 1] == ' ') raw[--k] = 0;
    snprintf(line, KEEP_DECK_LINE_LEN + 1, "%s", raw);
    return 1;
}

// Appends text to field (GNAW_SENT_TEXT_LEN + 1 bytes) after the separator
// when the result stays within 300 bytes.
static void DeckText_Join(char* field, const char* separator, const char* text) {
    if (field[0] == 0) {
        snprintf(field, GNAW_SENT_TEXT_LEN + 1, "%s", text);
        return;
    }
    if (strlen(field) + strlen(separator) + strlen(text) > GNAW_SENT_TEXT_LEN) return;
    strcat(field, separator);
    strcat(field, text);
}

int DeckSentXat_Cite(const char* path, int c, const char* libPath, DWORD first, DWORD lines, int english, int* bad) {
    char line[KEEP_DECK_LINE_LEN + 1];
    GnawCurrSent_Clear();
    gGnawSentNumber = c - 1;
    HANDLE lib = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0, start = 0;
    int read = BaseFileOpen_READ(libPath, &lib) && Data_Stru(lib, 0, &count, &length, &start) &&
               length > KEEP_DECK_LINE_LEN;
    for (DWORD k = 0; read && k < lines; k++) {
        read = DeckLine_Read(lib, start, length, first + k, line);
        if (read && line[0] != 0) DeckText_Join((int)k < english ? gGnawSentText : gGnawSentChin, (int)k < english ? " " : "", line);
    }
    if (lib != INVALID_HANDLE_VALUE) BaseFile_Close(lib);
    int words = 0;
    WordSplit_Count(gGnawSentText, &words);
    gGnawSentWordCount = words;
    // A card without English is as bad as one whose lines cannot be read.
    *bad = !read || gGnawSentText[0] == 0;
    int ok = !*bad && GnawFillOne_Sent(path, c) && GnawFillRec_Num(path, "Sent", (DWORD)c);
    GnawCurrSent_Clear();
    return FuncFail_Flag(ok, "DeckSentXat_Cite");
}

int DeckSentXat_Wave(const char* path, int c, const char* wavPath, DWORD first, DWORD last, int* bad) {
    char pair[WAVE_PAIR_LEN];
    const DWORD length = last - first + 1;
    char* audio = new (std::nothrow) char[(size_t)length + 1];
    HANDLE wav = INVALID_HANDLE_VALUE, library = INVALID_HANDLE_VALUE;
    // The card's audio is read whole before the library is touched, so that
    // a read of the box that fails is the card's own and writes nothing.
    int read = audio != nullptr && BaseFileOpen_READ(wavPath, &wav) && BaseFileBlock_Read(wav, first, audio, length);
    if (wav != INVALID_HANDLE_VALUE) BaseFile_Close(wav);
    *bad = !read;
    DWORD size = 0, start = 0, record = 0;
    int ok = read && BaseFileOpen_READ_WRITE(path, &library) && BaseGetFile_Size(library, &size) && size > 0 &&
             GnawRecord_At(library, 1, (DWORD)c, 0, &record) && WaveTailStart_Take(library, size - 1, &start) &&
             BaseFileBlock_Write(library, start, audio, length) &&
             BaseFileWrite_BYTE(library, start + length, "\x1A", 1) &&
             BaseFileWrite_BYTE(library, record + GNAW_SENT_WAVE1_AT, WavShift_Byte(pair, start, start + length - 1),
                                WAVE_PAIR_LEN);
    if (library != INVALID_HANDLE_VALUE) BaseFile_Close(library);
    delete[] audio;
    return FuncFail_Flag(ok, "DeckSentXat_Wave");
}

// One card read from the index: its lines and audio, checked against the
// box. 0 for a card that cannot be converted.
struct DeckCard {
    DWORD first, last;  // lines
    int english;
    DWORD waveFirst, waveLast;  // 0 and 0: no audio
};

static int DeckCard_Read(HANDLE idx, DWORD at, DWORD lineCount, DWORD waveSize, DeckCard* card) {
    char raw[KEEP_DECK_WAVE_AT + WAVE_PAIR_LEN + 1];
    memset(card, 0, sizeof *card);
    if (!BaseFileBYTE_Read(idx, at, raw, sizeof raw - 1)) return 0;
    WavShift_Int(raw + KEEP_DECK_LINES_AT, &card->first, &card->last);
    char digit = raw[KEEP_DECK_ENGLISH_AT];
    card->english = digit >= '1' && digit <= '9' ? digit - '0' : 0;
    if (card->first < 1 || card->last < card->first || card->last > lineCount || card->english == 0 ||
        (DWORD)card->english > card->last - card->first + 1)
        return 0;
    DWORD a = 0, b = 0;
    WavShift_Int(raw + KEEP_DECK_WAVE_AT, &a, &b);
    // Without "SentCard.wav" only the texts are converted.
    if (waveSize == 0 || a == 0 || b <= a) return 1;  // no audio, or an empty or reversed range
    if (b >= waveSize) return 0;
    card->waveFirst = a;
    card->waveLast = b;
    return 1;
}

// The size of "SentCard.wav", 0 when the box has none; 0 when it is there
// and cannot be read.
static int DeckWave_Size(const char* wavPath, DWORD* size) {
    *size = 0;
    if (!BaseFile_Exist(wavPath)) return 1;
    HANDLE wav = INVALID_HANDLE_VALUE;
    int ok = BaseFileOpen_READ(wavPath, &wav) && BaseGetFile_Size(wav, size);
    if (wav != INVALID_HANDLE_VALUE) BaseFile_Close(wav);
    return ok;
}

// A table of the box opened with its header read (a header that cannot be
// read is no empty table here: its cards would all count as bad).
static int DeckBoxTable_Open(const char* path, HANDLE* file, DWORD* count, DWORD* length, DWORD* start) {
    *file = INVALID_HANDLE_VALUE;
    int ok = BaseFileOpen_READ(path, file) && Data_Stru(*file, 0, count, length, start);
    if (!ok && *file != INVALID_HANDLE_VALUE) BaseFile_Close(*file);
    if (!ok) *file = INVALID_HANDLE_VALUE;
    return ok;
}

int DeckSentXatTo_Vub(HDC dc, const char* path, const char* idxPath, const char* libPath, const char* wavPath,
                      int* converted, int* skipped, const char** unread) {
    *converted = *skipped = 0;
    *unread = nullptr;
    DWORD lineCount = 0, lineLength = 0, lineStart = 0, waveSize = 0;
    HANDLE lib = INVALID_HANDLE_VALUE, idx = INVALID_HANDLE_VALUE;
    if (DeckBoxTable_Open(libPath, &lib, &lineCount, &lineLength, &lineStart))
        BaseFile_Close(lib);
    else
        *unread = libPath;
    if (*unread == nullptr && !DeckWave_Size(wavPath, &waveSize)) *unread = wavPath;
    DWORD count = 0, length = 0, start = 0;
    if (*unread == nullptr && (!DeckBoxTable_Open(idxPath, &idx, &count, &length, &start) ||
                               length < KEEP_DECK_WAVE_AT + WAVE_PAIR_LEN))
        *unread = idxPath;
    if (*unread != nullptr) {
        if (idx != INVALID_HANDLE_VALUE) BaseFile_Close(idx);
        return FuncFail_Flag(0, "DeckSentXatTo_Vub");
    }
    ProgressRow_Init(dc, count, 28);
    int stored = 1;
    for (DWORD i = 0; stored && i < count && *converted < KEEP_DECK_CARD_MOST; i++) {
        DeckCard card;
        DWORD at = 0;
        int c = *converted + 1, bad = 1;
        // The box file may be in use by the index reader: the card's text
        // file is opened by the step itself.
        int ok = DataRecord_Offset(start, i, length, &at) && DeckCard_Read(idx, at, lineCount, waveSize, &card) &&
                 DeckSentXat_Cite(path, c, libPath, card.first, card.last - card.first + 1, card.english, &bad);
        // A card whose audio cannot be read goes without its text.
        if (ok && card.waveLast > 0 && !DeckSentXat_Wave(path, c, wavPath, card.waveFirst, card.waveLast, &bad)) {
            ok = 0;
            bad = bad && GnawFillRec_Num(path, "Sent", (DWORD)c - 1);
        }
        if (ok)
            (*converted)++;
        else if (bad)
            (*skipped)++;
        else
            stored = 0;
        ProgressRow_Draw(dc, i + 1);
    }
    BaseFile_Close(idx);
    ProgressRow_Clear(dc);
    return FuncFail_Flag(stored, "DeckSentXatTo_Vub");
}

// The file name of the card box in folder (path: MAX_PATH bytes); 0 when
// the path would not fit.
static int KeepDeckBox_Path(const char* folder, const char* name, char* path) {
    int n = snprintf(path, MAX_PATH, "%s\\%s", folder, name);
    return n > 0 && n < MAX_PATH;
}

#define KEEP_DECK_TITLE "[提示]卡片盒导入"
#define KEEP_DECK_FAIL_TITLE "[提示]卡片盒导入失败"

// The new library made whole: its two titles, the cards and their counts
// go into its ".new" file before it takes its name, so no stop leaves a
// library under its name with part of its content; a failed one is
// deleted. It keeps the stamp of a new file: the new-library stamp of
// menu row 8 would use up that row's lesson numbers. A write or read of
// the library itself that fails ends the import with nothing stored, said
// in one message, where a bad card only is skipped: converting on would
// leave a library without the cards of a failing disk, and count them as
// bad. The count of bad cards is told only of a library stored.
static int KeepDeckLibrary_Make(HDC dc, const char* folder, const char* file, int n) {
    char path[MAX_PATH], fresh[MAX_PATH], title[40], idx[MAX_PATH], lib[MAX_PATH], wav[MAX_PATH];
    LinkCurr_Dir(path, "\\Sentence\\", file);
    snprintf(title, sizeof title, "(XAT Sentence Cardfile -%03d)", n);
    int converted = 0, skipped = 0;
    const char* unread = nullptr;
    BaseStoreFail_Clear();
    int made = KeepDeckBox_Path(folder, "SentCard.idx", idx) && KeepDeckBox_Path(folder, "SentCard.lib", lib) &&
               KeepDeckBox_Path(folder, "SentCard.wav", wav) && GnawCreateNew_Fresh(path, fresh);
    int ok = made && GnawGwjmBasePara_Save(fresh, "英文标题", title) &&
             GnawGwjmBasePara_Save(fresh, "中文标题", "（Xat卡片盒例句）") &&
             DeckSentXatTo_Vub(dc, fresh, idx, lib, wav, &converted, &skipped, &unread);
    int empty = ok && converted == 0;
    ok = ok && !empty && GnawCount_Look(fresh);
    if (made && !ok) FileExist_Delete(fresh);
    ok = ok && GnawFileNew_Replace(fresh, path);
    char text[160];
    if (unread != nullptr) {
        KeepReadFail_Say(KEEP_DECK_FAIL_TITLE, unread);
    } else if (empty) {
        if (skipped > 0)
            snprintf(text, sizeof text, "卡片盒里没有能转换的卡片（%d张有误或读不出），没有建立新句库。", skipped);
        BaseMessage_Show(KEEP_DECK_TITLE, skipped > 0 ? text : "卡片盒里没有卡片，没有建立新句库。");
    } else if (!ok) {
        BaseStoreFail_Say(KEEP_DECK_FAIL_TITLE, path);
    } else if (skipped > 0) {
        snprintf(text, sizeof text, "转换了%d张卡片，%d张有误或读不出，未转换。", converted, skipped);
        BaseMessage_Show(KEEP_DECK_TITLE, text);
    }
    return ok;
}

int KeepDeck_Import(HDC dc) {
    char typed[sizeof gShareText], folder[MAX_PATH], idx[MAX_PATH], lib[MAX_PATH];
    snprintf(typed, sizeof typed, "%s", gShareText);
    gShareText[0] = 0;
    int found = KeepDeckFolder_Take(typed, folder) && KeepDeckBox_Path(folder, "SentCard.idx", idx) &&
                KeepDeckBox_Path(folder, "SentCard.lib", lib);
    if (!found || !BaseFile_Exist(idx) || !BaseFile_Exist(lib)) {
        PlayBack_Voice("VubDing.wav");
        BaseMessage_Show("[Lexamo]错误信息", "路径无效或文件未找到。");
        return FuncFail_Flag(0, "KeepDeck_Import");
    }
    if (strlen(typed) < KEEP_DECK_PATH_KEEP) LoonConfig_Save(KEEP_DECK_KEY, typed);
    int n = KeepDeckNumber_Free();
    if (n <= 0 || n >= 1000) return FuncFail_Flag(0, "KeepDeck_Import");
    char file[16];
    snprintf(file, sizeof file, "Xat%03d.vub", n);
    GnawWaitCursor_Show();
    int ok = KeepDeckLibrary_Make(dc, folder, file, n);
    GnawArrowCursor_Show();
    if (ok) snprintf(gShareText, sizeof gShareText, "%s", file);
    return FuncFail_Flag(ok, "KeepDeck_Import");
}

static int KeepMenuDeck_Run(HWND wnd, HDC dc) {
    // The proofreading comparison is a developer's tool: files a learner
    // leaves in "\Sentence\" do not change what the row does.
    if (DogsDevMode_Test() && TaleRubyTextPair_Comp("")) return 1;
    char proposal[LOON_CONFIG_TEXT_LEN + 1] = "";
    LoonConfig_Read(KEEP_DECK_KEY, proposal);
    int result = 2;
    if (!DeckWin_Start(wnd, proposal[0] != 0 ? proposal : KEEP_DECK_DEFAULT, &result) || result != 1 ||
        gShareText[0] == 0)
        return 0;
    UpdateWindow(wnd);
    if (!KeepDeck_Import(dc)) return 0;
    char file[16], path[MAX_PATH];
    snprintf(file, sizeof file, "%.12s", gShareText);
    if (!BaseFile_Exist(LinkCurr_Dir(path, "\\Sentence\\", file))) return 0;
    GnawWaitCursor_Show();
    int count = 0;
    int ok = KeepGnawAppend_One(file, &count);
    if (ok) gListTwoCount = count;
    PlayBack_Voice("VubWind.wav");
    ok = ok && KeepGnawCurr_Change(dc, file);
    if (ok) KeepGnawAll_Show(dc);
    GnawArrowCursor_Show();
    return ok;
}

int KeepMenuPushDeck_Echo(HWND wnd, HDC dc, int index) {
    KeepPushValid_Set(dc, index, 0);
    int ok = KeepMenuDeck_Run(wnd, dc);
    KeepPushMenu_Restore(dc, index);
    return FuncFail_Flag(ok, "KeepMenuPushDeck_Echo");
}
