// The library under maintenance cut short while the screen is open: the
// first action ends the screen's run and writes nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/ui/list_scroll.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "library/gnaw_file.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/dupe_window.h"
#include "screens/maintenance/keep_shell.h"
#include "tests/core/small_disk.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

// The folder's files but the screen's working tables ("Temp/").
std::map<std::string, std::string> Kept(const std::string& host) {
    std::map<std::string, std::string> files = FolderBytes_Read(host);
    for (auto i = files.begin(); i != files.end();) i = i->first.rfind("Temp/", 0) == 0 ? files.erase(i) : ++i;
    return files;
}

// The names of the files whose bytes differ or that only one side holds.
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : before) {
        auto found = after.find(name);
        if (found == after.end() || found->second != bytes) names.push_back(name);
    }
    for (const auto& [name, bytes] : after)
        if (before.count(name) == 0) names.push_back(name);
    return names;
}

class KeepCutTest : public KeepTest {
protected:
    // The titles of the boxes shown from the one numbered from.
    static std::vector<std::string> Titles(size_t from) {
        std::vector<std::string> titles;
        for (size_t i = from; i < PlatBoxRecords_Get().size(); i++) titles.push_back(PlatBoxRecords_Get()[i].title);
        return titles;
    }
    // Cut inside its container, its headers whole.
    void Cut() {
        const std::string bytes = TestHostFile_Read(Library());
        ASSERT_GT(bytes.size(), GNAW_FILE_SIZE / 2);
        ASSERT_TRUE(TestHostFile_Write(Library(), bytes.substr(0, GNAW_FILE_SIZE / 2)));
    }
};

// Cut while the screen is open, the first action, whichever it is, ends
// the run: said once, the home page back, nothing written (the screen's own
// tables go with its end) and no window opened.
TEST_F(KeepCutTest, TheFirstActionAfterALibraryIsCutEndsTheRun) {
    const struct {
        const char* name;
        int button;  // -1: the key
        int key;
    } kActions[] = {
        {"清理语音", KEEP_PUSH_MENU_TIDY, 0}, {"置入文本", KEEP_PUSH_MENU_POUR, 0},
        {"编辑句子", KEEP_PUSH_MENU_EDIT, 0}, {"单词语音", KEEP_PUSH_MENU_TONE, 0},
        {"磁带", KEEP_PUSH_TAPE, 0},         {"下一句", -1, VK_DOWN},
    };
    const std::string chosen = TestProgram_Path("Sentence", APP_LIBRARY), bytes = TestHostFile_Read(chosen);
    for (const auto& a : kActions) {
        SCOPED_TRACE(a.name);
        ASSERT_TRUE(TestHostFile_Write(chosen, bytes));
        ASSERT_TRUE(Open());
        Cut();
        const std::map<std::string, std::string> files = Kept(dir_.host);
        const size_t from = PlatBoxRecords_Get().size();
        Answer(IDOK);
        if (a.button >= 0) {
            ASSERT_TRUE(gScreenPush[a.button].Enabled);
            PushClick(a.button);
        } else {
            Press(a.key);
        }
        EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
        const auto& shown = PlatBoxRecords_Get();
        ASSERT_EQ(shown.size(), from + 1);
        EXPECT_EQ(shown[from].title + "|" + shown[from].text,
                  "[提示]句库已损坏|句库 \\Sentence\\" APP_LIBRARY " 已被截短或损坏。本次“句库制作”在这之后的结果都没有记录。");
        EXPECT_EQ(gDupeOpen, 0);
        EXPECT_EQ(Changed(files, Kept(dir_.host)), std::vector<std::string>{}) << "nothing written";
        if (dc_ != nullptr) ReleaseDC(wnd_, dc_);
        dc_ = nullptr;
        DestroyWindow(wnd_);
        PlatHeadless_Pump();
        int code = -1;
        PlatHeadless_QuitTaken(&code);
    }
}

// Cut while the screen is open, a move of the page's scroll bar or the
// tape's next step ends the run in place of the learner's action: said
// once (the bar's by the notice once the bar's message is over), the home
// page back, nothing written, no clip started after the cut.
TEST_F(KeepCutTest, TheScrollBarOrTheTapeAfterALibraryIsCutEndsTheRun) {
    std::vector<KeepSentRow> rows;
    for (int i = 0; i < 30; i++) rows.push_back({"A sentence of the page.", "一句。", 1});
    const struct {
        const char* what;
        bool tape;
    } kRows[] = {{"the page's scroll bar", false}, {"the tape's step", true}};
    for (const auto& r : kRows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        ASSERT_TRUE(Fill(rows, {}));
        ASSERT_TRUE(Open());
        auto act = [&]() {
            if (!r.tape) {
                SendMessageA(wnd_, WM_VSCROLL, SB_LINEDOWN, (LPARAM)gListOneBar);
                PlatHeadless_Pump();
                return;
            }
            const int sentence = gScreenSentCurr;
            for (int t = 0; t < 300 && gHostCurrScreen == 5 && gScreenSentCurr == sentence; t++)
                PlatHeadless_Run(20);
        };
        if (r.tape) {
            PushClick(KEEP_PUSH_TAPE);
            ASSERT_EQ(gTapeOn, 1);
        }
        const int top = gListOneTop, sentence = gScreenSentCurr;
        act();
        ASSERT_EQ(gHostCurrScreen, 5);
        ASSERT_TRUE(r.tape ? gScreenSentCurr != sentence : gListOneTop != top) << "the action moves the page";
        Cut();
        const std::map<std::string, std::string> files = Kept(dir_.host);
        const size_t from = PlatBoxRecords_Get().size();
        const size_t sounds = PlatSoundRequests_Get().size();
        Answer(IDOK);
        act();
        EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
        PlatHeadless_Run(3000);
        EXPECT_EQ(Titles(from), std::vector<std::string>{"[提示]句库已损坏"});
        EXPECT_EQ(Changed(files, Kept(dir_.host)), std::vector<std::string>{}) << "nothing written";
        size_t started = 0;
        for (size_t i = sounds; i < PlatSoundRequests_Get().size(); i++) {
            const PlatSoundRequest& q = PlatSoundRequests_Get()[i];
            started += q.kind == PLAT_SOUND_FILE && q.played;
        }
        EXPECT_EQ(started, 0u) << "no clip started after the cut";
    }
}

// A library cut to half that the picker opens is the run's library as
// found: no action ends the run, and 删除句库, as the damage box advises,
// deletes it. The library shown next is the chosen one, the picker and the
// library list shown next hold it alone, and no other file is written.
TEST_F(KeepCutTest, ALibraryOpenedCutIsDeletedByTheMenuRow) {
    const std::string cut = TestProgram_Path("Sentence", KEEP_OTHER_LIBRARY), bytes = TestHostFile_Read(cut);
    ASSERT_TRUE(TestHostFile_Write(cut, bytes.substr(0, bytes.size() / 2)));
    ASSERT_TRUE(Open());
    ASSERT_NO_FATAL_FAILURE(Other_Pick());
    // An action that reads it is refused by the screen's own look, the
    // damage said first.
    size_t from = PlatBoxRecords_Get().size();
    Answer(IDOK);
    Answer(IDOK);
    Press(VK_DOWN);
    ASSERT_EQ(gHostCurrScreen, 5);
    EXPECT_EQ(Titles(from), (std::vector<std::string>{"[提示]文件已损坏", "[Lexamo]提示信息"}));
    const std::map<std::string, std::string> files = Kept(dir_.host);
    from = PlatBoxRecords_Get().size();
    Answer(IDOK);
    PushClick(KEEP_PUSH_MENU_KILL);
    EXPECT_EQ(gHostCurrScreen, 5);
    EXPECT_EQ(Titles(from), std::vector<std::string>{"[提示]文本和语音都将被删掉"});
    EXPECT_FALSE(TestHostFile_Exists(cut));
    EXPECT_STREQ(gScreenGnawFile, APP_LIBRARY);
    EXPECT_EQ(gListTwoCount, 1);
    EXPECT_EQ(Changed(files, Kept(dir_.host)), std::vector<std::string>{"Sentence/" KEEP_OTHER_LIBRARY})
        << "only the library deleted";
    // The next entry's picker comes from the library list made to agree.
    Press(VK_ESCAPE);
    ASSERT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    Click(50, 220 + 42 * 4);
    ASSERT_EQ(gHostCurrScreen, 5);
    EXPECT_EQ(gListTwoCount, 1);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "VubBook.dat")).find(KEEP_OTHER_LIBRARY), std::string::npos);
}

// A library the picker opens is the run's as the screen opened it: cut
// before the next action, that action ends the run.
TEST_F(KeepCutTest, ALibraryOpenedWholeAndCutBeforeTheNextActionEndsTheRun) {
    ASSERT_TRUE(Open());
    ASSERT_NO_FATAL_FAILURE(Other_Pick());
    Cut();
    const size_t from = PlatBoxRecords_Get().size();
    Answer(IDOK);
    Answer(IDOK);  // for the screen's own refusal, had the run gone on
    Press(VK_DOWN);
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    EXPECT_EQ(Titles(from), std::vector<std::string>{"[提示]句库已损坏"});
}

// The cuts of a library with audio: its size from the whole one's.
struct KeepCut {
    const char* what;
    size_t (*size)(size_t whole);
};

class KeepCutAudioTest : public KeepTest, public ::testing::WithParamInterface<KeepCut> {};

// Cut inside its audio, by one byte (its last clip then reaches the file's
// end) or inside its cover while the screen is open: an in-place title edit
// ends the run, said once, and nothing in the folder changes.
TEST_P(KeepCutAudioTest, AnInPlaceEditOfALibraryCutInsideItsAudioWritesNothing) {
    ASSERT_TRUE(Open());
    const std::string bytes = TestHostFile_Read(Library());
    ASSERT_GT(bytes.size(), (size_t)GNAW_FILE_SIZE + 1000) << "the fixture's clips";
    ASSERT_EQ(GnawWhole_Test(Library().c_str()), 1);
    ASSERT_TRUE(TestHostFile_Write(Library(), bytes.substr(0, GetParam().size(bytes.size()))));
    const std::map<std::string, std::string> files = Kept(dir_.host);
    const size_t from = PlatBoxRecords_Get().size();
    Answer(IDOK);
    Answer(IDOK);
    const InclusiveRect r = gScreenHitRect[0];
    Click(r.left + 3, r.top + 4, true);
    PlatHeadless_TypeText("Never Stored");
    PlatHeadless_Pump();
    Press(VK_RETURN);
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    std::vector<std::string> boxes;
    for (size_t i = from; i < PlatBoxRecords_Get().size(); i++)
        boxes.push_back(PlatBoxRecords_Get()[i].title + "|" + PlatBoxRecords_Get()[i].text);
    EXPECT_EQ(boxes, std::vector<std::string>{"[提示]句库已损坏|句库 \\Sentence\\" APP_LIBRARY
                                              " 已被截短或损坏。本次“句库制作”在这之后的结果都没有记录。"});
    EXPECT_EQ(Changed(files, Kept(dir_.host)), std::vector<std::string>{}) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, KeepCutAudioTest,
    ::testing::Values(KeepCut{"HalfWayThroughItsAudio", [](size_t whole) { return GNAW_FILE_SIZE + (whole - GNAW_FILE_SIZE) / 2; }},
                      KeepCut{"OneByteShort", [](size_t whole) { return whole - 1; }},
                      KeepCut{"InsideItsCover", [](size_t) { return (size_t)GNAW_COVER_AT + 1000; }}),
    [](const ::testing::TestParamInfo<KeepCut>& info) { return std::string(info.param.what); });

// A library the picker opened cut, put back whole by another program: the
// next action ends the run, since what the screen read of the cut file may
// be stale, and the box says the library is whole again; nothing is
// written.
TEST_F(KeepCutTest, ALibraryOpenedCutAndPutBackWholeSaysItIsWholeAgain) {
    const std::string cut = TestProgram_Path("Sentence", KEEP_OTHER_LIBRARY), bytes = TestHostFile_Read(cut);
    ASSERT_TRUE(TestHostFile_Write(cut, bytes.substr(0, bytes.size() / 2)));
    ASSERT_TRUE(Open());
    ASSERT_NO_FATAL_FAILURE(Other_Pick());
    ASSERT_TRUE(TestHostFile_Write(cut, bytes));
    const std::map<std::string, std::string> files = Kept(dir_.host);
    const size_t from = PlatBoxRecords_Get().size();
    Answer(IDOK);
    Press(VK_DOWN);
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    const auto& shown = PlatBoxRecords_Get();
    ASSERT_EQ(shown.size(), from + 1);
    EXPECT_EQ(shown[from].title + "|" + shown[from].text,
              "[提示]句库已复原|句库 \\Sentence\\" KEEP_OTHER_LIBRARY
              " 已复原完好，但本屏先前读到的内容可能已过时。本次“句库制作”在这之后的结果都没有记录。");
    EXPECT_EQ(Changed(files, Kept(dir_.host)), std::vector<std::string>{}) << "nothing written";
}

}  // namespace
