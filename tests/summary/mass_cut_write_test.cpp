// A library cut as another program cuts one (one byte short, inside a word
// clip, inside a sentence clip) under the word summary screen: every action
// that writes the ticked library refuses it with the damage box and writes
// nothing, a summary leaves it out; the chosen library ticked and cut ends
// the screen's run at that action.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/ui/list_scroll.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/wave_file.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/wave_window.h"
#include "screens/summary/mass_gnaw.h"
#include "screens/summary/mass_pile.h"
#include "screens/summary/mass_shell.h"
#include "screens/summary/suck_auto.h"
#include "screens/summary/suck_reap.h"
#include "tests/core/small_disk.h"
#include "tests/library/lib_fixture.h"
#include "tests/summary/mass_fixture.h"

namespace {

#define CUT_LIBRARY "Lesson02.vub"

// The boxes shown from the one numbered from, "title|text" each.
std::vector<std::string> Shown(size_t from) {
    std::vector<std::string> boxes;
    for (size_t i = from; i < PlatBoxRecords_Get().size(); i++)
        boxes.push_back(PlatBoxRecords_Get()[i].title + "|" + PlatBoxRecords_Get()[i].text);
    return boxes;
}

// The folder's files but the screen's working tables ("Temp/").
std::map<std::string, std::string> Kept(const std::string& host) { return FolderSums_Read(host, "Temp/"); }

std::string Damaged(const char* name) {
    return std::string("[提示]文件已损坏|文件 \\Sentence\\") + name +
           " 已损坏（文件头、大小或记录数不对），查不到其中的内容。请删除这个句库文件，或换上它完好的一份。";
}

class MassCutFixture : public MassTest {
protected:
    void SetUp() override {
        MassTest::SetUp();
        ASSERT_TRUE(CreateDirectoryA(TestProgram_Path("Sound", "").c_str()));
    }
    // A library whose sentences have a clip and whose word "pear" has one
    // of its own behind it, the last block; "apple" has none, and the
    // store holds one for it, so that tinting is offered.
    void ClipsMake(const char* name, int lesson) {
        const std::string path = MassLibrary_Make(name, 1, lesson, MassSentences_Make(5, 1),
                                                  {{0, 0, "apple", "n. 苹果", 0, 0, 0}, {0, 1, "pear", "n. 梨", 0, 0, 0}});
        ASSERT_FALSE(path.empty());
        const std::string wave = TestProgram_Path("Temp", "cut.wav");
        ASSERT_TRUE(TestHostFile_Write(wave, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(2000, 3))));
        DWORD start = 0, end = 0;
        ASSERT_EQ(WaveSaveToGnaw_Tail(path.c_str(), wave.c_str(), &start, &end), 1);
        ASSERT_EQ(GnawReadOne_Word(path.c_str(), 2), 1);
        ASSERT_STREQ(gGnawWordText, "pear");
        gGnawWordWaveFrom = start;
        gGnawWordWaveTo = end;
        ASSERT_EQ(GnawFillOne_Word(path.c_str(), 2), 1);
        blocks_.word.first = start;
        blocks_.word.second = end;
        ASSERT_EQ(GnawSentWave_Site(path.c_str(), 1, 1, &blocks_.sent.first, &blocks_.sent.second), 1);
        ASSERT_LT(blocks_.sent.second, blocks_.word.first);
        ASSERT_EQ(GnawWhole_Test(path.c_str()), 1);
        whole_ = TestHostFile_Read(path);
        ASSERT_EQ((size_t)blocks_.word.second, whole_.size() - 2) << "the word's clip ends before the end mark";
        ASSERT_TRUE(TestHostFile_Write(wave, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(900, 7))));
        ASSERT_TRUE(SuckAutoCreate_File());
        ASSERT_EQ(SuckAutoWordFile_Save("apple", wave.c_str()), 1);
    }
    // Row (0: the chosen library, 1: the other) ticked or not, by a click.
    void Tick(int row, bool on) {
        char record[MASS_GNAW_RECORD_LEN + 1];
        ASSERT_EQ(MassGnawRow_Read(row, record), 1);
        if ((record[MASS_GNAW_XD_AT] == 'Y') != on) Click(500, 40 + 18 * row + 8);
    }
    void Summary() { Click(670, 545); }
    void PanelOpen() {
        ASSERT_EQ(SuckAutoPush_Echo(wnd_, dc_), 1);
        PlatHeadless_Pump();
        ASSERT_EQ(gWaveOpen, 1);
        SetFocus(wnd_);  // the screen's keys, not the editor's
    }
    void Tint() {
        ASSERT_EQ(gScreenPush[16].Enabled, 1) << "tinting offered";
        Click(gScreenPush[16].Rect.left + 3, gScreenPush[16].Rect.top + 3);
    }
    // The library names of the records of "MassSent.tmp".
    std::vector<std::string> Gathered() {
        std::vector<std::string> names;
        const std::string records = Records(MASS_SENT_NAME, MASS_SENT_RECORD_LEN);
        for (size_t i = 0; (i + 1) * MASS_SENT_RECORD_LEN <= records.size(); i++)
            names.push_back(Field(MASS_SENT_NAME, MASS_SENT_RECORD_LEN, (int)i, MASS_SENT_JK_AT, 12));
        return names;
    }
    // The library's bytes cut as c cuts them.
    std::string Cut(const LibCut& c) {
        const std::string cut = whole_.substr(0, c.size(blocks_, whole_.size()));
        EXPECT_GT(cut.size(), (size_t)GNAW_FILE_SIZE);
        return cut;
    }
    // The sentences' clip (voices 1 and 3 share it) and the word's.
    LibCutBlocks blocks_ = {};
    std::string whole_;
};

class MassCutWriteTest : public MassCutFixture, public ::testing::WithParamInterface<LibCut> {};

// The ticked library, not the chosen one the screen's look watches, cut
// after the word list was made from it (its summary then lists its words):
// Ctrl+Delete, tinting and a summary of it beside the chosen one each say
// the damage in one box naming it (the first time with its advice, in short
// after), and its bytes stay as cut; the summary is made of the chosen
// library's words alone.
TEST_P(MassCutWriteTest, EveryWriteOfATickedCutLibraryIsRefusedAndTheSummaryLeavesItOut) {
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5), {{0, 0, "cat", "n. 猫", 0, 0, 0}}).empty());
    ClipsMake(CUT_LIBRARY, 2);
    const std::string path = TestProgram_Path("Sentence", CUT_LIBRARY), cut = Cut(GetParam());
    ASSERT_TRUE(Open());
    const struct {
        const char* name;
        bool withChosen;    // the chosen library ticked too
        const char* short_;  // the short box's text after the library's name
        std::function<void()> act;
    } kActions[] = {
        {"Ctrl+Delete", false, "的文件已损坏，词音没有删除。", [this] { CtrlPress(VK_DELETE); }},
        {"tint", false, "的文件已损坏，词音没有写入。", [this] { Tint(); }},
        {"summary", true, "的文件已损坏，它的单词没有汇总。", [this] { Summary(); }},
    };
    bool first = true;
    for (const auto& a : kActions) {
        SCOPED_TRACE(a.name);
        ASSERT_TRUE(TestHostFile_Write(path, whole_));
        Tick(0, a.withChosen);
        Tick(1, true);
        Summary();
        ASSERT_EQ(Words(), (a.withChosen ? std::vector<std::string>{"apple", "cat", "pear"}
                                         : std::vector<std::string>{"apple", "pear"}));
        if (!gWaveOpen) PanelOpen();
        ASSERT_TRUE(TestHostFile_Write(path, cut));
        const std::map<std::string, std::string> files = Kept(dir_.host);
        const size_t from = PlatBoxRecords_Get().size();
        a.act();
        EXPECT_EQ(gHostCurrScreen, 4);
        EXPECT_EQ(Shown(from), std::vector<std::string>{first ? Damaged(CUT_LIBRARY)
                                                              : std::string("[提示]文件已损坏|句库 \\Sentence\\" CUT_LIBRARY " ") +
                                                                    a.short_})
            << "one box, no question";
        first = false;
        EXPECT_EQ(Kept(dir_.host), files) << "nothing written";
        if (a.withChosen) {
            EXPECT_EQ(Words(), std::vector<std::string>{"cat"});
            EXPECT_EQ(Gathered(), std::vector<std::string>{APP_LIBRARY});
        }
    }
}

// The chosen library, ticked alone, cut after the word list was made from
// it: Ctrl+Delete or tinting ends the screen's run (the look's box, the
// home page) and writes nothing.
TEST_P(MassCutWriteTest, AWriteOfTheChosenLibraryTickedAndCutEndsTheRun) {
    ClipsMake(APP_LIBRARY, 1);
    const std::string path = TestProgram_Path("Sentence", APP_LIBRARY), cut = Cut(GetParam());
    const struct {
        const char* name;
        std::function<void()> act;
    } kActions[] = {
        {"Ctrl+Delete", [this] { CtrlPress(VK_DELETE); }},
        {"tint", [this] { Tint(); }},
    };
    wnd_ = AppQiv_Start();
    ASSERT_NE(wnd_, nullptr);
    dc_ = GetDC(wnd_);
    for (const auto& a : kActions) {
        SCOPED_TRACE(a.name);
        ASSERT_TRUE(TestHostFile_Write(path, whole_));
        Click(50, 220 + 42 * 3);
        ASSERT_EQ(gHostCurrScreen, 4);
        Summary();
        ASSERT_EQ(Words(), (std::vector<std::string>{"apple", "pear"}));
        PanelOpen();
        ASSERT_TRUE(TestHostFile_Write(path, cut));
        const std::map<std::string, std::string> files = Kept(dir_.host);
        const size_t from = PlatBoxRecords_Get().size();
        a.act();
        EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
        EXPECT_EQ(Shown(from), std::vector<std::string>{"[提示]句库已损坏|句库 \\Sentence\\" APP_LIBRARY
                                                         " 已被截短或损坏。本次“单词汇总”在这之后的结果都没有记录。"});
        EXPECT_EQ(Kept(dir_.host), files) << "nothing written";
    }
}

// The ticked library alone, not the chosen one, cut after a summary of it
// listed its words and showed their examples: the next summary says its
// damage in one box (no range came up empty, so no "未找单词" follows),
// lists no word and empties the example page, its clickable lines with it.
TEST_P(MassCutWriteTest, ASummaryOfTheCutLibraryAloneSaysItAndEmptiesThePage) {
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5), {{0, 0, "cat", "n. 猫", 0, 0, 0}}).empty());
    ClipsMake(CUT_LIBRARY, 2);
    const std::string path = TestProgram_Path("Sentence", CUT_LIBRARY);
    ASSERT_TRUE(Open());
    Tick(0, false);
    Tick(1, true);
    Summary();
    ASSERT_EQ(Words(), (std::vector<std::string>{"apple", "pear"}));
    ASSERT_GT(gListThreeCount, 0);
    ASSERT_GT(gPageLifeCount, 0) << "the examples' lines are shown";
    ASSERT_TRUE(TestHostFile_Write(path, Cut(GetParam())));
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "the damage said with its advice" : "said again in short");
        const size_t from = PlatBoxRecords_Get().size();
        Summary();
        EXPECT_EQ(Shown(from), std::vector<std::string>{first ? Damaged(CUT_LIBRARY)
                                                              : "[提示]文件已损坏|句库 \\Sentence\\" CUT_LIBRARY
                                                                " 的文件已损坏，它的单词没有汇总。"});
        EXPECT_EQ(Played("VubDing.wav"), 0);
        EXPECT_TRUE(Words().empty());
        EXPECT_EQ(gListTwoCount, 0);
        EXPECT_EQ(gListThreeCount, 0);
        EXPECT_EQ(gPageLifeCount, 0) << "no example's line shown";
        EXPECT_EQ(gScreenPushPage, 0) << "no entry's button shown";
    }
    EXPECT_EQ(TestHostFile_Read(path), Cut(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Cuts, MassCutWriteTest, ::testing::ValuesIn(kLibCuts),
                         [](const ::testing::TestParamInfo<LibCut>& info) { return std::string(info.param.what); });

// Set by the box hook of the next test.
std::string gCutPath, gCutBytes;
int gCutOpened = 0;  // boxes opened and answered by the hook

// The ticked library cut one byte short while Ctrl+Delete asks whether its
// word voices are to be removed: the answer Yes clears nothing, the damage
// is said, and the library keeps its cut bytes (its clips cleared, it would
// pass for whole and its damage would never be said again).
TEST_F(MassCutFixture, ATickedLibraryCutWhileCtrlDeleteAsksKeepsItsClips) {
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5), {{0, 0, "cat", "n. 猫", 0, 0, 0}}).empty());
    ClipsMake(CUT_LIBRARY, 2);
    gCutPath = TestProgram_Path("Sentence", CUT_LIBRARY);
    gCutBytes = Cut(kLibCuts[0]);
    ASSERT_TRUE(Open());
    Tick(0, false);
    Tick(1, true);
    Summary();
    ASSERT_EQ(Words(), (std::vector<std::string>{"apple", "pear"}));
    AnswersSpend();
    // The first box, the question, has the library cut under it.
    gCutOpened = 0;
    PlatModalHook_Set([](HWND) {
        if (gCutOpened++ == 0) {
            EXPECT_TRUE(TestHostFile_Write(gCutPath, gCutBytes));
        }
        PlatHeadless_PressKey(VK_RETURN);
    });
    const size_t from = PlatBoxRecords_Get().size();
    CtrlPress(VK_DELETE);
    PlatModalHook_Set(nullptr);
    const std::vector<std::string> boxes = Shown(from);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "[提示]即将删除句库的单词读音|真的要删除本句库的全部词音？");
    EXPECT_EQ(PlatBoxRecords_Get()[from].answer, IDYES);
    EXPECT_EQ(boxes[1], Damaged(CUT_LIBRARY));
    EXPECT_EQ(TestHostFile_Read(gCutPath), gCutBytes) << "no clip cleared";
}

}  // namespace
