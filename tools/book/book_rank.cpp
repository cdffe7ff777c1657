// Word frequencies and the word sort table.
#include "tools/book/book_rank.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "core/link.h"
#include "core/trace.h"
#include "library/play_voice.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_make.h"
#include "tools/book/book_mass.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"
#include "tools/book/tale.h"

// Counts the words in the slots of a sentence table and passes the counts from table to table
// until they stand beside the slot words themselves. The counts gather in a temporary sorted
// table, go from there into the treasury, reach the target list when it is rebuilt, and are read
// back from it into the slots. Each stage reads what the one before it wrote, so BookRankOdds_Do
// must keep their order. Numbers travel as right-aligned text of five characters, the width of
// each count field.
static std::string BookRank_Number(long value) {
    char text[24];
    snprintf(text, sizeof text, "%5ld", value);
    return text;
}

// ---- the word sort table ----

int BookWordSortCreate_File(const char* path) {
    // After the one-byte flag that opens a record, these widths put CP at 1 and DC at 6 and make 1
    // + 5 + 30 = 36 bytes. The BOOK_RANK_ offsets and the record length must change along with
    // them.
    static const char* const kFields[] = {"CP       C   5", "DC       C  30"};
    return FuncFail_Flag(BookTable_Create(path, kFields, 2), "BookWordSortCreate_File");
}

// One occurrence of word in the open word sort table.
static int BookRankWord_Count(BookTable* table, const char* word) {
    // The key is padded to full width so that it can be compared with stored keys.
    // BookSortKey_Place gives either the record that already has the key, in same, or the place
    // where a new one keeps the table sorted.
    std::string key = BookText_Fit(word, BOOK_KEY_LEN);
    DWORD place = 0, same = 0;
    if (!BookSortKey_Place(table, BOOK_RANK_DC, key.c_str(), &place, &same)) return 0;
    // The leading blank is the record's flag byte; without it the count and the word would each
    // sit one byte too early.
    if (same == 0) return BookSortRecord_Insert(table, place, " " + BookRank_Number(1) + key);
    long count = atol(BookField_Read(table, same, BOOK_RANK_CP, 5).c_str()) + 1;
    // The count stops at the ceiling: 31999 becomes 32000, and a further occurrence leaves it at
    // 32000.
    return BookField_Write(table, same, BOOK_RANK_CP, BookRank_Number(count > BOOK_RANK_MOST ? BOOK_RANK_MOST : count), 5);
}

int BookWordSortWord_Rank(const char* path, const char* word) {
    BookTable table;
    int ok = BookTable_Open(path, 1, &table);
    ok = ok && BookRankWord_Count(&table, word);
    // The close stands before ok in the condition so that it runs even when the counting failed.
    ok = BookTable_Close(&table) && ok;
    return FuncFail_Flag(ok, "BookWordSortWord_Rank");
}

static int BookRankDump_Do() {
    char path[MAX_PATH], dump[MAX_PATH];
    LinkCurr_Dir(path, "Temp", BOOK_RANK_FILE);
    LinkCurr_Dir(dump, "Temp", BOOK_RANK_DUMP);
    BookTable table;
    if (!BookTable_Open(path, 0, &table)) return 0;
    std::string out = "      词频  单词\r\n";
    for (DWORD r = 1; r <= table.count; r++) {
        char number[16];
        // Record 3 with count 12 and the word "cat" comes out as "   3.   12  cat".
        snprintf(number, sizeof number, "%4ld.", (long)r);
        out += BookText_TrimTail(number + BookField_Read(&table, r, BOOK_RANK_CP, 5) + "  " +
                                 BookField_Read(&table, r, BOOK_RANK_DC, 30)) + "\r\n";
    }
    int ok = BookTable_Close(&table) && BookText_Save(dump, out);
    if (ok) DogsDevText_Open(dump);
    return ok;
}

int BookWordSort_ZZZZ() { return FuncFail_Flag(BookRankDump_Do(), "BookWordSort_ZZZZ"); }

// ---- the frequencies ----

// The paths of one run.
struct BookRankPaths {
    std::string sentences;
    char ruby[BOOK_PATH_SIZE];
    char goal[BOOK_PATH_SIZE];
    char sort[MAX_PATH];
};

static std::string BookRankSlot_Word(const BookTable* table, DWORD r, int k) {
    // Slots are numbered from 0 and lie BOOK_MAKE_SLOT_LEN bytes apart. The word is the first 30
    // bytes of a slot, and its frequency follows at +30, where BookRankSlots_Write puts it.
    return BookText_TrimTail(BookField_Read(table, r, (DWORD)(BOOK_MAKE_C01 + k * BOOK_MAKE_SLOT_LEN), 30));
}

// The stored slot count is held between 0 and BOOK_MAKE_SLOT_MOST, so a bad number can't lead the
// slot loops past the last slot. A blank field reads as 0.
static int BookRankSlot_Count(const BookTable* table, DWORD r) {
    int slots = atoi(BookField_Read(table, r, BOOK_MAKE_DGC, 2).c_str());
    return slots < 0 ? 0 : slots > BOOK_MAKE_SLOT_MOST ? BOOK_MAKE_SLOT_MOST : slots;
}

// The target list of a step, which looks every slot word of the table up in
// it: read whole once when it can be, else searched in its open file.
struct BookRankGoal {
    HANDLE file;
    BookGoalImage image;
    // Tells which source is valid: the image may be used only when this is nonzero, otherwise
    // lookups go through file.
    int copied;
};

static void BookRankGoal_Copy(BookRankGoal* goal) { goal->copied = BookGoalImage_Load(goal->file, &goal->image); }

// Counts the treasury head word of every slot word (the empty word for one
// the target list does not hold).
static int BookRankSlots_Count(const BookRankPaths& paths) {
    BookTable sentences, sort;
    BookRankGoal goal = {INVALID_HANDLE_VALUE, {}, 0};
    int ok = BookTable_Open(paths.sentences.c_str(), 0, &sentences);
    ok = ok && BookTable_Open(paths.sort, 1, &sort) && BaseFileOpen_READ(paths.goal, &goal.file);
    if (ok) BookRankGoal_Copy(&goal);
    for (DWORD r = 1; ok && r <= sentences.count; r++) {
        if (r % 1000 == 0) TraceText_Show(240, 0, (std::to_string(r) + " (" + std::to_string(sentences.count) + ")").c_str());
        for (int k = 0; ok && k < BookRankSlot_Count(&sentences, r); k++) {
            char head[BOOK_KEY_LEN + 1], meaning[BOOK_GOAL_MEANING_SIZE];
            std::string word = BookRankSlot_Word(&sentences, r, k);
            if (goal.copied) BookGoalImageRuby_Take(&goal.image, word.c_str(), head, meaning);
            else BookGoalWordRuby_Take(goal.file, word.c_str(), head, meaning);
            // The head word is counted, not the form found in the slot, so different forms of one
            // word add up in a single record.
            ok = BookRankWord_Count(&sort, head);
        }
    }
    if (goal.file != INVALID_HANDLE_VALUE) BaseFile_Close(goal.file);
    ok = BookTable_Close(&sort) && ok;
    return BookTable_Close(&sentences) && ok;
}

// The counts of the open word sort table by word (30 bytes), each word's
// first record's: the table read whole once for the walk over the treasury,
// which asks it for every treasury word.
typedef std::unordered_map<std::string, long> BookRankCounts;

static int BookRankCounts_Read(const BookTable* sort, BookRankCounts* counts) {
    // The loop below reads bytes 6 to 35 of each record; a shorter record would make it run into
    // the next one or past the buffer.
    if (sort->recordLength < BOOK_RANK_RECORD_LEN) return 0;
    std::string bytes((size_t)sort->count * sort->recordLength + 1, 0);  // the layer ends a read with a zero
    if (sort->count > 0 && !BaseFileBYTE_Read(sort->file, sort->dataStart, bytes.data(), (DWORD)bytes.size() - 1)) return 0;
    for (DWORD r = 0; r < sort->count; r++) {
        const char* record = bytes.data() + (size_t)r * sort->recordLength;
        // emplace leaves an existing key alone, which is what keeps the first record's count. The
        // key holds all 30 bytes with its trailing blanks, so a lookup must pad its word to 30 as
        // well.
        counts->emplace(std::string(record + BOOK_RANK_DC, 30), atol(std::string(record + BOOK_RANK_CP, 5).c_str()));
    }
    return 1;
}

// The count of the word sort record whose word is head exactly, or 0.
static long BookRankWord_Find(const BookRankCounts& counts, const std::string& head) {
    auto found = counts.find(head);
    return found != counts.end() ? found->second : 0;
}

// Writes each treasury word's count ("    r" for a repeated head word).
static int BookRankRuby_Store(const BookRankPaths& paths, const char* listName, DWORD at) {
    // The invalid handle is set because a failure on the sort table skips the opening of ruby, yet
    // ruby is still closed below.
    BookTable sort, ruby = {INVALID_HANDLE_VALUE, 0, 0, 0};
    BookRankCounts counts;
    int ok = BookTable_Open(paths.sort, 0, &sort) && BookRankCounts_Read(&sort, &counts) && BookTable_Open(paths.ruby, 1, &ruby);
    TraceText_Show(260, 0, "由单词排序库填宝典库开始……");
    std::set<std::string> seen;
    for (DWORD r = 1; ok && r <= ruby.count; r++) {
        if (r % 100 == 0) TraceText_Show(280, (int)r, "");
        std::string marks = BookField_Read(&ruby, r, BOOK_RUBY_BJ, 5), dc = BookField_Read(&ruby, r, BOOK_RUBY_DC, 30);
        // The word is entered in seen before the syllabus test, so a record that is then skipped
        // still makes a later record with the same 30 bytes a repeated one.
        int repeated = !seen.insert(dc).second, over = 0;
        BookRubyWordOver_Test(listName, marks.c_str(), dc.c_str(), &over);
        // An out-of-syllabus record keeps whatever its count field held before. A list without a
        // rule leaves over at 0, so all its records are written.
        if (over) continue;
        char cut[TALE_WORD_SIZE];
        TaleWordTail_Cut(dc.c_str(), cut);
        // The lookup uses the word as TaleWordTail_Cut leaves it, while repetition is judged on
        // the uncut field. A word that occurs in no slot is stored as "    0".
        std::string value = repeated ? "    r" : BookRank_Number(BookRankWord_Find(counts, BookText_Fit(cut, 30)));
        ok = BookField_Write(&ruby, r, at, value, 5);
    }
    ok = BookTable_Close(&ruby) && ok;
    return BookTable_Close(&sort) && ok;
}

// Writes the rebuilt target list's frequency of each slot word.
static int BookRankSlots_Write(const BookRankPaths& paths) {
    BookTable sentences, goal;
    int ok = BookTable_Open(paths.sentences.c_str(), 1, &sentences) && BookTable_Open(paths.goal, 0, &goal);
    BookRankGoal copy = {goal.file, {}, 0};
    if (ok) BookRankGoal_Copy(&copy);
    for (DWORD r = 1; ok && r <= sentences.count; r++)
        for (int k = 0; ok && k < BookRankSlot_Count(&sentences, r); k++) {
            char word[BOOK_KEY_LEN + 1];
            snprintf(word, sizeof word, "%s", BookRankSlot_Word(&sentences, r, k).c_str());
            DWORD found = 0;
            if (copy.copied) BookGoalImageForm_Find(&copy.image, word, &found);
            else BookGoalWordForm_Find(goal.file, word, &found);
            std::string cp = !found ? "" : copy.copied ? BookGoalImageField_Read(&copy.image, found, BOOK_GOAL_CP, 5)
                                                       : BookField_Read(&goal, found, BOOK_GOAL_CP, 5);
            // A slot word missing from the target list gets 0, which overwrites any frequency left
            // in the slot by an earlier run.
            long frequency = found ? atol(cp.c_str()) : 0;
            ok = BookField_Write(&sentences, r, (DWORD)(BOOK_MAKE_C01 + k * BOOK_MAKE_SLOT_LEN + 30),
                                 BookRank_Number(frequency), 5);
        }
    ok = BookTable_Close(&goal) && ok;
    return BookTable_Close(&sentences) && ok;
}

static int BookRankOdds_Do(const char* listName, const char* which) {
    int raw = strcmp(which, "原料") == 0;
    // Only the two table names are accepted; anything else fails before a file is touched.
    if (!raw && strcmp(which, "下锅") != 0) return 0;
    BookRankPaths paths;
    paths.sentences = raw ? BookMake_Path(BOOK_MAKE_RAW_FOLDER, listName, ".dat") : BookMake_Path(BOOK_MAKE_POT_FOLDER, listName, ".dop");
    BookRubyDataPath_Take(listName, paths.ruby);
    BookGoalPath_Take(listName, paths.goal);
    LinkCurr_Dir(paths.sort, "Temp", BOOK_RANK_FILE);
    // All three inputs must exist before the sort table is created, so a missing one fails with
    // nothing changed.
    if (!BaseFile_Exist(paths.sentences.c_str()) || !BaseFile_Exist(paths.ruby) || !BaseFile_Exist(paths.goal)) return 0;
    DWORD start = 0;
    BaseGetTick_Count(&start);
    std::string title = std::string("●[") + listName + "]由" + which + "句库填宝典库" + which + "词频";
    TraceText_Show(200, 0, title.c_str());
    TraceText_Show(220, 0, "由句库词汇填单词排序库……");
    // The || runs these from left to right and stops at the first failure: the empty table must
    // exist before the counting, and the counting must be finished before the treasury is filled.
    if (!BookWordSortCreate_File(paths.sort) || !BookRankSlots_Count(paths) ||
        !BookRankRuby_Store(paths, listName, raw ? BOOK_RUBY_YLCP : BOOK_RUBY_XGCP))
        return 0;
    FileExist_Delete(paths.sort);
    TraceText_Show(300, 0, "宝典库存为目标词库……");
    // The rebuild has to stand between the two fillings. Earlier it would miss the new treasury
    // counts, and without it BookRankSlots_Write would copy the old frequencies into the slots.
    if (!BookGoalSaveRuby_Data(listName, which)) return 0;
    TraceText_Show(320, 0, (std::string("由目标词库填") + which + "词频……").c_str());
    if (!BookRankSlots_Write(paths)) return 0;
    TraceText_Show(340, 0, (std::string("由") + which + "句库填宝典库" + which + "词频完成！").c_str());
    TraceText_Show(360, 0, ("用时：" + BookMakeTime_Text(start)).c_str());
    TempPlayEnd_Music();
    return 1;
}

int BookMakeFuelDrop_Odds(const char* listName, const char* which) {
    return FuncFail_Flag(BookRankOdds_Do(listName, which), "BookMakeFuelDrop_Odds");
}
