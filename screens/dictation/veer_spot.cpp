// The per-word table of the dictation sentence.
#include "screens/dictation/veer_spot.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/body_jkname.h"
#include "frame/screen_slots.h"
#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/ui/dupe_font.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "core/text.h"
#include "core/word_split.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/play_voice.h"
#include "library/wave_file.h"
#include "records/loon_rush.h"
#include "screens/dictation/veer_play.h"
#include "screens/dictation/veer_rank.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_temp.h"

// Builds and serves a table of fixed-width text records, one row per word of the current dictation
// sentence. VeerSpotWord_Ready cuts the English display lines into rows and fills them from the
// library file, or falls back to the written words when that fails. Later calls open the table,
// read or change rows and close it again, so the state lives in the table; only the goal kind is
// cached in memory. These widths must stay in step with the VEER_SPOT_..._AT offsets: they add up
// to 168, and the flag byte in front makes the record length of 169.
static const DataCharField kSpotFields[] = {
    {"CX", 2},  {"YC", 20}, {"HS", 2},  {"XXQ", 3}, {"XXZ", 3}, {"XC", 1},  {"DC", 30}, {"YB", 30}, {"CY", 40},
    {"YQ", 4},  {"YZ", 4},  {"HXC", 1}, {"SC", 1},  {"XS", 3},  {"CZ", 1},  {"CC", 2},  {"XCC", 20}, {"RD", 1},
};

// The goal kind, read once for each sentence's table: every goal walk and
// every judged word asks for it, and nothing of the program changes it
// while the screen runs. 0 while not read for this sentence.
static int gVeerSpotMode = 0;

static int SpotOpen(int write, VeerTable* table) {
    return VeerTemp_Open(VEER_SPOT_NAME, write, VEER_SPOT_RECORD_LEN, table);
}

// Drops the cached goal kind along with the old table, so the next VeerSpotMode_Take reads it
// afresh.
int VeerSpotCreate_File() {
    gVeerSpotMode = 0;
    int ok = VeerTemp_Create(VEER_SPOT_NAME, kSpotFields, (int)(sizeof kSpotFields / sizeof kSpotFields[0]));
    return FuncFail_Flag(ok, "VeerSpotCreate_File");
}

// Opens and closes the table for this one record, so loops over many rows open it once themselves
// instead. The buffer is emptied first and reads as an empty string when the index is negative or
// the table cannot be opened.
int VeerSpotRecord_Read(int index, char* record) {
    record[0] = 0;
    VeerTable table;
    // The sign is tested before the cast: -1 as a DWORD would be 4294967295. It also comes before
    // the open, so this return leaves nothing to close.
    if (index < 0 || !SpotOpen(0, &table)) return 0;
    int ok = VeerTempRecord_Read(&table, (DWORD)index, record);
    VeerTemp_Close(&table);
    return ok;
}

// at and width are passed on unchecked here, so they must be a matching pair from the header; a
// width larger than the field would reach into the next one.
int VeerSpotField_Write(int index, int at, int width, const char* text) {
    VeerTable table;
    if (index < 0 || !SpotOpen(1, &table)) return 0;
    int ok = VeerTempField_Write(&table, (DWORD)index, (DWORD)at, (DWORD)width, text);
    VeerTemp_Close(&table);
    return ok;
}

int VeerSpotMode_Take() {
    if (gVeerSpotMode != 0) return gVeerSpotMode;
    int mode = 1;
    // Only a successful read is cached. After a failed one the default is returned and the next
    // call tries again.
    if (LoonRushVeerForm_Read(gBodyJKname, &mode)) gVeerSpotMode = mode;
    return mode;
}

// ---------------------------------------------------------------------------
// Building the table

// The record of word n of the sentence: word of line at x (from the line's
// start), written as text.
static void SpotRecord_Make(int n, int line, const char* word, int x, int width, char* record) {
    // The word is cut to 20 characters and then padded to exactly 20, because the fields behind it
    // are placed only by the length of what comes before.
    char yc[VEER_SPOT_YC_LEN + 1];
    snprintf(yc, sizeof yc, "%.*s", VEER_SPOT_YC_LEN, word);
    TextBlankTo_Len(yc, VEER_SPOT_YC_LEN);
    int from = gScreenTextRect.left + x;
    // The format yields 1+2+20+2+3+3+1 = 32 characters, offsets 0 to 31, ending with the '-' of
    // XC. The remainders keep each number within its width, since one extra digit would shift all
    // later fields. With a text left edge of 120, x 45 and width 60, the two x fields read "165"
    // and "225".
    snprintf(record, VEER_SPOT_RECORD_LEN + 1, " %2d%s%2d%3d%3d-", n % 100, yc, line % 100, from % 1000,
             (from + width) % 1000);
    // Blanks the rest of the record, so a standard word not yet filled in reads as empty, which is
    // what VeerSpotTearFill_Cope looks for.
    TextBlankTo_Len(record, VEER_SPOT_RECORD_LEN);
    // Six characters without the closing zero: likeness "  0", state 'N' (still to be written) and
    // difficulty " 0". A fresh row therefore passes the state test of VeerSpotRecord_IsGoal.
    memcpy(record + VEER_SPOT_XS_AT, "  0N 0", 6);  // XS, CZ, CC
}

// The words of one English line after the n words already written.
static int SpotLine_Fill(HDC dc, VeerTable* spot, const char* line, int lineNumber, int* n) {
    WordSplitEntry entries[WORD_SPLIT_MOST];
    int count = 0;
    if (!WordSplit_Take(dc, line, entries, &count, VEER_RANK_ENGLISH_FONT)) return 1;  // a line of marks only
    for (int i = 0; i < count; i++) {
        char word[VEER_RANK_TEXT_LEN + 1], record[VEER_SPOT_RECORD_LEN + 1];
        snprintf(word, sizeof word, "%.*s", (int)entries[i].length, line + entries[i].offset);
        // The width is measured in the same font that WordSplit_Take used for x, so the start and
        // end of the word belong to one layout.
        SpotRecord_Make(*n, lineNumber, word, (int)entries[i].x, DupeFontText_Width(dc, word, VEER_RANK_ENGLISH_FONT),
                        record);
        if (!VeerTempRecord_Write(spot, (DWORD)*n, record)) return 0;
        // n runs on across the lines and is both row number and stored word order. It moves only
        // after a successful write, so it always equals the number of rows written.
        ++*n;
    }
    return 1;
}

// Opens the display lines for reading and the word table for writing, and hands each English line
// to SpotLine_Fill with the running word number.
static int SpotWord_Build(HDC dc, int* words) {
    VeerTable rank, spot;
    *words = 0;
    if (!VeerTemp_Open(VEER_RANK_NAME, 0, VEER_RANK_RECORD_LEN, &rank)) return 0;
    if (!SpotOpen(1, &spot)) {
        VeerTemp_Close(&rank);
        return 0;
    }
    int ok = 1, n = 0;
    char record[VEER_RANK_RECORD_LEN + 1];
    // The English lines are taken from the top; the first record not marked 'Y' ends them.
    for (DWORD line = 0; ok && line < rank.count && VeerTempRecord_Read(&rank, line, record) && record[1] == 'Y';
         line++) {
        char text[VEER_RANK_TEXT_LEN + 1];
        memcpy(text, record + 5, VEER_RANK_TEXT_LEN);
        text[VEER_RANK_TEXT_LEN] = 0;
        ok = SpotLine_Fill(dc, &spot, TextTailBlank_Cut(text), (int)line, &n);
    }
    // The row count is saved only when every line was written, and before the table is closed.
    ok = ok && VeerTempCount_Save(&spot, (DWORD)n);
    VeerTemp_Close(&spot);
    VeerTemp_Close(&rank);
    *words = n;
    return ok;
}

int VeerSpotWord_Ready(HDC dc, int sentence) {
    // Both are reset before anything can fail: a failed build leaves a word count of 0, and the
    // goal kind is read again for the new sentence.
    gListThreeCount = 0;
    gVeerSpotMode = 0;
    int words = 0;
    int ok = SpotWord_Build(dc, &words) && words > 0;
    if (ok) {
        gListThreeCount = words;
        // The order matters: the rows must exist before library data can be matched to them.
        // Without that data the written words serve as standard words, and the sentence still
        // counts as ready.
        if (!VeerSpotGnawFind_Fill(sentence)) VeerSpotTearFill_Cope();
    }
    return FuncFail_Flag(ok, "VeerSpotWord_Ready");
}

// ---------------------------------------------------------------------------
// The library's data

// The first Word record (from 1) of the sentence, by halving over JS.
static int SpotGnawFirst_Find(HANDLE file, DWORD count, int sentence, DWORD* first) {
    // Needs the Word records sorted by rising JS. With JS 1,1,2,2,2,4 and sentence 2, mid is 4, 2
    // and 3, and lo ends at 3, the first match. For sentence 3 it ends at record 6, whose JS is 4,
    // so the caller must still compare JS. For sentence 5 lo becomes 7, past the count, and the
    // result is 0.
    char record[GNAW_WORD_RECORD_LEN + 1];
    DWORD lo = 1, hi = count + 1, at = 0;
    while (lo < hi) {
        DWORD mid = lo + (hi - lo) / 2;
        if (!GnawRecord_At(file, 0, mid, 0, &at) || !BaseFileBYTE_Read(file, at, record, GNAW_WORD_RECORD_LEN))
            return 0;
        if (GnawField_Number(record + GNAW_WORD_JS_AT, 4) < sentence)
            lo = mid + 1;
        else
            hi = mid;
    }
    *first = lo;
    return lo <= count;
}

// Copies the data of one Word record into the matching spot record.
static int SpotGnawOne_Copy(VeerTable* spot, const char* word, DWORD* from) {
    int place = (int)GnawField_Number(word + GNAW_WORD_CS_AT, 2);
    char record[VEER_SPOT_RECORD_LEN + 1];
    for (DWORD i = *from; i < spot->count; i++) {
        if (!VeerTempRecord_Read(spot, i, record)) return 0;
        if (VeerTempField_Number(record, VEER_SPOT_CX_AT, 2) != place) continue;
        char dc[VEER_SPOT_DC_LEN + 1], cy[VEER_SPOT_CY_LEN + 1], trimmed[VEER_SPOT_DC_LEN + 1];
        memcpy(dc, word + GNAW_WORD_DC_AT, VEER_SPOT_DC_LEN);
        dc[VEER_SPOT_DC_LEN] = 0;
        FieldSubtractWord_Decode(dc);
        memcpy(cy, word + GNAW_WORD_CY_AT, VEER_SPOT_CY_LEN);
        cy[VEER_SPOT_CY_LEN] = 0;
        FieldSubtract_Decode(cy);
        // The blanks are cut from a copy, because dc must keep its full 30 characters for the
        // memcpy below. A blank still left inside marks a word group: "look after" gives 'Z',
        // "look" gives '-'.
        snprintf(trimmed, sizeof trimmed, "%s", dc);
        TextHeadBlank_Cut(TextTailBlank_Cut(trimmed));
        memcpy(record + VEER_SPOT_DC_AT, dc, VEER_SPOT_DC_LEN);
        record[VEER_SPOT_XC_AT] = strchr(trimmed, ' ') != nullptr ? 'Z' : '-';
        memcpy(record + VEER_SPOT_YB_AT, word + GNAW_WORD_YB_AT, VEER_SPOT_YB_LEN);
        memcpy(record + VEER_SPOT_CY_AT, cy, VEER_SPOT_CY_LEN);
        // Eight raw bytes, clip start and end together, filling YQ and YZ at once. They are binary
        // numbers, not text, and WavShift_Int unpacks them later.
        memcpy(record + VEER_SPOT_YQ_AT, word + GNAW_WORD_WAVE_AT, 8);
        *from = i + 1;
        return VeerTempRecord_Write(spot, i, record);
    }
    return 1;  // no word of the lines at that place: skipped
}

static int SpotGnaw_Fill(HANDLE file, int sentence) {
    DWORD count = 0, length = 0, n = 0, at = 0, from = 0;
    VeerTable spot;
    // The table is opened last, so a failure of the earlier steps has nothing to close.
    if (!GnawStruData_Take(file, "Word", &count, &length) || !SpotGnawFirst_Find(file, count, sentence, &n) ||
        !SpotOpen(1, &spot)) {
        return 0;
    }
    int ok = 1, found = 0;
    char word[GNAW_WORD_RECORD_LEN + 1];
    for (; ok && n <= count; n++) {
        ok = GnawRecord_At(file, 0, n, 0, &at) && BaseFileBYTE_Read(file, at, word, GNAW_WORD_RECORD_LEN);
        // The sentence's records lie together, so the first one with another JS ends the run. This
        // also catches a search that stopped at a later sentence, leaving found at 0.
        if (!ok || GnawField_Number(word + GNAW_WORD_JS_AT, 4) != sentence) break;
        found = 1;
        ok = SpotGnawOne_Copy(&spot, word, &from);
    }
    VeerTemp_Close(&spot);
    return ok && found;
}

int VeerSpotGnawFind_Fill(int sentence) {
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = VeerGnaw_Path(path) && BaseFile_Exist(path) && BaseFileOpen_READ(path, &file);
    if (ok) {
        ok = SpotGnaw_Fill(file, sentence);
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "VeerSpotGnawFind_Fill");
}

// Rows that already have a standard word are skipped. The result tells whether at least one row
// was filled, so it also reports failure when no row needed it.
int VeerSpotTearFill_Cope() {
    VeerTable spot;
    int filled = 0;
    if (SpotOpen(1, &spot)) {
        char record[VEER_SPOT_RECORD_LEN + 1], dc[VEER_SPOT_DC_LEN + 1], yc[VEER_SPOT_YC_LEN + 1];
        for (DWORD i = 0; i < spot.count && VeerTempRecord_Read(&spot, i, record); i++) {
            if (VeerTempField_Take(record, VEER_SPOT_DC_AT, VEER_SPOT_DC_LEN, dc)[0] != 0) continue;
            memcpy(yc, record + VEER_SPOT_YC_AT, VEER_SPOT_YC_LEN);
            yc[VEER_SPOT_YC_LEN] = 0;
            filled += VeerTempField_Write(&spot, i, VEER_SPOT_DC_AT, VEER_SPOT_DC_LEN, yc);
        }
        VeerTemp_Close(&spot);
    }
    return FuncFail_Flag(filled > 0, "VeerSpotTearFill_Cope");
}

// ---------------------------------------------------------------------------
// Reading words

int VeerSpotGetOne_Word(int index) {
    // Cleared before the open, so neither a failed open nor an index outside the table leaves the
    // previous word's data standing. Only the failed open is reported as a failure.
    GnawCurrWord_Clear();
    VeerTable spot;
    if (!SpotOpen(0, &spot)) return FuncFail_Flag(0, "VeerSpotGetOne_Word");
    char record[VEER_SPOT_RECORD_LEN + 1];
    if (index >= 0 && VeerTempRecord_Read(&spot, (DWORD)index, record)) {
        gGnawWordSpotRow = index;
        gGnawWordSentNumber = gScreenSentCurr;
        gGnawWordPlace = VeerTempField_Number(record, VEER_SPOT_CX_AT, 2);
        VeerTempField_Take(record, VEER_SPOT_YC_AT, VEER_SPOT_YC_LEN, gGnawWordOrig);
        gGnawWordLine = VeerTempField_Number(record, VEER_SPOT_HS_AT, 2);
        gGnawWordXFrom = VeerTempField_Number(record, VEER_SPOT_XXQ_AT, 3);
        gGnawWordXTo = VeerTempField_Number(record, VEER_SPOT_XXZ_AT, 3);
        VeerTempField_Take(record, VEER_SPOT_DC_AT, VEER_SPOT_DC_LEN, gGnawWordText);
        VeerTempField_Take(record, VEER_SPOT_YB_AT, VEER_SPOT_YB_LEN, gGnawWordPhonetic);
        VeerTempField_Take(record, VEER_SPOT_CY_AT, VEER_SPOT_CY_LEN, gGnawWordChin);
        DWORD from = 0, to = 0;
        WavShift_Int(record + VEER_SPOT_YQ_AT, &from, &to);
        gGnawWordWaveFrom = from;
        gGnawWordWaveTo = to;
        gGnawWordIsCore = record[VEER_SPOT_HXC_AT] == 'H';
        // A tick counts whether it is still new ('v') or already seen ('V').
        gGnawWordTick = record[VEER_SPOT_RD_AT] == 'v' || record[VEER_SPOT_RD_AT] == 'V';
        // On this screen the flag tells whether the word is revealed.
        gGnawWordIsNew = record[VEER_SPOT_CZ_AT] == '-' || record[VEER_SPOT_CZ_AT] == 'Y';
    }
    VeerTemp_Close(&spot);
    return 1;
}

int VeerSpotError_Read(int index, char* text) {
    text[0] = 0;
    char record[VEER_SPOT_RECORD_LEN + 1];
    if (!VeerSpotRecord_Read(index, record)) return FuncFail_Flag(0, "VeerSpotError_Read");
    VeerTempField_Take(record, VEER_SPOT_XCC_AT, VEER_SPOT_XCC_LEN, text);
    return 1;
}

// Writes text at at into every record.
static int SpotAll_Write(int at, int width, const char* text) {
    VeerTable spot;
    if (!SpotOpen(1, &spot)) return 0;
    int ok = 1;
    for (DWORD i = 0; ok && i < spot.count; i++) ok = VeerTempField_Write(&spot, i, (DWORD)at, (DWORD)width, text);
    VeerTemp_Close(&spot);
    return ok;
}

int VeerSpotError_Clear() {
    return FuncFail_Flag(SpotAll_Write(VEER_SPOT_XCC_AT, VEER_SPOT_XCC_LEN, ""), "VeerSpotError_Clear");
}

int VeerYokeSpot_Read(int index, char* word, int* fresh, int* core, int* level, int* revealed) {
    word[0] = 0;
    *fresh = *core = *level = *revealed = 0;
    char record[VEER_SPOT_RECORD_LEN + 1];
    if (!VeerSpotRecord_Read(index, record)) return FuncFail_Flag(0, "VeerYokeSpot_Read");
    VeerTempField_Take(record, VEER_SPOT_DC_AT, VEER_SPOT_DC_LEN, word);
    *fresh = record[VEER_SPOT_SC_AT] == 'S';
    *core = record[VEER_SPOT_HXC_AT] == 'H';
    int difficulty = VeerTempField_Number(record, VEER_SPOT_CC_AT, 2);
    *level = difficulty > 0 ? difficulty / 10 : 0;
    *revealed = record[VEER_SPOT_CZ_AT] == '-' || record[VEER_SPOT_CZ_AT] == 'Y';
    return 1;
}

// ---------------------------------------------------------------------------
// Goal words

int VeerSpotRecord_IsGoal(const char* record, int mode) {
    char state = record[VEER_SPOT_CZ_AT];
    // A word judged wrong ('C') stays a goal and can come round again; 'Y' and '-' drop out. A
    // mode outside 1 to 3 matches no word.
    if (state != 'N' && state != 'C') return 0;
    return mode == 1 || (mode == 2 && record[VEER_SPOT_HXC_AT] == 'H') || (mode == 3 && record[VEER_SPOT_SC_AT] == 'S');
}

int VeerSpotOneWord_IsSpell(int index, int* goal) {
    *goal = 0;
    // An index outside the sentence is no error: the call succeeds with *goal 0.
    if (index < 0 || index >= gGnawSentWordCount) return 1;
    char record[VEER_SPOT_RECORD_LEN + 1];
    if (!VeerSpotRecord_Read(index, record)) return FuncFail_Flag(0, "VeerSpotOneWord_IsSpell");
    *goal = VeerSpotRecord_IsGoal(record, VeerSpotMode_Take());
    return 1;
}

// The goal flags of every record (at most the table's count).
static int SpotGoal_Flags(char* goals, int most, int* count) {
    *count = 0;
    VeerTable spot;
    if (!SpotOpen(0, &spot)) return 0;
    int mode = VeerSpotMode_Take(), ok = 1;
    char record[VEER_SPOT_RECORD_LEN + 1];
    for (DWORD i = 0; ok && i < spot.count && (int)i < most; i++) {
        ok = VeerTempRecord_Read(&spot, i, record);
        goals[i] = ok && VeerSpotRecord_IsGoal(record, mode);
        *count = (int)i + 1;
    }
    VeerTemp_Close(&spot);
    return ok;
}

enum { SPOT_WALK_MOST = 1000 };

// The first goal word walking from the current word by step (1 forward, -1
// back), wrapping round; the current word itself last.
static int SpotGoal_Walk(int step, int* index, const char* name) {
    *index = -1;
    char goals[SPOT_WALK_MOST];
    int count = 0;
    if (!SpotGoal_Flags(goals, SPOT_WALK_MOST, &count)) return FuncFail_Flag(0, name);
    // Without a valid current word the walk starts just outside the table, so that the first step
    // lands on row 0 going forward and on the last row going back.
    int curr = gListTwoCurr >= 0 && gListTwoCurr < count ? gListTwoCurr : (step > 0 ? -1 : count);
    for (int k = 1; k <= count; k++) {
        // The remainder of a negative number is negative in C++, hence the added count. With 5
        // words, going back from row 0 gives -1, then 4; going forward from row 3 visits 4, 0, 1,
        // 2 and finally 3 itself. An empty table never enters the loop, so there is no division by
        // zero.
        int i = ((curr + step * k) % count + count) % count;
        if (goals[i]) {
            *index = i;
            return 1;
        }
    }
    return FuncFail_Flag(0, name);
}

// Searches from row 0 whatever the current word is, unlike the two walks below.
int VeerGoalNum_First(int* index) {
    *index = -1;
    char goals[SPOT_WALK_MOST];
    int count = 0;
    if (SpotGoal_Flags(goals, SPOT_WALK_MOST, &count))
        for (int i = 0; i < count; i++)
            if (goals[i]) return *index = i, 1;
    return FuncFail_Flag(0, "VeerGoalNum_First");
}

int VeerGoalNum_Next(int* index) { return SpotGoal_Walk(1, index, "VeerGoalNum_Next"); }
int VeerGoalNum_Back(int* index) { return SpotGoal_Walk(-1, index, "VeerGoalNum_Back"); }

// ---------------------------------------------------------------------------
// Syllabus ticks

int VeerSpotDawnTick_Save(int index) {
    return FuncFail_Flag(VeerSpotField_Write(index, VEER_SPOT_RD_AT, 1, "v"), "VeerSpotDawnTick_Save");
}

int VeerSpotDawnTick_Clear() { return FuncFail_Flag(SpotAll_Write(VEER_SPOT_RD_AT, 1, ""), "VeerSpotDawnTick_Clear"); }

int VeerSpotDawnTick_Voice(HDC dc, int* seen) {
    *seen = 0;
    char record[VEER_SPOT_RECORD_LEN + 1];
    // The order of the tests matters: the record holds nothing until VeerSpotRecord_Read has
    // succeeded, so its tick is looked at last. Each unmet condition is a normal outcome,
    // returning 1 with *seen 0.
    if (!gVeerStarted || gVeerKeyHold || !gVeerWordJudged || gListTwoCurr < 0 ||
        !VeerSpotRecord_Read(gListTwoCurr, record) || record[VEER_SPOT_RD_AT] != 'v') {
        return 1;
    }
    // Turning 'v' into 'V' makes the sound play once per tick, as the next call no longer finds
    // 'v'. The running playback is stopped before the voice starts.
    VeerSpotField_Write(gListTwoCurr, VEER_SPOT_RD_AT, 1, "V");
    VeerPlay_Stop(dc);
    PlayBack_Voice("VubCard.wav");
    *seen = 1;
    return 1;
}

// ---------------------------------------------------------------------------
// Developer dump

// One word's line: its fields in the head line's order.
static std::string SpotDump_Line(const char* record, DWORD) {
    struct Part {
        int at, width;
    };
    // The width of 6 takes XXQ and XXZ together as one column. The order of both lists must follow
    // the head line in ZzzzTempVeerSpotTo_Text.
    static const Part kBefore[] = {{VEER_SPOT_CX_AT, 2}, {VEER_SPOT_YC_AT, VEER_SPOT_YC_LEN}, {VEER_SPOT_HS_AT, 2},
                                   {VEER_SPOT_XXQ_AT, 6}, {VEER_SPOT_XC_AT, 1}};
    static const Part kAfter[] = {{VEER_SPOT_HXC_AT, 1}, {VEER_SPOT_SC_AT, 1}, {VEER_SPOT_XS_AT, 3},
                                  {VEER_SPOT_CZ_AT, 1},  {VEER_SPOT_CC_AT, 2}, {VEER_SPOT_RD_AT, 1},
                                  {VEER_SPOT_XCC_AT, VEER_SPOT_XCC_LEN}, {VEER_SPOT_DC_AT, VEER_SPOT_DC_LEN}};
    std::string line;
    for (const Part& p : kBefore) line += std::string(record + p.at, (size_t)p.width) + "|";
    DWORD from = 0, to = 0;
    WavShift_Int(record + VEER_SPOT_YQ_AT, &from, &to);
    // The clip bytes are binary and would garble a text file, so only whether they form a usable
    // range is shown: 'Y' needs a start above 0 and an end behind it.
    line += from > 0 && to > from ? "Y|" : "n|";
    for (const Part& p : kAfter) line += std::string(record + p.at, (size_t)p.width) + "|";
    return line + "\r\n";
}

int ZzzzTempVeerSpotTo_Text() {
    int ok = VeerTempTable_Dump(VEER_SPOT_NAME, VEER_SPOT_RECORD_LEN, "zzVeSpot.txt",
                                "词序 原词 行数 横坐标 词组 音起止 核心词 生词 相似系数 写出 难度 对勾 写错词 对应词\r\n",
                                SpotDump_Line);
    return FuncFail_Flag(ok, "ZzzzTempVeerSpotTo_Text");
}
