#include "app/launch/launch_xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "app/launch/launch_copy.h"

const char kLaunchXvfb_Key[] = ".run.xauth";

// How long the server may take to take connections, in milliseconds.
static const int kLaunchXvfb_Wait = 15000;

static const char kLaunchXvfb_Failed[] = "the X server (Xvfb) did not start: run on a display, or see that Xvfb runs";

static void LaunchXvfb_Field(std::string* record, const char* bytes, size_t size) {
    record->push_back((char)(size >> 8));
    record->push_back((char)(size & 0xff));
    record->append(bytes, size);
}

std::string LaunchXvfb_Record(const std::string& host, const std::string& number, const unsigned char cookie[16]) {
    static const char kName[] = "MIT-MAGIC-COOKIE-1";
    std::string record;
    record.push_back((char)1);  // FamilyLocal, 256
    record.push_back((char)0);
    LaunchXvfb_Field(&record, host.data(), host.size());
    LaunchXvfb_Field(&record, number.data(), number.size());
    LaunchXvfb_Field(&record, kName, sizeof kName - 1);
    LaunchXvfb_Field(&record, (const char*)cookie, 16);
    return record;
}

// The server's executable on the PATH, or empty.
static std::string LaunchXvfb_Find() {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    for (size_t at = 0; at <= dirs.size();) {
        size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = (end > at ? dirs.substr(at, end - at) : ".") + "/Xvfb";
        if (candidate[0] == '/' && access(candidate.c_str(), X_OK) == 0) return candidate;
        at = end + 1;
    }
    return "";
}

// In the child: the server, in a session of its own, ended with its parent.
[[noreturn]] static void LaunchXvfb_Exec(const std::string& xvfb, int displayFd, pid_t parent) {
    setsid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
    int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
    }
    fcntl(displayFd, F_SETFD, 0);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const std::string fd = std::to_string(displayFd);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-auth", kLaunchXvfb_Key, "-screen", "0", "1024x768x24",
                          "-nolisten", "tcp", nullptr};
    execv(xvfb.c_str(), (char* const*)argv);
    _exit(127);
}

// The display's number the server writes once it takes connections, or -1.
static int LaunchXvfb_Number(int fd) {
    std::string got;
    struct pollfd wait = {fd, POLLIN, 0};
    while (poll(&wait, 1, kLaunchXvfb_Wait) > 0) {
        char bytes[16];
        ssize_t n = read(fd, bytes, sizeof bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got.append(bytes, (size_t)n);
        if (got.find('\n') != std::string::npos) break;
    }
    char* end = nullptr;
    long number = std::strtol(got.c_str(), &end, 10);
    return end != got.c_str() && (*end == '\n' || *end == 0) && number >= 0 && number < INT_MAX ? (int)number : -1;
}

static void LaunchXvfb_End(pid_t pid) {
    kill(pid, SIGTERM);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

bool LaunchXvfb_Start(int data, LaunchXvfb* server, std::string* refusal) {
    unsigned char cookie[16];
    char host[HOST_NAME_MAX + 1] = {};
    std::string fault;
    const std::string xvfb = LaunchXvfb_Find();
    if (getrandom(cookie, sizeof cookie, 0) != (ssize_t)sizeof cookie || gethostname(host, sizeof host - 1) != 0 ||
        !LaunchCopy_Text(LaunchXvfb_Record(host, "", cookie), data, kLaunchXvfb_Key, kLaunchXvfb_Key, &fault)) {
        *refusal = "could not make the X server's key " + std::string(kLaunchXvfb_Key) + (fault.empty() ? "" : ": " + fault);
        return false;
    }
    int pipe[2];
    if (xvfb.empty() || pipe2(pipe, O_CLOEXEC) != 0) {
        unlinkat(data, kLaunchXvfb_Key, 0);
        *refusal = kLaunchXvfb_Failed;
        return false;
    }
    const pid_t parent = getpid();
    server->pid = fork();
    if (server->pid == 0) LaunchXvfb_Exec(xvfb, pipe[1], parent);
    close(pipe[1]);
    server->number = server->pid > 0 ? LaunchXvfb_Number(pipe[0]) : -1;
    close(pipe[0]);
    // The key names the display the server took.
    if (server->number < 0 ||
        !LaunchCopy_Text(LaunchXvfb_Record(host, std::to_string(server->number), cookie), data, kLaunchXvfb_Key,
                         kLaunchXvfb_Key, &fault)) {
        if (server->pid > 0) LaunchXvfb_End(server->pid);
        unlinkat(data, kLaunchXvfb_Key, 0);
        *refusal = kLaunchXvfb_Failed;
        return false;
    }
    return true;
}

void LaunchXvfb_Stop(int data, const LaunchXvfb& server) {
    LaunchXvfb_End(server.pid);
    unlinkat(data, kLaunchXvfb_Key, 0);
}
