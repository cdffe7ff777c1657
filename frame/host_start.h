// The frame's start and end: Host_Start inside WM_CREATE, the late
// start-up Host_Late on WM_COMMAND 101 with its row of progress marks, the
// default login and what follows every login, and Host_End inside
// WM_DESTROY.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

#define HOST_DIR_MAX 42  // the longest program folder the paths allow
#define HOST_FOLDER_LOCK "Qiv.lock"  // the lock file in the program folder: one program or runner on it

extern HBITMAP gHostBackBmp;     // bitmap 130, the home page background
extern HBITMAP gHostSpriteBmp;   // bitmap 141, the frame sprite sheet
extern HCURSOR gHostHandCursor;  // cursor 143, the hand over active buttons
extern int gHostLateAllOk;       // every start-up mark so far showed success
// 1 from the start of Host_End: a login window closed by the exit itself
// must neither log in again nor ask for another close.
extern int gHostExiting;
// 1 once Host_Start holds the program folder's lock; a start refused for
// another program on the folder touches none of its files at exit either.
extern int gHostFolderOwned;

int Host_Start(HWND wnd);
// The process's exit status once the main window is gone: 1 when the start
// was refused (a folder too deep or not to be spelt, a lock file another
// user's or not the program's, a missing file, a CD), else 0 (also when
// another start of the user's runs on the folder).
int HostExit_Code();
int HostLoad_Resource(HWND wnd);
int Host_Late(HWND wnd, HDC dc);
int HostLateStep_Paint(HDC dc, int step, int ok);
int HostSoftPathPass_Test(HWND wnd, int* failed);
int HostGate_Entry(HWND wnd, HDC dc, int* loggedIn);
int HostGate_Later(HWND wnd, HDC dc, int* quit);
int HostHelpFast_Door(HWND wnd);
int Host_End(HWND wnd);
int HostTempFile_Clean();
// WM_COMMAND 101 and 206; 1 when the id was taken.
int HostStart_Command(HWND wnd, HDC dc, int id);
