// The word summary screen's writes into a ticked library another program
// changed after the summary gathered it: cut one byte short, another
// lesson renamed in, or only touched. Ticked alone beside the chosen
// library, it is written by nothing: its own one box, the run going on, and
// the gathering spent until the next summary. The chosen library ticked
// alone ends the run with the look's box. The guard of the file layer's
// transactions refuses the same change with the same box.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/base_trans.h"
#include "core/ui/list_scroll.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/msg_serial.h"
#include "platform/win.h"
#include "screens/maintenance/wave_window.h"
#include "screens/summary/mass_gnaw.h"
#include "screens/summary/mass_shell.h"
#include "screens/summary/suck_auto.h"
#include "screens/summary/suck_reap.h"
#include "tests/core/small_disk.h"
#include "tests/core/stamp_settle.h"
#include "tests/frame/look_write_fixture.h"
#include "tests/summary/mass_fixture.h"

namespace {

#define TICKED_OTHER "Lesson02.vub"
#define TICKED_STRANGER "Other.vub"

enum { kCutShort, kRenamedIn, kTouched };

struct TickedChange {
    const char* name;
    int change;
};
const TickedChange kTickedChanges[] = {{"CutOneByteShort", kCutShort},
                                       {"AnotherLessonRenamedIn", kRenamedIn},
                                       {"TouchedOnly", kTouched}};

// The writer: Ctrl+Delete (its question answered 是) or tinting; at: the
// window the change is made under (1: the question), 0: before the act.
struct TickedAct {
    const char* name;
    bool tint;
    int at;
};
const TickedAct kTickedActs[] = {{"CtrlDeleteAtItsQuestion", false, 1},
                                 {"CtrlDeleteAfterTheSummary", false, 0},
                                 {"Tint", true, 0}};

struct TickedWhose {
    const char* name;
    bool chosen;  // the chosen library ticked alone, else the other one
};
const TickedWhose kTickedWhose[] = {{"OtherTickedAlone", false}, {"ChosenTickedAlone", true}};

void PrintTo(const TickedChange& c, std::ostream* out) { *out << c.name; }
void PrintTo(const TickedAct& a, std::ostream* out) { *out << a.name; }
void PrintTo(const TickedWhose& w, std::ostream* out) { *out << w.name; }

// The boxes shown from the one numbered from, "title|text" each.
std::vector<std::string> Shown(size_t from) {
    std::vector<std::string> boxes;
    for (size_t i = from; i < PlatBoxRecords_Get().size(); i++)
        boxes.push_back(PlatBoxRecords_Get()[i].title + "|" + PlatBoxRecords_Get()[i].text);
    return boxes;
}

class MassTickedFixture : public MassTest {
protected:
    // Three libraries of the same words, each with a clip for "pear" and
    // none for "apple", whose clip the store holds (tinting is offered):
    // the chosen one, the other one, and a stranger (another lesson) to be
    // renamed over one of them.
    void SetUp() override {
        MassTest::SetUp();
        ASSERT_TRUE(CreateDirectoryA(TestProgram_Path("Sound", "").c_str()));
        struct {
            const char* name;
            int volume, lesson;
        } kMade[] = {{APP_LIBRARY, 1, 1}, {TICKED_OTHER, 1, 2}, {TICKED_STRANGER, 3, 9}};
        for (const auto& m : kMade) {
            const std::string path = MassLibrary_Make(m.name, m.volume, m.lesson, MassSentences_Make(5, 1),
                                                      {{0, 0, "apple", "n. 苹果", 0, 0, 0}, {0, 1, "pear", "n. 梨", 0, 0, 0}});
            ASSERT_FALSE(path.empty());
            ASSERT_NO_FATAL_FAILURE(LookClips_Make(path, 2, &blocks_[m.name]));
        }
        const std::string wave = TestProgram_Path("Sound", "apple.wav");
        ASSERT_TRUE(TestHostFile_Write(wave, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(900, 7))));
        ASSERT_TRUE(SuckAutoCreate_File());
        ASSERT_EQ(SuckAutoWordFile_Save("apple", wave.c_str()), 1);
    }
    void TearDown() override {
        PlatModalHook_Set(nullptr);
        MassTest::TearDown();
    }
    // Screen 4 with the library named ticked alone and summed up, the
    // harvesting panel open, and every box from here opening.
    void Ready(const char* ticked) {
        ASSERT_TRUE(Open());
        for (int row = 0; row < gListOneCount; row++) {
            char record[MASS_GNAW_RECORD_LEN + 1];
            ASSERT_EQ(MassGnawRow_Read(row, record), 1);
            const bool on = std::string(record + MASS_GNAW_JK_AT, strlen(ticked)) == ticked;
            if ((record[MASS_GNAW_XD_AT] == 'Y') != on) Click(500, 40 + 18 * row + 8);
        }
        Summary();
        ASSERT_EQ(Words(), (std::vector<std::string>{"apple", "pear"}));
        ASSERT_EQ(gMassPileStale, 0);
        ASSERT_EQ(SuckAutoPush_Echo(wnd_, dc_), 1);
        PlatHeadless_Pump();
        ASSERT_EQ(gWaveOpen, 1);
        SetFocus(wnd_);  // the screen's keys, not the editor's
        ASSERT_EQ(gScreenPush[16].Enabled, 1) << "tinting offered";
        AnswersSpend();
    }
    void Summary() { Click(670, 545); }
    void Act(bool tint) {
        if (tint)
            Click(gScreenPush[16].Rect.left + 3, gScreenPush[16].Rect.top + 3);
        else
            CtrlPress(VK_DELETE);
    }
    // The act with every window answered 是 or OK, the change made under
    // the window at (0: before the act); the boxes from the change on.
    std::vector<std::string> Answered(bool tint, int at, const std::function<void()>& change) {
        size_t from = PlatBoxRecords_Get().size();
        LookAnswers_Start(at, [&]() {
            change();
            from = PlatBoxRecords_Get().size() + (at > 0 ? 1 : 0);
        });
        Act(tint);
        PlatHeadless_Pump();
        PlatModalHook_Set(nullptr);
        EXPECT_GE(LookAnswers_Seen(), at) << "the act's windows";
        return Shown(from);
    }
    // The library named changed by another program.
    void Change(int change, const char* name) {
        const std::string path = TestProgram_Path("Sentence", name);
        if (change == kCutShort) {
            const std::string bytes = TestHostFile_Read(path);
            ASSERT_TRUE(TestHostFile_Write(path, bytes.substr(0, kLibCuts[0].size(blocks_[name], bytes.size()))));
        } else if (change == kRenamedIn) {
            const std::string swap = TestProgram_Path("Sentence", "swap.tmp");
            ASSERT_TRUE(TestHostFile_Write(swap, TestHostFile_Read(TestProgram_Path("Sentence", TICKED_STRANGER))));
            ASSERT_EQ(rename(TestHost_Path(swap).c_str(), TestHost_Path(path).c_str()), 0);
        } else {
            TestFileStamp_Settle(path);
            ASSERT_EQ(utimensat(AT_FDCWD, TestHost_Path(path).c_str(), nullptr, 0), 0);
        }
    }
    // The folder's files but the screen's working tables, and but "User/"
    // when the home page made the records of another lesson in place of
    // the chosen one.
    std::map<std::string, std::string> Kept(bool users = true) {
        std::map<std::string, std::string> sums = FolderSums_Read(dir_.host, "Temp/");
        for (auto i = sums.begin(); i != sums.end();) i = !users && i->first.rfind("User/", 0) == 0 ? sums.erase(i) : ++i;
        return sums;
    }
    std::map<std::string, LibCutBlocks> blocks_;
};

// The box of the ticked library refused, not the chosen one: its damage
// (said with its advice, the first time in the run), or its change.
std::string TickedBox(int change, bool tint) {
    if (change == kCutShort)
        return "[提示]文件已损坏|文件 \\Sentence\\" TICKED_OTHER
               " 已损坏（文件头、大小或记录数不对），查不到其中的内容。请删除这个句库文件，或换上它完好的一份。";
    const std::string undone = tint ? "，词音没有写入。" : "，词音没有删除。";
    return change == kRenamedIn ? "[提示]句库已被替换|句库 \\Sentence\\" TICKED_OTHER " 已被换成另一个句库" + undone
                                : "[提示]句库已被改动|句库 \\Sentence\\" TICKED_OTHER " 已被别的程序改动" + undone;
}

// The look's box of the run's library, the chosen one.
std::string RunBox(int change) {
    const char* said = change == kCutShort    ? "[提示]句库已损坏|句库 \\Sentence\\" APP_LIBRARY " 已被截短或损坏。"
                       : change == kRenamedIn ? "[提示]句库已被替换|句库 \\Sentence\\" APP_LIBRARY " 已被换成另一个句库。"
                                              : "[提示]句库已被改动|句库 \\Sentence\\" APP_LIBRARY " 已被别的程序改动。";
    return std::string(said) + "本次“单词汇总”在这之后的结果都没有记录。";
}

class MassTickedTest : public MassTickedFixture,
                       public ::testing::WithParamInterface<std::tuple<TickedAct, TickedWhose, TickedChange>> {};

TEST_P(MassTickedTest, AChangedTickedLibraryIsWrittenByNothingAndSaidInItsOwnBox) {
    const TickedAct& a = std::get<0>(GetParam());
    const TickedWhose& w = std::get<1>(GetParam());
    const int change = std::get<2>(GetParam()).change;
    const char* ticked = w.chosen ? APP_LIBRARY : TICKED_OTHER;
    ASSERT_NO_FATAL_FAILURE(Ready(ticked));
    // The home page makes the records of another lesson put in the chosen
    // one's place, as choosing it makes them.
    const bool users = !(w.chosen && change == kRenamedIn);
    std::map<std::string, std::string> changed;
    const std::vector<std::string> boxes = Answered(a.tint, a.at, [&]() {
        Change(change, ticked);
        changed = Kept(users);
    });
    EXPECT_EQ(Kept(users), changed) << "nothing written: the library as changed, the learner's record";
    if (w.chosen) {
        EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
        EXPECT_EQ(boxes, std::vector<std::string>{RunBox(change)});
        return;
    }
    EXPECT_EQ(gHostCurrScreen, 4) << "the run goes on";
    EXPECT_EQ(boxes, std::vector<std::string>{TickedBox(change, a.tint)});
    EXPECT_EQ(gMassPileStale, 1) << "the summary spent";
    // The next key writes nothing and asks nothing until the next summary.
    EXPECT_EQ(Answered(a.tint, 0, [] {}), std::vector<std::string>{});
    EXPECT_EQ(Kept(), changed);
    // Summed up again as it is now, the library is written by Ctrl+Delete.
    // (Tinting is not offered again: a summary leaves the word list without
    // the store's marks.)
    if (change == kCutShort || a.tint) return;
    Summary();
    ASSERT_EQ(Words(), (std::vector<std::string>{"apple", "pear"}));
    EXPECT_EQ(Answered(false, 0, [] {}),
              std::vector<std::string>{"[提示]即将删除句库的单词读音|真的要删除本句库的全部词音？"});
    EXPECT_NE(Kept(), changed) << "written after the summary";
    EXPECT_EQ(gHostCurrScreen, 4);
}

INSTANTIATE_TEST_SUITE_P(ActsWhoseAndChanges, MassTickedTest,
                         ::testing::Combine(::testing::ValuesIn(kTickedActs), ::testing::ValuesIn(kTickedWhose),
                                            ::testing::ValuesIn(kTickedChanges)),
                         [](const ::testing::TestParamInfo<std::tuple<TickedAct, TickedWhose, TickedChange>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name +
                                    "_" + std::get<2>(info.param).name;
                         });

// The program's own writes move the summary's picture: tinting commits,
// and Ctrl+Delete on the same library after it, with no new summary, asks
// and clears its clips; no box but the question, the summary still
// current.
class MassTickedOwnTest : public MassTickedFixture, public ::testing::WithParamInterface<TickedWhose> {};

TEST_P(MassTickedOwnTest, ATintThenCtrlDeleteOnTheSameLibraryGoOn) {
    const char* ticked = GetParam().chosen ? APP_LIBRARY : TICKED_OTHER;
    const std::string path = TestProgram_Path("Sentence", ticked);
    ASSERT_NO_FATAL_FAILURE(Ready(ticked));
    const std::string before = TestHostFile_Read(path);
    EXPECT_EQ(Answered(true, 0, [] {}), std::vector<std::string>{});
    const std::string tinted = TestHostFile_Read(path);
    EXPECT_GT(tinted.size(), before.size()) << "the stored clip appended";
    EXPECT_EQ(Answered(false, 0, [] {}),
              std::vector<std::string>{"[提示]即将删除句库的单词读音|真的要删除本句库的全部词音？"});
    EXPECT_NE(TestHostFile_Read(path), tinted) << "the word voices cleared";
    EXPECT_EQ(gHostCurrScreen, 4);
    EXPECT_EQ(gMassPileStale, 0);
}

INSTANTIATE_TEST_SUITE_P(Whose, MassTickedOwnTest, ::testing::ValuesIn(kTickedWhose),
                         [](const ::testing::TestParamInfo<TickedWhose>& info) { return std::string(info.param.name); });

// The guard behind the writers: inside a message, a transaction on the
// ticked library changed since the summary is refused (the look's cause,
// which a writer's failure box passes over) with that library's own box at
// once; the library keeps the other program's bytes, the summary is spent,
// the run goes on and no box of the run's follows. A transaction on the
// chosen library begins; outside a message nothing is asked.
class MassTickedGuardTest : public MassTickedFixture, public ::testing::WithParamInterface<TickedChange> {};

TEST_P(MassTickedGuardTest, ATransactionOnAChangedTickedLibraryIsRefusedWithItsBox) {
    const std::string path = TestProgram_Path("Sentence", TICKED_OTHER),
                      chosen = TestProgram_Path("Sentence", APP_LIBRARY);
    ASSERT_NO_FATAL_FAILURE(Ready(TICKED_OTHER));
    ASSERT_NO_FATAL_FAILURE(Change(GetParam().change, TICKED_OTHER));
    const std::string bytes = TestHostFile_Read(path);
    EXPECT_EQ(BaseFileTrans_Begin(path.c_str()), 1) << "no message: no guard";
    EXPECT_EQ(BaseFileTrans_Commit(path.c_str()), 1);
    const size_t from = PlatBoxRecords_Get().size();
    LookAnswers_Start(0, [] {});
    PlatMsgSerial_Enter();
    BaseStoreFail_Clear();
    EXPECT_EQ(BaseFileTrans_Begin(path.c_str()), 0);
    EXPECT_EQ(BaseStoreFail_Cause(), BASE_STORE_LOOK);
    EXPECT_EQ(BaseStoreFail_Say("[提示]没有保存", path.c_str()), 1);
    EXPECT_EQ(BaseFileTrans_Begin(chosen.c_str()), 1) << "the chosen library is as the run found it";
    EXPECT_EQ(BaseFileTrans_Commit(chosen.c_str()), 1);
    PlatMsgSerial_Leave();
    PlatHeadless_Pump();
    PlatModalHook_Set(nullptr);
    // The guard's box says in general what was not done.
    std::string box = TickedBox(GetParam().change, false);
    const std::string undone = "词音没有删除";
    if (GetParam().change != kCutShort) box.replace(box.find(undone), undone.size(), "没有写入");
    EXPECT_EQ(Shown(from), std::vector<std::string>{box});
    EXPECT_EQ(TestHostFile_Read(path), bytes);
    EXPECT_EQ(gHostCurrScreen, 4) << "the run goes on";
    EXPECT_EQ(gMassPileStale, 1);
}

INSTANTIATE_TEST_SUITE_P(Changes, MassTickedGuardTest, ::testing::ValuesIn(kTickedChanges),
                         [](const ::testing::TestParamInfo<TickedChange>& info) { return std::string(info.param.name); });

}  // namespace
