// The window benchmark's X client: what a learner feels, measured from
// outside the program. Keys and clicks go in through XTest, as a person's
// would, and each is timed to the first change of the window's pixels
// (shared-memory images of the window, taken every 0.3 ms); the program's
// own stamps of each key's stages (its SDL backend writes them to the file
// QIV_STAGE_LOG names) are put beside the X server's time of the key.
// bench/window_bench.sh starts the display and the program and runs it.
//
//   qiv_window_bench keys TITLE PART COUNT STAGES KEYSYM...   times COUNT presses of the keys in turn
//   qiv_window_bench click TITLE PART X Y                     times a left click's release
// PART is "all" or the part WxH+X+Y of the window whose pixels are looked
// at; STAGES is the program's stage file, or "-".
//   qiv_window_bench libraries FOLDER FIRST COUNT        makes libraries FIRST to FIRST + COUNT - 1
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "core/link.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "platform/win_file.h"
#include "tests/e2e/xwin_core.h"

// A 60 Hz frame.
static const double kFrameMs = 16.7;
static const useconds_t kPollUs = 300;

static double WinBench_Now() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec * 1e3 + (double)now.tv_nsec * 1e-6;
}

// The X server stamps events in milliseconds of the same monotonic clock,
// cut to 32 bits.
static double WinBenchServer_Ms(Time stamp) {
    double now = WinBench_Now();
    uint32_t low = (uint32_t)(unsigned long long)now;
    return now - (double)(uint32_t)(low - (uint32_t)stamp);
}

// ---- the window's pixels ----
struct WinBenchShot {
    int x = 0, y = 0;  // the part of the window looked at
    XImage* image = nullptr;
    XShmSegmentInfo segment = {};
    std::vector<char> before;
};

// The part "WxH+X+Y" of the window, or all of it: a screen's clock and
// animations change other parts by themselves.
static bool WinBenchShot_Open(Display* display, Window window, const char* part, WinBenchShot* shot) {
    XWindowAttributes attributes;
    if (!XShmQueryExtension(display) || !XGetWindowAttributes(display, window, &attributes)) return false;
    int width = attributes.width, height = attributes.height;
    if (std::strcmp(part, "all") != 0 && std::sscanf(part, "%dx%d+%d+%d", &width, &height, &shot->x, &shot->y) != 4)
        return false;
    shot->image = XShmCreateImage(display, attributes.visual, attributes.depth, ZPixmap, nullptr, &shot->segment,
                                  width, height);
    if (shot->image == nullptr) return false;
    shot->segment.shmid = shmget(IPC_PRIVATE, shot->image->bytes_per_line * shot->image->height, IPC_CREAT | 0600);
    shot->segment.shmaddr = shot->image->data = (char*)shmat(shot->segment.shmid, nullptr, 0);
    shot->segment.readOnly = False;
    XShmAttach(display, &shot->segment);
    XSync(display, False);
    shmctl(shot->segment.shmid, IPC_RMID, nullptr);
    return true;
}

static size_t WinBenchShot_Size(const WinBenchShot& shot) {
    return (size_t)shot.image->bytes_per_line * shot.image->height;
}

static bool WinBenchShot_Take(Display* display, Window window, WinBenchShot* shot) {
    return XShmGetImage(display, window, shot->image, shot->x, shot->y, AllPlanes);
}

// The window as it is now becomes what a change is looked for against.
static void WinBenchShot_Keep(Display* display, Window window, WinBenchShot* shot) {
    WinBenchShot_Take(display, window, shot);
    shot->before.assign(shot->image->data, shot->image->data + WinBenchShot_Size(*shot));
}

static bool WinBenchShot_Changed(Display* display, Window window, WinBenchShot* shot) {
    return WinBenchShot_Take(display, window, shot) &&
           std::memcmp(shot->image->data, shot->before.data(), WinBenchShot_Size(*shot)) != 0;
}

// The moment of the first change after start, or -1 when none came within limitMs.
static double WinBenchChange_Await(Display* display, Window window, WinBenchShot* shot, double start, double limitMs) {
    while (WinBench_Now() - start < limitMs) {
        if (WinBenchShot_Changed(display, window, shot)) return WinBench_Now();
        usleep(kPollUs);
    }
    return -1;
}

// Waits until the window has not changed for quietMs (at most limitMs);
// returns the moment of the last change seen, or start.
static double WinBenchSettle_Await(Display* display, Window window, WinBenchShot* shot, double start, double quietMs,
                                   double limitMs) {
    double last = start;
    WinBenchShot_Keep(display, window, shot);
    while (WinBench_Now() - last < quietMs && WinBench_Now() - start < limitMs) {
        if (WinBenchShot_Changed(display, window, shot)) {
            last = WinBench_Now();
            shot->before.assign(shot->image->data, shot->image->data + WinBenchShot_Size(*shot));
        }
        usleep(kPollUs);
    }
    return last;
}

// ---- the figures ----
static double WinBench_Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

static void WinBench_Say(const char* what, const std::vector<double>& ms) {
    if (ms.empty()) {
        std::printf("%s: no change of the window seen\n", what);
        return;
    }
    int within = 0;
    for (double m : ms) within += m <= kFrameMs ? 1 : 0;
    std::printf("%s: %zu, min %.1f ms, median %.1f ms, max %.1f ms, %d of %zu within %.1f ms\n", what, ms.size(),
                *std::min_element(ms.begin(), ms.end()), WinBench_Median(ms), *std::max_element(ms.begin(), ms.end()),
                within, ms.size(), kFrameMs);
}

// ---- the program's stamps ----
// One key's stages, in ms after the X server's time of the key: the SDL
// event's time, the layer taking it, the first present's start and the
// return of its SDL_UpdateWindowSurface, the first change seen here.
struct WinBenchStages {
    double sdl, taken, present, shown, seen;
};

// Reads the stamps the program wrote after `from` (monotonic ms): "key
// DOWN VK sdl MS taken MS" and "present MS MS".
static bool WinBenchStages_Read(const char* log, double from, double server, double seen, WinBenchStages* stages) {
    FILE* file = std::fopen(log, "r");
    if (file == nullptr) return false;
    char line[160];
    bool key = false, present = false;
    while (std::fgets(line, sizeof line, file) != nullptr && !present) {
        int down = 0, vk = 0;
        double a = 0, b = 0;
        if (!key && std::sscanf(line, "key %d %d sdl %lf taken %lf", &down, &vk, &a, &b) == 4 && down && b >= from) {
            stages->sdl = a - server;
            stages->taken = b - server;
            key = true;
        } else if (key && std::sscanf(line, "present %lf %lf", &a, &b) == 2) {
            stages->present = a - server;
            stages->shown = b - server;
            present = true;
        }
    }
    std::fclose(file);
    stages->seen = seen - server;
    return present;
}

// ---- keys ----
// The X server's time of the key press the window got, from the press
// this client asked to hear of too.
static bool WinBenchKeyTime_Take(Display* display, Time* stamp) {
    XEvent event;
    for (int tries = 0; tries < 2000; tries++) {
        while (XPending(display) > 0) {
            XNextEvent(display, &event);
            if (event.type == KeyPress) {
                *stamp = event.xkey.time;
                return true;
            }
        }
        usleep(100);
    }
    return false;
}

static int WinBench_Keys(Display* display, const char* title, const char* part, int count, const char* log, char** names,
                         int nameCount) {
    Window window = XwinTitle_Take(display, title);
    WinBenchShot shot;
    if (window == 0 || !WinBenchShot_Open(display, window, part, &shot)) {
        std::fprintf(stderr, "qiv_window_bench: no window \"%s\" or no shared-memory images\n", title);
        return 1;
    }
    XSelectInput(display, window, KeyPressMask);
    std::vector<double> ms, sdl, taken, present, shown, seen;
    for (int i = 0; i < count; i++) {
        XwinKeyEvent events[kXwinKeysMax];
        int n = 0;
        if (!XwinChord_Parse(display, names[i % nameCount], events, &n)) return 1;
        WinBenchSettle_Await(display, window, &shot, WinBench_Now(), 150, 3000);
        double start = WinBench_Now();
        XwinKeys_Send(display, events, n / 2, 0);
        double changed = WinBenchChange_Await(display, window, &shot, start, 1000);
        Time stamp = 0;
        bool stamped = WinBenchKeyTime_Take(display, &stamp);
        XwinKeys_Send(display, events + n / 2, n / 2, 0);
        if (changed < 0) continue;
        ms.push_back(changed - start);
        WinBenchStages stages;
        if (stamped && log[0] != '-' && WinBenchStages_Read(log, start, WinBenchServer_Ms(stamp), changed, &stages)) {
            sdl.push_back(stages.sdl);
            taken.push_back(stages.taken);
            present.push_back(stages.present);
            shown.push_back(stages.shown);
            seen.push_back(stages.seen);
        }
        // The program's stamps of this key are read; the next key's start afresh.
        if (log[0] != '-') std::fclose(std::fopen(log, "w"));
    }
    WinBench_Say("key to the first change of the window", ms);
    if (!seen.empty())
        std::printf("stages after the X server's key time (medians of %zu keys): SDL event %.2f ms, taken by the "
                    "layer %.2f ms, first present %.2f ms, SDL_UpdateWindowSurface returned %.2f ms, change seen %.2f ms\n",
                    seen.size(), WinBench_Median(sdl), WinBench_Median(taken), WinBench_Median(present),
                    WinBench_Median(shown), WinBench_Median(seen));
    return ms.empty() ? 1 : 0;
}

// ---- clicks ----
// The press is drawn first (a pressed button); what is timed is the
// release, which acts: to its first change and to the last change before
// the window rests for a second.
static int WinBench_Click(Display* display, const char* title, const char* part, int x, int y) {
    Window window = XwinTitle_Take(display, title);
    WinBenchShot shot;
    if (window == 0 || !WinBenchShot_Open(display, window, part, &shot)) {
        std::fprintf(stderr, "qiv_window_bench: no window \"%s\" or no shared-memory images\n", title);
        return 1;
    }
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    WinBenchSettle_Await(display, window, &shot, WinBench_Now(), 300, 3000);
    double start = WinBench_Now();
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    double changed = WinBenchChange_Await(display, window, &shot, start, 20000);
    if (changed < 0) {
        std::printf("click: no change of the window within 20 s\n");
        return 1;
    }
    double settled = WinBenchSettle_Await(display, window, &shot, changed, 1000, 30000);
    std::printf("click: first change %.1f ms, last change %.1f ms\n", changed - start, settled - start);
    return 0;
}

// ---- libraries ----
// Library i: two sentences, the English title "Library i of the window
// benchmark" under the book name "测速句库" (screen 1 lists a library by
// both), volume 200 + i / 100 and lesson 1 + i % 100 in its stamp, so that
// each is a library of its own in the list.
static int WinBench_Libraries(const char* folder, int first, int count) {
    if (!PlatProgramPath_Take(folder, gBaseProgramDir, sizeof gBaseProgramDir)) return 1;
    for (int i = first; i < first + count; i++) {
        char name[16], path[300], stamp[GNAW_SING_LEN + 1], title[64];
        std::snprintf(name, sizeof name, "W%04d.vub", i);
        const char* p = LinkCurr_Dir(path, "Sentence", name);
        std::snprintf(title, sizeof title, "Library %d of the window benchmark", i);
        BenchLibrary_Create(p);
        bool made = BenchLibrary_Fill(p, 2, 2, [](int s, int w) { return w ? std::string("words") : std::string("Some"); },
                                      2, 0, 0) &&
                    GnawSingParts_Make('X', "260305090507", 200 + i / 100, 1 + i % 100, stamp) &&
                    GnawSingSing_Save(p, stamp) && GnawGwjmBasePara_Save(p, "分类", "测速句库") &&
                    GnawGwjmBasePara_Save(p, "英文标题", title);
        if (!made) {
            std::fprintf(stderr, "qiv_window_bench: library %d could not be made\n", i);
            return 1;
        }
    }
    return 0;
}

static int WinBench_Usage() {
    std::fprintf(stderr,
                 "usage: qiv_window_bench keys TITLE PART COUNT STAGES|- KEYSYM... | click TITLE PART X Y | "
                 "libraries FOLDER FIRST COUNT\n");
    return 2;
}

int main(int argc, char** argv) {
    const char* command = argc >= 2 ? argv[1] : "";
    if (std::strcmp(command, "libraries") == 0 && argc == 5)
        return WinBench_Libraries(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    bool keys = std::strcmp(command, "keys") == 0 && argc >= 7, click = std::strcmp(command, "click") == 0 && argc == 6;
    if (!keys && !click) return WinBench_Usage();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "qiv_window_bench: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(Xwin_Error);
    int result = keys ? WinBench_Keys(display, argv[2], argv[3], std::atoi(argv[4]), argv[5], argv + 6, argc - 6)
                      : WinBench_Click(display, argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
    XCloseDisplay(display);
    return result;
}
