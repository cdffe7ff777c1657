// The physical writes of the file layer: every write, size change, sync and
// time change of the layer goes through these, so that the tests can fail
// or stop at any one (core/base_file_test.h).
#include "core/base_phys.h"

#include <cstdlib>

#include "core/base_file_own.h"
#include "core/base_file_test.h"
#include "platform/win.h"

static int gBaseFaultMode = BASE_FAULT_NONE;
static int gBaseFaultAt = 0;
static int gBaseFaultCount = 0;

void BaseFileFault_TestSet(int mode, int n) {
    gBaseFaultMode = mode;
    gBaseFaultAt = n;
    gBaseFaultCount = 0;
}

int BaseFileFault_TestCount() { return gBaseFaultCount; }

// Counts one physical write; 0 when the fault asks this one to fail. A
// write that adds bytes (fills) also fails on a full disk.
// The injected failure stands for a full disk or a failing one.
static int BasePhysFault_Pass(int fills) {
    gBaseFaultCount++;
    if (gBaseFaultMode == BASE_FAULT_FULL && fills && gBaseFaultCount >= gBaseFaultAt) {
        SetLastError(ERROR_DISK_FULL);
        return 0;
    }
    if (gBaseFaultMode == BASE_FAULT_FAIL && gBaseFaultCount == gBaseFaultAt) {
        SetLastError(ERROR_GEN_FAILURE);
        return 0;
    }
    return 1;
}

// Ends the process right after the chosen physical write, as a crash would.
static void BasePhysFault_Stop() {
    if (gBaseFaultMode == BASE_FAULT_STOP && gBaseFaultCount == gBaseFaultAt) std::_Exit(77);
}

int BasePhys_Write(HANDLE file, const void* buffer, DWORD n) {
    if (!BasePhysFault_Pass(1)) return BaseStoreFail_Note(0);
    DWORD written = 0;
    int ok = WriteFile(file, buffer, n, &written) && written == n;
    BasePhysFault_Stop();
    return BaseStoreFail_Note(ok);
}

int BasePhys_WriteAt(HANDLE file, DWORD offset, const void* buffer, DWORD n) {
    if (!BasePhysFault_Pass(1)) return BaseStoreFail_Note(0);
    DWORD written = 0;
    int ok = PlatFileWrite_At(file, offset, buffer, n, &written) && written == n;
    BasePhysFault_Stop();
    return BaseStoreFail_Note(ok);
}

int BasePhys_SetEnd(HANDLE file, DWORD size) {
    if (SetFilePointer(file, (LONG)size, FILE_BEGIN) != size) return BaseStoreFail_Note(0);
    if (!BasePhysFault_Pass(1)) return BaseStoreFail_Note(0);
    int ok = SetEndOfFile(file);
    BasePhysFault_Stop();
    return BaseStoreFail_Note(ok);
}

int BasePhys_Flush(HANDLE file) {
    if (!BasePhysFault_Pass(0)) return BaseStoreFail_Note(0);
    int ok = FlushFileBuffers(file);
    BasePhysFault_Stop();
    return BaseStoreFail_Note(ok);
}

int BasePhys_SetTime(HANDLE file, const FILETIME* lastWrite) {
    if (!BasePhysFault_Pass(0)) return BaseStoreFail_Note(0);
    int ok = SetFileTime(file, nullptr, nullptr, lastWrite);
    BasePhysFault_Stop();
    return BaseStoreFail_Note(ok);
}


// The folder of a journal just written is synced before the stored file is
// touched, so that after a power cut the journal is there to play back.
int BasePhys_FolderFlush(const char* path) {
    if (!BasePhysFault_Pass(0)) return BaseStoreFail_Note(0);
    int ok = PlatFileFolder_Flush(path);
    BasePhysFault_Stop();
    return BaseStoreFail_Note(ok);
}

// A copy made by the host counts as one write of bytes.
int BasePhys_Copy(const char* source, const char* target) {
    if (!BasePhysFault_Pass(1)) return BaseStoreFail_Note(0);
    int ok = CopyFileA(source, target, FALSE);
    BasePhysFault_Stop();
    return BaseStoreFail_Note(ok);
}

// Reads exactly n bytes at offset of the disk file.
int BasePhys_ReadAt(HANDLE file, DWORD offset, void* buffer, DWORD n) {
    DWORD got = 0;
    return PlatFileRead_At(file, offset, buffer, n, &got) && got == n;
}
