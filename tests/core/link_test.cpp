// The path builder, the checked entry for outside names, the failure
// reporter and the developer flags.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/base_sys.h"
#include "core/dogs_dev.h"
#include "core/dogs_dev_test.h"
#include "core/func.h"
#include "core/link.h"
#include "core/trace.h"
#include "platform/win.h"

namespace {

// The clipboard's text, or "(none)".
std::string ClipboardText() {
    // The text stays "(none)" when the clipboard cannot be opened, holds no text or cannot be
    // locked. The bytes are copied before the unlock, since the pointer holds only while the block
    // is locked.
    std::string text = "(none)";
    if (!OpenClipboard(nullptr)) return text;
    HANDLE block = GetClipboardData(CF_TEXT);
    const char* bytes = block != nullptr ? (const char*)GlobalLock(block) : nullptr;
    if (bytes != nullptr) {
        text = bytes;
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

// A failed assertion returns from this helper alone; the calling test goes on.
void ClipboardEmpty() {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
}

// Each test starts with the flags clear, no failures counted and a program folder of 7 characters,
// which the expected paths begin with. These are globals, so TearDown clears the flags and the
// folder again for the tests that follow.
class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        DogsDevFlags_TestSet(0);
        gFuncFailCount = 0;
        strcpy(gBaseProgramDir, "\\tmp\\q1");
    }
    void TearDown() override {
        DogsDevFlags_TestSet(0);
        gBaseProgramDir[0] = 0;
    }
    // The buffer is filled with X first, so a missing terminator or an unwritten result shows up
    // as a wrong path.
    std::string Build(const char* sub, const char* name) {
        char out[80];
        memset(out, 'X', sizeof out);
        return LinkCurr_Dir(out, sub, name);
    }
};

// An empty path stands for a refusal by the builder.
struct PathCase {
    const char* sub;
    const char* name;
    const char* path;
};

// The first four cases show that a backslash may be given or left out on either side of the
// sub-folder with the same result; an empty sub-folder puts a single backslash before the name.
TEST_F(LinkTest, BuildsProgramSubFolderAndName) {
    const PathCase cases[] = {
        {"\\Temp\\", "VubBook.dat", "\\tmp\\q1\\Temp\\VubBook.dat"},
        {"Temp", "VubBook.dat", "\\tmp\\q1\\Temp\\VubBook.dat"},
        {"\\Temp", "VubBook.dat", "\\tmp\\q1\\Temp\\VubBook.dat"},
        {"Temp\\", "VubBook.dat", "\\tmp\\q1\\Temp\\VubBook.dat"},
        {"", "VubSent.txt", "\\tmp\\q1\\VubSent.txt"},
        {"\\Sentence\\", "KnowData.tmp", "\\tmp\\q1\\Sentence\\KnowData.tmp"},  // 10 and 12 characters
        // A name holding a backslash is a complete path.
        {"\\Temp\\", "\\a\\b.txt", "\\a\\b.txt"},
    };
    for (const PathCase& c : cases) EXPECT_EQ(Build(c.sub, c.name), c.path) << c.sub << " " << c.name;
    EXPECT_EQ(gFuncFailCount, 0u);
}

// The limits are 10 characters for the sub-folder, its backslashes included, and 12 for the name.
// The complete path in the last case has 18 characters and is refused by the name's limit, while
// "\a\b.txt" with 8 passes in the test above.
TEST_F(LinkTest, RefusesOverLongParts) {
    const PathCase cases[] = {
        {"\\Sentences\\", "a.vub", ""},    // 11-character sub-folder
        {"\\Temp\\", "KnowDatas.tmp", ""},  // 13-character name
        {"", "\\tmp\\q1\\Temp\\x.tmp", ""},  // a complete path is a name too
    };
    for (const PathCase& c : cases) EXPECT_EQ(Build(c.sub, c.name), c.path) << c.sub << " " << c.name;
}

// The fixed part has 5 characters, and 37 more make 42. At 43 even a complete path is refused,
// though the program folder would not be part of the result.
TEST_F(LinkTest, ProgramFolderOf42CharactersBuildsAnd43Fails) {
    std::string folder = "\\tmp\\" + std::string(37, 'a');  // 42 characters
    strcpy(gBaseProgramDir, folder.c_str());
    EXPECT_EQ(Build("\\Temp\\", "a.tmp"), folder + "\\Temp\\a.tmp");
    strcat(gBaseProgramDir, "b");
    EXPECT_EQ(Build("\\Temp\\", "a.tmp"), "");
    EXPECT_EQ(Build("", "\\x\\y"), "");
}

// The folder's own backslash and the sub-folder's are both kept, so the expected path has two in a
// row after the colon.
TEST_F(LinkTest, DriveRootKeepsItsBackslash) {
    strcpy(gBaseProgramDir, "C:\\");
    EXPECT_EQ(Build("\\Temp\\", "a.tmp"), "C:\\\\Temp\\a.tmp");
}

TEST_F(LinkTest, CheckedEntryRefusesNamesThatLeaveTheirFolder) {
    // Two dots are refused anywhere in a name, even inside "a..b"; so are both slashes, the colon,
    // control characters and the empty name.
    const char* refused[] = {"", "..", "a..b", "..\\x", "a\\b", "a/b", "C:x", "a\tb", "a\nb", "\x1F"};
    for (const char* name : refused) {
        char out[80] = "junk";
        EXPECT_EQ(LinkUserName_Valid(name), 0) << name;
        EXPECT_STREQ(LinkUserName_Take(out, "\\Sentence\\", name), "") << name;
    }
    // Single dots, brackets, blanks and Chinese characters pass. At two bytes for each Chinese
    // character, the second name is exactly 12 bytes long, the most a name may have.
    const char* accepted[] = {"Lesson1.vub", "[初中]一.vub", "a.b.c", "(1) x.vub"};
    for (const char* name : accepted) {
        char out[80];
        EXPECT_EQ(LinkUserName_Valid(name), 1) << name;
        EXPECT_EQ(std::string(LinkUserName_Take(out, "\\Sentence\\", name)), std::string("\\tmp\\q1\\Sentence\\") + name);
    }
    char out[80];
    EXPECT_STREQ(LinkUserName_Take(out, "\\User\\", "ThirteenChars"), "");  // the length limit still holds
}

// With the flags clear, a result goes through FuncFail_Report unchanged, 1 as 1 and 0 as 0. The
// clipboard outlives a test, so it is emptied first; otherwise text left by another test would be
// read at the end.
TEST_F(LinkTest, SilentOutsideDeveloperMode) {
    ClipboardEmpty();
    EXPECT_EQ(FuncFail_Report(1, "Any_Op"), 1);
    EXPECT_EQ(FuncFail_Report(0, "Any_Op"), 0);
    EXPECT_EQ(TraceText_Show(100, 1, "text"), 0);
    EXPECT_EQ(Build("\\Sentences\\", "a"), "");
    EXPECT_EQ(gFuncFailCount, 0u);
    EXPECT_EQ(ClipboardText(), "(none)");
}

TEST_F(LinkTest, DeveloperModeCountsAndCopiesTheFirstName) {
    ClipboardEmpty();
    DogsDevFlags_TestSet(1 << 4);  // flag 5 alone is developer mode
    // A result of 0 comes back as 1 in developer mode, where the test above gets 0 for it.
    EXPECT_EQ(FuncFail_Report(0, "First_Op"), 1);
    EXPECT_EQ(FuncFail_Report(0, "Second_Op"), 1);
    for (int i = 0; i < 30; i++) FuncFail_Report(0, "Later_Op");
    // Two reports and the 30 of the loop make 32. Each failure is counted, but the clipboard keeps
    // the first name.
    EXPECT_EQ(gFuncFailCount, 32u);
    EXPECT_EQ(ClipboardText(), "First_Op");
    EXPECT_EQ(TraceText_Show(100, 1, "text"), 1);
}

TEST_F(LinkTest, DeveloperFlagsAreIndependent) {
    typedef int (*Query)(int*);
    // The order matters: the query at index k must be the one that answers for bit k.
    const Query queries[] = {DogsDevMachineOne_Test, DogsDevMachineTwo_Test, DogsDevMachineThree_Test,
                             DogsDevMachineFour_Test, DogsDevMachineFive_Test};
    for (int on = 0; on < 5; on++) {
        DogsDevFlags_TestSet(1 << on);
        for (int k = 0; k < 5; k++) {
            // The start value is neither 0 nor 1, so a query that leaves the flag unwritten fails
            // whether its bit is on or off. The return value is 1 in both cases; the answer is in
            // the flag.
            int flag = -1;
            EXPECT_EQ(queries[k](&flag), 1);
            EXPECT_EQ(flag, k == on ? 1 : 0) << "flag " << k + 1 << " with flag " << on + 1 << " on";
        }
        // This one follows the first flag alone.
        EXPECT_EQ(DogsDevUserFile_Take(), on == 0 ? 1 : 0);
    }
    DogsDevFlags_TestSet(0);
    EXPECT_EQ(DogsDevMode_Test(), 0);
}

}  // namespace
