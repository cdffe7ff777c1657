// Helper of the real-window test: finds a top-level window by its title on
// the X display, waits for it to be shown, and sends it the window
// manager's close request (WM_DELETE_WINDOW), which Debian's xdotool cannot,
// or clicks in it as a person would (through the XTest extension, so the
// program sees a real pointer press and release).
//
//   qiv_xwin wait TITLE SECONDS   prints the window id once it is viewable
//   qiv_xwin close TITLE          asks the window to close
//   qiv_xwin click TITLE X Y      left click at X,Y of the window's client area
//   qiv_xwin rclick TITLE X Y     right click there
//   qiv_xwin gone TITLE SECONDS   waits until no such window is viewable
//   qiv_xwin key KEYSYM[+KEYSYM]  presses and releases a key or a chord (XTest), which
//                                 goes to the window the X server gives the
//                                 keyboard to, as a person's typing does
//   qiv_xwin keys GAP EVENT...    sends key events (+KEYSYM down, -KEYSYM up) in
//                                 that order, GAP milliseconds apart (0: together)
//   qiv_xwin where TITLE          prints X Y WIDTH HEIGHT of the window's client area
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/e2e/xwin_core.h"

static int Xwin_Wait(Display* display, const char* title, int seconds) {
    Window window = XwinViewable_Await(display, title, seconds * 10);
    if (window != 0) {
        std::printf("0x%lx\n", (unsigned long)window);
        return 0;
    }
    std::fprintf(stderr, "qiv_xwin: no window \"%s\" within %d s\n", title, seconds);
    return 1;
}

static int Xwin_Gone(Display* display, const char* title, int seconds) {
    for (int tries = 0; tries < seconds * 10; tries++) {
        Window window = XwinTitle_Find(display, DefaultRootWindow(display), title, 2);
        if (window == 0 || !Xwin_Viewable(display, window)) return 0;
        usleep(100000);
    }
    std::fprintf(stderr, "qiv_xwin: the window \"%s\" is still there after %d s\n", title, seconds);
    return 1;
}

// Down and up apart, so the program takes them as two events. A chord
// such as "Control_L+Insert" holds the keys before the last one around it.
static int Xwin_Key(Display* display, const char* name) {
    XwinKeyEvent events[kXwinKeysMax];
    int count = 0;
    if (!XwinChord_Parse(display, name, events, &count) || !XwinKeys_Send(display, events, count, 50000)) {
        std::fprintf(stderr, "qiv_xwin: no key \"%s\" or no XTest extension\n", name);
        return 1;
    }
    return 0;
}

// Key events exactly in the order given, gap milliseconds apart (0: all
// at once, as a remote desktop or an input tool sends a chord).
static int Xwin_Keys(Display* display, int gap, char* const* words, int count) {
    XwinKeyEvent events[kXwinKeysMax];
    int n = 0;
    if (!XwinEvents_Parse(display, words, count, events, &n) || !XwinKeys_Send(display, events, n, (useconds_t)gap * 1000)) {
        std::fprintf(stderr, "qiv_xwin: events not of the form +KEYSYM or -KEYSYM, or no XTest extension\n");
        return 1;
    }
    return 0;
}

// The place and size of the window's client area on the screen.
static int Xwin_Where(Display* display, const char* title) {
    Window window = XwinTitle_Take(display, title);
    XWindowAttributes attributes;
    if (window == 0 || !XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "qiv_xwin: no window \"%s\"\n", title);
        return 1;
    }
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    std::printf("%d %d %d %d\n", x, y, attributes.width, attributes.height);
    return 0;
}

static int Xwin_Close(Display* display, const char* title) {
    Window window = XwinTitle_Take(display, title);
    if (window == 0) {
        std::fprintf(stderr, "qiv_xwin: no window \"%s\"\n", title);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    return 0;
}

// The pointer moves first and rests between press and release, so the
// program handles the move, the press and the release as separate events.
static int Xwin_Click(Display* display, const char* title, int x, int y, unsigned button) {
    Window window = XwinTitle_Take(display, title);
    if (window == 0 || !XwinClick_Send(display, window, x, y, button, 200000)) {
        std::fprintf(stderr, "qiv_xwin: no window \"%s\" or no XTest extension\n", title);
        return 1;
    }
    return 0;
}

static int Xwin_Usage() {
    std::fprintf(stderr,
                 "usage: qiv_xwin wait TITLE SECONDS | gone TITLE SECONDS | close TITLE | click TITLE X Y | "
                 "rclick TITLE X Y | key KEYSYM | keys GAP EVENT... | where TITLE\n");
    return 2;
}

int main(int argc, char** argv) {
    const char* command = argc >= 3 ? argv[1] : "";
    bool isWait = std::strcmp(command, "wait") == 0, isGone = std::strcmp(command, "gone") == 0,
         isClose = std::strcmp(command, "close") == 0, isClick = std::strcmp(command, "click") == 0,
         isKey = std::strcmp(command, "key") == 0, isRightClick = std::strcmp(command, "rclick") == 0,
         isKeys = std::strcmp(command, "keys") == 0, isWhere = std::strcmp(command, "where") == 0;
    if (!((isWait || isGone) && argc == 4) && !((isClose || isKey || isWhere) && argc == 3) &&
        !((isClick || isRightClick) && argc == 5) && !(isKeys && argc >= 4))
        return Xwin_Usage();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "qiv_xwin: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(Xwin_Error);
    int result = isWait    ? Xwin_Wait(display, argv[2], std::atoi(argv[3]))
                 : isGone  ? Xwin_Gone(display, argv[2], std::atoi(argv[3]))
                 : isClose ? Xwin_Close(display, argv[2])
                 : isKey   ? Xwin_Key(display, argv[2])
                 : isKeys  ? Xwin_Keys(display, std::atoi(argv[2]), argv + 3, argc - 3)
                 : isWhere ? Xwin_Where(display, argv[2])
                           : Xwin_Click(display, argv[2], std::atoi(argv[3]), std::atoi(argv[4]), isRightClick ? 3 : 1);
    XCloseDisplay(display);
    return result;
}
