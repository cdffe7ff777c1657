// File and folder access over the platform layer, with the crash-safe write
// transactions of stored files.
//
// Handles opened through BaseFileOpen_READ / BaseFileOpen_READ_WRITE are
// remembered with their path, so that every write to a file under a
// transaction is held in memory instead of reaching the disk, and every read
// and size through the layer sees the held bytes.
//
// Index of this file:
// [SECTION] Failed stores
// [SECTION] Paths
// [SECTION] Existence and opening
// [SECTION] Attribute and name checks
// [SECTION] Reading and writing
// [SECTION] Sizes and positions
// [SECTION] Copying, renaming, deleting, attributes and dates
// [SECTION] Folders, drives, searches and path pieces
// [SECTION] Program folder
//
// The transactions and journals are in base_trans.cpp, the physical writes
// and their fault injection in base_phys.cpp. The two call each other both
// ways: this unit owns the callers' calls and the handles' positions and
// lends base_trans.cpp what base_file_own.h declares.
#include "core/file/base_file.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core/file/base_file_own.h"
#include "core/file/base_file_test.h"
#include "core/file/base_phys.h"
#include "core/base_sys.h"
#include "core/file/base_trans.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/link.h"
#include "core/trace.h"
#include "platform/drawn.h"
#include "platform/file_state.h"
#include "platform/win.h"

// ---------------------------------------------------------------------------
// [SECTION] Failed stores

int gBaseStoreFailCause = BASE_STORE_NONE;
int gBaseStoreFailNotes = 0;  // failures noted so far, to see whether one was

int BaseStoreFail_Cause() { return gBaseStoreFailCause; }

void BaseStoreFail_Clear() { gBaseStoreFailCause = BASE_STORE_NONE; }

void BaseStoreFail_Set(int cause) {
    gBaseStoreFailCause = cause;
    gBaseStoreFailNotes++;
}

// Notes why a store just failed; ok passes through.
int BaseStoreFail_Note(int ok) {
    if (ok) return 1;
    DWORD error = GetLastError();
    if (error == ERROR_DISK_FULL)
        BaseStoreFail_Set(BASE_STORE_NOROOM);
    else if (error == ERROR_WRITE_PROTECT || error == ERROR_ACCESS_DENIED)
        BaseStoreFail_Set(BASE_STORE_NOWRITE);
    else if (error == BASE_ERROR_READ)
        BaseStoreFail_Set(BASE_STORE_NOREAD);
    else
        BaseStoreFail_Set(BASE_STORE_OTHER);
    return 0;
}

const char* BaseStoreFail_Text(int cause) {
    if (cause == BASE_STORE_NOROOM) return "磁盘已满，没有空间了";
    if (cause == BASE_STORE_NOWRITE) return "文件或文件夹不能写入（只读，或没有权限）";
    if (cause == BASE_STORE_OTHER) return "写入磁盘时出错";
    if (cause == BASE_STORE_NOREAD) return "文件读不出来（读盘时出错）";
    return "";
}

// The part of a program path from the program folder on.
const char* BasePath_FromProgram(const char* path) {
    size_t length = strlen(gBaseProgramDir);
    if (length == 0 || strncasecmp(path, gBaseProgramDir, length) != 0 || path[length] != '\\') return path;
    return path + length;
}

int BaseStoreFail_Say(const char* title, const char* path) {
    // A transaction the look refused: its own box says so, once.
    if (gBaseStoreFailCause == BASE_STORE_LOOK) return 1;
    int cause = gBaseStoreFailCause != BASE_STORE_NONE ? gBaseStoreFailCause : BASE_STORE_OTHER;
    char text[400];
    snprintf(text, sizeof text, "刚才的操作没能保存到文件 %s 中：%s。这个文件保持原样，没有被改动。",
             BasePath_FromProgram(path), BaseStoreFail_Text(cause));
    BaseMessage_Show(title, text);
    return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] Paths

// Paths name the same file when they differ only in ASCII letter case, as
// the file system matches them.
int BasePath_Same(const char* a, const char* b) {
    for (;; a++, b++) {
        unsigned char ca = (unsigned char)*a, cb = (unsigned char)*b;
        if (ca >= 'A' && ca <= 'Z') ca = (unsigned char)(ca + 32);
        if (cb >= 'A' && cb <= 'Z') cb = (unsigned char)(cb + 32);
        if (ca != cb) return 0;
        if (ca == 0) return 1;
    }
}

static int BaseText_HasWild(const char* text) { return strchr(text, '*') != nullptr || strchr(text, '?') != nullptr; }

int BaseFileTime_Same(const FILETIME& a, const FILETIME& b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// ---------------------------------------------------------------------------
// [SECTION] Existence and opening

// One look serves the access test and the search for the name: both resolve
// the path the same way (letter case matched on a miss) and see the same
// entry, so a second could only disagree in a race.
int BaseFile_Exist(const char* path) {
    if (path == nullptr || path[0] == 0 || BaseText_HasWild(path)) return 0;
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int BaseFileStamp_Take(const char* path, BaseFileStamp* stamp) {
    *stamp = BaseFileStamp{};
    if (path == nullptr || path[0] == 0 || BaseText_HasWild(path)) return 0;
    PlatFileState state;
    if (!PlatFileState_Take(path, &state) || (state.attributes & FILE_ATTRIBUTE_DIRECTORY) || state.size > 0xFFFFFFFFu)
        return 0;
    *stamp = BaseFileStamp{(DWORD)state.size, state.lastWrite, state.change, state.volume, state.index, state.looked};
    return 1;
}

static uint64_t BaseTime_Ticks(const FILETIME& time) {
    return ((uint64_t)time.dwHighDateTime << 32) | time.dwLowDateTime;
}

// The unit a disk keeps a time in, as far as the time itself shows it: one
// in whole seconds may come from a disk that keeps two.
static uint64_t BaseTime_Unit(uint64_t ticks) {
    const uint64_t second = 10000000;
    if (ticks % second == 0) return 2 * second;
    uint64_t unit = 1;
    while (ticks % (unit * 10) == 0) unit *= 10;
    return unit;
}

// Whether the time lies in a unit of the disk's clock that was over at the
// moment looked: a later change cannot be stamped with it.
static int BaseTime_Over(const FILETIME& time, const FILETIME& looked) {
    uint64_t ticks = BaseTime_Ticks(time), unit = BaseTime_Unit(ticks);
    return ticks < BaseTime_Ticks(looked) / unit * unit;
}

int BaseFileStamp_Same(const BaseFileStamp& kept, const BaseFileStamp& now) {
    return BaseTime_Over(kept.lastWrite, kept.looked) && BaseTime_Over(kept.change, kept.looked) &&
           kept.size == now.size && BaseFileTime_Same(kept.lastWrite, now.lastWrite) &&
           BaseFileTime_Same(kept.change, now.change) && kept.volume == now.volume && kept.index == now.index;
}

// "X:\" with X one of the developer drives of the drive list.
static int BaseDriveRoot_Listed(const char* path) {
    char list[80];
    BaseGetDrive_List(list);
    char item[3] = {(char)(path[0] >= 'a' && path[0] <= 'z' ? path[0] - 32 : path[0]), ':', 0};
    return strstr(list, item) != nullptr;
}

int BaseDir_Exist(const char* path) {
    if (path == nullptr || path[0] == 0) return FuncFail_Flag(0, "BaseDir_Exist");
    size_t length = strlen(path);
    if (path[length - 1] == '.') return 0;
    if (length == 3 && path[1] == ':' && path[2] == '\\') return BaseDriveRoot_Listed(path);
    if (BaseText_HasWild(path)) return 0;
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(path, &data);
    if (search == INVALID_HANDLE_VALUE) return 0;
    FindClose(search);
    return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Clears the read-only bit of a file known to exist.
static int BaseReadOnly_Clear(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
    return !(attributes & FILE_ATTRIBUTE_READONLY) ||
           BaseStoreFail_Note(SetFileAttributesA(path, attributes & ~FILE_ATTRIBUTE_READONLY));
}

// A call refused on the file of an open transaction fails the transaction
// (BaseTrans_Fail: told once, the first cause kept); ok passes through.
static int BaseTransCall_Checked(const char* path, int ok, int cause) {
    BaseTrans* trans = ok ? nullptr : BaseTrans_Find(path);
    if (trans != nullptr) BaseTrans_Fail(trans, cause);
    return ok;
}

// An open for writing that failed is a failed store, told at once: the
// caller commonly aborts its transaction then, which tells nothing. Inside
// a transaction the transaction fails with it (its commit returns 0).
static void BaseOpenWrite_Failed(const char* path) {
    if (BaseTrans_Find(path) != nullptr) {
        BaseTransCall_Checked(path, 0, BASE_STORE_NONE);
        return;
    }
    BaseStoreFail_Note(0);
    HookStoreFail_Tell(path);
}

// Remembers a handle just opened with its path and the size its opening
// saw; the handle is closed when that size is unknown.
static int BaseOpen_Keep(const char* path, HANDLE opened, const BaseTrans* trans, HANDLE* file) {
    BaseOpenFile open = {};
    open.file = opened;
    memcpy(open.path, path, strlen(path) + 1);  // shorter than MAX_PATH, as every opening checks
    open.transId = trans != nullptr ? trans->id : 0;
    // Every open is exclusive, so the size stays what this opening makes it.
    open.size = PlatFileOpened_Size(opened);
    if (open.size == INVALID_FILE_SIZE) {
        CloseHandle(opened);
        return 0;
    }
    gBaseOpen.push_back(open);
    *file = opened;
    return 1;
}

// Opens a file known to exist and remembers the handle with its path.
static int BaseFile_Open(const char* path, DWORD access, HANDLE* file) {
    *file = INVALID_HANDLE_VALUE;
    if (strlen(path) >= MAX_PATH) return 0;
    BaseTrans* trans = BaseTrans_Find(path);
    if (trans == nullptr && !BaseFileJournal_Recover(path)) return 0;
    HANDLE opened = CreateFileA(path, access, OPEN_EXISTING);
    if (opened == INVALID_HANDLE_VALUE && (access & GENERIC_WRITE)) BaseOpenWrite_Failed(path);
    if (opened == INVALID_HANDLE_VALUE) return 0;
    return BaseOpen_Keep(path, opened, trans, file);
}

// What the quick opening came to: the file open, the file not there by any
// spelling, or anything else, which the full way of the opening decides.
enum { BASE_QUICK_OPEN, BASE_QUICK_ABSENT, BASE_QUICK_OTHER };

// The opening of nearly every access: the opening itself is the test that
// the file exists, and the journal beside it is looked for once the file is
// held (by its exact name: one look, as the opening proved its folder). A
// journal found, or any refusal but a missing file, gives the handle back
// to the full way, which plays the journal back first and says the cause.
static int BaseFile_OpenQuick(const char* path, DWORD access, HANDLE* file) {
    *file = INVALID_HANDLE_VALUE;
    if (path == nullptr || path[0] == 0 || BaseText_HasWild(path)) return BASE_QUICK_ABSENT;
    if (strlen(path) >= MAX_PATH) return BASE_QUICK_OTHER;
    BaseTrans* trans = BaseTrans_Find(path);
    HANDLE opened = CreateFileA(path, access, OPEN_EXISTING);
    if (opened == INVALID_HANDLE_VALUE) {
        DWORD cause = GetLastError();
        int absent = cause == ERROR_FILE_NOT_FOUND || cause == ERROR_PATH_NOT_FOUND || cause == ERROR_INVALID_NAME;
        return absent ? BASE_QUICK_ABSENT : BASE_QUICK_OTHER;
    }
    char journalPath[MAX_PATH + 16];
    BaseJournal_Path(path, journalPath, sizeof journalPath);
    if (trans == nullptr && PlatBesideName_Attributes(opened, journalPath) != INVALID_FILE_ATTRIBUTES) {
        CloseHandle(opened);
        return BASE_QUICK_OTHER;
    }
    return BaseOpen_Keep(path, opened, trans, file) ? BASE_QUICK_OPEN : BASE_QUICK_OTHER;
}

// An opening refused for reading fails the transaction on its file, as one
// for writing does.
int BaseFileOpen_READ(const char* path, HANDLE* file) {
    int quick = BaseFile_OpenQuick(path, GENERIC_READ, file);
    int ok = quick == BASE_QUICK_OPEN ||
             (quick == BASE_QUICK_OTHER && BaseFile_Exist(path) && BaseFile_Open(path, GENERIC_READ, file));
    return FuncFail_Flag(BaseTransCall_Checked(path, ok, BASE_STORE_NONE), "BaseFileOpen_READ");
}

int BaseFileOpen_READ_WRITE(const char* path, HANDLE* file) {
    int quick = BaseFile_OpenQuick(path, GENERIC_READ | GENERIC_WRITE, file);
    if (quick != BASE_QUICK_OTHER)
        return FuncFail_Flag(BaseTransCall_Checked(path, quick == BASE_QUICK_OPEN, BASE_STORE_NONE),
                             "BaseFileOpen_READ_WRITE");
    int ok = BaseFile_Exist(path);
    if (ok && !BaseReadOnly_Clear(path)) {
        BaseOpenWrite_Failed(path);
        ok = 0;
    }
    ok = ok && BaseFile_Open(path, GENERIC_READ | GENERIC_WRITE, file);
    return FuncFail_Flag(BaseTransCall_Checked(path, ok, BASE_STORE_NONE), "BaseFileOpen_READ_WRITE");
}

int BaseFile_Close(HANDLE file) {
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return FuncFail_Flag(0, "BaseFile_Close");
    for (size_t i = 0; i < gBaseOpen.size(); i++)
        if (gBaseOpen[i].file == file) {
            gBaseOpen.erase(gBaseOpen.begin() + (long)i);
            break;
        }
    return FuncFail_Flag(CloseHandle(file), "BaseFile_Close");
}

int BaseFile_Create(const char* path) {
    // Re-created inside a transaction: the file is emptied as the commit
    // will find it.
    BaseTrans* trans = BaseTrans_Find(path);
    if (trans != nullptr) {
        int ok = !BaseOpen_IsOpen(path);
        if (ok) BaseTrans_Resize(trans, 0);
        return FuncFail_Flag(BaseTransCall_Checked(path, ok, BASE_STORE_OTHER), "BaseFile_Create");
    }
    FileExist_Delete(path);
    // A file that could not be deleted is read-only.
    int ok = !BaseFile_Exist(path) || (SetLastError(ERROR_ACCESS_DENIED), 0);
    if (ok) {
        HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
        ok = file != INVALID_HANDLE_VALUE;
        if (ok) CloseHandle(file);
    }
    if (!ok) {
        BaseStoreFail_Note(0);
        HookStoreFail_Tell(path);
    }
    return FuncFail_Flag(ok, "BaseFile_Create");
}

// ---------------------------------------------------------------------------
// [SECTION] Attribute and name checks

int FileExist_Delete(const char* path) {
    if (BaseFile_Exist(path)) BaseFile_Delete(path);
    return 1;
}

int FileAttrIsOnly_Read(const char* path, int* flag) {
    *flag = 0;
    DWORD attributes = GetFileAttributesA(path);
    int ok = attributes != INVALID_FILE_ATTRIBUTES;
    if (ok) *flag = (attributes & FILE_ATTRIBUTE_READONLY) ? 1 : 0;
    return FuncFail_Flag(ok, "FileAttrIsOnly_Read");
}

int FileSureNoneRead_Only(const char* path) {
    return FuncFail_Flag(BaseFile_Exist(path) && BaseReadOnly_Clear(path), "FileSureNoneRead_Only");
}

int FileNameShort_Test(const char* name, int* flag) {
    *flag = strchr(name, ' ') == nullptr && strlen(name) < 13;
    return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] Reading and writing

// The current size through the layer; INVALID_FILE_SIZE when unknown.
static DWORD BaseFile_SizeOf(HANDLE file) {
    BaseOpenFile* open;
    BaseTrans* trans = BaseTrans_OfHandle(file, &open);
    if (trans != nullptr) return trans->size;
    if (open != nullptr) return open->size;
    return GetFileSize(file);
}

// A write through the opening renews the kept bytes it overlaps.
static void BaseKept_Renew(BaseOpenFile* open, DWORD offset, const BYTE* buffer, DWORD n) {
    for (BaseKeptBytes& kept : open->kept) {
        if (!kept.used || offset >= kept.offset + kBaseKeptLength || offset + n <= kept.offset) continue;
        DWORD from = offset > kept.offset ? offset : kept.offset;
        DWORD to = offset + n < kept.offset + kBaseKeptLength ? offset + n : kept.offset + kBaseKeptLength;
        memcpy(kept.bytes + (from - kept.offset), buffer + (from - offset), to - from);
    }
}


// The transaction an open handle writes into fails with a call of it that
// failed or was refused (BaseTrans_Fail: told once, the first cause kept);
// ok passes through.
static int BaseHandleCall_Checked(HANDLE file, int ok, int cause) {
    BaseOpenFile* open;
    BaseTrans* trans = ok ? nullptr : BaseTrans_OfHandle(file, &open);
    if (trans != nullptr) BaseTrans_Fail(trans, cause);
    return ok;
}

// Absolute read with the steps the byte read traces: 1 invalid handle, 2 no
// size, 3 beyond the end, 4 positioning failed, 5 landed elsewhere, 6 read
// failed, 7 fewer bytes. A zero byte follows the data.
static int BaseFile_ReadAt(HANDLE file, DWORD offset, BYTE* buffer, DWORD n, int* step, DWORD* fileSize) {
    *fileSize = 0;
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return *step = 1, 0;
    DWORD size = BaseFile_SizeOf(file);
    if (size == INVALID_FILE_SIZE) return *step = 2, 0;
    *fileSize = size;
    if ((uint64_t)offset + n > size) return *step = 3, 0;
    BaseOpenFile* open;
    BaseTrans* trans = BaseTrans_OfHandle(file, &open);
    if (trans != nullptr) {
        if (!BaseTrans_ReadAt(trans, file, offset, buffer, n)) return *step = 6, 0;
        open->position = offset + n;
    } else if (open != nullptr) {
        if (!BasePhys_ReadAt(open->path, BASE_READ_PLAIN, file, offset, buffer, n)) return *step = 6, 0;
        open->position = offset + n;
    } else {
        DWORD landed = SetFilePointer(file, (LONG)offset, FILE_BEGIN);
        if (landed == INVALID_SET_FILE_POINTER) return *step = 4, 0;
        if (landed != offset) return *step = 5, 0;
        DWORD got = 0;
        if (!ReadFile(file, buffer, n, &got)) return *step = 6, 0;
        if (got != n) return *step = 7, 0;
    }
    buffer[n] = 0;
    return 1;
}

int BaseFile_Read(HANDLE file, DWORD offset, char* buffer, DWORD n) {
    buffer[0] = 0;
    int step = 0;
    DWORD size = 0;
    int ok = BaseFile_ReadAt(file, offset, (BYTE*)buffer, n, &step, &size);
    if (!ok) buffer[0] = 0;
    return FuncFail_Flag(ok, "BaseFile_Read");
}

int BaseFileBYTE_Read(HANDLE file, DWORD offset, void* buffer, DWORD n) {
    BYTE* bytes = (BYTE*)buffer;
    bytes[0] = 0;
    int step = 0;
    DWORD size = 0;
    int ok = BaseFile_ReadAt(file, offset, bytes, n, &step, &size);
    if (!ok) {
        bytes[0] = 0;
        char line[120];
        snprintf(line, sizeof line, "nStep=%d  wzPos=%lu   nSize=%lu  fSize=%lu", step, (unsigned long)offset,
                 (unsigned long)n, (unsigned long)size);
        TraceText_Show(550, step, line);
    }
    return FuncFail_Flag(ok, "BaseFileBYTE_Read");
}

// A free place for kept bytes; when all are taken the oldest gives way.
static BaseKeptBytes* BaseKept_Place(BaseOpenFile* open) {
    for (BaseKeptBytes& kept : open->kept)
        if (!kept.used) return &kept;
    memmove(&open->kept[0], &open->kept[1], sizeof(BaseKeptBytes) * (kBaseKeptCount - 1));
    return &open->kept[kBaseKeptCount - 1];
}

int BaseFileKeep_Read(HANDLE file, DWORD offset, void* buffer, DWORD n) {
    BYTE* bytes = (BYTE*)buffer;
    BaseOpenFile* open = BaseOpen_Find(file);
    DWORD size = open != nullptr ? BaseFile_SizeOf(file) : 0;
    if (open == nullptr || n != kBaseKeptLength || (uint64_t)offset + n > size)
        return FuncFail_Flag(BaseFileBYTE_Read(file, offset, buffer, n), "BaseFileKeep_Read");
    for (BaseKeptBytes& kept : open->kept)
        if (kept.used && kept.offset == offset) {
            memcpy(bytes, kept.bytes, n);
            bytes[n] = 0;
            return FuncFail_Flag(1, "BaseFileKeep_Read");
        }
    int ok = BaseFileBYTE_Read(file, offset, buffer, n);
    if (ok) {
        BaseKeptBytes* place = BaseKept_Place(open);
        place->used = 1;
        place->offset = offset;
        memcpy(place->bytes, bytes, n);
    }
    return FuncFail_Flag(ok, "BaseFileKeep_Read");
}

// A failed write of a handle outside a transaction is told to the hook of
// failed stores with the file's path; ok passes through.
static int BasePlain_Told(HANDLE file, int ok) {
    BaseOpenFile* open = ok ? nullptr : BaseOpen_Find(file);
    if (open != nullptr) HookStoreFail_Tell(open->path);
    return ok;
}

// Writes n bytes at offset (the end of the file or before it); a write of
// more than 65,535 bytes is refused before anything is written.
static int BaseFile_WriteAt(HANDLE file, DWORD offset, const void* buffer, DWORD n) {
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return 0;
    BaseOpenFile* open;
    BaseTrans* trans = BaseTrans_OfHandle(file, &open);
    // A write refused inside a transaction fails it, as a lost write does.
    if (n > 65535) return BaseHandleCall_Checked(file, 0, BASE_STORE_OTHER);
    if (trans != nullptr) {
        if (!BaseTrans_WriteAt(trans, file, offset, (const BYTE*)buffer, n)) return 0;
        open->position = offset + n;
        BaseKept_Renew(open, offset, (const BYTE*)buffer, n);
        return 1;
    }
    if (open == nullptr) {
        if (SetFilePointer(file, (LONG)offset, FILE_BEGIN) != offset) return 0;
        return BasePlain_Told(file, BasePhys_Write(file, buffer, n));
    }
    int ok = BasePhys_WriteAt(file, offset, buffer, n);
    open->position = offset + n;
    if (ok && offset + n > open->size) open->size = offset + n;
    // A write cut short may still have lengthened the file, and left part
    // of its bytes: both are taken from the disk again.
    if (!ok) {
        open->size = GetFileSize(file);
        for (BaseKeptBytes& kept : open->kept) kept.used = 0;
    }
    if (ok) BaseKept_Renew(open, offset, (const BYTE*)buffer, n);
    return BasePlain_Told(file, ok);
}

int BaseFile_Write(HANDLE file, DWORD offset, const char* buffer, DWORD n) {
    int ok = BaseHandleCall_Checked(file, strnlen(buffer, n) >= n, BASE_STORE_OTHER) &&
             BaseFile_WriteAt(file, offset, buffer, n);
    return FuncFail_Flag(ok, "BaseFile_Write");
}

int BaseFileWrite_BYTE(HANDLE file, DWORD offset, const void* buffer, DWORD n) {
    return FuncFail_Flag(BaseFile_WriteAt(file, offset, buffer, n), "BaseFileWrite_BYTE");
}

// The most bytes one write carries.
#define BASE_BLOCK_MOST 65535u

int BaseFileBlock_Read(HANDLE file, DWORD offset, void* buffer, DWORD n) {
    char* bytes = (char*)buffer;
    for (DWORD done = 0; done < n;) {
        DWORD piece = n - done < BASE_BLOCK_MOST ? n - done : BASE_BLOCK_MOST;
        if (!BaseFileBYTE_Read(file, offset + done, bytes + done, piece)) return 0;
        done += piece;
    }
    return 1;
}

int BaseFileBlock_Write(HANDLE file, DWORD offset, const void* buffer, DWORD n) {
    const char* bytes = (const char*)buffer;
    for (DWORD done = 0; done < n;) {
        DWORD piece = n - done < BASE_BLOCK_MOST ? n - done : BASE_BLOCK_MOST;
        if (!BaseFileWrite_BYTE(file, offset + done, bytes + done, piece)) return 0;
        done += piece;
    }
    return 1;
}

int BaseFileGetCurr_Point(HANDLE file, DWORD* position) {
    *position = 0;
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return FuncFail_Flag(0, "BaseFileGetCurr_Point");
    BaseOpenFile* open = BaseOpen_Find(file);
    DWORD at = open != nullptr ? open->position : SetFilePointer(file, 0, FILE_CURRENT);
    int ok = at != INVALID_SET_FILE_POINTER;
    if (ok) *position = at;
    return FuncFail_Flag(ok, "BaseFileGetCurr_Point");
}

// Reads n bytes at the current position: all of them or failure.
static int BaseFile_ReadHere(HANDLE file, BYTE* buffer, DWORD n) {
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return 0;
    BaseOpenFile* open = BaseOpen_Find(file);
    if (open != nullptr) {
        int step = 0;
        DWORD size = 0;
        return BaseFile_ReadAt(file, open->position, buffer, n, &step, &size);
    }
    DWORD got = 0;
    if (!ReadFile(file, buffer, n, &got) || got != n) return 0;
    buffer[n] = 0;
    return 1;
}

int BaseFileCurr_Read(HANDLE file, char* buffer, DWORD n) {
    buffer[0] = 0;
    int ok = BaseFile_ReadHere(file, (BYTE*)buffer, n);
    if (!ok) buffer[0] = 0;
    return FuncFail_Flag(ok, "BaseFileCurr_Read");
}

int BaseFileReadCurr_BYTE(HANDLE file, void* buffer, DWORD n) {
    BYTE* bytes = (BYTE*)buffer;
    bytes[0] = 0;
    int ok = BaseFile_ReadHere(file, bytes, n);
    if (!ok) bytes[0] = 0;
    return FuncFail_Flag(ok, "BaseFileReadCurr_BYTE");
}

static int BaseFile_WriteHere(HANDLE file, const void* buffer, DWORD n) {
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return 0;
    BaseOpenFile* open = BaseOpen_Find(file);
    if (open != nullptr) return BaseFile_WriteAt(file, open->position, buffer, n);
    return n <= 65535 && BasePlain_Told(file, BasePhys_Write(file, buffer, n));
}

int BaseFileCurr_Write(HANDLE file, const char* buffer, DWORD n) {
    int ok = BaseHandleCall_Checked(file, strnlen(buffer, n) >= n, BASE_STORE_OTHER) &&
             BaseFile_WriteHere(file, buffer, n);
    return FuncFail_Flag(ok, "BaseFileCurr_Write");
}

int BaseFileWriteCurr_BYTE(HANDLE file, const void* buffer, DWORD n) {
    return FuncFail_Flag(BaseFile_WriteHere(file, buffer, n), "BaseFileWriteCurr_BYTE");
}

int FileCurrWrite_Enter(HANDLE file) {
    return FuncFail_Flag(BaseFile_WriteHere(file, "\r\n", 2), "FileCurrWrite_Enter");
}

// ---------------------------------------------------------------------------
// [SECTION] Sizes and positions

int BaseGetFile_Size(HANDLE file, DWORD* size) {
    *size = 0;
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return FuncFail_Flag(0, "BaseGetFile_Size");
    BaseOpenFile* open = BaseOpen_Find(file);
    if (open != nullptr) {
        *size = BaseFile_SizeOf(file);
        return FuncFail_Flag(1, "BaseGetFile_Size");
    }
    // Confirmed by positioning at the end; the position is kept.
    DWORD found = GetFileSize(file);
    DWORD here = SetFilePointer(file, 0, FILE_CURRENT);
    DWORD end = SetFilePointer(file, 0, FILE_END);
    int ok = found != INVALID_FILE_SIZE && here != INVALID_SET_FILE_POINTER && end == found;
    if (here != INVALID_SET_FILE_POINTER) SetFilePointer(file, (LONG)here, FILE_BEGIN);
    if (ok) *size = found;
    return FuncFail_Flag(ok, "BaseGetFile_Size");
}

int BaseFileChange_Size(const char* path, DWORD size) {
    HANDLE file;
    int ok = BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        BaseOpenFile* open;
        BaseTrans* trans = BaseTrans_OfHandle(file, &open);
        if (trans != nullptr)
            BaseTrans_Resize(trans, size);
        else
            ok = BasePlain_Told(file, BasePhys_SetEnd(file, size));
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "BaseFileChange_Size");
}

// Moves the position of a handle: the layer's own for a handle it opened.
static int BaseFile_MoveTo(HANDLE file, DWORD offset) {
    BaseOpenFile* open = BaseOpen_Find(file);
    if (open != nullptr) {
        open->position = offset;
        return 1;
    }
    return SetFilePointer(file, (LONG)offset, FILE_BEGIN) == offset;
}

// A seek refused (past the end, before the start, a handle with no size)
// fails the transaction the handle writes into, as every refused call does:
// the caller's next read or write would land elsewhere.
int BaseFileSet_Point(HANDLE file, DWORD offset) {
    int ok = file != INVALID_HANDLE_VALUE && file != nullptr;
    DWORD size = ok ? BaseFile_SizeOf(file) : INVALID_FILE_SIZE;
    ok = ok && size != INVALID_FILE_SIZE && offset <= size && BaseFile_MoveTo(file, offset);
    return FuncFail_Flag(BaseHandleCall_Checked(file, ok, BASE_STORE_OTHER), "BaseFileSet_Point");
}

int BaseFileSetEnd_Point(HANDLE file, LONG offset) {
    int ok = file != INVALID_HANDLE_VALUE && file != nullptr && offset <= 0;
    DWORD size = ok ? BaseFile_SizeOf(file) : INVALID_FILE_SIZE;
    ok = ok && size != INVALID_FILE_SIZE && (int64_t)size + offset >= 0 && BaseFile_MoveTo(file, (DWORD)(size + offset));
    return FuncFail_Flag(BaseHandleCall_Checked(file, ok, BASE_STORE_OTHER), "BaseFileSetEnd_Point");
}

int BaseFileSetCurr_Point(HANDLE file, LONG delta) {
    DWORD here = 0;
    int ok = BaseFileGetCurr_Point(file, &here);
    DWORD size = ok ? BaseFile_SizeOf(file) : INVALID_FILE_SIZE;
    int64_t target = (int64_t)here + delta;
    ok = ok && size != INVALID_FILE_SIZE && target >= 0 && target <= size && BaseFile_MoveTo(file, (DWORD)target);
    return FuncFail_Flag(BaseHandleCall_Checked(file, ok, BASE_STORE_OTHER), "BaseFileSetCurr_Point");
}

// ---------------------------------------------------------------------------
// [SECTION] Copying, renaming, deleting, attributes and dates

// A copy or a rename names two files: refused, it fails the transaction of
// either; ok passes through.
static int BaseTwoCall_Checked(const char* first, const char* second, int ok) {
    return BaseTransCall_Checked(second, BaseTransCall_Checked(first, ok, BASE_STORE_OTHER), BASE_STORE_OTHER);
}

// Refused on a file of an open transaction: the copy would not see its held
// bytes, nor the commit a copy over it.
int BaseFile_Copy(const char* source, const char* target) {
    int ok = BaseTrans_Find(source) == nullptr && BaseTrans_Find(target) == nullptr && BaseFile_Exist(source) &&
             BaseFileJournal_Recover(source) && BasePhys_Copy(source, target);
    return FuncFail_Flag(BaseTwoCall_Checked(source, target, ok), "BaseFile_Copy");
}

int BaseFile_Rename(const char* oldPath, const char* newPath) {
    int ok = strcmp(oldPath, newPath) != 0 && BaseTrans_Find(oldPath) == nullptr &&
             BaseTrans_Find(newPath) == nullptr && BaseFile_Exist(oldPath);
    if (ok && BaseFile_Exist(newPath) && !BasePath_Same(oldPath, newPath)) ok = 0;
    // A finished file takes its name durably: its bytes first, then the
    // name; what is drawn is shown before those syncs wait on the disk.
    ok = ok && BaseFileJournal_Recover(oldPath);
    if (ok) PlatDrawn_Present();
    ok = ok && BaseStoreFail_Note(MoveFileExA(oldPath, newPath, MOVEFILE_WRITE_THROUGH));
    return FuncFail_Flag(BaseTwoCall_Checked(oldPath, newPath, ok), "BaseFile_Rename");
}

int BaseFile_Replace(const char* source, const char* target) {
    int ok = BaseTrans_Find(source) == nullptr && BaseTrans_Find(target) == nullptr;
    if (ok) PlatDrawn_Present();
    ok = ok && BaseStoreFail_Note(ReplaceFileByA(source, target));
    return FuncFail_Flag(BaseTwoCall_Checked(source, target, ok), "BaseFile_Replace");
}

// A refusal keeps its cause as a create's does: a read-only file, or the
// host's own refusal (a read-only folder or disk, a protected file). Its
// folder is synced unless the file is scratch.
static int BaseFileDelete_Run(const char* path, int scratch) {
    int step = 0, readOnly = 0;
    if (!BaseFile_Exist(path)) {
        step = 1;
    } else if (!FileAttrIsOnly_Read(path, &readOnly)) {
        step = 2;
    } else if (readOnly) {
        step = 3;
        BaseStoreFail_Set(BASE_STORE_NOWRITE);
    } else if (BaseTrans_Find(path) != nullptr || !BaseStoreFail_Note(DeleteFileA(path))) {
        step = 4;
    }
    if (step == 0) {
        // A journal left beside it belongs to the deleted content.
        char journalPath[MAX_PATH + 16];
        BaseJournal_Path(path, journalPath, sizeof journalPath);
        if (PlatExactName_Attributes(journalPath) != INVALID_FILE_ATTRIBUTES) DeleteFileA(journalPath);
        // A scratch file brought back by a power cut is swept at the next
        // start: no sync for it.
        if (scratch) return 1;
        // Synced before the call returns, the deletion does not come
        // undone in a power cut after it said so; a failed sync is a
        // deletion not known to last, said as a failure all the same.
        // The sync may wait long on a busy disk: what is drawn is shown
        // first, as before a commit.
        PlatDrawn_Present();
        if (BasePhys_FolderFlush(path)) return 1;
        step = 5;
    }
    BaseTransCall_Checked(path, 0, BASE_STORE_OTHER);
    char name[MAX_PATH + 40];
    snprintf(name, sizeof name, "BaseFile_Delete %s nStep=%d", path, step);
    return FuncFail_Flag(0, name);
}

int BaseFile_Delete(const char* path) { return BaseFileDelete_Run(path, 0); }

int FileScratch_Delete(const char* path) {
    if (BaseFile_Exist(path)) BaseFileDelete_Run(path, 1);
    return 1;
}

int BaseGetFile_Attr(const char* path, DWORD* attributes) {
    *attributes = 0;
    DWORD found = BaseFile_Exist(path) ? GetFileAttributesA(path) : INVALID_FILE_ATTRIBUTES;
    int ok = found != INVALID_FILE_ATTRIBUTES;
    if (ok) *attributes = found;
    return FuncFail_Flag(ok, "BaseGetFile_Attr");
}

int BaseSetFile_Attr(const char* path, DWORD attributes) {
    int ok = BaseFile_Exist(path) && SetFileAttributesA(path, attributes);
    return FuncFail_Flag(ok, "BaseSetFile_Attr");
}

static int BaseTime_InRange(const SYSTEMTIME& t) {
    return t.wYear >= 1980 && t.wYear <= 2099 && t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 && t.wDay <= 31 &&
           t.wHour <= 23 && t.wMinute <= 59 && t.wSecond <= 59;
}

int BaseFileGetDate_Time(const char* path, char* date, char* time, int which) {
    date[0] = 0;
    time[0] = 0;
    FILETIME creation, lastWrite, local;
    SYSTEMTIME t;
    if (!GetFileTimesA(path, &creation, &lastWrite)) return 0;
    BaseTrans* trans = BaseTrans_Find(path);
    if (which != 0 && trans != nullptr && trans->timeHeld) lastWrite = trans->lastWrite;
    if (!FileTimeToLocalFileTime(which != 0 ? &lastWrite : &creation, &local)) return 0;
    if (!FileTimeToSystemTime(&local, &t) || !BaseTime_InRange(t)) return 0;
    char text[32];
    snprintf(text, sizeof text, "%4d.%02d.%02d", t.wYear, t.wMonth, t.wDay);
    memcpy(date, text, 11);
    snprintf(text, sizeof text, "%02d:%02d:%02d", t.wHour, t.wMinute, t.wSecond);
    memcpy(time, text, 9);
    return 1;
}

// The decimal number of count digits at text; -1 when one is not a digit.
static int BaseText_Digits(const char* text, int count) {
    int value = 0;
    for (int i = 0; i < count; i++) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The local date and time of the two texts, milliseconds from old.
static int BaseTime_FromTexts(const char* date, const char* time, WORD milliseconds, FILETIME* out) {
    if (strlen(date) != 10 || strlen(time) != 8) return 0;
    int year = BaseText_Digits(date, 4), month = BaseText_Digits(date + 5, 2), day = BaseText_Digits(date + 8, 2);
    int hour = BaseText_Digits(time, 2), minute = BaseText_Digits(time + 3, 2), second = BaseText_Digits(time + 6, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return 0;
    SYSTEMTIME t = {};
    t.wYear = (WORD)year;
    t.wMonth = (WORD)month;
    t.wDay = (WORD)day;
    t.wHour = (WORD)hour;
    t.wMinute = (WORD)minute;
    t.wSecond = (WORD)second;
    t.wMilliseconds = milliseconds;
    FILETIME local;
    return BaseTime_InRange(t) && SystemTimeToFileTime(&t, &local) && LocalFileTimeToFileTime(&local, out);
}

int BaseFileSetLastDate_Time(HANDLE file, const char* date, const char* time) {
    int ok = file != INVALID_HANDLE_VALUE && file != nullptr;
    BaseOpenFile* open = nullptr;
    BaseTrans* trans = ok ? BaseTrans_OfHandle(file, &open) : nullptr;
    FILETIME old = {0, 0}, local, fresh;
    SYSTEMTIME oldTime = {};
    if (ok && trans != nullptr && trans->timeHeld)
        old = trans->lastWrite;
    else if (ok)
        ok = GetFileTime(file, nullptr, nullptr, &old);
    ok = ok && FileTimeToLocalFileTime(&old, &local) && FileTimeToSystemTime(&local, &oldTime) &&
         BaseTime_FromTexts(date, time, oldTime.wMilliseconds, &fresh);
    if (ok && trans != nullptr) {
        // Held until the commit, which would otherwise stamp its own time.
        trans->timeHeld = 1;
        trans->lastWrite = fresh;
    } else if (trans != nullptr) {
        // The commit would stamp a time other than the one asked for.
        BaseTrans_Fail(trans, BASE_STORE_OTHER);
    } else if (ok) {
        ok = BasePhys_SetTime(file, &fresh);
    }
    return FuncFail_Flag(ok, "BaseFileSetLastDate_Time");
}

// ---------------------------------------------------------------------------
// [SECTION] Folders, drives, searches and path pieces

// The new folder's name is synced into its parent before the call returns:
// what is then made in it lasts with it.
int BaseCreate_Dir(const char* path) {
    int ok = !BaseFile_Exist(path) && CreateDirectoryA(path) && BasePhys_FolderFlush(path);
    return FuncFail_Flag(ok, "BaseCreate_Dir");
}

int BaseGetCurrNow_Dir(char* folder) {
    folder[0] = 0;
    char found[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(sizeof found, found);
    int ok = length > 0 && length <= 63;
    if (ok) memcpy(folder, found, length + 1);
    return FuncFail_Flag(ok, "BaseGetCurrNow_Dir");
}

int BaseSetCurrNow_Dir(const char* folder) {
    int ok = BaseDir_Exist(folder) && SetCurrentDirectoryA(folder);
    return FuncFail_Flag(ok, "BaseSetCurrNow_Dir");
}

int BaseGetDrive_List(char* text) {
    text[0] = 0;
    DWORD drives = GetLogicalDrives();
    char* at = text;
    for (int letter = 0; letter < 26; letter++) {
        if (!(drives & (1u << letter))) continue;
        if (at != text) *at++ = ' ';
        *at++ = (char)('A' + letter);
        *at++ = ':';
        *at = 0;
    }
    return 1;
}

// The name of a search entry, or the empty text for one callers skip.
static void BaseFind_Name(const WIN32_FIND_DATAA& data, int folders, char* name) {
    name[0] = 0;
    int isShort = 0;
    FileNameShort_Test(data.cFileName, &isShort);
    if (!isShort || strcmp(data.cFileName, ".") == 0 || strcmp(data.cFileName, "..") == 0) return;
    if (folders && !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    if (!folders && data.dwFileAttributes == FILE_ATTRIBUTE_DIRECTORY) return;
    strcpy(name, data.cFileName);
}

static int BaseFind_First(const char* pattern, int folders, HANDLE* search, char* name) {
    name[0] = 0;
    WIN32_FIND_DATAA data;
    *search = FindFirstFileA(pattern, &data);
    if (*search != INVALID_HANDLE_VALUE) BaseFind_Name(data, folders, name);
    return 1;
}

static int BaseFind_Next(HANDLE search, int folders, char* name) {
    name[0] = 0;
    WIN32_FIND_DATAA data;
    if (search == INVALID_HANDLE_VALUE || search == nullptr || !FindNextFileA(search, &data)) return 0;
    BaseFind_Name(data, folders, name);
    return 1;
}

int BaseFindFirst_File(const char* pattern, HANDLE* search, char* name) {
    return BaseFind_First(pattern, 0, search, name);
}

int BaseFindNext_File(HANDLE search, char* name) { return BaseFind_Next(search, 0, name); }

int BaseFindFirst_Dir(const char* pattern, HANDLE* search, char* name) {
    return BaseFind_First(pattern, 1, search, name);
}

int BaseFindNext_Dir(HANDLE search, char* name) { return BaseFind_Next(search, 1, name); }

int BaseFind_Close(HANDLE search) {
    int ok = search != INVALID_HANDLE_VALUE && search != nullptr && FindClose(search);
    return FuncFail_Flag(ok, "BaseFind_Close");
}

// Where the name of a path begins: after its last backslash, or after the
// drive's colon.
static const char* BasePath_NameStart(const char* path) {
    const char* start = path;
    for (const char* p = path; *p; p++)
        if (*p == '\\' || *p == '/' || *p == ':') start = p + 1;
    return start;
}

int FileNamePath_Take(const char* path, char* name) {
    const char* start = BasePath_NameStart(path);
    const char* dot = strrchr(start, '.');
    size_t stem = dot != nullptr ? (size_t)(dot - start) : strlen(start);
    if (stem > 60) stem = 60;
    const char* extension = dot != nullptr ? dot : "";
    snprintf(name, MAX_PATH, "%.*s%.*s", (int)stem, start, MAX_PATH - 61, extension);
    return 1;
}

int BaseDirFromPath_Take(const char* path, char* folder) {
    folder[0] = 0;
    // Drive "X:" when the path has one; the program form has none.
    size_t drive = (path[0] != 0 && path[1] == ':') ? 2 : 0;
    size_t dir = (size_t)(BasePath_NameStart(path) - path) - drive;
    // A folder longer than folder holds fails whole: cut, it would name
    // another folder, one that may well exist.
    if (dir > 62) return FuncFail_Flag(0, "BaseDirFromPath_Take");
    char found[72];
    snprintf(found, sizeof found, "%.*s", (int)(drive + dir), path);
    size_t length = strlen(found);
    // Only a drive root "X:\" keeps its backslash; a folder without a drive
    // letter never counts as one (the host root "\" keeps it too).
    int root = (drive == 2 && length == 3) || length == 1;
    if (length > 0 && found[length - 1] == '\\' && !root) found[length - 1] = 0;
    int ok = found[0] != 0 && BaseDir_Exist(found);
    if (ok) strcpy(folder, found);
    return FuncFail_Flag(ok, "BaseDirFromPath_Take");
}

static BaseTextOutSeen gBaseTextOutSeen = nullptr;

void BaseTextOutSeen_Set(BaseTextOutSeen seen) { gBaseTextOutSeen = seen; }

int BaseTextOut_NOTEPAD(const char* path) {
    if (gBaseTextOutSeen != nullptr && BaseFile_Exist(path)) {
        gBaseTextOutSeen(path);
        return FuncFail_Flag(1, "BaseTextOut_NOTEPAD");
    }
    int ok = BaseFile_Exist(path) &&
             (intptr_t)ShellExecuteA(HookMainWnd_Take(), "open", "NOTEPAD.EXE", path, nullptr, SW_SHOWNORMAL) > 32;
    return FuncFail_Flag(ok, "BaseTextOut_NOTEPAD");
}

int BaseWebPage_Open(const char* address) {
    int ok = address[0] != 0 &&
             (intptr_t)ShellExecuteA(HookMainWnd_Take(), "open", address, nullptr, nullptr, SW_SHOWNORMAL) > 32;
    return FuncFail_Flag(ok, "BaseWebPage_Open");
}

// ---------------------------------------------------------------------------
// [SECTION] Program folder

int BaseGetCurr_Dir() {
    char exe[MAX_PATH], folder[65];
    DWORD length = GetModuleFileNameA(exe, sizeof exe);
    int ok = length > 0 && length < sizeof exe && BaseDirFromPath_Take(exe, folder);
    if (ok) strcpy(gBaseProgramDir, folder);
    return FuncFail_Flag(ok, "BaseGetCurr_Dir");
}
