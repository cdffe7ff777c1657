// A start by hand from a folder the program cannot run in: the test's own
// executable placed as "Qiv" in a folder of 70 characters (beside one named
// by its first 62), in one of 200,
// and in one holding "€" (outside GB2312), and started there as the
// program is (no short-name request), its start-up on the headless backend.
// Each is refused with its box, ends with status 1 and creates nothing: not
// in its folder, nor (as root) at the host's root, where a lock file of an
// empty program folder would land.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "frame/host_start.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_dialog.h"
#include "resources/resources.h"

namespace {

const char* const kRole = "QIV_TEST_HOST_DIR_ROLE";

// The names in a host folder.
std::set<std::string> Names_Take(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (struct dirent* d = readdir(dir)) names.insert(d->d_name);
        closedir(dir);
    }
    return names;
}

std::string ProgramForm(std::string host) {
    for (char& c : host)
        if (c == '/') c = '\\';
    return host;
}

// Starts folder/Qiv from folder as a start by hand does, running the
// program's start-up; its exit status, and the box it showed in *box
// ("title\ntext", GBK).
int Qiv_Start(const std::string& folder, const std::string& said, std::string* box) {
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        unsetenv("QIV_PROGRAM_FOLDER");
        setenv(kRole, said.c_str(), 1);
        execl((folder + "/Qiv").c_str(), "Qiv", "--gtest_filter=HostDir.*", (char*)nullptr);
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    std::ifstream in(said, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    *box = bytes.str();
    std::remove(said.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// What the program's entry does after its backend, on the headless one:
// the box answered, the exit status as the entry makes it.
[[noreturn]] void Qiv_Run(const char* said) {
    Resources_Install();
    QivHooks_Install();
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    int code = WinMain(nullptr, nullptr, nullptr, SW_SHOWNORMAL);
    if (code == 0) code = HostExit_Code();
    std::ofstream out(said, std::ios::binary);
    if (!PlatBoxRecords_Get().empty()) out << PlatBoxRecords_Get().back().title << "\n" << PlatBoxRecords_Get().back().text;
    out.close();
    _exit(code);
}

}  // namespace

TEST(HostDir, AStartByHandFromAFolderItCannotRunInIsRefusedBeforeItWritesAnything) {
    if (const char* said = getenv(kRole)) Qiv_Run(said);
    const std::string base = QIV_TEST_OUT "/host_dir";
    std::filesystem::remove_all(base);
    ASSERT_TRUE(std::filesystem::create_directories(base));
    const std::string deep = base + "/" + std::string(70 - base.size() - 1, 'd');
    const std::string deeper = base + "/" + std::string(100, 'e') + "/" + std::string(200 - base.size() - 102, 'f');
    ASSERT_EQ(deep.size(), 70u);
    ASSERT_EQ(deeper.size(), 200u);
    const std::string head = "软件安装路径", tail = "...太深了！";
    const struct {
        const char* what;
        std::string folder, text;
    } cases[] = {
        {"70 characters", deep, head + ProgramForm(deep) + tail},
        // The box holds the folder's first 159 - 12 - 11 bytes, and its end.
        {"200 characters", deeper, head + ProgramForm(deeper).substr(0, 159 - head.size() - tail.size()) + tail},
        {"a character outside GB2312", base + "/Data-\xE2\x82\xAC",
         "软件安装路径里有程序的编码（GB2312）没有的字符，或文件夹名里有\\，请把软件装到别的文件夹。"},
    };
    // A folder named by the first 62 characters of the deep one: a cut
    // folder name would be taken for it.
    ASSERT_TRUE(std::filesystem::create_directories(deep.substr(0, 62)));
    const bool root = geteuid() == 0;
    const std::set<std::string> hostRoot = Names_Take("/");
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    exe[n] = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(c.folder);
        ASSERT_EQ(link(exe, (c.folder + "/Qiv").c_str()), 0);
        const std::set<std::string> before = Names_Take(c.folder);
        std::string box;
        EXPECT_EQ(Qiv_Start(c.folder, base + "/said.txt", &box), 1);
        EXPECT_EQ(box, "[提示]Orvanta运行失败\n" + c.text);
        EXPECT_EQ(Names_Take(c.folder), before);
        if (root) {
            EXPECT_EQ(Names_Take("/"), hostRoot);
        }
    }
    std::filesystem::remove_all(base);
}
