/*
 * Finds windows on an X display by their exact title and plays key and button events to the server
 * through XTest. The waiting functions repeat a search of the window tree until a match is
 * viewable or the time is up. Keys go in two steps: the parsers turn names into key codes in an
 * array of the caller's, with room for kXwinKeysMax events, and XwinKeys_Send plays that array in
 * order. Events go to the server, not to a window, so the keyboard focus decides who gets the
 * keys.
 */
#include "tests/e2e/xwin_core.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstring>
#include <ctime>

static bool XwinTitle_Is(Display* display, Window window, const char* title) {
    XTextProperty property;
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    bool same = false;
    if (XGetTextProperty(display, window, &property, netName) && property.value != nullptr) {
        // The bytes are compared as they stand, so the property counts only when it is marked as
        // UTF-8. Otherwise, or when it differs, the older WM_NAME read by XFetchName gets its
        // turn.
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
Window XwinTitle_Find(Display* display, Window parent, const char* title, int depth) {
    Window root, up, *children = nullptr;
    unsigned count = 0;
    // A window can vanish between being listed and being asked about; it then counts as having no
    // children.
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; i++) {
        if (XwinTitle_Is(display, children[i], title)) found = children[i];
    }
    // All the children are compared before any of them is entered, so a match nearer to parent
    // wins. Depth 2 from the root looks at three levels: its children, their children and one
    // level more.
    for (unsigned i = 0; i < count && found == 0 && depth > 0; i++) {
        found = XwinTitle_Find(display, children[i], title, depth - 1);
    }
    if (children != nullptr) XFree(children);
    return found;
}

bool Xwin_Viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    // IsViewable asks for more than being mapped: the window's ancestors must be mapped as well.
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

long Xwin_Milliseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

Window XwinViewable_Await(Display* display, const char* title, long milliseconds) {
    long deadline = Xwin_Milliseconds() + milliseconds;
    for (;;) {
        // Each round searches afresh, as the window found before may have been replaced by another
        // of that title. The clock is read after the search, so even a limit of 0 looks once.
        Window window = XwinTitle_Find(display, DefaultRootWindow(display), title, 2);
        if (window != 0 && Xwin_Viewable(display, window)) return window;
        if (Xwin_Milliseconds() >= deadline) return 0;
        usleep(kXwinPollMs * 1000);
    }
}

Window XwinTitle_Take(Display* display, const char* title) { return XwinViewable_Await(display, title, 3000); }

static bool XwinKey_Code(Display* display, const char* name, KeyCode* code) {
    KeySym symbol = XStringToKeysym(name);
    *code = symbol != NoSymbol ? XKeysymToKeycode(display, symbol) : 0;
    // Zero stands for both failures: a name Xlib does not know, and a symbol that no key carries
    // in the current layout. A key code holds no Shift, so a chord for a capital letter has to
    // name the Shift key itself.
    return *code != 0;
}

bool XwinChord_Parse(Display* display, const char* chord, XwinKeyEvent* events, int* count) {
    KeyCode codes[kXwinKeysMax / 2];
    int n = 0;
    char keys[128];
    // strtok writes into the text it splits, hence the copy.
    std::snprintf(keys, sizeof keys, "%s", chord);
    for (char* part = std::strtok(keys, "+"); part != nullptr; part = std::strtok(nullptr, "+")) {
        // Half of kXwinKeysMax is the limit because every key makes two events, down and up.
        if (n == kXwinKeysMax / 2 || !XwinKey_Code(display, part, &codes[n])) return false;
        n++;
    }
    for (int i = 0; i < n; i++) events[i] = XwinKeyEvent{codes[i], true};
    // "Control_L+s" becomes Control_L down, s down, s up, Control_L up, so the modifier is held
    // for the whole of the other key's press.
    for (int i = 0; i < n; i++) events[n + i] = XwinKeyEvent{codes[n - 1 - i], false};
    *count = 2 * n;
    return n > 0;
}

// Nothing pairs the events here: a key that goes down without a matching "-" word stays down after
// the sequence is sent.
bool XwinEvents_Parse(Display* display, char* const* words, int wordCount, XwinKeyEvent* events, int* count) {
    if (wordCount <= 0 || wordCount > kXwinKeysMax) return false;
    for (int i = 0; i < wordCount; i++) {
        char sign = words[i][0];
        if ((sign != '+' && sign != '-') || !XwinKey_Code(display, words[i] + 1, &events[i].code)) return false;
        events[i].down = sign == '+';
    }
    *count = wordCount;
    return true;
}

static bool Xwin_HasTest(Display* display) {
    int event = 0, error = 0, major = 0, minor = 0;
    return XTestQueryExtension(display, &event, &error, &major, &minor);
}

// Each event reaches the server before the pause after it, so a gap is the
// gap the program sees.
bool XwinKeys_Send(Display* display, const XwinKeyEvent* events, int count, useconds_t gap) {
    if (!Xwin_HasTest(display)) return false;
    for (int i = 0; i < count; i++) {
        XTestFakeKeyEvent(display, events[i].code, events[i].down ? True : False, CurrentTime);
        // With no gap the requests are left to the XSync after the loop. With a gap, four events
        // have three pauses between them.
        if (gap == 0 || i == count - 1) continue;
        XSync(display, False);
        usleep(gap);
    }
    XSync(display, False);
    return true;
}

bool XwinClick_Send(Display* display, Window window, int x, int y, unsigned button, useconds_t rest) {
    if (!Xwin_HasTest(display)) return false;
    int rootX = 0, rootY = 0;
    Window child;
    // XTest places the pointer in root coordinates, so the window's position has to be added
    // first; -1 below means the screen the pointer is on.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XSync(display, False);
    if (rest > 0) usleep(rest);
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XSync(display, False);
    // The button is held for half of rest: 40000 gives 40 ms after the move and 20 ms between
    // press and release.
    if (rest > 0) usleep(rest / 2);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
    return true;
}

// Xlib ignores the value returned. Once this is installed as the error handler, a request about a
// vanished window comes back to its caller with a failure status, which XwinTitle_Find and
// Xwin_Viewable test for.
int Xwin_Error(Display*, XErrorEvent*) { return 0; }
