// The treasury fills and the old-style sentence references.
#include "tools/book/book_fill.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "core/link.h"
#include "core/meet_text.h"
#include "core/trace.h"
#include "dictionary/book_dict.h"
#include "dictionary/dict_lore.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_make.h"
#include "tools/book/book_meet.h"
#include "tools/book/book_next.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"
#include "tools/book/tale.h"

// Derives columns of a list's treasury table and writes them back in place, and parses sentence
// references out of text lines. The part-of-speech and phonetic fills each walk the records once
// and write only where a lookup applies. The hit fill depends on a fixed order over its open
// tables: clear SY slots, enter sentence numbers, then count the taken slots into MZ. Records are
// numbered from 1 throughout. A failed field write ends the walk, the tables are still closed, and
// the result goes out through FuncFail_Flag. The reference reader works on its text alone and
// touches no table.
#define BOOK_FILL_TWIN "①②"

// ---- the part-of-speech fill ----

// The part of speech the target lists' meaning of a head word gives, "_"
// without one. A leading run of double-byte signs (circled numbers) of the
// meaning goes first.
static std::string BookFillKind_Take(const std::string& head, const char* listName) {
    char meaning[BOOK_GOAL_MEANING_SIZE] = {0};
    BookRubyChin_Take(head.c_str(), listName, meaning);
    // With a meaning of "①n. 索引" both bytes of the sign are above 160, so the part of speech is
    // read from "n. 索引". A meaning made only of such bytes leaves an empty string.
    const char* from = meaning;
    while ((unsigned char)*from > 160) from++;
    char part[41], rest[72];
    MeetPartSpeech_Take(from, part, rest);
    // The "_" also marks the record as done: it is neither empty nor "-", so a later run passes
    // over it.
    return part[0] != 0 ? part : "_";
}

static int BookFillKind_Walk(const BookTable* table, const char* listName) {
    int ok = 1;
    for (DWORD r = 1; ok && r <= table->count; r++) {
        if (r % 100 == 0) TraceText_Show(220, (int)r, "");
        // The untrimmed dc is kept for the comparison with the next record, which is read at the
        // same width of 30; the lookups take the trimmed head.
        std::string dc = BookField_Read(table, r, BOOK_RUBY_DC, 30), head = BookText_TrimTail(dc);
        if (BookDictWordIsTeam_Test(head.c_str())) continue;
        std::string meaning = BookText_TrimTail(BookField_Read(table, r, BOOK_RUBY_CY, 60));
        if (!meaning.empty() && meaning != "-") continue;
        std::string kind = BookFillKind_Take(head, listName);
        // Only the direct neighbour is compared, so records of one head word must stand together.
        // In a run of three, the first two get the prefix and the last does not. The bound on r
        // keeps the read inside the table.
        if (r < table->count && BookField_Read(table, r + 1, BOOK_RUBY_DC, 30) == dc) kind = BOOK_FILL_TWIN + kind;
        ok = BookField_Write(table, r, BOOK_RUBY_CY, kind, 60);
    }
    return ok;
}

int BookRubyDataFill_Kind(const char* listName) {
    char path[BOOK_PATH_SIZE];
    BookRubyDataPath_Take(listName, path);
    BookTable table;
    int ok = BookTable_Open(path, 1, &table);
    if (ok) {
        ok = BookFillKind_Walk(&table, listName);
        // The close stands before "&& ok" so that it runs even after a failed walk.
        ok = BookTable_Close(&table) && ok;
    }
    return FuncFail_Flag(ok, "BookRubyDataFill_Kind");
}

// ---- the hit fill ----

// Whether a treasury record is cleared and filled anew by this run.
static int BookFillHit_InScope(const char* listName, int next, const std::string& marks, const std::string& head) {
    int flag = 0;
    // Here a record is in scope only if the test both succeeds and sets the flag.
    if (next == 1) return BookRubyWordNext_Test(listName, marks.c_str(), &flag) && flag;
    // For the cook table the sense is reversed: a record counts as in scope while the flag is
    // still 0 after the call.
    BookRubyWordOver_Test(listName, marks.c_str(), head.c_str(), &flag);
    return !flag;
}

// Blanks all 40 columns of SY, ten slots of 4, so that old numbers cannot take up slots. MZ needs
// no clearing here because BookFillHit_Count rewrites it for every record.
static int BookFillHit_Clear(const BookTable* ruby, const char* listName, int next) {
    int ok = 1;
    for (DWORD r = 1; ok && r <= ruby->count; r++) {
        std::string marks = BookField_Read(ruby, r, BOOK_RUBY_BJ, 5);
        std::string head = BookText_TrimTail(BookField_Read(ruby, r, BOOK_RUBY_DC, 30));
        if (BookFillHit_InScope(listName, next, marks, head)) ok = BookField_Write(ruby, r, BOOK_RUBY_SY, "", 40);
    }
    return ok;
}

// The head words of the treasury records as the target lists keep them:
// without their tail notes ("index([pl.]indexes/indices)" is "index").
static std::vector<std::string> BookFillHit_Heads(const BookTable* ruby) {
    // One element more than there are records, so that heads[r] goes with record r; heads[0] stays
    // empty and is not searched.
    std::vector<std::string> heads(ruby->count + 1);
    for (DWORD r = 1; r <= ruby->count; r++) {
        char cut[TALE_WORD_SIZE];
        TaleWordTail_Cut(BookText_TrimTail(BookField_Read(ruby, r, BOOK_RUBY_DC, 30)).c_str(), cut);
        heads[r] = cut;
    }
    return heads;
}

// Sentence number s + 1 into the first free of the record's ten SY slots.
static int BookFillHit_Put(const BookTable* ruby, DWORD r, long s) {
    std::string hits = BookField_Read(ruby, r, BOOK_RUBY_SY, 40);
    for (int k = 0; k < BOOK_FILL_HIT_MOST; k++) {
        // Blank columns give 0 in atoi, which is what marks a slot as free; this works because
        // sentence numbers start at 1. With "   3  17" in SY and s = 41, k stops at 2 and "  42"
        // is written 8 columns into the field.
        if (atoi(hits.substr((size_t)k * 4, 4).c_str()) != 0) continue;
        char number[24];
        snprintf(number, sizeof number, "%4ld", s + 1);
        return BookField_Write(ruby, r, BOOK_RUBY_SY + (DWORD)k * 4, number, 4);
    }
    // A record with all ten slots taken is no error: the number is dropped and the run goes on,
    // which keeps the earliest sentences.
    return 1;
}

// Takes each slot word of each sentence to its head word in the target list, then to the treasury
// record with that head. Words that reach no record are counted in misses and do not fail the run.
static int BookFillHit_Sentences(const BookTable* ruby, HANDLE goal, const BookTable* sentences, long* misses) {
    std::vector<std::string> heads = BookFillHit_Heads(ruby);
    // Every slot word of the book is looked up in the target list, which the
    // run holds open for reading: read whole once when it can be.
    BookGoalImage image;
    // A failed load is not an error: the lookups below then go to the open file through
    // BookGoalWordRuby_Take.
    int copied = BookGoalImage_Load(goal, &image);
    int ok = 1;
    for (DWORD s = 0; ok && s < sentences->count; s++) {
        if (s % 10 == 0) TraceText_Show(420, (int)s, "");
        int slots = atoi(BookField_Read(sentences, s + 1, BOOK_MAKE_DGC, 2).c_str());
        std::string states = BookField_Read(sentences, s + 1, BOOK_MAKE_SY, BOOK_MAKE_SLOT_MOST);
        // The slot count comes from the table, so it is also held to BOOK_MAKE_SLOT_MOST, the
        // number of state characters read above.
        for (int k = 0; ok && k < slots && k < BOOK_MAKE_SLOT_MOST; k++) {
            if (states[(size_t)k] == 'x') continue;
            std::string word = BookText_TrimTail(
                BookField_Read(sentences, s + 1, BOOK_MAKE_C01 + (DWORD)(BOOK_MAKE_SLOT_LEN * k), 30));
            char head[31], meaning[61];
            if (copied) BookGoalImageRuby_Take(&image, word.c_str(), head, meaning);
            else BookGoalWordRuby_Take(goal, word.c_str(), head, meaning);
            // Record numbers start at 1, so 0 can stand for "not found". An empty head skips the
            // search and counts as a miss; of several records with the same head, the first gets
            // the number.
            DWORD found = 0;
            for (DWORD r = 1; found == 0 && head[0] != 0 && r <= ruby->count; r++)
                if (heads[r] == head) found = r;
            if (found == 0) ++*misses;
            else ok = BookFillHit_Put(ruby, found, (long)s);
        }
    }
    return ok;
}

// MZ: the number of SY slots taken, from the first up to the first free.
static int BookFillHit_Count(const BookTable* ruby) {
    int ok = 1;
    for (DWORD r = 1; ok && r <= ruby->count; r++) {
        std::string hits = BookField_Read(ruby, r, BOOK_RUBY_SY, 40);
        int n = 0;
        while (n < BOOK_FILL_HIT_MOST && atoi(hits.substr((size_t)n * 4, 4).c_str()) != 0) n++;
        // At most ten slots exist, so the count fits the two columns of MZ.
        char count[4];
        snprintf(count, sizeof count, "%2d", n);
        ok = BookField_Write(ruby, r, BOOK_RUBY_MZ, count, 2);
    }
    return ok;
}

static int BookFillHit_Run(const char* listName, int next, const char* rubyPath, const char* goalPath,
                           const char* sentPath) {
    BookTable ruby, goal, sentences;
    if (!BookTable_Open(rubyPath, 1, &ruby)) return 0;
    // The "&& 0" makes the result 0 whatever the close returns, while the table already open is
    // still closed.
    if (!BookTable_Open(goalPath, 0, &goal)) return BookTable_Close(&ruby) && 0;
    if (!BookTable_Open(sentPath, 0, &sentences)) return BookTable_Close(&ruby) && BookTable_Close(&goal) && 0;
    std::string title = std::string("宝典库填书稿命中词汇[") + listName + "]……";
    TraceText_Show(400, (int)sentences.count, title.c_str());
    long misses = 0;
    // The && chain keeps the order and stops at the first failure, so MZ is not counted from a
    // half-filled SY.
    int ok = BookFillHit_Clear(&ruby, listName, next) && BookFillHit_Sentences(&ruby, goal.file, &sentences, &misses) &&
             BookFillHit_Count(&ruby);
    // The single & evaluates every operand, so all three tables are closed even if one close
    // fails; && would skip the rest.
    ok = BookTable_Close(&sentences) & BookTable_Close(&goal) & BookTable_Close(&ruby) && ok;
    TraceText_Show(420, (int)sentences.count, "宝典库填书稿命中词汇完成！");
    if (misses > 0) TraceText_Show(450, (int)misses, "填命中词有问题？");
    return ok;
}

int BookRubyMakeWord_Fill(const char* listName, int next) {
    char rubyPath[BOOK_PATH_SIZE], goalPath[BOOK_PATH_SIZE];
    BookRubyDataPath_Take(listName, rubyPath);
    std::string sentPath, nextGoal;
    if (next == 1) {
        BookNextMakePath_Take(listName, &sentPath);
        BookNextGoalPath_Take(listName, &nextGoal);
        snprintf(goalPath, sizeof goalPath, "%s", nextGoal.c_str());
    } else {
        BookMakeCookPath_Take(listName, &sentPath);
        BookGoalPath_Take(listName, goalPath);
    }
    // The files are checked before any table is opened, so a missing one gives 0 with the treasury
    // unchanged.
    int ok = BaseFile_Exist(sentPath.c_str()) && BaseFile_Exist(rubyPath) && BaseFile_Exist(goalPath) &&
             BookFillHit_Run(listName, next, rubyPath, goalPath, sentPath.c_str());
    return FuncFail_Flag(ok, "BookRubyMakeWord_Fill");
}

// ---- the phonetic fill ----

// The phonetic of the first of the head word's four forms that has one.
static std::string BookFillMeet_Take(const std::string& head) {
    // The selector order is the order of preference: a form is tried only when the earlier ones
    // were empty or had no phonetic.
    for (int selector = 0; selector <= 3; selector++) {
        char form[BOOK_DICT_RESULT_SIZE], phonetic[31];
        BookDictWordVary_Take(selector, head.c_str(), form);
        if (form[0] == 0) continue;
        BookRubyMeet_Take(form, phonetic);
        if (phonetic[0] != 0) return phonetic;
    }
    return "";
}

// The records of one open table; the misses are written to the report.
static int BookFillMeet_Walk(const BookTable* table, std::string* report, int* misses) {
    int ok = 1;
    for (DWORD r = 1; ok && r <= table->count; r++) {
        if (r % 100 == 0) TraceText_Show(240, (int)r, "");
        std::string head = BookText_TrimTail(BookField_Read(table, r, BOOK_RUBY_DC, 30));
        if (BookDictWordIsTeam_Test(head.c_str()) || DictWordAllCaps_Test(head.c_str())) continue;
        if (BookText_TrimTail(BookField_Read(table, r, BOOK_RUBY_CY, 60)) == "abbr.") continue;
        std::string phonetic = BookFillMeet_Take(head);
        if (!phonetic.empty()) {
            // A phonetic that is found replaces whatever YB held; a word without one keeps its old
            // YB and goes into the report.
            ok = BookField_Write(table, r, BOOK_RUBY_YB, phonetic, 30);
            continue;
        }
        char line[64];
        snprintf(line, sizeof line, "%d. ", ++*misses);
        *report += line + head + "\r\n";
    }
    return ok;
}

// One list into the report; 0 when its table is there but cannot be opened.
static int BookFillMeet_List(const char* name, std::string* report, int* total) {
    *report += std::string("[") + name + "]\r\n";
    char path[BOOK_PATH_SIZE];
    BookRubyDataPath_Take(name, path);
    if (!BaseFile_Exist(path)) {
        *report += "文件没找到？\r\n";
        // A list without a table is noted in the report and counts as success, so a run over all
        // lists goes on to the next.
        return 1;
    }
    BookTable table;
    if (!BookTable_Open(path, 1, &table)) return 0;
    TraceText_Show(220, (int)table.count, "");
    // Counted per list, so the numbering in the report starts at 1 under each list name.
    int misses = 0;
    int ok = BookFillMeet_Walk(&table, report, &misses);
    ok = BookTable_Close(&table) && ok;
    *report += "\r\n";
    *total += misses;
    return ok;
}

int BookRubyWordMeet_Fill(const char* listName, int all) {
    std::string report = "●宝典库单词填音标\r\n\r\n";
    int total = 0, ok = 1;
    for (int number = 0; ok && number <= BOOK_RUBY_LIST_MOST; number++) {
        char name[BOOK_RUBY_NAME_SIZE];
        // With all at 0 only the list of exactly this name passes. A name that matches no numbered
        // list changes no table and reports nError=0.
        if (!BookRubyListName_Take(number, name) || (all == 0 && strcmp(name, listName) != 0)) continue;
        TraceText_Show(200, number + 1, "●宝典库单词填音标……");
        ok = BookFillMeet_List(name, &report, &total);
    }
    char end[64];
    snprintf(end, sizeof end, "\r\nnError=%d%s\r\n\r\n", total, total > 0 ? " ——有问题哦？" : "");
    report += end;
    char path[MAX_PATH];
    LinkCurr_Dir(path, "Temp", BOOK_FILL_MEET_REPORT);
    // The report is saved even when a list failed, so the misses found up to then are kept; it is
    // opened only after full success.
    ok = BookText_Save(path, report) && ok;
    if (ok) DogsDevText_Open(path);
    return FuncFail_Flag(ok, "BookRubyWordMeet_Fill");
}

// ---- old-style sentence references ----

int BookRubySentRef_Take(const char* text, char* reference) {
    reference[0] = 0;
    std::string line = text;
    // The first '(' of the line is taken, wherever it stands. Without ">>No." or a bracket, part
    // stays empty, the searches below fail too, and one test of close covers every case.
    size_t open = line.find(">>No.") != std::string::npos ? line.find('(') : std::string::npos;
    std::string part = open != std::string::npos ? line.substr(open + 1) : "";
    size_t vub = part.find(".vub");
    size_t close = vub != std::string::npos ? part.find(')', vub + 4) : std::string::npos;
    if (close == std::string::npos) return 0;
    char number[16];
    // From ">>No.7 (book.vub345)" part is "book.vub345)", vub is 4 and close is 11, so three
    // digits are read. The result is "book.vub" filled to 12 columns and then " 345", 16
    // characters and the terminator.
    snprintf(number, sizeof number, "%4d", atoi(part.substr(vub + 4, close - vub - 4).c_str()));
    snprintf(reference, BOOK_FILL_REF_SIZE, "%s%s", BookText_Fit(part.substr(0, vub + 4), 12).c_str(), number);
    return 1;
}
