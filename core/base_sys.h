// System services that are not files: clock, date and time texts, memory
// and screen, mouse and Shift/Ctrl state, sounds, message boxes owned by the
// main window, the drive check, the clipboard and the mouse position.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

// 1 while the left mouse button is held.
extern int gBaseMouseLeftDown;
// 1 while Shift (Ctrl) is up, 0 while it is held; both start at 1.
extern int gBaseShiftUp;
extern int gBaseCtrlUp;
// The shared text: 300 characters and the end byte. The clipboard take
// fills at most 250 of them.
extern char gShareText[301];

int BaseGetTick_Count(DWORD* ticks);
int BaseGetCurr_Date(char* text);  // 11 bytes: "YYYY.MM.DD"
int BaseGetCurr_Time(char* text);  // 10 bytes: "HH:MM'SS" and a double quote
int BaseGetMemory_Space(uint64_t* total, uint64_t* available);
int BaseGetScreen_Size(int* width, int* height);
int BaseMouseLeft_State(int mode, int value);
int BaseMouseLeftDown_Test();
int BaseShiftCtrl_Key(int virtualKey, int down);
int BaseShiftCtrl_Sync();
int BasePlayWave_File(const char* path);
int BasePlayWave_Res(const char* name);
int BasePlayWave_Alias(const char* name);
int BaseStopWave_Play();
int BaseMessage_Show(const char* title, const char* text);  // 1
// The questions: 0 for Cancel or No, and for a box that could not be
// opened (reported).
int BaseMessageOkCancel_Ask(const char* title, const char* text);  // 0 for Cancel
int BaseMessageYesNo_Ask(const char* title, const char* text);  // 0 for No
int BaseMessageOkCancelWin_Ask(HWND owner, const char* title, const char* text);
int BaseMessageYesNoWin_Ask(HWND owner, const char* title, const char* text);
// Opens a text the learner exported (path: a program path) in the viewer;
// when no viewer can be started (a host without a desktop) says in one
// message box where the file is and where its UTF-8 copy was kept, as the
// host spells the paths. Reports "BaseTextOut_LEARNER"; 1 when a viewer
// took the file.
int BaseTextOut_LEARNER(const char* path);
// Called from the frame's timer step, never waiting: when the viewer of
// the learner's last text ended with a failure right after its start, says
// so as BaseTextOut_LEARNER says a missing viewer. 1 when said.
int BaseTextOutLate_Check();
// Cut at 250 bytes, never inside a double-byte character; bytes below 32
// removed.
int BaseClipboardText_Take(HWND owner);
int BaseClipboardText_Put(HWND owner, const char* text);
int BaseCurrDrive_IsHard(int* flag);  // always 1
int BaseTestDrive_Ready(char letter, int* ready);
// Mouse position in main-window coordinates.
int BaseGetCursor_Pos(int* x, int* y);
