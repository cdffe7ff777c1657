// The main window's start-up installs the dictionaries' lookups into the
// hooks of the library and the study records.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/qiv_window.h"
#include "core/file/base_file.h"
#include "core/dogs_path.h"
#include "core/link.h"
#include "dictionary/dage_make.h"
#include "library/hooks_book.h"
#include "records/hooks_study.h"
#include "dictionary/hooks_dict.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_table.h"
#include "tests/core/fixture.h"

namespace {

// Builds a pack holding one word, then asks for it through the Hook functions alone, so the
// answers show what QivHooks_Install connected.
TEST_F(ProgramDirTest, HooksGetTheDictionaryLookups) {
    QivHooks_Install();
    char path[MAX_PATH];
    LinkCurr_Dir(path, "Module", "QivDG.dat");
    ASSERT_TRUE(DagePackCreate_File(path) && DageUnitData_Create(path) && DageWellData_Create(path) &&
                DageListData_Create(path) && DageFindData_Create(path));
    HANDLE pack = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path, &pack));
    DageListWord_Rank(pack, "C         ", "book", "n.书", "book");
    // The pack is closed before DageFindData_Make, which takes the path and not this handle; the
    // find data can be built only after the word is in.
    BaseFile_Close(pack);
    ASSERT_EQ(DageFindData_Make(path), 1);
    // The whole series of forms: "Books" through "books" to "book".
    DWORD record = 0;
    char form[HOOK_DAGE_FORM_LEN + 1];
    EXPECT_EQ(HookDageFindWordShot_Seek("Books", &record, form), 1);
    EXPECT_EQ(record, 1u);
    EXPECT_STREQ(form, "book");
    DWORD head = 0, data = 0;
    EXPECT_EQ(HookDageStruData_Take("find", &head, &data), 1);
    EXPECT_EQ(data, 13323000u);
    // The head-word notation.
    char result[31];
    // The slash offers "for" in place of the word just before it, so variant 1 of "look after/for"
    // is "look for".
    EXPECT_EQ(HookBookDictWordVary_Take(1, "look after/for", result), 1);
    EXPECT_STREQ(result, "look for");
}

// The book tools' meaning lookup reads the target lists of the treasury.
TEST_F(ProgramDirTest, HooksGetTheTargetListMeanings) {
    QivHooks_Install();
    std::string dev = TestProgram_Path("", "dev");
    std::filesystem::create_directories(TestHost_Path(dev + "\\宝典\\Goal"));
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("", "QivDev.ini"), "F: = " + dev + "\r\nsource = F:\\宝典\\\r\n"));
    DogsDevDrives_Load();
    char path[BOOK_PATH_SIZE];
    BookGoalPath_Take("大学大纲", path);
    ASSERT_EQ(BookGoalCreate_File(path), 1);
    HANDLE goal = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path, &goal));
    // The fields lie end to end without separators: 1 + 5 + 30 + 30 + 60 + 5 + 30 = 161 bytes, so
    // a wrong width would shift every field after it.
    std::string text = " " + BookText_Fit("", 5) + BookText_Fit("apple", 30) + std::string(30, ' ') +
                       BookText_Fit("n.苹果", 60) + "    1" + BookText_Fit("apple", 30);
    EXPECT_EQ(BookGoalWordSort_Add(goal, "apple", text.c_str()), 1);
    BaseFile_Close(goal);
    char meaning[61];
    // The list holds only "apple", so the plural must be brought back to its base form; the
    // meaning comes back without the padding of its 60-byte field.
    EXPECT_EQ(HookBookRubyChin_Take("apples", "", meaning), 1);
    EXPECT_STREQ(meaning, "n.苹果");
    HookBookRubyChin_Set(nullptr);
}

}  // namespace
