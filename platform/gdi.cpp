// The table of GDI objects (device contexts, bitmaps, pens, brushes, the
// system font), the stock objects, selection and deletion, and the drawing
// targets a device context resolves to.
#include <algorithm>

#include "platform/window_core.h"

// Keeps GDI objects in one table of slots and hands out handles that carry the slot number;
// released slots go on a free list for reuse. A device context holds the handles of its selected
// objects, and a pen, brush or font deleted while selected stays until the last context lets it
// go. Before drawing, PlatDc_Targets turns a context into pixel targets with an offset and a clip,
// cached until the window geometry or the context changes. PlatTargets_Touch marks the windows
// drawn on as dirty, and ReleaseDC presents them. The stock objects are made at first need and
// outlive PlatGdi_Reset.
static const int kGdiSlotBits = 16;
static const int kGdiSlots = 1 << kGdiSlotBits;
// Bitmaps larger than this are refused rather than left to exhaust memory.
static const int kBitmapMaxSide = 16384;
// Needed beside the side limit: 16384 by 16384 passes that one but has 268435456 pixels, four
// times this total, which itself takes 256 MB at 4 bytes a pixel.
static const int64_t kBitmapMaxPixels = 64 * 1024 * 1024;
// A brush handle this small is a system colour index + 1, as class records
// give their background.
static const uintptr_t kSysColorBrushMax = 64;
// Index of the 1 by 1 bitmap every memory DC starts with, after the stock
// objects proper.
static const int kStockDefaultBitmap = SYSTEM_FONT + 1;
static const int kStockCount = kStockDefaultBitmap + 1;
// Brush style of the hollow brush.
static const int kBrushHollow = 1;

// The objects lie in the vector itself, so a Gdi_New that grows it may move them all. Keep handles
// across such a call, not PlatGdiObj or PlatDc pointers.
static std::vector<PlatGdiObj> gPlatGdi;
static std::vector<int> gPlatGdiFree;
// Indexes that Stock_Make does not fill stay null, and GetStockObject returns them so.
static HGDIOBJ gPlatStock[kStockCount];

// Takes a released slot first and grows the table only when there is none. Null once all 65536
// slots are in use, as a slot number must fit in kGdiSlotBits.
static PlatGdiObj* Gdi_New(int kind, bool stock) {
    int slot;
    if (!gPlatGdiFree.empty()) {
        slot = gPlatGdiFree.back();
        gPlatGdiFree.pop_back();
    } else {
        if (gPlatGdi.size() >= (size_t)kGdiSlots) return nullptr;
        gPlatGdi.push_back(PlatGdiObj{});
        slot = (int)gPlatGdi.size() - 1;
    }
    PlatGdiObj* o = &gPlatGdi[slot];
    *o = PlatGdiObj{};
    o->handle = PlatHandle_Make(slot, kGdiSlotBits);
    o->kind = kind;
    o->stock = stock;
    return o;
}

static void Gdi_Release(PlatGdiObj* o) {
    // Read before the object is cleared, since the slot number comes from its handle.
    int slot = PlatHandle_Slot(o->handle, kGdiSlotBits);
    *o = PlatGdiObj{};
    gPlatGdiFree.push_back(slot);
}

static HGDIOBJ Stock_Add(int kind, int style, COLORREF color) {
    PlatGdiObj* o = Gdi_New(kind, true);
    o->style = style;
    o->width = 1;
    o->color = color;
    return (HGDIOBJ)o->handle;
}

static void Stock_Make() {
    // The white brush is made first and stands for the whole set, so later calls return here.
    if (gPlatStock[WHITE_BRUSH] != nullptr) return;
    gPlatStock[WHITE_BRUSH] = Stock_Add(PLAT_GDI_BRUSH, 0, RGB(255, 255, 255));
    gPlatStock[LTGRAY_BRUSH] = Stock_Add(PLAT_GDI_BRUSH, 0, RGB(192, 192, 192));
    gPlatStock[GRAY_BRUSH] = Stock_Add(PLAT_GDI_BRUSH, 0, RGB(128, 128, 128));
    gPlatStock[DKGRAY_BRUSH] = Stock_Add(PLAT_GDI_BRUSH, 0, RGB(64, 64, 64));
    gPlatStock[BLACK_BRUSH] = Stock_Add(PLAT_GDI_BRUSH, 0, RGB(0, 0, 0));
    gPlatStock[NULL_BRUSH] = Stock_Add(PLAT_GDI_BRUSH, kBrushHollow, 0);
    gPlatStock[WHITE_PEN] = Stock_Add(PLAT_GDI_PEN, PS_SOLID, RGB(255, 255, 255));
    gPlatStock[BLACK_PEN] = Stock_Add(PLAT_GDI_PEN, PS_SOLID, RGB(0, 0, 0));
    gPlatStock[NULL_PEN] = Stock_Add(PLAT_GDI_PEN, PS_NULL, 0);
    gPlatStock[SYSTEM_FONT] = Stock_Add(PLAT_GDI_FONT, 0, 0);
    PlatGdiObj* bmp = Gdi_New(PLAT_GDI_BITMAP, true);
    PlatSurface_Resize(&bmp->surface, 1, 1);
    bmp->bitsPixel = 1;
    gPlatStock[kStockDefaultBitmap] = (HGDIOBJ)bmp->handle;
}

HGDIOBJ GetStockObject(int index) {
    Stock_Make();
    // The default bitmap lies past the public indexes and is not handed out by number.
    if (index < 0 || index >= kStockDefaultBitmap) return nullptr;
    return gPlatStock[index];
}

PlatGdiObj* PlatGdi_Find(HGDIOBJ object) {
    if (object == nullptr) return nullptr;
    uintptr_t h = (uintptr_t)object;
    int slot = PlatHandle_Slot(h, kGdiSlotBits);
    if (slot >= (int)gPlatGdi.size()) return nullptr;
    PlatGdiObj* o = &gPlatGdi[slot];
    // The whole handle must match, not just the slot: the slot may have been released and given to
    // an object with another handle since.
    return o->handle == h && o->kind != PLAT_GDI_FREE ? o : nullptr;
}

PlatDc* PlatDc_Find(HDC dc) {
    PlatGdiObj* o = PlatGdi_Find((HGDIOBJ)dc);
    return o != nullptr && o->kind == PLAT_GDI_DC ? &o->dc : nullptr;
}

// Keeps the picture's top left part that fits both sizes and fills the rest with 0. Negative sides
// count as 0. Pointers to the old pixels are no longer good after a change of size.
void PlatSurface_Resize(PlatSurface* surface, int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (surface->width == width && surface->height == height) return;
    std::vector<uint32_t> pixels((size_t)width * (size_t)height, 0);
    int w = std::min(width, surface->width), h = std::min(height, surface->height);
    for (int y = 0; y < h; ++y) {
        // Copied row by row because the row length changes: from 4 by 3 to 6 by 2, two rows of 4
        // pixels are copied, the second from index 4 to index 6.
        std::copy_n(surface->pixels.begin() + (size_t)y * surface->width, w, pixels.begin() + (size_t)y * width);
    }
    surface->pixels.swap(pixels);
    surface->width = width;
    surface->height = height;
}

// ---- device contexts ----
static HDC Dc_New(int kind, HWND wnd) {
    Stock_Make();
    PlatGdiObj* o = Gdi_New(PLAT_GDI_DC, false);
    if (o == nullptr) return nullptr;
    PlatDc& d = o->dc;
    d.kind = kind;
    d.wnd = wnd;
    // Only a memory DC has a bitmap of its own; the other kinds draw on window surfaces, and
    // Dc_SelectBitmap refuses them one.
    d.bitmap = kind == PLAT_DC_MEMORY ? gPlatStock[kStockDefaultBitmap] : nullptr;
    d.pen = gPlatStock[BLACK_PEN];
    d.brush = gPlatStock[WHITE_BRUSH];
    d.font = gPlatStock[SYSTEM_FONT];
    d.textColor = RGB(0, 0, 0);
    d.bkColor = RGB(255, 255, 255);
    d.bkMode = OPAQUE;
    return (HDC)o->handle;
}

HDC PlatDc_NewPaint(HWND wnd, const PlatRegion& region) {
    HDC dc = Dc_New(PLAT_DC_PAINT, wnd);
    PlatDc* d = PlatDc_Find(dc);
    // The region is in client coordinates of wnd; Target_Window moves it to the top-level surface.
    if (d != nullptr) d->paintClip = region;
    return dc;
}

HDC GetDC(HWND wnd) {
    if (wnd == nullptr) return Dc_New(PLAT_DC_SCREEN, nullptr);
    if (PlatWnd_Find(wnd) == nullptr) return nullptr;
    return Dc_New(PLAT_DC_WINDOW, wnd);
}

HDC CreateCompatibleDC(HDC) { return Dc_New(PLAT_DC_MEMORY, nullptr); }

// Whether any DC still holds the object.
static bool Object_IsSelected(HGDIOBJ object) {
    // Walks the whole table, as objects keep no count of the DCs that hold them.
    for (const PlatGdiObj& o : gPlatGdi) {
        if (o.kind != PLAT_GDI_DC) continue;
        const PlatDc& d = o.dc;
        if (d.bitmap == object || d.pen == object || d.brush == object || d.font == object) return true;
    }
    return false;
}

// An object deleted while selected goes once the last DC lets it go.
static void Object_Deselected(HGDIOBJ object) {
    PlatGdiObj* o = PlatGdi_Find(object);
    if (o == nullptr) return;
    if (o->kind == PLAT_GDI_BITMAP) o->selectedIn = nullptr;
    // The caller must have replaced the handle in its DC, or released that DC, before this test;
    // otherwise the DC still counts as a holder and the object stays.
    if (o->deletePending && !Object_IsSelected(object)) Gdi_Release(o);
}

void PlatDc_Free(HDC dc) {
    PlatGdiObj* o = PlatGdi_Find((HGDIOBJ)dc);
    if (o == nullptr || o->kind != PLAT_GDI_DC) return;
    // Copied out first because the release clears the DC. The release in turn comes before the
    // loop, so that this DC no longer counts as a holder and objects waiting for deletion can go.
    HGDIOBJ held[] = {o->dc.bitmap, o->dc.pen, o->dc.brush, o->dc.font};
    Gdi_Release(o);
    for (HGDIOBJ h : held) Object_Deselected(h);
}

BOOL DeleteDC(HDC dc) {
    if (PlatDc_Find(dc) == nullptr) return FALSE;
    PlatDc_Free(dc);
    return TRUE;
}

int ReleaseDC(HWND, HDC dc) {
    PlatDc* d = PlatDc_Find(dc);
    // Paint and memory DCs are left alone here; they are freed through PlatDc_Free or DeleteDC.
    if (d == nullptr || (d->kind != PLAT_DC_WINDOW && d->kind != PLAT_DC_SCREEN)) return 0;
    // The windows to present are gathered while the DC still exists, since its window cannot be
    // read from it after PlatDc_Free.
    std::vector<HWND> tops;
    if (d->kind == PLAT_DC_SCREEN) tops = PlatWnd_TopOrder();
    else tops.push_back(PlatWnd_Top(d->wnd));
    PlatDc_Free(dc);
    for (HWND top : tops) PlatWnd_Present(top);
    return 1;
}

HWND WindowFromDC(HDC dc) {
    PlatDc* d = PlatDc_Find(dc);
    return d != nullptr && PlatWnd_Find(d->wnd) != nullptr ? d->wnd : nullptr;
}

// ---- bitmaps, pens, brushes ----
HBITMAP PlatBitmap_New(int width, int height, int bitsPixel) {
    if (width <= 0 || height <= 0 || width > kBitmapMaxSide || height > kBitmapMaxSide ||
        (int64_t)width * height > kBitmapMaxPixels)
        return nullptr;
    PlatGdiObj* o = Gdi_New(PLAT_GDI_BITMAP, false);
    if (o == nullptr) return nullptr;
    PlatSurface_Resize(&o->surface, width, height);
    o->bitsPixel = bitsPixel;
    return (HBITMAP)o->handle;
}

PlatSurface* PlatBitmap_Surface(HBITMAP bitmap) {
    PlatGdiObj* o = PlatGdi_Find((HGDIOBJ)bitmap);
    return o != nullptr && o->kind == PLAT_GDI_BITMAP ? &o->surface : nullptr;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) { return PlatBitmap_New(width, height, 32); }

HPEN CreatePen(int style, int width, COLORREF color) {
    PlatGdiObj* o = Gdi_New(PLAT_GDI_PEN, false);
    if (o == nullptr) return nullptr;
    o->style = style;
    // A width of 0 or less becomes 1.
    o->width = std::max(1, width);
    // Keeps the three colour bytes and drops the top one.
    o->color = color & 0xFFFFFFu;
    return (HPEN)o->handle;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    PlatGdiObj* o = Gdi_New(PLAT_GDI_BRUSH, false);
    if (o == nullptr) return nullptr;
    o->color = color & 0xFFFFFFu;
    return (HBRUSH)o->handle;
}

// A value of 1 to 64 is read as a system colour before any table lookup: 6 gives GetSysColor(5).
// False means there is nothing to fill with: a hollow brush, or no brush at all.
bool PlatBrush_Color(HBRUSH brush, COLORREF* color) {
    uintptr_t h = (uintptr_t)brush;
    if (h != 0 && h <= kSysColorBrushMax) {
        *color = GetSysColor((int)h - 1);
        return true;
    }
    PlatGdiObj* o = PlatGdi_Find((HGDIOBJ)brush);
    if (o == nullptr || o->kind != PLAT_GDI_BRUSH || o->style == kBrushHollow) return false;
    *color = o->color;
    return true;
}

static HGDIOBJ Dc_SelectBitmap(HDC dc, PlatDc* d, PlatGdiObj* bmp) {
    if (d->kind != PLAT_DC_MEMORY) return nullptr;
    // A bitmap may be in one DC at a time. The stock bitmap is exempt, as every new memory DC
    // starts with it, and so its selectedIn is not set below.
    if (bmp->selectedIn != nullptr && bmp->selectedIn != dc && !bmp->stock) return nullptr;
    HGDIOBJ old = d->bitmap;
    d->bitmap = (HGDIOBJ)bmp->handle;
    if (!bmp->stock) bmp->selectedIn = dc;
    // Forces PlatDc_Targets to build anew, since the cached target points to the old bitmap's
    // pixels. This needs PlatGeometry_Gen to return something other than 0.
    d->cacheGen = 0;
    // Skipped when the same bitmap is selected again, which would otherwise clear the selectedIn
    // just set.
    if (old != d->bitmap) Object_Deselected(old);
    return old;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    PlatDc* d = PlatDc_Find(dc);
    PlatGdiObj* o = PlatGdi_Find(object);
    // An object waiting for deletion cannot be selected anew, so its holders can only become
    // fewer.
    if (d == nullptr || o == nullptr || o->deletePending) return nullptr;
    HGDIOBJ* slot = nullptr;
    switch (o->kind) {
    case PLAT_GDI_BITMAP:
        return Dc_SelectBitmap(dc, d, o);
    case PLAT_GDI_PEN:
        slot = &d->pen;
        break;
    case PLAT_GDI_BRUSH:
        slot = &d->brush;
        break;
    case PLAT_GDI_FONT:
        slot = &d->font;
        break;
    default:
        return nullptr;
    }
    HGDIOBJ old = *slot;
    *slot = object;
    // Comes after the slot was overwritten, so that this DC no longer counts as a holder of the
    // old object.
    if (old != object) Object_Deselected(old);
    return old;
}

BOOL DeleteObject(HGDIOBJ object) {
    PlatGdiObj* o = PlatGdi_Find(object);
    if (o == nullptr || o->kind == PLAT_GDI_DC) return FALSE;
    // Deleting a stock object reports success and leaves it in place.
    if (o->stock) return TRUE;
    // Unlike a pen, brush or font, a bitmap selected in a living DC is not marked for later: the
    // call fails and the caller must deselect it first.
    if (o->kind == PLAT_GDI_BITMAP && o->selectedIn != nullptr && PlatDc_Find(o->selectedIn) != nullptr) return FALSE;
    // A pen or brush still selected keeps drawing until it is replaced.
    if (Object_IsSelected(object)) {
        o->deletePending = true;
        return TRUE;
    }
    Gdi_Release(o);
    return TRUE;
}

int GetObjectA(HGDIOBJ object, int size, void* out) {
    PlatGdiObj* o = PlatGdi_Find(object);
    if (o == nullptr || o->kind != PLAT_GDI_BITMAP) return 0;
    // A null buffer asks for the size needed.
    if (out == nullptr) return (int)sizeof(BITMAP);
    if (size < (int)sizeof(BITMAP)) return 0;
    BITMAP* bm = (BITMAP*)out;
    *bm = BITMAP{};
    bm->bmWidth = o->surface.width;
    bm->bmHeight = o->surface.height;
    // Rows of device-independent pictures are padded to 4 bytes.
    bm->bmWidthBytes = ((o->surface.width * o->bitsPixel + 31) / 32) * 4;
    bm->bmPlanes = 1;
    bm->bmBitsPixel = (WORD)o->bitsPixel;
    return (int)sizeof(BITMAP);
}

HBITMAP GetCurrentBitmap(HDC dc) {
    PlatDc* d = PlatDc_Find(dc);
    return d != nullptr ? (HBITMAP)d->bitmap : nullptr;
}

void PlatGdi_Reset() {
    // Emptied first because the loop lists the non-stock slots afresh; an old entry left in would
    // put a slot there twice, and Gdi_New would give it to two objects.
    gPlatGdiFree.clear();
    for (size_t i = 0; i < gPlatGdi.size(); ++i) {
        // Stock objects keep their slots, so the handles in gPlatStock stay good. For the same
        // reason the table is not shortened.
        if (!gPlatGdi[i].stock) {
            gPlatGdi[i] = PlatGdiObj{};
            gPlatGdiFree.push_back((int)i);
        }
    }
}

// ---- drawing targets ----
static void Target_Bitmap(PlatDc* d, std::vector<PlatTarget>* out) {
    PlatGdiObj* bmp = PlatGdi_Find(d->bitmap);
    if (bmp == nullptr || bmp->surface.width == 0) return;
    PlatTarget t{bmp->surface.pixels.data(), bmp->surface.width, bmp->surface.height, d->viewport.x,
                 d->viewport.y, {}, nullptr};
    PlatRegion_Set(&t.clip, RECT{0, 0, t.width, t.height});
    out->push_back(t);
}

// A window draws into the surface of its top-level window. With its client area at (10, 20) there
// and a viewport of (3, 4), the point (0, 0) lands on (13, 24).
static void Target_Window(PlatDc* d, std::vector<PlatTarget>* out) {
    HWND top = PlatWnd_Top(d->wnd);
    PlatWindow* tw = PlatWnd_Find(top);
    RECT client;
    if (tw == nullptr || !PlatWnd_ClientInTop(d->wnd, &client)) return;
    PlatTarget t{tw->surface.pixels.data(), tw->surface.width, tw->surface.height, client.left + d->viewport.x,
                 client.top + d->viewport.y, {}, top};
    PlatWnd_DrawClip(d->wnd, &t.clip);
    if (d->kind == PLAT_DC_PAINT) {
        // Moved as a copy: paintClip must stay in client coordinates for the next time the targets
        // are built.
        PlatRegion paint = d->paintClip;
        PlatRegion_Offset(&paint, client.left, client.top);
        PlatRegion_IntersectRegion(&t.clip, paint);
    }
    out->push_back(t);
}

// The screen: each visible top-level surface where no window above covers it.
static void Target_Screen(PlatDc* d, std::vector<PlatTarget>* out) {
    const std::vector<HWND>& order = PlatWnd_TopOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        PlatWindow* w = PlatWnd_Find(order[i]);
        if (!w->visible || w->surface.width == 0 || w->surface.height == 0) continue;
        // Screen coordinates become surface coordinates by taking off this origin: with the origin
        // at (100, 50), the screen point (120, 60) is (20, 10) on the surface.
        POINT origin = PlatWnd_ClientOrigin(w);
        PlatTarget t{w->surface.pixels.data(), w->surface.width, w->surface.height, d->viewport.x - origin.x,
                     d->viewport.y - origin.y, {}, w->handle};
        PlatRegion_Set(&t.clip, RECT{0, 0, t.width, t.height});
        // The order runs from the bottom window to the top one, so the later entries are those
        // that can cover this one.
        for (size_t j = i + 1; j < order.size(); ++j) {
            PlatWindow* above = PlatWnd_Find(order[j]);
            if (!above->visible) continue;
            RECT r = above->rect;
            PlatRegion_Subtract(&t.clip, RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y});
        }
        if (!PlatRegion_IsEmpty(t.clip)) out->push_back(t);
    }
}

std::vector<PlatTarget>* PlatDc_Targets(HDC dc) {
    PlatDc* d = PlatDc_Find(dc);
    if (d == nullptr) return nullptr;
    // The cached targets hold raw pixel pointers. Whatever replaces a surface's pixels must
    // therefore change the geometry generation or set cacheGen to 0, or drawing would go to freed
    // memory.
    if (d->cacheGen == PlatGeometry_Gen()) return &d->targets;
    d->targets.clear();
    switch (d->kind) {
    case PLAT_DC_MEMORY:
        Target_Bitmap(d, &d->targets);
        break;
    case PLAT_DC_WINDOW:
    case PLAT_DC_PAINT:
        Target_Window(d, &d->targets);
        break;
    case PLAT_DC_SCREEN:
        Target_Screen(d, &d->targets);
        break;
    }
    d->cacheGen = PlatGeometry_Gen();
    return &d->targets;
}

void PlatTargets_Touch(const std::vector<PlatTarget>& targets) {
    for (const PlatTarget& t : targets) {
        // A bitmap target has a null top; targets without a window to be found are passed over.
        PlatWindow* w = PlatWnd_Find(t.top);
        if (w != nullptr) w->dirty = true;
    }
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old) {
    PlatDc* d = PlatDc_Find(dc);
    // Set even when the DC is not found, so that the caller does not read an unset point.
    if (old != nullptr) *old = POINT{0, 0};
    if (d == nullptr) return FALSE;
    if (old != nullptr) *old = d->viewport;
    d->viewport = POINT{x, y};
    // The viewport is part of the cached targets' offsets, so they must be built again.
    d->cacheGen = 0;
    return TRUE;
}

int GetClipBox(HDC dc, RECT* rect) {
    if (rect != nullptr) *rect = RECT{0, 0, 0, 0};
    std::vector<PlatTarget>* targets = PlatDc_Targets(dc);
    if (targets == nullptr || rect == nullptr) return 0;
    PlatRegion all;
    for (const PlatTarget& t : *targets) {
        PlatRegion part = t.clip;
        // Takes the target's offset off again, which gives the clip in the coordinates the caller
        // draws in; only then can the parts of several windows be joined.
        PlatRegion_Offset(&part, -t.ox, -t.oy);
        PlatRegion_AddRegion(&all, part);
    }
    *rect = PlatRegion_Bounds(all);
    // The kind follows from the number of rectangles in the joined region: none, one or more,
    // while rect gets the bounds of them all.
    if (all.rects.empty()) return NULLREGION;
    return all.rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
