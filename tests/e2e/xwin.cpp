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
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

static bool XwinTitle_Is(Display* display, Window window, const char* title) {
    XTextProperty property;
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    bool same = false;
    if (XGetTextProperty(display, window, &property, netName) && property.value != nullptr) {
        same = property.encoding == utf8 && std::strcmp((const char*)property.value, title) == 0;
        XFree(property.value);
    }
    if (same) return true;
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name != nullptr) {
        same = std::strcmp(name, title) == 0;
        XFree(name);
    }
    return same;
}

// Searches the tree below the root: without a window manager the program's
// windows are the root's children, with one they sit inside its frames.
static Window XwinTitle_Find(Display* display, Window parent, const char* title, int depth) {
    Window root, up, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; i++) {
        if (XwinTitle_Is(display, children[i], title)) found = children[i];
    }
    for (unsigned i = 0; i < count && found == 0 && depth > 0; i++) {
        found = XwinTitle_Find(display, children[i], title, depth - 1);
    }
    if (children != nullptr) XFree(children);
    return found;
}

static bool Xwin_Viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// The viewable window of that title, looked for every 100 ms for up to
// tenths / 10 seconds; 0 when none showed.
static Window XwinViewable_Await(Display* display, const char* title, int tenths) {
    for (int tries = 0; tries < tenths; tries++) {
        Window window = XwinTitle_Find(display, DefaultRootWindow(display), title, 2);
        if (window != 0 && Xwin_Viewable(display, window)) return window;
        usleep(100000);
    }
    return 0;
}

// The host may swap a freshly shown window for a new X window under the
// same title, so a window just seen can be missing for a moment: a request
// about it looks again for a little while.
static Window XwinTitle_Take(Display* display, const char* title) {
    return XwinViewable_Await(display, title, 30);
}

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
    int event = 0, error = 0, major = 0, minor = 0;
    KeyCode codes[4];
    int n = 0;
    char keys[128];
    std::snprintf(keys, sizeof keys, "%s", name);
    for (char* part = std::strtok(keys, "+"); part != nullptr && n < 4; part = std::strtok(nullptr, "+")) {
        KeySym symbol = XStringToKeysym(part);
        KeyCode code = symbol != NoSymbol ? XKeysymToKeycode(display, symbol) : 0;
        if (code == 0) {
            n = 0;
            break;
        }
        codes[n++] = code;
    }
    if (n == 0 || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "qiv_xwin: no key \"%s\" or no XTest extension\n", name);
        return 1;
    }
    for (int i = 0; i < n; i++) {
        XTestFakeKeyEvent(display, codes[i], True, CurrentTime);
        XSync(display, False);
        usleep(50000);
    }
    for (int i = n - 1; i >= 0; i--) {
        XTestFakeKeyEvent(display, codes[i], False, CurrentTime);
        XSync(display, False);
        usleep(50000);
    }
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
    int event = 0, error = 0, major = 0, minor = 0;
    if (window == 0 || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "qiv_xwin: no window \"%s\" or no XTest extension\n", title);
        return 1;
    }
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XSync(display, False);
    usleep(200000);
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XSync(display, False);
    usleep(100000);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
    return 0;
}

static int Xwin_Usage() {
    std::fprintf(stderr,
                 "usage: qiv_xwin wait TITLE SECONDS | gone TITLE SECONDS | close TITLE | click TITLE X Y | "
                 "rclick TITLE X Y | key KEYSYM\n");
    return 2;
}

// Windows come and go while the tree is searched (a popup closing): a
// request about a window that has just gone fails harmlessly and the
// search goes on, where Xlib's default handler would end the helper.
static int Xwin_Error(Display*, XErrorEvent*) { return 0; }

int main(int argc, char** argv) {
    const char* command = argc >= 3 ? argv[1] : "";
    bool isWait = std::strcmp(command, "wait") == 0, isGone = std::strcmp(command, "gone") == 0,
         isClose = std::strcmp(command, "close") == 0, isClick = std::strcmp(command, "click") == 0,
         isKey = std::strcmp(command, "key") == 0, isRightClick = std::strcmp(command, "rclick") == 0;
    if (!((isWait || isGone) && argc == 4) && !((isClose || isKey) && argc == 3) && !((isClick || isRightClick) && argc == 5))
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
                           : Xwin_Click(display, argv[2], std::atoi(argv[3]), std::atoi(argv[4]), isRightClick ? 3 : 1);
    XCloseDisplay(display);
    return result;
}
