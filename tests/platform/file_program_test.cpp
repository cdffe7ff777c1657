// The program folder under its short name "Q:\". The test places its own
// executable as "Qiv" in a folder the program could not name itself (80
// characters, a character GB2312 has not, a backslash in a name) and starts
// it there with the run script's request; that start then runs every file
// call through the short name and checks where each lands on the host. A
// request that does not name the executable's own folder is ignored.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "tests/platform/file_test_folder.h"

namespace {

const char* const kRequest = "QIV_PROGRAM_FOLDER";
const char* const kRole = "QIV_TEST_PROGRAM_ROLE";  // what a start of the test's own does
const char* const kDecoy = "QIV_TEST_PROGRAM_DECOY";  // the folder the request's link is moved to

std::string Host_Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool Host_Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

std::string ProgramForm(std::string host) {
    for (char& c : host)
        if (c == '/') c = '\\';
    return host;
}

std::string Cwd_Take() {
    char cwd[PATH_MAX];
    return getcwd(cwd, sizeof cwd) != nullptr ? cwd : "";
}

// This executable placed in folder as "Qiv": a hard link, else a copy.
bool Exe_Place(const std::string& folder) {
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return false;
    exe[n] = 0;
    std::string placed = folder + "/Qiv";
    if (link(exe, placed.c_str()) == 0) return true;
    std::error_code error;
    return std::filesystem::copy_file(exe, placed, error);
}

// Starts folder/Qiv from folder with the request (null: none) in the role,
// running only test; its exit status, with what it printed (kept in out
// meanwhile) in *said.
int Qiv_Start(const std::string& folder, const char* request, const char* role, const char* test,
              const std::string& out, std::string* said) {
    const std::string filter = std::string("--gtest_filter=FileProgram.") + test;
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        if (request != nullptr) setenv(kRequest, request, 1);
        else unsetenv(kRequest);
        setenv(kRole, role, 1);
        int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, 1) < 0 || dup2(fd, 2) < 0) _exit(125);
        execl((folder + "/Qiv").c_str(), "Qiv", filter.c_str(), (char*)nullptr);
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    *said = Host_Read(out);
    std::remove(out.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// ---- what the start in the real folder checks (real: the request) ----

void Short_Named(const std::string& real) {
    SCOPED_TRACE("the executable, the folder and the developer drive");
    char path[MAX_PATH];
    EXPECT_EQ(GetModuleFileNameA(path, sizeof path), 6u);
    EXPECT_STREQ(path, "Q:\\Qiv");
    EXPECT_EQ(GetFileAttributesA(path), FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(GetCurrentDirectoryA(sizeof path, path), 3u);
    EXPECT_STREQ(path, "Q:\\");
    EXPECT_EQ(GetFileAttributesA("q:"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetLogicalDrives(), 1u << ('Q' - 'A'));  // a drive root the program finds
    EXPECT_EQ(GetFileAttributesA("Q:\\..\\Qiv"), INVALID_FILE_ATTRIBUTES);  // nothing above it
    char host[PATH_MAX];
    ASSERT_TRUE(PlatHostPath_Take("Q:\\Qiv", host, sizeof host));
    EXPECT_EQ(std::string(host), real + "/Qiv");
    // The letter stands for the program folder alone; others still map.
    EXPECT_FALSE(PlatDevDriveFolder_Set('Q', "\\tmp"));
    EXPECT_EQ(GetFileAttributesA("Q:\\Qiv"), FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_TRUE(PlatDevDriveFolder_Set('R', "\\tmp"));
    EXPECT_EQ(GetFileAttributesA("R:\\"), FILE_ATTRIBUTE_DIRECTORY);
    PlatDevDriveFolder_Set('R', nullptr);
}

bool File_Write(const char* path, const std::string& bytes) {
    HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
    DWORD written = 0;
    bool ok = file != INVALID_HANDLE_VALUE && WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return ok && written == bytes.size();
}

std::set<std::string> Found_Names(const char* pattern) {
    std::set<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(pattern, &data);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.insert(data.cFileName);
    while (FindNextFileA(search, &data));
    FindClose(search);
    return names;
}

void Short_Files(const std::string& real) {
    SCOPED_TRACE("files and folders");
    ASSERT_TRUE(CreateDirectoryA("Q:\\Sub"));
    ASSERT_TRUE(File_Write("Q:\\Sub\\File.txt", "abc"));
    EXPECT_EQ(Host_Read(real + "/Sub/File.txt"), "abc");
    // Below the short name letter case does not matter.
    HANDLE file = CreateFileA("q:\\SUB\\file.TXT", GENERIC_READ, OPEN_EXISTING);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_EQ(GetFileAttributesA("Q:\\sub\\..\\SUB\\FILE.txt"), FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(PlatExactName_Attributes("Q:\\sub\\File.txt"), FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(Found_Names("Q:\\sub\\*.TXT"), std::set<std::string>({"File.txt"}));
    EXPECT_EQ(Found_Names("Q:\\*.*"), std::set<std::string>({".", "..", "Qiv", "Sub"}));

    EXPECT_TRUE(CopyFileA("Q:\\sub\\file.txt", "Q:\\Copy.txt", TRUE));
    EXPECT_EQ(Host_Read(real + "/Copy.txt"), "abc");
    EXPECT_TRUE(MoveFileA("Q:\\copy.TXT", "Q:\\Sub\\Moved.txt"));
    EXPECT_TRUE(Host_Exists(real + "/Sub/Moved.txt"));
    EXPECT_TRUE(MoveFileExA("Q:\\sub\\moved.txt", "Q:\\Through.txt", MOVEFILE_WRITE_THROUGH));
    EXPECT_TRUE(Host_Exists(real + "/Through.txt"));
    ASSERT_TRUE(File_Write("Q:\\New.txt", "new"));
    EXPECT_TRUE(ReplaceFileByA("Q:\\New.txt", "Q:\\through.txt"));
    EXPECT_EQ(Host_Read(real + "/Through.txt"), "new");
    EXPECT_FALSE(Host_Exists(real + "/New.txt"));
    EXPECT_TRUE(PlatFileFolder_Flush("Q:\\Through.txt"));

    EXPECT_TRUE(SetFileAttributesA("Q:\\THROUGH.txt", FILE_ATTRIBUTE_READONLY));
    struct stat st;
    ASSERT_EQ(stat((real + "/Through.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IWUSR, 0u);
    EXPECT_FALSE(DeleteFileA("Q:\\Through.txt"));
    EXPECT_TRUE(SetFileAttributesA("Q:\\Through.txt", FILE_ATTRIBUTE_NORMAL));
    const struct timespec times[2] = {{981173106, 0}, {981173106, 0}};  // 2001-02-03 04:05:06 UTC
    ASSERT_EQ(utimensat(AT_FDCWD, (real + "/Through.txt").c_str(), times, 0), 0);
    FILETIME written{};
    SYSTEMTIME when{};
    EXPECT_TRUE(GetFileTimesA("Q:\\through.TXT", nullptr, &written));
    EXPECT_TRUE(FileTimeToSystemTime(&written, &when));
    EXPECT_EQ(when.wYear * 10000 + when.wMonth * 100 + when.wDay, 20010203);
    EXPECT_TRUE(DeleteFileA("Q:\\Through.txt"));
    EXPECT_FALSE(Host_Exists(real + "/Through.txt"));
    EXPECT_TRUE(DeleteFileA("Q:\\sub\\File.txt"));
    EXPECT_TRUE(RemoveDirectoryA("Q:\\sub"));
    EXPECT_FALSE(Host_Exists(real + "/Sub"));
}

// Whether another process finds the lock file at host locked.
bool Lock_Seen(const std::string& host) {
    pid_t child = fork();
    if (child == 0) {
        int fd = open(host.c_str(), O_RDWR);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        _exit(fd >= 0 && fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Short_Lock(const std::string& real) {
    SCOPED_TRACE("the folder lock");
    EXPECT_TRUE(PlatFolderLock_Take("Q:\\Qiv.lock"));
    EXPECT_TRUE(Lock_Seen(real + "/Qiv.lock"));
    PlatFolderLock_Drop();
    EXPECT_FALSE(Lock_Seen(real + "/Qiv.lock"));
}

void Short_Current(const std::string& real) {
    SCOPED_TRACE("the current folder both ways");
    const std::string resolved = Cwd_Take();  // the host reports it with links resolved
    ASSERT_TRUE(CreateDirectoryA("Q:\\Sound"));
    ASSERT_TRUE(SetCurrentDirectoryA("q:\\SOUND"));
    EXPECT_EQ(Cwd_Take(), resolved + "/Sound");
    char path[MAX_PATH];
    EXPECT_EQ(GetCurrentDirectoryA(sizeof path, path), 8u);
    EXPECT_STREQ(path, "Q:\\Sound");
    ASSERT_TRUE(File_Write("Here.wav", "w"));  // relative to it
    EXPECT_TRUE(Host_Exists(real + "/Sound/Here.wav"));
    ASSERT_TRUE(SetCurrentDirectoryA("Q:\\"));
    EXPECT_EQ(Cwd_Take(), resolved);

    // The drive of the short name is the program folder's, wherever the
    // current folder is: the folder's device is marked a CD here.
    struct stat st;
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    std::ofstream(real + "/mounts") << "1 1 " << major(st.st_dev) << ":" << minor(st.st_dev)
                                    << " / /cd ro - iso9660 cd ro\n";
    PlatMountTable_Set((real + "/mounts").c_str());
    ASSERT_EQ(chdir("/proc"), 0);
    EXPECT_EQ(GetDriveTypeA("Q:\\"), (UINT)DRIVE_CDROM);
    EXPECT_EQ(GetDriveTypeA("q:"), (UINT)DRIVE_CDROM);
    EXPECT_EQ(GetDriveTypeA("C:\\"), (UINT)DRIVE_FIXED);  // the current folder's
    ASSERT_EQ(chdir(resolved.c_str()), 0);
    PlatMountTable_Set(nullptr);
}

void OpenFile_Type(HWND) {
    PlatHeadless_TypeText("sound\\here.wav");
    PlatHeadless_PressKey(VK_RETURN);
}

void Short_Handed(const std::string& real) {
    SCOPED_TRACE("paths handed to the host and the open-file window");
    PlatHeadless_Reset();
    PlatScript_Reset();
    ASSERT_TRUE(CreateDirectoryA("Q:\\Temp"));
    EXPECT_GT((intptr_t)ShellExecuteA(nullptr, "open", "NOTEPAD.EXE", "Q:\\Sound\\Here.wav", nullptr, 1), 32);
    EXPECT_EQ(PlatHeadless_ViewerLast().rfind(real + "/Temp/zzv", 0), 0u) << PlatHeadless_ViewerLast();

    // The window starts in the current folder, under the short name.
    char file[MAX_PATH] = "";
    OPENFILENAMEA ofn{};
    ofn.lpstrFilter = "*.*\0*.*\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.Flags = OFN_PATHMUSTEXIST;
    PlatModalHook_Set(OpenFile_Type);
    EXPECT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_STREQ(file, "Q:\\sound\\here.wav");
    PlatScript_Reset();
}

// ---- what a start whose request is ignored sees ----

void Request_Ignored() {
    char path[MAX_PATH], exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    exe[n] = 0;
    EXPECT_GT(GetModuleFileNameA(path, sizeof path), 0u);
    EXPECT_EQ(std::string(path), ProgramForm(exe));
    EXPECT_GT(GetCurrentDirectoryA(sizeof path, path), 0u);
    EXPECT_EQ(std::string(path), ProgramForm(Cwd_Take()));
    EXPECT_EQ(GetFileAttributesA("Q:\\Qiv"), INVALID_FILE_ATTRIBUTES);  // an unmapped letter
    EXPECT_EQ(GetLogicalDrives(), 0u);
    EXPECT_TRUE(PlatDevDriveFolder_Set('Q', ProgramForm(Cwd_Take()).c_str()));
    EXPECT_EQ(GetFileAttributesA("Q:\\Qiv"), FILE_ATTRIBUTE_ARCHIVE);
    PlatDevDriveFolder_Set('Q', nullptr);
}

}  // namespace

struct FileProgram : FileTestFolder {};

// A request through a link: once the layer has read it, the link is made
// to name the decoy folder; the program's files stay in the real folder.
void Request_Link_Move(const std::string& request, const char* decoy) {
    EXPECT_EQ(GetLogicalDrives(), 1u << ('Q' - 'A'));  // the request read and held
    const std::string moved = request + ".moved";
    ASSERT_EQ(symlink(decoy, moved.c_str()), 0);
    ASSERT_EQ(rename(moved.c_str(), request.c_str()), 0);
}

TEST_F(FileProgram, EveryFileCallReachesTheRealFolderUnderTheShortName) {
    if (const char* role = getenv(kRole)) {
        const std::string request = getenv(kRequest);
        char resolved[PATH_MAX];
        ASSERT_NE(realpath(request.c_str(), resolved), nullptr);
        const std::string real = resolved;
        ASSERT_STREQ(role, "short");
        const char* decoy = getenv(kDecoy);
        if (decoy != nullptr) Request_Link_Move(request, decoy);
        Short_Named(real);
        Short_Files(real);
        Short_Lock(real);
        Short_Current(real);
        Short_Handed(real);
        if (decoy != nullptr) {
            std::error_code error;
            EXPECT_TRUE(std::filesystem::is_empty(decoy, error)) << "a file call went through the moved link";
        }
        return;
    }
    const std::string longName(80 - host.size() - 1, 'L');
    HostFolder("Links");
    const struct {
        const char* what;
        std::string folder, request;  // under the test's folder
    } cases[] = {
        {"80 characters", longName, longName},
        {"a character outside GB2312", "Data-\xE2\x82\xAC", "Data-\xE2\x82\xAC"},
        {"a backslash in a name", "a\\b", "a\\b"},
        {"asked for through a link to it", "Linked", "Links/Linked"},
        {"asked for through a link moved after the start", "Moved", "Links/Moved"},
    };
    HostFolder("Decoy");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HostFolder(c.folder);
        ASSERT_TRUE(Exe_Place(Host(c.folder)));
        if (c.request != c.folder) {
            ASSERT_EQ(symlink(Host(c.folder).c_str(), Host(c.request).c_str()), 0);
        }
        const bool moved = c.folder == "Moved";
        if (moved) setenv(kDecoy, Host("Decoy").c_str(), 1);
        std::string said;
        EXPECT_EQ(Qiv_Start(Host(c.request), Host(c.request).c_str(), "short",
                            "EveryFileCallReachesTheRealFolderUnderTheShortName", Host("said.txt"), &said),
                  0)
            << said;
        unsetenv(kDecoy);
    }
}

TEST_F(FileProgram, ARequestThatDoesNotNameTheExecutablesOwnFolderIsIgnored) {
    if (getenv(kRole) != nullptr) {
        Request_Ignored();
        return;
    }
    HostFolder("Data");
    HostFolder("Other");
    ASSERT_TRUE(Exe_Place(Host("Data")));
    const std::string other = Host("Other"), data = Host("Data");
    const std::string requests[] = {
        other, data + "/", host + "/./Data", host + "/Other/../Data", "Data", Host("Missing"), "",
    };
    for (const std::string& request : requests) {
        SCOPED_TRACE(request);
        std::string said;
        EXPECT_EQ(Qiv_Start(data, request.c_str(), "ignored", "ARequestThatDoesNotNameTheExecutablesOwnFolderIsIgnored",
                            Host("said.txt"), &said),
                  0)
            << said;
    }
    std::string said;
    EXPECT_EQ(Qiv_Start(data, nullptr, "ignored", "ARequestThatDoesNotNameTheExecutablesOwnFolderIsIgnored",
                        Host("said.txt"), &said),
              0)
        << said;
}
