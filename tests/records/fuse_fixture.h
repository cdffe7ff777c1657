// Personal files of the oldest versions in the layouts earlier releases
// used, for the rebuild and conversion tests (the "v2.0x" containers'
// headers through the program's table writer; loon_vers_bytes_test lays
// one file of each version wholly by hand): "v2.0a" to
// "v2.0c" containers with records in a chosen scrambler, and
// first-generation files with their tables at their own offsets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/records/rec_fixture.h"

// How a record or field is stored.
enum FuseCode { FUSE_PLAIN, FUSE_TABLE, FUSE_TWO, FUSE_THREE, FUSE_WORD };

// text through one scrambler (FUSE_WORD: FieldSubtractWord_Code).
std::string FuseCoded(const std::string& text, FuseCode code);
// A decoded record: the flag byte " " and the text, blank-padded to length.
std::string FuseRecord(const std::string& text, size_t length);

// The records of one table of a "v2.0a" to "v2.0c" file: decoded texts
// without their flag byte, stored through code.
struct FuseTable {
    const char* table;
    std::vector<std::string> records;
    FuseCode code;
};
// A container as RecTestOldUser_Make makes it, stamped version, holding the
// given records (the record length is the table's in the container).
std::string FuseOldUser_Make(const char* name, const char* version, const char* user, const char* password,
                             const std::vector<FuseTable>& tables);

// One table of a first-generation file: its header position, record
// length and stored records (each exactly length bytes).
struct FuseV1Table {
    uint32_t headAt;
    uint32_t length;
    std::vector<std::string> records;
};
// "\User\" + name, stamped version: banner, name and password (the older
// reversible form), the tables with their records one after the other from
// offset 20,000, filler and a final 0x1A. Returns its program path.
std::string FuseV1User_Make(const char* name, const char* version, const char* user, const char* password,
                            const std::vector<FuseV1Table>& tables);

// ---- records of the older layouts (stored form unless said) ----
// text cut or blank-padded to width.
std::string FusePad(const std::string& text, size_t width);
// A "v2.0a" learned word, decoded and without its flag byte: DC 30 at 1,
// YB 30 at 31, CY 40 at 61, RQ 10 at 111, NXZD 4 at 121, NXZC 3 at 125.
std::string FuseOldBead(const char* date, const char* word, const char* nz, const char* nc,
                        const char* phonetic = "[ph]", const char* meaning = "意思");
// First-generation records. A setting (key 30 at 1, value 30 at 31) and a
// day of the log (date 10 at 1, time 5 at 15, words written 5 at 24, new
// words 3 at 29, library 12 at 49, 8 at 61, mark at 69), each whole
// through FieldTable.
std::string FuseV1Setting(const char* key, const char* value);
std::string FuseV1Day(const char* date, const char* time, const char* written, const char* fresh, char mark);
// A "v1.0b" learned word, whole through FieldTableTwo: word, phonetic "[w]"
// and meaning, counts 4 at 101 and 3 at 105, date 8 at 108.
std::string FuseV1Word(const char* word, const char* right, const char* wrong, const char* date);
// "v1.0b" library progress, whole through FieldTableTwo: library 12,
// volume 3, lesson "003", sentences "  24", date "2011.03.05", counters 4
// at 45, "  17" at 49 and 4 at 53, mode at 57.
std::string FuseV1RushB(const char* library, const char* volume, const char* c45, const char* c53, char mode);
// "v1.0a" library progress: library 12, counters at 13, "  11" at 17 and
// 21 through FieldTableTwo in the first 28 bytes, the date 10 at 228 alone.
std::string FuseV1RushA(const char* library, const char* c13, const char* c21, const char* date);
// A record of the "v1.0a" word list or word counts (length 40): the word
// 30 at 1 through FieldSubtractWord, the count plain at 31.
std::string FuseV1ListWord(const char* word, const char* count);

// Every file of "\User\" (its sub-folders left out) by name.
std::vector<std::string> FuseUserFiles();
// Whether some file of "\User\" holds the password, plain or in its older
// scrambled form.
bool FusePassword_Found(const char* password);
