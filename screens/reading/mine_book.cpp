// Word books and their information text.
#include "screens/reading/mine_book.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dict_vubcd.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"

// Makes word-book tables and keeps a 62-character information text in header bytes that hold no
// table data, so a book carries its name and category without a record for them. Reading gathers
// the text from up to four pieces, ends it at the first gap and fills in defaults; saving
// completes it the same way and scatters it again. The name and category functions work out the
// book's path, read the whole text, and replace or return one span of it, writing inside a file
// transaction. The dictionary lookup at the end stands apart and touches no book.
static const char* const kMineFields[] = {
    "单词     C  30", "音标     C  30", "词意     C  40", "课数     N   3",
    "原序     N   5", "词频     N   6", "出错次数 N   3", "备用     C  10",
};
static const int kMineFieldCount = 8;

// The four pieces of the information text: first character, length and
// header offset, and the fields the table must have for the piece.
struct MinePiece {
    int from, length;
    DWORD at;
    int fields;
};
// The first piece lies in bytes 12 to 31 of the 32-byte table header, the others in the last 14
// bytes of the first three field descriptors: 32 + 18 = 50, then 82 and 114. The lengths 20 + 14 +
// 14 + 14 give 62, and from is the sum of the lengths before it.
static const MinePiece kMinePiece[4] = {{0, 20, 12, 0}, {20, 14, 50, 1}, {34, 14, 82, 2}, {48, 14, 114, 3}};

// Pads text (63 bytes) with blanks to n characters; longer stays.
static void MinePad_To(char* text, int n) {
    int len = (int)strlen(text);
    while (len < n) text[len++] = ' ';
    text[len] = 0;
}

char* MinePeepLack_Fill(char* text) {
    int len = (int)strlen(text);
    if (len >= MINE_PEEP_LEN) {
        text[MINE_PEEP_LEN] = 0;
        return text;
    }
    if (len == 0) snprintf(text, MINE_PEEP_LEN + 1, "(无)");
    // Each default part is added only while the text ends before it: a
    // text that reaches into a part holds it (trailing blanks cut on
    // reading, as those of "1  1   ").
    static const struct {
        int pad;
        const char* part;
    } kParts[] = {{28, "其他"}, {40, "0"}, {41, "  1"}, {44, "25"}, {46, "1  1   "}};
    for (const auto& p : kParts) {
        // The positions ascend, so once one part is added the later ones follow. A text of 30
        // characters skips the part at 28, is padded to 40, takes "0" (41) and grows on to 44, 46
        // and 53.
        if ((int)strlen(text) > p.pad) continue;
        MinePad_To(text, p.pad);
        size_t n = strlen(text);
        snprintf(text + n, MINE_PEEP_LEN + 1 - n, "%s", p.part);
    }
    MinePad_To(text, MINE_PEEP_LEN);
    text[MINE_PEEP_LEN] = 0;
    return text;
}

// The table's field count from its header length.
static int MineField_Count(HANDLE file) {
    DWORD count = 0, length = 0, start = 0;
    if (!DataStruPeek_Take(file, 0, &count, &length, &start) || start < 32) return 0;
    // The header ends with one byte after the descriptors, which the division drops: a book's 289
    // bytes give (289 - 32) / 32 = 8.
    return (int)((start - 32) / 32);
}

char* MinePeep_Read(char* text, HANDLE file) {
    memset(text, ' ', MINE_PEEP_LEN);
    text[MINE_PEEP_LEN] = 0;
    int fields = MineField_Count(file), used = 0;
    for (const MinePiece& piece : kMinePiece) {
        // Stops at the first piece that has no descriptor or cannot be read, so the text has no
        // hole in the middle. The first piece needs no field at all.
        if (fields < piece.fields || !BaseFileBYTE_Read(file, piece.at, text + piece.from, (DWORD)piece.length)) break;
        used = piece.from + piece.length;
    }
    // Drops the blanks, and whatever a failed read left, behind the last whole piece.
    text[used] = 0;
    // Zero bytes of a header never written count as the end of the text.
    text[strnlen(text, MINE_PEEP_LEN)] = 0;
    return MinePeepLack_Fill(TextTailBlank_Cut(text));
}

int MinePeep_Save(HANDLE file, const char* text) {
    if (strlen(text) > MINE_PEEP_LEN) return FuncFail_Report(0, "MinePeep_Save");
    char full[MINE_PEEP_LEN + 1];
    snprintf(full, sizeof full, "%s", text);
    MinePeepLack_Fill(full);
    int fields = MineField_Count(file), ok = 1;
    for (const MinePiece& piece : kMinePiece) {
        // A table with fewer than three fields loses the tail of the text, and the save still
        // succeeds.
        if (fields < piece.fields) break;
        ok = ok && BaseFileWrite_BYTE(file, piece.at, full + piece.from, (DWORD)piece.length);
    }
    return FuncFail_Report(ok, "MinePeep_Save");
}

// The book's table built in a file of its own.
static int MineBook_Write(const char* path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Create(path) || !BaseFileOpen_READ_WRITE(path, &file)) return 0;
    int fields = 0, ok = DataHeader_Empty(file, 0);
    DWORD offset = 1, count = 0, length = 0, start = 0;
    // The offset starts at 1, behind the deletion mark byte. The eight widths add up to 127, so it
    // ends at the record length of 128.
    for (int i = 0; ok && i < kMineFieldCount; i++) ok = Data_Field(file, kMineFields[i], &fields, &offset);
    // The information text comes last because MinePeep_Save counts the fields from the finished
    // header to learn which pieces fit.
    ok = ok && DataHeader_Para(file, 0, 0, fields, offset) && Data_Stru(file, 0, &count, &length, &start) &&
         Data_End(file, 0, length, start) && MinePeep_Save(file, "");
    BaseFile_Close(file);
    return ok;
}

int MineCreate_Book(const char* path) {
    if (path == nullptr || path[0] == 0 || BaseFile_Exist(path)) return FuncFail_Report(0, "MineCreate_Book");
    // Built whole under another name first, so that a stop half-way leaves
    // no half-made book (the start-up sweep deletes "*.new").
    char building[MAX_PATH];
    snprintf(building, sizeof building, "%s.new", path);
    FileExist_Delete(building);
    int ok = MineBook_Write(building) && BaseFile_Rename(building, path);
    if (!ok) FileExist_Delete(building);
    return FuncFail_Report(ok, "MineCreate_Book");
}

char* MineBookFile_Path(char* out, const char* book) {
    // Case is ignored: "MyList" goes to "\User\MyList".
    bool user = strncasecmp(book, "my", 2) == 0;
    snprintf(out, MAX_PATH, "%s%s%s%s", gBaseProgramDir, user ? "\\User" : "\\Word", book[0] == '\\' ? "" : "\\",
             book);
    return out;
}

// Replaces characters from..from + width of the book's information text.
static int MinePeepPart_Save(const char* book, int from, int width, const char* part) {
    char path[MAX_PATH];
    MineBookFile_Path(path, book);
    if (!BaseFile_Exist(path) || !BaseFileTrans_Begin(path)) return 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        char text[MINE_PEEP_LEN + 1], piece[MINE_PEEP_LEN + 1];
        // The text comes back completed to 62 characters, so the span exists even in a book whose
        // text was never written.
        MinePeep_Read(text, file);
        snprintf(piece, sizeof piece, "%s", part);
        TextBlankTo_Len(piece, width);
        // Copies exactly width bytes and no terminator, which leaves the characters behind the
        // span in place.
        memcpy(text + from, piece, (size_t)width);
        ok = MinePeep_Save(file, text);
        BaseFile_Close(file);
    }
    // The file is closed by now. Commit follows an abort too, and success needs both its result
    // and ok.
    if (!ok) BaseFileTrans_Abort(path);
    return BaseFileTrans_Commit(path) && ok;
}

int MineBookName_Save(const char* book, const char* name) {
    return FuncFail_Report(MinePeepPart_Save(book, 0, MINE_NAME_LEN, name), "MineBookName_Save");
}

int MineBookSort_Save(const char* book, const char* category) {
    return FuncFail_Report(MinePeepPart_Save(book, MINE_NAME_LEN, MINE_SORT_LEN, category), "MineBookSort_Save");
}

// Characters from..from + width of the book's text; the default part when
// the book does not exist; empty when it cannot be read.
static char* MinePeepPart_Read(char* out, const char* book, int from, int width, const char* missing) {
    char path[MAX_PATH], text[MINE_PEEP_LEN + 1];
    MineBookFile_Path(path, book);
    HANDLE file = INVALID_HANDLE_VALUE;
    out[0] = 0;
    if (!BaseFile_Exist(path)) {
        snprintf(out, (size_t)width + 1, "%s", missing);
        MinePad_To(out, width);
        return out;
    }
    if (!BaseFileOpen_READ(path, &file)) return out;
    MinePeep_Read(text, file);
    BaseFile_Close(file);
    // The span keeps its trailing blanks, so the result has exactly width characters.
    memcpy(out, text + from, (size_t)width);
    out[width] = 0;
    return out;
}

char* MineBookName_Read(char* text, const char* book) {
    return MinePeepPart_Read(text, book, 0, MINE_NAME_LEN, "(无)");
}

char* MineBookSort_Read(char* text, const char* book) {
    return MinePeepPart_Read(text, book, MINE_NAME_LEN, MINE_SORT_LEN, "其他");
}

int MineFindMeet_Chin(const char* word, char* phonetic, char* meaning) {
    // Presets the answer for a word the dictionary lacks. The outputs change again only after the
    // scan has succeeded, so a failure leaves these values.
    snprintf(phonetic, 33, "[]");
    meaning[0] = 0;
    char path[MAX_PATH], key[31];
    LinkCurr_Dir(path, "\\Module\\", "VubCD.dat");
    if (!BaseFile_Exist(path)) return FuncFail_Report(0, "MineFindMeet_Chin");
    snprintf(key, sizeof key, "%s", word);
    TextHeadBlank_Cut(key);
    TextBlankTo_Len(key, 30);
    DWORD first = 0, count = 0, length = 0, start = 0;
    if (!DictVubCDLocate_First(key, &first)) return FuncFail_Report(0, "MineFindMeet_Chin");
    // Zero means no entry for the word, which counts as success.
    if (first == 0) return 1;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &file)) return FuncFail_Report(0, "MineFindMeet_Chin");
    char bestPhonetic[41] = "", bestMeaning[41] = "";
    // The buffer takes 128 bytes, so a table with longer records is refused.
    int ok = Data_Stru(file, 0, &count, &length, &start) && length <= 128;
    for (DWORD n = first; ok && n <= count; n++) {
        char record[129];
        ok = BaseFileBYTE_Read(file, start + (n - 1) * length, record, length);
        // Entries of one word are taken to stand together from first on; the first different word
        // ends the scan.
        if (!ok || strncasecmp(record + DICT_VUBCD_WORD_AT, key, 30) != 0) break;
        char candidate[41];
        snprintf(candidate, 33, "[%.30s]", record + DICT_VUBCD_PHONETIC_AT);
        // Phonetic and meaning are chosen separately, so they can come from different entries. On
        // equal length the earlier one stays.
        if (strlen(candidate) > strlen(bestPhonetic)) snprintf(bestPhonetic, sizeof bestPhonetic, "%s", candidate);
        snprintf(candidate, sizeof candidate, "%.40s", record + DICT_VUBCD_MEANING_AT);
        if (strlen(candidate) > strlen(bestMeaning)) snprintf(bestMeaning, sizeof bestMeaning, "%s", candidate);
    }
    BaseFile_Close(file);
    if (!ok) return FuncFail_Report(0, "MineFindMeet_Chin");
    if (bestPhonetic[0] != 0) snprintf(phonetic, 33, "%s", bestPhonetic);
    snprintf(meaning, 41, "%s", bestMeaning);
    return 1;
}
