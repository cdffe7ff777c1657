// The card-box import of the maintenance screen.
#include "screens/maintenance/keep_deck.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

int DeckSentXat_Cite(const char* path, int c, const char* libPath, DWORD first, DWORD lines, int english) {
    char line[KEEP_DECK_LINE_LEN + 1];
    GnawCurrSent_Clear();
    gGnawSentNumber = c - 1;
    HANDLE lib = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0, start = 0;
    int ok = BaseFileOpen_READ(libPath, &lib) && Data_Stru(lib, 0, &count, &length, &start) &&
             length > KEEP_DECK_LINE_LEN;
    for (DWORD k = 0; ok && k < lines; k++) {
        ok = DeckLine_Read(lib, start, length, first + k, line);
        if (ok && line[0] != 0) DeckText_Join((int)k < english ? gGnawSentText : gGnawSentChin, (int)k < english ? " " : "", line);
    }
    if (lib != INVALID_HANDLE_VALUE) BaseFile_Close(lib);
    int words = 0;
    WordSplit_Count(gGnawSentText, &words);
    gGnawSentWordCount = words;
    ok = ok && gGnawSentText[0] != 0 && GnawFillOne_Sent(path, c) && GnawFillRec_Num(path, "Sent", (DWORD)c);
    GnawCurrSent_Clear();
    return FuncFail_Flag(ok, "DeckSentXat_Cite");
}

int DeckSentXat_Wave(const char* path, int c, const char* wavPath, DWORD first, DWORD last) {
    char pair[WAVE_PAIR_LEN];
    HANDLE wav = INVALID_HANDLE_VALUE, library = INVALID_HANDLE_VALUE;
    DWORD size = 0, start = 0, end = 0, record = 0;
    int ok = BaseFileOpen_READ(wavPath, &wav) && BaseFileOpen_READ_WRITE(path, &library) &&
             BaseGetFile_Size(library, &size) && size > 0 && GnawRecord_At(library, 1, (DWORD)c, 0, &record) &&
             WaveTailStart_Take(library, size - 1, &start) &&
             FileSomeCopy_Tail(wav, library, first, last, start, &end) &&
             BaseFileWrite_BYTE(library, record + GNAW_SENT_WAVE1_AT, WavShift_Byte(pair, start, end), WAVE_PAIR_LEN);
    if (library != INVALID_HANDLE_VALUE) BaseFile_Close(library);
    if (wav != INVALID_HANDLE_VALUE) BaseFile_Close(wav);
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

int DeckSentXatTo_Vub(HDC dc, const char* path, const char* idxPath, const char* libPath, const char* wavPath,
                      int* converted, int* skipped) {
    *converted = *skipped = 0;
    DWORD lineCount = 0, lineLength = 0, lineStart = 0, waveSize = 0;
    if (!BaseFile_Exist(idxPath) || !Data_Form(libPath, 0, &lineCount, &lineLength, &lineStart))
        return FuncFail_Flag(0, "DeckSentXatTo_Vub");
    HANDLE wav = INVALID_HANDLE_VALUE;
    if (BaseFile_Exist(wavPath) && BaseFileOpen_READ(wavPath, &wav)) {
        BaseGetFile_Size(wav, &waveSize);
        BaseFile_Close(wav);
    }
    HANDLE idx = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0, start = 0;
    if (!BaseFileOpen_READ(idxPath, &idx) || !Data_Stru(idx, 0, &count, &length, &start) ||
        length < KEEP_DECK_WAVE_AT + WAVE_PAIR_LEN) {
        if (idx != INVALID_HANDLE_VALUE) BaseFile_Close(idx);
        return FuncFail_Flag(0, "DeckSentXatTo_Vub");
    }
    ProgressRow_Init(dc, count, 28);
    for (DWORD i = 0; i < count && *converted < KEEP_DECK_CARD_MOST; i++) {
        DeckCard card;
        DWORD at = 0;
        int c = *converted + 1;
        int ok = DataRecord_Offset(start, i, length, &at) && DeckCard_Read(idx, at, lineCount, waveSize, &card);
        // The box file may be in use by the index reader: the card's text
        // file is opened by the step itself.
        ok = ok && DeckSentXat_Cite(path, c, libPath, card.first, card.last - card.first + 1, card.english);
        if (ok && card.waveLast > 0 && !DeckSentXat_Wave(path, c, wavPath, card.waveFirst, card.waveLast)) {
            GnawFillRec_Num(path, "Sent", (DWORD)c - 1);
            ok = 0;
        }
        if (ok)
            (*converted)++;
        else
            (*skipped)++;
        ProgressRow_Draw(dc, i + 1);
    }
    BaseFile_Close(idx);
    ProgressRow_Clear(dc);
    return FuncFail_Flag(1, "DeckSentXatTo_Vub");
}

// The file name of the card box in folder (path: MAX_PATH bytes); 0 when
// the path would not fit.
static int KeepDeckBox_Path(const char* folder, const char* name, char* path) {
    int n = snprintf(path, MAX_PATH, "%s\\%s", folder, name);
    return n > 0 && n < MAX_PATH;
}

// The new library made whole: its two titles, the cards and their counts
// go into its ".new" file before it takes its name, so no stop leaves a
// library under its name with part of its content; a failed one is
// deleted. It keeps the stamp of a new file: the new-library stamp of
// menu row 8 would use up that row's lesson numbers.
static int KeepDeckLibrary_Make(HDC dc, const char* folder, const char* file, int n) {
    char path[MAX_PATH], fresh[MAX_PATH], title[40], idx[MAX_PATH], lib[MAX_PATH], wav[MAX_PATH];
    LinkCurr_Dir(path, "\\Sentence\\", file);
    snprintf(title, sizeof title, "(XAT Sentence Cardfile -%03d)", n);
    int converted = 0, skipped = 0;
    int made = KeepDeckBox_Path(folder, "SentCard.idx", idx) && KeepDeckBox_Path(folder, "SentCard.lib", lib) &&
               KeepDeckBox_Path(folder, "SentCard.wav", wav) && GnawCreateNew_Fresh(path, fresh);
    int ok = made && GnawGwjmBasePara_Save(fresh, "英文标题", title) &&
             GnawGwjmBasePara_Save(fresh, "中文标题", "（Xat卡片盒例句）") &&
             DeckSentXatTo_Vub(dc, fresh, idx, lib, wav, &converted, &skipped) && converted > 0 &&
             GnawCount_Look(fresh);
    if (made && !ok) FileExist_Delete(fresh);
    ok = ok && GnawFileNew_Replace(fresh, path);
    if (skipped > 0) {
        char text[80];
        snprintf(text, sizeof text, "转换了%d张卡片，%d张有误未转换。", converted, skipped);
        BaseMessage_Show("[提示]卡片盒导入", text);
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
