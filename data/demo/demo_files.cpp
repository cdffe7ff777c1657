/*
 * Makes the demo user's login configuration, an empty library list and the demo user's personal
 * file by calling the program's own record functions. Each step chains its calls with &&, so the
 * first failure ends that step, and hands the result to one reporter that names the file on stderr
 * and returns the result unchanged.
 */
#include "data/demo/demo_files.h"

#include <cstdio>

#include "core/file/base_file.h"
#include "core/dogs_conf.h"
#include "core/link.h"
#include "data/demo/demo_text.h"
#include "library/gnaw_food.h"
#include "records/loon_config.h"
#include "records/loon_user.h"

static bool Step_Say(bool ok, const char* what) {
    if (!ok) std::fprintf(stderr, "qiv_demogen: %s failed\n", what);
    return ok;
}

bool DemoConfig_Make() {
    // The configuration table's own functions write the two entries into a
    // fresh table; that table, reduced to its login entries, is Vub.cfg.
    char conf[80], cfg[80];
    DogsVcfgFile_Path(conf);
    LinkCurr_Dir(cfg, "Module", "Vub.cfg");
    // The copy is taken once both entries are saved, and the reduction works on the copy alone.
    // The full table is deleted last.
    bool ok = BaseFile_Create(conf) && DogsVcfgDataSure_Exist() &&
              DogsVcfgEntry_Save(DOGS_VCFG_LOGIN_NAME, DEMO_USER_NAME) &&
              DogsVcfgEntry_Save(DOGS_VCFG_LOGIN_FILE, DEMO_USER_FILE) && BaseFile_Copy(conf, cfg) &&
              DogsVcfgLogin_Keep(cfg) && BaseFile_Delete(conf);
    return Step_Say(ok, "Vub.cfg");
}

bool DemoBook_Make() {
    char path[MAX_PATH];
    GnawFoodFile_Path(path);
    return Step_Say(GnawFoodCreate_File(path), GNAW_FOOD_NAME);
}

bool DemoUser_Make(const char* password) {
    char path[MAX_PATH];
    bool ok = LoonUser_Create(DEMO_USER_FILE) && LoonGateInfo_Save(DEMO_USER_FILE, DEMO_USER_NAME, password) &&
              LoonUserPath_Take(path, DEMO_USER_FILE) &&
              LoonConfig_Rank(path, "[当前选中句库]", gDemoLessons[0].file);
    return Step_Say(ok, DEMO_USER_FILE);
}
