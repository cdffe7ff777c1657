// Leftover words: the words the automatic splitting left without a meaning.
// The leftover table "\Temp\zzzATear.dbf" (104-byte records: CP, JK, JS,
// CS, YC, DC, CY) stays in ascending byte order of YC, at most 10000 rows;
// a word's count CP stops at 99999. A volume's libraries are resplit and
// their leftovers reported, and the leftover reports of five volumes are
// merged into one.
#pragma once

#include "platform/win_types.h"

#define GNAW_REST_MOST 10000   // rows of the leftover table
#define GNAW_REST_COUNT_MOST 99999
#define GNAW_REST_RECORD_LEN 104
// Offsets of the fields in a record (after the deletion flag).
#define GNAW_REST_CP_AT 1
#define GNAW_REST_JK_AT 6
#define GNAW_REST_JS_AT 8
#define GNAW_REST_CS_AT 12
#define GNAW_REST_YC_AT 14
#define GNAW_REST_DC_AT 34
#define GNAW_REST_CY_AT 64

// Creates the leftover table at path anew, empty. Does not report.
int GnawTearRest_Create(const char* path);
// One occurrence of a written word (lesson 2 characters, sentence 4,
// position 2, as stored) in the open table: its count rises, or it is
// inserted in order with count 1. 0 for malformed fields, an empty word or
// a full table. Does not report.
int GnawTearRest_Add(HANDLE table, const char* lesson, const char* sentence, const char* position, const char* word);
// Orders the table by lesson and sentence (JK and JS), equal keys keeping
// their order. Does not report.
int GnawTearRest_Sort(const char* path);
// Deletes the word records of every lesson library of the volume in
// "\Sentence\" and splits them again (after a Yes to the question when any
// were split), then the leftover report.
int GnawOpusAutoTear_Chin(int volume);
// The leftover table and the report "\Temp\zzzATear.txt" of the volume's
// lesson libraries in "\Sentence\". Does not report.
int GnawOpusTearRest_Text(int volume);
// The leftover reports "F:\Q613拆剩.txt" to "F:\Q617拆剩.txt" merged into
// the table and "\Temp\zzzATear.txt".
int GnawTearRestJoin_Text();
