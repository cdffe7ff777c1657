// A long file opens with an index of its sections ("// [SECTION] name"
// lines before its first rule) and marks each section with the same name
// under a rule line ("// ----..."): the index must name the headings, in
// their order, so a reader can trust it to find a section. Build folders
// (those holding a CMakeCache.txt) and hidden folders are left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char kSectionMark[] = "[SECTION] ";

// The name after "// [SECTION] " or "# [SECTION] " on line, or false.
bool SectionName_Take(const std::string& line, std::string* name) {
    size_t at = line.rfind("//", 0) == 0 ? 2 : line.rfind("#", 0) == 0 ? 1 : std::string::npos;
    if (at == std::string::npos || line.compare(at, 1, " ") != 0) return false;
    if (line.compare(at + 1, sizeof kSectionMark - 1, kSectionMark) != 0) return false;
    *name = line.substr(at + sizeof kSectionMark);
    return true;
}

// A rule line: a comment mark followed by ten or more dashes.
bool RuleLine_Is(const std::string& line) {
    size_t at = line.rfind("//", 0) == 0 ? 2 : line.rfind("#", 0) == 0 ? 1 : std::string::npos;
    if (at == std::string::npos) return false;
    at = line.find_first_not_of(' ', at);
    return at != std::string::npos && line.size() - at >= 10 && line.find_first_not_of('-', at) == std::string::npos;
}

struct SectionLists {
    std::vector<std::string> index;     // named before any rule
    std::vector<std::string> headings;  // named right under a rule
};

SectionLists SectionLists_Read(std::istream& in) {
    SectionLists lists;
    std::string line, name;
    bool underRule = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (SectionName_Take(line, &name)) (underRule ? lists.headings : lists.index).push_back(name);
        underRule = RuleLine_Is(line);
    }
    return lists;
}

std::string Names_Join(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "\"" : ", \"") + name + "\"";
    return "[" + joined + "]";
}

bool Folder_Skipped(const fs::path& folder) {
    std::string name = folder.filename().string();
    return (!name.empty() && name[0] == '.') || fs::exists(folder / "CMakeCache.txt");
}

// "file: index [...] against headings [...]" for every source file below
// tree whose index differs from its headings.
std::vector<std::string> IndexBreaks_Find(const fs::path& tree) {
    std::vector<std::string> breaks;
    fs::recursive_directory_iterator it(tree, fs::directory_options::skip_permission_denied), end;
    for (; it != end; ++it) {
        if (it->is_directory() && Folder_Skipped(it->path())) {
            it.disable_recursion_pending();
            continue;
        }
        std::string ext = it->path().extension().string();
        if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".sh")) continue;
        std::ifstream in(it->path(), std::ios::binary);
        SectionLists lists = SectionLists_Read(in);
        if (lists.index != lists.headings)
            breaks.push_back(fs::relative(it->path(), tree).generic_string() + ": index " + Names_Join(lists.index) +
                             " against headings " + Names_Join(lists.headings));
    }
    std::sort(breaks.begin(), breaks.end());
    return breaks;
}

}  // namespace

TEST(SectionIndex, IndexAgainstHeadingsByCase) {
    const std::string rule = "// ---------------------------------------------------------------------------\n";
    struct Case {
        const char* what;
        std::string text;
        bool same;
    };
    const Case cases[] = {
        {"index and headings agree", "// [SECTION] A\n// [SECTION] B\n#include \"x.h\"\n" + rule + "// [SECTION] A\n" + rule +
                                         "// [SECTION] B\n", true},
        {"a heading renamed", "// [SECTION] A, b\n" + rule + "// [SECTION] A\n", false},
        {"order differs", "// [SECTION] A\n// [SECTION] B\n" + rule + "// [SECTION] B\n" + rule + "// [SECTION] A\n", false},
        {"a heading missing from the index", "// [SECTION] A\n" + rule + "// [SECTION] A\n" + rule + "// [SECTION] B\n",
         false},
        {"shell comments", "# [SECTION] A\n# --------------------\n# [SECTION] A\n", true},
        {"CR LF line ends", "// [SECTION] A\r\n" + rule + "// [SECTION] A\r\n", true},
        {"no sections", "int x;\n", true},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        SectionLists lists = SectionLists_Read(in);
        EXPECT_EQ(lists.index == lists.headings, c.same) << c.what;
    }
}

TEST(SectionIndex, EveryIndexOfTheTreeNamesItsHeadings) {
    fs::path tree = QIV_SOURCE_TREE;
    ASSERT_TRUE(fs::is_directory(tree / "core")) << tree;
    for (const std::string& line : IndexBreaks_Find(tree)) ADD_FAILURE() << line;
}
