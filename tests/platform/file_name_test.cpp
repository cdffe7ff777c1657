// Files and folders by name: attributes, copy, move, replace, delete,
// folders, the current folder and the executable's path.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>

#include "platform/win_file.h"
#include "tests/platform/file_test_folder.h"

// Drives the name-based file calls with program paths and checks the outcome on the host side of
// the same folder through stat, HostRead and HostExists. Program paths are often spelt in other
// letter case than the host names, so a passing call also shows that the lookup ignored case.
// Within a test each step works on the files the steps before it left, so their order matters. The
// test of the refused rename flag does its moves in a forked child, because a system call filter
// cannot be taken off a process again.
struct FileName : FileTestFolder {
    // Looks at the mode bit instead of trying to open the file, since root may write whatever the
    // bit says. A path that stat cannot find also gives false, so a false answer alone does not
    // prove that the file is there.
    bool OwnerWritable(const std::string& relative) {
        struct stat st;
        return stat(Host(relative).c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0;
    }
};

TEST_F(FileName, AttributesMapOntoTheOwnerWriteBit) {
    HostWrite("a.txt", "x");
    HostFolder("Sub");
    std::string file = Program("A.TXT");
    EXPECT_EQ(GetFileAttributesA(file.c_str()), FILE_ATTRIBUTE_ARCHIVE);
    // The comparison is for equality, so a folder that also carried the archive bit would fail
    // here.
    EXPECT_EQ(GetFileAttributesA(Program("sub").c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesA(Program("missing").c_str()), INVALID_FILE_ATTRIBUTES);

    ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_FALSE(OwnerWritable("a.txt"));
    EXPECT_EQ(GetFileAttributesA(file.c_str()), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
    // What the host does not keep is refused, and changes nothing.
    EXPECT_FALSE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
    // The file is still read-only from the step before. A call that applied the mask before
    // refusing it would have seen no read-only bit in it and given the write bit back.
    EXPECT_FALSE(OwnerWritable("a.txt"));
    ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(OwnerWritable("a.txt"));
    EXPECT_FALSE(SetFileAttributesA(Program("missing").c_str(), FILE_ATTRIBUTE_NORMAL));
}

TEST_F(FileName, CopyKeepsBytesTimeAndReadOnly) {
    // The length 3 is spelt out because a string made from the bare literal would end at the zero
    // byte. A copy that treated the content as text would come out one byte long.
    HostWrite("Src.bin", std::string("a\0b", 3));
    std::string source = Program("src.bin"), target = Program("Dst.bin");
    // A file time counts steps of 100 ns, and 10,000,000 of them make a second. That number is a
    // multiple of 128, while the low seven bits here are 0x70, so this is no whole second and a
    // copy that rounded to seconds would fail below.
    const FILETIME when = {0x12345670, 0x01C3F0A0};
    HANDLE file = CreateFileA(source.c_str(), GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &when));
    CloseHandle(file);
    // This has to come after the time is set, as a read-only file refuses to be opened for
    // writing. The handle is closed by now because a file that is open cannot be copied.
    ASSERT_TRUE(SetFileAttributesA(source.c_str(), FILE_ATTRIBUTE_READONLY));

    ASSERT_TRUE(CopyFileA(source.c_str(), target.c_str(), TRUE));
    EXPECT_EQ(HostRead("Dst.bin"), std::string("a\0b", 3));
    EXPECT_FALSE(OwnerWritable("Dst.bin"));
    FILETIME copied;
    ASSERT_TRUE(GetFileTimesA(target.c_str(), nullptr, &copied));
    EXPECT_EQ(copied.dwLowDateTime, when.dwLowDateTime);
    EXPECT_EQ(copied.dwHighDateTime, when.dwHighDateTime);

    // The copy took over the read-only attribute, which would make the later overwriting copy fail
    // for the wrong reason.
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    HostWrite("Dst.bin", "old");
    EXPECT_FALSE(CopyFileA(source.c_str(), target.c_str(), TRUE));  // exists
    EXPECT_EQ(HostRead("Dst.bin"), "old");
    EXPECT_TRUE(CopyFileA(source.c_str(), target.c_str(), FALSE));
    EXPECT_EQ(HostRead("Dst.bin"), std::string("a\0b", 3));
    // Both spellings name Src.bin. Emptying the target before noticing that would destroy the
    // source.
    EXPECT_FALSE(CopyFileA(source.c_str(), Program("SRC.BIN").c_str(), FALSE));  // onto itself
    EXPECT_FALSE(CopyFileA(Program("missing").c_str(), target.c_str(), FALSE));
}

TEST_F(FileName, MoveRenamesButNeverOverAnotherFile) {
    HostWrite("Old.txt", "old");
    HostWrite("Other.txt", "other");
    // The host has no entry spelt OTHER.TXT, so a plain host rename would succeed and leave two
    // names that differ in case only. The refusal has to come from a lookup that ignores case.
    EXPECT_FALSE(MoveFileA(Program("old.txt").c_str(), Program("OTHER.TXT").c_str()));
    // Here that same lookup finds the source itself under the new name, which must not count as
    // another file in the way.
    ASSERT_TRUE(MoveFileA(Program("old.txt").c_str(), Program("OLD.txt").c_str()));  // letter case only
    EXPECT_TRUE(HostExists("OLD.txt"));
    EXPECT_FALSE(HostExists("Old.txt"));
    ASSERT_TRUE(MoveFileA(Program("old.TXT").c_str(), Program("New.txt").c_str()));
    EXPECT_EQ(HostRead("New.txt"), "old");
    HostFolder("Dir");
    EXPECT_TRUE(MoveFileA(Program("dir").c_str(), Program("Folder").c_str()));
    EXPECT_EQ(GetFileAttributesA(Program("Folder").c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(MoveFileA(Program("missing").c_str(), Program("x").c_str()));
}

// A name taken by an entry the move's look does not see (a link to
// nothing, or a file made in the moment between the look and the rename):
// the move is refused as the name taken, and neither entry changes.
TEST_F(FileName, AMoveNeverReplacesAnEntryThatAppearedAtItsName) {
    HostWrite("Lib.new", "new");
    // The link's target does not exist, so a look that follows links reports the name as free
    // although the folder holds an entry there.
    ASSERT_EQ(symlink("nowhere", Host("Lib.vub").c_str()), 0);
    EXPECT_FALSE(MoveFileA(Program("Lib.new").c_str(), Program("Lib.vub").c_str()));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_EXISTS);
    EXPECT_EQ(HostRead("Lib.new"), "new");
    char target[16] = {};
    // readlink gives the length without a terminator, 7 for "nowhere". The zeroed buffer supplies
    // the terminator for the comparison after it.
    EXPECT_EQ(readlink(Host("Lib.vub").c_str(), target, sizeof target - 1), 7);
    EXPECT_STREQ(target, "nowhere");
}

namespace {

// The host refusing renameat2's flags for this process, as a file system
// that does not know them refuses them (EINVAL); false when the host takes
// no filter.
bool FileNameRenameFlags_Refuse() {
#if defined(__x86_64__)
    // System call numbers differ between architectures, so the filter compares this value before
    // it looks at the number.
    const __u32 arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    const __u32 arch = AUDIT_ARCH_AARCH64;
#else
    // The child turns this into exit code 100, and the test is then skipped.
    return false;
#endif
    // Each jump gives the number of instructions to skip when equal and when not. Another
    // architecture ends at the first ALLOW. A call other than renameat2 skips two and lands on the
    // second ALLOW, as does renameat2 with flags 0. With RENAME_NOREPLACE, args[4] is not 0, so
    // the last jump skips one and reaches the EINVAL answer.
    struct sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 0, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[4])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EINVAL),
    };
    // The length counts instructions, nine here, not bytes.
    struct sock_fprog program = {(unsigned short)(sizeof code / sizeof code[0]), code};
    // The order matters: without the no-new-privileges setting the kernel refuses a filter from an
    // unprivileged process.
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}  // namespace

// Where the file system refuses to rename without replacing, a file takes
// its new name as a second link and gives up the old one: the same moves
// are made and refused as where it renames. Run in a child that the host
// refuses the flag to.
TEST_F(FileName, WhereTheFlagIsRefusedAMoveLinksThenUnlinks) {
    // The files are made before the fork, so the child finds them in the same folder.
    HostWrite("Old.txt", "old");
    HostWrite("Other.txt", "other");
    HostWrite("Src.txt", "src");
    HostFolder("Dir");
    ASSERT_EQ(symlink("nowhere", Host("Dangling").c_str()), 0);
    // A failed assertion in the child would not reach the parent's test result, so each step
    // answers with a bool and the child reports the failing one by its exit code.
    struct Step {
        const char* what;
        std::function<bool()> holds;
    };
    // The steps build on each other: Dst.txt, made by the second, is the source in the fourth. The
    // first proves that the filter works; without it the others could pass through the ordinary
    // rename.
    const Step steps[] = {
        {"the host refuses the flag",
         [&] {
             return renameat2(AT_FDCWD, Host("Src.txt").c_str(), AT_FDCWD, Host("x").c_str(), RENAME_NOREPLACE) != 0 &&
                    errno == EINVAL;
         }},
        {"a file onto a free name",
         [&] {
             return MoveFileA(Program("src.txt").c_str(), Program("Dst.txt").c_str()) && HostRead("Dst.txt") == "src" &&
                    !HostExists("Src.txt");
         }},
        {"a file onto another file, in other letter case",
         [&] {
             return !MoveFileA(Program("old.txt").c_str(), Program("OTHER.TXT").c_str()) &&
                    GetLastError() == ERROR_FILE_EXISTS && HostRead("Old.txt") == "old" && HostRead("Other.txt") == "other";
         }},
        {"a file onto a link to nothing",
         [&] {
             return !MoveFileA(Program("Dst.txt").c_str(), Program("Dangling").c_str()) &&
                    GetLastError() == ERROR_FILE_EXISTS && HostRead("Dst.txt") == "src" && HostRead("Dangling").empty() &&
                    HostExists("Dangling");
         }},
        {"a file to its own name in other letter case",
         [&] {
             return MoveFileA(Program("old.txt").c_str(), Program("OLD.txt").c_str()) && HostRead("OLD.txt") == "old" &&
                    !HostExists("Old.txt");
         }},
        {"a folder",
         [&] {
             // A folder cannot have a second hard link, so linking and unlinking cannot move it
             // and it needs a way of its own.
             return MoveFileA(Program("dir").c_str(), Program("Folder").c_str()) &&
                    GetFileAttributesA(Program("Folder").c_str()) == FILE_ATTRIBUTE_DIRECTORY && !HostExists("Dir");
         }},
    };
    // Output still buffered would be copied into the child, which could then write it a second
    // time.
    fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!FileNameRenameFlags_Refuse()) _exit(100);
        // Exit code 0 means that all steps held, and i + 1 names the failing one. With six steps
        // these codes stay well below the 100 used for a missing filter.
        for (size_t i = 0; i < std::size(steps); i++)
            if (!steps[i].holds()) _exit((int)i + 1);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code to read.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    int failed = WEXITSTATUS(status);
    if (failed == 100) GTEST_SKIP() << "the host takes no system call filter here";
    // Code 3, for example, names steps[2], the move onto another file.
    EXPECT_EQ(failed, 0) << "fails: " << (failed >= 1 && failed <= (int)std::size(steps) ? steps[failed - 1].what : "?");
}

TEST_F(FileName, ReplaceTakesThePlaceOfTheTarget) {
    HostWrite("Book.new", "new");
    HostWrite("Book.dat", "old");
    ASSERT_TRUE(ReplaceFileByA(Program("book.new").c_str(), Program("BOOK.DAT").c_str()));
    EXPECT_EQ(HostRead("Book.dat"), "new");
    EXPECT_FALSE(HostExists("Book.new"));
    // Replacing under the spelling that was asked for would have left BOOK.DAT on the host.
    EXPECT_FALSE(HostExists("BOOK.DAT"));  // the existing name is kept
    HostWrite("Fresh.new", "fresh");
    ASSERT_TRUE(ReplaceFileByA(Program("Fresh.new").c_str(), Program("Fresh.dat").c_str()));  // no target yet
    EXPECT_EQ(HostRead("Fresh.dat"), "fresh");
    EXPECT_FALSE(ReplaceFileByA(Program("missing").c_str(), Program("Fresh.dat").c_str()));
}

TEST_F(FileName, DeleteOnlyExistingFiles) {
    HostWrite("a.txt", "x");
    HostFolder("Sub");
    EXPECT_FALSE(DeleteFileA(Program("missing").c_str()));
    EXPECT_FALSE(DeleteFileA(Program("Sub").c_str()));
    EXPECT_TRUE(DeleteFileA(Program("A.txt").c_str()));
    EXPECT_FALSE(HostExists("a.txt"));
}

TEST_F(FileName, Folders) {
    ASSERT_TRUE(CreateDirectoryA(Program("Temp").c_str()));
    EXPECT_FALSE(CreateDirectoryA(Program("TEMP").c_str()));  // exists, in other letter case
    HostWrite("Temp/a.txt", "x");
    EXPECT_FALSE(RemoveDirectoryA(Program("temp").c_str()));  // not empty
    HostWrite("File", "x");
    // A file holding the name blocks a folder too, again in other letter case.
    EXPECT_FALSE(CreateDirectoryA(Program("file").c_str()));
    // Both the folder and the file are found in other letter case. The folder has to be emptied
    // here before it can be removed.
    ASSERT_TRUE(DeleteFileA(Program("temp\\A.TXT").c_str()));
    EXPECT_TRUE(RemoveDirectoryA(Program("temp").c_str()));
    EXPECT_FALSE(HostExists("Temp"));
}

TEST_F(FileName, CurrentFolderIsAProgramPath) {
    char saved[PATH_MAX];
    // The current folder belongs to the whole process, so the host path is kept and restored at
    // the end for the tests that follow.
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    HostFolder("Temp");
    HostWrite("Temp/VubBook.dat", "x");
    ASSERT_TRUE(SetCurrentDirectoryA(Program("TEMP").c_str()));
    char folder[256];
    DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
    // The folder was entered as TEMP but is reported as the host spells it.
    std::string expected = Program("Temp");
    EXPECT_STREQ(folder, expected.c_str());
    EXPECT_EQ(length, expected.size());
    // On success the length leaves out the terminator. When the buffer is too small, the answer is
    // the size needed with the terminator, hence the one more.
    EXPECT_EQ(GetCurrentDirectoryA(4, folder), expected.size() + 1);  // the size it needs
    EXPECT_EQ(GetFileAttributesA("vubbook.DAT"), FILE_ATTRIBUTE_ARCHIVE);  // relative to it
    EXPECT_FALSE(SetCurrentDirectoryA(Program("missing").c_str()));
    ASSERT_EQ(chdir(saved), 0);
}

TEST(FileModule, PathOfTheRunningExecutable) {
    char host[PATH_MAX];
    // readlink writes no terminator, so one byte is held back for the zero set below.
    ssize_t n = readlink("/proc/self/exe", host, sizeof host - 1);
    ASSERT_GT(n, 0);
    host[n] = 0;
    std::string expected = host;
    for (char& c : expected)
        if (c == '/') c = '\\';
    char path[PATH_MAX];
    EXPECT_EQ(GetModuleFileNameA(path, sizeof path), expected.size());
    EXPECT_STREQ(path, expected.c_str());
    EXPECT_EQ(GetFileAttributesA(path), FILE_ATTRIBUTE_ARCHIVE);

    char cut[8];
    // Unlike GetCurrentDirectoryA, this call answers a short buffer with the buffer's own size: 8
    // is returned, and the buffer holds 7 characters and the terminator.
    EXPECT_EQ(GetModuleFileNameA(cut, sizeof cut), sizeof cut);
    EXPECT_EQ(std::string(cut), expected.substr(0, 7));
}

TEST_F(FileName, AReadOnlyFolderTakesNoNewFile) {
    HostFolder("Ro");
    HostWrite("Ro/old.txt", "old");
    HostWrite("src.txt", "src");
    // On Windows this attribute does not stop new files in a folder; here it does. Root passes the
    // host's permission checks, so the refusal cannot be left to them.
    ASSERT_TRUE(SetFileAttributesA(Program("Ro").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(CreateFileA(Program("Ro\\new.txt").c_str(), GENERIC_READ | GENERIC_WRITE, CREATE_NEW),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(CreateFileA(Program("Ro\\new.txt").c_str(), GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS),
              INVALID_HANDLE_VALUE);
    EXPECT_FALSE(CopyFileA(Program("src.txt").c_str(), Program("Ro\\copy.txt").c_str(), FALSE));
    EXPECT_FALSE(HostExists("Ro/new.txt") || HostExists("Ro/copy.txt"));
    // A file already there is still written: only new names are refused.
    HANDLE file = CreateFileA(Program("Ro\\old.txt").c_str(), GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    ASSERT_TRUE(SetFileAttributesA(Program("Ro").c_str(), FILE_ATTRIBUTE_NORMAL));
    // The same call as the first refused one now succeeds, which shows that the attribute alone
    // stood in the way.
    file = CreateFileA(Program("Ro\\new.txt").c_str(), GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
}

TEST_F(FileName, WriteThroughMoveRenamesLikeAMove) {
    HostFolder("Sub");
    HostWrite("a.new", "whole");
    ASSERT_TRUE(MoveFileExA(Program("a.new").c_str(), Program("Sub\\a.dat").c_str(), MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(HostRead("Sub/a.dat"), "whole");
    EXPECT_FALSE(HostExists("a.new"));
    // The same refusals as a move: a missing source, another existing target,
    // and a flag it does not know.
    HostWrite("b.new", "b");
    EXPECT_FALSE(MoveFileExA(Program("missing").c_str(), Program("x").c_str(), MOVEFILE_WRITE_THROUGH));
    EXPECT_FALSE(MoveFileExA(Program("b.new").c_str(), Program("Sub\\a.dat").c_str(), MOVEFILE_WRITE_THROUGH));
    // The source exists and c.dat is free, so the flag is the one reason left for a refusal.
    EXPECT_FALSE(MoveFileExA(Program("b.new").c_str(), Program("c.dat").c_str(), 0x1u));
    EXPECT_EQ(HostRead("b.new"), "b");
    EXPECT_TRUE(PlatFileFolder_Flush(Program("Sub\\a.dat").c_str()));
    // The file's folder does not exist, so there is nothing to flush and the call has to report
    // it.
    EXPECT_FALSE(PlatFileFolder_Flush(Program("Gone\\a.dat").c_str()));
}
