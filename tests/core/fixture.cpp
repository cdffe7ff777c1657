// The shared program-folder fixture of the tests.
#include "tests/core/fixture.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/dogs_dev_test.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/link.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_file.h"

namespace fs = std::filesystem;

// ---- where the folders go ----

// Room on the tmpfs for a parallel run: eight processes at once, the
// largest folders tens of megabytes (packs, personal files, clips).
#define TEST_TMPFS_ROOM (2048ull << 20)

// "/dev/shm/" or "/tmp/", chosen at the first folder of the process.
static const char* gTestRoot = nullptr;

static const char* TestRoot_Take() {
    if (gTestRoot != nullptr) return gTestRoot;
    struct statfs disk;
    bool tmpfs = statfs("/dev/shm", &disk) == 0 && disk.f_type == TMPFS_MAGIC;
    unsigned long long room = tmpfs ? (unsigned long long)disk.f_bavail * disk.f_bsize : 0;
    gTestRoot = room >= TEST_TMPFS_ROOM && access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/";
    if (gTestRoot[1] == 't')
        fprintf(stderr, "test folders in /tmp (on its disk): %s\n",
                tmpfs ? "/dev/shm has less room than a parallel run needs (2 GB) or cannot be written"
                      : "/dev/shm is no tmpfs");
    return gTestRoot;
}

bool TestProgramDir_Make(TestProgramDir* dir) {
    char host[32];
    snprintf(host, sizeof host, "%sqXXXXXX", TestRoot_Take());
    if (mkdtemp(host) == nullptr) return false;
    dir->host = host;
    dir->program = host;
    for (char& c : dir->program)
        if (c == '/') c = '\\';
    for (const char* sub : {"Module", "Sentence", "Temp", "User"})
        std::filesystem::create_directory(dir->host + "/" + sub);
    snprintf(gBaseProgramDir, sizeof gBaseProgramDir, "%s", dir->program.c_str());
    // The text viewer copies its files into this folder's "\Temp\".
    PlatViewerFolder_Set(gBaseProgramDir);
    return true;
}

void TestProgramDir_Remove(TestProgramDir* dir) {
    if (!dir->host.empty()) {
        std::error_code ignored;
        // A folder a test made read-only must not keep the folder alive; a
        // file's own mode never stops its removal. Only the test's own
        // folders are changed, never through a link: a file may be a link
        // (or a hard link) to one of the build's, whose mode is the build's.
        for (auto& entry : fs::recursive_directory_iterator(dir->host, ignored)) {
            const fs::file_status status = entry.symlink_status(ignored);
            if (fs::is_directory(status) && (status.permissions() & fs::perms::owner_all) != fs::perms::owner_all)
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow,
                                ignored);
        }
        fs::remove_all(dir->host, ignored);
    }
    dir->host.clear();
    dir->program.clear();
    gBaseProgramDir[0] = 0;
}

std::string TestProgram_Path(const char* subFolder, const char* name) {
    std::string path = gBaseProgramDir;
    if (subFolder[0] != 0) path += std::string("\\") + subFolder;
    return path + "\\" + name;
}

std::string TestHost_Path(const std::string& programPath) {
    char host[1024];
    if (!PlatHostPath_Take(programPath.c_str(), host, sizeof host)) return std::string();
    return host;
}

// Sized by one look at the open file and read in one piece; bytes the file
// gained meanwhile are read on, so the result is what a stream would give.
std::string TestHostFile_Read(const std::string& programPath) {
    int fd = open(TestHost_Path(programPath).c_str(), O_RDONLY | O_CLOEXEC);
    struct stat facts;
    if (fd < 0) return std::string();
    std::string bytes(fstat(fd, &facts) == 0 && facts.st_size > 0 ? (size_t)facts.st_size + 1 : 4096, '\0');
    size_t got = 0;
    for (ssize_t n = 1; n > 0; got += (size_t)n) {
        if (got == bytes.size()) bytes.resize(bytes.size() * 2);
        n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) n = 0;
    }
    close(fd);
    bytes.resize(got);
    return bytes;
}

std::string TestHostFile_ReadAt(const std::string& programPath, size_t at, size_t length) {
    std::ifstream in(TestHost_Path(programPath), std::ios::binary);
    std::string bytes(length, '\0');
    if (!in.seekg((std::streamoff)at) || !in.read(bytes.data(), (std::streamsize)length)) bytes.resize((size_t)in.gcount());
    return bytes;
}

// Written over the old bytes and cut to the new length after, not emptied
// first: a file put back again and again (a crash sweep's starting state)
// then keeps its disk blocks.
bool TestHostFile_Write(const std::string& programPath, const std::string& bytes) {
    int fd = open(TestHost_Path(programPath).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    size_t done = 0;
    for (ssize_t n = 1; n > 0 && done < bytes.size(); done += n > 0 ? (size_t)n : 0)
        n = pwrite(fd, bytes.data() + done, bytes.size() - done, (off_t)done);
    bool ok = done == bytes.size() && ftruncate(fd, (off_t)bytes.size()) == 0;
    return close(fd) == 0 && ok;
}

bool TestHostFile_Exists(const std::string& programPath) {
    std::error_code ignored;
    return std::filesystem::exists(TestHost_Path(programPath), ignored);
}

// ---- templates ----

// The templates of this build of the executable:
// "<executable>.templates/<its modification time and size>"; false when the
// executable cannot be looked at.
static bool TestTemplate_Where(std::string* parent, std::string* build) {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    struct stat facts;
    if (error || stat(exe.c_str(), &facts) != 0) return false;
    *parent = exe.string() + ".templates";
    char stamp[64];
    snprintf(stamp, sizeof stamp, "%lld.%09ld-%lld", (long long)facts.st_mtim.tv_sec, facts.st_mtim.tv_nsec,
             (long long)facts.st_size);
    *build = stamp;
    return true;
}

// Whether the folder holds nothing but the four empty sub-folders.
static bool TestFolder_Fresh(const std::string& host) {
    std::error_code error;
    int subFolders = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(host, error)) {
        std::string name = entry.path().filename().string();
        bool known = name == "Module" || name == "Sentence" || name == "Temp" || name == "User";
        if (!known || !entry.is_directory() || !fs::is_empty(entry.path(), error)) return false;
        subFolders++;
    }
    return !error && subFolders == 4;
}

// What a make leaves besides its files: the clock and the failures it counted.
struct TestTemplateState {
    DWORD tick;
    SYSTEMTIME time;
    uint32_t failures;
};

static TestTemplateState TestState_Take(uint32_t failuresBefore) {
    TestTemplateState state;
    state.tick = PlatHeadless_Tick();
    GetLocalTime(&state.time);
    state.failures = gFuncFailCount - failuresBefore;
    return state;
}

// The template's name for the clock's reading: the name, the date and time
// to the millisecond and the tick.
static std::string TestTemplate_Key(const char* name, const TestTemplateState& now) {
    char key[128];
    const SYSTEMTIME& t = now.time;
    snprintf(key, sizeof key, "%s-%04d%02d%02d%02d%02d%02d%03d-%lu", name, t.wYear, t.wMonth, t.wDay, t.wHour,
             t.wMinute, t.wSecond, t.wMilliseconds, (unsigned long)now.tick);
    return key;
}

static bool TestStateFile_Write(const std::string& path, const TestTemplateState& state) {
    std::ofstream out(path, std::ios::trunc);
    const SYSTEMTIME& t = state.time;
    out << state.tick << ' ' << t.wYear << ' ' << t.wMonth << ' ' << t.wDayOfWeek << ' ' << t.wDay << ' ' << t.wHour
        << ' ' << t.wMinute << ' ' << t.wSecond << ' ' << t.wMilliseconds << ' ' << state.failures << '\n';
    return out.good();
}

static bool TestStateFile_Read(const std::string& path, TestTemplateState* state) {
    std::ifstream in(path);
    SYSTEMTIME& t = state->time;
    in >> state->tick >> t.wYear >> t.wMonth >> t.wDayOfWeek >> t.wDay >> t.wHour >> t.wMinute >> t.wSecond >>
        t.wMilliseconds >> state->failures;
    return !in.fail();
}

// Copies the template's files into the folder and puts the clock and the
// failure count where its make left them.
static bool TestTemplate_Copy(const std::string& templateDir, const std::string& host) {
    TestTemplateState state;
    if (!TestStateFile_Read(templateDir + "/state", &state)) return false;
    std::error_code error;
    fs::copy(templateDir + "/files", host, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    if (error) return false;
    PlatHeadless_SetTick(state.tick);
    PlatHeadless_SetLocalTime(state.time);
    gFuncFailCount += state.failures;
    return true;
}

// Runs make in the folder and keeps what it wrote as the template (the
// caller holds the lock). Templates of other builds go.
static bool TestTemplate_Make(const std::string& parent, const std::string& build, const std::string& templateDir,
                              const std::string& host, bool (*make)()) {
    uint32_t failures = gFuncFailCount;
    if (!make()) return false;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(parent, error))
        if (entry.is_directory() && entry.path().filename() != build) fs::remove_all(entry.path(), error);
    std::string fresh = templateDir + ".new";
    fs::remove_all(fresh, error);
    fs::create_directories(fresh, error);
    fs::copy(host, fresh + "/files", fs::copy_options::recursive, error);
    // A template that could not be kept costs the next test its own make.
    if (!error && TestStateFile_Write(fresh + "/state", TestState_Take(failures))) fs::rename(fresh, templateDir, error);
    return true;
}

bool TestTemplate_Fill(const char* name, bool (*make)()) {
    std::string host = TestHost_Path(gBaseProgramDir), parent, build;
    if (!TestFolder_Fresh(host) || !TestTemplate_Where(&parent, &build)) return make();
    std::string templateDir = parent + "/" + build + "/" + TestTemplate_Key(name, TestState_Take(0));
    std::error_code error;
    if (fs::is_directory(templateDir, error)) return TestTemplate_Copy(templateDir, host);
    fs::create_directories(parent + "/" + build, error);
    int lock = open((parent + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0 || flock(lock, LOCK_EX) != 0) {
        if (lock >= 0) close(lock);
        return make();
    }
    // Another process may have made it while this one waited.
    bool ok = fs::is_directory(templateDir, error) ? TestTemplate_Copy(templateDir, host)
                                                    : TestTemplate_Make(parent, build, templateDir, host, make);
    close(lock);
    return ok;
}

void ProgramDirTest::SetUp() {
    PlatHeadless_Reset();
    DogsDevFlags_TestSet(0);
    gFuncFailCount = 0;
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    HookMainWnd_Set(nullptr);
    // A damaged journal an earlier test of the process left noted is not
    // this test's to be told of.
    char noted[MAX_PATH];
    while (BaseFileJournalBad_Take(noted)) {
    }
    ASSERT_TRUE(TestProgramDir_Make(&dir_));
}

void ProgramDirTest::TearDown() {
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    DogsDevFlags_TestSet(0);
    TestProgramDir_Remove(&dir_);
}
