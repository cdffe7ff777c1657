// Word splitting: the program's one definition of the words of a sentence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/word_split.h"
#include "platform/headless/headless.h"

namespace {

// Checks how a sentence is split into words, each given as a byte offset, a length and a drawn x
// position. WordSplit_Take fills an array that the caller provides, WordSplit_Count gives only the
// number, and WordSplitOne_Take finds one word by its index. This helper cuts the words out of the
// sentence by offset and length, so the tests can compare plain strings.
std::vector<std::string> WordTest_Words(const std::string& sentence) {
    WordSplitEntry entries[WORD_SPLIT_MOST];
    int count = -1;
    WordSplit_Take(nullptr, sentence.c_str(), entries, &count, "Roman24");
    std::vector<std::string> words;
    for (int i = 0; i < count; i++) words.push_back(sentence.substr(entries[i].offset, entries[i].length));
    return words;
}

using Words = std::vector<std::string>;

}  // namespace

TEST(WordSplit, MarksSeparateOrJoinByTheirNeighbours) {
    struct Case {
        const char* sentence;
        Words words;
    };
    // A mark joins when its neighbours allow it: the comma holds "1,2" together but parts "a,b",
    // and one hyphen joins "well-known" while two part "a--b". A slash stays with a word it
    // touches on either side, as in "/start", and is dropped when it stands alone.
    const Case cases[] = {
        {"Don't stop, Mr. Smith's dog!", {"Don't", "stop", "Mr", "Smith's", "dog"}},
        {"It costs $1,000.50 (about 8,000 yuan).", {"It", "costs", "$1,000.50", "about", "8,000", "yuan"}},
        {"a well-known - fact", {"a", "well-known", "fact"}},
        {"y'all'd go", {"y'all'd", "go"}},
        {"a--b", {"a", "b"}},
        {"and/or this / that", {"and/or", "this", "that"}},
        {"/start end/", {"/start", "end/"}},
        {"say \"yes\"; [no]: maybe?", {"say", "yes", "no", "maybe"}},
        {"R&D and a & b", {"R&D", "and", "a", "b"}},
        {"1,2 a,b", {"1,2", "a", "b"}},
        {"ab中 cd", {"ab中", "cd"}},
        {"   lead  and  trail   ", {"lead", "and", "trail"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.words, WordTest_Words(c.sentence)) << c.sentence;
}

TEST(WordSplit, PositionsCountTheMarksAsDrawn) {
    WordSplitEntry entries[WORD_SPLIT_MOST];
    int count = 0;
    const char sentence[] = "Hi, you";
    ASSERT_EQ(1, WordSplit_Take(nullptr, sentence, entries, &count, "Roman24"));
    ASSERT_EQ(2, count);
    EXPECT_EQ(0u, entries[0].x);
    EXPECT_EQ(4u, entries[1].offset);
    EXPECT_EQ(3u, entries[1].length);
    // Roman24: "H" 15, "i" 6, "," 5, a blank 5.
    EXPECT_EQ(31u, entries[1].x);
    // The splitter must leave the caller's text as it was.
    EXPECT_STREQ("Hi, you", sentence);
    ASSERT_EQ(1, WordSplit_Take(nullptr, "ab中 cd", entries, &count, "Roman24"));
    EXPECT_EQ(24u, entries[1].x);  // "a" 9, "b" 10, the Chinese bytes 0, a blank 5
}

TEST(WordSplit, OnlyTheFirstHundredWordsAreTaken) {
    std::string sentence;
    for (int i = 0; i < 120; i++) sentence += "ab ";
    WordSplitEntry entries[WORD_SPLIT_MOST];
    int count = 0;
    EXPECT_EQ(1, WordSplit_Take(nullptr, sentence.c_str(), entries, &count, "Roman24"));
    EXPECT_EQ(100, count);
    // Each word takes 3 bytes with its blank, so the hundredth, at index 99, starts at 99 * 3 =
    // 297.
    EXPECT_EQ(297u, entries[99].offset);
}

TEST(WordSplit, OverLongSentencesAndWordsAreCutToTheSentenceField) {
    WordSplitEntry entries[WORD_SPLIT_MOST];
    int count = 0;
    std::string sentence;
    for (int i = 0; i < 100; i++) sentence += "word ";
    sentence += std::string(500, 'x');  // 1,000 bytes
    EXPECT_EQ(1, WordSplit_Take(nullptr, sentence.c_str(), entries, &count, "Roman24"));
    // The sentence is cut to 300 bytes before the words are counted: 300 / 5 bytes for "word " is
    // 60, and the long run of x is never reached.
    EXPECT_EQ(60, count);
    EXPECT_EQ(1, WordSplit_Take(nullptr, std::string(500, 'w').c_str(), entries, &count, "Roman24"));
    ASSERT_EQ(1, count);
    // A single word is cut at the same 300 bytes and is still taken as a word.
    EXPECT_EQ(300u, entries[0].length);
}

TEST(WordSplit, MarksAloneHoldNoWord) {
    PlatHeadless_Reset();
    WordSplitEntry entries[WORD_SPLIT_MOST];
    // Starts at 7 to show that the count is written even when the call returns 0.
    int count = 7;
    EXPECT_EQ(0, WordSplit_Take(nullptr, "?!", entries, &count, "Roman24"));
    EXPECT_EQ(0, count);
    // Counting succeeds with an answer of 0, whereas taking words returns 0 when there are none.
    // Callers cannot read the two results alike.
    EXPECT_EQ(1, WordSplit_Count("?!", &count));
    EXPECT_EQ(0, count);
    int offset = 9, length = 9;
    EXPECT_EQ(0, WordSplitOne_Take("?!", 0, &offset, &length));
    // A failed lookup clears both outputs, so the 9s do not survive.
    EXPECT_EQ(0, offset);
    EXPECT_EQ(0, length);
    EXPECT_EQ(1, WordSplit_Count("", &count));
    EXPECT_EQ(0, count);
}

TEST(WordSplit, OneWordByItsNumber) {
    PlatHeadless_Reset();
    int count = 0, offset = 0, length = 0;
    EXPECT_EQ(1, WordSplit_Count("Don't stop, Mr. Smith's dog!", &count));
    EXPECT_EQ(5, count);
    // Words are numbered from 0, so 3 is "Smith's". It starts at byte 16, after "Don't stop, Mr.
    // ", and its 7 bytes include the apostrophe.
    EXPECT_EQ(1, WordSplitOne_Take("Don't stop, Mr. Smith's dog!", 3, &offset, &length));
    EXPECT_EQ(16, offset);
    EXPECT_EQ(7, length);
    // Two words have the indexes 0 and 1, so 2 is the first one past the end; negative and far
    // larger numbers are refused the same way.
    EXPECT_EQ(0, WordSplitOne_Take("Don't stop", 2, &offset, &length));
    EXPECT_EQ(0, WordSplitOne_Take("Don't stop", -1, &offset, &length));
    EXPECT_EQ(0, WordSplitOne_Take("Don't stop", 100, &offset, &length));
}
