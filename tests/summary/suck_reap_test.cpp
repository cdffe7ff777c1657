// The word-audio harvesting panel on the word summary screen: closed at the
// screen's start, opened beside the word list, a span taken for a row and
// played back, sift, tint, the word list text, Ctrl+Delete, the refusals
// with two libraries ticked, the editor's close; and its opening through
// the developer tool runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/ui/list_scroll.h"
#include "frame/body_look.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "library/gnaw_para.h"
#include "library/gnaw_word.h"
#include "library/play_clip.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/wave_form.h"
#include "screens/maintenance/wave_window.h"
#include "screens/summary/mass_pile.h"
#include "screens/summary/mass_shell.h"
#include "screens/summary/suck_auto.h"
#include "screens/summary/suck_reap.h"
#include "tests/core/golden.h"
#include "tests/devtool/devtool_fixture.h"
#include "tests/library/lib_fixture.h"
#include "tests/summary/mass_fixture.h"

namespace {

std::string Golden(const char* name) { return TestGolden_Read(std::string(SUMMARY_GOLDEN_DIR) + "/" + name); }

// Word records: word k in sentence k / 5 at place k % 5.
std::vector<MassWordRow> Words_Make(const std::vector<std::string>& texts) {
    static std::vector<std::string> kept;
    kept = texts;
    std::vector<MassWordRow> rows;
    for (size_t k = 0; k < kept.size(); k++) rows.push_back({(int)k / 5, (int)k % 5, kept[k].c_str(), "n. 词", 0, 0, 0});
    return rows;
}

// n different lower-case words that sort as made: "baa", "bab", ...
std::vector<std::string> Names_Make(int n) {
    std::vector<std::string> names;
    for (int k = 0; k < n; k++) names.push_back(std::string("b") + (char)('a' + k / 26) + (char)('a' + k % 26));
    return names;
}

}  // namespace

class SuckReapTest : public MassTest {
protected:
    void SetUp() override {
        MassTest::SetUp();
        ASSERT_TRUE(CreateDirectoryA(TestProgram_Path("Sound", "").c_str()));
        std::error_code error;
        std::filesystem::copy_file(std::string(QIV_MODULE_DIR) + "/VubDel.wav",
                                   TestHost_Path(TestProgram_Path("Module", "VubDel.wav")), error);
        ASSERT_FALSE(error);
    }
    // The chosen library with the words (a sentence per five words).
    void Make(const std::vector<MassWordRow>& words, int sentences = 6) {
        ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(sentences), words).empty());
    }
    void OpenPanel() {
        ASSERT_TRUE(Open());
        ASSERT_EQ(SuckAutoPush_Echo(wnd_, dc_), 1);
        PlatHeadless_Pump();
        ASSERT_EQ(gWaveOpen, 1);
        SetFocus(wnd_);  // the screen's keys, not the editor's
    }
    // A recording of 4 seconds in the editor and a span of it selected.
    void Span() {
        std::string path = TestProgram_Path("Sound", "long.wav");
        ASSERT_TRUE(TestHostFile_Write(path, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(11025 * 4))));
        PlatHeadless_AnswerPush(PLAT_MODAL_OPENFILE, IDOK, path);
        PlatHeadless_Click(gWaveWnd, 368, 111);
        PlatHeadless_MouseMove(gWaveWnd, WAVE_LEFT + 10, 58);
        PlatHeadless_MouseButton(gWaveWnd, WAVE_LEFT + 10, 58, 1, true);
        PlatHeadless_MouseMove(gWaveWnd, WAVE_LEFT + 30, 58);
        PlatHeadless_MouseButton(gWaveWnd, WAVE_LEFT + 30, 58, 1, false);
        PlatHeadless_Pump();
        ASSERT_EQ(gWaveDragReady, 1);
    }
    void Row(int r) { Click(115, 185 + 22 * r); }
    void Push(int index) { Click(gScreenPush[index].Rect.left + 3, gScreenPush[index].Rect.top + 3); }
    // Word's clip in the store: the block's bytes, empty when none.
    std::string Stored(const char* word) {
        std::string store = TestHostFile_Read(TestProgram_Path("Module", SUCK_AUTO_NAME));
        char path[MAX_PATH];
        HANDLE file = INVALID_HANDLE_VALUE;
        DWORD start = 0, end = 0;
        if (!BaseFileOpen_READ(SuckAuto_Path(path), &file)) return "";
        int held = SuckAutoWord_Find(file, word, &start, &end);
        BaseFile_Close(file);
        return held ? store.substr(start, end - start + 1) : "";
    }
    // Saves a clip of n bytes for word straight into the store.
    void Store(const char* word, size_t n) {
        std::string wave = TestProgram_Path("Temp", "put.wav");
        ASSERT_TRUE(TestHostFile_Write(wave, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(n, 7))));
        ASSERT_TRUE(SuckAutoCreate_File());
        ASSERT_EQ(SuckAutoWordFile_Save(word, wave.c_str()), 1);
    }
    std::string Marks(int at) {
        std::string marks;
        for (size_t i = 0; i < Words().size(); i++) marks += Field(MASS_WORD_NAME, MASS_WORD_RECORD_LEN, (int)i, at, 1);
        return marks;
    }
    std::string Text(const char* folder, const char* name) { return TestHostFile_Read(TestProgram_Path(folder, name)); }
    void VoicesRemove() {
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDYES);
        CtrlPress(VK_DELETE);
    }
    void StoredTint() {
        ASSERT_EQ(gScreenPush[16].Enabled, 1);
        Push(16);
    }
};

TEST_F(SuckReapTest, AtTheScreensStartTheHarvestButtonIsNeitherDrawnNorPressable) {
    Make({{0, 0, "apple", "n. 苹果", 0, 0, 0}});
    ASSERT_TRUE(Open());
    EXPECT_EQ(gScreenPush[MASS_PUSH_SUCK].Enabled, 0);
    // Its place shows the screen's background.
    HDC back = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(back, gMassBackBmp);
    for (int y = 526; y <= 554; y += 7)
        for (int x = 269; x <= 296; x += 9) EXPECT_EQ(PlatHeadless_Pixel(wnd_, x, y), GetPixel(back, x, y)) << x << "," << y;
    SelectObject(back, old);
    DeleteDC(back);
    Push(MASS_PUSH_SUCK);
    EXPECT_EQ(gWaveOpen, 0);
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Module", SUCK_AUTO_NAME)));
}

TEST_F(SuckReapTest, OpeningThePanelMakesTheStoreMarksTheWordsAndOpensTheEditor) {
    Make({{0, 0, "apple", "n. 苹果", 0, 0, 0}, {0, 1, "pear", "n. 梨", 0, 0, 0}});
    OpenPanel();
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Module", SUCK_AUTO_NAME)).size(), 3123001u);
    EXPECT_EQ(Marks(MASS_WORD_KY_AT), "NN");
    RECT editor, main;
    GetWindowRect(gWaveWnd, &editor);
    GetWindowRect(wnd_, &main);
    EXPECT_EQ(editor.left - main.left, 222);
    EXPECT_EQ(gScreenPush[MASS_PUSH_SUCK].Enabled, 0);
    EXPECT_TRUE(Sprite(269, 526, 317, 68, 373, 99));  // drawn, out of reach
    // Nothing stored and no span: the row buttons show the not-stored look
    // (row 0 the current word's) and cannot be pressed.
    EXPECT_TRUE(Sprite(111, 181, 375 + 38 + 57, 113, 392 + 38 + 57, 130));
    EXPECT_TRUE(Sprite(111, 203, 375 + 38, 113, 392 + 38, 130));
    EXPECT_EQ(gScreenPush[MASS_PUSH_ROW].Enabled, 0);
    EXPECT_EQ(gScreenPush[15].Enabled, 0);
    EXPECT_TRUE(Sprite(269, 558, 70, 200, 119, 217));
}

TEST_F(SuckReapTest, ARowTakesTheSpanAndPlaysItBackOnceTheSpanIsDropped) {
    Make({{0, 0, "apple", "n. 苹果", 0, 0, 0}, {0, 1, "pear", "n. 梨", 0, 0, 0}});
    OpenPanel();
    Span();
    EXPECT_EQ(gScreenPush[MASS_PUSH_ROW + 1].Enabled, 1);  // a span makes every row pressable
    Row(1);
    std::string clip = Stored("pear");
    ASSERT_FALSE(clip.empty());
    EXPECT_TRUE(Stored("apple").empty());
    EXPECT_EQ(Marks(MASS_WORD_KY_AT), "NY");
    // Stored, without a clip in its library, a span still ready.
    EXPECT_TRUE(Sprite(111, 203, 375 + 19, 113 + 38, 392 + 19, 130 + 38));
    EXPECT_EQ(gScreenPush[16].Enabled, 1);  // the one ticked library lacks it
    PlatHeadless_Click(gWaveWnd, 200, 135);
    PlatHeadless_PressKey(VK_ESCAPE);  // the editor drops its span
    PlatHeadless_Pump();
    ASSERT_EQ(gWaveDragReady, 0);
    EXPECT_EQ(gScreenPush[MASS_PUSH_ROW].Enabled, 0);
    EXPECT_EQ(gScreenPush[MASS_PUSH_ROW + 1].Enabled, 1);
    int before = Played("Temp");
    Row(0);  // nothing stored: plays nothing
    EXPECT_EQ(Played("Temp"), before);
    Row(1);
    EXPECT_EQ(Played("Temp"), before + 1);
    EXPECT_EQ(gPlayClipBusy, 1);
    EXPECT_EQ(gPlayClipKind, PLAY_KIND_WORD);
    const PlatSoundRequest& played = PlatSoundRequests_Get().back();
    EXPECT_EQ(TestHostFile_Read(played.name).substr(44, clip.size() - 32), clip.substr(32));
}

TEST_F(SuckReapTest, SiftingDropsTheStoredWordsAndNothingWithoutThem) {
    Make({{0, 0, "apple", "n. 苹果", 0, 0, 0}, {0, 1, "pear", "n. 梨", 0, 0, 0}, {0, 2, "plum", "n. 李", 0, 0, 0}});
    OpenPanel();
    EXPECT_EQ(gScreenPush[15].Enabled, 0);
    ASSERT_EQ(SuckSift_Execute(dc_), 1);  // none stored: nothing changes
    EXPECT_EQ(Words(), (std::vector<std::string>{"apple", "pear", "plum"}));
    Store("pear", 500);
    SuckAutoSeek_Fill();
    SuckSiftPushSet_Valid(dc_);
    Push(15);
    EXPECT_EQ(Words(), (std::vector<std::string>{"apple", "plum"}));
    EXPECT_EQ(gListTwoCount, 2);
    EXPECT_EQ(gListTwoCurr, 0);
    EXPECT_EQ(gScreenPush[15].Enabled, 0);
    Store("apple", 400);
    Store("plum", 300);
    SuckAutoSeek_Fill();
    SuckSiftPushSet_Valid(dc_);
    Push(15);
    EXPECT_TRUE(Words().empty());
    EXPECT_EQ(gListTwoCount, 0);
}

TEST_F(SuckReapTest, TintingWritesTheStoredClipIntoEveryOccurrence) {
    // "apple" three times, two of them sharing a clip.
    Make({{0, 0, "apple", "n. 苹果", 0, 0, 1}, {1, 0, "apple", "n. 苹果", 0, 0, 1}, {2, 0, "apple", "n. 苹果", 0, 0, 0},
          {3, 0, "pear", "n. 梨", 0, 0, 0}});
    Store("apple", 900);
    std::string clip = Stored("apple");
    OpenPanel();
    std::string path = TestProgram_Path("Sentence", APP_LIBRARY);
    long dustBefore = 0;
    GnawDustSize_Read(path.c_str(), &dustBefore);
    ASSERT_EQ(GnawReadOne_Word(path.c_str(), 1), 1);
    long old = (long)(gGnawWordWaveTo - gGnawWordWaveFrom + 1);
    ASSERT_EQ(gScreenPush[16].Enabled, 1);
    Push(16);
    std::string bytes = Text("Sentence", APP_LIBRARY);
    int tinted = 0;
    for (int n = 1; n <= 4; n++) {
        ASSERT_EQ(GnawReadOne_Word(path.c_str(), n), 1);
        if (std::string(gGnawWordText) != "apple") continue;
        tinted++;
        EXPECT_EQ(bytes.substr(gGnawWordWaveFrom, gGnawWordWaveTo - gGnawWordWaveFrom + 1), clip) << n;
    }
    EXPECT_EQ(tinted, 3);
    EXPECT_EQ(bytes.back(), '\x1a');
    long dust = 0;
    GnawDustSize_Read(path.c_str(), &dust);
    EXPECT_EQ(dust, dustBefore + old);  // the one clip the two shared
    EXPECT_EQ(Marks(MASS_WORD_YY_AT), "YN");
    EXPECT_EQ(gScreenPush[16].Enabled, 0);
}

// The dust grows by the old clips no record uses any more: a clip that
// tinted records share counts once, one that a record the store lacks
// still uses counts not at all.
TEST_F(SuckReapTest, TintingCountsAClipSharedByItsRecordsOnce) {
    Make({{0, 0, "apple", "n. 苹果", 0, 0, 1}, {1, 0, "apple", "n. 苹果", 0, 0, 1}, {2, 0, "apple", "n. 苹果", 0, 0, 1},
          {3, 0, "pear", "n. 梨", 0, 0, 1}, {4, 0, "apple", "n. 苹果", 0, 0, 0}});
    std::string path = TestProgram_Path("Sentence", APP_LIBRARY);
    // The library's one clip cut in two: records 1 and 2 share the first
    // half, record 3 (an apple) and record 4 (the pear) the second; the
    // apple of record 5 has none.
    ASSERT_EQ(GnawReadOne_Word(path.c_str(), 1), 1);
    const DWORD first = gGnawWordWaveFrom, last = gGnawWordWaveTo, middle = (first + last) / 2;
    for (int n = 1; n <= 4; n++) {
        ASSERT_EQ(GnawReadOne_Word(path.c_str(), n), 1);
        gGnawWordWaveFrom = n <= 2 ? first : middle + 1;
        gGnawWordWaveTo = n <= 2 ? middle : last;
        ASSERT_EQ(GnawFillOne_Word(path.c_str(), n), 1);
    }
    Store("apple", 900);
    OpenPanel();
    long dustBefore = 0, dust = 0;
    GnawDustSize_Read(path.c_str(), &dustBefore);
    ASSERT_EQ(gScreenPush[16].Enabled, 1);
    Push(16);
    GnawDustSize_Read(path.c_str(), &dust);
    EXPECT_EQ(dust, dustBefore + (long)(middle - first + 1));
    ASSERT_EQ(GnawReadOne_Word(path.c_str(), 4), 1);
    EXPECT_EQ(gGnawWordWaveFrom, middle + 1);  // the pear keeps its clip
}

TEST_F(SuckReapTest, CtrlPWritesTheNumberedWordList) {
    Make(Words_Make({"ant", "bee", "cat", "dog", "eel", "fox", "gnu", "hen", "ibis"}), 5);
    OpenPanel();
    CtrlPress('P');
    EXPECT_EQ(Text("User", SUCK_WORD_LIST_NAME), Golden(SUCK_WORD_LIST_NAME));
}

TEST_F(SuckReapTest, CtrlPNumbersAHundredAndFiftyWordsInThreeCharacters) {
    Make(Words_Make(Names_Make(150)), 30);
    OpenPanel();
    CtrlPress('P');
    std::string text = Text("User", SUCK_WORD_LIST_NAME);
    EXPECT_EQ(text.substr(0, 12), "  1    baa\r\n");
    EXPECT_NE(text.find("\r\n 10    baj\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 12), "150    bft\r\n");
}

TEST_F(SuckReapTest, WithTwoLibrariesTickedCtrlDeleteAndTintDoNothing) {
    Make({{0, 0, "apple", "n. 苹果", 0, 0, 1}});
    ASSERT_FALSE(MassLibrary_Make("Lesson02.vub", 1, 2, MassSentences_Make(5), {{0, 0, "apple", "n. 苹果", 0, 0, 0}})
                     .empty());
    Store("apple", 600);
    ASSERT_TRUE(Open());
    Click(500, 40 + 18 + 8);  // the second library too
    Click(670, 545);
    ASSERT_EQ(SuckAutoPush_Echo(wnd_, dc_), 1);
    std::string before = Text("Sentence", APP_LIBRARY);
    EXPECT_EQ(gScreenPush[16].Enabled, 0);
    EXPECT_EQ(SuckTint_Execute(dc_), 0);
    int boxes = Boxes();
    CtrlPress(VK_DELETE);
    EXPECT_EQ(Boxes(), boxes);
    EXPECT_EQ(Text("Sentence", APP_LIBRARY), before);
}

TEST_F(SuckReapTest, CtrlDeleteRemovesTheTickedLibrarysWordVoicesOnYes) {
    Make({{0, 0, "apple", "n. 苹果", 0, 0, 1}, {0, 1, "pear", "n. 梨", 0, 0, 1}});
    ASSERT_TRUE(Open());
    EXPECT_EQ(Marks(MASS_WORD_YY_AT), "YY");
    PlatScript_Reset();
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDYES);
    CtrlPress(VK_DELETE);  // also with the editor closed
    std::string title;
    Boxes(&title);
    EXPECT_EQ(title, "[提示]即将删除句库的单词读音");
    std::string path = TestProgram_Path("Sentence", APP_LIBRARY);
    for (int n = 1; n <= 2; n++) {
        ASSERT_EQ(GnawReadOne_Word(path.c_str(), n), 1);
        EXPECT_EQ(gGnawWordWaveFrom, 0u) << n;
    }
    EXPECT_EQ(Marks(MASS_WORD_YY_AT), "NN");
    EXPECT_EQ(Played("VubDel.wav"), 1);
}

TEST_F(SuckReapTest, F2GoesToTheFirstWordWithoutAStoredClip) {
    Make({{0, 0, "apple", "n. 苹果", 0, 0, 0}, {0, 1, "pear", "n. 梨", 0, 0, 0}, {0, 2, "plum", "n. 李", 0, 0, 0}});
    Store("apple", 300);
    Store("pear", 300);
    OpenPanel();
    Press(VK_F2);
    EXPECT_EQ(gListTwoCurr, 2);
    EXPECT_EQ(gScreenSentCurr, -1);  // the word itself is the current object
}

TEST_F(SuckReapTest, TheEditorsCloseEnablesTheHarvestButtonAndHidesThePanel) {
    Make({{0, 0, "apple", "n. 苹果", 0, 0, 0}});
    OpenPanel();
    Wave_End();
    PlatHeadless_Pump();
    EXPECT_EQ(gScreenPush[MASS_PUSH_SUCK].Enabled, 1);
    EXPECT_TRUE(Sprite(269, 526, 317, 2, 373, 33));
    EXPECT_TRUE(Sprite(269, 558, 70, 219, 119, 236));  // sift: the closed look
    EXPECT_EQ(gScreenPush[15].Enabled, 0);
    EXPECT_EQ(gScreenPush[MASS_PUSH_ROW].Enabled, 0);
    Push(MASS_PUSH_SUCK);  // opens the panel again
    EXPECT_EQ(gWaveOpen, 1);
}

TEST_F(SuckReapTest, TheRunnerOpensThePanelOnScreenFour) {
    Make({{0, 0, "apple", "n. 苹果", 0, 0, 0}});
    DevtoolRun run = Devtool_Run(dir_.host, {"SuckAutoPush_Echo"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("result = 1"), std::string::npos) << run.out;
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Module", SUCK_AUTO_NAME)).size(), 3123001u);
}

TEST_F(SuckReapTest, TheRunnersStoreRows) {
    std::string wave = TestProgram_Path("Temp", "one.wav");
    ASSERT_TRUE(TestHostFile_Write(wave, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(300))));
    EXPECT_EQ(Devtool_Run(dir_.host, {"SuckAutoDustSize_Read"}).code, 1);  // no store yet
    EXPECT_EQ(Devtool_Run(dir_.host, {"SuckAutoCreate_File"}).code, 0);
    EXPECT_EQ(Devtool_Run(dir_.host, {"SuckAutoWordFile_Save", "Apple", wave}).code, 0);
    DevtoolRun found = Devtool_Run(dir_.host, {"SuckAutoWord_Find", "apple"});
    EXPECT_EQ(found.code, 0);
    EXPECT_NE(found.out.find("start = 3123000\nend = 3123331\n"), std::string::npos) << found.out;
    EXPECT_EQ(Devtool_Run(dir_.host, {"SuckAutoDustSize_Save", "77"}).code, 0);
    EXPECT_NE(Devtool_Run(dir_.host, {"SuckAutoDustSize_Read"}).out.find("size = 77\n"), std::string::npos);
    EXPECT_EQ(Devtool_Run(dir_.host, {"SuckAutoWord_Find", "pear"}).code, 1);
}

// The screen's own writes to the chosen library, the stored clips tinted
// in and its word voices removed (Ctrl+Delete), one after the other in one
// run, each move the run's picture of it: the next action is handled on the
// screen with no box.
TEST_F(SuckReapTest, TheScreensOwnWritesToItsLibraryEndNoRun) {
    const struct {
        const char* what;
        std::function<void()> write;
    } kSteps[] = {
        {"the stored clips tinted in", [this] { StoredTint(); }},
        {"the word voices removed", [this] { VoicesRemove(); }},
    };
    Make({{0, 0, "apple", "n. 苹果", 0, 0, 0}, {0, 1, "pear", "n. 梨", 0, 0, 1}});
    Store("apple", 900);
    OpenPanel();
    for (const auto& c : kSteps) {
        SCOPED_TRACE(c.what);
        const std::string opened = Text("Sentence", APP_LIBRARY);
        c.write();
        ASSERT_TRUE(Text("Sentence", APP_LIBRARY) != opened) << "the action wrote the library";
        EXPECT_EQ(BodyLook_Same(), 1);
        const int boxes = Boxes();
        Row(1);
        EXPECT_EQ(gHostCurrScreen, 4) << "the run goes on";
        EXPECT_EQ(Boxes(), boxes);
    }
}
