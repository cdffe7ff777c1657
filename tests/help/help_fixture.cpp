/*
 * Turns bitmaps into plain pixel arrays for comparison: encoded bytes are decoded, selected into a
 * memory context and read by the same routine that reads a live drawing.
 */
#include "tests/help/help_fixture.h"

#include <filesystem>
#include <string>

#include "platform/gdi_core.h"
#include "platform/win.h"
#include "tests/core/fixture.h"

bool HelpFont_Share(const char* name) {
    std::error_code error;
    // Passing error makes a failed copy return false instead of throwing.
    std::filesystem::copy_file(std::string(QIV_MODULE_DIR) + "/" + name, TestHost_Path(TestProgram_Path("Module", name)),
                               std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

HelpPicture HelpPicture_Take(HDC dc, int width, int height) {
    HelpPicture picture;
    picture.width = width, picture.height = height;
    // Rows go outermost to match At's index: with width 3, pixel (1, 2) is element 7.
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) picture.pixels.push_back(GetPixel(dc, x, y));
    return picture;
}

HelpPicture HelpPicture_Read(const BYTE* data, DWORD size) {
    HBITMAP bitmap = PlatBmp_Decode(data, size);
    if (bitmap == nullptr) return HelpPicture{};
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HelpPicture picture = HelpPicture_Take(dc, info.bmWidth, info.bmHeight);
    // GDI cannot delete a bitmap while a context still holds it.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return picture;
}
