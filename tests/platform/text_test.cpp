// Text at the boundary: GBK out to UTF-8, UTF-8 in to GB2312 with what has
// no GB2312 form dropped. Literals here are GBK; UTF-8 is written as bytes.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "platform/win_text.h"

TEST(TextOut, GbkBecomesUtf8) {
    struct Case {
        std::string gbk;
        std::string utf8;
    } cases[] = {
        {"", ""},
        {"Abc 1.", "Abc 1."},
        {"中文", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"\xD5\x5C", "\xE8\xAA\xA0"},       // 誠: GBK beyond GB2312, second byte "\"
        {"a\xFF" "b", "a?b"},               // a byte that is no GBK
        {"ab\xD6", "ab?"},                  // a character cut in half at the end
    };
    for (const Case& c : cases) EXPECT_EQ(PlatGbk_ToUtf8(c.gbk), c.utf8) << c.gbk;
}

TEST(TextOut, ExactConversionRefusesWhatIsLost) {
    std::string utf8 = "stale";
    EXPECT_TRUE(PlatGbkExact_ToUtf8("课表", &utf8));
    EXPECT_EQ(utf8, "\xE8\xAF\xBE\xE8\xA1\xA8");
    EXPECT_FALSE(PlatGbkExact_ToUtf8("a\xFF", &utf8));
    EXPECT_EQ(utf8, "");
    EXPECT_FALSE(PlatGbkExact_ToUtf8("ab\xD6", &utf8));
}

TEST(TextIn, Utf8BecomesGb2312AndDropsTheRest) {
    struct Case {
        std::string utf8;
        std::string gb;
        bool lost;
    } cases[] = {
        {"", "", false},
        {"Tab\tline\r\n", "Tab\tline\r\n", false},
        {"\xE4\xB8\xAD\xE6\x96\x87", "中文", false},
        {"a\xE8\xAA\xA0" "b", "ab", true},          // 誠 has a GBK form only
        {"\xF0\x9F\x98\x80!", "!", true},           // an emoji
        {"\xE2\x82\xAC", "", true},                 // the euro sign
        {"x\xC3(y", "x(y", true},                   // a broken sequence loses only itself
        {"\xE4\xB8", "", true},                     // cut off at the end
        {"\xEF\xBC\xA1", "\xA3\xC1", false},        // full-width A, row 3 of GB2312
        // The two places where GBK's table and GB2312's differ: both come in.
        {"\xC2\xB7\xE3\x83\xBB", "\xA1\xA4\xA1\xA4", false},  // middle dots
        {"\xE2\x80\x94\xE2\x80\x95", "\xA1\xAA\xA1\xAA", false},  // dashes
        {"\xE2\x85\xB0", "", true},              // small roman one: a GBK addition at A2A1
    };
    for (const Case& c : cases) {
        bool lost = !c.lost;
        EXPECT_EQ(PlatUtf8_ToGb(c.utf8, &lost), c.gb) << c.utf8;
        EXPECT_EQ(lost, c.lost) << c.utf8;
    }
}

// The host's own GB2312 table, to tell its characters from GBK's additions.
static bool TextGb2312_Decode(const std::string& gb, std::string* utf8) {
    iconv_t cd = iconv_open("UTF-8", "GB2312");
    char in[2] = {gb[0], gb[1]}, out[8];
    char *src = in, *dst = out;
    size_t srcLeft = 2, dstLeft = sizeof out;
    bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != (size_t)-1;
    iconv_close(cd);
    utf8->assign(out, dst - out);
    return ok;
}

// Every GB2312 character goes out and comes back as the same two bytes
// (through either table's reading of it); GBK's additions in the same rows
// have no GB2312 form and come back lost.
TEST(TextRoundTrip, EveryGb2312CharacterSurvives) {
    int characters = 0;
    for (int lead = 0xA1; lead <= 0xF7; lead++) {
        for (int trail = 0xA1; trail <= 0xFE; trail++) {
            std::string gbk = {(char)lead, (char)trail};
            std::string utf8, expected;
            if (!PlatGbkExact_ToUtf8(gbk, &utf8)) continue;  // an unassigned place
            bool inGb2312 = TextGb2312_Decode(gbk, &expected);
            // GB2312's own reading of the place comes in as the same bytes.
            if (inGb2312) {
                ASSERT_EQ(PlatUtf8_ToGb(expected), gbk) << lead << " " << trail;
            }
            bool lost = false;
            ASSERT_EQ(PlatUtf8_ToGb(utf8, &lost), inGb2312 ? gbk : std::string()) << lead << " " << trail;
            ASSERT_EQ(lost, !inGb2312);
            characters += inGb2312;
        }
    }
    EXPECT_EQ(characters, 7445);
}

TEST(TextUtf8, CharacterLength) {
    struct Case {
        std::string text;
        size_t length;
    } cases[] = {{"a", 1}, {"\xC3\xA9", 2}, {"\xE4\xB8\xAD", 3}, {"\xF0\x9F\x98\x80", 4},
                 {"\xE4\xB8", 2}, {"\xE4" "a", 1}, {"\x80", 1}, {"\xFF\x80", 1}};
    for (const Case& c : cases) EXPECT_EQ(PlatUtf8Char_Len(c.text.data(), c.text.size()), c.length) << c.text;
}
