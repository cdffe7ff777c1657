// The bitmap font files held in memory (see dupe_keep.h).
#include "core/ui/dupe_keep.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"

// Reads the whole file at path into kept.
static int DupeKeptFile_Read(DupeKeptFile* kept, const char* path) {
    DupeKeptFile_Drop(kept);
    BaseFileStamp stamp;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileStamp_Take(path, &stamp)) return 0;
    const DWORD size = stamp.size;
    kept->bytes.resize((size_t)size + 1);
    int ok = BaseFileOpen_READ(path, &file) && BaseFileBYTE_Read(file, 0, kept->bytes.data(), size);
    if (file != INVALID_HANDLE_VALUE) ok = BaseFile_Close(file) && ok;
    if (!ok) {
        kept->bytes.clear();
        return 0;
    }
    snprintf(kept->path, sizeof kept->path, "%s", path);
    kept->size = size;
    kept->held = 1;
    return 1;
}

const unsigned char* DupeKeptFile_Take(DupeKeptFile* kept, const char* path, DWORD* size) {
    *size = 0;
    // A file that was never found is looked for at every call: a learner who
    // puts a missing font file back sees the text again without a restart,
    // and only a broken installation, which the start-up check refuses,
    // pays for the looks.
    if (!(kept->held && std::strcmp(kept->path, path) == 0) && !DupeKeptFile_Read(kept, path)) return nullptr;
    *size = kept->size;
    return kept->bytes.data();
}

void DupeKeptFile_Drop(DupeKeptFile* kept) {
    kept->held = 0;
    kept->path[0] = 0;
    kept->size = 0;
    kept->bytes.clear();
}

void DupeKeptGlyph_Unpack(const unsigned char* record, int bytes, unsigned char* bits) {
    for (int p = 0; p < bytes * 8; p++) bits[p] = (record[p >> 3] >> (p & 7)) & 1;
}
