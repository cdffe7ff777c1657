// The raise handshake between a refused start and the program holding the
// folder's lock. The asker fills the request's siginfo itself (SI_QUEUE, its
// process id, its user, its start time as the value) and sends it through
// the holder's descriptor; the holder's handler keeps the request in a
// table of 8 (the askers of a few starts at once are each delivered, the
// signal being a real-time one) and wakes the message queue. The queue's
// PlatRaise_Taken opens each asker's descriptor and keeps it only when the
// process it opened has the asker's start time, read after the opening and
// with the process found alive after the read: the descriptor is the
// asker's, so the answer of PlatRaise_Done, however late, reaches no process
// that got the asker's id, and says whether the window came up. A helper
// without windows, and a program whose window is gone for good, do the
// same at once in the handler (every call there async-signal-safe),
// saying which they are: a start is never told that a window came up that
// is not there.
#include "platform/file_raise.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdint.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

#include "platform/stop_signal.h"
#include "platform/win_file.h"

// How long a refused start waits for the holder's raise (a holder still in
// its late start-up serves it once that is over), and how often it looks
// whether the holder still runs meanwhile.
static const long kFileRaiseWaitMs = 10000;
static const long kFileRaiseLookMs = 50;

// A request the handler kept: free, being written by a handler, or full.
enum { RAISE_ASK_FREE, RAISE_ASK_FILLING, RAISE_ASK_FULL };
struct FileRaiseAsk {
    std::atomic<int> state;
    pid_t pid;
    unsigned long long start;
};
static FileRaiseAsk gFileRaiseAsks[8];
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler takes a slot");
// The askers found to be who they said, by descriptor (-1: a free slot),
// until PlatRaise_Done answers them; the message queue's alone.
static int gFileRaiseKept[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
// Whether this process has windows to raise (it took the lock with
// PlatFolderLock_Take); a helper answers at once, having none, and so does
// a program whose window is gone for good (PlatRaise_Ending).
static volatile sig_atomic_t gFileRaiseWindows = 0;
static volatile sig_atomic_t gFileRaiseEnding = 0;
// The starts this process answered while it ends (added to by the handler
// and by PlatRaise_Ending, so never a read then a write).
static std::atomic<int> gFileRaiseEndingAsks{0};
// The last holder's answer taken by the handler (another thread took it,
// or it came after its asker stopped waiting): its process id and what it
// said.
static volatile sig_atomic_t gFileRaiseAnsweredBy = 0;
static volatile sig_atomic_t gFileRaiseAnsweredWith = 0;
// A test's hold once a raise was answered.
static void (*gFileRaiseAnsweredHook)() = nullptr;

// The asking signal: a real-time one, so that the asks of a few starts at
// once are each delivered (a second SIGUSR1 pending beside the first would
// be lost).
static int FileRaise_AskSignal() { return SIGRTMIN + 1; }

static bool FilePid_Signal(int pidfd, int signal, siginfo_t* info) {
    return syscall(SYS_pidfd_send_signal, pidfd, signal, info, 0) == 0;
}

// The answer to an asker (its descriptor): SIGUSR2 queued with this
// process's id and user, carrying what the holder says (a
// PlatRaiseAnswer). Async-signal-safe.
static void FileRaise_Answer(int asker, int said) {
    siginfo_t info = {};
    info.si_signo = SIGUSR2;
    info.si_code = SI_QUEUE;
    info.si_pid = getpid();
    info.si_uid = getuid();
    info.si_value.sival_int = said;
    FilePid_Signal(asker, SIGUSR2, &info);
}

// "/proc/PID/stat" written into path without the C library's formatting,
// which a handler may not call.
static void FileRaise_StatPath(pid_t pid, char (&path)[32]) {
    char digits[16];
    int count = 0;
    for (unsigned value = (unsigned)pid; count == 0 || value != 0; value /= 10) digits[count++] = (char)('0' + value % 10);
    static const char head[] = "/proc/", tail[] = "/stat";
    int at = 0;
    for (const char* c = head; *c != 0; c++) path[at++] = *c;
    while (count > 0) path[at++] = digits[--count];
    for (const char* c = tail; *c != 0; c++) path[at++] = *c;
    path[at] = 0;
}

// The start time of process pid (field 22 of its stat line, clock ticks
// since the boot); false when it cannot be read. Async-signal-safe.
static bool FileRaise_StartTime(pid_t pid, unsigned long long* start) {
    char path[32];
    FileRaise_StatPath(pid, path);
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char text[1024];
    ssize_t size = 0, got;
    while (size < (ssize_t)sizeof text && (got = read(fd, text + size, sizeof text - size)) > 0) size += got;
    close(fd);
    // The name in field 2 may hold blanks and ")": the fields after it
    // begin after its last ")", field 3 first.
    ssize_t at = size;
    while (at > 0 && text[at - 1] != ')') at--;
    if (at == 0) return false;
    for (int field = 2; field < 22 && at < size; at++)
        if (text[at] == ' ') field++;
    if (at >= size || text[at] < '0' || text[at] > '9') return false;
    *start = 0;
    for (; at < size && text[at] >= '0' && text[at] <= '9'; at++) *start = *start * 10 + (unsigned)(text[at] - '0');
    return true;
}

// A descriptor of the asker that sent (pid, start), or -1 when the process
// of that id is not the one that asked (gone, or the id given to another
// since). Async-signal-safe.
static int FileRaise_Asker(pid_t pid, unsigned long long start) {
    int asker = PlatPid_Open(pid);
    if (asker < 0) return -1;
    unsigned long long found = 0;
    // Opened, read, then found alive: the line read is the opened process's.
    if (!FileRaise_StartTime(pid, &found) || found != start || PlatPid_Ended(asker)) {
        close(asker);
        return -1;
    }
    return asker;
}

// Keeps a request for the message queue; false when the table is full (the
// asker then waits out its bound).
static bool FileRaiseAsk_Keep(pid_t pid, unsigned long long start) {
    for (FileRaiseAsk& ask : gFileRaiseAsks) {
        int free = RAISE_ASK_FREE;
        if (!ask.state.compare_exchange_strong(free, RAISE_ASK_FILLING)) continue;
        ask.pid = pid;
        ask.start = start;
        ask.state.store(RAISE_ASK_FULL);
        return true;
    }
    return false;
}

static void FileRaise_Signal(int, siginfo_t* info, void*) {
    int saved = errno;
    // Only a request the asker filled in itself, of this process's user.
    if (info->si_code == SI_QUEUE && info->si_uid == getuid() && info->si_pid > 0) {
        pid_t pid = info->si_pid;
        unsigned long long start = (unsigned long long)(uintptr_t)info->si_value.sival_ptr;
        if (!gFileRaiseWindows || gFileRaiseEnding) {
            int asker = FileRaise_Asker(pid, start);
            if (asker >= 0) {
                FileRaise_Answer(asker, gFileRaiseWindows ? PLAT_RAISE_WINDOWLESS : PLAT_RAISE_HELPER);
                close(asker);
                if (gFileRaiseWindows) gFileRaiseEndingAsks.fetch_add(1);
            }
        } else if (FileRaiseAsk_Keep(pid, start)) {
            PlatSignalCause_Post(PLAT_SIGNAL_RAISE);
        }
    }
    errno = saved;
}

// Whether the signal is a holder's answer (queued, of this user).
static bool FileRaise_IsAnswer(const siginfo_t& info) {
    return info.si_code == SI_QUEUE && info.si_uid == getuid() && info.si_value.sival_int >= PLAT_RAISE_ANSWERED &&
           info.si_value.sival_int <= PLAT_RAISE_HELPER;
}

static void FileRaise_Answered(int, siginfo_t* info, void*) {
    if (!FileRaise_IsAnswer(*info)) return;
    gFileRaiseAnsweredWith = info->si_value.sival_int;
    gFileRaiseAnsweredBy = info->si_pid;
}

void PlatRaise_Listen(bool windows) {
    gFileRaiseWindows = windows;
    gFileRaiseEnding = 0;
    PlatSignalPipe_Make();
    struct sigaction action = {};
    action.sa_sigaction = FileRaise_Signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_SIGINFO;
    sigaction(FileRaise_AskSignal(), &action, nullptr);
    struct sigaction answered = {};
    answered.sa_sigaction = FileRaise_Answered;
    sigemptyset(&answered.sa_mask);
    answered.sa_flags = SA_RESTART | SA_SIGINFO;
    sigaction(SIGUSR2, &answered, nullptr);
}

// Waits for the holder's answer (SIGUSR2, blocked by the caller, sent by
// the holder itself) for at most kFileRaiseWaitMs, and no longer than the
// holder lives.
static int FileRaise_AnswerWait(int holder, pid_t pid) {
    sigset_t answer;
    sigemptyset(&answer);
    sigaddset(&answer, SIGUSR2);
    const struct timespec look = {0, kFileRaiseLookMs * 1000000L};
    for (long waited = 0; waited < kFileRaiseWaitMs; waited += kFileRaiseLookMs) {
        siginfo_t info;
        if (sigtimedwait(&answer, &info, &look) == SIGUSR2 && FileRaise_IsAnswer(info) && info.si_pid == pid)
            return info.si_value.sival_int;
        if (gFileRaiseAnsweredBy == pid) return gFileRaiseAnsweredWith;
        if (PlatPid_Ended(holder)) return PLAT_RAISE_ENDED;
    }
    return PLAT_RAISE_UNANSWERED;
}

int PlatRaise_Ask(int holder, pid_t pid) {
    siginfo_t info = {};
    info.si_signo = FileRaise_AskSignal();
    info.si_code = SI_QUEUE;
    info.si_pid = getpid();
    info.si_uid = getuid();
    unsigned long long start = 0;
    // Without its own start time the asker could not be told from another
    // process of its id: the holder answers nothing, and the wait only
    // finds whether the holder ends.
    FileRaise_StartTime(getpid(), &start);
    info.si_value.sival_ptr = (void*)(uintptr_t)start;
    sigset_t answer, before;
    sigemptyset(&answer);
    sigaddset(&answer, SIGUSR2);
    sigprocmask(SIG_BLOCK, &answer, &before);
    gFileRaiseAnsweredBy = 0;
    int said = PLAT_RAISE_ENDED;
    if (FilePid_Signal(holder, FileRaise_AskSignal(), &info)) said = FileRaise_AnswerWait(holder, pid);
    else if (errno != ESRCH) said = PLAT_RAISE_UNANSWERED;
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (said == PLAT_RAISE_ANSWERED && gFileRaiseAnsweredHook != nullptr) gFileRaiseAnsweredHook();
    return said;
}

void PlatRaiseAnswered_HookSet(void (*hook)()) { gFileRaiseAnsweredHook = hook; }

// Keeps the descriptor of a verified asker for PlatRaise_Done (closed when
// more askers than slots were verified: those wait out their bound).
static void FileRaise_KeepAsker(int asker) {
    for (int& slot : gFileRaiseKept) {
        if (slot >= 0) continue;
        slot = asker;
        return;
    }
    close(asker);
}

bool PlatRaise_Taken() {
    if (!PlatSignalCause_Take(PLAT_SIGNAL_RAISE)) return false;
    bool asked = false;
    for (FileRaiseAsk& ask : gFileRaiseAsks) {
        if (ask.state.load() != RAISE_ASK_FULL) continue;
        int asker = FileRaise_Asker(ask.pid, ask.start);
        ask.state.store(RAISE_ASK_FREE);
        if (asker < 0) continue;
        FileRaise_KeepAsker(asker);
        asked = true;
    }
    return asked;
}

// Tells every kept asker what came of its raise; how many were told.
static int FileRaise_AnswerKept(int said) {
    int told = 0;
    for (int& asker : gFileRaiseKept) {
        if (asker < 0) continue;
        FileRaise_Answer(asker, said);
        close(asker);
        asker = -1;
        told++;
    }
    return told;
}

void PlatRaise_Done() { FileRaise_AnswerKept(PLAT_RAISE_ANSWERED); }

void PlatRaise_Windowless() { FileRaise_AnswerKept(PLAT_RAISE_WINDOWLESS); }

void PlatRaise_Ending() {
    gFileRaiseEnding = 1;
    // The starts that asked before are told as the later ones are, and
    // counted with them.
    PlatRaise_Taken();
    gFileRaiseEndingAsks.fetch_add(FileRaise_AnswerKept(PLAT_RAISE_WINDOWLESS));
}

int PlatRaise_EndingAsks() { return gFileRaiseEndingAsks.load(); }
