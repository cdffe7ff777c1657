// The screenshot tool's shots of the word summary and the library-making
// screens and their windows.
#include "resources/tools/helpshots.h"

static bool ShotMassList_Stage(ShotPlan*) { return Shot_ScreenOpen(3, 4); }

static const ShotScreen kShotsMass[] = {
    {"mass_list", ShotMassList_Stage},
};

int ShotsMass_Take(const ShotScreen** table) {
    *table = kShotsMass;
    return (int)(sizeof kShotsMass / sizeof kShotsMass[0]);
}
