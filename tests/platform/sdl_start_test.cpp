// Which displays the SDL2 backend starts on: a real one the environment
// names, or SDL's offscreen driver when SDL_VIDEODRIVER asks for it (as
// the tests do), never the offscreen one as a fallback for a display that
// does not open. Each start runs in a process of its own, since SDL's
// video is set up once per process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/sdl.h"

namespace {

struct SdlStart {
    bool started;
    std::string said;  // what SDL and the libraries under it wrote
};

// The backend started in a child with only the given display variables
// (null: unset); no X server answers on :999.
SdlStart SdlStart_Try(const char* driver, const char* display, const char* wayland) {
    char said[] = "/tmp/qsdlXXXXXX";
    int fd = mkstemp(said);
    EXPECT_GE(fd, 0);
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        dup2(fd, 1);
        dup2(fd, 2);
        const char* names[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
        const char* values[] = {driver, display, wayland};
        for (int i = 0; i < 3; i++) {
            if (values[i] != nullptr) setenv(names[i], values[i], 1);
            else unsetenv(names[i]);
        }
        _exit(PlatSdl_Backend() != nullptr ? 0 : 1);
    }
    close(fd);
    int status = 0;
    SdlStart start{child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0,
                   ""};
    std::ifstream in(said);
    std::stringstream text;
    text << in.rdbuf();
    start.said = text.str();
    std::remove(said);
    return start;
}

}  // namespace

TEST(SdlStart, OnlyANamedDriverOrARealDisplayIsTaken) {
    const struct {
        const char* what;
        const char* driver;
        const char* display;
        const char* wayland;
        bool started;
    } cases[] = {
        {"a display that does not open", nullptr, ":999", nullptr, false},
        {"no display named", nullptr, nullptr, nullptr, false},
        {"empty names", "", "", "", false},
        {"offscreen asked for", "offscreen", ":999", nullptr, true},
        {"dummy asked for", "dummy", nullptr, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SdlStart start = SdlStart_Try(c.driver, c.display, c.wayland);
        EXPECT_EQ(start.started, c.started);
        // A refusal is the program's to say, in its own one line.
        if (!c.started) {
            EXPECT_EQ(start.said, "");
        }
    }
}
