// The start with a full personal file: the study benchmark's learner (two
// libraries of 1,000 sentences, 300 days of log, 2,000 sentences done
// right, 3,000 learned words and the syllabus list of the folder's pack)
// stands in the demo user's place, so that the login's checks of the file
// and of every record of each table, the upgrades' look at it, the library
// restored from its settings and the report card's sums are all measured
// on a file of that size. Headless backend; the goal is under 1 s from the
// main window's creation to the home page.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/qiv_window.h"
#include "bench/bench_learner.h"
#include "bench/bench_start.h"
#include "core/file/base_file.h"
#include "core/link.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "platform/headless/headless.h"
#include "records/dawn_level.h"
#include "records/hooks_rec.h"
#include "records/loon_config.h"
#include "records/loon_user.h"

namespace {

// The learner's file is made once, in the copy of the program folder of the
// first start, and kept in "\Temp\" for the later ones.
int gLearnerMade = 0;

void LearnerFile_Make(const char* kept) {
    char name[LOON_HEAD_FIELD_LEN + 1], learner[300];
    if (!LoonGateInfo_Read("QivUse00.dat", name)) abort();
    GnawStruSite_Init();
    Dawn_Init();
    HookBodyJKname_Set(BenchChosen_Take);
    BenchLearner_Make("QivUse01.dat");
    // The demo user's name, so that the default login takes the file, and
    // a library to restore.
    if (!LoonConfig_Save("[当前选中句库]", "L00.vub") || !LoonGateInfo_Save("QivUse01.dat", name, "wabnex")) abort();
    LinkCurr_Dir(learner, "User", "QivUse01.dat");
    if (!BaseFile_Copy(learner, kept) || !BaseFile_Delete(learner)) abort();
    gLoonUserFile[0] = 0;
    QivHooks_Install();
    // The library list knows the learner's libraries before the first start.
    if (!GnawFood_Sure(1)) abort();
    gLearnerMade = 1;
}

// Before each start: an empty layer, and the learner's file as the demo
// user's, as it was before any start.
void LearnerStart_Fresh() {
    char kept[300], demo[300];
    LinkCurr_Dir(kept, "Temp", "Learner.bak");
    LinkCurr_Dir(demo, "User", "QivUse00.dat");
    StartBenchHeadless_Fresh();
    if (!gLearnerMade) LearnerFile_Make(kept);
    StartBenchHeadless_Fresh();
    if (!FileExist_Delete(demo) || !BaseFile_Copy(kept, demo)) abort();
}

void BM_StartFullLearnerToHomePage(benchmark::State& state) {
    gLearnerMade = 0;
    StartBench_Run(state, PlatHeadless_Backend(), LearnerStart_Fresh);
}
BENCHMARK(BM_StartFullLearnerToHomePage)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace
