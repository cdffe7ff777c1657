// The bitmap font files held in memory: each is read whole at its first use
// and kept for the rest of the run. The font files are the program's own and
// nothing changes them while it runs (the developer glyph builder, which
// writes the Chinese one, drops what is kept), so a line of text costs no
// file call once its font was read. A font file that is missing or cannot
// be read gives nothing, as an opening that fails did, and is looked for
// again at the next call.
#pragma once

#include <vector>

#include "platform/win_types.h"
#include "platform/win_file.h"

struct DupeKeptFile {
    char path[MAX_PATH];  // the program path the bytes were read from
    DWORD size;
    int held;  // bytes holds the file at path
    std::vector<unsigned char> bytes;
};

// The bytes of the font file at path (a program path) and their count:
// read when nothing is held for that path (the program folder is part of
// it), else given from memory without a look at the file; null, with
// nothing kept, when it is missing or cannot be read. Does not report.
const unsigned char* DupeKeptFile_Take(DupeKeptFile* kept, const char* path, DWORD* size);
// Forgets what is kept, for a writer of the file: the next call reads it.
void DupeKeptFile_Drop(DupeKeptFile* kept);
// Unpacks a glyph record, least significant bit first, into one value 0 or
// 1 per bit (bits holds bytes x 8 values).
void DupeKeptGlyph_Unpack(const unsigned char* record, int bytes, unsigned char* bits);
