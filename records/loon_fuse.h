// Older personal files brought to "v2.0d", from which the version chain
// (loon_vers.h) goes on to the current version: "v2.0b" files re-scrambled
// in place; "v2.0a" and "v2.0c" files rebuilt in a fresh "v2.0d" container;
// first-generation files "VubUse??.dat" ("v1.0a", "v1.0b") converted table
// by table into a new "QivUse??.dat" with the same two characters.
//
// Nothing a learner brings may be lost on the way: a rebuild or conversion
// builds its new file as "\User\QivUse??.new" (one transaction, so it is
// synced whole) while reading the old file, and only when every step
// succeeded puts it in place: over the old file as one transaction of the
// file layer (a rebuild), or under the new name, the old file deleted last
// (a conversion). A failure leaves the old file as it was for the next
// start-up; a ".new" file left by an interrupted run is deleted by the
// start-up's sweep of unfinished rebuilds (BaseFileNewAll_Delete) before
// the chain runs. A conversion whose "QivUse??.dat"
// already exists is not done: the old file stays and nothing is overwritten.
//
// Records carried are written at the end of the new tables; a table whose
// records would not fit its region in the new container refuses the whole
// rebuild or conversion rather than lose or overlap records.
#pragma once

#include <string>
#include <vector>

#include "platform/win_file.h"
#include "records/loon_study.h"

#define LOON_FUSE_OLD_SIZE 4718600u  // a "v2.0d" container
#define LOON_BEAD_LEN 150
#define LOON_BEAD_WORDS_MAX 12000
#define LOON_FUSE_WINDOW_FROM 500  // more records than this show the progress window

// ---- the "v2.0d" container and the learned words ----
// Creates the empty "v2.0d" container at path, replacing any file there:
// 4,718,600 bytes of filler ending in 0x1A, the banner whose last word is
// "v2.0d", the eight empty tables of that version. 1 when the file has its
// full size and every table was written. Does not report.
int LoonUser2_0d_Create(const char* path);
// Re-scrambles every record of Config, Diet, Hono and Rare of the file at
// path from FieldTable_Code to FieldTableThree_Code (a table whose header
// is damaged is left alone). Fails when the file is missing or cannot be
// opened, or a write fails. Reports "LoonFuseMaskNote_Sway".
int LoonFuseMaskNote_Sway(const char* path);
// Inserts one learned word into Bead of the file at path at its place in
// ascending order of date + word (padded to 30), letter case ignored, as one
// transaction. Fails without writing for an empty word (blanks cut at both
// ends), one of 31 characters or more, both counts 0 and a missing file;
// succeeds without writing when the key is there already or the table holds
// 12,000 words. Reports "LoonFuseBeadWord_Rank".
int LoonFuseBeadWord_Rank(const char* path, const char* word, const char* phonetic, const char* meaning,
                          const char* date, int nz, int nc);

// ---- the steps of the chain (each reports with its own name) ----
int LoonFuseUser2_0aTo_2_0d(const char* path);  // rebuilt, four tables re-scrambled, Bead re-sorted
int LoonFuseUser2_0bTo_2_0d(const char* path);  // four tables re-scrambled, one transaction
int LoonFuseUser2_0cTo_2_0d(const char* path);  // rebuilt
// path names a "VubUse??.dat" of "\User\"; the new file is "\User\" + the
// name with "Qiv" for its first three characters.
int LoonFuseUser1_0aTo_2_0d(const char* path);
int LoonFuseUser1_0bTo_2_0d(const char* path);
// The name of the new file converted from the file at path (name: MAX_PATH
// bytes): its name with "Qiv" for the first three characters. Always 1.
int LoonFuseQivName_Take(const char* path, char* name);

// ---- the table steps of a conversion: (new file, old file) ----
// Each requires both files to exist and the old one to carry "v1.0a" or
// "v1.0b" (the version-bound ones that version), and reports its name.
int LoonFuseGate1_0xTo_2_0d(const char* newPath, const char* oldPath);    // name and password bytes
int LoonFuseConfig1_0xTo_2_0d(const char* newPath, const char* oldPath);  // settings
int LoonFuseDiet1_0xTo_2_0d(const char* newPath, const char* oldPath);    // daily log
int LoonFuseBead1_0bTo_2_0d(const char* newPath, const char* oldPath);    // learned words
int LoonFuseBead1_0aTo_2_0d(const char* newPath, const char* oldPath);    // word list, counts, dates
int LoonFuseRush1_0bTo_2_0d(const char* newPath, const char* oldPath);    // library progress
int LoonFuseRush1_0aTo_2_0d(const char* newPath, const char* oldPath);

// The unfinished new file of a rebuild or conversion: "\User\" + the first
// eight characters of the new file's name + ".new" (temp: MAX_PATH bytes).
int LoonFuseTemp_Path(const char* name, char* temp);

// ---- shared by the steps ----
// Starts a new file at temp: the empty container, then one transaction for
// everything the steps write into it. Deletes it when either fails.
int LoonFuseBuild_Begin(const char* temp);
// Stamps the new file "v2.0d" and commits when ok (the commit syncs it);
// deletes it when anything failed. 1 when the file is whole.
int LoonFuseBuild_End(const char* temp, int ok);
// 1 when the file at path carries version (exact 1: compared exactly, else
// letter case ignored).
int LoonFuseVers_Is(const char* path, const char* version, int exact);
// Fields of a record: Put writes text blank-padded or cut to width at at;
// Take copies width bytes (text: width + 1 bytes); Number is the decimal
// value of the bytes (blanks read as 0).
void LoonFuseText_Put(char* record, int at, int width, const char* text);
void LoonFuseText_Take(const char* record, int at, int width, char* text);
int LoonFuseText_Number(const char* record, int at, int width);
// The learned words of a new file, in memory while many are inserted:
// decoded records (flag byte first, LOON_BEAD_LEN bytes) in table order.
struct LoonFuseBead {
    std::vector<std::string> records;
    DWORD stored;  // records already in the file unchanged, from the first
};
// Reads every record of the open Bead table.
int LoonFuseBead_Load(const LoonTable* table, LoonFuseBead* bead);
// The sorted insert of LoonFuseBeadWord_Rank on the records in memory:
// 1 when inserted or taken without a change (duplicate, 12,000 words), 0
// when refused.
int LoonFuseBead_Rank(LoonFuseBead* bead, const char* word, const char* phonetic, const char* meaning, const char* date,
                      int nz, int nc);
// Writes the records that changed and the count.
int LoonFuseBead_Store(LoonTable* table, const LoonFuseBead& bead);

// Calls visit with the stored bytes of every record of the table whose
// header lies at headAt in the open file (record holds length + 1 bytes,
// zero-ended); a table whose records are shorter than minLength, whose
// header is damaged or whose records lie outside the file counts as empty.
// A visit that answers 0 ends the scan with 0.
typedef int (*LoonFuseVisitFunc)(char* record, DWORD length, DWORD index, DWORD count, void* data);
int LoonFuseOld_Scan(HANDLE file, DWORD headAt, DWORD minLength, LoonFuseVisitFunc visit, void* data);
// The progress window of a long step: opened for more than 500 records with
// caption "%s升级 <step>" filled with the tidied name; moved to i + 1 on
// every tenth record i (from 0) while open; closed by Done.
struct LoonFuseInch {
    int open;
};
void LoonFuseInch_Start(LoonFuseInch* inch, const char* path, const char* step, DWORD count);
void LoonFuseInch_Move(const LoonFuseInch* inch, DWORD i);
void LoonFuseInch_Done(LoonFuseInch* inch);

// The learned words of an older table carried into the new file's Bead:
// where a record, restored whole through FieldTableTwo, keeps its fields
// (the date with century in front of it), and the step named in the
// progress window's caption.
struct LoonFuseWordLayout {
    int word, phonetic, meaning, date, dateWidth, right, wrong;
    const char* century;
    const char* step;
};
struct LoonFuseWordCarry {
    LoonFuseBead bead;
    LoonFuseInch inch;
    const LoonFuseWordLayout* layout;
    char captionPath[MAX_PATH];  // the file the caption names
    HANDLE file;                 // the new file, open while its Bead is filled
};
// A LoonFuseVisitFunc over the old table (data: a LoonFuseWordCarry): each
// word goes through LoonFuseBead_Rank; those it refuses are dropped.
int LoonFuseWord_Visit(char* record, DWORD length, DWORD index, DWORD count, void* data);
