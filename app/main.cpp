// The host's entry: the real-window backend, the built-in resources, the
// main window's services, then the program's own entry.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "frame/host_start.h"
#include "platform/backend.h"
#include "platform/file_raise.h"
#include "platform/stop_signal.h"
#include "platform/win_res.h"
#include "resources/resources.h"

// Bitmap 158 with the captures of the program's screens (app/CMakeLists.txt).
extern const PlatResource gHelpPictTable[];
extern const int gHelpPictCount;

// The value of an environment variable, null when it is unset or empty.
static const char* MainEnv_Take(const char* name) {
    const char* value = getenv(name);
    return value != nullptr && value[0] != 0 ? value : nullptr;
}

// Says in one line which display could not be opened; the advice to run
// under a virtual X server only where no display was named at all.
static void MainNoDisplay_Say() {
    const char* driver = MainEnv_Take("SDL_VIDEODRIVER");
    const char* x11 = MainEnv_Take("DISPLAY");
    const char* wayland = MainEnv_Take("WAYLAND_DISPLAY");
    const char* head = "Qiv: no display to show the window on:";
    if (driver != nullptr) {
        fprintf(stderr, "%s the video driver SDL_VIDEODRIVER=%s cannot start.\n", head, driver);
    } else if (x11 != nullptr && wayland != nullptr) {
        fprintf(stderr, "%s neither DISPLAY=%s nor WAYLAND_DISPLAY=%s can be opened.\n", head, x11, wayland);
    } else if (x11 != nullptr) {
        fprintf(stderr, "%s DISPLAY=%s cannot be opened.\n", head, x11);
    } else if (wayland != nullptr) {
        fprintf(stderr, "%s WAYLAND_DISPLAY=%s cannot be opened.\n", head, wayland);
    } else {
        fprintf(stderr, "%s neither DISPLAY nor WAYLAND_DISPLAY is set (run under xvfb-run).\n", head);
    }
}

// A test's hold of the process after its window is gone and before its
// end drops the folder's lock: QIV_TEST_END_HOLD names a FIFO; "held at
// the end" is said on standard error, then each start told meanwhile that
// this one ends, until a byte comes through the FIFO.
static void MainEnd_Hold() {
    const char* fifo = MainEnv_Take("QIV_TEST_END_HOLD");
    if (fifo == nullptr) return;
    int fd = open(fifo, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    fprintf(stderr, "Qiv: held at the end\n");
    char byte = 0;
    for (int told = 0; read(fd, &byte, 1) != 1;) {
        struct pollfd in = {fd, POLLIN, 0};
        poll(&in, 1, 100);
        for (; told < PlatRaise_EndingAsks(); told++) fprintf(stderr, "Qiv: a start was told that this one ends\n");
    }
    close(fd);
}

// A test's hold of a second start at the point where the program it asked
// has answered that its window is raised, before it looks at that program
// again: QIV_TEST_RAISED_HOLD names a FIFO; "held after the raise" is said
// on standard error, then nothing happens until a byte comes through it.
static void MainRaised_Hold() {
    int fd = open(getenv("QIV_TEST_RAISED_HOLD"), O_RDWR | O_CLOEXEC);
    if (fd < 0) return;
    fprintf(stderr, "Qiv: held after the raise\n");
    char byte = 0;
    while (read(fd, &byte, 1) < 0) {
    }
    close(fd);
}

int main() {
    if (MainEnv_Take("QIV_TEST_RAISED_HOLD") != nullptr) PlatRaiseAnswered_HookSet(MainRaised_Hold);
    PlatBackend* backend = PlatSdl_Backend();
    if (backend == nullptr) {
        MainNoDisplay_Say();
        return 1;
    }
    PlatBackend_Set(backend);
    // From here on Ctrl+C, a hang-up and a kill's TERM end the program as
    // its own close does; before, nothing was written that an end by the
    // signal could leave half done.
    PlatStopSignal_Listen();
    Resources_Install();
    // After the program's table: later tables stand in for earlier ones.
    PlatResources_Register(gHelpPictTable, gHelpPictCount);
    QivHooks_Install();
    int code = WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOWNORMAL);
    if (code == 0) code = HostExit_Code();
    MainEnd_Hold();
    // The window is gone: the process follows it within two seconds.
    PlatExit_Bound(code, 2000);
    return code;
}
