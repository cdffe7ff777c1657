// Test-only hook of the frame: where Host_Start finds the program folder.
// A test's program folder is not the folder of the test executable.
#pragma once

// func stores the folder in gBaseProgramDir and answers 1; null restores
// the folder of the executable (BaseGetCurr_Dir).
typedef int (*HostDirFindFunc)();
void HostDirFind_TestSet(HostDirFindFunc func);
