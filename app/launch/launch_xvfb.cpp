#include "app/launch/launch_xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "app/launch/launch_copy.h"
#include "app/launch/launch_quote.h"
#include "app/launch/launch_socket.h"
#include "app/launch/launch_start.h"

const char kLaunchXvfb_Key[] = ".run.xauth";

const char kLaunchXvfb_Log[] = ".run.xvfb.log";

static const char kLaunchXvfb_Missing[] = "no X server (Xvfb) is on your PATH: run on a display, or install xvfb";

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

// The display numbers the launcher tries, and how many of them it starts
// a server on at most (each of the others was skipped, something in /tmp
// naming it).
static const int kLaunchXvfb_Last = 999;
static const int kLaunchXvfb_Starts = 16;

// How long a server may take to say it takes connections, in seconds:
// one starts in well under a second, but a loaded machine may take its
// time, so the bound is generous.
static int gLaunchXvfbWait = 30;

void LaunchXvfb_SetWait(int seconds) { gLaunchXvfbWait = seconds; }

// The first of the names in /tmp that would stand in the way of a server
// on display `number` (its keymap, its socket file, its lock files) into
// *name, with its owner; false when none is there.
static bool LaunchXvfb_InTheWay(int number, std::string* name, uid_t* owner) {
    const std::string n = std::to_string(number);
    const std::string names[] = {"/tmp/server-" + n + ".xkm", "/tmp/.X11-unix/X" + n, "/tmp/.X" + n + "-lock",
                                 "/tmp/.tX" + n + "-lock"};
    for (const std::string& each : names) {
        struct stat st;
        if (lstat(each.c_str(), &st) != 0) continue;
        *name = each;
        *owner = st.st_uid;
        return true;
    }
    return false;
}

// In the child: the server on display `number`, in a session of its own,
// ended with its parent, its words into `log`. What it and its keymap
// compiler make (/tmp/server-N.xkm among them) is the user's alone,
// whatever the caller's umask: another user who could write the keymap
// would set the keys of the learner's server.
[[noreturn]] static void LaunchXvfb_Exec(const std::string& xvfb, int number, int displayFd, int log, pid_t parent) {
    setsid();
    umask(077);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
    int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null >= 0) dup2(null, 0);
    dup2(log, 1);
    dup2(log, 2);
    fcntl(displayFd, F_SETFD, 0);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const std::string display = ":" + std::to_string(number), fd = std::to_string(displayFd);
    // No TCP, and no socket file in /tmp/.X11-unix: the abstract socket alone.
    const char* argv[] = {"Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-auth", kLaunchXvfb_Key, "-screen", "0",
                          "1024x768x24", "-nolisten", "tcp", "-nolisten", "unix", nullptr};
    execv(xvfb.c_str(), (char* const*)argv);
    _exit(127);
}

// What came of one start of the server.
enum LaunchXvfbTry { kLaunchXvfb_Up, kLaunchXvfb_Ended, kLaunchXvfb_Silent, kLaunchXvfb_Stopped };

// The milliseconds from now to `end` (CLOCK_MONOTONIC), 0 once it is past.
static int LaunchXvfb_Left(const struct timespec& end) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long left = (end.tv_sec - now.tv_sec) * 1000LL + (end.tv_nsec - now.tv_nsec) / 1000000;
    return left > 0 ? (int)left : 0;
}

// Waits for the server's word on `fd`: its display's number once it takes
// connections, or the pipe's end when it ended first; silent when neither
// came within the bound. A stop signal ends the wait.
static LaunchXvfbTry LaunchXvfb_Word(int fd, int number) {
    std::string got;
    struct pollfd wait = {fd, POLLIN, 0};
    struct timespec end;
    clock_gettime(CLOCK_MONOTONIC, &end);
    end.tv_sec += gLaunchXvfbWait;
    while (got.find('\n') == std::string::npos) {
        const int ready = poll(&wait, 1, LaunchXvfb_Left(end));
        if (ready == 0) return kLaunchXvfb_Silent;
        if (ready < 0) {
            if (errno != EINTR) return kLaunchXvfb_Ended;
            if (LaunchStart_Stopped() != 0) return kLaunchXvfb_Stopped;
            continue;
        }
        char bytes[16];
        ssize_t n = read(fd, bytes, sizeof bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return kLaunchXvfb_Ended;
        got.append(bytes, (size_t)n);
    }
    return got == std::to_string(number) + "\n" ? kLaunchXvfb_Up : kLaunchXvfb_Ended;
}

// Ends the server by `signal`, with what it started in its session (its
// keymap compiler), and reaps it.
static void LaunchXvfb_End(pid_t pid, int signal) {
    if (kill(-pid, signal) != 0) kill(pid, signal);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// One start of the server `xvfb` on display `number`, its words into
// `log`; *pid the server's once it is up.
static LaunchXvfbTry LaunchXvfb_Try(const std::string& xvfb, int number, int log, pid_t* pid) {
    const std::string head = "--- Xvfb on :" + std::to_string(number) + "\n";
    (void)!write(log, head.data(), head.size());
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0) return kLaunchXvfb_Ended;
    const pid_t parent = getpid();
    *pid = fork();
    if (*pid == 0) LaunchXvfb_Exec(xvfb, number, pipe[1], log, parent);
    close(pipe[1]);
    LaunchXvfbTry said = *pid > 0 ? LaunchXvfb_Word(pipe[0], number) : kLaunchXvfb_Ended;
    close(pipe[0]);
    // A server that says nothing may heed no TERM either.
    if (said != kLaunchXvfb_Up && *pid > 0) LaunchXvfb_End(*pid, said == kLaunchXvfb_Silent ? SIGKILL : SIGTERM);
    return said;
}

// The server's log in the data folder, made afresh for the user alone.
static int LaunchXvfb_Log(int data, const std::string& shown, std::string* refusal) {
    if (unlinkat(data, kLaunchXvfb_Log, 0) != 0 && errno != ENOENT) {
        *refusal = "could not remove the X server's old log " + LaunchQuote_Name(shown + "/" + kLaunchXvfb_Log) + " (" +
                   std::strerror(errno) + ")";
        return -1;
    }
    int log = openat(data, kLaunchXvfb_Log, O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (log < 0)
        *refusal = "could not make the X server's log " + LaunchQuote_Name(shown + "/" + kLaunchXvfb_Log) + " (" +
                   std::strerror(errno) + ")";
    return log;
}

// What stood in the way of the server on the numbers tried: an entry in
// /tmp that names the number (which skips it), a socket bound to the
// number's abstract name (on which a server ends at once), or a server
// that ended at once for a cause of its own. Each counted, the first
// named, and whether any was another user's, which only the machine's
// administrator can clear.
struct LaunchXvfbWay {
    int taken, held, ended;
    std::string firstTaken, firstHeld;
    bool othersTaken, othersHeld;
};

static void LaunchXvfb_Count(int* count, std::string* first, bool* others, const std::string& what, uid_t owner) {
    if ((*count)++ == 0) *first = what + " (owner uid " + std::to_string(owner) + ")";
    *others = *others || owner != geteuid();
}

// A server that ended at once on `number`: another process's socket on
// its abstract name, or a cause the server's words tell.
static void LaunchXvfb_Ended(LaunchXvfbWay* way, int number) {
    const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
    uid_t holder = 0;
    if (LaunchSocket_Holder(name, &holder) == kLaunchSocket_Held)
        LaunchXvfb_Count(&way->held, &way->firstHeld, &way->othersHeld, "@" + name, holder);
    else
        way->ended++;
}

// The way out of a refusal where `way` stood in the way: a display, or
// what clears the rest, the user's own to clear and the administrator
// asked only for what another user holds.
static std::string LaunchXvfb_Mend(const LaunchXvfbWay& way) {
    std::string yours, administrator;
    if (way.taken > 0 && !way.othersTaken) yours = "remove from /tmp what your ended X servers left";
    if (way.held > 0 && !way.othersHeld)
        yours += (yours.empty() ? "" : " and ") + std::string("end your processes that hold those sockets");
    if (way.othersTaken) administrator = "clear /tmp";
    if (way.othersHeld)
        administrator += (administrator.empty() ? "" : " and ") + std::string("end the processes that hold those sockets");
    std::string mend = "run on a display";
    if (!yours.empty()) mend += ", or " + yours;
    if (!administrator.empty())
        mend += (yours.empty() ? ", or " : ", and ") + std::string("ask the machine's administrator to ") + administrator;
    return mend;
}

// The refusal once no number took the server: what stood in the way on
// the numbers from :0 to :`last`, and the way out.
static std::string LaunchXvfb_Said(const LaunchXvfbWay& way, int last, const std::string& log) {
    std::string said = "the X server (Xvfb) did not start on any display from :0 to :" + std::to_string(last) + ":";
    const char* comma = " ";
    if (way.taken > 0) {
        said += comma + std::to_string(way.taken) + " were taken in /tmp (the first by " + way.firstTaken + ")";
        comma = ", ";
    }
    if (way.held > 0) {
        said += comma + std::string("on ") + std::to_string(way.held) +
                " another process held the display's abstract socket (the first " + way.firstHeld + ")";
        comma = ", ";
    }
    if (way.ended > 0)
        said += comma + std::string("on ") + std::to_string(way.ended) + " Xvfb ended at once (its words are in " +
                LaunchQuote_Name(log) + ")";
    return said + "; " + LaunchXvfb_Mend(way);
}

// Starts the server on the first number it takes; the refusal, naming what
// stood in the way, when none took it, or at once for a server that did
// not answer.
static bool LaunchXvfb_Bring(const std::string& xvfb, int log, const std::string& shown, LaunchXvfb* server,
                             std::string* refusal) {
    LaunchXvfbWay way = {};
    const std::string logShown = shown + "/" + kLaunchXvfb_Log;
    int number = 0;
    for (int started = 0; number <= kLaunchXvfb_Last && started < kLaunchXvfb_Starts; number++) {
        std::string inTheWay;
        uid_t owner = 0;
        if (LaunchXvfb_InTheWay(number, &inTheWay, &owner)) {
            LaunchXvfb_Count(&way.taken, &way.firstTaken, &way.othersTaken, inTheWay, owner);
            continue;
        }
        started++;
        LaunchXvfbTry said = LaunchXvfb_Try(xvfb, number, log, &server->pid);
        if (said == kLaunchXvfb_Stopped) return false;
        if (said == kLaunchXvfb_Silent) {
            *refusal = "the X server (Xvfb) on :" + std::to_string(number) + " did not answer within " +
                       std::to_string(gLaunchXvfbWait) + " s and was ended; its words are in " +
                       LaunchQuote_Name(logShown) + ": start again, or run on a display";
            return false;
        }
        if (said == kLaunchXvfb_Up) {
            server->number = number;
            return true;
        }
        LaunchXvfb_Ended(&way, number);
    }
    *refusal = LaunchXvfb_Said(way, number - 1, logShown);
    return false;
}

bool LaunchXvfb_Start(int data, const std::string& shown, LaunchXvfb* server, std::string* refusal) {
    unsigned char cookie[16];
    char host[HOST_NAME_MAX + 1] = {};
    std::string fault;
    const std::string xvfb = LaunchXvfb_Find();
    if (xvfb.empty()) {
        *refusal = kLaunchXvfb_Missing;
        return false;
    }
    if (getrandom(cookie, sizeof cookie, 0) != (ssize_t)sizeof cookie || gethostname(host, sizeof host - 1) != 0 ||
        !LaunchCopy_Text(LaunchXvfb_Record(host, "", cookie), data, kLaunchXvfb_Key, kLaunchXvfb_Key, &fault)) {
        *refusal =
            "could not make the X server's key " + std::string(kLaunchXvfb_Key) + (fault.empty() ? "" : ": " + fault);
        return false;
    }
    int log = LaunchXvfb_Log(data, shown, refusal);
    bool up = log >= 0 && LaunchXvfb_Bring(xvfb, log, shown, server, refusal);
    if (log >= 0) close(log);
    // The key names the display the server took.
    if (up && !LaunchCopy_Text(LaunchXvfb_Record(host, std::to_string(server->number), cookie), data,
                               kLaunchXvfb_Key, kLaunchXvfb_Key, &fault)) {
        LaunchXvfb_End(server->pid, SIGTERM);
        *refusal = "could not make the X server's key " + std::string(kLaunchXvfb_Key) + ": " + fault;
        up = false;
    }
    if (!up) unlinkat(data, kLaunchXvfb_Key, 0);
    return up;
}

void LaunchXvfb_Stop(int data, const LaunchXvfb& server) {
    LaunchXvfb_End(server.pid, SIGTERM);
    unlinkat(data, kLaunchXvfb_Key, 0);
}
