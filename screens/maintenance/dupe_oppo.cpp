// Word correspondence of an edited sentence.
#include "screens/maintenance/dupe_oppo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "frame/screen_slots.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/field_scram.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "core/word_split.h"
#include "library/gnaw_file.h"
#include "library/gnaw_word.h"
#include "screens/dictation/veer_temp.h"
#include "screens/maintenance/dupe_window.h"

#define DUPE_OPPO_WORD_MOST 300
#define DUPE_OPPO_WORD_LEN 20

// ---------------------------------------------------------------------------
// The similarity of two words

// A copy of the word without blanks at either end; word holds
// DUPE_OPPO_WORD_MOST + 1 bytes.
static void DupeOppoWord_Trim(const char* source, char* word) {
    strncpy(word, source, DUPE_OPPO_WORD_MOST);
    word[DUPE_OPPO_WORD_MOST] = 0;
    TextTailBlank_Cut(word);
    TextHeadBlank_Cut(word);
}

int DupeOppoWord_Like(const char* first, const char* second, int* like) {
    char a[DUPE_OPPO_WORD_MOST + 1], b[DUPE_OPPO_WORD_MOST + 1];
    DupeOppoWord_Trim(first, a);
    DupeOppoWord_Trim(second, b);
    *like = 100;
    if (strcasecmp(a, b) == 0) return 1;
    // x is the longer word, the first when both are as long.
    char* x = strlen(a) >= strlen(b) ? a : b;
    const char* y = x == a ? b : a;
    int lx = (int)strlen(x), ly = (int)strlen(y);
    int count = 0;
    if (lx == ly) {
        // A letter counts where it stands, or one place off (a swap).
        for (int k = 0; k < lx; k++)
            if (x[k] == y[k] || (k < lx - 1 && x[k] == y[k + 1]) || (k > 0 && x[k] == y[k - 1])) count++;
    } else {
        // The surplus of the longer word is taken out once, where the two
        // first differ, and the rest compared place by place.
        int k = 0;
        while (k < ly && x[k] == y[k]) k++;
        if (k < ly) memmove(x + k, x + k + (lx - ly), strlen(x + k + (lx - ly)) + 1);
        for (k = 0; k < ly; k++)
            if (x[k] == y[k]) count++;
    }
    int score = count * 100 / lx;
    *like = score < 0 ? 0 : score > 100 ? 100 : score;
    return 1;
}

// ---------------------------------------------------------------------------
// The table, read and written whole

struct DupeOppoRow {
    char bytes[DUPE_OPPO_RECORD_LEN + 1];
};

static DupeOppoRow gDupeOppoRow[DUPE_OPPO_ROWS];
// 1 once a step of the study could not write its rows: the table then
// cannot be trusted to move any record.
static int gDupeOppoWriteFail = 0;

static const DataCharField kDupeOppoField[] = {
    {"CY", 1},   {"YCS", 2},  {"YDC", 20}, {"KCY", 1}, {"YTZ", 22},
    {"XTZ", 22}, {"XCS", 2},  {"XDC", 20}, {"XG", 3},  {"YY", 1},
};

static int DupeOppoRows_Load() {
    VeerTable table;
    if (!VeerTemp_Open(DUPE_OPPO_NAME, 0, DUPE_OPPO_RECORD_LEN, &table)) return 0;
    int ok = table.count == DUPE_OPPO_ROWS;
    for (DWORD i = 0; ok && i < DUPE_OPPO_ROWS; i++) ok = VeerTempRecord_Read(&table, i, gDupeOppoRow[i].bytes);
    VeerTemp_Close(&table);
    return ok;
}

// The rows in one write (a table of exactly DUPE_OPPO_ROWS records).
static int DupeOppoRows_Write(VeerTable* table) {
    static char run[DUPE_OPPO_ROWS * DUPE_OPPO_RECORD_LEN];
    for (int i = 0; i < DUPE_OPPO_ROWS; i++)
        memcpy(run + i * DUPE_OPPO_RECORD_LEN, gDupeOppoRow[i].bytes, DUPE_OPPO_RECORD_LEN);
    return BaseFileWrite_BYTE(table->file, table->start, run, sizeof run);
}

static int DupeOppoRows_Save() {
    VeerTable table;
    int ok = VeerTemp_Open(DUPE_OPPO_NAME, 1, DUPE_OPPO_RECORD_LEN, &table) && table.count == DUPE_OPPO_ROWS &&
             DupeOppoRows_Write(&table);
    VeerTemp_Close(&table);
    if (!ok) gDupeOppoWriteFail = 1;
    return ok;
}

// The field of row i at at, width bytes, trailing blanks kept.
static char* DupeOppoField(int i, int at) { return gDupeOppoRow[i].bytes + at; }

// The word part of a 22-byte place (after its "%2d"), trimmed (word: 21 bytes).
static char* DupeOppoPlace_Word(const char* place, char* word) {
    memcpy(word, place + 2, DUPE_OPPO_WORD_LEN);
    word[DUPE_OPPO_WORD_LEN] = 0;
    return TextTailBlank_Cut(word);
}

// The position of a 22-byte place; -1 when blank.
static int DupeOppoPlace_Position(const char* place) {
    if (place[0] == ' ' && place[1] == ' ') return -1;
    return (place[0] == ' ' ? 0 : (place[0] - '0') * 10) + (place[1] - '0');
}

int DupeOppo_Create() {
    gDupeOppoWriteFail = 0;
    for (DupeOppoRow& row : gDupeOppoRow) {
        memset(row.bytes, ' ', DUPE_OPPO_RECORD_LEN);
        row.bytes[DUPE_OPPO_RECORD_LEN] = 0;
    }
    VeerTable table;
    int ok = VeerTemp_Create(DUPE_OPPO_NAME, kDupeOppoField, 10) &&
             VeerTemp_Open(DUPE_OPPO_NAME, 1, DUPE_OPPO_RECORD_LEN, &table);
    if (ok) {
        ok = DupeOppoRows_Write(&table) && VeerTempCount_Save(&table, DUPE_OPPO_ROWS);
        VeerTemp_Close(&table);
    }
    return FuncFail_Flag(ok, "DupeOppo_Create");
}

int DupeOppoCite_Word(int which, int* count) {
    *count = 0;
    char text[DUPE_TEXT_LEN + 1];
    if ((which != 1 && which != 2) || !DupeTempText_Take(which, 0, text) || !DupeOppoRows_Load())
        return FuncFail_Flag(0, "DupeOppoCite_Word");
    WordSplitEntry entries[WORD_SPLIT_MOST];
    int words = 0;
    HDC dc = GetDC(nullptr);
    WordSplit_Take(dc, text, entries, &words, "Roman24");
    ReleaseDC(nullptr, dc);
    for (int i = 0; i < words && i < DUPE_OPPO_ROWS; i++) {
        char place[DUPE_OPPO_PLACE_LEN + 8];
        snprintf(place, sizeof place, "%2d%.*s", i, (int)entries[i].length, text + entries[i].offset);
        TextBlankTo_Len(place, DUPE_OPPO_PLACE_LEN);
        memcpy(DupeOppoField(i, which == 1 ? DUPE_OPPO_YCS_AT : DUPE_OPPO_XCS_AT), place, DUPE_OPPO_PLACE_LEN);
    }
    *count = words;
    return FuncFail_Flag(DupeOppoRows_Save(), "DupeOppoCite_Word");
}

// ---------------------------------------------------------------------------
// The sentence's word records

struct DupeOppoWord {
    DWORD n;  // record number from 1
    int place;
    char orig[DUPE_OPPO_WORD_LEN + 1];
};

// The word records of sentence s: their numbers, places and written forms
// (words: GNAW_WORD_ROOM is far more than one sentence holds; at most 100
// are taken).
static int DupeOppoWords_Read(HANDLE file, int s, DupeOppoWord* words, int* count, DWORD* first) {
    *count = 0;
    *first = 0;
    DWORD total = 0, length = 0;
    GnawStruData_Take(file, "Word", &total, &length);
    if (length == 0) return 0;
    char record[GNAW_WORD_RECORD_LEN + 1];
    for (DWORD n = 1; n <= total; n++) {
        DWORD at = 0;
        if (!GnawRecord_At(file, 0, n, 0, &at) || !BaseFileBYTE_Read(file, at, record, GNAW_WORD_RECORD_LEN))
            return 0;
        long js = GnawField_Number(record + GNAW_WORD_JS_AT, 4);
        if (js < s) continue;
        if (js > s) break;
        if (*count == 0) *first = n;
        if (*count >= DUPE_OPPO_ROWS) continue;
        DupeOppoWord& w = words[(*count)++];
        w.n = n;
        w.place = (int)GnawField_Number(record + GNAW_WORD_CS_AT, 2);
        memcpy(w.orig, record + GNAW_WORD_YC_AT, DUPE_OPPO_WORD_LEN);
        w.orig[DUPE_OPPO_WORD_LEN] = 0;
        TextTailBlank_Cut(FieldSubtractWord_Decode(w.orig));
    }
    return 1;
}

int DupeOppoWord_Count(const char* file, int s, int* count) {
    *count = 0;
    char path[MAX_PATH];
    LinkCurr_Dir(path, "\\Sentence\\", file);
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, &handle)) return FuncFail_Flag(0, "DupeOppoWord_Count");
    static DupeOppoWord words[DUPE_OPPO_ROWS];
    DWORD first = 0;
    int ok = DupeOppoWords_Read(handle, s, words, count, &first);
    BaseFile_Close(handle);
    return FuncFail_Flag(ok, "DupeOppoWord_Count");
}

int DupeOppoWord_Mark(const char* file) {
    char path[MAX_PATH];
    LinkCurr_Dir(path, "\\Sentence\\", file);
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !DupeOppoRows_Load() || !BaseFileOpen_READ(path, &handle))
        return FuncFail_Flag(0, "DupeOppoWord_Mark");
    static DupeOppoWord words[DUPE_OPPO_ROWS];
    int count = 0;
    DWORD first = 0;
    int ok = DupeOppoWords_Read(handle, gScreenSentCurr, words, &count, &first);
    BaseFile_Close(handle);
    for (int k = 0; ok && k < count; k++) {
        for (int i = 0; i < DUPE_OPPO_ROWS; i++) {
            char word[DUPE_OPPO_WORD_LEN + 1];
            const char* place = DupeOppoField(i, DUPE_OPPO_YCS_AT);
            if (DupeOppoPlace_Position(place) == words[k].place &&
                strcasecmp(DupeOppoPlace_Word(place, word), words[k].orig) == 0) {
                *DupeOppoField(i, DUPE_OPPO_CY_AT) = 'C';
                break;
            }
        }
    }
    return FuncFail_Flag(ok && DupeOppoRows_Save(), "DupeOppoWord_Mark");
}

// ---------------------------------------------------------------------------
// Pairing

// The similarity of the old word of row i and the new word of row j.
static int DupeOppoRow_Like(int i, int j) {
    char a[DUPE_OPPO_WORD_LEN + 1], b[DUPE_OPPO_WORD_LEN + 1];
    int like = 0;
    DupeOppoWord_Like(DupeOppoPlace_Word(DupeOppoField(i, DUPE_OPPO_YCS_AT), a),
                      DupeOppoPlace_Word(DupeOppoField(j, DUPE_OPPO_XCS_AT), b), &like);
    return like;
}

// KCY and YTZ of row j: CY, YCS and YDC of row i (one run of 23 bytes).
static void DupeOppoOld_Copy(int i, int j) {
    if (j < DUPE_OPPO_ROWS) memcpy(DupeOppoField(j, DUPE_OPPO_KCY_AT), DupeOppoField(i, DUPE_OPPO_CY_AT), 23);
}

// XTZ of row j: XCS and XDC of row i.
static void DupeOppoNew_Copy(int i, int j) {
    if (j < DUPE_OPPO_ROWS) memcpy(DupeOppoField(j, DUPE_OPPO_XTZ_AT), DupeOppoField(i, DUPE_OPPO_XCS_AT), 22);
}

static void DupeOppoLike_Write(int i, int like) {
    char text[16];
    snprintf(text, sizeof text, "%3d", like);
    memcpy(DupeOppoField(i, DUPE_OPPO_XG_AT), text, 3);
}

// 1 unless an old word with data (CY "C") lost its pair: no row holds it
// in YTZ beside a new word. This also catches the pairs the rules give
// twice to one row, whose first old word would go silently.
static int DupeOppoData_Kept(int m) {
    for (int i = 0; i < m && i < DUPE_OPPO_ROWS; i++) {
        if (*DupeOppoField(i, DUPE_OPPO_CY_AT) != 'C') continue;
        int kept = 0;
        for (int r = 0; r < DUPE_OPPO_ROWS && !kept; r++)
            kept = memcmp(DupeOppoField(r, DUPE_OPPO_YTZ_AT), DupeOppoField(i, DUPE_OPPO_YCS_AT), 22) == 0 &&
                   DupeOppoField(r, DUPE_OPPO_XTZ_AT)[2] != ' ';
        if (!kept) return 0;
    }
    return 1;
}

int DupeOppoStudy_Same(int n) {
    if (!DupeOppoRows_Load()) return FuncFail_Flag(0, "DupeOppoStudy_Same");
    int kept = 1;
    for (int i = 0; i < n && i < DUPE_OPPO_ROWS; i++) {
        int like = DupeOppoRow_Like(i, i), pair = -1;
        // A new word already taken is not given to a second old word: two
        // word records would end up at one position.
        if (like >= 50 && *DupeOppoField(i, DUPE_OPPO_YY_AT) != 'Y') pair = i;
        for (int j = 0; pair < 0 && j < n && j < DUPE_OPPO_ROWS; j++) {
            if (*DupeOppoField(j, DUPE_OPPO_YY_AT) == 'Y') continue;
            int s = DupeOppoRow_Like(i, j);
            if (s >= 80) pair = j, like = s;
        }
        DupeOppoOld_Copy(i, i);
        if (pair >= 0) {
            *DupeOppoField(pair, DUPE_OPPO_YY_AT) = 'Y';
            DupeOppoNew_Copy(pair, i);
            DupeOppoLike_Write(i, like);
        } else if (*DupeOppoField(i, DUPE_OPPO_CY_AT) == 'C') {
            kept = 0;
        }
    }
    int ok = DupeOppoRows_Save();
    FuncFail_Report(ok, "DupeOppoStudy_Same");
    return ok && kept && DupeOppoData_Kept(n);
}

int DupeOppoStudy_Diff(int m, int n) {
    if (!DupeOppoRows_Load()) return FuncFail_Flag(0, "DupeOppoStudy_Diff");
    int d = m < n ? n - m : m - n;
    int most = m < n ? n : m;
    for (int i = 0; i < most && i < DUPE_OPPO_ROWS; i++) {
        int j = DupeOppoRow_Like(i, i) >= 80 ? i : i + d;
        if (m < n) {
            DupeOppoOld_Copy(i, j);
            DupeOppoNew_Copy(i, i);
        } else {
            DupeOppoOld_Copy(i, i);
            DupeOppoNew_Copy(i, j);
        }
    }
    int kept = 1;
    for (int r = 0; r < DUPE_OPPO_ROWS; r++) {
        const char* ytz = DupeOppoField(r, DUPE_OPPO_YTZ_AT);
        const char* xtz = DupeOppoField(r, DUPE_OPPO_XTZ_AT);
        if (ytz[2] == ' ' && xtz[2] == ' ') break;
        char a[DUPE_OPPO_WORD_LEN + 1], b[DUPE_OPPO_WORD_LEN + 1];
        int like = 0;
        DupeOppoWord_Like(DupeOppoPlace_Word(ytz, a), DupeOppoPlace_Word(xtz, b), &like);
        DupeOppoLike_Write(r, like);
        if (like < 70 && *DupeOppoField(r, DUPE_OPPO_KCY_AT) == 'C') {
            // A pair made only by the shift of the other words joins two
            // different words: the old word's record (its meaning, its
            // clip) would teach the new word wrongly. Its old word loses
            // its pair instead, so its record goes, as the question said.
            memset(DupeOppoField(r, DUPE_OPPO_XTZ_AT), ' ', 22);
            kept = 0;
        }
    }
    int ok = DupeOppoRows_Save();
    FuncFail_Report(ok, "DupeOppoStudy_Diff");
    return ok && kept && DupeOppoData_Kept(m);
}

int DupeOppoGnaw_Study(const char* file, int* goOn) {
    *goOn = 1;
    int m = 0, n = 0;
    int ok = DupeOppo_Create() && DupeOppoCite_Word(1, &m) && DupeOppoCite_Word(2, &n) && DupeOppoWord_Mark(file);
    if (!ok) return FuncFail_Flag(0, "DupeOppoGnaw_Study");
    int kept = m == n ? DupeOppoStudy_Same(n) : DupeOppoStudy_Diff(m, n);
    if (gDupeOppoWriteFail) return FuncFail_Flag(0, "DupeOppoGnaw_Study");
    if (!kept && !BaseMessageYesNo_Ask("[提示]部分单词的信息可能丢失", "真的要这样修改这条句子？")) *goOn = 0;
    return FuncFail_Flag(1, "DupeOppoGnaw_Study");
}

int DupeOppoPlace_Take(int* moved) {
    for (int i = 0; i < DUPE_OPPO_ROWS; i++) moved[i] = -1;
    if (!DupeOppoRows_Load()) return 0;
    for (int r = DUPE_OPPO_ROWS - 1; r >= 0; r--) {
        int from = DupeOppoPlace_Position(DupeOppoField(r, DUPE_OPPO_YTZ_AT));
        const char* xtz = DupeOppoField(r, DUPE_OPPO_XTZ_AT);
        // The first row holding an old word decides, as for the word records.
        if (from >= 0 && from < DUPE_OPPO_ROWS) moved[from] = xtz[2] == ' ' ? -1 : DupeOppoPlace_Position(xtz);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Moving the word records

// The record of each word after the move, in the sentence's run of the
// table: flagged "*" when its word is gone, else at its new place and
// form; the run is put back in position order.
static int DupeOppoRun_Move(HANDLE file, const DupeOppoWord* words, int count, DWORD first, int* flagged) {
    static char run[DUPE_OPPO_ROWS][GNAW_WORD_RECORD_LEN + 1];
    int places[DUPE_OPPO_ROWS], order[DUPE_OPPO_ROWS];
    *flagged = 0;
    for (int k = 0; k < count; k++) {
        DWORD at = 0;
        if (!GnawRecord_At(file, 0, first + (DWORD)k, 0, &at) ||
            !BaseFileBYTE_Read(file, at, run[k], GNAW_WORD_RECORD_LEN))
            return 0;
        places[k] = words[k].place;
        order[k] = k;
        int row = -1;
        for (int r = 0; r < DUPE_OPPO_ROWS && row < 0; r++) {
            char word[DUPE_OPPO_WORD_LEN + 1];
            const char* ytz = DupeOppoField(r, DUPE_OPPO_YTZ_AT);
            if (DupeOppoPlace_Position(ytz) == words[k].place &&
                strcasecmp(DupeOppoPlace_Word(ytz, word), words[k].orig) == 0)
                row = r;
        }
        const char* xtz = row >= 0 ? DupeOppoField(row, DUPE_OPPO_XTZ_AT) : nullptr;
        if (xtz == nullptr || xtz[2] == ' ') {
            run[k][0] = '*';
            (*flagged)++;
            continue;
        }
        char place[4], orig[DUPE_OPPO_WORD_LEN + 1];
        memcpy(place, xtz, 2);
        memcpy(run[k] + GNAW_WORD_CS_AT, place, 2);
        places[k] = DupeOppoPlace_Position(xtz);
        memcpy(orig, xtz + 2, DUPE_OPPO_WORD_LEN);
        orig[DUPE_OPPO_WORD_LEN] = 0;
        FieldSubtractWord_Code(orig);
        memcpy(run[k] + GNAW_WORD_YC_AT, orig, DUPE_OPPO_WORD_LEN);
    }
    // The table stays sorted by sentence and position.
    std::stable_sort(order, order + count, [&](int a, int b) { return places[a] < places[b]; });
    for (int k = 0; k < count; k++) {
        DWORD at = 0;
        if (!GnawRecord_At(file, 0, first + (DWORD)k, 0, &at) ||
            !BaseFileWrite_BYTE(file, at, run[order[k]], GNAW_WORD_RECORD_LEN))
            return 0;
    }
    return 1;
}

int DupeOppoGnaw_Save(const char* file, int english) {
    if (!english) return 1;
    char path[MAX_PATH], temp[MAX_PATH];
    LinkCurr_Dir(path, "\\Sentence\\", file);
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !DupeOppoRows_Load() || !BaseFileOpen_READ_WRITE(path, &handle))
        return FuncFail_Flag(0, "DupeOppoGnaw_Save");
    static DupeOppoWord words[DUPE_OPPO_ROWS];
    int count = 0, flagged = 0;
    DWORD first = 0;
    int ok = DupeOppoWords_Read(handle, gScreenSentCurr, words, &count, &first) &&
             (count == 0 || DupeOppoRun_Move(handle, words, count, first, &flagged));
    BaseFile_Close(handle);
    if (ok && flagged > 0) ok = GnawWordDelete_Pack(path);
    if (VeerTemp_Path(DUPE_OPPO_NAME, temp)) FileExist_Delete(temp);
    return FuncFail_Flag(ok, "DupeOppoGnaw_Save");
}

int zzzDupeOppoTo_TXT() {
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    LinkCurr_Dir(path, "\\Temp\\", "WordOppo.txt");
    if (!DupeOppoRows_Load() || !BaseFile_Create(path) || !BaseFileOpen_READ_WRITE(path, &file))
        return FuncFail_Flag(0, "zzzDupeOppoTo_TXT");
    int ok = 1;
    for (int i = 0; ok && i < DUPE_OPPO_ROWS; i++) {
        const char* row = gDupeOppoRow[i].bytes;
        if (row[DUPE_OPPO_YCS_AT + 2] == ' ' && row[DUPE_OPPO_XCS_AT + 2] == ' ') break;
        ok = BaseFileCurr_Write(file, row + 1, DUPE_OPPO_RECORD_LEN - 1) && BaseFileCurr_Write(file, "\r\n", 2);
    }
    BaseFile_Close(file);
    return FuncFail_Flag(ok, "zzzDupeOppoTo_TXT");
}
