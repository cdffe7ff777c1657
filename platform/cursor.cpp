// Cursors and icons: the standard shapes, resource cursors (shown by the
// host as its hand, the only shape the program's cursor resources take),
// SetCursor, the ShowCursor counter, and icon handles for class records.
#include <vector>

#include "platform/backend.h"
#include "platform/win_res.h"
#include "platform/window_core.h"

// Hands out handles for cursors and icons from one slot table and tells the backend which shape to
// show and whether it is visible. Loading goes through Cursor_Add, which reuses an equal entry or
// fills a free slot; SetCursor and DestroyCursor go through Cursor_Find, which refuses a handle
// its slot no longer holds. The shown shape and the show counter are kept here so the backend
// hears only of changes.
struct PlatCursor {
    uintptr_t handle;
    int shape;       // the standard shape shown (IDC_*)
    int resourceId;  // 0 for a standard cursor or an icon
    bool icon;
};

static const int kCursorSlotBits = 8;
static const int kStandardShapes[] = {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_HAND};

static std::vector<PlatCursor> gPlatCursors;
static HCURSOR gPlatCurrent = nullptr;
static int gPlatShownShape = -1;  // what the backend was last told
static int gPlatShowCount = 0;

// The pointer lasts only until the next Cursor_Add, whose push_back may move the table.
static PlatCursor* Cursor_Find(uintptr_t handle) {
    int slot = PlatHandle_Slot(handle, kCursorSlotBits);
    if (handle == 0 || slot >= (int)gPlatCursors.size()) return nullptr;
    PlatCursor* c = &gPlatCursors[slot];
    return c->handle == handle ? c : nullptr;
}

static uintptr_t Cursor_Add(int shape, int resourceId, bool icon) {
    // Loading the same cursor again yields the same handle, so repeated loads use up no slots.
    for (PlatCursor& c : gPlatCursors) {
        if (c.handle != 0 && c.shape == shape && c.resourceId == resourceId && c.icon == icon) return c.handle;
    }
    size_t slot = 0;
    while (slot < gPlatCursors.size() && gPlatCursors[slot].handle != 0) ++slot;
    // The slot must fit its 8 bits of the handle: 256 entries at most, then loading fails with
    // null.
    if (slot >= (size_t)(1 << kCursorSlotBits)) return 0;
    if (slot == gPlatCursors.size()) gPlatCursors.push_back(PlatCursor{});
    gPlatCursors[slot] = PlatCursor{PlatHandle_Make((int)slot, kCursorSlotBits), shape, resourceId, icon};
    return gPlatCursors[slot].handle;
}

static bool Shape_IsStandard(int id) {
    for (int shape : kStandardShapes) {
        if (shape == id) return true;
    }
    return false;
}

HCURSOR LoadCursorA(HINSTANCE, const char* name) {
    if (name == nullptr) return nullptr;
    DWORD size;
    // Resources are looked up first, so one numbered like a standard shape wins over it.
    if (PlatResource_Find(RT_CURSOR, name, &size) != nullptr) {
        int id = IS_INTRESOURCE(name) ? LOWORD(name) : -1;
        return (HCURSOR)Cursor_Add(IDC_HAND, id, false);
    }
    if (IS_INTRESOURCE(name) && Shape_IsStandard(LOWORD(name))) return (HCURSOR)Cursor_Add(LOWORD(name), 0, false);
    return nullptr;
}

HICON LoadIconA(HINSTANCE, const char* name) {
    if (name == nullptr) return nullptr;
    DWORD size;
    if (PlatResource_Find(RT_ICON, name, &size) != nullptr) {
        return (HICON)Cursor_Add(0, IS_INTRESOURCE(name) ? LOWORD(name) : -1, true);
    }
    if (IS_INTRESOURCE(name) && LOWORD(name) == IDI_APPLICATION) return (HICON)Cursor_Add(0, 0, true);
    return nullptr;
}

static void Shape_Show(int shape) {
    if (shape == gPlatShownShape) return;
    gPlatShownShape = shape;
    PlatBackend_Get()->cursorShape(shape);
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = gPlatCurrent;
    PlatCursor* c = Cursor_Find((uintptr_t)cursor);
    // An icon or stale handle changes nothing; null is accepted and shows shape 0.
    if (cursor != nullptr && (c == nullptr || c->icon)) return old;
    gPlatCurrent = cursor;
    Shape_Show(c != nullptr ? c->shape : 0);
    return old;
}

HCURSOR GetCursor() { return gPlatCurrent; }

int ShowCursor(BOOL show) {
    bool wasVisible = gPlatShowCount >= 0;
    gPlatShowCount += show ? 1 : -1;
    bool visible = gPlatShowCount >= 0;
    // Only crossing zero reaches the backend: 0 to -1 hides, -1 to -2 is silent, and the counter
    // must climb back to 0 to show again.
    if (visible != wasVisible) PlatBackend_Get()->cursorShow(visible);
    return gPlatShowCount;
}

// Standard cursors are shared and stay; a resource cursor goes.
BOOL DestroyCursor(HCURSOR cursor) {
    PlatCursor* c = Cursor_Find((uintptr_t)cursor);
    if (c == nullptr || c->icon) return FALSE;
    // Clearing the handle makes later lookups fail and frees the slot for Cursor_Add.
    if (c->resourceId != 0) *c = PlatCursor{};
    return TRUE;
}

BOOL MessageBeep(UINT) { return TRUE; }

void PlatCursor_Reset() {
    gPlatCursors.clear();
    gPlatCurrent = nullptr;
    // No shape is -1, so the next Shape_Show always reaches the backend.
    gPlatShownShape = -1;
    gPlatShowCount = 0;
}
