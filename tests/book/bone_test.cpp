// The cooked sentence library of "八年级上": its library from the cook table,
// the core marks against the target list, the thousand-sentence limit, a
// library left out when its stamp cannot be written, and the ring check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/dogs_dev_test.h"
#include "core/trace.h"
#include "library/gnaw_file.h"
#include "library/gnaw_new.h"
#include "library/gnaw_word.h"
#include "tests/book/bone_fixture.h"
#include "tests/book/book_fixture.h"
#include "tests/book/harvest_fixture.h"
#include "tests/library/book_fixture.h"
#include "tools/book/book_bone.h"

namespace {

std::vector<std::string> gBoneTraces;

void BoneTrace_Seen(int y, const char* line) { gBoneTraces.push_back(std::to_string(y) + ": " + line); }

class BoneTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        ASSERT_TRUE(BookGoalList_Make("八年级上", {{"    #", "apple", "n.苹果", "apple"},
                                                  {"    #", "cat", "n.猫", "cat"},
                                                  {"    #", "English", "n.英语", "English"}}));
    }
    std::string Library(const char* name = "TempG8SR.vub") { return TestProgram_Path("Sentence", name); }
};

TEST_F(BoneTest, OnlyTheEighthGradeListHasABook) {
    ASSERT_TRUE(BoneCook_Make("大学四级", {{"YLBNC001.vub", 1, "I like apples."}}));
    EXPECT_EQ(BookCookSaveBone_Gnaw("大学四级"), 0);
    EXPECT_EQ(BookCookSaveBone_Gnaw("八年级上"), 0);  // no cook table
    EXPECT_FALSE(TestHostFile_Exists(Library()));
    EXPECT_FALSE(TestHostFile_Exists(Library("TempG8SR.vub.new")));
}

TEST_F(BoneTest, TheCookTableBecomesTheBooksLibrary) {
    ASSERT_TRUE(BonePack_Make({{"apple", "n.苹果"}, {"cat", "n.猫"}, {"mat", "n.垫子"}}));
    ASSERT_TRUE(BoneCook_Make("八年级上", {{"YLBNC001.vub", 5, "I like apples.   "}, {"YLCNN505.vub", 91, "The cat sat on a mat."}}));
    DogsDevFlags_TestSet(1 << 4);  // developer mode without the text viewer
    gBoneTraces.clear();
    TraceTextSeen_Set(BoneTrace_Seen);
    ASSERT_EQ(BookCookSaveBone_Gnaw("八年级上"), 1);
    TraceTextSeen_Set(nullptr);
    EXPECT_EQ(BoneLibrary_Dump(Library()), BookGolden_Read("TempG8SR.vub.txt"));
    ASSERT_FALSE(gBoneTraces.empty());
    EXPECT_EQ(gBoneTraces.back(), "200: n=2  str=由出锅句库写为啃句库完成！  ");
}

TEST_F(BoneTest, ALibraryHoldsTheFirstThousandSentences) {
    std::vector<BoneCookSent> sents;
    for (int k = 1; k <= 1200; k++) sents.push_back({"YLBNC001.vub", k, "Line " + std::to_string(k) + " is here."});
    ASSERT_TRUE(BoneCook_Make("八年级上", sents));
    ASSERT_EQ(BookCookSaveBone_Gnaw("八年级上"), 1);
    DWORD count = 0;
    ASSERT_TRUE(GnawReadRec_Num(Library().c_str(), "Sent", &count));
    EXPECT_EQ(count, 1000u);
    std::string dump = BoneLibrary_Dump(Library());
    EXPECT_NE(dump.find("S999|Line 1000 is here.|(译文暂无)||4\n"), std::string::npos);
    EXPECT_EQ(dump.find("Line 1001"), std::string::npos);
}

TEST_F(BoneTest, CoreWordsTakeTheListsHeadWord) {
    ASSERT_TRUE(HarvestLibrary_Make("\\Sentence\\", "Core.vub", {{"english and apple zebra.", {"english", "", "apple"}, ""}}));
    // A word the list does not hold loses a core mark it had.
    ASSERT_TRUE(BookTestWord_Add(Library("Core.vub"), 0, 3, "zebra", "斑马", 0, 0, nullptr, 1));
    ASSERT_EQ(BookAutoGnawFill_Core("Core.vub", "八年级上"), 1);
    std::string dump = BoneLibrary_Dump(Library("Core.vub"));
    EXPECT_NE(dump.find("W0.0|English|english|义|Y\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("W0.2|apple|apple|义|Y\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("W0.3|zebra|zebra|斑马|-\n"), std::string::npos) << dump;
    std::string bytes = TestHostFile_Read(Library("Core.vub"));
    EXPECT_EQ(bytes[gGnawWordDataStart + 2 * GNAW_WORD_RECORD_LEN + GNAW_WORD_HX_AT], ' ');  // blank, not 'N'
    EXPECT_EQ(BookAutoGnawFill_Core("Core.vub", "大学四级"), 0);  // no target list
    EXPECT_EQ(BookAutoGnawFill_Core("None.vub", "八年级上"), 0);
}

// The number of physical writes GnawCreateNew_File makes for a new library.
int CreationWrites_Count(const std::string& path) {
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    GnawCreateNew_File(path.c_str());
    int writes = BaseFileFault_TestCount();
    FileExist_Delete(path.c_str());
    return writes;
}

TEST_F(BoneTest, ALibraryWhoseStampCannotBeWrittenIsLeftOut) {
    ASSERT_TRUE(BoneCook_Make("八年级上", {{"YLBNC001.vub", 1, "I like apples."}}));
    int writes = CreationWrites_Count(Library("Scratch.vub"));
    ASSERT_GT(writes, 0);
    DogsDevFlags_TestSet(1 << 4);  // developer mode without the text viewer
    gBoneTraces.clear();
    TraceTextSeen_Set(BoneTrace_Seen);
    BaseFileFault_TestSet(BASE_FAULT_FAIL, writes + 1);  // the first write of the stamp
    EXPECT_EQ(BookCookSaveBone_Gnaw("八年级上"), 0);
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    TraceTextSeen_Set(nullptr);
    EXPECT_FALSE(TestHostFile_Exists(Library()));
    std::vector<std::string> rows;
    for (const std::string& line : gBoneTraces)
        if (line.rfind("200: ", 0) == 0) rows.push_back(line);
    EXPECT_EQ(rows, (std::vector<std::string>{"200: n=1  str=新句库没写成，已删去：" + Library() + "  "}));
    // A failed creation leaves a file of that name as it was.
    ASSERT_TRUE(TestHostFile_Write(Library(), "not a library"));
    BaseFileFault_TestSet(BASE_FAULT_FAIL, 1);
    EXPECT_EQ(BookCookSaveBone_Gnaw("八年级上"), 0);
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    EXPECT_EQ(TestHostFile_Read(Library()), "not a library");
}

TEST_F(BoneTest, TheRingCheckFindsStartTwo) {
    DogsDevFlags_TestSet(1 << 4);  // developer mode without the text viewer
    gBoneTraces.clear();
    TraceTextSeen_Set(BoneTrace_Seen);
    EXPECT_EQ(BookMakeRingStart_Find(), 1);
    TraceTextSeen_Set(nullptr);
    EXPECT_EQ(gBoneTraces, (std::vector<std::string>{"200: n=2  str=找到了起点！  "}));
}

}  // namespace
