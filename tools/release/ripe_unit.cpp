// The file-date unifier.
#include "tools/release/ripe_unit.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "tools/release/soft_ripe.h"

// Brings the files of an edition folder, its trial edition and its disc folders to one date and
// time, taken from the edition's own Qiv folder. The entry function fixes that target, opens the
// report and writes the heading, then a walk picks the folders and gives each existing one a
// section listing the files that differ. One problem counter is passed through all levels and also
// numbers the entries. A failed report write ends the walk early, but an opened report is still
// closed.
#define RIPE_UNIT_TITLE "软件出厂统一文件生成日期"
#define RIPE_UNIT_DISC_MOST 9
#define RIPE_UNIT_NAME_WIDTH 25
#define RIPE_UNIT_UNMENDED "  ——未能修补？"

// The target date ("YYYY.MM.DD") and time ("HH:MM:SS").
struct RipeUnitStamp {
    // Sized for the texts plus the closing zero: 10 + 1 and 8 + 1.
    char date[11], time[9];
};

// The sub-folders of an edition folder whose files are unified.
static const char* const kRipeUnitSubs[] = {"\\", "\\Qiv\\", "\\Qiv\\Module\\", "\\Qiv\\Sentence\\", "\\Qiv\\Temp\\",
                                            "\\Qiv\\User\\"};

// One file against the target; *mismatches counts over the whole run and
// *some within the folder.
static int RipeUnitFile_Test(HANDLE report, const std::string& path, const char* name, const RipeUnitStamp& target,
                             unsigned int* mismatches, int* some, int mode) {
    RipeUnitStamp stamp;
    // An unreadable time leaves both texts empty: a mismatch.
    FileGetLastDate_Time(path.c_str(), stamp.date, stamp.time);
    // Only the first five characters of the time count, so seconds are ignored: 10:30:05 matches
    // 10:30:58 but not 10:31:00.
    if (strcmp(stamp.date, target.date) == 0 && strncmp(stamp.time, target.time, 5) == 0) return 1;
    (*mismatches)++;
    *some = 1;
    const char* note = "";
    // A mended file stays counted, and its line shows the stamp read before the change.
    if (SoftRipeMode_Mend(mode))
        note = FileSetLastDate_Time(path.c_str(), target.date, target.time) ? SOFT_RIPE_MENDED : RIPE_UNIT_UNMENDED;
    char number[16];
    snprintf(number, sizeof number, "%3u. ", *mismatches);
    std::string line = std::string("  >>") + number + name;
    // The prefix takes 9 bytes for numbers up to 999, so a 10-byte name gets 6 spaces before the
    // date.
    if (line.size() < RIPE_UNIT_NAME_WIDTH) line.resize(RIPE_UNIT_NAME_WIDTH, ' ');
    line += std::string(stamp.date) + " " + stamp.time + note;
    return SoftRipeLine_Write(report, line.c_str());
}

// The section of one existing folder: its six sub-folders' files.
static int RipeUnitDir_Test(HANDLE report, const std::string& folder, const RipeUnitStamp& target,
                            unsigned int* mismatches, int mode) {
    int ok = SoftRipeLine_Write(report, ("【" + folder + "】").c_str());
    // Kept apart from the running count, which may already be above 0 from an earlier folder and
    // so cannot tell whether this one is uniform.
    int some = 0;
    for (const char* sub : kRipeUnitSubs) {
        // Each sub-folder text begins and ends with a backslash, so the folder must come without a
        // trailing one.
        std::string dir = folder + sub;
        HANDLE search = INVALID_HANDLE_VALUE;
        char name[SOFT_RIPE_PATH_SIZE];
        BaseFindFirst_File((dir + "*.*").c_str(), &search, name);
        int more = search != INVALID_HANDLE_VALUE;
        while (ok && more) {
            if (name[0] != 0) ok = RipeUnitFile_Test(report, dir + name, name, target, mismatches, &some, mode);
            more = BaseFindNext_File(search, name);
        }
        // Reached after a failed write as well, so the search handle is released on that path too.
        if (search != INVALID_HANDLE_VALUE) BaseFind_Close(search);
    }
    if (ok && !some) ok = SoftRipeLine_Write(report, "  （一样）");
    return ok && SoftRipeLine_Write(report, "");
}

// The folders of the run in order: the edition, its trial (a missing one
// said and counted), its discs.
static int RipeUnitDirs_Walk(HANDLE report, const std::string& folder, const RipeUnitStamp& target,
                             unsigned int* problems, int mode) {
    // A missing edition folder is passed over without an entry and the run goes on.
    int ok = !BaseDir_Exist(folder.c_str()) || RipeUnitDir_Test(report, folder, target, problems, mode);
    char trial[SOFT_RIPE_PATH_SIZE];
    if (ok && strstr(folder.c_str(), SOFT_RIPE_DOWN) != nullptr && SoftRipeTastPath_Take(folder.c_str(), trial) &&
        trial[0] != 0) {
        if (BaseDir_Exist(trial)) {
            ok = RipeUnitDir_Test(report, trial, target, problems, mode);
        } else {
            char line[SOFT_RIPE_LINE_SIZE];
            snprintf(line, sizeof line, "  >>没找到试用版(%s)？", trial);
            ok = SoftRipeProblem_Write(report, line, "", problems);
        }
    }
    for (int disc = 1; ok && disc <= RIPE_UNIT_DISC_MOST; disc++) {
        // A missing disc number is skipped rather than ending the loop, so CD1 and CD3 are both
        // handled when CD2 does not exist.
        std::string cd = folder + "\\CD" + std::to_string(disc);
        if (BaseDir_Exist(cd.c_str())) ok = RipeUnitDir_Test(report, cd, target, problems, mode);
    }
    return ok;
}

int SoftRipeUnitFile_Date(const char* folder, const char* reportName, unsigned int* problems, int mode) {
    *problems = 0;
    // A refused folder returns before any report is opened, with the count at 0.
    if (SoftRipeDebug_Refuse(folder, "[提示]统一文件生成日期", "路径 %s 就算了。")) return 0;
    std::string edition = folder;
    if (!edition.empty() && edition.back() == '\\') edition.pop_back();
    RipeUnitStamp target;
    // For a boxed edition the target comes from the Qiv folder on its first disc.
    std::string program = edition + (strstr(folder, SOFT_RIPE_BOXED) != nullptr ? "\\CD1\\Qiv" : "\\Qiv");
    int ok = !edition.empty() && FileDirGetDate_Time(program.c_str(), target.date, target.time);
    HANDLE report = INVALID_HANDLE_VALUE;
    char line[SOFT_RIPE_LINE_SIZE];
    snprintf(line, sizeof line, "·目标文件生成日期(Qiv)：%s %s", target.date, target.time);
    // The chain runs left to right and stops at the first failure, so nothing is written unless
    // the target was read and the report opened.
    ok = ok && SoftRipeReport_Open(reportName, &report, nullptr) && SoftRipeTitle_Write(report, RIPE_UNIT_TITLE, mode) &&
         SoftRipeLine_Write(report, "") && SoftRipeLine_Write(report, line) && SoftRipeLine_Write(report, "") &&
         RipeUnitDirs_Walk(report, edition, target, problems, mode);
    // Formatted after the walk because the count is final only then; without problems the line is
    // just "zError=0".
    snprintf(line, sizeof line, "zError=%u%s", *problems, *problems > 0 ? " ——有点问题哦？" : "");
    ok = ok && SoftRipeLine_Write(report, line) && SoftRipeLine_Write(report, "");
    // Depends on the handle and not on the result, so a run that failed midway still closes its
    // report.
    if (report != INVALID_HANDLE_VALUE) BaseFile_Close(report);
    FuncFail_Report(ok, "SoftRipeUnitFile_Date");
    // The result tells whether the report was completed; differing files show only in the count.
    return ok;
}
