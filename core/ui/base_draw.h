// Drawing primitives: filled bars, frames, solid and dashed lines, and
// sprites cut from bitmaps. Every primitive creates and deletes the pens,
// brushes and memory device contexts it needs within the call; the caller
// owns only its bitmaps.
#pragma once

#include "platform/win_types.h"

// A rectangle whose right column and bottom row belong to it:
// width = right - left + 1, height = bottom - top + 1 (DrawPointIn_Rect,
// draw_rect.h, is its hit test).
struct InclusiveRect {
    int left;
    int top;
    int right;
    int bottom;
};

// ---- bars, frames and lines ----
// A 1-pixel frame in frameColour filled with fillColour over the inclusive
// rectangle; 0 (nothing drawn) when right < left or bottom < top.
int BaseDrawFrame_Rect(HDC dc, int left, int top, int right, int bottom, COLORREF frameColour,
                       COLORREF fillColour);
int DrawFourSolid_Bar(HDC dc, int left, int top, int right, int bottom, COLORREF colour);  // 1
int DrawFourPen_Bar(HDC dc, int left, int top, int right, int bottom, COLORREF frameColour,
                    COLORREF fillColour);  // 1
// As DrawFourSolid_Bar, but a reported failure for left > right or top > bottom.
int DrawFour_Bar(HDC dc, int left, int top, int right, int bottom, COLORREF colour);
// A solid line with both ends drawn when it is horizontal or vertical; a
// slanted line leaves out its end point. 1.
int BaseDrawLine_Pen(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour);
// A horizontal or vertical line set pixel by pixel, both ends included, the
// points in either order; 0 (nothing drawn) for a slanted line.
int DrawFour_Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour);
// The outline of the inclusive rectangle: top, bottom, left and right edge. 1.
int DrawFourLine_Rect(HDC dc, int left, int top, int right, int bottom, COLORREF colour);
// The outline; a reported failure (nothing drawn) for left > right or top > bottom.
int DrawFour_Rect(HDC dc, int left, int top, int right, int bottom, COLORREF colour);
// Dashes of dash pixels every dash + gap pixels from the first point; 0 for
// a dash or gap below 1, points in descending order or a slanted line.
int DrawDash_Line(HDC dc, int x1, int y1, int x2, int y2, int dash, int gap, COLORREF colour);

// ---- bitmaps ----
// The bitmap whole with its top left at (x, y). 1.
int BaseDrawBmp_Out(HDC dc, HBITMAP bitmap, int x, int y);
// The inclusive part of the bitmap at (x, y), cut to the bitmap's size;
// 0 (nothing drawn) when left or top lies outside the bitmap.
int BaseDrawBmpPart_Out(HDC dc, HBITMAP bitmap, int x, int y, int left, int top, int right, int bottom);
// The same two with a raster operation, through a memory device context
// compatible with referenceDc.
int BaseDrawBmpRop_Out(HDC referenceDc, HDC dc, int x, int y, HBITMAP bitmap, DWORD rop);  // 1
int BaseDrawBmpPartRop_Out(HDC referenceDc, HDC dc, int x, int y, HBITMAP bitmap, int left, int top, int right,
                           int bottom, DWORD rop);
// The plain copies of the two above, reported.
int DrawMemBmpPart_Copy(HDC referenceDc, HDC dc, int x, int y, HBITMAP bitmap, int left, int top, int right,
                        int bottom);
int BaseDrawMemBmp_Show(HDC referenceDc, HDC dc, int x, int y, HBITMAP bitmap);
// The inclusive part of what memoryDc holds, at (x, y); the source's width
// and height are extent's right and bottom, and the part is cut to them.
// On success *nextY is y + the height drawn, else y. Reported.
int BaseDrawMemBmp_Out(HDC dc, HDC memoryDc, int x, int y, int left, int top, int right, int bottom,
                       const RECT* extent, int* nextY);
// A ".bmp" file stretched to 100 x 144 (a library cover), drawn whole; 0
// when it cannot be loaded.
int BaseDrawBmpFile_Out(HDC dc, const char* path, int x, int y);
// A ".bmp" file stretched to 600 x 450; the inclusive part, cut as above.
int BaseDrawBmpFilePart_Out(HDC dc, const char* path, int x, int y, int left, int top, int right, int bottom);

// ---- resources ----
// The program's bitmap resource of that number at its own size. Reported.
int BaseLoad_Bitmap(int resource, HBITMAP* bitmap);
// The program's cursor resource of that number. Reported.
int BaseLoad_Cursor(int resource, HCURSOR* cursor);
