// The folders' order: no file includes a header of a folder above its
// own. Lowest first: platform; core; library and resources; dictionary
// and records; tools; frame; screens and help; app; data. tests/ and
// bench/ stand above all and are not checked. Inside core/, the file
// engine (core/file/) includes no header of the drawn widgets (core/ui/),
// which may read files; the one box it shows goes through core/base_sys.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct FolderRank {
    const char* folder;
    int rank;
};

const FolderRank kFolderRanks[] = {
    {"platform", 0}, {"core", 1},    {"library", 2}, {"resources", 2}, {"dictionary", 3}, {"records", 3},
    {"tools", 4},    {"frame", 5},   {"screens", 6}, {"help", 6},      {"app", 7},        {"data", 8},
};

// The rank of a path's first folder; -1 for a folder outside the order.
int FolderRank_Of(const std::string& path) {
    std::string top = path.substr(0, path.find('/'));
    for (const FolderRank& row : kFolderRanks)
        if (top == row.folder) return row.rank;
    return -1;
}

// The parts of a folder that have an order of their own, lowest first.
const FolderRank kPartRanks[] = {{"core/file/", 0}, {"core/ui/", 1}};

// The rank of a path's part; -1 outside the ordered parts.
int PartRank_Of(const std::string& path) {
    for (const FolderRank& row : kPartRanks)
        if (path.compare(0, strlen(row.folder), row.folder) == 0) return row.rank;
    return -1;
}

// 1 when a file at path (relative to the tree) may include the quoted
// header: a header of a folder outside the order, or of one that is not
// above the file's own, and within a folder of a part not above the
// file's own part.
int Include_Allowed(const std::string& path, const std::string& header) {
    int own = FolderRank_Of(path), theirs = FolderRank_Of(header);
    if (own >= 0 && theirs > own) return 0;
    int ownPart = PartRank_Of(path), theirPart = PartRank_Of(header);
    return ownPart < 0 || theirPart < 0 || theirPart <= ownPart;
}

// The quoted header of a line '#include "header"' (blanks allowed around
// '#'), false for any other line. Read by hand: the compiler's std::regex
// draws false warnings in the sanitizer build.
bool IncludeHeader_Take(const std::string& line, std::string* header) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return false;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return false;
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || line[at] != '"') return false;
    size_t end = line.find('"', at + 1);
    if (end == std::string::npos || end == at + 1) return false;
    *header = line.substr(at + 1, end - at - 1);
    return true;
}

// "file:line: #include "header"" for every include of the tree's ordered
// folders that points above the file's own folder.
std::vector<std::string> IncludeBreaks_Find(const fs::path& tree) {
    std::vector<std::string> breaks;
    for (const FolderRank& row : kFolderRanks) {
        if (!fs::is_directory(tree / row.folder)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(tree / row.folder)) {
            std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::string path = fs::relative(entry.path(), tree).generic_string();
            std::ifstream in(entry.path());
            std::string line, header;
            for (int number = 1; std::getline(in, line); number++)
                if (IncludeHeader_Take(line, &header) && !Include_Allowed(path, header))
                    breaks.push_back(path + ":" + std::to_string(number) + ": #include \"" + header + "\"");
        }
    }
    return breaks;
}

}  // namespace

TEST(IncludeOrder, RuleByFolderPair) {
    struct Case {
        const char* file;
        const char* header;
        int allowed;
    };
    const Case cases[] = {
        {"core/link.cpp", "platform/win_window.h", 1},
        {"core/file/base_file.cpp", "core/ui/dupe_font.h", 0},
        {"core/file/base_trans.cpp", "core/file/base_phys.h", 1},
        {"core/ui/dupe_font.cpp", "core/file/base_file.h", 1},
        {"core/trace.cpp", "core/ui/dupe_chin.h", 1},
        {"core/file/base_file.cpp", "core/func.h", 1},
        {"platform/win_window.cpp", "core/link.h", 0},
        {"resources/art/art_veer.cpp", "resources/veer_sheet.h", 1},
        {"resources/art/art_veer.cpp", "screens/dictation/veer_sheet.h", 0},
        {"library/gnaw_file.cpp", "resources/resources.h", 1},  // one rank
        {"resources/resources.cpp", "library/gnaw_file.h", 1},
        {"records/loon_whole.cpp", "dictionary/dage_pack.h", 1},
        {"dictionary/know_window.cpp", "records/loon_config.h", 1},
        {"library/gnaw_file.cpp", "records/loon_config.h", 0},
        {"tools/book/tale.cpp", "frame/host_frame.h", 0},
        {"frame/host_frame.cpp", "tools/book/tale.h", 1},
        {"frame/host_frame.cpp", "screens/maintenance/wave_window.h", 0},
        {"frame/host_start.cpp", "help/help_window.h", 0},
        {"frame/host_start.cpp", "app/qiv_window.h", 0},
        {"screens/choice/body_screen.cpp", "frame/host_frame.h", 1},
        {"screens/choice/body_sure.cpp", "screens/reading/feel_play.h", 1},
        {"help/help_window.cpp", "screens/reading/feel_play.h", 1},
        {"screens/reading/feel_shell.cpp", "app/qiv_window.h", 0},
        {"app/qiv_window.cpp", "screens/choice/body_screen.h", 1},
        {"app/helpshots/helpshots.cpp", "app/qiv_main.h", 1},
        {"app/qiv_main.cpp", "data/demo/demo.h", 0},
        {"data/fonts/fontgen.cpp", "app/qiv_main.h", 1},
        {"tests/app/app_fixture.cpp", "app/qiv_window.h", 1},  // tests stand above all
        {"bench/body_bench.cpp", "screens/choice/body_screen.h", 1},
        {"frame/host_frame.cpp", "gtest/gtest.h", 1},  // outside the tree's folders
        {"frame/host_frame.cpp", "host_frame.h", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Include_Allowed(c.file, c.header), c.allowed) << c.file << " " << c.header;
}

TEST(IncludeOrder, OnlyAQuotedIncludeNamesAHeader) {
    struct Case {
        const char* line;
        const char* header;  // null: no header named
    };
    const Case cases[] = {
        {"#include \"core/link.h\"", "core/link.h"},
        {"  #  include\t\"core/link.h\"  // why", "core/link.h"},
        {"#include\"core/link.h\"", "core/link.h"},
        {"#include <vector>", nullptr},
        {"// #include \"core/link.h\"", nullptr},
        {"#included \"core/link.h\"", nullptr},
        {"#include \"\"", nullptr},
        {"#include \"core/link.h", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        std::string header;
        bool named = IncludeHeader_Take(c.line, &header);
        EXPECT_EQ(named, c.header != nullptr) << c.line;
        if (named && c.header != nullptr) {
            EXPECT_EQ(header, c.header) << c.line;
        }
    }
}

TEST(IncludeOrder, NoFolderIncludesAHigherOne) {
    fs::path tree = QIV_SOURCE_TREE;
    ASSERT_TRUE(fs::is_directory(tree / "platform")) << tree;
    std::vector<std::string> breaks = IncludeBreaks_Find(tree);
    for (const std::string& line : breaks) ADD_FAILURE() << line << " includes a header of a folder or part above its own";
    EXPECT_TRUE(breaks.empty());
}
