// The copy of the chosen library's key that a screen holds from its start to
// its end: answered from memory for its library while the library's stamp
// holds, never for another one, and read anew outside the screen, at its
// next start and after any change of the library.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "library/gnaw_sing.h"
#include "platform/file_tally.h"
#include "records/loon_study.h"
#include "tests/core/stamp_settle.h"
#include "tests/records/study_fixture.h"

class LibraryKeyTest : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        ASSERT_FALSE(StudyLibraryCount_Make("Lib.vub", 200, 7, 2).empty());
        ASSERT_FALSE(StudyLibraryCount_Make("Other.vub", 201, 8, 2).empty());
    }
    void TearDown() override {
        LoonLibraryKeyCopy_End();
        StudyTest::TearDown();
    }
    static std::string Key(const char* name) {
        char key[LOON_KEY_LEN + 1] = "?";
        return LoonLibraryKey_Take(name, key) ? key : std::string("none:") + key;
    }
    // The library's lesson changed as the library tools change it.
    static void Lesson_Save(const char* name, int lesson) {
        ASSERT_EQ(GnawSingGust_Save(TestProgram_Path("Sentence", name).c_str(), lesson), 1);
    }
    static unsigned long long Calls() { return PlatFileTally_Take().calls; }
};

TEST_F(LibraryKeyTest, WithoutAScreenEveryKeyIsReadFromTheLibrary) {
    EXPECT_EQ(Key("Lib.vub"), "200007");
    Lesson_Save("Lib.vub", 9);
    EXPECT_EQ(Key("Lib.vub"), "200009");
    EXPECT_EQ(Key("Gone.vub"), "none:");
}

TEST_F(LibraryKeyTest, TheScreensCopyAnswersOnlyForItsLibrary) {
    TestFileStamp_Settle(TestProgram_Path("Sentence", "Lib.vub"));
    LoonLibraryKeyCopy_Start();
    EXPECT_EQ(Key("Lib.vub"), "200007");
    unsigned long long before = Calls();
    EXPECT_EQ(Key("LIB.VUB"), "200007");  // file names are without letter case
    EXPECT_EQ(Calls(), before + 1) << "one look of the library's stamp, no read";
    // Another library is read from its file, and then held in its place.
    EXPECT_EQ(Key("Other.vub"), "201008");
    EXPECT_GT(Calls(), before);
    Lesson_Save("Lib.vub", 9);
    EXPECT_EQ(Key("Lib.vub"), "200009");
    // A library that could not be read is read again at the next call.
    EXPECT_EQ(Key("New.vub"), "none:");
    ASSERT_FALSE(StudyLibraryCount_Make("New.vub", 202, 3, 1).empty());
    EXPECT_EQ(Key("New.vub"), "202003");
}

// The maintenance screen changes a library's lesson only after the screen
// holding the copy ended: its next start, and every read between, see it.
TEST_F(LibraryKeyTest, ALibraryChangedAfterTheScreensEndIsReadAnew) {
    LoonLibraryKeyCopy_Start();
    EXPECT_EQ(Key("Lib.vub"), "200007");
    LoonLibraryKeyCopy_End();
    Lesson_Save("Lib.vub", 9);
    EXPECT_EQ(Key("Lib.vub"), "200009");
    Lesson_Save("Lib.vub", 10);
    LoonLibraryKeyCopy_Start();
    EXPECT_EQ(Key("Lib.vub"), "200010");
}

// While the screen runs the library may be changed, replaced or cut by
// another program: the key held is never served for a file that changed.
TEST_F(LibraryKeyTest, ALibraryChangedReplacedOrCutWhileTheScreenRunsIsReadAgain) {
    const std::string lib = TestProgram_Path("Sentence", "Lib.vub");
    const struct {
        const char* what;
        void (*change)(const std::string& lib);
        const char* key;
    } cases[] = {
        {"its lesson changed", [](const std::string&) { Lesson_Save("Lib.vub", 9); }, "200009"},
        {"another library put in its place",
         [](const std::string& lib) {
             ASSERT_EQ(rename(TestHost_Path(TestProgram_Path("Sentence", "Other.vub")).c_str(),
                              TestHost_Path(lib).c_str()), 0);
         },
         "201008"},
        {"cut short", [](const std::string& lib) { ASSERT_TRUE(TestHostFile_Write(lib, TestHostFile_Read(lib).substr(0, 100))); },
         "none:"},
    };
    LoonLibraryKeyCopy_Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Key("Lib.vub"), c.key);
        c.change(lib);
        EXPECT_EQ(Key("Lib.vub"), c.key);
    }
}
