// The reading page: its lines, the keys and the scroll bar that move it,
// hidden parts and the line-count cache in the library.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "frame/host_frame.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_ctrl.h"
#include "platform/win_dialog.h"
#include "records/loon_config.h"
#include "records/loon_user.h"
#include "records/loon_whole.h"
#include "screens/reading/feel_move.h"
#include "screens/reading/feel_shell.h"
#include "tests/core/fault_sweep.h"
#include "tests/reading/feel_fixture.h"

namespace {

const char* const kThreeLines =
    "My grandmother walked slowly along the quiet river every morning before breakfast, "
    "and she always stopped to watch the birds that sang in the old trees.";
const char* const kTwoLineChinese = "我奶奶每天早饭前都沿着安静的河边慢慢散步，总会停下来看那些在老树上歌唱的鸟儿。";

// The two positions a page move stores.
const char* const kPageKeys[] = {"[初习页首句数]", "[初习当前句数]"};

class FeelPageTest : public FeelTest {
protected:
    // The two cached bytes of every sentence.
    // Writes two bytes into the cache of every sentence.
    void CacheFill(const char* pair) {
        std::string bytes = TestHostFile_Read(Library());
        HANDLE file;
        ASSERT_TRUE(BaseFileOpen_READ(Library().c_str(), &file));
        DWORD count = 0, length = 0;
        GnawStruData_Take(file, "Sent", &count, &length);
        for (DWORD n = 1; n <= count; n++) {
            DWORD at = 0;
            GnawRecord_At(file, 1, n, 0, &at);
            bytes.replace(at + GNAW_SENT_CHS_AT, 2, pair, 2);
        }
        BaseFile_Close(file);
        ASSERT_TRUE(TestHostFile_Write(Library(), bytes));
    }
    std::string Cache() {
        std::string bytes = TestHostFile_Read(Library()), out;
        HANDLE file;
        if (!BaseFileOpen_READ(Library().c_str(), &file)) return "?";
        DWORD count = 0, length = 0;
        GnawStruData_Take(file, "Sent", &count, &length);
        for (DWORD n = 1; n <= count; n++) {
            DWORD at = 0;
            GnawRecord_At(file, 1, n, 0, &at);
            out += bytes.substr(at + GNAW_SENT_CHS_AT, 2);
        }
        BaseFile_Close(file);
        return out;
    }
    // Four runs of the short sentences, opened at the first: a page move to
    // the sixth stores both positions.
    void PagesOpen() {
        std::vector<FeelRow> rows;
        for (int i = 0; i < 4; i++) rows.insert(rows.end(), kFeelShort.begin(), kFeelShort.end());
        ASSERT_TRUE(Sentences(rows));
        ASSERT_TRUE(Open());
    }
    // A position as the personal file holds it at its next opening.
    std::string Stored(const char* key) {
        char value[LOON_CONFIG_TEXT_LEN + 1] = "";
        EXPECT_TRUE(LoonConfigPath_Read(TestProgram_Path("User", APP_USER_FILE).c_str(), key, value));
        return value;
    }
    // Back on the first page, stored so, no failed store remembered; the
    // number of boxes shown so far in boxes.
    void PageBack(size_t* boxes) {
        ASSERT_TRUE(FeelPageStart_Move(dc_, 0, 0));
        ASSERT_EQ(Stored(kPageKeys[0]), "0");
        LoonStoreFail_Forget();
        *boxes = PlatBoxRecords_Get().size();
    }
};


TEST_F(FeelPageTest, ThreeLineEnglishContinuesExactlyAndOnlyItsFirstLineIsMarked) {
    ASSERT_TRUE(Sentences({{kThreeLines, kTwoLineChinese}, {"Short.", "短。"}}));
    ASSERT_TRUE(Open());
    std::vector<FeelRankLine> lines = Lines();
    std::string english, chinese;
    int west = 0, east = 0;
    for (const FeelRankLine& l : lines) {
        if (l.sent != 0) continue;
        // The blank an English line breaks at is not shown.
        if (l.west && !english.empty()) english += " ";
        (l.west ? english : chinese) += l.text;
        (l.west ? west : east)++;
        EXPECT_LE(l.width, l.west ? FEEL_WEST_WIDTH : FEEL_EAST_WIDTH);
    }
    EXPECT_EQ(west, 3);
    EXPECT_EQ(english, kThreeLines);
    EXPECT_EQ(east, 2);
    EXPECT_EQ(chinese, kTwoLineChinese);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0].edge, 'S');
    EXPECT_EQ(lines[1].edge, ' ');
    EXPECT_EQ(lines[1].y, lines[0].y + 26);
    EXPECT_EQ(lines[3].y, lines[2].y + 27);  // the translation after the English
    EXPECT_EQ(lines[4].edge, 'E');
    EXPECT_EQ(lines[4].y, lines[3].y + 22);
    EXPECT_EQ(lines[5].y, lines[4].y + 31);  // the next sentence
}

TEST_F(FeelPageTest, OneLineEnglishWithTwoLineTranslationHasItsEndsOnThePage) {
    ASSERT_TRUE(Sentences({{"Hello world.", kTwoLineChinese}, {"Short.", "短。"}}));
    ASSERT_TRUE(Open());
    std::vector<FeelRankLine> lines = Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].edge, 'S');
    EXPECT_EQ(lines[1].edge, ' ');
    EXPECT_EQ(lines[2].edge, 'E');
    int top = 0, bottom = 0;
    ASSERT_TRUE(FeelSentTop_Botttom(0, &top, &bottom));
    EXPECT_EQ(top, lines[0].y);
    EXPECT_EQ(bottom, lines[2].y);
    EXPECT_FALSE(FeelSentTop_Botttom(7, &top, &bottom));
}

TEST_F(FeelPageTest, LongLastSentenceShowsOnlyItsEnglishAndPageDownStartsTheNextPageWithIt) {
    std::vector<FeelRow> rows(kFeelShort);
    rows.push_back({kThreeLines, kTwoLineChinese});
    ASSERT_TRUE(Sentences(rows));
    ASSERT_TRUE(Open());
    EXPECT_GE(LineOf(5, 1), 0);
    EXPECT_EQ(LineOf(5, 0), -1);  // no translation line
    int bottom = -1;
    EXPECT_TRUE(FeelSentPageGet_Bottom(&bottom));
    EXPECT_EQ(bottom, 4);
    EXPECT_FALSE(FeelSentPage_IsIn(0, 5));
    Press(VK_NEXT);
    EXPECT_EQ(gScreenSentCurr, 4);
    EXPECT_EQ(gPageWestCurr, 0);
    Press(VK_NEXT);
    EXPECT_EQ(gListOneTop, 5);
    EXPECT_EQ(gScreenSentCurr, 5);
    EXPECT_EQ(Setting("[初习页首句数]"), "5");
    EXPECT_EQ(Setting("[初习当前句数]"), "5");
    EXPECT_EQ(GetScrollPos(gListOneBar, SB_CTL), 5);
}

TEST_F(FeelPageTest, DownOnTheLastTranslationScrollsOneSentenceAndKeepsItCurrent) {
    ASSERT_TRUE(Set("[初习当前句库]", APP_LIBRARY));
    ASSERT_TRUE(Set("[初习当前句数]", "4"));
    ASSERT_TRUE(Open());
    ASSERT_EQ(gListOneTop, 0);
    Press(VK_DOWN);  // English to translation
    EXPECT_EQ(gPageWestCurr, 0);
    EXPECT_EQ(gListOneTop, 0);
    for (int top = 1; top <= 4; top++) {
        Press(VK_DOWN);
        EXPECT_EQ(gListOneTop, top);
        EXPECT_EQ(gScreenSentCurr, 4);
    }
    Press(VK_DOWN);  // the page starts at the last sentence: nothing more
    EXPECT_EQ(gListOneTop, 4);
}

TEST_F(FeelPageTest, UpAndPageUpOnTheFirstEnglishChangeNothing) {
    ASSERT_TRUE(Open());
    std::string before = Setting("[初习当前句数]");
    for (int key : {VK_UP, VK_PRIOR}) {
        Press(key);
        EXPECT_EQ(gScreenSentCurr, 0);
        EXPECT_EQ(gPageWestCurr, 1);
        EXPECT_EQ(gListOneTop, 0);
    }
    // Down moves by parts, Up back the same way.
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_EQ(gScreenSentCurr, 1);
    EXPECT_EQ(gPageWestCurr, 1);
    Press(VK_UP);
    EXPECT_EQ(gScreenSentCurr, 0);
    EXPECT_EQ(gPageWestCurr, 0);
    EXPECT_EQ(Setting("[初习当前句数]"), "0");
}

TEST_F(FeelPageTest, HiddenTranslationsAreGreyBarsOfTheLineWidth) {
    ASSERT_TRUE(Set("[初习点出译文]", "On"));
    ASSERT_TRUE(Open());
    const COLORREF bar = RGB(235, 235, 235);
    for (const FeelRankLine& l : Lines()) {
        int left = FEEL_PAGE_X + 37, right = FEEL_PAGE_X + l.width + 38;
        if (l.west) {
            EXPECT_FALSE(Shows(left, l.y, right, l.y + 19, bar)) << l.text;
            continue;
        }
        EXPECT_EQ(Pixel(left, l.y - 1), bar);
        EXPECT_EQ(Pixel(right, l.y + 16), bar);
        EXPECT_NE(Pixel(right + 1, l.y + 5), bar);
        EXPECT_FALSE(Shows(left, l.y - 1, right, l.y + 16, RGB(48, 48, 48)));  // no text over it
    }
}

TEST_F(FeelPageTest, ScrollBarMovesThePageAndPageAreasUseTheWholeSentences) {
    ASSERT_TRUE(Numbered(20));
    ASSERT_TRUE(Open());
    SendMessageA(wnd_, WM_VSCROLL, SB_LINEDOWN, (LPARAM)gListOneBar);
    PlatHeadless_Pump();
    EXPECT_EQ(gListOneTop, 1);
    EXPECT_EQ(Lines()[0].sent, 1);
    int bottom = -1;
    FeelSentPageGet_Bottom(&bottom);
    SendMessageA(wnd_, WM_VSCROLL, SB_PAGEDOWN, (LPARAM)gListOneBar);
    PlatHeadless_Pump();
    EXPECT_EQ(gListOneTop, bottom + 1);
    EXPECT_EQ(gScreenSentCurr, 0);  // the bar leaves the current sentence
    SendMessageA(wnd_, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 19), (LPARAM)gListOneBar);
    PlatHeadless_Pump();
    EXPECT_EQ(gListOneTop, 19);
    EXPECT_EQ(Setting("[初习页首句数]"), "19");
}

TEST_F(FeelPageTest, FirstStartFillsEveryBlankCacheAndTheSecondWritesNothing) {
    ASSERT_TRUE(Sentences({{kThreeLines, kTwoLineChinese}, {"Short.", "短。"}, {"Also short.", ""}}));
    CacheFill("  ");
    EXPECT_EQ(Cache(), std::string(10, ' '));
    ASSERT_TRUE(Open());
    EXPECT_EQ(Cache(), "3211111111");
    Press(VK_ESCAPE);
    std::string bytes = TestHostFile_Read(Library());
    Click(50, 220 + 42 * 2);
    ASSERT_EQ(gHostCurrScreen, 3);
    EXPECT_EQ(TestHostFile_Read(Library()), bytes);
    // Stored counts are believed: the fit test reads them, not the text.
    EXPECT_TRUE(FeelSentPage_IsIn(0, 2));
}

TEST_F(FeelPageTest, ReadOnlyLibraryIsLaidOutTheSameAndItsBytesStay) {
    ASSERT_TRUE(Sentences({{kThreeLines, kTwoLineChinese}, {"Short.", "短。"}}));
    CacheFill("x ");
    std::string host = TestHost_Path(Library());
    ASSERT_EQ(chmod(host.c_str(), 0444), 0);
    std::string bytes = TestHostFile_Read(Library());
    ASSERT_TRUE(Open());
    EXPECT_EQ(TestHostFile_Read(Library()), bytes);
    int west = 0, east = 0;
    EXPECT_TRUE(FeelSentLines_Take(1, &west, &east));
    EXPECT_EQ(west, 3);
    EXPECT_EQ(east, 2);
    EXPECT_EQ(Lines().size(), 11u);  // 3 + 2 lines, then three short sentences
    chmod(host.c_str(), 0644);
}

}  // namespace

// A page move stores its two positions, the page's first sentence and the
// current one, in the personal file in one commit: it costs the disk what
// one store alone costs (one more page written at most), not two commits.
TEST_F(FeelPageTest, APageMoveStoresBothPositionsInOneCommit) {
    std::vector<FeelRow> rows;
    for (int i = 0; i < 4; i++) rows.insert(rows.end(), kFeelShort.begin(), kFeelShort.end());
    ASSERT_TRUE(Sentences(rows));
    ASSERT_TRUE(Open());
    // Physical writes, syncs and deletions of one move to a page start.
    auto movesCost = [&](int sentence) {
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        EXPECT_TRUE(FeelPageStart_Move(dc_, sentence, 0));
        return BaseFileFault_TestCount();
    };
    const int stored = movesCost(5);
    EXPECT_EQ(Setting("[初习页首句数]"), "5");
    EXPECT_EQ(Setting("[初习当前句数]"), "5");
    char user[sizeof gLoonUserFile];
    std::memcpy(user, gLoonUserFile, sizeof user);
    gLoonUserFile[0] = 0;  // nobody logged in: the same move without the stores
    const int layout = movesCost(10);
    std::memcpy(gLoonUserFile, user, sizeof user);
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_TRUE(LoonConfig_Save("[初习页首句数]", "7"));
    const int oneStore = BaseFileFault_TestCount();
    EXPECT_GT(stored - layout, 0);
    EXPECT_LE(stored - layout, oneStore + 1);
}

// A page move whose commit fails at one of its writes, or that finds the
// disk full from one of them on, leaves both positions as the file holds
// them: the screen reads its settings as the file has them, and the
// learner is told, once the move is over, that they were not saved.
TEST_F(FeelPageTest, AFailedPageMoveLeavesTheSettingsAsTheFileHoldsThemAndIsSaid) {
    PagesOpen();
    ASSERT_TRUE(FeelPageStart_Move(dc_, 0, 0));
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_TRUE(FeelPageStart_Move(dc_, 5, 0));
    const int writes = BaseFileFault_TestCount();
    ASSERT_GT(writes, 3);
    size_t boxes = 0;
    FaultSweep_Run(
        writes,
        [&] { PageBack(&boxes); }, [&] { EXPECT_TRUE(FeelPageStart_Move(dc_, 5, 0)); },
        [&] {
            for (const char* key : kPageKeys) EXPECT_EQ(Setting(key), Stored(key)) << key;
            const bool saved = Stored(kPageKeys[0]) == "5";
            PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
            Run(200);
            EXPECT_EQ(FaultSaid_Count(boxes, "[提示]学习记录没有保存"), saved ? 0u : 1u);
            return saved;
        });
}

// A page move whose commit cannot load a page it writes in part, at each
// page load in turn: both positions stay as the file held them, the screen
// reads them so, and the learner is told they were not saved.
TEST_F(FeelPageTest, APageMoveWhosePageLoadFailsStoresNothingAndIsSaid) {
    PagesOpen();
    const std::string user = TestProgram_Path("User", APP_USER_FILE);
    ASSERT_TRUE(FeelPageStart_Move(dc_, 0, 0));
    std::string old;
    size_t boxes = 0;
    const int loads = FaultLoads_Run(
        [&] {
            PageBack(&boxes);
            old = TestHostFile_Read(user);
        },
        [&] { EXPECT_TRUE(FeelPageStart_Move(dc_, 5, 0)); },
        [&] {
            EXPECT_EQ(TestHostFile_Read(user) == old, true);
            for (const char* key : kPageKeys) EXPECT_EQ(Setting(key), Stored(key)) << key;
            PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
            Run(200);
            EXPECT_EQ(FaultSaid_Count(boxes, "[提示]学习记录没有保存"), 1u);
        });
    EXPECT_GT(loads, 0);
}

// A page move whose commit meets a disk that keeps failing from one of its
// last points on (the data sync, the mark, its sync, the journal's
// removal): at the next opening both positions are as the file holds them,
// old or new, the screen reads them so, and the learner was told they were
// not saved exactly when the file holds the old ones.
TEST_F(FeelPageTest, APageMoveOnADiskThatKeepsFailingIsSaidAsTheFileEnds) {
    PagesOpen();
    const std::string user = TestProgram_Path("User", APP_USER_FILE);
    ASSERT_TRUE(FeelPageStart_Move(dc_, 0, 0));
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_TRUE(FeelPageStart_Move(dc_, 5, 0));
    size_t boxes = 0;
    FaultBroken_Run(
        user,
        [&] { PageBack(&boxes); }, [&] { EXPECT_TRUE(FeelPageStart_Move(dc_, 5, 0)); },
        [&] {
            PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
            Run(200);
            for (const char* key : kPageKeys) {
                const std::string shown = Setting(key), kept = Stored(key);
                EXPECT_TRUE(kept == "0" || kept == "5") << key << " " << kept;
                EXPECT_EQ(shown, kept) << key;
            }
            const bool saved = Stored(kPageKeys[0]) == "5";
            EXPECT_EQ(Stored(kPageKeys[1]), Stored(kPageKeys[0])) << "both positions in one commit";
            EXPECT_EQ(FaultSaid_Count(boxes, "[提示]学习记录没有保存"), saved ? 0u : 1u);
            EXPECT_FALSE(TestHostFile_Exists(user + ".journal"));
        });
}


// A page move that makes the new page's last whole sentence current, a
// read of the library by its layout failing (the Sent table's header, then
// the page's run of records): the current sentence stays where it was,
// the personal file keeps both positions as they were, and the learner is
// told once, naming the library, that it could not be read.
TEST_F(FeelPageTest, APageMoveWhoseLibraryReadFailsStoresNothingAndIsSaidOnce) {
    PagesOpen();
    const std::string user = TestProgram_Path("User", APP_USER_FILE);
    size_t boxes = 0;
    PageBack(&boxes);
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_TRUE(FeelPageStart_Move(dc_, 5, 1));
    ASSERT_EQ(Stored(kPageKeys[1]), "9");  // the new page's last whole sentence
    const struct {
        const char* what;
        int read;  // of the move's plain reads
    } kReads[] = {{"the Sent table's header", 1}, {"the page's run of Sent records", 2}};
    for (const auto& c : kReads) {
        SCOPED_TRACE(c.what);
        PageBack(&boxes);
        const std::string old = TestHostFile_Read(user);
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        BaseFileFault_TestRead(BASE_READ_PLAIN, c.read);
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        EXPECT_TRUE(FeelPageStart_Move(dc_, 5, 1));
        const char* path = "";
        ASSERT_TRUE(BaseFileFault_TestReadPath(BASE_READ_PLAIN, c.read, &path));
        EXPECT_EQ(path, Library());
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        Run(200);
        EXPECT_EQ(gScreenSentCurr, 0);
        EXPECT_EQ(TestHostFile_Read(user) == old, true);
        for (const char* key : kPageKeys) EXPECT_EQ(Setting(key), "0") << key;
        EXPECT_EQ(FaultSaid_Count(boxes, "[提示]句库读不出来"), 1u);
        EXPECT_EQ(PlatBoxRecords_Get().size(), boxes + 1) << "one box in all";
        EXPECT_EQ(PlatBoxRecords_Get().back().text,
                  "句库 \\Sentence\\" APP_LIBRARY " 读不出来（读盘时出错，或被别的程序占用），这一页没能显示完整。"
                  "刚才的翻页没有记录，学习位置保持原样。");
    }
}
