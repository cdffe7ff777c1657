// Library format versions: reading, writing and the test against the
// program's own.
#include "library/gnaw_vers.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/dogs_conf.h"
#include "core/field_scram.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "library/gnaw_file.h"
#include "library/play_voice.h"
#include "platform/win_file.h"

// Reads and writes the main version (four characters, such as "v1.1") and the tiny version (two
// characters, stored coded) at fixed places in a library file, and compares them with the
// program's own. The readers fill the caller's buffer with blanks first, so a failed read leaves
// no old value there. The pass test joins both parts into one number, and the warning shows a
// message whenever that test does not pass. Each call opens and closes the file itself.
#define GNAW_SOFT_MAIN "v1.1"
#define GNAW_SOFT_TINY "00"
// Must agree with the two texts above: 1 * 1000 + 1 * 100 + 00.
#define GNAW_SOFT_NUMBER 1100

// The warning for a library newer than the program, held coded
// (FieldHighByte_Decode gives "[Lexamo]提示信息" and "本句库的格式版本比软件新，
// 请使用新版软件(当前软件版本"); the program's version and ")。" follow.
static const char kGnawWarnTitle[] = "[Lexamo]\xD3\xBE\xD5\xE1\xCF\xDA\xD0\xFD";
static const char kGnawWarnText[] =
    "\xEE\xE1\xE1\xBB\xE0\xBD\xEA\xDB\xE7\xAE\xD5\xE2\xEF\xB9\xEE\xE1\xEE\xD7\xD7\xB2\xE3\xA1\xCF\xDD\xFC\xF3\xD8\xB4\xD5"
    "\xE6\xCC\xDC\xCF\xDD\xEF\xB9\xD7\xB2\xE3\xA1(\xEA\xEE\xD8\xEF\xD7\xB2\xE3\xA1\xEF\xB9\xEE\xE1";

// 1 when the four characters are "v" or "V", a digit, a point and a digit.
static int GnawVers_Form(const char* v) {
    // The tests stop at the first mismatch, so a shorter string is not read past its ending zero.
    return (v[0] == 'v' || v[0] == 'V') && v[1] >= '0' && v[1] <= '9' && v[2] == '.' && v[3] >= '0' && v[3] <= '9';
}

int GnawMainVers_Read(const char* path, char* version) {
    strcpy(version, "    ");
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(path) && BaseFileOpen_READ(path, &file);
    if (ok) {
        char text[5];
        // The alternative place is tried first; the usual one counts only when no well-formed
        // version stands there.
        ok = BaseFile_Read(file, GNAW_MAIN_VERS_ALT_AT, text, 4) && GnawVers_Form(text);
        if (!ok) ok = BaseFile_Read(file, GNAW_MAIN_VERS_AT, text, 4) && GnawVers_Form(text);
        BaseFile_Close(file);
        if (ok) {
            strcpy(version, text);
            // A stored "V1.1" becomes "v1.1", so callers can compare with strcmp.
            version[0] = 'v';
        }
    }
    return FuncFail_Flag(ok, "GnawMainVers_Read");
}

int GnawMainVers_Save(const char* path, const char* version) {
    char date[11], time[9];
    DWORD attributes = 0;
    // Clearing the read-only attribute comes last in the chain, so a bad version or an unreadable
    // date or attribute stops before the file is changed.
    int ok = strlen(version) == 4 && GnawVers_Form(version) && BaseFile_Exist(path) &&
             FileGetLastDate_Time(path, date, time) && BaseGetFile_Attr(path, &attributes) &&
             BaseSetFile_Attr(path, attributes & ~(DWORD)FILE_ATTRIBUTE_READONLY);
    if (!ok) return 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    ok = BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        ok = BaseFile_Write(file, GNAW_MAIN_VERS_AT, version, 4);
        BaseFile_Close(file);
    }
    // The date first: a read-only file takes no new date.
    FileSetLastDate_Time(path, date, time);
    // Runs also when the open or the write failed, so that the read-only attribute comes back.
    BaseSetFile_Attr(path, attributes);
    return ok;
}

int GnawTinyVers_Read(const char* path, char* tiny) {
    strcpy(tiny, "  ");
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(path) && BaseFileOpen_READ(path, &file);
    if (ok) {
        char text[3];
        ok = BaseFile_Read(file, GNAW_TINY_VERS_AT, text, 2) && strlen(text) == 2 && FieldVersDigit_Valid(text);
        BaseFile_Close(file);
        if (ok) strcpy(tiny, FieldVersDigit_Decode(text));
    }
    return FuncFail_Flag(ok, "GnawTinyVers_Read");
}

int GnawTinyVers_Save(const char* path, const char* tiny) {
    char text[3] = {0};
    int ok = strlen(tiny) == 2 && BaseFile_Exist(path);
    if (ok) {
        memcpy(text, tiny, 2);
        FieldVersDigit_Code(text);
        // The coded form must pass the same test that GnawTinyVers_Read applies, before the file
        // is opened for writing.
        ok = FieldVersDigit_Valid(text);
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    ok = ok && BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        ok = BaseFile_Write(file, GNAW_TINY_VERS_AT, text, 2);
        BaseFile_Close(file);
    }
    return ok;
}

int GnawFullVers_Valid(const char* path) {
    char version[5], tiny[3];
    if (!BaseFile_Exist(path) || !GnawMainVers_Read(path, version)) return 0;
    // The tiny version is required only of a "v1.1" library; with another main version, the main
    // version alone is enough.
    return strcmp(version, GNAW_SOFT_MAIN) != 0 || GnawTinyVers_Read(path, tiny);
}

// The comparison number of two read versions ("v1.1" and "00": 1100).
static int GnawVers_Number(const char* version, const char* tiny) {
    // A two-digit tiny version stays below the next minor step: "v1.0" with "99" gives 1099, still
    // under 1100 for "v1.1" with "00".
    return (version[1] - '0') * 1000 + (version[3] - '0') * 100 + (tiny[0] - '0') * 10 + (tiny[1] - '0');
}

// The return value says only that the file exists; the verdict is in pass, which stays 0 when
// either version cannot be read.
int GnawFullVersPass_Soft(const char* path, int* pass) {
    *pass = 0;
    int ok = BaseFile_Exist(path);
    if (ok) {
        char version[5], tiny[3];
        *pass = GnawMainVers_Read(path, version) && strlen(version) == 4 && GnawTinyVers_Read(path, tiny) &&
                strlen(tiny) == 2 && GnawVers_Number(version, tiny) <= GNAW_SOFT_NUMBER;
    }
    return FuncFail_Flag(ok, "GnawFullVersPass_Soft");
}

int GnawFullVersPass_Warn(const char* path) {
    int pass = 0;
    GnawFullVersPass_Soft(path, &pass);
    if (pass) return 1;
    PlayBack_Voice("VubDing.wav");
    // Writable copies, because the decoding works in place; the 16 extra bytes take the program's
    // version and the closing characters.
    char title[sizeof kGnawWarnTitle], text[sizeof kGnawWarnText + 16], soft[8];
    strcpy(title, kGnawWarnTitle);
    strcpy(text, kGnawWarnText);
    FieldHighByte_Decode(title);
    FieldHighByte_Decode(text);
    DogsSoftVers_Take(soft);
    strcat(text, soft);
    strcat(text, ")。");
    BaseMessage_Show(title, text);
    return 0;
}

int GnawFullVersHigh_Test(const char* path, char* text) {
    char version[5], tiny[3];
    // Both reads run before any test, so the text shows whichever part was readable, and it is
    // filled in even when the result is 1.
    int mainRead = GnawMainVers_Read(path, version);
    int tinyRead = GnawTinyVers_Read(path, tiny);
    strcpy(text, "版本号(");
    if (mainRead) strcat(text, version);
    if (tinyRead) strcat(text, tiny);
    strcat(text, ")不是最高的？");
    return mainRead && tinyRead && strcmp(version, GNAW_SOFT_MAIN) == 0 && strcmp(tiny, GNAW_SOFT_TINY) == 0;
}
