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
int gOwnerKeyEvents = 0;  // its key-downs and key-ups alone
void (*gDrive)(HWND box) = nullptr;

LRESULT Owner_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER) gOwnerTicks++;
    if (msg == WM_LBUTTONDOWN) gOwnerClicks++;
    if (msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_CHAR) gOwnerKeys++;
    if (msg == WM_KEYDOWN || msg == WM_KEYUP) gOwnerKeyEvents++;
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

// A box the program opens by itself right after a key or a click went down
// takes no key for its first 500 ms: the space typed after a word, or the
// key typed at once after a click that raised the box, does not answer a
// box the learner has not read. Boxes asked for, and boxes opened when no
// key or button went down lately, answer the first key.
TEST_F(MsgBoxTest, AnUnbiddenBoxOpenedWhileTheLearnerTypesIgnoresKeysAtFirst) {
    struct Case {
        const char* what;
        bool unbidden;
        DWORD typedBefore;  // ms between the last press and the box, 0: none yet
        bool firstKeyAnswers;
        bool click;  // the press was the left button's, not a key's
    };
    static const Case cases[] = {
        {"opened by itself 100 ms after a key", true, 100, false, false},
        {"opened by itself 500 ms after a key", true, 500, false, false},
        {"opened by itself 501 ms after a key", true, 501, true, false},
        {"opened by itself long after the last key", true, 0, true, false},
        {"asked for right after a key", false, 100, true, false},
        {"opened by itself at a click", true, 1, false, true},
        {"opened by itself 500 ms after a click", true, 500, false, true},
        {"opened by itself 501 ms after a click", true, 501, true, true},
        {"asked for at a click", false, 1, true, true},
    };
    static const Case* sCase;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sCase = &c;
        if (c.typedBefore > 0) {
            if (c.click)
                PlatHeadless_Click(owner, 10, 10);
            else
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

// What the host sends of a key once the box it closed has gone: presses,
// presses it marks as its repeats, releases; each step the same event
// `times` times, `gapMs` apart (the first gapMs after the step before).
enum HostKeyEvent { HOST_PRESS, HOST_REPEAT, HOST_RELEASE };
struct HostKeyStep {
    int times;
    DWORD gapMs;
    HostKeyEvent event;
    bool owner;  // each of them reaches the owner
};

// Held 2 s past the repeat delay (660 ms), repeats every 200 ms or 33 ms:
// none reaches the owner; a tap 300 ms after the release is the owner's.
static const HostKeyStep kHeldSlow[] = {{1, 660, HOST_REPEAT, false}, {7, 200, HOST_REPEAT, false},
                                        {1, 100, HOST_RELEASE, false}, {1, 300, HOST_PRESS, true},
                                        {1, 80, HOST_RELEASE, true}};
static const HostKeyStep kHeldQuick[] = {{1, 660, HOST_REPEAT, false}, {40, 33, HOST_REPEAT, false},
                                         {1, 33, HOST_RELEASE, false}, {1, 300, HOST_PRESS, true},
                                         {1, 80, HOST_RELEASE, true}};
// A host that repeats a held key as presses without its mark.
static const HostKeyStep kHeldUnmarked[] = {{1, 660, HOST_PRESS, false}, {40, 33, HOST_PRESS, false},
                                            {1, 33, HOST_RELEASE, false}, {1, 300, HOST_PRESS, true},
                                            {1, 80, HOST_RELEASE, true}};
// A host that lets go of the key as the box's window goes and goes on
// repeating it, marked.
static const HostKeyStep kHostLetGo[] = {{1, 0, HOST_RELEASE, false}, {1, 660, HOST_REPEAT, false},
                                         {7, 200, HOST_REPEAT, false}, {1, 100, HOST_RELEASE, false},
                                         {1, 300, HOST_PRESS, true}, {1, 80, HOST_RELEASE, true}};
// The closing key tapped, then pressed again 300 ms later and held: the
// new press and its marked repeats are the owner's.
static const HostKeyStep kPressAgainHeld[] = {{1, 80, HOST_RELEASE, false}, {1, 300, HOST_PRESS, true},
                                              {1, 660, HOST_REPEAT, true}, {10, 33, HOST_REPEAT, true},
                                              {1, 50, HOST_RELEASE, true}};
// Let go, then a tap 300 ms later.
static const HostKeyStep kTapLater[] = {{1, 80, HOST_RELEASE, false}, {1, 300, HOST_PRESS, true},
                                        {1, 80, HOST_RELEASE, true}};
// Let go, then pressed again at once: an action that acts at the press.
static const HostKeyStep kTapAtOnce[] = {{1, 60, HOST_RELEASE, false}, {1, 20, HOST_PRESS, true},
                                         {1, 60, HOST_RELEASE, true}};

// The key that closed a box, held on, sends its repeats and release after
// the box has gone: none reaches the owner, which takes every new press of
// the key, each as the host delivers it, before any time passes (a press
// never waits for the host's next event). Whatever key closes the box, a
// key held through an unbidden box's first moments too.
TEST_F(MsgBoxTest, AKeyHeldOnAfterItClosedTheBoxReachesNoWindowUntilReleased) {
    struct Case {
        const char* what;
        bool unbidden;
        UINT type;
        int key;     // held on once the box has gone
        int closer;  // the key that closes it
        int answer;
        const HostKeyStep* steps;
        size_t stepCount;
    };
#define STEPS(s) s, sizeof s / sizeof s[0]
    static const Case cases[] = {
        {"Enter on OK, repeats every 200 ms", false, MB_OK, VK_RETURN, VK_RETURN, IDOK, STEPS(kHeldSlow)},
        {"Enter on OK, repeats every 33 ms", false, MB_OK, VK_RETURN, VK_RETURN, IDOK, STEPS(kHeldQuick)},
        {"Space on OK of OK and Cancel", false, MB_OKCANCEL, VK_SPACE, VK_SPACE, IDOK, STEPS(kHeldQuick)},
        {"Esc", false, MB_OKCANCEL, VK_ESCAPE, VK_ESCAPE, IDCANCEL, STEPS(kHeldSlow)},
        {"N on Yes and No", false, MB_YESNO, 'N', 'N', IDNO, STEPS(kHeldQuick)},
        {"Enter held from an unbidden box's first moments, Esc closes", true, MB_OKCANCEL, VK_RETURN, VK_ESCAPE,
         IDCANCEL, STEPS(kHeldSlow)},
        {"Enter, its repeats unmarked", false, MB_OK, VK_RETURN, VK_RETURN, IDOK, STEPS(kHeldUnmarked)},
        {"Enter let go by the host as the box goes", false, MB_OK, VK_RETURN, VK_RETURN, IDOK, STEPS(kHostLetGo)},
        {"a marked repeat after a real press", false, MB_OK, VK_RETURN, VK_RETURN, IDOK, STEPS(kPressAgainHeld)},
        {"a let-go, then a tap 300 ms later", false, MB_OK, VK_RETURN, VK_RETURN, IDOK, STEPS(kTapLater)},
        {"a tap at once on an action that acts at the press", false, MB_YESNO, 'N', 'N', IDNO, STEPS(kTapAtOnce)},
    };
#undef STEPS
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
        PlatHeadless_Pump();
        for (size_t s = 0; s < c.stepCount; s++) {
            const HostKeyStep& step = c.steps[s];
            for (int i = 0; i < step.times; i++) {
                SCOPED_TRACE(testing::Message() << "step " << s << ", event " << i);
                PlatHeadless_Advance(step.gapMs);
                PlatInput in{};
                in.kind = step.event == HOST_RELEASE ? PLAT_IN_KEY_UP : PLAT_IN_KEY_DOWN;
                in.vk = c.key;
                in.repeat = step.event == HOST_REPEAT ? 1 : 0;
                gOwnerKeyEvents = 0;
                PlatHeadless_Input(in);
                PlatHeadless_Pump();
                EXPECT_EQ(gOwnerKeyEvents, step.owner ? 1 : 0);
            }
        }
        EXPECT_EQ(GetKeyState(c.key) & 0x8000, 0) << "the key's state follows the host";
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
