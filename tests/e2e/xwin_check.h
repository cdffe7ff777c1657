// What a real-window test asks of a screenshot, named in words on the
// helper's command line; several checks hold together or not at all:
//
//   differ PICTURE SHOT_PART PICTURE_PART LEAST MOST   pixels of SHOT_PART that
//                        differ from PICTURE_PART of the picture file, LEAST to MOST
//   colours LEAST        the screenshot holds at least LEAST colours
//   pixel X Y RRGGBB     the pixel at X,Y is of that colour
//   size MINW MAXW MINH MAXH   the screenshot's size lies in those bounds
//   dark PART LEAST      at least LEAST pixels of PART are ink (XwinPart_Dark)
//   box PICTURE PART MINW MAXW MINH   the pixels of PART that differ from the
//                        picture (of the screenshot's size) lie in a box of
//                        MINW to MAXW by at least MINH
//   steady PART MS       PART has not changed over MS milliseconds of screenshots
//                        (only where the helper takes screenshots until checks hold)
//
// Each check measures something: the pixels that differ, the colours, the
// pixel's colour, the size as WxH, the ink, the box as "X Y W H", the
// pixels of PART changed since the screenshot before.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/xwin_image.h"

enum XwinCheckKind { kXwinDiffer, kXwinColours, kXwinPixel, kXwinSize, kXwinDark, kXwinBox, kXwinSteady };

struct XwinCheck {
    XwinCheckKind kind;
    XwinPicture picture;
    std::string part;
    std::string picturePart;
    long numbers[4];
    // The steady check's screenshot before and the time its part last changed.
    XwinPicture before;
    long changedAt;
};

// False, with the reason in why, for words of another shape, a picture that
// cannot be read, or a steady check where no screenshots follow (mayWait).
bool XwinChecks_Parse(char* const* words, int count, bool mayWait, std::vector<XwinCheck>* checks, std::string* why);
// Whether every check holds for shot, taken at nowMs; each one's measure
// goes to values, and the first that does not hold is said in why.
bool XwinChecks_Hold(std::vector<XwinCheck>* checks, const XwinPicture& shot, long nowMs,
                     std::vector<std::string>* values, std::string* why);
