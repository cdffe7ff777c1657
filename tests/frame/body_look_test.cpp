// The chosen library replaced, cut to half or removed by another program
// while screen 3, 4 or 5 runs on it: the next action ends the run. Nothing
// more is stored, the box says so once, the home page is back, and the next
// entry opens the library now in place (a cut or removed one is refused as
// a start refuses it). Screen 2's rows are tests/dictation/veer_swap_test.cpp's;
// a cut under screens 4 and 5 is tests/summary/mass_cut_test.cpp's and
// tests/maintenance/keep_cut_test.cpp's (every file of the folder kept).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/ui/list_scroll.h"
#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "frame/host_home.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "library/gnaw_sing.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "records/loon_diet.h"
#include "records/loon_rush.h"
#include "records/loon_study.h"
#include "records/loon_yard.h"
#include "screens/summary/mass_shell.h"
#include "tests/app/app_fixture.h"

namespace {

enum { kReplaced, kCut, kRemoved };

// The home page's row of each screen, and an action of its run that stores
// in the learner's settings each time (the position, or a switch).
struct LookScreen {
    const char* name;
    int row, screen;
    int key;   // 0: the switch
    int push;  // the switch clicked when key is 0
};

const LookScreen kReading = {"读来读去", 2, 3, VK_NEXT, 0};
const LookScreen kSummary = {"单词汇总", 3, 4, 0, MASS_PUSH_SENT_VOICE};
const LookScreen kKeep = {"句库制作", 4, 5, VK_DOWN, 0};

#define LOOK_CONFIG_RECORD_LEN 61

// Screen 4's word summary of a library without word records.
const char* const kNoWords = "[提示]在汇总范围内未找单词|请检查汇总范围及词义准备。";

class BodyLookTest : public AppTest {
protected:
    std::vector<std::string> BoxesFrom(size_t from) {
        std::vector<std::string> boxes;
        const auto& shown = PlatBoxRecords_Get();
        for (size_t i = from; i < shown.size(); i++) boxes.push_back(shown[i].title + "|" + shown[i].text);
        return boxes;
    }
    void Open(int row) {
        PlatHeadless_Click(wnd_, 50, 220 + 42 * row, false);
        PlatHeadless_Pump();
    }
    void Act(const LookScreen& s) {
        if (s.key != 0) {
            PlatHeadless_PressKey(s.key);
        } else {
            const InclusiveRect& r = gScreenPush[s.push].Rect;
            PlatHeadless_Click(wnd_, (r.left + r.right) / 2, (r.top + r.bottom) / 2, false);
        }
        PlatHeadless_Pump();
    }
    std::vector<std::string> Settings() { return Records("Config", LOOK_CONFIG_RECORD_LEN); }
    // The library there changed as the row says; for a replaced one, the
    // key of the library put in place.
    void Change(int change, const std::string& library, std::string* key) {
        if (change == kReplaced) {
            std::string other = AppLibrary_Make("Other.vub", 3, 9, 7);
            ASSERT_FALSE(other.empty());
            char found[LOON_KEY_LEN + 1] = "";
            ASSERT_TRUE(GnawGwjmOpusGust_Read(other.c_str(), found));
            *key = found;
            ASSERT_EQ(rename(TestHost_Path(other).c_str(), TestHost_Path(library).c_str()), 0);
        } else if (change == kCut) {
            const std::string bytes = TestHostFile_Read(library);
            ASSERT_TRUE(TestHostFile_Write(library, bytes.substr(0, bytes.size() / 2)));
        } else {
            ASSERT_EQ(remove(TestHost_Path(library).c_str()), 0);
        }
    }
    void Close() {
        DestroyWindow(wnd_);
        PlatHeadless_Pump();
        int code = -1;
        PlatHeadless_QuitTaken(&code);
        wnd_ = nullptr;
    }
    HWND wnd_ = nullptr;
};

// Per row: an action of the run stores its setting; the library changes;
// the same action then ends the run, stores nothing (the setting, the
// records of the library gone and the day's log stay as they were; the
// personal file is unchanged but for the records of a library put in
// place, made as choosing it makes them), says so once and shows the home
// page with the library now in place or none; the next entry opens that
// library, or refuses it as any start does.
TEST_F(BodyLookTest, ALibraryChangedUnderAScreenEndsItsRunStoringNothingMore) {
    const struct {
        const char* what;
        const LookScreen& screen;
        int change;
    } kRows[] = {
        {"replaced", kReading, kReplaced}, {"cut to half", kReading, kCut}, {"removed", kReading, kRemoved},
        {"replaced", kSummary, kReplaced}, {"removed", kSummary, kRemoved},
        {"replaced", kKeep, kReplaced},    {"removed", kKeep, kRemoved},
    };
    const char* const kBox[][2] = {
        {"[提示]句库已被替换", "已被换成另一个句库"},
        {"[提示]句库已损坏", "已被截短或损坏"},
        {"[提示]句库不见了", "已被删除或移走"},
    };
    const std::string library = TestProgram_Path("Sentence", APP_LIBRARY);
    const std::string user = TestProgram_Path("User", APP_USER_FILE);
    const std::string bytes = TestHostFile_Read(library), userBytes = TestHostFile_Read(user);
    for (const auto& c : kRows) {
        const LookScreen& s = c.screen;
        SCOPED_TRACE(std::string(s.name) + ", " + c.what);
        PlatScript_Reset();
        ASSERT_TRUE(TestHostFile_Write(library, bytes));
        ASSERT_TRUE(TestHostFile_Write(user, userBytes));
        wnd_ = AppQiv_Start();
        ASSERT_NE(wnd_, nullptr);
        Open(s.row);
        ASSERT_EQ(gHostCurrScreen, s.screen);
        const std::vector<std::string> settings = Settings();
        ASSERT_FALSE(settings.empty());
        Act(s);
        ASSERT_NE(Settings(), settings) << "the action stores a setting";
        const std::vector<std::string> stored = Settings();
        const std::string userStored = TestHostFile_Read(user);
        const std::vector<std::string> yard = Records("Yard", LOON_YARD_RECORD_LEN),
                                       rush = Records("Rush", LOON_RUSH_RECORD_LEN),
                                       diet = Records("Diet", LOON_DIET_RECORD_LEN);
        std::string key;
        Change(c.change, library, &key);
        const size_t from = PlatBoxRecords_Get().size();
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        Act(s);
        EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
        PlatHeadless_Click(wnd_, 400, 300, false);  // one more action: no other box
        PlatHeadless_Pump();
        EXPECT_EQ(BoxesFrom(from), std::vector<std::string>{std::string(kBox[c.change][0]) +
                                                            "|句库 \\Sentence\\" APP_LIBRARY " " + kBox[c.change][1] +
                                                            "。本次“" + s.name + "”在这之后的结果都没有记录。"});
        EXPECT_EQ(Settings(), stored) << "the action after the change stored nothing";
        EXPECT_EQ(Records("Diet", LOON_DIET_RECORD_LEN), diet) << "the day's log holds nothing more";
        const std::vector<std::string> yardNow = Records("Yard", LOON_YARD_RECORD_LEN),
                                       rushNow = Records("Rush", LOON_RUSH_RECORD_LEN);
        const size_t made = c.change == kReplaced;
        ASSERT_EQ(yardNow.size(), yard.size() + made) << "records of the library now in place alone";
        ASSERT_EQ(rushNow.size(), rush.size() + made);
        EXPECT_EQ(std::vector<std::string>(yardNow.begin(), yardNow.begin() + yard.size()), yard);
        EXPECT_EQ(std::vector<std::string>(rushNow.begin(), rushNow.begin() + rush.size()), rush);
        if (made) {
            EXPECT_EQ(yardNow.back().substr(1, LOON_KEY_LEN), key) << "the records are the new library's own";
        } else {
            EXPECT_EQ(TestHostFile_Read(user), userStored) << "the personal file as the run left it";
        }
        HDC dc = GetDC(wnd_);
        EXPECT_EQ(HostBookFaceHead_Paint(dc), c.change == kReplaced) << "the home page shows the library now in place";
        ReleaseDC(wnd_, dc);
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        const size_t next = PlatBoxRecords_Get().size();
        Open(s.row);  // the next entry
        if (c.change == kReplaced) {
            EXPECT_EQ(gHostCurrScreen, s.screen);
            if (s.screen == 4) {
                EXPECT_EQ(BoxesFrom(next), std::vector<std::string>{kNoWords}) << "the library now in place has none";
            } else {
                EXPECT_EQ(BoxesFrom(next), std::vector<std::string>{});
                EXPECT_EQ(gListOneCount, 7) << "the sentences of the library now in place";
            }
        } else {
            EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
            EXPECT_FALSE(BoxesFrom(next).empty()) << "refused as a start refuses it";
        }
        Close();
    }
}

// The chosen library changed with its key kept: another edition of the
// same lesson (the same volume and lesson, nine sentences of its own)
// renamed over it, or its file written again in place by another program.
// Each is a change of the library: the next action ends the run, the box
// says which it was, and nothing of the personal file moves.
TEST_F(BodyLookTest, ALibraryChangedWithItsKeyKeptEndsTheRunStoringNothing) {
    enum { kEdition, kRewritten };
    const struct {
        const char* what;
        const LookScreen& screen;
        int change;
    } kRows[] = {
        {"another edition", kReading, kEdition}, {"rewritten", kReading, kRewritten},
        {"another edition", kSummary, kEdition}, {"rewritten", kSummary, kRewritten},
        {"another edition", kKeep, kEdition},    {"rewritten", kKeep, kRewritten},
    };
    const char* const kBox[][2] = {{"[提示]句库已被替换", "已被换成另一个句库"},
                                   {"[提示]句库已被改动", "已被别的程序改写"}};
    const std::string library = TestProgram_Path("Sentence", APP_LIBRARY);
    const std::string user = TestProgram_Path("User", APP_USER_FILE);
    const std::string bytes = TestHostFile_Read(library), userBytes = TestHostFile_Read(user);
    char key[LOON_KEY_LEN + 1] = "";
    ASSERT_TRUE(GnawGwjmOpusGust_Read(library.c_str(), key));
    for (const auto& c : kRows) {
        const LookScreen& s = c.screen;
        SCOPED_TRACE(std::string(s.name) + ", " + c.what);
        PlatScript_Reset();
        ASSERT_TRUE(TestHostFile_Write(library, bytes));
        ASSERT_TRUE(TestHostFile_Write(user, userBytes));
        wnd_ = AppQiv_Start();
        ASSERT_NE(wnd_, nullptr);
        if (s.screen == 4) PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);  // its library has no words
        Open(s.row);
        ASSERT_EQ(gHostCurrScreen, s.screen);
        Act(s);
        const auto stored = Stored();
        if (c.change == kEdition) {
            const std::string other = AppLibrary_Make("Other.vub", 1, 1, 9);
            ASSERT_FALSE(other.empty());
            char otherKey[LOON_KEY_LEN + 1] = "";
            ASSERT_TRUE(GnawGwjmOpusGust_Read(other.c_str(), otherKey));
            ASSERT_STREQ(otherKey, key) << "the same lesson";
            ASSERT_EQ(rename(TestHost_Path(other).c_str(), TestHost_Path(library).c_str()), 0);
        } else {
            ASSERT_TRUE(TestHostFile_Write(library, TestHostFile_Read(library)));
        }
        const size_t from = PlatBoxRecords_Get().size();
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        Act(s);
        EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
        EXPECT_EQ(BoxesFrom(from), std::vector<std::string>{std::string(kBox[c.change][0]) +
                                                            "|句库 \\Sentence\\" APP_LIBRARY " " + kBox[c.change][1] +
                                                            "。本次“" + s.name + "”在这之后的结果都没有记录。"});
        EXPECT_EQ(Stored(), stored) << "nothing stored after the change";
        Close();
    }
}

// A change of the library's mode, or a second name linked to it and taken
// away, leaves the library as it was: the run goes on, its actions stored.
TEST_F(BodyLookTest, AModeOrLinkChangeOfTheLibraryEndsNoRun) {
    const std::string library = TestProgram_Path("Sentence", APP_LIBRARY);
    const std::string host = TestHost_Path(library), second = TestHost_Path(TestProgram_Path("Sentence", "Second"));
    const struct {
        const char* what;
        int (*change)(const std::string& host, const std::string& second);
    } kChanges[] = {
        {"chmod", [](const std::string& h, const std::string&) { return chmod(h.c_str(), 0600); }},
        {"chmod back", [](const std::string& h, const std::string&) { return chmod(h.c_str(), 0644); }},
        {"linked", [](const std::string& h, const std::string& l) { return link(h.c_str(), l.c_str()); }},
        {"unlinked", [](const std::string&, const std::string& l) { return unlink(l.c_str()); }},
    };
    for (const LookScreen* s : {&kReading, &kSummary, &kKeep}) {
        SCOPED_TRACE(s->name);
        PlatScript_Reset();
        wnd_ = AppQiv_Start();
        ASSERT_NE(wnd_, nullptr);
        if (s->screen == 4) PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);  // its library has no words
        Open(s->row);
        ASSERT_EQ(gHostCurrScreen, s->screen);
        const size_t from = PlatBoxRecords_Get().size();
        for (const auto& c : kChanges) {
            SCOPED_TRACE(c.what);
            ASSERT_EQ(c.change(host, second), 0);
            const std::vector<std::string> settings = Settings();
            Act(*s);
            EXPECT_EQ(gHostCurrScreen, s->screen);
            EXPECT_NE(Settings(), settings) << "the action stored";
            if (s->key != 0) Act({s->name, s->row, s->screen, VK_HOME, 0});  // back for the next
        }
        EXPECT_EQ(BoxesFrom(from), std::vector<std::string>{});
        Close();
    }
}

}  // namespace
