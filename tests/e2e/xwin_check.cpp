/*
 * Turns a row of command-line words into checks and measures each of them against a screenshot.
 * Parsing looks a name up in a table of word counts and then takes the picture file, the parts and
 * the numbers in that order. Parts stay as text, because a percentage can only become pixels once
 * a screenshot's size is known. Measuring goes by the check's kind and gives back both a verdict
 * and the measured value as text. A steady check remembers the screenshot before, so the same
 * vector has to be handed in again for each new screenshot, with times from one clock that does
 * not run back.
 */
#include "tests/e2e/xwin_check.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Fixes how many words a check takes: "size" has no picture, no parts and four numbers, so the
// next check's name stands five words after it.
struct XwinCheckShape {
    const char* name;
    XwinCheckKind kind;
    // Words after the name: the picture's file first when it has one, then
    // the parts, then the numbers.
    bool picture;
    int parts;
    int numbers;
};
// The rows stand in the order of XwinCheckKind, since XwinChecks_Hold finds a check's name with
// its kind as the index. A row may ask for at most two parts and four numbers, which is all the
// room XwinCheck_Parse and XwinCheck have.
static const XwinCheckShape kXwinShapes[] = {
    {"differ", kXwinDiffer, true, 2, 2}, {"colours", kXwinColours, false, 0, 1}, {"pixel", kXwinPixel, false, 0, 3},
    {"size", kXwinSize, false, 0, 4},    {"dark", kXwinDark, false, 1, 1},       {"box", kXwinBox, true, 1, 3},
    {"steady", kXwinSteady, false, 1, 1},
};

static bool XwinNumber_Parse(const char* text, int base, long* number) {
    char* end = nullptr;
    *number = std::strtol(text, &end, base);
    // The first test refuses a word without digits, the second one with something after them, such
    // as "12px".
    return end != text && *end == '\0';
}

// A part's shape, told apart from its place in a picture not yet seen.
static bool XwinPart_Shaped(const char* text) {
    XwinPicture any;
    // Only the sides are set, as XwinPart_Parse reads no pixels. They are large so that an
    // ordinary part is not refused for lying outside: "50%x20+900+0" passes here and is cut to the
    // real screenshot later.
    any.width = any.height = 1 << 20;
    XwinRect part;
    return XwinPart_Parse(text, any, &part);
}

// Relies on the caller having made sure that all the words the shape asks for are there.
static bool XwinCheck_Parse(const XwinCheckShape& shape, char* const* words, XwinCheck* check, std::string* why) {
    check->kind = shape.kind;
    check->changedAt = 0;
    int at = 0;
    if (shape.picture && !XwinPicture_Read(words[at++], &check->picture, why)) return false;
    // The screenshot's part comes first; the second slot is filled only by "differ", the one shape
    // with two parts.
    std::string* parts[2] = {&check->part, &check->picturePart};
    for (int i = 0; i < shape.parts; i++, at++) {
        if (!XwinPart_Shaped(words[at])) {
            *why = std::string("no part of the shape WxH+X+Y: ") + words[at];
            return false;
        }
        *parts[i] = words[at];
    }
    for (int i = 0; i < shape.numbers; i++, at++) {
        // The third number of "pixel" is its colour in hexadecimal: "FF8000" is read as 16744448,
        // the same packing that XwinPicture_Pixel returns.
        int base = shape.kind == kXwinPixel && i == 2 ? 16 : 10;
        if (!XwinNumber_Parse(words[at], base, &check->numbers[i])) {
            *why = std::string("no number: ") + words[at];
            return false;
        }
    }
    return true;
}

bool XwinChecks_Parse(char* const* words, int count, bool mayWait, std::vector<XwinCheck>* checks, std::string* why) {
    int at = 0;
    while (at < count) {
        const XwinCheckShape* shape = nullptr;
        for (const XwinCheckShape& s : kXwinShapes) {
            if (std::strcmp(words[at], s.name) == 0) shape = &s;
        }
        // A steady check needs a later screenshot to compare with, so without waiting it is
        // refused just like an unknown name.
        if (shape == nullptr || (shape->kind == kXwinSteady && !mayWait)) {
            *why = std::string("no check \"") + words[at] + "\" here";
            return false;
        }
        int length = (shape->picture ? 1 : 0) + shape->parts + shape->numbers;
        // Has to come before the words are read. For "colours 5" at the start, 0 + 1 + 1 is not
        // above the count of 2, so it passes; "colours" alone is refused.
        if (at + 1 + length > count) {
            *why = std::string("the check \"") + shape->name + "\" takes " + std::to_string(length) + " words";
            return false;
        }
        // The check is filled in place at the end of the vector, so after a false return the
        // vector can hold earlier checks and a partly filled last one.
        checks->emplace_back();
        if (!XwinCheck_Parse(*shape, words + at + 1, &checks->back(), why)) return false;
        at += 1 + length;
    }
    if (checks->empty()) *why = "no check";
    return !checks->empty();
}

static bool XwinCount_Within(long count, long least, long most) { return count >= least && count <= most; }

static bool XwinDiffer_Holds(const XwinCheck& check, const XwinPicture& shot, std::string* value) {
    XwinRect a, b;
    // Each part is resolved against its own picture, so one percentage can give two different
    // sizes, which XwinParts_Differ answers with -1.
    if (!XwinPart_Parse(check.part.c_str(), shot, &a) || !XwinPart_Parse(check.picturePart.c_str(), check.picture, &b)) {
        *value = "part-outside-the-picture";
        return false;
    }
    long count = XwinParts_Differ(shot, a, check.picture, b);
    *value = count < 0 ? "parts-of-two-sizes" : std::to_string(count);
    return count >= 0 && XwinCount_Within(count, check.numbers[0], check.numbers[1]);
}

static bool XwinBox_Holds(const XwinCheck& check, const XwinPicture& shot, std::string* value) {
    XwinRect part;
    if (!XwinPart_Parse(check.part.c_str(), shot, &part)) {
        *value = "part-outside-the-picture";
        return false;
    }
    // An unchanged part and a picture of another size both come back as "0 0 0 0", which fails as
    // soon as MINW or MINH is above zero.
    XwinRect box = XwinParts_DifferBox(shot, check.picture, part);
    char text[64];
    std::snprintf(text, sizeof text, "%d %d %d %d", box.x, box.y, box.width, box.height);
    *value = text;
    return XwinCount_Within(box.width, check.numbers[0], check.numbers[1]) && box.height >= check.numbers[2];
}

// Holds once the part has been the same in every screenshot of the last
// MS milliseconds (at least two of them).
static bool XwinSteady_Holds(XwinCheck* check, const XwinPicture& shot, long nowMs, std::string* value) {
    XwinRect part, last;
    bool shaped = XwinPart_Parse(check->part.c_str(), shot, &part);
    // Before the first screenshot the stored picture is empty and there is nothing to compare.
    bool hadBefore = !check->before.rgb.empty() && XwinPart_Parse(check->part.c_str(), check->before, &last);
    long changed = shaped && hadBefore ? XwinParts_Differ(shot, part, check->before, last) : -1;
    // The count of -1 restarts the time too: for the first screenshot, a part outside the picture,
    // or a percentage part whose size changed with the window. With MS 200 and screenshots at
    // 1000, 1100 and 1200 that show no change, the time starts at 1000 and the check holds at
    // 1200.
    if (changed != 0) check->changedAt = nowMs;
    check->before = shot;
    *value = changed < 0 ? "first" : std::to_string(changed);
    return changed == 0 && nowMs - check->changedAt >= check->numbers[0];
}

static bool XwinCheck_Holds(XwinCheck* check, const XwinPicture& shot, long nowMs, std::string* value) {
    const long* n = check->numbers;
    XwinRect part;
    char text[32];
    switch (check->kind) {
    case kXwinDiffer:
        return XwinDiffer_Holds(*check, shot, value);
    case kXwinColours: {
        long colours = XwinPicture_Colours(shot);
        *value = std::to_string(colours);
        return colours >= n[0];
    }
    case kXwinPixel: {
        long pixel = XwinPicture_Pixel(shot, (int)n[0], (int)n[1]);
        // The zeros in front keep the value in the form of the command line: pure blue, 255, is
        // shown as 0000FF.
        std::snprintf(text, sizeof text, pixel < 0 ? "outside" : "%06lX", pixel);
        *value = text;
        return pixel == n[2];
    }
    case kXwinSize:
        *value = std::to_string(shot.width) + "x" + std::to_string(shot.height);
        return XwinCount_Within(shot.width, n[0], n[1]) && XwinCount_Within(shot.height, n[2], n[3]);
    case kXwinDark: {
        bool inside = XwinPart_Parse(check->part.c_str(), shot, &part);
        long dark = inside ? XwinPart_Dark(shot, part) : 0;
        *value = inside ? std::to_string(dark) : "part-outside-the-picture";
        // Without the test of inside, a LEAST of 0 would hold for a part that is not in the
        // screenshot at all.
        return inside && dark >= n[0];
    }
    case kXwinBox:
        return XwinBox_Holds(*check, shot, value);
    case kXwinSteady:
        return XwinSteady_Holds(check, shot, nowMs, value);
    }
    return false;
}

bool XwinChecks_Hold(std::vector<XwinCheck>* checks, const XwinPicture& shot, long nowMs,
                     std::vector<std::string>* values, std::string* why) {
    bool all = true;
    values->clear();
    for (size_t i = 0; i < checks->size(); i++) {
        values->emplace_back();
        // Every check is measured, so a steady part follows each screenshot.
        if (XwinCheck_Holds(&(*checks)[i], shot, nowMs, &values->back()) || !all) continue;
        all = false;
        *why = "check " + std::to_string(i + 1) + " (" + kXwinShapes[(*checks)[i].kind].name + ") measured " + values->back();
    }
    return all;
}
