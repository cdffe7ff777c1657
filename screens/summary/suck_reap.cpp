// The word-audio harvesting panel of the word summary screen.
#include "screens/summary/suck_reap.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_edit.h"
#include "core/file/data_table.h"
#include "core/ui/dupe_font.h"
#include "core/field_scram.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/ui/progress.h"
#include "frame/body_look.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "library/gnaw_clip.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_word.h"
#include "library/gnaw_work.h"
#include "library/play_clip.h"
#include "library/play_voice.h"
#include "library/wave_file.h"
#include "platform/win.h"
#include "screens/dictation/veer_temp.h"
#include "screens/maintenance/wave_window.h"
#include "screens/summary/mass_gnaw.h"
#include "screens/summary/mass_pile.h"
#include "screens/summary/mass_rank.h"
#include "screens/summary/mass_shell.h"
#include "screens/summary/mass_tape.h"
#include "screens/summary/mass_temp.h"
#include "screens/summary/mass_word.h"
#include "screens/summary/suck_auto.h"

#define SUCK_PUSH_SIFT 15
#define SUCK_PUSH_TINT 16
#define SUCK_TINT_BARS 30
#define SUCK_INK RGB(0, 0, 0)

// ---------------------------------------------------------------------------
// The word list in memory

// Every record of "MassWord.tmp"; 0 when it is missing.
static int SuckWords_Load(std::string* words) { return MassTemp_Load(MASS_WORD_NAME, MASS_WORD_RECORD_LEN, words); }

static size_t SuckWords_Count(const std::string& words) { return words.size() / MASS_WORD_RECORD_LEN; }

static char SuckWord_Mark(const std::string& words, size_t i, int at) { return words[i * MASS_WORD_RECORD_LEN + at]; }

// Sets mark at of every word whose mark test is 'Y' to value; 1 when any changed.
static int SuckWords_Mark(std::string* words, int test, int at, char value) {
    int changed = 0;
    for (size_t i = 0; i < SuckWords_Count(*words); i++) {
        char& mark = (*words)[i * MASS_WORD_RECORD_LEN + at];
        if (SuckWord_Mark(*words, i, test) != 'Y' || mark == value) continue;
        mark = value;
        changed = 1;
    }
    return changed;
}

// The record of the word in visible row (0 to 12), when that row holds one.
static int SuckRow_Record(int row, char* record) {
    int item = gListTwoTop + row;
    return row >= 0 && row < MASS_WORD_ROWS && item >= 0 && item < gListTwoCount && MassWordRecord_Read(item, record);
}

// ---------------------------------------------------------------------------
// Looks

static void SuckSprite_Draw(HDC dc, int index, int left, int top, int width, int height) {
    const InclusiveRect& r = gScreenPush[index].Rect;
    MassSprite_Draw(dc, r.left, r.top, left, top, left + width - 1, top + height - 1);
}

void MassSuckPushAuto_Show(HDC dc, int up) {
    ScreenPush& p = gScreenPush[MASS_PUSH_SUCK];
    p.Up = up;
    // Undrawn until the panel has been opened: at the screen's start the
    // button is neither shown nor pressable.
    if (!gWaveOpen && !p.Enabled) return;
    int dy = !p.Enabled ? 66 : !up ? 33 : 0;
    SuckSprite_Draw(dc, MASS_PUSH_SUCK, 317, 2 + dy, 57, 32);
}

// Sift (left 70) and tint (left 121): their closed look after the editor
// closed, nothing before the panel was first opened.
static void SuckSmallPush_Show(HDC dc, int index, int left, int up) {
    ScreenPush& p = gScreenPush[index];
    p.Up = up;
    int dy;
    if (gWaveOpen)
        dy = !p.Enabled ? 38 : !up ? 19 : 0;
    else if (gScreenPush[MASS_PUSH_SUCK].Enabled)
        dy = 57;
    else
        return;
    SuckSprite_Draw(dc, index, left, 162 + dy, 50, 18);
}

void MassSuckPushSift_Show(HDC dc, int up) { SuckSmallPush_Show(dc, SUCK_PUSH_SIFT, 70, up); }

void MassSuckPushTint_Show(HDC dc, int up) { SuckSmallPush_Show(dc, SUCK_PUSH_TINT, 121, up); }

void MassSuckPush_Suck(HDC dc, int row, int up) {
    if (row < 0 || row >= MASS_WORD_ROWS) return;
    ScreenPush& p = gScreenPush[MASS_PUSH_ROW + row];
    p.Up = up;
    char record[MASS_WORD_RECORD_LEN + 1];
    if (!gWaveOpen || !SuckRow_Record(row, record)) {
        p.On = p.Enabled = 0;
        return;
    }
    p.On = record[MASS_WORD_KY_AT] == 'Y';
    p.Enabled = p.On || gWaveDragReady;
    int dx = !p.On ? 38 : record[MASS_WORD_YY_AT] != 'Y' ? 19 : 0;
    if (gListTwoTop + row == gListTwoCurr) dx += 57;
    int dy = !p.Enabled ? 0 : (gWaveDragReady ? 38 : 0) + (!up ? 19 : 0);
    SuckSprite_Draw(dc, MASS_PUSH_ROW + row, 375 + dx, 113 + dy, 18, 18);
}

void MassSuckPush_Show(HDC dc, int index, int up) {
    if (index == MASS_PUSH_SUCK)
        MassSuckPushAuto_Show(dc, up);
    else if (index == SUCK_PUSH_SIFT)
        MassSuckPushSift_Show(dc, up);
    else if (index == SUCK_PUSH_TINT)
        MassSuckPushTint_Show(dc, up);
    else if (index >= MASS_PUSH_ROW && index < MASS_PUSH_ROW + MASS_WORD_ROWS)
        MassSuckPush_Suck(dc, index - MASS_PUSH_ROW, up);
}

void SuckInfo_Show(HDC dc) {
    QivCurrBack_Restore(dc, 220, 559, 260, 575);
    std::string words;
    if (!gWaveOpen || gListTwoCount <= 0 || !SuckWords_Load(&words)) return;
    int bare = 0;
    for (size_t i = 0; i < SuckWords_Count(words); i++) bare += SuckWord_Mark(words, i, MASS_WORD_YY_AT) != 'Y';
    char text[16];
    snprintf(text, sizeof text, "%d", bare);
    DupeSystem16Text_Out(dc, 260 - DupeSystem16Text_Width(dc, text), 560, text, SUCK_INK);
}

// Sets Enabled of a panel button and draws it.
static void SuckPush_Set(HDC dc, int index, int enabled) {
    gScreenPush[index].Enabled = enabled;
    MassSuckPush_Show(dc, index, 1);
}

// ---------------------------------------------------------------------------
// The ticked library

int SuckGnawPick_Single(char* name) {
    name[0] = 0;
    std::string rows;
    if (!MassTemp_Load(MASS_GNAW_NAME, MASS_GNAW_RECORD_LEN, &rows)) return 0;
    int ticked = 0;
    for (size_t at = 0; at + MASS_GNAW_RECORD_LEN <= rows.size(); at += MASS_GNAW_RECORD_LEN) {
        if (rows[at + MASS_GNAW_XD_AT] != 'Y') continue;
        if (++ticked == 1) MassField_Take(rows.data() + at, MASS_GNAW_JK_AT, 12, name);
    }
    if (ticked != 1) name[0] = 0;
    return ticked == 1 && name[0] != 0;
}

// The path of the one ticked library of a current word list whose file
// exists (MAX_PATH bytes).
static int SuckGnawSingle_Path(char* path) {
    char name[16];
    path[0] = 0;
    return !gMassPileStale && SuckGnawPick_Single(name) && MassGnaw_Path(name, path) && BaseFile_Exist(path);
}

int SuckTint_Valid() {
    char path[MAX_PATH];
    std::string words;
    if (!SuckGnawSingle_Path(path) || !SuckWords_Load(&words)) return 0;
    for (size_t i = 0; i < SuckWords_Count(words); i++)
        if (SuckWord_Mark(words, i, MASS_WORD_YY_AT) != 'Y' && SuckWord_Mark(words, i, MASS_WORD_KY_AT) == 'Y') return 1;
    return 0;
}

static void SuckTint_Renew(HDC dc) { SuckPush_Set(dc, SUCK_PUSH_TINT, SuckTint_Valid()); }

// ---------------------------------------------------------------------------
// Opening and closing

int SuckAutoPush_Echo(HWND wnd, HDC dc) {
    if (gWaveOpen) return 0;
    SuckPush_Set(dc, MASS_PUSH_SUCK, 0);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_WAIT)));
    int ok = SuckAutoCreate_File() && SuckAutoSeek_Fill();
    gScreenPush[SUCK_PUSH_TINT].Enabled = SuckTint_Valid();
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    // Beside the word list: its right edge less 78, its top plus 120.
    ok = Wave_Start(wnd, gListTwoArea.right - 78, gListTwoArea.top + 120) && ok;
    MassSuckPushAuto_Show(dc, 1);
    MassWordList_Show(dc, 0);
    SuckInfo_Show(dc);
    SuckSiftPushSet_Valid(dc);
    MassSuckPushTint_Show(dc, 1);
    return FuncFail_Flag(ok, "SuckAutoPush_Echo");
}

// 202: the editor closed.
static void SuckPanel_Close(HDC dc) {
    MassWordList_Show(dc, 0);
    SuckPush_Set(dc, MASS_PUSH_SUCK, 1);
    SuckInfo_Show(dc);
    SuckPush_Set(dc, SUCK_PUSH_SIFT, 0);
    SuckPush_Set(dc, SUCK_PUSH_TINT, 0);
    for (int r = 0; r < MASS_WORD_ROWS; r++) gScreenPush[MASS_PUSH_ROW + r].On = gScreenPush[MASS_PUSH_ROW + r].Enabled = 0;
}

int MassSuck_Command(HWND wnd, HDC dc, int id) {
    if (id == WAVE_CLOSED_NOTICE) {
        SuckPanel_Close(dc);
        return 1;
    }
    if (id == WAVE_READY_NOTICE) {
        MassWordList_Show(dc, 0);
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The row buttons

int SuckAutoPlay_Wave(int row) {
    char record[MASS_WORD_RECORD_LEN + 1], word[32], path[MAX_PATH];
    if (!gWaveOpen || gWaveDragReady || !SuckRow_Record(row, record)) return 0;
    MassField_Take(record, MASS_WORD_DC_AT, 30, word);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!SuckAuto_Path(path)[0] || !BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file))
        return FuncFail_Flag(0, "SuckAutoPlay_Wave");
    DWORD start = 0, end = 0, size = 0;
    int held = SuckAutoWord_Find(file, word, &start, &end);
    int ok = BaseGetFile_Size(file, &size);
    BaseFile_Close(file);
    // A word without a stored clip plays nothing; a position outside the
    // store is not played.
    if (!held || (start == 0 && end == 0)) return 0;
    ok = ok && SuckAutoWave_Sure(start, end, size) && PlayClipSome_Start(path, start, end, PLAY_KIND_WORD);
    return FuncFail_Flag(ok, "SuckAutoPlay_Wave");
}

int SuckWaveReap_Drag(HWND wnd, HDC dc, int row) {
    char record[MASS_WORD_RECORD_LEN + 1], word[32];
    if (!gWaveOpen || !gWaveDragReady || !SuckRow_Record(row, record)) return 0;
    MassField_Take(record, MASS_WORD_DC_AT, 30, word);
    if (!SuckAutoWordWave_Save(word)) return FuncFail_Flag(0, "SuckWaveReap_Drag");
    record[MASS_WORD_KY_AT] = 'Y';
    int ok = MassTemp_Rewrite(MASS_WORD_NAME, MASS_WORD_RECORD_LEN, (DWORD)(gListTwoTop + row),
                              std::string(record, MASS_WORD_RECORD_LEN));
    MassSuckPush_Suck(dc, row, 1);
    SuckTint_Renew(dc);
    return FuncFail_Flag(ok, "SuckWaveReap_Drag");
}

// ---------------------------------------------------------------------------
// Sift

int SuckSiftPushSet_Valid(HDC dc) {
    std::string words;
    int any = 0;
    if (SuckWords_Load(&words))
        for (size_t i = 0; !any && i < SuckWords_Count(words); i++) any = SuckWord_Mark(words, i, MASS_WORD_KY_AT) == 'Y';
    SuckPush_Set(dc, SUCK_PUSH_SIFT, any);
    return any;
}

int SuckSift_Execute(HDC dc) {
    std::string words;
    char path[MAX_PATH];
    if (!SuckWords_Load(&words) || !VeerTemp_Path(MASS_WORD_NAME, path)) return FuncFail_Flag(0, "SuckSift_Execute");
    if (!SuckWords_Mark(&words, MASS_WORD_KY_AT, 0, '*')) return 1;
    DWORD count = 0;
    int ok = MassTemp_Rewrite(MASS_WORD_NAME, MASS_WORD_RECORD_LEN, 0, words) && Data_Pack(path, 0) &&
             DataReadRec_Num(path, 0, &count);
    gListTwoCount = ok ? (int)count : 0;
    gListTwoTop = gListTwoCurr = 0;
    ListScrollTopTwo_Set();
    MassWordList_Show(dc, 1);
    MassWordCount_Show(dc);
    SuckInfo_Show(dc);
    MassWordCurr_Change(dc, 0);
    SuckSiftPushSet_Valid(dc);
    return FuncFail_Flag(ok, "SuckSift_Execute");
}

// ---------------------------------------------------------------------------
// Tint

// The library marks YY after the ticked library's word voices changed:
// value for every word whose mark test is 'Y'; the rows, the count and
// the tint button drawn again.
static int SuckGnawMarks_Renew(HDC dc, int test, char value) {
    std::string words;
    int ok = SuckWords_Load(&words);
    if (ok && SuckWords_Mark(&words, test, MASS_WORD_YY_AT, value))
        ok = MassTemp_Rewrite(MASS_WORD_NAME, MASS_WORD_RECORD_LEN, 0, words);
    MassWordList_Show(dc, 0);
    SuckInfo_Show(dc);
    SuckTint_Renew(dc);
    return ok;
}

// The stored clip of the word in the open store that a library can take.
static int SuckStore_Clip(HANDLE store, DWORD storeSize, const char* word, DWORD* start, DWORD* end) {
    return SuckAutoWord_Find(store, word, start, end) && SuckAutoWave_Sure(*start, *end, storeSize);
}

// Every word record of the open library that the store holds gets the
// store's clip appended; *changed counts them, *dust grows by the clips
// they had that no record uses any more: a clip several of them shared
// counted once, and not at all while a record the store lacks keeps it.
static int SuckTint_Write(HDC dc, HANDLE gnaw, HANDLE store, long* dust, int* changed) {
    DWORD records = 0, length = 0, storeSize = 0, size = 0, oldSize = 0;
    GnawStruData_Take(gnaw, "Word", &records, &length);
    int ok = length != 0 && BaseGetFile_Size(store, &storeSize) && BaseGetFile_Size(gnaw, &oldSize);
    GnawClipBlocks gone, kept;
    ProgressRow_Init(dc, records, SUCK_TINT_BARS);
    for (DWORD n = 1; ok && n <= records; n++) {
        ProgressRow_Draw(dc, n);
        DWORD at = 0, start = 0, end = 0, last = 0;
        char word[GNAW_WORD_TEXT_LEN + 1], pair[WAVE_PAIR_LEN + 1];
        ok = GnawRecord_At(gnaw, 0, n, 0, &at) && BaseFileBYTE_Read(gnaw, at + GNAW_WORD_DC_AT, word, GNAW_WORD_TEXT_LEN) &&
             BaseFileBYTE_Read(gnaw, at + GNAW_WORD_WAVE_AT, pair, WAVE_PAIR_LEN) && BaseGetFile_Size(gnaw, &size);
        if (!ok) break;
        word[GNAW_WORD_TEXT_LEN] = 0;
        FieldSubtractWord_Decode(word);
        if (!SuckStore_Clip(store, storeSize, word, &start, &end)) {
            GnawClipPair_Note(pair, oldSize, &kept);
            continue;
        }
        GnawClipPair_Note(pair, oldSize, &gone);
        ok = FileSomeCopy_Tail(store, gnaw, start, end, size - 1, &last) &&
             BaseFileWrite_BYTE(gnaw, at + GNAW_WORD_WAVE_AT, WavShift_Byte(pair, size - 1, last), WAVE_PAIR_LEN);
        if (ok) (*changed)++;
    }
    *dust += GnawClipFreed_Count(gone, kept);
    return ok;
}

// Writes the stored clips into the library as one transaction; *changed
// records took one.
static int SuckTint_Gnaw(HDC dc, const char* gnawPath, const char* storePath, int* changed) {
    long dust = 0;
    GnawDustSize_Read(gnawPath, &dust);
    if (!BaseFileTrans_Begin(gnawPath)) return 0;
    HANDLE gnaw = INVALID_HANDLE_VALUE, store = INVALID_HANDLE_VALUE;
    int ok = BaseFileOpen_READ_WRITE(gnawPath, &gnaw);
    if (ok && !BaseFileOpen_READ(storePath, &store)) ok = 0;
    if (ok) ok = SuckTint_Write(dc, gnaw, store, &dust, changed);
    if (store != INVALID_HANDLE_VALUE) BaseFile_Close(store);
    if (gnaw != INVALID_HANDLE_VALUE) BaseFile_Close(gnaw);
    ProgressRow_Clear(dc);
    ok = ok && (*changed == 0 || GnawDustSize_Save(gnawPath, dust));
    if (ok) return BaseFileTrans_Commit(gnawPath);
    BaseFileTrans_Abort(gnawPath);
    return 0;
}

int SuckTint_Execute(HDC dc) {
    char gnawPath[MAX_PATH], storePath[MAX_PATH], wordPath[MAX_PATH];
    if (!SuckGnawSingle_Path(gnawPath) || !SuckAuto_Path(storePath)[0] || !BaseFile_Exist(storePath) ||
        !VeerTemp_Path(MASS_WORD_NAME, wordPath) || !BaseFile_Exist(wordPath))
        return 0;
    // The clips go over the library's last byte, and their places are the
    // word list's, gathered from the library as the summary found it.
    if (!BodyLookPile_Sure(gnawPath, "词音没有写入")) return FuncFail_Flag(0, "SuckTint_Execute");
    int changed = 0;
    int ok = SuckTint_Gnaw(dc, gnawPath, storePath, &changed);
    MassRankSentInfo_Show(dc);
    if (!ok || changed == 0) return FuncFail_Flag(ok, "SuckTint_Execute");
    PlayBack_Voice("VubCard.wav");
    return FuncFail_Flag(SuckGnawMarks_Renew(dc, MASS_WORD_KY_AT, 'Y'), "SuckTint_Execute");
}

// ---------------------------------------------------------------------------
// Keys

// The number's width follows the digits of the word count.
static int SuckNumber_Width(size_t count) {
    int width = 1;
    for (size_t limit = 10; count >= limit && width < 5; limit *= 10) width++;
    return width;
}

int SuckWordTo_Text() {
    std::string words;
    if (!gWaveOpen || gListTwoCount <= 0 || !SuckWords_Load(&words) || words.empty()) return 0;
    size_t count = SuckWords_Count(words);
    int width = SuckNumber_Width(count);
    std::string text;
    for (size_t i = 0; i < count; i++) {
        char word[32], line[64];
        MassField_Take(words.data() + i * MASS_WORD_RECORD_LEN, MASS_WORD_DC_AT, 30, word);
        snprintf(line, sizeof line, "%*ld    %s\r\n", width, (long)i + 1, word);
        text += line;
    }
    // Written whole in "\Temp\", then put in place.
    char fresh[MAX_PATH] = "", path[MAX_PATH] = "";
    int ok = VeerTemp_Path("WordList.new", fresh) && LinkCurr_Dir(path, "\\User\\", SUCK_WORD_LIST_NAME)[0] &&
             MassText_Save("WordList.new", text) && GnawFileNew_Replace(fresh, path);
    if (!ok) {
        FileExist_Delete(fresh);
        BaseStoreFail_Say("[提示]单词列表没有输出", path);
        return FuncFail_Flag(0, "SuckWordTo_Text");
    }
    if (count > SUCK_WORD_LIST_BOX_FROM) {
        std::string said = std::string("文件：") + path;
        BaseMessage_Show("[提示]当前单词列表已输出成文本", said.c_str());
    } else {
        BaseTextOut_NOTEPAD(path);
    }
    return FuncFail_Flag(1, "SuckWordTo_Text");
}

int SuckSkipFirst_None(HDC dc) {
    std::string words;
    if (!SuckWords_Load(&words)) return 0;
    for (size_t i = 0; i < SuckWords_Count(words) && (int)i < gListTwoCount; i++)
        if (SuckWord_Mark(words, i, MASS_WORD_KY_AT) == 'N') return MassWordCurr_Move(dc, (int)i, -1);
    return 0;
}

int SuckGnawWordWave_Zap(HDC dc) {
    char path[MAX_PATH];
    if (!SuckGnawSingle_Path(path)) return 0;
    // A library cut or changed since the summary is not asked about; one
    // changed while the question is open is looked at again before its
    // clips are cleared, after the run's library (replaced, changed, cut or
    // removed: the look's box alone, the run over).
    if (!BodyLookPile_Sure(path, "词音没有删除")) return FuncFail_Flag(0, "SuckGnawWordWave_Zap");
    if (!BaseMessageYesNo_Ask("[提示]即将删除句库的单词读音", "真的要删除本句库的全部词音？")) return 0;
    if (!BodyLook_Held()) return 0;
    if (!BodyLookPile_Sure(path, "词音没有删除")) return FuncFail_Flag(0, "SuckGnawWordWave_Zap");
    uint32_t cleared = 0;
    int ok = GnawDeleteWord_Wave(path, &cleared);
    if (!ok || cleared == 0) return FuncFail_Flag(ok, "SuckGnawWordWave_Zap");
    PlayBack_Voice("VubDel.wav");
    return FuncFail_Flag(SuckGnawMarks_Renew(dc, MASS_WORD_YY_AT, 'N'), "SuckGnawWordWave_Zap");
}

int MassSuck_Key(HWND wnd, HDC dc, int key, int down) {
    if (down) return 0;
    int ctrl = !gBaseCtrlUp;
    if (ctrl && key == 'P') return SuckWordTo_Text();
    if (ctrl && key == VK_DELETE) return SuckGnawWordWave_Zap(dc);
    if (key == VK_F2) return SuckSkipFirst_None(dc);
    return 0;
}

int MassSuckPush_Echo(HWND wnd, HDC dc, int index) {
    if (index == MASS_PUSH_SUCK) return SuckAutoPush_Echo(wnd, dc);
    if (index == SUCK_PUSH_SIFT) return SuckSift_Execute(dc);
    if (index == SUCK_PUSH_TINT) return SuckTint_Execute(dc);
    if (index < MASS_PUSH_ROW || index >= MASS_PUSH_ROW + MASS_WORD_ROWS) return 0;
    int row = index - MASS_PUSH_ROW;
    return gWaveDragReady ? SuckWaveReap_Drag(wnd, dc, row) : SuckAutoPlay_Wave(row);
}
