// A short temporary folder of a test's own (mkdtemp under /tmp), removed
// with all it holds afterwards. Host names are UTF-8 (write their bytes as
// escapes: narrow literals are GBK here); program paths are GBK with "\".
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win_file.h"

// Every entry below a host folder (name: how it is shown, "" for the top),
// each file with its size and a hash of its bytes, in one text: what a test
// compares before and after to see that nothing changed there. Entries
// whose shown name is in skip are left out.
inline void FileTestTree_List(const std::string& host, const std::string& name, std::string* listing,
                              const std::vector<std::string>& skip = {}) {
    struct stat st;
    if (lstat(host.c_str(), &st) != 0 || std::find(skip.begin(), skip.end(), name) != skip.end()) return;
    if (!S_ISDIR(st.st_mode)) {
        std::string bytes((size_t)st.st_size, '\0');
        std::ifstream in(host, std::ios::binary);
        in.read(bytes.data(), (std::streamsize)bytes.size());
        bytes.resize((size_t)in.gcount());
        *listing += name + "=" + std::to_string(bytes.size()) + " bytes, hash " +
                    std::to_string(std::hash<std::string>{}(bytes)) + "\n";
        return;
    }
    *listing += name + "/\n";
    std::vector<std::string> names;
    if (DIR* dir = opendir(host.c_str())) {
        while (struct dirent* d = readdir(dir))
            if (std::strcmp(d->d_name, ".") != 0 && std::strcmp(d->d_name, "..") != 0) names.push_back(d->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) FileTestTree_List(host + "/" + n, name + "/" + n, listing, skip);
}

// The write end of the last lock holder's question pipe and the read end
// of what it says (see below).
inline int gFileTestHolderAsk = -1;
inline int gFileTestHolderSaid = -1;

// The holder's raise, as slow as a busy program's the first time: said
// ('r'), then answered to the start that asked for it, as the message
// queue does once it has raised the window; each later one answered at
// once.
inline void FileTestLockHolder_Raise(int said, bool* raised) {
    if (!*raised) {
        usleep(200000);
        if (write(said, "r", 1) != 1) _exit(8);
    }
    PlatRaise_Done();
    *raised = true;
}

// A child process that takes the folder lock at path, standing for a first
// program on the folder, and then serves raise requests (each raised and
// answered) for up to five seconds, or until FileTestLockHolder_Ask asks
// it to end: exit 5 when a raise request reached it, else 6; its id, or 0
// when it could not take the lock (it then exits 7).
inline pid_t FileTestLockHolder_Start(const std::string& path) {
    int ready[2], ask[2];
    if (pipe(ready) != 0) return 0;
    // Closed on exec: a program a later test starts holds no end of it.
    if (pipe2(ask, O_CLOEXEC) != 0) {
        close(ready[0]);
        close(ready[1]);
        return 0;
    }
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        close(ask[1]);
        bool held = PlatFolderLock_Take(path.c_str());
        char mark = held ? 'y' : 'n';
        if (write(ready[1], &mark, 1) != 1 || !held) _exit(7);
        pollfd asked = {ask[0], POLLIN, 0};
        bool raised = false;
        for (int i = 0; i < 500; i++) {
            if (PlatRaise_Taken()) FileTestLockHolder_Raise(ready[1], &raised);
            // A request sent before the question is handled before poll
            // returns: the answer below never misses it.
            if (poll(&asked, 1, 10) == 1) {
                if (PlatRaise_Taken()) FileTestLockHolder_Raise(ready[1], &raised);
                break;
            }
        }
        _exit(raised ? 5 : 6);
    }
    close(ready[1]);
    close(ask[0]);
    if (gFileTestHolderAsk >= 0) close(gFileTestHolderAsk);
    gFileTestHolderAsk = ask[1];
    char mark = 0;
    bool held = read(ready[0], &mark, 1) == 1 && mark == 'y';
    if (gFileTestHolderSaid >= 0) close(gFileTestHolderSaid);
    gFileTestHolderSaid = ready[0];
    return held ? child : 0;
}

// The last lock holder has already said it raised its window.
inline bool FileTestLockHolder_Raised() {
    pollfd said = {gFileTestHolderSaid, POLLIN, 0};
    char mark = 0;
    return poll(&said, 1, 0) == 1 && read(gFileTestHolderSaid, &mark, 1) == 1 && mark == 'r';
}

// Asks the last lock holder to end now: exit 5 when a raise request reached
// it, else 6.
inline bool FileTestLockHolder_Ask() { return gFileTestHolderAsk >= 0 && write(gFileTestHolderAsk, "?", 1) == 1; }

inline const uid_t kFileTestOtherUser = 65534;  // nobody
// The learner of a test that needs a user who is not root (one root's modes
// and signals do not hold back): a raw id with no account.
inline const uid_t kFileTestLearner = 4001;

// Makes this (forked) process the learner, its descriptors open to the
// learner's finder of a lock's holder as those of a process of the
// learner's that never changed its user would be; false when it cannot.
inline bool FileTestLearner_Become() {
    return setresgid(kFileTestLearner, kFileTestLearner, kFileTestLearner) == 0 &&
           setresuid(kFileTestLearner, kFileTestLearner, kFileTestLearner) == 0 && prctl(PR_SET_DUMPABLE, 1) == 0;
}

// Whether the process waits for a signal (the asker's wait for the raise),
// by the system call it is in.
inline bool FileTestProcess_WaitsForSignal(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    in >> number;
    return number == SYS_rt_sigtimedwait;
}

// Waits (bounded) until the process waits for a signal.
inline bool FileTestProcess_WaitForSignal(pid_t pid) {
    for (int i = 0; i < 2000 && !FileTestProcess_WaitsForSignal(pid); i++) usleep(5000);
    return FileTestProcess_WaitsForSignal(pid);
}

// A child process that gets ready (true: it says so), then calls told()
// for each byte on *command, and ends with 0 when that pipe closes; its id,
// or 0 when it could not get ready (it then exits 7).
inline pid_t FileTestChild_Start(const std::function<bool()>& ready, void (*told)(), int* command) {
    int said[2], commands[2];
    if (pipe(said) != 0 || pipe(commands) != 0) return 0;
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        close(said[0]);
        close(commands[1]);
        if (!ready() || write(said[1], "y", 1) != 1) _exit(7);
        char byte;
        while (read(commands[0], &byte, 1) > 0) told();
        _exit(0);
    }
    close(said[1]);
    close(commands[0]);
    char mark = 0;
    bool held = read(said[0], &mark, 1) == 1 && mark == 'y';
    close(said[0]);
    *command = commands[1];
    return held ? child : 0;
}

// Another user's process holding a read lock on the lock file at host,
// through a descriptor opened while it could (a file others may read). It
// keeps the default action of every signal, which a raise's ask or answer
// would end it by.
inline bool FileTestForeignHolder_Ready(const std::string& host) {
    int fd = open(host.c_str(), O_RDONLY);
    struct flock lock = {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    for (int number = 1; number < SIGRTMAX; number++) signal(number, SIG_DFL);
    return fd >= 0 && setresgid(kFileTestOtherUser, kFileTestOtherUser, kFileTestOtherUser) == 0 &&
           setresuid(kFileTestOtherUser, kFileTestOtherUser, kFileTestOtherUser) == 0 && fcntl(fd, F_SETLK, &lock) == 0;
}

inline int FileTestEntry_Remove(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

struct FileTestFolder : ::testing::Test {
    std::string host;     // "/tmp/qXXXXXX"
    std::string program;  // "\tmp\qXXXXXX"

    void SetUp() override {
        char name[] = "/tmp/qXXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        host = name;
        program = host;
        for (char& c : program)
            if (c == '/') c = '\\';
    }
    void TearDown() override { nftw(host.c_str(), FileTestEntry_Remove, 16, FTW_DEPTH | FTW_PHYS); }

    std::string Host(const std::string& relative) const { return host + "/" + relative; }
    std::string Program(const std::string& relative) const { return program + "\\" + relative; }

    void HostWrite(const std::string& relative, const std::string& bytes) const {
        std::ofstream(Host(relative), std::ios::binary) << bytes;
    }
    std::string HostRead(const std::string& relative) const {
        std::ifstream in(Host(relative), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    bool HostExists(const std::string& relative) const {
        struct stat st;
        return lstat(Host(relative).c_str(), &st) == 0;
    }
    void HostFolder(const std::string& relative) const { ASSERT_EQ(mkdir(Host(relative).c_str(), 0755), 0); }
};
