// Password verifiers: the compared form, no readable trace of a password,
// fresh salts, and the conversion of the older scrambled field.
#include <gtest/gtest.h>

#include "core/file/base_file.h"
#include "core/field_scram.h"
#include "records/loon_code.h"
#include "records/loon_user.h"
#include "tests/records/rec_fixture.h"

// Stores passwords in user files, then checks them two ways: by asking whether a typed text
// matches, and by reading the raw bytes to see what the field holds. A current file gets its
// verifier when it is made or saved. An older one matches nothing until LoonGateCode_Sure has
// converted it, so that call must come before the compare.
class LoonCodeTest : public RecordsTest {};

// The answer starts at -1, so a call that succeeds without setting it equals neither 0 nor 1.
static int Matches(const char* file, const char* password) {
    int match = -1;
    EXPECT_TRUE(LoonGateCode_Test(file, password, &match)) << password;
    return match;
}

TEST_F(LoonCodeTest, MatchesTheFormTheLoginCompares) {
    ASSERT_FALSE(RecTestUser_Make("QivUse01.dat", "Li", "Secret12").empty());
    struct Case {
        const char* typed;
        int match;
    } cases[] = {{"Secret12", 1}, {"secret12", 1}, {"SECRET12", 1}, {"  Secret12  ", 1}, {"Secret1", 0},
                 {"Secret123", 0}, {"", 0},        {"Secret12x", 0}};
    for (const Case& c : cases) EXPECT_EQ(Matches("QivUse01.dat", c.typed), c.match) << c.typed;
    // Only the first ten characters count.
    ASSERT_TRUE(LoonGateInfo_Save("QivUse01.dat", "Li", "abcdefghijKL"));
    // The saved text is cut to abcdefghij and the typed one likewise, so a different tail still
    // matches, while nine characters do not.
    EXPECT_EQ(Matches("QivUse01.dat", "ABCDEFGHIJ"), 1);
    EXPECT_EQ(Matches("QivUse01.dat", "abcdefghij-other"), 1);
    EXPECT_EQ(Matches("QivUse01.dat", "abcdefghi"), 0);
}

TEST_F(LoonCodeTest, FieldHoldsAMarkedSaltedHashOnly) {
    std::string path = RecTestUser_Make("QivUse01.dat", "Li", "Secret12");
    ASSERT_FALSE(path.empty());
    std::string first = TestHostFile_Read(path);
    EXPECT_EQ(first[1044], '\0');
    EXPECT_EQ(first[1045], '\x01');
    EXPECT_FALSE(RecTest_Holds(first, "Secret12"));
    EXPECT_FALSE(RecTest_Holds(first, "secret12"));
    EXPECT_FALSE(RecTest_Holds(first, RecTestOldCode("Secret12")));
    // The same password saved again gets a new salt and so a new hash.
    ASSERT_TRUE(LoonGateInfo_Save("QivUse01.dat", "Li", "Secret12"));
    std::string second = TestHostFile_Read(path);
    // Bytes 1046 to 1063 and 1064 to 1079 must both change; from 1080 on the file stays the same.
    EXPECT_NE(first.substr(1064, 16), second.substr(1064, 16));
    EXPECT_NE(first.substr(1046, 18), second.substr(1046, 18));
    EXPECT_EQ(first.substr(1080, 1999 - 1080), second.substr(1080, 1999 - 1080));
    EXPECT_EQ(Matches("QivUse01.dat", "secret12"), 1);
}

TEST_F(LoonCodeTest, AFieldWithoutAVerifierMatchesNothing) {
    ASSERT_TRUE(LoonUser_Create("QivUse02.dat"));
    EXPECT_FALSE(LoonGateCode_Is(TestProgram_Path("User", "QivUse02.dat").c_str()));
    EXPECT_EQ(Matches("QivUse02.dat", ""), 0);
    // Starting at 1 shows that the failing call itself clears the answer.
    int match = 1;
    EXPECT_FALSE(LoonGateCode_Test("QivUse03.dat", "x", &match));
    EXPECT_EQ(match, 0);
}

TEST_F(LoonCodeTest, OlderScrambledPasswordBecomesAVerifier) {
    std::string path = RecTestOldUser_Make("QivUse04.dat", "v2.0e", "Wang", "Pass99", {});
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(RecTest_Holds(TestHostFile_Read(path), RecTestOldCode("Pass99")));
    EXPECT_EQ(Matches("QivUse04.dat", "Pass99"), 0);
    ASSERT_TRUE(LoonGateCode_Sure(path.c_str()));
    std::string bytes = TestHostFile_Read(path);
    EXPECT_FALSE(RecTest_Holds(bytes, RecTestOldCode("Pass99")));
    EXPECT_EQ(Matches("QivUse04.dat", "pass99"), 1);
    // A second run leaves the verifier as it is.
    ASSERT_TRUE(LoonGateCode_Sure(path.c_str()));
    // A verifier made anew would carry a new salt, so equal bytes prove that nothing was
    // rewritten.
    EXPECT_EQ(TestHostFile_Read(path), bytes);
    char name[21];
    ASSERT_TRUE(LoonGateInfo_Read("QivUse04.dat", name));
    EXPECT_STREQ(name, "Wang");
}
