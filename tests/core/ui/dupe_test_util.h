// Helpers of the bitmap font tests: a memory canvas to draw on and read
// back, and glyph records packed as the font files store them.
#pragma once

#include <string>
#include <vector>

#include "platform/win_gdi.h"

// A memory device context with a bitmap of its own, filled with one colour.
struct DupeTestCanvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    int width = 0;
    int height = 0;
};

inline void DupeTestCanvas_Fill(DupeTestCanvas* canvas, COLORREF colour) {
    RECT all = {0, 0, canvas->width, canvas->height};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(canvas->dc, &all, brush);
    DeleteObject(brush);
}

inline bool DupeTestCanvas_Make(DupeTestCanvas* canvas, int width, int height, COLORREF colour) {
    canvas->dc = CreateCompatibleDC(nullptr);
    canvas->bitmap = CreateCompatibleBitmap(canvas->dc, width, height);
    if (canvas->dc == nullptr || canvas->bitmap == nullptr) return false;
    canvas->old = SelectObject(canvas->dc, canvas->bitmap);
    canvas->width = width;
    canvas->height = height;
    DupeTestCanvas_Fill(canvas, colour);
    return true;
}

inline void DupeTestCanvas_Free(DupeTestCanvas* canvas) {
    if (canvas->dc != nullptr) {
        SelectObject(canvas->dc, canvas->old);
        DeleteDC(canvas->dc);
    }
    if (canvas->bitmap != nullptr) DeleteObject(canvas->bitmap);
    *canvas = DupeTestCanvas{};
}

// The pixels of a rectangle that differ from the background, as "x,y"
// texts in row order: a readable picture of what was drawn.
inline std::vector<std::string> DupeTestCanvas_Ink(const DupeTestCanvas& canvas, COLORREF background) {
    std::vector<std::string> ink;
    for (int y = 0; y < canvas.height; y++) {
        for (int x = 0; x < canvas.width; x++) {
            if (GetPixel(canvas.dc, x, y) != background) ink.push_back(std::to_string(x) + "," + std::to_string(y));
        }
    }
    return ink;
}

// A glyph record of the given bytes with ink at the listed (column, row)
// pixels, stored column by column, rows bits to a column, least
// significant bit first.
inline std::string DupeTestRecord_Make(int bytes, int rows, const std::vector<std::pair<int, int>>& pixels) {
    std::string record(bytes, '\0');
    for (auto [col, row] : pixels) {
        const int p = col * rows + row;
        record[p >> 3] = (char)(record[p >> 3] | (1 << (p & 7)));
    }
    return record;
}
