// Chosen library operations.
#include "app/body_jkname.h"

#include <cstdio>
#include <cstring>

#include "library/dogs_jkname.h"
#include "library/gnaw_face.h"
#include "library/gnaw_upgrade.h"
#include "records/dawn_level.h"
#include "records/gate_window.h"
#include "records/loon_diet.h"
#include "records/loon_rush.h"
#include "records/loon_yard.h"
#include "core/base_file.h"
#include "core/func.h"
#include "core/link.h"
#include "library/gnaw_file.h"
#include "records/loon_config.h"

// In this file only BodyJKname_Save writes it, and only after its checks pass, so a refused name
// leaves the earlier choice standing.
char gBodyJKname[BODY_JKNAME_SIZE] = "";

int BodyJKname_Save(const char* name) {
    char path[MAX_PATH] = "";
    DWORD count = 0;
    // The length test comes first: 15 bytes still fit with the end byte, 16 are refused.
    int ok = strlen(name) < BODY_JKNAME_SIZE && LinkCurr_Dir(path, "\\Sentence\\", name)[0] != 0 &&
             BaseFile_Exist(path);
    // A failed read counts as 0 sentences, so the minimum below refuses the file.
    if (ok && !GnawReadRec_Num(path, "Sent", &count)) count = 0;
    ok = ok && count >= BODY_SENT_LEAST;
    if (ok) {
        snprintf(gBodyJKname, sizeof gBodyJKname, "%s", name);
        LoonConfig_Save("[当前选中句库]", gBodyJKname);
        // Runs after the name is stored and stops at the first call that returns 0.
        ok = LoonRushJKname_Sure() && LoonYardJKname_Sure() && LoonDietJKname_Sure();
    }
    FuncFail_Report(ok, "BodyJKname_Save");
    return ok;
}
