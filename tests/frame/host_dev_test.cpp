// The developer tools the frame runs on the home page: the start-up backup
// of the year's source (developer machine 1) and the two sales reports of
// Ctrl+Shift+F5 and Ctrl+Shift+F6 (machines 1 and 2), with F: mapped by
// the developer settings and a fixture ledger on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/dogs_dev_test.h"
#include "platform/headless/headless.h"
#include "tests/app/app_fixture.h"

namespace {

class HostDevTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        std::string f = TestProgram_Path("", "devf");
        std::filesystem::create_directories(TestHost_Path(f) + "/Vub");
        ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("", "QivDev.ini"),
                                       "F: = " + f + "\r\nsaleledger = F:\\账本.txt\r\ncodeback = F:\\Vub\r\n"));
        std::string order = "2026-03-04" + std::string(40, ' ') + "003卡";
        order += std::string(89 - order.size(), ' ') + "    12.34";
        ASSERT_TRUE(TestHostFile_Write(f + "\\账本.txt", order + "\r\n"));
        ASSERT_TRUE(TestHostFile_Write(f + "\\Vub\\Qiv2026.cpp", "int main();\r\n"));
    }
    // Starts the program and closes the quick-start help it opens.
    HWND Start() {
        HWND wnd = AppQiv_Start();
        PlatHeadless_PressKey(VK_ESCAPE);
        SetFocus(wnd);
        return wnd;
    }
    static void CtrlShift_Press(int key) {
        PlatHeadless_Key(VK_CONTROL, true);
        PlatHeadless_Key(VK_SHIFT, true);
        PlatHeadless_PressKey(key);
        PlatHeadless_Key(VK_SHIFT, false);
        PlatHeadless_Key(VK_CONTROL, false);
        PlatHeadless_Pump();
    }
    bool Backup() { return TestHostFile_Exists(TestProgram_Path("devf", "Vub\\TempBak\\QB260305.cpp")); }
    bool Report(const char* name) { return TestHostFile_Exists(TestProgram_Path("Temp", name)); }
};

TEST_F(HostDevTest, MachineOneBacksUpAtStartAndWritesBothReports) {
    DogsDevFlags_TestSet(1);
    Start();
    EXPECT_TRUE(Backup());
    CtrlShift_Press(VK_F5);
    CtrlShift_Press(VK_F6);
    EXPECT_NE(TestHostFile_Read(TestProgram_Path("Temp", "zzzSale.txt")).find("  2026.03       12.34      1"),
              std::string::npos);
    EXPECT_NE(TestHostFile_Read(TestProgram_Path("Temp", "zzzPSale.txt")).find("   卡：     0    0    0    1"),
              std::string::npos);
}

TEST_F(HostDevTest, MachineTwoWritesTheReportsWithoutABackup) {
    DogsDevFlags_TestSet(2);
    Start();
    EXPECT_FALSE(Backup());
    CtrlShift_Press(VK_F5);
    CtrlShift_Press(VK_F6);
    EXPECT_TRUE(Report("zzzSale.txt"));
    EXPECT_TRUE(Report("zzzPSale.txt"));
}

TEST_F(HostDevTest, WithTheFlagsOffNothingHappens) {
    Start();
    CtrlShift_Press(VK_F5);
    CtrlShift_Press(VK_F6);
    EXPECT_FALSE(Backup());
    EXPECT_FALSE(Report("zzzSale.txt"));
    EXPECT_FALSE(Report("zzzPSale.txt"));
    EXPECT_FALSE(Report("zzzCSale.tmp"));
}

}  // namespace
