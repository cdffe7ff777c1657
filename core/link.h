// The program folder and the path builder through which every file of the
// program is named: program folder + sub-folder + file name.
#pragma once

// The folder of the running executable in program form ("\tmp\q1"), without
// a trailing backslash; at most 64 characters. Empty until the start-up
// fills it (BaseGetCurr_Dir, base_file.h).
extern char gBaseProgramDir[65];

// out (at least 67 bytes) = program folder + sub-folder + file name, with
// backslashes put in where needed; a file name holding a backslash is taken
// as a complete path and returned unchanged. Program folder at most 42
// characters, sub-folder at most 10, file name at most 12: an over-long part
// gives the empty text and a reported failure. Returns out.
char* LinkCurr_Dir(char* out, const char* subFolder, const char* fileName);

// 1 when a name that came from outside the program (typed by the user, read
// from a personal file, a library list or a configuration entry) names a
// file inside its folder: not empty, and no "\", "/", ":", ".." nor byte
// below 32. Chinese characters and brackets are allowed. Does not report.
int LinkUserName_Valid(const char* name);
// The checked entry for such names: as LinkCurr_Dir, but a name refused by
// LinkUserName_Valid gives the empty text and a reported failure, so it can
// never become a complete path. Returns out.
char* LinkUserName_Take(char* out, const char* subFolder, const char* name);
