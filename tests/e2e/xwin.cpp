// Helper of the real-window test: finds a top-level window by its title on
// the X display, waits for it to be shown, and sends it the window
// manager's close request (WM_DELETE_WINDOW), which Debian's xdotool cannot,
// or clicks in it as a person would (through the XTest extension, so the
// program sees a real pointer press and release); takes screenshots of it
// and compares them with pictures itself, so a test waiting for a window to
// show something polls inside one process (checks: xwin_check.h).
//
//   qiv_xwin wait TITLE SECONDS   prints the window id once it is viewable
//   qiv_xwin close TITLE          asks the window to close
//   qiv_xwin click TITLE X Y      left click at X,Y of the window's client area
//   qiv_xwin rclick TITLE X Y     right click there
//   qiv_xwin gone TITLE SECONDS   waits until no such window is viewable
//   qiv_xwin focus TITLE SECONDS  waits until the viewable window holds the keyboard
//   qiv_xwin key KEYSYM[+KEYSYM]  presses and releases a key or a chord (XTest), which
//                                 goes to the window the X server gives the
//                                 keyboard to, as a person's typing does
//   qiv_xwin keys GAP EVENT...    sends key events (+KEYSYM down, -KEYSYM up) in
//                                 that order, GAP milliseconds apart (0: together)
//   qiv_xwin rate DELAY RATE      the display's key repeat: the first repeat DELAY ms
//                                 after the press, then RATE a second (xset r rate)
//   qiv_xwin where TITLE          prints X Y WIDTH HEIGHT of the window's client area
//   qiv_xwin shot TITLE FILE      a screenshot of the window's client area (PNG)
//   qiv_xwin screen FILE          a screenshot of the whole display (PNG)
//   qiv_xwin until TITLE SECONDS FILE CHECK...   screenshots of the window, every
//                                 40 ms, until every check holds (0) or SECONDS
//                                 pass (1); the last one goes to FILE and each
//                                 check's measure is printed, one a line
//   qiv_xwin check FILE CHECK...  the checks on a picture file, measures printed
#include <X11/XKBlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/e2e/xwin_check.h"
#include "tests/e2e/xwin_core.h"

static int Xwin_Wait(Display* display, const char* title, int seconds) {
    Window window = XwinViewable_Await(display, title, seconds * 1000L);
    if (window != 0) {
        std::printf("0x%lx\n", (unsigned long)window);
        return 0;
    }
    std::fprintf(stderr, "qiv_xwin: no window \"%s\" within %d s\n", title, seconds);
    return 1;
}

static int Xwin_Gone(Display* display, const char* title, int seconds) {
    long deadline = Xwin_Milliseconds() + seconds * 1000L;
    for (;;) {
        Window window = XwinTitle_Find(display, DefaultRootWindow(display), title, 2);
        if (window == 0 || !Xwin_Viewable(display, window)) return 0;
        if (Xwin_Milliseconds() >= deadline) break;
        usleep(kXwinPollMs * 1000);
    }
    std::fprintf(stderr, "qiv_xwin: the window \"%s\" is still there after %d s\n", title, seconds);
    return 1;
}

// Whether `inner` is `window` or lies inside it.
static bool Xwin_Inside(Display* display, Window inner, Window window) {
    Window root = DefaultRootWindow(display);
    while (inner != 0 && inner != PointerRoot && inner != root) {
        if (inner == window) return true;
        Window top, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, inner, &top, &parent, &children, &count)) return false;
        if (children != nullptr) XFree(children);
        inner = parent;
    }
    return false;
}

// A key sent through XTest goes to the window the X server gives the
// keyboard to: a window just shown has it only once its program asked for
// it, and with no window manager another program's window may keep it.
static int Xwin_Focus(Display* display, const char* title, int seconds) {
    long deadline = Xwin_Milliseconds() + seconds * 1000L;
    for (;;) {
        Window window = XwinTitle_Find(display, DefaultRootWindow(display), title, 2), focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        if (window != 0 && Xwin_Viewable(display, window) && Xwin_Inside(display, focus, window)) return 0;
        if (Xwin_Milliseconds() >= deadline) break;
        usleep(kXwinPollMs * 1000);
    }
    std::fprintf(stderr, "qiv_xwin: the window \"%s\" did not hold the keyboard within %d s\n", title, seconds);
    return 1;
}

// Down and up apart, so the program takes them as two events. A chord
// such as "Control_L+Insert" holds the keys before the last one around it.
static int Xwin_Key(Display* display, const char* name) {
    XwinKeyEvent events[kXwinKeysMax];
    int count = 0;
    if (!XwinChord_Parse(display, name, events, &count) || !XwinKeys_Send(display, events, count, 20000)) {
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

// The repeat of a key held down on this display (the test's own), as
// `xset r rate DELAY RATE` sets it.
static int Xwin_Rate(Display* display, int delay, int rate) {
    if (delay <= 0 || rate <= 0 || !XkbSetAutoRepeatRate(display, XkbUseCoreKbd, (unsigned)delay, 1000u / (unsigned)rate)) {
        std::fprintf(stderr, "qiv_xwin: the display's key repeat could not be set\n");
        return 1;
    }
    XSync(display, False);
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
    if (window == 0 || !XwinClick_Send(display, window, x, y, button, 50000)) {
        std::fprintf(stderr, "qiv_xwin: no window \"%s\" or no XTest extension\n", title);
        return 1;
    }
    return 0;
}

// A colour of a pixel value through its mask, as 8 bits.
static unsigned char Xwin_Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!(mask & 1)) {
        mask >>= 1;
        shift++;
    }
    return (unsigned char)(((pixel >> shift) & mask) * 255 / mask);
}

// The window as it stands on the screen, windows over it included, as a
// person sees it; false when it went or is not viewable.
static bool Xwin_Grab(Display* display, Window window, XwinPicture* picture) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
    XImage* image = XGetImage(display, window, 0, 0, (unsigned)attributes.width, (unsigned)attributes.height, AllPlanes,
                              ZPixmap);
    if (image == nullptr) return false;
    picture->width = image->width;
    picture->height = image->height;
    picture->rgb.resize((size_t)image->width * image->height * 3);
    unsigned char* to = picture->rgb.data();
    bool common = image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xff0000 &&
                  image->green_mask == 0xff00 && image->blue_mask == 0xff;
    for (int y = 0; y < image->height; y++) {
        const unsigned char* row = (const unsigned char*)image->data + (size_t)y * image->bytes_per_line;
        for (int x = 0; x < image->width; x++, to += 3) {
            if (common) {
                to[0] = row[4 * x + 2];
                to[1] = row[4 * x + 1];
                to[2] = row[4 * x];
                continue;
            }
            unsigned long pixel = XGetPixel(image, x, y);
            to[0] = Xwin_Channel(pixel, image->red_mask);
            to[1] = Xwin_Channel(pixel, image->green_mask);
            to[2] = Xwin_Channel(pixel, image->blue_mask);
        }
    }
    XDestroyImage(image);
    return true;
}

// The host may replace a new window's X window once it first draws (a new
// id under the same title): the window is found again for every try.
static int Xwin_Shot(Display* display, const char* title, const char* file) {
    XwinPicture shot;
    long deadline = Xwin_Milliseconds() + 10000;
    bool taken = false;
    while (!taken && Xwin_Milliseconds() < deadline) {
        Window window = XwinViewable_Await(display, title, 1000);
        taken = window != 0 && Xwin_Grab(display, window, &shot);
    }
    if (taken && XwinPicture_Write(file, shot)) return 0;
    std::fprintf(stderr, "qiv_xwin: no screenshot of \"%s\" to %s\n", title, file);
    return 1;
}

static int Xwin_Screen(Display* display, const char* file) {
    XwinPicture shot;
    if (Xwin_Grab(display, DefaultRootWindow(display), &shot) && XwinPicture_Write(file, shot)) return 0;
    std::fprintf(stderr, "qiv_xwin: no screenshot of the display to %s\n", file);
    return 1;
}

static void Xwin_Measures(const std::vector<std::string>& values) {
    for (const std::string& value : values) std::printf("%s\n", value.c_str());
}

// Screenshots until the checks hold: a window paints in steps, later
// under load. Only the last screenshot is written.
static int Xwin_Until(Display* display, const char* title, int seconds, const char* file, char* const* words, int count) {
    std::vector<XwinCheck> checks;
    std::string why;
    if (!XwinChecks_Parse(words, count, true, &checks, &why)) {
        std::fprintf(stderr, "qiv_xwin: %s\n", why.c_str());
        return 2;
    }
    XwinPicture shot, last;
    std::vector<std::string> values;
    bool held = false;
    long deadline = Xwin_Milliseconds() + seconds * 1000L;
    why = "no screenshot of the window";
    for (;;) {
        Window window = XwinTitle_Find(display, DefaultRootWindow(display), title, 2);
        if (window != 0 && Xwin_Grab(display, window, &shot)) {
            held = XwinChecks_Hold(&checks, shot, Xwin_Milliseconds(), &values, &why);
            std::swap(last, shot);
        }
        if (held || Xwin_Milliseconds() >= deadline) break;
        usleep(40000);
    }
    if (!last.rgb.empty() && !XwinPicture_Write(file, last)) {
        std::fprintf(stderr, "qiv_xwin: could not write %s\n", file);
        return 1;
    }
    Xwin_Measures(values);
    if (held) return 0;
    std::fprintf(stderr, "qiv_xwin: \"%s\" within %d s: %s\n", title, seconds, why.c_str());
    return 1;
}

static int Xwin_Check(const char* file, char* const* words, int count) {
    XwinPicture shot;
    std::vector<XwinCheck> checks;
    std::vector<std::string> values;
    std::string why;
    if (!XwinPicture_Read(file, &shot, &why) || !XwinChecks_Parse(words, count, false, &checks, &why)) {
        std::fprintf(stderr, "qiv_xwin: %s\n", why.c_str());
        return 2;
    }
    bool held = XwinChecks_Hold(&checks, shot, 0, &values, &why);
    Xwin_Measures(values);
    if (held) return 0;
    std::fprintf(stderr, "qiv_xwin: %s: %s\n", file, why.c_str());
    return 1;
}

static int Xwin_Usage() {
    std::fprintf(stderr,
                 "usage: qiv_xwin wait TITLE SECONDS | gone TITLE SECONDS | focus TITLE SECONDS | close TITLE | click TITLE X Y | "
                 "rclick TITLE X Y | key KEYSYM | keys GAP EVENT... | rate DELAY RATE | where TITLE | shot TITLE FILE | screen FILE | "
                 "until TITLE SECONDS FILE CHECK... | check FILE CHECK...\n");
    return 2;
}

int main(int argc, char** argv) {
    const char* command = argc >= 3 ? argv[1] : "";
    auto is = [command](const char* name) { return std::strcmp(command, name) == 0; };
    if (is("check") && argc >= 4) return Xwin_Check(argv[2], argv + 3, argc - 3);
    bool isWait = is("wait"), isGone = is("gone"), isFocus = is("focus"), isClose = is("close"), isClick = is("click"), isKey = is("key"),
         isRightClick = is("rclick"), isKeys = is("keys"), isWhere = is("where"), isShot = is("shot"),
         isScreen = is("screen"), isUntil = is("until"), isRate = is("rate");
    if (!((isWait || isGone || isFocus || isShot) && argc == 4) && !((isClose || isKey || isWhere || isScreen) && argc == 3) &&
        !((isClick || isRightClick) && argc == 5) && !(isRate && argc == 4) && !(isKeys && argc >= 4) && !(isUntil && argc >= 6))
        return Xwin_Usage();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "qiv_xwin: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(Xwin_Error);
    int result = isWait     ? Xwin_Wait(display, argv[2], std::atoi(argv[3]))
                 : isGone   ? Xwin_Gone(display, argv[2], std::atoi(argv[3]))
                 : isFocus  ? Xwin_Focus(display, argv[2], std::atoi(argv[3]))
                 : isClose  ? Xwin_Close(display, argv[2])
                 : isKey    ? Xwin_Key(display, argv[2])
                 : isKeys   ? Xwin_Keys(display, std::atoi(argv[2]), argv + 3, argc - 3)
                 : isRate   ? Xwin_Rate(display, std::atoi(argv[2]), std::atoi(argv[3]))
                 : isWhere  ? Xwin_Where(display, argv[2])
                 : isShot   ? Xwin_Shot(display, argv[2], argv[3])
                 : isScreen ? Xwin_Screen(display, argv[2])
                 : isUntil  ? Xwin_Until(display, argv[2], std::atoi(argv[3]), argv[4], argv + 5, argc - 5)
                            : Xwin_Click(display, argv[2], std::atoi(argv[3]), std::atoi(argv[4]), isRightClick ? 3 : 1);
    XCloseDisplay(display);
    return result;
}
