// Stand-ins of the main window and the user for the dictionary windows.
#include "tests/dictionary/dict_window_fixture.h"

#include <filesystem>

#include "core/base_sys.h"
#include "core/ui/drum_edit.h"
#include "core/hooks.h"
#include "core/ui/hooks_ui.h"
#include "dictionary/hooks_know.h"
#include "library/hooks_lib.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "resources/resources.h"
#include "tests/core/ui/drum_test_util.h"

// Gives the dictionary windows a main window, settings, a library name and a sound player that
// live in memory. The hook functions and the tests share this state through function-local statics
// returned by reference: a test can preset a setting or read what a window did. SetUp creates the
// main window, sets the hooks and clears the state; TearDown unhooks before it destroys the
// window.
std::vector<DictNotice>& DictTestNotices() {
    static std::vector<DictNotice> notices;
    return notices;
}
std::map<std::string, std::string>& DictTestConfig() {
    static std::map<std::string, std::string> config;
    return config;
}
std::string& DictTestJKname() {
    static std::string name;
    return name;
}
std::vector<std::string>& DictTestVoices() {
    static std::vector<std::string> voices;
    return voices;
}

// The main window hook is a plain function that cannot see the fixture's main_, so the handle is
// kept here as well. SetUp fills it and TearDown sets it back to null.
static HWND gDictTestMain = nullptr;
static HWND DictTestMain_Take() { return gDictTestMain; }

// An unknown key reads as an empty string and still returns 1.
static int DictTestConfig_Read(const char* key, char* value) {
    auto it = DictTestConfig().find(key);
    // Writes at most 31 bytes with the closing null, so the caller's buffer must hold that many
    // and a longer setting is cut to 30.
    snprintf(value, 31, "%s", it == DictTestConfig().end() ? "" : it->second.c_str());
    return 1;
}
static int DictTestConfig_Save(const char* key, const char* value) {
    DictTestConfig()[key] = value;
    return 1;
}
// The pointer goes into the shared string and holds until a test changes the name.
static const char* DictTestJKname_Take() { return DictTestJKname().c_str(); }
static int DictTestVoice_Play(const char* name) {
    DictTestVoices().push_back(name);
    return 1;
}

static LRESULT DictTestMain_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) {
        // The low word is the sender's id, the high word its notice code.
        DictTestNotices().push_back({LOWORD(wParam), HIWORD(wParam)});
        return 0;
    }
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint mark the area as drawn; without them Windows would keep sending
        // WM_PAINT.
        BeginPaint(wnd, &ps);
        EndPaint(wnd, &ps);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

void DictTestShipped_Copy(const char* folder, const char* name) {
    std::string source = std::string(QIV_SHIPPED_DIR) + "/" + folder + "/" + name;
    std::string target = TestHost_Path(TestProgram_Path(folder, name));
    // The test's program folder may not have the sub-folder yet, and copy_file does not create it.
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    // A missing source file throws here; a copy already in place is replaced.
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
}

void DictWindowTest::SetUp() {
    ProgramDirTest::SetUp();
    PlatScript_Reset();
    Resources_Install();
    ASSERT_TRUE(DrumTestFonts_Write());
    for (const char* folder : {"Know", "Source"}) std::filesystem::create_directories(TestHost_Path(TestProgram_Path("", folder)));
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DictTestMain_Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "DictTestMain";
    // The result is not read: if the class cannot be used, the check on main_ below reports it.
    RegisterClassExA(&wc);
    main_ = CreateWindowExA(0, "DictTestMain", "main", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(main_, nullptr);
    ShowWindow(main_, SW_SHOW);
    gDictTestMain = main_;
    HookMainWnd_Set(DictTestMain_Take);
    HookLoonConfigRead_Set(DictTestConfig_Read);
    HookDictConfigSave_Set(DictTestConfig_Save);
    HookDictJKname_Set(DictTestJKname_Take);
    HookPlayVoice_Set(DictTestVoice_Play);
    // The statics outlive a test, so what the last one recorded is dropped here.
    DictTestNotices().clear();
    DictTestConfig().clear();
    DictTestJKname().clear();
    DictTestVoices().clear();
    gBaseShiftUp = gBaseCtrlUp = 1;
    DrumEdit_Init();
    // Handles the messages of the new window before the test body starts.
    PlatHeadless_Pump();
}

void DictWindowTest::TearDown() {
    HookLoonConfigRead_Set(nullptr);
    HookDictConfigSave_Set(nullptr);
    HookDictJKname_Set(nullptr);
    HookPlayVoice_Set(nullptr);
    // Unhooked before the window goes, so that nothing can fetch the handle of a destroyed window
    // through the hook.
    HookMainWnd_Set(nullptr);
    DestroyWindow(main_);
    gDictTestMain = nullptr;
    DrumEdit_Init();
    ProgramDirTest::TearDown();
}

int DictWindowTest::Voices(const char* name) {
    int n = 0;
    // Compares the whole name, letter case included; each match adds 1.
    for (const std::string& v : DictTestVoices()) n += v == name;
    return n;
}

void DictWindowTest::Ctrl(int key) {
    PlatHeadless_Key(VK_CONTROL, true);
    PlatHeadless_PressKey(key);
    PlatHeadless_Key(VK_CONTROL, false);
}
