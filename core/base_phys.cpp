// The physical writes of the file layer, and the test fault injection
// (core/base_file_test.h): every call that changes the disk, the layer's
// own and the platform's inside a rename or a replace, is told to the fault
// layer through the platform's file watcher, so that the tests can fail,
// stop or cut the power at any one.
#include "core/base_phys.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "core/base_cut.h"
#include "core/base_file_own.h"
#include "core/base_file_test.h"
#include "platform/win.h"

// The fault layer: the platform's file watcher, installed by the tests,
// counts and names every physical write of the layer, fails the chosen one,
// and ends the process or cuts the power right after it; the power cut
// sees every change, the platform's own included.

static int gBaseFaultMode = BASE_FAULT_NONE;
static int gBaseFaultAt = 0;
static int gBaseFaultCount = 0;
static int gBaseFaultCutAt = 0;

// Set around the platform call of one of the layer's physical writes: the
// one change that call makes is a point. A create, rename or delete, and
// the syncs the platform makes inside a rename or a replace, are no points.
static int gBasePhysCalling = 0;
static int gBaseFaultPointTold = 0;  // the change being told is a point

struct BaseFaultNamed {
    int kind;
    std::string path;
};
static std::vector<BaseFaultNamed> gBaseFaultPoints;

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
    default:
        return BASE_POINT_COPY;
    }
}

// Points named, at most: a long run past them is still counted.
static const size_t kBaseFaultNamedMost = 1000000;

static void BaseFaultPoint_Note(const PlatFileChange* change) {
    const char* path = change->path != nullptr ? change->path : BaseCut_HandlePath(change->file);
    if (gBaseFaultPoints.size() < kBaseFaultNamedMost) gBaseFaultPoints.push_back({BaseFaultKind_Of(change, path), path});
}

// Counts and names one point; false when the fault asks it to fail. A
// write of bytes, a size change and a copy also fail on a full disk.
static bool BaseFaultWatch_Before(const PlatFileChange* change) {
    gBaseFaultPointTold = gBasePhysCalling && change->kind != PLAT_CHANGE_CLOSE;
    gBasePhysCalling = 0;
    if (!gBaseFaultPointTold) {
        BaseCut_Before(change);
        return true;
    }
    gBaseFaultCount++;
    BaseFaultPoint_Note(change);
    int fills = change->kind == PLAT_CHANGE_WRITE || change->kind == PLAT_CHANGE_SIZE || change->kind == PLAT_CHANGE_COPY;
    if (gBaseFaultMode == BASE_FAULT_FULL && fills && gBaseFaultCount >= gBaseFaultAt) {
        SetLastError(ERROR_DISK_FULL);
        return false;
    }
    if (gBaseFaultMode == BASE_FAULT_FAIL && gBaseFaultCount == gBaseFaultAt) {
        SetLastError(ERROR_GEN_FAILURE);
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
    gBaseFaultPoints.clear();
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

int BaseFileFault_TestCount() { return gBaseFaultCount; }

int BaseFileFault_TestPoint(int n, int* kind, const char** path) {
    if (n < 1 || n > (int)gBaseFaultPoints.size()) return 0;
    *kind = gBaseFaultPoints[n - 1].kind;
    *path = gBaseFaultPoints[n - 1].path.c_str();
    return 1;
}

const char* BaseFileFault_KindName(int kind) {
    static const char* const kNames[] = {"?", "data write", "journal write", "sync", "folder sync", "size", "time", "copy"};
    return kind >= 1 && kind <= BASE_POINT_COPY ? kNames[kind] : kNames[0];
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

// Reads exactly n bytes at offset of the disk file.
int BasePhys_ReadAt(HANDLE file, DWORD offset, void* buffer, DWORD n) {
    DWORD got = 0;
    return PlatFileRead_At(file, offset, buffer, n, &got) && got == n;
}
