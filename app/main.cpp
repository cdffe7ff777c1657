// The host's entry: the real-window backend, the built-in resources, the
// main window's services, then the program's own entry.
#include <cstdio>
#include <cstdlib>

#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "frame/host_start.h"
#include "platform/backend.h"
#include "platform/win_res.h"
#include "resources/resources.h"

// Bitmap 158 with the captures of the program's screens (app/CMakeLists.txt).
extern const PlatResource gHelpPictTable[];
extern const int gHelpPictCount;

int main() {
    PlatBackend* backend = PlatSdl_Backend();
    if (backend == nullptr) {
        const char* display = getenv("DISPLAY");
        if (display == nullptr || display[0] == 0) {
            fprintf(stderr, "Qiv: no display to show the window on: DISPLAY is not set (run under xvfb-run).\n");
        } else {
            fprintf(stderr, "Qiv: no display to show the window on: DISPLAY=%s cannot be opened.\n", display);
        }
        return 1;
    }
    PlatBackend_Set(backend);
    Resources_Install();
    // After the program's table: later tables stand in for earlier ones.
    PlatResources_Register(gHelpPictTable, gHelpPictCount);
    QivHooks_Install();
    int code = WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOWNORMAL);
    if (code == 0) code = HostExit_Code();
    // The window is gone: the process follows it within two seconds.
    PlatExit_Bound(code, 2000);
    return code;
}
