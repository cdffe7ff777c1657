// The real program with a test entry for the two windows that nothing in
// the program opens: it starts as Qiv does (real-window backend, built-in
// resources, the main window's services and classes, the main window and
// its message loop) and, once the test has made "\Temp\e2e_open.txt" in the
// program folder, opens the word-recognition window (argument "deem") or
// the knowledge-bank window ("know") at its main-window point, as an opener
// of the program would.
//
//   qiv_e2e_open deem|know
#include <cstdio>
#include <cstring>

#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "core/file/base_file.h"
#include "core/link.h"
#include "dictionary/deem_window.h"
#include "dictionary/know_window.h"
#include "platform/backend.h"
#include "platform/win.h"
#include "resources/resources.h"

static int gE2eKnow = 1;

static LRESULT E2eOpener_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_TIMER) return DefWindowProcA(wnd, msg, wParam, lParam);
    char path[MAX_PATH];
    LinkCurr_Dir(path, "\\Temp\\", "e2e_open.txt");
    if (gQivMainWnd != nullptr && gBaseProgramDir[0] != 0 && BaseFile_Exist(path)) {
        FileExist_Delete(path);
        if (gE2eKnow)
            Know_Start(gQivMainWnd, 135, 91);
        else
            Deem_Start(gQivMainWnd);
    }
    return 0;
}

int main(int argc, char** argv) {
    gE2eKnow = argc < 2 || std::strcmp(argv[1], "deem") != 0;
    PlatBackend* backend = PlatSdl_Backend();
    if (backend == nullptr) {
        fprintf(stderr, "qiv_e2e_open: no display\n");
        return 1;
    }
    PlatBackend_Set(backend);
    Resources_Install();
    QivHooks_Install();
    HINSTANCE instance = GetModuleHandleA(nullptr);
    QivClass_Register(instance);
    if (!QivWindow_Create(instance, SW_SHOWNORMAL)) return 0;
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = E2eOpener_Proc;
    wc.hInstance = instance;
    wc.lpszClassName = "E2eOpener";
    RegisterClassExA(&wc);
    HWND opener = CreateWindowExA(0, "E2eOpener", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr);
    SetTimer(opener, 1, 100, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    DestroyWindow(opener);
    PlatExit_Bound((int)msg.wParam, 2000);
    return (int)msg.wParam;
}
