// The course information text of one volume, shipped with a release:
// "Q%03d信息.txt" in the edition folder ("赠品信息.txt" in a gift folder)
// with the course's names, sizes, audio length and speed, its lesson titles
// and its words by exam syllabus. Two working tables in "\Temp\" gather it:
// "zzzMInfo.tmp" (one record per lesson, ascending by ZP and XM; deleted
// once the text is written) and "zzzWDage.tmp" (one record per distinct
// word, ascending by the bytes of DC; it stays). The word table is built in
// memory, record for record as the insertion into the file would place
// them, and written whole.
#pragma once

#include <map>
#include <string>

#include "platform/win_types.h"

#define GNAW_MASS_INFO_LEN 237  // "zzzMInfo.tmp": flag, ZP, XM, YWBT, ZWBT, SM
#define GNAW_MASS_WORD_LEN 118  // "zzzWDage.tmp"
#define GNAW_MASS_WORD_MOST 100000
#define GNAW_MASS_COUNT_MOST 99999  // CP has five digits
#define GNAW_MASS_MARK_LEN 10
#define GNAW_MASS_REST_LEN 102  // ZP to YC: what follows the marks and CP
#define GNAW_MASS_KEY_LEN 30    // DC

// Offsets of the fields of a word record (after the deletion flag).
#define GNAW_MASS_ZKDG_AT 1
#define GNAW_MASS_GKDG_AT 2
#define GNAW_MASS_KYDG_AT 3
#define GNAW_MASS_ZBDG_AT 4
#define GNAW_MASS_CP_AT 11
#define GNAW_MASS_ZP_AT 16
#define GNAW_MASS_XM_AT 19
#define GNAW_MASS_JS_AT 22
#define GNAW_MASS_CS_AT 26
#define GNAW_MASS_DC_AT 28
#define GNAW_MASS_CY_AT 58
#define GNAW_MASS_YC_AT 98

// The course words being gathered: each record (GNAW_MASS_WORD_LEN bytes,
// the flag byte first) under its DC, and the syllabus lookups already made
// in this run (the written word: its marks, then the form found).
struct GnawMassWord {
    std::map<std::string, std::string> rows;
    std::map<std::string, std::string> seen;
};

// The entry: the text of the edition folder's libraries. 1 when written.
int GnawOpusMassInfo_Make(const char* folder);
// Create the two working tables anew, empty. Do not report.
int GnawOpusMassInfo_Create(const char* path);
int GnawOpusMassWord_Create(const char* path);
// The library's lesson record into the open lesson table (a key present
// adds nothing); 0 when the library is missing or its key cannot be read.
int GnawOpusMassInfo_Rank(HANDLE table, const char* library);
// Every word record of the library; 0 when it cannot be opened.
int GnawOpusMassGnaw_Word(GnawMassWord* table, const char* library);
// One occurrence: CP of a word present rises (it stops at 99999), a new one
// is added with its marks (padded to 10) and the rest of its record (ZP to
// YC, padded to 102). 0 for an empty word and for a new word once the table
// holds GNAW_MASS_WORD_MOST.
int GnawOpusMassWord_Rank(GnawMassWord* table, const char* word, const char* marks, const char* rest);
// Writes the gathered records into the (empty) word table at path.
int GnawOpusMassWord_Save(const char* path, const GnawMassWord* table);
// The meanings from the developer syllabus-meaning table into CY.
int GnawMassWordFill_Chin(const char* path);
// The lesson titles and the syllabus word lists into the open text; 1 when
// the table could be read.
int GnawOpusMassHead_Save(HANDLE text, const char* path, int gift);
int GnawOpusDageWord_Save(HANDLE text, const char* path, int gift);
// The developer dump of the word table: "\Temp\zzzKMass.txt".
int GnawMassWordTempTo_Text(const char* path);
