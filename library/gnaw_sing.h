// The library identity stamp: 32 characters at offset 2048 saying what kind
// of library it is, when it was made, and which course volume and lesson it
// is. Volume and lesson (1 to 999) identify a library throughout the
// program; they are stored as three-letter codes of the program's own, so
// that a stamp the program did not make is refused when read.
//
// Layout: "C", the kind letter ("S" product, "N" internal test, "X" made by
// a user; "G" is accepted when read, never written), twelve date and time
// digits through FieldCapital_Code, the volume code, the lesson code and
// twelve blanks.
#pragma once

#define GNAW_SING_LEN 32
#define GNAW_SING_VOLUME_USER 900  // libraries created by users
#define GNAW_SING_VOLUME_DEV 600   // libraries created on a developer machine

int GnawSingSing_Save(const char* path, const char* stamp);  // kinds S, N, X
int GnawSingSing_Read(const char* path, char* stamp);        // stamp: 33 bytes; kinds S, N, X, G
// The parts of a valid stamp; volume and lesson are -1 until read. The
// three do not report.
int GnawSingOpus_Read(const char* path, int* volume);
int GnawSingGust_Read(const char* path, int* lesson);
int GnawSingKind_Read(const char* path, char* kind);  // kind: 2 bytes; fails for "G"
// Replace one part and write the stamp back; the kind is written only when
// it differs. Do not report.
int GnawSingOpus_Save(const char* path, int volume);
int GnawSingGust_Save(const char* path, int lesson);
int GnawSingKind_Save(const char* path, const char* kind);
// "%03d%03d" of volume and lesson, the key of a library in the personal
// file (text: 7 bytes).
int GnawGwjmOpusGust_Read(const char* path, char* text);

// The letter codes (letters: 4 bytes). The Take halves refuse numbers
// outside 1 to 999; the Give halves refuse triples the coder cannot make.
int GnawSingOpusTake_Str(int volume, char* letters);  // reports
int GnawSingOpusGive_Num(const char* letters, int* volume);
int GnawSingGustTake_Str(int lesson, char* letters);
int GnawSingGustGive_Num(const char* letters, int* lesson);

// A stamp of kind, the twelve date and time digits (coded here), volume and
// lesson (stamp: 33 bytes); fails for a kind other than S, N, X, digits
// other than twelve, or numbers outside 1 to 999. Does not report.
int GnawSingParts_Make(char kind, const char* digits, int volume, int lesson, char* stamp);
