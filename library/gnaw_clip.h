// Clip blocks of a library: a clip by its first and last byte, read from
// the 8-byte clip pairs of Sent and Word records, and the sets of blocks
// that count a clip several records share once.
#pragma once

#include <set>
#include <utility>

#include "platform/win_types.h"

// A clip block by its first and last byte.
typedef std::pair<DWORD, DWORD> GnawClipBlock;
// Blocks each held once.
typedef std::set<GnawClipBlock> GnawClipBlocks;

// 1 when a clip pair is present: one of its first two bytes is not a blank.
int GnawClipPair_Present(const char* pair);
// 1 when a clip pair is playable (start > 0, end > start); *block is then
// its block.
int GnawClipPair_Block(const char* pair, GnawClipBlock* block);
// 1 when a clip pair is playable and lies inside a file of size bytes (a
// pair pointing past a library's end is no clip); *block is then its block.
int GnawClipPair_Held(const char* pair, DWORD size, GnawClipBlock* block);
// 1 when a clip pair is playable and lies inside a file of size bytes;
// *bytes is then its length. Does not report.
int GnawClipPair_Inside(const char* pair, DWORD size, DWORD* bytes);
// 1 when no clip that the pairs at pairAt (pairs of them) of count records
// of length bytes each place reaches last, a library's last byte: each
// block is appended over that byte, its end mark, so a clip that reaches
// it was cut.
int GnawClipRecords_Before(const char* records, DWORD count, DWORD length, const DWORD* pairAt, int pairs, DWORD last);
// Notes the block of a clip pair that is playable and lies inside a file
// of size bytes; the result is its length when it was not noted before,
// else 0.
DWORD GnawClipPair_Note(const char* pair, DWORD size, GnawClipBlocks* blocks);
// The bytes of the blocks of gone that kept does not hold, each block once.
long GnawClipFreed_Count(const GnawClipBlocks& gone, const GnawClipBlocks& kept);
