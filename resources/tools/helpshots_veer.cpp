// The screenshot tool's shots of the dictation screen and its windows.
#include "resources/tools/helpshots.h"

static bool ShotVeerWrite_Stage(ShotPlan*) { return Shot_ScreenOpen(1, 2); }

static const ShotScreen kShotsVeer[] = {
    {"veer_write", ShotVeerWrite_Stage},
};

int ShotsVeer_Take(const ShotScreen** table) {
    *table = kShotsVeer;
    return (int)(sizeof kShotsVeer / sizeof kShotsVeer[0]);
}
