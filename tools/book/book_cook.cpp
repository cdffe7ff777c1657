// The book manuscript and its pieces.
#include "tools/book/book_cook.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/func.h"
#include "core/trace.h"
#include "library/gnaw_work.h"
#include "library/play_voice.h"
#include "tools/book/book_edit.h"
#include "tools/book/book_fill.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_knot.h"
#include "tools/book/book_make.h"
#include "tools/book/book_mass.h"
#include "tools/book/book_next.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_stat.h"
#include "tools/book/book_table.h"
#include "tools/book/book_yell.h"

// Replaces from left to right in one pass; the search goes on behind the inserted text, so a match
// that a replacement creates is not taken again: with " <" to "<", "a  <b" becomes "a <b" and
// keeps one blank. from must not be empty, since find would then match at every step and the loop
// would not end.
static void BookCookText_Replace(std::string* text, const std::string& from, const std::string& to) {
    for (size_t at = text->find(from); at != std::string::npos; at = text->find(from, at + to.size()))
        text->replace(at, from.size(), to);
}

// Brings a head word into the form the manuscript prints: the blank before certain brackets goes,
// then angle and curly brackets become round ones, so "go {went}" turns into "go{went}" and then
// "go(went)". A word longer than BOOK_COOK_SHOW_MOST is emptied and the result is 0.
int BookMakeWordShow_Tidy(std::string* word) {
    int ok = word->size() <= BOOK_COOK_SHOW_MOST;
    if (!ok) word->clear();
    static const char* const kJoins[][2] = {{" ([pl.]", "([pl.]"}, {" ([pl]", "([pl]"}, {" <", "<"}, {" {", "{"}};
    for (const auto& join : kJoins) BookCookText_Replace(word, join[0], join[1]);
    // Must come after the joins above, which look for '<' and '{'; once those are round brackets
    // the joins would no longer find them.
    for (char& c : *word) c = c == '<' || c == '{' ? '(' : c == '>' || c == '}' ? ')' : c;
    *word = BookText_Trim(*word);
    return FuncFail_Flag(ok, "BookMakeWordShow_Tidy");
}

// Compares each sentence with every later one by exact text, so the work grows with the square of
// the count. A repetition is told only by a text that is not empty; the result speaks of opening
// and closing the table alone. The indexes in the text count from 0.
int BookMakeCookEcho_Test(const char* cookPath, std::string* text) {
    text->clear();
    BookTable cook;
    if (!BookTable_Open(cookPath, 0, &cook)) return FuncFail_Flag(0, "BookMakeCookEcho_Test");
    std::vector<std::string> sentences;
    for (DWORD r = 1; r <= cook.count; r++) sentences.push_back(BookMakeSent_Read(&cook, r));
    for (size_t i = 0; i < sentences.size(); i++)
        for (size_t j = i + 1; j < sentences.size(); j++)
            if (sentences[i] == sentences[j]) {
                *text = "句子重复！i=" + std::to_string(i) + "  j=" + std::to_string(j);
                // Leaves the inner loop only, so a later i with a repetition overwrites the text.
                // For the sentences A, B, A, B the text ends with i=1 and j=3.
                break;
            }
    return FuncFail_Flag(BookTable_Close(&cook), "BookMakeCookEcho_Test");
}

// Sums the word slots of the whole table by their state character: 'S' and '1' to '9' are live,
// 'x' is cut, and other characters count in neither. A record with DGC 4 and SY "S12x" adds 3 to
// live and 1 to cut. Both counts are 0 when the table does not open.
int BookMakeGoalWord_Count(const char* tablePath, long* live, long* cut) {
    *live = *cut = 0;
    BookTable table;
    if (!BookTable_Open(tablePath, 0, &table)) return FuncFail_Flag(0, "BookMakeGoalWord_Count");
    for (DWORD r = 1; r <= table.count; r++) {
        int slots = atoi(BookField_Read(&table, r, BOOK_MAKE_DGC, 2).c_str());
        std::string states = BookField_Read(&table, r, BOOK_MAKE_SY, BOOK_MAKE_SLOT_MOST);
        // DGC bounds the slots in use, and BOOK_MAKE_SLOT_MOST keeps a larger number in the table
        // from reading past the states.
        for (int k = 0; k < slots && k < BOOK_MAKE_SLOT_MOST; k++) {
            char s = states[(size_t)k];
            if (s == 'S' || (s >= '1' && s <= '9')) ++*live;
            if (s == 'x') ++*cut;
        }
    }
    return FuncFail_Flag(BookTable_Close(&table), "BookMakeGoalWord_Count");
}

// Writes the stored figures of one cook record as a single line. index counts from 0 while records
// count from 1; an index outside the table writes nothing and gives 0.
int BookMakeCookPara_Open(HANDLE out, const char* cookPath, long index) {
    BookTable cook;
    if (!BookTable_Open(cookPath, 0, &cook)) return FuncFail_Flag(0, "BookMakeCookPara_Open");
    int ok = index >= 0 && (DWORD)index < cook.count;
    if (ok) {
        DWORD r = (DWORD)index + 1;
        // Going through atol and back drops the padding of a fixed-width field: " 12" prints as
        // 12, and a blank field as 0.
        auto number = [&](int at, int width) { return std::to_string(atol(BookField_Read(&cook, r, (DWORD)at, width).c_str())); };
        std::string line = "     nMark=" + number(BOOK_MAKE_XS, 10) + " nEgg=" + number(BOOK_MAKE_DGC, 2) +
                           " nLive=" + number(BOOK_MAKE_CHC, 2) + " nUse=" + number(BOOK_MAKE_YGC, 2) +
                           " nElse=" + number(BOOK_MAKE_CGC, 2) + " sLong=" + number(BOOK_MAKE_JC, 3) + " tUse=[" +
                           BookField_Read(&cook, r, BOOK_MAKE_SY, BOOK_MAKE_SLOT_MOST) + "]\r\n";
        ok = BaseFileCurr_Write(out, line.data(), (DWORD)line.size());
    }
    // The close stands first in the condition so that the table is closed even when the write
    // failed.
    return FuncFail_Flag(BookTable_Close(&cook) && ok, "BookMakeCookPara_Open");
}

// ---- labels ----

// The labels of a list's manuscript.
struct BookCookLabels {
    // title serves the manuscript's title and the coverage line of the "公共" lists, fresh and
    // review the headings of the word blocks under a sentence, and index the headings of the word
    // index.
    std::string title, fresh, review, index;
};

// A "公共" list carries its level as the name's third character.
static std::string BookCookLevel_Take(const std::string& list) { return list.size() >= 6 ? list.substr(4, 2) : ""; }

// The order of the tests matters: the exact "大学" names must be tried before the general search for
// "大学", which would match them too and give them the general labels. A list that fits no case is
// labelled with its own name.
static BookCookLabels BookCookLabels_Take(const char* listName) {
    std::string list = listName;
    if (list.find("公共") != std::string::npos) {
        // The level is cut out by bytes, two for each character. A name under six bytes gives an
        // empty level, and the labels are then built without one.
        std::string level = BookCookLevel_Take(list);
        return {"公共英语第" + level + "级", "第" + level + "级词汇", "第" + level + "级复习",
                "公共英语第" + level + "级大纲词汇"};
    }
    if (list == "大学一般" || list == "大学四级") return {"大学英语四级", "四级词汇", "四级复习", "大学英语四级大纲词汇"};
    if (list == "大学较高" || list == "大学六级") return {"大学英语六级", "六级词汇", "六级复习", "大学英语六级大纲词汇"};
    if (list == "考研大纲") return {"考研", "考研词汇", "考研复习", list + "大纲词汇"};
    if (list.find("大学") != std::string::npos) return {list, "大纲词汇", "复习词汇", "大学英语大纲词汇"};
    return {list, "大纲词汇", "复习词汇", list + "大纲词汇"};
}

// The next level's description; empty for a list without one.
static std::string BookCookNote_Take(const char* listName) {
    char note[64];
    BookRubyListNote_Take(listName, note);
    return note;
}

// The count is printed as handed in, so the caller must take it from the same table as the
// sentences. For "大学四级" and 120 the part after the prefix reads "大学英语四级词汇120句".
int BookMakeCookTitle_Take(const char* listName, long count, std::string* title) {
    *title = "《Orvanta--" + BookCookLabels_Take(listName).title + "词汇" + std::to_string(count) + "句》";
    return 1;
}

// pass 1 gives the review label whatever the kind; in pass 0 the kind chooses between the next
// level's description and the list's own new-word label. A list without a next level has no
// description, so kind 1 then gives an empty heading and 0.
int BookMakeGoalHead_Take(const char* listName, int pass, int kind, std::string* heading) {
    BookCookLabels labels = BookCookLabels_Take(listName);
    std::string label = pass == 1 ? labels.review : kind == 1 ? BookCookNote_Take(listName) : labels.fresh;
    *heading = label.empty() ? "" : "　·" + label;
    return FuncFail_Flag(!label.empty(), "BookMakeGoalHead_Take");
}

// ---- writing ----

// The file layer writes at most 65,535 bytes at once; a word index runs longer.
#define BOOK_COOK_WRITE_MOST 65535u

// Sends the text in pieces the file layer accepts: 150,000 bytes go out as 65,535, 65,535 and
// 18,930. It stops at the first failed piece, when earlier ones may already be in the file. An
// empty text writes nothing and succeeds.
static int BookCook_Write(HANDLE out, const std::string& text) {
    int ok = 1;
    for (size_t at = 0; ok && at < text.size(); at += BOOK_COOK_WRITE_MOST)
        ok = BaseFileCurr_Write(out, text.data() + at, (DWORD)std::min(text.size() - at, (size_t)BOOK_COOK_WRITE_MOST));
    return ok;
}

// tenths (a value times ten) as "%ld.%ld".
static std::string BookCookTenth_Text(long tenths) {
    // 37 gives "3.7" and 4 gives "0.4". The value must not be negative, because the remainder
    // keeps its sign and -5 would print as "0.-5".
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Blank padding is skipped, and a field without digits counts as 0.
static long BookCook_Number(const BookTable* table, DWORD r, DWORD at, int width) {
    return atol(BookField_Read(table, r, at, width).c_str());
}

// The source of cook record r and its sentence, in its edited form where
// the editor corrected it.
static std::string BookCookSent_Take(const BookTable* cook, DWORD r, const char* listName, std::string* file,
                                     int* number) {
    *file = BookText_TrimTail(BookField_Read(cook, r, BOOK_MAKE_JK, 12));
    *number = atoi(BookField_Read(cook, r, BOOK_MAKE_JX, 4).c_str());
    std::string text;
    // The stored sentence is read only when no edited form exists for this list, file and number.
    if (!BookMakeCookEdit_Take(listName, file->c_str(), *number, &text)) text = BookMakeSent_Read(cook, r);
    return text;
}

// ---- a sentence ----

static const char* BookCookPick_Mark(int state) {
    // State 0, like any other state not named here, adds no mark.
    return state == 1 ? " √" : state == 2 ? " ×" : state == 3 ? " ★" : "";
}

// Writes the head line and the sentence of one cook record, and hands back the pick state for the
// mark. The printed number is index + 1, while the problem text names index itself: record index 4
// appears as ">>No.5" and is reported as iAcc=4. A bad index or an unreadable table leaves state 0
// and no problem text.
int BookMakeCookCite_Open(HANDLE out, const char* cookPath, long index, const char* listName, int* state,
                          std::string* problem) {
    *state = 0;
    problem->clear();
    BookTable cook;
    if (!BookTable_Open(cookPath, 0, &cook)) return FuncFail_Flag(0, "BookMakeCookCite_Open");
    int ok = index >= 0 && (DWORD)index < cook.count;
    if (ok) {
        DWORD r = (DWORD)index + 1;
        std::string file;
        int number = 0;
        std::string sentence = BookCookSent_Take(&cook, r, listName, &file, &number);
        long length = BookCook_Number(&cook, r, BOOK_MAKE_JC, 3);
        long pickIndex = 0;
        BookMakeSurePick_Take(listName, file.c_str(), number, state, &pickIndex);
        char mark[BOOK_MAKE_MARK_SIZE] = {0};
        BookMakeCiteMark_Take(file.c_str(), number, mark);
        // JC is compared in bytes with the text really printed, so an edited sentence whose length
        // differs from JC is reported too. The mismatch goes into problem only; the sentence is
        // still written and the result does not change.
        if ((long)sentence.size() != length)
            *problem = "iAcc=" + std::to_string(index) + "句句长有问题sLong=" + std::to_string(length) + "？";
        ok = BookCook_Write(out, ">>No." + std::to_string(index + 1) + "  " + mark + BookCookPick_Mark(*state) +
                                     "\r\n" + sentence + "\r\n");
    }
    return FuncFail_Flag(BookTable_Close(&cook) && ok, "BookMakeCookCite_Open");
}

// The word blocks of record r of the open table against the open target
// list; counts[0] new words, counts[1] review words.
static int BookCookWords_Put(HANDLE out, const char* listName, int kind, const BookTable* table, DWORD r, HANDLE goal,
                             long* counts) {
    int slots = (int)BookCook_Number(table, r, BOOK_MAKE_DGC, 2);
    std::string states = BookField_Read(table, r, BOOK_MAKE_SY, BOOK_MAKE_SLOT_MOST);
    int ok = 1;
    // Kind 0 makes two passes over the slots, new words and then review words; kind 1 makes only
    // the first.
    for (int pass = 0; ok && pass <= (kind == 0 ? 1 : 0); pass++) {
        for (int k = 0; ok && k < slots && k < BOOK_MAKE_SLOT_MOST; k++) {
            char state = states[(size_t)k];
            // Pass 0 takes the 'S' slots, pass 1 all that are neither 'S' nor 'x'. With DGC 4 and
            // "S1xS", pass 0 takes slots 0 and 3, pass 1 takes slot 1, and slot 2 is not printed.
            if (pass == 0 ? state != 'S' : state == 'S' || state == 'x') continue;
            // The heading waits for the first word of its pass, so a block without words leaves no
            // heading behind.
            if (counts[pass] == 0) {
                std::string heading;
                BookMakeGoalHead_Take(listName, pass, kind, &heading);
                ok = BookCook_Write(out, heading + "\r\n");
            }
            std::string word =
                BookText_TrimTail(BookField_Read(table, r, BOOK_MAKE_C01 + (DWORD)(BOOK_MAKE_SLOT_LEN * k), 30));
            char head[31], meaning[61];
            BookGoalWordRuby_Take(goal, word.c_str(), head, meaning);
            std::string shown = head;
            BookMakeWordShow_Tidy(&shown);
            char number[32];
            // counts is both the running number in the text and the total that the caller checks
            // against the record, so it must rise exactly once for each word.
            snprintf(number, sizeof number, "  %2ld. ", ++counts[pass]);
            // ok is tested first so that a heading that could not be written is not covered by a
            // later success.
            ok = ok && BookCook_Write(out, number + shown + "  " + BookText_Trim(meaning) + "\r\n");
            // Phrases follow only the new words of the list itself; their result is not looked at,
            // so a word without them does not stop the block.
            if (ok && pass == 0 && kind == 0) BookMakeGoalPhrase_Open(out, listName, word.c_str());
        }
    }
    return ok;
}

// Chooses the pair of tables for the kind, prints the blocks of one record and checks the number
// of words printed. The manuscript passes the same index for both kinds, so a record of the next
// level's table must stand at the same place as its sentence in the cook table.
static int BookCookWords_Write(HANDLE out, const char* listName, int kind, long index, std::string* problem) {
    std::string tablePath, goalPath;
    if (kind == 1) {
        BookNextMakePath_Take(listName, &tablePath);
        BookNextGoalPath_Take(listName, &goalPath);
    } else {
        char path[BOOK_PATH_SIZE];
        BookMakeCookPath_Take(listName, &tablePath);
        BookGoalPath_Take(listName, path);
        goalPath = path;
    }
    // Both files are looked for before either is opened, so a missing one gives 0 with nothing
    // written.
    if (!BaseFile_Exist(tablePath.c_str()) || !BaseFile_Exist(goalPath.c_str())) return 0;
    BookTable table;
    if (!BookTable_Open(tablePath.c_str(), 0, &table)) return 0;
    HANDLE goal = INVALID_HANDLE_VALUE;
    // The target list is opened only for a valid index; otherwise goal stays INVALID_HANDLE_VALUE
    // and the close below is skipped.
    int ok = index >= 0 && (DWORD)index < table.count && BaseFileOpen_READ(goalPath.c_str(), &goal);
    if (ok) {
        DWORD r = (DWORD)index + 1;
        long counts[2] = {0, 0};
        ok = BookCookWords_Put(out, listName, kind, &table, r, goal, counts);
        long live = BookCook_Number(&table, r, BOOK_MAKE_CHC, 2), used = BookCook_Number(&table, r, BOOK_MAKE_YGC, 2);
        // The words printed in pass 0 must equal the stored CHC. A difference is only described in
        // problem and leaves the result alone; it holds one message, so a review mismatch found
        // next replaces this one.
        if (counts[0] != live) *problem = "大纲存活词有问题nLive=" + std::to_string(live) + "？";
        // The next level lists no review words, so only the list's own blocks are held to YGC.
        if (kind == 0 && counts[1] != used) *problem = "大纲复习词有问题nUse=" + std::to_string(used) + "？";
    }
    if (goal != INVALID_HANDLE_VALUE) BaseFile_Close(goal);
    return BookTable_Close(&table) && ok;
}

int BookMakeGoalWord_Open(HANDLE out, const char* listName, int kind, long index, std::string* problem) {
    problem->clear();
    return FuncFail_Flag(BookCookWords_Write(out, listName, kind, index, problem), "BookMakeGoalWord_Open");
}

// ---- the word indexes ----

// The hit sentence numbers of SY (up to ten, ending at the first 0).
static std::string BookCookHits_Text(const BookTable* ruby, DWORD r) {
    std::string hits = BookField_Read(ruby, r, BOOK_RUBY_SY, 40), text;
    // The field holds four characters for each number, so number k starts at k * 4: "  12 305   0"
    // gives "12,305", and nothing behind the 0 is read.
    for (int k = 0; k < BOOK_FILL_HIT_MOST; k++) {
        long number = atol(hits.substr((size_t)k * 4, 4).c_str());
        if (number == 0) break;
        text += (text.empty() ? "" : ",") + std::to_string(number);
    }
    return text;
}

// Fills the space between word and hits with dots so that both together reach
// BOOK_COOK_INDEX_WIDTH bytes. With a width of 60, a word of 6 bytes and hits of 7 get 47 dots.
// The leading number is not counted in, and an entry that is too long gets no dots, only the
// blank.
static std::string BookCookIndex_Line(long n, const std::string& word, const std::string& hits) {
    long dots = BOOK_COOK_INDEX_WIDTH - (long)(word.size() + hits.size());
    std::string line = std::to_string(n) + ". " + word + " " + std::string(dots > 0 ? (size_t)dots : 0, '.') + hits;
    return BookText_TrimTail(line) + "\r\n";
}

// The index sections of the open treasury table; *total the next level's
// words (kind 1).
static void BookCookIndex_Walk(const char* listName, int kind, const BookTable* ruby, std::string* used,
                               std::string* unused, long* listed, long* total) {
    std::set<std::string> seen;  // a head word stored again is left out
    long spare = 0;
    for (DWORD r = 1; r <= ruby->count; r++) {
        if (r % 100 == 0) TraceText_Show(240, (int)r, "");
        std::string dc = BookField_Read(ruby, r, BOOK_RUBY_DC, 30);
        // The first record of a head word decides for all its repetitions, even when that record
        // is itself left out by a test below.
        if (!seen.insert(dc).second) continue;
        std::string mz = BookField_Read(ruby, r, BOOK_RUBY_MZ, 2);
        // Such a record enters neither section, and the next level's total does not count it
        // either.
        if (mz[1] == 'r') continue;
        std::string marks = BookField_Read(ruby, r, BOOK_RUBY_BJ, 5), head = BookText_TrimTail(dc);
        int flag = 0;
        std::string shown = head;
        BookMakeWordShow_Tidy(&shown);
        long hits = atol(mz.c_str());
        // For kind 1 total counts each word that passes the level test and listed only those with
        // hits, since their ratio is the coverage printed later. Words without hits are not
        // listed.
        if (kind == 1) {
            BookRubyWordNext_Test(listName, marks.c_str(), &flag);
            if (!flag) continue;
            ++*total;
            if (hits > 0) *used += BookCookIndex_Line(++*listed, shown, BookCookHits_Text(ruby, r));
            continue;
        }
        BookRubyWordOver_Test(listName, marks.c_str(), head.c_str(), &flag);
        if (flag) continue;
        // Words with and without hits go to separate sections with separate numbering: listed
        // counts here, spare in the other.
        if (hits >= 1) *used += BookCookIndex_Line(++*listed, shown, BookCookHits_Text(ruby, r));
        else *unused += BookText_TrimTail(std::to_string(++spare) + ". " + shown + "   " +
                                          BookField_Read(ruby, r, BOOK_RUBY_CY, 60)) + "\r\n";
    }
}

// Gives 0 for a table that cannot be opened as well as for an empty one, so callers have to test
// for 0 before dividing by it.
static long BookCookCount_Take(const char* cookPath) {
    BookTable cook;
    if (!BookTable_Open(cookPath, 0, &cook)) return 0;
    long count = (long)cook.count;
    BookTable_Close(&cook);
    return count;
}

// Refreshes the hits, then gathers both sections in memory in one walk and writes them at once.
// Kind 0 writes the words used and the words not used; kind 1 writes the words used and a sentence
// on how much of the next level they cover. The refresh has to come before the table is opened,
// because the walk reads the hits from it.
static int BookCookIndex_Write(HANDLE out, const char* listName, int kind) {
    BookRubyMakeWord_Fill(listName, kind);  // without the sentence table the hits stay as they are
    char rubyPath[BOOK_PATH_SIZE];
    BookRubyDataPath_Take(listName, rubyPath);
    BookTable ruby;
    if (!BookTable_Open(rubyPath, 0, &ruby)) return 0;
    TraceText_Show(220, (int)ruby.count, "书稿宝典单词写成文本……");
    std::string used, unused;
    long listed = 0, total = 0;
    BookCookIndex_Walk(listName, kind, &ruby, &used, &unused, &listed, &total);
    BookTable_Close(&ruby);
    std::string note = BookCookNote_Take(listName);
    std::string label = kind == 1 ? note : BookCookLabels_Take(listName).index;
    std::string text = "●" + label + "索引\r\n\r\n" + used + "\r\n\r\n";
    if (kind == 0) text += "●" + label + "补遗\r\n\r\n" + unused + "\r\n\r\n";
    // The test for total keeps the division below from dividing by 0. Multiplying by 1000 gives
    // tenths of a percent, cut and not rounded: 37 of 240 is 154, printed as 15.4.
    if (kind == 1 && total >= 1) {
        std::string cookPath;
        BookMakeCookPath_Take(listName, &cookPath);
        text += "　◆为[" + std::string(listName) + "]词汇准备的这" + std::to_string(BookCookCount_Take(cookPath.c_str())) +
                "句，顺带包含了" + std::to_string(listed) + "个不同的[" + note + "]，占其总数" + std::to_string(total) +
                "的" + BookCookTenth_Text(listed * 1000 / total) + "％。\r\n";
    }
    return BookCook_Write(out, text);
}

int BookMakeRubyWord_Give(HANDLE out, const char* listName, int kind) {
    return FuncFail_Flag(BookCookIndex_Write(out, listName, kind), "BookMakeRubyWord_Give");
}

// Joins the list's word counts with figures from the cook table. Hits of 3200 among 3500 words
// give 914, printed as 91.4; 250 live slots in 120 sentences give 20, printed as 2.0. That average
// includes review words, since the count takes '1' to '9' as live too.
int BookMakeCookCover_Line(HANDLE out, const char* listName, const char* cookPath) {
    long counts[BOOK_SYLL_COUNTS] = {0}, live = 0, cut = 0;
    BookRubySyllData_Take(listName, counts);
    BookMakeGoalWord_Count(cookPath, &live, &cut);
    long words = counts[BOOK_SYLL_INSIDE], hits = counts[BOOK_SYLL_HIT], n = BookCookCount_Take(cookPath);
    std::string name = strstr(listName, "公共") != nullptr ? BookCookLabels_Take(listName).title : std::string(listName);
    std::string line = "　◆" + name + "大纲词汇" + std::to_string(words) + "个，" + std::to_string(n) + "句含其中" +
                       std::to_string(hits) + "个，";
    // Each ratio is left out when its divisor is 0, so an empty list or cook table still gives a
    // line.
    if (words > 0) line += "覆盖率" + BookCookTenth_Text(hits * 1000 / words) + "％，";
    if (n > 0) line += "含少量复习平均每句" + BookCookTenth_Text(live * 10 / n) + "个";
    return FuncFail_Flag(BookCook_Write(out, line + "\r\n"), "BookMakeCookCover_Line");
}

// ---- the statistics ----

// Sources counted by kind: album, VOA, CNN, BNC, other.
enum { BOOK_COOK_ALBUM, BOOK_COOK_VOA, BOOK_COOK_CNN, BOOK_COOK_BNC, BOOK_COOK_OTHER, BOOK_COOK_SOURCES };

// Running figures of the statistics, built record by record. The least values start at 300 and 30
// for std::min to bring down, so these are also the highest least values that can be shown; over
// an empty table they stay as they are.
struct BookCookCast {
    long sources[BOOK_COOK_SOURCES] = {0};
    long n = 0, lengthLeast = 300, lengthMost = 0, lengthSum = 0;
    long liveLeast = 30, liveMost = 0, liveSum = 0, usedSum = 0;
    // The number of sentences with exactly k new words, for k from 0 to 9.
    long lives[10] = {0};
};

static int BookCookPrefix_Has(const std::string& file, const char* prefix) {
    size_t n = strlen(prefix);
    // An empty prefix must not match: comparing zero characters succeeds for every file, and a
    // blank album setting would claim all sources. A file name shorter than the prefix compares as
    // different.
    return n > 0 && file.compare(0, n, prefix) == 0;
}

// Compares without regard to case, on a copy of the name: "ylvoa12" counts as VOA. The album
// prefixes from the settings are tried first, so they win where a name fits a fixed prefix too.
static int BookCookSource_Kind(std::string file) {
    // The cast to unsigned char is needed because toupper is undefined for the negative values
    // that bytes of Chinese text can have as char.
    for (char& c : file) c = (char)toupper((unsigned char)c);
    for (const char* setting : {BOOK_YELL_ALBUM_A, BOOK_YELL_ALBUM_B}) {
        char prefix[DOGS_DEV_PATH_SIZE];
        DogsDevSetting_Take(setting, prefix);
        for (char* c = prefix; *c != 0; c++) *c = (char)toupper((unsigned char)*c);
        if (BookCookPrefix_Has(file, prefix)) return BOOK_COOK_ALBUM;
    }
    if (BookCookPrefix_Has(file, "YLVOA")) return BOOK_COOK_VOA;
    if (BookCookPrefix_Has(file, "YLCNN")) return BOOK_COOK_CNN;
    if (BookCookPrefix_Has(file, "YLBNC")) return BOOK_COOK_BNC;
    return BOOK_COOK_OTHER;
}

static void BookCookCast_Add(const BookTable* cook, DWORD r, const char* listName, BookCookCast* cast) {
    std::string file;
    int number = 0;
    // The length is that of the printed sentence, edited form included, not the stored JC.
    long length = (long)BookCookSent_Take(cook, r, listName, &file, &number).size();
    long live = BookCook_Number(cook, r, BOOK_MAKE_CHC, 2);
    cast->sources[BookCookSource_Kind(file)]++;
    cast->n++;
    cast->lengthLeast = std::min(cast->lengthLeast, length);
    cast->lengthMost = std::max(cast->lengthMost, length);
    cast->lengthSum += length;
    cast->liveLeast = std::min(cast->liveLeast, live);
    cast->liveMost = std::max(cast->liveMost, live);
    cast->liveSum += live;
    cast->usedSum += BookCook_Number(cook, r, BOOK_MAKE_YGC, 2);
    // Ten or more new words still count in the least, the most and the sum but have no row of
    // their own; the range test keeps the index inside the array.
    if (live >= 0 && live <= 9) cast->lives[live]++;
}

static std::string BookCookCast_Text(const char* listName, const BookCookCast& c) {
    static const char* const kSources[] = {"来自专辑   ", "来自VOA语料", "来自CNN语料", "来自BNC语料", "其他       "};
    std::string text = "　□[" + std::string(listName) + "]书稿统计分析检测——\r\n";
    text += "    ·出锅句库共计 " + std::to_string(c.n) + " 句\r\n";
    for (int k = 0; k < BOOK_COOK_SOURCES; k++) {
        char count[16];
        snprintf(count, sizeof count, "  %3ld", c.sources[k]);
        text += std::string("      ") + kSources[k] + count + "\r\n";
    }
    text += "    ·每句英文句长：" + std::to_string(c.lengthLeast) + "～" + std::to_string(c.lengthMost) + " 字节";
    if (c.n > 0) text += "，平均 " + BookCookTenth_Text(c.lengthSum * 10 / c.n);
    text += "\r\n    ·每句大纲词数：" + std::to_string(c.liveLeast) + "～" + std::to_string(c.liveMost) + " 个，累计 " +
            std::to_string(c.liveSum) + " 个";
    // The total printed before this covers new words only, while the average adds the review
    // words. With 4 sentences, 9 new and 3 review words it reads 3.0, of which 0.7 is review.
    if (c.n > 0)
        text += "，平均 " + BookCookTenth_Text((c.liveSum + c.usedSum) * 10 / c.n) + "（其中复习 " +
                BookCookTenth_Text(c.usedSum * 10 / c.n) + "）";
    text += "\r\n";
    // Rows start at the highest number of new words that occurs, and empty rows below it are still
    // printed. Without any counted sentence highest ends at -1 and no row appears.
    int highest = 9;
    while (highest >= 0 && c.lives[highest] == 0) highest--;
    for (int k = highest; k >= 0; k--) {
        char line[48];
        snprintf(line, sizeof line, "              %2d   %4ld\r\n", k, c.lives[k]);
        text += line;
    }
    return text + "\r\n";
}

static int BookCookCast_Write(HANDLE out, const char* listName) {
    std::string cookPath;
    BookMakeCookPath_Take(listName, &cookPath);
    BookTable cook;
    if (!BookTable_Open(cookPath.c_str(), 0, &cook)) return 0;
    TraceText_Show(220, (int)cook.count, "书稿统计分析检测……");
    BookCookCast cast;
    for (DWORD r = 1; r <= cook.count; r++) BookCookCast_Add(&cook, r, listName, &cast);
    // The figures are complete in memory by now, so the table is closed before the text is
    // written.
    BookTable_Close(&cook);
    return BookCook_Write(out, BookCookCast_Text(listName, cast));
}

int BookMakeCookCast_Test(HANDLE out, const char* listName) {
    return FuncFail_Flag(BookCookCast_Write(out, listName), "BookMakeCookCast_Test");
}

// ---- the manuscript ----

// The sentences of the cook table, each with its blocks; *knots their
// over-hard words.
static int BookCookSents_Write(HANDLE out, const char* listName, const char* cookPath, long count, long* knots) {
    int ok = 1;
    for (long i = 0; ok && i < count; i++) {
        if (i % 10 == 0) TraceText_Show(220, (int)i, "");
        int state = 0, knot = 0;
        std::string problem;
        // Only a failure to write the sentence itself or the blank line after it ends the loop.
        // The word blocks and the over-hard words are extras whose failure is passed over, such as
        // the next level's block when its table does not exist.
        ok = BookMakeCookCite_Open(out, cookPath, i, listName, &state, &problem);
        for (int kind = 0; ok && kind <= 1; kind++) BookMakeGoalWord_Open(out, listName, kind, i, &problem);
        if (ok && BookMakeCookKnot_Open(out, cookPath, i, listName, &knot)) *knots += knot;
        ok = ok && BookCook_Write(out, "\r\n");
    }
    return ok;
}

// Writes the manuscript in its fixed order: title, sentences, both word indexes, coverage line,
// statistics, and last the over-hard word total and the time used. That total is known only after
// the sentence loop, and the time should take in all steps before it.
static int BookCook_Make(const char* listName, HANDLE out, const char* cookPath, DWORD start) {
    long count = BookCookCount_Take(cookPath), knots = 0;
    std::string title;
    BookMakeCookTitle_Take(listName, count, &title);
    TraceText_Show(200, (int)count, "书稿出锅");
    int ok = BookCook_Write(out, title + "\r\n\r\n") && BookCookSents_Write(out, listName, cookPath, count, &knots) &&
             BookCook_Write(out, "\r\n");
    // The results of the indexes are not examined, so a list without a treasury table still gets
    // its manuscript.
    for (int kind = 0; ok && kind <= 1; kind++) BookMakeRubyWord_Give(out, listName, kind);
    ok = ok && BookMakeCookCover_Line(out, listName, cookPath) &&
         BookCook_Write(out, "\r\n\r\n－－－－－－－－－－－－－－－－－－－－－－\r\n\r\n") &&
         BookMakeCookCast_Test(out, listName);
    return ok && BookCook_Write(out, "　　超纲词数：" + std::to_string(knots) + "\r\n\r\n　　用时：" +
                                         BookMakeTime_Text(start) + "\r\n");
}

// Builds the manuscript in a ".new" file and puts it in the place of the ".txt" only when it is
// complete. When building fails, the ".new" file is deleted and the former manuscript remains
// untouched.
static int BookCook_Run(const char* listName) {
    std::string cookPath;
    BookMakeCookPath_Take(listName, &cookPath);
    if (!BaseFile_Exist(cookPath.c_str())) return 0;
    DWORD start = 0;
    BaseGetTick_Count(&start);
    std::string path = BookMake_Path(BOOK_MAKE_TEXT_FOLDER, listName, ".txt");
    std::string building = BookMake_Path(BOOK_MAKE_TEXT_FOLDER, listName, ".new");
    // Clears away what an interrupted run may have left under this name before the file is
    // created.
    FileExist_Delete(building.c_str());
    HANDLE out = INVALID_HANDLE_VALUE;
    if (!BaseFile_Create(building.c_str()) || !BaseFileOpen_READ_WRITE(building.c_str(), &out)) return 0;
    int ok = BookCook_Make(listName, out, cookPath.c_str(), start);
    // The close is evaluated first, so the handle is given back after a failure too, and a failed
    // close counts as a failed manuscript. The file must be closed before it is deleted or takes
    // the old one's place.
    ok = BaseFile_Close(out) && ok;
    // A manuscript left half-written stays beside the old one, which is kept.
    if (!ok) return FileExist_Delete(building.c_str()) && 0;
    if (!GnawFileNew_Replace(building.c_str(), path.c_str())) return 0;
    DogsDevText_Open(path.c_str());
    TempPlayEnd_Music();
    return 1;
}

int BookMakeCook_Open(const char* listName) { return FuncFail_Flag(BookCook_Run(listName), "BookMakeCook_Open"); }
