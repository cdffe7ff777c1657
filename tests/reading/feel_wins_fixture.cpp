// The reading screen's windows and the learner's actions in them.
#include "tests/reading/feel_wins_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "frame/screen_slots.h"
#include "core/link.h"
#include "library/gnaw_sent.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "platform/win_text.h"
#include "screens/reading/dais_window.h"
#include "screens/reading/feel_page.h"
#include "screens/reading/feel_spot.h"
#include "tests/library/lib_fixture.h"
#include "screens/reading/mean_window.h"
#include "screens/reading/note_window.h"

namespace {

// Lets a test act as the learner in the reading screen and records what its windows tell the main
// window. OpenScreen puts Notice_Proc in front of the main window's own procedure, which is kept
// in a global and still gets the messages; TearDown puts it back. Notices and Sounds hand out what
// came since their last call, so a test can call them once to drop earlier events and again to
// check.
WNDPROC gMainProc = nullptr;
std::vector<std::pair<int, int>> gNotices;

// Hears the main window's notices on their way to its own procedure.
LRESULT Notice_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) gNotices.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return CallWindowProcA(gMainProc, wnd, msg, wParam, lParam);
}

}  // namespace

void FeelWinsTest::SetUp() {
    FeelTest::SetUp();
    PlatViewerFolder_Set(gBaseProgramDir);  // the screen's fixture forgot it
    // The effects the windows play, so that their requests are recorded.
    for (const char* name : {"VubDing.wav", "VubCard.wav", "VubWind.wav", "VubDel.wav"}) {
        ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Module", name),
                                       LibTestWave_Bytes(8000, 8, 1, LibTestSamples_Make(80))));
    }
    // These are reset here and not just initialised, because the globals outlive the fixture
    // object and a test may call SetUp again on the same object.
    gNotices.clear();
    soundsSeen_ = 0;
}

void FeelWinsTest::TearDown() {
    // The windows a test left open close as the screen's end closes them,
    // so the next test starts with none.
    if (gMeanOpen) Mean_End();
    NoteIfOpen_Exit();
    DaisIfOpen_Exit();
    // Put back before the base tear-down. gMainProc is null when the test never got through
    // OpenScreen, and then there is nothing to restore.
    if (gMainProc != nullptr && IsWindow(wnd_)) SetWindowLongPtrA(wnd_, GWLP_WNDPROC, (LONG_PTR)gMainProc);
    gMainProc = nullptr;
    FeelTest::TearDown();
}

bool FeelWinsTest::OpenScreen() {
    if (!Open()) return false;
    // Once per window: a second call would read back Notice_Proc and store it as its own target,
    // and CallWindowProcA would recurse without end.
    gMainProc = (WNDPROC)GetWindowLongPtrA(wnd_, GWLP_WNDPROC);
    SetWindowLongPtrA(wnd_, GWLP_WNDPROC, (LONG_PTR)Notice_Proc);
    gNotices.clear();
    soundsSeen_ = PlatSoundRequests_Get().size();
    return true;
}

void FeelWinsTest::Current(int sentence) {
    if (gScreenSentCurr == sentence) return;
    int line = LineOf(sentence, 1);
    ASSERT_GE(line, 0) << "sentence " << sentence << " is not on the page";
    Click(FEEL_PAGE_X + 40, Lines()[line].y + 8);
}

POINT FeelWinsTest::SpotAt(int sentence, int place) {
    for (const std::string& s : Spots()) {
        // The offsets lead from the spot's corner into the word: a spot at 100, 120 gives the
        // point 104, 126.
        if (std::stoi(s.substr(FEEL_SPOT_JS, 4)) == sentence && std::stoi(s.substr(FEEL_SPOT_CS, 2)) == place)
            return POINT{std::stoi(s.substr(FEEL_SPOT_XXQ, 3)) + 4, std::stoi(s.substr(FEEL_SPOT_YY, 3)) + 6};
    }
    return POINT{-1, -1};
}

std::vector<std::pair<int, int>> FeelWinsTest::Notices() {
    std::vector<std::pair<int, int>> seen;
    seen.swap(gNotices);
    return seen;
}

void FeelWinsTest::ClickIn(HWND wnd, int x, int y) {
    PlatHeadless_Click(wnd, x, y);
    PlatHeadless_Pump();
}

void FeelWinsTest::Type(const char* gbk) {
    PlatHeadless_TypeGbk(gbk);
    PlatHeadless_Pump();
}

std::string FeelWinsTest::Stored(int sentence, int kind) {
    if (!GnawReadOne_Sent(Library().c_str(), sentence + 1)) return "?";
    return kind == 1 ? gGnawSentExplain : gGnawSentNote;
}

bool FeelWinsTest::Texts(int sentence, const char* explain, const char* note) {
    std::string path = Library();
    // Sentences count from 0, records from 1. The record is read first so that its other fields
    // are in the globals when it is written back.
    if (!GnawReadOne_Sent(path.c_str(), sentence + 1)) return false;
    snprintf(gGnawSentExplain, sizeof gGnawSentExplain, "%s", explain);
    snprintf(gGnawSentNote, sizeof gGnawSentNote, "%s", note);
    return GnawFillOne_Sent(path.c_str(), sentence + 1) == 1;
}

std::vector<std::string> FeelWinsTest::Sounds() {
    std::vector<std::string> names;
    const std::vector<PlatSoundRequest>& all = PlatSoundRequests_Get();
    for (size_t i = soundsSeen_; i < all.size(); i++) {
        std::string name = all[i].name;
        size_t slash = name.find_last_of('\\');
        names.push_back(slash == std::string::npos ? name : name.substr(slash + 1));
    }
    soundsSeen_ = all.size();
    return names;
}

std::string FeelWinsTest::Title(HWND wnd) {
    bool shown = false;
    std::string utf8;
    RECT client{};
    if (!PlatHeadless_HostWindow(wnd, &shown, &utf8, &client)) return "";
    return PlatUtf8_ToGb(utf8);
}

void FeelWinsTest::PngOf(HWND wnd, const char* name) {
    std::string folder = std::string(QIV_TEST_OUT) + "/png";
    // The result is ignored because the folder may already exist; a folder that could not be made
    // shows when the save fails.
    mkdir(folder.c_str(), 0755);
    std::string path = folder + "/" + name;
    EXPECT_TRUE(PlatHeadless_SavePng(wnd, path.c_str())) << path;
}
