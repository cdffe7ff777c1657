// What the layer asks of a backend: the host's windows, input, clock, sound
// and clipboard. Two backends implement it: headless (memory surfaces,
// injected input, virtual clock; every test) and SDL2 (real windows, the
// user's input, the audio device; the program). The layer above owns all
// window state, message queues, timers and surfaces; a backend only shows
// surfaces and delivers raw input.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win_types.h"

struct SYSTEMTIME;

// Raw input, in the coordinates of the top-level window it belongs to.
enum PlatInputKind {
    PLAT_IN_MOUSE_MOVE = 1,
    PLAT_IN_MOUSE_DOWN,  // button 1 left, 2 right; clicks 2 for a host double click
    PLAT_IN_MOUSE_UP,
    PLAT_IN_WHEEL,      // delta in y, +1 away from the user
    PLAT_IN_KEY_DOWN,   // vk; repeat 1 for an auto-repeated press
    PLAT_IN_KEY_UP,
    PLAT_IN_TEXT,       // text: UTF-8 typed characters that no key press gives
                        // (Chinese); ASCII comes from key presses through
                        // TranslateMessage, so a backend sends no text for it
    PLAT_IN_CLOSE,      // the host asks the window to close (WM_CLOSE)
    PLAT_IN_QUIT,       // the host ends the program (WM_QUIT, exit code 0)
};

struct PlatInput {
    int kind;
    HWND wnd;  // top-level window, or null for the one with the focus
    int x, y;
    int button;
    int clicks;
    int vk;
    int repeat;
    int delta;
    char text[32];
};

struct PlatBackend {
    const char* name;
    // A top-level window appears; returns the backend's own handle (never 0).
    // x, y are screen coordinates of the client area; decorated windows get
    // the host's caption and frame outside it.
    uintptr_t (*windowCreate)(HWND wnd, const std::string& titleUtf8, int x, int y, int width, int height,
                              bool decorated, uintptr_t owner);
    void (*windowDestroy)(uintptr_t native);
    void (*windowShow)(uintptr_t native, bool show);
    void (*windowMove)(uintptr_t native, int x, int y, int width, int height);
    void (*windowTitle)(uintptr_t native, const std::string& titleUtf8);
    // Shows the window's client surface: 0x00RRGGBB pixels, pitch in pixels.
    void (*windowPresent)(uintptr_t native, const uint32_t* pixels, int width, int height, int pitch);
    // Next raw input event, false when none is waiting (never blocks).
    bool (*inputPoll)(PlatInput* in);
    // Blocks until input arrives or ms milliseconds have passed on the
    // backend's clock (the headless backend advances its virtual clock).
    void (*inputWait)(DWORD ms);
    DWORD (*tickCount)();
    void (*localTime)(SYSTEMTIME* out);
    void (*screenSize)(int* width, int* height);
    void (*cursorShow)(bool visible);
    void (*cursorShape)(int standardId);  // IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_HAND; 0 none
    // Plays whole PCM WAVE bytes asynchronously, replacing what plays; false
    // when the data is not a playable WAVE. No device: true, silent; a device
    // that played before and cannot be opened again: false.
    bool (*soundPlay)(const uint8_t* wave, size_t size, DWORD tick);
    void (*soundStop)();
    bool (*clipboardPut)(const std::string& utf8);
    bool (*clipboardTake)(std::string* utf8);  // false when it holds no text
    // Opens a UTF-8 text file (host path) in the host's viewer; false when
    // none starts.
    bool (*viewerOpen)(const std::string& hostPathUtf8);
    // A scripted answer for a modal box about to open (kind PLAT_MODAL_*,
    // caption and text GBK as the program gives them): true with the
    // button (IDOK ...) and, for the open-file dialog, the chosen program
    // path in *text. The headless backend answers from what a test set up
    // and records every request; false: the layer runs the box itself.
    bool (*modalAnswer)(int kind, const std::string& caption, const std::string& text, int* button,
                        std::string* answer);
    // Minimises a shown top-level window; the host restores it.
    void (*windowMinimize)(uintptr_t native);
    // Restores a minimised top-level window and puts it above the others
    // (another start of the program asked).
    void (*windowRaise)(uintptr_t native);
    // Gives the keyboard to a shown top-level window: the layer's active
    // window, whenever that changes.
    void (*windowFocus)(uintptr_t native);
    // Whether the viewer viewerOpen last started has ended, with its exit
    // status (non-zero: it failed); never waits. False while it runs.
    bool (*viewerEnded)(int* status);
};

enum PlatModalKind {
    PLAT_MODAL_MESSAGE = 1,  // MessageBoxA
    PLAT_MODAL_DIALOG,       // DialogBoxParamA; caption is the template's
    PLAT_MODAL_OPENFILE,     // GetOpenFileNameA; text is the title
};

// The backend in use; the headless one until another is chosen.
PlatBackend* PlatBackend_Get();
void PlatBackend_Set(PlatBackend* backend);

// The end of the process once the program's message loop is over: the
// sound stops, and whatever the host still does on the way out (a sound
// device's thread, the display connection, libraries' exit handlers) gets
// at most ms milliseconds before the process ends with code anyway.
void PlatExit_Bound(int code, DWORD ms);

PlatBackend* PlatHeadless_Backend();
PlatBackend* PlatSdl_Backend();  // null when the SDL2 backend cannot start (no display)
