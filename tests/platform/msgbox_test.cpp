// Message boxes on the headless backend: scripted answers and their
// record, and the layer's own box with its buttons, keys, mouse, owner
// and drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"

namespace {

std::vector<int> gKeys;  // what the modal hook presses
int gOwnerTicks = 0;
int gOwnerClicks = 0;
int gOwnerKeys = 0;  // key and character messages the owner took
void (*gDrive)(HWND box) = nullptr;

LRESULT Owner_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER) gOwnerTicks++;
    if (msg == WM_LBUTTONDOWN) gOwnerClicks++;
    if (msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_CHAR) gOwnerKeys++;
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

void Drive_Hook(HWND box) {
    if (gDrive != nullptr) gDrive(box);
    for (int vk : gKeys) PlatHeadless_PressKey(vk);
}

// The buttons stand centred in a row 12 pixels above the bottom.
POINT Button_Centre(HWND box, int index, int count) {
    RECT client;
    GetClientRect(box, &client);
    int left = client.right / 2 - (count * 75 + (count - 1) * 8) / 2;
    return POINT{left + index * 83 + 37, client.bottom - 24};
}

class MsgBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatHeadless_Reset();
        PlatScript_Reset();
        gKeys.clear();
        gDrive = nullptr;
        gOwnerTicks = 0;
        gOwnerClicks = 0;
        gOwnerKeys = 0;
        PlatModalHook_Set(Drive_Hook);
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = Owner_Proc;
        wc.lpszClassName = "BoxOwner";
        RegisterClassExA(&wc);
        owner = CreateWindowExA(0, "BoxOwner", "owner", WS_POPUP | WS_VISIBLE, 112, 84, 800, 600, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        PlatHeadless_Pump();
    }
    void TearDown() override {
        PlatScript_Reset();
        DestroyWindow(owner);
        UnregisterClassA("BoxOwner", nullptr);
    }
    HWND owner = nullptr;
};

}  // namespace

TEST_F(MsgBoxTest, AScriptedBoxAnswersAtOnceAndIsRecorded) {
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDNO);
    EXPECT_EQ(MessageBoxA(owner, "要删除这个句库吗？", "[Lexamo]提示信息", MB_YESNO), IDNO);
    ASSERT_EQ(PlatBoxRecords_Get().size(), 1u);
    const PlatBoxRecord& record = PlatBoxRecords_Get()[0];
    EXPECT_EQ(record.owner, owner);
    EXPECT_EQ(record.title, "[Lexamo]提示信息");
    EXPECT_EQ(record.text, "要删除这个句库吗？");
    EXPECT_EQ(record.type, (UINT)MB_YESNO);
    EXPECT_EQ(record.answer, IDNO);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(MsgBoxTest, KeysChooseTheButtons) {
    struct Case {
        UINT type;
        std::vector<int> keys;
        int answer;
    } cases[] = {
        {MB_OK, {VK_RETURN}, IDOK},
        {MB_OK, {VK_ESCAPE}, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, {VK_RETURN}, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, {VK_ESCAPE}, IDCANCEL},
        {MB_OKCANCEL, {VK_TAB, VK_RETURN}, IDCANCEL},
        {MB_OKCANCEL, {VK_RIGHT, VK_LEFT, VK_SPACE}, IDOK},
        {MB_YESNO, {VK_RETURN}, IDYES},
        {MB_YESNO, {VK_ESCAPE, VK_RIGHT, VK_RETURN}, IDNO},  // no Cancel: Esc does nothing
        {MB_YESNO, {'N'}, IDNO},
    };
    for (const Case& c : cases) {
        gKeys = c.keys;
        EXPECT_EQ(MessageBoxA(owner, "abc", "[Lexamo]提示信息", c.type), c.answer) << c.type << " " << c.keys[0];
    }
    EXPECT_EQ(PlatBoxRecords_Get().size(), std::size(cases));
    EXPECT_EQ(PlatBoxRecords_Get().back().answer, IDNO);
}

// A box the program opens by itself right after a key went down takes no
// key for its first 500 ms: the space typed after a word does not answer a
// box the learner has not read. Boxes asked for, and boxes opened when no
// key went down lately, answer the first key.
TEST_F(MsgBoxTest, AnUnbiddenBoxOpenedWhileTheLearnerTypesIgnoresKeysAtFirst) {
    struct Case {
        const char* what;
        bool unbidden;
        DWORD typedBefore;  // ms between the last key and the box, 0: no key yet
        bool firstKeyAnswers;
    };
    static const Case cases[] = {
        {"opened by itself 100 ms after a key", true, 100, false},
        {"opened by itself 500 ms after a key", true, 500, false},
        {"opened by itself 501 ms after a key", true, 501, true},
        {"opened by itself long after the last key", true, 0, true},
        {"asked for right after a key", false, 100, true},
    };
    static const Case* sCase;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sCase = &c;
        if (c.typedBefore > 0) {
            PlatHeadless_PressKey('D');
            PlatHeadless_Advance(c.typedBefore);
        }
        gOwnerKeys = 0;
        gDrive = [](HWND box) {
            PlatHeadless_PressKey(VK_SPACE);  // the space after the word
            if (sCase->firstKeyAnswers) return;
            EXPECT_TRUE(IsWindowVisible(box));
            PlatHeadless_Advance(499);
            PlatHeadless_PressKey(VK_RETURN);
            EXPECT_TRUE(IsWindowVisible(box));
            PlatHeadless_Advance(1);
            PlatHeadless_PressKey(VK_ESCAPE);  // read now: the box answers
        };
        if (c.unbidden) PlatBoxUnbidden_Begin();
        EXPECT_EQ(MessageBoxA(owner, "个人文件写不进去了", "[提示]学习记录没有保存", MB_OKCANCEL),
                  c.firstKeyAnswers ? IDOK : IDCANCEL);
        if (c.unbidden) PlatBoxUnbidden_End();
        PlatHeadless_Pump();
        EXPECT_EQ(gOwnerKeys, 0);  // nothing typed at the box reached the screen
        PlatHeadless_Advance(1000);
    }
}

// A key held down through the first moments stays ignored, auto-repeated,
// until it is released; pairs of the unbidden mark nest.
TEST_F(MsgBoxTest, AKeyHeldFromTheFirstMomentsOfAnUnbiddenBoxStaysIgnored) {
    gDrive = [](HWND box) {
        PlatHeadless_Key('Y', true);
        PlatHeadless_Advance(600);
        PlatHeadless_Input(PlatInput{PLAT_IN_KEY_DOWN, nullptr, 0, 0, 0, 0, 'Y', 1, 0, {}});
        PlatHeadless_Pump();
        EXPECT_TRUE(IsWindowVisible(box));
        PlatHeadless_Key('Y', false);
        PlatHeadless_PressKey('N');
    };
    PlatHeadless_PressKey('D');
    PlatBoxUnbidden_Begin();
    PlatBoxUnbidden_Begin();
    PlatBoxUnbidden_End();
    EXPECT_EQ(MessageBoxA(owner, "abc", "t", MB_YESNO), IDNO);
    PlatBoxUnbidden_End();
    // Outside the pairs a box answers at once again.
    gDrive = nullptr;
    gKeys = {'Y'};
    PlatHeadless_PressKey('D');
    EXPECT_EQ(MessageBoxA(owner, "abc", "t", MB_YESNO), IDYES);
}

// The key that closed a box, held on past the host's repeat delay, sends
// its repeats and then its release after the box has gone: none reaches
// the owner, which takes that key again from its next press. Whatever key
// closes it, a key held through an unbidden box's first moments too, and
// repeats a host sends without the repeat mark (one that let go of its keys
// when the box's window went sends them as new presses).
TEST_F(MsgBoxTest, AKeyHeldOnAfterItClosedTheBoxReachesNoWindowUntilReleased) {
    struct Case {
        const char* what;
        bool unbidden;
        UINT type;
        int key;     // held on once the box has gone
        int closer;  // the key that closes it
        int answer;
        int repeat;  // the host's mark on the repeats
        bool letGo;  // the host lets go of the key as the box goes, then repeats it as presses
    };
    static const Case cases[] = {
        {"Enter on OK", false, MB_OK, VK_RETURN, VK_RETURN, IDOK, 1, false},
        {"Space on OK of OK and Cancel", false, MB_OKCANCEL, VK_SPACE, VK_SPACE, IDOK, 1, false},
        {"Esc", false, MB_OKCANCEL, VK_ESCAPE, VK_ESCAPE, IDCANCEL, 1, false},
        {"N on Yes and No", false, MB_YESNO, 'N', 'N', IDNO, 1, false},
        {"Enter held from an unbidden box's first moments, Esc closes", true, MB_OKCANCEL, VK_RETURN, VK_ESCAPE,
         IDCANCEL, 1, false},
        {"Enter, its repeats unmarked", false, MB_OK, VK_RETURN, VK_RETURN, IDOK, 0, false},
        {"Enter let go by the host as the box goes", false, MB_OK, VK_RETURN, VK_RETURN, IDOK, 0, true},
    };
    static const Case* sCase;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sCase = &c;
        gDrive = [](HWND) {
            PlatHeadless_Key(sCase->key, true);
            if (sCase->key == sCase->closer) return;
            PlatHeadless_Advance(600);
            PlatHeadless_PressKey(sCase->closer);
        };
        if (c.unbidden) {
            PlatHeadless_PressKey('D');
            PlatBoxUnbidden_Begin();
        }
        EXPECT_EQ(MessageBoxA(owner, "abc", "t", c.type), c.answer);
        if (c.unbidden) PlatBoxUnbidden_End();
        gOwnerKeys = 0;
        if (c.letGo) {
            PlatHeadless_Key(c.key, false);
            PlatHeadless_Advance(600);
        }
        for (int i = 0; i < 40; i++) {
            PlatHeadless_Input(PlatInput{PLAT_IN_KEY_DOWN, nullptr, 0, 0, 0, 0, c.key, c.repeat, 0, {}});
            PlatHeadless_Pump();
            PlatHeadless_Advance(33);
        }
        PlatHeadless_Key(c.key, false);
        EXPECT_EQ(gOwnerKeys, 0);
        EXPECT_EQ(GetKeyState(c.key) & 0x8000, 0) << "the key's state follows the host";
        PlatHeadless_Key(c.key, true);  // the next press is the owner's
        PlatHeadless_Key(c.key, false);
        EXPECT_GE(gOwnerKeys, 2);
        PlatHeadless_Advance(1000);
    }
}

// A key released on the box, or right after it, leaves nothing dropped: the
// next press of it, repeats and all, is the owner's.
TEST_F(MsgBoxTest, AKeyReleasedOnTheBoxLeavesTheOwnersNextPressWhole) {
    gKeys = {VK_RETURN};
    EXPECT_EQ(MessageBoxA(owner, "abc", "t", MB_OK), IDOK);
    gOwnerKeys = 0;
    PlatHeadless_Key(VK_RETURN, true);
    PlatHeadless_Input(PlatInput{PLAT_IN_KEY_DOWN, nullptr, 0, 0, 0, 0, VK_RETURN, 1, 0, {}});
    PlatHeadless_Key(VK_RETURN, false);
    EXPECT_EQ(gOwnerKeys, 3 + 2) << "two key-downs with their characters and the release";
    // Released once the box has gone: the next press, soon after, is whole.
    gKeys.clear();
    gDrive = [](HWND) { PlatHeadless_Key(VK_RETURN, true); };
    EXPECT_EQ(MessageBoxA(owner, "abc", "t", MB_OK), IDOK);
    PlatHeadless_Key(VK_RETURN, false);
    PlatHeadless_Advance(200);
    gOwnerKeys = 0;
    PlatHeadless_Key(VK_RETURN, true);
    PlatHeadless_Key(VK_RETURN, false);
    EXPECT_EQ(gOwnerKeys, 3) << "the key-down, its character and the release";
}

TEST_F(MsgBoxTest, AClickAnswersOnlyWhereThePressBegan) {
    gDrive = [](HWND box) {
        POINT cancel = Button_Centre(box, 1, 2);
        // Pressed, dragged off and let go: nothing.
        PlatHeadless_MouseButton(box, cancel.x, cancel.y, 1, true);
        PlatHeadless_MouseMove(box, 5, 5);
        PlatHeadless_MouseButton(box, 5, 5, 1, false);
        EXPECT_TRUE(IsWindowVisible(box));
        PlatHeadless_Click(box, cancel.x, cancel.y);
    };
    EXPECT_EQ(MessageBoxA(owner, "保存修改吗？", "[Lexamo]提示信息", MB_OKCANCEL | MB_ICONQUESTION), IDCANCEL);
}

// The owner is disabled while the box is up, its timer goes on, and it
// comes back enabled.
TEST_F(MsgBoxTest, TheOwnerWaitsWhileItsTimerGoesOn) {
    static HWND sOwner;
    sOwner = owner;
    SetTimer(owner, 20, 20, nullptr);
    gDrive = [](HWND box) {
        EXPECT_FALSE(IsWindowEnabled(sOwner));
        EXPECT_EQ(GetParent(box), sOwner);
        PlatHeadless_Click(sOwner, 10, 10);
        PlatHeadless_Run(200);
        PlatHeadless_CloseWindow(box);  // the close box is Esc: Cancel
    };
    EXPECT_EQ(MessageBoxA(owner, "abc", "t", MB_OKCANCEL), IDCANCEL);
    EXPECT_GE(gOwnerTicks, 10);
    EXPECT_EQ(gOwnerClicks, 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(MsgBoxTest, TheBoxShowsItsTitleTextAndQuestionMark) {
    static std::string sTitle;
    static int sInk, sBlue;
    gDrive = [](HWND box) {
        bool shown = false;
        RECT client;
        PlatHeadless_HostWindow(box, &shown, &sTitle, &client);
        sInk = 0;
        sBlue = 0;
        for (int y = 0; y < client.bottom - client.top - 40; y++) {
            for (int x = 0; x < client.right - client.left; x++) {
                COLORREF c = PlatHeadless_Pixel(box, x, y);
                sInk += c == RGB(0, 0, 0);
                sBlue += c == RGB(0, 0, 160);
            }
        }
        PlatHeadless_PressKey(VK_RETURN);
    };
    MessageBoxA(owner, "本软件不便在光盘上直接运行。", "[提示]请将软件装入硬盘", MB_OKCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(sTitle, "[\xE6\x8F\x90\xE7\xA4\xBA]\xE8\xAF\xB7\xE5\xB0\x86\xE8\xBD\xAF\xE4\xBB\xB6\xE8\xA3\x85\xE5"
                      "\x85\xA5\xE7\xA1\xAC\xE7\x9B\x98");
    EXPECT_GT(sInk, 100);  // the text's glyphs
    EXPECT_GT(sBlue, 500);  // the question mark's disc
    MessageBoxA(owner, "本软件不便在光盘上直接运行。", "t", MB_OK);
    EXPECT_GT(sInk, 100);
    EXPECT_EQ(sBlue, 0);
}

TEST_F(MsgBoxTest, WithoutAnOwnerTheBoxIsCentredOnTheScreen) {
    static RECT sOuter;
    gDrive = [](HWND box) {
        GetWindowRect(box, &sOuter);
        PlatHeadless_PressKey(VK_RETURN);
    };
    EXPECT_EQ(MessageBoxA(nullptr, "abc", "t", MB_OK), IDOK);
    EXPECT_NEAR((sOuter.left + sOuter.right) / 2, 512, 1);
    EXPECT_NEAR((sOuter.top + sOuter.bottom) / 2, 384, 1);
    EXPECT_EQ(PlatBoxRecords_Get().back().owner, nullptr);
}

TEST_F(MsgBoxTest, LongTextIsWrappedWithCharactersWhole) {
    static RECT sClient;
    gDrive = [](HWND box) {
        GetClientRect(box, &sClient);
        PlatHeadless_PressKey(VK_RETURN);
    };
    std::string text;
    for (int i = 0; i < 60; i++) text += "路径";
    MessageBoxA(owner, text.c_str(), "t", MB_OK);
    EXPECT_LE(sClient.right, 420 + 32);
    // 120 characters of 16 pixels at most 26 a line: 5 lines and the buttons.
    EXPECT_GE(sClient.bottom, 5 * 18 + 23 + 32);
}
