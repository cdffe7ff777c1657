// Download editions and the course overview.
#include "tools/release/soft_down.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "core/text.h"
#include "core/trace.h"
#include "library/gnaw_para.h"
#include "tools/release/gnaw_star.h"
#include "tools/release/soft_ripe.h"

// Finds the download edition of a volume by wildcard searches and lists all of them in one text
// table. The search goes through the roots in order, from the volume folder to the edition folder
// to a library file, and succeeds only when all three exist. The overview walks the volume
// numbers, adds up the libraries of each edition found and writes one line for it. A volume
// without an edition is simply passed over, while a failed write ends the walk.
#define SOFT_DOWN_EDITION_LEN 8  // "Qiv", the volume and two characters
#define SOFT_DOWN_TITLE_LEN 20
#define SOFT_DOWN_LONG_SIZE (SOFT_RIPE_PATH_SIZE * 3)  // a path and the parts put after it; too long finds nothing
#define SOFT_DOWN_OVERVIEW "F:\\官方软件\\Lexamo一览表.txt"

// Download roots, searched in this order.
static const char* const kSoftDownRoots[] = {"I:\\官方软件\\下载版", "F:\\官方软件\\下载版"};

// The first entry of a search that has a name (folder 1: folders, else
// files); 0 with an empty name when there is none.
static int SoftDownFirst_Take(const char* pattern, int folder, int length, char* name) {
    HANDLE search = INVALID_HANDLE_VALUE;
    name[0] = 0;
    if (folder) BaseFindFirst_Dir(pattern, &search, name);
    else BaseFindFirst_File(pattern, &search, name);
    if (search == INVALID_HANDLE_VALUE) return 0;
    // The search can yield an entry with an empty name, which is passed over, as is a name of the
    // wrong length. With length 8, "Qiv0071" is skipped and "Qiv007ab" is taken; length 0 accepts
    // any name.
    while (name[0] == 0 || (length > 0 && (int)strlen(name) != length)) {
        // The rejected name is cleared first, so it cannot be taken for a result when the search
        // has run out.
        name[0] = 0;
        if (!(folder ? BaseFindNext_Dir(search, name) : BaseFindNext_File(search, name))) break;
    }
    // Leaving the loop by the break skips its own length test, so the test is made once more.
    if (length > 0 && (int)strlen(name) != length) name[0] = 0;
    BaseFind_Close(search);
    return name[0] != 0;
}

// The edition folder of the volume under one root.
static int SoftDownRoot_Take(const char* root, int volume, char* folder) {
    char number[8], name[SOFT_RIPE_PATH_SIZE], library[SOFT_RIPE_PATH_SIZE];
    // Volume 7 becomes "007": the search is for "007_*" under the root, then for "Qiv007*" of
    // exactly eight characters inside it.
    snprintf(number, sizeof number, "%03d", volume % 1000);
    std::string pattern = std::string(root) + "\\" + number + "_*";
    if (!SoftDownFirst_Take(pattern.c_str(), 1, 0, name)) return 0;
    std::string volumeFolder = std::string(root) + "\\" + name;
    pattern = volumeFolder + "\\Qiv" + number + "*";
    if (!SoftDownFirst_Take(pattern.c_str(), 1, SOFT_DOWN_EDITION_LEN, name)) return 0;
    std::string found = volumeFolder + "\\" + name;
    // A path too long for the program's buffers has no edition.
    pattern = found + "\\Qiv\\Sentence\\*.vub";
    // pattern is longer than found, so once it is known to fit SOFT_RIPE_PATH_SIZE the copy of
    // found into the caller's buffer fits as well.
    if (pattern.size() >= SOFT_RIPE_PATH_SIZE || !SoftDownFirst_Take(pattern.c_str(), 0, 0, library)) return 0;
    strcpy(folder, found.c_str());
    return 1;
}

int SoftRipeDownPath_Take(int volume, char* folder) {
    folder[0] = 0;
    // The folder names have three digits, and 1000 would turn into "000" further down, so other
    // volumes are turned away here.
    if (volume < 1 || volume > 999) return 0;
    // The first root with a complete edition wins; a volume present under both is taken from drive
    // I:.
    for (const char* root : kSoftDownRoots)
        if (SoftDownRoot_Take(root, volume, folder)) return 1;
    return 0;
}

// ---- the course overview ----

// Volumes that never appear in the overview.
static int SoftDownLeftOut_Test(int volume) {
    // Both ranges include their ends: 504 is left out, 505 is listed.
    return (volume >= 501 && volume <= 504) || (volume >= 523 && volume <= 527);
}

// The sums of a volume's download edition.
struct SoftDownSum {
    char title[128];
    char shortName[8];
    // lessons is what the first library states, libraries is the number of files found; the
    // overview line compares the two.
    int lessons, libraries;
    long words, ms;
};

// Reads the first library's texts and adds every library's words and audio.
static int SoftDownSum_Take(const char* folder, SoftDownSum* sum) {
    // The zeroed count of libraries also marks the first library, from which the texts are taken.
    memset(sum, 0, sizeof *sum);
    char pattern[SOFT_DOWN_LONG_SIZE], name[SOFT_RIPE_PATH_SIZE], path[SOFT_DOWN_LONG_SIZE];
    snprintf(pattern, sizeof pattern, "%s\\Qiv\\Sentence\\*.vub", folder);
    HANDLE search = INVALID_HANDLE_VALUE;
    BaseFindFirst_File(pattern, &search, name);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int more = 1;
    while (more) {
        snprintf(path, sizeof path, "%s\\Qiv\\Sentence\\%s", folder, name);
        if (name[0] != 0 && BaseFile_Exist(path)) {
            if (sum->libraries == 0) {
                GnawGwjmBasePara_Read(path, "分类", sum->title);
                GnawGwjmBaseJane_Read(path, sum->shortName);
                GnawGwjmBaseJall_Read(path, &sum->lessons);
            }
            // Both values start at 0 for every library, so a read that sets nothing adds nothing
            // instead of repeating the previous library.
            int words = 0;
            long ms = 0;
            GnawGwjmBaseSize_Read(path, &words);
            GnawGwjmBaseLong_Read(path, &ms);
            sum->words += words;
            sum->ms += ms;
            sum->libraries++;
        }
        name[0] = 0;
        more = BaseFindNext_File(search, name);
    }
    BaseFind_Close(search);
    return sum->libraries > 0;
}

// The overview line of a listed volume.
static int SoftDownLine_Write(HANDLE file, int listed, int volume, SoftDownSum* sum) {
    // Fewer libraries than stated lessons, say 38 of 40, marks the title as incomplete. The mark
    // is added before the padding so that the columns stay aligned.
    if (sum->libraries < sum->lessons) strcat(sum->title, " ??");
    TextBlankTo_Len(sum->title, SOFT_DOWN_TITLE_LEN);
    char sizeStar[GNAW_STAR_SIZE], speedStar[GNAW_STAR_SIZE], line[SOFT_RIPE_LINE_SIZE];
    // Words per minute: 1500 words in 600000 ms give 150. The product needs 64 bits, because a
    // Windows long would overflow from 35792 words on. Without audio the speed is 0 and there is
    // no division by zero.
    long speed = sum->ms > 0 ? (long)((long long)sum->words * 60000 / sum->ms) : 0;
    GnawStarSize_Take(sum->words, sizeStar);
    GnawStarSpeed_Take(speed, speedStar);
    // 125500 ms become 125 whole seconds and are shown as 2'05".
    long seconds = sum->ms / 1000;
    snprintf(line, sizeof line, "%3d. %03d辑  %s  %5ld %s %4ld'%02ld\"  %3ld %s  %s", listed, volume, sum->title,
             sum->words, sizeStar, seconds / 60, seconds % 60, speed, speedStar, sum->shortName);
    return SoftRipeLine_Write(file, line);
}

int GnawOpusList_Text() {
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Create(SOFT_DOWN_OVERVIEW) && BaseFileOpen_READ_WRITE(SOFT_DOWN_OVERVIEW, &file);
    ok = ok && SoftRipeLine_Write(file, "●Orvanta课程一览表") && SoftRipeLine_Write(file, "");
    TraceText_Show(200, 0, "●Orvanta课程一览表");
    char ruler[83];
    memset(ruler, '-', 82);
    ruler[82] = 0;
    ok = ok &&
         SoftRipeLine_Write(file, "      辑数  书名                   词数               音长  语速             简称") &&
         SoftRipeLine_Write(file, ruler);
    // listed numbers the lines without gaps, so it falls behind the volume number as soon as a
    // volume is skipped.
    int listed = 0;
    for (int volume = 1; ok && volume <= 999; volume++) {
        char folder[SOFT_RIPE_PATH_SIZE];
        SoftDownSum sum;
        // The order matters: folder is filled only when the second test succeeds, and the third
        // reads it.
        if (SoftDownLeftOut_Test(volume) || !SoftRipeDownPath_Take(volume, folder) || !SoftDownSum_Take(folder, &sum))
            continue;
        listed++;
        TraceText_Show(230, volume, "nOpus");
        ok = SoftDownLine_Write(file, listed, volume, &sum);
    }
    ok = ok && SoftRipeLine_Write(file, "");
    // The file is closed before it is opened for viewing.
    if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    if (ok) DogsDevText_Open(SOFT_DOWN_OVERVIEW);
    FuncFail_Report(ok, "GnawOpusList_Text");
    return ok;
}
