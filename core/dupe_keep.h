// The bitmap font files held in memory: each is read whole at its first use
// and kept while its size and last-write time stay as they were, so that a
// line of text costs one look at the file's facts, not an opening and a
// read per glyph. A font file that is missing or cannot be read gives
// nothing, as an opening that fails did.
#pragma once

#include <vector>

#include "platform/win_types.h"
#include "platform/win_file.h"

struct DupeKeptFile {
    char path[MAX_PATH];  // the program path the bytes were read from
    DWORD size;
    FILETIME lastWrite;
    int held;  // bytes holds the file at path as of size and lastWrite
    std::vector<unsigned char> bytes;
};

// The bytes of the font file at path (a program path) and their count:
// read again when the path, or the file's size or time, has changed since
// the last call;
// null, with nothing kept, when it is missing or cannot be read. Does not
// report.
const unsigned char* DupeKeptFile_Take(DupeKeptFile* kept, const char* path, DWORD* size);
// Unpacks a glyph record, least significant bit first, into one value 0 or
// 1 per bit (bits holds bytes x 8 values).
void DupeKeptGlyph_Unpack(const unsigned char* record, int bytes, unsigned char* bits);
