// What the runner says before a tool runs: a wrong option or argument by
// name, every damaged or odd line of the developer settings with its number,
// a program folder in use; and what it does not do: hang with --window and
// no display, or start a viewer for a report a tool opens.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/dogs_path.h"
#include "platform/win_file.h"
#include "tests/book/book_fixture.h"
#include "tests/devtool/devtool_fixture.h"

namespace {

class DevtoolSaidTest : public BookTest {
protected:
    DevtoolRun Run(const std::vector<std::string>& args) { return Devtool_Run(dir_.host, args); }
    void Settings_Write(const std::string& text) {
        ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("", DOGS_DEV_SETTINGS), text));
    }
    std::string Dev() { return TestProgram_Path("", "dev"); }
    std::string Pay() { return TestProgram_Path("Temp", "pay.txt"); }
};

TEST_F(DevtoolSaidTest, AWrongOptionOrArgumentIsNamed) {
    const std::string kSigned = "not a number from -2147483648 to 2147483647: ";
    const std::string kUnsigned = "not a number from 0 to 4294967295: ";
    struct Case {
        std::vector<std::string> args;  // after the folder; "-" first: no folder
        std::string said;
    } kCases[] = {
        {{"BookRubyListName_Take", "4294967296"}, kSigned + "4294967296"},
        {{"BookRubyListName_Take", "2147483648"}, kSigned + "2147483648"},
        {{"BookRubyListName_Take", "-2147483649"}, kSigned + "-2147483649"},
        {{"BookMakeCiteMark_Take", "VOAyl017.vub", "5x"}, kSigned + "5x"},
        // A parameter the operation takes unsigned: no negative number, nothing
        // beyond 32 bits, in whichever place it stands.
        {{"TempGnawPay_Text", Pay(), "L", "-1", "0", "0"}, kUnsigned + "-1"},
        {{"TempGnawPay_Text", Pay(), "L", "0", "4294967296", "0"}, kUnsigned + "4294967296"},
        {{"TempGnawPay_Text", Pay(), "L", "0", "0", "-4294967295"}, kUnsigned + "-4294967295"},
        {{"TraceColour_Show", "80", "-1", "x"}, kUnsigned + "-1"},
        {{"TraceColour_Show", "80", "4294967296", "x"}, kUnsigned + "4294967296"},
        {{"BookRubyWordNext_Test", "公共四级"}, "wrong number of arguments, expected: tt"},
        {{"-", "--tick=4294967296", dir_.host, "TaleTemp_SS"}, "wrong option: --tick=4294967296"},
        {{"-", "--tick=-1", dir_.host, "TaleTemp_SS"}, "wrong option: --tick=-1"},
        {{"-", "--answer=maybe", dir_.host, "TaleTemp_SS"}, "wrong option: --answer=maybe"},
    };
    for (const Case& c : kCases) {
        DevtoolRun run = Run(c.args);
        EXPECT_EQ(run.code, 2) << c.said;
        EXPECT_EQ(run.err, "qiv_devtool: " + c.said + "\n") << c.said;  // the line alone, no usage
        EXPECT_EQ(run.out, "") << c.said;
    }
    EXPECT_FALSE(TestHostFile_Exists(Pay()));
    // The largest numbers of 32 bits are taken, and reach an unsigned
    // parameter whole.
    EXPECT_EQ(Run({"BookRubyListName_Take", "2147483647"}).code, 1);
    EXPECT_EQ(Run({"-", "--tick=4294967295", dir_.host, "TaleTemp_SS"}).code, 0);
    EXPECT_EQ(Run({"TraceColour_Show", "80", "4294967295", "x"}).code, 0);
    EXPECT_EQ(Run({"TempGnawPay_Text", Pay(), "L", "4294967295", "0", "4294967295"}).code, 0);
    EXPECT_EQ(TestHostFile_Read(Pay()).substr(0, 50), "【L】 4294967.295千词，英文0句，译文4294967295句\r\n");
}

TEST_F(DevtoolSaidTest, EachDamagedOrOddSettingsLineIsSaidWithItsNumber) {
    std::filesystem::create_directories(TestHost_Path(Dev() + "\\g"));
    const std::string fileOnly = TestProgram_Path("", DOGS_DEV_SETTINGS);
    const std::string head = "F: = " + Dev() + "\r\n";
    struct Case {
        std::string line;  // the settings' line 2
        std::string said;  // what is said of it ("" nothing)
    } kCases[] = {
        {"; a note", ""},
        {"G: = " + Dev() + "\\g", ""},
        {std::string("junk\x01\x02\xFF\xFE tail", 14), "binary bytes, passed over"},
        {"just words", "no \"=\", passed over: just words"},
        {" = value", "no name before \"=\", passed over"},
        {"codecheck =   ", "codecheck has an empty value"},
        {"source = F:\\" + std::string(260, 'a'), "source: value too long for a path, passed over"},
        {"x = " + std::string(298, 'a'), "longer than 301 characters, passed over"},
        {"G: = " + Dev() + "\\missing", "G: maps to a missing folder: " + Dev() + "\\missing"},
        {"G: = " + fileOnly, "G: maps to a file, not a folder: " + fileOnly},
        {"G: = dev", "G: must map to an absolute host folder without \"..\" (not dev)"},
        {"G: = F:\\g", "G: must map to an absolute host folder without \"..\" (not F:\\g)"},
        {"G: = " + Dev() + "\\..\\dev", "G: must map to an absolute host folder without \"..\" (not " + Dev() + "\\..\\dev)"},
        {"codecheck = Z:\\", "codecheck: Z:\\ is on the unmapped drive Z:"},
        {"codecheck = F:\\nosuch", "codecheck: F:\\nosuch is not there"},
    };
    for (const Case& c : kCases) {
        Settings_Write(head + c.line + "\r\n");
        DevtoolRun run = Run({"TaleTemp_SS"});
        EXPECT_EQ(run.code, 0) << c.said;
        EXPECT_EQ(run.err, c.said.empty() ? "" : "qiv_devtool: QivDev.ini line 2: " + c.said + "\n") << c.line;
    }
    // Every bad line is said, and the lines after a long one are still read.
    Settings_Write("\r\n" + std::string(400, 'b') + "\r\n" + head + "no equal\r\n");
    DevtoolRun run = Run({"BookRubyDataPath_Take", "公共二级"});
    EXPECT_EQ(run.err, "qiv_devtool: QivDev.ini line 2: longer than 301 characters, passed over\n"
                       "qiv_devtool: QivDev.ini line 4: no \"=\", passed over: no equal\n");
    Settings_Write("\r\n" + std::string(400, 'b') + "\r\n" + head + "source = F:\\宝典\\\r\n");
    EXPECT_EQ(Run({"BookRubyDataPath_Take", "公共二级"}).out, "path = F:\\宝典\\DBF\\公共二级.dbf\nresult = 1\n");
}

// The program, or another runner, holds the folder: the runner is refused
// and leaves the holder alone (no request to raise its window).
TEST_F(DevtoolSaidTest, AProgramFolderInUseIsRefused) {
    ASSERT_TRUE(PlatFolderLock_Take(TestProgram_Path("", "Qiv.lock").c_str()));
    DevtoolRun run = Run({"TaleTemp_SS"});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "qiv_devtool: the program folder is in use by the program or another runner: " + dir_.host + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(PlatRaise_Taken());
}

// A lock file of another user's is said as that: the runner neither takes
// it nor calls the folder in use by the program.
TEST_F(DevtoolSaidTest, AnotherUsersLockFileIsSaidAsTheirs) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give the lock file to another user";
    std::string lock = dir_.host + "/Qiv.lock";
    int fd = open(lock.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fchown(fd, 65534, 65534), 0);
    close(fd);
    DevtoolRun run = Run({"TaleTemp_SS"});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "qiv_devtool: the program folder's lock file (Qiv.lock) is another user's: " + dir_.host + "\n");
    EXPECT_EQ(run.out, "");
}

// Without a display --window ends headless at once, whatever video driver
// SDL would start without one.
TEST_F(DevtoolSaidTest, WindowWithoutADisplayStaysHeadless) {
    struct Case {
        std::vector<std::string> unset, set;
    } kCases[] = {
        {{"DISPLAY", "WAYLAND_DISPLAY"}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}},
        {{"WAYLAND_DISPLAY"}, {"DISPLAY=:987", "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}},
        {{"WAYLAND_DISPLAY"}, {"DISPLAY=", "SDL_AUDIODRIVER=dummy"}},
    };
    for (const Case& c : kCases) {
        DevtoolRun run = Devtool_RunIn(dir_.host, {"-", "--window", dir_.host, "TaleTemp_SS"}, c.unset, c.set);
        EXPECT_EQ(run.code, 0) << c.set[0];
        // (SDL's libraries may say their own lines before it.)
        EXPECT_NE(run.err.find("qiv_devtool: no display, the window stays headless\n"), std::string::npos) << run.err;
    }
}

// Reports a tool opens in the viewer itself are told as "open =", as the
// developer dumps are, and no viewer's copy is made.
TEST_F(DevtoolSaidTest, ReportsOpenedInTheViewerAreToldAndNoViewerStarts) {
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("大学大纲.txt"), {"alpha"}));
    ASSERT_TRUE(BookText_Write(BookTreasury_Path("大学大zz.txt"), {"alpha"}));
    DevtoolRun run = Run({"TaleRubyTextPair_Comp", "大学大纲.txt"});
    EXPECT_EQ(run.out, "open = " + TestProgram_Path("Temp", "zzzPComp.txt") + "\nresult = 1\n");
    run = Run({"FileComp_Temp", "F:\\宝典\\大学大纲.txt", "F:\\宝典\\大学大zz.txt"});
    EXPECT_EQ(run.out, "open = " + TestProgram_Path("Temp", "zzzFComp.txt") + "\nresult = 1\n");
    for (const auto& entry : std::filesystem::directory_iterator(TestHost_Path(TestProgram_Path("Temp", ""))))
        EXPECT_NE(entry.path().filename().string().substr(0, 3), "zzv") << entry.path();
}

}  // namespace
