// Device contexts, bitmaps and drawing of the platform layer.
//
// Every top-level window has a 32-bit client surface; a child draws into
// its top-level window's surface at its place, clipped to itself and its
// parents. A device context is a surface with an origin and a clip.
// Bitmaps are in-memory surfaces. The ends of drawing (EndPaint, ReleaseDC,
// UpdateWindow) present a top-level surface that was drawn on since it was
// last presented.
#pragma once

#include "platform/win_types.h"

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

// ---- raster operations ----
#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define NOTSRCCOPY 0x00330008u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

// ---- pens and brushes ----
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_NULL 5
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13

// ---- text ----
#define TRANSPARENT 1
#define OPAQUE 2
#define CLR_INVALID 0xFFFFFFFFu

// ---- clip box kinds (GetClipBox; 0 for an unknown DC) ----
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3


HDC BeginPaint(HWND wnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND wnd, const PAINTSTRUCT* ps);
// BeginPaint clips to the update region and takes it (the window is valid
// afterwards); WM_ERASEBKGND is sent first when the region asked for it.
// GetDC(0) is the screen: drawing there lands on the surfaces of the
// visible top-level windows at their screen places, each where no window
// above covers it (developer trace lines land on the main window).
HDC GetDC(HWND wnd);
int ReleaseDC(HWND wnd, HDC dc);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A bitmap is selected into one memory DC at a time; a bitmap still
// selected cannot be deleted; stock objects are never deleted.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
int GetObjectA(HGDIOBJ object, int size, void* out);  // BITMAP of a bitmap
HBITMAP GetCurrentBitmap(HDC dc);
// Clipped to the destination's clip and to the source's surface; the
// source may overlap the destination. BLACKNESS and WHITENESS take no
// source. StretchBlt samples the nearest source pixel; a negative size
// mirrors.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh,
                DWORD rop);
// Both answer CLR_INVALID outside the DC's clip.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);
// Dashes of PS_DASH are 18 on and 6 off, dots of PS_DOT 3 and 3; a wider
// pen draws a square of its width at every point.
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
BOOL MoveToEx(HDC dc, int x, int y, POINT* old);
// The end point is not drawn.
BOOL LineTo(HDC dc, int x, int y);
// Frame with the current pen, filled with the current brush; right and
// bottom exclusive.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// The brush may be a system colour index + 1, as in a class record.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
// GBK text in the layer's system font (GB2312 and ASCII from GNU Unifont):
// 8 by 16 pixels a single byte, 16 by 16 a double-byte character; (x, y)
// is the top left. A GBK character outside GB2312 shows as a box. OPAQUE
// fills each character cell with the background colour first.
BOOL TextOutA(HDC dc, int x, int y, const char* text, int length);
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size);
int GetClipBox(HDC dc, RECT* rect);
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old);
HWND WindowFromDC(HDC dc);
// 24-bit device-independent bitmap from a ".bmp" file (program path),
// stretched to width by height when both are above 0.
HBITMAP LoadBitmapFileA(const char* path, int width, int height);
