// What is drawn presented before a wait on the disk (drawn.h).
#include "platform/drawn.h"

#include "platform/window_core.h"

void PlatDrawn_Present() {
    for (HWND top : PlatWnd_TopOrder()) PlatWnd_Present(top);
}
