// Target word lists: the sorted insert, the exact and reducing lookups, the
// meanings and the build from a treasury table.
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "tests/book/book_fixture.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_table.h"
#include "tools/book/book_text.h"

// Checks the target list lookups on lists made afresh in each test. Found looks a word up through
// an open handle, closes the file, and then reads the hit back by path and record number, so it
// checks the number returned as well as the yes or no.
class BookGoalTest : public BookTest {
protected:
    std::string Goal(const char* list) {
        char path[BOOK_PATH_SIZE];
        BookGoalPath_Take(list, path);
        return path;
    }
    // The form found for word (the record's DC), or "" when none is.
    std::string Found(const char* list, const char* word, bool reduce) {
        // "" means the lookup ended cleanly without a hit (result 0 and r still 0). "?" stands for
        // a list that did not open or a failed lookup that left a record number behind, so an
        // error can't pass for a miss.
        HANDLE file = INVALID_HANDLE_VALUE;
        if (!BaseFileOpen_READ(Goal(list).c_str(), &file)) return "?";
        // The lookups get a writable copy because the form lookup may rewrite the word it is
        // given. A word of more than 63 characters would be cut here.
        char w[64];
        snprintf(w, sizeof w, "%s", word);
        DWORD r = 0;
        int ok = reduce ? BookGoalWordForm_Find(file, w, &r) : BookGoalWord_Find(file, w, &r);
        BaseFile_Close(file);
        if (!ok) return r == 0 ? "" : "?";
        // The word starts at byte 6 of the record, after one leading byte and five bytes of marks,
        // and is 30 wide. The insert test below builds its record text in the same way.
        return BookText_TrimTail(BookRecord_Read(Goal(list), (int)r).substr(6, 30));
    }
};

TEST_F(BookGoalTest, ReducingLookupsFindTheStoredStem) {
    ASSERT_TRUE(BookGoalList_Make("高中课标", {{"", "apple", "n.苹果", "apple"}, {"", "carry", "v.搬", "carry"},
                                              {"", "stop", "v.停", "stop"}, {"", "child", "n.孩子", "child"},
                                              {"", "shelf", "n.架", "shelf"}, {"", "go", "v.去", "go"},
                                              {"", "make", "v.做", "make"}, {"", "1990", "年", "1990"}}));
    // Covers a plain plural, a capital, -ied, a doubled consonant, irregular forms, -ves, a
    // dropped e, brackets and trailing blanks. "1990" is stored in the list and yet must not be
    // found by this lookup. "pears" has no stem stored here.
    struct Case {
        const char* word;
        const char* found;
    } kCases[] = {
        {"apples", "apple"}, {"Apples", "apple"},  {"carried", "carry"}, {"stopped", "stop"},
        {"children", "child"}, {"shelves", "shelf"}, {"went", "go"},      {"making", "make"},
        {"[apple]", "apple"}, {"apple  ", "apple"}, {"1990", ""},        {"pears", ""},
    };
    for (const Case& c : kCases) EXPECT_EQ(Found("高中课标", c.word, true), c.found) << c.word;
    // The exact lookup misses "apples" in the same list, which shows that the hits above came from
    // the reduction.
    EXPECT_EQ(Found("高中课标", "apples", false), "");
}

TEST_F(BookGoalTest, TheCopyInMemoryAnswersAsTheFileDoes) {
    ASSERT_TRUE(BookGoalList_Make("高中课标", {{"    #", "apple", "n.苹果", "apple"}, {"", "carry", "v.搬", "carry"},
                                              {"", "may", "", "may"}, {"", "May", "n.五月", "May"}, {"", "go", "v.去", "go"},
                                              {"", "shelf", "n.架", "shelf"}}));
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ(Goal("高中课标").c_str(), &file));
    // The image is loaded from the handle that the file lookups go on using, so both sides answer
    // from the same list. The file's answer serves as the expected value throughout, and no result
    // is spelled out here.
    BookGoalImage image;
    ASSERT_EQ(BookGoalImage_Load(file, &image), 1);
    // Mixes reducible words, three spellings of one word of which only two are stored, words not
    // in the list and an empty word. For "MAY" the copy must settle on the same record as the file
    // does, although neither stored spelling matches exactly.
    for (const char* word : {"apples", "carried", "May", "may", "MAY", "went", "shelves", "pears", "", "1990"}) {
        // The buffers start without content and are compared after misses too, so both lookups
        // must leave ended strings even when nothing is found. Five marks and the end byte make 6.
        char marks[6], line[BOOK_GOAL_LINE_LEN + 1], copyMarks[6], copyLine[BOOK_GOAL_LINE_LEN + 1];
        int inFile = BookGoalWordRec_Take(file, word, marks, line);
        EXPECT_EQ(BookGoalImageRec_Take(&image, word, copyMarks, copyLine), inFile) << word;
        EXPECT_STREQ(copyMarks, marks) << word;
        EXPECT_STREQ(copyLine, line) << word;
        // Each lookup needs its own copy. With a shared buffer the second one would start from the
        // word the first had already reduced, and the comparison would prove nothing.
        char w[BOOK_KEY_LEN * 2 + 2], copyW[BOOK_KEY_LEN * 2 + 2];
        snprintf(w, sizeof w, "%s", word);
        snprintf(copyW, sizeof copyW, "%s", word);
        DWORD record = 0, copyRecord = 0;
        inFile = BookGoalWordForm_Find(file, w, &record);
        EXPECT_EQ(BookGoalImageForm_Find(&image, copyW, &copyRecord), inFile) << word;
        EXPECT_EQ(copyRecord, record) << word;
        EXPECT_STREQ(copyW, w) << word;  // rewritten alike
        // Room for a head of 30 and a meaning of 60 characters, each with its end byte.
        char head[31], meaning[61], copyHead[31], copyMeaning[61];
        inFile = BookGoalWordRuby_Take(file, word, head, meaning);
        EXPECT_EQ(BookGoalImageRuby_Take(&image, word, copyHead, copyMeaning), inFile) << word;
        EXPECT_STREQ(copyHead, head) << word;
        EXPECT_STREQ(copyMeaning, meaning) << word;
    }
    BaseFile_Close(file);
}

TEST_F(BookGoalTest, ExactSpellingIsPreferredAmongCaseVariants) {
    // "apple" and "zone" lie on either side of the two spellings, so neither "may" nor "May" sits
    // at an end of the list.
    ASSERT_TRUE(BookGoalList_Make("高中课标", {{"", "may", "", "may"}, {"", "May", "", "May"}, {"", "apple", "", ""},
                                              {"", "zone", "", ""}}));
    EXPECT_EQ(Found("高中课标", "May", false), "May");
    EXPECT_EQ(Found("高中课标", "may", false), "may");
    // With no exact spelling stored, either case variant is a right answer. The test leaves open
    // which of the two the search meets first.
    std::string other = Found("高中课标", "MAY", false);
    EXPECT_TRUE(other == "May" || other == "may") << other;
}

TEST_F(BookGoalTest, TheInsertKeepsOrderAndAnExactDuplicateChangesNothing) {
    char path[BOOK_PATH_SIZE];
    BookGoalPath_Take("高中课标", path);
    ASSERT_EQ(BookGoalCreate_File(path), 1);
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path, &file));
    // Starts at 7 so that the 0 expected below must have been written by the lookup.
    DWORD r = 7;
    EXPECT_EQ(BookGoalWord_Find(file, "one", &r), 0);  // an empty list
    EXPECT_EQ(r, 0u);
    // A whole record: 1 leading byte, 5 for the marks, 30 for the word and 125 blanks, together
    // 161 bytes.
    std::string text = " " + BookText_Fit("", 5) + BookText_Fit("one", 30) + std::string(125, ' ');
    EXPECT_EQ(BookGoalWordSort_Add(file, "one", text.c_str()), 1);
    EXPECT_EQ(BookGoalWord_Find(file, "one", &r), 1);
    EXPECT_EQ(r, 1u);
    // A key of blanks is refused with 0, although the record text itself is good.
    EXPECT_EQ(BookGoalWordSort_Add(file, "  ", text.c_str()), 0);
    // Without its first byte the text has 160 bytes and is refused, whatever the key.
    EXPECT_EQ(BookGoalWordSort_Add(file, "two", text.substr(1).c_str()), 0);  // wrong length
    BaseFile_Close(file);
    // Taken with the file closed, as the state to compare with after the second insert of "one".
    std::string before = TestHostFile_Read(path);
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path, &file));
    // A duplicate answers 1, just as a real insert does, so the return value can't tell them
    // apart. The comparison of the file's bytes below is what shows that nothing was written.
    EXPECT_EQ(BookGoalWordSort_Add(file, "one", text.c_str()), 1);
    BaseFile_Close(file);
    EXPECT_EQ(TestHostFile_Read(path), before);
}

TEST_F(BookGoalTest, TheBuildTakesEveryFormOfTheWordsInsideTheSyllabus) {
    // Of the four lines only the two marked "    #" go in. "gone" has a further mark and "low" has
    // none. "colour" brings its variant "color" with it, while the plural given for "index" adds
    // no record, hence the count of 3.
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("大学要求.txt"),
                               {BookRubyLine("    #", "colour ([Am]color)", "n.颜色"), BookRubyLine("  x #", "gone", "走了"),
                                BookRubyLine("    #", "index ([pl.]indexes)", "n.索引"), BookRubyLine("     ", "low", "adj.低")}));
    ASSERT_EQ(BookRubyDataText_Read("大学较高"), 1);
    EXPECT_EQ(BookGoalSaveRuby_Data("大学较高", "原料"), 1);
    int count = 0, head = 0, length = 0;
    ASSERT_TRUE(BookHeader_Read(Goal("大学较高"), &count, &head, &length));
    // 225 is 32 + 6 * 32 + 1: a table header with six field descriptors and its end byte.
    EXPECT_EQ(head, 225);
    EXPECT_EQ(length, BOOK_GOAL_RECORD_LEN);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(Found("大学较高", "color", false), "color");
    EXPECT_EQ(Found("大学较高", "colour", false), "colour");
    EXPECT_EQ(Found("大学较高", "index", false), "index");
    // "color" sorts before "colour" (r before u), so record 1 is that of the variant. Its YC still
    // names both forms, and its meaning is the one given on the shared line.
    std::string r = BookRecord_Read(Goal("大学较高"), 1);
    EXPECT_EQ(BookText_TrimTail(r.substr(BOOK_GOAL_YC, 30)), "colour/color");
    EXPECT_EQ(BookText_TrimTail(r.substr(BOOK_GOAL_CY, 60)), "n.颜色");
    char meaning[BOOK_GOAL_MEANING_SIZE];
    // "colours" is in no record. The meaning is reached by reducing it to "colour".
    EXPECT_EQ(BookGoalChin_Take("colours", "大学较高", meaning), 1);
    EXPECT_STREQ(meaning, "n.颜色");
    EXPECT_EQ(BookGoalChin_Take("colour", "大学一般", meaning), 0);  // no such target list
}

TEST_F(BookGoalTest, TheFirstFoundFormGivesTheMeaningEvenWhenItIsBlank) {
    // The first list holds both forms, but only "color" has a meaning there. The second list holds
    // "color" alone. This tells a form that is found and blank from a form that is not found.
    ASSERT_TRUE(BookGoalList_Make("高中课标", {{"", "colour", "", "colour"}, {"", "color", "n.颜色", "color"}}));
    ASSERT_TRUE(BookGoalList_Make("大学大纲", {{"", "color", "n.大纲颜色", "color"}}));
    char meaning[BOOK_GOAL_MEANING_SIZE];
    // The forms are parted by "=" and tried from the left. "colour" is found, so its blank meaning
    // is the answer and "color" is not asked.
    EXPECT_EQ(BookGoalChin_Take("colour=color", "高中课标", meaning), 1);
    EXPECT_STREQ(meaning, "");
    EXPECT_EQ(BookGoalChin_Take("colour=color", "大学大纲", meaning), 1);  // its first form is not there
    EXPECT_STREQ(meaning, "n.大纲颜色");
    EXPECT_EQ(BookRubyChin_Take("colour=color", "高中课标", meaning), 1);  // the blank sends it to the next list
    EXPECT_STREQ(meaning, "n.大纲颜色");
}

TEST_F(BookGoalTest, MeaningsComeFromTheListsInTurn) {
    ASSERT_TRUE(BookGoalList_Make("大学大纲", {{"", "apple", "n.大学苹果", "apple"}}));
    ASSERT_TRUE(BookGoalList_Make("考研2011", {{"", "apple", "n.考研苹果", "apple"}, {"", "pear", "n.梨", "pear"}}));
    char meaning[BOOK_GOAL_MEANING_SIZE];
    // No list is made for the book named here, so the answer comes from the other lists. Both of
    // them hold "apple", and the meaning shows which one is asked first.
    EXPECT_EQ(BookRubyChin_Take("apple", "托福机考", meaning), 1);
    EXPECT_STREQ(meaning, "n.大学苹果");
    // Works without a book name too. "pears" is reduced, misses in the first list and is found in
    // the second.
    EXPECT_EQ(BookRubyChin_Take("pears", "", meaning), 1);
    EXPECT_STREQ(meaning, "n.梨");
    // A word in no list still returns 1 with an empty meaning, so callers must look at the text to
    // learn whether there was one.
    EXPECT_EQ(BookRubyChin_Take("nothing", "", meaning), 1);
    EXPECT_STREQ(meaning, "");
}
