// A rebuild or conversion interrupted at its writes: a failed write leaves
// the old file byte for byte and no new personal file (or, once the new
// file was named, everything carried); a stop (a child
// process ended right after a write, cleanly or by a power cut that loses
// what no sync made last) is taken up by the next start-up, which ends
// with everything carried.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/file/file_util.h"
#include "platform/win_file.h"
#include "records/loon_code.h"
#include "records/loon_code_test.h"
#include "records/loon_fuse.h"
#include "records/loon_user.h"
#include "records/loon_vers.h"
#include "tests/core/fault_sweep.h"
#include "tests/records/fuse_fixture.h"

// The sweeps are about the files' writes: the verifiers that each step
// makes and each check reads are hashed at the least cost.
class LoonFuseCrashTest : public RecordsTest {
protected:
    LoonFuseCrashTest() { LoonCodeCost_TestCheap(); }
};

// "\User\" holding the old file alone.
static void Crash_Reset(const char* name, const std::string& bytes) {
    std::error_code ignored;
    for (const std::string& file : FuseUserFiles())
        std::filesystem::remove(TestHost_Path(TestProgram_Path("User", file.c_str())), ignored);
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("User", name), bytes));
}

// What a learner finds in a personal file: version, size, name, whether
// the password opens it, the learned words and the size of the other
// tables.
static std::string Summary(const char* name, const char* password) {
    std::string path = TestProgram_Path("User", name);
    // The version field and the size, without reading the whole container.
    std::ifstream in(TestHost_Path(path), std::ios::binary);
    char version[LOON_VERS_LEN + 1] = "";
    in.seekg(LOON_VERS_AT);
    in.read(version, LOON_VERS_LEN);
    std::error_code error;
    uintmax_t size = std::filesystem::file_size(TestHost_Path(path), error);
    std::string text = std::string(version) + "|" + std::to_string(error ? 0 : size) + "|";
    char user[21] = "";
    int match = 0;
    LoonGateInfoPath_Read(path.c_str(), user);
    LoonGateCode_Test(name, password, &match);
    text += std::string(user) + "|" + std::to_string(match) + "|";
    for (uint32_t n = 1; n <= RecTestCount_Read(path, "Bead"); n++)
        text += RecTestRecord_Read(path, "Bead", n, false).substr(1, 44) + ";";
    for (const char* table : {"Config", "Rush", "Diet"}) text += "|" + std::to_string(RecTestCount_Read(path, table));
    return text;
}

struct CrashCase {
    const char* what;
    const char* oldName;
    const char* newName;
    int (*step)(const char* path);
    int container;  // 1 when the step builds a new container
};

// The writes of a new container's filler: as many as the padding of an
// empty file to the container's size makes, its end mark the last.
static int FillerWrites() {
    std::string path = TestProgram_Path("Temp", "Filler.tmp");
    if (!BaseFile_Create(path.c_str())) return 0;
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    int ok = FileRandom_Pad(path.c_str(), LOON_FUSE_OLD_SIZE);
    int writes = BaseFileFault_TestCount();
    BaseFile_Delete(path.c_str());
    return ok ? writes : 0;
}

// The writes a case is interrupted at. A step that builds a new container
// (filler: the writes of its padding, which come first): the first ones,
// three of the filler, then from its table headers on every 20th and the
// last 15. A step without one (filler 0): every write.
static std::vector<int> CrashPoints(int writes, int filler) {
    std::vector<int> points;
    if (filler == 0) {
        for (int n = 1; n <= writes; n++) points.push_back(n);
        return points;
    }
    points = {1, 2, 3, 4, 5, filler / 2, filler - 1, filler};
    for (int n = filler + 1; n < writes - 15; n += 20) points.push_back(n);
    for (int n = writes - 15 > filler ? writes - 15 : filler + 1; n <= writes; n++) points.push_back(n);
    return points;
}

// The points a child process is stopped at: in the filler, at the first
// table header, among the headers and records, and at the last writes
// (besides the first and last point of every phase).
static std::vector<int> StopPoints(int writes, int filler) {
    if (filler == 0) return {1, writes / 3, writes / 2, writes - 1, writes};
    return {3, filler / 2, filler + 1, filler + 60, (filler + 20 + writes) / 2, writes - 40, writes - 3, writes - 1,
            writes};
}

// The next start-up's sweeps: journals played back or dropped, the files
// of unfinished rebuilds and what a failed deletion left removed.
static void Crash_StartUp() {
    BaseFileJournalAll_Recover();
    BaseFileNewAll_Delete();
}

// The files of "\User\". Interrupted between the new file's naming and the
// old one's deletion, a conversion to another name leaves both: nothing is
// lost, the old one keeps its bytes and is never converted over the new
// one, and it is left out here.
static std::vector<std::string> Crash_Files(const CrashCase& c, const std::string& bytes) {
    std::vector<std::string> files = FuseUserFiles();
    auto old = std::find(files.begin(), files.end(), std::string(c.oldName));
    if (strcmp(c.oldName, c.newName) != 0 && old != files.end() &&
        std::find(files.begin(), files.end(), std::string(c.newName)) != files.end()) {
        EXPECT_TRUE(TestHostFile_Read(TestProgram_Path("User", c.oldName)) == bytes);
        files.erase(old);
    }
    return files;
}

static void Crash_Check(const CrashCase& c, const std::string& bytes) {
    std::string oldPath = TestProgram_Path("User", c.oldName);
    // Undisturbed: the step alone, then the whole start-up.
    Crash_Reset(c.oldName, bytes);
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_TRUE(c.step(oldPath.c_str())) << c.what;
    int writes = BaseFileFault_TestCount();
    const std::set<int> edges = FaultSweep_Edges();
    std::vector<std::string> stepped = FuseUserFiles();
    std::string afterStep = Summary(c.newName, "Old123");
    Crash_Reset(c.oldName, bytes);
    ASSERT_TRUE(LoonUserVersAll_Work());
    std::vector<std::string> upgraded = FuseUserFiles();
    std::string afterChain = Summary(c.newName, "Old123");
    ASSERT_EQ(afterChain.substr(0, 14), "v2.1 |7731000|");
    // Every point lies inside the step, after the filler as before it.
    int filler = c.container ? FillerWrites() : 0;
    ASSERT_TRUE(!c.container || (filler > 1 && filler + 60 < writes - 40)) << c.what << " " << filler << " " << writes;
    for (int n : CrashPoints(writes, filler)) {
        SCOPED_TRACE(testing::Message() << c.what << " fail " << n);
        Crash_Reset(c.oldName, bytes);
        BaseFileFault_TestSet(BASE_FAULT_FAIL, n);
        int ok = c.step(oldPath.c_str());
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        Crash_StartUp();
        std::vector<std::string> files = Crash_Files(c, bytes);
        // A conversion to another name that failed once its new file was
        // named has carried everything all the same.
        if (ok || (strcmp(c.oldName, c.newName) != 0 && files != std::vector<std::string>{c.oldName})) {
            EXPECT_EQ(files, stepped);
            EXPECT_EQ(Summary(c.newName, "Old123"), afterStep);
        } else {
            EXPECT_EQ(files, std::vector<std::string>{c.oldName});
            EXPECT_TRUE(TestHostFile_Read(oldPath) == bytes);
        }
    }
    std::vector<int> stops = StopPoints(writes, filler);
    std::set<int> points(stops.begin(), stops.end());
    points.insert(edges.begin(), edges.end());
    for (auto [n, seed] : FaultStop_Ways(points, writes)) {
        SCOPED_TRACE(testing::Message() << c.what << " stop " << n << " seed " << seed);
        Crash_Reset(c.oldName, bytes);
        FaultStop_Run(n, seed, [&] { c.step(oldPath.c_str()); });
        Crash_StartUp();
        ASSERT_TRUE(LoonUserVersAll_Work());
        EXPECT_EQ(Crash_Files(c, bytes), upgraded);
        EXPECT_EQ(Summary(c.newName, "Old123"), afterChain);
        char noted[MAX_PATH];
        EXPECT_EQ(BaseFileJournalBad_Take(noted), 0) << noted;
    }
}

TEST_F(LoonFuseCrashTest, InterruptedRebuildOfV20a) {
    std::string path = FuseOldUser_Make(
        "QivUse07.dat", "v2.0a", "Li", "Old123",
        {{"Config", {FusePad("[逆向音效]", 30) + "Off"}, FUSE_TABLE},
         {"Rush", {"005002English1.vub"}, FUSE_TWO},
         {"Bead",
          {FuseOldBead("2011.03.06", "pear", "   2", "  1"), FuseOldBead("2011.03.05", "apple", "   1", "  0")},
          FUSE_TWO}});
    ASSERT_FALSE(path.empty());
    Crash_Check({"v2.0a", "QivUse07.dat", "QivUse07.dat", LoonFuseUser2_0aTo_2_0d, 1}, TestHostFile_Read(path));
}

TEST_F(LoonFuseCrashTest, InterruptedConversionOfV10b) {
    std::string path = FuseV1User_Make(
        "VubUse07.dat", "v1.0b", "Li", "Old123",
        {{2000, 61, {FuseV1Setting("[逆向音效]", "Off")}},
         {5000, 100, {FuseV1Day("2011.03.05", "  600", "   20", "  4", 'x')}},
         {8000, 140, {FuseV1Word("pear", "   2", "  1", "11.03.06"), FuseV1Word("apple", "   1", "  0", "11.03.05")}},
         {3000, 100, {FuseV1RushB("Lib1.vub", "101", "   5", "   2", '1')}}});
    ASSERT_FALSE(path.empty());
    Crash_Check({"v1.0b", "VubUse07.dat", "QivUse07.dat", LoonFuseUser1_0bTo_2_0d, 1}, TestHostFile_Read(path));
}

TEST_F(LoonFuseCrashTest, InterruptedReScramblingOfV20b) {
    std::string path = FuseOldUser_Make("QivUse07.dat", "v2.0b", "Li", "Old123",
                                        {{"Config", {FusePad("[逆向音效]", 30) + "Off"}, FUSE_TABLE},
                                         {"Diet", {"2011.03.05  600English1.vub   1   9   10  3   20  4"}, FUSE_TABLE},
                                         {"Hono", {"2011.03.05金牌"}, FUSE_TABLE},
                                         {"Rare", {"0050020007 1YN"}, FUSE_TABLE}});
    ASSERT_FALSE(path.empty());
    Crash_Check({"v2.0b", "QivUse07.dat", "QivUse07.dat", LoonFuseUser2_0bTo_2_0d, 0}, TestHostFile_Read(path));
}
