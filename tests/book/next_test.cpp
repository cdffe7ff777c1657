// The next-syllabus rule and the next level's paths.
#include <gtest/gtest.h>

#include <string>

#include "core/dogs_dev_test.h"
#include "core/trace.h"
#include "tests/book/book_fixture.h"
#include "tools/book/book_next.h"

namespace {

// Checks how a list name and five mark columns decide whether a word belongs to the next level,
// what is traced for an unknown list, and where the next-level files lie. The trace hook adds its
// lines to this string.
std::string gNextTrace;
void NextTrace_Seen(int y, const char* line) { gNextTrace += std::to_string(y) + ":" + line + "\n"; }

TEST(BookNextRule, MarksDecideTheNextLevel) {
    // ok tells whether the list has a rule at all, selected whether the marks meet it. For "考研大纲"
    // the mark "-" selects a word, but "- z  " does not, because the "z" rules it out.
    struct Case {
        const char* list;
        const char* marks;
        int ok;
        int selected;
    } kCases[] = {
        {"大学较高", "     ", 1, 1}, {"大学较高", "  x  ", 1, 0}, {"大学较高", "    #", 1, 0},
        {"大学一般", "    #", 1, 1}, {"大学一般", "  x #", 1, 0}, {"大学一般", "     ", 1, 0},
        {"大学六级", "    *", 1, 1}, {"大学六级", "    #", 1, 0},
        {"考研大纲", "-    ", 1, 1}, {"考研大纲", " =   ", 1, 1}, {"考研大纲", "- z  ", 1, 0}, {"考研大纲", "/    ", 1, 0},
        {"公共二级", "    1", 1, 1}, {"公共二级", "    2", 1, 0},
        {"公共三级", "    2", 1, 1}, {"公共三级", "    1", 1, 0},
        {"公共四级", "    3", 1, 1}, {"公共四级", "    1", 1, 0}, {"公共四级", "     ", 1, 0},
        // Only the names of the table, exactly.
        {"公共四级 ", "    3", 0, 0}, {" 公共四级", "    3", 0, 0}, {"大学四级", "    *", 0, 0}, {"", "    3", 0, 0},
    };
    for (const Case& c : kCases) {
        // Seven is neither answer, so a refused list must set the value to 0 and not merely leave
        // it alone.
        int selected = 7;
        EXPECT_EQ(BookRubyWordNext_Test(c.list, c.marks, &selected), c.ok) << c.list << "|" << c.marks;
        EXPECT_EQ(selected, c.selected) << c.list << "|" << c.marks;
    }
}

TEST_F(BookTest, AListWithoutANextLevelIsTraced) {
    DogsDevFlags_TestSet(1);
    gNextTrace.clear();
    TraceTextSeen_Set(NextTrace_Seen);
    int selected = 1;
    EXPECT_EQ(BookRubyWordNext_Test("Gonggong", "    3", &selected), 0);
    EXPECT_EQ(BookRubyWordNext_Test("公共四级", "    3", &selected), 1);
    TraceTextSeen_Set(nullptr);
    // Two calls give a single line: the unknown name is traced, the known one is silent.
    EXPECT_EQ(gNextTrace, "400:n=0  str=retNext有问题！  \n");
}

TEST_F(BookTest, NextLevelFilesLieInTheBookFolder) {
    std::string path;
    EXPECT_EQ(BookNextGoalPath_Take("公共四级", &path), 1);
    EXPECT_EQ(path, "F:\\书稿\\Book\\Next\\公共四级.ngo");
    EXPECT_EQ(BookNextMakePath_Take("公共四级", &path), 1);
    EXPECT_EQ(path, "F:\\书稿\\Book\\Next\\公共四级.njk");
}

}  // namespace
