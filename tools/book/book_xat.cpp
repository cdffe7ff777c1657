// The word-list checks and the trial meanings.
#include "tools/book/book_xat.h"

#include <cstdio>
#include <string>

#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/func.h"
#include "core/link.h"
#include "core/trace.h"
#include "dictionary/book_dict.h"
#include "dictionary/dict_lore.h"
#include "tools/book/book_form.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"

// ---- the word-drill lists ----

static std::string BookXatField_Take(const BookTable* list, DWORD r, DWORD at, int width) {
    // A field of blanks comes back as an empty string, which is how the walk below recognises a
    // missing phonetic.
    return BookText_TrimTail(BookField_Read(list, r, at, width));
}

static void BookXatMeet_Walk(const BookTable* list, std::string* report, long* count) {
    for (DWORD r = 1; r <= list->count; r++) {
        std::string word = BookXatField_Take(list, r, BOOK_XAT_DC, 30);
        // Three kinds of record are passed over before one is reported: head words the dictionary
        // test accepts, abbreviations marked "abbr.(=" within the 40 bytes of the meaning, and
        // words that have a phonetic.
        if (BookDictWordIsTeam_Test(word.c_str()) > 0) continue;
        if (BookField_Read(list, r, BOOK_XAT_CY, 40).find("abbr.(=") != std::string::npos) continue;
        if (!BookXatField_Take(list, r, BOOK_XAT_YB, 30).empty()) continue;
        char number[24];
        // This is the record's place in the list, not a running number of the findings, so the
        // entry can be looked up in the table.
        snprintf(number, sizeof number, "%ld. ", (long)r);
        *report += number + BookField_Read(list, r, BOOK_XAT_DM, 3) + "  " + word + "\r\n";
        ++*count;
    }
}

int BookXatPmsTestMeet_ZZZZ(const char* listFile) {
    char path[DOGS_DEV_PATH_SIZE];
    BookTable list;
    // A list file name is a bare name in the word-drill list folder, never a way out of it.
    int ok = LinkUserName_Valid(listFile) && DogsDevFile_Take(BOOK_XAT_FOLDER, "", listFile, path) && BaseFile_Exist(path) &&
             BookTable_Open(path, 0, &list);
    if (ok) {
        std::string report = std::string("词库：") + listFile + "\r\n\r\n";
        long count = 0;
        BookXatMeet_Walk(&list, &report, &count);
        ok = BookTable_Close(&list);
        char end[64];
        // The report is written even when nothing was found: a count of 0 gives "nError=0" and the
        // all-clear sentence, 3 gives "nError=3" and the other one.
        snprintf(end, sizeof end, "\r\nnError=%ld  %s\r\n", count, count > 0 ? "部分单词没音标。" : "单词全都有音标！");
        ok = ok && BookReport_Save(BOOK_XAT_MEET_REPORT, report + end);
    }
    return FuncFail_Flag(ok, "BookXatPmsTestMeet_ZZZZ");
}

int BookXatPmsTo_Text() {
    BookTable list;
    int ok = BaseFile_Exist(BOOK_XAT_SOURCE) && BookTable_Open(BOOK_XAT_SOURCE, 0, &list);
    if (ok) {
        std::string text = "●ck-YM单词及词义\r\n\r\n";
        // The word is read at its full 30 bytes and not trimmed, so after the six leading blanks
        // each meaning starts at byte 36. The meaning is last on the line and can be trimmed.
        for (DWORD r = 1; r <= list.count; r++)
            text += "      " + BookField_Read(&list, r, BOOK_XAT_DC, 30) + BookXatField_Take(&list, r, BOOK_XAT_CY, 40) + "\r\n";
        ok = BookTable_Close(&list) && BookText_Save(BOOK_XAT_TEXT, text + "\r\n");
        if (ok) DogsDevText_Open(BOOK_XAT_TEXT);
    }
    return FuncFail_Flag(ok, "BookXatPmsTo_Text");
}

// ---- the trial fill ----

// The meaning of a head word from the first source that has one, with the
// source's mark; an empty meaning when none has.
static std::string BookXatChin_Try(const std::string& head, char* mark) {
    // The order is the priority. A word with a meaning in both the second and the third list gets
    // the second list's meaning and the mark Y; the lore dictionary is asked only when all three
    // have none.
    static const char* const kLists[][2] = {{"大学大纲", "D"}, {"考研大纲", "Y"}, {"高中课标", "Z"}};
    char meaning[BOOK_GOAL_MEANING_SIZE];
    for (const auto& list : kLists) {
        BookGoalChin_Take(head.c_str(), list[0], meaning);
        if (meaning[0] != 0) {
            *mark = list[1][0];
            return meaning;
        }
    }
    char lore[DICT_LORE_RESULT_LEN + 1];
    // Returns without touching *mark, so a word found nowhere keeps the mark it had.
    if (!DictLoreWord_Take(head.c_str(), lore) || lore[0] == 0) return "";
    *mark = 'Q';
    // The meaning is taken from bytes 60 to 99 of the lore result. substr throws when the string
    // is shorter than 60 bytes, so the result must reach that far.
    return BookText_TrimTail(std::string(lore).substr(60, 40));
}

static int BookXatFill_Walk(const BookTable* ruby) {
    int ok = 1;
    for (DWORD r = 1; ok && r <= ruby->count; r++) {
        if (r % 100 == 0) TraceText_Show(220, (int)r, "");
        std::string marks = BookField_Read(ruby, r, BOOK_RUBY_BJ, 5);
        // Only the first of the five marks is handed over for change; the other four are written
        // back as read. An empty meaning is written too, so an earlier one does not survive the
        // trial.
        std::string meaning = BookXatChin_Try(BookText_TrimTail(BookField_Read(ruby, r, BOOK_RUBY_DC, 30)), &marks[0]);
        ok = BookField_Write(ruby, r, BOOK_RUBY_BJ, marks, 5) && BookField_Write(ruby, r, BOOK_RUBY_CY, meaning, 60);
    }
    return ok;
}

int BookRubyFillChin_Test(const char* listName) {
    char path[BOOK_PATH_SIZE];
    BookRubyDataPath_Take(listName, path);
    // Every meaning is rewritten: the table changes whole or not at all.
    int ok = BaseFile_Exist(path) && BaseFileTrans_Begin(path);
    if (ok) {
        BookTable ruby;
        ok = BookTable_Open(path, 1, &ruby);
        if (ok) {
            TraceText_Show(200, (int)ruby.count, "宝典库试填词义……");
            ok = BookXatFill_Walk(&ruby);
            // The table is closed before the transaction is ended, and a failed close counts as a
            // failed fill, which leads to the abort.
            ok = BookTable_Close(&ruby) && ok;
        }
        if (!ok) BaseFileTrans_Abort(path);
        // Commit is called after an abort as well; "&& ok" keeps the result at 0 in that case.
        ok = BaseFileTrans_Commit(path) && ok;
    }
    if (ok) TraceText_Show(250, 0, "宝典库试填词义完成！");
    return FuncFail_Flag(ok, "BookRubyFillChin_Test");
}
