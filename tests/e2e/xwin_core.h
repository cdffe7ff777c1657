// What the real-window helper (qiv_xwin) and the window benchmark share:
// finding a top-level window by its title on the X display, and keys and
// clicks sent through the XTest extension, as a person's would come.
#pragma once

#include <X11/Xlib.h>

#include <unistd.h>

// The first window of that title in the tree below parent, depth levels
// down; 0 when there is none.
Window XwinTitle_Find(Display* display, Window parent, const char* title, int depth);
// The viewable window of that title, looked for every kXwinPollMs for up
// to milliseconds; 0 when none showed.
Window XwinViewable_Await(Display* display, const char* title, long milliseconds);
// The same for up to 3 s: a window just seen may be gone for a moment.
Window XwinTitle_Take(Display* display, const char* title);
bool Xwin_Viewable(Display* display, Window window);
// Looking for a window again costs the small test display next to nothing:
// a short step keeps a wait from outlasting what it waits for.
static const long kXwinPollMs = 10;
// The monotonic clock in milliseconds, for the waits' time limits.
long Xwin_Milliseconds();

// One key event of a sequence: a key code going down or up.
struct XwinKeyEvent {
    KeyCode code;
    bool down;
};
// A chord's events, or a word typed key by key in one go.
static const int kXwinKeysMax = 256;

// A chord "Control_L+s": the keys before the last one held around it, each
// down in order, then each up in reverse; false for an unknown key.
bool XwinChord_Parse(Display* display, const char* chord, XwinKeyEvent* events, int* count);
// Events named "+KEYSYM" (down) and "-KEYSYM" (up), in the order given;
// false for an unknown key or a word of another shape.
bool XwinEvents_Parse(Display* display, char* const* words, int wordCount, XwinKeyEvent* events, int* count);
// Sends the events through XTest, gap microseconds apart (0: all at once,
// as a remote desktop or an input tool sends a chord), with no pause after
// the last; false without XTest.
bool XwinKeys_Send(Display* display, const XwinKeyEvent* events, int count, useconds_t gap);

// Moves the pointer to X,Y of the window's client area, then presses and
// releases the button there, rest microseconds after the move and between
// press and release (0: all at once); false without XTest.
bool XwinClick_Send(Display* display, Window window, int x, int y, unsigned button, useconds_t rest);

// Requests about windows that have just gone fail harmlessly, where Xlib's
// default handler would end the client.
int Xwin_Error(Display* display, XErrorEvent* error);
