// In-place text routines on zero-terminated GBK byte texts.
#include "core/text.h"

#include <cstring>

// Trims, pads, aligns, folds and replaces within the caller's own buffer, allocating nothing.
// Lengths and widths count bytes, so TextBlankTo_Len passes a shortened text through
// TextDoubleByte_Cut before it pads. Wherever a tail shifts, its zero byte moves with it, and the
// editing routines return the pointer they were given so that calls can be nested. Routines that
// lengthen a text rely on the caller for the room.
char* TextTailBlank_Cut(char* text) {
    size_t length = strlen(text);
    while (length > 0 && text[length - 1] == ' ') length--;
    text[length] = 0;
    return text;
}

char* TextHeadBlank_Cut(char* text) {
    size_t skip = 0;
    while (text[skip] == ' ') skip++;
    if (skip > 0) memmove(text, text + skip, strlen(text + skip) + 1);
    return text;
}

// Only the parity of the high bytes is known, not which one is unpaired, so bytes go from the end
// until it is even: "a" and a lone 0xD6 become "a", but 0xD6 and "a" become empty.
char* TextDoubleByte_Cut(char* text) {
    size_t length = strlen(text);
    size_t high = 0;
    for (size_t i = 0; i < length; i++)
        if ((unsigned char)text[i] >= 0xA1) high++;
    while (high % 2 == 1 && length > 0) {
        length--;
        if ((unsigned char)text[length] >= 0xA1) high--;
    }
    text[length] = 0;
    return text;
}

char* TextBlankTo_Len(char* text, int n) {
    if (n <= 0) {
        text[0] = 0;
        return text;
    }
    size_t length = strlen(text);
    if (length > (size_t)n) {
        text[n] = 0;
        TextDoubleByte_Cut(text);
        // The cut can leave fewer than n bytes, and the padding must start at the new end.
        length = strlen(text);
    }
    memset(text + length, ' ', (size_t)n - length);
    text[n] = 0;
    return text;
}

int TextByte_Fill(char* buffer, char byte, int n) {
    if (n <= 0) return 0;
    memset(buffer, byte, (size_t)n);
    return n;
}

char* TextTwinBlank_Fold(char* text) {
    TextTailBlank_Cut(text);
    TextHeadBlank_Cut(text);
    char* to = text;
    // A blank is dropped when another follows, so the last of a run stays. Reading from[1] is
    // within the text, since from[0] is not the zero byte.
    for (const char* from = text; *from; from++)
        if (!(from[0] == ' ' && from[1] == ' ')) *to++ = *from;
    *to = 0;
    return text;
}

char* TextAll_Replace(char* text, const char* searched, const char* replacement) {
    // Each search starts again at the beginning: a searched text that is empty
    // or reappears in its replacement would never end.
    if (searched[0] == 0 || strstr(replacement, searched) != nullptr) return text;
    size_t searchedLength = strlen(searched), replacementLength = strlen(replacement);
    for (char* at = strstr(text, searched); at != nullptr; at = strstr(text, searched)) {
        char* rest = at + searchedLength;
        // The tail moves first, or a longer replacement would overwrite its beginning.
        memmove(at + replacementLength, rest, strlen(rest) + 1);
        memcpy(at, replacement, replacementLength);
    }
    return text;
}

int TextEnter_Find(const char* text, int* position) {
    const char* at = strstr(text, "\r\n");
    *position = at != nullptr ? (int)(at - text) : (int)strlen(text);
    return at != nullptr;
}

// Removes count bytes at every occurrence of the pattern, from the first
// occurrence again each time, until none is left.
static void TextPattern_Close(char* text, const char* pattern, size_t skip, size_t count) {
    for (char* at = strstr(text, pattern); at != nullptr; at = strstr(text, pattern))
        memmove(at + skip, at + skip + count, strlen(at + skip + count) + 1);
}

char* TextEnter_Delete(char* text) {
    TextPattern_Close(text, "\r\n\r\n", 2, 2);
    // Keeps the first line end and removes the blank and the second one; a line of two or more
    // blanks stays.
    TextPattern_Close(text, "\r\n \r\n", 2, 3);
    return text;
}

char* TextRight_Align(char* text, int width) {
    if (width < 0) width = 0;
    size_t length = strlen(text), n = (size_t)width;
    if (length > n) {
        memmove(text, text + length - n, n + 1);
    } else if (length < n) {
        // Moved before the blanks are set, which would otherwise overwrite it: "abc" at width 5
        // becomes two blanks and "abc".
        memmove(text + n - length, text, length + 1);
        memset(text, ' ', n - length);
    }
    return text;
}
