// Versions: the version text, the chain from "v2.0d" and "v2.0e" files made
// as earlier releases wrote them to "v2.1 ", the daily-log widening and
// repair, and steps that are never half made.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/field_scram.h"
#include "records/loon_code.h"
#include "records/loon_dawn.h"
#include "records/loon_user.h"
#include "records/loon_vers.h"
#include "tests/records/rec_fixture.h"
#include "tests/core/fault_sweep.h"

// Most tests put a personal file in the test program's User folder, run the version calls on it
// and compare raw bytes or decoded records at fixed offsets: the version at 41, the password at
// 1044, the first daily-log record at 3494000. OldDiet and NewDiet give one day as 99 plain
// characters; a record in the file has a flag byte in front, so its offsets are one higher. The
// last two tests run a single step through Writes, which yields the upgraded bytes and the number
// of fault points, and StepCrash_Check then repeats that step from the old bytes for each fault.
class LoonVersTest : public RecordsTest {};

// A daily-log record of the "v2.0d" layout without its flag byte.
static std::string OldDiet(const char* nxjl, const char* nxxj, const char* nxcl, const char* nxxc,
                           const char* by = "#spare of the older layout") {
    // The widths add up to 99, which the flag byte makes 100. Counting the flag, nxjl stands at
    // 37, nxxj at 41, nxcl at 44, nxxc at 49 and by at 73. The format pads but does not cut, so an
    // argument wider than its field would shift all that follows.
    char record[128];
    snprintf(record, sizeof record, "%-10s%5s%-12s%4s%4s%1s%4s%3s%5s%3s%4s%5s%7s%5s%-27s", "2024.03.02", "600",
             "English1.vub", "1", "9", " ", nxjl, nxxj, nxcl, nxxc, "  12", "   11", "     22", "   33", by);
    return record;
}

// The same in the current layout.
static std::string NewDiet(const char* nxjl, const char* nxxj, const char* nxcl, const char* nxxc) {
    // Still 99 characters: nxxj and nxxc are each one wider, and the tail pays for it with 25
    // instead of 27. So nxcl moves from 44 to 45, nxxc from 49 to 50, and the fields from 56 on
    // move up by two. The four bytes after nxxc, "  12" in the older layout, are now a count of
    // their own at 54.
    char record[128];
    snprintf(record, sizeof record, "%-10s%5s%-12s%4s%4s%1s%4s%4s%5s%4s%4s%5s%7s%5s%-25s", "2024.03.02", "600",
             "English1.vub", "1", "9", " ", nxjl, nxxj, nxcl, nxxc, "   0", "    0", "      0", "    0", "#");
    return record;
}

// A file shorter than 41 bytes makes substr throw, which fails the calling test.
static std::string Version(const std::string& path) { return TestHostFile_Read(path).substr(41, 5); }

// The same container is written under several names with only its five version bytes changed, so
// the answer can depend on nothing but the pair of name and version. "v1.0b" is readable as
// VubUse01.dat, while "v1.0a" is refused as QivUse01.dat; the letters' case does not matter, as
// "V2.0E" shows.
TEST_F(LoonVersTest, VersionTextBelongsToTheFileName) {
    std::string qiv = RecTestOldUser_Make("QivUse01.dat", "v2.0d", "a", "abc", {});
    ASSERT_FALSE(qiv.empty());
    char text[6];
    ASSERT_TRUE(LoonUserVers_Read(qiv.c_str(), text));
    EXPECT_STREQ(text, "v2.0d");
    struct Case {
        const char* name;
        const char* version;
        int readable;
    } cases[] = {{"QivUse01.dat", "V2.0E", 1}, {"QivUse01.dat", "v1.0a", 0}, {"QivUse01.dat", "v2.2 ", 0},
                 {"QivUse01.dat", "x2.1 ", 0}, {"VubUse01.dat", "v2.1 ", 0}, {"VubUse01.dat", "v1.0b", 1},
                 {"Other001.dat", "v2.1 ", 0}};
    for (const Case& c : cases) {
        std::string path = TestProgram_Path("User", c.name);
        std::string bytes = TestHostFile_Read(qiv);
        bytes.replace(41, 5, c.version);
        ASSERT_TRUE(TestHostFile_Write(path, bytes));
        EXPECT_EQ(LoonUserVers_Read(path.c_str(), text), c.readable) << c.name << " " << c.version;
        if (!c.readable) {
            // The buffer still holds the text of a readable file when a refused case follows one,
            // so a refusal has to clear it and not just return 0.
            EXPECT_STREQ(text, "");
            // The chain leaves a file it cannot read alone.
            char chain[MAX_PATH];
            snprintf(chain, sizeof chain, "%s", path.c_str());
            EXPECT_FALSE(LoonUserTopVers_Sure(chain));
            EXPECT_EQ(TestHostFile_Read(path), bytes) << c.name << " " << c.version;
        }
    }
}

// A version is stored as five bytes, so "v2.0" gets a blank behind it. The refused texts each
// break one part of the shape: no leading v, no digit after the point, a letter for the first
// digit, no point. After each of them the file must still carry the version saved before.
TEST_F(LoonVersTest, SavePadsFourCharactersAndRefusesOtherShapes) {
    ASSERT_TRUE(LoonUser_Create("QivUse01.dat"));
    std::string path = TestProgram_Path("User", "QivUse01.dat");
    ASSERT_TRUE(LoonUserVers_Save(path.c_str(), "v2.0"));
    EXPECT_EQ(Version(path), "v2.0 ");
    for (const char* bad : {"2.1 ", "v2.", "vx.1", "v2-1"}) {
        EXPECT_FALSE(LoonUserVers_Save(path.c_str(), bad)) << bad;
        EXPECT_EQ(Version(path), "v2.0 ");
    }
}

// The two number characters go to capitals, as in "1a" to "1A", even when the front part is not a
// known one. A name with one number character is a character short and stays as it is.
TEST_F(LoonVersTest, NameTidy) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"qivuse07.dat", "QivUse07.dat"}, {"VUBUSE1a.DAT", "VubUse1A.dat"}, {"qivuse7.dat", "qivuse7.dat"},
                 {"Other0ab.dat", "Other0AB.dat"}};
    for (const Case& c : cases) {
        char name[16];
        snprintf(name, sizeof name, "%s", c.in);
        LoonUserName_Tidy(name);
        EXPECT_STREQ(name, c.out) << c.in;
    }
}

// The first day has counts that agree; the second has 12 new sentences against 10 written, so that
// one run shows both the move to the new layout and the repair after it.
TEST_F(LoonVersTest, ChainTakesAV20dFileToV21) {
    std::string path =
        RecTestOldUser_Make("QivUse02.dat", "v2.0d", "Zhang", "Old123",
                            {OldDiet("  10", "  3", " 6749", "  7"), OldDiet("  10", " 12", "   20", "  4")});
    ASSERT_FALSE(path.empty());
    char chain[MAX_PATH];
    snprintf(chain, sizeof chain, "%s", path.c_str());
    ASSERT_TRUE(LoonUserTopVers_Sure(chain));
    std::string bytes = TestHostFile_Read(path);
    EXPECT_EQ(bytes.size(), 7731000u);
    EXPECT_EQ(bytes.substr(41, 5), "v2.1 ");
    EXPECT_EQ(bytes.back(), '\x1A');
    // The return value only tells whether the test could be made; the answer comes through the
    // pointer. Starting from 0, it can become true only through the call.
    int wellFormed = 0;
    ASSERT_TRUE(LoonUserDawn_Test(path.c_str(), &wellFormed));
    EXPECT_TRUE(wellFormed);
    EXPECT_EQ(RecTestCount_Read(path, "Dawn"), 0u);
    // Widened fields, RD new, CC SC CL and BY in their new places.
    std::string first = RecTestRecord_Read(path, "Diet", 1, true);
    EXPECT_EQ(first.substr(37, 4), "  10");
    EXPECT_EQ(first.substr(41, 4), "   3");
    EXPECT_EQ(first.substr(45, 5), " 6749");
    EXPECT_EQ(first.substr(50, 4), "1040");
    EXPECT_EQ(first.substr(54, 4), "   0");
    EXPECT_EQ(first.substr(58, 5), "   11");
    EXPECT_EQ(first.substr(63, 7), "     22");
    EXPECT_EQ(first.substr(70, 5), "   33");
    EXPECT_EQ(first.substr(75, 25), std::string("#spare of the older layout").substr(0, 25));
    // The flag and the 36 characters up to nxjl lie alike in both layouts, so the arguments left
    // empty here have no effect on the part compared.
    EXPECT_EQ(first.substr(0, 37), " " + OldDiet("", "", "", "").substr(0, 36));
    // More new sentences than sentences written: repaired after the step.
    std::string second = RecTestRecord_Read(path, "Diet", 2, true);
    EXPECT_EQ(second.substr(41, 4), "   0");
    EXPECT_EQ(second.substr(50, 4), "   4");
    // The older password is now a verifier.
    EXPECT_FALSE(RecTest_Holds(bytes, RecTestOldCode("Old123")));
    int match = 0;
    // The capitals differ from the "Old123" the file was made with: the password must match
    // without regard to case after the conversion too.
    ASSERT_TRUE(LoonGateCode_Test("QivUse02.dat", "OLD123", &match));
    EXPECT_TRUE(match);
}

// The second day has "1 2", a blank between digits. The good day before it must not be left
// converted either, so both records, 200 bytes, are compared in their stored form.
TEST_F(LoonVersTest, DamagedDailyLogRefusesTheWholeFile) {
    std::string path = RecTestOldUser_Make("QivUse02.dat", "v2.0d", "Zhang", "Old123",
                                           {OldDiet("  10", "  3", "   20", "  4"), OldDiet("  10", "1 2", "   20", "  4")});
    ASSERT_FALSE(path.empty());
    std::string before = TestHostFile_Read(path);
    char chain[MAX_PATH];
    snprintf(chain, sizeof chain, "%s", path.c_str());
    EXPECT_FALSE(LoonUserTopVers_Sure(chain));
    std::string after = TestHostFile_Read(path);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(41, 5), "v2.0d");
    EXPECT_EQ(after.substr(3494000, 200), before.substr(3494000, 200));
    // Only the password field and its salt changed: the head keeps its place.
    EXPECT_EQ(after.substr(0, 1044), before.substr(0, 1044));
    // The 36 bytes from 1044 to 1079 are left out of the comparison. The password is converted
    // before the daily log is refused and that change stays, so a refused file keeps its version
    // but not its older password field.
    EXPECT_EQ(after.substr(1080), before.substr(1080));
    EXPECT_TRUE(LoonGateCode_Is(path.c_str()));
}

// By this rule " 7#" gives 7 and "  3x5" gives 3. A sign is no digit, so "+2" and "-1" both give
// 0.
TEST_F(LoonVersTest, AFieldWithoutABlankIsReadByItsLeadingDigits) {
    // Only a blank inside a field refuses the file; other characters end
    // the number (none at all read 0), which then fits the wider field.
    std::string path = RecTestOldUser_Make("QivUse02.dat", "v2.0d", "Zhang", "Old123",
                                           {OldDiet("  10", " 7#", "  3x5", "  ~"), OldDiet("  10", "+2", "-1", "  4")});
    ASSERT_FALSE(path.empty());
    char chain[MAX_PATH];
    snprintf(chain, sizeof chain, "%s", path.c_str());
    ASSERT_TRUE(LoonUserTopVers_Sure(chain));
    EXPECT_EQ(Version(path), "v2.1 ");
    struct Case {
        DWORD record;
        const char *nxxj, *nxcl, *nxxc;
    };
    const Case cases[] = {{1, "   7", "    3", "   0"}, {2, "   0", "    0", "   0"}};
    for (const Case& c : cases) {
        std::string r = RecTestRecord_Read(path, "Diet", c.record, true);
        EXPECT_EQ(r.substr(41, 4), c.nxxj) << c.record;
        EXPECT_EQ(r.substr(45, 5), c.nxcl) << c.record;
        // The second day's 4 new words of 0 written are mended to 0.
        EXPECT_EQ(r.substr(50, 4), c.nxxc) << c.record;
        EXPECT_EQ(r.substr(54, 4), "   0") << c.record;
    }
}

// The day has 12 new sentences against 10 written, which the repair would set to 0. That its
// stored bytes stay the same, and the file its older size, shows that neither growing nor repair
// ran.
TEST_F(LoonVersTest, V20eWithAWellFormedDawnIsOnlyStamped) {
    std::string path = RecTestOldUser_Make("QivUse03.dat", "v2.0e", "Li", "abc", {NewDiet("  10", "  12", "   20", "   4")});
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(DawnLoonDawn_Create(path.c_str()));
    int newer = 0;
    ASSERT_TRUE(LoonUserTrueVers_Test(path.c_str(), &newer));
    EXPECT_EQ(newer, 1);
    std::string diet = TestHostFile_Read(path).substr(3494000, 100);
    char chain[MAX_PATH];
    snprintf(chain, sizeof chain, "%s", path.c_str());
    ASSERT_TRUE(LoonUserTopVers_Sure(chain));
    std::string bytes = TestHostFile_Read(path);
    EXPECT_EQ(bytes.size(), 4718600u);
    EXPECT_EQ(bytes.substr(41, 5), "v2.1 ");
    EXPECT_EQ(bytes.substr(3494000, 100), diet);
}

TEST_F(LoonVersTest, V20eGrowsGetsDawnAndRepair) {
    std::string path = RecTestOldUser_Make("QivUse03.dat", "v2.0e", "Li", "abc", {NewDiet("  10", "  12", "   20", "  30")});
    ASSERT_FALSE(path.empty());
    // Set to 1 beforehand, so the call itself has to write the 0. Without a Dawn table the file
    // counts as a true "v2.0e" and takes the full step.
    int newer = 1;
    ASSERT_TRUE(LoonUserTrueVers_Test(path.c_str(), &newer));
    EXPECT_EQ(newer, 0);
    char chain[MAX_PATH];
    snprintf(chain, sizeof chain, "%s", path.c_str());
    ASSERT_TRUE(LoonUserTopVers_Sure(chain));
    EXPECT_EQ(TestHostFile_Read(path).size(), 7731000u);
    std::string record = RecTestRecord_Read(path, "Diet", 1, true);
    // Both pairs of this day are wrong, 12 new of 10 and 30 new of 20, and each new count is set
    // to 0 by itself.
    EXPECT_EQ(record.substr(41, 4), "   0");
    EXPECT_EQ(record.substr(50, 4), "   0");
}

TEST_F(LoonVersTest, CurrentFilesAreNotRepairedByTheChain) {
    std::string path = RecTestUser_Make("QivUse04.dat", "Li", "abc");
    ASSERT_FALSE(path.empty());
    std::string bytes = TestHostFile_Read(path);
    // One flag byte, 99 characters and the closing zero. The scrambler works on the buffer in
    // place, and the replace below takes exactly 100 bytes, whatever values the coded ones have.
    char record[101];
    snprintf(record, sizeof record, " %s", NewDiet("  10", "  12", "   20", "   4").c_str());
    FieldTableThree_Code(record);
    bytes.replace(3494000, 100, record, 100);
    // The daily log's header starts at 6000 and its record count at byte 4 of it; without this the
    // record just laid down would not belong to the table.
    bytes[6004] = 1;
    ASSERT_TRUE(TestHostFile_Write(path, bytes));
    char chain[MAX_PATH];
    snprintf(chain, sizeof chain, "%s", path.c_str());
    ASSERT_TRUE(LoonUserTopVers_Sure(chain));
    EXPECT_EQ(TestHostFile_Read(path), bytes);
    // The repair itself still mends such a record when asked.
    ASSERT_TRUE(LoonDietSound_Mend(path.c_str()));
    EXPECT_EQ(RecTestRecord_Read(path, "Diet", 1, true).substr(41, 4), "   0");
}

TEST_F(LoonVersTest, AllWorkUpgradesEveryReadableFile) {
    std::string d = RecTestOldUser_Make("QivUse00.dat", "v2.0d", "A", "aaa", {OldDiet("   1", "  1", "    1", "  1")});
    std::string current = RecTestUser_Make("QivUse01.dat", "B", "bbb");
    std::string old = RecTestOldUser_Make("QivUse02.dat", "v2.0b", "C", "ccc", {});
    std::string first = RecTestOldUser_Make("QivUse03.dat", "v2.0d", "D", "ddd", {});
    ASSERT_FALSE(d.empty() || current.empty() || old.empty() || first.empty());
    std::string currentBytes = TestHostFile_Read(current);
    // The file is made under a current name and then renamed, which gives a name and a version
    // that do not go together. The work must pass it over and still return success.
    ASSERT_TRUE(BaseFile_Rename(first.c_str(), TestProgram_Path("User", "VubUse03.dat").c_str()));
    std::string vubBytes = TestHostFile_Read(TestProgram_Path("User", "VubUse03.dat"));
    ASSERT_TRUE(LoonUserVersAll_Work());
    EXPECT_EQ(Version(d), "v2.1 ");
    EXPECT_EQ(TestHostFile_Read(current), currentBytes);
    EXPECT_EQ(Version(old), "v2.1 ");
    // A first-generation name with a version of the current generation.
    EXPECT_TRUE(TestHostFile_Read(TestProgram_Path("User", "VubUse03.dat")) == vubBytes);
}

// Runs one step at every point of a short list (of count in all): failing
// it, and ending a child process right after it, cleanly and by a power cut
// of each seed (also once the step returned).
// The file is then either the old one or the upgraded one.
static void StepCrash_Check(const std::string& path, int (*step)(const char*), const std::vector<int>& points, int count,
                            const std::string& oldBytes, const std::string& newBytes) {
    // The set drops points listed twice, so callers may add overlapping lists.
    for (int n : std::set<int>(points.begin(), points.end())) {
        ASSERT_TRUE(TestHostFile_Write(path, oldBytes));
        BaseFileFault_TestSet(BASE_FAULT_FAIL, n);
        int ok = step(path.c_str());
        // The fault is cleared before the recovery, which has to run undisturbed to bring the file
        // to one of its two states.
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        ASSERT_TRUE(BaseFileJournal_Recover(path.c_str()));
        std::string bytes = TestHostFile_Read(path);
        // A step that reports failure must leave the old file byte for byte. One that reports
        // success despite the fault must show the new version and table headers, which lie in the
        // first 7000 bytes.
        EXPECT_TRUE(ok ? bytes.substr(0, 7000) == newBytes.substr(0, 7000) : bytes == oldBytes) << "fail " << n;

    }
    for (auto [n, seed] : FaultStop_Ways(std::set<int>(points.begin(), points.end()), count)) {
        ASSERT_TRUE(TestHostFile_Write(path, oldBytes));
        FaultStop_Run(n, seed, [&] { step(path.c_str()); });
        ASSERT_TRUE(BaseFileJournal_Recover(path.c_str()));
        std::string bytes = TestHostFile_Read(path);
        // The child's return value is not known here, so either state is accepted. The new one is
        // recognised by its size, its first 7000 bytes and the first three daily-log records; a
        // mixture of old and new fails.
        bool whole = bytes == oldBytes || (bytes.size() == newBytes.size() && bytes.substr(0, 7000) == newBytes.substr(0, 7000) &&
                                           bytes.substr(3494000, 300) == newBytes.substr(3494000, 300));
        EXPECT_TRUE(whole) << "stop " << n << " seed " << seed;
        // A point beyond the count means the step had already returned, and from then on the old
        // file is no longer a valid outcome: a finished upgrade must outlast the cut.
        if (n > count) {
            EXPECT_NE(bytes, oldBytes) << "a cut once the step returned, seed " << seed;
        }
    }
}

static int Writes(const std::string& path, int (*step)(const char*), const std::string& oldBytes, std::string* newBytes) {
    TestHostFile_Write(path, oldBytes);
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    int ok = step(path.c_str());
    int writes = BaseFileFault_TestCount();
    *newBytes = TestHostFile_Read(path);
    // A failed step gives -1, which the callers' lower bounds on the count turn into a test
    // failure before any fault is tried.
    return ok ? writes : -1;
}

TEST_F(LoonVersTest, WideningStepIsOneTransaction) {
    std::string path = RecTestOldUser_Make("QivUse05.dat", "v2.0d", "A", "aaa",
                                           {OldDiet("   1", "  1", "    1", "  1"), OldDiet("   2", "  2", "    2", "  2")});
    ASSERT_FALSE(path.empty());
    std::string oldBytes = TestHostFile_Read(path), newBytes;
    int writes = Writes(path, LoonFuseUser2_0d_To2_0e, oldBytes, &newBytes);
    ASSERT_GT(writes, 2);
    EXPECT_EQ(newBytes.substr(41, 5), "v2.0e");
    std::vector<int> points;
    // The step is short enough to try every point, from the first to the last.
    for (int n = 1; n <= writes; n++) points.push_back(n);
    StepCrash_Check(path, LoonFuseUser2_0d_To2_0e, points, writes, oldBytes, newBytes);
}

TEST_F(LoonVersTest, GrowingStepIsOneTransaction) {
    std::string path = RecTestOldUser_Make("QivUse06.dat", "v2.0e", "A", "aaa", {});
    ASSERT_FALSE(path.empty());
    std::string oldBytes = TestHostFile_Read(path), newBytes;
    int writes = Writes(path, LoonFuseUser2_0eTo_2_1, oldBytes, &newBytes);
    // With more than 10 points the list below stays within 1 and writes. For 11 it is 1 to 5 and 8
    // to 11, before the phase edges are added.
    ASSERT_GT(writes, 10);
    EXPECT_EQ(newBytes.size(), 7731000u);
    EXPECT_EQ(newBytes.substr(41, 5), "v2.1 ");
    std::vector<int> points = {1, 2, 3, 4, writes / 2, writes - 3, writes - 2, writes - 1, writes};
    for (int n : FaultSweep_Edges()) points.push_back(n);  // every phase's first and last
    StepCrash_Check(path, LoonFuseUser2_0eTo_2_1, points, writes, oldBytes, newBytes);
}
