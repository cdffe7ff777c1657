// The developer's file compare: two copies of a library or of another
// release file compared byte by byte, as a command-line comparison would,
// with a short report "zzzFComp.txt" in "\Temp\" opened in Notepad.
#pragma once

#define FILE_COMP_BLOCK 200        // bytes compared at a time
#define FILE_COMP_TRACE 1000000u   // bytes between two progress traces
#define FILE_COMP_TRACE_ROW 560

// 1 when both files exist and hold the same bytes; 0 otherwise, also when
// the report cannot be made. The report is opened in Notepad in every mode.
int FileComp_Temp(const char* first, const char* second);
