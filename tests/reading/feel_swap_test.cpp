// The chosen library replaced by another one while the reading screen is
// open: the line counts the page is laid out by are those of the library
// there, not those the screen's start read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/file/base_file.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "screens/reading/feel_page.h"
#include "tests/reading/feel_fixture.h"

namespace {

class FeelSwapTest : public FeelTest {
protected:
    // Stores the line counts of sentence n (from 1) of the library at path.
    bool Counts(const std::string& path, int n, const char* pair) {
        HANDLE file = INVALID_HANDLE_VALUE;
        DWORD offset = 0;
        if (!BaseFileOpen_READ_WRITE(path.c_str(), &file)) return false;
        bool ok = GnawRecord_At(file, 1, (DWORD)n, 0, &offset) &&
                  BaseFileWrite_BYTE(file, offset + GNAW_SENT_CHS_AT, pair, 2);
        BaseFile_Close(file);
        return ok;
    }
};

TEST_F(FeelSwapTest, TheLineCountsFollowALibraryPutInPlace) {
    ASSERT_TRUE(Numbered(8));
    ASSERT_TRUE(Open());
    int west = 0, east = 0;
    ASSERT_TRUE(FeelSentLines_Take(2, &west, &east));
    ASSERT_EQ(west, 1);
    ASSERT_EQ(east, 1);
    // Another file with other counts put in the library's place.
    const std::string other = TestProgram_Path("Sentence", "Other.vub");
    ASSERT_TRUE(TestHostFile_Write(other, TestHostFile_Read(Library())));
    ASSERT_TRUE(Counts(other, 2, "34"));
    ASSERT_TRUE(Counts(other, 8, "26"));
    ASSERT_EQ(rename(TestHost_Path(other).c_str(), TestHost_Path(Library()).c_str()), 0);
    const struct {
        int sentence, west, east;
    } kCounts[] = {{1, 1, 1}, {2, 3, 4}, {8, 2, 6}};
    for (const auto& c : kCounts) {
        SCOPED_TRACE(c.sentence);
        EXPECT_TRUE(FeelSentLines_Take(c.sentence, &west, &east));
        EXPECT_EQ(west, c.west);
        EXPECT_EQ(east, c.east);
    }
}

}  // namespace
