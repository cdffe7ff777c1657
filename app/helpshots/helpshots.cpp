// Captures the program's screens and windows for the help window's
// screenshot cells.
//
//   qiv_helpshots <program folder> <captures folder>
//
// runs every shot of helpshots.h in a child process of its own: the child
// copies the program folder's data (the demo user and course) into a new
// folder of /tmp (the program refuses a long install path), starts the main
// window there on the headless backend, lets the shot drive it, and writes
// the cell as <name>.ppm with its callouts as <name>.call ("x y note" a
// line, in cell pixels) for `qiv_artgen helpshots`. The copy keeps the
// shipped files free: the file layer lets one opener hold a file at a time;
// for the same reason the fonts are also copied to <captures folder>/fonts
// for the next step. shots.txt, the names made, is written last.
#include "app/helpshots/helpshots.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "frame/host_test.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "core/ui/dupe_chin.h"
#include "core/link.h"
#include "help/help_window.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/win_file.h"
#include "platform/win_gdi.h"
#include "resources/art/art_help.h"
#include "resources/resources.h"

namespace fs = std::filesystem;

// The caption and frame drawn around a window open over the main window.
static const COLORREF kShotFrame = RGB(38, 55, 80), kShotTitle = RGB(214, 222, 232);

// The program folder is the work folder itself.
static int ShotDir_Keep() { return 1; }

// ---------------------------------------------------------------------------
// For the stages

void Shot_Settle(int ms) {
    PlatHeadless_Run(ms);
    PlatHeadless_Pump();
}

bool Shot_ScreenOpen(int menu, int screen) {
    PlatHeadless_Click(gQivMainWnd, 50, 220 + 42 * menu);
    Shot_Settle(500);
    if (gHostCurrScreen == screen && !gHelpOpen) return true;
    std::fprintf(stderr, "qiv_helpshots: screen %d open, not %d\n", gHostCurrScreen, screen);
    return false;
}

void ShotPlan_View(ShotPlan* plan, int left, int top, int width, int height) {
    if (plan->viewCount < SHOT_VIEW_MOST) plan->views[plan->viewCount++] = ShotView{left, top, width, height};
}

void ShotPlan_Call(ShotPlan* plan, int x, int y, int note) {
    if (plan->callCount < SHOT_CALL_MOST) plan->calls[plan->callCount++] = ShotCall{x, y, note};
}

void ShotPlan_Over(ShotPlan* plan, HWND wnd) {
    if (plan->overCount < SHOT_OVER_MOST) plan->over[plan->overCount++] = wnd;
}

// ---------------------------------------------------------------------------
// The picture

// The main window's client area as the learner sees it: the windows over it
// copied in at their places with a caption bar and frame.
struct ShotCanvas {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[(size_t)y * width + x]; }
};

static bool ShotOver_Paint(HDC canvas, const RECT& main, HWND wnd) {
    bool shown = false;
    std::string title;
    RECT client{}, outer{};
    if (!PlatHeadless_HostWindow(wnd, &shown, &title, &client) || !GetWindowRect(wnd, &outer)) return false;
    // The outer rectangle on the screen, the client area inside it.
    int width = client.right - client.left, height = client.bottom - client.top;
    int frameWidth = (outer.right - outer.left) - width, frameHeight = (outer.bottom - outer.top) - height;
    int left = client.left - main.left, top = client.top - main.top;
    int side = frameWidth / 2, caption = frameHeight - side;
    HBRUSH frame = CreateSolidBrush(kShotFrame);
    RECT box{left - side, top - caption, left + width + side, top + height + side};
    FillRect(canvas, &box, frame);
    DeleteObject(frame);
    char text[256] = "";
    GetWindowTextA(wnd, text, sizeof text);
    DupeChin12Text_Out(canvas, left + 4, top - caption + (caption - 12) / 2, text, kShotTitle);
    HDC source = GetDC(wnd);
    BitBlt(canvas, left, top, width, height, source, 0, 0, SRCCOPY);
    ReleaseDC(wnd, source);
    return true;
}

static bool ShotCanvas_Take(const ShotPlan& plan, ShotCanvas* canvas) {
    bool shown = false;
    std::string title;
    RECT main{};
    if (!PlatHeadless_HostWindow(gQivMainWnd, &shown, &title, &main)) return false;
    canvas->width = main.right - main.left, canvas->height = main.bottom - main.top;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, canvas->width, canvas->height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HDC source = GetDC(gQivMainWnd);
    BitBlt(dc, 0, 0, canvas->width, canvas->height, source, 0, 0, SRCCOPY);
    ReleaseDC(gQivMainWnd, source);
    bool ok = true;
    for (int i = 0; i < plan.overCount; i++) ok = ShotOver_Paint(dc, main, plan.over[i]) && ok;
    canvas->pixels.resize((size_t)canvas->width * canvas->height);
    for (int y = 0; y < canvas->height; y++)
        for (int x = 0; x < canvas->width; x++) canvas->pixels[(size_t)y * canvas->width + x] = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return ok;
}

// Where a view lands in the cell.
static RECT ShotView_Place(int index, int count) {
    if (count < 2) return RECT{0, 0, ART_HELP_SHOT_WIDTH, ART_HELP_SHOT_HEIGHT};
    int half = (ART_HELP_SHOT_WIDTH - 2) / 2;
    return index == 0 ? RECT{0, 0, half, ART_HELP_SHOT_HEIGHT}
                      : RECT{ART_HELP_SHOT_WIDTH - half, 0, ART_HELP_SHOT_WIDTH, ART_HELP_SHOT_HEIGHT};
}

static bool ShotView_Inside(const ShotView& view, const ShotCanvas& canvas) {
    return view.width > 0 && view.height > 0 && view.left >= 0 && view.top >= 0 &&
           view.left + view.width <= canvas.width && view.top + view.height <= canvas.height;
}

static void ShotView_Scale(const ShotView& view, const RECT& place, const ShotCanvas& canvas,
                           std::vector<unsigned char>* cell) {
    int width = place.right - place.left, height = place.bottom - place.top;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            int x0 = view.left + x * view.width / width, x1 = view.left + (x + 1) * view.width / width;
            int y0 = view.top + y * view.height / height, y1 = view.top + (y + 1) * view.height / height;
            if (x1 <= x0) x1 = x0 + 1;
            if (y1 <= y0) y1 = y0 + 1;
            long sum[3] = {0, 0, 0}, count = 0;
            for (int j = y0; j < y1; j++)
                for (int i = x0; i < x1; i++) {
                    COLORREF c = canvas.At(i, j);
                    sum[0] += GetRValue(c), sum[1] += GetGValue(c), sum[2] += GetBValue(c), count++;
                }
            size_t at = ((size_t)(place.top + y) * ART_HELP_SHOT_WIDTH + place.left + x) * 3;
            for (int k = 0; k < 3; k++) (*cell)[at + k] = (unsigned char)(sum[k] / count);
        }
}

static bool ShotCell_Write(const std::vector<unsigned char>& cell, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", ART_HELP_SHOT_WIDTH, ART_HELP_SHOT_HEIGHT);
    bool ok = std::fwrite(cell.data(), 1, cell.size(), f) == cell.size();
    return std::fclose(f) == 0 && ok;
}

// A callout's start in cell pixels, through the first view that holds it.
static bool ShotCall_Place(const ShotPlan& plan, const ShotCall& call, int* x, int* y) {
    for (int i = 0; i < plan.viewCount; i++) {
        const ShotView& view = plan.views[i];
        if (call.x < view.left || call.x >= view.left + view.width || call.y < view.top ||
            call.y >= view.top + view.height)
            continue;
        RECT place = ShotView_Place(i, plan.viewCount);
        *x = place.left + (call.x - view.left) * (place.right - place.left) / view.width;
        *y = place.top + (call.y - view.top) * (place.bottom - place.top) / view.height;
        return true;
    }
    return false;
}

static bool ShotCalls_Write(const ShotPlan& plan, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr) return false;
    bool ok = true;
    for (int i = 0; i < plan.callCount; i++) {
        int x = 0, y = 0;
        const ShotCall& call = plan.calls[i];
        if (call.note < 0 || call.note > 11 || !ShotCall_Place(plan, call, &x, &y)) {
            std::fprintf(stderr, "qiv_helpshots: callout %d (%d, %d) to note %d is outside the views\n", i, call.x,
                         call.y, call.note);
            ok = false;
        }
        std::fprintf(f, "%d %d %d\n", x, y, call.note);
    }
    return std::fclose(f) == 0 && ok;
}

static bool Shot_Write(ShotPlan plan, const std::string& out, const char* name) {
    ShotCanvas canvas;
    if (!ShotCanvas_Take(plan, &canvas)) {
        std::fprintf(stderr, "qiv_helpshots: %s: a window over the main window has no surface\n", name);
        return false;
    }
    if (plan.viewCount == 0) ShotPlan_View(&plan, 0, 0, canvas.width, canvas.height);
    std::vector<unsigned char> cell((size_t)ART_HELP_SHOT_WIDTH * ART_HELP_SHOT_HEIGHT * 3, 255);
    for (int i = 0; i < plan.viewCount; i++) {
        if (!ShotView_Inside(plan.views[i], canvas)) {
            std::fprintf(stderr, "qiv_helpshots: %s: view %d lies outside the window\n", name, i);
            return false;
        }
        ShotView_Scale(plan.views[i], ShotView_Place(i, plan.viewCount), canvas, &cell);
    }
    std::string base = out + "/" + name;
    if (ShotCell_Write(cell, base + ".ppm") && ShotCalls_Write(plan, base + ".call")) return true;
    std::fprintf(stderr, "qiv_helpshots: cannot write %s.ppm and .call\n", base.c_str());
    return false;
}

// ---------------------------------------------------------------------------
// One shot, in its own process

// The program's data. The executable is being built: the start's check
// of the folder needs only a file of its name.
static bool Work_Copy(const std::string& program, const std::string& work) {
    std::error_code e;
    for (const fs::directory_entry& entry : fs::directory_iterator(program, e)) {
        if (!entry.is_directory()) continue;
        fs::copy(entry.path(), work + "/" + entry.path().filename().string(), fs::copy_options::recursive, e);
        if (e) return false;
    }
    FILE* f = std::fopen((work + "/Qiv").c_str(), "wb");
    return !e && f != nullptr && std::fclose(f) == 0;
}

static bool Program_Start(const std::string& work) {
    // gBaseProgramDir holds the folder in the program's own spelling.
    std::string folder = work;
    for (char& c : folder)
        if (c == '/') c = '\\';
    PlatHeadless_Reset();
    std::snprintf(gBaseProgramDir, sizeof gBaseProgramDir, "%s", folder.c_str());
    Resources_Install();
    QivHooks_Install();
    HostDirFind_TestSet(ShotDir_Keep);
    PlatDriveType_Set(DRIVE_FIXED);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    QivClass_Register(instance);
    if (!QivWindow_Create(instance, SW_SHOWNORMAL)) return false;
    PlatHeadless_Pump();
    // The first start's quick-start help covers the home page.
    if (gHelpOpen) {
        PlatHeadless_CloseWindow(gHelpWnd);
        PlatHeadless_Pump();
    }
    return !gHelpOpen && gHostCurrScreen == QIV_SCREEN_HOME;
}

static int Shot_Take(const std::string& program, const std::string& out, const ShotScreen& shot) {
    char temp[] = "/tmp/qivshotsXXXXXX";
    if (mkdtemp(temp) == nullptr) return 1;
    std::string work = temp;
    int code = 1;
    ShotPlan plan{};
    if (!Work_Copy(program, work))
        std::fprintf(stderr, "qiv_helpshots: cannot copy %s to %s\n", program.c_str(), work.c_str());
    else if (!Program_Start(work))
        std::fprintf(stderr, "qiv_helpshots: the main window did not start\n");
    else if (!shot.stage(&plan))
        std::fprintf(stderr, "qiv_helpshots: %s: the program could not be brought to its state\n", shot.name);
    else
        code = Shot_Write(plan, out, shot.name) ? 0 : 1;
    if (IsWindow(gQivMainWnd)) DestroyWindow(gQivMainWnd);
    PlatHeadless_Pump();
    std::error_code e;
    fs::remove_all(work, e);
    return code;
}

// Starts the shot's child; -1 when it cannot.
static pid_t Shot_Start(const std::string& program, const std::string& out, const ShotScreen& shot) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        int code = Shot_Take(program, out, shot);
        std::fflush(nullptr);
        _exit(code);
    }
    return child;
}

// ---------------------------------------------------------------------------
// Every shot

static bool Fonts_Copy(const std::string& program, const std::string& out) {
    std::error_code e;
    fs::create_directories(out + "/fonts", e);
    for (const char* name : {"VubHChar.fon", "VubEChar.fon", "VubCChar.fon"})
        fs::copy_file(program + "/Module/" + name, out + "/fonts/" + name, fs::copy_options::overwrite_existing, e);
    return !e;
}

// The shots, a few children at a time (each copies the data and runs the
// program on its own), every one of them even after a failure, so that one
// run names every shot that fails: false when one cannot start or fails.
static bool Shots_Run(const std::string& program, const std::string& out, const std::vector<const ShotScreen*>& shots) {
    long cores = sysconf(_SC_NPROCESSORS_ONLN);
    size_t most = cores > 3 ? (size_t)cores / 2 : 1;
    std::vector<std::pair<pid_t, const ShotScreen*>> running;
    size_t next = 0;
    bool ok = true;
    while (next < shots.size() || !running.empty()) {
        if (next < shots.size() && running.size() < most) {
            pid_t child = Shot_Start(program, out, *shots[next]);
            if (child < 0) {
                std::fprintf(stderr, "qiv_helpshots: cannot start the shot %s\n", shots[next]->name);
                ok = false;
            } else {
                running.emplace_back(child, shots[next]);
            }
            next++;
            continue;
        }
        if (running.empty()) break;
        int status = 0;
        pid_t child = wait(&status);
        for (size_t i = 0; i < running.size(); i++) {
            if (running[i].first != child) continue;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "qiv_helpshots: no capture %s made in %s\n", running[i].second->name, out.c_str());
                ok = false;
            }
            running.erase(running.begin() + (long)i);
            break;
        }
    }
    return ok;
}

static int Shots_Make(const std::string& program, const std::string& out) {
    std::error_code e;
    fs::create_directories(out, e);
    fs::remove(out + "/shots.txt", e);
    if (!Fonts_Copy(program, out)) {
        std::fprintf(stderr, "qiv_helpshots: cannot copy the fonts of %s to %s\n", program.c_str(), out.c_str());
        return 1;
    }
    int (*const parts[])(const ShotScreen**) = {ShotsHome_Take, ShotsVeer_Take, ShotsFeel_Take, ShotsMass_Take,
                                                 ShotsFeat_Take};
    std::vector<const ShotScreen*> shots;
    for (auto part : parts) {
        const ShotScreen* table = nullptr;
        int count = part(&table);
        for (int i = 0; i < count; i++) shots.push_back(&table[i]);
    }
    if (!Shots_Run(program, out, shots)) return 1;
    std::string names;
    for (const ShotScreen* shot : shots) names += std::string(shot->name) + "\n";
    FILE* f = std::fopen((out + "/shots.txt").c_str(), "w");
    bool ok = f != nullptr && std::fputs(names.c_str(), f) >= 0;
    return f != nullptr && std::fclose(f) == 0 && ok ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qiv_helpshots <program folder> <captures folder>\n");
        return 2;
    }
    return Shots_Make(argv[1], argv[2]);
}
