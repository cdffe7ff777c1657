// The physical writes of the file layer, and the test fault injection
// (core/file/base_file_test.h): every call that changes the disk, the layer's
// own and the platform's inside a rename or a replace, is told to the fault
// layer through the platform's file watcher, so that the tests can fail,
// stop or cut the power at any one of them.
#include "core/file/base_phys.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <strings.h>
#include <unordered_map>
#include <vector>

#include "core/file/base_cut.h"
#include "core/file/base_file_own.h"
#include "core/file/base_file_test.h"
#include "platform/win.h"

// The fault layer: the platform's file watcher, installed by the tests,
// counts and names every point, fails the chosen ones, and ends the process
// or cuts the power right after one; the power cut sees every change.

static int gBaseFaultMode = BASE_FAULT_NONE;
static int gBaseFaultAt = 0;
static int gBaseFaultCount = 0;
static int gBaseFaultCutAt = 0;
static int gBaseFaultErrno = 0;  // the system's refusal a failing point gets, 0 none
// The read that fails: its kind and number among the reads of its kind.
static int gBaseFaultReadKind = 0;
static int gBaseFaultReadAt = 0;
static int gBaseFaultReadCount[BASE_READ_PLAIN + 1];  // reads of each kind

// Set around the platform call of one of the layer's physical writes: the
// one change that call makes is a point. Every create, rename, delete and
// sync is a point whoever makes it, the platform inside a rename or a
// replace included; a write, size or time change made outside the layer
// is none.
static int gBasePhysCalling = 0;
static int gBaseFaultPointTold = 0;  // the change being told is a point

// A point's name: its kind and its file, by its place among the paths
// named so far. The points hold no string of their own, so that clearing
// them in a sweep's child, whose memory the parent shares until written,
// frees nothing and copies no page.
struct BaseFaultNamed {
    int kind;
    size_t path;
};
static std::vector<BaseFaultNamed> gBaseFaultPoints;
// Every path named, kept for the process: a deque, so that a path handed
// out stays where it is while more are added.
static std::deque<std::string> gBaseFaultPaths;
static std::unordered_map<std::string, size_t> gBaseFaultPathPlace;
// The reads, named by their file, a list for each kind apart from the
// points, so that the points keep their numbers whether reads come between
// them or not.
static std::vector<size_t> gBaseFaultReads[BASE_READ_PLAIN + 1];

static size_t BaseFaultPath_Place(const char* path) {
    auto found = gBaseFaultPathPlace.find(path);
    if (found != gBaseFaultPathPlace.end()) return found->second;
    gBaseFaultPaths.emplace_back(path);
    return gBaseFaultPathPlace[path] = gBaseFaultPaths.size() - 1;
}

static int BaseFaultKind_Of(const PlatFileChange* change, const char* path) {
    size_t length = strlen(path);
    switch (change->kind) {
    case PLAT_CHANGE_WRITE:
        return length > 8 && strcasecmp(path + length - 8, ".journal") == 0 ? BASE_POINT_JOURNAL : BASE_POINT_DATA;
    case PLAT_CHANGE_SIZE:
        return BASE_POINT_SIZE;
    case PLAT_CHANGE_TIME:
        return BASE_POINT_TIME;
    case PLAT_CHANGE_SYNC:
        return BASE_POINT_SYNC;
    case PLAT_CHANGE_FOLDER_SYNC:
        return BASE_POINT_FOLDER_SYNC;
    case PLAT_CHANGE_CREATE:
        return BASE_POINT_CREATE;
    case PLAT_CHANGE_RENAME:
        return BASE_POINT_RENAME;
    case PLAT_CHANGE_DELETE:
        return BASE_POINT_DELETE;
    default:
        return BASE_POINT_COPY;
    }
}

static int BaseFaultChange_IsPoint(const PlatFileChange* change) {
    switch (change->kind) {
    case PLAT_CHANGE_CREATE:
    case PLAT_CHANGE_RENAME:
    case PLAT_CHANGE_DELETE:
    case PLAT_CHANGE_SYNC:
    case PLAT_CHANGE_FOLDER_SYNC:
        return 1;
    case PLAT_CHANGE_CLOSE:
    case PLAT_CHANGE_FOLDER_MAKE:  // no points, so that the others keep their numbers
    case PLAT_CHANGE_FOLDER_REMOVE:
        return 0;
    default:
        return gBasePhysCalling;
    }
}

// Points named, at most: a long run past them is still counted.
static const size_t kBaseFaultNamedMost = 1000000;

static void BaseFaultPoint_Note(const PlatFileChange* change) {
    const char* path = change->path != nullptr ? change->path : BaseCut_HandlePath(change->file);
    if (gBaseFaultPoints.size() < kBaseFaultNamedMost)
        gBaseFaultPoints.push_back({BaseFaultKind_Of(change, path), BaseFaultPath_Place(path)});
}

// Whether the fault fails the point just counted: the n-th one, or on a
// disk that keeps failing every one from it; on a full disk, from it, each
// write of bytes, size change and copy.
static bool BaseFault_Fails(const PlatFileChange* change) {
    int fills = change->kind == PLAT_CHANGE_WRITE || change->kind == PLAT_CHANGE_SIZE || change->kind == PLAT_CHANGE_COPY;
    switch (gBaseFaultMode) {
    case BASE_FAULT_FAIL:
        return gBaseFaultCount == gBaseFaultAt;
    case BASE_FAULT_FULL:
        return fills && gBaseFaultCount >= gBaseFaultAt;
    case BASE_FAULT_BROKEN:
        return gBaseFaultCount >= gBaseFaultAt;
    default:
        return false;
    }
}

// Counts and names one point; false when the fault asks it to fail.
static bool BaseFaultWatch_Before(const PlatFileChange* change) {
    gBaseFaultPointTold = BaseFaultChange_IsPoint(change);
    gBasePhysCalling = 0;
    if (!gBaseFaultPointTold) {
        BaseCut_Before(change);
        return true;
    }
    gBaseFaultCount++;
    BaseFaultPoint_Note(change);
    if (BaseFault_Fails(change)) {
        if (gBaseFaultErrno != 0) return PlatFileWatch_Refuse(gBaseFaultErrno);
        SetLastError(gBaseFaultMode == BASE_FAULT_FULL ? ERROR_DISK_FULL : ERROR_GEN_FAILURE);
        return false;
    }
    BaseCut_Before(change);
    return true;
}

// Ends the process right after the chosen point, as a crash would, or cuts
// the power there.
static void BaseFaultWatch_After(const PlatFileChange* change, bool ok) {
    BaseCut_After(change, ok);
    if (!gBaseFaultPointTold || change->kind == PLAT_CHANGE_OPEN) return;
    if (gBaseFaultMode == BASE_FAULT_STOP && gBaseFaultCount == gBaseFaultAt) std::_Exit(77);
    if (gBaseFaultCutAt > 0 && gBaseFaultCount == gBaseFaultCutAt) BaseCut_Now();
}

void BaseFileFault_TestSet(int mode, int n) {
    gBaseFaultMode = mode;
    gBaseFaultAt = n;
    gBaseFaultCount = 0;
    gBaseFaultCutAt = 0;
    gBaseFaultErrno = 0;
    gBaseFaultReadKind = gBaseFaultReadAt = 0;
    memset(gBaseFaultReadCount, 0, sizeof gBaseFaultReadCount);
    gBaseFaultPoints.clear();
    for (std::vector<size_t>& reads : gBaseFaultReads) reads.clear();
    PlatFileWatch_Set({BaseFaultWatch_Before, BaseFaultWatch_After});
}

// The cut's choices follow the seed and the point, so that the cuts of one
// seed at the points of a sweep lose different changes.
void BaseFileFault_TestCut(int n, unsigned seed) {
    gBaseFaultCutAt = n;
    BaseCut_Start(seed * 2654435761u + (unsigned)n);
}

// The cut's own file calls are no points: the watcher goes first.
void BaseFileFault_TestCutNow() {
    if (gBaseFaultCutAt == 0) return;
    PlatFileWatch_Set({nullptr, nullptr});
    BaseCut_Now();
}

void BaseFileFault_TestErrno(int error) { gBaseFaultErrno = error; }

void BaseFileFault_TestRead(int kind, int n) {
    gBaseFaultReadKind = kind;
    gBaseFaultReadAt = n;
}

int BaseFileFault_TestCount() { return gBaseFaultCount; }

int BaseFileFault_TestReads(int kind) { return kind >= 1 && kind <= BASE_READ_PLAIN ? gBaseFaultReadCount[kind] : 0; }

int BaseFileFault_TestReadPath(int kind, int n, const char** path) {
    if (kind < 1 || kind > BASE_READ_PLAIN || n < 1 || n > (int)gBaseFaultReads[kind].size()) return 0;
    *path = gBaseFaultPaths[gBaseFaultReads[kind][n - 1]].c_str();
    return 1;
}

int BaseFileFault_TestPoint(int n, int* kind, const char** path) {
    if (n < 1 || n > (int)gBaseFaultPoints.size()) return 0;
    *kind = gBaseFaultPoints[n - 1].kind;
    *path = gBaseFaultPaths[gBaseFaultPoints[n - 1].path].c_str();
    return 1;
}

const char* BaseFileFault_KindName(int kind) {
    static const char* const kNames[] = {"?",    "data write", "journal write", "sync",  "folder sync", "size",
                                         "time", "copy",       "create",        "rename", "delete"};
    return kind >= 1 && kind <= BASE_POINT_DELETE ? kNames[kind] : kNames[0];
}

// ---------------------------------------------------------------------------
// The physical writes

// One physical write: the platform call, a point of the fault layer.
template <typename Call>
static int BasePhys_Point(Call call) {
    gBasePhysCalling = 1;
    int ok = call();
    gBasePhysCalling = 0;
    return BaseStoreFail_Note(ok);
}

int BasePhys_Write(HANDLE file, const void* buffer, DWORD n) {
    DWORD written = 0;
    return BasePhys_Point([&] { return WriteFile(file, buffer, n, &written) && written == n; });
}

int BasePhys_WriteAt(HANDLE file, DWORD offset, const void* buffer, DWORD n) {
    DWORD written = 0;
    return BasePhys_Point([&] { return PlatFileWrite_At(file, offset, buffer, n, &written) && written == n; });
}

int BasePhys_SetEnd(HANDLE file, DWORD size) {
    if (SetFilePointer(file, (LONG)size, FILE_BEGIN) != size) return BaseStoreFail_Note(0);
    return BasePhys_Point([&] { return SetEndOfFile(file); });
}

int BasePhys_Flush(HANDLE file) {
    return BasePhys_Point([&] { return FlushFileBuffers(file); });
}

int BasePhys_SetTime(HANDLE file, const FILETIME* lastWrite) {
    return BasePhys_Point([&] { return SetFileTime(file, nullptr, nullptr, lastWrite); });
}

// The folder of a journal just written is synced before the stored file is
// touched, so that after a power cut the journal is there to play back.
int BasePhys_FolderFlush(const char* path) {
    return BasePhys_Point([&] { return PlatFileFolder_Flush(path); });
}

// A copy made by the host counts as one write of bytes.
int BasePhys_Copy(const char* source, const char* target) {
    return BasePhys_Point([&] { return CopyFileA(source, target, FALSE); });
}

// Counts and names one read while the fault layer watches; false when the
// fault asks it to fail.
static bool BaseFaultRead_Passes(int kind, const char* path) {
    if (!PlatFileWatch_On()) return true;
    gBaseFaultReadCount[kind]++;
    if (gBaseFaultReads[kind].size() < kBaseFaultNamedMost) gBaseFaultReads[kind].push_back(BaseFaultPath_Place(path));
    if (kind != gBaseFaultReadKind || gBaseFaultReadCount[kind] != gBaseFaultReadAt) return true;
    SetLastError(ERROR_GEN_FAILURE);
    return false;
}

// Reads exactly n bytes at offset of the disk file. A read that fails or
// comes short is a read failure whatever the host said, its cause noted.
int BasePhys_ReadAt(const char* path, int kind, HANDLE file, DWORD offset, void* buffer, DWORD n) {
    DWORD got = 0;
    int ok = BaseFaultRead_Passes(kind, path) && PlatFileRead_At(file, offset, buffer, n, &got) && got == n;
    if (!ok) SetLastError(BASE_ERROR_READ);
    return BaseStoreFail_Note(ok);
}
