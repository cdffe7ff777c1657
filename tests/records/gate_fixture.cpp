// The login window's test stand-ins.
#include "tests/records/gate_fixture.h"

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/ui/drum_edit.h"
#include "core/hooks.h"
#include "core/ui/hooks_ui.h"
#include "library/play_clip.h"
#include "library/play_voice.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "records/gate_user.h"
#include "records/gate_window.h"
#include "records/hooks_rec.h"
#include "tests/core/ui/drum_test_util.h"

std::vector<int>& GateTestNotices() {
    static std::vector<int> notices;
    return notices;
}

int GateTestVoice_Count(const char* name) {
    int n = 0;
    std::string tail = name;
    // The size test comes first because the unsigned subtraction would wrap for a name shorter
    // than the tail.
    for (const PlatSoundRequest& sound : PlatSoundRequests_Get())
        n += sound.name.size() >= tail.size() && sound.name.compare(sound.name.size() - tail.size(), tail.size(), tail) == 0;
    return n;
}

// A short PCM WAVE file: 11025 Hz, 8 bits, mono, 100 samples.
static std::string GateTestWave() {
    auto le = [](uint32_t v, int n) {
        std::string b;
        for (int i = 0; i < n; i++) b += (char)((v >> (8 * i)) & 0xFF);
        return b;
    };
    // These six values make up the 16 bytes announced before them. At one byte per sample the byte
    // rate equals the sample rate.
    std::string fmt = le(1, 2) + le(1, 2) + le(11025, 4) + le(11025, 4) + le(1, 2) + le(8, 2);
    std::string body = "WAVEfmt " + le(16, 4) + fmt + "data" + le(100, 4) + std::string(100, (char)0x80);
    // The RIFF size leaves out its own 8 bytes: the body is 8 + 4 + 16 + 4 + 4 + 100 = 136 bytes
    // and the file 144.
    return "RIFF" + le((uint32_t)body.size(), 4) + body;
}

// The hooks take plain functions, which cannot reach the fixture's members, so the handles are
// kept here as well.
static HWND gGateTestMain = nullptr;
static HBITMAP gGateTestSheet = nullptr;

static HWND GateTestMain_Take() { return gGateTestMain; }
static HBITMAP GateTestSheet_Take() { return gGateTestSheet; }
static HCURSOR GateTestHand_Take() { return LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_HAND)); }

// The frame's part: notices, and the timer step that runs the login
// window's own.
static LRESULT GateTestMain_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND: GateTestNotices().push_back(LOWORD(wParam)); return 0;
    case WM_TIMER: Gate_Timer(); return 0;
    case WM_PAINT: {
        // BeginPaint clears the update region; without it the window would keep being asked to
        // paint.
        PAINTSTRUCT ps;
        BeginPaint(wnd, &ps);
        EndPaint(wnd, &ps);
        return 0;
    }
    default: return DefWindowProcA(wnd, msg, wParam, lParam);
    }
}

// A sheet of 700 by 520 whose pixel (x, y) holds x and y: red the low byte
// of x, green the low byte of y, blue 1 + 16 * (x >> 8) + (y >> 8).
static HBITMAP GateTestSheet_Make() {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen's context because a new memory context holds a one-colour bitmap and
    // would yield another of that kind.
    HBITMAP sheet = CreateCompatibleBitmap(screen, 700, 520);
    HGDIOBJ old = SelectObject(memory, sheet);
    // Blue is at least 1, which sets sheet pixels apart from those without blue. Pixel (600, 300)
    // becomes red 88, green 44, blue 1 + 32 + 1 = 34.
    for (int y = 0; y < 520; y++)
        for (int x = 0; x < 700; x++) SetPixel(memory, x, y, RGB(x & 255, y & 255, 1 + 16 * (x >> 8) + (y >> 8)));
    // A bitmap should not stay selected in a context that is being deleted, so the old one goes
    // back first.
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return sheet;
}

static void GateTestClass_Register(const char* name, WNDPROC proc) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    // SetUp comes here again for each test, and the result is not checked, so a class name that is
    // already registered does not stop it.
    RegisterClassExA(&wc);
}

void GateWindowTest::SetUp() {
    RecordsTest::SetUp();
    ASSERT_TRUE(DrumTestFonts_Write());
    GateTestClass_Register("GateTestMain", GateTestMain_Proc);
    GateTestClass_Register(GATE_CLASS_NAME, GateWindow_Proc);
    main_ = CreateWindowExA(0, "GateTestMain", "main", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(main_, nullptr);
    ShowWindow(main_, SW_SHOW);
    // This timer drives Gate_Timer through the main window's procedure; without it the checks made
    // on a timer step would not run.
    SetTimer(main_, 20, 20, nullptr);
    gGateTestMain = main_;
    HookMainWnd_Set(GateTestMain_Take);
    gGateTestSheet = GateTestSheet_Make();
    HookHostSprite_Set(GateTestSheet_Take);
    HookHostHand_Set(GateTestHand_Take);
    for (const char* sound : {"VubCard.wav", "VubDel.wav"})
        ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Module", sound), GateTestWave()));
    gPlaySoundOn = 1;
    gPlayClipBusy = 0;
    GateTestNotices().clear();
    // Both keys start as released, so a state left by an earlier test does not carry over.
    gBaseShiftUp = gBaseCtrlUp = 1;
    DrumEdit_Init();
    PlatHeadless_Pump();
}

void GateWindowTest::TearDown() {
    // A window still open is closed while the main window and the hooks are still there for it.
    if (gGateOpen) GateExit_Echo();
    HookHostSprite_Set(nullptr);
    HookHostHand_Set(nullptr);
    HookMainWnd_Set(nullptr);
    DestroyWindow(main_);
    gGateTestMain = nullptr;
    DrumEdit_Init();
    RecordsTest::TearDown();
}

void GateWindowTest::Open() {
    // A failed assertion leaves only this helper; the calling test goes on unless it checks for
    // the failure itself.
    ASSERT_TRUE(Gate_Start(main_));
    PlatHeadless_Pump();
    ASSERT_TRUE(gGateOpen);
}

void GateWindowTest::RegisterTyped() {
    // A complete teardown and setup gives the fresh folder. It also replaces main_, so handles
    // taken earlier are no longer valid.
    TearDown();
    SetUp();
    Open();
    Type("Li\tabc");
}

void GateWindowTest::RegisterAnswered() {
    // The answers are queued before the key press because the message boxes open while F2 is being
    // handled.
    Answer({1});
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    Press(VK_F2);
}

// A person's pause after typing: the window checks the typed pair on the
// timer step that follows it.
void GateWindowTest::Type(const char* text) {
    PlatHeadless_TypeText(text);
    PlatHeadless_Run(60);
}

void GateWindowTest::Press(int key) { PlatHeadless_PressKey(key); }

void GateWindowTest::Ctrl(int key) {
    PlatHeadless_Key(VK_CONTROL, true);
    PlatHeadless_PressKey(key);
    // Without the release, later keys would still count as pressed with Ctrl.
    PlatHeadless_Key(VK_CONTROL, false);
}

void GateWindowTest::Click(int x, int y) { PlatHeadless_Click(gGateWnd, x, y); }

void GateWindowTest::Answer(std::initializer_list<int> answers) {
    for (int yes : answers) PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, yes ? IDYES : IDNO);
}

std::string GateWindowTest::Name() {
    // The call fills both buffers, so Name and Code each fetch the pair and return one half.
    char name[11], code[11];
    GateCurrName_Code(name, code);
    return name;
}

std::string GateWindowTest::Code() {
    char name[11], code[11];
    GateCurrName_Code(name, code);
    return code;
}

std::string GateWindowTest::File() {
    char file[16];
    GateFluxVary_Read(file, "File");
    return file;
}

int GateWindowTest::Enabled(int button) { return HookPopShare_Take()->gPopPush[button].Enabled; }
int GateWindowTest::Count() { return HookPopShare_Take()->gPopList[POP_LIST_TOTAL]; }
int GateWindowTest::Curr() { return HookPopShare_Take()->gPopList[POP_LIST_CURR]; }

bool GateWindowTest::SheetAt(int x, int y, int* sheetX, int* sheetY) {
    COLORREF c = PlatHeadless_Pixel(gGateWnd, x, y);
    // Must come before the subtraction, as blue 0 would give -1. The outputs keep their old values
    // when this returns false.
    if (c == CLR_INVALID || GetBValue(c) == 0) return false;
    // Reverses the sheet's colouring: blue 34 gives 33, whose upper half 2 and lower half 1 turn
    // red 88 and green 44 back into (600, 300).
    int high = GetBValue(c) - 1;
    *sheetX = GetRValue(c) + 256 * (high >> 4);
    *sheetY = GetGValue(c) + 256 * (high & 15);
    return true;
}

std::string GateWindowTest::ListBytes() { return TestHostFile_Read(TestProgram_Path("Temp", "GateUser.tmp")); }
