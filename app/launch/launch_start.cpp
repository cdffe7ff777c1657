#include "app/launch/launch_start.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/launch/launch_entry.h"
#include "app/launch/launch_quote.h"
#include "app/launch/launch_shown.h"

extern char** environ;

static const int kLaunchStart_Signals[] = {SIGINT, SIGTERM, SIGHUP};

// The program's process while it runs (until it is reaped), and a stop
// signal that came before.
static volatile sig_atomic_t gLaunchStartProgram = 0;
static volatile sig_atomic_t gLaunchStartStopped = 0;

static void LaunchStart_Pass(int signal) {
    if (gLaunchStartProgram > 0)
        kill((pid_t)gLaunchStartProgram, signal);
    else
        gLaunchStartStopped = signal;
}

static void LaunchStart_Stops(sigset_t* stops) {
    sigemptyset(stops);
    for (int signal : kLaunchStart_Signals) sigaddset(stops, signal);
}

void LaunchStart_Listen() {
    struct sigaction pass = {};
    pass.sa_handler = LaunchStart_Pass;
    sigemptyset(&pass.sa_mask);
    for (int signal : kLaunchStart_Signals) sigaction(signal, &pass, nullptr);
}

int LaunchStart_Stopped() { return gLaunchStartStopped; }

// Qiv of the data folder, looked at through the descriptor it is run by.
static int LaunchStart_Program(int data, const std::string& shown, std::string* refusal) {
    struct stat st;
    int fd = LaunchEntry_Look(data, "Qiv", &st);
    const std::string name = LaunchQuote_Name(shown + "/Qiv");
    if (fd < 0) {
        *refusal = "could not open " + name + " (" + std::strerror(errno) + ")";
        return -1;
    }
    if (!S_ISREG(st.st_mode))
        *refusal = name + " is a " + LaunchEntry_Kind(st) + ", not the program: remove it";
    else if (st.st_uid != geteuid())
        *refusal = LaunchEntry_Owner(shown, "Qiv", st, data);
    else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        *refusal = name + " may be written by others than you (mode " + LaunchEntry_Mode(st) + "): chmod go-w it";
    if (refusal->empty()) return fd;
    close(fd);
    return -1;
}

// Whether a sound server takes a connection at the socket `path`.
static bool LaunchStart_Answers(const std::string& path) {
    struct sockaddr_un address = {};
    if (path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool answers = fd >= 0 && connect(fd, (const struct sockaddr*)&address, sizeof address) == 0;
    if (fd >= 0) close(fd);
    return answers;
}

// Whether no sound server answers: none is named (PULSE_SERVER), and none
// takes a connection in the user's runtime folder or the machine's. The
// sound library would then make its runtime folder in $HOME and /tmp, and
// start a server of its own where one is installed, both left behind.
static bool LaunchStart_Soundless() {
    const char* named = std::getenv("PULSE_SERVER");
    if (named != nullptr && named[0] != 0) return false;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/' && LaunchStart_Answers(std::string(runtime) + "/pulse/native"))
        return false;
    return !LaunchStart_Answers("/run/pulse/native");
}

// The environment the program is started with: QIV_PROGRAM_FOLDER names
// the checked real path where the program cannot show it as it is; on the
// launcher's X server, its display and key, and QIV_HEADLESS_SERVER=1 (no
// display of the learner's own: nobody sees its boxes). Where no sound
// server answers, the sound library is sent to one that never does
// (PULSE_SERVER=unix:/dev/null): it then starts none and makes no folder,
// and the program plays through the next sound driver, or plays nothing.
static std::vector<std::string> LaunchStart_Environment(const std::string& shown, const LaunchXvfb* server) {
    // The launcher's own (never taken from its environment), then the
    // display's, replaced on its X server, and the sound server's, replaced
    // where none answers.
    const bool soundless = LaunchStart_Soundless();
    std::vector<const char*> set = {"QIV_PROGRAM_FOLDER=", "QIV_HEADLESS_SERVER="};
    if (server != nullptr) set.insert(set.end(), {"DISPLAY=", "XAUTHORITY="});
    if (soundless) set.push_back("PULSE_SERVER=");
    std::vector<std::string> environment;
    for (char** at = environ; *at != nullptr; at++) {
        bool replaced = false;
        for (const char* name : set) replaced = replaced || std::strncmp(*at, name, std::strlen(name)) == 0;
        if (!replaced) environment.push_back(*at);
    }
    if (LaunchShown_Of(shown) != kLaunchShown_AsIs) environment.push_back("QIV_PROGRAM_FOLDER=" + shown);
    if (soundless) environment.push_back("PULSE_SERVER=unix:/dev/null");
    if (server != nullptr) {
        environment.push_back("DISPLAY=:" + std::to_string(server->number));
        environment.push_back(std::string("XAUTHORITY=") + kLaunchXvfb_Key);
        environment.push_back("QIV_HEADLESS_SERVER=1");
    }
    return environment;
}

// In the child: the program, with the set-up's lock; the reason it could
// not start written to `report`. An ignored signal and the mask outlive
// the exec: whatever the launcher's parent ignored or blocked (a SIGCHLD
// ignored loses the program its children's statuses, a SIGTERM blocked
// keeps the window from closing) is given back to its default, every
// signal the kernel lets be set (not SIGKILL, SIGSTOP nor the C library's
// own, which refuse).
[[noreturn]] static void LaunchStart_Exec(int program, int lock, int report, const std::vector<std::string>& environment) {
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    for (int signal = 1; signal < _NSIG; signal++) sigaction(signal, &standard, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (lock >= 0) fcntl(lock, F_SETFD, 0);
    char name[] = "Qiv";
    char* argv[] = {name, nullptr};
    execveat(program, "", argv, envp.data(), AT_EMPTY_PATH);
    int error = errno;
    (void)!write(report, &error, sizeof error);
    _exit(127);
}

// The child's status once it has ended. The program is forgotten before it
// is reaped, with the stop signals held back: until it is reaped its id is
// no other process's, and once it is, a stop signal is passed to no one.
static int LaunchStart_Wait(pid_t child) {
    siginfo_t ended = {};
    while (waitid(P_PID, child, &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    sigset_t stops, before;
    LaunchStart_Stops(&stops);
    sigprocmask(SIG_BLOCK, &stops, &before);
    gLaunchStartProgram = 0;
    int status = 0;
    pid_t reaped = -1;
    while ((reaped = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (reaped < 0) return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int LaunchStart_Run(int data, const std::string& shown, int lock, const LaunchXvfb* server, std::string* refusal) {
    int program = LaunchStart_Program(data, shown, refusal);
    int report[2];
    if (program < 0) return -1;
    const std::vector<std::string> environment = LaunchStart_Environment(shown, server);
    if (pipe2(report, O_CLOEXEC) != 0) {
        *refusal = "could not start " + LaunchQuote_Name(shown + "/Qiv") + " (" + std::strerror(errno) + ")";
        close(program);
        return -1;
    }
    sigset_t stops, before;
    LaunchStart_Stops(&stops);
    sigprocmask(SIG_BLOCK, &stops, &before);
    pid_t child = fork();
    if (child == 0) LaunchStart_Exec(program, lock, report[1], environment);
    int error = child < 0 ? errno : 0;
    close(report[1]);
    close(program);
    // Nothing comes through the report when the program runs: the pipe
    // closes with the exec.
    if (child > 0) {
        while (read(report[0], &error, sizeof error) < 0 && errno == EINTR) {
        }
        gLaunchStartProgram = error == 0 ? child : 0;
    }
    close(report[0]);
    // The set-up's lock is let go only now: until its exec the child is not
    // yet the program, and a run waiting for the lock would find it kept by
    // a process of the user's that is neither.
    if (lock >= 0) close(lock);
    const int early = gLaunchStartStopped;
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (error != 0) {
        if (child > 0) LaunchStart_Wait(child);
        *refusal = "could not start " + LaunchQuote_Name(shown + "/Qiv") + " (" + std::strerror(error) + ")";
        return -1;
    }
    if (early != 0) kill(child, early);
    return LaunchStart_Wait(child);
}
