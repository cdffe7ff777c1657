// The file completeness check.
#include "tools/release/ripe_full.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_conf.h"
#include "core/dogs_dev.h"
#include "core/file/file_text.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/trace.h"
#include "tools/release/ripe_book.h"
#include "tools/release/soft_ripe.h"

// Compares edition folders with the official folder and reports, or in repair mode replaces, what
// differs. SoftRipeFileFull_Test opens the report and sends a boxed path disc by disc, any other
// path as one edition with its possible trial, through a statistics line and SoftRipeSuit_Test.
// That function hands the readme and then the table's files one at a time to SoftRipeFile_Sync,
// and looks for developer settings last. The problem counts are added up on the way back, and the
// total closes the report.
#define RIPE_FULL_DISC_MOST 9
// The partner edition: its brand in the edition owner text and its readme.
#define RIPE_FULL_PARTNER "岚岫"
// The readme names must all contain "安装运行": SoftRipeFile_Sync recognizes them by it and ships them
// as "安装运行.txt". A variant without it would land under its own name.
#define RIPE_FULL_README_PARTNER "安装运行_岚岫.txt"
#define RIPE_FULL_README_BOXED "安装运行_盒装.txt"
#define RIPE_FULL_README "安装运行.txt"

// The fixed files after the readme: where each lies under the official
// folder and under the edition folder. The program is "Qiv", as the start
// looks for it.
struct RipeFullFile {
    const char* name;
    const char* from;  // below the official folder ("" = itself)
    const char* to;    // below the edition folder
};
// The order here is the order of the checks and so of the problem lines. An entry added here is
// demanded of every edition and disc that is checked.
static const RipeFullFile gRipeFullFiles[] = {
    {"Qiv", "", "\\Qiv"},
    {"XatYB.idx", "\\Module", "\\Qiv\\Module"},
    {"Qiv.cfg", "\\Module", "\\Qiv\\Module"},
    {"QivChord.wav", "\\Module", "\\Qiv\\Module"},
    {"QivDG.dat", "\\Module", "\\Qiv\\Module"},
    {"VubBody.wav", "\\Module", "\\Qiv\\Module"},
    {"VubCard.wav", "\\Module", "\\Qiv\\Module"},
    {"VubCChar.fon", "\\Module", "\\Qiv\\Module"},
    {"VubCD.dat", "\\Module", "\\Qiv\\Module"},
    {"VubDel.wav", "\\Module", "\\Qiv\\Module"},
    {"VubDing.wav", "\\Module", "\\Qiv\\Module"},
    {"VubEChar.fon", "\\Module", "\\Qiv\\Module"},
    {"VubEnd.wav", "\\Module", "\\Qiv\\Module"},
    {"VubHChar.fon", "\\Module", "\\Qiv\\Module"},
    {"VubType.wav", "\\Module", "\\Qiv\\Module"},
    {"VubVeCo.wav", "\\Module", "\\Qiv\\Module"},
    {"VubVeNo.wav", "\\Module", "\\Qiv\\Module"},
    {"VubVeOv.wav", "\\Module", "\\Qiv\\Module"},
    {"VubWind.wav", "\\Module", "\\Qiv\\Module"},
    {"QivUse00.dat", "\\User", "\\Qiv\\User"},
};

// The folders whose files the statistics count, below the folder.
static const char* const gRipeFullSizeDirs[] = {"", "\\Qiv", "\\Qiv\\Module", "\\Qiv\\Sentence", "\\Qiv\\Temp", "\\Qiv\\User"};

int SoftRipeFileSize_Take(const char* folder, int* files, DWORD* kilobytes) {
    *files = 0;
    *kilobytes = 0;
    // The search does not descend by itself, so a folder missing from this list is left out of the
    // statistics.
    for (const char* sub : gRipeFullSizeDirs) {
        std::string dir = std::string(folder) + sub;
        HANDLE search = INVALID_HANDLE_VALUE;
        char name[MAX_PATH];
        BaseFindFirst_File((dir + "\\*.*").c_str(), &search, name);
        int more = search != INVALID_HANDLE_VALUE;
        while (more) {
            DWORD size = 0;
            // Each size is rounded down before it is added: files of 1500 and 3000 bytes give 1 +
            // 2 = 3 kilobytes, although together they hold more than 4.
            if (name[0] != 0 && FileGet_Size((dir + "\\" + name).c_str(), &size)) {
                (*files)++;
                *kilobytes += size / 1024;
            }
            more = BaseFindNext_File(search, name);
        }
        if (search != INVALID_HANDLE_VALUE) BaseFind_Close(search);
    }
    FuncFail_Report(1, "SoftRipeFileSize_Take");
    return 1;
}

// The official readme variant an edition ships as "安装运行.txt".
static const char* RipeFullReadme_Take(const char* official, const char* edition) {
    // The variants apply only to the real official folder. A comparison with any other source
    // folder uses the plain name.
    if (!DataPathCase_Same(official, SOFT_RIPE_OFFICIAL)) return RIPE_FULL_README;
    // Tested before the partner's brand, so a boxed edition gets the boxed readme whoever the
    // owner is.
    if (strstr(edition, SOFT_RIPE_BOXED) != nullptr) return RIPE_FULL_README_BOXED;
    char owner[64];
    // An owner text that cannot be read leads to the plain readme.
    if (DogsSoftOwner_Take(owner) && strstr(owner, RIPE_FULL_PARTNER) != nullptr) return RIPE_FULL_README_PARTNER;
    return RIPE_FULL_README;
}

// Developer settings map developer drives in every mode: they never ship.
static int RipeFullDev_Test(HANDLE report, const char* edition, unsigned int* count, int mode) {
    std::string dev = std::string(edition) + "\\Qiv\\QivDev.ini";
    if (!BaseFile_Exist(dev.c_str())) return 1;
    char line[SOFT_RIPE_LINE_SIZE];
    snprintf(line, sizeof line, "  >>开发设置 %s 不应发行？", dev.c_str());
    // The deletion is tried in repair mode only. The file counts as a problem even when it was
    // removed; the note then tells that it is gone.
    int cleared = SoftRipeMode_Mend(mode) && BaseFile_Delete(dev.c_str());
    return SoftRipeProblem_Write(report, line, cleared ? SOFT_RIPE_CLEARED : "", count);
}

int SoftRipeSuit_Test(HANDLE report, const char* official, const char* edition, unsigned int* count, int mode) {
    *count = 0;
    // Refused before anything is compared, so repair mode cannot copy official files over the
    // debug folder.
    if (SoftRipeDebug_Refuse(edition, "[提示]一套文件检测", "路径 %s 就算了吧。")) return 0;
    int ok = BaseDir_Exist(official) && BaseDir_Exist(edition);
    if (ok) {
        // SoftRipeFile_Sync sets this to 0 or 1 on every call, so it needs no reset between files.
        unsigned int one = 0;
        SoftRipeFile_Sync(report, RipeFullReadme_Take(official, edition), official, edition, &one, mode);
        *count += one;
        for (const RipeFullFile& file : gRipeFullFiles) {
            // "XatYB.idx", for instance, is compared between "\Module" of the official folder and
            // "\Qiv\Module" of the edition.
            std::string from = std::string(official) + file.from, to = std::string(edition) + file.to;
            SoftRipeFile_Sync(report, file.name, from.c_str(), to.c_str(), &one, mode);
            *count += one;
        }
        // Adds to *count directly, on top of the files' sum.
        ok = RipeFullDev_Test(report, edition, count, mode);
    }
    FuncFail_Report(ok, "SoftRipeSuit_Test");
    return ok;
}

// The statistics line of an edition folder (form: its line with the folder,
// the count and the size text).
static int RipeFullSize_Write(HANDLE report, const char* form, const char* edition) {
    // The form must take a string, an int and a string in this order: folder, number of files,
    // size text.
    int files = 0;
    DWORD kilobytes = 0;
    char size[FILE_KILO_TEXT_SIZE], line[SOFT_RIPE_LINE_SIZE];
    SoftRipeFileSize_Take(edition, &files, &kilobytes);
    FileSizeKilo_Text(kilobytes, size);
    snprintf(line, sizeof line, form, edition, files, size);
    return SoftRipeLine_Write(report, line);
}

// Discs that do not exist are passed over without a line, so a box with CD1 to CD3 gets three
// sections.
static int RipeFullBox_Test(HANDLE report, const char* folder, unsigned int* count, int mode) {
    int ok = 1;
    for (int disc = 1; ok && disc <= RIPE_FULL_DISC_MOST; disc++) {
        std::string cd = std::string(folder) + "\\CD" + std::to_string(disc);
        if (!BaseDir_Exist(cd.c_str())) continue;
        unsigned int one = 0;
        ok = SoftRipeLine_Write(report, "") && RipeFullSize_Write(report, "【%s】    %d个文件，%s", cd.c_str());
        // The result is not needed: the disc exists, and its problems arrive through the count.
        if (ok) SoftRipeSuit_Test(report, SOFT_RIPE_OFFICIAL, cd.c_str(), &one, mode);
        *count += one;
    }
    return ok;
}

// The problems are first collected in a separate counter, because the "normal" line depends on
// this edition alone and not on what earlier ones added to *count.
static int RipeFullEdition_Test(HANDLE report, const char* edition, unsigned int* count, int mode) {
    unsigned int one = 0;
    int ok = RipeFullSize_Write(report, "【%s】——%d个文件，%s", edition);
    if (ok) SoftRipeSuit_Test(report, SOFT_RIPE_OFFICIAL, edition, &one, mode);
    *count += one;
    if (ok && one == 0) ok = SoftRipeLine_Write(report, "  （正常）");
    return ok && SoftRipeLine_Write(report, "");
}

// Both refusals below come before the report is opened, so they leave no new report behind.
int SoftRipeFileFull_Test(const char* folder, const char* reportName, unsigned int* count, int mode) {
    *count = 0;
    if (SoftRipeDebug_Refuse(folder, "[提示]文件完整性检测", "路径 %s 就算了。")) return 0;
    if (!BaseDir_Exist(folder)) return 0;
    TraceText_Show(200, 0, "软件出厂文件完整性检测……");
    HANDLE report = INVALID_HANDLE_VALUE;
    char path[SOFT_RIPE_PATH_SIZE];
    int ok = SoftRipeReport_Open(reportName, &report, path);
    ok = ok && SoftRipeTitle_Write(report, "软件出厂文件完整性检测", mode) && SoftRipeLine_Write(report, "");
    // The path's text alone decides between disc by disc and single edition.
    if (ok && strstr(folder, SOFT_RIPE_BOXED) != nullptr) {
        ok = RipeFullBox_Test(report, folder, count, mode);
    } else if (ok) {
        ok = RipeFullEdition_Test(report, folder, count, mode);
        char trial[SOFT_RIPE_PATH_SIZE];
        SoftRipeTastPath_Take(folder, trial);
        // Only a download edition is expected to have a trial beside it. A trial folder that is
        // named but absent counts as one problem.
        if (ok && strstr(folder, SOFT_RIPE_DOWN) != nullptr && trial[0] != 0) {
            if (BaseDir_Exist(trial)) {
                ok = RipeFullEdition_Test(report, trial, count, mode);
            } else {
                char line[SOFT_RIPE_LINE_SIZE];
                snprintf(line, sizeof line, "  >>没找到试用版(%s)？", trial);
                ok = SoftRipeProblem_Write(report, line, "", count);
            }
        }
    }
    ok = ok && SoftRipeEnd_Write(report, *count);
    if (report != INVALID_HANDLE_VALUE) BaseFile_Close(report);
    // Opened after the handle is closed, so that the text shown is complete.
    if (ok) DogsDevText_Open(path);
    FuncFail_Report(ok, "SoftRipeFileFull_Test");
    return ok;
}
