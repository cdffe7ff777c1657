// For tests of a learner's action whose store fails: the action run once
// for each way its writes can fail, with the file layer's fault injection;
// and for the crash sweeps: the stops tried at each point, and the first
// and last point of every phase.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "platform/headless/script.h"

// The n-th physical write failing, for each of the action's writes (as
// many as it makes undisturbed), then the disk full from each of its first
// seven writes on. prepare puts the state back, act runs the action with
// the fault set, check (the fault off again) checks what it left and says
// whether the action was saved all the same; at least one run is not.
inline void FaultSweep_Run(int writes, const std::function<void()>& prepare, const std::function<void()>& act,
                           const std::function<bool()>& check) {
    const struct {
        const char* what;
        int mode, last;
    } faults[] = {{"a failing write", BASE_FAULT_FAIL, writes}, {"a disk full from a write on", BASE_FAULT_FULL, 7}};
    int failed = 0;
    for (const auto& fault : faults)
        for (int n = 1; n <= fault.last; n++) {
            SCOPED_TRACE(testing::Message() << fault.what << ": write " << n << " of " << writes);
            prepare();
            BaseFileFault_TestSet(fault.mode, n);
            act();
            BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
            failed += !check();
        }
    EXPECT_GT(failed, 0);
}

// The stops a crash sweep tries: the clean stop (0: every change on the
// disk) at every point, and power cuts with fixed seeds, each losing other
// changes that no sync made last: one seed at each point, in turn, and
// eight once the action returned, where every name change or write it
// left unsynced is undone by one seed or another.
static const unsigned kFaultStopSeeds[] = {0, 1, 2, 3};
static const int kFaultCutSeeds = (int)(sizeof kFaultStopSeeds / sizeof kFaultStopSeeds[0]) - 1;
static const unsigned kFaultEndSeeds = 8;

// Sets, in the child process of a sweep, the stop right after point n:
// clean (seed 0) or a power cut. A cut past the last point comes when the
// action returned, at FaultStop_End: what it had not synced yet (a
// journal's deletion) may be lost then.
inline void FaultStop_Set(int n, unsigned seed) {
    BaseFileFault_TestSet(seed == 0 ? BASE_FAULT_STOP : BASE_FAULT_NONE, seed == 0 ? n : 0);
    if (seed != 0) BaseFileFault_TestCut(n, seed);
}

// Ends the child process once its action returned (the cut, if one is
// still to come).
[[noreturn]] inline void FaultStop_End() {
    BaseFileFault_TestCutNow();
    _exit(0);
}

// The first and the last point of each phase of the run just counted (the
// points since the last BaseFileFault_TestSet): a phase is a run of points
// of one kind on one file, so that a sweep that samples its points also
// tries every step from one phase to the next: a file's first and last
// write before another's, and each step of a commit (its journal's
// creation, first and last write, sync and folder sync, the mark before
// the data, the data's first and last write, its sync, the mark after it,
// the mark's sync, the journal's deletion). A rename names its source,
// whose name is gone after it: a rename into place is a phase of its own.
// FaultSweep_EdgesOf does the same over count events named by at (their
// kind and file).
inline std::set<int> FaultSweep_EdgesOf(int count, const std::function<int(int n, int* kind, const char** path)>& at) {
    std::set<int> edges;
    int kind = 0, lastKind = 0;
    const char* path = "";
    std::string lastPath;
    for (int n = 1; n <= count && at(n, &kind, &path); n++) {
        if (n == 1 || kind != lastKind || lastPath != path) {
            edges.insert(n);
            if (n > 1) edges.insert(n - 1);
        }
        lastKind = kind;
        lastPath = path;
    }
    if (count > 0) edges.insert(count);
    return edges;
}
inline std::set<int> FaultSweep_Edges() {
    return FaultSweep_EdgesOf(BaseFileFault_TestCount(), BaseFileFault_TestPoint);
}

// The numbers of the reads of kind counted since the last
// BaseFileFault_TestSet that read the file at path (a program path), in
// order.
inline std::vector<int> FaultReads_Of(int kind, const std::string& path) {
    std::vector<int> reads;
    const char* at = "";
    for (int n = 1; BaseFileFault_TestReadPath(kind, n, &at); n++)
        if (path == at) reads.push_back(n);
    return reads;
}

// The page loads of the run just counted that a sweep fails: every one of
// a short run, else by the phase-edge rule, a phase being the loads of one
// file: the first and the last load of each.
inline std::set<int> FaultLoads_Tried() {
    const int loads = BaseFileFault_TestReads(BASE_READ_PAGE);
    std::set<int> tried;
    if (loads <= 16) {
        for (int n = 1; n <= loads; n++) tried.insert(n);
        return tried;
    }
    return FaultSweep_EdgesOf(loads, [](int n, int* kind, const char** path) {
        *kind = BASE_READ_PAGE;
        return BaseFileFault_TestReadPath(BASE_READ_PAGE, n, path);
    });
}

// For tests of a learner's action whose store fails: the action run once
// for each page load of its transactions tried (FaultLoads_Tried of an
// undisturbed run), that load failing. prepare puts the state back, act
// runs the action, check (the fault off again) looks at what it left and
// at what the learner was told. Returns the loads the undisturbed run made.
inline int FaultLoads_Run(const std::function<void()>& prepare, const std::function<void()>& act,
                          const std::function<void()>& check) {
    prepare();
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    act();
    const int loads = BaseFileFault_TestReads(BASE_READ_PAGE);
    for (int n : FaultLoads_Tried()) {
        SCOPED_TRACE(testing::Message() << "the page load " << n << " of " << loads << " failing");
        prepare();
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        BaseFileFault_TestRead(BASE_READ_PAGE, n);
        act();
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        check();
    }
    return loads;
}

// The stops of a crash sweep over the points given (of count in all): each
// point stopped cleanly and cut by the next seed in turn, then the end of
// the action cut by each of kFaultEndSeeds seeds.
inline std::vector<std::pair<int, unsigned>> FaultStop_Ways(const std::set<int>& points, int count) {
    std::vector<std::pair<int, unsigned>> ways;
    for (int n : points) {
        ways.push_back({n, 0});
        ways.push_back({n, kFaultStopSeeds[1 + n % kFaultCutSeeds]});
    }
    for (unsigned seed = 1; seed <= kFaultEndSeeds; seed++) ways.push_back({count + 1, seed});
    return ways;
}

// The same over every point.
inline std::vector<std::pair<int, unsigned>> FaultStop_Ways(int count) {
    std::set<int> points;
    for (int n = 1; n <= count; n++) points.insert(n);
    return FaultStop_Ways(points, count);
}

// Runs act in a child process that stops at point n by way of seed
// (FaultStop_Set), and waits for its end.
inline void FaultStop_Run(int n, unsigned seed, const std::function<void()>& act) {
    fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FaultStop_Set(n, seed);
        act();
        FaultStop_End();
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "stop " << n << " seed " << seed;
}

// The first (or the last) point of kind on path of the run just counted;
// 0 when there is none.
inline int FaultPoint_Find(int kind, const std::string& path, bool last) {
    int found = 0, pointKind = 0;
    const char* pointPath = "";
    for (int n = 1; BaseFileFault_TestPoint(n, &pointKind, &pointPath); n++)
        if (pointKind == kind && path == pointPath && (last || found == 0)) found = n;
    return found;
}

// The last points of the last commit on path of the run just counted,
// named by file and kind: from the data sync on, the commit's end.
struct FaultPointNamed {
    const char* what;
    int n;
};
inline std::vector<FaultPointNamed> FaultCommit_Ends(const std::string& path) {
    const std::string journal = path + ".journal";
    return {{"the data sync", FaultPoint_Find(BASE_POINT_SYNC, path, true)},
            {"the mark", FaultPoint_Find(BASE_POINT_JOURNAL, journal, true)},
            {"the mark's sync", FaultPoint_Find(BASE_POINT_SYNC, journal, true)},
            {"the journal's removal", FaultPoint_Find(BASE_POINT_DELETE, journal, true)}};
}

// For tests of a learner's action on a disk that keeps failing: the action
// run once for each end of its commit on path (FaultCommit_Ends of the run
// just counted), every point from it on failing. prepare puts the state
// back, act runs the action, check looks (the disk working again) at what
// the learner was told and at the file at its next opening: in the run, or
// after a restart's sweep of the journals left.
inline void FaultBroken_Run(const std::string& path, const std::function<void()>& prepare,
                            const std::function<void()>& act, const std::function<void()>& check) {
    for (const FaultPointNamed& end : FaultCommit_Ends(path))
        for (bool restart : {false, true}) {
            SCOPED_TRACE(testing::Message() << "the disk failing from " << end.what << " (point " << end.n << ")"
                                            << (restart ? ", after a restart" : ", in the run"));
            ASSERT_GT(end.n, 0);
            prepare();
            BaseFileFault_TestSet(BASE_FAULT_BROKEN, end.n);
            act();
            BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
            if (restart) {
                EXPECT_EQ(BaseFileJournalAll_Recover(), 1);
            }
            check();
        }
}

// The message boxes titled title shown since the first from of the run's
// boxes: what the learner was told of a failed store.
inline size_t FaultSaid_Count(size_t from, const char* title) {
    size_t said = 0;
    for (size_t i = from; i < PlatBoxRecords_Get().size(); i++) said += PlatBoxRecords_Get()[i].title == title;
    return said;
}
