// What a viewer the SDL2 backend starts inherits: the standard streams and
// no other descriptor of the program's (the run script's lock, held for
// the program's life, must not outlive it in a viewer left open).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/sdl.h"

TEST(SdlViewer, GetsNoDescriptorButTheStandardStreams) {
    char folder[] = "/tmp/qvfXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string dir = folder;
    // An inheritable descriptor, as one the program was started with.
    int held = open((dir + "/held").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(dup2(held, 57), 57);
    std::string viewer = dir + "/mousepad";
    std::ofstream(viewer) << "#!/bin/sh\n"
                          << "for fd in 0 57; do [ -e /proc/$$/fd/$fd ] && printf '%s ' $fd; done > '" << dir
                          << "/got.tmp'\n/bin/mv '" << dir << "/got.tmp' '" << dir << "/got'\n";
    chmod(viewer.c_str(), 0755);
    std::string oldPath = getenv("PATH") != nullptr ? getenv("PATH") : "";
    setenv("PATH", folder, 1);
    bool started = PlatSdlViewer_Open(dir + "/text.txt");
    setenv("PATH", oldPath.c_str(), 1);
    close(57);
    close(held);
    ASSERT_TRUE(started);
    std::string got;
    for (int i = 0; i < 300 && got.empty(); i++) {
        std::ifstream result(dir + "/got");
        std::stringstream text;
        text << result.rdbuf();
        got = text.str();
        if (got.empty()) usleep(10000);
    }
    EXPECT_EQ(got, "0 ");  // the viewer's standard input, and not the held descriptor
    std::string cleanup = "rm -rf '" + dir + "'";
    EXPECT_EQ(system(cleanup.c_str()), 0);
}
