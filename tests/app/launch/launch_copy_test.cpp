// A copy the set-up puts in place: it holds the size judged and no more,
// its holes kept, and is refused before it writes when its data does not
// fit the disk; it goes in only over the file it copied (a name renamed
// over, or a source written, between the copy and its put keeps the new
// file byte for byte and fails the copy with its line).
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/launch/launch_copy.h"
#include "tests/app/launch/launch_fixture.h"

namespace {

// Every name in `folder` but . and .., sorted.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    for (struct dirent* entry = dir != nullptr ? readdir(dir) : nullptr; entry != nullptr; entry = readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.push_back(entry->d_name);
    if (dir != nullptr) closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

struct stat Look(const std::string& path) {
    struct stat st = {};
    lstat(path.c_str(), &st);
    return st;
}

// `bytes` as the file `path`, its times set in the past, so that any
// write to it later moves them.
bool Plant(const std::string& path, const std::string& bytes) {
    const struct timespec past[2] = {{1577836800, 0}, {1577836800, 0}};
    return LaunchFixture_Write(path, bytes) && utimensat(AT_FDCWD, path.c_str(), past, 0) == 0;
}

// What the test does between a copy and its put (LaunchCopyMade).
enum CopyBetween {
    kCopy_Nothing,
    kCopy_RenamedOver,  // a save of the learner's renamed over the name
    kCopy_Appeared,     // a file made at the name, free when judged
    kCopy_WrittenOver,  // the source's first byte written again in place
    kCopy_Grown,        // the source written on at its end
};

const char kCopySave[] = "the learner's save, made while the copy was made";

CopyBetween gCopyBetween = kCopy_Nothing;
std::string gCopyFolder, gCopySource;

void Copy_Between(const std::string& name) {
    const std::string at = gCopyFolder + "/" + name;
    if (gCopyBetween == kCopy_RenamedOver) {
        const std::string save = gCopyFolder + "/save.tmp";
        if (!LaunchFixture_Write(save, kCopySave) || rename(save.c_str(), at.c_str()) != 0) ADD_FAILURE() << "no save";
    }
    if (gCopyBetween == kCopy_Appeared && !LaunchFixture_Write(at, kCopySave)) ADD_FAILURE() << "no file made";
    if (gCopyBetween == kCopy_WrittenOver || gCopyBetween == kCopy_Grown) {
        int fd = open(gCopySource.c_str(), O_WRONLY | O_CLOEXEC);
        const bool grown = gCopyBetween == kCopy_Grown;
        const off_t end = grown ? lseek(fd, 0, SEEK_END) : 0;
        if (fd < 0 || pwrite(fd, grown ? " and more" : "B", grown ? 9 : 1, end) < 0) ADD_FAILURE() << "no write";
        if (fd >= 0) close(fd);
    }
}

// Where a copy comes from and what it goes over.
enum CopyKind {
    kCopy_Itself,  // a file made anew as a copy of itself (the narrowing's)
    kCopy_Over,    // the build's file over the one judged at the name (the refresh's)
    kCopy_Free,    // the build's file to a name free when judged (the demo's)
};

// A test's folders: `root`/d, the data folder's, and `root`/b, the build's.
struct CopyFolders {
    std::string root, data, build;
    int dataFd = -1;

    bool Make() {
        if (!LaunchFixture_Folder(&root)) return false;
        data = root + "/d";
        build = root + "/b";
        if (mkdir(data.c_str(), 0700) != 0 || mkdir(build.c_str(), 0700) != 0) return false;
        dataFd = open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return dataFd >= 0;
    }
    ~CopyFolders() {
        LaunchCopyMade_Set(nullptr);
        if (dataFd >= 0) close(dataFd);
        if (!root.empty()) LaunchFixture_Remove(root);
    }
};

const char kCopyOld[] = "the learner's plan, as judged";
const char kCopyBuilt[] = "the build's file, a new version";

TEST(LaunchCopyTest, APutGoesInOnlyOverTheFileItCopiedElseKeepsWhatIsThereAndFails) {
    const char* const kChanged = "User/plan changed while it was made anew, and was left as it is now: start again";
    const struct {
        const char* what;
        CopyKind kind;
        CopyBetween between;
        const char* said;    // "(done)", or the line
        std::string after;   // the name's bytes after
        bool kept;           // the name holds the entry the test left there (not a copy of the launcher's)
    } rows[] = {
        {"made anew as a copy of itself", kCopy_Itself, kCopy_Nothing, "(done)", kCopyOld, false},
        {"made anew, a save renamed over it meanwhile", kCopy_Itself, kCopy_RenamedOver, kChanged, kCopySave, true},
        {"made anew, written in place meanwhile", kCopy_Itself, kCopy_WrittenOver, kChanged,
         std::string("B") + (kCopyOld + 1), true},
        {"made anew, grown meanwhile", kCopy_Itself, kCopy_Grown, kChanged, std::string(kCopyOld) + " and more", true},
        {"the build's over the file judged", kCopy_Over, kCopy_Nothing, "(done)", kCopyBuilt, false},
        {"the build's over the file judged, a save renamed over it meanwhile", kCopy_Over, kCopy_RenamedOver, kChanged,
         kCopySave, true},
        {"the build's to a free name", kCopy_Free, kCopy_Nothing, "(done)", kCopyBuilt, false},
        {"the build's to a free name, a file made there meanwhile", kCopy_Free, kCopy_Appeared,
         "User/plan appeared while it was copied, and was left as it is: start again", kCopySave, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CopyFolders folders;
        ASSERT_TRUE(folders.Make());
        const std::string plan = folders.data + "/plan";
        const bool itself = row.kind == kCopy_Itself;
        ASSERT_TRUE(row.kind == kCopy_Free || Plant(plan, kCopyOld));
        ASSERT_TRUE(itself || Plant(folders.build + "/plan", kCopyBuilt));
        gCopyFolder = folders.data;
        gCopySource = itself ? plan : folders.build + "/plan";
        gCopyBetween = row.between;
        LaunchCopyMade_Set(Copy_Between);
        const struct stat judged = Look(plan);
        int from = open(gCopySource.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(from, 0);
        struct stat st;
        ASSERT_EQ(fstat(from, &st), 0);
        std::string fault;
        const bool done = LaunchCopy_File(from, st, 0600, folders.dataFd, "plan",
                                          row.kind == kCopy_Free ? nullptr : &judged, true, "User/plan", &fault);
        struct stat source;
        ASSERT_EQ(fstat(from, &source), 0);
        close(from);
        EXPECT_EQ(done ? std::string("(done)") : fault, row.said);
        // Nothing but the name: no working copy left, nor the save's name.
        EXPECT_EQ(Names(folders.data), std::vector<std::string>{"plan"});
        EXPECT_EQ(LaunchFixture_Read(plan), row.after);
        const struct stat now = Look(plan);
        if (row.kept) {
            // The entry the test left, the same file: a save by its own
            // inode, a source written in place by the source's.
            const bool save = row.between == kCopy_RenamedOver || row.between == kCopy_Appeared;
            EXPECT_EQ(now.st_ino == source.st_ino, !save);
            EXPECT_TRUE(save || source.st_nlink == 1);
        } else {
            EXPECT_NE(now.st_ino, source.st_ino);
            EXPECT_NE(now.st_ino, judged.st_ino);
            EXPECT_EQ(now.st_mode & 07777, 0600u);
            EXPECT_EQ(now.st_mtim.tv_sec, st.st_mtim.tv_sec);
            // The file that came out is gone with its name.
            EXPECT_TRUE(!itself || source.st_nlink == 0);
        }
    }
}

TEST(LaunchCopyTest, ACopyHoldsTheSizeJudgedAndAFileCutShorterIsRefused) {
    const std::string kBytes = "sixteen bytes ..";
    const struct {
        const char* what;
        bool itself;     // made anew as a copy of itself, else to a free name
        off_t change;    // bytes written on (> 0) or cut off (< 0) after the judgement
        const char* said;
        std::string after;  // the name's bytes after ("(none)": no file)
    } rows[] = {
        {"grown after it was judged, to a free name", false, 4096 * 4, "(done)", kBytes},
        {"grown after it was judged, made anew as itself", true, 4096 * 4,
         "User/plan changed while it was made anew, and was left as it is now: start again",
         kBytes + std::string(4096 * 4, 'g')},
        {"cut shorter after it was judged, to a free name", false, -6,
         "User/plan was cut shorter while it was copied, and was left as it is now: start again", "(none)"},
        {"cut shorter after it was judged, made anew as itself", true, -6,
         "User/plan was cut shorter while it was copied, and was left as it is now: start again", kBytes.substr(0, 10)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CopyFolders folders;
        ASSERT_TRUE(folders.Make());
        const std::string plan = folders.data + "/plan";
        const std::string source = row.itself ? plan : folders.build + "/plan";
        ASSERT_TRUE(Plant(source, kBytes));
        int from = open(source.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(from, 0);
        struct stat st;
        ASSERT_EQ(fstat(from, &st), 0);
        if (row.change > 0) {
            const std::string more((size_t)row.change, 'g');
            ASSERT_EQ(pwrite(from, more.data(), more.size(), st.st_size), (ssize_t)more.size());
        } else {
            ASSERT_EQ(ftruncate(from, st.st_size + row.change), 0);
        }
        std::string fault;
        const bool done =
            LaunchCopy_File(from, st, 0600, folders.dataFd, "plan", row.itself ? &st : nullptr, true, "User/plan", &fault);
        close(from);
        EXPECT_EQ(done ? std::string("(done)") : fault, row.said);
        EXPECT_EQ(LaunchFixture_Read(plan), row.after);
        EXPECT_EQ(Names(folders.data), row.after == "(none)" ? std::vector<std::string>{} : std::vector<std::string>{"plan"});
    }
}

// The runs of data of the open file `fd` below `size`, by SEEK_DATA and
// SEEK_HOLE.
std::vector<std::pair<off_t, off_t>> Runs(int fd, off_t size) {
    std::vector<std::pair<off_t, off_t>> runs;
    for (off_t at = 0; at < size;) {
        off_t data = lseek(fd, at, SEEK_DATA);
        if (data < 0 || data >= size) break;
        off_t hole = std::min(lseek(fd, data, SEEK_HOLE), size);
        runs.emplace_back(data, hole);
        at = hole;
    }
    return runs;
}

// Whether the open files `a` and `b` hold the same bytes in `runs`.
bool SameIn(int a, int b, const std::vector<std::pair<off_t, off_t>>& runs) {
    std::string left(1 << 16, 0), right(1 << 16, 0);
    for (const auto& run : runs)
        for (off_t at = run.first; at < run.second;) {
            const size_t want = (size_t)std::min<off_t>(run.second - at, (off_t)left.size());
            if (pread(a, left.data(), want, at) != (ssize_t)want || pread(b, right.data(), want, at) != (ssize_t)want ||
                std::memcmp(left.data(), right.data(), want) != 0)
                return false;
            at += (off_t)want;
        }
    return true;
}

// The free bytes of the file system of `path`.
unsigned long long Free(const std::string& path) {
    struct statvfs disk = {};
    statvfs(path.c_str(), &disk);
    return (unsigned long long)disk.f_bavail * disk.f_frsize;
}

const off_t kTiB = (off_t)1 << 40;
const off_t kMiB = (off_t)1 << 20;

// A row of the holes' test: a file of `size` whose data is `runs` (each a
// place and a length of bytes), made anew as a copy of itself on a tmpfs
// of 64 MiB.
struct CopyHoles {
    const char* what;
    off_t size;
    std::vector<std::pair<off_t, off_t>> runs;
    std::string said;
};

// One row in the mounted folder `disk`: "" when all was as the row says,
// else what was not.
std::string CopyHoles_Try(const CopyHoles& row, const std::string& disk) {
    std::ostringstream wrong;
    const std::string big = disk + "/big";
    int fd = open(big.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    bool made = fd >= 0 && ftruncate(fd, row.size) == 0;
    for (const auto& run : row.runs) {
        const std::string bytes((size_t)run.second, 'd');
        made = made && pwrite(fd, bytes.data(), bytes.size(), run.first) == (ssize_t)bytes.size();
    }
    struct stat st;
    if (!made || fstat(fd, &st) != 0) return std::string("could not make the file: ") + std::strerror(errno);
    const auto runs = Runs(fd, row.size);
    const unsigned long long before = Free(disk);
    int to = open(disk.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string fault;
    const bool done = LaunchCopy_File(fd, st, 0600, to, "big", &st, true, "User/big", &fault);
    close(to);
    const std::string said = done ? "(done)" : fault;
    if (said != row.said) wrong << " said \"" << said << "\"";
    if (Names(disk) != std::vector<std::string>{"big"}) wrong << " left " << Names(disk).size() << " names";
    int now = open(big.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat after = {};
    if (now < 0 || fstat(now, &after) != 0) return wrong.str() + " no file at the name";
    // Made anew or left as it was, the same size, data and free space.
    if ((after.st_ino != st.st_ino) != done) wrong << " the name holds " << (done ? "the old file" : "another file");
    if (after.st_size != st.st_size || after.st_blocks != st.st_blocks)
        wrong << " size " << after.st_size << " blocks " << after.st_blocks << " (were " << st.st_size << ", "
              << st.st_blocks << ")";
    if (Runs(now, row.size) != runs || !SameIn(fd, now, runs)) wrong << " other data";
    close(now);
    // The old file's blocks freed once no descriptor holds it.
    close(fd);
    if (Free(disk) != before) wrong << " free " << Free(disk) << " (was " << before << ")";
    return wrong.str();
}

TEST(LaunchCopyTest, AHoleIsCopiedAsAHoleAndDataThatDoesNotFitIsRefusedBeforeAnythingIsWritten) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small tmpfs of the test's own";
    const char* const kOut = "; the file is yours to look at, and moving it out of your folder lets the start go on";
    const std::vector<CopyHoles> rows = {
        {"1 TiB holding three small runs of data", kTiB, {{0, 5}, {kTiB / 2, kMiB}, {kTiB - 4, 4}}, "(done)"},
        {"20 MiB of data", 20 * kMiB, {{0, 20 * kMiB}}, "(done)"},
        {"40 MiB of data, 24 MiB free", 40 * kMiB, {{0, 40 * kMiB}},
         std::string("could not copy User/big (40.0 MB, its data 40.0 MB): its disk has 24.0 MB free") + kOut},
        {"1 TiB holding 40 MiB of data, 24 MiB free", kTiB, {{kTiB / 4, 40 * kMiB}},
         std::string("could not copy User/big (1.0 TB, its data 40.0 MB): its disk has 24.0 MB free") + kOut},
    };
    std::string root;
    ASSERT_TRUE(LaunchFixture_Folder(&root));
    auto job = [&](const LaunchAsUser&) {
        std::string wrong;
        for (size_t at = 0; at < rows.size(); at++) {
            const std::string disk = root + "/disk" + std::to_string(at);
            if (mkdir(disk.c_str(), 0700) != 0 || mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64m,mode=0700") != 0)
                return "s: could not mount a tmpfs (" + std::string(std::strerror(errno)) + ")";
            const std::string row = CopyHoles_Try(rows[at], disk);
            if (!row.empty()) wrong += rows[at].what + (":" + row) + "\n";
            umount2(disk.c_str(), MNT_DETACH);
        }
        // A copy of another file (the build's, to a free name) wants room:
        // its way out is not the learner's file.
        const std::string disk = root + "/disk-build";
        if (mkdir(disk.c_str(), 0700) != 0 || mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64m,mode=0700") != 0)
            return "s: could not mount a tmpfs (" + std::string(std::strerror(errno)) + ")";
        int from = open((disk + "/built").c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        const std::string bytes((size_t)(40 * kMiB), 'd');
        struct stat st;
        int to = open(disk.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        std::string fault;
        if (from < 0 || to < 0 || pwrite(from, bytes.data(), bytes.size(), 0) != (ssize_t)bytes.size() ||
            fstat(from, &st) != 0)
            wrong += "could not make the build's file\n";
        else if (LaunchCopy_File(from, st, 0700, to, "Qiv", nullptr, true, "Qiv", &fault) ||
                 fault != "could not copy Qiv (40.0 MB, its data 40.0 MB): its disk has 24.0 MB free; make room "
                          "there, then start again")
            wrong += "the build's file: said \"" + fault + "\"\n";
        if (from >= 0) close(from);
        if (to >= 0) close(to);
        umount2(disk.c_str(), MNT_DETACH);
        return wrong;
    };
    std::string got;
    const LaunchChildEnd end = LaunchFixture_Private(root, LaunchEtc_Base(), job, &got);
    LaunchFixture_Remove(root);
    if (end == kLaunchChild_Skipped || got.rfind("s: ", 0) == 0) GTEST_SKIP() << got;
    ASSERT_EQ(end, kLaunchChild_Ran) << got;
    EXPECT_EQ(got, "");
}

}  // namespace
