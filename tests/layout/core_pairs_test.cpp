// The pairs of core/'s modules that call each other both ways, as
// core/README.md lists them ("Calls both ways"), against the includes of
// the tree: a module is its header and source (a header without a source
// of its own belongs to the module whose row of a README's module table
// names it); two modules call each other both ways when each includes the
// other's header. Two modules of one part (file/, ui/) are left to that
// part's README.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using CorePair = std::pair<std::string, std::string>;  // in order

CorePair CorePair_Of(const std::string& a, const std::string& b) { return a < b ? CorePair{a, b} : CorePair{b, a}; }

// The names in backticks of a text, in order.
std::vector<std::string> CoreTicked_Take(const std::string& text) {
    std::vector<std::string> names;
    for (size_t at = text.find('`'); at != std::string::npos; at = text.find('`', at)) {
        size_t end = text.find('`', at + 1);
        if (end == std::string::npos) break;
        names.push_back(text.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return names;
}

// The cells of a table row "| a | b |" (trimmed); empty for another line.
std::vector<std::string> CoreRow_Cells(const std::string& line) {
    std::vector<std::string> cells;
    if (line.empty() || line[0] != '|') return cells;
    std::string cell;
    for (size_t i = 1; i < line.size(); i++) {
        if (line[i] != '|') {
            cell += line[i];
            continue;
        }
        size_t from = cell.find_first_not_of(' '), to = cell.find_last_not_of(' ');
        cells.push_back(from == std::string::npos ? "" : cell.substr(from, to - from + 1));
        cell.clear();
    }
    return cells;
}

// The module of a file of core/ (path below core/, "file/base_file.cpp"):
// the module that a README's table row gives it, else its own stem.
std::string CoreModule_Of(const std::string& path, const std::map<std::string, std::string>& owners) {
    auto owner = owners.find(path);
    if (owner != owners.end()) return owner->second;
    return path.substr(0, path.rfind('.'));
}

// Who owns each file that a module table of a README of the folder part
// ("" for core/ itself, "file/", "ui/") names beside its first: the
// module of that first file.
void CoreOwners_Read(const std::string& readme, const std::string& part, std::map<std::string, std::string>* owners) {
    std::istringstream in(readme);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells = CoreRow_Cells(line);
        if (cells.size() < 3) continue;
        std::vector<std::string> files = CoreTicked_Take(cells[0]);
        if (files.empty() || files[0].find(".h") == std::string::npos) continue;
        std::string module = part + files[0].substr(0, files[0].find('.'));
        for (const std::string& file : files) {
            std::string stem = file.substr(0, file.find('.'));
            if (file.find(".h") != std::string::npos) (*owners)[part + stem + ".h"] = module;
            if (file.find(".cpp") != std::string::npos) (*owners)[part + stem + ".cpp"] = module;
        }
    }
}

// The pairs that core/README.md's section "Calls both ways" lists, each
// row's first cell naming its two modules.
std::vector<CorePair> CoreListed_Pairs(const std::string& readme) {
    std::vector<CorePair> pairs;
    std::istringstream in(readme);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) inside = line == "## Calls both ways";
        std::vector<std::string> cells = inside ? CoreRow_Cells(line) : std::vector<std::string>{};
        if (cells.empty()) continue;
        std::vector<std::string> names = CoreTicked_Take(cells[0]);
        if (names.size() == 2) pairs.push_back(CorePair_Of(names[0], names[1]));
    }
    return pairs;
}

// The quoted header of an include line below core/ ("core/x.h" gives
// "x.h"); false for any other line.
bool CoreInclude_Take(const std::string& line, std::string* header) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, 1, "#") != 0) return false;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return false;
    at = line.find('"', at);
    size_t end = at == std::string::npos ? at : line.find('"', at + 1);
    if (end == std::string::npos || line.compare(at + 1, 5, "core/") != 0) return false;
    *header = line.substr(at + 6, end - at - 6);
    return true;
}

// The folder part of a module ("file/", "ui/", "" for core/ itself).
std::string CorePart_Of(const std::string& module) {
    size_t slash = module.find('/');
    return slash == std::string::npos ? "" : module.substr(0, slash + 1);
}

// The pairs of modules of the sources (path below core/, text) that include
// each other's headers, but two of one part.
std::set<CorePair> CoreTwoWay_Pairs(const std::vector<std::pair<std::string, std::string>>& sources,
                                    const std::map<std::string, std::string>& owners) {
    std::set<std::pair<std::string, std::string>> calls;  // from, to
    for (const auto& [path, text] : sources) {
        std::string from = CoreModule_Of(path, owners), header;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (CoreInclude_Take(line, &header) && CoreModule_Of(header, owners) != from)
                calls.insert({from, CoreModule_Of(header, owners)});
    }
    std::set<CorePair> pairs;
    for (const auto& [from, to] : calls) {
        bool onePart = CorePart_Of(from) != "" && CorePart_Of(from) == CorePart_Of(to);
        if (!onePart && calls.count({to, from})) pairs.insert(CorePair_Of(from, to));
    }
    return pairs;
}

// What the list gets wrong, one line a pair: those of the code it leaves
// out, those it names that the code does not have, those it names twice.
std::vector<std::string> CorePairs_Wrong(const std::set<CorePair>& code, const std::vector<CorePair>& listed) {
    std::vector<std::string> wrong;
    std::set<CorePair> seen;
    for (const CorePair& pair : listed) {
        std::string name = "`" + pair.first + "` and `" + pair.second + "`";
        if (!seen.insert(pair).second) wrong.push_back(name + " listed twice");
        else if (!code.count(pair)) wrong.push_back(name + " listed, but they do not call each other both ways");
    }
    for (const CorePair& pair : code)
        if (!seen.count(pair))
            wrong.push_back("`" + pair.first + "` and `" + pair.second + "` call each other both ways, not listed");
    return wrong;
}

std::string CoreFile_Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(CorePairs, AListMatchesTheIncludesPairByPair) {
    const std::map<std::string, std::string> owners = {{"file/base_file_own.h", "file/base_file"}};
    const std::vector<std::pair<std::string, std::string>> sources = {
        {"func.cpp", "#include \"core/func.h\"\n#include \"core/base_sys.h\"\n"},
        {"base_sys.cpp", "#include \"core/func.h\"\n"},
        {"trace.cpp", "// #include \"core/func.h\"\n#include <core/func.h>\n"},  // no include of func
        {"func.h", "#include \"core/trace.h\"\n"},  // a header includes for its module
        {"file/base_file.cpp", "#include \"core/file/base_trans.h\"\n#include \"core/rand.h\"\n"},
        {"file/base_trans.cpp", "#include \"core/file/base_file_own.h\"\n"},  // one part: left out
        {"rand.cpp", "  #  include \"core/file/base_file_own.h\"\n"},  // a lent header is its owner's
        {"ui/sys_coor.cpp", "#include \"core/file/base_file.h\"\n"},  // one way only
    };
    const std::set<CorePair> code = CoreTwoWay_Pairs(sources, owners);
    EXPECT_EQ(code, (std::set<CorePair>{{"base_sys", "func"}, {"file/base_file", "rand"}}));
    struct Case {
        const char* what;
        std::vector<CorePair> listed;
        std::vector<std::string> wrong;
    };
    const Case cases[] = {
        {"the list as the code has it", {{"func", "base_sys"}, {"rand", "file/base_file"}}, {}},
        {"a pair of the code left out",
         {{"func", "base_sys"}},
         {"`file/base_file` and `rand` call each other both ways, not listed"}},
        {"a pair listed that the code does not have",
         {{"func", "base_sys"}, {"rand", "file/base_file"}, {"func", "trace"}},
         {"`func` and `trace` listed, but they do not call each other both ways"}},
        {"a pair of one part listed",
         {{"func", "base_sys"}, {"rand", "file/base_file"}, {"file/base_trans", "file/base_file"}},
         {"`file/base_file` and `file/base_trans` listed, but they do not call each other both ways"}},
        {"a pair listed twice",
         {{"func", "base_sys"}, {"rand", "file/base_file"}, {"base_sys", "func"}},
         {"`base_sys` and `func` listed twice"}},
    };
    for (const Case& c : cases) {
        std::vector<CorePair> listed;
        for (const CorePair& pair : c.listed) listed.push_back(CorePair_Of(pair.first, pair.second));
        EXPECT_EQ(CorePairs_Wrong(code, listed), c.wrong) << c.what;
    }
}

TEST(CorePairs, TheListIsReadFromItsSectionAndTheOwnersFromTheModuleTables) {
    const std::string readme =
        "| files | module | owns |\n|---|---|---|\n"
        "| `base_phys.h/.cpp`, `base_file_test.h` | Base | the writes |\n"
        "## Calls both ways\n\n| modules | one | other | owns |\n|---|---|---|---|\n"
        "| `func` and `base_sys` | a | b | c |\n| `rand` and `file/file_util` | a | b | c |\n"
        "## Developer aids\n\n| `TraceTime_Show`, `TraceColour_Show` | line | writes |\n";
    EXPECT_EQ(CoreListed_Pairs(readme), (std::vector<CorePair>{{"base_sys", "func"}, {"file/file_util", "rand"}}));
    std::map<std::string, std::string> owners;
    CoreOwners_Read(readme, "file/", &owners);
    EXPECT_EQ(CoreModule_Of("file/base_file_test.h", owners), "file/base_phys");
    EXPECT_EQ(CoreModule_Of("file/base_phys.cpp", owners), "file/base_phys");
    EXPECT_EQ(CoreModule_Of("file/base_file.h", owners), "file/base_file");
}

TEST(CorePairs, CoreReadmeListsEveryPairThatCallsBothWays) {
    const fs::path core = fs::path(QIV_SOURCE_TREE) / "core";
    ASSERT_TRUE(fs::is_directory(core)) << core;
    std::map<std::string, std::string> owners;
    for (const char* part : {"", "file/", "ui/"})
        CoreOwners_Read(CoreFile_Read(core / part / "README.md"), part, &owners);
    std::vector<std::pair<std::string, std::string>> sources;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(core)) {
        std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            sources.push_back({fs::relative(entry.path(), core).generic_string(), CoreFile_Read(entry.path())});
    }
    std::sort(sources.begin(), sources.end());
    const std::vector<CorePair> listed = CoreListed_Pairs(CoreFile_Read(core / "README.md"));
    EXPECT_FALSE(listed.empty()) << "core/README.md has no section \"Calls both ways\" with its pairs";
    for (const std::string& line : CorePairs_Wrong(CoreTwoWay_Pairs(sources, owners), listed))
        ADD_FAILURE() << "core/README.md, \"Calls both ways\": " << line;
}
