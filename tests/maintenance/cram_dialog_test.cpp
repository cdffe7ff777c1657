// The one-line entry dialog over the started main window, driven from
// inside its modal loop with the keys and the mouse as a user would.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "frame/host_start.h"
#include "app/qiv_main.h"
#include "core/base_sys.h"
#include "core/ui/drum_edit.h"
#include "core/ui/hooks_ui.h"
#include "library/play_voice.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/cram_dialog.h"
#include "screens/maintenance/cram_owner.h"
#include "tests/app/app_fixture.h"

namespace {

std::function<void(HWND)> gDrive;

void Drive_Hook(HWND box) {
    PlatHeadless_Pump();  // the posted start of the edit
    if (gDrive) gDrive(box);
}

struct Outcome {
    int opened;  // the opener's answer
    int result;
    std::string text;  // gShareText afterwards
};

class CramTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_NE(AppQiv_Start(), nullptr);
        PlatScript_Reset();
        PlatModalHook_Set(Drive_Hook);
        gDrive = nullptr;
    }
    void TearDown() override {
        PlatModalHook_Set(nullptr);
        gDrive = nullptr;
        AppTest::TearDown();
    }
    Outcome Born(const char* initial, std::function<void(HWND)> drive) {
        gDrive = std::move(drive);
        Outcome out{};
        out.opened = BornWin_Start(gQivMainWnd, initial, &out.result);
        out.text = gShareText;
        return out;
    }
    Outcome Deck(const char* initial, std::function<void(HWND)> drive) {
        gDrive = std::move(drive);
        Outcome out{};
        out.opened = DeckWin_Start(gQivMainWnd, initial, &out.result);
        out.text = gShareText;
        return out;
    }
};

// The sound effects played, in order.
std::vector<std::string> gCramVoices;
int CramVoice_Record(const char* name) {
    gCramVoices.push_back(name);
    return 1;
}

void Keys(std::initializer_list<int> keys) {
    for (int vk : keys) PlatHeadless_PressKey(vk);
}

}  // namespace

// Each way of leaving: OK keeps the text, Cancel empties it, an emptied
// field's OK is no answer; Tab moves the default, so Enter cancels.
TEST_F(CramTest, EnterTabEscAndTheEmptiedField) {
    struct Case {
        const char* what;
        std::function<void(HWND)> drive;
        Outcome expected;
    };
    const Case cases[] = {
        {"Enter on OK", [](HWND) { Keys({VK_RETURN}); }, {1, 1, "New002.vub"}},
        {"typing replaces the selection", [](HWND) { PlatHeadless_TypeText("a1.vub\n"); }, {1, 1, "a1.vub"}},
        {"Tab then Enter", [](HWND) { Keys({VK_TAB, VK_RETURN}); }, {1, 2, ""}},
        {"Tab twice then Enter", [](HWND) { Keys({VK_TAB, VK_TAB, VK_RETURN}); }, {1, 1, "New002.vub"}},
        {"Esc", [](HWND) { Keys({VK_ESCAPE}); }, {1, 2, ""}},
        {"OK with the field emptied", [](HWND) { Keys({VK_DELETE, VK_RETURN}); }, {0, 2, ""}},
        {"the close box", [](HWND box) { PlatHeadless_CloseWindow(box); }, {1, 2, ""}},
    };
    for (const Case& c : cases) {
        Outcome out = Born("New002.vub", c.drive);
        EXPECT_EQ(out.opened, c.expected.opened) << c.what;
        EXPECT_EQ(out.result, c.expected.result) << c.what;
        EXPECT_EQ(out.text, c.expected.text) << c.what;
        EXPECT_EQ(gCramEditOn, 0) << c.what;
        EXPECT_EQ(gDrumEditSlot[1].active, 0) << c.what;
    }
}

// The dialog sizes and places itself, draws its face, the default OK and
// the edit with the proposed name selected whole.
TEST_F(CramTest, PlaceFaceButtonsAndTheSelectedName) {
    Outcome out = Born("New002.vub", [](HWND box) {
        RECT outer;
        GetWindowRect(box, &outer);
        EXPECT_EQ(outer.right - outer.left, 270);
        EXPECT_EQ(outer.bottom - outer.top, 160);
        EXPECT_EQ(outer.left, (1024 - 270) / 2 + 20);
        EXPECT_EQ(outer.top, (768 - 160) / 2);
        EXPECT_EQ(gCramEditOn, 1);
        EXPECT_STREQ(gDrumEditSlot[1].text, "New002.vub");
        EXPECT_EQ(gDrumEditSlot[1].selStart, 0);
        EXPECT_EQ(gDrumEditSlot[1].selEnd, 9);
        EXPECT_EQ(gDrumEditSlot[1].fieldId, 8801);
        EXPECT_EQ(PlatHeadless_Pixel(box, 5, 5), RGB(192, 192, 192));
        EXPECT_EQ(PlatHeadless_Pixel(box, 17, 45), RGB(128, 128, 128));  // the frame's outer corner
        EXPECT_EQ(PlatHeadless_Pixel(box, 18, 46), RGB(0, 0, 0));
        EXPECT_TRUE(AppSprite_Shown(box, 55, 86, 467, 65, 538, 92));   // OK in its default look
        EXPECT_TRUE(AppSprite_Shown(box, 138, 86, 540, 36, 611, 63));  // Cancel plain
        PlatHeadless_SavePng(box, QIV_TEST_OUT "/cram_dialog.png");
        Keys({VK_TAB});
        EXPECT_TRUE(AppSprite_Shown(box, 55, 86, 467, 36, 538, 63));
        EXPECT_TRUE(AppSprite_Shown(box, 138, 86, 540, 65, 611, 92));
        Keys({VK_ESCAPE});
    });
    EXPECT_EQ(out.result, 2);
}

// Every key acts once: the second query of an arrow is skipped, a Right
// after a Down acts; Shift with digits and the punctuation keys by the US
// layout; the number pad's digits, point and operators; Backspace and Space
// as themselves; keys that give no character type nothing and sound no
// refusal.
TEST_F(CramTest, KeysTypeByTheUsLayoutAndArrowsActOnce) {
    struct Case {
        const char* what;
        const char* initial;
        std::function<void(HWND)> drive;
        const char* text;
    };
    const Case cases[] = {
        {"two Rights move two places", "abcd", [](HWND) { Keys({VK_HOME, VK_RIGHT, VK_RIGHT, 'X', VK_RETURN}); },
         "abxcd"},
        {"a Right after a Down acts", "abcd", [](HWND) { Keys({VK_HOME, VK_DOWN, VK_RIGHT, 'X', VK_RETURN}); },
         "axbcd"},
        {"letters, Shift and digits", "", [](HWND) { PlatHeadless_TypeText("aZ09!@#$%^&*()\n"); }, "aZ09!@#$%^&*()"},
        {"punctuation keys", "", [](HWND) { PlatHeadless_TypeText(";=,-./`[\\]' :+<_>?~{|}\"\n"); },
         ";=,-./`[\\]' :+<_>?~{|}\""},
        {"the number pad", "",
         [](HWND) {
             for (int digit = 0; digit <= 9; digit++) Keys({VK_NUMPAD0 + digit});
             Keys({VK_DECIMAL, VK_MULTIPLY, VK_ADD, VK_SUBTRACT, VK_DIVIDE, VK_RETURN});
         },
         "0123456789.*+-/"},
        {"Backspace and Space", "ab", [](HWND) { Keys({VK_END, VK_BACK, VK_SPACE, 'C', VK_RETURN}); }, "a c"},
        {"keys that give no character", "ab",
         [](HWND) {
             Keys({VK_END, VK_F1, VK_F12, VK_INSERT, VK_PAUSE, VK_SHIFT, VK_CONTROL, VK_CAPITAL, VK_MENU, 'C'});
             Keys({VK_RETURN});
         },
         "abc"},
    };
    for (const Case& c : cases) {
        gCramVoices.clear();
        HookPlayVoice_Set(CramVoice_Record);
        Outcome out = Deck(c.initial, c.drive);
        HookPlayVoice_Set(PlayBack_Voice);
        EXPECT_EQ(out.result, 1) << c.what;
        EXPECT_EQ(out.text, c.text) << c.what;
        EXPECT_EQ(gCramVoices, std::vector<std::string>{}) << c.what;  // no refusal
    }
}

TEST_F(CramTest, TheButtonsByMouse) {
    // Pressed, dragged off and released: nothing, OK stays the default.
    Outcome out = Born("New002.vub", [](HWND box) {
        PlatHeadless_MouseMove(box, 90, 100);
        PlatHeadless_MouseButton(box, 90, 100, 1, true);
        EXPECT_TRUE(AppSprite_Shown(box, 55, 86, 467, 94, 538, 121));  // held
        PlatHeadless_MouseMove(box, 90, 130);
        PlatHeadless_MouseButton(box, 90, 130, 1, false);
        EXPECT_TRUE(IsWindowVisible(box));
        EXPECT_TRUE(AppSprite_Shown(box, 55, 86, 467, 65, 538, 92));
        Keys({VK_TAB, VK_RETURN});
    });
    EXPECT_EQ(out.result, 2);
    out = Born("New002.vub", [](HWND box) { PlatHeadless_Click(box, 90, 100); });
    EXPECT_EQ(out.result, 1);
    EXPECT_EQ(out.text, "New002.vub");
    out = Born("New002.vub", [](HWND box) { PlatHeadless_Click(box, 170, 100); });
    EXPECT_EQ(out.result, 2);
    // A click in the field moves the caret: the typed letter lands there.
    out = Deck("abcdef", [](HWND box) {
        PlatHeadless_Click(box, 22, 55);
        PlatHeadless_TypeText("X\n");
    });
    EXPECT_EQ(out.text, "Xabcdef");
}

// The knowledge-bank owner's stand-in opens no edit: Enter leaves the
// dialog open, Esc cancels.
TEST_F(CramTest, AnOwnerWithoutAnEditOnlyCancels) {
    gDrive = [](HWND box) {
        Keys({VK_RETURN});
        EXPECT_TRUE(IsWindowVisible(box));
        EXPECT_EQ(gCramEditOn, 0);
        Keys({VK_ESCAPE});
    };
    int result = 0;
    EXPECT_EQ(CramWin_Run(gQivMainWnd, "Bank.zsk", CRAM_OWNER_KNOW, 167, &result, "KnowBornWindow_Start"), 1);
    EXPECT_EQ(result, 2);
    EXPECT_STREQ(gShareText, "");
}

// A starting path wider than the field is shown only inside it: nothing is
// painted over the dialog's face right of the field's frame.
TEST_F(CramTest, ALongStartingPathStaysInsideTheField) {
    const char* path = "D:\\Recordings\\English\\Lessons\\WordVoices\\Unit01";
    gDrive = [](HWND box) {
        int inked = 0;
        for (int y = 46; y < 68; y++)
            for (int x = 249; x < 262; x++) inked += PlatHeadless_Pixel(box, x, y) != RGB(192, 192, 192);
        EXPECT_EQ(inked, 0);
        EXPECT_EQ(gCramEditOn, 1);
        EXPECT_STREQ(gDrumEditSlot[1].text, "D:\\Recordings\\English\\Lessons\\WordVoices\\Unit01");
        Keys({VK_ESCAPE});
    };
    int result = 0;
    EXPECT_EQ(ToneWin_Start(gQivMainWnd, path, &result), 1);
    EXPECT_EQ(result, 2);
}
