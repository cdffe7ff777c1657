// Format upgrades at start-up: libraries of the two older formats, "v0.1"
// (tables elsewhere, other record layouts) and "v1.0" (the parameters
// placed otherwise), are converted to the current "v1.1". A conversion
// either succeeds whole or leaves the library as it was: the v0.1 form is
// rebuilt as a new library and put in place in one crash-safe step, the
// v1.0 form is converted as one transaction of the library.
#pragma once

// The old v0.1 layout.
#define GNAW_OLD_SENT_DATA_AT 4001u
#define GNAW_OLD_WORD_DATA_AT 1000001u
#define GNAW_OLD_SENT_RECORD_LEAST 979u  // the old Sent fields the conversion reads
#define GNAW_OLD_WORD_RECORD_LEAST 160u

// Converts every library of "\Sentence\" that needs it. Always 1.
int GnawVersAuto_Anew();
// Converts one library (file name in "\Sentence\") when its version is
// older than the program's; rebuilds the library list after a conversion.
// A cut library (judged as GnawWhole_Test judges it, a v0.1 one by its old
// tables) is left as it is and gives 0; it is said when it is chosen. 1
// when there was nothing to convert or the conversion succeeded. Does not
// report.
int GnawVersOne_Anew(const char* name);
// v0.1 to the current format: a new library "zzzzzz%02d.vub" (the first
// free name) takes the old one's parameters, records and clips, then
// replaces it under the old name. The new library has a new identity stamp.
int GnawVersFuse0_1To_1_0(const char* name);
// v1.0 to v1.1: the parameters in their current places, voice 2 moved to
// voice 3 for the course volumes 1 to 3, the versions "v1.1" and "00". Does
// not report.
int GnawVers1_0To_1_1(const char* name);
// For a library of volume 1, 2 or 3 moves every sentence's voice-2 clip to
// voice 3 (one transaction of the library). 1 also when the volume is
// another. Does not report.
int GnawVersChinWave_Move(const char* path);
// The copies of the v0.1 conversion from the old library (oldPath) into
// the new one: Sent and Word records, then their clips, each copied to the
// new file's end.
int GnawVerShiftSentData_One(const char* oldPath, const char* newPath);
int GnawVerShiftWordData_One(const char* oldPath, const char* newPath);
int GnawVerShiftSentWave_One(const char* oldPath, const char* newPath);
int GnawVerShiftWordWave_One(const char* oldPath, const char* newPath);
