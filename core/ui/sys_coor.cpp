// Main-window and screen coordinates.
#include "core/ui/sys_coor.h"

#include "core/base_sys.h"
#include "core/hooks.h"
#include "platform/win.h"

int SysMainOrigin_Take(int* x, int* y) {
    POINT origin = {0, 0};
    HWND main = HookMainWnd_Take();
    if (main != nullptr && ClientToScreen(main, &origin)) {
        *x = origin.x;
        *y = origin.y;
        return 1;
    }
    // No main window yet: where the start-up will place it, centred on each
    // axis on which the screen is larger than 800 by 600.
    int width = 0, height = 0;
    BaseGetScreen_Size(&width, &height);
    *x = width > 800 ? (width - 800) / 2 : 0;
    *y = height > 600 ? (height - 600) / 2 : 0;
    return 1;
}

int SysMainToScreen_Coor(int* x, int* y) {
    int originX, originY;
    SysMainOrigin_Take(&originX, &originY);
    *x += originX;
    *y += originY;
    return 1;
}

int SysScreenToMain_Coor(int* x, int* y) {
    int originX, originY;
    SysMainOrigin_Take(&originX, &originY);
    *x -= originX;
    *y -= originY;
    return 1;
}
