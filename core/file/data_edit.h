// Table engine, part two: the operations that change the order or the
// number of records beyond appending (insertion, deletion, packing), record
// copies and swaps, empty copies of a structure, and sorting through a sort
// index. They keep the layout of data_table.h: the header count, and the end
// mark after the last record of a table of its own.
//
// Record numbers: insertion and deletion count from 1 (an insertion may
// name count + 1); copies, swaps and sort-index entries count from 0.
//
// Insertion, deletion and packing each run as one transaction of the file
// layer, so an interruption leaves the table either as it was or as it
// became. Each operation returns 1 or 0 and reports with its own name; path
// arguments are opened and closed by the operation, file arguments are
// handles the caller opened for writing.
#pragma once

#include "platform/win_types.h"

// Sort index: a table of its own with the one field "XS       C   2"; entry
// k is the k-th record in sorted order, holding the 0-based number of a
// record of the sorted table as 16 bits, low byte first. So an index
// addresses at most 65,536 records; more fail instead of sorting wrongly.
#define DATA_SORT_FIELD "XS       C   2"
#define DATA_SORT_COUNT_MAX 65536u

// Inserts a blank record so that it becomes record n (1 to count + 1).
int DataInsert_Blank(const char* path, DWORD base, DWORD n);
// Removes record n (1 to count); a table of its own is cut to end just after
// its end mark.
int Data_Delete(const char* path, DWORD base, DWORD n);
// Removes every record flagged "*", keeping the order of the others; writes
// nothing when there is none.
int Data_Pack(const char* path, DWORD base);
// Moves the records of an open table that are not flagged "*" down over the
// flagged ones, in order; *kept is their number. Writes neither the count
// nor an end mark (Data_Pack's callers and the configuration table's login
// reduction each finish the table their own way).
int DataPackRecord_Move(HANDLE file, DWORD count, DWORD recordLength, DWORD dataStart, DWORD* kept);

// Appends a copy of source record i to the target; both tables must have the
// same record length and data start. *newIndex is the copy's 0-based index.
int DataCopy_Record(HANDLE source, DWORD sourceBase, DWORD i, HANDLE target, DWORD targetBase, DWORD* newIndex);
// Copies record i (below the count) over record j (at most the count: j =
// count writes the slot just after the last record); the count is not
// changed and no end mark is written.
int DataInCopy_Record(HANDLE file, DWORD base, DWORD i, DWORD j);
// Swaps records i and j (both below the count).
int DataChange_Record(HANDLE file, DWORD base, DWORD i, DWORD j);
// Appends every source record after the target's last one and sets the
// target count; equal record lengths required; writes no end mark.
int DataCopy_Full(HANDLE source, DWORD sourceBase, HANDLE target, DWORD targetBase);
// Creates target anew as the source's bytes up to its data start, with count
// 0 and the end mark at the data start. The two paths must differ.
int DataCopy_Structure(const char* sourcePath, const char* targetPath);

// Creates an empty sort index (version 0x03, count 0, no end mark yet).
int DataSortCreate_Index(const char* path);
// Inserts the entry for recordNumber at position (0 to count) of the open
// index; the entries behind it move up by one. The count is the caller's to
// raise (DataFillRec_Num), and Data_End the caller's once the index is
// complete.
int DataSortMoveFollow_Fill(HANDLE index, DWORD position, DWORD recordNumber);
// Writes target as a copy of source in the order of the index: target
// record k = source record (entry k). The index must have as many entries as
// the source has records.
int DataSortIndex_Copy(const char* sourcePath, const char* indexPath, const char* targetPath);

// Developer comparison of two tables of their own into "zzzDComp.txt" in
// "\Temp\" (not opened in Notepad).
int Data_Comp(const char* pathA, const char* pathB);
