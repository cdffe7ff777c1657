// Keeping the personal files in order: the monthly copy at exit, the planned
// monthly score, the release preparation and a developer renumbering of a
// volume.
#pragma once

#include <cstdint>

// Copies the logged-in user's file to "Bak\Uxx_yymm.dat" in "\User\" (xx its
// two digits, yymm this month) unless that copy exists. Fails when the file
// is missing or the copy cannot be made. Reports
// "LoonUserMonthAuto_Copy".
int LoonUserMonthAuto_Copy();
// The planned monthly score: "[成绩单计划每月得分]" (3000 when empty),
// rounded down to a multiple of 100 and stored back when that changed it.
// Always 1.
int LoonPlanMonthMark_Take(uint32_t* score);
// Empties every record table of the file at path and every setting but
// "[当前选中句库]", as one transaction, keeping the file's last-write time.
// Reports "LoonSoftRipeInit_Zero".
int LoonSoftRipeInit_Zero(const char* path);
// Replaces volume number oldVolume by newVolume in the tables that hold
// library keys and sorts the sorted ones again, as one transaction.
// Reports "LoonTempOpus_Turn".
int LoonTempOpus_Turn(const char* file, int oldVolume, int newVolume);
