// Star labels of size and speed, and the merged leftover report of the
// volumes 613 to 617.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/release/release_fixture.h"
#include "tools/release/gnaw_rest.h"
#include "tools/release/gnaw_star.h"

// The table stands on both sides of the steps. Size changes at 1, 1000, 3000 and 13000, so 2999
// still has one full star and 3000 has one and a half-step more; speed changes at 1 and 70 and is
// full from 170. Zero and negative values give ten spaces, not an empty label.
TEST(StarTest, TheHighestThresholdReachedPicksTheLabel) {
    struct Case {
        long value;
        const char *size, *speed;
    } cases[] = {
        {-5, "          ", "          "},     {0, "          ", "          "},
        {1, "☆        ", "☆        "},       {69, "☆        ", "☆        "},
        {70, "☆        ", "★        "},       {170, "☆        ", "★★★★★"},
        {999, "☆        ", "★★★★★"},         {1000, "★        ", "★★★★★"},
        {2999, "★        ", "★★★★★"},        {3000, "★☆      ", "★★★★★"},
        {12999, "★★★★☆", "★★★★★"},          {13000, "★★★★★", "★★★★★"},
        {2000000000, "★★★★★", "★★★★★"},
    };
    for (const Case& c : cases) {
        // The buffers start as "x", so a function that left its label unwritten would fail even
        // for the blank cases.
        char size[GNAW_STAR_SIZE] = "x", speed[GNAW_STAR_SIZE] = "x";
        EXPECT_EQ(GnawStarSize_Take(c.value, size), 1);
        EXPECT_EQ(GnawStarSpeed_Take(c.value, speed), 1);
        EXPECT_STREQ(size, c.size) << c.value;
        EXPECT_STREQ(speed, c.speed) << c.value;
        // Labels are padded to one width so that columns line up. A star takes two bytes: five
        // stars make 10, and one star with eight spaces makes 10 too.
        EXPECT_EQ(std::string(size).size(), 10u);
    }
    // The table jumps from 70 to 170; this checks the last value below the full label.
    char speed[GNAW_STAR_SIZE];
    GnawStarSpeed_Take(169, speed);
    EXPECT_STREQ(speed, "★★★★☆");
}

namespace {

// The merge takes no arguments: it finds the volumes' reports by their fixed names on F: and
// writes zzzATear.txt in Temp. Report therefore has to keep to that naming.
class JoinTest : public ReleaseTest {
protected:
    // A volume's leftover report as the volume tool writes it.
    void Report(int volume, const std::vector<std::string>& rows) {
        char path[64];
        snprintf(path, sizeof path, "F:\\Q%03d拆剩.txt", volume);
        std::vector<std::string> lines = {"●Orvanta" + std::to_string(volume) + "辑句库自动拆剩单词",
                                          "次数 原词                单词"};
        // The rows go between the two heading lines and the ruler line. The closing total is the
        // same text whatever rows are given.
        lines.insert(lines.end(), rows.begin(), rows.end());
        lines.push_back("                [234567890123456789][2345678901234567890123456789]");
        lines.push_back("");
        lines.push_back("共计：1词，1次，找出参考0个");
        ASSERT_TRUE(TestHostFile_Write(path, ReleaseLines(lines)));
    }
};

}  // namespace

TEST_F(JoinTest, AWordOfSeveralVolumesKeepsTheVolumeItWasFirstMetIn) {
    Report(613, {"  1 02    5  3  Quorble"});
    Report(614, {"  3 07   12  4  Zorbs", "  2 01    1  1  Quorble"});
    // The row "never" stands behind a line of slashes, so the golden text also fixes what the
    // merge does with rows after such a line.
    Report(615, {"////", "  9 01    1  1  never"});
    Report(616, {"  2 03    8  2  Zorbs"});
    // 617 is missing: the title still names it.
    ASSERT_EQ(GnawTearRestJoin_Text(), 1);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "zzzATear.txt")), ReleaseGolden_Read("zzzATear_join.txt"));
}

// A missing 613 is not treated like the missing 617 above: the rows of 614 are there, yet the
// report comes out empty. The call still returns 1 and writes the file.
TEST_F(JoinTest, WithoutTheFirstFileTheReportIsEmpty) {
    Report(614, {"  3 07   12  4  Zorbs"});
    ASSERT_EQ(GnawTearRestJoin_Text(), 1);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "zzzATear.txt")), ReleaseGolden_Read("zzzATear_join_none.txt"));
}
