// Keeping the personal files in order: the monthly copy at exit, the planned
// monthly score, the release preparation and a developer renumbering of a
// volume.
#pragma once

#include <cstdint>

#define LOON_BAK_PATH_SIZE 300  // a copy's path in "\User\Bak\"

// The path of a copy named name in the folder "Bak" beside the personal
// file at source (copy holds LOON_BAK_PATH_SIZE bytes); the folder is made
// when missing. Does not report.
int LoonUserBakPath_Take(const char* source, const char* name, char* copy);
// Copies source to copy, made under copy + ".new" and renamed once whole;
// refused when copy exists. Does not report.
int LoonUserBakFile_Copy(const char* source, const char* copy);
// This month's copy name of a personal file, "Uxx_yymm.dat" (name holds
// LOON_FILE_NAME_SIZE bytes).
void LoonMonth_CopyName(const char* fileName, char* name);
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
