// Pictures the real-window helper compares: its screenshots and the
// program's bitmaps, read from PNG or uncompressed 24- and 32-bit BMP
// files, written as PNG; parts of them named "WIDTHxHEIGHT+X+Y" (a size may
// be "100%"), and the pixel counts the tests' checks are made of.
#pragma once

#include <string>
#include <vector>

// 8-bit RGB, three bytes a pixel, rows from the top.
struct XwinPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

struct XwinRect {
    int x;
    int y;
    int width;
    int height;
};

// False, with the reason in why, for a file that is missing or of another kind.
bool XwinPicture_Read(const char* path, XwinPicture* picture, std::string* why);
bool XwinPicture_Write(const char* path, const XwinPicture& picture);

// The part of the picture that text names, cut to the picture's edges;
// false for text of another shape or a part wholly outside the picture.
bool XwinPart_Parse(const char* text, const XwinPicture& picture, XwinRect* part);

// Pixels that differ in any colour between part a of one picture and part b
// of another; -1 when the two parts are not of one size.
long XwinParts_Differ(const XwinPicture& one, XwinRect a, const XwinPicture& other, XwinRect b);
// The smallest rectangle (in the pictures' own places) holding every pixel
// of part where two pictures of one size differ; width 0 when none does or
// the sizes differ.
XwinRect XwinParts_DifferBox(const XwinPicture& one, const XwinPicture& other, XwinRect part);

// The number of colours the picture holds.
long XwinPicture_Colours(const XwinPicture& picture);
// The pixel at x,y as 0xRRGGBB; -1 outside the picture.
long XwinPicture_Pixel(const XwinPicture& picture, int x, int y);
// Pixels of part whose intensity (Rec. 601 luma) is below a fifth of white:
// ink, where the background is light.
long XwinPart_Dark(const XwinPicture& picture, XwinRect part);
