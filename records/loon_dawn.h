// The Dawn table of a personal file (the syllabus word list with the user's
// progress): its creation and the test that a file's table is well formed.
// Filling it and its counters belong to the syllabus-word module.
#pragma once

#define DAWN_RECORD_LEN 101
#define DAWN_XC_AT 21        // progress counter, "%7lu"
#define DAWN_XC_LEN 7
#define DAWN_RECORDS_MOST 100000u

// Writes the empty Dawn header (fields BJ 20, XC 7, BY 3, DC 30, CY 40, count
// 0) at its fixed position of the file at path. Fails when the file is
// missing or cannot be opened for writing. Does not report.
int DawnLoonDawn_Create(const char* path);
// ok = 1 when the table's record length is 101, its first record lies at its
// fixed position, it holds at most 100,000 records and all of them lie
// inside the file. Fails only when the file is missing or cannot be opened.
// Does not report.
int LoonUserDawn_Test(const char* path, int* ok);
