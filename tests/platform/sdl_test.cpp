// The SDL2 backend without a display: SDL's offscreen video driver and its
// dummy audio driver stand in for the desktop.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/sdl/sdl.h"
#include "platform/win_window.h"
#include "tests/platform/sound_test_wave.h"
#include "tests/platform/stop_signal_saved.h"
#include "tests/platform/window_test_log.h"

namespace {

PlatBackend* SdlOffscreen_Backend() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return PlatSdl_Backend();
}

// The SDL window the backend made for a title (window ids count from 1).
SDL_Window* SdlWindow_Titled(const char* title) {
    for (Uint32 id = 1; id < 64; id++) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window != nullptr && std::strcmp(SDL_GetWindowTitle(window), title) == 0) return window;
    }
    return nullptr;
}

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = SdlOffscreen_Backend();
        ASSERT_NE(backend, nullptr) << SDL_GetError();
        PlatInput drop;
        while (backend->inputPoll(&drop)) {
        }
    }
    void TearDown() override {
        for (uintptr_t native : made) backend->windowDestroy(native);
    }
    uintptr_t Make(HWND wnd, const char* title, int x, int y, int w, int h, uintptr_t owner = 0) {
        uintptr_t native = backend->windowCreate(wnd, title, x, y, w, h, false, owner);
        made.push_back(native);
        return native;
    }
    PlatBackend* backend = nullptr;
    std::vector<uintptr_t> made;
};

}  // namespace

TEST(SdlKeys, ScancodesGiveUsKeyboardVirtualKeys) {
    struct Case {
        SDL_Scancode scancode;
        int vk;
    } cases[] = {
        {SDL_SCANCODE_A, 'A'},           {SDL_SCANCODE_Z, 'Z'},         {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_1, '1'},           {SDL_SCANCODE_9, '9'},         {SDL_SCANCODE_F1, VK_F1},
        {SDL_SCANCODE_F12, VK_F12},      {SDL_SCANCODE_RETURN, VK_RETURN}, {SDL_SCANCODE_KP_ENTER, VK_RETURN},
        {SDL_SCANCODE_LSHIFT, VK_SHIFT}, {SDL_SCANCODE_RCTRL, VK_CONTROL}, {SDL_SCANCODE_PAGEUP, VK_PRIOR},
        {SDL_SCANCODE_SEMICOLON, 186},   {SDL_SCANCODE_SLASH, 191},     {SDL_SCANCODE_APOSTROPHE, 222},
        {SDL_SCANCODE_GRAVE, 192},       {SDL_SCANCODE_APPLICATION, 0},
    };
    // Num Lock changes only the number pad.
    for (const Case& c : cases) {
        EXPECT_EQ(PlatSdlKey_Vk(c.scancode, false), c.vk) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(PlatSdlKey_Vk(c.scancode, true), c.vk) << SDL_GetScancodeName(c.scancode);
    }
}

// The number pad from SDL's key events through the layer's key messages
// and their characters, as a field that takes characters gets them: with
// Num Lock on its digits and point type, its operators always; with Num
// Lock off the digit keys are the keys printed under them and type nothing.
class SdlNumberPadTest : public HeadlessTest {
protected:
    void TearDown() override {
        if (wnd != nullptr) DestroyWindow(wnd);
        HeadlessTest::TearDown();
    }
    HWND wnd = nullptr;
};

TEST_F(SdlNumberPadTest, DigitsWithNumLockTheKeysUnderThemWithout) {
    struct Case {
        SDL_Scancode scancode;
        bool numLock;
        int vk;    // the key message's code, 0 for none
        int typed;  // the character, -1 for none
    } cases[] = {
        {SDL_SCANCODE_KP_0, true, VK_NUMPAD0, '0'},          {SDL_SCANCODE_KP_1, true, VK_NUMPAD0 + 1, '1'},
        {SDL_SCANCODE_KP_5, true, VK_NUMPAD0 + 5, '5'},      {SDL_SCANCODE_KP_9, true, VK_NUMPAD0 + 9, '9'},
        {SDL_SCANCODE_KP_PERIOD, true, VK_DECIMAL, '.'},     {SDL_SCANCODE_KP_MULTIPLY, false, VK_MULTIPLY, '*'},
        {SDL_SCANCODE_KP_PLUS, true, VK_ADD, '+'},           {SDL_SCANCODE_KP_MINUS, false, VK_SUBTRACT, '-'},
        {SDL_SCANCODE_KP_DIVIDE, true, VK_DIVIDE, '/'},      {SDL_SCANCODE_KP_ENTER, false, VK_RETURN, 13},
        {SDL_SCANCODE_KP_7, false, VK_HOME, -1},             {SDL_SCANCODE_KP_1, false, VK_END, -1},
        {SDL_SCANCODE_KP_4, false, VK_LEFT, -1},             {SDL_SCANCODE_KP_6, false, VK_RIGHT, -1},
        {SDL_SCANCODE_KP_8, false, VK_UP, -1},               {SDL_SCANCODE_KP_2, false, VK_DOWN, -1},
        {SDL_SCANCODE_KP_9, false, VK_PRIOR, -1},            {SDL_SCANCODE_KP_3, false, VK_NEXT, -1},
        {SDL_SCANCODE_KP_0, false, VK_INSERT, -1},           {SDL_SCANCODE_KP_PERIOD, false, VK_DELETE, -1},
        {SDL_SCANCODE_KP_5, false, 0, -1},
    };
    PlatBackend* sdl = SdlOffscreen_Backend();
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    PlatBackend_Set(sdl);
    wnd = CreateWindowExA(0, "TestWindow", "number pad", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr,
                          nullptr, nullptr);
    ASSERT_NE(wnd, nullptr);
    SDL_Window* window = SdlWindow_Titled("number pad");
    ASSERT_NE(window, nullptr);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << SDL_GetScancodeName(c.scancode) << (c.numLock ? " with" : " without")
                                        << " Num Lock");
        gTestLog.clear();
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.windowID = SDL_GetWindowID(window);
            event.key.keysym.scancode = c.scancode;
            event.key.keysym.mod = c.numLock ? KMOD_NUM : KMOD_NONE;
            ASSERT_EQ(SDL_PushEvent(&event), 1);
        }
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        std::vector<WPARAM> downs, ups, typed;
        for (const LoggedMessage& m : gTestLog) {
            if (m.wnd != wnd) continue;
            if (m.msg == WM_KEYDOWN) downs.push_back(m.wParam);
            if (m.msg == WM_KEYUP) ups.push_back(m.wParam);
            if (m.msg == WM_CHAR) typed.push_back(m.wParam);
        }
        std::vector<WPARAM> key, character;
        if (c.vk != 0) key.push_back((WPARAM)c.vk);
        if (c.typed >= 0) character.push_back((WPARAM)c.typed);
        EXPECT_EQ(downs, key);
        EXPECT_EQ(ups, key);
        EXPECT_EQ(typed, character);
    }
}

TEST_F(SdlBackendTest, EventsBecomeRawInputOfTheirWindow) {
    HWND wnd = (HWND)(uintptr_t)0x5101;
    Make(wnd, "events", 10, 10, 64, 48);
    SDL_Window* window = SdlWindow_Titled("events");
    ASSERT_NE(window, nullptr);
    Uint32 id = SDL_GetWindowID(window);

    SDL_Event event{};
    PlatInput in;
    event.type = SDL_KEYDOWN;
    event.key.windowID = id;
    event.key.keysym.scancode = SDL_SCANCODE_RIGHT;
    event.key.repeat = 1;
    ASSERT_TRUE(PlatSdlEvent_Take(&event, &in));
    EXPECT_EQ(in.kind, PLAT_IN_KEY_DOWN);
    EXPECT_EQ(in.vk, VK_RIGHT);
    EXPECT_EQ(in.repeat, 1);  // the host's auto-repeat: another key-down
    EXPECT_EQ(in.wnd, wnd);

    event = SDL_Event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = id;
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.x = 7;
    event.button.y = 9;
    event.button.clicks = 1;
    ASSERT_TRUE(PlatSdlEvent_Take(&event, &in));
    EXPECT_EQ(in.kind, PLAT_IN_MOUSE_DOWN);
    EXPECT_EQ(in.button, 2);
    EXPECT_EQ(in.x, 7);
    EXPECT_EQ(in.y, 9);
    event.button.button = SDL_BUTTON_MIDDLE;
    EXPECT_FALSE(PlatSdlEvent_Take(&event, &in));

    event = SDL_Event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = id;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_TRUE(PlatSdlEvent_Take(&event, &in));
    EXPECT_EQ(in.kind, PLAT_IN_CLOSE);
    EXPECT_EQ(in.wnd, wnd);
}

// ASCII comes from key presses through the key translation; only composed
// text (Chinese from an input method) comes as text, or it would be typed twice.
TEST_F(SdlBackendTest, OnlyComposedTextArrivesAsText) {
    Make((HWND)(uintptr_t)0x5102, "text", 0, 0, 32, 32);
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = SDL_GetWindowID(SdlWindow_Titled("text"));
    PlatInput in;
    std::strcpy(event.text.text, "a");
    EXPECT_FALSE(PlatSdlEvent_Take(&event, &in));
    std::strcpy(event.text.text, "\xE4\xB8\xAD");  // UTF-8 of the character for "middle"
    ASSERT_TRUE(PlatSdlEvent_Take(&event, &in));
    EXPECT_EQ(in.kind, PLAT_IN_TEXT);
    EXPECT_STREQ(in.text, "\xE4\xB8\xAD");
}

TEST_F(SdlBackendTest, PolledEventsComeThroughTheBackend) {
    Make((HWND)(uintptr_t)0x5103, "poll", 0, 0, 32, 32);
    SDL_Event event{};
    event.type = SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(SdlWindow_Titled("poll"));
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    PlatInput in;
    bool found = false;
    while (!found && backend->inputPoll(&in)) found = in.kind == PLAT_IN_KEY_UP && in.vk == VK_ESCAPE;
    EXPECT_TRUE(found);
}

TEST_F(SdlBackendTest, PresentShowsTheSurfacePixels) {
    uintptr_t native = Make((HWND)(uintptr_t)0x5104, "present", 0, 0, 40, 30);
    backend->windowShow(native, true);
    std::vector<uint32_t> pixels(40 * 30, 0x00204060);
    pixels[4 * 40 + 3] = 0x00FF8000;
    backend->windowPresent(native, pixels.data(), 40, 30, 40);
    SDL_Surface* surface = SDL_GetWindowSurface(SdlWindow_Titled("present"));
    ASSERT_NE(surface, nullptr);
    auto at = [&](int x, int y) {
        Uint32 raw = ((Uint32*)((Uint8*)surface->pixels + y * surface->pitch))[x];
        Uint8 r, g, b;
        SDL_GetRGB(raw, surface->format, &r, &g, &b);
        return (uint32_t)(r << 16 | g << 8 | b);
    };
    EXPECT_EQ(at(3, 4), 0x00FF8000u);
    EXPECT_EQ(at(0, 0), 0x00204060u);
    EXPECT_EQ(at(39, 29), 0x00204060u);
}

// When the window manager puts the main window elsewhere than asked, the
// popups the program places relative to it follow.
TEST_F(SdlBackendTest, OwnedPopupsFollowTheOwnersRealPlace) {
    uintptr_t main = Make((HWND)(uintptr_t)0x5105, "main", 100, 100, 80, 60);
    SDL_SetWindowPosition(SdlWindow_Titled("main"), 150, 130);
    Make((HWND)(uintptr_t)0x5106, "popup", 200, 200, 20, 20, main);
    int x = 0, y = 0;
    SDL_GetWindowPosition(SdlWindow_Titled("popup"), &x, &y);
    EXPECT_EQ(x, 250);
    EXPECT_EQ(y, 230);
}

TEST_F(SdlBackendTest, SoundRefusesWhatIsNotAPlayableWave) {
    std::vector<uint8_t> wave = TestWave_Make(1, 16, 22050, 2205, 0);
    EXPECT_TRUE(backend->soundPlay(wave.data(), wave.size(), 0));
    backend->soundStop();
    std::vector<uint8_t> odd = TestWave_Make(1, 16, 48000, 100, 0);
    EXPECT_FALSE(backend->soundPlay(odd.data(), odd.size(), 0));
    const uint8_t text[] = "not a wave at all";
    EXPECT_FALSE(backend->soundPlay(text, sizeof text, 0));
}

// A sound goes to the device in pieces: a second of it at the request, the
// rest while the program waits for input; a stop drops what waits.
TEST_F(SdlBackendTest, SoundIsQueuedInPiecesWhileTheProgramWaits) {
    std::vector<uint8_t> wave = TestWave_Make(1, 16, 22050, 22050 * 3, 0);
    ASSERT_TRUE(backend->soundPlay(wave.data(), wave.size(), 0));
    size_t waiting = PlatSdlSound_Waiting();
    EXPECT_GT(waiting, 0u);
    EXPECT_LT(waiting, 22050u * 2 * 3);
    // The device takes the queued second in real time; as it drains, more is
    // converted (a loaded machine may slow the device's own thread). Pending
    // events would end each wait at once, so the test takes them first.
    for (int i = 0; i < 1000 && PlatSdlSound_Waiting() >= waiting; i++) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        backend->inputWait(10);
    }
    EXPECT_LT(PlatSdlSound_Waiting(), waiting);
    ASSERT_TRUE(backend->soundPlay(wave.data(), wave.size(), 0));
    EXPECT_GT(PlatSdlSound_Waiting(), 0u);
    backend->soundStop();
    EXPECT_EQ(PlatSdlSound_Waiting(), 0u);
}

// SDL's audio threads of this process, by the names SDL gives them.
static int SdlAudioThread_Count() {
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return -1;
    while (dirent* task = readdir(tasks)) {
        std::string path = std::string("/proc/self/task/") + task->d_name + "/comm";
        FILE* comm = task->d_name[0] != '.' ? fopen(path.c_str(), "r") : nullptr;
        if (comm == nullptr) continue;
        char name[32] = {};
        if (fgets(name, sizeof name, comm) != nullptr) count += std::strncmp(name, "SDLAudio", 8) == 0;
        fclose(comm);
    }
    closedir(tasks);
    return count;
}

// Waits for input, in steps, until the count of those threads is the one
// asked for (at most about 10 s; a loaded machine may be slow to play and
// close), and answers it. A new thread takes its name itself, a moment
// after the device has been opened.
static int SdlAudioThreads_Await(PlatBackend* backend, int count) {
    for (int i = 0; i < 1000 && SdlAudioThread_Count() != count; i++) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        backend->inputWait(10);
    }
    return SdlAudioThread_Count();
}

// The device, whose thread wakes some 43 times a second while it is open,
// closes once a sound is over and a rest has passed, and opens again for
// the next sound, which plays.
TEST_F(SdlBackendTest, TheDeviceClosesAfterASoundAndOpensForTheNext) {
    std::vector<uint8_t> blip = TestWave_Make(1, 16, 22050, 2205, 0);
    ASSERT_TRUE(backend->soundPlay(blip.data(), blip.size(), 0));
    EXPECT_EQ(SdlAudioThreads_Await(backend, 1), 1);
    EXPECT_EQ(SdlAudioThreads_Await(backend, 0), 0);
    std::vector<uint8_t> wave = TestWave_Make(1, 16, 22050, 22050 * 3, 0);
    ASSERT_TRUE(backend->soundPlay(wave.data(), wave.size(), 0));
    size_t waiting = PlatSdlSound_Waiting();
    for (int i = 0; i < 1000 && PlatSdlSound_Waiting() >= waiting; i++) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        backend->inputWait(10);
    }
    EXPECT_LT(PlatSdlSound_Waiting(), waiting);  // the device takes the sound
    EXPECT_EQ(SdlAudioThread_Count(), 1);
    // A stop empties the ring: the rest starts at once.
    backend->soundStop();
    EXPECT_EQ(SdlAudioThreads_Await(backend, 0), 0);
}

// At the end no thread of the sound is left: an open device is closed
// and the closer joined at once, and a later sound opens the device again.
TEST_F(SdlBackendTest, TheSoundsEndLeavesNoThreadRunning) {
    std::vector<uint8_t> blip = TestWave_Make(1, 16, 22050, 2205, 0);
    for (int round = 0; round < 2; round++) {
        ASSERT_TRUE(backend->soundPlay(blip.data(), blip.size(), 0));
        ASSERT_EQ(SdlAudioThreads_Await(backend, 1), 1) << round;
        PlatSdlSound_End();
        EXPECT_EQ(SdlAudioThread_Count(), 0) << round;
    }
}

// A device that played and cannot be opened again (here the audio
// subsystem is gone) answers not played; once it opens, sounds play again.
TEST_F(SdlBackendTest, ADeviceThatCannotBeOpenedAgainPlaysNothing) {
    std::vector<uint8_t> blip = TestWave_Make(1, 16, 22050, 2205, 0);
    ASSERT_TRUE(backend->soundPlay(blip.data(), blip.size(), 0));
    PlatSdlSound_End();
    SDL_AudioQuit();
    EXPECT_FALSE(backend->soundPlay(blip.data(), blip.size(), 0));
    ASSERT_EQ(SDL_AudioInit("dummy"), 0) << SDL_GetError();
    EXPECT_TRUE(backend->soundPlay(blip.data(), blip.size(), 0));
    EXPECT_EQ(SdlAudioThreads_Await(backend, 1), 1);
    PlatSdlSound_End();
}

// A stop signal ends the wait for input at once (the message queue then
// closes the main window); a wait it did not end would last its minute.
TEST_F(SdlBackendTest, AStopSignalEndsTheWaitForInput) {
    StopSignalSaved signals;
    ASSERT_EQ(raise(SIGTERM), 0);
    Uint32 start = SDL_GetTicks();
    backend->inputWait(60000);
    EXPECT_LT(SDL_GetTicks() - start, 30000u);
    EXPECT_TRUE(PlatStopSignal_Taken());
}

TEST_F(SdlBackendTest, ClockCountsMilliseconds) {
    DWORD before = backend->tickCount();
    SDL_Delay(20);
    DWORD after = backend->tickCount();
    EXPECT_GE(after - before, 20u);
    EXPECT_LT(after - before, 2000u);
}

// The viewer gets the file as one argument, never through a shell: blanks,
// quotes and shell syntax in the path reach it unchanged.
TEST(SdlViewer, StartsTheFirstKnownViewerWithThePathAsOneArgument) {
    char folder[] = "/tmp/qvXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string dir = folder;
    std::string viewer = dir + "/mousepad";
    FILE* script = fopen(viewer.c_str(), "w");
    ASSERT_NE(script, nullptr);
    fprintf(script, "#!/bin/sh\nprintf '%%s|%%s' \"$#\" \"$1\" > '%s/got.tmp' && /bin/mv '%s/got.tmp' '%s/got'\n",
            folder, folder, folder);
    fclose(script);
    chmod(viewer.c_str(), 0755);
    std::string oldPath = getenv("PATH") != nullptr ? getenv("PATH") : "";
    setenv("PATH", folder, 1);
    std::string file = dir + "/a b;$(touch x)'q.txt";
    bool started = PlatSdlViewer_Open(file);
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);
    std::string got;
    for (int i = 0; i < 200 && got.empty(); i++) {
        FILE* result = fopen((dir + "/got").c_str(), "r");
        if (result != nullptr) {
            char line[512] = {};
            if (fgets(line, sizeof line, result) != nullptr) got = line;
            fclose(result);
        } else {
            SDL_Delay(10);
        }
    }
    EXPECT_EQ(got, "1|" + file);
    EXPECT_NE(access((dir + "/x").c_str(), F_OK), 0);  // nothing ran the text as a command
    std::string cleanup = "rm -rf '" + dir + "'";
    EXPECT_EQ(system(cleanup.c_str()), 0);
}

TEST(SdlViewer, NoKnownViewerOnThePathFails) {
    std::string oldPath = getenv("PATH") != nullptr ? getenv("PATH") : "";
    setenv("PATH", "/nonexistent", 1);
    bool started = PlatSdlViewer_Open("/tmp/whatever.txt");
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(started);
}
