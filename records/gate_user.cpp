// The login window's user list and field buffer.
#include "records/gate_user.h"

#include <sodium.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "platform/win_window.h"
#include "records/gate_window.h"
#include "records/hooks_rec.h"
#include "records/loon_code.h"
#include "records/loon_user.h"

// A record is a blank flag byte at 0, then name 1 to 10, code 11 to 20 and file name 21 to 35: 36
// bytes. These offsets must follow the order and widths of the Data_Field calls in
// GateUserCreate_File.
#define GATE_NAME_AT 1
#define GATE_CODE_AT 11
#define GATE_FILE_AT 21

int GateUserList_Path(char* path) {
    LinkCurr_Dir(path, "\\Temp\\", "GateUser.tmp");
    return path[0] != 0;
}

// A personal file name with its first and fourth letters capital and every
// other letter small ("QivUse07.dat"), padded to 15 (form holds 16 bytes).
static void GateUser_FileForm(const char* fileName, char* form) {
    snprintf(form, GATE_FILE_LEN + 1, "%s", fileName);
    // Letters are counted, not positions, so digits and the dot pass through: "qivuse07.DAT" has Q
    // first and U fourth and becomes "QivUse07.dat".
    int letters = 0;
    for (char* p = form; *p; p++) {
        if (!isalpha((unsigned char)*p)) continue;
        letters++;
        *p = (char)(letters == 1 || letters == 4 ? toupper((unsigned char)*p) : tolower((unsigned char)*p));
    }
    TextBlankTo_Len(form, GATE_FILE_LEN);
}

// A text padded or cut to 10 (out holds 11 bytes).
static void GateUser_Ten(const char* text, char* out) {
    char copy[128];
    snprintf(copy, sizeof copy, "%s", text);
    TextBlankTo_Len(copy, GATE_NAME_LEN);
    // out has no room beyond 10 characters and the end zero, so this copy relies on
    // TextBlankTo_Len having brought the text to exactly that length.
    strcpy(out, copy);
}

// The open list's structure; a list whose records are not of the layout
// counts as unreadable.
struct GateUserList {
    DWORD count;
    // Offset of the first record in the file; entry i begins at start + i * GATE_USER_RECORD_LEN.
    DWORD start;
};

// On 1 the caller owns the open handle and must close it; on 0 nothing is left open. The length
// test here is what lets the other functions compute offsets from the constant record length.
static int GateUser_Open(const char* path, int write, HANDLE* file, GateUserList* list) {
    DWORD length = 0;
    if (!BaseFile_Exist(path)) return 0;
    if (!(write ? BaseFileOpen_READ_WRITE(path, file) : BaseFileOpen_READ(path, file))) return 0;
    if (Data_Stru(*file, 0, &list->count, &length, &list->start) && length == GATE_USER_RECORD_LEN) return 1;
    BaseFile_Close(*file);
    return 0;
}

// Entry i (from 0): its decoded name padded to 10 and its file name with the
// trailing blanks cut.
static int GateUser_Entry(HANDLE file, const GateUserList& list, DWORD i, char* name, char* fileName) {
    char record[GATE_USER_RECORD_LEN + 1];
    if (!BaseFileBYTE_Read(file, list.start + i * GATE_USER_RECORD_LEN, record, GATE_USER_RECORD_LEN)) return 0;
    // The record buffer gets no end zero, so the precision in both formats is what keeps the reads
    // inside it: 10 bytes from 1, 15 bytes from 21.
    snprintf(name, GATE_NAME_LEN + 1, "%.*s", GATE_NAME_LEN, record + GATE_NAME_AT);
    FieldTable_Decode(name);
    snprintf(fileName, GATE_FILE_LEN + 1, "%.*s", GATE_FILE_LEN, record + GATE_FILE_AT);
    TextTailBlank_Cut(fileName);
    return 1;
}

// 1 when the file's name field reads but holds no name: a file that never
// got its user holds filler there, which would list as garbage nobody can
// log in as. (A file whose field cannot be read at all gets no entry
// either, as a file held by another program.)
static int GateUserName_Garbled(const char* fileName) {
    char path[MAX_PATH], name[LOON_HEAD_FIELD_LEN + 1];
    return LoonUserPath_Take(path, fileName) && LoonGateInfoPath_Read(path, name) && !LoonUserName_Valid(name);
}

// One message for every file the list passes over.
static void GateUserUnnamed_Say(const std::string& files) {
    std::string text = "个人文件 " + files +
                       " 中没有可读的用户名（可能是注册新用户时被中断），无法登录，登录窗口不列出它。";
    BaseMessage_Show("[提示]个人文件没有用户名", text.c_str());
    if (gGateWnd != nullptr) SetFocus(gGateWnd);
}

// ---------------------------------------------------------------------------

int GateUserCreate_File(int* count) {
    *count = 0;
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    // The result tells only whether the empty table was made and marked. A personal file that
    // fails to get its entry does not change it, and count then stays at the last entry added.
    int ok = GateUserList_Path(path) && BaseFile_Create(path) && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        int fields = 0;
        // length starts at 1 for the flag byte and grows with the fields: 1 + 10 + 10 + 15 = 36,
        // the length GateUser_Open later insists on.
        DWORD length = 1, records = 0, start = 0;
        // The order matters: the fields must be in before their number and the record length go
        // into the header, and only the header read back gives the start that the end mark needs.
        ok = DataHeader_Empty(file, 0) && Data_Field(file, "XM       C  10", &fields, &length) &&
             Data_Field(file, "MM       C  10", &fields, &length) &&
             Data_Field(file, "WJ       C  15", &fields, &length) && DataHeader_Para(file, 0, 0, fields, length) &&
             DataStruPeek_Take(file, 0, &records, &length, &start) && Data_End(file, 0, length, start);
        // Closed before the scan, because GateUserSelf_Info opens the list for writing itself for
        // each entry.
        BaseFile_Close(file);
    }
    ok = ok && DataTempHard_Use(path);
    if (ok) {
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_WAIT)));
        char pattern[MAX_PATH], name[MAX_PATH];
        HANDLE search = INVALID_HANDLE_VALUE;
        LinkCurr_Dir(pattern, "\\User\\", "QivUse??.dat");
        std::string unnamed;
        if (pattern[0] != 0 && BaseFindFirst_File(pattern, &search, name) && search != INVALID_HANDLE_VALUE) {
            // The pattern lets other characters stand where the digits belong, so each hit is
            // checked again. The continue goes to the BaseFindNext_File test, so a skipped file
            // still moves the search on.
            do {
                // A file whose name cannot be read gets no entry.
                if (!LoonUserFile_Valid(name)) continue;
                if (GateUserName_Garbled(name))
                    unnamed += std::string(unnamed.empty() ? "" : "、") + "\\User\\" + name;
                else
                    GateUserSelf_Info(name, count);
            } while (BaseFindNext_File(search, name));
            BaseFind_Close(search);
        }
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
        // One box names all the passed-over files, and it waits until the search is closed and the
        // arrow cursor is back.
        if (!unnamed.empty()) GateUserUnnamed_Say(unnamed);
    }
    return FuncFail_Flag(ok, "GateUserCreate_File");
}

// Appends without looking for an existing entry, so a second call for the same file lists it
// twice. The name comes from the personal file, which must therefore exist first; count is left
// alone on failure.
int GateUserSelf_Info(const char* fileName, int* count) {
    char name[LOON_HEAD_FIELD_LEN + 1], path[MAX_PATH];
    GateUserList list;
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = LoonGateInfo_Read(fileName, name) && GateUserList_Path(path) && GateUser_Open(path, 1, &file, &list);
    if (ok) {
        char ten[GATE_NAME_LEN + 1], form[GATE_FILE_LEN + 1], record[GATE_USER_RECORD_LEN + 1];
        GateUser_Ten(name, ten);
        FieldTable_Code(ten);
        GateUser_FileForm(fileName, form);
        // The empty string printed at width 10 leaves the code field blank, so the list holds no
        // password; passwords are tested against the personal files instead. 1 + 10 + 10 + 15
        // fills the record exactly.
        snprintf(record, sizeof record, " %s%*s%s", ten, GATE_NAME_LEN, "", form);
        // The record is written before the count is raised, so a failed write leaves the old count
        // and the partial record is not counted. With 3 entries the new one goes to start + 108.
        ok = BaseFile_Write(file, list.start + list.count * GATE_USER_RECORD_LEN, record, GATE_USER_RECORD_LEN) &&
             DataFillRec_Num(file, 0, list.count + 1) &&
             Data_End(file, list.count + 1, GATE_USER_RECORD_LEN, list.start);
        BaseFile_Close(file);
        if (ok) *count = (int)list.count + 1;
    }
    return FuncFail_Flag(ok, "GateUserSelf_Info");
}

// Gives the lowest number from 00 to 99 that is neither listed nor present on disk. With 00 and 01
// listed and an unlisted QivUse02.dat on disk, the answer is "QivUse03.dat". With all 100 taken,
// name stays empty and the call fails.
int GateUserNewFile_Name(char* name) {
    name[0] = 0;
    char path[MAX_PATH];
    GateUserList list;
    HANDLE file = INVALID_HANDLE_VALUE;
    int used[100] = {0};
    int ok = GateUserList_Path(path) && GateUser_Open(path, 0, &file, &list);
    if (ok) {
        char entryName[GATE_NAME_LEN + 1], entryFile[GATE_FILE_LEN + 1];
        for (DWORD i = 0; ok && i < list.count; i++) {
            ok = GateUser_Entry(file, list, i, entryName, entryFile);
            // Characters 6 and 7 are the two digits after "QivUse": "QivUse07.dat" marks used[7].
            if (ok && isdigit((unsigned char)entryFile[6]) && isdigit((unsigned char)entryFile[7]))
                used[(entryFile[6] - '0') * 10 + (entryFile[7] - '0')] = 1;
        }
        BaseFile_Close(file);
    }
    // A file that is not listed (its name could not be read) is taken too.
    for (int n = 0; ok && n < 100 && name[0] == 0; n++) {
        char candidate[LOON_FILE_NAME_SIZE], candidatePath[MAX_PATH];
        snprintf(candidate, sizeof candidate, "QivUse%02d.dat", n);
        if (!used[n] && LoonUserPath_Take(candidatePath, candidate) && !BaseFile_Exist(candidatePath))
            strcpy(name, candidate);
    }
    ok = ok && name[0] != 0;
    return FuncFail_Flag(ok, "GateUserNewFile_Name");
}

// GateUserFind_File, hashing only when mayHash is 1; *known 0 when a
// candidate's answer is not among the kept results.
static int GateUser_Find(const char* name, const char* password, int mayHash, char* file, int* known) {
    file[0] = 0;
    *known = 1;
    char path[MAX_PATH], typed[GATE_NAME_LEN + 1];
    GateUserList list;
    HANDLE handle = INVALID_HANDLE_VALUE;
    int ok = GateUserList_Path(path) && GateUser_Open(path, 0, &handle, &list);
    if (!ok) return 0;
    GateUser_Ten(name, typed);
    // The names first: the list is closed before any verifier is checked.
    char candidates[GATE_USER_MOST + 1][GATE_FILE_LEN + 1];
    int found = 0;
    char entryName[GATE_NAME_LEN + 1], entryFile[GATE_FILE_LEN + 1];
    // Stopping once found passes GATE_USER_MOST keeps the last store at index GATE_USER_MOST, the
    // end of the array.
    for (DWORD i = 0; ok && i < list.count && found <= GATE_USER_MOST; i++) {
        ok = GateUser_Entry(handle, list, i, entryName, entryFile);
        // Both names are padded to 10, so the blanks count in the comparison: "Ann" does not match
        // "Anna", while "ann" does match "Ann".
        if (ok && strncasecmp(entryName, typed, GATE_NAME_LEN) == 0 && LoonUserFile_Valid(entryFile))
            strcpy(candidates[found++], entryFile);
    }
    BaseFile_Close(handle);
    // Users may share a name, so the password decides, and the first match in list order wins. A
    // candidate that cannot be read is passed over. An unknown answer ends the search, since that
    // candidate might have been the match.
    for (int i = 0; ok && i < found && file[0] == 0 && *known; i++) {
        int match = 0, checked = 1;
        int read = mayHash ? LoonGateCode_Test(candidates[i], password, &match)
                           : LoonGateCodeKept_Test(candidates[i], password, &match, &checked);
        if (read && !checked) *known = 0;
        if (read && checked && match) strcpy(file, candidates[i]);
    }
    return ok;
}

// A result of 1 means the list could be searched, not that a user was found; file is empty when no
// pair matches.
int GateUserFind_File(const char* name, const char* password, char* file) {
    int known = 0;
    return FuncFail_Flag(GateUser_Find(name, password, 1, file, &known), "GateUserFind_File");
}

// Callers must look at known before taking an empty file for a wrong name or password: the result
// is 1 even when the answer is not known.
int GateUserKept_File(const char* name, const char* password, char* file, int* known) {
    int ok = GateUser_Find(name, password, 0, file, known);
    if (!*known) file[0] = 0;
    return FuncFail_Flag(ok, "GateUserKept_File");
}

// The index of the entry of fileName, -1 when none.
static int GateUser_Index(const char* fileName, int* index) {
    *index = -1;
    char path[MAX_PATH], form[GATE_FILE_LEN + 1];
    GateUserList list;
    HANDLE file = INVALID_HANDLE_VALUE;
    // Returns 0 only when the search itself could not be done; a file without an entry gives 1
    // with index -1, so callers test both.
    if (fileName[0] == 0 || !GateUserList_Path(path) || !GateUser_Open(path, 0, &file, &list)) return 0;
    snprintf(form, sizeof form, "%s", fileName);
    TextTailBlank_Cut(form);
    int ok = 1;
    char entryName[GATE_NAME_LEN + 1], entryFile[GATE_FILE_LEN + 1];
    for (DWORD i = 0; ok && i < list.count && *index < 0; i++) {
        ok = GateUser_Entry(file, list, i, entryName, entryFile);
        if (ok && strcasecmp(entryFile, form) == 0) *index = (int)i;
    }
    BaseFile_Close(file);
    return ok;
}

int GateUserSure_Curr(const char* fileName, int* index) {
    int ok = GateUser_Index(fileName, index) && *index >= 0;
    // Index 0 is also the first entry, so the result must be tested before the index is used;
    // GateDeleteSelf_Echo would otherwise remove the wrong user's entry.
    if (!ok) *index = 0;
    return FuncFail_Flag(ok, "GateUserSure_Curr");
}

int GateUserName_Code(int index, char* name) {
    name[0] = 0;
    char path[MAX_PATH], entryFile[GATE_FILE_LEN + 1];
    GateUserList list;
    HANDLE file = INVALID_HANDLE_VALUE;
    // The index must lie within the window's own total as well as the table's count. After an
    // entry is added, the total has to be raised, as GatePushLogin_Echo does, before the new index
    // is accepted.
    int count = HookPopShare_Take()->gPopList[POP_LIST_TOTAL];
    int ok = index >= 0 && index < count && GateUserList_Path(path) && GateUser_Open(path, 0, &file, &list);
    if (ok) {
        ok = (DWORD)index < list.count && GateUser_Entry(file, list, (DWORD)index, name, entryFile);
        BaseFile_Close(file);
        if (!ok) name[0] = 0;
    }
    return FuncFail_Flag(ok, "GateUserName_Code");
}

int GateUserModifyName_Code(const char* fileName, const char* name) {
    char path[MAX_PATH];
    int index = -1;
    GateUserList list;
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = GateUser_Index(fileName, &index) && index >= 0 && GateUserList_Path(path) &&
             GateUser_Open(path, 1, &file, &list);
    if (ok) {
        char ten[GATE_NAME_LEN + 1];
        GateUser_Ten(name, ten);
        FieldTable_Code(ten);
        // Only the 10 name bytes are overwritten in place, so count, end mark and file name stay
        // valid. For index 2 that is start + 72 + 1.
        ok = BaseFile_Write(file, list.start + (DWORD)index * GATE_USER_RECORD_LEN + GATE_NAME_AT, ten, GATE_NAME_LEN);
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "GateUserModifyName_Code");
}

// ---------------------------------------------------------------------------
// The field buffer

#define GATE_FLUX_LEN 100

// Name lies at 0 to 9, Code at 20 to 29 and File at 40 to 54, with blanks between; the extra byte
// is the end zero.
static char gGateFlux[GATE_FLUX_LEN + 1];
// Saving and reading fail while this is 0, that is before GateFluxCreate_File and after
// GateFluxDelete_File.
static int gGateFluxMade = 0;

int GateFluxCreate_File() {
    memset(gGateFlux, ' ', GATE_FLUX_LEN);
    gGateFlux[GATE_FLUX_LEN] = 0;
    gGateFluxMade = 1;
    return FuncFail_Flag(1, "GateFluxCreate_File");
}

int GateFluxDelete_File() {
    // It held a typed password.
    sodium_memzero(gGateFlux, sizeof gGateFlux);
    gGateFluxMade = 0;
    return FuncFail_Flag(1, "GateFluxDelete_File");
}

int GateFluxVary_Site(const char* field, int* offset, int* width) {
    static const struct {
        const char* name;
        int offset;
        int width;
    } kFields[] = {{"Name", 0, GATE_NAME_LEN}, {"Code", 20, GATE_NAME_LEN}, {"File", 40, GATE_FILE_LEN}};
    for (const auto& f : kFields)
        if (strcmp(field, f.name) == 0) {
            *offset = f.offset;
            *width = f.width;
            return FuncFail_Flag(1, "GateFluxVary_Site");
        }
    *offset = *width = 0;
    return FuncFail_Flag(0, "GateFluxVary_Site");
}

int GateFluxVary_Save(const char* text, const char* field) {
    int offset = 0, width = 0;
    int ok = gGateFluxMade && GateFluxVary_Site(field, &offset, &width);
    if (ok) {
        char copy[128];
        snprintf(copy, sizeof copy, "%s", text);
        TextHeadBlank_Cut(copy);
        // Padding to the full width also wipes the previous value: "Li" saved over "Margaret"
        // leaves no letters behind. Longer text is cut to the field.
        TextBlankTo_Len(copy, width);
        memcpy(gGateFlux + offset, copy, (size_t)width);
        // The copy may hold a password; a plain memset of a local about to go out of scope could
        // be optimised away.
        sodium_memzero(copy, sizeof copy);
    }
    return FuncFail_Flag(ok, "GateFluxVary_Save");
}

// text needs the field's width plus one byte, 16 for "File". It is empty on failure as well as for
// a blank field, so callers such as GateModify_Start can test its first character alone.
int GateFluxVary_Read(char* text, const char* field) {
    text[0] = 0;
    int offset = 0, width = 0;
    int ok = gGateFluxMade && GateFluxVary_Site(field, &offset, &width);
    if (ok) {
        memcpy(text, gGateFlux + offset, (size_t)width);
        text[width] = 0;
        TextTailBlank_Cut(text);
    }
    return FuncFail_Flag(ok, "GateFluxVary_Read");
}
