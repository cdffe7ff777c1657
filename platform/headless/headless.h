// The headless backend's test driver: a virtual clock, injected mouse and
// key input, the queue pumped as the program's own loop would, readable
// surfaces and PNG snapshots, and records of what the program asked of the
// host (presents, cursor, sounds, clipboard, viewer, modal boxes).
//
// Coordinates given to the driver are client coordinates of the window
// named (a child's are turned into its top-level window's). Functions that
// inject input also pump the queue unless they say otherwise.
#pragma once

#include <string>

#include "platform/backend.h"
#include "platform/win_file.h"
#include "platform/win_window.h"

// ---- the whole layer ----
// Makes the headless backend current and starts afresh: every window goes
// without messages, every GDI object but the stock ones is freed, the
// queue, timers, input, key state, cursor and all records are cleared,
// the clock reads 2026-03-05 09:05:07.000 at tick 1000 and the screen is
// 1024 by 768. Built-in classes, registered resources and the script
// records of headless/script.h (PlatScript_Reset) stay.
void PlatHeadless_Reset();

// ---- the virtual clock ----
DWORD PlatHeadless_Tick();
void PlatHeadless_SetTick(DWORD tick);  // the local time stays
void PlatHeadless_SetLocalTime(const SYSTEMTIME& time);  // the tick stays
// Moves the clock on without taking any message.
void PlatHeadless_Advance(DWORD ms);

// ---- running the queue ----
// Takes and dispatches messages (with TranslateMessage) until none is
// left, without time passing; stops at WM_QUIT. Returns how many it
// dispatched; aborts the test when messages never stop coming (a WM_PAINT
// that is never validated).
int PlatHeadless_Pump();
// Runs ms of virtual time: pumps, then moves the clock to each timer due
// within it in turn and pumps again, so timers fire at their due times in
// order. Stops early at WM_QUIT.
int PlatHeadless_Run(DWORD ms);
// Whether Pump or Run took WM_QUIT since the last call (and its code).
bool PlatHeadless_QuitTaken(int* exitCode);
// Called when GetMessage (a loop of the program, a modal box) would wait
// for input: true when it has queued input or posted a message, so the
// wait ends at once; false lets the clock run to the next timer. Without a
// hook, a wait with no timer at all, or an hour of virtual time without
// input, aborts the test with a message.
typedef bool (*PlatHeadlessIdle)(DWORD waitMs);
void PlatHeadless_SetIdle(PlatHeadlessIdle idle);

// ---- input ----
// Queues one raw event as the host would send it; nothing is pumped.
void PlatHeadless_Input(const PlatInput& in);
void PlatHeadless_MouseMove(HWND wnd, int x, int y);
// button 1 left, 2 right.
void PlatHeadless_MouseButton(HWND wnd, int x, int y, int button, bool down);
// Move, press and release; twice: a double click (two presses at once).
// A single click is never taken as half of a double click.
void PlatHeadless_Click(HWND wnd, int x, int y, bool twice = false);
void PlatHeadless_RightClick(HWND wnd, int x, int y);
// Notches of the wheel (positive away from the user) over the focus window.
void PlatHeadless_Wheel(int notches);
void PlatHeadless_Key(int vk, bool down);
void PlatHeadless_PressKey(int vk);  // down and up
// Types UTF-8 text as a user would: ASCII by its keys (with Shift where the
// US keyboard needs it), a line break as Enter, everything else as typed
// text (PLAT_IN_TEXT, which comes in as GB2312 bytes).
void PlatHeadless_TypeText(const char* utf8);
void PlatHeadless_TypeGbk(const char* gbk);
// The host's close button of a top-level window.
void PlatHeadless_CloseWindow(HWND wnd);

// ---- screen and surfaces ----
void PlatHeadless_SetScreenSize(int width, int height);
// A pixel of a window's client area as drawn; CLR_INVALID outside it.
COLORREF PlatHeadless_Pixel(HWND wnd, int x, int y);
// Writes a window's client area as an RGB PNG file (host path).
bool PlatHeadless_SavePng(HWND wnd, const char* hostPath);
// Presents of one top-level window, or of all when wnd is null.
int PlatHeadless_PresentCount(HWND wnd);
// The host's view of a top-level window: shown, title (UTF-8), client
// rectangle on the screen; false for a window the host does not have.
bool PlatHeadless_HostWindow(HWND wnd, bool* shown, std::string* titleUtf8, RECT* client);

// ---- cursor ----
// Whether the host was asked to minimise the window (ShowWindow SW_MINIMIZE).
bool PlatHeadless_Minimized(HWND wnd);
// How often the backend was asked to raise the top-level window.
int PlatHeadless_Raised(HWND wnd);
// The window the host was last asked to give the keyboard to (null: none).
HWND PlatHeadless_HostFocus();
int PlatHeadless_CursorShape();  // IDC_* last passed to the host, 0 none
bool PlatHeadless_CursorVisible();

// ---- sound ----
struct PlatHeadlessSound {
    DWORD tick;      // when it started
    DWORD bytes;     // size of the WAVE data given
    DWORD lengthMs;  // its playing time
};
int PlatHeadless_SoundCount();  // sounds started
bool PlatHeadless_SoundLast(PlatHeadlessSound* sound);
bool PlatHeadless_SoundPlaying();  // the last sound started, not stopped, not over
int PlatHeadless_SoundStops();

// ---- clipboard ----
bool PlatHeadless_Clipboard(std::string* utf8);  // false when it holds no text
void PlatHeadless_SetClipboard(const std::string& utf8);

// ---- the text viewer and modal boxes ----
int PlatHeadless_ViewerCount();
// true: no viewer can be started, as on a host without a desktop (until
// the next reset).
void PlatHeadless_ViewerNone(bool none);
// Every viewer started from now on ends afterMs after its start with that
// exit status (non-zero: a viewer that exists but fails), until the next
// reset; until this is called viewers run on.
void PlatHeadless_ViewerEnds(DWORD afterMs, int status);
std::string PlatHeadless_ViewerLast();  // host path of the last file opened
// Queues the answer to the next modal box of that kind (PLAT_MODAL_*):
// its button and, for the open-file dialog, the chosen program path.
void PlatHeadless_AnswerPush(int kind, int button, const std::string& text = std::string());
struct PlatHeadlessModal {
    int kind;
    std::string caption;  // GBK, as the program gave it
    std::string text;
};
int PlatHeadless_ModalCount();
bool PlatHeadless_ModalLast(PlatHeadlessModal* modal);
