// The modes of the files and folders the layer makes: chosen for each
// entry (0644 and 0755, the user's own 0600 and 0700), whatever the
// umask, which may narrow them and never widen them; a copy takes the mode
// of its new place, not its source's.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/file_mode.h"
#include "platform/win_file.h"
#include "tests/platform/file_test_folder.h"

// The test's own entries: every program path with a folder "Own" in it.
static bool FileModeTest_Own(const char* path) { return std::strstr(path, "\\Own") != nullptr; }

struct FileMode : FileTestFolder {
    mode_t saved = umask(022);
    void TearDown() override {
        PlatFilePrivate_Set(nullptr);
        umask(saved);
        FileTestFolder::TearDown();
    }
    mode_t ModeOf(const std::string& relative) {
        struct stat st;
        return stat(Host(relative).c_str(), &st) == 0 ? st.st_mode & 07777 : 01;
    }
};

// One way the layer makes an entry at the program path.
struct FileModeMaker {
    const char* what;
    bool folder;
    bool (*make)(const std::string& path, const std::string& source);
};

static bool FileModeTest_Create(const std::string& path, DWORD creation) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, creation);
    return file != INVALID_HANDLE_VALUE && CloseHandle(file);
}

static const FileModeMaker kFileModeMakers[] = {
    {"CreateDirectoryA", true, [](const std::string& path, const std::string&) { return CreateDirectoryA(path.c_str()) != 0; }},
    {"CreateFileA CREATE_NEW", false,
     [](const std::string& path, const std::string&) { return FileModeTest_Create(path, CREATE_NEW); }},
    {"CreateFileA CREATE_ALWAYS", false,
     [](const std::string& path, const std::string&) { return FileModeTest_Create(path, CREATE_ALWAYS); }},
    {"CopyFileA of a file of mode 666", false,
     [](const std::string& path, const std::string& source) { return CopyFileA(source.c_str(), path.c_str(), TRUE) != 0; }},
};

TEST_F(FileMode, EveryEntryMadeHasItsOwnModeWhateverTheUmask) {
    PlatFilePrivate_Set(FileModeTest_Own);
    HostFolder("Own");
    HostWrite("source.bin", "bytes");
    ASSERT_EQ(chmod(Host("source.bin").c_str(), 0666), 0);
    const mode_t masks[] = {000, 002, 022, 077};
    int made = 0;
    for (mode_t mask : masks) {
        for (const FileModeMaker& maker : kFileModeMakers) {
            for (bool own : {false, true}) {
                const std::string name = std::string(own ? "Own/" : "") + "m" + std::to_string(made++);
                SCOPED_TRACE(std::string(maker.what) + (own ? " in the user's own folder" : "") + ", umask 0" +
                             std::to_string(mask >> 3 & 7) + std::to_string(mask & 7));
                umask(mask);
                std::string program = Program(name);
                for (char& c : program)
                    if (c == '/') c = '\\';
                ASSERT_TRUE(maker.make(program, Program("source.bin")));
                const mode_t wanted = maker.folder ? (own ? 0700 : 0755) : (own ? 0600 : 0644);
                EXPECT_EQ(ModeOf(name), wanted & ~mask);
            }
        }
    }
}

TEST_F(FileMode, WithoutATestNoPathIsTheUsersOwn) {
    umask(0);
    HostFolder("Own");
    ASSERT_TRUE(CreateDirectoryA(Program("Own\\Bak").c_str()));
    ASSERT_TRUE(FileModeTest_Create(Program("Own\\a.dat"), CREATE_NEW));
    EXPECT_EQ(ModeOf("Own/Bak"), 0755u);
    EXPECT_EQ(ModeOf("Own/a.dat"), 0644u);
}

// An entry that is there keeps its mode: the layer makes entries, it
// does not judge them.
TEST_F(FileMode, AFileThatIsThereKeepsItsMode) {
    PlatFilePrivate_Set(FileModeTest_Own);
    umask(0);
    HostFolder("Own");
    HostWrite("Own/kept.dat", "old");
    ASSERT_EQ(chmod(Host("Own/kept.dat").c_str(), 0640), 0);
    ASSERT_TRUE(FileModeTest_Create(Program("Own\\kept.dat"), CREATE_ALWAYS));
    EXPECT_EQ(ModeOf("Own/kept.dat"), 0640u);
    EXPECT_EQ(HostRead("Own/kept.dat"), "");
}

// The layer's own files outside the program's (a test's picture, the
// stage log): made 0644 under umask 000; a stream that writes empties the
// file, one that appends keeps what was there.
TEST_F(FileMode, TheLayersOwnStreamsAreMade644) {
    umask(0);
    for (bool append : {false, true}) {
        SCOPED_TRACE(append ? "appended" : "written");
        const std::string name = append ? "stage.log" : "shot.png";
        for (const char* line : {"first\n", "next\n"}) {
            FILE* stream = FileMode_Stream(Host(name).c_str(), append);
            ASSERT_NE(stream, nullptr);
            EXPECT_GE(std::fputs(line, stream), 0);
            EXPECT_EQ(std::fclose(stream), 0);
        }
        EXPECT_EQ(ModeOf(name), 0644u);
        EXPECT_EQ(HostRead(name), append ? "first\nnext\n" : "next\n");
    }
}
