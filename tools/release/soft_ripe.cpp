// The release checks' common ground: editions named by their paths, and the
// report layout of every check.
#include "tools/release/soft_ripe.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "library/play_voice.h"
#include "platform/win_file.h"

// Reads from a path what kind of edition it names, and gives the release checks one shared report
// layout. The path functions work mostly on the text alone, by searching for fixed markers. A
// report is opened, given its title, filled line by line and ended with the number of problems;
// lines are written at the current position of the file, so the order of the calls is the order in
// the report. The count belongs to the caller and is only raised here.
#define SOFT_RIPE_LONG_RUN 60000u  // ms: a run this long ends with the fanfare

static int SoftRipeDigit_Test(char c) { return c >= '0' && c <= '9'; }

int SoftRipePathOpus_Take(const char* path, int* volume) {
    *volume = 0;
    // The length is signed on purpose: for a path of fewer than three characters length - 3 is
    // negative and the loop does not start, where an unsigned value would wrap round.
    int length = (int)strlen(path);
    int i = 0;
    // The first three digits in a row are taken, and at least one character has to follow them.
    while (i < length - 3 &&
           !(SoftRipeDigit_Test(path[i]) && SoftRipeDigit_Test(path[i + 1]) && SoftRipeDigit_Test(path[i + 2])))
        i++;
    if (i < length - 3) {
        // Digits close before ".vub" belong to a library file name.
        const char* dot = strchr(path + i + 3, '.');
        // For "Qiv012ab.vub" the dot lies 5 characters after the first digit, within the 8
        // allowed, so the digits are part of a file name and the volume stays 0. The text from the
        // dot on must be just ".vub".
        int ofName = dot != nullptr && DataPathCase_Same(dot, ".vub") && dot - (path + i) <= 8;
        if (!ofName) *volume = (path[i] - '0') * 100 + (path[i + 1] - '0') * 10 + (path[i + 2] - '0');
    }
    FuncFail_Report(1, "SoftRipePathOpus_Take");
    return 1;
}

int SoftRipeTastPath_Take(const char* folder, char* trial) {
    trial[0] = 0;
    char path[SOFT_RIPE_PATH_SIZE];
    snprintf(path, sizeof path, "%s", folder);
    TextTailBlank_Cut(path);
    int ok = 1;
    // Debug, boxed and gift folders have no trial; the text stays empty, but the result is 1.
    if (!SoftRipeDebug_Within(path) && strstr(path, SOFT_RIPE_BOXED) == nullptr &&
        strstr(path, SOFT_RIPE_GIFT) == nullptr) {
        const char* down = strstr(path, SOFT_RIPE_DOWN);
        const char* after = down == nullptr ? nullptr : down + strlen(SOFT_RIPE_DOWN);
        ok = after != nullptr && strlen(after) >= 3;
        if (ok) {
            // The three characters after the download marker name the volume: if "012_title"
            // follows it, the trial path ends in "\Qiv012s".
            int n = snprintf(trial, SOFT_RIPE_PATH_SIZE, "%.*s%s\\Qiv%.3ss", (int)(down - path), path, SOFT_RIPE_TRIAL,
                             after);
            // snprintf returns the length it needed, so a path that was cut is noticed and not
            // handed out.
            if (n >= SOFT_RIPE_PATH_SIZE) ok = 0;
            if (!ok) trial[0] = 0;
        }
    }
    FuncFail_Report(ok, "SoftRipeTastPath_Take");
    return ok;
}

// Compared as the file layer reads it: "F:\x\..\Qiv\Debug" is the debug folder too.
int SoftRipeDebug_Same(const char* folder) {
    char resolved[SOFT_RIPE_PATH_SIZE];
    return PlatDrivePath_Resolve(folder, resolved, sizeof resolved) && DataPathCase_Same(resolved, SOFT_RIPE_DEBUG);
}

// Unlike SoftRipeDebug_Same this also accepts folders below the debug folder, but the path is not
// resolved and must contain the marker exactly as written.
int SoftRipeDebug_Within(const char* path) { return strstr(path, SOFT_RIPE_DEBUG) != nullptr; }

int SoftRipeDebug_Refuse(const char* folder, const char* title, const char* text) {
    if (!SoftRipeDebug_Same(folder)) return 0;
    char message[SOFT_RIPE_LINE_SIZE];
    // text serves as the format and must hold exactly one %s, for the folder.
    snprintf(message, sizeof message, text, folder);
    BaseMessage_Show(title, message);
    return 1;
}

int SoftRipeSubDir_Take(const char* folder, const char* sub, char* out) {
    const char* form = SoftRipeDebug_Same(folder) ? "%s\\%s" : "%s\\Qiv\\%s";
    int n = snprintf(out, SOFT_RIPE_PATH_SIZE, form, folder, sub);
    int ok = n < SOFT_RIPE_PATH_SIZE;
    // A cut path could name another folder, so an empty text is returned instead.
    if (!ok) out[0] = 0;
    FuncFail_Report(ok, "SoftRipeSubDir_Take");
    return ok;
}

int SoftRipeSentDir_Take(const char* folder, char* out) {
    if (!SoftRipeDebug_Within(folder)) return SoftRipeSubDir_Take(folder, "Sentence", out);
    // Any path within the debug folder leads to its one "Sentence" folder; what follows in the
    // path is dropped.
    snprintf(out, SOFT_RIPE_PATH_SIZE, "%s\\Sentence", SOFT_RIPE_DEBUG);
    return 1;
}

int SoftRipeDisc_Take(const char* path, int* disc) {
    *disc = 0;
    const char* cd = strstr(path, "\\CD");
    // "\CD3\Qiv" gives 3. One digit is read, and 0 is not a disc.
    if (cd != nullptr && SoftRipeDigit_Test(cd[3]) && cd[3] != '0') *disc = cd[3] - '0';
    return 1;
}

// Only 1 repairs; every other value just checks, including the negative one that leaves the kind
// out of a report's title.
int SoftRipeMode_Mend(int mode) { return mode == 1; }

// ---- reports ----

int SoftRipeReport_Open(const char* name, HANDLE* file, char* path) {
    *file = INVALID_HANDLE_VALUE;
    char report[SOFT_RIPE_PATH_SIZE];
    LinkUserName_Take(report, "Temp", name);  // a report name is a bare name
    // The path is handed over before the file is created, so the caller has it after a failure
    // too; a caller without need of it passes null.
    if (path != nullptr) snprintf(path, SOFT_RIPE_PATH_SIZE, "%s", report);
    int ok = report[0] != 0 && BaseFile_Create(report) && BaseFileOpen_READ_WRITE(report, file);
    FuncFail_Report(ok, "SoftRipeReport_Open");
    return ok;
}

int SoftRipeLine_Write(HANDLE file, const char* line) {
    // An empty line skips the text write and gets only its line end.
    int ok = (line[0] == 0 || BaseFileCurr_Write(file, line, (DWORD)strlen(line))) && FileCurrWrite_Enter(file);
    FuncFail_Report(ok, "SoftRipeLine_Write");
    return ok;
}

int SoftRipeTitle_Write(HANDLE file, const char* title, int mode) {
    char line[SOFT_RIPE_LINE_SIZE];
    const char* kind = mode < 0 ? "" : SoftRipeMode_Mend(mode) ? " ——检查加修补" : " ——只检查不修补";
    snprintf(line, sizeof line, "●%s%s", title, kind);
    int ok = SoftRipeLine_Write(file, line) && SoftRipeLine_Write(file, "");
    FuncFail_Report(ok, "SoftRipeTitle_Write");
    return ok;
}

int SoftRipeProblem_Write(HANDLE file, const char* line, const char* note, unsigned int* count) {
    char text[SOFT_RIPE_LINE_SIZE];
    // The count is raised even if the line then cannot be written. Line and note are cut together
    // at SOFT_RIPE_LINE_SIZE.
    snprintf(text, sizeof text, "%s%s", line, note);
    (*count)++;
    int ok = SoftRipeLine_Write(file, text);
    FuncFail_Report(ok, "SoftRipeProblem_Write");
    return ok;
}

int SoftRipeEnd_Write(HANDLE file, unsigned int count) {
    char line[64];
    snprintf(line, sizeof line, "nError=%u%s", count, count > 0 ? " ——有问题哦？" : "");
    int ok = SoftRipeLine_Write(file, "") && SoftRipeLine_Write(file, line) && SoftRipeLine_Write(file, "");
    FuncFail_Report(ok, "SoftRipeEnd_Write");
    return ok;
}

int SoftRipeRun_Sound(unsigned int count, DWORD elapsed) {
    // Problems are heard first, however long the run took.
    if (count > 0) return PlayBack_Voice("VubDing.wav");
    // A run of exactly 60000 ms counts as long.
    if (elapsed >= SOFT_RIPE_LONG_RUN) return TempPlayEnd_Music();
    return PlayBack_Voice("VubEnd.wav");
}
