// Block copies between device contexts: BitBlt with the declared raster
// operations, and StretchBlt by nearest-pixel sampling.
#include <algorithm>
#include <cstring>

#include "platform/gdi_core.h"

// Pixels a copy may read: a surface, the DC's origin on it and the part of
// it the source may give (a bitmap whole, a window's visible client area).
struct BlitSource {
    // Borrowed, never freed here: it points into a surface or, after Source_Detach, into the
    // caller's vector, so that storage must stay in place while the copy runs.
    const uint32_t* pixels;
    int width;  // pitch in pixels
    // Added to a logical x to reach a surface pixel; it can be negative after Source_Detach.
    int ox;
    int oy;
    RECT bounds;  // surface pixels
};

// Both entry points ask this first, because Rop_Apply treats an operation it doesn't list as a
// plain copy.
static bool Rop_IsKnown(DWORD rop) {
    switch (rop) {
    case SRCCOPY:
    case SRCPAINT:
    case SRCAND:
    case SRCINVERT:
    case NOTSRCCOPY:
    case BLACKNESS:
    case WHITENESS:
        return true;
    default:
        return false;
    }
}

// For the two constant fills the source DC is never looked up, so those calls work whatever source
// handle they are given.
static bool Rop_NeedsSource(DWORD rop) { return rop != BLACKNESS && rop != WHITENESS; }

// Pixels keep their top byte zero. Inverting would set it, hence the mask: NOTSRCCOPY turns
// 0x00FF8000 into 0x00007FFF.
static inline uint32_t Rop_Apply(DWORD rop, uint32_t src, uint32_t dst) {
    switch (rop) {
    case SRCPAINT:
        return src | dst;
    case SRCAND:
        return src & dst;
    case SRCINVERT:
        return src ^ dst;
    case NOTSRCCOPY:
        return ~src & 0xFFFFFFu;
    case BLACKNESS:
        return 0;
    case WHITENESS:
        return 0xFFFFFFu;
    default:
        return src;
    }
}

// A null `src` is allowed only for the operations that ignore it; zero then stands in for each
// source pixel.
static void Row_Apply(DWORD rop, uint32_t* dst, const uint32_t* src, int n) {
    if (rop == SRCCOPY) {
        std::memmove(dst, src, (size_t)n * sizeof(uint32_t));
        return;
    }
    for (int i = 0; i < n; ++i) dst[i] = Rop_Apply(rop, src != nullptr ? src[i] : 0, dst[i]);
}

// Copies the fields out of the single target, taking the box around its clip as the readable area.
// It fails on an unknown DC and leaves `out` untouched.
static bool Source_Take(HDC src, BlitSource* out) {
    std::vector<PlatTarget>* targets = PlatDc_Targets(src);
    // The screen as a source (several surfaces) is never asked for.
    if (targets == nullptr || targets->size() != 1) return false;
    const PlatTarget& t = (*targets)[0];
    *out = BlitSource{t.pixels, t.width, t.ox, t.oy, PlatRegion_Bounds(t.clip)};
    return true;
}

// A copy of the source pixels under `rect` (surface pixels of the source),
// for a copy within one surface whose parts overlap.
static BlitSource Source_Detach(const BlitSource& s, const RECT& rect, std::vector<uint32_t>* keep) {
    // `rect` must already lie inside the source surface, since the rows are copied without a
    // further check.
    int w = rect.right - rect.left, h = rect.bottom - rect.top;
    keep->assign((size_t)w * h, 0);
    for (int y = 0; y < h; ++y) {
        std::memcpy(keep->data() + (size_t)y * w, s.pixels + (size_t)(rect.top + y) * s.width + rect.left,
                    (size_t)w * sizeof(uint32_t));
    }
    // Moving the origin back by the corner of `rect` keeps logical coordinates meaningful. With ox
    // 10 and rect.left 30 the new ox is -20, so logical x 25, once surface column 35, is now
    // column 5 of the copy.
    return BlitSource{keep->data(), w, s.ox - rect.left, s.oy - rect.top,
                      RECT{0, 0, w, h}};
}

static void Blit_Target(PlatTarget& t, int x, int y, int width, int height, const BlitSource* source, int sx,
                        int sy, DWORD rop) {
    RECT dest = {x + t.ox, y + t.oy, x + width + t.ox, y + height + t.oy};
    BlitSource s{};
    std::vector<uint32_t> detached;
    int shiftX = 0, shiftY = 0;  // source pixel = destination pixel + shift
    if (source != nullptr) {
        s = *source;
        shiftX = (sx + s.ox) - dest.left;
        shiftY = (sy + s.oy) - dest.top;
        // The readable box is carried into destination coordinates, so one intersection trims both
        // sides. If dest.left is 100 and the source starts at 0, shiftX is -100 and readable
        // columns 0 to 50 become 100 to 150. Destination pixels outside it stay as they were.
        RECT readable = {s.bounds.left - shiftX, s.bounds.top - shiftY, s.bounds.right - shiftX,
                         s.bounds.bottom - shiftY};
        if (!PlatRect_Intersect(&dest, dest, readable)) return;
        // Equal pixel pointers mean one surface. Rows are written downwards, one clip rectangle
        // after another, so a direct read could meet pixels this call has already changed.
        if (s.pixels == t.pixels) {
            RECT from = {dest.left + shiftX, dest.top + shiftY, dest.right + shiftX, dest.bottom + shiftY};
            s = Source_Detach(s, from, &detached);
            // Computed from the unclipped corner, not from dest.left, which the intersection may
            // have moved; `s.ox` is now the origin of the detached copy.
            shiftX = (sx + s.ox) - (x + t.ox);
            shiftY = (sy + s.oy) - (y + t.oy);
        }
    }
    // The clip rectangles are disjoint, so each pixel is combined once; a second SRCINVERT on the
    // same pixel would undo the first.
    for (const RECT& c : t.clip.rects) {
        RECT part;
        if (!PlatRect_Intersect(&part, dest, c)) continue;
        int n = part.right - part.left;
        for (int row = part.top; row < part.bottom; ++row) {
            uint32_t* d = t.pixels + (size_t)row * t.width + part.left;
            const uint32_t* from =
                source != nullptr ? s.pixels + (size_t)(row + shiftY) * s.width + (part.left + shiftX) : nullptr;
            Row_Apply(rop, d, from, n);
        }
    }
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop) {
    BlitSource source;
    bool needs = Rop_NeedsSource(rop);
    if (!Rop_IsKnown(rop) || (needs && !Source_Take(src, &source))) return FALSE;
    std::vector<PlatTarget>* targets = PlatDc_Targets(dest);
    if (targets == nullptr) return FALSE;
    // An empty or negative size counts as success, but only after the operation and the handles
    // have been checked.
    if (width <= 0 || height <= 0) return TRUE;
    for (PlatTarget& t : *targets) Blit_Target(t, x, y, width, height, needs ? &source : nullptr, sx, sy, rop);
    PlatTargets_Touch(*targets);
    return TRUE;
}

// A span of a stretch: its first pixel and size, and whether it runs
// backwards (a negative size counts from the given pixel back).
struct StretchSpan {
    int first;
    int size;
    bool back;
};

static StretchSpan Span_Of(int at, int size) {
    // The given pixel is the last one covered: at 10 with size -4 the span starts at 7 and covers
    // 7 to 10.
    if (size < 0) return StretchSpan{at + size + 1, -size, true};
    return StretchSpan{at, size, false};
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
    // Equal negative sizes must not take this shortcut, because BitBlt draws nothing for them.
    if (width == sw && height == sh && width > 0 && height > 0) return BitBlt(dest, x, y, width, height, src, sx, sy, rop);
    bool needs = Rop_NeedsSource(rop);
    BlitSource source{};
    if (!Rop_IsKnown(rop) || (needs && !Source_Take(src, &source))) return FALSE;
    std::vector<PlatTarget>* targets = PlatDc_Targets(dest);
    if (targets == nullptr) return FALSE;
    StretchSpan dx = Span_Of(x, width), dy = Span_Of(y, height);
    StretchSpan fx = Span_Of(sx, sw), fy = Span_Of(sy, sh);
    // Besides skipping empty work, this keeps the divisions by dx.size and dy.size below from
    // dividing by zero.
    if (dx.size == 0 || dy.size == 0 || (needs && (fx.size == 0 || fy.size == 0))) return TRUE;
    // Two backward spans cancel out, so an axis is mirrored only when exactly one side runs
    // backwards.
    bool mirrorX = dx.back != fx.back, mirrorY = dy.back != fy.back;
    // A stretch within one surface reads from a copy of it.
    const uint32_t* read = source.pixels;
    std::vector<uint32_t> copy;
    for (const PlatTarget& t : *targets) {
        if (needs && t.pixels == source.pixels && copy.empty()) {
            // Full rows from row 0 are kept, so the same row and column index works on the copy
            // and on the surface.
            copy.assign(source.pixels, source.pixels + (size_t)source.width * source.bounds.bottom);
            read = copy.data();
        }
    }
    for (PlatTarget& t : *targets) {
        RECT area = {dx.first + t.ox, dy.first + t.oy, dx.first + dx.size + t.ox, dy.first + dy.size + t.oy};
        for (const RECT& c : t.clip.rects) {
            RECT part;
            if (!PlatRect_Intersect(&part, area, c)) continue;
            for (int row = part.top; row < part.bottom; ++row) {
                // Counted from the unclipped top, so clipping hides pixels without changing the
                // scale.
                int v = row - area.top;
                // Truncation keeps the offset below fy.size, and the 64-bit product can't
                // overflow. Two source rows stretched to four are read as 0, 0, 1, 1, or mirrored
                // as 1, 1, 0, 0.
                int srcY = fy.first + (int)((int64_t)(mirrorY ? dy.size - 1 - v : v) * fy.size / dy.size) + source.oy;
                for (int col = part.left; col < part.right; ++col) {
                    uint32_t* d = t.pixels + (size_t)row * t.width + col;
                    if (!needs) {
                        *d = Rop_Apply(rop, 0, *d);
                        continue;
                    }
                    int u = col - area.left;
                    int srcX = fx.first + (int)((int64_t)(mirrorX ? dx.size - 1 - u : u) * fx.size / dx.size) + source.ox;
                    // A sample outside the readable box leaves its destination pixel alone, the
                    // same result BitBlt gets by trimming the rectangle.
                    if (srcX < source.bounds.left || srcX >= source.bounds.right || srcY < source.bounds.top ||
                        srcY >= source.bounds.bottom)
                        continue;
                    *d = Rop_Apply(rop, read[(size_t)srcY * source.width + srcX], *d);
                }
            }
        }
    }
    PlatTargets_Touch(*targets);
    return TRUE;
}
