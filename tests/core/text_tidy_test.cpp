// The clean-up of sentences, translations and meanings before they are stored.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/text_tidy.h"

namespace {

// The routines edit the text in place and return a pointer to the result, which lets one table
// drive them all.
typedef char* (*TidyFunc)(char*);

struct TidyCase {
    const char* what;
    TidyFunc tidy;
    const char* text;
    const char* expected;
};

}  // namespace

TEST(TextTidy, EachCleanUpGivesTheStoredForm) {
    // The literal "\tab\x01" "c " is split because a hex escape would otherwise take the c as
    // another digit. In GBK, 啊 is B0 A1 and Ａ is A3 C1, so the middle bytes A1 A3 would read as
    // the mark 。 to a scan that did not step by whole characters; the expected result is empty.
    const TidyCase cases[] = {
        {"a line break becomes one blank", TextEnterToBlank_Join, "line one  \r\nline two", "line one line two"},
        {"a line break joins directly", TextEnterJoin_Tidy, "line one  \r\nline two", "line oneline two"},
        {"control bytes become blanks, ends trimmed", TextEnterJoin_Tidy, "\tab\x01" "c ", "ab c"},
        {"blanks go", TextBlank_Delete, " a b  c ", "abc"},
        {"full-width marks become ASCII", TextMarkAscii_Turn, "Don't（stop）！Yes，no：ok；why？", "Don't(stop)!Yes,no:ok;why?"},
        {"quotation marks", TextMarkAscii_Turn, "“Hi” he said ‘so’", "\"Hi\" he said 'so'"},
        {"Chinese leaves its marks only", TextMarkAscii_Turn, "你好，世界。", ", ."},
        {"a mark across two characters is no mark", TextMarkAscii_Turn, "啊Ａ", ""},
        {"an English sentence", TextEnglLine_Tidy, "Hello，\r\nworld！", "Hello, world!"},
        {"a translation", TextChinLine_Tidy, "你好 \r\n世界 ", "你好世界"},
        {"a translation without blanks", TextChinBlank_Tidy, "你 好 \r\n 世界", "你好世界"},
        {"a meaning", TextChinPart_Tidy, " adj.  美丽的．  adv. 很 ", "a. 美丽的. ad. 很"},
    };
    for (const TidyCase& c : cases) {
        // The literals cannot be changed, so each case works on its own copy.
        char text[128];
        snprintf(text, sizeof text, "%s", c.text);
        EXPECT_STREQ(c.expected, c.tidy(text)) << c.what;
    }
}

// Two dots grow to three and four shrink to three, with blanks around a run of three removed. Dots
// at the start of the text, a single dot and dots with blanks between them stay as they are.
TEST(TextTidy, DotsAreTidiedToThreePoints) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Wait.. for it", "Wait...for it"}, {". . .", ". . ."},      {"Go....", "Go..."},
        {"Go ... on", "Go...on"},           {"..start", "..start"}, {"a..b..c", "a...b...c"},
        {"end.", "end."},                   {"", ""},
    };
    for (const Case& c : cases) {
        char text[64];
        snprintf(text, sizeof text, "%s", c.text);
        EXPECT_STREQ(c.expected, TextDots_Tidy(text, sizeof text)) << c.text;
    }
}

TEST(TextTidy, DotsNeverGrowPastTheBuffer) {
    // "ab..cd" takes 7 bytes with its end, and the added dot needs an eighth. The array of 8 has
    // room; the array of 7 does not, so its text stays unchanged.
    char fits[8] = "ab..cd";
    EXPECT_STREQ("ab...cd", TextDots_Tidy(fits, sizeof fits));
    char full[7] = "ab..cd";
    EXPECT_STREQ("ab..cd", TextDots_Tidy(full, sizeof full));
    std::string many;
    for (int i = 0; i < 200; i++) many += "a..";
    char big[401];
    // The 600 bytes of "a.." are cut to 400, which fills the buffer up to its terminator, so no
    // pair of dots can grow.
    snprintf(big, sizeof big, "%s", many.c_str());
    TextDots_Tidy(big, sizeof big);
    EXPECT_EQ(400u, std::string(big).size());
}

TEST(TextTidy, EnglishDotsTakeTheFullWidthPointToo) {
    char text[32] = "  Hi．．  ";
    // The full-width points first become two ASCII dots, which then grow to three, and the outer
    // blanks go.
    EXPECT_STREQ("Hi...", TextEnglDots_Tidy(text, sizeof text));
}
