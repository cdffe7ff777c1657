// The art generator's drawings and the fonts they read. The program's file
// layer lets one process at a time open a file, so a drawing that runs
// while another process holds a font file draws its labels blank: it must
// fail, never leave such a picture as if it were whole. With the fonts
// free, a drawing gives the very bytes the build made.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ArtTest_Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ArtGenTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root_);
        fs::create_directories(fonts_);
        fs::create_directories(out_);
        for (const char* name : {"VubHChar.fon", "VubEChar.fon"})
            fs::copy_file(fs::path(QIV_MODULE_DIR) / name, fonts_ / name);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Runs "qiv_artgen <command> <fonts> <out>": its exit status, its error
    // output in *said.
    int Draw(const char* command, std::string* said) {
        const std::string errors = (root_ / "errors.txt").string();
        const std::string fonts = fonts_.string(), out = out_.string();
        std::vector<char*> argv = {(char*)QIV_ARTGEN, (char*)command, (char*)fonts.c_str(), (char*)out.c_str(),
                                   nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t child = -1;
        const int started = posix_spawn(&child, QIV_ARTGEN, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0) return -1;
        int status = 0;
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        *said = ArtTest_Read(errors);
        return WEXITSTATUS(status);
    }

    // A folder for each test: ctest runs them side by side.
    const fs::path root_ = fs::path(QIV_ART_TEST_DIR) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const fs::path fonts_ = root_ / "fonts";
    const fs::path out_ = root_ / "out";
};

TEST_F(ArtGenTest, ADrawingWhoseFontIsHeldFails) {
    struct Row {
        const char* command;
        const char* font;
    };
    // The clip editor's labels are all Chinese; the word summary's have both.
    const Row rows[] = {{"wave", "VubHChar.fon"}, {"summary", "VubEChar.fon"}, {"summary", "VubHChar.fon"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.command) + " with " + row.font + " held");
        const int held = open((fonts_ / row.font).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
        std::string said;
        EXPECT_EQ(Draw(row.command, &said), 1);
        EXPECT_NE(said.find("a text came out blank: the fonts in " + fonts_.string() + " could not be read"),
                  std::string::npos)
            << said;
        close(held);
    }
}

TEST_F(ArtGenTest, WithTheFontsFreeADrawingGivesTheBuildsBytes) {
    std::string said;
    ASSERT_EQ(Draw("wave", &said), 0) << said;
    const std::string drawn = ArtTest_Read(out_ / "bitmap153.bmp");
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(drawn == ArtTest_Read(fs::path(QIV_ART_GEN_DIR) / "bitmap153.bmp"));
}

}  // namespace
