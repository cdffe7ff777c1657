// The progress window of the long steps of older files: shown for more
// than 500 learned words (or word counts) with the step in its caption,
// moved on every tenth record, closed at the end; not shown for fewer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "core/base_sys.h"
#include "core/hooks.h"
#include "platform/headless/headless.h"
#include "platform/win_window.h"
#include "records/inch_window.h"
#include "records/loon_vers.h"
#include "tests/records/fuse_fixture.h"

// Builds old personal files with 500 or 501 words, runs the start-up conversion on them and checks
// what the progress window was told. The fixture registers its own class under the name
// InchWindow, so FuseInch_Proc receives the messages and notes captions and positions in the two
// vectors. The conversion can reach the main window through the hook set by HookMainWnd_Set. The
// vectors and gInchOpen are globals, so SetUp resets them, and the vectors are emptied again
// before each case.
static HWND gFuseMain = nullptr;
static std::vector<std::string> gFuseCaptions;
static std::vector<DWORD> gFuseMoves;

static LRESULT FuseInch_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // gShareText is copied at creation, so the entry holds what the global contained at that
    // moment, and the number of entries is the number of windows created.
    if (msg == WM_CREATE) gFuseCaptions.push_back(gShareText);
    if (msg == WM_COMMAND && LOWORD(wParam) == INCH_COMMAND_MOVE) gFuseMoves.push_back(gInchCurr);
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

static LRESULT FuseMain_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

static HWND FuseMain_Take() { return gFuseMain; }

static void FuseClass_Register(const char* name, WNDPROC proc) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
}

// A main window that owns the progress window, whose class records what
// it is shown.
class LoonFuseInchTest : public RecordsTest {
   protected:
    void SetUp() override {
        RecordsTest::SetUp();
        FuseClass_Register("FuseTestMain", FuseMain_Proc);
        FuseClass_Register("InchWindow", FuseInch_Proc);
        gFuseMain = CreateWindowExA(0, "FuseTestMain", "main", WS_POPUP | WS_VISIBLE, 112, 84, 800, 600, nullptr,
                                    nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(gFuseMain, nullptr);
        HookMainWnd_Set(FuseMain_Take);
        gInchOpen = 0;
        gFuseCaptions.clear();
        gFuseMoves.clear();
    }
    void TearDown() override {
        // The hook goes first so that nothing is handed a destroyed window, and the window goes
        // before its class, because a class with a living window cannot be unregistered.
        HookMainWnd_Set(nullptr);
        DestroyWindow(gFuseMain);
        UnregisterClassA("InchWindow", GetModuleHandleA(nullptr));
        UnregisterClassA("FuseTestMain", GetModuleHandleA(nullptr));
        RecordsTest::TearDown();
    }
};

// Four digits keep the words distinct and in text order, from w1000 for 0 to w1500 for 500; equal
// words on one date would be stored once.
static std::string Word(int i) { return "w" + std::to_string(1000 + i); }

// An old file of each kind with n learned words (for "v1.0a" n word counts).
static std::string OldFile_Make(const char* kind, int n) {
    std::vector<std::string> words;
    if (strcmp(kind, "v2.0a") == 0) {
        for (int i = 0; i < n; i++) words.push_back(FuseOldBead("2011.03.05", Word(i).c_str(), "   1", "  0"));
        return FuseOldUser_Make("qivuse07.dat", "v2.0a", "Li", "Old123", {{"Bead", words, FUSE_TWO}});
    }
    bool first = strcmp(kind, "v1.0a") == 0;
    for (int i = 0; i < n; i++)
        words.push_back(first ? FuseV1ListWord(Word(i).c_str(), "  1")
                              : FuseV1Word(Word(i).c_str(), "   1", "  0", "11.03.05"));
    // The settings and progress tables are given even without records, since a v1.0b file lacking
    // its progress table is not converted.
    std::vector<FuseV1Table> tables = {{2000, 61, {}}};
    if (first)
        tables.insert(tables.end(), {{7000, 40, words}, {4000, 1000, {}}});
    else
        tables.insert(tables.end(), {{8000, 140, words}, {3000, 100, {}}});
    return FuseV1User_Make("vubuse07.dat", kind, "Li", "Old123", tables);
}

TEST_F(LoonFuseInchTest, MoreThan500WordsShowTheStep) {
    struct Case {
        const char* kind;
        int words;
        const char* caption;
    } cases[] = {{"v2.0a", 501, "QivUse07.dat升级 v2.0a→v2.0d"}, {"v2.0a", 500, nullptr},
                 {"v1.0b", 501, "QivUse07.dat升级 v1.0b→v2.0d"}, {"v1.0b", 500, nullptr},
                 {"v1.0a", 501, "QivUse07.dat升级 v1.0a→v2.0d"}, {"v1.0a", 500, nullptr}};
    for (const Case& c : cases) {
        for (const std::string& name : FuseUserFiles())
            remove(TestHost_Path(TestProgram_Path("User", name.c_str())).c_str());
        gFuseCaptions.clear();
        gFuseMoves.clear();
        ASSERT_FALSE(OldFile_Make(c.kind, c.words).empty()) << c.kind;
        ASSERT_TRUE(LoonUserVersAll_Work());
        // For the v1 kinds this also shows that vubuse07.dat is gone and the new file stands
        // alone.
        EXPECT_EQ(FuseUserFiles().size(), 1u) << c.kind;
        EXPECT_EQ(gInchOpen, 0) << c.kind;
        if (c.caption == nullptr) {
            EXPECT_TRUE(gFuseCaptions.empty()) << c.kind << " " << c.words;
            continue;
        }
        EXPECT_EQ(gFuseCaptions, std::vector<std::string>{c.caption}) << c.kind;
        // Records 1, 11, ... 501 of 501.
        ASSERT_EQ(gFuseMoves.size(), 51u) << c.kind;
        // A move falls on record 1 and then on every tenth after it, (501 - 1) / 10 + 1 = 51 in
        // all, so index 1 holds 11.
        EXPECT_EQ(gFuseMoves[1], 11u);
        EXPECT_EQ(gFuseMoves.back(), 501u);
        EXPECT_EQ(gInchTotal, 501u);
    }
}
