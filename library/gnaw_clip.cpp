// Clip blocks of a library.
#include "library/gnaw_clip.h"

#include "library/wave_file.h"

// A pair that is present may still be refused by GnawClipPair_Block, since nothing is decoded
// here.
int GnawClipPair_Present(const char* pair) { return pair[0] != ' ' || pair[1] != ' '; }

int GnawClipPair_Block(const char* pair, GnawClipBlock* block) {
    DWORD start = 0, end = 0;
    WavShift_Int(pair, &start, &end);
    *block = GnawClipBlock(0, 0);
    // A refused pair leaves the block at (0, 0), so no block of an earlier call remains; a clip of
    // one byte (end equal to start) is refused too.
    if (start == 0 || end <= start) return 0;
    *block = GnawClipBlock(start, end);
    return 1;
}

int GnawClipPair_Held(const char* pair, DWORD size, GnawClipBlock* block) {
    // The block's second number is its last byte, not the one after it: with size 1000, 900..999
    // is held and 900..1000 is not.
    return GnawClipPair_Block(pair, block) && block->second < size;
}

int GnawClipRecords_Before(const char* records, DWORD count, DWORD length, const DWORD* pairAt, int pairs, DWORD last) {
    GnawClipBlock block;
    for (DWORD n = 0; n < count; n++)
        for (int i = 0; i < pairs; i++)
            if (GnawClipPair_Block(records + (size_t)n * length + pairAt[i], &block) && block.second >= last) return 0;
    return 1;
}

int GnawClipPair_Inside(const char* pair, DWORD size, DWORD* bytes) {
    *bytes = 0;
    GnawClipBlock block;
    if (!GnawClipPair_Held(pair, size, &block)) return 0;
    *bytes = block.second - block.first + 1;
    return 1;
}

DWORD GnawClipPair_Note(const char* pair, DWORD size, GnawClipBlocks* blocks) {
    GnawClipBlock block;
    if (!GnawClipPair_Held(pair, size, &block)) return 0;
    // The set's insert tells whether the block is new: 100..199 gives 100 the first time and 0
    // after that.
    return blocks->insert(block).second ? block.second - block.first + 1 : 0;
}

long GnawClipFreed_Count(const GnawClipBlocks& gone, const GnawClipBlocks& kept) {
    long freed = 0;
    for (const GnawClipBlock& block : gone)
        if (kept.count(block) == 0) freed += (long)(block.second - block.first + 1);
    return freed;
}
