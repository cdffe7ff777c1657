// Word voices of the maintenance screen.
#include "screens/maintenance/keep_tone.h"

#include <cctype>
#include <initializer_list>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "frame/screen_slots.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/progress.h"
#include "library/gnaw_clip.h"
#include "library/gnaw_file.h"
#include "library/gnaw_word.h"
#include "library/gnaw_work.h"
#include "library/keep_word_idx.h"
#include "library/play_voice.h"
#include "library/talk_word.h"
#include "library/wave_file.h"
#include "records/loon_config.h"
#include "screens/maintenance/cram_owner.h"
#include "screens/maintenance/keep_deck.h"
#include "screens/maintenance/keep_menu.h"
#include "screens/maintenance/keep_para.h"
#include "screens/maintenance/keep_shell.h"

#define KEEP_TONE_DC_LEN 30
#define KEEP_TONE_YC_LEN 20

int KeepWordIdx_Seek(const char* idxPath, const char* word, DWORD* first, DWORD* last) {
    *first = *last = 0;
    char key[KEEP_WORD_IDX_KEY_LEN], record[KEEP_WORD_IDX_RANGE_AT + WAVE_PAIR_LEN + 1];
    KeepWordIdxKey_Make(word, key);
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0, start = 0;
    if (!BaseFile_Exist(idxPath)) return 1;
    int ok = BaseFileOpen_READ(idxPath, &file) && Data_Stru(file, 0, &count, &length, &start) &&
             length >= KEEP_WORD_IDX_RANGE_AT + WAVE_PAIR_LEN;
    DWORD lo = 1, hi = count;
    while (ok && count > 0) {
        DWORD mid = (lo + hi) / 2, at = 0;
        ok = DataRecord_Offset(start, mid - 1, length, &at) && BaseFileBYTE_Read(file, at, record, sizeof record - 1);
        if (!ok) break;
        int order = memcmp(key, record + 1, KEEP_WORD_IDX_KEY_LEN);
        if (order == 0) {
            WavShift_Int(record + KEEP_WORD_IDX_RANGE_AT, first, last);
            break;
        }
        if (lo == hi) break;
        if (mid == lo)
            lo = hi;
        else if (order > 0)
            lo = mid;
        else
            hi = mid;
    }
    if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    return FuncFail_Flag(ok, "KeepWordIdx_Seek");
}

// Where a kind's lookup finds a candidate: the set file holding it and the
// range (0, 0 when not found).
typedef int (*KeepToneFind)(const char* folder, const char* word, char* source, DWORD* first, DWORD* last);

static int KeepToneBass_Find(const char* folder, const char* word, char* source, DWORD* first, DWORD* last) {
    char idx[MAX_PATH], lower[KEEP_TONE_DC_LEN + 1];
    snprintf(idx, sizeof idx, "%s\\Word.idx", folder);
    snprintf(source, MAX_PATH, "%s\\Word.wav", folder);
    if (!KeepWordIdx_Seek(idx, word, first, last)) return 0;
    if (*last > *first && *first > 0) return 1;
    snprintf(lower, sizeof lower, "%s", word);
    lower[0] = (char)tolower((unsigned char)lower[0]);
    return strcmp(lower, word) == 0 || KeepWordIdx_Seek(idx, lower, first, last);
}

static int KeepToneVorn_Find(const char* folder, const char* word, char* source, DWORD* first, DWORD* last) {
    char spoken[TALK_TEXT_SIZE];
    *first = *last = 0;
    if (!TalkWordNumber_Turn(word, spoken)) snprintf(spoken, sizeof spoken, "%s", word);
    if (!isalpha((unsigned char)spoken[0])) return 1;
    snprintf(source, MAX_PATH, "%s\\XATVorn%c.wav", folder, toupper((unsigned char)spoken[0]));
    return TalkVornSiteBear_Take(source, spoken, first, last) || 1;
}

// The word record's fields: DC and YC decoded and cut, and whether its clip
// pair holds a clip of the library (GnawClipPair_Held): a word whose record
// points past the library's end has none and gets one.
static int KeepToneWord_Read(const char* path, DWORD n, char* dc, char* yc, int* held, GnawClipBlock* clip) {
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD at = 0, size = 0;
    char pair[WAVE_PAIR_LEN + 1];
    int ok = BaseFileOpen_READ(path, &file) && BaseGetFile_Size(file, &size) && GnawRecord_At(file, 0, n, 0, &at) &&
             BaseFileBYTE_Read(file, at + GNAW_WORD_DC_AT, dc, KEEP_TONE_DC_LEN) &&
             BaseFileBYTE_Read(file, at + GNAW_WORD_YC_AT, yc, KEEP_TONE_YC_LEN) &&
             BaseFileBYTE_Read(file, at + GNAW_WORD_WAVE_AT, pair, WAVE_PAIR_LEN);
    if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    if (!ok) return 0;
    dc[KEEP_TONE_DC_LEN] = yc[KEEP_TONE_YC_LEN] = 0;
    FieldSubtractWord_Decode(dc);
    FieldSubtractWord_Decode(yc);
    for (char* t : {dc, yc})
        for (size_t k = strlen(t); k > 0 && t[k - 1] == ' '; k--) t[k - 1] = 0;
    *held = GnawClipPair_Held(pair, size, clip);
    return 1;
}

// Appends the set's range to the library and records it in Word record n;
// *start and *end the clip's place in the library.
static int KeepToneClip_Copy(const char* path, DWORD n, const char* source, DWORD first, DWORD last, DWORD* start,
                             DWORD* end) {
    HANDLE set = INVALID_HANDLE_VALUE, library = INVALID_HANDLE_VALUE;
    DWORD size = 0, at = 0;
    char pair[WAVE_PAIR_LEN];
    int ok = BaseFileOpen_READ(source, &set) && BaseFileOpen_READ_WRITE(path, &library) &&
             BaseGetFile_Size(library, &size) && size > 0 && GnawRecord_At(library, 0, n, 0, &at) &&
             WaveTailStart_Take(library, size - 1, start) && FileSomeCopy_Tail(set, library, first, last, *start, end) &&
             BaseFileWrite_BYTE(library, at + GNAW_WORD_WAVE_AT, WavShift_Byte(pair, *start, *end), WAVE_PAIR_LEN);
    if (library != INVALID_HANDLE_VALUE) BaseFile_Close(library);
    if (set != INVALID_HANDLE_VALUE) BaseFile_Close(set);
    return ok;
}

// The library's words that have a clip: the clip of the first such record
// of each dictionary form, by the form in lower case.
typedef std::unordered_map<std::string, GnawClipBlock> KeepToneHeld;

static std::string KeepToneHeld_Key(const char* word) {
    std::string key = word;
    for (char& c : key) c = (char)tolower((unsigned char)c);
    return key;
}

static void KeepToneHeld_Add(KeepToneHeld* held, const char* dc, const GnawClipBlock& clip) {
    if (dc[0] != 0) held->emplace(KeepToneHeld_Key(dc), clip);
}

static int KeepToneHeld_Fill(const char* path, DWORD records, KeepToneHeld* held) {
    char dc[KEEP_TONE_DC_LEN + 1], yc[KEEP_TONE_YC_LEN + 1];
    for (DWORD n = 1; n <= records; n++) {
        int has = 0;
        GnawClipBlock clip;
        if (!KeepToneWord_Read(path, n, dc, yc, &has, &clip)) return 0;
        if (has) KeepToneHeld_Add(held, dc, clip);
    }
    return 1;
}

// The clip of the first record whose dictionary form is word, ignoring
// case; (0, 0) when no record of it has one.
static int KeepGnawIsSame_Word(const KeepToneHeld& held, const char* word, DWORD* first, DWORD* last) {
    auto found = held.find(KeepToneHeld_Key(word));
    *first = found == held.end() ? 0 : found->second.first;
    *last = found == held.end() ? 0 : found->second.second;
    return 1;
}

static int KeepToneAll_Copy(HDC dc, const char* file, const char* folder, KeepToneFind find, int* count) {
    *count = 0;
    char path[MAX_PATH], dcText[KEEP_TONE_DC_LEN + 1], yc[KEEP_TONE_YC_LEN + 1], source[MAX_PATH];
    LinkCurr_Dir(path, "\\Sentence\\", file);
    DWORD records = 0;
    KeepToneHeld held;
    if (!BaseFile_Exist(path) || !GnawReadRec_Num(path, "Word", &records) || !KeepToneHeld_Fill(path, records, &held))
        return 0;
    // Every clip and the records that name it go in together: a stop
    // half-way leaves the library as it was, and a screen watching the
    // library takes the writes for the program's own.
    if (!BaseFileTrans_Begin(path)) return 0;
    ProgressRow_Init(dc, records, 28);
    int ok = 1, copied = 0;
    for (DWORD n = 1; ok && n <= records; n++) {
        ProgressRow_Draw(dc, n);
        int has = 0;
        GnawClipBlock clip;
        ok = KeepToneWord_Read(path, n, dcText, yc, &has, &clip);
        if (!ok || has) continue;
        // The dictionary form first, then the word as written.
        for (const char* candidate : {(const char*)dcText, (const char*)yc}) {
            if (candidate[0] == 0) continue;
            DWORD a = 0, b = 0;
            // One clip speaks for every record of the same word.
            KeepGnawIsSame_Word(held, candidate, &a, &b);
            if (a > 0) break;
            source[0] = 0;
            if (!find(folder, candidate, source, &a, &b) || a == 0 || b <= a) continue;
            // A set that cannot be read ends the loop.
            DWORD end = 0;
            ok = KeepToneClip_Copy(path, n, source, a, b, &a, &end);
            if (ok) {
                copied++;
                KeepToneHeld_Add(&held, dcText, GnawClipBlock(a, end));
            }
            break;
        }
    }
    ProgressRow_Clear(dc);
    if (ok) {
        ok = BaseFileTrans_Commit(path);
    } else {
        BaseFileTrans_Abort(path);
    }
    if (ok) *count = copied;
    KeepFilePath_Show(dc);
    return ok;
}

int KeepGnawWordVorn_Wave(HDC dc, const char* file, const char* folder, int* count) {
    char container[MAX_PATH];
    snprintf(container, sizeof container, "%s\\XATVornA.wav", folder);
    *count = 0;
    int ok = BaseFile_Exist(container) && KeepToneAll_Copy(dc, file, folder, KeepToneVorn_Find, count);
    return FuncFail_Flag(ok, "KeepGnawWordVorn_Wave");
}

int KeepGnawWordBass_Wave(HDC dc, const char* file, const char* folder, int* count) {
    char idx[MAX_PATH], wav[MAX_PATH];
    snprintf(idx, sizeof idx, "%s\\Word.idx", folder);
    snprintf(wav, sizeof wav, "%s\\Word.wav", folder);
    *count = 0;
    int ok = BaseFile_Exist(idx) && BaseFile_Exist(wav) && KeepToneAll_Copy(dc, file, folder, KeepToneBass_Find, count);
    return FuncFail_Flag(ok, "KeepGnawWordBass_Wave");
}

static int KeepMenuTone_Run(HWND wnd, HDC dc) {
    char proposal[MAX_PATH], typed[sizeof gShareText], folder[MAX_PATH];
    TalkWordWavePath_Take(proposal);
    int result = 2, kind = 0;
    if (!ToneWin_Start(wnd, proposal, &result) || result != 1 || gShareText[0] == 0) return 0;
    UpdateWindow(wnd);
    snprintf(typed, sizeof typed, "%s", gShareText);
    if (!KeepDeckFolder_Take(typed, folder) || !TalkWordWaveKind_Take(folder, &kind)) {
        BaseMessage_Show("[Lexamo]错误信息", "未找到完整的单词语音库文件。");
        return 0;
    }
    // The clips go over the library's last byte: one changed while the
    // folder was asked for gets none of them.
    if (!KeepGnawAsked_Sure(dc)) return 0;
    LoonConfig_Save("[词音路径]", typed);
    int count = 0;
    GnawWaitCursor_Show();
    int ok = kind == TALK_SET_VORN ? KeepGnawWordVorn_Wave(dc, gScreenGnawFile, folder, &count)
                                   : KeepGnawWordBass_Wave(dc, gScreenGnawFile, folder, &count);
    GnawArrowCursor_Show();
    PlayBack_Voice("VubEnd.wav");
    char text[64];
    snprintf(text, sizeof text, "拷贝了%d个单词的语音到句库。", count);
    BaseMessage_Show("[Lexamo]提示信息", text);
    return ok;
}

int KeepMenuPushTone_Echo(HWND wnd, HDC dc, int index) {
    KeepPushValid_Set(dc, index, 0);
    int ok = KeepMenuTone_Run(wnd, dc);
    KeepPushMenu_Restore(dc, index);
    return FuncFail_Flag(ok, "KeepMenuPushTone_Echo");
}
