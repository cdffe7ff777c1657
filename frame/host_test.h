// The frame's hook of where Host_Start finds the program folder, for the
// starts whose program folder is not the executable's: a test's, and the
// folder the developer tool runner was given.
#pragma once

// func stores the folder in gBaseProgramDir and answers 1; null restores
// the folder of the executable (BaseGetCurr_Dir).
typedef int (*HostDirFindFunc)();
void HostDirFind_TestSet(HostDirFindFunc func);
