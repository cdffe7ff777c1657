// The headless backend's driver: the virtual clock, PNG snapshots read
// back, waits without input, and the records of what the program asked.
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/platform/window_test_log.h"

// Drives the headless backend through its PlatHeadless_ calls and checks the outcome through the
// Win32 calls a program would make, or through the backend's own records. Time is virtual, so
// ticks are compared exactly: a test starts at tick 1000, and later values count from there. The
// empty fixture classes merely group the tests by subject. The last test dirties several kinds of
// state at once and checks that a reset brings back the starting values.
class HeadlessClock : public HeadlessTest {};

TEST_F(HeadlessClock, StartsAtAFixedMomentAndRunsWithTheTicks) {
    EXPECT_EQ(GetTickCount(), 1000u);
    SYSTEMTIME t;
    GetLocalTime(&t);
    EXPECT_EQ(t.wYear, 2026);
    EXPECT_EQ(t.wMonth, 3);
    EXPECT_EQ(t.wDay, 5);
    EXPECT_EQ(t.wDayOfWeek, 4);  // a Thursday
    EXPECT_EQ(t.wHour, 9);
    EXPECT_EQ(t.wMinute, 5);
    EXPECT_EQ(t.wSecond, 7);
    struct Step {
        DWORD advance;
        WORD year, month, day, hour, minute, second, ms, weekday;
    };
    // SYSTEMTIME puts the weekday third, before the day, so this is 28 February with weekday 0.
    // That weekday is wrong for the date, and the steps below expect the right one, so it has to
    // be worked out from the date.
    SYSTEMTIME leap = {2024, 2, 0, 28, 23, 59, 59, 500};
    PlatHeadless_SetLocalTime(leap);
    // The steps add up. 500 ms reach midnight of the leap day, one day more gives 1 March, and 40
    // days more pass the 31 of March to 10 April. 40 * 86400000 is 3456000000, too big for a
    // signed 32-bit int, hence the u.
    const Step steps[] = {
        {500, 2024, 2, 29, 0, 0, 0, 0, 4},
        {86400000, 2024, 3, 1, 0, 0, 0, 0, 5},
        {40 * 86400000u, 2024, 4, 10, 0, 0, 0, 0, 3},
    };
    auto now = [&]() {
        GetLocalTime(&t);
        return std::vector<WORD>{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, t.wDayOfWeek};
    };
    for (const Step& s : steps) {
        PlatHeadless_Advance(s.advance);
        EXPECT_EQ(now(), (std::vector<WORD>{s.year, s.month, s.day, s.hour, s.minute, s.second, s.ms, s.weekday}));
    }
    SYSTEMTIME yearEnd = {2024, 12, 0, 31, 23, 59, 59, 999};
    PlatHeadless_SetLocalTime(yearEnd);
    PlatHeadless_Advance(1);
    EXPECT_EQ(now(), (std::vector<WORD>{2025, 1, 1, 0, 0, 0, 0, 3}));
    // Setting the tick moves no clock hand.
    PlatHeadless_SetTick(0xFFFFFFFFu);
    PlatHeadless_Advance(2);
    // The tick count wraps at 32 bits: 0xFFFFFFFF + 2 is 1. The local time, at 0 ms before, simply
    // moves on by 2 ms.
    EXPECT_EQ(GetTickCount(), 1u);
    GetLocalTime(&t);
    EXPECT_EQ(t.wMilliseconds, 2);
}

class HeadlessLoop : public HeadlessTest {};

static HWND gIdleWindow = nullptr;
static int gIdleCalls = 0;
// The first call feeds in a click and the next one quits, so the loop must handle the click and
// run dry again before it ends. The hook is handed just a DWORD, so window and call count live in
// globals, which the test sets before installing it.
static bool Idle_ClickThenQuit(DWORD) {
    if (++gIdleCalls == 1) {
        PlatInput in = {};
        in.kind = PLAT_IN_MOUSE_DOWN;
        in.wnd = gIdleWindow;
        in.button = 1;
        PlatHeadless_Input(in);
    } else {
        PostQuitMessage(9);
    }
    return true;
}

TEST_F(HeadlessLoop, AnIdleHookScriptsAProgramsOwnLoop) {
    gIdleWindow = Popup_Make(0, 0, 50, 50);
    gIdleCalls = 0;
    PlatHeadless_SetIdle(Idle_ClickThenQuit);
    MSG msg;
    // GetMessageA returns 0 on WM_QUIT and leaves the exit code in msg.wParam, which is read after
    // the loop.
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(msg.wParam, 9);
    EXPECT_EQ(TestLog_Count(gIdleWindow, WM_LBUTTONDOWN), 1);
    // The hook supplied work at each wait, so no virtual time passed.
    EXPECT_EQ(PlatHeadless_Tick(), 1000u);
}

TEST_F(HeadlessLoop, AWaitForNothingEndsTheTestWithAMessage) {
    Popup_Make(0, 0, 50, 50);
    MSG msg;
    // EXPECT_DEATH runs the call in a child process and looks for the text in its error output, so
    // the test process itself survives.
    EXPECT_DEATH(GetMessageA(&msg, nullptr, 0, 0), "wait forever");
}

TEST_F(HeadlessLoop, RunStopsAtQuit) {
    HWND wnd = Popup_Make(0, 0, 50, 50);
    SetTimer(wnd, 1, 10, nullptr);
    // The timer is due at ticks 1010, 1020 and 1030. Quitting at the third stops the run at 1030,
    // well short of its 1000 ms limit. Returning false on every message leaves the normal handling
    // in place.
    gTestHook = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_TIMER && TestLog_Count(wnd, WM_TIMER) == 3) PostQuitMessage(4);
        return false;
    };
    PlatHeadless_Run(1000);
    int code = 0;
    EXPECT_TRUE(PlatHeadless_QuitTaken(&code));
    EXPECT_EQ(code, 4);
    EXPECT_EQ(PlatHeadless_Tick(), 1030u);
    // The first call took the quit away, so a second one finds none.
    EXPECT_FALSE(PlatHeadless_QuitTaken(nullptr));
}

class HeadlessPng : public HeadlessTest {};

static uint32_t Be32(const std::string& s, size_t at) {
    // Each char goes through uint8_t first: where char is signed, a byte such as 0x89 would
    // otherwise widen to 0xFFFFFF89 and spoil the higher bytes.
    return (uint32_t)(uint8_t)s[at] << 24 | (uint32_t)(uint8_t)s[at + 1] << 16 | (uint32_t)(uint8_t)s[at + 2] << 8 |
           (uint8_t)s[at + 3];
}

TEST_F(HeadlessPng, TheSnapshotReadsBackPixelForPixel) {
    HWND wnd = Popup_Make(0, 0, 7, 3);
    HDC dc = GetDC(wnd);
    // The colours stay within a byte (at most 180 and 160) and differ from pixel to pixel, so
    // swapped axes or channels would show.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) SetPixel(dc, x, y, RGB(x * 30, y * 80, 200));
    ReleaseDC(wnd, dc);
    char path[] = "/tmp/qpngXXXXXX";
    // mkstemp creates the file and writes the chosen name into path, which must therefore be a
    // writable array. The descriptor is not needed, as the snapshot is saved by name.
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_TRUE(PlatHeadless_SavePng(wnd, path));
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string png = all.str();
    std::remove(path);

    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::string idat;
    size_t at = 8;
    bool ended = false;
    // A chunk is a 4-byte length, a 4-byte type, the body and a 4-byte CRC, so 12 bytes is the
    // smallest one and the step to the next is 12 + length.
    while (at + 12 <= png.size()) {
        uint32_t length = Be32(png, at);
        std::string type = png.substr(at + 4, 4);
        std::string body = png.substr(at + 8, length);
        // The CRC covers type and body but not the length field, hence the start at + 4 and the
        // span of length + 4.
        uint32_t crc = (uint32_t)crc32(0, (const Bytef*)png.data() + at + 4, length + 4);
        EXPECT_EQ(crc, Be32(png, at + 8 + length)) << type;
        if (type == "IHDR") {
            EXPECT_EQ(Be32(body, 0), 7u);
            EXPECT_EQ(Be32(body, 4), 3u);
            EXPECT_EQ(body.substr(8, 2), std::string("\x08\x02", 2));  // 8-bit RGB
        }
        // The bodies are joined before unpacking because one zlib stream may be split over several
        // IDAT chunks.
        if (type == "IDAT") idat += body;
        if (type == "IEND") ended = true;
        at += 12 + length;
    }
    EXPECT_TRUE(ended);
    // Each row is a filter byte and 7 * 3 colour bytes, 22 in all, so three rows make 66.
    std::string raw(3 * (1 + 7 * 3), '\0');
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress((Bytef*)raw.data(), &rawSize, (const Bytef*)idat.data(), idat.size()), Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    for (int y = 0; y < 3; ++y) {
        const uint8_t* row = (const uint8_t*)raw.data() + y * (1 + 7 * 3);
        EXPECT_EQ(row[0], 0);  // no filter
        for (int x = 0; x < 7; ++x) {
            EXPECT_EQ(row[1 + x * 3], x * 30);
            EXPECT_EQ(row[2 + x * 3], y * 80);
            EXPECT_EQ(row[3 + x * 3], 200);
        }
    }
}

class HeadlessRecords : public HeadlessTest {};

TEST_F(HeadlessRecords, SoundsAreRecordedWithTheirLength) {
    // 22050 Hz, 16-bit mono: 441 samples are 20 ms.
    std::string wave = "RIFF" + std::string(4, '\0') + "WAVEfmt " + std::string("\x10\0\0\0\x01\0\x01\0", 8) +
                       std::string("\x22\x56\0\0\x44\xAC\0\0\x02\0\x10\0", 12) + "data" +
                       std::string("\x72\x03\0\0", 4) + std::string(882, '\0');
    PlatBackend* backend = PlatBackend_Get();
    ASSERT_TRUE(backend->soundPlay((const uint8_t*)wave.data(), wave.size(), GetTickCount()));
    PlatHeadlessSound sound;
    ASSERT_TRUE(PlatHeadless_SoundLast(&sound));
    EXPECT_EQ(sound.lengthMs, 20u);
    EXPECT_EQ(sound.tick, 1000u);
    EXPECT_TRUE(PlatHeadless_SoundPlaying());
    PlatHeadless_Advance(20);
    // Started at tick 1000 and 20 ms long, the sound already counts as over at tick 1020 itself.
    EXPECT_FALSE(PlatHeadless_SoundPlaying());
    std::string noise = wave;
    // Offset 20 is the low byte of the format tag, after 12 bytes of RIFF header and 8 of the fmt
    // chunk's.
    noise[20] = 3;  // not PCM
    EXPECT_FALSE(backend->soundPlay((const uint8_t*)noise.data(), noise.size(), 0));
    // The refused sound leaves no record.
    EXPECT_EQ(PlatHeadless_SoundCount(), 1);
}

TEST_F(HeadlessRecords, ModalBoxesTakeTheScriptedAnswerOfTheirKind) {
    PlatBackend* backend = PlatBackend_Get();
    // The answers are queued in the opposite order to the questions below, so a single queue
    // shared by both kinds would fail.
    PlatHeadless_AnswerPush(PLAT_MODAL_OPENFILE, 1, "\\tmp\\a.txt");
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, 7);
    int button = 0;
    std::string answer;
    EXPECT_TRUE(backend->modalAnswer(PLAT_MODAL_MESSAGE, "[提示]", "文本", &button, &answer));
    EXPECT_EQ(button, 7);
    // The one message answer is used up, and the open-file answer still waiting is not given in
    // its place.
    EXPECT_FALSE(backend->modalAnswer(PLAT_MODAL_MESSAGE, "again", "", &button, &answer));
    EXPECT_TRUE(backend->modalAnswer(PLAT_MODAL_OPENFILE, "", "title", &button, &answer));
    EXPECT_EQ(answer, "\\tmp\\a.txt");
    // The box that got no answer is counted too.
    EXPECT_EQ(PlatHeadless_ModalCount(), 3);
    PlatHeadlessModal first;
    ASSERT_TRUE(PlatHeadless_ModalLast(&first));
    EXPECT_EQ(first.kind, PLAT_MODAL_OPENFILE);
}

TEST_F(HeadlessRecords, TheResetForgetsEverything) {
    HWND wnd = Popup_Make(0, 0, 10, 10);
    SetTimer(wnd, 1, 10, nullptr);
    PlatHeadless_SetClipboard("x");
    PostMessageA(nullptr, WM_USER, 0, 0);
    PlatHeadless_Advance(5000);
    PlatHeadless_SetScreenSize(800, 600);
    PlatHeadless_Reset();
    std::string clip;
    EXPECT_FALSE(IsWindow(wnd));
    EXPECT_FALSE(PlatHeadless_Clipboard(&clip));
    // With no window and a 0, 0 range the peek matches any message, so neither the posted WM_USER
    // nor a timer may be left.
    EXPECT_FALSE(PeekMessageA(nullptr, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(GetTickCount(), 1000u);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(PlatHeadless_PresentCount(nullptr), 0);
    EXPECT_EQ(TestLog_Count(wnd, WM_DESTROY), 0);  // gone without a word
}
