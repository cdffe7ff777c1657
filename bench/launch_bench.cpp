// The learner's set-up with nothing to do (app/launch): a data folder as a
// start leaves it, its set-up again, the pass that asks the kernel by a
// write lease who holds each file (LaunchNarrow_Run, nothing to narrow)
// and the refresh that then keeps every program file (LaunchRefresh_Run).
// Over the demo folder (/0) and over the demo with 800 libraries and a
// User/ of 2,000 files (/800). Beside it, on a folder of the same making:
// the walk that opens every regular file read-only and asks it
// (LaunchLease_Ask), against its floor, the same walk without the ask; the
// difference a file is the lease's cost (lease_us_per_file). The build is
// the real one (QIV_BUILD_TREE): its program/, program_files.txt and
// data/demo/pristine.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/launch/launch_build.h"
#include "app/launch/launch_entry.h"
#include "app/launch/launch_lease.h"
#include "app/launch/launch_narrow.h"
#include "app/launch/launch_refresh.h"
#include "app/launch/launch_tree.h"
#include "bench/bench_folder.h"

namespace {

// The libraries are the demo library's first MB: the set-up with nothing
// to do opens a file and never reads its bytes, and 800 whole ones (15 MB
// each) would put 12 GB into a shared /tmp, and as much again in the first
// start's copies.
const off_t kLaunchBench_Library = 1 << 20;
const int kLaunchBench_UserFiles = 2000;
const size_t kLaunchBench_UserBytes = 4096;

// A data folder of the benchmark's own, set up as a start leaves it.
struct LaunchBenchFolder {
    std::string path;
    int dir = -1;
    LaunchBuild build = {"", -1, -1, -1, {}};
    int files = 0;  // its regular files
};

// A line the set-up would say: it had something to do after all.
std::string gLaunchBenchSaid;

void LaunchBench_Say(const std::string& line) {
    if (gLaunchBenchSaid.empty()) gLaunchBenchSaid = line;
}

bool LaunchBench_Fault(std::string* fault, const std::string& why) {
    *fault = why;
    return false;
}

double LaunchBench_Wall() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

// A file of `bytes` at `name` in `dir`, mode 600.
bool LaunchBench_Write(int dir, const std::string& name, const std::string& bytes) {
    int fd = openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = write(fd, bytes.data(), bytes.size()) == (ssize_t)bytes.size();
    return close(fd) == 0 && written;
}

// The libraries and the User/ files, before the first start makes them
// anew with the rest.
bool LaunchBench_Fill(const LaunchBenchFolder& folder, int libraries, std::string* fault) {
    if (libraries == 0) return true;
    std::string head(kLaunchBench_Library, 0);
    int demo = openat(folder.build.pristine, "Sentence/Daily01.vub", O_RDONLY | O_CLOEXEC);
    bool read = demo >= 0 && pread(demo, head.data(), head.size(), 0) == (ssize_t)head.size();
    if (demo >= 0) close(demo);
    if (!read) return LaunchBench_Fault(fault, "could not read the demo's Sentence/Daily01.vub");
    if (mkdirat(folder.dir, "Sentence", 0700) != 0 || mkdirat(folder.dir, "User", 0700) != 0)
        return LaunchBench_Fault(fault, "could not make Sentence/ and User/");
    char name[64];
    for (int i = 0; i < libraries; i++) {
        std::snprintf(name, sizeof name, "Sentence/Bench%03d.vub", i);
        if (!LaunchBench_Write(folder.dir, name, head)) return LaunchBench_Fault(fault, std::string("could not write ") + name);
    }
    const std::string note(kLaunchBench_UserBytes, 'n');
    for (int i = 0; i < kLaunchBench_UserFiles; i++) {
        std::snprintf(name, sizeof name, "User/Note%04d.txt", i);
        if (!LaunchBench_Write(folder.dir, name, note)) return LaunchBench_Fault(fault, std::string("could not write ") + name);
    }
    return true;
}

// Every regular file of the data folder, open read-only as the pass opens
// it, given to `each`; false at the first that cannot be opened or that
// `each` refuses.
bool LaunchBench_Walk(const LaunchBenchFolder& folder, bool (*each)(int fd), std::string* fault) {
    auto visit = [&](int parent, const std::string& name, const struct stat& st, std::string* stepFault) {
        if (!S_ISREG(st.st_mode)) return true;
        int fd = LaunchTree_Open(parent, LaunchEntry_Base(name).c_str(), O_RDONLY | O_NONBLOCK, st);
        bool done = fd >= 0 && each(fd);
        if (fd >= 0) close(fd);
        if (!done) *stepFault = "could not open or ask " + name;
        return done;
    };
    return LaunchTree_Walk(folder.dir, visit, fault);
}

bool LaunchBench_Open(int) { return true; }

bool LaunchBench_Ask(int fd) {
    std::string why;
    return LaunchLease_Ask(fd, &why) == kLaunchLease_Free;
}

// The set-up: the pass (`whole`: the first start's, every file made
// anew), the refresh on the descriptors the pass kept. False with the
// fault, and for a pass not whole that said a line: it had something to do.
bool LaunchBench_Setup(const LaunchBenchFolder& folder, bool whole, std::string* fault) {
    LaunchFree free;
    std::vector<std::string> said;
    gLaunchBenchSaid.clear();
    bool done = LaunchNarrow_Run(folder.dir, folder.path, folder.build.own, whole, LaunchBench_Say, &free, &said, fault) &&
                LaunchRefresh_Run(folder.build, folder.dir, folder.path, free, fault);
    LaunchFree_Close(&free);
    if (done && !whole && (!gLaunchBenchSaid.empty() || !said.empty()))
        return LaunchBench_Fault(fault, "the set-up had something to do: " + (said.empty() ? gLaunchBenchSaid : said[0]));
    return done;
}

void LaunchBench_Remove(LaunchBenchFolder* folder) {
    for (int fd : {folder->dir, folder->build.dir, folder->build.program, folder->build.pristine})
        if (fd >= 0) close(fd);
    if (!folder->path.empty()) std::filesystem::remove_all(folder->path);
}

// A data folder in /tmp with `libraries` libraries (and then the User/
// files) beside the demo, as a start leaves it: the first pass (every
// file made anew once), the refresh, the mark; then a start of nothing to
// do, so that what is timed finds the folder settled.
bool LaunchBench_Make(int libraries, LaunchBenchFolder* folder, std::string* fault) {
    if (!LaunchBuild_Open(QIV_BUILD_TREE, &folder->build, fault)) return false;
    std::string path = "/tmp/qlbXXXXXX";
    if (mkdtemp(path.data()) == nullptr) return LaunchBench_Fault(fault, "could not make a folder in /tmp");
    folder->path = path;
    folder->dir = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder->dir < 0) return LaunchBench_Fault(fault, "could not open " + path);
    if (!LaunchBench_Fill(*folder, libraries, fault) || !LaunchRefresh_Records(folder->dir, path, fault) ||
        !LaunchBench_Setup(*folder, true, fault) || !LaunchNarrow_Mark(folder->dir, path, fault) ||
        !LaunchBench_Setup(*folder, false, fault))
        return false;
    folder->files = 0;
    auto count = [&](int, const std::string&, const struct stat& st, std::string*) {
        folder->files += S_ISREG(st.st_mode);
        return true;
    };
    return LaunchTree_Walk(folder->dir, count, fault);
}

// The benchmark's folder of range(0) libraries made; false, the benchmark
// skipped with the fault and nothing left in /tmp, when it cannot be.
bool LaunchBench_Begin(benchmark::State& state, LaunchBenchFolder* folder) {
    std::string fault;
    if (LaunchBench_Make((int)state.range(0), folder, &fault)) return true;
    LaunchBench_Remove(folder);
    state.SkipWithError(fault.c_str());
    return false;
}

void BM_LaunchIdle_Setup(benchmark::State& state) {
    LaunchBenchFolder folder;
    if (!LaunchBench_Begin(state, &folder)) return;
    std::string fault;
    const double start = BenchCpu_Seconds();
    for (auto _ : state)
        if (!LaunchBench_Setup(folder, false, &fault)) {
            state.SkipWithError(fault.c_str());
            break;
        }
    const double cpu = BenchCpu_Seconds() - start;
    LaunchBench_Remove(&folder);
    if (!fault.empty()) return;
    state.counters["cpu_ms"] = cpu * 1e3 / (double)state.iterations();
    state.counters["files"] = folder.files;
}
BENCHMARK(BM_LaunchIdle_Setup)->Arg(0)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LaunchIdle_Setup)->Arg(800)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

// The walk with the ask, its floor the same walk without it: the lease's
// cost a file in CPU time (lease_us_per_file) and in wall time
// (lease_wall_us_per_file), one walk's floor in floor_us.
void BM_LaunchIdle_Lease(benchmark::State& state) {
    LaunchBenchFolder folder;
    if (!LaunchBench_Begin(state, &folder)) return;
    std::string fault;
    LaunchLease_Begin();
    const double start = BenchCpu_Seconds(), wallStart = LaunchBench_Wall();
    for (auto _ : state)
        if (!LaunchBench_Walk(folder, LaunchBench_Ask, &fault)) {
            state.SkipWithError(fault.c_str());
            break;
        }
    const double cpu = BenchCpu_Seconds() - start, wall = LaunchBench_Wall() - wallStart;
    LaunchLease_End();
    const double floorStart = LaunchBench_Wall();
    if (fault.empty())
        BenchFloor_Set(state, cpu, [&] {
            if (!LaunchBench_Walk(folder, LaunchBench_Open, &fault)) abort();
        });
    const double floorWall = LaunchBench_Wall() - floorStart;
    LaunchBench_Remove(&folder);
    if (!fault.empty()) return;
    const double walks = (double)state.iterations(), files = folder.files;
    state.counters["files"] = files;
    state.counters["cpu_us"] = cpu * 1e6 / walks;
    state.counters["lease_us_per_file"] = (cpu * 1e6 / walks - state.counters["floor_us"]) / files;
    state.counters["floor_wall_us"] = floorWall * 1e6 / walks;
    state.counters["lease_wall_us_per_file"] = (wall - floorWall) * 1e6 / walks / files;
}
BENCHMARK(BM_LaunchIdle_Lease)->Arg(0)->Iterations(3000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LaunchIdle_Lease)->Arg(800)->Iterations(30)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
