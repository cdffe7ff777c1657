// Open files: exclusive opening, read-only files (the tests run as root,
// which the host's own checks let through), positioned reads and writes,
// the write limit, ends and times.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/win_file.h"
#include "tests/platform/file_test_folder.h"

// Opens files by program path and checks what their handles then allow: exclusive use, reading,
// writing, positions, sizes and times. Each FileOpen test starts with a fresh ten-byte Data.bin,
// and the offsets and sizes expected below are counted from that. ReadAt and WriteAt first move
// the handle's position and leave it behind the bytes they moved. An open file refuses a second
// opening, so a test has to close its handle before it opens the file again. HostRead goes past
// the handles and shows what really reached the host.
struct FileOpen : FileTestFolder {
    std::string path;  // program path of "Data.bin", which holds "0123456789"

    void SetUp() override {
        // The base class goes first, since the next two lines already work in its folder.
        FileTestFolder::SetUp();
        HostWrite("Data.bin", "0123456789");
        path = Program("Data.bin");
    }
    HANDLE Open(DWORD access, DWORD creation = OPEN_EXISTING) { return CreateFileA(path.c_str(), access, creation); }
    // The buffer starts at the size asked for and shrinks to what was read, so a read across the
    // end gives a shorter string instead of padding. A failed seek or read is recorded, but the
    // test goes on.
    std::string ReadAt(HANDLE file, LONG offset, DWORD count) {
        std::string bytes(count, '\0');
        DWORD read = 0;
        EXPECT_EQ(SetFilePointer(file, offset, FILE_BEGIN), (DWORD)offset);
        EXPECT_TRUE(ReadFile(file, bytes.data(), count, &read));
        bytes.resize(read);
        return bytes;
    }
    // Answers true only when the whole string was written; a partial write counts as a failure.
    bool WriteAt(HANDLE file, LONG offset, const std::string& bytes) {
        DWORD written = 0;
        if (SetFilePointer(file, offset, FILE_BEGIN) != (DWORD)offset) return false;
        return WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written) && written == bytes.size();
    }
};

TEST_F(FileOpen, SecondOpenOfAnOpenFileFails) {
    HANDLE first = Open(GENERIC_READ);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    std::string otherCase = Program("DATA.BIN");
    std::string copy = Program("Copy.bin");
    EXPECT_EQ(Open(GENERIC_READ), INVALID_HANDLE_VALUE);
    EXPECT_EQ(CreateFileA(otherCase.c_str(), GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    // CREATE_ALWAYS empties a file, so the refusal has to come before that. The content check
    // further down would show a file emptied on the way to failing.
    EXPECT_EQ(Open(GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(DeleteFileA(path.c_str()));
    EXPECT_FALSE(MoveFileA(path.c_str(), copy.c_str()));
    EXPECT_FALSE(CopyFileA(path.c_str(), copy.c_str(), FALSE));
    HostWrite("Other.bin", "other");
    // Here the open file is the target and not the source, and its content must stay as well.
    EXPECT_FALSE(ReplaceFileByA(Program("Other.bin").c_str(), path.c_str()));
    EXPECT_EQ(HostRead("Data.bin"), "0123456789");

    ASSERT_TRUE(CloseHandle(first));
    EXPECT_FALSE(CloseHandle(first));  // a closed handle is refused
    HANDLE again = Open(GENERIC_READ | GENERIC_WRITE);
    EXPECT_NE(again, INVALID_HANDLE_VALUE);
    CloseHandle(again);
}

TEST_F(FileOpen, FileLockedElsewhereIsNeitherOpenedNorEmptied) {
    // A lock taken through a descriptor of its own stands for another process.
    int other = open(Host("Data.bin").c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    // flock ties the lock to the one opening and not to the process, so a later opening in this
    // same process meets it as a stranger's would.
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(Open(GENERIC_READ), INVALID_HANDLE_VALUE);
    EXPECT_EQ(Open(GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(CopyFileA(path.c_str(), Program("Copy.bin").c_str(), FALSE));
    EXPECT_EQ(HostRead("Data.bin"), "0123456789");
    // Closing the descriptor gives up the lock, and the same opening that was refused above then
    // succeeds.
    close(other);
    HANDLE file = Open(GENERIC_READ);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
}

TEST_F(FileOpen, ReadOnlyFileRefusesEveryWrite) {
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    std::string source = Program("Source.bin");
    HostWrite("Source.bin", "new");
    EXPECT_EQ(Open(GENERIC_READ | GENERIC_WRITE), INVALID_HANDLE_VALUE);
    EXPECT_EQ(Open(GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    // This would fail on a writable file too, as the name is taken. The two openings before it are
    // the ones that depend on the attribute.
    EXPECT_EQ(Open(GENERIC_WRITE, CREATE_NEW), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(DeleteFileA(path.c_str()));
    EXPECT_FALSE(CopyFileA(source.c_str(), path.c_str(), FALSE));
    EXPECT_FALSE(ReplaceFileByA(source.c_str(), path.c_str()));
    EXPECT_EQ(HostRead("Data.bin"), "0123456789");

    HANDLE reader = Open(GENERIC_READ);  // reading stays allowed
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadAt(reader, 0, 4), "0123");
    CloseHandle(reader);

    // With the attribute gone the deletion refused above goes through, so nothing else was holding
    // it back.
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFileA(path.c_str()));
}

TEST_F(FileOpen, HostOwnerWriteBitIsTheReadOnlyAttribute) {
    // The bit is changed behind the API's back, so the attribute has to be read from the host each
    // time and not remembered from an earlier call.
    ASSERT_EQ(chmod(Host("Data.bin").c_str(), 0444), 0);
    EXPECT_EQ(GetFileAttributesA(path.c_str()), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(Open(GENERIC_WRITE), INVALID_HANDLE_VALUE);
}

TEST_F(FileOpen, PositionedReadsAndWritesGrowAtTheEnd) {
    HANDLE file = Open(GENERIC_READ | GENERIC_WRITE);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(WriteAt(file, 4, "ab"));
    // The file has ten bytes, so offset 10 is exactly its end, and three more make 13.
    EXPECT_TRUE(WriteAt(file, 10, "XYZ"));  // at the end: the file grows
    EXPECT_EQ(GetFileSize(file), 13u);
    EXPECT_EQ(ReadAt(file, 0, 13), "0123ab6789XYZ");
    // Of the 13 bytes two lie at or after offset 11, so a request for five succeeds with two. At
    // offset 13 it succeeds with none.
    EXPECT_EQ(ReadAt(file, 11, 5), "YZ");  // fewer bytes at the end is no failure
    EXPECT_EQ(ReadAt(file, 13, 4), "");

    // The position goes from 13 - 3 = 10 to 10 + 2 = 12. Going back 13 from there would give -1,
    // which is refused, as is a negative start.
    EXPECT_EQ(SetFilePointer(file, -3, FILE_END), 10u);
    EXPECT_EQ(SetFilePointer(file, 2, FILE_CURRENT), 12u);
    EXPECT_EQ(SetFilePointer(file, -13, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(SetFilePointer(file, -1, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    CloseHandle(file);
    EXPECT_EQ(HostRead("Data.bin"), "0123ab6789XYZ");
}

TEST_F(FileOpen, SetEndCutsAndLengthens) {
    HANDLE file = Open(GENERIC_READ | GENERIC_WRITE);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    SetFilePointer(file, 4, FILE_BEGIN);
    ASSERT_TRUE(SetEndOfFile(file));
    EXPECT_EQ(GetFileSize(file), 4u);
    // The position may lie beyond the end. Lengthening from 4 to 6 fills with zero bytes, so the
    // "45" cut off before must not come back.
    SetFilePointer(file, 6, FILE_BEGIN);
    ASSERT_TRUE(SetEndOfFile(file));
    EXPECT_EQ(ReadAt(file, 0, 6), std::string("0123\0\0", 6));
    CloseHandle(file);
}

TEST_F(FileOpen, OneWriteCarriesAtMost65535Bytes) {
    HANDLE file = Open(GENERIC_READ | GENERIC_WRITE);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    std::vector<char> bytes(65536, 'w');
    // Starts at 7 so that the zero expected below can only come from the failing call.
    DWORD written = 7;
    SetFilePointer(file, 2, FILE_BEGIN);
    EXPECT_FALSE(WriteFile(file, bytes.data(), 65536, &written));
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(GetFileSize(file), 10u);                   // nothing was written
    // Moving by 0 from the current position changes nothing and returns the position.
    EXPECT_EQ(SetFilePointer(file, 0, FILE_CURRENT), 2u);  // and the position stayed
    EXPECT_TRUE(WriteFile(file, bytes.data(), 65535, &written));
    EXPECT_EQ(written, 65535u);
    // The write began at 2, so the end is 2 + 65535 = 65537, past the old ten bytes.
    EXPECT_EQ(GetFileSize(file), 65537u);
    CloseHandle(file);
}

TEST_F(FileOpen, ReadOnlyHandleWritesNothing) {
    HANDLE file = Open(GENERIC_READ);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    // The low half comes first, so 30000000 is the high half and the time falls in 2009. It is an
    // ordinary date, which leaves the handle as the reason for the refusal.
    FILETIME time = {0, 30000000};
    EXPECT_FALSE(WriteFile(file, "ab", 2, &written));
    EXPECT_FALSE(SetEndOfFile(file));
    EXPECT_FALSE(SetFileTime(file, nullptr, nullptr, &time));
    CloseHandle(file);
    EXPECT_EQ(HostRead("Data.bin"), "0123456789");
}

TEST_F(FileOpen, CreationModes) {
    EXPECT_EQ(Open(GENERIC_WRITE, CREATE_NEW), INVALID_HANDLE_VALUE);  // exists
    HANDLE file = Open(GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(file), 0u);  // emptied
    CloseHandle(file);
    EXPECT_EQ(CreateFileA(Program("Missing.bin").c_str(), GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    HostFolder("Folder");
    EXPECT_EQ(CreateFileA(Program("Folder").c_str(), GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(CreateFileA(Program("Folder").c_str(), GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    // CREATE_NEW makes the file but not a folder missing on the way to it.
    EXPECT_EQ(CreateFileA(Program("No\\Such.bin").c_str(), GENERIC_WRITE, CREATE_NEW), INVALID_HANDLE_VALUE);
}

// An opening tries the name as spelt before any look: what it finds there
// must still be only a regular file, and a FIFO must not hold it up.
TEST_F(FileOpen, OnlyARegularFileIsOpenedByItsSpelling) {
    HostFolder("Folder");
    // Nobody opens the other end of this FIFO, so a blocking open for reading would wait forever
    // and hang the test.
    ASSERT_EQ(mkfifo(Host("Pipe").c_str(), 0644), 0);
    ASSERT_EQ(symlink(Host("Data.bin").c_str(), Host("Link.bin").c_str()), 0);
    // The error is compared only for a refused opening. A missing folder is expected to give the
    // same code as a missing file, where Windows has a separate one for paths.
    struct Case {
        const char* name;
        DWORD access;
        bool opens;
        DWORD error;
    };
    const Case cases[] = {
        {"Data.bin", GENERIC_READ, true, 0},
        {"Link.bin", GENERIC_READ | GENERIC_WRITE, true, 0},  // a link is followed
        {"Folder", GENERIC_READ, false, ERROR_ACCESS_DENIED},
        {"Folder", GENERIC_READ | GENERIC_WRITE, false, ERROR_ACCESS_DENIED},
        {"Pipe", GENERIC_READ, false, ERROR_ACCESS_DENIED},
        {"Pipe", GENERIC_READ | GENERIC_WRITE, false, ERROR_ACCESS_DENIED},
        {"Missing.bin", GENERIC_READ, false, ERROR_FILE_NOT_FOUND},
        {"No\\Such.bin", GENERIC_READ, false, ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared first, so that a code left by the case before cannot pass for this one's.
        SetLastError(ERROR_SUCCESS);
        HANDLE file = CreateFileA(Program(c.name).c_str(), c.access, OPEN_EXISTING);
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
        if (file == INVALID_HANDLE_VALUE) {
            EXPECT_EQ(GetLastError(), c.error);
        } else {
            EXPECT_TRUE(CloseHandle(file));
        }
    }
}

// The size an opening saw is kept with its handle; GetFileSize asks the host.
TEST_F(FileOpen, TheOpenedSizeIsTheOpeningsOwn) {
    // The first spelling matches the host name and the second has to be found in other letter
    // case, so the size is checked for both ways of opening.
    const char* spellings[] = {"Data.bin", "DATA.BIN"};
    for (const char* name : spellings) {
        SCOPED_TRACE(name);
        HANDLE file = CreateFileA(Program(name).c_str(), GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        EXPECT_EQ(PlatFileOpened_Size(file), 10u);
        DWORD written = 0;
        ASSERT_TRUE(PlatFileWrite_At(file, 10, "abc", 3, &written));
        // The write took the file to 13 bytes, yet the kept size is still the 10 seen at opening.
        // Code that needs the present size has to ask GetFileSize.
        EXPECT_EQ(PlatFileOpened_Size(file), 10u);
        EXPECT_EQ(GetFileSize(file), 13u);
        ASSERT_TRUE(CloseHandle(file));
        EXPECT_EQ(PlatFileOpened_Size(file), INVALID_FILE_SIZE);  // closed
        // Puts the ten bytes back for the second spelling, after the handle is closed.
        HostWrite("Data.bin", "0123456789");
    }
    EXPECT_EQ(PlatFileOpened_Size(INVALID_HANDLE_VALUE), INVALID_FILE_SIZE);
}

// A name beside a file just opened is looked up by its exact last name in
// the folder the opening resolved, whether the opening found the file as
// spelt or in other letter case, and a name elsewhere as ever.
TEST_F(FileOpen, ANameBesideAnOpenedFileIsLookedUpByItsExactName) {
    HostFolder("Sub");
    HostWrite("Sub/Lib.dat", "lib");
    HostWrite("Sub/Lib.dat.journal", "j");
    HostWrite("Sub/LIB.DAT.JOURNAL", "j");
    HostWrite("Other.txt", "o");
    struct Case {
        const char* opened;  // program path opened first
        const char* beside;  // program path asked for next
        bool found;
    };
    // Letter case is ignored in the folder part but not in the last name. SUB\lib.dat opens
    // Lib.dat, yet lib.dat.journal is not found, because the folder holds just Lib.dat.journal and
    // LIB.DAT.JOURNAL.
    const Case cases[] = {
        {"Sub\\Lib.dat", "Sub\\Lib.dat.journal", true},
        {"Sub\\Lib.dat", "Sub\\Lib.dat.JOURNAL", false},  // the last name as spelt only
        {"Sub\\Lib.dat", "Sub\\Lib.dat.journal.bad", false},
        {"Sub\\Lib.dat", "Other.txt", true},                 // another folder: looked at
        {"Sub\\Lib.dat", "sub\\Lib.dat.journal", true},    // the folder in other case
        {"SUB\\lib.dat", "SUB\\lib.dat.journal", false},   // found in other case: no such name
        {"SUB\\LIB.DAT", "SUB\\LIB.DAT.JOURNAL", true},
        {"sub\\Lib.dat", "sub\\Lib.dat.journal", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opened) + " " + c.beside);
        HANDLE file = CreateFileA(Program(c.opened).c_str(), GENERIC_READ, OPEN_EXISTING);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        // Asked straight after the opening, with no other file call in between, so that the folder
        // the opening resolved can still serve.
        DWORD attributes = PlatBesideName_Attributes(file, Program(c.beside).c_str());
        EXPECT_EQ(attributes != INVALID_FILE_ATTRIBUTES, c.found);
        // The lookup that starts from the path alone has to agree, also when the name is not
        // found, so the handle may change how a name is sought but not the answer.
        EXPECT_EQ(PlatExactName_Attributes(Program(c.beside).c_str()), attributes);
        ASSERT_TRUE(CloseHandle(file));
    }
}

// The folder an opening proved is not taken for granted later: once the
// folder is renamed outside and made again in other letter case, a name
// beside is sought in the folder there now.
TEST_F(FileOpen, TheProvedFolderServesOnlyTheLookRightAfterTheOpening) {
    HostFolder("Sub");
    HostWrite("Sub/Lib.dat", "lib");
    HANDLE file = CreateFileA(Program("Sub\\Lib.dat").c_str(), GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_EQ(GetFileAttributesA(Program("Sub\\Lib.dat").c_str()), FILE_ATTRIBUTE_ARCHIVE);  // another call first
    // The host renames the folder directly, so the file calls get no notice of it. The path asked
    // for below still says Sub, which now matches only when case is ignored.
    ASSERT_EQ(rename(Host("Sub").c_str(), Host("sub").c_str()), 0);
    HostWrite("sub/Lib.dat.journal", "j");
    EXPECT_EQ(PlatBesideName_Attributes(file, Program("Sub\\Lib.dat.journal").c_str()), FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_TRUE(CloseHandle(file));
}

TEST(FileHandle, UnknownHandlesAreRefused) {
    char buffer[4];
    DWORD read = 5;
    // These stand for a failed opening, null, a number that no opening here returned, and a real
    // address that is no handle.
    HANDLE bogus[] = {INVALID_HANDLE_VALUE, nullptr, (HANDLE)(uintptr_t)0x46FFFFF0, (HANDLE)&read};
    for (HANDLE h : bogus) {
        EXPECT_FALSE(ReadFile(h, buffer, 4, &read));
        // A refused read must also set the count to zero, so that a caller who looks only at the
        // count does not use stale bytes. It starts at 5 to show this in the first round.
        EXPECT_EQ(read, 0u);
        EXPECT_EQ(GetFileSize(h), INVALID_FILE_SIZE);
        EXPECT_FALSE(CloseHandle(h));
    }
}

// 2004-02-29 12:34:56.789 UTC and 1980-01-01 00:00 UTC as file times.
static const FILETIME kLeapNoon = {(DWORD)(127225316967890000ull & 0xFFFFFFFF), (DWORD)(127225316967890000ull >> 32)};
// A file time counts 100 ns steps from 1601 in 64 bits, stored as two 32-bit halves. Here the high
// half is 119600064000000000 >> 32 = 27846559, and the mask keeps the rest.
static const FILETIME kEighty = {(DWORD)(119600064000000000ull & 0xFFFFFFFF), (DWORD)(119600064000000000ull >> 32)};

static bool FileTimeEqual(const FILETIME& a, const FILETIME& b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

TEST_F(FileOpen, LastWriteIsSetAndOtherTimesKept) {
    HANDLE file = Open(GENERIC_READ | GENERIC_WRITE);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME creation, access, lastWrite;
    // The access time is set first, so that setting the last write alone, with null for the
    // others, can be shown to leave it as it was. The file is not read in between, as the host may
    // update the access time on a read.
    ASSERT_TRUE(SetFileTime(file, nullptr, &kEighty, nullptr));
    ASSERT_TRUE(GetFileTime(file, &creation, nullptr, nullptr));
    ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &kLeapNoon));
    ASSERT_TRUE(GetFileTime(file, nullptr, &access, &lastWrite));
    // The time ends in .789 seconds, so a call that kept whole seconds would fail here.
    EXPECT_TRUE(FileTimeEqual(lastWrite, kLeapNoon));
    EXPECT_TRUE(FileTimeEqual(access, kEighty));

    // The host cannot set a creation time: only the file's own is accepted.
    FILETIME now;
    // Read again instead of taken from above: where the host knows no birth time, the creation
    // time is the last write, which has just changed.
    ASSERT_TRUE(GetFileTime(file, &now, nullptr, nullptr));
    EXPECT_TRUE(SetFileTime(file, &now, nullptr, nullptr));
    EXPECT_FALSE(SetFileTime(file, &kEighty, nullptr, nullptr));
    CloseHandle(file);

    FILETIME byNameCreation, byNameWrite;
    ASSERT_TRUE(GetFileTimesA(path.c_str(), &byNameCreation, &byNameWrite));
    EXPECT_TRUE(FileTimeEqual(byNameWrite, kLeapNoon));
    EXPECT_TRUE(FileTimeEqual(byNameCreation, now));
}

TEST_F(FileOpen, CreationIsBirthTimeOrLastWrite) {
    HANDLE file = Open(GENERIC_READ | GENERIC_WRITE);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Moves the last write to 1980, far from the birth during this test, so that the two possible
    // sources of the creation time cannot be confused.
    ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &kEighty));
    CloseHandle(file);
    struct statx sx;
    ASSERT_EQ(statx(AT_FDCWD, Host("Data.bin").c_str(), 0, STATX_BTIME, &sx), 0);
    FILETIME creation;
    ASSERT_TRUE(GetFileTimesA(path.c_str(), &creation, nullptr));
    // statx can succeed without a birth time, so the returned mask decides which of the two
    // answers is expected.
    if (sx.stx_mask & STATX_BTIME) {
        // Born during this test, long after 1980.
        EXPECT_FALSE(FileTimeEqual(creation, kEighty));
        // One step of the high half is about 429 seconds, so comparing it alone is enough for
        // times decades apart.
        EXPECT_GT(creation.dwHighDateTime, kEighty.dwHighDateTime);
    } else {
        EXPECT_TRUE(FileTimeEqual(creation, kEighty));
    }
}
