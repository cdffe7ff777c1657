// The chosen library replaced, cut to half or removed by another program
// while screen 3, 4 or 5 runs on it: the next action ends the run. Nothing
// more is stored, the box says so once, the home page is back, and the next
// entry opens the library now in place (a cut or removed one is refused as
// a start refuses it). Screen 2's rows are tests/dictation/veer_swap_test.cpp's;
// a cut under screens 4 and 5 is tests/summary/mass_cut_test.cpp's and
// tests/maintenance/keep_cut_test.cpp's (every file of the folder kept).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/file/base_trans.h"
#include "core/ui/list_scroll.h"
#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "frame/host_home.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sing.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/msg_serial.h"
#include "platform/win.h"
#include "records/loon_diet.h"
#include "records/loon_rush.h"
#include "records/loon_study.h"
#include "records/loon_yard.h"
#include "screens/summary/mass_shell.h"
#include "tests/app/app_fixture.h"
#include "tests/core/fault_sweep.h"
#include "tests/core/stamp_settle.h"

namespace {

enum { kReplaced, kCut, kRemoved, kCopiedOver };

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

// The box of a run whose library another program changed, its key kept,
// on the screen named.
std::string ChangedBox(const char* screen) {
    return std::string("[提示]句库已被改动|句库 \\Sentence\\" APP_LIBRARY " 已被别的程序改动。本次“") + screen +
           "”在这之后的结果都没有记录。";
}

class BodyLookTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        library_ = TestProgram_Path("Sentence", APP_LIBRARY);
        bytes_ = TestHostFile_Read(library_);
        userBytes_ = TestHostFile_Read(TestProgram_Path("User", APP_USER_FILE));
    }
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
    // The library and the personal file put back as the test found them,
    // the program started and the screen opened (screen 4 says first that
    // the library has no words).
    void OpenAfresh(const LookScreen& s) {
        PlatScript_Reset();
        ASSERT_TRUE(TestHostFile_Write(library_, bytes_));
        ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("User", APP_USER_FILE), userBytes_));
        wnd_ = AppQiv_Start();
        ASSERT_NE(wnd_, nullptr);
        if (s.screen == 4) PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        Open(s.row);
        ASSERT_EQ(gHostCurrScreen, s.screen);
    }
    // The library there changed as the row says; for one put in place,
    // the key of the library put there (renamed over it, or its bytes
    // written over the file).
    void Change(int change, const std::string& library, std::string* key) {
        if (change == kReplaced || change == kCopiedOver) {
            std::string other = AppLibrary_Make("Other.vub", 3, 9, 7);
            ASSERT_FALSE(other.empty());
            char found[LOON_KEY_LEN + 1] = "";
            ASSERT_TRUE(GnawGwjmOpusGust_Read(other.c_str(), found));
            *key = found;
            if (change == kReplaced) {
                ASSERT_EQ(rename(TestHost_Path(other).c_str(), TestHost_Path(library).c_str()), 0);
            } else {
                ASSERT_TRUE(TestHostFile_Write(library, TestHostFile_Read(other)));
                ASSERT_EQ(remove(TestHost_Path(other).c_str()), 0);
            }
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
    std::string library_, bytes_, userBytes_;  // the chosen library's path, its bytes and the personal file's as made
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
        {"another lesson copied over it", kReading, kCopiedOver},
        {"replaced", kSummary, kReplaced}, {"removed", kSummary, kRemoved},
        {"another lesson copied over it", kSummary, kCopiedOver},
        {"replaced", kKeep, kReplaced},    {"removed", kKeep, kRemoved},
        {"another lesson copied over it", kKeep, kCopiedOver},
    };
    const char* const kBox[][2] = {
        {"[提示]句库已被替换", "已被换成另一个句库"},
        {"[提示]句库已损坏", "已被截短或损坏"},
        {"[提示]句库不见了", "已被删除或移走"},
        {"[提示]句库已被替换", "已被换成另一个句库"},
    };
    const std::string user = TestProgram_Path("User", APP_USER_FILE);
    for (const auto& c : kRows) {
        const LookScreen& s = c.screen;
        SCOPED_TRACE(std::string(s.name) + ", " + c.what);
        PlatScript_Reset();
        ASSERT_TRUE(TestHostFile_Write(library_, bytes_));
        ASSERT_TRUE(TestHostFile_Write(user, userBytes_));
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
        Change(c.change, library_, &key);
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
        const bool another = c.change == kReplaced || c.change == kCopiedOver;
        const size_t made = another;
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
        EXPECT_EQ(HostBookFaceHead_Paint(dc), another) << "the home page shows the library now in place";
        ReleaseDC(wnd_, dc);
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        const size_t next = PlatBoxRecords_Get().size();
        Open(s.row);  // the next entry
        if (another) {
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
// same lesson (the same volume and lesson, nine sentences of its own) or a
// copy of the same bytes renamed over it, as a backup or sync tool puts it
// back, its file written again in place by another program, or only its
// time moved (a touch). Each is a change of the library: the next action
// ends the run, the box says it was changed (not that another library came)
// and nothing of the personal file moves.
TEST_F(BodyLookTest, ALibraryChangedWithItsKeyKeptEndsTheRunStoringNothing) {
    const std::string host = TestHost_Path(library_), copy = TestProgram_Path("Sentence", "Copy.tmp");
    const struct {
        const char* what;
        void (*change)(const std::string& library, const std::string& host, const std::string& copy);
    } kChanges[] = {
        {"another edition renamed over it",
         [](const std::string&, const std::string& h, const std::string&) {
             const std::string other = AppLibrary_Make("Other.vub", 1, 1, 9);
             ASSERT_FALSE(other.empty());
             ASSERT_EQ(rename(TestHost_Path(other).c_str(), h.c_str()), 0);
         }},
        {"the same bytes renamed over it",
         [](const std::string& l, const std::string& h, const std::string& c) {
             ASSERT_TRUE(TestHostFile_Write(c, TestHostFile_Read(l)));
             ASSERT_EQ(rename(TestHost_Path(c).c_str(), h.c_str()), 0);
         }},
        {"rewritten in place",
         [](const std::string& l, const std::string&, const std::string&) {
             TestFileStamp_Settle(l);
             ASSERT_TRUE(TestHostFile_Write(l, TestHostFile_Read(l)));
         }},
        {"touched",
         [](const std::string& l, const std::string& h, const std::string&) {
             TestFileStamp_Settle(l);
             ASSERT_EQ(utimensat(AT_FDCWD, h.c_str(), nullptr, 0), 0);
         }},
    };
    char key[LOON_KEY_LEN + 1] = "";
    ASSERT_TRUE(GnawGwjmOpusGust_Read(library_.c_str(), key));
    for (const LookScreen* s : {&kReading, &kSummary, &kKeep})
        for (const auto& c : kChanges) {
            SCOPED_TRACE(std::string(s->name) + ", " + c.what);
            ASSERT_NO_FATAL_FAILURE(OpenAfresh(*s));
            Act(*s);
            const auto stored = Stored();
            c.change(library_, host, copy);
            char now[LOON_KEY_LEN + 1] = "";
            ASSERT_TRUE(GnawGwjmOpusGust_Read(library_.c_str(), now));
            ASSERT_STREQ(now, key) << "the same lesson";
            const size_t from = PlatBoxRecords_Get().size();
            PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
            Act(*s);
            EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
            EXPECT_EQ(BoxesFrom(from), std::vector<std::string>{ChangedBox(s->name)});
            EXPECT_EQ(Stored(), stored) << "nothing stored after the change";
            Close();
        }
}

// A change of the library's mode, or a second name linked to it and taken
// away, leaves the library as it was: the run goes on, its actions stored.
TEST_F(BodyLookTest, AModeOrLinkChangeOfTheLibraryEndsNoRun) {
    const std::string host = TestHost_Path(library_), second = TestHost_Path(TestProgram_Path("Sentence", "Second"));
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

// The program's own transaction on the library, as a screen's store makes
// one: nothing written, one byte of the cover changed (the library stays
// whole, its key kept), that byte written as it was, one byte changed and
// the transaction aborted, or a byte added at the end. between (may be
// null) runs inside it, after its writes.
enum { kEmpty, kOneByte, kSameByte, kAborted, kGrown };
const DWORD kLookByteAt = GNAW_COVER_AT + 100;

int OwnTransaction(const std::string& library, int kind, void (*between)(const std::string&)) {
    const char* path = library.c_str();
    if (!BaseFileTrans_Begin(path)) return 0;
    int ok = 1;
    if (kind != kEmpty) {
        HANDLE file = INVALID_HANDLE_VALUE;
        DWORD at = kLookByteAt;
        char byte[2] = "";
        ok = BaseFileOpen_READ_WRITE(path, &file) && (kind != kGrown || BaseGetFile_Size(file, &at)) &&
             (kind == kGrown || BaseFile_Read(file, at, byte, 1));
        if (kind != kSameByte) byte[0] ^= 1;
        ok = ok && BaseFile_Write(file, at, byte, 1);
        if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    }
    if (between != nullptr) between(library);
    if (kind == kAborted) {
        BaseFileTrans_Abort(path);
        return ok;
    }
    return BaseFileTrans_Commit(path) && ok;
}

// Another program writes the library again in place, the same bytes at a
// later time.
void AnotherWriter(const std::string& library) {
    TestFileStamp_Settle(library);
    ASSERT_TRUE(TestHostFile_Write(library, TestHostFile_Read(library)));
}

// The program's own transactions on the library move the look's picture
// only when their commit wrote the file as the picture shows it: another
// program's change after the action's look, before the transaction begins
// or inside one of any kind, ends the run at the next action with the box
// and nothing stored; the same transactions with no other writer end
// nothing, and the action stores.
TEST_F(BodyLookTest, AnotherWritersChangeAroundTheProgramsOwnTransactionEndsTheRun) {
    enum { kNoOther, kBefore, kInside };
    const struct {
        const char* what;
        int kind, other;
    } kRows[] = {
        {"one byte", kOneByte, kNoOther},
        {"the same byte", kSameByte, kNoOther},
        {"empty", kEmpty, kNoOther},
        {"aborted", kAborted, kNoOther},
        {"one byte, another writer before it begins", kOneByte, kBefore},
        {"empty, another writer inside", kEmpty, kInside},
        {"one byte, another writer inside", kOneByte, kInside},
        {"aborted, another writer inside", kAborted, kInside},
        {"the same byte, another writer inside", kSameByte, kInside},
    };
    for (const auto& c : kRows) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(OpenAfresh(kReading));
        Act(kReading);
        Act({kReading.name, kReading.row, kReading.screen, VK_PRIOR, 0});  // back, the action's look
        if (c.other == kBefore) AnotherWriter(library_);
        EXPECT_EQ(OwnTransaction(library_, c.kind, c.other == kInside ? AnotherWriter : nullptr), 1);
        const std::vector<std::string> settings = Settings();
        const size_t from = PlatBoxRecords_Get().size();
        const bool ends = c.other != kNoOther;
        if (ends) PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        Act(kReading);
        if (ends) {
            EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
            EXPECT_EQ(BoxesFrom(from), std::vector<std::string>{ChangedBox(kReading.name)});
            EXPECT_EQ(Settings(), settings) << "nothing stored after the change";
        } else {
            EXPECT_EQ(gHostCurrScreen, kReading.screen);
            EXPECT_EQ(BoxesFrom(from), std::vector<std::string>{});
            EXPECT_NE(Settings(), settings) << "the action stored";
        }
        Close();
    }
}

// A commit of the program's own whose undo failed too (the disk failing
// from a point of its data on) leaves the library written in part and its
// journal beside it. The next action plays the journal back as the
// program's own: no box of a changed library, the file as before the
// commit, the run going on and storing; the action after it too.
TEST_F(BodyLookTest, ACommitWhoseUndoFailedIsTheProgramsOwnAtTheNextAction) {
    const struct {
        const char* what;
        int kind;
        int point;  // BaseFaultKind on the library, the first one
    } kRows[] = {
        {"a byte added, the disk failing from its first data write", kGrown, BASE_POINT_DATA},
        {"a byte changed, the disk failing from its data's sync", kOneByte, BASE_POINT_SYNC},
    };
    for (const auto& c : kRows) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(OpenAfresh(kReading));
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        ASSERT_EQ(OwnTransaction(library_, c.kind, nullptr), 1);  // its points counted
        const int point = FaultPoint_Find(c.point, library_, false);
        ASSERT_GT(point, 0);
        const std::string before = TestHostFile_Read(library_);
        BaseFileFault_TestSet(BASE_FAULT_BROKEN, point);
        EXPECT_EQ(OwnTransaction(library_, c.kind, nullptr), 0);
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        ASSERT_TRUE(TestHostFile_Exists(library_ + ".journal")) << "its undo failed: the journal left";
        ASSERT_NE(TestHostFile_Read(library_), before) << "written in part";
        const size_t from = PlatBoxRecords_Get().size();
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);  // a box, were one shown
        for (int key : {VK_NEXT, VK_PRIOR}) {
            SCOPED_TRACE(key);
            const std::vector<std::string> settings = Settings();
            Act({kReading.name, kReading.row, kReading.screen, key, 0});
            EXPECT_EQ(gHostCurrScreen, kReading.screen);
            EXPECT_NE(Settings(), settings) << "the action stored";
        }
        EXPECT_EQ(BoxesFrom(from), std::vector<std::string>{});
        EXPECT_EQ(TestHostFile_Read(library_), before) << "the journal played back";
        EXPECT_FALSE(TestHostFile_Exists(library_ + ".journal"));
        Close();
    }
}

// The guard behind the screens' own looks: inside a message, a
// transaction on the run's library changed since the action's look is
// refused (its cause the look's, which a writer's failure box passes over),
// the library keeps the other program's bytes, and the look's one box
// follows after the message; a transaction on another file of the same
// message begins. Outside a message (a test's own set-up) nothing is asked.
TEST_F(BodyLookTest, ATransactionOnALibraryChangedUnderTheRunIsRefusedWithTheLooksOneBox) {
    const std::string user = TestProgram_Path("User", APP_USER_FILE);
    for (int change : {kReplaced, kCut}) {
        SCOPED_TRACE(change == kCut ? "cut" : "replaced");
        ASSERT_NO_FATAL_FAILURE(OpenAfresh(kReading));
        EXPECT_EQ(OwnTransaction(library_, kOneByte, nullptr), 1) << "no message: no guard";
        std::string key;
        Change(change, library_, &key);
        const std::string changed = TestHostFile_Read(library_);
        const size_t from = PlatBoxRecords_Get().size();
        PlatMsgSerial_Enter();
        BaseStoreFail_Clear();
        EXPECT_EQ(OwnTransaction(library_, kOneByte, nullptr), 0);
        EXPECT_EQ(BaseStoreFail_Cause(), BASE_STORE_LOOK);
        EXPECT_EQ(BaseStoreFail_Say("[提示]没有保存", library_.c_str()), 1);
        EXPECT_TRUE(BaseFileTrans_Begin(user.c_str())) << "another file is not guarded";
        EXPECT_TRUE(BaseFileTrans_Commit(user.c_str()));
        PlatMsgSerial_Leave();
        EXPECT_EQ(BoxesFrom(from), std::vector<std::string>{}) << "the writer's box passed over";
        EXPECT_EQ(TestHostFile_Read(library_), changed);
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        PlatHeadless_Pump();
        EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
        ASSERT_EQ(BoxesFrom(from).size(), 1u);
        EXPECT_EQ(BoxesFrom(from)[0].substr(0, BoxesFrom(from)[0].find('|')),
                  change == kCut ? "[提示]句库已损坏" : "[提示]句库已被替换");
        Close();
    }
}

}  // namespace
