// The host's entry: the real-window backend, the built-in resources, the
// main window's services, then the program's own entry.
#include <cstdio>

#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "platform/backend.h"
#include "resources/resources.h"

int main() {
    PlatBackend* backend = PlatSdl_Backend();
    if (backend == nullptr) {
        fprintf(stderr, "Qiv: no display to show the window on (set DISPLAY, or run under xvfb-run).\n");
        return 1;
    }
    PlatBackend_Set(backend);
    Resources_Install();
    QivHooks_Install();
    int code = WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOWNORMAL);
    // The window is gone: the process follows it within two seconds.
    PlatExit_Bound(code, 2000);
    return code;
}
