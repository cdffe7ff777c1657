// The catalogue's lesson file names: which volumes name libraries, each
// naming rule at its edges, and the catalogue entries beside them.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "tools/release/gnaw_gust.h"

namespace {

// Asks the catalogue for a lesson's file name and returns it, or an empty string where there is
// none; the tests check those names over whole ranges of volumes and lessons. The buffer starts as
// "x", so a refusal has to clear it, and the result must be 1 exactly when a name was written.
// CataloguedVolumes gives the volumes expected to have names, against which both the names and the
// catalogue entries are checked.
std::string Gust(int volume, int lesson) {
    char name[GNAW_GUST_NAME_SIZE] = "x";
    int result = GnawOpusGustFile_Take(volume, lesson, name);
    EXPECT_EQ(result, name[0] != 0) << volume << " " << lesson;
    return name;
}

std::set<int> CataloguedVolumes() {
    std::set<int> volumes;
    // Both ends of a range belong to it, so add(301, 301) enters a single volume.
    auto add = [&](int from, int to) {
        for (int v = from; v <= to; v++) volumes.insert(v);
    };
    add(1, 31), add(301, 301), add(501, 504), add(505, 508), add(509, 518), add(521, 536), add(538, 551);
    add(558, 589), add(593, 593), add(595, 597), add(601, 605), add(607, 608), add(613, 617), add(701, 704);
    add(799, 799), add(888, 888), add(900, 900);
    return volumes;
}

}  // namespace

TEST(GustTest, ExactlyTheCataloguedVolumesNameTheirLessons) {
    std::set<int> named;
    // Lesson 1 alone decides whether a volume counts as named. The range runs past both ends of
    // the catalogue, from -1 to 1000.
    for (int volume = -1; volume <= 1000; volume++)
        if (!Gust(volume, 1).empty()) named.insert(volume);
    EXPECT_EQ(named.size(), 135u);
    EXPECT_EQ(named, CataloguedVolumes());
    // These are the neighbours of 537, which has no names.
    for (int volume : {536, 538}) EXPECT_NE(Gust(volume, 1), "") << volume;
    // The demo course is the program's own and is not catalogued here.
    for (int volume : {0, 32, 101, 300, 537, 552, 1000}) EXPECT_EQ(Gust(volume, 1), "") << volume;
}

TEST(GustTest, EveryNameFitsTheFileSearchAndEndsInVub) {
    for (int volume : CataloguedVolumes())
        for (int lesson = 1; lesson <= 99; lesson++) {
            std::string name = Gust(volume, lesson);
            // Some volumes have fewer than 99 lessons, and their names run out early.
            if (name.empty()) continue;
            // Twelve characters are an 8.3 name: eight, the dot and three.
            EXPECT_LE(name.size(), 12u) << name;
            EXPECT_EQ(name.substr(name.size() - 4), ".vub") << name;
            EXPECT_EQ(name.find(' '), std::string::npos) << name;
        }
}

TEST(GustTest, EachRuleNumbersItsLessons) {
    // Volume 12 pads to two digits and 603 to three. Volume 509 counts from zero, so lesson 12
    // ends in 11. Volume 538 starts again after lesson 15, so lesson 40 ends in 40 - 15 = 25.
    struct Case {
        int volume, lesson;
        const char* tail;  // the name's end after the prefix
    } cases[] = {
        {12, 3, "03.vub"},   {12, 99, "99.vub"},  {603, 7, "007.vub"}, {605, 99, "099.vub"},
        {6, 9, "9.vub"},     {536, 10, "10.vub"}, {509, 1, "00.vub"},  {509, 12, "11.vub"},
        {538, 15, "15.vub"}, {538, 16, "01.vub"}, {538, 40, "25.vub"},
    };
    for (const Case& c : cases) {
        std::string name = Gust(c.volume, c.lesson);
        // This must stop the test on a short name, because the unsigned subtraction below would
        // wrap around.
        ASSERT_GE(name.size(), strlen(c.tail)) << c.volume << " " << c.lesson;
        EXPECT_EQ(name.substr(name.size() - strlen(c.tail)), c.tail) << c.volume << " " << c.lesson;
    }
    // The split volume's second part has a prefix of its own.
    std::string first = Gust(538, 1), second = Gust(538, 16);
    // The six characters cut off are two digits and ".vub", which leaves the prefix.
    EXPECT_NE(first.substr(0, first.size() - 6), second.substr(0, second.size() - 6));
    EXPECT_EQ(Gust(538, 1).substr(first.size() - 6), "01.vub");
    EXPECT_NE(Gust(538, 1), Gust(538, 16));
}

TEST(GustTest, AFixedListEndsWithItsLastName) {
    struct Case {
        int volume, length;
    } cases[] = {{8, 30}, {502, 16}, {900, 44}};
    for (const Case& c : cases) {
        // A set drops repeated names, so a size equal to the length proves them all different.
        std::set<std::string> names;
        for (int lesson = 1; lesson <= c.length; lesson++) names.insert(Gust(c.volume, lesson));
        EXPECT_EQ(names.size(), (size_t)c.length) << c.volume;
        EXPECT_EQ(names.count(""), 0u) << c.volume;
        EXPECT_EQ(Gust(c.volume, c.length + 1), "") << c.volume;
        EXPECT_EQ(Gust(c.volume, 99), "") << c.volume;
    }
}

TEST(GustTest, SharedPairsNameTheSameFiles) {
    // The two volumes of a pair share their names, while 503 and 504 next to each other do not.
    int pairs[][2] = {{503, 507}, {504, 508}, {523, 577}, {524, 578}, {525, 579}, {526, 580}, {527, 581}};
    for (auto& pair : pairs)
        for (int lesson : {1, 9, 42}) EXPECT_EQ(Gust(pair[0], lesson), Gust(pair[1], lesson)) << pair[0];
    EXPECT_NE(Gust(503, 1), Gust(504, 1));
    EXPECT_EQ(Gust(12, 0), "");
}

TEST(GustTest, CatalogueEntriesHoldTheStampingTexts) {
    for (int volume : CataloguedVolumes()) {
        const GnawOpusInfo* info = GnawOpusInfo_Find(volume);
        ASSERT_NE(info, nullptr) << volume;
        // The kind follows from the number: S up to 301, X for 900 and N for the others.
        char kind = volume <= 301 ? 'S' : volume == 900 ? 'X' : 'N';
        EXPECT_EQ(info->kind, kind) << volume;
        EXPECT_EQ(strlen(info->shortName), 4u) << volume;
        EXPECT_GE(info->lessons, 3) << volume;
        EXPECT_LE(info->lessons, 100) << volume;
        // Only volumes 505 to 508 carry the two voice names; elsewhere they are empty strings, not
        // null.
        bool voices = volume >= 505 && volume <= 508;
        EXPECT_EQ(strlen(info->voice1Name), voices ? 4u : 0u) << volume;
        EXPECT_EQ(strlen(info->voice2Name), voices ? 4u : 0u) << volume;
        EXPECT_EQ(info->readers1 != nullptr, volume <= 2) << volume;
        // The limits are in bytes, as strlen counts them, so Chinese text reaches them with fewer
        // characters.
        for (const char* text : {info->category, info->reader2, info->publisher, info->chiefEditor, info->producer})
            EXPECT_LE(strlen(text), 30u) << volume;
        EXPECT_LE(strlen(info->rights), 20u) << volume;
    }
    EXPECT_EQ(GnawOpusInfo_Find(1)->lessons, 20);
    EXPECT_EQ(GnawOpusInfo_Find(2)->lessons, 26);
    EXPECT_EQ(GnawOpusInfo_Find(101), nullptr);
}
