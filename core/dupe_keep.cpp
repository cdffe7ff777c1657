// The bitmap font files held in memory (see dupe_keep.h).
#include "core/dupe_keep.h"

#include <cstdio>
#include <cstring>

#include "core/base_file.h"

// Reads the whole file into kept; its facts are those taken before the
// read, so a change made meanwhile is seen at the next call.
static int DupeKeptFile_Read(DupeKeptFile* kept, const char* path, DWORD size, const FILETIME& lastWrite) {
    HANDLE file = INVALID_HANDLE_VALUE;
    kept->bytes.resize((size_t)size + 1);
    int ok = BaseFileOpen_READ(path, &file) && BaseFileBYTE_Read(file, 0, kept->bytes.data(), size);
    if (file != INVALID_HANDLE_VALUE) ok = BaseFile_Close(file) && ok;
    kept->held = ok;
    snprintf(kept->path, sizeof kept->path, "%s", path);
    kept->size = size;
    kept->lastWrite = lastWrite;
    if (!ok) kept->bytes.clear();
    return ok;
}

const unsigned char* DupeKeptFile_Take(DupeKeptFile* kept, const char* path, DWORD* size) {
    *size = 0;
    DWORD now = 0;
    FILETIME lastWrite = {0, 0};
    if (!BaseFileStamp_Take(path, &now, &lastWrite)) {
        kept->held = 0;
        kept->bytes.clear();
        return nullptr;
    }
    const int same = kept->held && std::strcmp(kept->path, path) == 0 && kept->size == now && kept->lastWrite.dwLowDateTime == lastWrite.dwLowDateTime &&
                     kept->lastWrite.dwHighDateTime == lastWrite.dwHighDateTime;
    if (!same && !DupeKeptFile_Read(kept, path, now, lastWrite)) return nullptr;
    *size = kept->size;
    return kept->bytes.data();
}

void DupeKeptGlyph_Unpack(const unsigned char* record, int bytes, unsigned char* bits) {
    for (int p = 0; p < bytes * 8; p++) bits[p] = (record[p >> 3] >> (p & 7)) & 1;
}
