// Cutting to a width word by word, the bracket balance and the phonetic
// clean-up.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/ui/dupe_font.h"
#include "core/ui/text_util.h"

// Checks the text helpers that fit a line to a pixel width or filter its characters. Both cutters
// get a writable buffer and measure with a named bitmap font; the word cutter drops a word that
// does not fit, while the line cutter falls back to splitting it. The bracket check and the
// phonetic filter need no font.
TEST(TextUtil, WordWidthCutKeepsWholeWords) {
    struct Case {
        const char* text;
        int width;
        const char* cut;
    };
    // Roman17T: "Hello" 31, a blank 4, "world" 33.
    const Case cases[] = {
        {"Hello world", 68, "Hello world"},
        {"Hello world", 67, "Hello "},
        {"Hello world   ", 68, "Hello world"},
        {"Hello world", 30, ""},
        {"Hello", 20, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        char text[64];
        snprintf(text, sizeof text, "%s", c.text);
        EXPECT_STREQ(c.cut, TextWordWidth_Cut(text, c.width, "Roman17T", nullptr)) << c.text << " " << c.width;
    }
    char text[] = "Hello world";
    // An unknown font gives every text the width 0, so nothing is cut.
    EXPECT_STREQ("Hello world", TextWordWidth_Cut(text, 10, "NoSuchFont", nullptr));  // measures 0
}

TEST(TextUtil, LineCutSplitsOnlyAWordWiderThanTheLine) {
    struct Case {
        const char* text;
        int width;
        const char* cut;
    };
    // Roman17T: "Hello" 31, a blank 4, "world" 33.
    const int hel = DupeFontText_Width(nullptr, "Hel", "Roman17T");
    const Case cases[] = {
        {"Hello world", 67, "Hello "},  // words stay whole while one fits
        {"Hello world", 30, "Hell"},
        {"Hello world", hel, "Hel"},
        {"Hello world", 1, "H"},         // at least one character a line
        {"Hello   ", hel, "Hel"},
        {"", 5, ""},
    };
    for (const Case& c : cases) {
        char text[64];
        snprintf(text, sizeof text, "%s", c.text);
        EXPECT_STREQ(c.cut, TextLineWidth_Cut(text, c.width, "Roman17T", nullptr)) << c.text << " " << c.width;
    }
}

TEST(TextUtil, BracketPairsAreCountedNotMatched) {
    struct Case {
        const char* text;
        int balanced;
    };
    // Only the numbers matter, for each kind by itself: ")(" passes with one of each, "<]" fails,
    // and three quotes fail as an odd number.
    const Case cases[] = {{"<]", 0}, {"\"a\" \"", 0}, {")(", 1}, {"[a](b){c}<d>\"e\"", 1}, {"", 1}, {"((a)", 0}};
    for (const Case& c : cases) EXPECT_EQ(c.balanced, TextBracketPair_Test(c.text)) << c.text;
}

TEST(TextUtil, PhoneticKeepRemovesWhatThePhoneticKeysLack) {
    char text[] = "[ab c/]x中e:";
    // Letters can go as well as marks: c and x are dropped, while the blank and the colon stay.
    EXPECT_STREQ("ab e:", TextMeetOnly_Keep(text));
}
