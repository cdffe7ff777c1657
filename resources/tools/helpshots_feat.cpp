// The screenshot tool's shots of the study-results window.
#include "resources/tools/helpshots.h"

int ShotsFeat_Take(const ShotScreen** table) {
    *table = nullptr;
    return 0;
}
