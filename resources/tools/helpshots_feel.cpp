// The screenshot tool's shots of the reading screen and its windows.
#include "resources/tools/helpshots.h"

static bool ShotFeelPlay_Stage(ShotPlan*) { return Shot_ScreenOpen(2, 3); }

static const ShotScreen kShotsFeel[] = {
    {"feel_play", ShotFeelPlay_Stage},
};

int ShotsFeel_Take(const ShotScreen** table) {
    *table = kShotsFeel;
    return (int)(sizeof kShotsFeel / sizeof kShotsFeel[0]);
}
