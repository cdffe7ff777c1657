// The treasury word-list tables and their rules.
#include "tools/book/book_ruby.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/func.h"
#include "core/trace.h"
#include "dictionary/book_dict.h"
#include "dictionary/dict_key.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_table.h"

// Creates and names the treasury tables and works with the five mark characters in their BJ field.
// BookRubySyllMark_All picks the marking rules of a list, and each marking looks the head words up
// in another list's target file and sets one mark. BookRubyWordOver_Test reads the marks back to
// decide whether a word lies outside a given list. Since several lists share one table, the marks
// are also what tells their words apart.
static const char* const kRubyFields[] = {
    "BJ       C   5", "DC       C  30", "YB       C  30", "CY       C  60", "ZX       C  20", "YLCP     C   5",
    "XGCP     C   5", "MZ       C   2", "SY       C  40", "QW       C 155", "BY       C   3", "TT       C 250",
};

int BookRubyDataCreate_File(const char* path) {
    // The 12 is the number of entries in kRubyFields and must be changed together with them.
    return FuncFail_Flag(BookTable_Create(path, kRubyFields, 12), "BookRubyDataCreate_File");
}

// Returns either a constant or the caller's own pointer, so the result may live no longer than
// listName does.
const char* BookRubyShared_Name(const char* listName) {
    for (const char* name : {"大学一般", "大学较高", "大学更高"})
        if (strcmp(listName, name) == 0) return "大学要求";
    for (const char* name : {"大学四级", "大学六级", "大学中学"})
        if (strcmp(listName, name) == 0) return "大学大纲";
    return listName;
}

// The path buffer must hold BOOK_PATH_SIZE bytes. The result is 1 whether or not the table exists,
// so callers test the file or let the open fail.
int BookRubyDataPath_Take(const char* listName, char* path) {
    std::string name = std::string(BookRubyShared_Name(listName)) + ".dbf";
    snprintf(path, BOOK_PATH_SIZE, "%s", BookSource_Path("DBF", name.c_str()).c_str());
    return 1;
}

int BookRubyListName_Take(int number, char* name) {
    // The place in this array is the list's number, from 0 to 37, so entries must not be moved.
    // The empty entry keeps number 34 unused, and asking for it fails like a number out of range.
    static const char* const kNames[] = {
        "高中课标", "词汇添油", "人目七上", "人目七下", "人目八上", "人目八下", "人目九全", "人全一上",
        "人全一下", "人全二上", "人全二下", "人全三册", "人普高一", "人普高二", "人普高三", "人普高四",
        "人普高五", "人普高六", "人普高七", "人普高八", "人普高九", "人普高十", "公共一级", "公共二级",
        "公共三级", "公共四级", "大学大纲", "大学四级", "大学六级", "考研大纲", "大学要求", "大学一般",
        "大学较高", "普高课标", "", "高考2010", "考研2011", "托福机考",
    };
    name[0] = 0;
    if (number < 0 || number >= (int)(sizeof kNames / sizeof kNames[0]) || kNames[number][0] == 0) return 0;
    snprintf(name, BOOK_RUBY_NAME_SIZE, "%s", kNames[number]);
    return 1;
}

int BookRubyListNote_Take(const char* listName, char* note) {
    static const char* const kNotes[][2] = {
        {"公共二级", "第二级大纲中的第一级词汇"}, {"公共三级", "第三级大纲中的第二级词汇"},
        {"公共四级", "第四级大纲中的第三级词汇"}, {"大学较高", "四级复习"},
        {"大学一般", "六级预习"},                 {"大学六级", "大学四级词汇"},
        {"大学四级", "四级复习"},                 {"考研大纲", "考研大纲中的高中词汇"},
    };
    // Cleared first, so a list without a note gives an empty text along with the 0. The buffer
    // must hold 64 bytes.
    note[0] = 0;
    for (const auto& row : kNotes)
        if (strcmp(listName, row[0]) == 0) {
            snprintf(note, 64, "%s", row[1]);
            return 1;
        }
    return 0;
}

// ---- the out-of-syllabus rule ----

// The single-volume textbook list the rules know without a number.
#define BOOK_RUBY_SINGLE_VOLUME "人教单册"

static int BookName_In(const char* name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (strcmp(name, n) == 0) return 1;
    return 0;
}

// The zero test is needed because strchr also finds the closing zero of the set.
static int BookMark_In(char mark, const char* set) { return mark != 0 && strchr(set, mark) != nullptr; }

// The rule of one list: 1 with *over, or 0 when the list has none.
static int BookRubyOver_Rule(const char* list, const char* m, const char* headWord, int* over) {
    // A bare return of 1 means that the list has a rule under which no word is over; it relies on
    // the caller having set *over to 0. The other lines assign *over and then give 1 through the
    // comma.
    if (BookName_In(list, {"专业八级", "托福机考", "考研2011", "大学要求"})) return 1;
    if (strcmp(list, "大学一般") == 0) return *over = m[2] == 'x' || m[4] == '#' || m[4] == '@', 1;
    // This list and the next two share one table and split it by the fifth mark. With "    #" a
    // word is over for 大学一般 and 大学更高 but belongs to 大学较高; an 'x' in the third place puts it
    // outside all three.
    if (strcmp(list, "大学较高") == 0) return *over = m[2] == 'x' || m[4] != '#', 1;
    if (strcmp(list, "大学更高") == 0) return *over = m[2] == 'x' || m[4] != '@', 1;
    if (BookName_In(list, {"普高课标", "人名地名"})) return 1;
    // The same split for the table of 大学大纲: "    *" belongs to 大学四级 and is over for 大学六级 and 大学中学.
    if (strcmp(list, "大学四级") == 0) return *over = m[4] != '*', 1;
    if (strcmp(list, "大学六级") == 0) return *over = m[4] != '#', 1;
    if (strcmp(list, "大学中学") == 0) return *over = m[4] != '-', 1;
    if (strcmp(list, "考研大纲") == 0) return *over = BookMark_In(m[0], "-/") || BookMark_In(m[1], "=/"), 1;
    if (BookName_In(list, {BOOK_RUBY_SINGLE_VOLUME, "高中课标", "词汇添油"})) return 1;
    // Textbook lists are matched by part of the name, so one line serves all their volumes. Here
    // '*' alone is not enough, as the first mark must be '>'; for 人目 below, '*' is enough unless
    // the first mark is 'v'.
    if (strstr(list, "人全") != nullptr || strstr(list, "人普") != nullptr) return *over = m[0] == '>' && m[4] == '*', 1;
    if (strstr(list, "人目") != nullptr) return *over = m[0] != 'v' && m[4] == '*', 1;
    if (strcmp(list, "公共一级") == 0) return 1;
    if (strcmp(list, "公共二级") == 0) return *over = m[4] == '1', 1;
    if (strcmp(list, "公共三级") == 0) return *over = BookMark_In(m[4], "12"), 1;
    if (strcmp(list, "公共四级") == 0) return *over = BookMark_In(m[4], "123"), 1;
    // The only rule that looks at the head word as well as the marks.
    if (strcmp(list, "中考词汇") == 0) return *over = BookMark_In(m[4], "*+") || BookDictWordIsTeam_Test(headWord), 1;
    return 0;
}

int BookRubyWordOver_Test(const char* listName, const char* marks, const char* headWord, int* over) {
    *over = 0;
    char m[6];
    // Pads or cuts the marks to exactly five characters, so the rules may index m[0] to m[4] even
    // when the caller passes a shorter text.
    snprintf(m, sizeof m, "%-5.5s", marks);
    if (BookRubyOver_Rule(listName, m, headWord, over)) return 1;
    *over = 0;
    // A list without a rule is shown by name and leaves *over at 0, so a caller that ignores the
    // result treats the word as inside the syllabus.
    TraceText_Show(400, 0, "ret有问题(超纲方面)！");
    TraceText_Show(420, 0, listName);
    return 0;
}

// ---- the syllabus marking ----

static int BookRubySyllMark_Do(const char* list, const char* other, int column, char mark, int flag) {
    char path[BOOK_PATH_SIZE], goalPath[BOOK_PATH_SIZE];
    BookRubyDataPath_Take(list, path);
    BookGoalPath_Take(other, goalPath);
    // The column counts from 0 here and must fall within the five marks, since it indexes the
    // string directly.
    if (strcmp(list, other) == 0 || column < 0 || column > 4 || !BaseFile_Exist(path) || !BaseFile_Exist(goalPath))
        return 0;
    BookTable table, goal;
    if (!BookTable_Open(path, 1, &table)) return 0;
    if (!BookTable_Open(goalPath, 0, &goal)) return BookTable_Close(&table) && 0;
    int ok = 1;
    for (DWORD r = 1; ok && r <= table.count; r++) {
        if (r % 100 == 0) TraceText_Show(220, (int)r, "");
        std::string marks = BookField_Read(&table, r, BOOK_RUBY_BJ, 5);
        std::string head = BookText_TrimTail(BookField_Read(&table, r, BOOK_RUBY_DC, 30));
        // Sets the value for a word that is not found; a match in the loop below swaps it. With
        // flag 1 the mark means found, otherwise it means not found: for mark '*' and flag 0, a
        // word missing from the other list gets '*' and a found one a blank.
        marks[column] = flag == 1 ? ' ' : mark;
        // Up to four forms of the head word are tried, and the first one found in the target list
        // settles the mark.
        for (int selector = 0; selector <= 3; selector++) {
            char form[BOOK_DICT_RESULT_SIZE];
            DWORD found = 0;
            BookDictWordVary_Take(selector, head.c_str(), form);
            if (form[0] == 0 || !BookGoalWord_Find(goal.file, form, &found)) continue;
            marks[column] = flag == 1 ? mark : ' ';
            break;
        }
        // The whole field is written back from the copy read above, so the other four marks stay
        // as they were.
        ok = BookField_Write(&table, r, BOOK_RUBY_BJ, marks, 5);
    }
    TraceText_Show(200, (int)table.count, "宝典库标注其他大纲词汇完成！");
    return BookTable_Close(&goal) && BookTable_Close(&table) && ok;
}

int BookRubySyllMark_Work(const char* listName, const char* otherList, int column, char mark, int flag) {
    return FuncFail_Flag(BookRubySyllMark_Do(listName, otherList, column, mark, flag), "BookRubySyllMark_Work");
}

int BookRubySyllMark_All(const char* listName) {
    struct Rule {
        const char* other;
        // BookRubySyllMark_Work counts from 0, so 1 is taken off when the rule is applied.
        int column;  // from 1
        char mark;
        int in;
    };
    struct Row {
        const char* list;
        Rule rules[3];
    };
    // Rows with fewer than three rules are filled up with null entries, which the loop skips by
    // testing other. For 托福机考, a word found in both other lists gets '#' second and '*' third, so
    // blank marks become " #*  ".
    static const Row kRows[] = {
        {"托福机考", {{"高考2010", 2, '#', 1}, {"考研2011", 3, '*', 1}}},
        {"考研2011", {{"高考2010", 3, 'g', 1}}},
        {"普高课标", {{"高中课标", 5, '=', 1}, {"大学中学", 4, '-', 1}}},
        {"大学要求", {{"大学积极", 4, '!', 1}}},
        {"考研大纲", {{"大学中学", 1, '-', 1}, {"高中课标", 2, '=', 1}, {"中考词汇", 3, 'z', 1}}},
        {"人目", {{"高中课标", 5, '*', 0}}},
        {"公共二级", {{"公共一级", 1, '1', 1}}},
        {"公共三级", {{"公共一级", 1, '1', 1}, {"公共二级", 2, '2', 1}}},
        {"公共四级", {{"公共一级", 1, '1', 1}, {"公共二级", 2, '2', 1}, {"公共三级", 3, '3', 1}}},
        {"中考词汇", {{"高中课标", 1, '#', 0}}},
    };
    // The three textbook families all use the row named 人目, which is therefore matched by this
    // flag and not by its name.
    int textbook = strstr(listName, "人目") || strstr(listName, "人全") || strstr(listName, "人普");
    for (const Row& row : kRows) {
        if (strcmp(row.list, "人目") == 0 ? !textbook : strcmp(row.list, listName) != 0) continue;
        for (const Rule& rule : row.rules)
            if (rule.other != nullptr) BookRubySyllMark_Work(listName, rule.other, rule.column - 1, rule.mark, rule.in);
        // The 1 says that the list has a row, not that its markings succeeded;
        // BookRubySyllMark_Work passes each failure to FuncFail_Flag itself.
        return 1;
    }
    return 0;
}

// ---- the phrase listing ----

static int BookMakeGoalPhrase_Write(HANDLE file, const char* list, const char* word) {
    // Both lists lead to the same shared table, so either name gives the same phrases.
    if (strcmp(list, "大学四级") != 0 && strcmp(list, "大学六级") != 0) return 0;
    char path[BOOK_PATH_SIZE];
    BookRubyDataPath_Take(list, path);
    BookTable table;
    if (!BookTable_Open(path, 0, &table)) return 0;
    // Padded to the width of the ZX field, so that a short word equals the field with its trailing
    // blanks.
    std::string padded = BookText_Fit(word, 20), out;
    for (DWORD r = 1; r <= table.count; r++) {
        // A record is taken when its ZX holds the word in any letter case and its first mark is
        // blank.
        if (DictCase_Comp(BookField_Read(&table, r, BOOK_RUBY_ZX, 20).c_str(), padded.c_str(), 20) != 0 ||
            BookField_Read(&table, r, BOOK_RUBY_BJ, 1)[0] != ' ')
            continue;
        std::string line = std::string(8, ' ') + BookText_TrimTail(BookField_Read(&table, r, BOOK_RUBY_DC, 30)) + "  " +
                           BookField_Read(&table, r, BOOK_RUBY_CY, 60);
        out += BookText_TrimTail(line) + "\r\n";
    }
    DWORD at = 0;
    // The lines go out in one write. A word without phrases writes nothing and still succeeds, and
    // the file stays open for the caller.
    int ok = BaseFileGetCurr_Point(file, &at) && (out.empty() || BaseFileCurr_Write(file, out.data(), (DWORD)out.size()));
    return BookTable_Close(&table) && ok;
}

int BookMakeGoalPhrase_Open(HANDLE file, const char* listName, const char* word) {
    return FuncFail_Flag(BookMakeGoalPhrase_Write(file, listName, word), "BookMakeGoalPhrase_Open");
}
