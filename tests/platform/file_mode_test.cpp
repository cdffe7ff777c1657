// The modes of the files and folders the layer makes: one for all (files
// 0600, folders and the program's executable 0700), whatever the umask,
// which may narrow them and never widen them; a copy takes the mode of its
// new place, not its source's.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/file_mode.h"
#include "platform/win_file.h"
#include "tests/platform/file_test_folder.h"

struct FileMode : FileTestFolder {
    mode_t saved = umask(022);
    void TearDown() override {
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

TEST_F(FileMode, EveryEntryMadeHasTheOneModeWhateverTheUmask) {
    HostFolder("User");
    HostWrite("source.bin", "bytes");
    ASSERT_EQ(chmod(Host("source.bin").c_str(), 0666), 0);
    const mode_t masks[] = {000, 002, 022, 077};
    int made = 0;
    for (mode_t mask : masks) {
        for (const FileModeMaker& maker : kFileModeMakers) {
            // In the data folder, in User/ (no folder apart now), and as the
            // program's executable, chosen by its last name alone.
            const struct {
                const char* folder;
                const char* name;
                mode_t file;
            } places[] = {{"", "m", 0600}, {"User/", "m", 0600}, {"q", "/Qiv", 0700}, {"", "Qiv.m", 0600}};
            for (const auto& place : places) {
                const std::string folder = place.folder + std::to_string(made++);
                const std::string name = folder + place.name;
                if (place.name[0] == '/') HostFolder(folder);
                SCOPED_TRACE(std::string(maker.what) + " as " + name + ", umask 0" + std::to_string(mask >> 3 & 7) +
                             std::to_string(mask & 7));
                umask(mask);
                std::string program = Program(name);
                for (char& c : program)
                    if (c == '/') c = '\\';
                ASSERT_TRUE(maker.make(program, Program("source.bin")));
                const mode_t wanted = maker.folder ? 0700 : place.file;
                EXPECT_EQ(ModeOf(name), wanted & ~mask);
            }
        }
    }
}

// An entry that is there keeps its mode: the layer makes entries, it
// does not judge them.
TEST_F(FileMode, AFileThatIsThereKeepsItsMode) {
    umask(0);
    HostFolder("User");
    HostWrite("User/kept.dat", "old");
    ASSERT_EQ(chmod(Host("User/kept.dat").c_str(), 0640), 0);
    ASSERT_TRUE(FileModeTest_Create(Program("User\\kept.dat"), CREATE_ALWAYS));
    EXPECT_EQ(ModeOf("User/kept.dat"), 0640u);
    EXPECT_EQ(HostRead("User/kept.dat"), "");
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

// An entry the layer moves (a working copy into User/, a file within
// Temp/) loses every bit of group and others, wherever it goes, its
// owner's bits kept (a read-only file stays so): no one else can open it
// in its new place. A move is no copy, the entry keeps its inode.
TEST_F(FileMode, AnEntryMovedAnywhereLosesTheBitsOfOthers) {
    umask(0);
    HostFolder("User");
    HostFolder("Temp");
    const struct {
        const char* what;
        bool folder;
        mode_t mode;
        mode_t moved;  // the mode once moved
    } rows[] = {
        {"a file of mode 644", false, 0644, 0600}, {"a file of mode 666", false, 0666, 0600},
        {"a read-only file of mode 444", false, 0444, 0400}, {"a file of mode 640", false, 0640, 0600},
        {"a file of mode 600", false, 0600, 0600}, {"a folder of mode 755", true, 0755, 0700},
    };
    int made = 0;
    for (const FileModeMover& mover : kFileModeMovers) {
        for (const auto& row : rows) {
            if (row.folder && !mover.folders) continue;
            for (const char* into : {"User", "Temp"}) {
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
                EXPECT_EQ(after.st_mode & 07777, row.moved);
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
