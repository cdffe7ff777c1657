// The library list check and the release file sync.
#include "tools/release/ripe_book.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/file/file_text.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/text.h"
#include "core/trace.h"
#include "tools/release/soft_ripe.h"

// Compares an edition's library list with the library files on disk, and brings a single shipped
// file in line with its official copy. The list check loads the names into memory, looks each one
// up in the place folders, then walks the same folders again for files the list lacks. Both public
// functions reset *count on entry and write into a report that the caller opened; they leave it
// open. The list check changes nothing on disk, while the sync copies a file in repair mode.
#define RIPE_BOOK_NAME_LEN 12    // JK: the library's file name, at byte 1 of a record
#define RIPE_BOOK_DISC_MOST 9    // discs CD1 to CD9 of a boxed edition
#define RIPE_BOOK_README "安装运行"  // every readme variant ships as "安装运行.txt"

// The boxed edition's folder before "\CD1" (empty when the path holds none).
static std::string RipeBookBox_Take(const char* folder) {
    // The cut falls before the backslash, so "E:\Box\CD1" gives "E:\Box" and the disc folders can
    // be built by appending "\CD2" and so on.
    const char* cd1 = strstr(folder, "\\CD1");
    return cd1 == nullptr ? std::string() : std::string(folder, (size_t)(cd1 - folder));
}

// The Sentence folder of place 0 (unless the edition is boxed) and of discs
// 1 to 9 (only on a disc path); empty where a place does not apply.
static std::string RipeBookPlace_Dir(const char* folder, int place) {
    // Place 0 is the folder itself. "E:\Ed" gives "E:\Ed\Qiv\Sentence"; a debug folder has no
    // "Qiv" level and gives "\Sentence" directly below it.
    if (place == 0) {
        if (strstr(folder, SOFT_RIPE_BOXED) != nullptr) return "";
        return std::string(folder) + (SoftRipeDebug_Within(folder) ? "\\Sentence" : "\\Qiv\\Sentence");
    }
    // For the folder "E:\Box\CD1", place 3 gives "E:\Box\CD3\Qiv\Sentence". The path is built
    // without checking that the disc exists; the callers find nothing there if it does not.
    std::string box = RipeBookBox_Take(folder);
    if (box.empty()) return "";
    return box + "\\CD" + std::to_string(place) + "\\Qiv\\Sentence";
}

// One hit at any place is enough, so a library that lies on several discs still counts as found
// once.
static int RipeBookName_Found(const char* folder, const char* name) {
    for (int place = 0; place <= RIPE_BOOK_DISC_MOST; place++) {
        std::string sentence = RipeBookPlace_Dir(folder, place);
        if (!sentence.empty() && BaseFile_Exist((sentence + "\\" + name).c_str())) return 1;
    }
    return 0;
}

// Uses the same comparison as the current library's match in SoftRipeBook_Test, so both agree on
// what counts as the same name.
static int RipeBookName_Listed(const std::vector<std::string>& names, const char* name) {
    for (const std::string& listed : names)
        if (DataPathCase_Same(listed.c_str(), name)) return 1;
    return 0;
}

// The JK names of the list, trailing blanks cut, in their order; opened
// tells a list that could not be opened from one that is no table.
static int RipeBookList_Read(const char* list, std::vector<std::string>* names, int* opened) {
    // Emptied here and again after a failure, so the caller gets either the whole list or no names
    // at all.
    names->clear();
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD records = 0, length = 0, start = 0;
    *opened = BaseFileOpen_READ(list, &file);
    int ok = *opened && Data_Stru(file, 0, &records, &length, &start);
    for (DWORD i = 0; ok && i < records; i++) {
        char name[RIPE_BOOK_NAME_LEN + 1];
        // The added 1 steps over the record's first byte. With records of 50 bytes, the name of
        // record 2 is read from start + 101.
        ok = BaseFile_Read(file, start + i * length + 1, name, RIPE_BOOK_NAME_LEN);
        if (ok) names->push_back(TextTailBlank_Cut(name));
    }
    if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    if (!ok) names->clear();
    return ok;
}

// Libraries present at a place but not listed: shown, not counted.
static int RipeBookSurplus_Show(HANDLE report, const char* folder, const std::vector<std::string>& names,
                                int* number) {
    int ok = 1;
    for (int place = 0; place <= RIPE_BOOK_DISC_MOST; place++) {
        std::string sentence = RipeBookPlace_Dir(folder, place);
        // An empty path means the place does not apply. Without this skip the search pattern would
        // become "\*.vub", the root of the current drive.
        if (sentence.empty()) continue;
        HANDLE search = INVALID_HANDLE_VALUE;
        char name[MAX_PATH];
        BaseFindFirst_File((sentence + "\\*.vub").c_str(), &search, name);
        int more = search != INVALID_HANDLE_VALUE;
        while (ok && more) {
            if (name[0] != 0 && !RipeBookName_Listed(names, name)) {
                char line[SOFT_RIPE_LINE_SIZE];
                (*number)++;
                // The running number goes on across the places, so the surplus lines are numbered
                // through from the first folder to the last disc.
                if (place == 0)
                    snprintf(line, sizeof line, "%4d. \\Sentence\\%s >>其他多余句库？", *number, name);
                else
                    snprintf(line, sizeof line, "%4d. \\CD%d\\%s >>其他多余句库？", *number, place, name);
                ok = SoftRipeLine_Write(report, line);
            }
            more = BaseFindNext_File(search, name);
        }
        if (search != INVALID_HANDLE_VALUE) BaseFind_Close(search);
    }
    return ok;
}

int SoftRipeBook_Test(HANDLE report, const char* folder, const char* currGnaw, unsigned int* count) {
    *count = 0;
    // In a trial edition the heading, the closing blank line and the line of a current library
    // that was found are left out. Missing libraries are still written.
    int quiet = strstr(folder, SOFT_RIPE_TRIAL) != nullptr;
    std::string list = std::string(folder) + (SoftRipeDebug_Within(folder) ? "\\Temp\\VubBook.dat" : "\\Qiv\\Temp\\VubBook.dat");
    int ok = quiet || SoftRipeLine_Write(report, "【句库清单库】(VubBook.dat)");
    char line[SOFT_RIPE_LINE_SIZE];
    // A missing list counts as one problem and ends the check with success, because the report
    // already says what is wrong.
    if (ok && !BaseFile_Exist(list.c_str())) {
        snprintf(line, sizeof line, "  >>句库清单库 %s 没找到？", list.c_str());
        ok = SoftRipeProblem_Write(report, line, "", count) && SoftRipeLine_Write(report, "");
        FuncFail_Report(ok, "SoftRipeBook_Test");
        return ok;
    }
    std::vector<std::string> names;
    int opened = 0;
    // Only a list that was opened but not read ends here with a problem line. One that could not
    // be opened passes on to the next step, which turns it into a return of 0 without a count.
    if (ok && !RipeBookList_Read(list.c_str(), &names, &opened) && opened) {
        // A damaged list is a problem of the edition, said in quiet mode too.
        snprintf(line, sizeof line, "  >>句库列表 %s 读不出？", list.c_str());
        ok = SoftRipeProblem_Write(report, line, "", count) && SoftRipeLine_Write(report, "");
        FuncFail_Report(ok, "SoftRipeBook_Test");
        return ok;
    }
    ok = ok && opened;
    int currListed = 0;
    for (size_t i = 0; ok && i < names.size(); i++) {
        int found = RipeBookName_Found(folder, names[i].c_str());
        // An empty currGnaw matches no entry, so it ends as "not found" after the loop.
        int curr = currGnaw[0] != 0 && DataPathCase_Same(names[i].c_str(), currGnaw);
        // The length n is kept because the note about the current library is appended at that
        // position.
        int n = snprintf(line, sizeof line, "%4ld. %s%s", (long)(i + 1), names[i].c_str(),
                         found ? "   ——找到！" : "   ——没找到？");
        // The two counts are independent: a third entry that is both missing and the current
        // library adds 2.
        if (!found) (*count)++;
        if (curr) {
            snprintf(line + n, sizeof line - n, "——是[当前选中句库]%s", i == 0 ? "——是第一个！" : "——不是第一个？");
            if (i != 0) (*count)++;
            currListed = 1;
        }
        if (!found || (curr && !quiet)) ok = SoftRipeLine_Write(report, line);
    }
    if (ok && !currListed) ok = SoftRipeProblem_Write(report, "  >>[当前选中句库]——没找着？", "", count);
    int number = 0;
    ok = ok && RipeBookSurplus_Show(report, folder, names, &number);
    // Surplus libraries are numbered in their own variable, so they alone do not bring up this
    // advice.
    if (ok && *count > 0) ok = SoftRipeLine_Write(report, "  >>启动软件->选定课程->刷新->选第一个句库->确定");
    if (ok && !quiet) ok = SoftRipeLine_Write(report, "");
    FuncFail_Report(ok, "SoftRipeBook_Test");
    return ok;
}

// The destination differs from the official copy: the reason's line form,
// or nullptr when it agrees.
static const char* RipeSync_Wrong(const char* name, const std::string& source, const std::string& target) {
    // The returned text is a printf form. The caller fills it with the file name, so each form
    // here must hold exactly one %s.
    if (!BaseFile_Exist(target.c_str())) return "  >>新文件 %s 没找到？";
    // Equal size is enough for this file, so differing contents of the same length are accepted
    // and not overwritten in repair mode.
    if (DataPathCase_Same(name, "QivUse00.dat")) {
        DWORD sourceSize = 0, targetSize = 0;
        FileGet_Size(source.c_str(), &sourceSize);
        FileGet_Size(target.c_str(), &targetSize);
        return sourceSize != targetSize ? "  >>新文件 %s 与正宗原版大小不一致？" : nullptr;
    }
    return FilePair_Comp(source.c_str(), target.c_str()) != 0 ? "  >>新文件 %s 与正宗原版不一致？" : nullptr;
}

int SoftRipeFile_Sync(HANDLE report, const char* name, const char* source, const char* destination,
                      unsigned int* count, int mode) {
    *count = 0;
    std::string from = std::string(source) + "\\" + name;
    char line[SOFT_RIPE_LINE_SIZE];
    int ok = 1;
    // Without an official copy there is nothing to compare with or copy from, so the destination
    // is not looked at.
    if (!BaseFile_Exist(from.c_str())) {
        snprintf(line, sizeof line, "  >>正宗原版文件 %s 没找到？", from.c_str());
        ok = SoftRipeProblem_Write(report, line, "", count);
        FuncFail_Report(ok, "SoftRipeFile_Sync");
        return 1;
    }
    // Any name containing the readme's stem changes on arrival: "安装运行_盒装.txt" is compared with,
    // and copied to, "安装运行.txt".
    std::string to = std::string(destination) + "\\" + (strstr(name, RIPE_BOOK_README) != nullptr ? RIPE_BOOK_README ".txt" : name);
    int disc = 0;
    SoftRipeDisc_Take(destination, &disc);
    TraceText_Show(250 + 20 * disc, disc, (to + "  ").c_str());
    const char* wrong = RipeSync_Wrong(name, from, to);
    if (wrong != nullptr) {
        snprintf(line, sizeof line, wrong, name);
        const char* note = "";
        // The note stays empty in check mode and after a failed copy, so the report claims a copy
        // only when one was made.
        if (SoftRipeMode_Mend(mode)) {
            char copying[SOFT_RIPE_LINE_SIZE];
            snprintf(copying, sizeof copying, "正拷贝 %s ，稍候……", name);
            TraceText_Show(270 + 20 * disc, disc, copying);
            ok = BaseFile_Copy(from.c_str(), to.c_str());
            if (ok) note = SOFT_RIPE_COPIED;
        }
        // The write stands before "&& ok" so that the problem is reported and counted even if the
        // copy failed.
        ok = SoftRipeProblem_Write(report, line, note, count) && ok;
    }
    FuncFail_Report(ok, "SoftRipeFile_Sync");
    // A failure goes to FuncFail_Report only. Callers learn of a wrong file through *count, not
    // through the return value.
    return 1;
}
