#include "resources/resources.h"

#include "platform/win_res.h"
#include "resources/dialogs.h"

// Made by resources/tools/resgen from the list in resources/CMakeLists.txt.
extern const PlatResource gResourcesTable[];
extern const int gResourcesCount;

void Resources_Install() {
    PlatResources_Register(gResourcesTable, gResourcesCount);
    ResDialogs_Install();
}
