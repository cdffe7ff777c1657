// The library parameter area: the key table, reading and writing by key,
// the typed accessors and the dust size.
#include "library/gnaw_para.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/file/base_file.h"
#include "core/field_scram.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "library/gnaw_file.h"
#include "library/gnaw_opus.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "platform/win_file.h"

// Each entry: offset (columns 1-4), "L", width right-aligned (7-9) and the
// key left-aligned in eight bytes (11-18).
#define GNAW_PARA_ENTRY_LEN 18
// Counted from 0, so this is column 11 of an entry.
#define GNAW_PARA_KEY_AT 10

// An entry is parsed by position: for "2600L  30 分类    " the number at the start gives offset 2600
// and the one after the "L" gives width 30, so the field ends at 2629 and the next may begin at
// 2630. Keys count bytes, two for each Chinese character. Fields must not overlap, and a new one
// must end below GNAW_PARA_END to be served from the held area.
static const char* const kGnawParaKeys[] = {
    "2400L 100 英文标题", "2500L 100 中文标题", "2600L  30 分类    ", "2630L   4 模式    ",
    "2634L   4 简称    ", "2638L   3 总句库数", "2650L   5 篇幅    ", "2655L   4 正音名  ",
    "2659L   4 附音名  ", "2663L   8 语音长度", "2671L   3 平均语速", "2700L  30 正音朗读",
    "2730L  30 附音朗读", "2760L  30 译音朗读", "2790L  30 单词朗读", "2820L  30 出版社  ",
    "2850L  20 授权    ", "2870L  30 主编    ", "2900L  30 编辑    ", "2930L  30 翻译    ",
    "2960L  30 编辑制作",
};

// The placement of libraries of main version "v1.0".
static const char* const kGnawParaKeys1_0[] = {
    "2400L 100 英文标题", "2500L 100 中文标题", "2600L  20 分类    ", "2620L   5 篇幅    ",
    "2630L   4 正音名  ", "2640L   4 附音名  ", "2650L   8 语音长度", "2660L   3 平均语速",
    "2670L  20 正音朗读", "2690L  20 译音朗读", "2710L  20 单词朗读", "2730L  20 英语编辑",
    "2750L  20 翻译    ", "2770L   4 模式    ", "2810L  20 附音朗读",
};

// Each mode is four bytes, the full width of its field.
static const char* const kGnawModes[] = {"综合", "词汇", "阅读", "听力"};

// These limits keep a number inside its field: 20000 fills the five columns of "篇幅", 999 the three
// of "平均语速" and "总句库数".
#define GNAW_SIZE_MAX 20000
#define GNAW_SPEED_MAX 999
#define GNAW_JALL_MAX 999
#define GNAW_JALL_DEFAULT 100
#define GNAW_DUST_WIDTH 9

// The first entry of a key table whose key equals key without its
// trailing blanks.
static int GnawParaSite_Find(const char* const* table, int entries, const char* key, int* offset, int* width) {
    *offset = 0;
    *width = 0;
    // A copy, so that cutting blanks leaves the caller's key alone. A key too long for it is
    // shortened and then matches no entry.
    char wanted[GNAW_PARA_VALUE_MAX + 1];
    snprintf(wanted, sizeof wanted, "%s", key);
    TextTailBlank_Cut(wanted);
    for (int i = 0; i < entries; i++) {
        char entryKey[GNAW_PARA_ENTRY_LEN - GNAW_PARA_KEY_AT + 1];
        strcpy(entryKey, table[i] + GNAW_PARA_KEY_AT);
        if (strcmp(TextTailBlank_Cut(entryKey), wanted) != 0) continue;
        *offset = atoi(table[i]);
        *width = atoi(table[i] + 5);
        return 1;
    }
    // Offset and width are still 0 here; callers must test the result before using them.
    return 0;
}

int GnawGwjmBaseParaSite_Take(const char* key, int* offset, int* width) {
    return GnawParaSite_Find(kGnawParaKeys, (int)(sizeof kGnawParaKeys / sizeof kGnawParaKeys[0]), key, offset,
                             width);
}

#define GNAW_PARA_END 2990  // one past the parameter area

// The parameter area of the one library a caller holds (GnawParaArea_Hold).
static int gGnawParaHeldOn = 0;
// Meaningful only while gGnawParaHeldOn is 1. Paths are compared byte for byte, so the same
// library spelled in another way is read from its file.
static char gGnawParaHeldPath[MAX_PATH];
static char gGnawParaHeld[GNAW_PARA_END - GNAW_PARA_AT + 1];

int GnawParaArea_Hold(const char* path) {
    // Dropped first, so a failed hold leaves nothing held instead of the previous library.
    GnawParaArea_Free();
    HANDLE file = INVALID_HANDLE_VALUE;
    // The length is tested before anything else because the path is copied into a fixed buffer
    // below.
    if (strlen(path) >= sizeof gGnawParaHeldPath || !BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file))
        return 0;
    // The read's result becomes the flag, so an area that could not be read is not offered to the
    // readers.
    gGnawParaHeldOn = BaseFileBYTE_Read(file, GNAW_PARA_AT, gGnawParaHeld, GNAW_PARA_END - GNAW_PARA_AT);
    BaseFile_Close(file);
    if (gGnawParaHeldOn) strcpy(gGnawParaHeldPath, path);
    return gGnawParaHeldOn;
}

// Clearing the flag is enough: the old bytes stay in memory but are no longer consulted. Calling
// it with nothing held does no harm.
void GnawParaArea_Free() { gGnawParaHeldOn = 0; }

// The held area's bytes of a field of path, when it is the held library's.
static int GnawParaHeld_Take(const char* path, int offset, int width, char* text) {
    // A field may end exactly at the limit: "编辑制作" at 2960 with width 30 reaches 2990 and is
    // accepted. Any field not covered makes the caller fall back to the file.
    if (!gGnawParaHeldOn || strcmp(path, gGnawParaHeldPath) != 0 || offset < GNAW_PARA_AT ||
        offset + width > GNAW_PARA_END)
        return 0;
    // The held bytes stay coded. The caller decodes its own copy in place, so the same field can
    // be taken again.
    memcpy(text, gGnawParaHeld + (offset - GNAW_PARA_AT), (size_t)width);
    text[width] = 0;
    return 1;
}

// Reads a coded field of width at offset into text, decoded and without
// trailing blanks.
static int GnawParaField_Read(const char* path, int offset, int width, char* text) {
    // Callers pass buffers of GNAW_PARA_VALUE_MAX + 1 bytes; a wider field would run over them.
    if (width > GNAW_PARA_VALUE_MAX) return 0;
    int ok = GnawParaHeld_Take(path, offset, width, text);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!ok && BaseFileOpen_READ(path, &file)) {
        ok = BaseFile_Read(file, (DWORD)offset, text, (DWORD)width);
        BaseFile_Close(file);
    }
    // A zero byte inside a damaged field ends the text early; what is left
    // is decoded as it is.
    if (ok) TextTailBlank_Cut(FieldSubtract_Decode(text));
    // A failed read may have left part of the field in text.
    if (!ok) text[0] = 0;
    return ok;
}

int GnawGwjmBasePara_Read(const char* path, const char* key, char* text) {
    text[0] = 0;
    int offset = 0, width = 0;
    // For the held library the existence test is skipped too, so reading many parameters does not
    // go to the disk each time.
    int held = gGnawParaHeldOn && strcmp(path, gGnawParaHeldPath) == 0;
    int ok = (held || BaseFile_Exist(path)) && GnawGwjmBaseParaSite_Take(key, &offset, &width) &&
             GnawParaField_Read(path, offset, width, text);
    return FuncFail_Flag(ok, "GnawGwjmBasePara_Read");
}

int GnawGwjmBasePara_Save(const char* path, const char* key, const char* text) {
    // What is held never outlives a change of it.
    GnawParaArea_Free();
    int offset = 0, width = 0;
    // The length limit protects the copy into field below. It is not the key's width: a text that
    // is longer than the field but within the limit is cut, not refused.
    int ok = BaseFile_Exist(path) && strlen(text) <= GNAW_PARA_VALUE_MAX &&
             GnawGwjmBaseParaSite_Take(key, &offset, &width);
    HANDLE file = INVALID_HANDLE_VALUE;
    ok = ok && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        char field[GNAW_PARA_VALUE_MAX + 1];
        strcpy(field, text);
        // Padding comes before coding, so the blanks are stored coded as well. The reader
        // therefore has to decode first and cut blanks afterwards.
        FieldSubtract_Code(TextBlankTo_Len(field, width));
        ok = BaseFileWrite_BYTE(file, (DWORD)offset, field, (DWORD)width);
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "GnawGwjmBasePara_Save");
}

int GnawBasePara1_0_Read(const char* name, const char* key, char* text) {
    text[0] = 0;
    char path[MAX_PATH], version[5];
    int offset = 0, width = 0;
    LinkCurr_Dir(path, "\\Sentence\\", name);
    // The version decides which table is valid, because one offset means different things in the
    // two placements: 2630 is "模式" in the current one and "正音名" in v1.0.
    int ok = path[0] != 0 && BaseFile_Exist(path) && GnawMainVers_Read(path, version) &&
             strcmp(version, "v1.0") == 0 &&
             GnawParaSite_Find(kGnawParaKeys1_0, (int)(sizeof kGnawParaKeys1_0 / sizeof kGnawParaKeys1_0[0]), key,
                               &offset, &width) &&
             GnawParaField_Read(path, offset, width, text);
    return FuncFail_Flag(ok, "GnawBasePara1_0_Read");
}

// ---------------------------------------------------------------------------
// Typed accessors

// The whole text as a decimal number (blanks around it allowed).
static int GnawText_Long(const char* text, long* number) {
    *number = 0;
    char* end = nullptr;
    long value = strtol(text, &end, 10);
    // No digits at all: a blank field is an error, not the number 0.
    if (end == text) return 0;
    while (*end == ' ') end++;
    // Anything but blanks behind the number refuses the whole text: "42 " gives 42, "42a" fails.
    if (*end != 0) return 0;
    *number = value;
    return 1;
}

// A parameter read as a number from low to high.
static int GnawParaNumber_Read(const char* path, const char* key, long low, long high, long* number) {
    *number = 0;
    char text[GNAW_PARA_VALUE_MAX + 1];
    long value = 0;
    // On failure the number stays 0, which can also be a valid stored value, so only the result
    // tells them apart.
    if (!GnawGwjmBasePara_Read(path, key, text) || !GnawText_Long(text, &value) || value < low || value > high)
        return 0;
    *number = value;
    return 1;
}

// A number stored in format, refused outside low to high.
static int GnawParaNumber_Save(const char* path, const char* key, const char* format, long low, long high,
                               long number) {
    // Refused before the file is touched, so the old value survives.
    if (number < low || number > high) return 0;
    char text[32];
    snprintf(text, sizeof text, format, number);
    return GnawGwjmBasePara_Save(path, key, text);
}

int GnawGwjmBaseSize_Read(const char* path, int* number) {
    long value = 0;
    // Read through a long because the shared reader fills one; the limits make the narrowing to
    // int lossless.
    int ok = GnawParaNumber_Read(path, "篇幅", 0, GNAW_SIZE_MAX, &value);
    *number = (int)value;
    return ok;
}

int GnawGwjmBaseSize_Save(const char* path, int number) {
    // Right-aligned in the field: 250 is stored as "  250". The reader cuts only trailing blanks,
    // and strtol skips the leading ones.
    return GnawParaNumber_Save(path, "篇幅", "%5ld", 0, GNAW_SIZE_MAX, number);
}

int GnawGwjmBaseLong_Read(const char* path, long* number) {
    // The lower limit is written as a subtraction because 2147483648 does not fit a 32-bit long,
    // so its negative cannot be written directly.
    return GnawParaNumber_Read(path, "语音长度", -2147483647L - 1, 2147483647L, number);
}

int GnawGwjmBaseLong_Save(const char* path, long number) {
    return GnawParaNumber_Save(path, "语音长度", "%8ld", -2147483647L - 1, 2147483647L, number);
}

int GnawGwjmBaseSpeed_Read(const char* path, int* number) {
    long value = 0;
    int ok = GnawParaNumber_Read(path, "平均语速", 0, GNAW_SPEED_MAX, &value);
    *number = (int)value;
    return ok;
}

int GnawGwjmBaseSpeed_Save(const char* path, int number) {
    return GnawParaNumber_Save(path, "平均语速", "%3ld", 0, GNAW_SPEED_MAX, number);
}

static int GnawMode_Known(const char* text) {
    // The comparison is exact, so a caller has to remove surrounding blanks first.
    for (const char* mode : kGnawModes)
        if (strcmp(text, mode) == 0) return 1;
    return 0;
}

// text without blanks at either end, into out (GNAW_PARA_VALUE_MAX + 1
// bytes); 0 when it is too long.
static int GnawText_Trim(const char* text, char* out) {
    out[0] = 0;
    if (strlen(text) > GNAW_PARA_VALUE_MAX) return 0;
    strcpy(out, text);
    TextTailBlank_Cut(TextHeadBlank_Cut(out));
    return 1;
}

int GnawGwjmBaseMode_Read(const char* path, char* text) {
    text[0] = 0;
    char value[GNAW_PARA_VALUE_MAX + 1];
    // Only a known mode may go on to the copy, because the caller's buffer has room for four bytes
    // and the terminator. An unknown stored value gives an empty text and 0.
    if (!GnawGwjmBasePara_Read(path, "模式", value) || !GnawMode_Known(value)) return 0;
    strcpy(text, value);
    return 1;
}

int GnawGwjmBaseMode_Save(const char* path, const char* text) {
    char value[GNAW_PARA_VALUE_MAX + 1];
    return GnawText_Trim(text, value) && GnawMode_Known(value) && GnawGwjmBasePara_Save(path, "模式", value);
}

int GnawGwjmBaseJane_Read(const char* path, char* text) {
    text[0] = 0;
    char value[GNAW_PARA_VALUE_MAX + 1];
    if (GnawGwjmBasePara_Read(path, "简称", value) && strlen(value) == 4) {
        int doubleByte = 1;
        // GB2312 uses bytes from 161 up for both halves of a character. The cast matters: with a
        // signed char these bytes would be negative and fail the test.
        for (int i = 0; i < 4; i++) doubleByte = doubleByte && (unsigned char)value[i] >= 161;
        if (doubleByte) {
            strcpy(text, value);
            return 1;
        }
    }
    // Reached when the stored name is blank, unreadable or not two double-byte characters. A
    // library of volume 101 with a blank name thus gets "入门".
    int volume = -1;
    return GnawSingOpus_Read(path, &volume) && GnawOpusJane_Take(volume, text);
}

int GnawGwjmBaseJane_Save(const char* path, const char* text) {
    char value[GNAW_PARA_VALUE_MAX + 1];
    // A blank text trims to length 0 and is refused; this function cannot clear the name.
    return GnawText_Trim(text, value) && strlen(value) == 4 && GnawGwjmBasePara_Save(path, "简称", value);
}

int GnawGwjmBaseJall_Read(const char* path, int* number) {
    *number = 0;
    int volume = -1, count = 0;
    // Without a readable volume the function fails; it does not fall back to the stored number.
    int ok = GnawSingOpus_Read(path, &volume);
    if (ok && GnawOpusJall_Take(volume, &count) && count >= 1 && count <= GNAW_JALL_MAX) {
        *number = count;
    } else if (ok && (volume == 350 || volume == GNAW_SING_VOLUME_USER)) {
        *number = GNAW_JALL_DEFAULT;
    } else if (ok) {
        char text[GNAW_PARA_VALUE_MAX + 1];
        long value = 0;
        // The character test comes before the conversion because strtol would also accept a sign,
        // such as "+5".
        ok = GnawGwjmBasePara_Read(path, "总句库数", text) && strspn(text, "0123456789 ") == strlen(text) &&
             GnawText_Long(text, &value) && value >= 1 && value <= GNAW_JALL_MAX;
        if (ok) *number = (int)value;
    }
    return FuncFail_Flag(ok, "GnawGwjmBaseJall_Read");
}

int GnawGwjmBaseJall_Save(const char* path, int number) {
    // Storing a number does not guarantee that it is read back: GnawGwjmBaseJall_Read prefers the
    // catalogue and the fixed default for certain volumes. For volume 101 it returns 2 whatever is
    // stored here.
    return GnawParaNumber_Save(path, "总句库数", "%3ld", 1, GNAW_JALL_MAX, number);
}

// ---------------------------------------------------------------------------
// Dust size

// 1 when the library's version has a dust size.
static int GnawDust_Has(const char* path) {
    char version[5];
    // A library whose version cannot be read counts as having no dust size.
    return GnawMainVers_Read(path, version) && strcmp(version, "v0.1") != 0 && strcmp(version, "v0.2") != 0;
}

int GnawDustSize_Read(const char* path, long* number) {
    *number = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    // The open is the last condition, so a failure here leaves no handle to close.
    int ok = BaseFile_Exist(path) && GnawDust_Has(path) && BaseFileOpen_READ(path, &file);
    if (!ok) return 0;
    char text[GNAW_DUST_WIDTH + 1];
    DWORD size = 0;
    long value = 0;
    // The number is checked against the file it came from: a negative value, or one not below the
    // file's size, is treated as unreadable. The sign is tested before the cast to DWORD.
    ok = BaseGetFile_Size(file, &size) && BaseFile_Read(file, GNAW_DUST_AT, text, GNAW_DUST_WIDTH) &&
         GnawText_Long(text, &value) && value >= 0 && (DWORD)value < size;
    BaseFile_Close(file);
    if (ok) *number = value;
    return ok;
}

int GnawDustSize_Save(const char* path, long number) {
    DWORD size = 0;
    if (!BaseFile_Exist(path) || !FileGet_Size(path, &size) || number < 0 || (DWORD)number >= size) return 0;
    char text[24];  // room for any long; the width test below refuses the rest
    snprintf(text, sizeof text, "%9ld", number);
    HANDLE file = INVALID_HANDLE_VALUE;
    // The format pads short numbers to nine columns but does not shorten long ones. A ten-digit
    // number is refused here, as writing only its first nine digits would store a different value.
    if (strlen(text) != GNAW_DUST_WIDTH || !BaseFileOpen_READ_WRITE(path, &file)) return 0;
    int ok = BaseFile_Write(file, GNAW_DUST_AT, text, GNAW_DUST_WIDTH);
    BaseFile_Close(file);
    return ok;
}
