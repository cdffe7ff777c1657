// Helpers of the edit field, caret and scroll bar tests: fixture font files
// of the real layout (every glyph byte a blank, so each glyph shows a fixed
// dotted pattern and every advance comes from the layout's tables), a
// recorder of sound effects, and a main window that routes its messages to
// edit slot 0 as the frame does and keeps the commands it receives.
#pragma once

#include <string>
#include <vector>

#include "core/base_sys.h"
#include "core/ui/cursor_caret.h"
#include "core/ui/drum_edit.h"
#include "core/ui/dupe_table.h"
#include "core/ui/hooks_ui.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "tests/core/fixture.h"

// ---- fixture fonts ----

inline std::string DrumTestChinFont_Blank() {
    std::string file(DUPE_CHIN_FILE_LENGTH, ' ');
    file.replace(0, DUPE_CHIN_BANNER_LENGTH, DupeChinFontBanner, DUPE_CHIN_BANNER_LENGTH);
    file[DUPE_CHIN_FILE_LENGTH - 1] = 0x1A;
    return file;
}

inline bool DrumTestFonts_Write() {
    return TestHostFile_Write(TestProgram_Path("Module", "VubHChar.fon"), DrumTestChinFont_Blank()) &&
           TestHostFile_Write(TestProgram_Path("Module", "VubEChar.fon"), std::string(DUPE_ENG_FILE_LENGTH, ' '));
}

// ---- sound effects ----

inline std::vector<std::string>& DrumTestVoices() {
    static std::vector<std::string> voices;
    return voices;
}

inline int DrumTestVoice_Record(const char* name) {
    DrumTestVoices().push_back(name);
    return 1;
}

inline int DrumTestVoice_Count(const char* name) {
    int n = 0;
    for (const std::string& voice : DrumTestVoices()) n += voice == name;
    return n;
}

// ---- the main window ----

struct DrumTestCommand {
    int id;
    int lastKey;  // slot 0's last key when the command arrived
    DWORD tick;
};

inline std::vector<DrumTestCommand>& DrumTestCommands() {
    static std::vector<DrumTestCommand> commands;
    return commands;
}

inline int DrumTestCommand_Count(int id) {
    int n = 0;
    for (const DrumTestCommand& c : DrumTestCommands()) n += c.id == id;
    return n;
}

// What the window answers to notice 302: 1 ends slot 0 keeping its text.
inline int& DrumTestEndOnNotice() {
    static int end = 0;
    return end;
}

inline const COLORREF kDrumTestBack = RGB(255, 255, 255);

inline LRESULT DrumTestWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int handled = 0;
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        RECT all = {0, 0, 800, 600};
        HBRUSH brush = CreateSolidBrush(kDrumTestBack);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        DrumEdit_Paint(dc, 0);
        EndPaint(wnd, &ps);
        return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP: {
        int down = msg == WM_KEYDOWN;
        BaseShiftCtrl_Key((int)wParam, down);
        HDC dc = GetDC(wnd);
        DrumEdit_Key(wnd, dc, (int)wParam, down, 0, &handled);
        ReleaseDC(wnd, dc);
        return 0;
    }
    case WM_CHAR: {
        HDC dc = GetDC(wnd);
        DrumEdit_Char(wnd, dc, (int)(wParam & 0xFF), 0, &handled);
        ReleaseDC(wnd, dc);
        return 0;
    }
    case PLAT_WM_CHAR_LOST:
        DrumEditChar_Lost(0);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: {
        HDC dc = GetDC(wnd);
        int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
        // A double click goes to the selection first, as the frame routes it.
        if (msg == WM_LBUTTONUP) DrumEditMouse_Up(dc, x, y, 0);
        else if (msg == WM_LBUTTONDOWN || !DrumEditClick_Start(dc, x, y, 0)) DrumEditMouse_Down(dc, x, y, 0);
        ReleaseDC(wnd, dc);
        return 0;
    }
    case WM_TIMER: {
        HDC dc = GetDC(wnd);
        Cursor_Timer(dc, 0);
        ReleaseDC(wnd, dc);
        return 0;
    }
    case WM_COMMAND:
        DrumTestCommands().push_back({(int)LOWORD(wParam), gDrumEditSlot[0].lastKey, GetTickCount()});
        if (LOWORD(wParam) == DRUM_NOTIFY_END && DrumTestEndOnNotice()) {
            HDC dc = GetDC(wnd);
            DrumEdit_End(dc, 0, 1);
            ReleaseDC(wnd, dc);
        }
        return 0;
    default:
        return DefWindowProcA(wnd, msg, wParam, lParam);
    }
}

// A shown, focused 800 x 600 popup with the caret timer 20 running, on a
// fresh headless layer; slot 0 initialised, sounds recorded.
inline HWND DrumTestWindow_Make() {
    PlatHeadless_Reset();
    static const char kClass[] = "DrumTestWindow";
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DrumTestWindow_Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClass;
    RegisterClassExA(&wc);
    HWND wnd = CreateWindowExA(0, kClass, "edit", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(wnd, SW_SHOW);
    SetFocus(wnd);
    SetTimer(wnd, 20, 20, nullptr);
    PlatHeadless_Pump();
    DrumTestCommands().clear();
    DrumTestVoices().clear();
    DrumTestEndOnNotice() = 0;
    HookPlayVoice_Set(DrumTestVoice_Record);
    gBaseShiftUp = gBaseCtrlUp = 1;
    DrumEdit_Init();
    return wnd;
}

inline void DrumTestWindow_Free(HWND wnd) {
    DestroyWindow(wnd);
    HookPlayVoice_Set(nullptr);
    DrumEdit_Init();
}
