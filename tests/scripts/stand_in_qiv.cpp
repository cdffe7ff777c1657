// A stand-in for Qiv in the tests of the launcher's start, installed as Qiv
// in a scratch build tree: it takes the program's own lock in its working
// folder as the program does (a record lock on Qiv.lock) and stays until
// a TERM (with QIV_TEST_END=1 it ends at once once it holds it), or is
// refused at once when another holds it, as the program's second start is.
// With QIV_TEST_START_HOLD naming a FIFO it first says "starting" and waits
// for a byte from it, as a program slow to start holds the set-up's lock
// it inherited and not yet its own.
// One line for each start goes to $QIV_TEST_LOG, with the file it runs
// from (DEV:INODE of /proc/self/exe), so that a test tells whose copy ran:
//   runs PID DEV:INODE FOLDER ASKED  it holds the lock; FOLDER its working
//                        folder, ASKED $QIV_PROGRAM_FOLDER ("-" when unset)
//   starting PID DEV:INODE  it waits for its FIFO before taking the lock
//   refused PID DEV:INODE  another process holds the lock
//   half PID DEV:INODE   it was started on a folder whose set-up had not
//                        ended: Licenses.txt differs from
//                        $QIV_TEST_BUILD/program's or its working copy is there
// With QIV_TEST_RAN naming a file, it first adds "ran UID TAG" to it, TAG
// the build's ("build") in a copy of this program as built: another
// user's program is this one with its tag's bytes replaced by those of
// "other" (same size), which it then writes.
// A script cannot stand in: the launcher executes the program through a
// descriptor, which an interpreter cannot open again by name.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

static void StandIn_Say(const char* what, const char* folder) {
    const char* log = getenv("QIV_TEST_LOG");
    if (log == nullptr) return;
    struct stat exe;
    if (stat("/proc/self/exe", &exe) != 0) exe = {};
    int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    dprintf(fd, "%s %d %llu:%llu%s%s\n", what, (int)getpid(), (unsigned long long)exe.st_dev,
            (unsigned long long)exe.st_ino, folder[0] ? " " : "", folder);
    close(fd);
}

static std::string StandIn_Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The set-up of the working folder has ended: its licences are the build's.
static bool StandIn_Whole() {
    const char* build = getenv("QIV_TEST_BUILD");
    if (build == nullptr) return true;
    return access("Licenses.txt.new", F_OK) != 0 &&
           StandIn_Read("Licenses.txt") == StandIn_Read(std::string(build) + "/program/Licenses.txt");
}

static void StandIn_End(int) { _exit(0); }

// The tag a copy with other bytes replaces, in a mark of its own that
// occurs once in the file.
static const char kStandIn_Tag[] = "qiv-stand-in-tag:build";

static void StandIn_Ran() {
    const char* ran = getenv("QIV_TEST_RAN");
    if (ran == nullptr) return;
    int fd = open(ran, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    dprintf(fd, "ran %u %s\n", (unsigned)getuid(), std::strchr(kStandIn_Tag, ':') + 1);
    close(fd);
}

// The hold before the lock is taken, where QIV_TEST_START_HOLD names a FIFO.
static void StandIn_Hold() {
    const char* fifo = getenv("QIV_TEST_START_HOLD");
    if (fifo == nullptr) return;
    int fd = open(fifo, O_RDWR | O_CLOEXEC);
    StandIn_Say("starting", "");
    char byte;
    while (fd >= 0 && read(fd, &byte, 1) < 0) {
    }
    if (fd >= 0) close(fd);
}

int main() {
    char folder[PATH_MAX];
    StandIn_Ran();
    if (getcwd(folder, sizeof folder) == nullptr) folder[0] = 0;
    if (!StandIn_Whole()) StandIn_Say("half", "");
    StandIn_Hold();
    int fd = open("Qiv.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fd < 0 || fcntl(fd, F_SETLK, &lock) != 0) {
        StandIn_Say("refused", "");
        return 0;
    }
    signal(SIGTERM, StandIn_End);
    const char* asked = getenv("QIV_PROGRAM_FOLDER");
    std::string said = std::string(folder) + " " + (asked != nullptr ? asked : "-");
    StandIn_Say("runs", said.c_str());
    const char* end = getenv("QIV_TEST_END");
    if (end != nullptr && std::strcmp(end, "1") == 0) return 0;
    for (;;) pause();
}
