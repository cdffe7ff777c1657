// The reading screen's own write to its library: the line counts its start
// computes and stores into the library move the run's picture of it, so
// the run goes on; a write of another program ends it.
#include <gtest/gtest.h>

#include <string>

#include "frame/body_look.h"
#include "frame/qiv_frame.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/reading/feel_page.h"
#include "tests/reading/feel_fixture.h"

namespace {

class FeelLookTest : public FeelTest {};

// The counts of a library that holds none are stored by the start; the
// page's next move is the run's, with no box. The same bytes written
// again by another program end the run at the next move.
TEST_F(FeelLookTest, TheLineCountsTheStartStoresEndNoRun) {
    ASSERT_TRUE(Numbered(12));
    const std::string before = TestHostFile_Read(Library());
    ASSERT_TRUE(Open());
    const std::string stored = TestHostFile_Read(Library());
    ASSERT_TRUE(stored != before) << "the start stored the line counts";
    EXPECT_EQ(BodyLook_Same(), 1);
    const size_t from = PlatBoxRecords_Get().size();
    Press(VK_NEXT);
    Press(VK_PRIOR);
    EXPECT_EQ(gHostCurrScreen, 3);
    EXPECT_EQ(PlatBoxRecords_Get().size(), from);
    ASSERT_TRUE(TestHostFile_Write(Library(), stored));
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    Press(VK_NEXT);
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    ASSERT_EQ(PlatBoxRecords_Get().size(), from + 1);
    EXPECT_EQ(PlatBoxRecords_Get()[from].title, "[提示]句库已被改动");
}

}  // namespace
