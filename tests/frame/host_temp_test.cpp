// The home page's developer displays: the time since the computer started
// and the free memory drawn where they belong, and the file-speed line of
// "zzzFFind.txt" through the developer tool runner.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/base_sys.h"
#include "frame/host_temp.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "platform/win_gdi.h"
#include "tests/app/app_fixture.h"
#include "tests/devtool/devtool_fixture.h"

namespace {

// A white 800 by 600 memory picture.
struct Picture {
    HDC dc;
    HBITMAP bmp;
    HGDIOBJ old;
    Picture() {
        dc = CreateCompatibleDC(nullptr);
        bmp = CreateCompatibleBitmap(dc, 800, 600);
        old = SelectObject(dc, bmp);
        RECT all = {0, 0, 800, 600};
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, &all, white);
        DeleteObject(white);
    }
    ~Picture() {
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
};

// Whether a and b hold the same pixels over the rows of y 20 to 60, and
// something was drawn there.
bool SameText(const Picture& a, const Picture& b) {
    bool inked = false;
    for (int y = 20; y <= 60; y++)
        for (int x = 0; x < 800; x++) {
            COLORREF p = GetPixel(a.dc, x, y);
            if (p != GetPixel(b.dc, x, y)) return false;
            inked = inked || p != RGB(255, 255, 255);
        }
    return inked;
}

void Expected_Out(const Picture& picture, int x, const char* text) {
    SetTextColor(picture.dc, RGB(0, 0, 0));
    TextOutA(picture.dc, x, 30, text, (int)strlen(text));
}

}  // namespace

class HostTempTest : public AppTest {};

TEST_F(HostTempTest, TheTimeSinceTheStartStandsAt120By30) {
    PlatHeadless_SetTick(3661000 + 999);  // 1 hour, 1 minute, 1.999 seconds
    Picture drawn, expected;
    EXPECT_EQ(Temp_Timer(drawn.dc), 1);
    Expected_Out(expected, 120, "电脑启动已运行 1:01:01");
    EXPECT_TRUE(SameText(drawn, expected));
}

TEST_F(HostTempTest, TheFreeMemoryStandsAt340By30) {
    // The machine's free memory moves while other work runs: a drawing is
    // matched against the megabytes read just before and just after it,
    // and drawn again when they differ or it does not match (the memory
    // may have moved and come back between the reads). A wrong drawing
    // fails every one of the tries.
    bool same = false;
    for (int attempt = 0; attempt < 100 && !same; attempt++) {
        uint64_t total = 0, before = 0, after = 0;
        BaseGetMemory_Space(&total, &before);
        Picture drawn;
        EXPECT_EQ(TempMemoryFree_Show(drawn.dc), 1);
        BaseGetMemory_Space(&total, &after);
        if (before >> 20 != after >> 20) continue;
        Picture expected;
        char text[64];
        snprintf(text, sizeof text, "剩余内存 %luM", (unsigned long)(before >> 20));
        Expected_Out(expected, 340, text);
        same = SameText(drawn, expected);
    }
    EXPECT_TRUE(same) << "no drawing of 100 showed the free memory read beside it at 340 by 30";
}

TEST_F(HostTempTest, TheFileSpeedLineThroughTheRunner) {
    DevtoolRun run = Devtool_Run(dir_.host, {"TempFileSpeed_Test"});
    EXPECT_EQ(run.code, 0) << run.err;
    // The runner's clock stands still: 0 milliseconds.
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", HOST_TEMP_SPEED_NAME)),
              "BaseFileSetPoint() 本函数运行1000次用时0毫秒\r\n");
    for (const char* operation : {"Temp_Timer", "TempMemoryFree_Show"})
        EXPECT_EQ(Devtool_Run(dir_.host, {operation}).code, 0) << operation;
}

TEST_F(HostTempTest, AMissingFileWritesNoLine) {
    std::string missing = TestProgram_Path("Module", "none.dat");
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("", "QivDev.ini"), "speedfile = " + missing + "\r\n"));
    EXPECT_EQ(Devtool_Run(dir_.host, {"TempFileSpeed_Test"}).code, 1);
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", HOST_TEMP_SPEED_NAME)));
}
