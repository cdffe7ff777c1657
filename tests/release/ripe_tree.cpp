#include "tests/release/ripe_tree.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/core/fixture.h"

std::string ReleaseTree_Stamp() {
    std::map<std::string, std::string> files;
    std::string root = TestHost_Path(TestProgram_Path("", "devf"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().string()] = std::to_string(entry.last_write_time().time_since_epoch().count()) + ":" + bytes.str();
    }
    std::string all;
    for (const auto& [path, stamp] : files) all += path + "=" + stamp + "\n";
    return all;
}
