// The folders' notes stay readable as plain text: no line of a README.md
// of the source tree (tests/ and bench/ included) is longer than 400
// characters. Characters are counted as UTF-8, so a line of Chinese is
// not held to a third of the width. Build folders (those holding a
// CMakeCache.txt) and hidden folders are not the tree's notes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const size_t kReadmeWidthMost = 400;

// The characters of a UTF-8 text: every byte but the continuation bytes
// (10xxxxxx) starts one.
size_t Utf8_Length(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) count++;
    return count;
}

// A folder the walk leaves out: hidden (".git") or a build folder.
bool Folder_Skipped(const fs::path& folder) {
    std::string name = folder.filename().string();
    return (!name.empty() && name[0] == '.') || fs::exists(folder / "CMakeCache.txt");
}

// "file:line: N characters" for every line over most characters of every
// README.md below tree, the file relative to tree; the files read go to
// *read when it is given.
std::vector<std::string> WideLines_Find(const fs::path& tree, size_t most, std::vector<std::string>* read = nullptr) {
    std::vector<std::string> wide;
    fs::recursive_directory_iterator it(tree, fs::directory_options::skip_permission_denied), end;
    for (; it != end; ++it) {
        if (it->is_directory() && Folder_Skipped(it->path())) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || it->path().filename() != "README.md") continue;
        std::string file = fs::relative(it->path(), tree).generic_string();
        if (read != nullptr) read->push_back(file);
        std::ifstream in(it->path(), std::ios::binary);
        std::string line;
        for (int number = 1; std::getline(in, line); number++) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            size_t length = Utf8_Length(line);
            if (length > most)
                wide.push_back(file + ":" + std::to_string(number) + ": " + std::to_string(length) + " characters");
        }
    }
    std::sort(wide.begin(), wide.end());
    return wide;
}

// A short folder of the test's own under /tmp, removed with all it holds.
struct ReadmeTree {
    fs::path root;
    ReadmeTree() {
        char name[] = "/tmp/qiv_readme.XXXXXX";
        if (mkdtemp(name) != nullptr) root = name;
    }
    ~ReadmeTree() {
        std::error_code ignored;
        if (!root.empty()) fs::remove_all(root, ignored);
    }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary) << text;
    }
};

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; i++) text += piece;
    return text;
}

}  // namespace

TEST(ReadmeWidth, CharactersAreCountedAsUtf8) {
    struct Case {
        std::string text;
        size_t length;
    };
    const Case cases[] = {
        {"", 0},
        {"plain", 5},
        {"\xE5\x8F\xA5\xE5\xAD\x90", 2},              // two Chinese characters, six bytes
        {"1.5 \xC2\xB5s", 6},                          // a two-byte letter
        {"\xE2\x80\x9C" "a" "\xE2\x80\x9D", 3},        // curly quotes round a letter
        {"\xF0\x9F\x93\x96 book", 6},                  // a four-byte character
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8_Length(c.text), c.length) << c.text;
}

TEST(ReadmeWidth, TheWalkNamesEachLongLineOfEveryNoteAndNothingElse) {
    ReadmeTree tree;
    ASSERT_FALSE(tree.root.empty());
    const std::string chinese = "\xE5\x8F\xA5";  // one character, three bytes
    tree.Write("README.md", "# top\n" + Repeat("a", 400) + "\n" + Repeat("b", 401) + "\nshort\n");
    // 400 characters in 1,200 bytes are within the width; 401 are not, and a
    // last line without its line end counts too.
    tree.Write("core/README.md", Repeat(chinese, 400) + "\r\n" + Repeat(chinese, 401));
    tree.Write("tests/e2e/README.md", "ok\n\n" + Repeat("c", 450) + "\n");
    tree.Write("core/notes.md", Repeat("d", 500) + "\n");             // not a README
    tree.Write(".git/README.md", Repeat("e", 500) + "\n");            // hidden
    tree.Write("build-x/CMakeCache.txt", "");
    tree.Write("build-x/_deps/README.md", Repeat("f", 500) + "\n");  // a build folder's
    std::vector<std::string> expected = {
        "README.md:3: 401 characters",
        "core/README.md:2: 401 characters",
        "tests/e2e/README.md:3: 450 characters",
    };
    EXPECT_EQ(WideLines_Find(tree.root, kReadmeWidthMost), expected);
}

TEST(ReadmeWidth, NoReadmeLineOfTheTreeIsOver400Characters) {
    fs::path tree = QIV_SOURCE_TREE;
    std::vector<std::string> read;
    std::vector<std::string> wide = WideLines_Find(tree, kReadmeWidthMost, &read);
    for (const char* note : {"core/README.md", "bench/README.md", "tests/README.md", "tests/e2e/README.md"})
        EXPECT_NE(std::find(read.begin(), read.end(), note), read.end()) << note << " not read in " << tree;
    for (const std::string& line : wide)
        ADD_FAILURE() << line << ", more than " << kReadmeWidthMost << ": split the cell or wrap the paragraph";
    EXPECT_TRUE(wide.empty());
}
