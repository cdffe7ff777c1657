// The library identity stamp and its letter codes.
#include "library/gnaw_sing.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "library/gnaw_file.h"

// A number n (1 to 999) becomes v = (n x factor + offset) mod 26^3, written
// as three letters in base 26 and then permuted by FieldLetter_Code. The map
// is one to one over all 17,576 triples; only the 999 images of 1 to 999
// decode, so a triple the coder did not make is refused with a chance of
// about 17 in 18. Volume and lesson use different constants. Frozen: every
// library depends on them.
struct GnawSingCode {
    unsigned factor;  // odd and not a multiple of 13: a unit modulo 26^3
    unsigned offset;
    unsigned inverse;  // of factor, modulo 26^3
};

#define GNAW_CODE_RANGE 17576u  // 26^3
#define GNAW_NUMBER_MAX 999
#define GNAW_SING_KIND_AT 1
#define GNAW_SING_DATE_AT 2
#define GNAW_SING_OPUS_AT 14
#define GNAW_SING_GUST_AT 17
#define GNAW_SING_TAIL_AT 20

// The inverse of factor modulo 26^3.
static constexpr unsigned GnawCode_Inverse(unsigned factor) {
    unsigned inverse = 1;
    while ((unsigned long long)factor * inverse % GNAW_CODE_RANGE != 1) inverse++;
    return inverse;
}

static constexpr GnawSingCode kGnawOpusCode = {7919, 5003, GnawCode_Inverse(7919)};
static constexpr GnawSingCode kGnawGustCode = {4241, 11213, GnawCode_Inverse(4241)};

static int GnawCode_Take(const GnawSingCode& code, int number, char* letters) {
    letters[0] = 0;
    if (number < 1 || number > GNAW_NUMBER_MAX) return 0;
    unsigned v = ((unsigned)number * code.factor + code.offset) % GNAW_CODE_RANGE;
    letters[0] = (char)('A' + v / 676);
    letters[1] = (char)('A' + v / 26 % 26);
    letters[2] = (char)('A' + v % 26);
    letters[3] = 0;
    FieldLetter_Code(letters);
    return 1;
}

static int GnawCode_Give(const GnawSingCode& code, const char* letters, int* number) {
    *number = -1;
    char text[4];
    for (int i = 0; i < 3; i++) {
        char c = letters[i];
        if (c >= 'a' && c <= 'z') c = (char)(c - 32);
        if (c < 'A' || c > 'Z') return 0;
        text[i] = c;
    }
    text[3] = 0;
    FieldLetter_Decode(text);
    unsigned v = (unsigned)(text[0] - 'A') * 676 + (unsigned)(text[1] - 'A') * 26 + (unsigned)(text[2] - 'A');
    unsigned n = (unsigned)((unsigned long long)((v + GNAW_CODE_RANGE - code.offset % GNAW_CODE_RANGE) %
                                                 GNAW_CODE_RANGE) *
                            code.inverse % GNAW_CODE_RANGE);
    if (n < 1 || n > GNAW_NUMBER_MAX) return 0;
    *number = (int)n;
    return 1;
}

int GnawSingOpusTake_Str(int volume, char* letters) {
    return FuncFail_Flag(GnawCode_Take(kGnawOpusCode, volume, letters), "GnawSingOpusTake_Str");
}

int GnawSingOpusGive_Num(const char* letters, int* volume) { return GnawCode_Give(kGnawOpusCode, letters, volume); }

int GnawSingGustTake_Str(int lesson, char* letters) { return GnawCode_Take(kGnawGustCode, lesson, letters); }

int GnawSingGustGive_Num(const char* letters, int* lesson) { return GnawCode_Give(kGnawGustCode, letters, lesson); }

// The tests of a whole stamp; kinds lists the allowed kind letters.
static int GnawSing_Valid(const char* stamp, const char* kinds) {
    int volume = -1, lesson = -1;
    return strlen(stamp) == GNAW_SING_LEN && stamp[0] == 'C' && stamp[GNAW_SING_KIND_AT] != 0 &&
           strchr(kinds, stamp[GNAW_SING_KIND_AT]) != nullptr &&
           GnawSingOpusGive_Num(stamp + GNAW_SING_OPUS_AT, &volume) &&
           GnawSingGustGive_Num(stamp + GNAW_SING_GUST_AT, &lesson);
}

int GnawSingSing_Save(const char* path, const char* stamp) {
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(path) && GnawSing_Valid(stamp, "SNX") && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        ok = BaseFile_Write(file, GNAW_SING_AT, stamp, GNAW_SING_LEN);
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "GnawSingSing_Save");
}

int GnawSingSing_Read(const char* path, char* stamp) {
    stamp[0] = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(path) && BaseFileOpen_READ(path, &file);
    if (ok) {
        ok = BaseFile_Read(file, GNAW_SING_AT, stamp, GNAW_SING_LEN);
        BaseFile_Close(file);
        ok = ok && GnawSing_Valid(stamp, "SNXG");
        if (!ok) stamp[0] = 0;
    }
    return FuncFail_Flag(ok, "GnawSingSing_Read");
}

int GnawSingOpus_Read(const char* path, int* volume) {
    *volume = -1;
    char stamp[GNAW_SING_LEN + 1];
    return GnawSingSing_Read(path, stamp) && GnawSingOpusGive_Num(stamp + GNAW_SING_OPUS_AT, volume);
}

int GnawSingGust_Read(const char* path, int* lesson) {
    *lesson = -1;
    char stamp[GNAW_SING_LEN + 1];
    return GnawSingSing_Read(path, stamp) && GnawSingGustGive_Num(stamp + GNAW_SING_GUST_AT, lesson);
}

int GnawSingKind_Read(const char* path, char* kind) {
    kind[0] = 0;
    char stamp[GNAW_SING_LEN + 1];
    if (!GnawSingSing_Read(path, stamp) || stamp[GNAW_SING_KIND_AT] == 'G') return 0;
    kind[0] = stamp[GNAW_SING_KIND_AT];
    kind[1] = 0;
    return 1;
}

// Replaces three letters of the stored stamp and writes it back.
static int GnawSingCode_Replace(const char* path, int at, const char* letters) {
    char stamp[GNAW_SING_LEN + 1];
    if (!GnawSingSing_Read(path, stamp)) return 0;
    memcpy(stamp + at, letters, 3);
    return GnawSingSing_Save(path, stamp);
}

int GnawSingOpus_Save(const char* path, int volume) {
    char letters[4];
    return GnawSingOpusTake_Str(volume, letters) && GnawSingCode_Replace(path, GNAW_SING_OPUS_AT, letters);
}

int GnawSingGust_Save(const char* path, int lesson) {
    char letters[4];
    return GnawSingGustTake_Str(lesson, letters) && GnawSingCode_Replace(path, GNAW_SING_GUST_AT, letters);
}

int GnawSingKind_Save(const char* path, const char* kind) {
    char stamp[GNAW_SING_LEN + 1];
    if (strlen(kind) != 1 || strchr("SNX", kind[0]) == nullptr || !GnawSingSing_Read(path, stamp)) return 0;
    if (stamp[GNAW_SING_KIND_AT] == kind[0]) return 1;
    stamp[GNAW_SING_KIND_AT] = kind[0];
    return GnawSingSing_Save(path, stamp);
}

int GnawGwjmOpusGust_Read(const char* path, char* text) {
    text[0] = 0;
    // Both numbers from one read of the stamp.
    int volume = -1, lesson = -1;
    char stamp[GNAW_SING_LEN + 1];
    int ok = GnawSingSing_Read(path, stamp) && GnawSingOpusGive_Num(stamp + GNAW_SING_OPUS_AT, &volume) &&
             GnawSingGustGive_Num(stamp + GNAW_SING_GUST_AT, &lesson);
    if (ok) snprintf(text, 7, "%03d%03d", volume, lesson);
    return FuncFail_Flag(ok, "GnawGwjmOpusGust_Read");
}

int GnawSingParts_Make(char kind, const char* digits, int volume, int lesson, char* stamp) {
    stamp[0] = 0;
    char date[13];
    int ok = kind != 0 && strchr("SNX", kind) != nullptr && strlen(digits) == 12 &&
             strspn(digits, "0123456789") == 12;
    char built[GNAW_SING_LEN + 1];
    memset(built, ' ', GNAW_SING_LEN);
    built[GNAW_SING_LEN] = 0;
    built[0] = 'C';
    built[GNAW_SING_KIND_AT] = kind;
    ok = ok && GnawCode_Take(kGnawOpusCode, volume, built + GNAW_SING_OPUS_AT) &&
         GnawCode_Take(kGnawGustCode, lesson, built + GNAW_SING_GUST_AT);
    if (!ok) return 0;
    strcpy(date, digits);
    memcpy(built + GNAW_SING_DATE_AT, FieldCapital_Code(date), 12);
    // The codes ended with their zero bytes inside the stamp: blanks again.
    memset(built + GNAW_SING_TAIL_AT, ' ', GNAW_SING_LEN - GNAW_SING_TAIL_AT);
    strcpy(stamp, built);
    return 1;
}
