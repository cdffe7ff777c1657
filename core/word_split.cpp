// Word splitting of English sentences.
#include "core/word_split.h"

#include <cstring>

#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/text.h"
#include "platform/win.h"

// Splits a sentence into words, giving each its byte offset, length and pixel position.
// WordSplit_Take keeps one copy as given and turns separators into blanks in another; each mark is
// replaced by one blank, so offsets found in the blanked copy also fit the original, from which
// widths are measured. WordSplit_Count and WordSplitOne_Take run the same split on a screen device
// context and use only the count or one entry. The character test here decides which neighbours
// keep a hyphen, apostrophe, ampersand or full stop inside a word.
int WordChar_Test(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '$';
}

static int WordDigit_Test(char c) { return c >= '0' && c <= '9'; }

char* WordSplitMark_Blank(char* text) {
    // The length stays valid through all passes, as no byte is added or removed. In the first pass
    // "it's" keeps its apostrophe and "dogs'" loses it.
    int n = (int)strlen(text);
    // Each pass sees the text as the passes before it left it, and a mark
    // sees its neighbours as they stand at that moment.
    for (int i = 0; i < n; i++)
        if (strchr("-'&.", text[i]) != nullptr &&
            !(i > 0 && i < n - 1 && WordChar_Test((unsigned char)text[i - 1]) && WordChar_Test((unsigned char)text[i + 1])))
            text[i] = ' ';
    // A comma survives only between digits, so "1,000" stays one word and "red,blue" becomes two.
    for (int i = 0; i < n; i++)
        if (text[i] == ',' && !(i > 0 && i < n - 1 && WordDigit_Test(text[i - 1]) && WordDigit_Test(text[i + 1])))
            text[i] = ' ';
    // A slash standing alone is dropped, while "and/or" remains one word.
    for (int i = 1; i < n - 1; i++)
        if (text[i] == '/' && text[i - 1] == ' ' && text[i + 1] == ' ') text[i] = ' ';
    for (int i = 0; i < n; i++)
        if (strchr(":;?!()[]\"", text[i]) != nullptr) text[i] = ' ';
    return text;
}

// The width of the sentence's bytes from..from + n - 1 in the font.
static int WordPiece_Width(HDC dc, const char* sentence, int from, int n, const char* fontName) {
    // The copy is needed because the width routine takes a zero-terminated text. Callers must keep
    // n within WORD_SENTENCE_MOST.
    char piece[WORD_SENTENCE_MOST + 1];
    memcpy(piece, sentence + from, (size_t)n);
    piece[n] = 0;
    return DupeFontText_Width(dc, piece, fontName);
}

int WordSplit_Take(HDC dc, const char* sentence, WordSplitEntry* entries, int* count, const char* fontName) {
    *count = 0;
    char original[WORD_SENTENCE_MOST + 1], marked[WORD_SENTENCE_MOST + 1];
    // A longer sentence is clipped here, so both copies fit and words beyond the limit are not
    // reported.
    size_t n = strnlen(sentence, WORD_SENTENCE_MOST);
    memcpy(original, sentence, n);
    original[n] = 0;
    memcpy(marked, original, n + 1);
    // Without the cut a closing mark would yield an empty last word: "Go!" becomes "Go " and the
    // loop would find nothing after the blank.
    TextTailBlank_Cut(WordSplitMark_Blank(marked));
    int length = (int)strlen(marked);
    int c = 0, x = 0, k = 0;
    while (c < length && k < WORD_SPLIT_MOST) {
        // The separators before the word are measured as the sentence has
        // them: the marks, not the blanks they became.
        int start = c;
        while (c < length && marked[c] == ' ') c++;
        if (c > start) x += WordPiece_Width(dc, original, start, c - start, fontName);
        int end = c;
        while (end < length && marked[end] != ' ') end++;
        // In "Hi, Tom" the second word gets offset 4 and length 3, and its x is the width of "Hi"
        // plus that of ", ".
        entries[k].offset = (uint32_t)c;
        entries[k].length = (uint32_t)(end - c);
        entries[k].x = (uint32_t)x;
        x += WordPiece_Width(dc, original, c, end - c, fontName);
        k++;
        c = end;
    }
    *count = k;
    return k > 0;
}

int WordSplit_Count(const char* sentence, int* count) {
    WordSplitEntry entries[WORD_SPLIT_MOST];
    HDC dc = GetDC(nullptr);
    WordSplit_Take(dc, sentence, entries, count, "Roman24");
    ReleaseDC(nullptr, dc);
    return 1;
}

int WordSplitOne_Take(const char* sentence, int n, int* offset, int* length) {
    *offset = *length = 0;
    // The index counts from 0. One that can never be filled is refused before any device context
    // is taken, and both outputs stay 0 on failure.
    int ok = n >= 0 && n < WORD_SPLIT_MOST;
    if (ok) {
        WordSplitEntry entries[WORD_SPLIT_MOST];
        int count = 0;
        HDC dc = GetDC(nullptr);
        WordSplit_Take(dc, sentence, entries, &count, "Roman24");
        ReleaseDC(nullptr, dc);
        ok = n < count;
        if (ok) {
            *offset = (int)entries[n].offset;
            *length = (int)entries[n].length;
        }
    }
    return FuncFail_Flag(ok, "WordSplitOne_Take");
}
