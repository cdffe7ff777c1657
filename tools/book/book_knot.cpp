// Over-hard words of a book's sentences.
#include "tools/book/book_knot.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/file/base_copy.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "core/link.h"
#include "core/trace.h"
#include "core/word_split.h"
#include "dictionary/dict_lore.h"
#include "library/play_voice.h"
#include "tools/book/book_edit.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_make.h"
#include "tools/book/book_mass.h"
#include "tools/book/book_table.h"

// The books with a chain of target lists, and the chain, tried in order.
static const char* const kKnotBooks[] = {"大学一般", "大学较高"};
static const char* const kKnotChain[] = {"普高课标", "大学一般", "大学较高", "人名地名"};

// Words never over-hard, compared exactly.
static const char* const kKnotPlain[] = {"Beijing", "I've", "wasn't", "I'm", "don't", "Does", "km", "York", "and/or"};

// The normal forms a word is listed in.
static const char* const kKnotNormal[][2] = {{"Mr", "Mr."}, {"Nov", "Nov."}, {"a.m", "a.m."}};

static int BookKnotName_In(const std::string& word, const char* const* names, size_t n) {
    for (size_t i = 0; i < n; i++)
        if (word == names[i]) return 1;
    return 0;
}

// ---- the lists in memory ----

// The chain's lists and the one beyond it. A run asks them for every word of
// thousands of sentences; they are the developer's own and unchanged while
// it runs, so each is read whole once and searched in memory as its file is
// searched, and read again when its stamp changes.
#define BOOK_KNOT_CHAIN (sizeof kKnotChain / sizeof kKnotChain[0])
enum { BOOK_KNOT_LIST_MISSING, BOOK_KNOT_LIST_SHUT, BOOK_KNOT_LIST_READ };
struct BookKnotList {
    BaseCopy file;
    int state;  // BOOK_KNOT_LIST_SHUT: there but it cannot be opened
    BookGoalImage image;
};
static BookKnotList gBookKnotLists[BOOK_KNOT_CHAIN + 1];  // the chain, then the list beyond

// A list that does not read whole holds no word, as its file would.
static int BookKnotList_Load(const char* path, void* owner) {
    BookKnotList* list = (BookKnotList*)owner;
    list->state = BOOK_KNOT_LIST_SHUT;
    list->image = BookGoalImage{};
    HANDLE goal = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &goal)) return 0;
    BookGoalImage_Load(goal, &list->image);
    return BaseFile_Close(goal);
}

static void BookKnotList_Read(const char* listName, BookKnotList* list) {
    char path[BOOK_PATH_SIZE];
    BookGoalPath_Take(listName, path);
    list->state = BOOK_KNOT_LIST_MISSING;  // unless its load is tried
    if (BaseCopy_Sure(&list->file, path, BookKnotList_Load, list)) list->state = BOOK_KNOT_LIST_READ;
}

// Every list as it stands now, once per operation.
static void BookKnotLists_Read() {
    for (size_t i = 0; i < BOOK_KNOT_CHAIN; i++) BookKnotList_Read(kKnotChain[i], &gBookKnotLists[i]);
    BookKnotList_Read(BOOK_KNOT_BEYOND, &gBookKnotLists[BOOK_KNOT_CHAIN]);
}

// 1 with *found when the list is there and could be read; 0 for a missing
// list (*missing) or one that cannot be opened.
static int BookKnotList_Look(const BookKnotList& list, const std::string& word, int* found, int* missing) {
    *found = *missing = 0;
    if (list.state == BOOK_KNOT_LIST_MISSING) return *missing = 1, 0;
    if (list.state == BOOK_KNOT_LIST_SHUT) return 0;
    char copy[BOOK_KEY_LEN + 1];
    snprintf(copy, sizeof copy, "%s", word.c_str());
    DWORD record = 0;
    *found = BookGoalImageForm_Find(&list.image, copy, &record);
    return 1;
}

// ---- the words ----

static int BookKnotChain_Has(const char* book) {
    return BookKnotName_In(book, kKnotBooks, sizeof kKnotBooks / sizeof kKnotBooks[0]);
}

// BookCiteWordIs_Knot on the lists as last read.
static int BookKnotWord_Test(const char* book, std::string* word, int* knot) {
    *knot = 0;
    for (const auto& normal : kKnotNormal)
        if (*word == normal[0]) *word = normal[1];
    int ok = 1;
    int plain = DictWordNumber_Test(word->c_str()) || DictWordAllCaps_Test(word->c_str()) ||
                BookKnotName_In(*word, kKnotPlain, sizeof kKnotPlain / sizeof kKnotPlain[0]);
    int over = !plain;
    for (size_t i = 0; over && BookKnotChain_Has(book) && i < BOOK_KNOT_CHAIN; i++) {
        int found = 0, missing = 0;
        if (BookKnotList_Look(gBookKnotLists[i], *word, &found, &missing)) {
            if (found) over = 0;
            if (found) break;
        } else if (missing) {
            ok = 0;
        } else {
            break;  // a list that cannot be opened ends the chain
        }
    }
    if (ok) *knot = over;
    return ok;
}

int BookCiteWordIs_Knot(const char* book, std::string* word, int* knot) {
    BookKnotLists_Read();
    return FuncFail_Flag(BookKnotWord_Test(book, word, knot), "BookCiteWordIs_Knot");
}

// The words of the text at their word positions, trailing blanks cut.
static std::vector<std::string> BookKnotWords_Take(const std::string& text) {
    std::vector<std::string> words;
    int n = 0;
    WordSplit_Count(text.c_str(), &n);
    for (int k = 0; k < n; k++) {
        int offset = 0, length = 0;
        if (WordSplitOne_Take(text.c_str(), k, &offset, &length))
            words.push_back(BookText_TrimTail(text.substr((size_t)offset, (size_t)length)));
    }
    return words;
}

// The over-hard words of the text, each followed by "(六级后)" when the
// list of words beyond the sixth level holds it, joined by ", "; *count.
static std::string BookKnotWords_List(const char* book, const std::string& text, int* count) {
    std::string listed;
    *count = 0;
    for (std::string word : BookKnotWords_Take(text)) {
        int knot = 0;
        FuncFail_Flag(BookKnotWord_Test(book, &word, &knot), "BookCiteWordIs_Knot");
        if (!knot) continue;
        listed += (*count > 0 ? ", " : "") + word;
        ++*count;
        int found = 0, missing = 0;
        int read = BookKnotList_Look(gBookKnotLists[BOOK_KNOT_CHAIN], word, &found, &missing);
        if (!read && !missing) break;  // the list is there but cannot be opened
        if (found) listed += "(六级后)";
    }
    return listed;
}

// The sentence of cook record index: its edited text where there is one.
static std::string BookKnotCook_Text(const char* cookPath, long index, const char* book, int* read) {
    BookTable cook;
    *read = BookTable_Open(cookPath, 0, &cook);
    if (!*read || index < 0 || (DWORD)index >= cook.count) return BookTable_Close(&cook), "";
    DWORD r = (DWORD)index + 1;
    std::string file = BookText_TrimTail(BookField_Read(&cook, r, BOOK_MAKE_JK, 12)), text;
    int number = atoi(BookField_Read(&cook, r, BOOK_MAKE_JX, 4).c_str());
    if (!BookMakeCookEdit_Take(book, file.c_str(), number, &text)) text = BookMakeSent_Read(&cook, r);
    BookTable_Close(&cook);
    return text;
}

static void BookKnotRow_Show(int row, const char* text) { TraceText_Show(row, 0, text); }

int BookMakeCookKnot_Open(HANDLE out, const char* cookPath, long index, const char* book, int* count) {
    *count = 0;
    BookKnotRow_Show(400, "400");
    int read = 0;
    std::string text = BookKnotCook_Text(cookPath, index, book, &read);
    BookKnotRow_Show(420, "420");
    if (!text.empty()) BookKnotLists_Read();
    std::string listed = text.empty() ? "" : BookKnotWords_List(book, text, count);
    BookKnotRow_Show(440, "440");
    int ok = read && *count > 0;
    if (ok) {
        std::string line = "\r\n　·超纲词：" + listed + "\r\n";
        ok = BaseFileCurr_Write(out, line.data(), (DWORD)line.size());
        BookKnotRow_Show(460, "460");
    }
    if (ok)
        for (int row : {400, 420, 440, 460}) BookKnotRow_Show(row, "   ");
    if (!ok) *count = 0;
    return FuncFail_Flag(ok, "BookMakeCookKnot_Open");
}

// ---- the counts of a raw table ----

static int BookKnotFuel_Walk(const BookTable* table, const char* book, DWORD start, long* counters) {
    int ok = 1;
    for (DWORD r = 1; ok && r <= table->count; r++) {
        if ((r - 1) % 10 == 0) {
            std::string text = std::to_string(r - 1) + " (" + std::to_string(table->count) + ") 用时：" + BookMakeTime_Text(start);
            TraceText_Show(230, 0, text.c_str());
        }
        std::string sentence = BookMakeSent_Read(table, r);
        if (sentence.empty()) continue;
        int count = 0;
        BookKnotWords_List(book, sentence, &count);
        if (count > BOOK_KNOT_MOST) count = BOOK_KNOT_MOST;
        counters[count]++;
        ok = BookField_Write(table, r, BOOK_MAKE_CN, std::to_string(count), 1);
    }
    return ok;
}

static int BookKnotFuel_Do(const char* book) {
    std::string raw = BookMake_Path(BOOK_MAKE_RAW_FOLDER, book, ".dat");
    if (book[0] == 0 || !BaseFile_Exist(raw.c_str())) return 0;
    DWORD start = 0;
    BaseGetTick_Count(&start);
    long counters[BOOK_KNOT_MOST + 1] = {0};
    std::string title = std::string("●填[") + book + "]原料句库的超难词数";
    TraceText_Show(200, 0, title.c_str());
    BookTable table;
    if (!BookTable_Open(raw.c_str(), 1, &table)) return 0;
    DWORD records = table.count;
    BookKnotLists_Read();
    int ok = BookKnotFuel_Walk(&table, book, start, counters);
    ok = BookTable_Close(&table) && ok;
    std::string out = title + "\r\n\r\n    超难词数    句数\r\n";
    for (int k = 0; k <= BOOK_KNOT_MOST; k++) {
        char line[48];
        snprintf(line, sizeof line, "        %d     %6ld\r\n", k, counters[k]);
        out += line;
    }
    out += "\r\n\r\nJrecnum=" + std::to_string(records) + "\r\n\r\n用时：" + BookMakeTime_Text(start) + "\r\n\r\n";
    char report[MAX_PATH];
    LinkCurr_Dir(report, "Temp", BOOK_KNOT_REPORT);
    ok = ok && BookText_Save(report, out);
    if (!ok) return 0;
    DogsDevText_Open(report);
    TempPlayEnd_Music();
    return 1;
}

int BookMakeFuelKnot_Fill(const char* book) { return FuncFail_Flag(BookKnotFuel_Do(book), "BookMakeFuelKnot_Fill"); }
