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

// One way the layer moves an entry from one program path to another.
struct FileModeMover {
    const char* what;
    bool folders;  // it moves folders too
    bool (*move)(const std::string& from, const std::string& to);
};

static const FileModeMover kFileModeMovers[] = {
    {"MoveFileA", true, [](const std::string& from, const std::string& to) { return MoveFileA(from.c_str(), to.c_str()) != 0; }},
    {"MoveFileExA MOVEFILE_WRITE_THROUGH", true,
     [](const std::string& from, const std::string& to) {
         return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
     }},
    {"ReplaceFileByA", false, [](const std::string& from, const std::string& to) { return ReplaceFileByA(from.c_str(), to.c_str()) != 0; }},
};

// A file the program made in a folder of its own (a working copy in
// Temp, the viewer's copy) and then moves among the user's own files
// loses every bit of group and others there, its owner's bits kept (a
// read-only file stays so): no one else can open it in its new place. A
// move anywhere else leaves the mode as it was; a move is no copy, the
// entry keeps its inode.
TEST_F(FileMode, AnEntryMovedAmongTheUsersOwnLosesTheBitsOfOthers) {
    PlatFilePrivate_Set(FileModeTest_Own);
    umask(0);
    HostFolder("Own");
    HostFolder("Else");
    const struct {
        const char* what;
        bool folder;
        mode_t mode;
        mode_t own;  // the mode once moved among the user's own
    } rows[] = {
        {"a file of mode 644", false, 0644, 0600}, {"a file of mode 666", false, 0666, 0600},
        {"a read-only file of mode 444", false, 0444, 0400}, {"a file of mode 640", false, 0640, 0600},
        {"a file of mode 600", false, 0600, 0600}, {"a folder of mode 755", true, 0755, 0700},
    };
    int made = 0;
    for (const FileModeMover& mover : kFileModeMovers) {
        for (const auto& row : rows) {
            if (row.folder && !mover.folders) continue;
            for (const char* into : {"Own", "Else"}) {
                SCOPED_TRACE(std::string(mover.what) + " of " + row.what + " into " + into);
                const std::string name = "t" + std::to_string(made++), moved = std::string(into) + "/" + name;
                if (row.folder)
                    HostFolder(name);
                else
                    HostWrite(name, "bytes");
                ASSERT_EQ(chmod(Host(name).c_str(), row.mode), 0);
                struct stat before, after;
                ASSERT_EQ(stat(Host(name).c_str(), &before), 0);
                ASSERT_TRUE(mover.move(Program(name), Program(std::string(into) + "\\" + name)));
                ASSERT_EQ(stat(Host(moved).c_str(), &after), 0);
                EXPECT_EQ(after.st_ino, before.st_ino);
                EXPECT_EQ(after.st_mode & 07777, std::string(into) == "Own" ? row.own : row.mode);
            }
        }
    }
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
