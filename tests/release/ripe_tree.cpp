/*
 * Helps a test prove that a check changed nothing: it takes a stamp of the tree before and after
 * the check and compares the two strings. A second helper ages a file, so that a later write to it
 * shows in its time.
 */
#include "tests/release/ripe_tree.h"

#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "tests/core/fixture.h"

std::string ReleaseTree_Stamp() {
    // Sorted by path, since the directory walk promises no order.
    std::map<std::string, std::string> files;
    std::string root = TestHost_Path(TestProgram_Path("", "devf"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        // The bytes by their size and hash: the tree holds whole libraries.
        std::string bytes(entry.file_size(), '\0');
        std::ifstream in(entry.path(), std::ios::binary);
        in.read(bytes.data(), (std::streamsize)bytes.size());
        bytes.resize((size_t)in.gcount());
        files[entry.path().string()] = std::to_string(entry.last_write_time().time_since_epoch().count()) + ":" +
                                       std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>{}(bytes));
    }
    std::string all;
    for (const auto& [path, stamp] : files) all += path + "=" + stamp + "\n";
    return all;
}

void ReleaseFile_Older(const std::string& path) {
    std::string host = TestHost_Path(path);
    struct stat status;
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_EQ(stat(host.c_str(), &status), 0) << path;
    struct utimbuf times = {status.st_atime, status.st_mtime - 3600};
    ASSERT_EQ(utime(host.c_str(), &times), 0) << path;
}
