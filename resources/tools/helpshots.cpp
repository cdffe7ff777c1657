// Captures the program's screens for the help window's screenshot cells.
//
//   qiv_helpshots <program folder> <captures folder>
//
// copies the program folder's data (the demo user and course) into a new
// folder of /tmp (the program refuses a long install path), starts the main window there on the headless backend, opens each
// screen the help shows from the left menu and writes it, scaled to a cell
// (ART_HELP_SHOT_WIDTH x ART_HELP_SHOT_HEIGHT), as <name>.ppm for
// `qiv_artgen helpshots`. The copy keeps the shipped files free: the file
// layer lets one opener hold a file at a time; for the same reason the
// fonts are also copied to <captures folder>/fonts for the next step.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/host_test.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "core/link.h"
#include "help/help_window.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/win_file.h"
#include "resources/art/art_help.h"
#include "resources/resources.h"

namespace fs = std::filesystem;

struct ShotScreen {
    const char* name;
    int menu;    // the left menu's item, -1 the home page as it starts
    int screen;  // gHostCurrScreen once it is open
};

static const ShotScreen kShotScreens[] = {
    {"home", -1, QIV_SCREEN_HOME}, {"course", 0, 1}, {"dictation", 1, 2}, {"reading", 2, 3}, {"summary", 3, 4},
};

// The program folder is the work folder itself.
static int ShotDir_Keep() { return 1; }

// The window's client area, each cell pixel the mean of the pixels it covers.
static bool Shot_Write(HWND wnd, const std::string& path) {
    bool shown = false;
    std::string title;
    RECT client{};
    if (!PlatHeadless_HostWindow(wnd, &shown, &title, &client)) return false;
    const int width = ART_HELP_SHOT_WIDTH, height = ART_HELP_SHOT_HEIGHT;
    int sourceWidth = client.right - client.left, sourceHeight = client.bottom - client.top;
    if (sourceWidth < width || sourceHeight < height) return false;
    std::vector<unsigned char> pixels((size_t)width * height * 3);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            long sum[3] = {0, 0, 0}, count = 0;
            for (int j = y * sourceHeight / height; j < (y + 1) * sourceHeight / height; j++)
                for (int i = x * sourceWidth / width; i < (x + 1) * sourceWidth / width; i++) {
                    COLORREF c = PlatHeadless_Pixel(wnd, i, j);
                    sum[0] += GetRValue(c), sum[1] += GetGValue(c), sum[2] += GetBValue(c), count++;
                }
            for (int k = 0; k < 3; k++) pixels[((size_t)y * width + x) * 3 + k] = (unsigned char)(sum[k] / count);
        }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    bool ok = std::fwrite(pixels.data(), 1, pixels.size(), f) == pixels.size();
    return std::fclose(f) == 0 && ok;
}

// The program's data. The executable is being built: the start's check
// of the folder needs only a file of its name.
static bool Work_Copy(const std::string& program, const std::string& work) {
    std::error_code e;
    fs::remove_all(work, e);
    fs::create_directories(work, e);
    if (e) return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(program, e)) {
        if (!entry.is_directory()) continue;
        fs::copy(entry.path(), work + "/" + entry.path().filename().string(), fs::copy_options::recursive, e);
        if (e) return false;
    }
    FILE* f = std::fopen((work + "/Qiv").c_str(), "wb");
    return !e && f != nullptr && std::fclose(f) == 0;
}

static bool Fonts_Copy(const std::string& work, const std::string& out) {
    std::error_code e;
    fs::create_directories(out + "/fonts", e);
    for (const char* name : {"VubHChar.fon", "VubEChar.fon", "VubCChar.fon"})
        fs::copy_file(work + "/Module/" + name, out + "/fonts/" + name, fs::copy_options::overwrite_existing, e);
    return !e;
}

static int Shots_Take(const std::string& folder, const std::string& out);

static int Shots_Make(const std::string& program, const std::string& out) {
    char temp[] = "/tmp/qivshotsXXXXXX";
    if (mkdtemp(temp) == nullptr) return 1;
    std::string work = temp;
    int code = Work_Copy(program, work) && Fonts_Copy(work, out) ? Shots_Take(work, out) : 1;
    if (code != 0) std::fprintf(stderr, "qiv_helpshots: no captures of %s made in %s\n", program.c_str(), out.c_str());
    std::error_code e;
    fs::remove_all(work, e);
    return code;
}

static int Shots_Take(const std::string& work, const std::string& out) {
    // gBaseProgramDir holds the folder in the program's own spelling.
    std::string folder = work;
    PlatHeadless_Reset();
    for (char& c : folder)
        if (c == '/') c = '\\';
    std::snprintf(gBaseProgramDir, sizeof gBaseProgramDir, "%s", folder.c_str());
    Resources_Install();
    QivHooks_Install();
    HostDirFind_TestSet(ShotDir_Keep);
    PlatDriveType_Set(DRIVE_FIXED);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    QivClass_Register(instance);
    if (!QivWindow_Create(instance, SW_SHOWNORMAL)) {
        std::fprintf(stderr, "qiv_helpshots: the main window did not start\n");
        return 1;
    }
    PlatHeadless_Pump();
    // The first start's quick-start help covers the home page.
    if (gHelpOpen) {
        PlatHeadless_CloseWindow(gHelpWnd);
        PlatHeadless_Pump();
    }
    for (const ShotScreen& shot : kShotScreens) {
        if (shot.menu >= 0) {
            PlatHeadless_Click(gQivMainWnd, 50, 220 + 42 * shot.menu);
            PlatHeadless_Run(500);
            PlatHeadless_Pump();
        }
        if (gHostCurrScreen != shot.screen || gHelpOpen) {
            std::fprintf(stderr, "qiv_helpshots: %s: screen %d open, not %d\n", shot.name, gHostCurrScreen, shot.screen);
            return 1;
        }
        if (!Shot_Write(gQivMainWnd, out + "/" + shot.name + ".ppm")) {
            std::fprintf(stderr, "qiv_helpshots: cannot write %s/%s.ppm\n", out.c_str(), shot.name);
            return 1;
        }
    }
    DestroyWindow(gQivMainWnd);
    PlatHeadless_Pump();
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qiv_helpshots <program folder> <captures folder>\n");
        return 2;
    }
    return Shots_Make(argv[1], argv[2]);
}
