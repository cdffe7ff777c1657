// The configuration and demo personal file check: an edition folder ships a
// clean start ("Vub.cfg" with the two login records, "QivUse00.dat" at the
// current version with the demo user, a full syllabus word table, only the
// current-library setting and no study records, a library list that agrees
// with the libraries), and a boxed edition carries disc 1's three files on
// every disc.
//
// The demo password is known here only as the release setting "demopass"
// of the developer settings (default: the build's demo password); the
// personal file holds a verifier of it, so no report, trace or clipboard
// ever holds it: it is shown as one "*" per character.
#pragma once

#include "platform/win_types.h"

#define RIPE_USER_NAME "林间听风"        // the demo user, also the login in "Vub.cfg"
#define RIPE_USER_FILE "QivUse00.dat"    // the demo personal file
#define RIPE_USER_PASS_SETTING "demopass"
#define RIPE_USER_CURR_SIZE 128          // the current library (several values joined)

// The entry, with its report "\Temp\<reportName>". 1 when it wrote the
// report; 0 when it refused the debug folder, the folder does not exist or
// the report cannot be opened.
int SoftRipeBookCurr_Test(const char* folder, const char* reportName, unsigned int* count, int mode);
// "Vub.cfg" of the edition. 1, or 0 when a repair cannot reopen the file.
int SoftRipeVubcfg_Test(HANDLE report, const char* folder, unsigned int* count, int mode);
// The demo personal file; currGnaw (RIPE_USER_CURR_SIZE bytes): the values
// of its "[当前选中句库]" settings joined. 1 when the checks ran (a missing
// file is a problem); 0, with no count and no current library, when its
// version cannot be read, it cannot be opened or an upgrade fails.
int SoftRipeUser_Test(HANDLE report, const char* folder, char* currGnaw, unsigned int* count, int mode);
// User name and password of the personal file at path. 0 when it is missing
// or cannot be opened (also for a repair), else 1.
int SoftRipeUserName_Test(HANDLE report, const char* path, int quiet, unsigned int* count, int mode);
// The syllabus word table (Dawn) against the program's own syllabus pack.
// 1 when the comparison was made.
int SoftRipeUserDage_Test(HANDLE report, const char* path, unsigned int* count, int mode);
