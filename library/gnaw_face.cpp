// The cover picture and the library checks.
#include "library/gnaw_face.h"

#include <cstring>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/dogs_dev.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "core/trace.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_word.h"
#include "library/wave_file.h"
#include "platform/win_gdi.h"

// Copies a small picture between a device context and a fixed area of the library, and answers
// questions about a library by walking its Sent and Word tables. The table walks ask
// GnawStruData_Take for the extent first and take a record length of 0 as a header that is not
// sound, whatever that call returns. Functions given a path open and close their own handle, while
// GnawSentWordNum_Count works on the caller's. The cover and the volume 999 repair write inside a
// transaction, so a step that fails undoes the earlier ones.
#define GNAW_FACE_ROW_LEN (GNAW_FACE_WIDTH * 3)
#define GNAW_FACE_PIXELS_LEN (GNAW_FACE_ROW_LEN * GNAW_FACE_HEIGHT)
#define GNAW_FACE_NO_CHIN "(译文暂无)"
#define GNAW_MEND_VOLUME 999
#define GNAW_MEND_SENT_MOST 10

// The pixels of dc from (left, top), rows from the top, blue green red.
static void GnawFacePixels_Take(HDC dc, int left, int top, unsigned char* pixels) {
    for (int row = 0; row < GNAW_FACE_HEIGHT; row++)
        for (int column = 0; column < GNAW_FACE_WIDTH; column++) {
            COLORREF colour = GetPixel(dc, left + column, top + row);
            // Rows follow each other without padding, 300 bytes apiece: row 2, column 5 starts at
            // 2 * 300 + 5 * 3 = 615.
            unsigned char* p = pixels + row * GNAW_FACE_ROW_LEN + column * 3;
            // CLR_INVALID is 0xFFFFFFFF, which GetPixel gives for a point outside the clipping
            // region; the trace gets its top byte, 255. The copy goes on, so an unreadable pixel
            // doesn't cost the whole cover.
            if (colour == CLR_INVALID) {
                TraceText_Show(240, (int)(colour >> 24), "r0有问题！");
                p[0] = p[1] = p[2] = 255;
                continue;
            }
            p[0] = GetBValue(colour);
            p[1] = GetGValue(colour);
            p[2] = GetRValue(colour);
        }
}

// The tag and the pixels in one transaction of the library.
static int GnawFace_Write(const char* path, const unsigned char* pixels) {
    // The tag alone makes a library count as having a cover. Without the transaction, a tag
    // written before failing pixels would present whatever bytes lie there as a picture.
    if (!BaseFileTrans_Begin(path)) return 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        ok = BaseFileWrite_BYTE(file, GNAW_COVER_AT, GNAW_FACE_TAG, GNAW_FACE_TAG_LEN) &&
             BaseFileWrite_BYTE(file, GNAW_COVER_AT + GNAW_FACE_TAG_LEN, pixels, GNAW_FACE_PIXELS_LEN);
        // The handle is closed on success and failure alike, before the transaction is committed
        // or aborted.
        BaseFile_Close(file);
    }
    if (ok) return BaseFileTrans_Commit(path);
    BaseFileTrans_Abort(path);
    return 0;
}

int GnawBookFace_Save(HDC dc, const char* path, int left, int top) {
    if (!BaseFile_Exist(path)) return 0;
    // 43200 bytes, kept off the stack; the buffer is shared by all calls, so two must not run at
    // once.
    static unsigned char pixels[GNAW_FACE_PIXELS_LEN + 1];
    GnawFacePixels_Take(dc, left, top, pixels);
    return GnawFace_Write(path, pixels);
}

// 1 when the open library's cover area starts with the tag.
static int GnawFaceTag_Is(HANDLE file) {
    char tag[GNAW_FACE_TAG_LEN + 1];
    return BaseFileBYTE_Read(file, GNAW_COVER_AT, tag, GNAW_FACE_TAG_LEN) &&
           memcmp(tag, GNAW_FACE_TAG, GNAW_FACE_TAG_LEN) == 0;
}

int GnawBookFaceLoad_Show(HDC dc, const char* path, int left, int top) {
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(path) && BaseFileOpen_READ(path, &file);
    if (ok) {
        static unsigned char pixels[GNAW_FACE_PIXELS_LEN + 1];
        // Tag and pixels are both read before the first SetPixel, so a missing cover or a short
        // read leaves dc untouched.
        ok = GnawFaceTag_Is(file) &&
             BaseFileBYTE_Read(file, GNAW_COVER_AT + GNAW_FACE_TAG_LEN, pixels, GNAW_FACE_PIXELS_LEN);
        BaseFile_Close(file);
        for (int row = 0; ok && row < GNAW_FACE_HEIGHT; row++)
            for (int column = 0; column < GNAW_FACE_WIDTH; column++) {
                const unsigned char* p = pixels + row * GNAW_FACE_ROW_LEN + column * 3;
                // RGB takes red first while the file stores blue first, hence the reversed
                // indexes.
                SetPixel(dc, left + column, top + row, RGB(p[2], p[1], p[0]));
            }
    }
    return FuncFail_Flag(ok, "GnawBookFaceLoad_Show");
}

// The result says only whether the library could be opened; a tag that cannot be read gives
// *present = 0 with success.
int GnawBookFaceGet_InBmp(const char* path, int* present) {
    *present = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(path) && BaseFileOpen_READ(path, &file);
    if (ok) {
        *present = GnawFaceTag_Is(file);
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "GnawBookFaceGet_InBmp");
}

// A coded text field of a record, decoded and without trailing blanks.
static void GnawFaceField_Take(const char* record, int at, int width, char* out) {
    // Fields in a record have no terminator, so out needs width + 1 bytes. Decoding works on this
    // copy and leaves the record as it was read.
    memcpy(out, record + at, (size_t)width);
    out[width] = 0;
    TextTailBlank_Cut(FieldSubtract_Decode(out));
}

int GnawWordTearInfo_Read(const char* path, int* length, int* without) {
    *length = -1;
    *without = -1;
    int size = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    // A stored size of 0 counts as unknown, so the call fails and both outputs stay -1.
    int ok = GnawGwjmBaseSize_Read(path, &size) && size > 0 && BaseFileOpen_READ(path, &file);
    if (ok) {
        DWORD count = 0, recordLength = 0;
        int meant = 0;
        GnawStruData_Take(file, "Word", &count, &recordLength);
        ok = recordLength != 0;
        static char record[GNAW_WORD_RECORD_LEN + 1];
        for (DWORD n = 1; ok && n <= count; n++) {
            DWORD at = 0;
            char chin[GNAW_WORD_CHIN_LEN + 1];
            ok = GnawRecord_At(file, 0, n, 0, &at) && BaseFileBYTE_Read(file, at, record, GNAW_WORD_RECORD_LEN);
            if (!ok) break;
            GnawFaceField_Take(record, GNAW_WORD_CY_AT, GNAW_WORD_CHIN_LEN, chin);
            meant += chin[0] != 0;
        }
        BaseFile_Close(file);
        // The stored size can lag behind the Word table. More meanings than words would give a
        // negative rest, so that case fails; a size of 120 with 45 meanings gives 75.
        ok = ok && meant <= size;
        if (ok) {
            *length = size;
            *without = size - meant;
        }
    }
    return FuncFail_Flag(ok, "GnawWordTearInfo_Read");
}

int GnawSentWordNum_Count(HANDLE file, int i, int* count) {
    *count = 0;
    DWORD sentences = 0, words = 0, length = 0;
    GnawStruData_Take(file, "Sent", &sentences, &length);
    if (length == 0 || i < 0 || (DWORD)i >= sentences) return 0;
    GnawStruData_Take(file, "Word", &words, &length);
    if (length == 0) return 0;
    int found = 0;
    // Scans the whole Word table and compares the number in each JS field, so it doesn't depend on
    // the records being sorted. One unreadable record fails the call with *count still 0, never a
    // partial count.
    for (DWORD n = 1; n <= words; n++) {
        DWORD at = 0;
        char js[5];
        if (!GnawRecord_At(file, 0, n, 0, &at) || !BaseFileBYTE_Read(file, at + GNAW_WORD_JS_AT, js, 4)) return 0;
        found += GnawField_Number(js, 4) == i;
    }
    *count = found;
    return 1;
}

int GnawSentChinHave_Count(const char* path, int* count) {
    *count = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return 0;
    DWORD sentences = 0, length = 0;
    GnawStruData_Take(file, "Sent", &sentences, &length);
    int ok = length != 0, found = 0;
    static char record[GNAW_SENT_RECORD_LEN + 1];
    for (DWORD n = 1; ok && n <= sentences; n++) {
        char chin[GNAW_SENT_TEXT_LEN + 1];
        ok = GnawSentRecord_Read(file, n, record);
        if (!ok) break;
        GnawFaceField_Take(record, GNAW_SENT_YW_AT, GNAW_SENT_TEXT_LEN, chin);
        // The placeholder is compared after decoding and cutting blanks, so it is recognised
        // whatever padding follows it in the field.
        found += chin[0] != 0 && strcmp(chin, GNAW_FACE_NO_CHIN) != 0;
    }
    BaseFile_Close(file);
    if (ok) *count = found;
    return ok;
}

int GnawJKname_Ready(const char* name, char* path, int* usable) {
    path[0] = 0;
    *usable = 0;
    char full[MAX_PATH];
    LinkUserName_Take(full, "\\Sentence\\", name);
    if (full[0] != 0 && BaseFile_Exist(full)) {
        strcpy(path, full);
        *usable = 1;
    }
    return FuncFail_Flag(1, "GnawJKname_Ready");
}

int GnawJKname_Sure(const char* name, char* path) {
    int usable = 0;
    GnawJKname_Ready(name, path, &usable);
    // For a damaged library path is already filled although the result is 0, so callers must go by
    // the result and not by an empty path.
    if (usable && GnawWhole_Sure(path)) return 1;
    BaseMessage_Show("[Lexamo]提示信息", "请先“选定课程”。");
    return 0;
}

// 1 when some sentence's voice-3 pair is damaged: start 0, end not above
// start, or end beyond the file.
static int GnawMendVoice3_Damaged(const char* path) {
    // A file or record that cannot be read ends the search as undamaged, so the caller then clears
    // nothing.
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &file)) return 0;
    DWORD count = 0, length = 0, size = 0;
    GnawStruData_Take(file, "Sent", &count, &length);
    int damaged = 0;
    static char record[GNAW_SENT_RECORD_LEN + 1];
    for (DWORD n = 1; !damaged && length != 0 && n <= count && BaseGetFile_Size(file, &size); n++) {
        DWORD start = 0, end = 0;
        if (!GnawSentRecord_Read(file, n, record)) break;
        WavShift_Int(record + GNAW_SENT_WAVE3_AT, &start, &end);
        // An end equal to the file size still passes: in a file of 5000000 bytes, 4900000 to
        // 5000000 is sound and 4900000 to 5000001 is damaged.
        damaged = start == 0 || end <= start || end > size;
    }
    BaseFile_Close(file);
    return damaged;
}

// Eight blanks in the voice-3 pair of every sentence.
static int GnawMendVoice3_Clear(const char* path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(path, &file)) return 0;
    DWORD count = 0, length = 0;
    GnawStruData_Take(file, "Sent", &count, &length);
    int ok = length != 0;
    for (DWORD n = 1; ok && n <= count; n++) {
        DWORD at = 0;
        // The eight bytes cover the four of the start and the four of the end, so no half of a
        // pair is left behind.
        ok = GnawRecord_At(file, 1, n, 0, &at) && BaseFileWrite_BYTE(file, at + GNAW_SENT_WAVE3_AT, "        ", 8);
    }
    BaseFile_Close(file);
    return ok;
}

int GnawOpus999_Mend(const char* path) {
    int volume = -1;
    DWORD count = 0;
    char kind[2];
    if (!BaseFile_Exist(path) || !GnawSingOpus_Read(path, &volume) || volume != GNAW_MEND_VOLUME ||
        !GnawReadRec_Num(path, "Sent", &count) || count > GNAW_MEND_SENT_MOST)
        return 1;
    if (!BaseFileTrans_Begin(path)) return 1;
    // A stamp whose kind cannot be read ("G") is written back only once its
    // kind is "X", so the kind goes first.
    int kindKnown = GnawSingKind_Read(path, kind);
    // With a known kind only the volume changes. Otherwise the voice-3 pairs are checked too, and
    // one damaged pair clears those of every sentence.
    int ok = (kindKnown || GnawSingKind_Save(path, "X")) && GnawSingOpus_Save(path, GNAW_SING_VOLUME_USER) &&
             (kindKnown || !GnawMendVoice3_Damaged(path) || GnawMendVoice3_Clear(path));
    if (ok) {
        BaseFileTrans_Commit(path);
    } else {
        BaseFileTrans_Abort(path);
    }
    return 1;
}

int GnawTemp_SS() {
    int flag = 0;
    DogsDevMachineOne_Test(&flag);
    return flag;
}
