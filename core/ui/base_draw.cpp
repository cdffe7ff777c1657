// Drawing primitives over the platform's device contexts.
#include "core/ui/base_draw.h"

#include "core/func.h"
#include "platform/win.h"

// Draws shapes and copies bitmaps through GDI, with right and bottom counted as part of each area.
// Filled bars all end in BaseDrawFrame_Rect, while outlines and dashes are set pixel by pixel.
// Bitmap calls read the size, clip the part where one is asked for, and copy through a temporary
// memory device context; BaseDrawMemBmp_Out instead copies from a context the caller has prepared.
// Many functions are thin variants that differ in whether they return the drawing result, return 1
// regardless, or pass it to FuncFail_Flag, so check which kind a caller needs.
int BaseDrawFrame_Rect(HDC dc, int left, int top, int right, int bottom, COLORREF frameColour,
                       COLORREF fillColour) {
    if (right < left || bottom < top) return 0;
    HPEN pen = CreatePen(PS_SOLID, 1, frameColour);
    HBRUSH brush = CreateSolidBrush(fillColour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    // The system's rectangle leaves out its right column and bottom row.
    Rectangle(dc, left, top, right + 1, bottom + 1);
    // The old objects go back first, because a pen or brush must not be deleted while it is
    // selected in a device context.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
    return 1;
}

// With one colour for frame and fill the whole area is solid. The result is dropped, so reversed
// corners draw nothing and still give 1.
int DrawFourSolid_Bar(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    BaseDrawFrame_Rect(dc, left, top, right, bottom, colour, colour);
    return 1;
}

int DrawFourPen_Bar(HDC dc, int left, int top, int right, int bottom, COLORREF frameColour,
                    COLORREF fillColour) {
    BaseDrawFrame_Rect(dc, left, top, right, bottom, frameColour, fillColour);
    return 1;
}

// Checks the corners itself, since DrawFourSolid_Bar would hide the refusal behind its constant 1.
int DrawFour_Bar(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    int ok = left <= right && top <= bottom;
    if (ok) DrawFourSolid_Bar(dc, left, top, right, bottom, colour);
    return FuncFail_Flag(ok, "DrawFour_Bar");
}

// One pixel further along a horizontal or vertical line, so that the
// system's line drawing, which leaves out its last pixel, covers the end.
static int BaseLineEnd_Step(int from, int to) { return to > from ? to + 1 : to < from ? to - 1 : to; }

int BaseDrawLine_Pen(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
    // LineTo draws nothing when start and end are the same, so a single point is set directly.
    if (x1 == x2 && y1 == y2) {
        SetPixel(dc, x1, y1, colour);
        return 1;
    }
    // From x 10 to 20 the end becomes 21 and the pixels 10 to 20 are drawn; from 20 to 10 it
    // becomes 9. Only the axis along the line may change, or the line would slant.
    if (y1 == y2) x2 = BaseLineEnd_Step(x1, x2);
    else if (x1 == x2) y2 = BaseLineEnd_Step(y1, y2);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    return 1;
}

int DrawFour_Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
    // The loops below cover the whole rectangle between the points, so a slanted line would come
    // out as a filled block. For a straight line one of the loops runs just once.
    if (x1 != x2 && y1 != y2) return 0;
    int left = x1 < x2 ? x1 : x2, right = x1 < x2 ? x2 : x1;
    int top = y1 < y2 ? y1 : y2, bottom = y1 < y2 ? y2 : y1;
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++) SetPixel(dc, x, y, colour);
    return 1;
}

// DrawFour_Line sorts its end points, so reversed corners give the same outline here, whereas
// DrawFour_Rect refuses them.
int DrawFourLine_Rect(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    DrawFour_Line(dc, left, top, right, top, colour);
    DrawFour_Line(dc, left, bottom, right, bottom, colour);
    DrawFour_Line(dc, left, top, left, bottom, colour);
    DrawFour_Line(dc, right, top, right, bottom, colour);
    return 1;
}

int DrawFour_Rect(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    int ok = left <= right && top <= bottom;
    if (ok) DrawFourLine_Rect(dc, left, top, right, bottom, colour);
    return FuncFail_Flag(ok, "DrawFour_Rect");
}

int DrawDash_Line(HDC dc, int x1, int y1, int x2, int y2, int dash, int gap, COLORREF colour) {
    if (dash <= 0 || gap <= 0 || x1 > x2 || y1 > y2) return 0;
    int period = dash + gap;
    int drawn = 0;
    if (x1 == x2) {
        // A dash of 3 and a gap of 2 from 0 to 9 set the pixels 0 to 2 and 5 to 7. The inner test
        // cuts a last dash short at the end point.
        for (int start = y1; start <= y2; start += period)
            for (int i = 0; i < dash && start + i <= y2; i++) SetPixel(dc, x1, start + i, colour);
        drawn = 1;
    }
    // Not an else: a single point passes both tests and is set twice, with the same result. A
    // slanted line passes neither, so drawn stays 0.
    if (y1 == y2) {
        for (int start = x1; start <= x2; start += period)
            for (int i = 0; i < dash && start + i <= x2; i++) SetPixel(dc, start + i, y1, colour);
        drawn = 1;
    }
    return drawn;
}

// ---- bitmaps ----

static int BaseBitmap_Size(HBITMAP bitmap, int* width, int* height) {
    BITMAP info = {};
    *width = *height = 0;
    // A null handle or a failed query leaves both sizes at 0, and the callers then draw nothing.
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof info, &info) <= 0) return 0;
    *width = info.bmWidth;
    *height = info.bmHeight;
    return 1;
}

// Cuts the inclusive part (left, top)-(right, bottom) to a source of width
// by height: 0 when nothing of it lies inside, else its width and height.
static int BasePart_Clip(int width, int height, int left, int top, int right, int bottom, int* w, int* h) {
    *w = *h = 0;
    // A negative left or top is refused rather than moved to 0, so the target position never needs
    // to shift with the part.
    if (left < 0 || top < 0 || left >= width || top >= height) return 0;
    *w = right - left + 1;
    *h = bottom - top + 1;
    // In a source 100 wide, left 90 and right 129 ask for 40 columns and get 10.
    if (left + *w > width) *w = width - left;
    if (top + *h > height) *h = height - top;
    // Catches right < left or bottom < top, which make a size of 0 or less.
    return *w > 0 && *h > 0;
}

// Copies w x h pixels at (left, top) of the bitmap to (x, y) of dc through a
// memory device context compatible with referenceDc.
static int BaseBitmap_Blit(HDC referenceDc, HDC dc, int x, int y, HBITMAP bitmap, int left, int top, int w,
                           int h, DWORD rop) {
    HDC memory = CreateCompatibleDC(referenceDc);
    if (memory == nullptr) return 0;
    // GDI lets a bitmap be selected into only one memory device context at a time, so the caller
    // must not have this one selected elsewhere.
    HGDIOBJ old = SelectObject(memory, bitmap);
    BOOL ok = BitBlt(dc, x, y, w, h, memory, left, top, rop);
    // Releases the caller's bitmap before the context goes, leaving it free to be selected or
    // deleted later.
    SelectObject(memory, old);
    DeleteDC(memory);
    return ok ? 1 : 0;
}

// Runs size, clip and copy in that order, and a failure at one step skips the rest and gives 0.
static int BaseBitmapPart_Draw(HDC referenceDc, HDC dc, int x, int y, HBITMAP bitmap, int left, int top,
                               int right, int bottom, DWORD rop) {
    int width, height, w, h;
    if (!BaseBitmap_Size(bitmap, &width, &height)) return 0;
    if (!BasePart_Clip(width, height, left, top, right, bottom, &w, &h)) return 0;
    return BaseBitmap_Blit(referenceDc, dc, x, y, bitmap, left, top, w, h, rop);
}

static int BaseBitmapWhole_Draw(HDC referenceDc, HDC dc, int x, int y, HBITMAP bitmap, DWORD rop) {
    int width, height;
    if (!BaseBitmap_Size(bitmap, &width, &height)) return 0;
    return BaseBitmap_Blit(referenceDc, dc, x, y, bitmap, 0, 0, width, height, rop);
}

// The drawing result is dropped: a null bitmap draws nothing and still gives 1.
// BaseDrawMemBmp_Show is the variant that passes the result on.
int BaseDrawBmp_Out(HDC dc, HBITMAP bitmap, int x, int y) {
    BaseBitmapWhole_Draw(dc, dc, x, y, bitmap, SRCCOPY);
    return 1;
}

int BaseDrawBmpPart_Out(HDC dc, HBITMAP bitmap, int x, int y, int left, int top, int right, int bottom) {
    return BaseBitmapPart_Draw(dc, dc, x, y, bitmap, left, top, right, bottom, SRCCOPY);
}

int BaseDrawBmpRop_Out(HDC referenceDc, HDC dc, int x, int y, HBITMAP bitmap, DWORD rop) {
    BaseBitmapWhole_Draw(referenceDc, dc, x, y, bitmap, rop);
    return 1;
}

int BaseDrawBmpPartRop_Out(HDC referenceDc, HDC dc, int x, int y, HBITMAP bitmap, int left, int top, int right,
                           int bottom, DWORD rop) {
    return BaseBitmapPart_Draw(referenceDc, dc, x, y, bitmap, left, top, right, bottom, rop);
}

int DrawMemBmpPart_Copy(HDC referenceDc, HDC dc, int x, int y, HBITMAP bitmap, int left, int top, int right,
                        int bottom) {
    int ok = BaseDrawBmpPartRop_Out(referenceDc, dc, x, y, bitmap, left, top, right, bottom, SRCCOPY);
    return FuncFail_Flag(ok, "DrawMemBmpPart_Copy");
}

int BaseDrawMemBmp_Show(HDC referenceDc, HDC dc, int x, int y, HBITMAP bitmap) {
    int ok = BaseBitmapWhole_Draw(referenceDc, dc, x, y, bitmap, SRCCOPY);
    return FuncFail_Flag(ok, "BaseDrawMemBmp_Show");
}

int BaseDrawMemBmp_Out(HDC dc, HDC memoryDc, int x, int y, int left, int top, int right, int bottom,
                       const RECT* extent, int* nextY) {
    *nextY = y;
    int w = 0, h = 0;
    // Only right and bottom of extent are read, as width and height, so its left and top have no
    // effect. A null extent fails before anything is copied.
    int ok = extent != nullptr && BasePart_Clip(extent->right, extent->bottom, left, top, right, bottom, &w, &h);
    if (ok) ok = BitBlt(dc, x, y, w, h, memoryDc, left, top, SRCCOPY) ? 1 : 0;
    // The row just below the drawn part, ready for the next one: y = 20 and 30 rows give 50. A
    // clipped part counts with its reduced height.
    if (ok) *nextY = y + h;
    return FuncFail_Flag(ok, "BaseDrawMemBmp_Out");
}

int BaseDrawBmpFile_Out(HDC dc, const char* path, int x, int y) {
    HBITMAP bitmap = LoadBitmapFileA(path, 100, 144);
    if (bitmap == nullptr) return 0;
    // The result is not looked at, so 1 means that the file was loaded, not that the copy
    // succeeded.
    BaseBitmapWhole_Draw(dc, dc, x, y, bitmap, SRCCOPY);
    DeleteObject(bitmap);
    return 1;
}

int BaseDrawBmpFilePart_Out(HDC dc, const char* path, int x, int y, int left, int top, int right, int bottom) {
    // The part is measured in the stretched 600 x 450 picture, not in the file's own pixels.
    HBITMAP bitmap = LoadBitmapFileA(path, 600, 450);
    if (bitmap == nullptr) return 0;
    // Kept in ok so that the bitmap loaded here is deleted whether or not the part could be drawn.
    int ok = BaseBitmapPart_Draw(dc, dc, x, y, bitmap, left, top, right, bottom, SRCCOPY);
    DeleteObject(bitmap);
    return ok;
}

// ---- resources ----

int BaseLoad_Bitmap(int resource, HBITMAP* bitmap) {
    *bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource));
    // On success the caller owns the bitmap and must delete it with DeleteObject; on failure the
    // handle is null.
    int ok = *bitmap != nullptr;
    return FuncFail_Flag(ok, "BaseLoad_Bitmap");
}

int BaseLoad_Cursor(int resource, HCURSOR* cursor) {
    *cursor = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource));
    // LoadCursorA gives a shared cursor, which the caller must not destroy, unlike the bitmap from
    // BaseLoad_Bitmap.
    int ok = *cursor != nullptr;
    return FuncFail_Flag(ok, "BaseLoad_Cursor");
}
