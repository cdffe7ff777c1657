// Clean-up of sentences, translations and meanings before they are stored.
#include "core/text_tidy.h"

#include <cstring>

#include "core/text.h"

// A full-width character and the ASCII byte that takes its place.
struct TextWideMark {
    const char* wide;
    char ascii;
};

static const TextWideMark kTextMarks[] = {
    {"，", ','}, {"。", '.'}, {"：", ':'}, {"；", ';'}, {"？", '?'}, {"！", '!'},
    {"（", '('}, {"）", ')'}, {"“", '"'}, {"”", '"'}, {"‘", '\''}, {"’", '\''},
};
static const TextWideMark kTextPoint[] = {{"．", '.'}};

static int TextByte_High(char c) { return (unsigned char)c >= 0xA1; }

// Turns the listed double-byte characters into their ASCII bytes, walking
// the text character by character so that the second byte of one character
// and the first of the next are never taken for a mark.
static char* TextWide_Turn(char* text, const TextWideMark* marks, size_t count) {
    char* to = text;
    for (const char* from = text; *from != 0;) {
        if (TextByte_High(from[0]) && TextByte_High(from[1])) {
            char ascii = 0;
            for (size_t k = 0; k < count && ascii == 0; k++)
                if (from[0] == marks[k].wide[0] && from[1] == marks[k].wide[1]) ascii = marks[k].ascii;
            if (ascii != 0) {
                *to++ = ascii;
            } else {
                *to++ = from[0];
                *to++ = from[1];
            }
            from += 2;
        } else {
            *to++ = *from++;
        }
    }
    *to = 0;
    return text;
}

// Each CR LF pair, with the blanks before it, becomes joint (a blank or nothing).
static char* TextEnter_Join(char* text, const char* joint) {
    char* to = text;
    for (const char* from = text; *from != 0;) {
        if (from[0] == '\r' && from[1] == '\n') {
            while (to > text && to[-1] == ' ') to--;
            for (const char* j = joint; *j != 0; j++) *to++ = *j;
            from += 2;
        } else {
            *to++ = *from++;
        }
    }
    *to = 0;
    return text;
}

char* TextEnterToBlank_Join(char* text) { return TextEnter_Join(text, " "); }

char* TextEnterJoin_Tidy(char* text) {
    TextEnter_Join(text, "");
    for (char* at = text; *at != 0; at++)
        if ((unsigned char)*at < 32) *at = ' ';
    return TextHeadBlank_Cut(TextTailBlank_Cut(text));
}

char* TextBlank_Delete(char* text) {
    char* to = text;
    for (const char* from = text; *from != 0; from++)
        if (*from != ' ') *to++ = *from;
    *to = 0;
    return text;
}

char* TextMarkAscii_Turn(char* text) {
    TextWide_Turn(text, kTextMarks, sizeof kTextMarks / sizeof kTextMarks[0]);
    for (char* at = text; *at != 0; at++)
        if ((unsigned char)*at < 32 || (unsigned char)*at > 160) *at = ' ';
    return TextTwinBlank_Fold(text);
}

// The first two points that stand alone after a character other than a
// point, or null.
static char* TextPointPair_Find(char* text) {
    for (char* at = text + 1; at[0] != 0; at++)
        if (at[0] == '.' && at[1] == '.' && at[-1] != '.' && at[2] != '.') return at;
    return nullptr;
}

char* TextDots_Tidy(char* text, size_t size) {
    if (text[0] == 0) return text;
    for (char* pair = TextPointPair_Find(text); pair != nullptr; pair = TextPointPair_Find(text)) {
        if (strlen(text) + 2 > size) break;
        memmove(pair + 1, pair, strlen(pair) + 1);
    }
    TextAll_Replace(text, " ...", "...");
    TextAll_Replace(text, "... ", "...");
    return TextAll_Replace(text, "....", "...");
}

char* TextEnglLine_Tidy(char* text) { return TextMarkAscii_Turn(TextEnterToBlank_Join(text)); }

char* TextChinLine_Tidy(char* text) { return TextEnterJoin_Tidy(text); }

char* TextChinBlank_Tidy(char* text) { return TextBlank_Delete(TextEnterJoin_Tidy(text)); }

char* TextEnglDots_Tidy(char* text, size_t size) {
    TextWide_Turn(text, kTextPoint, 1);
    TextDots_Tidy(text, size);
    TextHeadBlank_Cut(TextTailBlank_Cut(text));
    return TextMarkAscii_Turn(text);
}

char* TextChinPart_Tidy(char* text) {
    TextWide_Turn(text, kTextPoint, 1);
    TextHeadBlank_Cut(TextTailBlank_Cut(text));
    TextAll_Replace(text, "adj.", "a.");
    TextAll_Replace(text, "adv.", "ad.");
    return TextTwinBlank_Fold(text);
}
