// Meaning and phonetic text routines.
#include <gtest/gtest.h>

#include <string>

#include "core/meet_text.h"

TEST(MeetText, PhoneticCheckTakesOnlyTheKeyboardSet) {
    struct Case {
        const char* text;
        int valid;
    };
    // The empty text is valid, and one character outside the set refuses the whole text, as "ab]"
    // shows. Not every letter belongs to the set: "c" is refused.
    const Case cases[] = {{"i:", 1}, {"'", 1}, {"", 1}, {"5b1'ut", 1}, {"(a),b-d=", 1},
                          {"[", 0},  {"/", 0}, {"c", 0}, {"ab]", 0},    {"中", 0}};
    for (const Case& c : cases) EXPECT_EQ(c.valid, MeetCharIs_Valid(c.text)) << c.text;
}

TEST(MeetText, PartOfSpeechComesOffTheHeadOfAMeaning) {
    struct Case {
        const char* meaning;
        const char* part;
        const char* rest;
    };
    // A leading star and the blanks around both pieces are dropped, and no blank is needed after
    // the abbreviation. A dot alone does not make a part of speech: "etc." stays in the meaning.
    // With none found, part is empty and the call still returns 1.
    const Case cases[] = {
        {"adj. 美丽的", "adj.", "美丽的"},
        {"*n. 书", "n.", "书"},
        {"  vt.  拿 ", "vt.", "拿"},
        {"美丽的", "", "美丽的"},
        {"etc. 等等", "", "etc. 等等"},
        {"N. 书", "", "N. 书"},  // case counts
        {"interj.哎呀", "interj.", "哎呀"},
    };
    for (const Case& c : cases) {
        char part[MEET_PART_MOST + 1], rest[MEET_MEANING_MOST + 1];
        EXPECT_EQ(1, MeetPartSpeech_Take(c.meaning, part, rest));
        EXPECT_STREQ(c.part, part) << c.meaning;
        EXPECT_STREQ(c.rest, rest) << c.meaning;
    }
}

TEST(MeetText, OverLongMeaningIsCutToItsFirst71Bytes) {
    // The cut counts from the start of the whole text: "n. " takes 3 of the 71 bytes, which leaves
    // 68 for the rest.
    std::string meaning = "n. " + std::string(1000, 'x');
    char part[MEET_PART_MOST + 1], rest[MEET_MEANING_MOST + 1];
    EXPECT_EQ(1, MeetPartSpeech_Take(meaning.c_str(), part, rest));
    EXPECT_STREQ("n.", part);
    EXPECT_EQ(std::string(68, 'x'), rest);
    // A cut never leaves half of a Chinese character.
    std::string chinese = std::string(70, 'a') + "书";
    // Byte 71 would be the first half of the last character, so that half is dropped as well and
    // 70 bytes remain.
    MeetPartSpeech_Take(chinese.c_str(), part, rest);
    EXPECT_EQ(std::string(70, 'a'), rest);
}

TEST(MeetText, PlaceholdersAreNoWordsOfAPhrase) {
    struct Case {
        const char* phrase;
        int count;
    };
    // Runs of dots separate words without being counted, with or without blanks around them, while
    // "sb." counts as a word. An empty phrase gives 1, not 0.
    const Case cases[] = {
        {"", 1},          {"look", 1},          {"look after", 2},     {"look ... up", 2},
        {"look...up", 2}, {"...look after...", 2}, {"take sb. to", 3}, {"  a   b  ", 2},
    };
    for (const Case& c : cases) {
        int count = 0;
        EXPECT_EQ(1, MeetPhraseWord_Count(c.phrase, &count));
        EXPECT_EQ(c.count, count) << c.phrase;
    }
    int count = 0;
    std::string words;
    // Each word takes 3 bytes with its blank: 18 words fill 54 bytes, and byte 55 is the first
    // letter of the 19th, which counts too.
    for (int i = 0; i < 250; i++) words += "ab ";
    MeetPhraseWord_Count(words.c_str(), &count);
    EXPECT_EQ(19, count);  // the words in the first 55 bytes
}

TEST(MeetText, PunctuationBetweenChineseBecomesFullWidth) {
    struct Case {
        const char* text;
        const char* tidy;
    };
    // A comma after a Chinese character turns full-width and loses the blank behind it, but one
    // between Latin letters stays. Brackets go the other way, from full-width to plain.
    const Case cases[] = {
        {"书,本", "书，本"},       {"a,b", "a,b"},          {"书, a", "书，a"},   {"（注）", "(注)"},
        {"书 本", "书本"},         {"a...b", "a…b"},        {"书;本", "书；本"},  {"书、本", "书，本"},
        {"a,书,本", "a,书,本"},    // the first occurrence fails its condition: replacing stops
        {"n.,书", "n.&书"},
    };
    for (const Case& c : cases) {
        char text[64];
        // The text is changed in place, so each literal is copied into a buffer with room to grow:
        // a comma of one byte becomes two.
        snprintf(text, sizeof text, "%s", c.text);
        EXPECT_STREQ(c.tidy, MeetChinPunct_Tidy(text, sizeof text)) << c.text;
    }
}

TEST(MeetText, ReplacementStopsAtTheBufferSize) {
    char text[9] = "书,本,书";  // 8 bytes: one "，" more would need 10
    MeetText_Replace(text, sizeof text, ",", "，", 1, 1);
    EXPECT_STREQ("书,本,书", text);
    // Both replacements fit here: 8 bytes grow to 10, and 11 with the terminator. In the smaller
    // buffer above, the text is left as it was, with no half-done replacement.
    char room[16] = "书,本,书";
    MeetText_Replace(room, sizeof room, ",", "，", 1, 1);
    EXPECT_STREQ("书，本，书", room);
}
