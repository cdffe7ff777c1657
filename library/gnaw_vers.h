// Library format versions. The main version, "v" (or "V"), a digit, a point
// and a digit, stands at offset 6 of the file (or at 18, which is read
// first); the tiny version, two digits coded with the version-digit
// scrambler, at 49. The program writes "v1.1" and "00" and refuses a
// library newer than itself. For comparison the four digits make one
// number: the program's own is 1100.
#pragma once

// The main version (version: 5 bytes; four blanks until read), a capital
// "V" given as "v".
int GnawMainVers_Read(const char* path, char* version);
// Writes a main version of the valid form at 6, keeping the file's
// last-write date and time and its attributes. Does not report.
int GnawMainVers_Save(const char* path, const char* version);
// The tiny version as two digits (tiny: 3 bytes; two blanks until read).
int GnawTinyVers_Read(const char* path, char* tiny);
// Writes two digits, coded, at 49. Does not report.
int GnawTinyVers_Save(const char* path, const char* tiny);
// 1 when the versions can be read ("v1.1" needs its tiny version). Does not
// report.
int GnawFullVers_Valid(const char* path);
// Fails only for a missing file; *pass is 1 unless a version cannot be read
// or the library is newer than the program.
int GnawFullVersPass_Soft(const char* path, int* pass);
// 1 when the library passes; otherwise a sound and a message box, and 0.
// Does not report.
int GnawFullVersPass_Warn(const char* path);
// text (at least 40 bytes): "版本号(" versions ")不是最高的？"; 1 when the
// library has exactly the program's versions. Does not report.
int GnawFullVersHigh_Test(const char* path, char* text);
