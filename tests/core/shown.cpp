// The headless backend with what its windows showed kept (shown.h).
#include "tests/core/shown.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/file_watch.h"
#include "platform/headless/headless.h"
#include "platform/win_gdi.h"

namespace {

struct Shown {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, as the layer presents them
};
typedef std::map<HWND, Shown> ShownAll;

// The backend is set by address, so the table lives at file scope and outlasts TestShown_Start.
PlatBackend gShownBackend;
// A present names its window by the native handle only; this map, filled at creation, leads back
// to the HWND the tests ask with.
std::map<uintptr_t, HWND> gShownWindow;
ShownAll gShownNow, gShownAtSync;
bool gShownSynced = false;
int gShownSyncPresents = 0;

uintptr_t Shown_Create(HWND wnd, const std::string& title, int x, int y, int width, int height, bool decorated,
                       uintptr_t owner) {
    uintptr_t native = PlatHeadless_Backend()->windowCreate(wnd, title, x, y, width, height, decorated, owner);
    gShownWindow[native] = wnd;
    return native;
}

// Rows are stored without the gap that pitch, counted in pixels, may leave between them: at width
// 100 and pitch 128, row 2 is read from 256 and stored at 200. The present is then passed on to
// the headless backend.
void Shown_Present(uintptr_t native, const uint32_t* pixels, int width, int height, int pitch) {
    Shown& shown = gShownNow[gShownWindow[native]];
    shown.width = width;
    shown.height = height;
    shown.pixels.resize((size_t)width * height);
    for (int y = 0; y < height; y++)
        std::copy_n(pixels + (size_t)y * pitch, width, shown.pixels.begin() + (size_t)y * width);
    PlatHeadless_Backend()->windowPresent(native, pixels, width, height, pitch);
}

bool Shown_Sync(const PlatFileChange* change) {
    bool sync = change->kind == PLAT_CHANGE_SYNC || change->kind == PLAT_CHANGE_FOLDER_SYNC;
    if (sync && !gShownSynced) {
        gShownSynced = true;
        // The map is copied with its pixels, so later presents do not change what was seen at the
        // sync. The flag keeps later syncs from replacing it.
        gShownAtSync = gShownNow;
        gShownSyncPresents = PlatHeadless_PresentCount(nullptr);
    }
    return true;
}

COLORREF Shown_Pixel(const ShownAll& all, HWND wnd, int x, int y) {
    auto found = all.find(wnd);
    if (found == all.end() || x < 0 || y < 0 || x >= found->second.width || y >= found->second.height)
        return CLR_INVALID;
    uint32_t pixel = found->second.pixels[(size_t)y * found->second.width + x];
    // The stored pixel has red in its high byte and a COLORREF has it in the low one: 0x00FF8000
    // becomes 0x000080FF.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

}  // namespace

void TestShown_Start() {
    // Copying the whole table first leaves every entry but the two replaced ones as the headless
    // backend has it.
    gShownBackend = *PlatHeadless_Backend();
    gShownBackend.windowCreate = Shown_Create;
    gShownBackend.windowPresent = Shown_Present;
    gShownWindow.clear();
    gShownNow.clear();
    TestShownSync_Again();
    PlatBackend_Set(&gShownBackend);
    PlatFileWatch_Set({Shown_Sync, nullptr});
}

// The kept pixels are not cleared, so they can still be read until the next start.
void TestShown_Stop() {
    PlatFileWatch_Set({nullptr, nullptr});
    PlatBackend_Set(PlatHeadless_Backend());
}

COLORREF TestShown_Pixel(HWND wnd, int x, int y) { return Shown_Pixel(gShownNow, wnd, x, y); }

bool TestShownSync_Seen() { return gShownSynced; }

COLORREF TestShownSync_Pixel(HWND wnd, int x, int y) { return Shown_Pixel(gShownAtSync, wnd, x, y); }

int TestShownSync_Presents() { return gShownSyncPresents; }

// Only what was noted at the sync is dropped; the windows' current pixels stay and go into the
// next snapshot.
void TestShownSync_Again() {
    gShownSynced = false;
    gShownAtSync.clear();
    gShownSyncPresents = 0;
}
