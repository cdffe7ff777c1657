// The headless backend: host windows as records, input from a queue the
// test fills, a virtual clock, and records of presents, cursor, sounds,
// clipboard, viewer requests and modal boxes.
#include "platform/headless/headless.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

#include "platform/win_file.h"
#include "platform/window_core.h"

// Plays the host for the window layer inside one process: nothing is shown or heard, and each
// request is answered from or noted in the static records below. The layer calls the Host_
// functions through the gHeadless table, while a test uses the PlatHeadless_ functions to fill the
// input and answer queues and to read back what was recorded. Both sides share the same statics,
// with no locking. Time moves only when a test advances or sets it, or when Host_InputWait lets a
// wait pass. PlatHeadless_Reset has to run first, since it installs the table and sets the
// starting local time.
struct HostWindow {
    uintptr_t native;
    HWND wnd;
    std::string title;
    RECT client;
    bool shown;
    int presents;
    bool minimized;
    int raised;  // raise requests served
};

// A prepared reply to a modal box, consumed by the first box of the same kind.
struct ModalAnswer {
    int kind;
    int button;
    std::string text;
};

static const DWORD kStartTick = 1000;
// The third field is the day of the week, so this reads 5 March 2026, a Thursday (4), at
// 09:05:07.000.
static const SYSTEMTIME kStartTime = {2026, 3, 4, 5, 9, 5, 7, 0};
static const int kStartScreenW = 1024, kStartScreenH = 768;
// A loop waiting this long in virtual time with no input and no hook is a
// test that forgot to end it.
static const DWORD kIdleLimitMs = 60 * 60 * 1000;
static const DWORD kWaitForever = 0xFFFFFFFFu;

static std::vector<HostWindow> gHostWindows;
// Handles start at 1, so 0 never names a window at first. PlatHeadless_Reset leaves the counter
// alone, so a handle kept from before a reset does not match a window created after it.
static uintptr_t gHostNextNative = 1;
static std::deque<PlatInput> gHostInput;
static DWORD gHostTick = kStartTick;
static DWORD gHostTimeTick = kStartTick;  // the tick at which gHostTimeMs was the local time
static int64_t gHostTimeMs = 0;           // local time, ms since 1970-01-01
static int gHostScreenW = kStartScreenW, gHostScreenH = kStartScreenH;
static int gHostPresents = 0;
static int gHostCursorShape = 0;
static bool gHostCursorVisible = true;
static std::vector<PlatHeadlessSound> gHostSounds;
static int gHostSoundStops = 0;
// Meaningful only while gHostSoundOn is set, which is why a reset clears just the flag.
static DWORD gHostSoundEnd = 0;
static bool gHostSoundOn = false;
static bool gHostHasClip = false;
static std::string gHostClip;
static std::vector<std::string> gHostViewer;
static bool gHostViewerNone = false;  // a host without a desktop viewer
// How the viewers started next end: after so many ms, with that status
// (none set: they run on).
static bool gHostViewerEnds = false;
static DWORD gHostViewerEndMs = 0;
static int gHostViewerStatus = 0;
static DWORD gHostViewerStart = 0;
static std::deque<ModalAnswer> gHostAnswers;
static std::vector<PlatHeadlessModal> gHostModals;
static PlatHeadlessIdle gHostIdle = nullptr;
// Virtual milliseconds waited since input was last taken or a hook was set; compared with
// kIdleLimitMs.
static DWORD gHostIdleWaited = 0;

// ---- calendar: milliseconds since 1601-01-01, through the layer's own
// calendar conversions ----
static int64_t Time_ToMs(const SYSTEMTIME& t) {
    FILETIME file = {0, 0};
    SystemTimeToFileTime(&t, &file);
    // A FILETIME counts units of 100 ns, so 10000 of them make one millisecond.
    return (int64_t)((((uint64_t)file.dwHighDateTime << 32) | file.dwLowDateTime) / 10000);
}

// Local time is not stored but derived from the anchor pair gHostTimeMs and gHostTimeTick. The
// unsigned 32-bit difference stays right across a tick wrap: from 0xFFFFFFF0 to 0x10 gives 32 ms.
static int64_t Time_NowMs() { return gHostTimeMs + (DWORD)(gHostTick - gHostTimeTick); }

// ---- the backend ----
static HostWindow* Host_Find(uintptr_t native) {
    // The pointer goes into the vector, so it must not be kept past the next window creation or
    // destruction.
    for (HostWindow& w : gHostWindows) {
        if (w.native == native) return &w;
    }
    return nullptr;
}

static uintptr_t Host_WindowCreate(HWND wnd, const std::string& title, int x, int y, int width, int height, bool,
                                   uintptr_t) {
    gHostWindows.push_back(HostWindow{gHostNextNative, wnd, title, RECT{x, y, x + width, y + height}, false, 0, false, 0});
    return gHostNextNative++;
}

static void Host_WindowDestroy(uintptr_t native) {
    for (auto it = gHostWindows.begin(); it != gHostWindows.end(); ++it) {
        if (it->native == native) {
            gHostWindows.erase(it);
            return;
        }
    }
}

static void Host_WindowShow(uintptr_t native, bool show) {
    HostWindow* w = Host_Find(native);
    if (w != nullptr) w->shown = show;
}

static void Host_WindowMinimize(uintptr_t native) {
    HostWindow* w = Host_Find(native);
    if (w != nullptr) w->minimized = true;
}

static void Host_WindowRaise(uintptr_t native) {
    HostWindow* w = Host_Find(native);
    if (w == nullptr) return;
    // Raising also restores a minimised window, but leaves its shown flag as it was.
    w->minimized = false;
    w->raised++;
}

// The window the host last gave the keyboard to.
static HWND gHostFocus = nullptr;

static void Host_WindowFocus(uintptr_t native) {
    HostWindow* w = Host_Find(native);
    if (w != nullptr) gHostFocus = w->wnd;
}

HWND PlatHeadless_HostFocus() { return gHostFocus; }

static void Host_WindowMove(uintptr_t native, int x, int y, int width, int height) {
    HostWindow* w = Host_Find(native);
    if (w != nullptr) w->client = RECT{x, y, x + width, y + height};
}

static void Host_WindowTitle(uintptr_t native, const std::string& title) {
    HostWindow* w = Host_Find(native);
    if (w != nullptr) w->title = title;
}

// The pixels are ignored and only the call is counted. The overall count rises even when the
// handle matches no window.
static void Host_WindowPresent(uintptr_t native, const uint32_t*, int, int, int) {
    HostWindow* w = Host_Find(native);
    if (w != nullptr) ++w->presents;
    ++gHostPresents;
}

static bool Host_InputPoll(PlatInput* in) {
    if (gHostInput.empty()) return false;
    *in = gHostInput.front();
    gHostInput.pop_front();
    // Taking input restarts the idle limit, so it measures one unbroken stretch without input.
    gHostIdleWaited = 0;
    return true;
}

static void Host_InputWait(DWORD ms) {
    // Queued input ends the wait with no time passing, so the caller can poll it at the same tick.
    if (!gHostInput.empty()) return;
    if (gHostIdle != nullptr && gHostIdle(ms)) return;
    // The limit applies only without a hook. With waits of 1000 ms, 3600 of them add up to exactly
    // 3600000 and pass; the next one aborts.
    if (gHostIdle == nullptr && (ms == kWaitForever || gHostIdleWaited + ms > kIdleLimitMs)) {
        std::fprintf(stderr,
                     "headless: GetMessage would wait %s with no input: queue input, post WM_QUIT or set an idle "
                     "hook (PlatHeadless_SetIdle)\n",
                     ms == kWaitForever ? "forever (no timer)" : "over an hour of virtual time");
        std::abort();
    }
    // Reached only when a hook returned false for an endless wait. There is no due time to move
    // to, so the clock stays put.
    if (ms == kWaitForever) return;
    gHostIdleWaited += ms;
    PlatHeadless_Advance(ms);
}

static DWORD Host_TickCount() { return gHostTick; }

static void Host_LocalTime(SYSTEMTIME* out) {
    // Milliseconds go back to 100 ns units, then split into the low and high halves of a FILETIME.
    // This undoes Time_ToMs.
    uint64_t ticks = (uint64_t)Time_NowMs() * 10000;
    FILETIME file = {(DWORD)ticks, (DWORD)(ticks >> 32)};
    FileTimeToSystemTime(&file, out);
}

static void Host_ScreenSize(int* width, int* height) {
    *width = gHostScreenW;
    *height = gHostScreenH;
}

static void Host_CursorShow(bool visible) { gHostCursorVisible = visible; }
static void Host_CursorShape(int shape) { gHostCursorShape = shape; }

// The top byte is widened to unsigned before the shift, as a value of 0x80 or more would otherwise
// reach the sign bit of an int.
static uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }
static uint16_t Le16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }

// The playing time of a PCM WAVE the layer can play; false for anything else.
static bool Wave_Length(const uint8_t* wave, size_t size, DWORD* ms) {
    // Twelve bytes hold the RIFF tag, its size field and the WAVE tag. The size field is not
    // consulted; the bounds come from the size given.
    if (wave == nullptr || size < 12 || std::string((const char*)wave, 4) != "RIFF" ||
        std::string((const char*)wave + 8, 4) != "WAVE")
        return false;
    uint32_t byteRate = 0;
    bool format = false;
    for (size_t at = 12; at + 8 <= size;) {
        std::string id((const char*)wave + at, 4);
        uint32_t length = Le32(wave + at + 4);
        const uint8_t* body = wave + at + 8;
        // The 16 bytes read below must lie inside the buffer, whatever length the chunk claims.
        if (id == "fmt " && length >= 16 && at + 8 + 16 <= size) {
            uint16_t tag = Le16(body), channels = Le16(body + 2), bits = Le16(body + 14);
            uint32_t rate = Le32(body + 4);
            format = tag == 1 && (channels == 1 || channels == 2) && (bits == 8 || bits == 16) &&
                     (rate == 11025 || rate == 22050 || rate == 44100);
            byteRate = rate * channels * (bits / 8);
        } else if (id == "data") {
            // Data before an accepted format is refused. This also keeps byteRate from being zero
            // in the division below.
            if (!format) return false;
            // A data chunk claiming more than the buffer holds counts only the bytes present. At
            // 22050 Hz, mono, 8 bits, 11025 bytes give 11025 * 1000 / 22050 = 500 ms; the 64-bit
            // product cannot overflow.
            uint64_t data = std::min<uint64_t>(length, size - (at + 8));
            *ms = (DWORD)(data * 1000 / byteRate);
            return true;
        }
        // Chunks are padded to an even length: one of 5 bytes advances by 8 + 5 + 1 = 14.
        at += 8 + (uint64_t)length + (length & 1);
    }
    return false;
}

static bool Host_SoundPlay(const uint8_t* wave, size_t size, DWORD tick) {
    DWORD ms;
    // A refused wave leaves the records and any sound still playing untouched.
    if (!Wave_Length(wave, size, &ms)) return false;
    gHostSounds.push_back(PlatHeadlessSound{tick, (DWORD)size, ms});
    gHostSoundOn = true;
    gHostSoundEnd = tick + ms;
    return true;
}

static void Host_SoundStop() {
    // Counts every stop request, even when nothing is playing.
    ++gHostSoundStops;
    gHostSoundOn = false;
}

static bool Host_ClipboardPut(const std::string& utf8) {
    gHostClip = utf8;
    gHostHasClip = true;
    return true;
}

static bool Host_ClipboardTake(std::string* utf8) {
    // The flag tells an empty text on the clipboard from no text at all.
    if (!gHostHasClip) return false;
    *utf8 = gHostClip;
    return true;
}

static bool Host_ViewerOpen(const std::string& path) {
    if (gHostViewerNone) return false;
    gHostViewer.push_back(path);
    // One start tick serves all viewers, so Host_ViewerEnded measures from the latest one opened.
    gHostViewerStart = gHostTick;
    return true;
}

static bool Host_ViewerEnded(int* status) {
    // With a start at tick 1000 and an end after 500 ms, the first tick to report the end is 1500.
    // The unsigned difference survives a tick wrap.
    if (gHostViewer.empty() || !gHostViewerEnds || gHostTick - gHostViewerStart < gHostViewerEndMs) return false;
    *status = gHostViewerStatus;
    return true;
}

static bool Host_ModalAnswer(int kind, const std::string& caption, const std::string& text, int* button,
                             std::string* answer) {
    // Recorded before an answer is looked for, so a box that finds none still shows up in the
    // count.
    gHostModals.push_back(PlatHeadlessModal{kind, caption, text});
    for (auto it = gHostAnswers.begin(); it != gHostAnswers.end(); ++it) {
        // Answers for other kinds are skipped but stay queued, so order matters only within one
        // kind.
        if (it->kind != kind) continue;
        *button = it->button;
        if (answer != nullptr) *answer = it->text;
        // Erasing invalidates the iterator, so the button and text are copied first and the loop
        // is left at once.
        gHostAnswers.erase(it);
        return true;
    }
    return false;
}

// The entries are matched by position, so their order must follow the members of PlatBackend.
static PlatBackend gHeadless = {
    "headless",         Host_WindowCreate, Host_WindowDestroy, Host_WindowShow,   Host_WindowMove,
    Host_WindowTitle,   Host_WindowPresent, Host_InputPoll,    Host_InputWait,    Host_TickCount,
    Host_LocalTime,     Host_ScreenSize,   Host_CursorShow,    Host_CursorShape,  Host_SoundPlay,
    Host_SoundStop,     Host_ClipboardPut, Host_ClipboardTake, Host_ViewerOpen,   Host_ModalAnswer,
    Host_WindowMinimize, Host_WindowRaise, Host_WindowFocus, Host_ViewerEnded,
};

PlatBackend* PlatHeadless_Backend() { return &gHeadless; }

// ---- the driver's records ----
void PlatHeadless_Reset() {
    // The backend is set and the layer's parts are reset before the host records are cleared, so
    // any host calls those resets make leave no trace in the records.
    PlatBackend_Set(&gHeadless);
    PlatWindows_Reset();
    PlatGdi_Reset();
    PlatQueue_Reset();
    PlatTimer_Reset();
    PlatInput_Reset();
    PlatFocus_Reset();
    PlatCursor_Reset();
    gHostWindows.clear();
    gHostInput.clear();
    gHostFocus = nullptr;
    gHostTick = kStartTick;
    gHostTimeTick = kStartTick;
    gHostTimeMs = Time_ToMs(kStartTime);
    gHostScreenW = kStartScreenW;
    gHostScreenH = kStartScreenH;
    gHostPresents = 0;
    gHostCursorShape = 0;
    gHostCursorVisible = true;
    gHostSounds.clear();
    gHostSoundStops = 0;
    gHostSoundOn = false;
    gHostHasClip = false;
    gHostClip.clear();
    gHostViewer.clear();
    gHostViewerNone = false;
    gHostViewerEnds = false;
    gHostViewerEndMs = 0;
    gHostViewerStatus = 0;
    gHostViewerStart = 0;
    gHostAnswers.clear();
    gHostModals.clear();
    gHostIdle = nullptr;
    gHostIdleWaited = 0;
}

DWORD PlatHeadless_Tick() { return gHostTick; }

void PlatHeadless_SetTick(DWORD tick) {
    // Must come before the tick changes, because it reads the local time through the old anchor.
    // If 500 ms have passed since the anchor, they are folded into gHostTimeMs and the local time
    // runs on without a jump.
    gHostTimeMs = Time_NowMs();
    gHostTick = tick;
    gHostTimeTick = tick;
}

void PlatHeadless_SetLocalTime(const SYSTEMTIME& time) {
    gHostTimeMs = Time_ToMs(time);
    gHostTimeTick = gHostTick;
}

// Local time moves along, as it is derived from the tick. No timer is looked at here.
void PlatHeadless_Advance(DWORD ms) { gHostTick += ms; }

void PlatHeadless_SetIdle(PlatHeadlessIdle idle) {
    gHostIdle = idle;
    gHostIdleWaited = 0;
}

void PlatHeadless_Input(const PlatInput& in) { gHostInput.push_back(in); }

void PlatHeadless_SetScreenSize(int width, int height) {
    gHostScreenW = width;
    gHostScreenH = height;
    // Called after the new size is stored, so a query through Host_ScreenSize already sees it.
    PlatGeometry_Changed();
}

int PlatHeadless_PresentCount(HWND wnd) {
    // The total keeps the presents of windows destroyed since, whose own counts are gone.
    if (wnd == nullptr) return gHostPresents;
    PlatWindow* w = PlatWnd_Find(wnd);
    HostWindow* h = w != nullptr ? Host_Find(w->native) : nullptr;
    return h != nullptr ? h->presents : 0;
}

bool PlatHeadless_Minimized(HWND wnd) {
    for (const HostWindow& h : gHostWindows) {
        if (h.wnd == wnd) return h.minimized;
    }
    return false;
}

int PlatHeadless_Raised(HWND wnd) {
    for (const HostWindow& h : gHostWindows) {
        if (h.wnd == wnd) return h.raised;
    }
    return 0;
}

// Each output may be null, and none is written when the window is not found.
bool PlatHeadless_HostWindow(HWND wnd, bool* shown, std::string* title, RECT* client) {
    for (const HostWindow& h : gHostWindows) {
        if (h.wnd != wnd) continue;
        if (shown != nullptr) *shown = h.shown;
        if (title != nullptr) *title = h.title;
        if (client != nullptr) *client = h.client;
        return true;
    }
    return false;
}

int PlatHeadless_CursorShape() { return gHostCursorShape; }
bool PlatHeadless_CursorVisible() { return gHostCursorVisible; }

int PlatHeadless_SoundCount() { return (int)gHostSounds.size(); }

bool PlatHeadless_SoundLast(PlatHeadlessSound* sound) {
    if (gHostSounds.empty()) return false;
    *sound = gHostSounds.back();
    return true;
}

// The flag stays set when a sound runs out, so the end tick decides. The signed difference copes
// with a tick wrap, and at the end tick itself the sound is already over.
bool PlatHeadless_SoundPlaying() { return gHostSoundOn && (int32_t)(gHostSoundEnd - gHostTick) > 0; }

int PlatHeadless_SoundStops() { return gHostSoundStops; }

// Uses the backend's own function, so the test and the program see one clipboard.
bool PlatHeadless_Clipboard(std::string* utf8) { return Host_ClipboardTake(utf8); }

void PlatHeadless_SetClipboard(const std::string& utf8) { Host_ClipboardPut(utf8); }

int PlatHeadless_ViewerCount() { return (int)gHostViewer.size(); }

void PlatHeadless_ViewerNone(bool none) { gHostViewerNone = none; }

void PlatHeadless_ViewerEnds(DWORD afterMs, int status) {
    gHostViewerEnds = true;
    gHostViewerEndMs = afterMs;
    gHostViewerStatus = status;
}

std::string PlatHeadless_ViewerLast() { return gHostViewer.empty() ? std::string() : gHostViewer.back(); }

void PlatHeadless_AnswerPush(int kind, int button, const std::string& text) {
    gHostAnswers.push_back(ModalAnswer{kind, button, text});
}

int PlatHeadless_ModalCount() { return (int)gHostModals.size(); }

bool PlatHeadless_ModalLast(PlatHeadlessModal* modal) {
    if (gHostModals.empty()) return false;
    *modal = gHostModals.back();
    return true;
}
