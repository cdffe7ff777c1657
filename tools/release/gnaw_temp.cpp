// The test library's trimming.
#include "tools/release/gnaw_temp.h"

#include <cstdio>
#include <string>

#include "core/file/base_file.h"
#include "core/dogs_path.h"
#include "core/func.h"
#include "core/trace.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/play_voice.h"
#include "tools/release/soft_ripe.h"

// The test library's path in the debug folder's "Sentence" (empty when it
// would not fit).
static std::string GnawTempPath_Take() {
    char name[DOGS_DEV_PATH_SIZE];
    if (!DogsDevSetting_Take(GNAW_TEMP_SETTING, name) || name[0] == 0) snprintf(name, sizeof name, "%s", GNAW_TEMP_DEFAULT);
    std::string path = std::string(SOFT_RIPE_DEBUG "\\Sentence\\") + name;
    return path.size() < SOFT_RIPE_PATH_SIZE ? path : std::string();
}

// Deletes sentence i (from 0) times times, tracing the running count.
static int GnawTempSent_Delete(const char* path, int i, DWORD times, DWORD* done) {
    int ok = 1;
    for (DWORD k = 0; ok && k < times; k++) {
        ok = GnawSentDelete_Full(path, i);
        if (ok) TraceText_Show(220, (int)++*done, "nDel");
    }
    return ok;
}

int GnawSentTemp_Delete() {
    std::string library = GnawTempPath_Take();
    const char* path = library.c_str();
    DWORD sents = 0, done = 0;
    int ok = GNAW_TEMP_FIRST >= 1 && GNAW_TEMP_FIRST <= GNAW_TEMP_LAST && !library.empty() && BaseFile_Exist(path) &&
             GnawReadRec_Num(path, "Sent", &sents) && GNAW_TEMP_LAST <= sents;
    if (ok) {
        char line[SOFT_RIPE_LINE_SIZE];
        snprintf(line, sizeof line, "删除句库%s除%lu～%lu句外的句子……", path, (unsigned long)GNAW_TEMP_FIRST,
                 (unsigned long)GNAW_TEMP_LAST);
        TraceText_Show(200, 0, line);
        // The sentences after the range first, so that the range's own
        // index stays put, then those before it.
        ok = GnawTempSent_Delete(path, GNAW_TEMP_LAST, sents - GNAW_TEMP_LAST, &done) &&
             GnawTempSent_Delete(path, 0, GNAW_TEMP_FIRST - 1, &done);
    }
    ok = ok && GnawCountAudio_Long(path) && GnawCountAudio_Speed(path) && GnawCount_Look(path);
    if (ok) PlayBack_Voice("VubEnd.wav");
    FuncFail_Report(ok, "GnawSentTemp_Delete");
    return ok;
}
