// Width cut, bracket balance and phonetic clean-up of texts.
#include "core/ui/text_util.h"

#include <cstring>

#include "core/ui/dupe_font.h"
#include "core/meet_text.h"
#include "core/text.h"

char* TextWordWidth_Cut(char* text, int width, const char* fontName, HDC dc) {
    TextTailBlank_Cut(text);
    while (text[0] != 0 && DupeFontText_Width(dc, text, fontName) > width) {
        TextTailBlank_Cut(text);
        char* blank = strrchr(text, ' ');
        if (blank != nullptr) blank[1] = 0;
        else text[0] = 0;
    }
    return text;
}

char* TextLineWidth_Cut(char* text, int width, const char* fontName, HDC dc) {
    TextTailBlank_Cut(text);
    char first = text[0];
    if (first == 0 || TextWordWidth_Cut(text, width, fontName, dc)[0] != 0) return text;
    // The word cut emptied the text only by writing a zero at its start:
    // the rest of the word is still in place behind it.
    text[0] = first;
    DupeFontText_Cut(text, width, dc, fontName);
    if (text[0] == 0) {
        text[0] = first;
        text[1] = 0;
    }
    return text;
}

static int TextChar_Count(const char* text, char c) {
    int n = 0;
    for (const char* at = text; *at != 0; at++) n += *at == c;
    return n;
}

int TextBracketPair_Test(const char* text) {
    static const char kPairs[][2] = {{'(', ')'}, {'[', ']'}, {'<', '>'}, {'{', '}'}};
    for (const auto& pair : kPairs)
        if (TextChar_Count(text, pair[0]) != TextChar_Count(text, pair[1])) return 0;
    return TextChar_Count(text, '"') % 2 == 0;
}

char* TextMeetOnly_Keep(char* text) {
    char* to = text;
    for (const char* from = text; *from != 0; from++) {
        char one[2] = {*from, 0};
        if (MeetCharIs_Valid(one)) *to++ = *from;
    }
    *to = 0;
    return text;
}
