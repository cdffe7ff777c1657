// For tests of copies kept by a file's stamp: a copy read while the file's
// times still lie in the unit of its read is read again at the next look,
// so a test that wants a copy served unread first waits for that unit to pass.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "core/file/base_file.h"

// Waits until a stamp of the unchanged file at the program path is
// trusted at the next look, and returns it.
inline BaseFileStamp TestFileStamp_Settle(const std::string& path) {
    BaseFileStamp kept{}, again{};
    for (int tries = 0; tries < 3000; tries++) {
        EXPECT_EQ(BaseFileStamp_Take(path.c_str(), &kept), 1) << path;
        EXPECT_EQ(BaseFileStamp_Take(path.c_str(), &again), 1) << path;
        if (BaseFileStamp_Same(kept, again)) return kept;
        usleep(1000);
    }
    ADD_FAILURE() << "an unchanged file is never trusted: " << path;
    return kept;
}
