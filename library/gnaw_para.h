// The library parameter area: named text parameters (titles, category,
// study mode, course short name, number of lessons, length, voice names,
// audio length, speech rate, readers and editors) at fixed places between
// offsets 2400 and 2989, each blank-padded to its width and coded with
// FieldSubtract_Code; and the dust size at 2080, the bytes of appended
// audio that no record refers to any more ("%9ld", not coded).
//
// Operations take the library's full path (GnawGwjmBaseParaSite_Take a key
// alone, GnawBasePara1_0_Read a file name in "\Sentence\"), return 1 or 0
// and clear their outputs first.
#pragma once

#define GNAW_PARA_VALUE_MAX 119  // a value must be shorter than 120 bytes

// Holds the parameter area of the library at path in memory, read in one
// piece: until GnawParaArea_Free (or another hold), the readers of its
// parameters take them from there. For a caller that reads many parameters
// of one library and writes none of them meanwhile. 0 when the area cannot
// be read (the readers then read the file). Does not report.
int GnawParaArea_Hold(const char* path);
void GnawParaArea_Free();
// Where a key's field lies; fails for an unknown key. Does not report.
int GnawGwjmBaseParaSite_Take(const char* key, int* offset, int* width);
// The value of a key (text: 120 bytes), trailing blanks cut; may be empty.
int GnawGwjmBasePara_Read(const char* path, const char* key, char* text);
// Stores a value, padded or cut to the key's width.
int GnawGwjmBasePara_Save(const char* path, const char* key, const char* text);
// A key of the older v1.0 placement, read from a "v1.0" library only
// (text: 120 bytes).
int GnawBasePara1_0_Read(const char* name, const char* key, char* text);

// Typed accessors; none reports but GnawGwjmBaseJall_Read.
int GnawGwjmBaseSize_Read(const char* path, int* number);  // "篇幅", 0 to 20000
int GnawGwjmBaseSize_Save(const char* path, int number);
int GnawGwjmBaseLong_Read(const char* path, long* number);  // "语音长度", milliseconds
int GnawGwjmBaseLong_Save(const char* path, long number);
int GnawGwjmBaseSpeed_Read(const char* path, int* number);  // "平均语速", 0 to 999
int GnawGwjmBaseSpeed_Save(const char* path, int number);
// "模式": one of "综合", "词汇", "阅读", "听力" (text: 5 bytes).
int GnawGwjmBaseMode_Read(const char* path, char* text);
int GnawGwjmBaseMode_Save(const char* path, const char* text);
// "简称": the stored two characters, else the catalogue's short name of the
// library's volume (text: 5 bytes).
int GnawGwjmBaseJane_Read(const char* path, char* text);
int GnawGwjmBaseJane_Save(const char* path, const char* text);
// Number of lessons of the library's course: the catalogue's, 100 for the
// volumes 350 and 900, else "总句库数" (1 to 999).
int GnawGwjmBaseJall_Read(const char* path, int* number);
int GnawGwjmBaseJall_Save(const char* path, int number);
// The dust size; it is always below the file's size. Libraries of "v0.1"
// and "v0.2" have none.
int GnawDustSize_Read(const char* path, long* number);
int GnawDustSize_Save(const char* path, long number);
