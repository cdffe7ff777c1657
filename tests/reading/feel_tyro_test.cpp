// The personal new-word list: adding from the word pop-up, its rows, the
// export file byte for byte with its notice, deleting with Ctrl+D after the
// question, the same word twice in a sentence, and scrolling.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_word.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/dictation/veer_temp.h"
#include "screens/reading/feel_push.h"
#include "screens/reading/feel_shell.h"
#include "screens/reading/feel_spot.h"
#include "screens/reading/feel_tyro.h"
#include "platform/win_text.h"
#include "tests/core/small_disk.h"
#include "tests/reading/feel_wins_fixture.h"

namespace {

// Drives the reading screen with clicks and keys and checks that a word's new-word flag agrees in
// three places: the library's Word record, the spot on the page and the temporary list table.
// SetUp stores the sentences and word records, and a test that needs other records writes them
// before it opens the screen. Add goes through the pop-up; LibraryMark, SpotMark and Entries then
// read the three places back. Answers to message boxes are queued before the click or key that
// raises them.
class FeelTyroTest : public FeelWinsTest {
protected:
    void SetUp() override {
        FeelWinsTest::SetUp();
        // Sentence 2 holds "the" twice.
        ASSERT_TRUE(Sentences({{"Hello world.", "你好，世界。"},
                               {"Put the cup on the table.", "把杯子放在桌上。"},
                               {"It is a fine day.", "天气很好。"}}));
        // Sentence and place count from 0, and the sixth value is the new-word flag: with 'N'
        // throughout, the list starts empty. The two records of "the" differ in meaning, so a
        // mix-up of their places shows.
        ASSERT_TRUE(Words({{0, 0, "hello", "he'lou", "你好", 'N', 'N'},
                           {0, 1, "world", "w3:ld", "世界", 'N', 'N'},
                           {1, 1, "the", "", "这个", 'N', 'N'},
                           {1, 4, "the", "", "那张", 'N', 'N'},
                           {1, 5, "table", "teibl", "桌子", 'N', 'N'}}));
    }
    void TearDown() override {
        SmallDisk_UnmountAll();
        FeelWinsTest::TearDown();
    }
    // Spot records are fixed-width text, and std::stoi skips the padding, so "   1" reads as 1.
    // '?' means that the page has no such spot, which a blank mark does not.
    char SpotMark(int sentence, int place) {
        for (const std::string& s : Spots()) {
            if (std::stoi(s.substr(FEEL_SPOT_JS, 4)) == sentence && std::stoi(s.substr(FEEL_SPOT_CS, 2)) == place)
                return s[FEEL_SPOT_SC];
        }
        return '?';
    }
    // The word's pop-up, then its add button.
    void Add(int sentence, int place) {
        Current(sentence);
        POINT p = SpotAt(sentence, place);
        ASSERT_GE(p.x, 0);
        Click(p.x, p.y);
        ASSERT_TRUE(gFeelPopShown);
        const InclusiveRect& r = gScreenPush[FEEL_PUSH_POP_TYRO].Rect;
        ASSERT_EQ(gScreenPush[FEEL_PUSH_POP_TYRO].Enabled, 1);
        Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // The library's new-word flag of a word record.
    char LibraryMark(int sentence, int place) {
        std::string path = Library();
        DWORD count = 0;
        GnawReadRec_Num(path.c_str(), "Word", &count);
        // Records are numbered from 1. A read overwrites the gGnawWord globals, so the flag is
        // taken from them before the next record is read.
        for (DWORD n = 1; n <= count; n++) {
            if (GnawReadOne_Word(path.c_str(), (int)n) && gGnawWordSentNumber == sentence && gGnawWordPlace == place)
                return gGnawWordIsNew ? 'Y' : 'N';
        }
        return '?';
    }
    // The list's entries as "word|phonetic|meaning|sentence|position".
    std::vector<std::string> Entries() {
        std::vector<std::string> out;
        VeerTable table;
        if (!VeerTemp_Open(FEEL_TYRO_NAME, 0, FEEL_TYRO_RECORD_LEN, &table)) return out;
        for (DWORD i = 0; i < table.count; i++) {
            // The fields need separate buffers: the operands of the chained + may be evaluated in
            // another order, and a shared buffer could be overwritten before its text is copied.
            // 41 bytes hold the widest field and a closing zero.
            char record[FEEL_TYRO_RECORD_LEN + 1], a[41], b[41], c[41];
            VeerTempRecord_Read(&table, i, record);
            out.push_back(std::string(VeerTempField_Take(record, FEEL_TYRO_DC, 30, a)) + "|" +
                          VeerTempField_Take(record, FEEL_TYRO_YB, 30, b) + "|" +
                          VeerTempField_Take(record, FEEL_TYRO_CY, 40, c) + "|" +
                          std::to_string(VeerTempField_Number(record, FEEL_TYRO_JS, 4)) + "|" +
                          std::to_string(VeerTempField_Number(record, FEEL_TYRO_CS, 2)));
        }
        VeerTemp_Close(&table);
        return out;
    }
};

}  // namespace

TEST_F(FeelTyroTest, AddButtonMarksTheWordNewAndListsIt) {
    ASSERT_TRUE(OpenScreen());
    EXPECT_EQ(gListTwoCount, 0);
    Add(0, 1);
    EXPECT_EQ(LibraryMark(0, 1), 'Y');
    EXPECT_EQ(LibraryMark(0, 0), 'N');
    EXPECT_EQ(SpotMark(0, 1), 'Y');
    EXPECT_EQ(Entries(), std::vector<std::string>{"world|w3:ld|世界|0|1"});
    EXPECT_EQ(gListTwoCount, 1);
    EXPECT_EQ(gListTwoCurr, 0);
    EXPECT_EQ(gScreenPush[FEEL_PUSH_POP_TYRO].Enabled, 0);  // it is in the list now
    // The word shows in the new-word red on the page, the row in green.
    EXPECT_TRUE(Shows(FEEL_PAGE_X + 38, 120, FEEL_PAGE_X + 300, 150, RGB(156, 0, 0)));
    EXPECT_TRUE(Shows(160, 476, 200, 491, RGB(192, 220, 192)));
}

TEST_F(FeelTyroTest, SameWordTwiceInASentenceIsToldApartByItsPosition) {
    ASSERT_TRUE(OpenScreen());
    // Places count from 0: Put 0, the 1, cup 2, on 3, the 4. A search by spelling alone would stop
    // at place 1 and list 这个 instead of 那张.
    Add(1, 4);
    EXPECT_EQ(LibraryMark(1, 4), 'Y');
    EXPECT_EQ(LibraryMark(1, 1), 'N');
    EXPECT_EQ(Entries(), std::vector<std::string>{"the||那张|1|4"});
    // A spot that was never flagged holds a blank, although its Word record says 'N'. The page
    // shows 'N' after a flag was cleared, as the deletion test checks.
    EXPECT_EQ(SpotMark(1, 1), ' ');
    EXPECT_EQ(SpotMark(1, 4), 'Y');
}

TEST_F(FeelTyroTest, ExportWritesTheListFileByteForByteOpensItAndShowsTheNotice) {
    ASSERT_TRUE(OpenScreen());
    Add(0, 1);
    Add(1, 5);
    std::string path = Library();
    char kind[64] = "", west[128] = "", east[128] = "";
    int volume = 0, lesson = 0;
    // The expected head is composed from what the library itself stores, so it follows the
    // fixture's titles and numbers.
    GnawGwjmBasePara_Read(path.c_str(), "分类", kind);
    GnawGwjmBasePara_Read(path.c_str(), "英文标题", west);
    GnawGwjmBasePara_Read(path.c_str(), "中文标题", east);
    GnawSingOpus_Read(path.c_str(), &volume);
    GnawSingGust_Read(path.c_str(), &lesson);
    char output[MAX_PATH], line[256];
    LinkCurr_Dir(output, "\\User\\", "Temp.txt");
    std::string expected = "●Orvanta生词文本\r\n\r\n书名：" + std::string(kind) + "\r\n";
    snprintf(line, sizeof line, "句库：%s（%03d辑第%d课）\r\n", APP_LIBRARY, volume, lesson);
    expected += line;
    expected += "标题：" + std::string(west) + "\r\n　　　" + east + "\r\n输出：" + output + "\r\n\r\n";
    expected += "   1. world                         世界\r\n";
    expected += "   2. table                         桌子\r\n\r\n";
    int viewers = PlatHeadless_ViewerCount();
    Click(430, 464);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("User", "Temp.txt")), expected);
    EXPECT_EQ(PlatHeadless_ViewerCount(), viewers + 1);
    EXPECT_EQ(Sounds().back(), "VubCard.wav");
    EXPECT_TRUE(gScreenNotice.shown);
    Png("tyro_list.png");
    // The two runs add up: the notice still stands after 2900 and is gone after 3100, so its time
    // ends in between.
    Run(2900);
    EXPECT_TRUE(gScreenNotice.shown);
    Run(200);
    EXPECT_FALSE(gScreenNotice.shown);
    EXPECT_EQ(gScreenPush[FEEL_PUSH_EXPORT].On, 0);
}

TEST_F(FeelTyroTest, CtrlDAsksAndYesClearsTheFlag) {
    ASSERT_TRUE(OpenScreen());
    Add(0, 1);
    Add(0, 0);
    ASSERT_EQ(gListTwoCount, 2);
    ASSERT_EQ(gListTwoCurr, 0);  // "hello" comes first in the library's order
    // The answer has to be waiting when the key raises the modal box. IDNO must leave the flag at
    // 'Y' and the entry current, so that the second 'D', with Control still down, asks about the
    // same word.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDNO);
    PlatHeadless_Key(VK_CONTROL, true);
    Press('D');
    EXPECT_EQ(LibraryMark(0, 0), 'Y');
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDYES);
    Press('D');
    PlatHeadless_Key(VK_CONTROL, false);
    PlatHeadless_Pump();
    const std::vector<PlatBoxRecord>& boxes = PlatBoxRecords_Get();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes.back().title, "[提示]删除生词警告信息");
    EXPECT_EQ(boxes.back().text, "真的要删掉生词\"hello\"？");
    EXPECT_EQ(LibraryMark(0, 0), 'N');
    EXPECT_EQ(SpotMark(0, 0), 'N');
    EXPECT_EQ(Entries(), std::vector<std::string>{"world|w3:ld|世界|0|1"});
    // No neighbour inherits the selection: -1 means no current entry, which the next step relies
    // on.
    EXPECT_EQ(gListTwoCurr, -1);
    // Without a current entry Ctrl+D asks nothing.
    size_t asked = PlatBoxRecords_Get().size();
    PlatHeadless_Key(VK_CONTROL, true);
    Press('D');
    PlatHeadless_Key(VK_CONTROL, false);
    EXPECT_EQ(PlatBoxRecords_Get().size(), asked);
}

TEST_F(FeelTyroTest, ScrollingStopsWithTheLastWordAtTheTop) {
    // Flagged 'Y' beforehand, these words are listed as soon as the screen opens. The sentence has
    // five words, places 0 to 4, yet the record at place 5 counts as the sixth entry.
    ASSERT_TRUE(Words({{2, 0, "it", "", "它", 'Y', 'N'},
                       {2, 1, "is", "", "是", 'Y', 'N'},
                       {2, 2, "a", "", "一", 'Y', 'N'},
                       {2, 3, "fine", "", "好", 'Y', 'N'},
                       {2, 4, "day", "", "天", 'Y', 'N'},
                       {2, 5, "x", "", "叉", 'Y', 'N'}}));
    ASSERT_TRUE(OpenScreen());
    ASSERT_EQ(gListTwoCount, 6);
    // With six entries the highest possible top is 5, the index of the last one, so eight steps
    // down must run into the limit.
    for (int i = 0; i < 8; i++) SendMessageA(wnd_, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), (LPARAM)gListTwoBar);
    PlatHeadless_Pump();
    EXPECT_EQ(gListTwoTop, 5);
    EXPECT_EQ(GetScrollPos(gListTwoBar, SB_CTL), 5);
    // A page is four rows here: 5 - 4 = 1, a full step that is not cut off at 0.
    SendMessageA(wnd_, WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), (LPARAM)gListTwoBar);
    EXPECT_EQ(gListTwoTop, 1);
}

// An export no viewer shows says where the file and its UTF-8 copy are:
// with no viewer at once, with a viewer that fails right after its start
// at the next timer steps. The copy stands beside the file, where the
// exit's clean-up of "\Temp\" leaves it.
TEST_F(FeelTyroTest, WithoutAViewerTheExportSaysWhereTheFileIsAndKeepsItsUtf8Copy) {
    const struct {
        const char* what;
        bool failing;  // a viewer that exists and ends with status 4, else none
        const char* cause;
    } rows[] = {
        {"no viewer", false, "没有找到能打开文本的程序。"},
        {"a failing viewer", true, "打开文本的程序没能打开它。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // gtest has already run SetUp, so a row closes that state and starts anew; otherwise the
        // second row would find its word already listed. The last row's state is left to gtest's
        // own TearDown.
        TearDown();
        SetUp();
        ASSERT_TRUE(OpenScreen());
        Add(0, 1);
        if (row.failing) {
            // The viewer does start, so it is counted below, and its end after 300 falls within
            // the run of 400 that precedes the box count.
            PlatHeadless_ViewerEnds(300, 4);
        } else {
            PlatHeadless_ViewerNone(true);  // a host without a desktop
        }
        size_t boxes = PlatBoxRecords_Get().size();
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        Click(430, 464);
        EXPECT_EQ(PlatHeadless_ViewerCount(), row.failing ? 1 : 0);
        PlatHeadless_Run(400);
        ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
        const PlatBoxRecord& box = PlatBoxRecords_Get().back();
        EXPECT_EQ(box.title, "[提示]文本没能打开");
        // Searching backwards from position 0 can match at the very beginning alone, so this tests
        // that the text starts with the cause.
        EXPECT_EQ(box.text.rfind(row.cause, 0), 0u) << box.text;
        std::string file = TestHost_Path(TestProgram_Path("User", "Temp.txt"));
        EXPECT_NE(box.text.find(PlatUtf8_ToGb(file)), std::string::npos) << box.text;
        std::string copy = TestHost_Path(TestProgram_Path("User", "Temp-UTF8.txt"));
        EXPECT_NE(box.text.find(PlatUtf8_ToGb(copy)), std::string::npos) << box.text;
        EXPECT_EQ(TestHostFile_Read(TestProgram_Path("User", "Temp-UTF8.txt")),
                  PlatGbk_ToUtf8(TestHostFile_Read(TestProgram_Path("User", "Temp.txt"))));
        PlatHeadless_Run(4000);
        EXPECT_EQ(PlatBoxRecords_Get().size(), boxes + 1);  // said once
    }
}

TEST_F(FeelTyroTest, AFlagThatAReadOnlyLibraryRefusesIsSaidAndTheListKeepsToTheLibrary) {
    ASSERT_TRUE(OpenScreen());
    Add(0, 0);
    const std::vector<std::string> listed = {"hello|he'lou|你好|0|0"};
    ASSERT_EQ(Entries(), listed);
    if (!ReadOnly_Mount(dir_.host + "/Sentence")) GTEST_SKIP() << "mounting is not permitted here";
    // Taken after "hello" was flagged, so the comparison at the end covers just the two refused
    // changes.
    std::map<std::string, std::string> before = FolderBytes_Read(dir_.host + "/Sentence");
    size_t boxes = PlatBoxRecords_Get().size();
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    Add(0, 1);
    ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
    EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]生词标记没有保存");
    EXPECT_EQ(Entries(), listed);
    // Removing: the question, then the refusal; the word stays listed.
    Click(200, 474 + 9);  // the first row
    ASSERT_EQ(gListTwoCurr, 0);
    // The answers are used in the order of the boxes: yes to the question, OK to the refusal. With
    // the box from Add that makes boxes + 3.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDYES);
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    PlatHeadless_Key(VK_CONTROL, true);
    Press('D');
    PlatHeadless_Key(VK_CONTROL, false);
    ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 3);
    EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]生词标记没有保存");
    EXPECT_EQ(Entries(), listed);
    // The page must keep its mark as well: if it changed before the write was known to fail, it
    // would disagree with the library.
    EXPECT_EQ(SpotMark(0, 0), 'Y');
    EXPECT_EQ(FolderBytes_Read(dir_.host + "/Sentence"), before);
}
