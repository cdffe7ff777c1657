// Renders the layer's scroll bars, an entry dialog and message boxes
// through the headless backend into PNG files in this test's build folder
// (QIV_PNG_DIR), so any later change can be looked at; never in the sources.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "resources/dialogs.h"

namespace {

// Draws a dark sheet window with scroll bars, an entry dialog and message boxes on it, and saves
// what appears as PNG files for a person to look at. The scroll bar test saves the sheet directly.
// The modal tests cannot, because the call that opens a box returns only once the box has ended,
// so they leave the file name in a shared string first and a modal hook saves and closes the box
// from inside that call. The automatic checks cover only that a file was saved and is not tiny,
// never its pixels.
const char* const kPngFolder = QIV_PNG_DIR;
std::string gPngName;  // the file the modal hook writes

LRESULT Sheet_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        RECT client;
        GetClientRect(wnd, &client);
        HBRUSH brush = CreateSolidBrush(RGB(0x20, 0x40, 0x60));
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        EndPaint(wnd, &ps);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    RECT rect{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The entry dialog's face as its owner paints it: grey, a sunken edit frame,
// the prompt, and two buttons (the program copies them from its sprites).
INT_PTR Entry_Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Centred, then shifted 20 pixels right: on a 1024 by 768 screen the left edge is (1024 - 270)
    // / 2 + 20 = 397 and the top (768 - 160) / 2 = 304.
    if (msg == WM_INITDIALOG) {
        int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
        MoveWindow(dialog, (sw - 270) / 2 + 20, (sh - 160) / 2, 270, 160, FALSE);
        return 1;
    }
    // Answering 1 to the dialog-code query claims the keys for this procedure; 0 leaves every
    // other message to the dialog manager.
    if (msg != WM_PAINT) return msg == WM_GETDLGCODE ? 1 : 0;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    Fill(dc, 0, 0, 276, 143, RGB(192, 192, 192));
    Fill(dc, 19, 47, 246, 67, RGB(255, 255, 255));
    // Right and bottom are exclusive, so each of these four fills is a line one pixel thick: grey
    // outside, black inside, along the top and left only, which makes the white field look sunken.
    Fill(dc, 17, 45, 247, 46, RGB(128, 128, 128));
    Fill(dc, 17, 45, 18, 68, RGB(128, 128, 128));
    Fill(dc, 18, 46, 246, 47, RGB(0, 0, 0));
    Fill(dc, 18, 46, 19, 67, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    // Lengths are in bytes, and the literals are GBK at run time: seven double-byte characters
    // make 14.
    TextOutA(dc, 18, 18, "新句库文件名：", 14);
    TextOutA(dc, 20, 48, "Lesson01.vub", 12);
    PlatFace_Raised(dc, 55, 86, 127, 114);
    PlatFace_Raised(dc, 138, 86, 210, 114);
    TextOutA(dc, 75, 92, "确定", 4);
    TextOutA(dc, 158, 92, "取消", 4);
    EndPaint(dialog, &ps);
    return 1;
}

// Runs inside the modal call with the box's window. The save is checked with EXPECT, not ASSERT,
// because a failure must still reach the two closing steps or the modal loop would go on waiting.
void Save_Hook(HWND box) {
    EXPECT_TRUE(PlatHeadless_SavePng(box, (std::string(kPngFolder) + "/" + gPngName).c_str())) << gPngName;
    EndDialog(box, IDOK);
    PlatHeadless_PressKey(VK_RETURN);  // ends a message box
}

class PngTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The result is ignored because the folder may remain from an earlier run.
        mkdir(kPngFolder, 0755);
        PlatHeadless_Reset();
        PlatScript_Reset();
        // Installed after both resets, so neither can drop it.
        PlatModalHook_Set(Save_Hook);
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = Sheet_Proc;
        wc.lpszClassName = "PngSheet";
        RegisterClassExA(&wc);
        sheet = CreateWindowExA(0, "PngSheet", "sheet", WS_POPUP | WS_VISIBLE, 112, 84, 800, 600, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(sheet, nullptr);
    }
    void TearDown() override {
        PlatScript_Reset();
        // The window goes first: a class cannot be unregistered while a window of it exists.
        DestroyWindow(sheet);
        UnregisterClassA("PngSheet", nullptr);
    }
    void ExpectPng(const std::string& name) {
        struct stat st;
        // ASSERT leaves this helper at once, so the size is not read from an unfilled struct.
        ASSERT_EQ(stat((std::string(kPngFolder) + "/" + name).c_str(), &st), 0) << name;
        EXPECT_GT(st.st_size, 100) << name;
    }
    HWND sheet = nullptr;
};

}  // namespace

TEST_F(PngTest, ScrollBars) {
    HWND tall = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 20, 20, 14, 300, sheet,
                                (void*)(intptr_t)401, nullptr, nullptr);
    HWND thick = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 60, 20, 20, 300, sheet,
                                 (void*)(intptr_t)402, nullptr, nullptr);
    HWND empty = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 100, 20, 14, 300, sheet,
                                 (void*)(intptr_t)403, nullptr, nullptr);
    HWND wide = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 140, 20, 267, 14, sheet,
                                (void*)(intptr_t)405, nullptr, nullptr);
    SetScrollRange(tall, SB_CTL, 0, 100, FALSE);
    SetScrollPos(tall, SB_CTL, 30, FALSE);
    SetScrollRange(thick, SB_CTL, 0, 10, FALSE);
    SetScrollPos(thick, SB_CTL, 10, FALSE);
    // A range of 0 to 0 leaves nothing to scroll, which gives the look of a bar without use.
    SetScrollRange(empty, SB_CTL, 0, 0, FALSE);
    SetScrollRange(wide, SB_CTL, 0, 50, FALSE);
    SetScrollPos(wide, SB_CTL, 25, FALSE);
    PlatHeadless_Pump();
    // The thick bar's down arrow held: its pressed look.
    PlatHeadless_MouseButton(thick, 10, 290, 1, true);
    ASSERT_TRUE(PlatHeadless_SavePng(sheet, (std::string(kPngFolder) + "/scrollbar.png").c_str()));
    PlatHeadless_MouseButton(thick, 10, 290, 1, false);
    ExpectPng("scrollbar.png");
}

TEST_F(PngTest, EntryDialog) {
    // Registers the program's templates; without them id 163 would not be found and the call would
    // not return IDOK.
    ResDialogs_Install();
    gPngName = "dialog.png";
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(163), sheet, Entry_Proc, 0), IDOK);
    ExpectPng("dialog.png");
}

TEST_F(PngTest, MessageBoxes) {
    struct Case {
        const char* png;
        const char* text;
        const char* title;
        UINT type;
    } cases[] = {
        {"msgbox_ok.png", "软件安装路径\\tmp\\q1\\very\\deep\\folder...太深了！", "[Lexamo]提示信息", MB_OK},
        {"msgbox_okcancel.png", "确实要删除这个句库吗？\n删除后不能恢复。", "[Lexamo]提示信息",
         MB_OKCANCEL | MB_ICONQUESTION},
        {"msgbox_yesno.png", "要保存修改吗？", "[逆向听写]练习完成", MB_YESNO},
    };
    for (const Case& c : cases) {
        // Must be set before the box opens, since the hook reads it during the call.
        gPngName = c.png;
        MessageBoxA(sheet, c.text, c.title, c.type);
        ExpectPng(c.png);
    }
}
