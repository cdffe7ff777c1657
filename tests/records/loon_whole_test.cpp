// The checks of a personal file at login, the session's one message of
// failed stores, and the monthly copy refused from a file that fails them.
#include <gtest/gtest.h>
#include <dirent.h>

#include <functional>
#include <set>
#include <string>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/hooks.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_dialog.h"
#include "platform/win_file.h"
#include "records/loon_config.h"
#include "records/loon_maint.h"
#include "records/loon_user.h"
#include "records/loon_whole.h"
#include "tests/records/rec_fixture.h"

namespace {

// Damages or blocks one learner's personal file on the host, then checks what the login check
// reports, whether login goes on, which message box appears and that no byte or file name has
// changed. The later tests make stores fail and follow the failure from the store hook to the
// session's box, and run the monthly copy against a cut file and a full disk. The fixture makes a
// new file in each SetUp, and tests that loop over cases run TearDown and SetUp themselves to
// start fresh. Injected disk faults outlast the call that sets them, so each is switched off
// again.
const char kFile[] = "QivUse03.dat";

// The names in a host folder, to see that a check left nothing behind.
std::set<std::string> HostNames(const std::string& programFolder) {
    std::set<std::string> names;
    DIR* dir = opendir(TestHost_Path(programFolder).c_str());
    // An unopened folder gives an empty set, while an existing empty one still gives "." and "..",
    // so the two can be told apart.
    if (dir == nullptr) return names;
    while (dirent* entry = readdir(dir)) names.insert(entry->d_name);
    closedir(dir);
    return names;
}

// Patch and path_ are public because the lambdas in the tests reach them through a LoonWholeTest
// pointer, which protected access would not allow from a derived test class.
class LoonWholeTest : public RecordsTest {
public:
    void SetUp() override {
        RecordsTest::SetUp();
        path_ = RecTestUser_Make(kFile, "Anna", "Secret12");
        ASSERT_FALSE(path_.empty());
        // Hooked in after the user is made, so only stores from here on reach LoonStoreFail_Note
        // this way.
        HookStoreFail_Set(LoonStoreFail_Note);
    }
    void TearDown() override {
        HookStoreFail_Set(nullptr);
        // A case may have left the folder read-only; the mark is cleared before the base teardown
        // runs.
        SetFileAttributesA(TestProgram_Path("", "User").c_str(), 0);
        RecordsTest::TearDown();
    }
    // Patches bytes of the personal file on the host.
    void Patch(size_t at, const std::string& bytes) {
        std::string content = TestHostFile_Read(path_);
        // Replaces as many bytes as it puts in, so the file's length and all later offsets stay.
        // The patch must lie inside the file: a start past the end throws, and a patch that
        // overruns the end makes the file longer.
        content.replace(at, bytes.size(), bytes);
        ASSERT_TRUE(TestHostFile_Write(path_, content));
    }
    std::string path_;
};

// The spoil step runs on a freshly made file, and kind is what LoonUserWhole_Kind must then
// return; the label only names the case in a failure report.
struct SpoilCase {
    const char* what;
    std::function<void(LoonWholeTest*)> spoil;
    int kind;
};

}  // namespace

TEST_F(LoonWholeTest, EachDamageIsFoundShownAndLeavesEveryByte) {
    HANDLE held = INVALID_HANDLE_VALUE;
    // A cut at 2100 bytes keeps the name but loses the table headers at 4000 and 10000, so it
    // counts as broken, while 1000 bytes or none count as unread. Rope's count bytes 50 4E 00 are
    // read low byte first: 0x4E50 is 20,048, which is 23 over the region's limit. The patches pass
    // a length of 3 because a plain literal would end at its first zero byte.
    const SpoilCase cases[] = {
        {"whole", [](LoonWholeTest*) {}, LOON_WHOLE_OK},
        {"cut past its name",
         [](LoonWholeTest* t) { ASSERT_TRUE(TestHostFile_Write(t->path_, TestHostFile_Read(t->path_).substr(0, 2100))); },
         LOON_WHOLE_BROKEN},
        {"cut before its name",
         [](LoonWholeTest* t) { ASSERT_TRUE(TestHostFile_Write(t->path_, TestHostFile_Read(t->path_).substr(0, 1000))); },
         LOON_WHOLE_UNREAD},
        {"empty", [](LoonWholeTest* t) { ASSERT_TRUE(TestHostFile_Write(t->path_, "")); }, LOON_WHOLE_UNREAD},
        // Rope's count (at its header 4000 + 4) beyond the 20,025 its region holds.
        {"records past a region", [](LoonWholeTest* t) { t->Patch(4004, std::string("\x50\x4E\x00", 3)); },
         LOON_WHOLE_BROKEN},
        // Dawn's first record (header 10000, offset 12) moved to the file's start.
        {"foreign first record", [](LoonWholeTest* t) { t->Patch(10012, std::string("\x00\x00\x00", 3)); },
         LOON_WHOLE_BROKEN},
        {"held by another opener",
         [&held](LoonWholeTest* t) {
             // The handle lives outside the lambda so that the file stays open during the login
             // checks; the loop closes it afterwards.
             held = CreateFileA(t->path_.c_str(), GENERIC_READ, OPEN_EXISTING);
             ASSERT_NE(held, INVALID_HANDLE_VALUE);
         },
         LOON_WHOLE_UNREAD},
        {"read-only folder",
         [](LoonWholeTest*) {
             ASSERT_TRUE(SetFileAttributesA(TestProgram_Path("", "User").c_str(), FILE_ATTRIBUTE_READONLY));
         },
         LOON_WHOLE_UNSAVED},
        {"full disk", [](LoonWholeTest*) { BaseFileFault_TestSet(BASE_FAULT_FULL, 1); }, LOON_WHOLE_UNSAVED},
    };
    for (const SpoilCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once, so each round first undoes the earlier one.
        // The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        // A failed ASSERT in the lambda leaves only the lambda, so the checks below still run.
        c.spoil(this);
        // Bytes, names and the box count are taken after the damage and before the check, so any
        // difference later comes from the check itself.
        const std::string bytes = TestHostFile_Read(path_);
        const std::set<std::string> names = HostNames(TestProgram_Path("", "User"));
        const size_t boxes = PlatBoxRecords_Get().size();
        EXPECT_EQ(LoonUserWhole_Kind(kFile), c.kind);
        // The answer has to be queued before the login call, which shows the box and needs its
        // reply. A whole file gets none, as no box may appear.
        if (c.kind != LOON_WHOLE_OK) PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        EXPECT_EQ(LoonUserLogin_Sure(kFile, "[提示]默认用户登录失败"), c.kind == LOON_WHOLE_OK ? 1 : 0);
        if (c.kind == LOON_WHOLE_OK) {
            EXPECT_EQ(PlatBoxRecords_Get().size(), boxes);
        } else {
            ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
            char text[256];
            LoonWhole_Text(c.kind, kFile, text, sizeof text);
            EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]默认用户登录失败");
            EXPECT_EQ(PlatBoxRecords_Get().back().text, text);
            // The comparison above uses the same text function as its model, so the path is looked
            // for separately.
            EXPECT_TRUE(RecTest_Holds(text, "\\User\\QivUse03.dat")) << text;
        }
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        // Reset so that the next round does not close the same handle twice.
        held = INVALID_HANDLE_VALUE;
        EXPECT_EQ(TestHostFile_Read(path_), bytes);
        EXPECT_EQ(HostNames(TestProgram_Path("", "User")), names);
    }
}

TEST_F(LoonWholeTest, AFailedStoreOfTheSessionIsShownOnce) {
    ASSERT_EQ(LoonUserLogin_Sure(kFile, "title"), 1);
    // The fixture's SetUp empties gLoonUserFile, so the test names the learner's file itself.
    snprintf(gLoonUserFile, sizeof gLoonUserFile, "%s", kFile);
    EXPECT_EQ(LoonStoreFail_Show(), 0);  // nothing failed yet
    const size_t boxes = PlatBoxRecords_Get().size();

    BaseFileFault_TestSet(BASE_FAULT_FULL, 1);
    // Two stores fail, yet one answer is queued below and one box is expected: the first Show
    // returns 1 and the second 0.
    EXPECT_EQ(LoonConfig_Save("[成绩单开闭]", "On"), 0);
    EXPECT_EQ(LoonConfig_Save("[成绩单选钮]", "4"), 0);
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(LoonStoreFail_Show(), 1);
    EXPECT_EQ(LoonStoreFail_Show(), 0);
    ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
    EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]学习记录没有保存");
    EXPECT_TRUE(RecTest_Holds(PlatBoxRecords_Get().back().text, "\\User\\QivUse03.dat"));

    // A failure on another file is not the learner's; a new login starts a
    // new session that is told again.
    LoonStoreFail_Note(TestProgram_Path("Temp", "Other.tmp").c_str());
    EXPECT_EQ(LoonStoreFail_Show(), 0);
    ASSERT_EQ(LoonUserLogin_Sure(kFile, "title"), 1);
    // Called directly with the path, as the store hook would do it, so no real store has to fail
    // here.
    LoonStoreFail_Note(path_.c_str());
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(LoonStoreFail_Show(), 1);
}

// The box names the cause after a colon and gives the advice that fits it:
// room on a full disk, the rights of a folder that cannot be written, the
// disk itself for any other failure.
TEST_F(LoonWholeTest, TheFailedStoresBoxAdvisesByItsCause) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* text;
    };
    // The texts are written out in full rather than built by the program, so a wrong cause or
    // wrong advice shows up.
    const Case cases[] = {
        {"full disk", [] { BaseFileFault_TestSet(BASE_FAULT_FULL, 1); },
         "个人文件 \\User\\QivUse03.dat 写不进去了：磁盘已满，没有空间了。刚才的学习记录没有保存。"
         "请先在磁盘上腾出空间。"},
        {"read-only folder",
         [] { ASSERT_TRUE(SetFileAttributesA(TestProgram_Path("", "User").c_str(), FILE_ATTRIBUTE_READONLY)); },
         "个人文件 \\User\\QivUse03.dat 写不进去了：文件或文件夹不能写入（只读，或没有权限）。刚才的学习记录没有保存。"
         "请检查 \\User\\ 文件夹和个人文件是不是只读、有没有写入的权限。"},
        {"failing disk", [] { BaseFileFault_TestSet(BASE_FAULT_FAIL, 1); },
         "个人文件 \\User\\QivUse03.dat 写不进去了：写入磁盘时出错。刚才的学习记录没有保存。请检查磁盘和 \\User\\ 文件夹。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ASSERT_EQ(LoonUserLogin_Sure(kFile, "title"), 1);
        snprintf(gLoonUserFile, sizeof gLoonUserFile, "%s", kFile);
        c.spoil();
        EXPECT_EQ(LoonConfig_Save("[成绩单开闭]", "On"), 0);
        // The fault and the read-only mark are gone before the box is shown, so its text has to
        // rest on the cause noted when the store failed.
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        SetFileAttributesA(TestProgram_Path("", "User").c_str(), 0);
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        ASSERT_EQ(LoonStoreFail_Show(), 1);
        EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]学习记录没有保存");
        EXPECT_EQ(PlatBoxRecords_Get().back().text, c.text);
    }
}

TEST_F(LoonWholeTest, NoMonthlyCopyFromADamagedFileOrOnAFullDisk) {
    snprintf(gLoonUserFile, sizeof gLoonUserFile, "%s", kFile);
    std::string bak = TestProgram_Path("User", "Bak");
    ASSERT_TRUE(TestHostFile_Write(path_, TestHostFile_Read(path_).substr(0, 2100)));
    EXPECT_EQ(LoonUserMonthAuto_Copy(), 0);
    // "." and ".." alone mean that the Bak folder exists and holds nothing; a missing folder would
    // give an empty set and fail here.
    EXPECT_EQ(HostNames(bak), (std::set<std::string>{".", ".."}));

    TearDown();
    SetUp();
    bak = TestProgram_Path("User", "Bak");
    snprintf(gLoonUserFile, sizeof gLoonUserFile, "%s", kFile);
    BaseFileFault_TestSet(BASE_FAULT_FULL, 1);
    EXPECT_EQ(LoonUserMonthAuto_Copy(), 0);
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    EXPECT_EQ(HostNames(bak), (std::set<std::string>{".", ".."}));
    // Room again: the next exit makes it.
    EXPECT_EQ(LoonUserMonthAuto_Copy(), 1);
    // Three names are ".", ".." and the one new copy.
    EXPECT_EQ(HostNames(bak).size(), 3u);
}
