// Versions of the personal file: the five-character version text at offset
// 41, the chain that brings every file of "\User\" to the current version
// "v2.1 " at start-up, and its two newest steps: "v2.0d" to "v2.0e" (three
// daily-log fields widened, the fields behind them moved) and "v2.0e" to
// "v2.1 " (file grown, table Dawn created). Each step writes as one
// transaction: an interrupted step leaves the file at the version it had.
// The steps from older versions ("v1.0a" to "v2.0c") are those of
// loon_fuse.h.
#pragma once

#define LOON_VERS_AT 41u
#define LOON_VERS_LEN 5
#define LOON_VERS_CURR "v2.1 "

// The version text of the file at path (text holds 6 bytes) when it is well
// formed and belongs to the file's name (QivUse??.dat: v2.0a to v2.1,
// VubUse??.dat: v1.0a and v1.0b); else empty and 0. Does not report.
int LoonUserVers_Read(const char* path, char* text);
// Writes text (at least 4 characters of the version shape, padded to 5) as
// the version. Does not report.
int LoonUserVers_Save(const char* path, const char* text);
// "v2.1 " (text holds 6 bytes); always 1.
int LoonUserCurrVers_Take(char* text);
// Brings the file at path (a buffer of MAX_PATH bytes the chain may rewrite
// when a first-generation file is converted) to "v2.1 "; then turns an old
// scrambled password into a verifier. 1 when the file ends at "v2.1 ".
// Reports "LoonUserTopVers_Sure".
int LoonUserTopVers_Sure(char* path);
// Every "QivUse??.dat", then every "VubUse??.dat" of "\User\" through the
// chain. Always 1; does not report.
int LoonUserVersAll_Work();
// The chain on "\User\" + name. Reports "LoonUserVersAnew_Work".
int LoonUserVersAnew_Work(const char* name);
// newer = 1 when the file is stamped "v2.0e" and already holds a well-formed
// Dawn table. Fails when the version or the table cannot be read. Does not
// report.
int LoonUserTrueVers_Test(const char* path, int* newer);
// The step "v2.0d" to "v2.0e". Refuses, changing nothing, a file whose daily
// log holds a damaged number. Reports "LoonFuseUser2_0d_To2_0e".
int LoonFuseUser2_0d_To2_0e(const char* path);
// The step "v2.0e" to "v2.1 ". Reports "LoonFuseUser2_0eTo_2_1".
int LoonFuseUser2_0eTo_2_1(const char* path);
// Repairs daily-log records of a "v2.0e" or "v2.1 " file whose new sentences
// or new words exceed those written. Does not report.
int LoonDietSound_Mend(const char* path);
// A 12-character personal file name in its exact form ("QivUse07.dat",
// "VubUse07.dat"); any other name unchanged. Always 1; does not report.
int LoonUserName_Tidy(char* name);
// Developer tools without a caller in the shipped program.
int LoonTempVersTo_Text();
int LoonTempRushEdit(const char* file);
