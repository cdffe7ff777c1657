// Entry and main window creation.
#include "app/qiv_main.h"

#include "app/qiv_window.h"
#include "frame/shop_window.h"
#include "frame/with_window.h"
#include "help/help_window.h"
#include "records/feat_window.h"
#include "screens/dictation/idea_window.h"
#include "screens/dictation/yoke_window.h"
#include "screens/maintenance/dupe_window.h"
#include "core/base_sys.h"
#include "dictionary/deem_window.h"
#include "dictionary/know_window.h"
#include "records/inch_window.h"
#include "library/dogs_jkname.h"
#include "library/gnaw_face.h"
#include "library/gnaw_upgrade.h"
#include "records/dawn_level.h"
#include "records/gate_window.h"
#include "records/loon_diet.h"
#include "records/loon_rush.h"
#include "records/loon_yard.h"
#include "screens/maintenance/wave_window.h"
#include "screens/reading/dais_window.h"
#include "screens/reading/mean_window.h"
#include "screens/reading/note_window.h"
#include "screens/dictation/over_window.h"

struct QivClassRow {
    const char* name;
    WNDPROC proc;
    UINT style;
    int background;  // a system colour index plus one, 0 for none
};

// CS_DBLCLKS decides whether a window gets WM_LBUTTONDBLCLK at all. QivWindow_Proc depends on it
// for its twice flag, so the main class must keep QIV_HVD.
#define QIV_HVD (CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS)
#define QIV_HV (CS_HREDRAW | CS_VREDRAW)

// Registered in this order; the windows of later subsystems register
// their procedures here too once they exist.
static const QivClassRow gQivClassTable[] = {
    {QIV_MAIN_CLASS, QivWindow_Proc, QIV_HVD, COLOR_INACTIVECAPTION + 1},
    {"HelpWindow", HelpWindow_Proc, QIV_HV, COLOR_MENU + 1},
    {"FeatWindow", FeatWindow_Proc, QIV_HV, COLOR_MENU + 1},
    {"GateWindow", GateWindow_Proc, QIV_HVD, 0},
    {"WithWindow", WithWindow_Proc, QIV_HV, COLOR_MENU + 1},
    {"ShopWindow", ShopWindow_Proc, QIV_HV, COLOR_MENU + 1},
    {"InchWindow", InchWindow_Proc, QIV_HV, COLOR_MENU + 1},
    {"MeanWindow", MeanWindow_Proc, QIV_HVD, COLOR_BACKGROUND + 1},
    {"NoteWindow", NoteWindow_Proc, QIV_HV, 0},
    {"DaisWindow", DaisWindow_Proc, QIV_HV, 0},
    {"KnowWindow", KnowWindow_Proc, QIV_HVD, 0},
    {"IdeaWindow", IdeaWindow_Proc, QIV_HV, COLOR_MENU + 1},
    {"YokeWindow", YokeWindow_Proc, QIV_HV, COLOR_MENU + 1},
    {"OverWindow", OverWindow_Proc, QIV_HV, COLOR_MENU + 1},
    {"WaveWindow", WaveWindow_Proc, QIV_HV, COLOR_BACKGROUND + 1},
    {"DupeWindow", DupeWindow_Proc, QIV_HV, 0},
    {"DeemWindow", DeemWindow_Proc, QIV_HVD, 0},
};

// Has to run before QivWindow_Create, which finds its class by name. The same instance goes into
// both.
void QivClass_Register(HINSTANCE instance) {
    for (const QivClassRow& row : gQivClassTable) {
        // Zeroed afresh for each row, so the members not set below (menu name, extra bytes) stay
        // null or 0.
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.style = row.style;
        wc.lpfnWndProc = row.proc;
        wc.hInstance = instance;
        wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(107));
        wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW));
        // Win32 accepts a system colour index plus one in place of a brush handle. A row with 0
        // gives a null brush: the default erase then paints nothing, and the window's procedure
        // must cover its whole area.
        wc.hbrBackground = (HBRUSH)(uintptr_t)row.background;
        wc.lpszClassName = row.name;
        wc.hIconSm = LoadIconA(instance, MAKEINTRESOURCEA(108));
        RegisterClassExA(&wc);
    }
}

// The origin on one axis: centred where the screen is larger, else 0.
static int QivWindowOrigin_Take(int screen, int size) { return screen > size ? (screen - size) / 2 : 0; }

int QivWindow_Create(HINSTANCE instance, int show) {
    // Stored before the window is created, because WM_CREATE, and with it Host_Start, runs inside
    // CreateWindowExA.
    gQivInstance = instance;
    int width = 0, height = 0;
    BaseGetScreen_Size(&width, &height);
    HWND wnd;
    // On a screen of exactly 800 by 600 the window covers it from 0, 0. On any other size it is
    // created at a default place and then moved: 1024 by 768 gives (1024 - 800) / 2 = 112 and (768
    // - 600) / 2 = 84, while 640 by 480 gives 0, 0.
    if (width == QIV_MAIN_WIDTH && height == QIV_MAIN_HEIGHT) {
        wnd = CreateWindowExA(0, QIV_MAIN_CLASS, QIV_MAIN_CLASS, WS_POPUP | WS_SYSMENU, 0, 0, QIV_MAIN_WIDTH,
                              QIV_MAIN_HEIGHT, nullptr, nullptr, instance, nullptr);
    } else {
        wnd = CreateWindowExA(0, QIV_MAIN_CLASS, QIV_MAIN_CLASS, WS_POPUP | WS_SYSMENU, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
        if (wnd != nullptr)
            MoveWindow(wnd, QivWindowOrigin_Take(width, QIV_MAIN_WIDTH), QivWindowOrigin_Take(height, QIV_MAIN_HEIGHT),
                       QIV_MAIN_WIDTH, QIV_MAIN_HEIGHT, TRUE);
    }
    if (wnd == nullptr) return 0;
    gQivMainWnd = wnd;
    ShowWindow(wnd, show);
    // Paints at once, ahead of the message loop; the command posted by Qiv_On_Create is still
    // waiting in the queue then.
    UpdateWindow(wnd);
    return 1;
}

int WinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int show) {
    QivClass_Register(instance);
    if (!QivWindow_Create(instance, show)) return 0;
    MSG msg;
    // Ends when WM_QUIT arrives, posted by Qiv_On_Destroy. TranslateMessage makes the WM_CHAR
    // messages out of key presses; without it Qiv_On_Char would get no typed text.
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return (int)msg.wParam;
}
