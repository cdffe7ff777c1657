// Edition copies compared with the download edition.
#include "tools/release/ripe_same.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/trace.h"
#include "library/gnaw_sing.h"
#include "tools/release/soft_down.h"
#include "tools/release/soft_ripe.h"

// Compares the sentence libraries of a trial or gift folder with the download edition's files and
// writes each difference to a report the caller has already opened. Two entry functions walk the
// .vub names of one folder and hand each name to a per-library comparison. The trial walk derives
// the trial folder from the download folder, whereas the gift side finds the download folder
// through the volume number read from each gift library. Every per-library call resets its own
// count, so the walks pass a local counter and add it to the total.
#define RIPE_SAME_COPIED "  ——已拷贝。"
#define RIPE_SAME_GIFT "Qiv_赠品"

// Each library name the search "<folder>\Qiv\Sentence\*.vub" gives.
template <typename Each>
static void RipeSameLibrary_Walk(const char* folder, Each each) {
    std::string pattern = std::string(folder) + "\\Qiv\\Sentence\\*.vub";
    char name[SOFT_RIPE_PATH_SIZE];
    HANDLE search = INVALID_HANDLE_VALUE;
    BaseFindFirst_File(pattern.c_str(), &search, name);
    if (search == INVALID_HANDLE_VALUE) return;
    int more = 1;
    while (more) {
        // An empty name is skipped, and clearing the buffer before the next search step keeps the
        // previous name from being handled twice if that step fills in nothing.
        if (name[0] != 0) each(name);
        name[0] = 0;
        more = BaseFindNext_File(search, name);
    }
    BaseFind_Close(search);
}

// An entry and its empty line, counted.
static int RipeSameEntry_Write(HANDLE report, const std::string& entry, unsigned int* problems) {
    (*problems)++;
    // The count has already gone up, so a failed write still leaves the problem counted.
    return SoftRipeLine_Write(report, entry.c_str()) && SoftRipeLine_Write(report, "");
}

int SoftRipeOneGnaw_Comp(HANDLE report, const char* copy, const char* reference, unsigned int* problems, int mode) {
    *problems = 0;
    int ok = BaseFile_Exist(copy);
    std::string entry;
    if (ok && BaseFile_Exist(reference)) {
        int code = 0;
        FilePairStamp_Comp(copy, reference, &code);
        if (code != 0) {
            TraceText_Show(250, code, copy);
            char text[80];
            snprintf(text, sizeof text, "  >>试用版的句库跟下载版不一致(%d)？", code);
            entry = text;
            if (SoftRipeMode_Mend(mode)) {
                TraceText_Show(270, 0, "正拷贝，稍候……");
                // The copied note is added only when the copy succeeds; the entry is written and
                // counted either way, so a mended library still counts as 1.
                if (BaseFile_Copy(reference, copy)) entry += RIPE_SAME_COPIED;
            }
        }
    } else if (ok) {
        entry = std::string("  >>原句库") + reference + "没找到？";
    }
    // An empty entry means the stamps agree, and then the result stays 1 with nothing written.
    if (ok && !entry.empty()) ok = RipeSameEntry_Write(report, entry, problems);
    FuncFail_Report(ok, "SoftRipeOneGnaw_Comp");
    return ok;
}

int SoftRipeTastGnaw_Same(HANDLE report, const char* folder, unsigned int* problems, int mode) {
    *problems = 0;
    char trial[SOFT_RIPE_PATH_SIZE];
    if (strstr(folder, SOFT_RIPE_DOWN) != nullptr && SoftRipeTastPath_Take(folder, trial) && trial[0] != 0)
        RipeSameLibrary_Walk(trial, [&](const char* name) {
            std::string copy = std::string(trial) + "\\Qiv\\Sentence\\" + name;
            // Names come from the trial folder, so it is the reference that may turn out to be
            // missing here.
            std::string reference = std::string(folder) + "\\Qiv\\Sentence\\" + name;
            unsigned int one = 0;
            // The result is ignored so that one failing library does not end the walk.
            SoftRipeOneGnaw_Comp(report, copy.c_str(), reference.c_str(), &one, mode);
            *problems += one;
        });
    FuncFail_Report(1, "SoftRipeTastGnaw_Same");
    return 1;
}

// The entry texts of a gift file compared with the download edition's, by
// comparison code 1 to 4.
struct RipeSameTexts {
    // Indexed by code - 1, so the order is fixed: gift missing, download missing, sizes differ,
    // dates differ.
    const char* byCode[4];
};
static const RipeSameTexts kRipeSameLibrary = {{"  >>赠品的句库没找到？", "  >>下载版的句库没找到？",
                                                "  >>赠品的句库跟下载版文件大小不等？",
                                                "  >>赠品的句库跟下载版文件日期不一致？"}};
static const RipeSameTexts kRipeSameInfo = {{"  >>赠品的句库信息没找到？", "  >>下载版的句库信息没找到？",
                                             "  >>赠品的句库信息跟下载版文件大小不等？",
                                             "  >>赠品的句库信息跟下载版文件日期不一致？"}};

// One gift file against the download edition's: the paths concerned, the
// entry, and in repair mode the copy. 1 when nothing failed.
static int RipeSamePair_Comp(HANDLE report, const std::string& gift, const std::string& down,
                             const RipeSameTexts& texts, unsigned int* problems, int mode) {
    int code = 0;
    FilePairStamp_Comp(gift.c_str(), down.c_str(), &code);
    // Code 0 means no difference; the range test also keeps the index into the four texts valid.
    if (code < 1 || code > 4) return 1;
    int ok = 1;
    // Only paths that exist are listed: code 1 writes the download path alone, code 2 the gift
    // path alone, codes 3 and 4 both.
    if (code != 2) ok = SoftRipeLine_Write(report, gift.c_str());
    if (code != 1) ok = ok && SoftRipeLine_Write(report, down.c_str());
    std::string entry = texts.byCode[code - 1];
    // The copy takes its source first, the reverse of the comparison's argument order. It is also
    // tried for code 1, where it creates the missing gift file.
    if (SoftRipeMode_Mend(mode) && BaseFile_Copy(down.c_str(), gift.c_str())) entry += RIPE_SAME_COPIED;
    return ok && RipeSameEntry_Write(report, entry, problems);
}

int SoftRipeOneGift_Comp(HANDLE report, const char* folder, const char* name, unsigned int* problems, int mode) {
    *problems = 0;
    std::string gift = std::string(folder) + "\\Qiv\\Sentence\\" + name;
    int volume = 0;
    int ok = BaseFile_Exist(gift.c_str());
    if (ok) TraceText_Show(250, 0, gift.c_str());
    ok = ok && GnawSingOpus_Read(gift.c_str(), &volume);
    char down[SOFT_RIPE_PATH_SIZE];
    // A volume without a download folder is one counted entry, and the function still returns 1 if
    // that entry was written.
    if (ok && !SoftRipeDownPath_Take(volume, down)) {
        ok = RipeSameEntry_Write(report, "  >>句库" + gift + "没找着其下载版？", problems);
    } else if (ok) {
        char info[32];
        // Volume 7 gives "Q007信息.txt".
        snprintf(info, sizeof info, "Q%03d信息.txt", volume);
        // A difference does not stop the second comparison, since the pair function returns 0 only
        // on a failed write; both pairs can therefore add to the count, up to 2.
        ok = RipeSamePair_Comp(report, gift, std::string(down) + "\\Qiv\\Sentence\\" + name, kRipeSameLibrary,
                               problems, mode) &&
             RipeSamePair_Comp(report, std::string(folder) + "\\课程信息\\" + info, std::string(down) + "\\" + info,
                               kRipeSameInfo, problems, mode);
    }
    FuncFail_Report(ok, "SoftRipeOneGift_Comp");
    return ok;
}

int SoftRipeGiftGnaw_Same(HANDLE report, const char* folder, unsigned int* problems, int mode) {
    *problems = 0;
    if (strstr(folder, RIPE_SAME_GIFT) != nullptr)
        RipeSameLibrary_Walk(folder, [&](const char* name) {
            unsigned int some = 0;
            SoftRipeOneGift_Comp(report, folder, name, &some, mode);
            *problems += some;
        });
    FuncFail_Report(1, "SoftRipeGiftGnaw_Same");
    return 1;
}
