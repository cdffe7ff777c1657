// Modal dialogs on the headless backend: the dialog manager's key pattern
// with a procedure built as the one-line entry dialog is, the manager's own
// OK and Cancel, the modal loop (owner disabled, timers going on, the
// result coming back) and the program's templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "resources/dialogs.h"

namespace {

const int kTestDialog = 950;
const PlatDlgTemplate kTestTemplate = {kTestDialog, "Dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                       296, 176, nullptr, 0};

std::vector<int> gActs;      // keys the procedure acted on, in order
std::vector<int> gCommands;  // WM_COMMAND ids it was given
std::vector<UINT> gSeen;     // every message it was given
WPARAM gArrowLast = 0;
LPARAM gInitParam = 0;
int gOwnerTicks = 0;
int gOwnerClicks = 0;
void (*gDrive)(HWND dialog) = nullptr;

// Acts on Tab, Enter and Esc at the dialog-code query, on Right and Down
// only at a query whose key differs from the arrow acted on last (the
// repeated query of that arrow forgets it), on every other key at
// WM_KEYDOWN: the one-line entry dialog's way.
INT_PTR Entry_Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    gSeen.push_back(msg);
    switch (msg) {
    case WM_INITDIALOG:
        gArrowLast = 0;
        gInitParam = lParam;
        return 1;
    case WM_GETDLGCODE:
        if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE) {
            gActs.push_back((int)wParam);
        } else if (wParam == VK_RIGHT || wParam == VK_DOWN) {
            if (wParam != gArrowLast) gActs.push_back((int)wParam);
            gArrowLast = wParam != gArrowLast ? wParam : 0;
        }
        return 1;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        gActs.push_back((int)wParam);
        return 1;
    case WM_COMMAND:
        gCommands.push_back(LOWORD(wParam));
        return 1;
    case WM_TIMER:
        EndDialog(dialog, 42);
        return 1;
    default:
        return 0;
    }
}

// Leaves the dialog-code query and the keys to the dialog manager.
INT_PTR Plain_Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    gSeen.push_back(msg);
    if (msg == WM_KEYDOWN) gActs.push_back((int)wParam);
    if (msg == WM_COMMAND) gCommands.push_back(LOWORD(wParam));
    return msg == WM_KEYDOWN || msg == WM_COMMAND || msg == WM_INITDIALOG ? 1 : 0;
}

LRESULT Owner_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER) gOwnerTicks++;
    if (msg == WM_LBUTTONDOWN) gOwnerClicks++;
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

void Drive_Hook(HWND dialog) {
    if (gDrive != nullptr) gDrive(dialog);
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatHeadless_Reset();
        PlatScript_Reset();
        PlatDlgTemplates_Register(&kTestTemplate, 1);
        gActs.clear();
        gCommands.clear();
        gSeen.clear();
        gOwnerTicks = 0;
        gOwnerClicks = 0;
        gDrive = nullptr;
        PlatModalHook_Set(Drive_Hook);
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = Owner_Proc;
        wc.lpszClassName = "DialogOwner";
        RegisterClassExA(&wc);
        owner = CreateWindowExA(0, "DialogOwner", "owner", WS_POPUP | WS_VISIBLE, 112, 84, 800, 600, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        SetTimer(owner, 20, 20, nullptr);
        PlatHeadless_Pump();
    }
    void TearDown() override {
        PlatScript_Reset();
        DestroyWindow(owner);
        UnregisterClassA("DialogOwner", nullptr);
    }
    INT_PTR Run(DLGPROC proc, void (*drive)(HWND), LPARAM param = 0) {
        gDrive = drive;
        return DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kTestDialog), owner, proc, param);
    }
    HWND owner = nullptr;
};

void Key_Press(int vk) { PlatHeadless_PressKey(vk); }

}  // namespace

// Every key acts exactly once: Tab, Enter and Esc at their query, Right and
// Down at the first of their two queries, the rest as WM_KEYDOWN.
TEST_F(DialogTest, EveryKeyActsOnceInAnEntryDialog) {
    static const int kKeys[] = {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RIGHT, VK_LEFT, VK_UP, 'A', VK_TAB,
                                VK_DOWN,  VK_DOWN,  VK_RETURN, VK_HOME, VK_ESCAPE, VK_BACK, VK_DELETE};
    INT_PTR result = Run(Entry_Proc, [](HWND dialog) {
        for (int vk : kKeys) Key_Press(vk);
        // Held down: the host repeats the key-down without key-ups.
        PlatHeadless_Key(VK_RIGHT, true);
        PlatHeadless_Key(VK_RIGHT, true);
        PlatHeadless_Key(VK_RIGHT, true);
        PlatHeadless_Key(VK_RIGHT, false);
        EndDialog(dialog, 5);
    });
    EXPECT_EQ(result, 5);
    std::vector<int> expected(std::begin(kKeys), std::end(kKeys));
    expected.insert(expected.end(), {VK_RIGHT, VK_RIGHT, VK_RIGHT});
    EXPECT_EQ(gActs, expected);
    EXPECT_TRUE(gCommands.empty());  // the procedure took Enter and Esc itself
}

TEST_F(DialogTest, TheManagersOkAndCancelDoNotEndTheDialog) {
    INT_PTR result = Run(Plain_Proc, [](HWND dialog) {
        Key_Press(VK_RETURN);
        Key_Press(VK_ESCAPE);
        Key_Press(VK_TAB);
        Key_Press(VK_RIGHT);
        PlatHeadless_CloseWindow(dialog);
        ASSERT_TRUE(IsWindowVisible(dialog));  // still running
        EndDialog(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(gCommands, (std::vector<int>{IDOK, IDCANCEL, IDCANCEL}));  // the close box is a Cancel
    EXPECT_EQ(gActs, (std::vector<int>{VK_RIGHT}));  // a Right nobody took goes on as a key
}

// While the dialog runs, the owner takes no input but its timer goes on;
// the dialog's own timer ends it from inside the loop.
TEST_F(DialogTest, TheModalLoopKeepsTimersAndDisablesTheOwner) {
    static HWND sOwner;
    sOwner = owner;
    INT_PTR result = Run(Entry_Proc, [](HWND dialog) {
        EXPECT_FALSE(IsWindowEnabled(sOwner));
        PlatHeadless_Click(sOwner, 10, 10);
        SetTimer(dialog, 7, 300, nullptr);
    }, 1234);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(gInitParam, 1234);
    EXPECT_GE(gOwnerTicks, 14);  // 300 ms of a 20 ms timer
    EXPECT_EQ(gOwnerClicks, 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetFocus(), owner);
    PlatHeadless_Click(owner, 10, 10);
    EXPECT_EQ(gOwnerClicks, 1);
}

TEST_F(DialogTest, PaintingGoesOnInsideTheLoop) {
    INT_PTR result = Run(Entry_Proc, [](HWND dialog) {
        gSeen.clear();
        InvalidateRect(dialog, nullptr, TRUE);
        PlatHeadless_Run(40);
        EndDialog(dialog, 1);
    });
    EXPECT_EQ(result, 1);
    EXPECT_NE(std::find(gSeen.begin(), gSeen.end(), (UINT)WM_PAINT), gSeen.end());
}

TEST_F(DialogTest, TheProgramsEntryTemplatesAreThere) {
    ResDialogs_Install();
    static std::string sCaption;
    static int sChildren;
    gDrive = [](HWND dialog) {
        char caption[64] = {};
        GetWindowTextA(dialog, caption, sizeof caption);
        sCaption = caption;
        sChildren = GetDlgItem(dialog, 1) != nullptr;
        // The entry dialog sizes itself, whatever its template says.
        MoveWindow(dialog, 397, 324, 270, 160, FALSE);
        RECT outer;
        GetWindowRect(dialog, &outer);
        EXPECT_EQ(outer.right - outer.left, 270);
        EXPECT_EQ(outer.bottom - outer.top, 160);
        EndDialog(dialog, 2);
    };
    for (int id : {163, 165, 166, 167}) {
        sCaption.clear();
        EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(id), owner, Entry_Proc, 0), 2) << id;
        EXPECT_EQ(sCaption, id == 163 ? "[Lexamo]创建句库文件" : "Dialog") << id;
        EXPECT_EQ(sChildren, 0) << id;
    }
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(164), owner, Entry_Proc, 0), -1);
}

TEST_F(DialogTest, AScriptedAnswerSkipsTheDialog) {
    PlatHeadless_AnswerPush(PLAT_MODAL_DIALOG, 2);
    EXPECT_EQ(Run(Entry_Proc, nullptr), 2);
    EXPECT_TRUE(gSeen.empty());
    PlatHeadlessModal modal;
    ASSERT_TRUE(PlatHeadless_ModalLast(&modal));
    EXPECT_EQ(modal.kind, PLAT_MODAL_DIALOG);
    EXPECT_EQ(modal.caption, "Dialog");
}

// A dialog destroyed with its owner ends its loop instead of hanging.
TEST_F(DialogTest, DestroyingTheOwnerEndsTheDialog) {
    static HWND sOwner;
    sOwner = owner;
    INT_PTR result = Run(Entry_Proc, [](HWND dialog) { DestroyWindow(sOwner); });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(IsWindow(owner));
}
