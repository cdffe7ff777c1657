// Chosen library operations.
#include "frame/body_jkname.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/func.h"
#include "core/link.h"
#include "library/gnaw_file.h"
#include "records/loon_config.h"
#include "records/loon_diet.h"
#include "records/loon_rush.h"
#include "records/loon_yard.h"

// Holds the name of the chosen library and guards its change: BodyJKname_Save tests the file first
// and only then replaces the shared name, while the two helpers check and compare names without
// touching it.
char gBodyJKname[BODY_JKNAME_SIZE] = "";

int BodyJKname_Save(const char* name) {
    char path[MAX_PATH] = "";
    DWORD count = 0;
    // A damaged library is said (once) before it is refused.
    int ok = strlen(name) < BODY_JKNAME_SIZE && LinkCurr_Dir(path, "\\Sentence\\", name)[0] != 0 &&
             BaseFile_Exist(path) && GnawWhole_Sure(path);
    // A count that cannot be read becomes 0 and so fails the minimum below.
    if (ok && !GnawReadRec_Num(path, "Sent", &count)) count = 0;
    ok = ok && count >= BODY_SENT_LEAST;
    if (ok) {
        // From here the choice stands, even when one of the three record calls gives 0.
        snprintf(gBodyJKname, sizeof gBodyJKname, "%s", name);
        LoonConfig_Save("[当前选中句库]", gBodyJKname);
        ok = LoonRushJKname_Sure() && LoonYardJKname_Sure() && LoonDietJKname_Sure();
    }
    FuncFail_Report(ok, "BodyJKname_Save");
    return ok;
}

int BodyGnawPath_Take(const char* name, char* path) {
    path[0] = 0;
    size_t n = strlen(name);
    // Five characters are one letter and ".vub"; twelve leave eight before the ending.
    if (n < 5 || n > 12 || strcasecmp(name + n - 4, ".vub") != 0 || !LinkUserName_Valid(name)) return 0;
    return LinkCurr_Dir(path, "\\Sentence\\", name)[0] != 0;
}

int BodyGnawName_Same(const char* a, const char* b) { return strcasecmp(a, b) == 0; }
