// The course catalogue of the release tools: the 135 catalogued volumes,
// each with the rule that names its lesson libraries and the texts the
// stamping tool writes into them. The demo course (volume 101) is the
// program's own (library/gnaw_opus.h) and has no row here.
#pragma once

#define GNAW_GUST_NAME_SIZE 16  // a lesson file name and its zero byte

// How a volume names the library of lesson n.
enum GnawGustRule {
    GNAW_GUST_TWO,    // prefix, n as "%02d"
    GNAW_GUST_THREE,  // prefix, n as "%03d"
    GNAW_GUST_ONE,    // prefix, n as "%1d"
    GNAW_GUST_LIST,   // the n-th name of a fixed list
    GNAW_GUST_LESS,   // prefix, n - 1 as "%02d"
    GNAW_GUST_SPLIT,  // lessons 1 to 15: prefix, n; then prefixB, n - 15 ("%02d")
};

// One catalogued volume. Empty texts are "" (the stamping tool writes them
// as one blank); voice names are given only for volumes 505 to 508.
struct GnawOpusInfo {
    int volume;
    char kind;  // 'S', 'N' or 'X'
    GnawGustRule rule;
    const char* prefix;
    const char* prefixB;
    const char* const* list;  // GNAW_GUST_LIST; its length is lessons
    const char* category;     // "分类"
    const char* reader1;      // "正音朗读"; "" where readers1 lists it by lesson
    const char* const* readers1;  // volumes 1 and 2: the reader of voice 1 of lesson n, trailing blanks kept
    const char* reader2;      // "附音朗读"
    const char* reader3;      // "译音朗读"
    const char* wordReader;   // "单词朗读"
    const char* voice1Name;   // "正音名", 4 bytes or ""
    const char* voice2Name;   // "附音名"
    const char* publisher;    // "出版社"
    const char* rights;       // "授权"
    const char* chiefEditor;  // "主编"
    const char* editor;       // "编辑"
    const char* translator;   // "翻译"
    const char* producer;     // "编辑制作"
    const char* shortName;    // "简称", two GBK characters
    int lessons;              // "总句库数"; for a reader list, its length
};

// The catalogue entry of a volume; nullptr for a volume not catalogued.
const GnawOpusInfo* GnawOpusInfo_Find(int volume);
// The lesson's library file name (name: GNAW_GUST_NAME_SIZE bytes); 0 with
// an empty name for a volume not catalogued or a lesson its rule does not
// name. Does not report.
int GnawOpusGustFile_Take(int volume, int lesson, char* name);
