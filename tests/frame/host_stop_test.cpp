// A stop signal to the program (Ctrl+C in its terminal, the terminal gone,
// a kill's TERM) ends it as its exit button does: the working files go, the
// personal file gets its report-card keys and its monthly copy, and the
// message loop ends with 0.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>

#include "platform/headless/headless.h"
#include "records/loon_config.h"
#include "tests/app/app_fixture.h"
#include "tests/platform/stop_signal_saved.h"

namespace {

class HostStopTest : public AppTest, public ::testing::WithParamInterface<int> {
protected:
    StopSignalSaved signals_;
};

}  // namespace

TEST_P(HostStopTest, EndsTheProgramAsTheExitButtonDoes) {
    const char* doomed[] = {"Temp001.wav", "GateUser.tmp", "zzzTemp.txt"};
    for (const char* name : doomed) ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Temp", name), "x"));
    HWND wnd = AppQiv_Start();
    ASSERT_NE(wnd, nullptr);
    ASSERT_FALSE(TestHostFile_Exists(TestProgram_Path("User\\Bak", "U00_2603.dat")));
    ASSERT_EQ(raise(GetParam()), 0);
    PlatHeadless_Pump();
    int code = -1;
    EXPECT_TRUE(PlatHeadless_QuitTaken(&code));
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(IsWindow(wnd));
    for (const char* name : doomed) EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", name))) << name;
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("User\\Bak", "U00_2603.dat")));
    char value[32] = "";
    std::string path = TestProgram_Path("User", APP_USER_FILE);
    EXPECT_TRUE(LoonConfigPath_Read(path.c_str(), "[成绩单开闭]", value));
    EXPECT_STREQ(value, "On");
}

INSTANTIATE_TEST_SUITE_P(Signals, HostStopTest, ::testing::ValuesIn(kStopSignals),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });
