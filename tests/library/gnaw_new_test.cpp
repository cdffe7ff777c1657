// Creating a new library: its defaults, stamp and versions, the lesson
// chosen from the library list, and no partial library after a failure or
// an interruption.
#include <gtest/gtest.h>

#include <string>

#include "core/file/base_file_test.h"
#include "core/dogs_dev_test.h"
#include "library/gnaw_face.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_new.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "tests/library/book_fixture.h"

// Creates libraries in the program's Sentence folder with GnawCreateNew_File and judges them by
// reading the files back through the library's own readers. The stamp of a new library depends on
// the library list, so the lesson test builds a list before it asks for a stamp, while the default
// test runs without one. The failure tests look for two names, the library itself and the same
// name with .new added, because neither may remain. The last test hands a creation function and a
// state function to a shared crash check.
class GnawNewTest : public LibraryTest {
protected:
    static std::string Lib(const char* name) { return TestProgram_Path("Sentence", name); }
    static std::string Para(const std::string& path, const char* key) {
        char value[GNAW_PARA_VALUE_MAX + 1];
        EXPECT_TRUE(GnawGwjmBasePara_Read(path.c_str(), key, value)) << key;
        return value;
    }
};

TEST_F(GnawNewTest, ANewLibraryHasItsDefaultsStampAndVersions) {
    std::string path = Lib("Fresh.vub");
    ASSERT_TRUE(GnawCreateNew_File(path.c_str()));
    const char* p = path.c_str();
    EXPECT_EQ(TestHostFile_Read(path).size(), (size_t)GNAW_FILE_SIZE);
    EXPECT_FALSE(TestHostFile_Exists(path + ".new"));
    // Numbers are expected with their leading spaces, five characters for 篇幅 and three for 平均语速,
    // so the comparison covers the padding as well as the value.
    const struct {
        const char* key;
        const char* value;
    } paras[] = {{"分类", "（新建句库）"}, {"英文标题", "(No Title)"}, {"中文标题", "（无）"}, {"正音名", "正音"},
                 {"附音名", "附音"},       {"模式", "综合"},         {"简称", ""},           {"总句库数", "100"},
                 {"篇幅", "    0"},        {"语音长度", "       0"}, {"平均语速", "  0"},      {"正音朗读", ""},
                 {"编辑制作", ""},         {"授权", ""}};
    for (const auto& para : paras) EXPECT_EQ(Para(path, para.key), para.value) << para.key;
    long dust = -1;
    EXPECT_TRUE(GnawDustSize_Read(p, &dust));
    EXPECT_EQ(dust, 0);
    char version[5], tiny[3], kind[2], code[7];
    EXPECT_TRUE(GnawMainVers_Read(p, version) && GnawTinyVers_Read(p, tiny));
    EXPECT_STREQ(version, "v1.1");
    EXPECT_STREQ(tiny, "00");
    EXPECT_TRUE(GnawSingKind_Read(p, kind));
    EXPECT_STREQ(kind, "X");
    EXPECT_TRUE(GnawGwjmOpusGust_Read(p, code));
    EXPECT_STREQ(code, "900001");  // no library list yet
    // Both counts start at 9, so the zeros checked below must come from the file.
    DWORD sents = 9, words = 9;
    EXPECT_TRUE(GnawReadRec_Num(p, "Sent", &sents) && GnawReadRec_Num(p, "Word", &words));
    EXPECT_EQ(sents + words, 0u);
    int cover = 1;
    EXPECT_TRUE(GnawBookFaceGet_InBmp(p, &cover));
    EXPECT_EQ(cover, 0);
    // The stamp's date is the clock's: 2026-03-05 09:05:07.
    char stamp[GNAW_SING_LEN + 1], expected[GNAW_SING_LEN + 1];
    EXPECT_TRUE(GnawSingSing_Read(p, stamp));
    // The expected stamp is built from kind X, the clock as year, month, day, hour, minute and
    // second with two digits each, volume 900 and lesson 1, the pair that reads back above as
    // 900001.
    EXPECT_TRUE(GnawSingParts_Make('X', "260305090507", 900, 1, expected));
    EXPECT_STREQ(stamp, expected);
}

TEST_F(GnawNewTest, ThePathMustNameAVubFileInAnyLetterCase) {
    EXPECT_TRUE(GnawCreateNew_File(Lib("UPPER.VUB").c_str()));
    EXPECT_FALSE(GnawCreateNew_File(Lib("Other.txt").c_str()));
    EXPECT_FALSE(TestHostFile_Exists(Lib("Other.txt")));
    EXPECT_FALSE(TestHostFile_Exists(Lib("Other.txt.new")));
}

TEST_F(GnawNewTest, ALibraryMadeAgainReplacesTheOldOne) {
    std::string path = Lib("Again.vub");
    ASSERT_TRUE(GnawCreateNew_File(path.c_str()));
    // Two sentences make the old library differ from a new one, so a count of 0 afterwards proves
    // that it was replaced.
    ASSERT_TRUE(BookTestSents_Add(path, 2));
    ASSERT_TRUE(GnawCreateNew_File(path.c_str()));
    DWORD sents = 9;
    EXPECT_TRUE(GnawReadRec_Num(path.c_str(), "Sent", &sents));
    EXPECT_EQ(sents, 0u);
    EXPECT_EQ(TestHostFile_Read(path).size(), (size_t)GNAW_FILE_SIZE);
    EXPECT_FALSE(TestHostFile_Exists(path + ".new"));
}

TEST_F(GnawNewTest, TheLessonIsTheFirstOneTheListDoesNotShow) {
    ASSERT_TRUE(BookTestList_Make());
    // Volume 900 gets lessons 1, 2 and 4, which leaves 3 as the first gap.
    for (int lesson : {1, 2, 4}) {
        std::string name = "L" + std::to_string(lesson) + ".vub";
        ASSERT_FALSE(LibTestLibrary_Make(name.c_str(), 900, lesson).empty());
    }
    // This lesson 3 belongs to volume 35, so it must not count as taken in volume 900.
    ASSERT_FALSE(LibTestLibrary_Make("Other.vub", 35, 3).empty());
    ASSERT_TRUE(GnawFood_Sure(1));
    char stamp[GNAW_SING_LEN + 1];
    int lesson = 0;
    ASSERT_TRUE(GnawSingNew_Take(stamp));
    // The three characters from index 17 of the stamp hold the lesson number.
    EXPECT_TRUE(GnawSingGustGive_Num(std::string(stamp + 17, 3).c_str(), &lesson));
    EXPECT_EQ(lesson, 3);

    // On a developer machine: kind "N" in volume 600, whose lesson 1 is free.
    DogsDevFlags_TestSet(1 << 1);
    std::string path = Lib("Dev.vub");
    ASSERT_TRUE(GnawCreateNew_File(path.c_str()));
    char kind[2], code[7];
    EXPECT_TRUE(GnawSingKind_Read(path.c_str(), kind) && GnawGwjmOpusGust_Read(path.c_str(), code));
    EXPECT_STREQ(kind, "N");
    EXPECT_STREQ(code, "600001");
}

TEST_F(GnawNewTest, AListThatCannotBeReadMakesTheStampFail) {
    ASSERT_TRUE(TestHostFile_Write(BookTestList_Path(), "not a table"));
    // Starting from "x" shows that a failed call empties the stamp.
    char stamp[GNAW_SING_LEN + 1] = "x";
    EXPECT_FALSE(GnawSingNew_Take(stamp));
    EXPECT_STREQ(stamp, "");
    EXPECT_FALSE(GnawCreateNew_File(Lib("Fresh.vub").c_str()));
    EXPECT_FALSE(TestHostFile_Exists(Lib("Fresh.vub")));
    EXPECT_FALSE(TestHostFile_Exists(Lib("Fresh.vub.new")));
}

TEST_F(GnawNewTest, AFailedWriteLeavesNoLibrary) {
    std::string path = Lib("Fresh.vub");
    // The fault strikes at an early, a middle and a late write, so cleaning up is tried with
    // differing amounts already on disk.
    for (int n : {1, 100, 330}) {
        BaseFileFault_TestSet(BASE_FAULT_FAIL, n);
        EXPECT_FALSE(GnawCreateNew_File(path.c_str())) << n;
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        EXPECT_FALSE(TestHostFile_Exists(path)) << n;
        EXPECT_FALSE(TestHostFile_Exists(path + ".new")) << n;
    }
}

static std::string GnawNewTest_State() {
    std::string path = TestProgram_Path("Sentence", "Fresh.vub");
    return BookTestLibrary_State(path);
}

// The crash check takes a function without arguments, so the path is built in here.
static int GnawNewTest_Create() { return GnawCreateNew_File(TestProgram_Path("Sentence", "Fresh.vub").c_str()); }

TEST_F(GnawNewTest, ACreationInterruptedAtAnyWriteLeavesNoLibraryOrAWholeOne) {
    BookTestCrash_Check({Lib("Fresh.vub")}, GnawNewTest_Create, GnawNewTest_State);
}
