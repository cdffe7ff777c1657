// The checks of a personal file at login, and the session's message of
// failed stores.
#include "records/loon_whole.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "records/loon_bead.h"
#include "records/loon_config.h"
#include "records/loon_dawn.h"
#include "records/loon_mend.h"
#include "records/loon_diet.h"
#include "records/loon_rare.h"
#include "records/loon_rope.h"
#include "records/loon_rush.h"
#include "records/loon_study.h"
#include "records/loon_user.h"
#include "records/loon_yard.h"

// The nine tables with the record lengths of the current layout.
static const struct {
    const char* name;
    DWORD length;
} kLoonWholeTables[] = {
    {"Config", 61},
    {"Rush", LOON_RUSH_RECORD_LEN},
    {"Rope", LOON_ROPE_RECORD_LEN},
    {"Bead", LOON_BEAD_RECORD_LEN},
    {"Diet", LOON_DIET_RECORD_LEN},
    {"Hono", 100},
    {"Rare", LOON_RARE_RECORD_LEN},
    {"Yard", LOON_YARD_RECORD_LEN},
    {"Dawn", DAWN_RECORD_LEN},
};

int LoonUserWhole_Test(const char* fileName, int* whole) {
    *whole = 0;
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!LoonUserPath_Take(path, fileName) || !BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return 0;
    DWORD size = 0;
    int ok = BaseGetFile_Size(file, &size) && size == LOON_FILE_SIZE;
    for (const auto& kind : kLoonWholeTables) {
        LoonTable table;
        ok = ok && LoonTable_Attach(file, kind.name, kind.length, &table);
    }
    BaseFile_Close(file);
    *whole = ok;
    return 1;
}

int LoonUserWhole_Kind(const char* fileName) {
    char path[MAX_PATH], name[LOON_HEAD_FIELD_LEN + 1];
    if (!LoonUserPath_Take(path, fileName) || !LoonGateInfoPath_Read(path, name)) return LOON_WHOLE_UNREAD;
    int whole = 0;
    LoonUserWhole_Test(fileName, &whole);
    if (!whole) return LOON_WHOLE_BROKEN;
    return BaseFileTrans_Ready(path) ? LOON_WHOLE_OK : LOON_WHOLE_UNSAVED;
}

void LoonWhole_Text(int kind, const char* fileName, char* text, int size) {
    text[0] = 0;
    if (kind == LOON_WHOLE_UNREAD)
        snprintf(text, (size_t)size, "个人文件 \\User\\%s 读不出来（文件是空的、不完整，或被别的程序占用）。", fileName);
    else if (kind == LOON_WHOLE_BROKEN)
        snprintf(text, (size_t)size, "个人文件 \\User\\%s 已损坏（大小或表格不对）。修好或换上 \\User\\Bak 中的备份之前，学习不会被记录。",
                 fileName);
    else if (kind == LOON_WHOLE_UNSAVED)
        snprintf(text, (size_t)size, "个人文件 \\User\\%s 现在存不进去（\\User\\ 文件夹只读，或磁盘已满）。修好之前，学习不会被记录。",
                 fileName);
}

// The session's failed stores: noted by the file layer's hook, shown once.
static int gLoonStoreFailNoted = 0;  // the cause of the first failure (BASE_STORE_...), 0 for none
static int gLoonStoreFailShown = 0;

int LoonUserLogin_Sure(const char* fileName, const char* title) {
    int kind = LoonUserWhole_Kind(fileName);
    if (kind != LOON_WHOLE_OK) {
        char text[256];
        LoonWhole_Text(kind, fileName, text, sizeof text);
        BaseMessage_Show(title, text);
        return 0;
    }
    // The file is whole: its records are checked and mended next (said in
    // a message of its own); a failure there leaves it as it was.
    LoonUserRecords_Mend(fileName);
    // Another user, or the same one's file mended: settings are read anew.
    LoonConfigCopy_Drop();
    LoonStoreFail_Forget();
    return 1;
}

void LoonStoreFail_Forget() {
    gLoonStoreFailNoted = 0;
    gLoonStoreFailShown = 0;
}

void LoonStoreFail_Note(const char* path) {
    char own[MAX_PATH];
    if (gLoonStoreFailNoted || gLoonUserFile[0] == 0 || !LoonUserPath_Take(own, gLoonUserFile) ||
        strcasecmp(own, path) != 0)
        return;
    // The file layer sets the cause before it tells the hook.
    int cause = BaseStoreFail_Cause();
    gLoonStoreFailNoted = cause != BASE_STORE_NONE ? cause : BASE_STORE_OTHER;
}

// What the learner can do about a cause of a failed store.
static const char* LoonStoreFail_Advice(int cause) {
    if (cause == BASE_STORE_NOROOM) return "请先在磁盘上腾出空间。";
    if (cause == BASE_STORE_NOWRITE) return "请检查 \\User\\ 文件夹和个人文件是不是只读、有没有写入的权限。";
    return "请检查磁盘和 \\User\\ 文件夹。";
}

// The box's text: the logged-in user's file, the cause and the advice.
static void LoonStoreFail_Text(int cause, char* text, int size) {
    snprintf(text, (size_t)size, "个人文件 \\User\\%s 写不进去了：%s。刚才的学习记录没有保存。%s", gLoonUserFile,
             BaseStoreFail_Text(cause), LoonStoreFail_Advice(cause));
}

int LoonStoreFail_Show() {
    if (!gLoonStoreFailNoted || gLoonStoreFailShown) return 0;
    // Marked first: the box's own loop runs the timer step again.
    gLoonStoreFailShown = 1;
    char text[320];
    LoonStoreFail_Text(gLoonStoreFailNoted, text, sizeof text);
    BaseMessage_Show("[提示]学习记录没有保存", text);
    return 1;
}
