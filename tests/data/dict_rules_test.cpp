// The rules the data build applies to the open word data: meanings joined
// within a field's width, CMUdict pronunciations in the program's notation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/dict/dict_source.h"

namespace {

TEST(DictGenRules, MeaningsJoinWholeSensesWithinTheWidth) {
    struct Case {
        std::vector<std::string> lines;
        size_t width;
        const char* joined;
    } kCases[] = {
        {{"n.苹果，家伙"}, 40, "n.苹果，家伙"},
        {{"n.苹果，家伙", "v.做"}, 40, "n.苹果，家伙；v.做"},
        {{"n.苹果，家伙", "v.做，干活，从事"}, 22, "n.苹果，家伙；v.做"},  // the second line's first sense only
        {{"n.苹果，家伙，树"}, 12, "n.苹果，家伙"},
        {{"n.非常非常长的意思"}, 9, "n.非常非"},  // a first sense too long is cut, characters whole
        {{}, 40, ""},
    };
    for (const Case& c : kCases) {
        std::string joined = DictGenMeaning_Join(c.lines, c.width);
        EXPECT_EQ(joined, c.joined);
        EXPECT_LE(joined.size(), c.width);
    }
}

TEST(DictGenRules, ArpabetBecomesTheProgramsNotation) {
    struct Case {
        const char* arpabet;
        const char* phonetic;
    } kCases[] = {
        {"P R UW1 V", "pru:v"},           // one syllable: no stress mark
        {"K AE1 N", "k5n"},
        {"AH0 B AW1 T", "1'baut"},        // the mark before the consonant of the stressed syllable
        {"HH AE1 P IY0", "'h5pi:"},
        {"TH IH1 NG K IH0 NG", "'0i9ki9"},
        {"R EH2 K AH0 M EH1 N D", ",rek1'mend"},
        {"CH ER1 CH", "t71:t7"},
    };
    for (const Case& c : kCases) EXPECT_EQ(DictGenArpabet_Convert(c.arpabet), c.phonetic) << c.arpabet;
}

TEST(DictGenRules, PlainWordsOnly) {
    EXPECT_TRUE(DictGenPlain_Test("look after", 30));
    EXPECT_TRUE(DictGenPlain_Test("o'clock", 30));
    EXPECT_FALSE(DictGenPlain_Test("index(es)", 30));
    EXPECT_FALSE(DictGenPlain_Test("a/b", 30));
    EXPECT_FALSE(DictGenPlain_Test(" lead", 30));
    EXPECT_FALSE(DictGenPlain_Test(std::string(31, 'w'), 30));
    EXPECT_FALSE(DictGenPlain_Test("", 30));
}

}  // namespace
