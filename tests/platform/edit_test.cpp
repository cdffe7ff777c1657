// The multi-line "edit" control on the headless backend: typing as a
// learner types, the byte limit, the parent's notifications, caret keys and
// deletions around double-byte characters, selection by keys and mouse,
// the clipboard, wrapping and scrolling, and its pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "platform/win_text.h"

namespace {

std::vector<int> gNotices;  // notification codes the parent heard, in order

LRESULT Parent_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && LOWORD(wParam) == 7) {
        gNotices.push_back(HIWORD(wParam));
        return 0;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

// An edit of the note editor's size (498 by 100: 60 single-byte cells and
// six rows beside its 16-pixel bar) in a popup, with the focus.
class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatHeadless_Reset();
        PlatScript_Reset();
        gNotices.clear();
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = Parent_Proc;
        wc.lpszClassName = "EditParent";
        RegisterClassExA(&wc);
        parent = CreateWindowExA(0, "EditParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 520, 140, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        edit = CreateWindowExA(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 5, 20,
                               498, 100, parent, (void*)(intptr_t)7, nullptr, nullptr);
        ASSERT_NE(edit, nullptr);
        SetFocus(edit);
        PlatHeadless_Pump();
        gNotices.clear();
    }
    void TearDown() override {
        DestroyWindow(parent);
        UnregisterClassA("EditParent", nullptr);
    }
    std::string Text() {
        char buffer[1024];
        int n = (int)SendMessageA(edit, WM_GETTEXT, sizeof buffer, (LPARAM)buffer);
        EXPECT_EQ(n, (int)SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0));
        return std::string(buffer, n);
    }
    void Keys(const std::vector<int>& keys) {
        for (int vk : keys) PlatHeadless_PressKey(vk);
    }
    void ShiftKeys(const std::vector<int>& keys) {
        PlatHeadless_Key(VK_SHIFT, true);
        Keys(keys);
        PlatHeadless_Key(VK_SHIFT, false);
        PlatHeadless_Pump();
    }
    void Ctrl(int letter) {
        PlatHeadless_Key(VK_CONTROL, true);
        PlatHeadless_PressKey(letter);
        PlatHeadless_Key(VK_CONTROL, false);
        PlatHeadless_Pump();
    }
    int Count(int code) {
        int n = 0;
        for (int c : gNotices) n += c == code;
        return n;
    }
    std::pair<int, int> Selection() {
        DWORD from = 0, to = 0;
        SendMessageA(edit, EM_GETSEL, (WPARAM)&from, (LPARAM)&to);
        return {(int)from, (int)to};
    }
    HWND parent = nullptr;
    HWND edit = nullptr;
};

}  // namespace

TEST_F(EditTest, TypedTextComesBackAsGbkWithCrLfAndEachChangeIsReported) {
    PlatHeadless_TypeText("ab\n");
    PlatHeadless_TypeGbk("中文");
    PlatHeadless_PressKey(VK_TAB);
    PlatHeadless_PressKey(VK_ESCAPE);
    EXPECT_EQ(Text(), "ab\r\n中文");
    // a, b, Enter and the two characters; Tab and Esc change nothing.
    EXPECT_EQ(gNotices, std::vector<int>(5, EN_CHANGE));

    gNotices.clear();
    SetWindowTextA(edit, "new\r\ntext");
    EXPECT_EQ(Text(), "new\r\ntext");
    EXPECT_EQ(gNotices, std::vector<int>{EN_CHANGE});
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 2);

    char small[4];
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXT, sizeof small, (LPARAM)small), 3);
    EXPECT_STREQ(small, "new");
}

TEST_F(EditTest, LimitCountsBytesAndRefusesADoubleByteCharacterWhole) {
    SendMessageA(edit, EM_LIMITTEXT, 5, 0);
    PlatHeadless_TypeText("abcd");
    gNotices.clear();
    PlatHeadless_TypeGbk("中");
    EXPECT_EQ(Text(), "abcd");
    EXPECT_EQ(gNotices, std::vector<int>{EN_MAXTEXT});

    gNotices.clear();
    PlatHeadless_TypeText("e");
    PlatHeadless_TypeText("f");
    EXPECT_EQ(Text(), "abcde");
    EXPECT_EQ(gNotices, (std::vector<int>{EN_CHANGE, EN_MAXTEXT}));

    // Enter takes two bytes; with one byte left it is refused.
    PlatHeadless_PressKey(VK_BACK);
    gNotices.clear();
    PlatHeadless_PressKey(VK_RETURN);
    EXPECT_EQ(Text(), "abcd");
    EXPECT_EQ(gNotices, std::vector<int>{EN_MAXTEXT});

    // Typing over a selection counts the bytes it frees.
    ShiftKeys({VK_LEFT, VK_LEFT});
    PlatHeadless_TypeGbk("中");
    EXPECT_EQ(Text(), "ab中");
}

TEST_F(EditTest, CaretKeysAndDeletionsNeverHalveADoubleByteCharacter) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* text;
    } cases[] = {
        {"backspace after", {VK_UP, VK_END, VK_LEFT, VK_BACK}, "a中b\r\nc"},
        {"delete before", {VK_HOME, VK_UP, VK_RIGHT, VK_DELETE}, "a文b\r\nc"},
        {"left twice then backspace", {VK_UP, VK_END, VK_LEFT, VK_LEFT, VK_BACK}, "a文b\r\nc"},
        {"backspace joins lines", {VK_HOME, VK_BACK}, "a中文bc"},
        {"delete at line end joins", {VK_UP, VK_END, VK_DELETE}, "a中文bc"},
        {"down keeps the column", {VK_UP, VK_HOME, VK_RIGHT, VK_DOWN, VK_BACK}, "a中文b\r\n"},
    };
    for (const Case& c : cases) {
        SetWindowTextA(edit, "a中文b\r\nc");
        SendMessageA(edit, EM_SETSEL, -1, -1);  // caret at the end
        Keys(c.keys);
        EXPECT_EQ(Text(), c.text) << c.name;
    }
    // A place asked inside a character goes back to its start.
    SetWindowTextA(edit, "a中b");
    SendMessageA(edit, EM_SETSEL, 2, 2);
    EXPECT_EQ(Selection(), std::make_pair(1, 1));
}

TEST_F(EditTest, SelectionByShiftAndMouseIsCopiedCutAndPastedThroughTheClipboard) {
    PlatHeadless_TypeGbk("ab中cd");
    ShiftKeys({VK_LEFT, VK_LEFT, VK_LEFT});
    EXPECT_EQ(Selection(), std::make_pair(2, 6));
    Ctrl('C');
    std::string clip;
    ASSERT_TRUE(PlatHeadless_Clipboard(&clip));
    EXPECT_EQ(clip, PlatGbk_ToUtf8("中cd"));
    EXPECT_EQ(Text(), "ab中cd");

    Ctrl('X');
    EXPECT_EQ(Text(), "ab");
    Keys({VK_HOME});
    Ctrl('V');
    EXPECT_EQ(Text(), "中cdab");

    // A drag from just inside "c" (the double-byte character before it takes
    // 16 pixels) to the middle of "b" selects "cda".
    PlatHeadless_MouseButton(parent, 5 + 1 + 17, 20 + 5, 1, true);
    PlatHeadless_MouseMove(parent, 5 + 1 + 40, 20 + 5);
    PlatHeadless_MouseButton(parent, 5 + 1 + 40, 20 + 5, 1, false);
    PlatHeadless_Pump();
    EXPECT_EQ(Selection(), std::make_pair(2, 5));
    PlatHeadless_TypeText("X");
    EXPECT_EQ(Text(), "中Xb");
}

TEST_F(EditTest, PasteTakesLineBreaksAsCrLfAndStopsAtTheLimitOnAWholeCharacter) {
    SendMessageA(edit, EM_LIMITTEXT, 8, 0);
    PlatHeadless_SetClipboard("a\nb\t" + PlatGbk_ToUtf8("中文"));
    Ctrl('V');
    // a CR LF b blank = 5 bytes, "中" makes 7, "文" would make 9.
    EXPECT_EQ(Text(), "a\r\nb 中");
    EXPECT_EQ(gNotices, (std::vector<int>{EN_MAXTEXT, EN_CHANGE}));
}

TEST_F(EditTest, LongTextWrapsAtTheWidthAndTheCaretStaysInView) {
    // 60 cells fit a row: a 61st letter wraps the word that it belongs to.
    std::string words = std::string(55, 'a') + " bcdefg";
    SetWindowTextA(edit, words.c_str());
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 2);
    // A double-byte character that would pass the edge moves down whole.
    SetWindowTextA(edit, (std::string(59, 'a') + "中").c_str());
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 2);

    SetWindowTextA(edit, "");
    for (int i = 0; i < 9; ++i) PlatHeadless_TypeText("line\n");
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 10);
    // Six rows show: the caret's tenth line is the last of them.
    EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 4);
    Keys({VK_PRIOR, VK_PRIOR});
    EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditTest, DrawsTheTextTheSelectionAndTheCaretInTheSystemFont) {
    PlatHeadless_TypeGbk("Orvanta 笔记");
    PlatHeadless_TypeText("\nsecond line");
    ShiftKeys({VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT});
    std::filesystem::create_directories(QIV_PNG_DIR);
    ASSERT_TRUE(PlatHeadless_SavePng(parent, QIV_PNG_DIR "/edit.png"));
    auto inkIn = [&](int left, int top, int right, int bottom, COLORREF ink) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (PlatHeadless_Pixel(edit, x, y) == ink) return true;
        return false;
    };
    // First row black letters on white; the marked "line" on navy.
    EXPECT_TRUE(inkIn(1, 0, 57, 16, RGB(0, 0, 0)));
    EXPECT_EQ(PlatHeadless_Pixel(edit, 300, 5), RGB(255, 255, 255));
    EXPECT_TRUE(inkIn(1 + 7 * 8, 16, 1 + 11 * 8, 32, RGB(0, 0, 128)));
    EXPECT_FALSE(inkIn(1, 16, 1 + 7 * 8, 32, RGB(0, 0, 128)));
    // The bar stands at the right edge in the face grey.
    EXPECT_EQ(PlatHeadless_Pixel(edit, 490, 50), RGB(192, 192, 192));
}
