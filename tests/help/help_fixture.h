// What the help tests share: the program's two font files in a test's
// program folder, and a bitmap read back as pixels.
#pragma once

#include <vector>

#include "platform/win_types.h"

// Copies Module/<name> of the build into the test's program folder.
bool HelpFont_Share(const char* name);

struct HelpPicture {
    std::vector<COLORREF> pixels;
    int width = 0, height = 0;
    COLORREF At(int x, int y) const { return pixels[(size_t)y * width + x]; }
};

// The pixels of a BMP file's bytes; empty when they do not decode.
HelpPicture HelpPicture_Read(const BYTE* data, DWORD size);
// The pixels of the bitmap selected into a memory device context.
HelpPicture HelpPicture_Take(HDC dc, int width, int height);
