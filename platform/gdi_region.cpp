// Regions as lists of disjoint rectangles: update regions, clips of device
// contexts and the parts of top-level windows not covered by others.
#include <algorithm>

#include "platform/gdi_core.h"

// Past this many pieces a region is kept as its bounding box: painting a
// little more than was asked is harmless, an ever-growing list is not.
static const size_t kRegionMaxRects = 64;

bool PlatRect_IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

bool PlatRect_Intersect(RECT* out, const RECT& a, const RECT& b) {
    RECT r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    if (PlatRect_IsEmpty(r)) {
        *out = RECT{0, 0, 0, 0};
        return false;
    }
    *out = r;
    return true;
}

void PlatRegion_Clear(PlatRegion* region) { region->rects.clear(); }

bool PlatRegion_IsEmpty(const PlatRegion& region) { return region.rects.empty(); }

void PlatRegion_Set(PlatRegion* region, const RECT& rect) {
    region->rects.clear();
    if (!PlatRect_IsEmpty(rect)) region->rects.push_back(rect);
}

RECT PlatRegion_Bounds(const PlatRegion& region) {
    if (region.rects.empty()) return RECT{0, 0, 0, 0};
    RECT b = region.rects[0];
    for (const RECT& r : region.rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

// The up to four pieces of `from` outside `cut`.
static void RectPieces_Outside(const RECT& from, const RECT& cut, std::vector<RECT>* out) {
    RECT inner;
    if (!PlatRect_Intersect(&inner, from, cut)) {
        out->push_back(from);
        return;
    }
    if (from.top < inner.top) out->push_back(RECT{from.left, from.top, from.right, inner.top});
    if (inner.bottom < from.bottom) out->push_back(RECT{from.left, inner.bottom, from.right, from.bottom});
    if (from.left < inner.left) out->push_back(RECT{from.left, inner.top, inner.left, inner.bottom});
    if (inner.right < from.right) out->push_back(RECT{inner.right, inner.top, from.right, inner.bottom});
}

void PlatRegion_Subtract(PlatRegion* region, const RECT& rect) {
    if (PlatRect_IsEmpty(rect)) return;
    std::vector<RECT> kept;
    for (const RECT& r : region->rects) RectPieces_Outside(r, rect, &kept);
    region->rects.swap(kept);
}

void PlatRegion_Add(PlatRegion* region, const RECT& rect) {
    if (PlatRect_IsEmpty(rect)) return;
    // Only the parts of the new rectangle that no piece covers yet are
    // added, so the pieces stay disjoint.
    std::vector<RECT> fresh{rect};
    for (const RECT& r : region->rects) {
        std::vector<RECT> next;
        for (const RECT& f : fresh) RectPieces_Outside(f, r, &next);
        fresh.swap(next);
        if (fresh.empty()) return;
    }
    region->rects.insert(region->rects.end(), fresh.begin(), fresh.end());
    if (region->rects.size() > kRegionMaxRects) PlatRegion_Set(region, PlatRegion_Bounds(*region));
}

void PlatRegion_AddRegion(PlatRegion* region, const PlatRegion& other) {
    for (const RECT& r : other.rects) PlatRegion_Add(region, r);
}

void PlatRegion_Intersect(PlatRegion* region, const RECT& rect) {
    std::vector<RECT> kept;
    for (const RECT& r : region->rects) {
        RECT inner;
        if (PlatRect_Intersect(&inner, r, rect)) kept.push_back(inner);
    }
    region->rects.swap(kept);
}

void PlatRegion_IntersectRegion(PlatRegion* region, const PlatRegion& other) {
    std::vector<RECT> kept;
    for (const RECT& a : region->rects) {
        for (const RECT& b : other.rects) {
            RECT inner;
            if (PlatRect_Intersect(&inner, a, b)) kept.push_back(inner);
        }
    }
    region->rects.swap(kept);
}

void PlatRegion_Offset(PlatRegion* region, int dx, int dy) {
    for (RECT& r : region->rects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

bool PlatRegion_Contains(const PlatRegion& region, int x, int y) {
    for (const RECT& r : region.rects) {
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    }
    return false;
}
