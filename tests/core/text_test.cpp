// The in-place text routines and the rectangle test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/ui/draw_rect.h"
#include "core/text.h"

namespace {

struct TextCase {
    const char* in;
    int n;
    const char* out;
};

// Runs an in-place routine on a writable copy, since the routines change their argument. The
// returned pointer may lie in the local buffer, so the text is copied into the std::string before
// the buffer goes. Inputs must stay under 128 bytes with their end.
std::string Applied(char* (*routine)(char*), const char* in) {
    char buffer[128];
    strcpy(buffer, in);
    return routine(buffer);
}

std::string AppliedN(char* (*routine)(char*, int), const char* in, int n) {
    char buffer[128];
    memset(buffer, 'X', sizeof buffer);  // the routine must end the text itself
    strcpy(buffer, in);
    return routine(buffer, n);
}

// The length counts bytes, not characters: "a中文" cut to 4 keeps "a中" (3 bytes) and gets one blank,
// while cut to 3 it ends exactly on a character.
TEST(TextBlankToLen, PadsCutsAndKeepsWholeCharacters) {
    const TextCase cases[] = {
        {"abc", 5, "abc  "},
        {"abcdef", 4, "abcd"},
        {"abcd", 4, "abcd"},
        {"abc", 0, ""},
        {"", 3, "   "},
        // "中文" is four bytes: a cut after three would leave half of "文",
        // which is dropped before the padding.
        {"中文", 3, "中 "},
        {"中文", 4, "中文"},
        {"a中文", 4, "a中 "},
        {"a中文", 3, "a中"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(AppliedN(TextBlankTo_Len, c.in, c.n), c.out) << c.in << " " << c.n;
}

TEST(TextDoubleByteCut, DropsOnlyADanglingHalf) {
    std::string half = "ab中";
    half.pop_back();  // "ab" and the first byte of a character
    // Only the lone first byte goes; a text ending in a whole character, or an empty one, comes
    // back unchanged.
    EXPECT_EQ(Applied(TextDoubleByte_Cut, half.c_str()), "ab");
    EXPECT_EQ(Applied(TextDoubleByte_Cut, "ab中文"), "ab中文");
    EXPECT_EQ(Applied(TextDoubleByte_Cut, ""), "");
}

TEST(TextBlankTrim, TailHeadAndFold) {
    EXPECT_EQ(Applied(TextTailBlank_Cut, ""), "");
    EXPECT_EQ(Applied(TextTailBlank_Cut, "   "), "");
    EXPECT_EQ(Applied(TextTailBlank_Cut, " a b  "), " a b");
    EXPECT_EQ(Applied(TextTailBlank_Cut, "a\t"), "a\t");  // only the byte 32 is a blank
    EXPECT_EQ(Applied(TextHeadBlank_Cut, "  a b "), "a b ");
    EXPECT_EQ(Applied(TextHeadBlank_Cut, "   "), "");
    // Folding also trims both ends, so a text of blanks alone becomes empty and not one blank.
    EXPECT_EQ(Applied(TextTwinBlank_Fold, "  a   b  c "), "a b c");
    EXPECT_EQ(Applied(TextTwinBlank_Fold, "    "), "");
}

TEST(TextByteFill, FillsWithoutEnding) {
    char buffer[8] = "abcdefg";
    // Returns the number of bytes filled and writes no terminator, so "defg" still follows the
    // three stars.
    EXPECT_EQ(TextByte_Fill(buffer, '*', 3), 3);
    EXPECT_STREQ(buffer, "***defg");
}

TEST(TextAllReplace, ReplacesEveryOccurrence) {
    char buffer[64] = "go-to-school-to-home";
    EXPECT_STREQ(TextAll_Replace(buffer, "-to-", " "), "go school home");
    strcpy(buffer, "adj. n. adj.");
    EXPECT_STREQ(TextAll_Replace(buffer, "adj.", "a."), "a. n. a.");
    // The dots are matched as plain text from left to right, and the buffer is reused, so each
    // case starts with a fresh strcpy.
    strcpy(buffer, "a...b");
    EXPECT_STREQ(TextAll_Replace(buffer, "...", " "), "a b");
    // A replacement that holds the searched text would never end: refused.
    strcpy(buffer, "ab");
    EXPECT_STREQ(TextAll_Replace(buffer, "a", "aa"), "ab");
    // An empty search text matches nowhere useful and must leave the buffer as it is.
    EXPECT_STREQ(TextAll_Replace(buffer, "", "x"), "ab");
}

TEST(TextEnter, FindAndDelete) {
    int position = -1;
    // Without a line break the result is 0 and the position is the length of the text, 2 for "ab".
    EXPECT_EQ(TextEnter_Find("ab", &position), 0);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(TextEnter_Find("a\r\n", &position), 1);
    EXPECT_EQ(position, 1);
    // A lone CR or a lone LF is no line break; only the pair counts, so the position is again the
    // length, 5.
    EXPECT_EQ(TextEnter_Find("a\rb\nc", &position), 0);
    EXPECT_EQ(position, 5);
    EXPECT_EQ(TextEnter_Find("", &position), 0);
    EXPECT_EQ(position, 0);

    // Repeated breaks shrink to one. A line holding just a blank counts as empty and goes too, and
    // one break at the very end is kept.
    EXPECT_EQ(Applied(TextEnter_Delete, "a\r\n\r\n\r\nb"), "a\r\nb");
    EXPECT_EQ(Applied(TextEnter_Delete, "a\r\n \r\nb\r\n\r\n"), "a\r\nb\r\n");
    EXPECT_EQ(Applied(TextEnter_Delete, "a\r\nb"), "a\r\nb");
}

TEST(TextRightAlign, KeepsTheTailOrPadsInFront) {
    EXPECT_EQ(AppliedN(TextRight_Align, "abc", 5), "  abc");
    // Too long a text loses its front, unlike TextBlankTo_Len, which cuts the end.
    EXPECT_EQ(AppliedN(TextRight_Align, "abcdef", 4), "cdef");
    EXPECT_EQ(AppliedN(TextRight_Align, "abcd", 4), "abcd");
}

// All four corners of (10, 20)-(30, 40) count as inside, so the first points outside are one pixel
// further: 9 and 31 across, 19 and 41 down.
TEST(DrawPointInRect, EdgesBelongToTheRectangle) {
    struct Point {
        int x, y, in;
    } points[] = {
        {10, 20, 1}, {30, 20, 1}, {10, 40, 1}, {30, 40, 1}, {20, 30, 1},
        {9, 30, 0},  {31, 30, 0}, {20, 19, 0}, {20, 41, 0},
    };
    for (const Point& p : points) EXPECT_EQ(DrawPointIn_Rect(10, 20, 30, 40, p.x, p.y), p.in) << p.x << "," << p.y;
}

}  // namespace
