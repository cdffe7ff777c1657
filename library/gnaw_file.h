// The sentence-library file (one lesson: "*.vub" in "\Sentence\"): a
// pre-sized container of 4,917,250 bytes with a 60-character banner, the
// identity stamp, the dust size and the parameter area, the embedded tables
// Sent (up to 1000 records) and Word (up to 20000), the cover, and audio
// blocks appended behind it. Every byte nothing wrote holds filler.
//
// A library comes from outside the program: every count, length and
// position read from it is checked against the file and the layout before
// it is used, so a damaged library fails instead of being read wrongly.
// Operations take a library by its full path unless an open file is named,
// return 1 or 0 and clear their outputs first.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win_types.h"

// ---- the container ----
#define GNAW_FILE_SIZE 4917250u       // a new library
#define GNAW_FILLER_LEN 100           // the filler block, repeated from offset 0
#define GNAW_BANNER_LEN 60
#define GNAW_MAIN_VERS_AT 6           // "v1.1"
#define GNAW_MAIN_VERS_ALT_AT 18      // read first when it holds a version
#define GNAW_TINY_VERS_AT 49          // two coded digits
#define GNAW_SING_AT 2048             // identity stamp, 32 bytes
#define GNAW_DUST_AT 2080             // dust size, "%9ld"
#define GNAW_PARA_AT 2400             // parameter area, to 2989
#define GNAW_COVER_AT 4712448u        // cover picture
#define GNAW_END_AT 4917249u          // the final 0x1A of a library without audio

// ---- the tables ----
#define GNAW_SENT_HEAD_AT 204800u
#define GNAW_WORD_HEAD_AT 205824u
#define GNAW_SENT_DATA_AT 206848u
#define GNAW_WORD_DATA_AT 1538048u
#define GNAW_SENT_RECORD_LEN 1183u
#define GNAW_WORD_RECORD_LEN 157u
#define GNAW_SENT_ROOM 1000u
#define GNAW_WORD_ROOM 20000u
// The oldest format, "v0.1", has its tables elsewhere.
#define GNAW_OLD_SENT_HEAD_AT 2001u
#define GNAW_OLD_WORD_HEAD_AT 3001u

// Table positions used by every record operation; set at start-up.
extern uint32_t gGnawSentHeadStart;
extern uint32_t gGnawWordHeadStart;
extern uint32_t gGnawSentDataStart;
extern uint32_t gGnawWordDataStart;

// "v1.100": the program's main and tiny versions together (text: 7 bytes).
// Always 1.
int GnawSoftVers_Take(char* text);
// Sets the four table positions to the current layout. Returns 1.
int GnawStruSite_Init();

// Creates the bare container: filler, banner, patches, final 0x1A. A path
// without ".vub" (in any letter case) is refused without a report.
int GnawCreateEmpty_File(const char* path);
// Write the empty table headers (count 0) with their field declarations.
int GnawCreateSent_Stru(const char* path, DWORD headStart, DWORD dataStart);
int GnawCreateWord_Stru(const char* path, DWORD headStart, DWORD dataStart);

// Count and record length of "Sent" or "Word" (any letter case) of an open
// library. 0 for another name. For a known name 1 even when the header is
// damaged, with count and length 0: a header counts only when its records
// have the layout's length and data position, fit the table's room and lie
// inside the file. Does not report.
int GnawStruData_Take(HANDLE file, const char* table, DWORD* count, DWORD* recordLength);
// 1 when the header of "Sent" or "Word" of the library is sound, as
// GnawStruData_Take checks it. Does not report.
int GnawTable_Sound(const char* path, const char* table);
// 1 when the library at path is whole: at least the container's size (the
// cover inside it), both table headers sound, and every clip that a record
// names, of the three voices of a Sent record or of a Word record, ending
// before the file's last byte (the end mark behind the last block, over
// which the next one is appended). The
// verdict is read once for each change of the file's stamp and held
// (core/file/base_copy.h, BaseCopy_Sure): asked again about an unchanged
// file it costs one look at the stamp. Does not report.
int GnawWhole_Test(const char* path);
// GnawWhole_Test; a file that is there but fails it is damaged: said once,
// naming it (core/file/file_harm.h), and 0. Asked when a library becomes the
// chosen one. Does not report.
int GnawWhole_Sure(const char* path);
// Stores a table's record count (at most its room). Does not report.
int GnawFillRec_Num(const char* path, const char* table, DWORD count);
// The record count of a table located by the file's own main version (the
// old positions for "v0.1"). Does not report.
int GnawReadRec_Num(const char* path, const char* table, DWORD* count);

// ---- helpers of the library modules ----
// 1 for "Sent" (*sent = 1) or "Word" (*sent = 0), in any letter case.
int GnawTable_Name(const char* table, int* sent);
// The decimal number of a fixed-width field (blanks around it allowed);
// 0 when it holds no number.
long GnawField_Number(const char* bytes, int width);
// The file offset of record n (from 1) of Sent (sent = 1) or Word of an open
// library: the table's header must be sound, n at most the record count
// (pastCount = 0) or the table's room (pastCount = 1), and the whole record
// inside the file. Does not report.
int GnawRecord_At(HANDLE file, int sent, DWORD n, int pastCount, DWORD* offset);
// Records first to first + n - 1 (from 1, n at least 1) of Sent (sent = 1)
// or Word of an open library in one read, every one of them within the
// record count and the file; records holds n x the record length + 1 bytes.
// Does not report.
int GnawRecordRun_Read(HANDLE file, int sent, DWORD first, DWORD n, char* records);
// The records of Sent (sent = 1) or Word of an open library for a reader
// that goes forward over a few of them (a page): GnawRun_Record gives
// record n (from 1, within the record count) from the run it holds, or
// reads a new run of up to `most` records from n on.
struct GnawRun {
    HANDLE file = INVALID_HANDLE_VALUE;
    int sent = 0;
    DWORD most = 1;
    DWORD first = 0, count = 0;  // the run held: records first to first + count - 1
    std::vector<char> bytes;
};
// The bytes of record n; nullptr when it cannot be read. Does not report.
const char* GnawRun_Record(GnawRun* run, DWORD n);
// Clears the clip pairs at the record offsets pairAt of every record of a
// table, as one transaction: a playable pair inside the file adds its bytes
// to the dust size; *count is the number of pairs cleared. Does not report.
int GnawPairAll_Clear(const char* path, int sent, const DWORD* pairAt, int pairs, uint32_t* count);
