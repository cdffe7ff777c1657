#include "data/demo/demo_voice.h"

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

extern char** environ;

static int gDemoVoiceWorkers = 0;

void DemoVoiceWorkers_Set(int workers) {
    gDemoVoiceWorkers = workers;
}

// One run for each processor the process may run on: a run is a process
// busy on one processor, and the affinity mask is what a build limited to
// some processors (taskset, a container's CPU set) gives it.
static size_t Workers_Count() {
    if (gDemoVoiceWorkers > 0) return (size_t)gDemoVoiceWorkers;
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return (size_t)CPU_COUNT(&set);
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? (size_t)online : 1;
}

static void Take_Fail(const DemoTake& take, const std::string& why) {
    std::fprintf(stderr, "qiv_demogen: espeak-ng (voice %s) %s for %s: \"%s\"\n", take.voice, why.c_str(),
                 take.hostWave.c_str(), take.text.c_str());
}

// espeak-ng writes a 22050 Hz 16-bit mono WAVE file; it is run directly,
// the text passed as one argument, so no shell ever sees it. -1 when it
// cannot start.
static pid_t Take_Start(const DemoTake& take) {
    const char* argv[] = {"espeak-ng", "-v", take.voice, "-s", "140", "-g", "4", "-w", take.hostWave.c_str(),
                          take.text.c_str(), nullptr};
    pid_t child = -1;
    int e = posix_spawnp(&child, "espeak-ng", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (e == 0) return child;
    Take_Fail(take, std::string("could not start: ") + std::strerror(e));
    return -1;
}

static bool Take_Ended(const DemoTake& take, int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    char why[40];
    if (WIFEXITED(status))
        std::snprintf(why, sizeof why, "ended with status %d", WEXITSTATUS(status));
    else
        std::snprintf(why, sizeof why, "was killed by signal %d", WTERMSIG(status));
    Take_Fail(take, why);
    return false;
}

// Waits for one of the running children and takes it off the list; false
// when it failed, or when no child is left to wait for.
static bool Run_Wait(const std::vector<DemoTake>& takes, std::vector<std::pair<pid_t, size_t>>* running) {
    for (;;) {
        int status = 0;
        pid_t child = waitpid(-1, &status, 0);
        if (child < 0 && errno == EINTR) continue;
        if (child < 0) {
            std::fprintf(stderr, "qiv_demogen: waiting for espeak-ng: %s\n", std::strerror(errno));
            running->clear();
            return false;
        }
        for (size_t i = 0; i < running->size(); i++) {
            if ((*running)[i].first != child) continue;
            size_t take = (*running)[i].second;
            running->erase(running->begin() + (long)i);
            return Take_Ended(takes[take], status);
        }
    }
}

bool DemoTakes_Record(const std::vector<DemoTake>& takes) {
    size_t most = Workers_Count();
    std::vector<std::pair<pid_t, size_t>> running;
    size_t next = 0;
    bool ok = true;
    while ((ok && next < takes.size()) || !running.empty()) {
        if (ok && next < takes.size() && running.size() < most) {
            pid_t child = Take_Start(takes[next]);
            if (child < 0)
                ok = false;
            else
                running.emplace_back(child, next);
            next++;
            continue;
        }
        ok = Run_Wait(takes, &running) && ok;
    }
    return ok;
}

void DemoTakes_Drop(const std::vector<DemoTake>& takes) {
    for (const DemoTake& take : takes) unlink(take.hostWave.c_str());
}
