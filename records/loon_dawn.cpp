// The Dawn table of a personal file: creation and the well-formed test.
#include "records/loon_dawn.h"

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "records/loon_user.h"

static const LoonFieldSpec kDawnFields[] = {{"BJ", 20}, {"XC", 7}, {"BY", 3}, {"DC", 30}, {"CY", 40}};

int DawnLoonDawn_Create(const char* path) {
    return BaseFile_Exist(path) && LoonTableHead_Write(path, "Dawn", kDawnFields, 5);
}

int LoonUserDawn_Test(const char* path, int* ok) {
    *ok = 0;
    DWORD headerAt = 0, dataAt = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!LoonStruData_Take("Dawn", &headerAt, &dataAt) || !BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file))
        return 0;
    DWORD count = 0, length = 0, start = 0, size = 0;
    int read = DataStruPeek_Take(file, headerAt, &count, &length, &start) && BaseGetFile_Size(file, &size);
    BaseFile_Close(file);
    // Counted in 64 bits: a damaged count must not wrap into a small end.
    *ok = read && length == DAWN_RECORD_LEN && start == dataAt && count <= DAWN_RECORDS_MOST &&
          (uint64_t)start + (uint64_t)count * length <= size;
    return 1;
}
