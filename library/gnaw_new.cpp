// Creating a new library and its identity stamp.
#include "library/gnaw_new.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "library/gnaw_work.h"
#include "platform/win_file.h"

// Builds a library beside its final name and moves it there only when finished.
// GnawCreateNew_Fresh lays out the container, the sentence table and the word table in that order,
// then GnawNewContent_Write fills the parameters, the stamp and the versions; the steps are
// chained, so the first failure skips the rest. The stamp comes from GnawSingNew_Take, which reads
// the library list for lesson numbers in use. Two scratch buffers are static, so stamps must not
// be made on two threads at once.
#define GNAW_NEW_LESSONS 999

// The text parameters of a new library, in the order they are written.
static const char* const kGnawNewParas[][2] = {
    {"分类", "（新建句库）"}, {"英文标题", "(No Title)"}, {"中文标题", "（无）"},
    {"正音朗读", ""},         {"附音朗读", ""},           {"译音朗读", ""},
    {"单词朗读", ""},         {"出版社", ""},             {"授权", ""},
    {"主编", ""},             {"编辑", ""},               {"翻译", ""},
    {"编辑制作", ""},         {"正音名", "正音"},         {"附音名", "附音"},
};

// The lessons of volume that the list shows (used: GNAW_NEW_LESSONS + 1
// flags). 1 also when there is no list.
static int GnawNewLessons_Used(int volume, char* used) {
    // A lesson number is its own index: flag 0 stays unused and flag 999 is the last.
    memset(used, 0, GNAW_NEW_LESSONS + 1);
    char path[MAX_PATH];
    GnawFoodFile_Path(path);
    if (!BaseFile_Exist(path)) return 1;
    HANDLE list = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &list)) return 0;
    DWORD count = 0;
    int ok = GnawFoodCount_Take(list, &count);
    char zp[4];
    snprintf(zp, sizeof zp, "%03d", volume);
    static char record[GNAW_FOOD_RECORD_LEN + 1];
    for (DWORD n = 1; ok && n <= count; n++) {
        ok = GnawFoodRecord_Read(list, n, record);
        long lesson = ok ? GnawField_Number(record + GNAW_FOOD_XM_AT, 3) : 0;
        // The range test also guards the array: a damaged lesson field must not set a flag outside
        // used.
        if (ok && memcmp(record + GNAW_FOOD_ZP_AT, zp, 3) == 0 && lesson >= 1 && lesson <= GNAW_NEW_LESSONS)
            used[lesson] = 1;
    }
    BaseFile_Close(list);
    return ok;
}

// Today's date and the time as yymmddhhmmss (digits: 13 bytes).
static void GnawNewDigits_Take(char* digits) {
    char date[11], time[10];
    BaseGetCurr_Date(date);  // "YYYY.MM.DD"
    BaseGetCurr_Time(time);  // "HH:MM'SS""
    // Skips the century and the separators: "2031.04.09" and "17:05'42"" give "310409170542".
    snprintf(digits, 13, "%.2s%.2s%.2s%.2s%.2s%.2s", date + 2, date + 5, date + 8, time, time + 3, time + 6);
}

int GnawSingNew_Take(char* stamp) {
    stamp[0] = 0;
    int developer = 0, flag = 0;
    DogsDevMachineOne_Test(&flag);
    // Copied at once, because the second test reuses flag.
    developer = flag;
    DogsDevMachineTwo_Test(&flag);
    developer = developer || flag;
    int volume = developer ? GNAW_SING_VOLUME_DEV : GNAW_SING_VOLUME_USER;
    static char used[GNAW_NEW_LESSONS + 1];
    // An unreadable list stops here, since a lesson number chosen without it could already be
    // taken.
    if (!GnawNewLessons_Used(volume, used)) return 0;
    int lesson = 1;
    while (lesson <= GNAW_NEW_LESSONS && used[lesson]) lesson++;
    // With all 999 flags set the search ends at 1000, which is no lesson number.
    if (lesson > GNAW_NEW_LESSONS) lesson = 1;
    char digits[13];
    GnawNewDigits_Take(digits);
    return GnawSingParts_Make(developer ? 'N' : 'X', digits, volume, lesson, stamp);
}

// 1 when the path, lower-cased, contains ".vub".
static int GnawNewPath_IsVub(const char* path) {
    // Setting bit 32 lower-cases a letter. The match may lie anywhere in the path, and the tests
    // stop at the terminating zero, so nothing behind it is read.
    for (const char* p = path; *p; p++)
        if (p[0] == '.' && (p[1] | 32) == 'v' && (p[2] | 32) == 'u' && (p[3] | 32) == 'b') return 1;
    return 0;
}

// The parameters, numbers, stamp and versions of a new library.
static int GnawNewContent_Write(const char* path) {
    int ok = 1;
    for (const auto& para : kGnawNewParas) ok = ok && GnawGwjmBasePara_Save(path, para[0], para[1]);
    char stamp[GNAW_SING_LEN + 1], soft[8], mainVers[5], tiny[3];
    GnawSoftVers_Take(soft);
    // The first four characters are the main version, the next two the tiny one: "v1.234" would
    // split into "v1.2" and "34".
    snprintf(mainVers, sizeof mainVers, "%.4s", soft);
    memcpy(tiny, soft + 4, 2);
    tiny[2] = 0;
    // The blank short name goes through the general writer because GnawGwjmBaseJane_Save refuses a
    // value that trims to nothing. Left blank, the name is later looked up by volume.
    return ok && GnawGwjmBaseMode_Save(path, "综合") && GnawGwjmBasePara_Save(path, "简称", "    ") &&
           GnawGwjmBaseJall_Save(path, 100) && GnawGwjmBaseSize_Save(path, 0) && GnawGwjmBaseLong_Save(path, 0) &&
           GnawGwjmBaseSpeed_Save(path, 0) && GnawDustSize_Save(path, 0) && GnawSingNew_Take(stamp) &&
           GnawSingSing_Save(path, stamp) && GnawMainVers_Save(path, mainVers) && GnawTinyVers_Save(path, tiny);
}

int GnawCreateNew_Fresh(const char* path, char* fresh) {
    fresh[0] = 0;
    if (!GnawNewPath_IsVub(path)) return 0;
    // A path too long for its ".new" names no file of its own.
    if (snprintf(fresh, MAX_PATH, "%s.new", path) >= MAX_PATH) {
        fresh[0] = 0;
        return FuncFail_Flag(0, "GnawCreateNew_Fresh");
    }
    int ok = GnawCreateEmpty_File(fresh) && GnawCreateSent_Stru(fresh, gGnawSentHeadStart, gGnawSentDataStart) &&
             GnawCreateWord_Stru(fresh, gGnawWordHeadStart, gGnawWordDataStart) && GnawNewContent_Write(fresh);
    // The name stays in fresh although the file is deleted, so a caller must go by the result.
    if (!ok) FileExist_Delete(fresh);
    return FuncFail_Flag(ok, "GnawCreateNew_Fresh");
}

int GnawCreateNew_File(const char* path) {
    char fresh[MAX_PATH];
    // Tested here as well, so that a refused path returns before FuncFail_Flag is reached.
    if (!GnawNewPath_IsVub(path)) return 0;
    int ok = GnawCreateNew_Fresh(path, fresh) && GnawFileNew_Replace(fresh, path);
    return FuncFail_Flag(ok, "GnawCreateNew_File");
}
