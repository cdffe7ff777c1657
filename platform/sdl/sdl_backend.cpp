// The SDL2 backend: every top-level window of the layer is a real window
// showing the layer's client surface; the user's mouse, keys and typed text
// come back as raw input; sound goes to the audio device; the clipboard is
// the desktop's. The layer above keeps all window state itself.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/sdl/sdl.h"
#include "platform/win_file.h"
#include "platform/win_sound.h"
#include "platform/win_window.h"

struct SdlWindow {
    SDL_Window* window;  // null once destroyed
    HWND wnd;
    uintptr_t owner;
    int askedX, askedY;  // where the layer asked for the client area
};

// Native handles are index + 1 into this table; slots are never reused.
static std::vector<SdlWindow> gSdlWindows;

// The one audio device, opened for a sound and closed a rest after it:
// 44.1 kHz 16-bit stereo, every sound converted to it. 0 while closed.
static SDL_AudioDeviceID gSdlAudioDevice = 0;
// The driver is chosen once, at the first sound; false: no device, no sound.
static bool gSdlAudioTried = false;
static bool gSdlAudioDriver = false;
static const int kSdlAudioRate = 44100;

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

bool PlatSdlEvent_Take(const SDL_Event* event, PlatInput* in) {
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

static void SdlSound_Tend();

static bool SdlInput_Poll(PlatInput* in) {
    SdlSound_Tend();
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
// once. While the sound device is open (a sound is fed its pieces, or the
// device rests before it closes), it wakes at least every 100 ms; with no
// connection to sleep on, it looks every 2 ms.
static void SdlInput_Wait(DWORD ms) {
    const DWORD step = 2, fed = 100;
    DWORD start = SDL_GetTicks();
    for (;;) {
        SdlSound_Tend();
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        DWORD spent = SDL_GetTicks() - start;
        if (spent >= ms) return;
        DWORD left = ms - spent;
        if (gSdlAudioDevice != 0 && left > fed) left = fed;
        int socket = SdlDisplay_Socket();
        if (socket < 0) {
            SDL_Delay(left < step ? left : step);
            continue;
        }
        struct pollfd look = {socket, POLLIN, 0};
        poll(&look, 1, left > (DWORD)INT32_MAX ? INT32_MAX : (int)left);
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

// The host's sound servers first, then the sound card itself. A driver
// named in SDL_AUDIODRIVER is the only one tried.
static const char* const kSdlAudioDrivers[] = {"pulseaudio", "pipewire", "alsa"};

static const size_t kSdlQueueAhead = kSdlAudioRate * 4;  // a second of 16-bit stereo

// What waits for the device: a ring the program fills and SDL's audio
// thread empties (SdlAudio_Pull), both under the device's lock. It is made
// once, with the device, and a clip allocates nothing on its way: SDL's own
// queue takes a packet from the heap for every 8 KB and gives them all back
// at the next stop, and a fresh clip's first pieces then pay for pages
// the system hands out again. Twice the second kept ahead, so that all a
// piece converts always fits.
struct SdlSoundRing {
    std::vector<Uint8> bytes;
    size_t read = 0, filled = 0;
};
// Never taken down: SDL's audio thread runs until the process is gone and
// would read a ring the exit's destructors had freed.
static SdlSoundRing& gSdlRing = *new SdlSoundRing;
static const size_t kSdlRingSize = 2 * kSdlQueueAhead;

// SDL's audio thread, with the device locked: the waiting samples, then
// silence.
static void SDLCALL SdlAudio_Pull(void*, Uint8* out, int len) {
    size_t want = (size_t)len, done = 0;
    while (done < want && gSdlRing.filled > 0) {
        size_t run = gSdlRing.bytes.size() - gSdlRing.read, n = want - done;
        if (n > run) n = run;
        if (n > gSdlRing.filled) n = gSdlRing.filled;
        memcpy(out + done, gSdlRing.bytes.data() + gSdlRing.read, n);
        gSdlRing.read = (gSdlRing.read + n) % gSdlRing.bytes.size();
        gSdlRing.filled -= n;
        done += n;
    }
    memset(out + done, 0, want - done);
}

static size_t SdlRing_Filled() {
    SDL_LockAudioDevice(gSdlAudioDevice);
    size_t filled = gSdlRing.filled;
    SDL_UnlockAudioDevice(gSdlAudioDevice);
    return filled;
}

static void SdlRing_Clear() {
    SDL_LockAudioDevice(gSdlAudioDevice);
    gSdlRing.read = gSdlRing.filled = 0;
    SDL_UnlockAudioDevice(gSdlAudioDevice);
}

// Appends what fits of n converted bytes (the caller leaves room for them).
static void SdlRing_Put(const Uint8* bytes, size_t n) {
    SDL_LockAudioDevice(gSdlAudioDevice);
    size_t size = gSdlRing.bytes.size(), room = size - gSdlRing.filled;
    if (n > room) n = room;
    for (size_t done = 0; done < n;) {
        size_t at = (gSdlRing.read + gSdlRing.filled) % size, run = size - at;
        if (run > n - done) run = n - done;
        memcpy(gSdlRing.bytes.data() + at, bytes + done, run);
        gSdlRing.filled += run;
        done += run;
    }
    SDL_UnlockAudioDevice(gSdlAudioDevice);
}

// The default device of the driver started, running its callback.
static bool SdlAudioDevice_Open() {
    SDL_AudioSpec want{};
    want.freq = kSdlAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = SdlAudio_Pull;
    gSdlAudioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (gSdlAudioDevice != 0) SDL_PauseAudioDevice(gSdlAudioDevice, 0);
    return gSdlAudioDevice != 0;
}

// One driver: started and its default device opened, else stopped again.
static bool SdlAudioDriver_Open(const char* driver) {
    if (SDL_AudioInit(driver) != 0) return false;
    if (!SdlAudioDevice_Open()) SDL_AudioQuit();
    return gSdlAudioDevice != 0;
}

// The sound libraries write their own complaints to the error output while
// they look for a device (eight lines without a sound card); the terminal
// gets one line of ours instead.
static bool SdlAudioDrivers_Try() {
    fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && quiet >= 0) dup2(quiet, STDERR_FILENO);
    bool opened = false;
    const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
    if (chosen != nullptr && chosen[0] != 0) {
        opened = SdlAudioDriver_Open(chosen);
    } else {
        for (const char* driver : kSdlAudioDrivers) {
            if ((opened = SdlAudioDriver_Open(driver))) break;
        }
    }
    fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (quiet >= 0) close(quiet);
    return opened;
}

// SDL's audio thread runs for as long as its device is open, paused or
// not (some 43 wake-ups a second): the device is closed once the ring has
// been empty with nothing left to convert for a rest, long after the
// device played out its last samples, and opened again for the next
// sound. SDL's close waits for that thread to play out and end (50 to
// 70 ms); a thread of ours waits for it, so that the window does not, and
// the next opening waits for the close.
static const DWORD kSdlRestMs = 500;
static bool gSdlAudioDry = false;
static DWORD gSdlAudioDryTick = 0;
// Never taken down, as the ring: a thread object destroyed at the exit
// while it still waited would end the process with an error.
static std::thread& gSdlAudioCloser = *new std::thread;

static void SdlAudioCloser_Wait() {
    if (gSdlAudioCloser.joinable()) gSdlAudioCloser.join();
}

// The device for a sound: the driver chosen at the first, then the device
// opened again after each rest; a machine without one plays nothing from
// then on.
static bool SdlAudio_Open() {
    if (gSdlAudioDevice != 0) return true;
    if (!gSdlAudioTried) {
        gSdlAudioTried = true;
        std::atexit(PlatSdlSound_End);
        gSdlAudioDriver = SdlAudioDrivers_Try();
        if (!gSdlAudioDriver) {
            std::fprintf(stderr, "Qiv: no sound device could be opened; sound is off.\n");
            return false;
        }
        gSdlRing.bytes.assign(kSdlRingSize, 0);
        return true;
    }
    if (!gSdlAudioDriver) return false;
    SdlAudioCloser_Wait();
    if (SdlAudioDevice_Open()) return true;
    std::fprintf(stderr, "Qiv: the sound device could not be opened again (%s); the sound is not played.\n",
                 SDL_GetError());
    return false;
}

// A sound is converted and queued in pieces, so that the first samples
// reach the device at once: the first piece at the request, the next ones
// whenever the program looks for input while less than a second waits for
// the device. The stream keeps the resampler's state across pieces.
struct SdlSoundFeed {
    SDL_AudioStream* stream = nullptr;
    std::vector<Uint8> source;  // the samples still to convert
    size_t next = 0;            // the first of them
    size_t piece = 0;           // source bytes converted at a time (whole frames)
};
static SdlSoundFeed gSdlFeed;

// The source's memory is kept for the next sound (up to a size): a fresh
// buffer for each clip would take its pages from the system and give them
// back, and every sound's first samples would wait for them.
static void SdlFeed_Drop() {
    static const size_t kKeepMost = 8u << 20;
    if (gSdlFeed.stream != nullptr) SDL_FreeAudioStream(gSdlFeed.stream);
    gSdlFeed.stream = nullptr;
    gSdlFeed.source.clear();
    if (gSdlFeed.source.capacity() > kKeepMost) std::vector<Uint8>().swap(gSdlFeed.source);
    gSdlFeed.next = gSdlFeed.piece = 0;
}

// Moves what the stream has converted into the ring, in whole frames.
static void SdlFeed_Queue() {
    Uint8 out[16384];
    for (;;) {
        size_t room = (kSdlRingSize - SdlRing_Filled()) & ~(size_t)3;
        int got = SDL_AudioStreamGet(gSdlFeed.stream, out, (int)(room < sizeof out ? room : sizeof out));
        if (got <= 0) return;
        SdlRing_Put(out, (size_t)got);
    }
}

// Converts pieces until a second waits or the sound is all converted.
static void SdlFeed_Top() {
    while (gSdlFeed.stream != nullptr && SdlRing_Filled() < kSdlQueueAhead) {
        size_t left = gSdlFeed.source.size() - gSdlFeed.next, n = left < gSdlFeed.piece ? left : gSdlFeed.piece;
        if (n > 0 && SDL_AudioStreamPut(gSdlFeed.stream, gSdlFeed.source.data() + gSdlFeed.next, (int)n) != 0) n = left;
        gSdlFeed.next += n;
        if (gSdlFeed.next >= gSdlFeed.source.size()) SDL_AudioStreamFlush(gSdlFeed.stream);
        SdlFeed_Queue();
        if (gSdlFeed.next >= gSdlFeed.source.size()) SdlFeed_Drop();
    }
}

static void SdlAudio_Rest() {
    if (gSdlAudioDevice == 0) return;
    if (gSdlFeed.stream != nullptr || SdlRing_Filled() > 0) {
        gSdlAudioDry = false;
        return;
    }
    DWORD now = SDL_GetTicks();
    if (!gSdlAudioDry) {
        gSdlAudioDry = true;
        gSdlAudioDryTick = now;
    }
    if (now - gSdlAudioDryTick < kSdlRestMs) return;
    SDL_AudioDeviceID device = gSdlAudioDevice;
    gSdlAudioDevice = 0;
    gSdlAudioDry = false;
    SdlAudioCloser_Wait();
    gSdlAudioCloser = std::thread([device] { SDL_CloseAudioDevice(device); });
}

// What the sound needs whenever the program looks for input: its next
// pieces converted, the device closed after its rest.
static void SdlSound_Tend() {
    SdlFeed_Top();
    SdlAudio_Rest();
}

size_t PlatSdlSound_Waiting() { return gSdlFeed.stream != nullptr ? gSdlFeed.source.size() - gSdlFeed.next : 0; }

// A machine without a sound device plays nothing and says so once, at the
// first sound: each sound counts as played. A device that played before and
// cannot be opened again answers not played, so the clip's time does not
// run as if it sounded.
static bool SdlSound_Play(const uint8_t* wave, size_t size, DWORD tick) {
    PlatWaveInfo info;
    if (!PlatWave_Parse(wave, size, &info)) return false;
    if (!SdlAudio_Open()) return !gSdlAudioDriver;
    SdlFeed_Drop();
    SdlRing_Clear();
    if (info.dataSize == 0) return true;
    SDL_AudioFormat format = info.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    gSdlFeed.stream = SDL_NewAudioStream(format, (Uint8)info.channels, info.rate, AUDIO_S16SYS, 2, kSdlAudioRate);
    if (gSdlFeed.stream == nullptr) return true;
    // A tenth of a second of the source at a time.
    size_t frame = (size_t)info.channels * (size_t)(info.bits / 8);
    gSdlFeed.piece = ((size_t)info.rate / 10) * frame;
    gSdlFeed.source.assign(info.data, info.data + info.dataSize);
    SdlFeed_Top();
    return true;
}

static void SdlSound_Stop() {
    SdlFeed_Drop();
    if (gSdlAudioDevice != 0) SdlRing_Clear();
}

void PlatSdlSound_End() {
    SdlFeed_Drop();
    SDL_AudioDeviceID device = gSdlAudioDevice;
    gSdlAudioDevice = 0;
    gSdlAudioDry = false;
    SdlAudioCloser_Wait();
    if (device != 0) SDL_CloseAudioDevice(device);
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
    .soundPlay = SdlSound_Play,
    .soundStop = SdlSound_Stop,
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
    started = true;
    const char* stages = SDL_getenv("QIV_STAGE_LOG");
    if (stages != nullptr && stages[0] != 0) gSdlStageLog = std::fopen(stages, "a");
    return &gSdlBackend;
}
