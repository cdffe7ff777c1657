/*
 * Builds WAVE files in memory and drives the clip editor through the headless platform's scripted
 * mouse, keys and file dialog. SetUp starts the program, puts a noting procedure in front of the
 * main window's own, then opens the editor over that window. From then on each WM_COMMAND reaching
 * the main window is stored in one shared list, which Notices hands out and empties. TearDown ends
 * the editor first and only then puts the old procedure back.
 */
#include "tests/maintenance/wave_fixture.h"

#include <cstring>

#include "app/qiv_main.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/wave_form.h"
#include "screens/maintenance/wave_window.h"
#include "tests/core/fixture.h"

namespace {

std::vector<int> gNotices;
WNDPROC gMainProc = nullptr;

// The main window's own procedure, with its commands noted on the way.
LRESULT Noting_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) gNotices.push_back(LOWORD(wParam));
    return CallWindowProcA(gMainProc, wnd, msg, wParam, lParam);
}

// Writes low byte first, as RIFF needs: 11025 (0x2B11) becomes 11 2B 00 00. The string must
// already reach past at + 3, since nothing is grown here.
void Put32(std::string* s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) (*s)[at + i] = (char)(v >> (8 * i));
}
void Put16(std::string* s, size_t at, uint32_t v) {
    for (int i = 0; i < 2; i++) (*s)[at + i] = (char)(v >> (8 * i));
}

}  // namespace

std::string WaveTest_Bytes(int rate, int bits, int channels, const std::string& data) {
    std::string s(44, '\0');
    std::memcpy(&s[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so 44 - 8 = 36 is added: 100 data bytes give
    // 136. The closing 0x1A is counted in neither size.
    Put32(&s, 4, (uint32_t)data.size() + 36);
    std::memcpy(&s[8], "WAVEfmt ", 8);
    Put32(&s, 16, 16);
    Put16(&s, 20, 1);
    Put16(&s, 22, (uint32_t)channels);
    Put32(&s, 24, (uint32_t)rate);
    Put32(&s, 28, (uint32_t)(rate * channels * bits / 8));
    Put16(&s, 32, (uint32_t)(channels * bits / 8));
    Put16(&s, 34, (uint32_t)bits);
    std::memcpy(&s[36], "data", 4);
    Put32(&s, 40, (uint32_t)data.size());
    return s + data + "\x1A";
}

std::string WaveTest_Constant(int rate, int bits, int channels, int ms, int value) {
    // Whole blocks only: 100 ms at 11025 Hz gives 1102, the half block dropped.
    size_t blocks = (size_t)rate * (size_t)ms / 1000;
    std::string data;
    data.reserve(blocks * (size_t)(channels * bits / 8));
    for (size_t i = 0; i < blocks * (size_t)channels; i++) {
        data.push_back((char)(value & 0xFF));
        if (bits == 16) data.push_back((char)((value >> 8) & 0xFF));
    }
    return data;
}

void WaveTest::SetUp() {
    AppTest::SetUp();
    main_ = AppQiv_Start();
    ASSERT_NE(main_, nullptr);
    // Saved before the swap, because Noting_Proc forwards every message to it.
    gMainProc = (WNDPROC)GetWindowLongPtrA(main_, GWLP_WNDPROC);
    SetWindowLongPtrA(main_, GWLP_WNDPROC, (LONG_PTR)Noting_Proc);
    ASSERT_TRUE(CreateDirectoryA(TestProgram_Path("Sound", "").c_str()));
    PlatScript_Reset();
    ASSERT_EQ(Wave_Start(main_, 115, -65), 1);
    PlatHeadless_Pump();
    ASSERT_NE(gWaveWnd, nullptr);
    PlatHeadless_Click(gWaveWnd, 200, 135);  // the learner's first click gives it the keys
    // Commands noted during the opening are dropped, so a test sees only its own.
    gNotices.clear();
}

void WaveTest::TearDown() {
    Wave_End();
    PlatHeadless_Pump();
    if (main_ != nullptr && IsWindow(main_)) SetWindowLongPtrA(main_, GWLP_WNDPROC, (LONG_PTR)gMainProc);
    AppTest::TearDown();
}

std::string WaveTest::Sound(const char* name, const std::string& bytes) {
    std::string path = TestProgram_Path("Sound", name);
    EXPECT_TRUE(TestHostFile_Write(path, bytes));
    return path;
}

void WaveTest::Load(const std::string& path) {
    // The answer is queued before the click that opens the dialog.
    PlatHeadless_AnswerPush(PLAT_MODAL_OPENFILE, IDOK, path);
    PlatHeadless_Click(gWaveWnd, 368, 111);
}

void WaveTest::Drag(int a, int b) {
    PlatHeadless_MouseMove(gWaveWnd, WAVE_LEFT + a, 58);
    PlatHeadless_MouseButton(gWaveWnd, WAVE_LEFT + a, 58, 1, true);
    PlatHeadless_MouseMove(gWaveWnd, WAVE_LEFT + b, 58);
    PlatHeadless_MouseButton(gWaveWnd, WAVE_LEFT + b, 58, 1, false);
}

void WaveTest::Key(int vk) { PlatHeadless_PressKey(vk); }

HWND WaveTest::Editor() { return gWaveWnd; }

std::vector<int> WaveTest::Notices() {
    std::vector<int> seen = gNotices;
    gNotices.clear();
    return seen;
}
