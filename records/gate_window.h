// The login window "用户登录" (class "GateWindow", 229 by 167): log in by
// name and password, register a new user, change a user's name and password
// (Ctrl+E), delete another user's personal file (Ctrl+D). A popup of the main
// window; when it closes it sends WM_COMMAND 206 to the main window
// (HookMainWnd_Take, core/hooks.h), and after a login gLoonUserFile names the
// user's personal file. Its pictures come from the frame sprite sheet and
// its buttons live in the shared popup state (records/hooks_rec.h); its
// fields are edited in edit slot 1.
#pragma once

#include "platform/win_types.h"

#define GATE_CLASS_NAME "GateWindow"
#define GATE_NOTIFY_CLOSED 206
#define GATE_COMMAND_START 109
#define GATE_FIELD_NAME 1101
#define GATE_FIELD_CODE 1102

// The login window's buttons in the shared button table.
enum { GATE_PUSH_REGISTER = 0, GATE_PUSH_ENTER = 1, GATE_PUSH_EXIT = 2, GATE_PUSH_PREV = 3, GATE_PUSH_NEXT = 4 };

extern HWND gGateWnd;
extern int gGateOpen;    // 1 while the window is open
extern int gGateModify;  // 1 in the change-name-and-password state
extern int gGateEdit;    // the field edited: 0 Name, 1 Code, -1 none

// Creates the window owned by owner at 300, 225 of the main window; 1 only
// when it created it (a second call while it is open fails and reports).
int Gate_Start(HWND owner);
// Closes an open window through GateExit_Echo; reports "Gate_End".
int Gate_End();
// The frame's 20 ms step: the caret blink of the edited field.
int Gate_Timer();
// Ends the edit, deletes the user list, wipes the field buffer, destroys the
// window, clears gGateOpen and sends 206 to the main window. 1.
int GateExit_Echo();
LRESULT GateWindow_Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- shared by the window's two source files ----
int GatePush_Paint(HDC dc, int index);
int GateFileLine_Paint(HDC dc);
int GateStateMark_Paint(HDC dc);
int GateEditOther_Paint(HDC dc);
int GateEditName_Start(HDC dc);
int GateEditCode_Start(HDC dc);
int GateEditNext_Field(HDC dc);
int GateEdit_End(HDC dc);
// The typed pair: the edited field's text trimmed, the other from the
// buffer (name and code hold 11 bytes each).
int GateCurrName_Code(char* name, char* code);
int GateUserFileName_Sync(HDC dc);
int GatePushLogin_Valid(HDC dc);
int GatePushEntry_Valid(HDC dc);
int GatePushFine_Valid(HDC dc);
int GateUserEdit_Start(HDC dc);
// The button actions.
int GatePushLogin_Echo(HDC dc);   // Register
int GatePushEntry_Echo(HDC dc);   // Enter: log in, or store the change
int GatePushFine_Echo(HDC dc, int index);  // Previous, Next
int GateModify_Start(HDC dc);     // Ctrl+E
int GateDeleteSelf_Echo(HDC dc);  // Ctrl+D
