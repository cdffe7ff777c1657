// The library list: agreement with the folder, rebuilds, the order by
// volume and lesson, look-ups, and a rebuild interrupted at every write.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "core/file/base_file.h"
#include "core/dogs_dev_test.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_para.h"
#include "core/link.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "tests/core/file/data_test_util.h"
#include "tests/library/book_fixture.h"

// Checks that the list file is brought into line with the libraries in the Sentence folder, and
// when it is left alone. Tests make, rename or remove library files, call GnawFood_Sure, then read
// names or raw records back from the list. Its argument decides the path: 0 rebuilds when the list
// and the folder disagree, 1 rebuilds regardless. The list file must exist beforehand, so SetUp
// makes an empty one after the base set-up. Because an unforced check compares names and not
// contents, several tests change a title inside a library and use it to tell whether a rebuild
// took place.
class GnawFoodTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        ASSERT_TRUE(BookTestList_Make());
    }
    static std::string Lib(const char* name) { return TestProgram_Path("Sentence", name); }
    // The names are program paths; TestHost_Path turns them into host paths, which std::filesystem
    // needs.
    static void Rename(const char* from, const char* to) {
        std::filesystem::rename(TestHost_Path(Lib(from)), TestHost_Path(Lib(to)));
    }
    static std::string List() { return TestHostFile_Read(BookTestList_Path()); }
    // Libraries "L0000.vub" onwards, n of them, each the bytes of *model: a
    // library cut before its sentence records, where all that the list
    // reads of a library lies.
    static bool Many_Make(int n, std::string* model) {
        *model = TestHostFile_Read(LibTestLibrary_Make("Model.vub", 900, 2));
        // The model must not stay in the folder, or it would be listed beside its n copies.
        std::filesystem::remove(TestHost_Path(Lib("Model.vub")));
        model->resize(GNAW_SENT_DATA_AT);
        for (int i = 0; i < n; i++) {
            char name[16];
            snprintf(name, sizeof name, "L%04d.vub", i);
            if (!TestHostFile_Write(Lib(name), *model)) return false;
        }
        return true;
    }
};

TEST_F(GnawFoodTest, AnEmptyFolderAndAnEmptyListAgree) {
    std::string before = List();
    ASSERT_TRUE(GnawFood_Sure(0));
    EXPECT_EQ(List(), before);
    EXPECT_EQ(before.size(), (size_t)GNAW_FOOD_HEAD_LEN + 1);  // the header and the end mark
    EXPECT_EQ(before[0], 0x03);
}

TEST_F(GnawFoodTest, TheListFollowsAddedRemovedAndRenamedLibraries) {
    ASSERT_FALSE(LibTestLibrary_Make("B.vub", 900, 2).empty());
    ASSERT_FALSE(LibTestLibrary_Make("A.vub", 900, 1).empty());
    ASSERT_TRUE(GnawFood_Sure(0));
    EXPECT_EQ(BookTestList_Names(), (std::vector<std::string>{"A.vub", "B.vub"}));

    std::string agreed = List();
    ASSERT_TRUE(GnawFood_Sure(0));
    EXPECT_EQ(List(), agreed) << "no rebuild while the folder agrees";

    // Volume 7 sorts ahead of volume 900, so the newcomer goes to the front and not to the end.
    ASSERT_FALSE(LibTestLibrary_Make("C.vub", 7, 1).empty());
    ASSERT_TRUE(GnawFood_Sure(0));
    EXPECT_EQ(BookTestList_Names(), (std::vector<std::string>{"C.vub", "A.vub", "B.vub"}));

    std::filesystem::remove(TestHost_Path(Lib("A.vub")));
    ASSERT_TRUE(GnawFood_Sure(0));
    EXPECT_EQ(BookTestList_Names(), (std::vector<std::string>{"C.vub", "B.vub"}));

    // Two names swapped for two others: the count is the same, a name is not.
    Rename("B.vub", "D.vub");
    // The codes travel with the files: E.vub now carries 007001 and D.vub 900002, hence E before
    // D.
    Rename("C.vub", "E.vub");
    ASSERT_TRUE(GnawFood_Sure(0));
    EXPECT_EQ(BookTestList_Names(), (std::vector<std::string>{"E.vub", "D.vub"}));
}

TEST_F(GnawFoodTest, ANameIsFoundWithoutRegardToLetterCase) {
    ASSERT_FALSE(LibTestLibrary_Make("Lesson.vub").empty());
    ASSERT_TRUE(GnawFood_Sure(0));
    // Only the letter case on disk changes, which must count as agreement and leave the list's
    // bytes alone.
    Rename("Lesson.vub", "LESSON.VUB");
    std::string before = List();
    ASSERT_TRUE(GnawFood_Sure(0));
    EXPECT_EQ(List(), before);

    HANDLE list = INVALID_HANDLE_VALUE;
    int found = -1;
    ASSERT_TRUE(BaseFileOpen_READ(BookTestList_Path().c_str(), &list));
    EXPECT_TRUE(GnawFoodOne_Find(list, "lesson.VUB", &found));
    EXPECT_EQ(found, 1);
    // The whole name has to match, extension included. A name not found is still a successful
    // call, with 0 as its result.
    EXPECT_TRUE(GnawFoodOne_Find(list, "Lesson", &found));
    EXPECT_EQ(found, 0);
    BaseFile_Close(list);
}

TEST_F(GnawFoodTest, RecordsStandByVolumeAndLessonAndEqualCodesKeepTheirOrder) {
    struct {
        const char* name;
        int volume, lesson;
    } libraries[] = {{"a.vub", 12, 3}, {"b.vub", 2, 40}, {"c.vub", 12, 1}, {"d.vub", 2, 40}, {"e.vub", 900, 1}};
    for (const auto& l : libraries) ASSERT_FALSE(LibTestLibrary_Make(l.name, l.volume, l.lesson).empty());
    ASSERT_TRUE(GnawFood_Sure(1));
    // The order follows the six-digit codes: 002040 twice, 012001, 012003, 900001. Zero padding
    // puts volume 2 before volume 12, and b.vub stays ahead of d.vub, which has the same code.
    EXPECT_EQ(BookTestList_Names(), (std::vector<std::string>{"b.vub", "d.vub", "c.vub", "a.vub", "e.vub"}));
    std::vector<std::string> records = DataTestRecords_Take(BookTestList_Path());
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].substr(GNAW_FOOD_ZP_AT, 6), "002040");
    EXPECT_EQ(records[2].substr(GNAW_FOOD_ZP_AT, 6), "012001");
}

TEST_F(GnawFoodTest, ARecordCarriesTheCountAndParametersOfItsLibrary) {
    std::string path = LibTestLibrary_Make("Lesson.vub", 35, 7);
    ASSERT_TRUE(BookTestSents_Add(path, 3));
    const char* p = path.c_str();
    ASSERT_TRUE(GnawGwjmBasePara_Save(p, "英文标题", "Travel English") && GnawGwjmBasePara_Save(p, "分类", "旅游英语") &&
                GnawGwjmBaseMode_Save(p, "听力") && GnawGwjmBaseSize_Save(p, 321) &&
                GnawGwjmBaseLong_Save(p, 654321) && GnawGwjmBaseSpeed_Save(p, 98) &&
                GnawGwjmBasePara_Save(p, "编辑制作", "制作室"));
    ASSERT_TRUE(GnawFood_Sure(1));
    std::vector<std::string> records = DataTestRecords_Take(BookTestList_Path());
    ASSERT_EQ(records.size(), 1u);
    // The record opens with a blank mark byte, then the name in 12 bytes, volume and lesson in 3
    // digits each, the sentence count in 4 and the title in 100. That makes 1 + 12 + 6 + 4 + 100 =
    // 123 bytes.
    std::string expected = std::string(" Lesson.vub  035007   3") + std::string("Travel English").append(86, ' ');
    EXPECT_EQ(records[0].substr(0, 123), expected);
    // Widths are in bytes, and a Chinese character takes two here: four characters and 22 blanks
    // fill the 30.
    EXPECT_EQ(records[0].substr(GNAW_FOOD_FL_AT, 30), std::string("旅游英语").append(22, ' '));
    EXPECT_EQ(records[0].substr(GNAW_FOOD_MS_AT, 4), "听力");
    // Numbers are right-aligned in their fields, unlike the texts, which are padded behind.
    EXPECT_EQ(records[0].substr(257, 5), "  321");
    EXPECT_EQ(records[0].substr(270, 8), "  654321");
    EXPECT_EQ(records[0].substr(278, 3), " 98");
    EXPECT_EQ(records[0].substr(541, 30), std::string("制作室").append(24, ' '));
    EXPECT_EQ(records[0].substr(GNAW_FOOD_BY_AT), std::string(10, ' '));
}

TEST_F(GnawFoodTest, AForcedRebuildRewritesRecordsOfAnUnchangedFolder) {
    std::string path = LibTestLibrary_Make("Lesson.vub");
    ASSERT_TRUE(GnawGwjmBasePara_Save(path.c_str(), "英文标题", "Old title"));
    ASSERT_TRUE(GnawFood_Sure(0));
    ASSERT_TRUE(GnawGwjmBasePara_Save(path.c_str(), "英文标题", "New title"));
    // The title inside the library has changed but its file name has not, so the unforced check
    // finds nothing to do.
    ASSERT_TRUE(GnawFood_Sure(0));
    EXPECT_EQ(DataTestRecords_Take(BookTestList_Path())[0].substr(GNAW_FOOD_YWT_AT, 9), "Old title")
        << "the names agree: the old record stays";
    ASSERT_TRUE(GnawFood_Sure(1));
    EXPECT_EQ(DataTestRecords_Take(BookTestList_Path())[0].substr(GNAW_FOOD_YWT_AT, 9), "New title");
    // No working file may be left in Temp once the rebuild has ended.
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "VubBook.new")));
}

TEST_F(GnawFoodTest, AMissingListFailsAndIsNotCreated) {
    std::filesystem::remove(TestHost_Path(BookTestList_Path()));
    ASSERT_FALSE(LibTestLibrary_Make("Lesson.vub").empty());
    // Even a forced rebuild needs an existing list, and adding a single library does too.
    EXPECT_FALSE(GnawFood_Sure(1));
    EXPECT_FALSE(GnawFoodOne_Fill("Lesson.vub"));
    EXPECT_FALSE(TestHostFile_Exists(BookTestList_Path()));
    // Starts at 1 to show that the failing look-up still clears the answer.
    int present = 1;
    EXPECT_FALSE(GnawFoodIs_Opus(900, &present));
    EXPECT_EQ(present, 0);
}

TEST_F(GnawFoodTest, ALibraryWithoutAReadableStampIsLeftOutAndTheListRebuildsAgain) {
    std::string good = LibTestLibrary_Make("Good.vub");
    std::string bad = LibTestLibrary_Make("Bad.vub");
    std::string bytes = TestHostFile_Read(bad);
    // Overwrites the 32 bytes of the stamp, so no volume or lesson can be read from this library.
    bytes.replace(2048, 32, std::string(32, 'Q'));
    ASSERT_TRUE(TestHostFile_Write(bad, bytes));
    // One unreadable library does not fail the rebuild; the others are still listed.
    ASSERT_TRUE(GnawFood_Sure(0));
    EXPECT_EQ(BookTestList_Names(), (std::vector<std::string>{"Good.vub"}));
    EXPECT_FALSE(GnawFoodOne_Fill("Bad.vub"));
    // A name that leads out of the library folder is refused, and the list stays as it was.
    EXPECT_FALSE(GnawFoodOne_Fill("..\\Temp\\VubBook.dat"));
    EXPECT_EQ(BookTestList_Names(), (std::vector<std::string>{"Good.vub"}));
}

TEST_F(GnawFoodTest, OneLibraryIsAddedAtItsPlace) {
    ASSERT_FALSE(LibTestLibrary_Make("One.vub", 900, 1).empty());
    ASSERT_FALSE(LibTestLibrary_Make("Three.vub", 900, 3).empty());
    ASSERT_FALSE(LibTestLibrary_Make("Two.vub", 900, 2).empty());
    // Added out of order on purpose: One must go before an existing record and Two between two of
    // them.
    ASSERT_TRUE(GnawFoodOne_Fill("Three.vub"));
    ASSERT_TRUE(GnawFoodOne_Fill("One.vub"));
    ASSERT_TRUE(GnawFoodOne_Fill("Two.vub"));
    EXPECT_EQ(BookTestList_Names(), (std::vector<std::string>{"One.vub", "Two.vub", "Three.vub"}));
    HANDLE list = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0, start = 0;
    ASSERT_TRUE(BaseFileOpen_READ(BookTestList_Path().c_str(), &list));
    EXPECT_TRUE(Data_Stru(list, 0, &count, &length, &start));
    BaseFile_Close(list);
    EXPECT_EQ(count, 3u);
    // The exact size shows that three insertions leave one header, three records and a single end
    // mark, with nothing spare between or behind them.
    EXPECT_EQ(TestHostFile_Read(BookTestList_Path()).size(), (size_t)GNAW_FOOD_HEAD_LEN + 3 * GNAW_FOOD_RECORD_LEN + 1);
}

TEST_F(GnawFoodTest, AVolumeIsLookedUpInTheRange1To999) {
    ASSERT_FALSE(LibTestLibrary_Make("One.vub", 35, 1).empty());
    ASSERT_TRUE(GnawFood_Sure(0));
    struct {
        int volume, ok, present;
    } cases[] = {{35, 1, 1}, {36, 1, 0}, {0, 0, 0}, {1000, 0, 0}, {999, 1, 0}};
    for (const auto& c : cases) {
        int present = -1;
        EXPECT_EQ(GnawFoodIs_Opus(c.volume, &present), c.ok) << c.volume;
        EXPECT_EQ(present, c.present) << c.volume;
    }
}

TEST_F(GnawFoodTest, TheDeveloperDumpListsEachRecordInSixLines) {
    std::string path = LibTestLibrary_Make("Lesson.vub", 35, 7);
    // The blanks at the end of the title must be gone in the dump, where the line break directly
    // follows "Title".
    ASSERT_TRUE(GnawGwjmBasePara_Save(path.c_str(), "英文标题", "Title  "));
    ASSERT_TRUE(GnawFood_Sure(1));
    // The developer flag is set before the dump is asked for, and the dump then opens one viewer,
    // counted at the end.
    DogsDevFlags_TestSet(1);
    PlatViewerFolder_Set(gBaseProgramDir);
    ASSERT_TRUE(GnawFoodTempTo_Text());
    std::string dump = TestHostFile_Read(TestProgram_Path("Temp", "zzFood.txt"));
    EXPECT_EQ(dump.substr(0, dump.find("\r\n   1.")), std::string("●句库清单库\r\n\r\n  句库 作品 序码 句数 英中文标题 分类 模式 "
                                                                 "篇幅 正附音名 语音长度 平均语速"));
    EXPECT_NE(dump.find("\r\n   1.|Lesson.vub  |035|007|   0|\r\nTitle\r\n"), std::string::npos) << dump;
    EXPECT_EQ(dump.substr(dump.size() - 14), "\r\nrecnum=1\r\n\r\n");
    EXPECT_EQ(PlatHeadless_ViewerCount(), 1);
}

static int GnawFoodTest_Rebuild() { return GnawFood_Sure(1); }

TEST_F(GnawFoodTest, ARebuildInterruptedAtAnyWriteLeavesTheOldOrTheNewList) {
    ASSERT_FALSE(LibTestLibrary_Make("Two.vub", 900, 2).empty());
    ASSERT_FALSE(LibTestLibrary_Make("One.vub", 900, 1).empty());
    // The old list holds Two.vub alone and the rebuilt one holds both libraries, so the two
    // permitted outcomes differ in their bytes.
    ASSERT_TRUE(GnawFoodOne_Fill("Two.vub"));
    DataTestCrash_Check(BookTestList_Path(), TestHostFile_Read(BookTestList_Path()), [](const char*) {
        return GnawFoodTest_Rebuild();
    });
}

// Over 800 libraries the list, which keeps 800, never agrees with the
// folder. It is made again only when the folder's names differ from those
// it was last made from, or by force. A rebuild shows in the first record's
// title, which only a rebuild takes from its library.
TEST_F(GnawFoodTest, AFullListIsMadeAgainOnlyWhenTheFolderNamesChange) {
    std::string model;
    ASSERT_TRUE(Many_Make(1000, &model));
    // Its code 001001 sorts ahead of the 900002 shared by the copies, which keeps A.vub in the
    // first record, where title() looks.
    std::string first = LibTestLibrary_Make("A.vub", 1, 1);
    // Reads three bytes, so the titles used below have three letters.
    auto title = [] { return DataTestRecords_Take(BookTestList_Path())[0].substr(GNAW_FOOD_YWT_AT, 3); };
    auto retitle = [&](const char* text) { return GnawGwjmBasePara_Save(first.c_str(), "英文标题", text); };
    ASSERT_TRUE(retitle("Old") && GnawFood_Sure(0));
    ASSERT_EQ(BookTestList_Names().size(), (size_t)GNAW_FOOD_MOST);
    ASSERT_EQ(BookTestList_Names()[0], "A.vub");
    ASSERT_EQ(title(), "Old");

    // The steps build on one another, and the folder stays above 800 libraries throughout: 1001 at
    // first, 1002 after the addition, 1001 after the removal. The rename keeps the number and
    // changes just a name.
    struct {
        const char* what;
        std::function<void()> change;
        bool rebuilt;
    } steps[] = {
        {"the same folder", [] {}, false},
        {"the same folder again", [] {}, false},
        {"a library added", [&] { ASSERT_TRUE(TestHostFile_Write(Lib("L1000.vub"), model)); }, true},
        {"the same folder after the addition", [] {}, false},
        {"a library removed", [&] { std::filesystem::remove(TestHost_Path(Lib("L0500.vub"))); }, true},
        {"a library renamed", [&] { Rename("L0001.vub", "L2000.vub"); }, true},
    };
    std::string shown = "Old";
    int n = 0;
    for (const auto& step : steps) {
        char text[4];
        snprintf(text, sizeof text, "T%02d", ++n);
        // The new title is written before the check, so a rebuild would pick it up. In step 1 the
        // library says T01 but the list still shows Old; step 3 rebuilds and shows T03, which step
        // 4 leaves standing although the library now says T04.
        ASSERT_TRUE(retitle(text));
        step.change();
        ASSERT_TRUE(GnawFood_Sure(0));
        if (step.rebuilt) shown = text;
        EXPECT_EQ(title(), shown) << step.what;
    }
    // The names are those of the last rebuild, so nothing but the force can bring the new title
    // in.
    ASSERT_TRUE(retitle("Frc") && GnawFood_Sure(1));
    EXPECT_EQ(title(), "Frc") << "a forced rebuild";
}

// A list changed behind the check (here one of the 800 records given
// another name) is made again, though the folder is as the last rebuild
// found it.
TEST_F(GnawFoodTest, AFullListChangedSinceItsRebuildIsMadeAgain) {
    std::string model;
    ASSERT_TRUE(Many_Make(900, &model));
    ASSERT_TRUE(GnawFood_Sure(0));
    std::string bytes = TestHostFile_Read(BookTestList_Path());
    // Replaces the name in the first record by one of the same nine-byte length, leaving the rest
    // of the list and its size as they were.
    bytes.replace(GNAW_FOOD_HEAD_LEN + GNAW_FOOD_JK_AT, 9, "Gone1.vub");
    ASSERT_TRUE(TestHostFile_Write(BookTestList_Path(), bytes));
    ASSERT_TRUE(GnawFood_Sure(0));
    EXPECT_EQ(BookTestList_Names()[0], "L0000.vub");
}
