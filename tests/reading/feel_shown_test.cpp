// What the learner sees of a page move while its place is stored: the
// page is on the window before the personal file's commit waits on the
// disk, not once it is over.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"
#include "platform/win.h"
#include "tests/core/shown.h"
#include "tests/reading/feel_fixture.h"

namespace {

// The page's part of the window, the sentences' lines.
const RECT kPage = {183, 110, 773, 430};

class FeelShownTest : public FeelTest {
protected:
    void SetUp() override {
        FeelTest::SetUp();
        TestShown_Start();
    }
    void TearDown() override {
        TestShown_Stop();
        FeelTest::TearDown();
    }
    // The page's pixels as one of the readers gives them: drawn, shown now
    // or shown at the first sync.
    std::vector<COLORREF> Page(COLORREF (*pixel)(HWND, int, int)) {
        std::vector<COLORREF> pixels;
        for (int y = kPage.top; y < kPage.bottom; y++)
            for (int x = kPage.left; x < kPage.right; x++) pixels.push_back(pixel(wnd_, x, y));
        return pixels;
    }
    static int Differ(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
        int differ = 0;
        for (size_t i = 0; i < a.size(); i++) differ += a[i] != b[i];
        return differ;
    }
};

// Each key moves the page and stores its place: at that commit's first
// sync the window already shows the page as the key leaves it.
TEST_F(FeelShownTest, APageMoveIsShownBeforeItsPlaceIsStored) {
    ASSERT_TRUE(Numbered(60));
    ASSERT_TRUE(Open());
    for (int vk : {VK_NEXT, VK_NEXT, VK_PRIOR}) {
        SCOPED_TRACE(vk);
        std::vector<COLORREF> before = Page(TestShown_Pixel);
        TestShownSync_Again();
        Press(vk);
        ASSERT_TRUE(TestShownSync_Seen()) << "the page's place was stored";
        EXPECT_GT(Differ(Page(TestShown_Pixel), before), 0) << "the page moved";
        EXPECT_EQ(Differ(Page(TestShownSync_Pixel), Page(PlatHeadless_Pixel)), 0);
    }
}

}  // namespace
