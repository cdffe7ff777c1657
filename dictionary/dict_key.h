// The key searches shared by every sorted word table of the dictionaries:
// one comparison for the tables sorted ignoring letter case (only the ASCII
// letters A to Z folded onto a to z, bytes unsigned, no locale), read by the
// lookups and written by the builders alike; the halving search over record
// numbers 1 to N that they all use, with one positioned read of the key field
// per probe; the exact-case pass of the tables sorted ignoring case; and
// block reads and writes of more than one file call can carry.
#pragma once

#include "platform/win_types.h"

// Words and key fields of the dictionaries are at most this wide.
#define DICT_KEY_LEN 30

// <0, 0, >0 as a is below, equal to or above b over n bytes.
int DictCase_Comp(const char* a, const char* b, int n);  // A-Z taken as a-z
int DictByte_Comp(const char* a, const char* b, int n);  // byte by byte

// The key field of a sorted table inside an open file: record r (from 1)
// starts at dataAt + (r - 1) x recordLength; its key is width bytes at
// fieldAt, decoded in place by decode when not null.
struct DictKeyTable {
    HANDLE file;
    DWORD dataAt;
    DWORD recordLength;
    DWORD fieldAt;
    int width;
    char* (*decode)(char*);
};

// Reads the key of record r into key (width + 1 bytes), decoded.
int DictKeyField_Read(const DictKeyTable* table, DWORD r, char* key);
// The halving search of key (width bytes, blank-filled) among records 1 to
// count: lo = 1, hi = count, probe (lo + hi) / 2; a greater key sets lo, a
// smaller hi to the probe, and when the probe is lo the next is hi.
// *found is the record whose key compares equal, else 0; *probe is the last
// record probed (0 for an empty table). 0 when a read fails.
int DictKeyHalve_Seek(const DictKeyTable* table, DWORD count, const char* key, int foldCase, DWORD* found,
                      DWORD* probe);
// The same halving over records kept anywhere: order tells the sign of the
// key against record r (0 when a read fails, which ends the search with 0).
typedef int (*DictKeyOrder)(void* context, DWORD r, int* order);
int DictHalve_Seek(DWORD count, DictKeyOrder order, void* context, DWORD* found, DWORD* probe);
// The exact-case pass after a search ignoring case found record *found:
// from two records before it (at most five records, none past count), the
// first whose key equals key byte for byte becomes *found. 0 when a read
// fails (then *found stays).
int DictKeyExact_Pass(const DictKeyTable* table, DWORD count, const char* key, DWORD* found);
// The halving search ignoring case followed by the exact-case pass.
int DictKeyCase_Seek(const DictKeyTable* table, DWORD count, const char* key, DWORD* found);

// The geometry of a shipped table file of its own ("\\" folder "\\" name):
// 1 with its record count, length and first-record position when its
// header reads, its records are at least least bytes long and they lie
// inside the file. Otherwise the file is damaged: said once (file_harm.h),
// all three 0, and 0.
int DictTableFile_Sure(HANDLE file, DWORD least, const char* folder, const char* name, DWORD* count, DWORD* length,
                       DWORD* start);

// Moves records place to n (from 1; record r at dataAt + (r - 1) x
// recordLength) one record up, as blocks of about 64 KB, the last first.
int DictRecords_Lift(HANDLE file, DWORD dataAt, DWORD recordLength, DWORD place, DWORD n);

// key (DICT_KEY_LEN + 1 bytes) = text blank-filled or cut to width.
char* DictKey_Pad(char* key, const char* text, int width);
// out (most + 1 bytes) = text cut after most bytes.
char* DictText_Copy(char* out, const char* text, int most);
