// The screenshot tool's shots of the home page and the course screen.
#include "resources/tools/helpshots.h"

#include "app/qiv_main.h"

static bool ShotHome_Stage(ShotPlan*) { return true; }

static bool ShotCourse_Stage(ShotPlan*) { return Shot_ScreenOpen(0, 1); }

static const ShotScreen kShotsHome[] = {
    {"home", ShotHome_Stage},
    {"course", ShotCourse_Stage},
};

int ShotsHome_Take(const ShotScreen** table) {
    *table = kShotsHome;
    return (int)(sizeof kShotsHome / sizeof kShotsHome[0]);
}
