// Services that the study records call but do not own, with their defaults.
#include "records/hooks_study.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/link.h"
#include "core/text.h"

// Lets the study records ask for the current sentence and for syllabus words through replaceable
// functions. The pointers start at defaults, and their setters put the default back on null. A
// word lookup passes from HookDageFindWordShot_Seek to the installed function; the default one
// asks the table-position service where Find lies, opens the pack and runs a binary search for up
// to two forms of the word. Replacing the table-position function therefore changes the default
// word search too.
static int HookScreenSentCurr_None() { return -1; }

// The fixed layout of the pack: header and first-record positions.
struct HookDageTable {
    // Matched without regard to letter case; both positions are byte offsets from the start of the
    // pack.
    const char* name;
    DWORD headAt;
    DWORD dataAt;
};
static const HookDageTable gHookDageTables[] = {
    {"Unit", 2000, 10000},
    {"Well", 3000, 611000},
    {"List", 4000, 1222000},
    {"Find", 5000, 13323000},
};

static int HookDageStru_Fixed(const char* table, DWORD* headAt, DWORD* dataAt) {
    for (const HookDageTable& t : gHookDageTables) {
        // A null name matches no row, so it ends in 0 like an unknown one, with the outputs
        // untouched.
        if (table != nullptr && strcasecmp(table, t.name) == 0) {
            *headAt = t.headAt;
            *dataAt = t.dataAt;
            return 1;
        }
    }
    return 0;
}

// Find records: DC, one form of a word (30, FieldTableTwo), and JL, the
// number of its List record (6 digits), sorted by DC byte by byte.
#define HOOK_FIND_RECORD_LEN 37
// DC fills bytes 1 to 30 and JL bytes 31 to 36, which with byte 0 makes the record length of 37.
#define HOOK_FIND_DC_AT 1
#define HOOK_FIND_JL_AT 31
#define HOOK_FIND_JL_LEN 6

// Binary search of one 30-character blank-filled form in the open pack.
static int HookDageFind_Search(HANDLE pack, DWORD count, DWORD dataAt, const char* form, DWORD* record) {
    // The open range runs from lo up to, but not including, hi. With 5 records the first probe is
    // 2; a smaller form leaves 0 and 1, a larger one 3 and 4.
    DWORD lo = 0, hi = count;
    while (lo < hi) {
        DWORD mid = lo + (hi - lo) / 2;
        char dc[HOOK_DAGE_FORM_LEN + 1] = {0};
        if (!BaseFile_Read(pack, dataAt + mid * HOOK_FIND_RECORD_LEN + HOOK_FIND_DC_AT, dc, HOOK_DAGE_FORM_LEN)) {
            return 0;
        }
        FieldTableTwo_Decode(dc);
        // Both sides are full blank-filled fields, so the byte order here is the order the table
        // is sorted in. An unpadded form would lead the search astray.
        int order = memcmp(form, dc, HOOK_DAGE_FORM_LEN);
        if (order == 0) {
            char jl[HOOK_FIND_JL_LEN + 1] = {0};
            if (!BaseFile_Read(pack, dataAt + mid * HOOK_FIND_RECORD_LEN + HOOK_FIND_JL_AT, jl, HOOK_FIND_JL_LEN)) {
                return 0;
            }
            FieldTableTwo_Decode(jl);
            *record = (DWORD)strtoul(jl, nullptr, 10);
            return 1;
        }
        if (order < 0) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    // A form that is not there is still a success: *record keeps the 0 set by the caller. Only a
    // failed read returns 0.
    return 1;
}

static int HookDageFindWord_Least(const char* word, DWORD* record, char* form) {
    *record = 0;
    form[0] = 0;
    char trimmed[256] = {0};
    // Copies at most 255 characters; the cleared last byte keeps the text terminated.
    strncpy(trimmed, word, sizeof trimmed - 1);
    TextHeadBlank_Cut(TextTailBlank_Cut(trimmed));
    if (trimmed[0] == 0) {
        return 0;
    }
    char path[MAX_PATH] = {0};
    HANDLE pack = INVALID_HANDLE_VALUE;
    DWORD headAt = 0, dataAt = 0, count = 0, length = 0, start = 0;
    // The open comes last, so a failure in this chain leaves no file to close.
    if (!HookDageStruData_Take("Find", &headAt, &dataAt) || !BaseFile_Exist(LinkCurr_Dir(path, "Module", "QivDG.dat")) ||
        !BaseFileOpen_READ(path, &pack)) {
        return 0;
    }
    // The header must agree with the expected start and record length, or the search would read at
    // wrong offsets.
    int ok = Data_Stru(pack, headAt, &count, &length, &start) && start == dataAt && length == HOOK_FIND_RECORD_LEN;
    // A word longer than the field cannot be in the table; the lookup then succeeds with record 0.
    if (ok && strlen(trimmed) <= HOOK_DAGE_FORM_LEN) {
        // The word as written, then with a capital at its head made small
        // (the first word of a sentence).
        char forms[2][HOOK_DAGE_FORM_LEN + 1];
        strcpy(forms[0], trimmed);
        strcpy(forms[1], trimmed);
        forms[1][0] = (char)tolower((unsigned char)forms[1][0]);
        // Stops at the first form found, so the word as written wins: "May" is tried before "may".
        for (int i = 0; ok && i < 2 && *record == 0; i++) {
            char padded[HOOK_DAGE_FORM_LEN + 1];
            strcpy(padded, forms[i]);
            TextBlankTo_Len(padded, HOOK_DAGE_FORM_LEN);
            ok = HookDageFind_Search(pack, count, start, padded, record);
            if (ok && *record != 0) {
                // Hands back the unpadded form, at most 30 characters and the terminator.
                strcpy(form, forms[i]);
            }
        }
    }
    BaseFile_Close(pack);
    if (!ok) {
        *record = 0;
    }
    return ok;
}

static HookScreenSentCurrFunc gHookScreenSentCurr = HookScreenSentCurr_None;
static HookDageStruFunc gHookDageStru = HookDageStru_Fixed;
static HookDageFindWordFunc gHookDageFindWord = HookDageFindWord_Least;

void HookScreenSentCurr_Set(HookScreenSentCurrFunc func) {
    gHookScreenSentCurr = func != nullptr ? func : HookScreenSentCurr_None;
}
int HookScreenSentCurr_Take() { return gHookScreenSentCurr(); }

void HookDageStru_Set(HookDageStruFunc func) { gHookDageStru = func != nullptr ? func : HookDageStru_Fixed; }
int HookDageStruData_Take(const char* table, DWORD* headAt, DWORD* dataAt) {
    return gHookDageStru(table, headAt, dataAt);
}

void HookDageFindWord_Set(HookDageFindWordFunc func) {
    gHookDageFindWord = func != nullptr ? func : HookDageFindWord_Least;
}
int HookDageFindWordShot_Seek(const char* word, DWORD* record, char* form) {
    *record = 0;
    form[0] = 0;
    // The outputs are already cleared here, so a null word also leaves an empty result.
    if (word == nullptr) {
        return 0;
    }
    return gHookDageFindWord(word, record, form);
}

int HookDageWordIsTeam_Test(const char* text) { return strchr(text, ' ') != nullptr || strstr(text, "...") != nullptr; }
