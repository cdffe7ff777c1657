// A stop at any write of a learner's action keeps the action whole: the
// new-word window's OK, the study time booked when the dictation is paused
// or the screen is left, and the day's turn at midnight. After the stop the personal file reads
// back (its journal played) exactly as before the action or as after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "platform/headless/headless.h"
#include "records/loon_config.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/yoke_window.h"
#include "tests/dictation/veer_fixture.h"
#include "tests/core/fault_sweep.h"

namespace fs = std::filesystem;

class VeerKillTest : public VeerTest {
protected:
    void SetUp() override {
        VeerTest::SetUp();
        ASSERT_TRUE(Open());
    }
    // Every file of the personal files' and the working tables' folders.
    std::map<std::string, std::string> Files() {
        std::map<std::string, std::string> files;
        for (const char* folder : {"User", "Temp"}) {
            for (const auto& entry : fs::directory_iterator(dir_.host + "/" + folder)) {
                if (!entry.is_regular_file()) continue;
                std::string program = TestProgram_Path(folder, entry.path().filename().c_str());
                files[entry.path().string()] = TestHostFile_Read(program);
            }
        }
        return files;
    }
    // Puts the folders back as they were (a stopped run's journal removed).
    void Files_Put(const std::map<std::string, std::string>& files) {
        for (const char* folder : {"User", "Temp"})
            for (const auto& entry : fs::directory_iterator(dir_.host + "/" + folder))
                if (entry.is_regular_file() && files.count(entry.path().string()) == 0) fs::remove(entry.path());
        for (const auto& file : files) {
            FILE* out = fopen(file.first.c_str(), "wb");
            ASSERT_NE(out, nullptr);
            fwrite(file.second.data(), 1, file.second.size(), out);
            fclose(out);
        }
    }
    // Runs action undisturbed in a child process; the child reports the
    // points it made.
    int Child(const std::function<void()>& action) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return -1;
        fflush(nullptr);
        pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
            action();
            int writes = BaseFileFault_TestCount();
            ssize_t put = write(pipeEnds[1], &writes, sizeof writes);
            _exit(put == (ssize_t)sizeof writes ? 0 : 1);
        }
        close(pipeEnds[1]);
        int writes = -1;
        if (read(pipeEnds[0], &writes, sizeof writes) != (ssize_t)sizeof writes) writes = -1;
        close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        return writes;
    }
    // The personal file as the next start reads it: its journal played.
    std::string User() {
        std::string path = TestProgram_Path("User", APP_USER_FILE);
        HANDLE file = INVALID_HANDLE_VALUE;
        EXPECT_TRUE(BaseFileOpen_READ(path.c_str(), &file));
        BaseFile_Close(file);
        EXPECT_FALSE(TestHostFile_Exists(path + ".journal"));
        return TestHostFile_Read(path);
    }
    // The action run undisturbed changes the personal file; stopped after
    // each of its points in turn (cleanly and by power cuts), it leaves the
    // file before or after.
    void Whole_Check(const char* name, const std::function<void()>& action) {
        SCOPED_TRACE(name);
        const std::map<std::string, std::string> files = Files();
        const std::string before = User();
        int writes = Child(action);
        const std::string after = User();
        ASSERT_TRUE(after != before) << "the action changes the personal file";
        ASSERT_GT(writes, 0);
        for (auto [n, seed] : FaultStop_Ways(writes)) {
            Files_Put(files);
            FaultStop_Run(n, seed, action);
            std::string now = User();
            EXPECT_TRUE(now == before || now == after) << "stopped after point " << n << " of " << writes << " seed " << seed;
            EXPECT_TRUE(n <= writes || now == after) << "a cut once the action returned, seed " << seed;
        }
        Files_Put(files);
    }
    void ClickIn(HWND wnd, int x, int y) {
        PlatHeadless_Click(wnd, x, y);
        PlatHeadless_Pump();
    }
};

TEST_F(VeerKillTest, TheNewWordWindowsOkIsKeptWhole) {
    ASSERT_TRUE(Enter(0));
    Start();
    const int x = (std::stoi(Field(1, VEER_SPOT_XXQ_AT, 3)) + std::stoi(Field(1, VEER_SPOT_XXZ_AT, 3))) / 2;
    PlatHeadless_RightClick(wnd_, x, gScreenTextRect.top + 10);
    PlatHeadless_Pump();
    ASSERT_EQ(gYokeOpen, 1);
    PlatHeadless_Pump();
    // A new word with a level of its own, and a new line for the learner.
    ClickIn(gYokeWnd, 20, 50);
    PlatHeadless_PressKey(VK_RIGHT);
    PlatHeadless_Pump();
    PlatHeadless_Key(VK_SHIFT, true);
    PlatHeadless_PressKey(VK_RIGHT);
    PlatHeadless_Key(VK_SHIFT, false);
    PlatHeadless_Pump();
    ASSERT_EQ(gYokePop.gPopPush[YOKE_PUSH_NEW].On, 1);
    Whole_Check("OK", [&] { ClickIn(gYokeWnd, 200, 55); });
}

TEST_F(VeerKillTest, TheStudyTimeIsBookedWhole) {
    ASSERT_TRUE(Enter(0));
    Start();
    Run(5000);
    ASSERT_EQ(gVeerStarted, 1);
    Whole_Check("pause", [&] {
        const InclusiveRect r = gScreenPush[VEER_PUSH_PAUSE].Rect;
        ClickIn(wnd_, r.left + 2, r.top + 2);
    });
    Run(5000);  // the actions ran in child processes: here it still runs
    ASSERT_EQ(gVeerStarted, 1);
    // The screen's end alone: the home page that follows keeps records of
    // its own.
    Whole_Check("leave the screen", [&] { Veer_End(wnd_, dc_); });
}

TEST_F(VeerKillTest, TheDaysTurnAtMidnightIsKeptWhole) {
    ASSERT_TRUE(Enter(0));
    Start();
    Run(5000);
    SYSTEMTIME late = {};
    late.wYear = 2026, late.wMonth = 3, late.wDay = 5, late.wHour = 23, late.wMinute = 59, late.wSecond = 59;
    PlatHeadless_SetLocalTime(late);
    // The old day's time and the new day's record, in one commit.
    Whole_Check("midnight", [&] { Run(2000); });
}
