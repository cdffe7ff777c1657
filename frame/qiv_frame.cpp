// The main window's services below the screens: the current screen, the
// tables the entry fills, the screen start and end, the back picture.
#include "frame/qiv_frame.h"

#include "core/dogs_dev.h"
#include "core/ui/hooks_ui.h"
#include "frame/body_jkname.h"
#include "frame/body_look.h"
#include "frame/host_home.h"

HINSTANCE gQivInstance = nullptr;
HWND gQivMainWnd = nullptr;
int gHostCurrScreen = 0;
ScreenHandlerSet gQivScreenSet[QIV_SCREEN_LAST + 1];
QivWindowSet gQivWindowSet;

const ScreenHandlerSet* QivCurrScreen_Set() {
    if (gHostCurrScreen < 1 || gHostCurrScreen > QIV_SCREEN_LAST) return nullptr;
    return &gQivScreenSet[gHostCurrScreen];
}

int QivScreen_Start(HWND wnd, HDC dc, int screen) {
    if (screen < 1 || screen > QIV_SCREEN_LAST) return 0;
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_WAIT)));
    // The look's picture of the chosen library comes before the screen
    // reads it: a change made while the start reads is a change of the run's.
    BodyLook_Take(gBodyJKname);
    int ok = gQivScreenSet[screen].Start(wnd, dc);
    BodyLook_Drop();
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    return ok;
}

int QivScreen_End(HWND wnd, HDC dc, int repaint) {
    const ScreenHandlerSet* set = QivCurrScreen_Set();
    if (set == nullptr) return 0;
    if (!set->End(wnd, dc)) return 0;
    BodyLook_End();
    gHostCurrScreen = QIV_SCREEN_HOME;
    SendMessageA(wnd, WM_COMMAND, 701, 0);
    if (repaint == 1) HostWhole_Invalidate(wnd, 0);
    return 1;
}

void QivCurrBack_Paint(HDC dc) {
    const ScreenHandlerSet* set = QivCurrScreen_Set();
    if (set != nullptr)
        set->BackPaint(dc);
    else
        HostBack_Paint(dc);
}

int QivCurrBack_Restore(HDC dc, int left, int top, int right, int bottom) {
    const ScreenHandlerSet* set = QivCurrScreen_Set();
    if (set != nullptr)
        set->BackRestore(dc, left, top, right, bottom);
    else if (gHostCurrScreen == QIV_SCREEN_HOME)
        HostBack_Restore(dc, left, top, right, bottom);
    return 1;
}

int QivDragBarPart_Paint(HDC dc, int part, int released) {
    if (gHostCurrScreen != 5) return 1;
    return gQivWindowSet.KeepDragBarPartPaint(dc, part, released);
}

void HostMousePos_Clear() { gQivMousePos = {0, 0}; }

int QivDevFlag_Take() {
    int flag = 0;
    DogsDevMachineOne_Test(&flag);
    return flag;
}

