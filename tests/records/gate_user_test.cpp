// The login user list and the field buffer.
#include <gtest/gtest.h>

#include <cstring>

#include "core/file/base_file.h"
#include "core/field_scram.h"
#include "core/text.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_dialog.h"
#include "records/gate_user.h"
#include "records/hooks_rec.h"
#include "records/loon_user.h"
#include "tests/records/rec_fixture.h"

// Checks the login user list, which is built from the files in the user folder, and the small
// buffer of named fields. Most list tests write personal files, call Build, and then look up names
// and numbers or read the list file's bytes directly. Build must run before the lookups, and again
// after files are added, because it also stores the entry count in the shared list. The lookups
// return success even when nobody matches; the empty file name tells the difference.
class GateUserTest : public RecordsTest {
protected:
    // A small stand-in personal file: only the head the list reads.
    void Small(const char* name, const char* user) {
        // 1100 bytes reach past the end of the name field, which takes 20 bytes from 1024 to 1043.
        std::string bytes(1100, 'x');
        char field[21];
        snprintf(field, sizeof field, "%s", user);
        TextBlankTo_Len(field, 20);
        FieldSubtract_Code(field);
        bytes.replace(1024, 20, field, 20);
        ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("User", name), bytes));
    }
    int Build() {
        // Starting at -1 shows up a call that succeeds without setting the count.
        int count = -1;
        EXPECT_TRUE(GateUserCreate_File(&count));
        // The lookup calls are not given a count, so the total is put where the window's code
        // shares it.
        HookPopShare_Take()->gPopList[POP_LIST_TOTAL] = count;
        return count;
    }
    std::string NewName() {
        char name[16];
        // EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_TRUE(GateUserNewFile_Name(name));
        return name;
    }
};

TEST_F(GateUserTest, EmptyFolderEmptyList) {
    EXPECT_EQ(Build(), 0);
    EXPECT_EQ(NewName(), "QivUse00.dat");
    std::string list = TestHostFile_Read(TestProgram_Path("Temp", "GateUser.tmp"));
    // A header of 129 bytes and the end mark, with no records between them.
    ASSERT_EQ(list.size(), 130u);
    EXPECT_EQ(list[0], '\x07');
    EXPECT_EQ(list.back(), '\x1A');
}

TEST_F(GateUserTest, NextNumberSkipsListedAndUnreadableFiles) {
    Small("QivUse00.dat", "A");
    Small("QivUse01.dat", "B");
    Small("QivUse03.dat", "C");
    EXPECT_EQ(Build(), 3);
    // The lowest free number is taken, not the one after the highest.
    EXPECT_EQ(NewName(), "QivUse02.dat");
    // A file too short to hold a name gets no entry, yet its number is taken.
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("User", "QivUse02.dat"), "short"));
    EXPECT_EQ(Build(), 3);
    // 02 is now in use although the list still has three entries, so the search goes by the files
    // present and moves past 03 to 04.
    EXPECT_EQ(NewName(), "QivUse04.dat");
}

TEST_F(GateUserTest, AFileWithoutItsUserIsPassedOverAndSaidOnce) {
    Small("QivUse00.dat", "A");
    // Filler where the name belongs: a registration stopped before the name.
    ASSERT_TRUE(LoonUser_Create("QivUse01.dat"));
    ASSERT_TRUE(LoonUser_Create("QivUse03.dat"));
    // Boxes are counted from here, so the check holds whatever was recorded before: two nameless
    // files must add just one.
    const size_t boxes = PlatBoxRecords_Get().size();
    // Queued first, because the box opens inside Build.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(Build(), 1);
    ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
    EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]个人文件没有用户名");
    EXPECT_TRUE(RecTest_Holds(PlatBoxRecords_Get().back().text, "\\User\\QivUse01.dat、\\User\\QivUse03.dat"))
        << PlatBoxRecords_Get().back().text;
    // Nameless files keep their numbers: 00, 01 and 03 are in use.
    EXPECT_EQ(NewName(), "QivUse02.dat");
}

TEST_F(GateUserTest, AllHundredTaken) {
    for (int n = 0; n < 100; n++) {
        char name[16];
        snprintf(name, sizeof name, "QivUse%02d.dat", n);
        // One byte is too short to hold a name, so the list stays empty while every number from 00
        // to 99 is taken.
        ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("User", name), "x"));
    }
    EXPECT_EQ(Build(), 0);
    // The starting "x" proves that the failing call clears the name rather than leaving it
    // untouched.
    char name[16] = "x";
    EXPECT_FALSE(GateUserNewFile_Name(name));
    EXPECT_STREQ(name, "");
}

TEST_F(GateUserTest, FileNamesInCapitalFormFoundInAnyCase) {
    Small("qivuse07.dat", "A");
    EXPECT_EQ(Build(), 1);
    std::string list = TestHostFile_Read(TestProgram_Path("Temp", "GateUser.tmp"));
    // Records start at 129. Within one, the flag byte and two columns of 10 come before the file
    // name, which is padded from 12 to 15 characters.
    EXPECT_EQ(list.substr(129 + 21, 15), "QivUse07.dat   ");
    int index = -1;
    ASSERT_TRUE(GateUserSure_Curr("QIVUSE07.DAT", &index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(GateUserSure_Curr("QivUse08.dat", &index));
    EXPECT_FALSE(GateUserSure_Curr("", &index));
    // Neither miss may leave another value in index.
    EXPECT_EQ(index, 0);
}

TEST_F(GateUserTest, NamesMatchByTheirFirstTenAnyCase) {
    ASSERT_FALSE(RecTestUser_Make("QivUse01.dat", "Abcdefghijkl", "Pw123").empty());
    ASSERT_FALSE(RecTestUser_Make("QivUse02.dat", "Li", "other").empty());
    ASSERT_FALSE(RecTestUser_Make("QivUse03.dat", "Li", "pw456").empty());
    EXPECT_EQ(Build(), 3);
    char file[16];
    // Ten letters find the user stored with twelve, and the password matches in any case.
    ASSERT_TRUE(GateUserFind_File("ABCDEFGHIJ", "pW123", file));
    EXPECT_STREQ(file, "QivUse01.dat");
    // "Pw12" is only the start of the password. The call still succeeds, but with an empty file
    // name.
    ASSERT_TRUE(GateUserFind_File("abcdefghij", "Pw12", file));
    EXPECT_STREQ(file, "");
    // Two users of one name are told apart by the password.
    ASSERT_TRUE(GateUserFind_File("li", "PW456", file));
    EXPECT_STREQ(file, "QivUse03.dat");
    char name[11];
    ASSERT_TRUE(GateUserName_Code(0, name));
    EXPECT_STREQ(name, "Abcdefghij");
    // With three entries the valid indexes are 0 to 2.
    EXPECT_FALSE(GateUserName_Code(3, name));
    EXPECT_FALSE(GateUserName_Code(-1, name));
}

TEST_F(GateUserTest, ListCarriesNoPassword) {
    ASSERT_FALSE(RecTestUser_Make("QivUse01.dat", "Li", "Secret12").empty());
    EXPECT_EQ(Build(), 1);
    std::string list = TestHostFile_Read(TestProgram_Path("Temp", "GateUser.tmp"));
    // The password column is still in the record but holds only blanks.
    EXPECT_EQ(list.substr(129 + 11, 10), std::string(10, ' '));
    // Padded to ten like the column before coding; only the eight coded letters are searched for,
    // so a match would not depend on the blanks.
    char coded[11] = "Secret12  ";
    FieldTable_Code(coded);
    EXPECT_FALSE(RecTest_Holds(list, std::string(coded, 8)));
    EXPECT_FALSE(RecTest_Holds(list, "Secret12"));
}

TEST_F(GateUserTest, ModifiedNameIsFoundWithTheNewPassword) {
    ASSERT_FALSE(RecTestUser_Make("QivUse01.dat", "Li", "abc").empty());
    EXPECT_EQ(Build(), 1);
    ASSERT_TRUE(LoonGateInfo_Save("QivUse01.dat", "Wang", "xyz"));
    // The file and the list are changed by separate calls. No Build follows, so the new name must
    // be found in the list as modified here.
    ASSERT_TRUE(GateUserModifyName_Code("qivuse01.dat", "Wang"));
    char file[16];
    ASSERT_TRUE(GateUserFind_File("Wang", "XYZ", file));
    EXPECT_STREQ(file, "QivUse01.dat");
    // The old pair must stop matching, which again shows as success with an empty name.
    ASSERT_TRUE(GateUserFind_File("Li", "abc", file));
    EXPECT_STREQ(file, "");
    EXPECT_FALSE(GateUserModifyName_Code("QivUse02.dat", "x"));
}

TEST_F(GateUserTest, FieldBuffer) {
    ASSERT_TRUE(GateFluxCreate_File());
    char text[16];
    // Leading blanks go before the cut to ten; cutting first would leave only "abcdefgh".
    ASSERT_TRUE(GateFluxVary_Save("  abcdefghijkl", "Name"));
    ASSERT_TRUE(GateFluxVary_Read(text, "Name"));
    EXPECT_STREQ(text, "abcdefghij");
    ASSERT_TRUE(GateFluxVary_Save("QivUse07.dat", "File"));
    ASSERT_TRUE(GateFluxVary_Read(text, "File"));
    EXPECT_STREQ(text, "QivUse07.dat");
    // A field not saved yet reads as empty and is not an error.
    ASSERT_TRUE(GateFluxVary_Read(text, "Code"));
    EXPECT_STREQ(text, "");
    int offset = 0, width = 0;
    // Field names are case-sensitive, unlike user and file names.
    EXPECT_FALSE(GateFluxVary_Site("name", &offset, &width));
    EXPECT_FALSE(GateFluxVary_Save("x", "Other"));
    ASSERT_TRUE(GateFluxDelete_File());
    // Once the buffer is deleted, reading fails even for a field saved earlier.
    EXPECT_FALSE(GateFluxVary_Read(text, "Name"));
}
