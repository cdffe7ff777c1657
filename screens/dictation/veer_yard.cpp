// Word states, difficulty and the sentence's Yard record.
//
// Index of this file:
// [SECTION] The chosen library's Yard record
// [SECTION] Entering a sentence
// [SECTION] Difficulty
// [SECTION] One learner action, one commit
// [SECTION] Peek buttons
// [SECTION] Syllabus points
// [SECTION] The new-word window's results
#include "screens/dictation/veer_yard.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "core/trace.h"
#include "dictionary/book_dict.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/play_voice.h"
#include "records/dawn_level.h"
#include "records/loon_config.h"
#include "records/loon_diet.h"
#include "records/loon_rare.h"
#include "records/loon_rush.h"
#include "records/loon_study.h"
#include "records/loon_yard.h"
#include "screens/dictation/veer_clock.h"
#include "screens/dictation/veer_come.h"
#include "screens/dictation/veer_flow.h"
#include "screens/dictation/veer_move.h"
#include "screens/dictation/veer_paint.h"
#include "screens/dictation/veer_panel.h"
#include "screens/dictation/veer_play.h"
#include "screens/dictation/veer_rank.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spell.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_temp.h"
#include "screens/dictation/yoke_window.h"

// Moves the states of a sentence's words between the working spot table, the chosen library's
// record in the user's Yard table, and the screen. Entering a sentence prepares the record for the
// mode, copies its states into the spot table, looks for the first goal word and paints. While the
// learner works, changes go into the spot table first, and VeerYardSpot_Save merges them back into
// the record. The results of the new-word window take the same way, inside one transaction.
// Current sentence, current word and word count are shared globals, and a record is used only when
// its sentence number matches the one asked for.
#define YARD_WORDS LOON_YARD_WORDS_MOST
#define YARD_LEN LOON_YARD_RECORD_LEN

// ---------------------------------------------------------------------------
// [SECTION] The chosen library's Yard record

// Opens the user's Yard table and finds the chosen library's first record.
static int YardRecord_Open(int write, LoonTable* table, DWORD* index, int* found) {
    // A return of 1 means the table is open, not that a record was found: the caller must test
    // found and close the table. After a 0 there is nothing to close.
    char path[LOON_PATH_SIZE], key[LOON_KEY_LEN + 1];
    *found = 0;
    if (!LoonCurrPath_Take(path) || !LoonLibraryKey_Take(gBodyJKname, key) ||
        !LoonTable_Open(path, "Yard", YARD_LEN, write, table)) {
        return 0;
    }
    if (!LoonKey_Scan(table, key, LOON_KEY_LEN, index, found)) {
        LoonTable_Close(table);
        return 0;
    }
    return 1;
}

// The four per-word arrays of a Yard record, restored.
struct YardWords {
    // Word i has one character at [i] in core, fresh and state but two in hard: the difficulty of
    // word 3 is at hard[6] and hard[7].
    char core[YARD_WORDS + 1];
    char fresh[YARD_WORDS + 1];
    char hard[2 * YARD_WORDS + 1];
    char state[YARD_WORDS + 1];
};

// Stops at the first field that fails, leaving words partly filled, so the arrays may be used only
// after a 1.
static int YardWords_Read(const LoonTable* table, DWORD index, YardWords* words) {
    return LoonField_Read(table, index, LOON_YARD_HXC_AT, YARD_WORDS, words->core) &&
           LoonField_Read(table, index, LOON_YARD_SC_AT, YARD_WORDS, words->fresh) &&
           LoonField_Read(table, index, LOON_YARD_NXND_AT, 2 * YARD_WORDS, words->hard) &&
           LoonField_Read(table, index, LOON_YARD_NXXC_AT, YARD_WORDS, words->state);
}

// Earlier fields may already be written when a later one fails; the 0 reaches LoonTable_Finish
// through YardSpot_Store.
static int YardWords_Write(const LoonTable* table, DWORD index, const YardWords* words) {
    return LoonField_Write(table, index, LOON_YARD_HXC_AT, YARD_WORDS, words->core) &&
           LoonField_Write(table, index, LOON_YARD_SC_AT, YARD_WORDS, words->fresh) &&
           LoonField_Write(table, index, LOON_YARD_NXND_AT, 2 * YARD_WORDS, words->hard) &&
           LoonField_Write(table, index, LOON_YARD_NXXC_AT, YARD_WORDS, words->state);
}

// The characters each copy accepts; any other leaves the target as it was.
static int YardCore_Valid(char c) { return c == 'H' || c == 'N' || c == ' '; }
static int YardFresh_Valid(char c) { return c == 'S' || c == 'N' || c == ' '; }
// A blank is not accepted here, unlike in the two marks above, so an empty state never replaces a
// set one.
static int YardState_Valid(char c) { return c == 'N' || c == 'Y' || c == 'C' || c == '-'; }

// A two-character difficulty: 0 to 99, blanks 0; -1 for anything else.
static int YardHard_Value(const char* pair) {
    // The pair has no terminator of its own inside the array, hence the copy. " 7" gives 7; "7 "
    // gives -1, because strtol stops before the blank; "-5" gives -1 through the range test.
    char text[3] = {pair[0], pair[1], 0};
    if (text[0] == ' ' && text[1] == ' ') return 0;
    char* end = nullptr;
    long value = strtol(text, &end, 10);
    return *end == 0 && value >= 0 && value <= 99 ? (int)value : -1;
}

// A fresh record for the sentence: the library's words with the screen's
// word count, written states for the mode.
static int YardFresh_Make(int sentence) {
    if (!LoonYardLoadSent_Init(gBodyJKname, sentence)) return 0;
    LoonTable table;
    DWORD index = 0;
    int found = 0, ok = YardRecord_Open(1, &table, &index, &found) && found;
    if (ok) {
        // The screen's count goes into the record because VeerYardSpot_Init accepts the record
        // only when both counts are equal.
        ok = LoonFieldNum_Write(&table, index, LOON_YARD_CS_AT, 3, gListThreeCount);
        LoonTable_Close(&table);
    }
    return ok && LoonYardVeerGood_Init(1);
}

static int YardDev_On() {
    int flag = 0;
    DogsDevMachineOne_Test(&flag);
    return flag;
}

static void YardMismatch_Trace(int row, const char* text, long value) {
    // Each row lies 20 below the one before: row 0 at 200, row 3 at 260. Nothing is shown unless
    // the developer flag is set.
    if (YardDev_On()) TraceText_Show(200 + 20 * row, (int)value, text);
}

int VeerTempYardSpot_Init(int sentence) {
    LoonTable table;
    DWORD index = 0;
    int found = 0;
    // Starting at -1 keeps a value that was not read from passing for sentence 0 or a count of 0.
    long jx = -1, cs = -1;
    if (!YardRecord_Open(0, &table, &index, &found)) return FuncFail_Flag(0, "VeerTempYardSpot_Init");
    if (found) {
        LoonFieldNum_Read(&table, index, LOON_YARD_JX_AT, 4, &jx);
        LoonFieldNum_Read(&table, index, LOON_YARD_CS_AT, 3, &cs);
    }
    // Closed before the repair below, as YardFresh_Make opens the same table again for writing.
    LoonTable_Close(&table);
    int mismatches = 0;
    if (!found) {
        YardMismatch_Trace(0, "iCurr 现场库中没找到选中句库？", 0);
        mismatches++;
    }
    // Sentence and count are tested separately so that each difference gets its own trace; one
    // fresh record then mends both.
    if (found && jx != sentence) {
        YardMismatch_Trace(1, "zSent(现场)当前句序 哪个对？", jx);
        YardMismatch_Trace(2, "iSent(定位]当前句序 哪个对？", sentence);
        mismatches++;
    }
    if (found && cs != gListThreeCount) {
        YardMismatch_Trace(3, "nLook(现场)词数 哪个对？", cs);
        YardMismatch_Trace(4, "recnum(定位)词数 哪个对？", gListThreeCount);
        mismatches++;
    }
    // A library without a record gets none here: records come with a choice.
    int ok = mismatches == 0 || (found && YardFresh_Make(sentence));
    return FuncFail_Flag(ok, "VeerTempYardSpot_Init");
}

// Copies the record's states into the table.
static int YardSpot_Copy(const YardWords& words) {
    VeerTable spot;
    if (!VeerTemp_Open(VEER_SPOT_NAME, 1, VEER_SPOT_RECORD_LEN, &spot)) return 0;
    int ok = 1;
    char record[VEER_SPOT_RECORD_LEN + 1];
    // Goes as far as the shorter of the two, the table or the record's arrays. Each record is
    // read, changed only where the Yard character is valid, and written back whole.
    for (DWORD i = 0; ok && i < spot.count && i < YARD_WORDS; i++) {
        ok = VeerTempRecord_Read(&spot, i, record);
        if (!ok) break;
        if (YardCore_Valid(words.core[i])) record[VEER_SPOT_HXC_AT] = words.core[i];
        if (YardFresh_Valid(words.fresh[i])) record[VEER_SPOT_SC_AT] = words.fresh[i];
        int hard = YardHard_Value(words.hard + 2 * i);
        if (hard >= 0) {
            char pair[3];
            // Right-aligned in two columns: 7 becomes " 7" and 42 stays "42". Only the two
            // characters are copied, not the terminator.
            snprintf(pair, sizeof pair, "%2d", hard);
            memcpy(record + VEER_SPOT_CC_AT, pair, 2);
        }
        if (YardState_Valid(words.state[i])) record[VEER_SPOT_CZ_AT] = words.state[i];
        ok = VeerTempRecord_Write(&spot, i, record);
    }
    VeerTemp_Close(&spot);
    return ok;
}

int VeerYardSpot_Init(int sentence) {
    // Mends a record that does not fit the sentence. Its result is not needed, since the same
    // conditions are tested again below on a newly opened table.
    VeerTempYardSpot_Init(sentence);
    LoonTable table;
    DWORD index = 0;
    int found = 0;
    long jx = -1, cs = -1;
    YardWords words;
    if (!YardRecord_Open(0, &table, &index, &found)) return FuncFail_Flag(0, "VeerYardSpot_Init");
    // The order matters: the count is checked against the arrays' size before the words are read,
    // and YardSpot_Copy runs only if the whole chain held, so words is never used unfilled.
    int ok = found && LoonFieldNum_Read(&table, index, LOON_YARD_JX_AT, 4, &jx) &&
             LoonFieldNum_Read(&table, index, LOON_YARD_CS_AT, 3, &cs) && jx == sentence && cs >= 0 &&
             cs <= YARD_WORDS && cs == gListThreeCount && YardWords_Read(&table, index, &words);
    LoonTable_Close(&table);
    ok = ok && YardSpot_Copy(words);
    return FuncFail_Flag(ok, "VeerYardSpot_Init");
}

// The table's states into the record's arrays, under the same rules.
static int YardWords_Take(YardWords* words) {
    VeerTable spot;
    if (!VeerTemp_Open(VEER_SPOT_NAME, 0, VEER_SPOT_RECORD_LEN, &spot)) return 0;
    int ok = 1;
    char record[VEER_SPOT_RECORD_LEN + 1];
    // The arrays arrive filled from the record, so a word whose character is not valid, or one
    // beyond the table's end, keeps the value the record had.
    for (DWORD i = 0; ok && i < spot.count && i < YARD_WORDS; i++) {
        ok = VeerTempRecord_Read(&spot, i, record);
        if (!ok) break;
        if (YardCore_Valid(record[VEER_SPOT_HXC_AT])) words->core[i] = record[VEER_SPOT_HXC_AT];
        if (YardFresh_Valid(record[VEER_SPOT_SC_AT])) words->fresh[i] = record[VEER_SPOT_SC_AT];
        int hard = VeerTempField_Number(record, VEER_SPOT_CC_AT, 2);
        // A blank difficulty reads as 0 and is stored as " 0"; text that is no number reads as -1
        // and leaves the record's pair alone.
        if (hard >= 0 && hard <= 99) {
            char pair[3];
            snprintf(pair, sizeof pair, "%2d", hard);
            memcpy(words->hard + 2 * i, pair, 2);
        }
        if (YardState_Valid(record[VEER_SPOT_CZ_AT])) words->state[i] = record[VEER_SPOT_CZ_AT];
    }
    VeerTemp_Close(&spot);
    return ok;
}

static int YardSpot_Store() {
    char path[LOON_PATH_SIZE], key[LOON_KEY_LEN + 1];
    // Checked before LoonTable_Begin, because from there on the way out must lead through
    // LoonTable_Finish.
    if (gScreenSentCurr < 0 || gScreenSentCurr >= gListOneCount || !LoonCurrPath_Take(path) ||
        !LoonLibraryKey_Take(gBodyJKname, key)) {
        return 0;
    }
    LoonTable table;
    if (!LoonTable_Begin(path, "Yard", YARD_LEN, &table)) return 0;
    DWORD index = 0;
    int found = 0;
    long jx = -1, cs = -1;
    YardWords words;
    // The record must belong to the current sentence, or one sentence's states would be stored
    // over another's. Reading the old words first lets YardWords_Take change only what is valid.
    int ok = LoonKey_Scan(&table, key, LOON_KEY_LEN, &index, &found) && found &&
             LoonFieldNum_Read(&table, index, LOON_YARD_JX_AT, 4, &jx) &&
             LoonFieldNum_Read(&table, index, LOON_YARD_CS_AT, 3, &cs) && jx == gScreenSentCurr && cs >= 0 &&
             cs <= YARD_WORDS && YardWords_Read(&table, index, &words);
    // A different word count is only traced here and does not stop the store, whereas
    // VeerYardSpot_Init refuses it.
    if (ok && cs != gListThreeCount && YardDev_On()) {
        TraceText_Show(200, 0, "词数不对？");
        TraceText_Show(220, (int)cs, "nLook 哪个对？");
        TraceText_Show(240, gListThreeCount, "recnum 哪个对？");
    }
    ok = ok && YardWords_Take(&words) && YardWords_Write(&table, index, &words);
    return LoonTable_Finish(path, &table, ok);
}

int VeerYardSpot_Save() { return FuncFail_Flag(YardSpot_Store(), "VeerYardSpot_Save"); }

// ---------------------------------------------------------------------------
// [SECTION] Entering a sentence

int VeerSentCurrInit_Ready(HDC dc) {
    char path[MAX_PATH];
    // Both are cleared before the steps below, which stop at the first failure; the scroll is set
    // only after the new line count has been taken.
    gListTwoCount = gListTwoTop = 0;
    // Sentences count from 0 on the screen and from 1 in this call, so sentence 0 is asked for as
    // 1.
    int ok = VeerGnaw_Path(path) && GnawReadOne_Sent(path, gScreenSentCurr + 1) &&
             VeerSentRank_Ready(dc) && VeerSentRankLine_Max(&gListTwoCount) &&
             VeerSpotWord_Ready(dc, gScreenSentCurr);
    if (ok) ListScrollTopTwo_Set();
    return FuncFail_Flag(ok, "VeerSentCurrInit_Ready");
}

int VeerSentSpot_Start(HDC dc) {
    // The states must be in the spot table before the first goal word is looked for. A failure
    // does not stop the entry: the table then keeps the states it had.
    VeerYardSpot_Init(gScreenSentCurr);
    int first = -1;
    gVeerSentDone = 0;
    if (VeerGoalNum_First(&first)) {
        gListTwoCurr = first;
    } else {
        // No goal word means that the sentence is done on arrival: there is no current word, and
        // the branch below finishes it instead of enabling the start button.
        gListTwoCurr = -1;
        gVeerSentDone = 1;
    }
    VeerSpotGetOne_Word(gListTwoCurr);
    VeerSentSpot_Paint(dc);
    VeerSpotMark_Place();
    VeerSpotMark_Paint(dc);
    VeerSakePush_Valid(dc);
    VeerStepPush_Valid(dc);
    VeerReadPush_Valid(dc);
    VeerComePush_Hide(dc);
    VeerSentPanels_Paint(dc);
    VeerCurrWordPanels_Paint(dc);
    if (gVeerSentDone) {
        VeerSentDone_Set(dc);
        VeerSpellSentThen_Finish(dc);
    } else {
        snprintf(gVeerHintText, sizeof gVeerHintText, "%s", "点击[开始]钮或按Ctrl-S开始听写");
        VeerPushEnable_Set(dc, VEER_PUSH_START, 1);
    }
    VeerHint_Draw(dc);
    return 1;
}

int VeerRushCurrSent_Save() {
    if (gTapeOn) return 0;
    return LoonRushVeerCurr_Save(gScreenSentCurr);
}

int VeerYardStep_Save(HDC dc, int mode) {
    int step = mode, first = -1, last = -1;
    // Mode 1 on a sentence inside the saved span is stored as step 3. With a span of 4 to 9,
    // sentence 6 gives step 3 and sentence 10 step 1; VeerSpellWordSkip_Take then grants 5 points
    // instead of 10.
    if (mode == 1 && LoonRushVeerSpan_Read(gBodyJKname, &first, &last) && gScreenSentCurr >= first &&
        gScreenSentCurr <= last) {
        step = 3;
    }
    return FuncFail_Flag(LoonYardVeerStep_Save(step), "VeerYardStep_Save");
}

// Entering in each mode: the record's states and the table.
static int IntoMode_Ready(HDC dc, int mode) {
    if (mode == 1) {
        // The only step that can refuse mode 1. The fresh record comes after it because it takes
        // over the word count of the list on the screen.
        if (!VeerSentCurrInit_Ready(dc)) return 0;
        YardFresh_Make(gScreenSentCurr);
        VeerRushCurrSent_Save();
        return 1;
    }
    if (mode == 2) {
        // The record is set up for the mode first and copied into the table second; the other way
        // round the table would miss what the setup changed.
        LoonYardVeerCram_Init();
        VeerYardSpot_Init(gScreenSentCurr);
        VeerSpotError_Clear();
        // Mode 2 refuses a sentence without a goal word. The number itself is dropped, as
        // VeerSentSpot_Start looks for it again.
        int goal = -1;
        return VeerGoalNum_First(&goal);
    }
    LoonYardVeerGood_Init(1);
    VeerYardSpot_Init(gScreenSentCurr);
    VeerSpotError_Clear();
    LoonYardVeerBite_Skip();
    return 1;
}

int VeerInto_Sent(HDC dc, int mode, int go) {
    // Mode and sentence are checked before IntoMode_Ready, which already changes records and the
    // table.
    int ok = mode >= 1 && mode <= 3 && gListOneCount > 0 && gScreenSentCurr >= 0 && gScreenSentCurr < gListOneCount &&
             IntoMode_Ready(dc, mode);
    if (ok) {
        VeerYardStep_Save(dc, mode);
        VeerSentSpot_Start(dc);
        if (go) VeerStartPush_Echo(dc);
    }
    return FuncFail_Flag(ok, "VeerInto_Sent");
}

// ---------------------------------------------------------------------------
// [SECTION] Difficulty

int VeerCurrWordHard_Read(int* difficulty) {
    *difficulty = 0;
    char record[VEER_SPOT_RECORD_LEN + 1];
    // Returns 1 once the record is read, even if its field is no number and gives -1;
    // VeerCurrWordHard_Vary tests the range for that reason.
    if (gListTwoCurr < 0 || !VeerSpotRecord_Read(gListTwoCurr, record)) return FuncFail_Flag(0, "VeerCurrWordHard_Read");
    *difficulty = VeerTempField_Number(record, VEER_SPOT_CC_AT, 2);
    return 1;
}

int VeerYokeConfig_Read(int* line, int* turn) {
    char value[64] = "";
    *line = 3;
    *turn = 1;
    // Only a single digit from 1 to 5 replaces the default: "4" gives 4, while "0", "12" or a
    // missing entry keep 3.
    if (LoonConfig_Read(VEER_YOKE_LINE_KEY, value) && strlen(value) == 1 && value[0] >= '1' && value[0] <= '5')
        *line = value[0] - '0';
    // Cleared so that the text of the first setting cannot be taken for the second. Anything but
    // exactly "Off" leaves the turn on.
    value[0] = 0;
    if (LoonConfig_Read(VEER_YOKE_TURN_KEY, value) && strcmp(value, "Off") == 0) *turn = 0;
    return 1;
}

int VeerYokeConfig_Save(int line, int turn) {
    char text[4];
    snprintf(text, sizeof text, "%d", line);
    // A line outside 1 to 5 is passed over without counting as a failure, and the turn is still
    // saved; a failed save of the line skips the turn.
    int ok = (line < 1 || line > 5 || LoonConfig_Save(VEER_YOKE_LINE_KEY, text)) &&
             LoonConfig_Save(VEER_YOKE_TURN_KEY, turn ? "On" : "Off");
    return FuncFail_Flag(ok, "VeerYokeConfig_Save");
}

int VeerCurrWordHard_Save(int difficulty) {
    char record[VEER_SPOT_RECORD_LEN + 1], pair[4];
    snprintf(pair, sizeof pair, "%2d", difficulty);
    // The record is read after the write, so it holds the new difficulty but still the old fresh
    // mark, which the test below needs.
    int ok = gListTwoCurr >= 0 && VeerSpotField_Write(gListTwoCurr, VEER_SPOT_CC_AT, 2, pair) &&
             VeerSpotRecord_Read(gListTwoCurr, record);
    if (ok) {
        int line = 3, turn = 1;
        VeerYokeConfig_Read(&line, &turn);
        char fresh = record[VEER_SPOT_SC_AT];
        if (fresh != 'S' && fresh != 'Y' && turn && difficulty / 10 >= line) {
            VeerSpotField_Write(gListTwoCurr, VEER_SPOT_SC_AT, 1, "S");
            LoonRareWord_Rank(gBodyJKname, gScreenSentCurr, VeerTempField_Number(record, VEER_SPOT_CX_AT, 2), " ",
                              "S");
        }
        // Stores the states of the whole sentence, not just this word. Its outcome does not enter
        // the result.
        VeerYardSpot_Save();
    }
    return FuncFail_Flag(ok, "VeerCurrWordHard_Save");
}

// The change of difficulty d of one event; 0 when the event does not count.
static int Hard_Change(int kind, int d) {
    // Once the word itself has been shown, the other peeks cost nothing more and a right answer
    // takes off 5 instead of 10.
    int word = gScreenPush[VEER_PUSH_SAKE_WORD].On;
    switch (kind) {
        // The harder the word already is, the less a peek adds: 15 at difficulty 0, 10 at 50, 6 at
        // 99. A button that is already on adds nothing.
        case VEER_HARD_SHOW: return word ? 0 : 15 - d / 10;
        case VEER_HARD_PHONE: return word || gScreenPush[VEER_PUSH_SAKE_PHONE].On ? 0 : 7 - d / 20;
        case VEER_HARD_HEAR: return word || gScreenPush[VEER_PUSH_SAKE_VOICE].On ? 0 : 6 - d / 20;
        case VEER_HARD_MEAN: return word || gScreenPush[VEER_PUSH_SAKE_MEAN].On ? 0 : 5 - d / 20;
        // Capped at 10: difficulty 0 would give 12 and gets 10, 50 gives 7, 99 gives 2.
        case VEER_HARD_WRONG: return (100 - d) / 10 + 2 < 10 ? (100 - d) / 10 + 2 : 10;
        case VEER_HARD_RIGHT: return word ? -5 : -10;
        default: return 0;
    }
}

int VeerCurrWordHard_Vary(int kind, int* changed) {
    *changed = 0;
    int d = 0;
    // A difficulty that cannot be read or lies outside 0 to 99 is left as it is, and this is no
    // failure.
    if (!VeerCurrWordHard_Read(&d) || d < 0 || d > 99) return 1;
    int next = d + Hard_Change(kind, d);
    // Held to what two columns can store: 95 plus 6 for a shown word becomes 99, and 3 less 10
    // becomes 0.
    next = next < 0 ? 0 : next > 99 ? 99 : next;
    // An unchanged value is not saved, so a right answer at difficulty 0 writes nothing. changed
    // tells the caller to repaint and is set only after a successful save.
    if (next != d && VeerCurrWordHard_Save(next)) *changed = 1;
    return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] One learner action, one commit

int VeerUserTrans_Begin(char* user) {
    // The result is what VeerUserTrans_End expects as held, and user is the path to commit, so the
    // caller has to keep both.
    user[0] = 0;
    // The transaction's begin refuses a missing file itself.
    int ok = LoonCurrPath_Take(user) && BaseFileTrans_Begin(user);
    return FuncFail_Flag(ok, "VeerUserTrans_Begin");
}

int VeerUserTrans_End(const char* user, int held) {
    // A transaction that did not begin has nothing to commit, which counts as success.
    if (!held) return 1;
    return FuncFail_Flag(BaseFileTrans_Commit(user), "VeerUserTrans_End");
}

// ---------------------------------------------------------------------------
// [SECTION] Peek buttons

void VeerSakeWordPush_Echo(HDC dc, int button) {
    if (button < VEER_PUSH_SAKE_WORD || button > VEER_PUSH_SAKE_MEAN || !gScreenPush[button].Enabled ||
        gListTwoCurr < 0) {
        return;
    }
    int changed = 0;
    // The button's distance from the first peek button picks the event, so the four buttons and
    // the four kinds must keep the same order. This has to run before On is set: Hard_Change takes
    // a button that is on as already paid for, which also makes a second press free.
    VeerCurrWordHard_Vary(button - VEER_PUSH_SAKE_WORD + VEER_HARD_SHOW, &changed);
    gScreenPush[button].On = 1;
    VeerPushOne_Draw(dc, button);
    if (button == VEER_PUSH_SAKE_WORD) {
        gVeerInfoKind = 1;
        VeerWordPeek_Show(dc);
    } else if (button == VEER_PUSH_SAKE_PHONE) {
        // Without a phonetic the peek shows a hint in its place, worded differently for a phrase
        // and a single word; the press has counted towards the difficulty either way.
        if (gGnawWordPhonetic[0] != 0) {
            VeerHint_Draw(dc);
            gVeerInfoKind = 2;
            VeerWordPeek_Show(dc);
        } else {
            VeerHint_Set(dc, BookDictWordIsTeam_Test(gGnawWordText) ? "词组一般没有音标" : "没有音标？");
        }
    } else if (button == VEER_PUSH_SAKE_VOICE) {
        VeerPlayCurrWord_Wave(dc);
    } else if (button == VEER_PUSH_SAKE_MEAN && gGnawWordChin[0] != 0) {
        gVeerInfoKind = 4;
        VeerWordPeek_Show(dc);
    }
    // changed is set only when a new difficulty was saved, so otherwise the word and its
    // difficulty need no repainting.
    if (changed) {
        VeerSpotPointWord_Show(dc, gListTwoCurr, 1);
        VeerWordHard_Paint(dc);
    }
}

// ---------------------------------------------------------------------------
// [SECTION] Syllabus points

int VeerSpellWordSkip_Take(int* points) {
    *points = 0;
    // A word not spelled right earns 0 points, which is a normal result and not a failure.
    if (!gVeerWordRight) return 1;
    // One peek of whichever kind brings the reward down to 1 point. The comma expression sets
    // points and then returns 1.
    for (int b = VEER_PUSH_SAKE_WORD; b <= VEER_PUSH_SAKE_MEAN; b++)
        if (gScreenPush[b].On) return *points = 1, 1;
    // Without a peek the stored step decides: 10 points for step 1, 3 for step 2 and 5 for the
    // rest.
    int step = 0;
    if (!LoonYardVeerStep_Read(&step)) return FuncFail_Flag(0, "VeerSpellWordSkip_Take");
    *points = step == 1 ? 10 : step == 2 ? 3 : 5;
    return 1;
}

int VeerSpellEndDawn_Cope(HDC dc) {
    char path[MAX_PATH];
    int points = 0, crossed = 0;
    // The points are worked out last, when the library file exists and there is a word to credit.
    // A 0 then skips the save but keeps the result good.
    int ok = VeerGnaw_Path(path) && BaseFile_Exist(path) && gGnawWordOrig[0] != 0 &&
             VeerSpellWordSkip_Take(&points);
    if (ok && points > 0) {
        ok = DawnLoonWordSkip_Save(gGnawWordOrig, (uint32_t)points, &crossed);
        // crossed comes back from the save. Only then is the word ticked, in memory and in the
        // spot table, and counted for today.
        if (ok && crossed) {
            gGnawWordTick = 1;
            LoonDietTodayInDawn_Plus();
            VeerSpotDawnTick_Save(gListTwoCurr);
        }
    }
    // The word stays current after its judging: its counter, suffix and
    // tick must show the points just given.
    VeerWordDawn_Paint(dc);
    return FuncFail_Flag(ok, "VeerSpellEndDawn_Cope");
}

// ---------------------------------------------------------------------------
// [SECTION] The new-word window's results

static int gVeerYokeWord = -1;  // the word the window opened on
static int gVeerYokeHard = 0;   // its difficulty then

void VeerYokeOpen_Note(int index) {
    char record[VEER_SPOT_RECORD_LEN + 1];
    // Reset first, so a record that cannot be read leaves no noted word and VeerSpotYoke_Save does
    // not use an older difficulty.
    gVeerYokeWord = -1;
    if (!VeerSpotRecord_Read(index, record)) return;
    gVeerYokeWord = index;
    gVeerYokeHard = VeerTempField_Number(record, VEER_SPOT_CC_AT, 2);
}

// The window's values of one of its two records.
struct YokeValues {
    // index is the word's place in the spot table; level is the difficulty in tens, so 4 stands
    // for 40.
    int index, fresh, core, level;
};

static int YokeValues_Take(const char* which, YokeValues* v) {
    *v = {-1, 0, 0, 0};
    return YokeVeerData_Take(which, &v->index, &v->fresh, &v->core, &v->level);
}

int VeerSpotYoke_Save(const char* which, int* index) {
    YokeValues v;
    *index = -1;
    if (!YokeValues_Take(which, &v) || v.index < 0 || v.index >= gListThreeCount)
        return FuncFail_Flag(0, "VeerSpotYoke_Save");
    // The window knows tens only: a word at 47 comes back as level 4, which makes 40. For "Old"
    // the noted 47 is put back instead, provided it is the word noted at the opening.
    int difficulty = v.level * 10;
    // A cancel gives back the difficulty the word had, not its tenth.
    if (strcmp(which, "Old") == 0 && v.index == gVeerYokeWord) difficulty = gVeerYokeHard;
    char pair[4];
    snprintf(pair, sizeof pair, "%2d", difficulty);
    // An empty text clears a mark. index is given back even when one of these writes fails; it
    // stays -1 only when the values were refused above.
    int ok = VeerSpotField_Write(v.index, VEER_SPOT_HXC_AT, 1, v.core ? "H" : "") &&
             VeerSpotField_Write(v.index, VEER_SPOT_SC_AT, 1, v.fresh ? "S" : "") &&
             VeerSpotField_Write(v.index, VEER_SPOT_CC_AT, 2, pair);
    *index = v.index;
    return FuncFail_Flag(ok, "VeerSpotYoke_Save");
}

int VeerYokeLead_Give(int* index) {
    YokeValues old, now;
    *index = -1;
    char record[VEER_SPOT_RECORD_LEN + 1];
    if (!YokeValues_Take("Old", &old) || !YokeValues_Take("New", &now) || !VeerSpotRecord_Read(now.index, record))
        return FuncFail_Flag(0, "VeerYokeLead_Give");
    *index = now.index;
    // asked stays -1 when the mark that decides the goal in this mode did not change: the core
    // mark in mode 2, the fresh mark in mode 3, neither in mode 1.
    int mode = VeerSpotMode_Take(), asked = -1;
    if (mode == 2 && now.core != old.core) asked = now.core;
    if (mode == 3 && now.fresh != old.fresh) asked = now.fresh;
    // A mark switched on makes the word a goal again with 'N', one switched off takes it out with
    // '-'. A word already at 'Y' keeps its state.
    if (asked >= 0 && record[VEER_SPOT_CZ_AT] != 'Y') VeerSpotField_Write(now.index, VEER_SPOT_CZ_AT, 1, asked ? "N" : "-");
    return 1;
}

int VeerYokeRare_Save() {
    YokeValues old, now;
    char record[VEER_SPOT_RECORD_LEN + 1];
    if (!YokeValues_Take("Old", &old) || !YokeValues_Take("New", &now) || !VeerSpotRecord_Read(now.index, record))
        return FuncFail_Flag(0, "VeerYokeRare_Save");
    // Nothing to record when both marks are as they were.
    if (now.core == old.core && now.fresh == old.fresh) return 1;
    // A blank stands for no change, so only a mark that differs is sent: core from 0 to 1 with
    // fresh unchanged gives "Y" and " ".
    const char* core = now.core == old.core ? " " : now.core ? "Y" : "N";
    const char* fresh = now.fresh == old.fresh ? " " : now.fresh ? "Y" : "N";
    int ok = LoonRareWord_Rank(gBodyJKname, gScreenSentCurr, VeerTempField_Number(record, VEER_SPOT_CX_AT, 2), core,
                               fresh);
    return FuncFail_Flag(ok, "VeerYokeRare_Save");
}

// After OK: the sentence follows the changed word's goal state.
static void YokeGoal_Follow(HDC dc, int index) {
    // Stays 0 when the record cannot be read, so the word is then treated as no goal.
    int goal = 0;
    char record[VEER_SPOT_RECORD_LEN + 1];
    if (VeerSpotRecord_Read(index, record)) goal = VeerSpotRecord_IsGoal(record, VeerSpotMode_Take());
    // With no word current or the sentence done, a word that has just become a goal starts the
    // sentence again.
    if (gListTwoCurr < 0 || gVeerSentDone) {
        if (goal) VeerSentSpot_Start(dc);
    } else if (index == gListTwoCurr && !goal) {
        int next = -1;
        // The current word is no longer a goal, so the next one takes over. If none is found, or
        // the search comes back to this same word, the sentence is finished instead.
        if (VeerGoalNum_Next(&next) && next != index) {
            VeerSpotCurr_Change(dc, next, 1);
        } else {
            VeerSentDone_Set(dc);
            VeerSpellSentThen_Finish(dc);
            VeerSpotCurr_Undo(dc);
        }
    }
    VeerSpotPointWord_Show(dc, index, 1);
    VeerSpotMark_Paint(dc);
}

// OK: the word's marks, the sentence's states and the new-word settings
// are stored in one commit.
static int YokeOk_Echo(HDC dc) {
    int index = -1;
    // Sets the word's new state in the spot table before anything is stored, so that
    // VeerYardSpot_Save below carries it into the record.
    if (!VeerYokeLead_Give(&index)) return 0;
    char user[LOON_PATH_SIZE];
    // If the transaction cannot begin, the saves below still run without it, and held 0 makes
    // VeerUserTrans_End do nothing.
    int held = VeerUserTrans_Begin(user);
    VeerYokeRare_Save();
    VeerYardSpot_Save();
    YokeGoal_Follow(dc, index);
    int line = 3, turn = 1;
    YokeVeerTyro_Take(&line, &turn);
    // Kept before the commit, so the settings belong to the same transaction as the marks and the
    // states.
    VeerYokeConfig_Save(line, turn);
    VeerUserTrans_End(user, held);
    if (gVeerSentDone) VeerComePush_Valid(dc);
    PlayBack_Voice("VubCard.wav");
    return 1;
}

int VeerYokeEnd_Echo(HDC dc, int code) {
    int index = -1, ok = 1;
    // Code 5 puts the old values back and code 4 takes the new ones; another code changes no word
    // and only clears up below.
    if (code == 5) {
        ok = VeerSpotYoke_Save("Old", &index);
        if (ok) VeerSpotPointWord_Show(dc, index, 1);
    } else if (code == 4) {
        ok = YokeOk_Echo(dc);
    }
    char path[MAX_PATH];
    // Done for every code and after the branches above, which still need the noted word and the
    // window's values.
    if (VeerTemp_Path("YokeReal.tmp", path)) FileExist_Delete(path);
    gVeerYokeWord = -1;
    return FuncFail_Flag(ok, "VeerYokeEnd_Echo");
}
