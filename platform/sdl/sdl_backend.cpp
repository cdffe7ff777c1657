// The SDL2 backend: every top-level window of the layer is a real window
// showing the layer's client surface; the user's mouse, keys and typed text
// come back as raw input; sound goes to the audio device; the clipboard is
// the desktop's. The layer above keeps all window state itself.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <poll.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/file_mode.h"
#include "platform/sdl/sdl.h"
#include "platform/stop_signal.h"
#include "platform/win_file.h"
#include "platform/win_window.h"

struct SdlWindow {
    SDL_Window* window;  // null once destroyed
    HWND wnd;
    uintptr_t owner;
    int askedX, askedY;  // where the layer asked for the client area
};

// Native handles are index + 1 into this table; slots are never reused.
static std::vector<SdlWindow> gSdlWindows;

static SDL_Cursor* gSdlCursors[4] = {};

// The stages of input on its way to the window, for the window benchmark:
// each key event taken and each present, in milliseconds of the monotonic
// clock, appended to the file QIV_STAGE_LOG names; and each raise another
// start asked for, which the tests of a second start wait for. Null:
// nothing is stamped.
static FILE* gSdlStageLog = nullptr;

static double SdlStage_Now() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec * 1e3 + (double)now.tv_nsec * 1e-6;
}

// "key DOWN VK sdl MS taken MS": the SDL event's own time, then now.
static void SdlStageKey_Write(const SDL_Event& event, const PlatInput& in) {
    double now = SdlStage_Now();
    double sdl = now - (double)(SDL_GetTicks() - event.key.timestamp);
    std::fprintf(gSdlStageLog, "key %d %d sdl %.3f taken %.3f\n", in.kind == PLAT_IN_KEY_DOWN ? 1 : 0, in.vk, sdl, now);
    std::fflush(gSdlStageLog);
}

static SdlWindow* SdlWindow_Find(uintptr_t native) {
    if (native == 0 || native > gSdlWindows.size()) return nullptr;
    SdlWindow* entry = &gSdlWindows[native - 1];
    return entry->window != nullptr ? entry : nullptr;
}

static HWND SdlWindow_Hwnd(Uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window == nullptr) return nullptr;
    for (const SdlWindow& entry : gSdlWindows) {
        if (entry.window == window) return entry.wnd;
    }
    return nullptr;
}

// The program places popups relative to where it believes its main window
// is; the window manager may have put that window elsewhere, so owned
// windows move by the same amount as their topmost owner did.
static void SdlOwnerShift_Take(uintptr_t owner, int* dx, int* dy) {
    *dx = 0;
    *dy = 0;
    SdlWindow* root = SdlWindow_Find(owner);
    while (root != nullptr && SdlWindow_Find(root->owner) != nullptr) root = SdlWindow_Find(root->owner);
    if (root == nullptr) return;
    int realX = 0, realY = 0;
    SDL_GetWindowPosition(root->window, &realX, &realY);
    *dx = realX - root->askedX;
    *dy = realY - root->askedY;
}

static uintptr_t SdlWindow_Create(HWND wnd, const std::string& titleUtf8, int x, int y, int width, int height,
                                  bool decorated, uintptr_t owner) {
    int dx, dy;
    SdlOwnerShift_Take(owner, &dx, &dy);
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!decorated) flags |= SDL_WINDOW_BORDERLESS;
    if (SdlWindow_Find(owner) != nullptr) flags |= SDL_WINDOW_SKIP_TASKBAR;
    // Shifted with its owner, a popup still starts on the screen: a place
    // above the main window would otherwise leave its top out of reach.
    int left = x + dx < 0 && dx < 0 ? 0 : x + dx, top = y + dy < 0 && dy < 0 ? 0 : y + dy;
    SDL_Window* window = SDL_CreateWindow(titleUtf8.c_str(), left, top, width > 0 ? width : 1,
                                          height > 0 ? height : 1, flags);
    if (window == nullptr) return 0;
    // An accelerated window surface (when SDL_FRAMEBUFFER_ACCELERATION asks
    // for one) makes the window again for OpenGL when it is first asked for,
    // at the place the window was created at: a move made before the first
    // present, as the main window is centred after its creation, would be
    // lost. Asked for now, nothing is lost.
    SDL_GetWindowSurface(window);
    SdlWindow* ownerEntry = SdlWindow_Find(owner);
    // Keeps an owned window above its owner, as the program's popups expect.
    if (ownerEntry != nullptr) SDL_SetWindowModalFor(window, ownerEntry->window);
    gSdlWindows.push_back(SdlWindow{window, wnd, owner, x, y});
    return gSdlWindows.size();
}

static void SdlWindow_Destroy(uintptr_t native) {
    SdlWindow* entry = SdlWindow_Find(native);
    if (entry == nullptr) return;
    SDL_DestroyWindow(entry->window);
    entry->window = nullptr;
}

static void SdlWindow_Show(uintptr_t native, bool show) {
    SdlWindow* entry = SdlWindow_Find(native);
    if (entry == nullptr) return;
    if (show) {
        SDL_ShowWindow(entry->window);
        SDL_UpdateWindowSurface(entry->window);
    } else {
        SDL_HideWindow(entry->window);
    }
}

static void SdlWindow_Move(uintptr_t native, int x, int y, int width, int height) {
    SdlWindow* entry = SdlWindow_Find(native);
    if (entry == nullptr) return;
    int dx, dy;
    SdlOwnerShift_Take(entry->owner, &dx, &dy);
    entry->askedX = x;
    entry->askedY = y;
    SDL_SetWindowPosition(entry->window, x + dx, y + dy);
    int oldWidth = 0, oldHeight = 0;
    SDL_GetWindowSize(entry->window, &oldWidth, &oldHeight);
    if (oldWidth != width || oldHeight != height) SDL_SetWindowSize(entry->window, width, height);
}

static void SdlWindow_Minimize(uintptr_t native) {
    SdlWindow* entry = SdlWindow_Find(native);
    if (entry != nullptr) SDL_MinimizeWindow(entry->window);
}

static void SdlWindow_Raise(uintptr_t native) {
    SdlWindow* entry = SdlWindow_Find(native);
    if (entry == nullptr) return;
    SDL_RestoreWindow(entry->window);
    SDL_RaiseWindow(entry->window);
    if (gSdlStageLog == nullptr) return;
    std::fprintf(gSdlStageLog, "raise %.3f\n", SdlStage_Now());
    std::fflush(gSdlStageLog);
}

// Without a window manager the X server gives the keyboard to nobody once
// the window holding it goes (SDL asks for it with "revert to none" when it
// shows a window); the layer names the window that takes over.
static void SdlWindow_Focus(uintptr_t native) {
    SdlWindow* entry = SdlWindow_Find(native);
    if (entry != nullptr && (SDL_GetWindowFlags(entry->window) & SDL_WINDOW_SHOWN) != 0)
        SDL_SetWindowInputFocus(entry->window);
}

static void SdlWindow_Title(uintptr_t native, const std::string& titleUtf8) {
    SdlWindow* entry = SdlWindow_Find(native);
    if (entry != nullptr) SDL_SetWindowTitle(entry->window, titleUtf8.c_str());
}

static void SdlWindow_Present(uintptr_t native, const uint32_t* pixels, int width, int height, int pitch) {
    SdlWindow* entry = SdlWindow_Find(native);
    if (entry == nullptr || pixels == nullptr) return;
    SDL_Surface* surface = SDL_GetWindowSurface(entry->window);
    if (surface == nullptr) return;
    int w = width < surface->w ? width : surface->w;
    int h = height < surface->h ? height : surface->h;
    if (w <= 0 || h <= 0) return;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    // 0x00RRGGBB is SDL's RGB888; the window's own format may differ.
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, pixels, pitch * 4, surface->format->format, surface->pixels,
                      surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    double start = gSdlStageLog != nullptr ? SdlStage_Now() : 0;
    SDL_UpdateWindowSurface(entry->window);
    if (gSdlStageLog == nullptr) return;
    std::fprintf(gSdlStageLog, "present %.3f %.3f\n", start, SdlStage_Now());
    std::fflush(gSdlStageLog);
}

static int SdlMouseButton_Take(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return 1;
    if (button == SDL_BUTTON_RIGHT) return 2;
    return 0;
}

// Plain ASCII typing reaches the program through the key translation of the
// layer; only text an input method composes comes as typed text.
static bool SdlText_IsComposed(const char* text) {
    for (const char* p = text; *p != 0; p++) {
        if ((unsigned char)*p >= 0x80) return true;
    }
    return false;
}

static bool SdlWindowEvent_Take(const SDL_WindowEvent& event, PlatInput* in) {
    if (event.event == SDL_WINDOWEVENT_EXPOSED) {
        SDL_Window* window = SDL_GetWindowFromID(event.windowID);
        if (window != nullptr) SDL_UpdateWindowSurface(window);
        return false;
    }
    if (event.event != SDL_WINDOWEVENT_CLOSE) return false;
    in->kind = PLAT_IN_CLOSE;
    in->wnd = SdlWindow_Hwnd(event.windowID);
    return in->wnd != nullptr;
}

static bool SdlEvent_Convert(const SDL_Event* event, PlatInput* in) {
    *in = PlatInput{};
    switch (event->type) {
    case SDL_MOUSEMOTION:
        in->kind = PLAT_IN_MOUSE_MOVE;
        in->wnd = SdlWindow_Hwnd(event->motion.windowID);
        in->x = event->motion.x;
        in->y = event->motion.y;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        in->button = SdlMouseButton_Take(event->button.button);
        if (in->button == 0) return false;
        in->kind = event->type == SDL_MOUSEBUTTONDOWN ? PLAT_IN_MOUSE_DOWN : PLAT_IN_MOUSE_UP;
        in->wnd = SdlWindow_Hwnd(event->button.windowID);
        in->x = event->button.x;
        in->y = event->button.y;
        in->clicks = event->button.clicks;
        return true;
    case SDL_MOUSEWHEEL:
        in->delta = event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event->wheel.y : event->wheel.y;
        if (in->delta == 0) return false;
        in->kind = PLAT_IN_WHEEL;
        in->wnd = SdlWindow_Hwnd(event->wheel.windowID);
        in->x = event->wheel.mouseX;
        in->y = event->wheel.mouseY;
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        in->vk = PlatSdlKey_Vk(event->key.keysym.scancode, (event->key.keysym.mod & KMOD_NUM) != 0);
        if (in->vk == 0) return false;
        in->kind = event->type == SDL_KEYDOWN ? PLAT_IN_KEY_DOWN : PLAT_IN_KEY_UP;
        in->wnd = SdlWindow_Hwnd(event->key.windowID);
        // The host's auto-repeat gives further key-downs without key-ups,
        // as the program's held keys expect.
        in->repeat = event->key.repeat != 0 ? 1 : 0;
        return true;
    case SDL_TEXTINPUT:
        if (!SdlText_IsComposed(event->text.text)) return false;
        in->kind = PLAT_IN_TEXT;
        in->wnd = SdlWindow_Hwnd(event->text.windowID);
        std::snprintf(in->text, sizeof in->text, "%s", event->text.text);
        return true;
    case SDL_WINDOWEVENT:
        return SdlWindowEvent_Take(event->window, in);
    case SDL_QUIT:
        in->kind = PLAT_IN_QUIT;
        return true;
    default:
        return false;
    }
}

bool PlatSdlEvent_Take(const SDL_Event* event, PlatInput* in) {
    return PlatSdlHeld_Take(event, in, SdlEvent_Convert(event, in));
}

static bool SdlInput_Poll(PlatInput* in) {
    PlatSdlSound_Tend();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (!PlatSdlEvent_Take(&event, in)) continue;
        if (gSdlStageLog != nullptr && (in->kind == PLAT_IN_KEY_DOWN || in->kind == PLAT_IN_KEY_UP))
            SdlStageKey_Write(event, *in);
        return true;
    }
    return false;
}

// The X connection's socket, found through the first window (-1 before
// there is one, or on another video driver); the display has one for all.
static int SdlDisplay_Socket() {
    static int socket = -1;
    for (size_t i = 0; socket < 0 && i < gSdlWindows.size(); i++) {
        if (gSdlWindows[i].window == nullptr) continue;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(gSdlWindows[i].window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
        socket = ConnectionNumber(info.info.x11.display);
    }
    return socket;
}

// SDL's own wait wakes itself through a second connection to the X server,
// by an event sent to one of our windows; when that window is destroyed on
// the main connection just before, the server answers BadWindow and Xlib
// ends the process. The wait sleeps on the X connection itself instead,
// once SDL has taken all the server sent: whatever comes next ends it at
// once. A host signal (a stop, another start's raise: stop_signal.h) ends
// it too. While the sound device is open (a sound is fed its pieces, or the
// device rests before it closes), it wakes at least every 100 ms; with no
// connection to sleep on, it looks every 2 ms.
static void SdlInput_Wait(DWORD ms) {
    const DWORD step = 2, fed = 100;
    DWORD start = SDL_GetTicks();
    for (;;) {
        PlatSdlSound_Tend();
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        DWORD spent = SDL_GetTicks() - start;
        if (spent >= ms) return;
        DWORD left = ms - spent;
        if (PlatSdlSound_Open() && left > fed) left = fed;
        int socket = SdlDisplay_Socket();
        if (socket < 0 && left > step) left = step;
        struct pollfd look[2] = {{PlatStopSignal_Fd(), POLLIN, 0}, {socket, POLLIN, 0}};
        // A negative descriptor is not looked at.
        if (poll(look, 2, left > (DWORD)INT32_MAX ? INT32_MAX : (int)left) > 0 && look[0].revents != 0) return;
    }
}

static DWORD SdlTick_Count() { return SDL_GetTicks(); }

static void SdlScreen_Size(int* width, int* height) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        *width = 800;
        *height = 600;
        return;
    }
    *width = mode.w;
    *height = mode.h;
}

static void SdlCursor_Show(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

static void SdlCursor_Shape(int standardId) {
    static const struct {
        int id;
        SDL_SystemCursor shape;
    } kShapes[4] = {{IDC_ARROW, SDL_SYSTEM_CURSOR_ARROW},
                    {IDC_IBEAM, SDL_SYSTEM_CURSOR_IBEAM},
                    {IDC_WAIT, SDL_SYSTEM_CURSOR_WAIT},
                    {IDC_HAND, SDL_SYSTEM_CURSOR_HAND}};
    for (int i = 0; i < 4; i++) {
        if (kShapes[i].id != standardId) continue;
        if (gSdlCursors[i] == nullptr) gSdlCursors[i] = SDL_CreateSystemCursor(kShapes[i].shape);
        if (gSdlCursors[i] != nullptr) SDL_SetCursor(gSdlCursors[i]);
        return;
    }
}

static bool SdlClipboard_Put(const std::string& utf8) { return SDL_SetClipboardText(utf8.c_str()) == 0; }

static bool SdlClipboard_Take(std::string* utf8) {
    utf8->clear();
    if (!SDL_HasClipboardText()) return false;
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return false;
    *utf8 = text;
    SDL_free(text);
    return !utf8->empty();
}

// The user answers every box on a real desktop.
static bool SdlModal_Answer(int kind, const std::string& caption, const std::string& text, int* button,
                            std::string* answer) {
    *button = 0;
    answer->clear();
    return false;
}

static PlatBackend gSdlBackend = {
    .name = "sdl",
    .windowCreate = SdlWindow_Create,
    .windowDestroy = SdlWindow_Destroy,
    .windowShow = SdlWindow_Show,
    .windowMove = SdlWindow_Move,
    .windowTitle = SdlWindow_Title,
    .windowPresent = SdlWindow_Present,
    .inputPoll = SdlInput_Poll,
    .inputWait = SdlInput_Wait,
    .tickCount = SdlTick_Count,
    .localTime = PlatHostTime_Local,
    .screenSize = SdlScreen_Size,
    .cursorShow = SdlCursor_Show,
    .cursorShape = SdlCursor_Shape,
    .soundPlay = PlatSdlSound_Play,
    .soundStop = PlatSdlSound_Stop,
    .clipboardPut = SdlClipboard_Put,
    .clipboardTake = SdlClipboard_Take,
    .viewerOpen = PlatSdlViewer_Open,
    .modalAnswer = SdlModal_Answer,
    .windowMinimize = SdlWindow_Minimize,
    .windowRaise = SdlWindow_Raise,
    .windowFocus = SdlWindow_Focus,
    .viewerEnded = PlatSdlViewer_Ended,
};

PlatBackend* PlatSdl_Backend() {
    static bool started = false;
    if (started) return &gSdlBackend;
    // A click on a window that is not active also acts, as the program's
    // buttons expect; closing the last window is the program's own business.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // SIGINT and SIGTERM are the layer's (stop_signal.h), not a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window surface is filled by the layer and only copied out, which
    // the X server's shared memory does as well as a texture: without this
    // SDL tries an OpenGL context at the first surface, and the driver's
    // load, its threads and its memory weigh heavily on the start's time and
    // memory (SDL_FRAMEBUFFER_ACCELERATION still overrides).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Without a display that opens SDL would fall back to its offscreen
    // driver, and a window nobody sees would hold the folder's locks until
    // killed: unless SDL_VIDEODRIVER names a driver (the tests' offscreen
    // one), only the displays named in the environment are tried.
    const char* named = SDL_getenv("SDL_VIDEODRIVER");
    if (named == nullptr || named[0] == 0) {
        const char* x11 = SDL_getenv("DISPLAY");
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        const bool hasX11 = x11 != nullptr && x11[0] != 0, hasWayland = wayland != nullptr && wayland[0] != 0;
        if (!hasX11 && !hasWayland) return nullptr;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, hasX11 && hasWayland ? "x11,wayland" : hasX11 ? "x11" : "wayland");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
    // The display's own events tell a key SDL let go of from one released
    // at the keyboard (sdl_held.cpp).
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    started = true;
    const char* stages = SDL_getenv("QIV_STAGE_LOG");
    if (stages != nullptr && stages[0] != 0) gSdlStageLog = FileMode_Stream(stages, true);
    return &gSdlBackend;
}
