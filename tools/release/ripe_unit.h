// The file-date unifier: before a release every file of an edition folder
// takes the same last-write date and time, the creation time of the
// edition's program folder "Qiv" (disc 1's for a boxed edition). The check
// reports each file whose date or hours and minutes differ; in repair mode
// (1) it also sets their time.
#pragma once

#include "platform/win_types.h"

// The report "\Temp\<reportName>" of the edition folder, its download
// edition's trial and its discs 1 to 9 (each the folder itself and its
// "Qiv", "Qiv\Module", "Qiv\Sentence", "Qiv\Temp" and "Qiv\User");
// *problems: the files that differ and a missing trial folder. 1 when the
// report was written; 0 for the debug folder (after its message box), an
// empty path, an unreadable target time or a report that cannot be made.
int SoftRipeUnitFile_Date(const char* folder, const char* reportName, unsigned int* problems, int mode);
