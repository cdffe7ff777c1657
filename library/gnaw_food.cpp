// The library list: agreement with the library folder, rebuilding, adding
// one library at its sorted place, look-ups and the developer dump.
#include "library/gnaw_food.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_work.h"

// The new list of a rebuild: not a working table's name, so that it keeps
// the stored table's version byte.
#define GNAW_FOOD_NEW_NAME "VubBook.new"
#define GNAW_FOOD_CODE_LEN 6  // ZP and XM together
// Records moved by one read and write when the list makes room.
#define GNAW_FOOD_RUN 100

// Where a field's content comes from.
enum {
    GNAW_FOOD_OWN,    // written by the list itself (name, code, count, reserve)
    GNAW_FOOD_TEXT,   // a text parameter
    GNAW_FOOD_MODE,   // "模式" through its reader
    GNAW_FOOD_SIZE,   // "篇幅", "%5d"
    GNAW_FOOD_LONG,   // "语音长度", "%8ld"
    GNAW_FOOD_SPEED,  // "平均语速", "%3d"
};

struct GnawFoodField {
    const char* declaration;
    int source;
    const char* key;
};

static const GnawFoodField kGnawFoodFields[] = {
    {"JK       C  12", GNAW_FOOD_OWN, nullptr},        {"ZP       C   3", GNAW_FOOD_OWN, nullptr},
    {"XM       C   3", GNAW_FOOD_OWN, nullptr},        {"JS       N   4", GNAW_FOOD_OWN, nullptr},
    {"YWT      C 100", GNAW_FOOD_TEXT, "英文标题"},    {"ZWT      C 100", GNAW_FOOD_TEXT, "中文标题"},
    {"FL       C  30", GNAW_FOOD_TEXT, "分类"},        {"MS       C   4", GNAW_FOOD_MODE, nullptr},
    {"PF       N   5", GNAW_FOOD_SIZE, nullptr},       {"ZYM      C   4", GNAW_FOOD_TEXT, "正音名"},
    {"FYM      C   4", GNAW_FOOD_TEXT, "附音名"},      {"YC       N   8", GNAW_FOOD_LONG, nullptr},
    {"YS       N   3", GNAW_FOOD_SPEED, nullptr},      {"ZYD      C  30", GNAW_FOOD_TEXT, "正音朗读"},
    {"FYD      C  30", GNAW_FOOD_TEXT, "附音朗读"},    {"YYD      C  30", GNAW_FOOD_TEXT, "译音朗读"},
    {"DCD      C  30", GNAW_FOOD_TEXT, "单词朗读"},    {"CBS      C  30", GNAW_FOOD_TEXT, "出版社"},
    {"SQ       C  20", GNAW_FOOD_TEXT, "授权"},        {"ZB       C  30", GNAW_FOOD_TEXT, "主编"},
    {"BJ       C  30", GNAW_FOOD_TEXT, "编辑"},        {"FY       C  30", GNAW_FOOD_TEXT, "翻译"},
    {"ZZ       C  30", GNAW_FOOD_TEXT, "编辑制作"},    {"BY       C  10", GNAW_FOOD_OWN, nullptr},
};
#define GNAW_FOOD_FIELDS (int)(sizeof kGnawFoodFields / sizeof kGnawFoodFields[0])

// What adding one library came to.
enum {
    GNAW_FOOD_LIST_BROKEN = -1,  // the list could not be written
    GNAW_FOOD_LEFT_OUT = 0,      // the library could not be read (or the list is full)
    GNAW_FOOD_ADDED = 1,
};

static int GnawFoodField_Width(const GnawFoodField& field) { return atoi(field.declaration + 11); }

int GnawFoodFile_Path(char* path) {
    LinkCurr_Dir(path, "\\Temp\\", GNAW_FOOD_NAME);
    return 1;
}

int GnawFoodCount_Take(HANDLE list, DWORD* count) {
    *count = 0;
    DWORD records = 0, length = 0, start = 0;
    if (!Data_Stru(list, 0, &records, &length, &start) || length != GNAW_FOOD_RECORD_LEN ||
        start != GNAW_FOOD_HEAD_LEN)
        return 0;
    *count = records;
    return 1;
}

int GnawFoodRecord_Read(HANDLE list, DWORD n, char* record) {
    record[0] = 0;
    DWORD count = 0;
    return GnawFoodCount_Take(list, &count) && n >= 1 && n <= count &&
           BaseFileBYTE_Read(list, GNAW_FOOD_HEAD_LEN + (n - 1) * GNAW_FOOD_RECORD_LEN, record, GNAW_FOOD_RECORD_LEN);
}

int GnawFoodCreate_File(const char* path) {
    FileExist_Delete(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Create(path) && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        int fields = 0;
        DWORD length = 1;
        ok = DataHeader_Empty(file, 0);
        for (int i = 0; ok && i < GNAW_FOOD_FIELDS; i++)
            ok = Data_Field(file, kGnawFoodFields[i].declaration, &fields, &length);
        ok = ok && DataHeader_Para(file, 0, 0, fields, length) && Data_End(file, 0, length, GNAW_FOOD_HEAD_LEN);
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "GnawFoodCreate_File");
}

// ---------------------------------------------------------------------------
// The record of one library

// A number in format into its field; 0 when it does not fit.
static void GnawFoodNumber_Put(char* at, int width, const char* format, long number) {
    char text[32];
    snprintf(text, sizeof text, format, number);
    if ((int)strlen(text) != width) snprintf(text, sizeof text, "%*d", width, 0);
    memcpy(at, text, (size_t)width);
}

// The parameter behind a field into its place of the record; a parameter
// that cannot be read stays blank, or 0 for a number.
static void GnawFoodField_Fill(const char* library, const GnawFoodField& field, char* at) {
    int width = GnawFoodField_Width(field);
    char text[GNAW_PARA_VALUE_MAX + 1];
    int number = 0;
    long length = 0;
    text[0] = 0;
    switch (field.source) {
        case GNAW_FOOD_TEXT:
            GnawGwjmBasePara_Read(library, field.key, text);
            break;
        case GNAW_FOOD_MODE:
            GnawGwjmBaseMode_Read(library, text);
            break;
        case GNAW_FOOD_SIZE:
            GnawGwjmBaseSize_Read(library, &number);
            return GnawFoodNumber_Put(at, width, "%5d", number);
        case GNAW_FOOD_LONG:
            GnawGwjmBaseLong_Read(library, &length);
            return GnawFoodNumber_Put(at, width, "%8ld", length);
        case GNAW_FOOD_SPEED:
            GnawGwjmBaseSpeed_Read(library, &number);
            return GnawFoodNumber_Put(at, width, "%3d", number);
        default:
            return;
    }
    memcpy(at, TextBlankTo_Len(text, width), (size_t)width);
}

// The record of a library: name and code always, the sentence count and the
// parameters only when the count can be read (*whole = 1).
static void GnawFoodRecord_Make(const char* library, const char* name, const char* code, char* record, int* whole) {
    memset(record, ' ', GNAW_FOOD_RECORD_LEN);
    record[GNAW_FOOD_RECORD_LEN] = 0;
    char text[GNAW_FOOD_JK_LEN + 1];
    snprintf(text, sizeof text, "%s", name);
    memcpy(record + GNAW_FOOD_JK_AT, TextBlankTo_Len(text, GNAW_FOOD_JK_LEN), GNAW_FOOD_JK_LEN);
    memcpy(record + GNAW_FOOD_ZP_AT, code, GNAW_FOOD_CODE_LEN);
    DWORD sentences = 0;
    *whole = GnawReadRec_Num(library, "Sent", &sentences);
    if (!*whole) return;
    GnawFoodNumber_Put(record + GNAW_FOOD_JS_AT, 4, "%4d", (long)sentences);
    // Every parameter from one read of the library's parameter area.
    GnawParaArea_Hold(library);
    int at = 1;
    for (const GnawFoodField& field : kGnawFoodFields) {
        GnawFoodField_Fill(library, field, record + at);
        at += GnawFoodField_Width(field);
    }
    GnawParaArea_Free();
}

// ---------------------------------------------------------------------------
// Adding a record

// The place (from 1) of a new code: the first record whose code is greater,
// or count + 1.
static int GnawFoodPlace_Find(HANDLE list, DWORD count, const char* code, DWORD* place) {
    *place = count + 1;
    for (DWORD n = 1; n <= count; n++) {
        char key[GNAW_FOOD_CODE_LEN + 1];
        if (!BaseFileBYTE_Read(list, GNAW_FOOD_HEAD_LEN + (n - 1) * GNAW_FOOD_RECORD_LEN + GNAW_FOOD_ZP_AT, key,
                               GNAW_FOOD_CODE_LEN))
            return 0;
        if (memcmp(key, code, GNAW_FOOD_CODE_LEN) > 0) {
            *place = n;
            return 1;
        }
    }
    return 1;
}

// Appends a blank record and moves records place..count one place on, the
// last first, in runs.
static int GnawFoodRoom_Make(HANDLE list, DWORD count, DWORD place) {
    DWORD newCount = 0;
    if (!DataAppendOne_Blank(list, 0, &newCount)) return 0;
    static char run[GNAW_FOOD_RUN * GNAW_FOOD_RECORD_LEN + 1];
    for (DWORD end = count; end >= place;) {
        DWORD n = end - place + 1 < GNAW_FOOD_RUN ? end - place + 1 : GNAW_FOOD_RUN;
        DWORD first = end - n + 1;
        DWORD at = GNAW_FOOD_HEAD_LEN + (first - 1) * GNAW_FOOD_RECORD_LEN;
        if (!BaseFileBYTE_Read(list, at, run, n * GNAW_FOOD_RECORD_LEN) ||
            !BaseFileWrite_BYTE(list, at + GNAW_FOOD_RECORD_LEN, run, n * GNAW_FOOD_RECORD_LEN))
            return 0;
        end = first - 1;
    }
    return 1;
}

// Adds the library name to the list at listPath.
static int GnawFoodFill_Into(const char* listPath, const char* name) {
    char library[MAX_PATH], code[GNAW_FOOD_CODE_LEN + 1];
    LinkUserName_Take(library, "\\Sentence\\", name);
    if (library[0] == 0 || !GnawGwjmOpusGust_Read(library, code)) return GNAW_FOOD_LEFT_OUT;
    HANDLE list = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(listPath) || !BaseFileOpen_READ_WRITE(listPath, &list)) return GNAW_FOOD_LIST_BROKEN;
    DWORD count = 0, place = 0;
    int result = GNAW_FOOD_LIST_BROKEN, whole = 0;
    int counted = GnawFoodCount_Take(list, &count);
    if (counted && count >= GNAW_FOOD_MOST) {
        result = GNAW_FOOD_LEFT_OUT;
    } else if (counted && GnawFoodPlace_Find(list, count, code, &place)) {
        static char record[GNAW_FOOD_RECORD_LEN + 1];
        GnawFoodRecord_Make(library, name, code, record, &whole);
        if (GnawFoodRoom_Make(list, count, place) &&
            BaseFileWrite_BYTE(list, GNAW_FOOD_HEAD_LEN + (place - 1) * GNAW_FOOD_RECORD_LEN, record,
                               GNAW_FOOD_RECORD_LEN))
            result = whole ? GNAW_FOOD_ADDED : GNAW_FOOD_LEFT_OUT;
    }
    BaseFile_Close(list);
    return result;
}

int GnawFoodOne_Fill(const char* name) {
    char list[MAX_PATH];
    GnawFoodFile_Path(list);
    int ok = BaseFile_Exist(list) && BaseFileTrans_Begin(list);
    if (ok) {
        int result = GnawFoodFill_Into(list, name);
        // A record of name and code alone is kept, as a rebuild keeps it.
        if (result != GNAW_FOOD_LIST_BROKEN) {
            ok = BaseFileTrans_Commit(list) && result == GNAW_FOOD_ADDED;
        } else {
            BaseFileTrans_Abort(list);
            ok = 0;
        }
    }
    return FuncFail_Flag(ok, "GnawFoodOne_Fill");
}

// ---------------------------------------------------------------------------
// Look-ups

int GnawFoodOne_Find(HANDLE list, const char* name, int* found) {
    *found = 0;
    DWORD count = 0;
    GnawFoodCount_Take(list, &count);
    static char record[GNAW_FOOD_RECORD_LEN + 1];
    for (DWORD n = 1; n <= count && !*found; n++) {
        if (!GnawFoodRecord_Read(list, n, record)) break;
        char jk[GNAW_FOOD_JK_LEN + 1];
        memcpy(jk, record + GNAW_FOOD_JK_AT, GNAW_FOOD_JK_LEN);
        jk[GNAW_FOOD_JK_LEN] = 0;
        *found = DataPathCase_Same(TextTailBlank_Cut(jk), name);
    }
    return 1;
}

int GnawFoodIs_Opus(int volume, int* present) {
    *present = 0;
    char path[MAX_PATH];
    GnawFoodFile_Path(path);
    HANDLE list = INVALID_HANDLE_VALUE;
    int ok = volume >= 1 && volume <= 999 && BaseFile_Exist(path) && BaseFileOpen_READ(path, &list);
    if (ok) {
        DWORD count = 0;
        ok = GnawFoodCount_Take(list, &count);
        static char record[GNAW_FOOD_RECORD_LEN + 1];
        for (DWORD n = 1; ok && n <= count && !*present; n++) {
            ok = GnawFoodRecord_Read(list, n, record);
            *present = ok && GnawField_Number(record + GNAW_FOOD_ZP_AT, 3) == volume;
        }
        BaseFile_Close(list);
        if (!ok) *present = 0;
    }
    return FuncFail_Flag(ok, "GnawFoodIs_Opus");
}

// ---------------------------------------------------------------------------
// Agreement and rebuild

typedef std::vector<std::string> GnawFoodNames;

static int GnawFoodName_Take(const char* name, void* data) {
    ((GnawFoodNames*)data)->push_back(name);
    return 1;
}

// The names of the folder's libraries in the order of one search.
static int GnawFoodFolder_Read(GnawFoodNames* names) {
    names->clear();
    return GnawVubName_Walk(GnawFoodName_Take, names);
}

// A name as the look-up compares it: ASCII letters in lower case.
static std::string GnawFoodName_Fold(const char* name, size_t n) {
    std::string folded(name, n);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    return folded;
}

// The names of every record of the open list, read in one piece, trailing
// blanks cut, folded and sorted.
static int GnawFoodNames_Read(HANDLE list, GnawFoodNames* names) {
    names->clear();
    DWORD count = 0;
    if (!GnawFoodCount_Take(list, &count)) return 0;
    if (count == 0) return 1;
    std::vector<char> bytes((size_t)count * GNAW_FOOD_RECORD_LEN + 1);
    if (!BaseFileBYTE_Read(list, GNAW_FOOD_HEAD_LEN, bytes.data(), count * GNAW_FOOD_RECORD_LEN)) return 0;
    for (DWORD n = 0; n < count; n++) {
        const char* jk = bytes.data() + (size_t)n * GNAW_FOOD_RECORD_LEN + GNAW_FOOD_JK_AT;
        size_t length = GNAW_FOOD_JK_LEN;
        while (length > 0 && jk[length - 1] == ' ') length--;
        names->push_back(GnawFoodName_Fold(jk, length));
    }
    std::sort(names->begin(), names->end());
    return 1;
}

static int GnawFoodListNames_Read(const char* listPath, GnawFoodNames* names) {
    HANDLE list = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(listPath, &list)) return 0;
    int ok = GnawFoodNames_Read(list, names);
    BaseFile_Close(list);
    return ok;
}

// 1 when every name of the folder is in the list and their numbers are
// equal (listed: the list's names as GnawFoodNames_Read gives them).
static int GnawFood_Agrees(const GnawFoodNames& listed, const GnawFoodNames& folder) {
    if (folder.size() != listed.size()) return 0;
    for (const std::string& name : folder)
        if (!std::binary_search(listed.begin(), listed.end(), GnawFoodName_Fold(name.c_str(), name.size())))
            return 0;
    return 1;
}

// What the last rebuild was made from, for the run. The list keeps at most
// 800 libraries, so with more in the folder it never agrees; made again it
// would come out the same while the folder holds the same names and the
// list is still the one that rebuild wrote. Only a rebuild that met no
// unreadable library is kept: such a library may become readable under its
// name, and then needs its record.
struct GnawFoodBuilt {
    int held;
    std::string listPath;
    GnawFoodNames folder;  // the names its search returned, sorted
    GnawFoodNames listed;  // the list's names as it left them
};
static GnawFoodBuilt gGnawFoodBuilt;

static int GnawFoodBuilt_Same(const char* listPath, GnawFoodNames folder, const GnawFoodNames& listed) {
    std::sort(folder.begin(), folder.end());
    return gGnawFoodBuilt.held && gGnawFoodBuilt.listPath == listPath && gGnawFoodBuilt.folder == folder &&
           gGnawFoodBuilt.listed == listed;
}

static void GnawFoodBuilt_Keep(const char* listPath, GnawFoodNames folder, int whole) {
    gGnawFoodBuilt.held = whole && GnawFoodListNames_Read(listPath, &gGnawFoodBuilt.listed);
    std::sort(folder.begin(), folder.end());
    gGnawFoodBuilt.folder = folder;
    gGnawFoodBuilt.listPath = listPath;
}

// The record of one library of a rebuild, with its code for the order.
struct GnawFoodMade {
    char code[GNAW_FOOD_CODE_LEN + 1];
    std::string record;
};

// The records of the folder's libraries in the order of the search, at
// most the list's 800: those whose stamp can be read (*whole = 0 when one
// cannot), each as adding it alone would write it.
static void GnawFoodMade_Take(const GnawFoodNames& folder, std::vector<GnawFoodMade>* made, int* whole) {
    *whole = 1;
    static char record[GNAW_FOOD_RECORD_LEN + 1];
    for (size_t i = 0; i < folder.size() && made->size() < GNAW_FOOD_MOST; i++) {
        char library[MAX_PATH];
        GnawFoodMade one;
        LinkUserName_Take(library, "\\Sentence\\", folder[i].c_str());
        if (library[0] == 0 || !GnawGwjmOpusGust_Read(library, one.code)) {
            *whole = 0;
            continue;
        }
        int complete = 0;
        GnawFoodRecord_Make(library, folder[i].c_str(), one.code, record, &complete);
        one.record.assign(record, GNAW_FOOD_RECORD_LEN);
        made->push_back(one);
    }
}

// The records in the order adding them one by one gives: by code, equal
// codes in the order they were met; written in runs behind the header,
// then the count and the end mark.
static int GnawFoodMade_Write(const char* path, std::vector<GnawFoodMade>* made) {
    std::stable_sort(made->begin(), made->end(), [](const GnawFoodMade& a, const GnawFoodMade& b) {
        return memcmp(a.code, b.code, GNAW_FOOD_CODE_LEN) < 0;
    });
    HANDLE list = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(path, &list)) return 0;
    static char run[GNAW_FOOD_RUN * GNAW_FOOD_RECORD_LEN + 1];
    DWORD count = (DWORD)made->size();
    int ok = 1;
    for (DWORD first = 0; ok && first < count; first += GNAW_FOOD_RUN) {
        DWORD n = count - first < GNAW_FOOD_RUN ? count - first : GNAW_FOOD_RUN;
        for (DWORD i = 0; i < n; i++)
            memcpy(run + i * GNAW_FOOD_RECORD_LEN, (*made)[first + i].record.data(), GNAW_FOOD_RECORD_LEN);
        ok = BaseFileWrite_BYTE(list, GNAW_FOOD_HEAD_LEN + first * GNAW_FOOD_RECORD_LEN, run,
                                n * GNAW_FOOD_RECORD_LEN);
    }
    ok = ok && DataFillRec_Num(list, 0, count) && Data_End(list, count, GNAW_FOOD_RECORD_LEN, GNAW_FOOD_HEAD_LEN);
    BaseFile_Close(list);
    return ok;
}

// A new list from the folder under the new name, then in the place of the
// old one; *whole = 0 when a library was left out for a stamp that cannot
// be read.
static int GnawFood_Rebuild(const char* listPath, const GnawFoodNames& folder, int* whole) {
    char fresh[MAX_PATH];
    LinkCurr_Dir(fresh, "\\Temp\\", GNAW_FOOD_NEW_NAME);
    std::vector<GnawFoodMade> made;
    GnawFoodMade_Take(folder, &made, whole);
    if (GnawFoodCreate_File(fresh) && GnawFoodMade_Write(fresh, &made)) return GnawFileNew_Replace(fresh, listPath);
    FileExist_Delete(fresh);
    return 0;
}

int GnawFood_Sure(int force) {
    char list[MAX_PATH];
    GnawFoodFile_Path(list);
    GnawFoodNames folder, listed;
    int ok = BaseFile_Exist(list);
    int searched = ok && GnawFoodFolder_Read(&folder);
    int read = ok && force != 1 && GnawFoodListNames_Read(list, &listed);
    if (ok && !(read && searched && (GnawFood_Agrees(listed, folder) || GnawFoodBuilt_Same(list, folder, listed)))) {
        gGnawFoodBuilt.held = 0;
        GnawWaitCursor_Show();
        // The rebuild's own search, as a search that stopped early may have
        // returned fewer names.
        int whole = 0;
        ok = GnawFoodFolder_Read(&folder) && GnawFood_Rebuild(list, folder, &whole);
        if (ok) GnawFoodBuilt_Keep(list, folder, whole);
        GnawArrowCursor_Show();
    }
    return FuncFail_Flag(ok, "GnawFood_Sure");
}

// ---------------------------------------------------------------------------
// The stale mark

static void GnawFoodMark_Path(char* path) { LinkCurr_Dir(path, "\\Temp\\", GNAW_FOOD_MARK_NAME); }

int GnawFoodMark_Set() {
    char path[MAX_PATH];
    GnawFoodMark_Path(path);
    // Its one byte goes in through a commit, which syncs the file and its
    // folder: the mark outlives a power cut that follows.
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Create(path) && BaseFileTrans_Begin(path);
    if (ok) {
        ok = BaseFileOpen_READ_WRITE(path, &file) && BaseFileWrite_BYTE(file, 0, "1", 1);
        if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
        if (!ok) BaseFileTrans_Abort(path);
        ok = BaseFileTrans_Commit(path) && ok;
    }
    // A mark that could not be made whole is no mark: the change it was to
    // guard does not run.
    if (!ok) FileExist_Delete(path);
    return FuncFail_Flag(ok, "GnawFoodMark_Set");
}

int GnawFoodMark_Done() {
    char path[MAX_PATH];
    GnawFoodMark_Path(path);
    int ok = GnawFood_Sure(1) && BaseFile_Delete(path);
    return FuncFail_Flag(ok, "GnawFoodMark_Done");
}

int GnawFoodMark_Heal() {
    char path[MAX_PATH];
    GnawFoodMark_Path(path);
    int ok = !BaseFile_Exist(path) || GnawFoodMark_Done();
    return FuncFail_Flag(ok, "GnawFoodMark_Heal");
}

// ---------------------------------------------------------------------------
// Developer dump

// The field of the record at at, width bytes, trailing blanks cut when trim.
static void GnawFoodText_Take(const char* record, int at, int width, int trim, char* text) {
    memcpy(text, record + at, (size_t)width);
    text[width] = 0;
    if (trim) TextTailBlank_Cut(text);
}

// Appends fields first..last of the record, each followed by "|".
static void GnawFoodFields_Join(const char* record, int first, int last, int trim, char* line) {
    int at = 1;
    for (int i = 0; i < first; i++) at += GnawFoodField_Width(kGnawFoodFields[i]);
    for (int i = first; i <= last; i++) {
        int width = GnawFoodField_Width(kGnawFoodFields[i]);
        char text[128];
        GnawFoodText_Take(record, at, width, trim, text);
        strcat(line, text);
        strcat(line, "|");
        at += width;
    }
}

// The six lines of one record and the empty line after them.
static int GnawFoodRecord_Dump(HANDLE out, const char* record, DWORD n) {
    char line[400], text[128];
    snprintf(line, sizeof line, "%4ld.|", (long)n);
    GnawFoodFields_Join(record, 0, 3, 0, line);  // JK ZP XM JS
    int ok = GnawTextLine_Write(out, line);
    GnawFoodText_Take(record, GNAW_FOOD_YWT_AT, 100, 1, text);
    ok = ok && GnawTextLine_Write(out, text);
    GnawFoodText_Take(record, GNAW_FOOD_ZWT_AT, 100, 1, text);
    ok = ok && GnawTextLine_Write(out, text);
    static const int kRows[][3] = {{6, 12, 0}, {13, 16, 1}, {17, 22, 1}};  // FL..YS, ZYD..DCD, CBS..ZZ
    for (const auto& row : kRows) {
        line[0] = 0;
        GnawFoodFields_Join(record, row[0], row[1], row[2], line);
        ok = ok && GnawTextLine_Write(out, line);
    }
    return ok && GnawTextLine_Write(out, "");
}

int GnawFoodTempTo_Text() {
    char listPath[MAX_PATH], dump[MAX_PATH];
    GnawFoodFile_Path(listPath);
    LinkCurr_Dir(dump, "\\Temp\\", "zzFood.txt");
    HANDLE list = INVALID_HANDLE_VALUE, out = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(listPath) && BaseFile_Create(dump) && BaseFileOpen_READ(listPath, &list);
    if (!ok) return FuncFail_Flag(0, "GnawFoodTempTo_Text");
    DWORD count = 0;
    ok = GnawFoodCount_Take(list, &count) && BaseFileOpen_READ_WRITE(dump, &out);
    if (ok) {
        ok = GnawTextLine_Write(out, "●句库清单库") && GnawTextLine_Write(out, "") &&
             GnawTextLine_Write(out, "  句库 作品 序码 句数 英中文标题 分类 模式 篇幅 正附音名 语音长度 平均语速");
        static char record[GNAW_FOOD_RECORD_LEN + 1];
        for (DWORD n = 1; ok && n <= count; n++)
            ok = GnawFoodRecord_Read(list, n, record) && GnawFoodRecord_Dump(out, record, n);
        char line[32];
        snprintf(line, sizeof line, "recnum=%ld", (long)count);
        ok = ok && GnawTextLine_Write(out, "") && GnawTextLine_Write(out, line) && GnawTextLine_Write(out, "");
        BaseFile_Close(out);
    }
    BaseFile_Close(list);
    if (ok) DogsDevText_Open(dump);
    return FuncFail_Flag(ok, "GnawFoodTempTo_Text");
}
