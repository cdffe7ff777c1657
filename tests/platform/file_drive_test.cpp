// Drive types from the host mounts (a mount table of the test's own stands
// in for /proc/self/mountinfo) or forced, the drive list, and memory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/win_file.h"
#include "tests/platform/file_test_folder.h"

struct FileDrive : FileTestFolder {
    void TearDown() override {
        PlatMountTable_Set(nullptr);
        PlatDriveType_Set(DRIVE_UNKNOWN);
        FileTestFolder::TearDown();
    }
    // A mount table in which the test folder's device is a mount of type.
    void MountAs(const char* type) {
        struct stat st;
        ASSERT_EQ(stat(host.c_str(), &st), 0);
        std::string line = "1 0 0:0 / / rw - proc proc rw\n36 35 " + std::to_string(major(st.st_dev)) + ":" +
                           std::to_string(minor(st.st_dev)) + " / /mnt/cd ro,relatime shared:1 - " + type +
                           " /dev/sr0 ro\n";
        HostWrite("mountinfo", line);
        PlatMountTable_Set(Host("mountinfo").c_str());
    }
};

TEST_F(FileDrive, TypeComesFromTheMountOfTheFolder) {
    struct Case {
        const char* type;
        UINT drive;
    } cases[] = {{"iso9660", DRIVE_CDROM}, {"udf", DRIVE_CDROM}, {"ext4", DRIVE_FIXED}, {"nfs4", DRIVE_FIXED}};
    for (const Case& c : cases) {
        MountAs(c.type);
        EXPECT_EQ(GetDriveTypeA(program.c_str()), c.drive) << c.type;
        EXPECT_EQ(GetDriveTypeA((program + "\\").c_str()), c.drive) << c.type;
    }
    HostWrite("mountinfo", "");
    EXPECT_EQ(GetDriveTypeA(program.c_str()), (UINT)DRIVE_FIXED);  // a mount the table lacks
    EXPECT_EQ(GetDriveTypeA(Program("missing").c_str()), (UINT)DRIVE_NO_ROOT_DIR);
    EXPECT_EQ(GetDriveTypeA(Program("mountinfo").c_str()), (UINT)DRIVE_NO_ROOT_DIR);  // a file
}

TEST_F(FileDrive, BareRootNamesTheCurrentFolder) {
    char saved[PATH_MAX];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    MountAs("iso9660");
    ASSERT_TRUE(SetCurrentDirectoryA(program.c_str()));
    // The program asks for the drive of its folder's first letter and a colon.
    for (const char* root : {"\\:", "C:", "c:\\"}) EXPECT_EQ(GetDriveTypeA(root), (UINT)DRIVE_CDROM) << root;
    ASSERT_EQ(chdir("/proc"), 0);  // another mount
    EXPECT_EQ(GetDriveTypeA("C:"), (UINT)DRIVE_FIXED);
    ASSERT_EQ(chdir(saved), 0);
}

TEST_F(FileDrive, ForcedTypeWinsUntilRestored) {
    PlatDriveType_Set(DRIVE_CDROM);
    EXPECT_EQ(GetDriveTypeA(program.c_str()), (UINT)DRIVE_CDROM);
    EXPECT_EQ(GetDriveTypeA("C:"), (UINT)DRIVE_CDROM);
    PlatDriveType_Set(DRIVE_UNKNOWN);
    EXPECT_EQ(GetDriveTypeA(program.c_str()), (UINT)DRIVE_FIXED);  // /tmp is no CD
}

TEST(FileDrives, ListHoldsOnlyTheDeveloperDrives) {
    EXPECT_EQ(GetLogicalDrives(), 0u);
    PlatDevDrives_Set((1u << 2) | (1u << 5));  // C: and F:
    EXPECT_EQ(GetLogicalDrives(), (1u << 2) | (1u << 5));
    PlatDevDrives_Set(0);
}

TEST(FileMemory, PhysicalMemoryIsSane) {
    MEMORYSTATUS status;
    GlobalMemoryStatus(&status);
    EXPECT_EQ(status.dwLength, sizeof status);
    EXPECT_GT(status.dwTotalPhys, 16ull << 20);
    EXPECT_GT(status.dwAvailPhys, 0u);
    EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
    EXPECT_LE(status.dwMemoryLoad, 100u);
}
