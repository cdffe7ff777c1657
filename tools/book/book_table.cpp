// Tables of their own and the sorted key tables of the book tools.
#include "tools/book/book_table.h"

#include <cstring>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_path.h"
#include "core/link.h"
#include "core/text.h"
#include "dictionary/dict_key.h"

// Creates, opens and closes the record tables, reads and writes their fixed-width fields, keeps
// key order on insertion, and loads or saves whole text files. An opened BookTable holds the
// handle, record count, record length and data start, and the field and insert functions work out
// offsets from these. Record numbers start at 1 there, while BookByteKey_Place works on a bare
// handle and counts from 0. To insert in order, a caller first gets a place from a search and
// passes it to BookSortRecord_Insert, which needs a table opened for writing.
int BookTable_Create(const char* path, const char* const* declarations, int count) {
    FileExist_Delete(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Create(path) || !BaseFileOpen_READ_WRITE(path, &file)) return 0;
    int fields = 0;
    // Starts at 1 for the deletion flag, byte 0 of every record.
    DWORD length = 1;
    int ok = DataHeader_Empty(file, 0);
    for (int i = 0; ok && i < count; i++) ok = Data_Field(file, declarations[i], &fields, &length);
    // Written only now because the number of fields and the record length are known after the
    // declarations. The data starts behind one header block, one block per field and one closing
    // byte: with 3 fields, 4 x DATA_HEAD_LEN + 1.
    ok = ok && DataHeader_Para(file, 0, 0, fields, length) &&
         Data_End(file, 0, length, DATA_HEAD_LEN * (DWORD)count + DATA_HEAD_LEN + 1);
    return BaseFile_Close(file) && ok;
}

int BookTable_Open(const char* path, int write, BookTable* table) {
    // Set before anything can fail, so a table whose file is missing can still be passed to
    // BookTable_Close.
    table->file = INVALID_HANDLE_VALUE;
    table->count = table->recordLength = table->dataStart = 0;
    if (!BaseFile_Exist(path)) return 0;
    int ok = write ? BaseFileOpen_READ_WRITE(path, &table->file) : BaseFileOpen_READ(path, &table->file);
    if (!ok) return 0;
    if (Data_Stru(table->file, 0, &table->count, &table->recordLength, &table->dataStart)) return 1;
    // The file did open, so its handle must be given back before reporting the failure.
    BookTable_Close(table);
    return 0;
}

int BookTable_Close(BookTable* table) {
    // A table that is closed already counts as success, so a second close does no harm.
    if (table->file == INVALID_HANDLE_VALUE) return 1;
    int ok = BaseFile_Close(table->file);
    table->file = INVALID_HANDLE_VALUE;
    return ok;
}

// Returns exactly width characters in every case; a failed read gives blanks and cannot be told
// from an empty field. With data start 417 and record length 606, position 6 of record 2 lies at
// 417 + 606 + 6 = 1029.
std::string BookField_Read(const BookTable* table, DWORD r, DWORD at, int width) {
    std::vector<char> buffer((size_t)width + 1, 0);
    DWORD offset = table->dataStart + (r - 1) * table->recordLength + at;
    if (!BaseFileBYTE_Read(table->file, offset, buffer.data(), (DWORD)width)) return std::string((size_t)width, ' ');
    return std::string(buffer.data(), (size_t)width);
}

int BookField_Write(const BookTable* table, DWORD r, DWORD at, const std::string& text, int width) {
    // Padding or cutting to the exact width clears the remains of a longer old value and keeps the
    // next field untouched.
    std::string fitted = BookText_Fit(text, width);
    DWORD offset = table->dataStart + (r - 1) * table->recordLength + at;
    return BaseFileWrite_BYTE(table->file, offset, fitted.data(), (DWORD)width);
}

std::string BookText_Fit(const std::string& text, int width) {
    // Leaves room for the padding when the text is shorter than width. Zero bytes inside the text
    // become blanks, since they would end it early; then a single zero is put back at its true
    // end.
    std::vector<char> buffer(text.size() + (size_t)width + 2, 0);
    memcpy(buffer.data(), text.data(), text.size());
    for (char& c : buffer)
        if (c == 0) c = ' ';
    buffer[text.size()] = 0;
    return std::string(TextBlankTo_Len(buffer.data(), width), (size_t)width);
}

// Only blanks are removed; tabs and line ends stay. A text of blanks alone gives an empty string.
std::string BookText_Trim(const std::string& text) {
    size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

std::string BookText_TrimTail(const std::string& text) {
    size_t b = text.find_last_not_of(' ');
    return b == std::string::npos ? "" : text.substr(0, b + 1);
}

static DictKeyTable BookKey_Table(const BookTable* table, DWORD keyAt) {
    return DictKeyTable{table->file, table->dataStart, table->recordLength, keyAt, BOOK_KEY_LEN, nullptr};
}

int BookSortKey_Find(const BookTable* table, DWORD keyAt, const char* key, DWORD* found) {
    *found = 0;
    DictKeyTable k = BookKey_Table(table, keyAt);
    return DictKeyCase_Seek(&k, table->count, key, found);
}

int BookSortKey_Place(const BookTable* table, DWORD keyAt, const char* key, DWORD* place, DWORD* same) {
    *place = 1;
    *same = 0;
    DWORD n = table->count, found = 0, probe = 0;
    // An empty table needs no search: place 1 and same 0 are already the answer.
    if (n == 0) return 1;
    DictKeyTable k = BookKey_Table(table, keyAt);
    if (!DictKeyHalve_Seek(&k, n, key, 1, &found, &probe)) return 0;
    // The halving search only gets near the place, so up to five records around its last probe are
    // compared. With 10 records and probe 6 these are 5 to 9; with probe 10 they are 9 and 10, and
    // the preset place becomes 11, the append position.
    DWORD from = probe > 1 ? probe - 1 : 1, to = from + 4 < n ? from + 4 : n;
    char field[BOOK_KEY_LEN + 1];
    *place = to + 1;
    for (DWORD r = from; r <= to; r++) {
        if (!DictKeyField_Read(&k, r, field)) return 0;
        int folded = DictCase_Comp(key, field, BOOK_KEY_LEN);
        if (found == 0) {
            // Without an equal key the place is that of the first greater record, which the
            // insertion then moves up.
            if (folded < 0) {
                *place = r;
                return 1;
            }
            continue;
        }
        if (folded != 0) continue;
        int exact = DictByte_Comp(key, field, BOOK_KEY_LEN);
        // Equal byte for byte: the record is reported through same, and the caller must look at
        // that before using place.
        if (exact == 0) {
            *same = r;
            return 1;
        }
        *place = exact < 0 ? r : r + 1;
    }
    return 1;
}

// The key of record r (from 0) into key (keyLength + 1 bytes).
static int BookByteKey_Read(HANDLE file, DWORD dataStart, DWORD r, DWORD recordLength, DWORD keyAt, int keyLength,
                            char* key) {
    return BaseFile_Read(file, dataStart + r * recordLength + keyAt, key, (DWORD)keyLength);
}

int BookByteKey_Place(HANDLE file, DWORD dataStart, DWORD count, DWORD recordLength, DWORD keyAt, int keyLength,
                      const char* key, long* found, DWORD* place) {
    // Signed, because high becomes -1 when the key sorts before record 0.
    long low = 0, high = (long)count - 1, probe = 0;
    std::vector<char> other((size_t)keyLength + 1);
    *found = -1;
    while (low <= high) {
        probe = (low + high) / 2;
        if (!BookByteKey_Read(file, dataStart, (DWORD)probe, recordLength, keyAt, keyLength, other.data())) return 0;
        int order = memcmp(key, other.data(), (size_t)keyLength);
        // A hit sets only found; place keeps whatever the caller had in it.
        if (order == 0) {
            *found = probe;
            return 1;
        }
        if (order < 0) high = probe - 1;
        else low = probe + 1;
    }
    // The last probe may lie on either side of the place, so the records around it are checked for
    // the first greater key. Keys B, D, F and new key E: the probes are 1 and 2, the scan passes D
    // and stops at F, place 2. A key above all others gets count, and an empty table gives 0.
    long r = probe > 0 ? probe - 1 : 0;
    for (; r <= probe + 1 && r < (long)count; r++) {
        if (!BookByteKey_Read(file, dataStart, (DWORD)r, recordLength, keyAt, keyLength, other.data())) return 0;
        if (memcmp(other.data(), key, (size_t)keyLength) > 0) break;
    }
    *place = (DWORD)r;
    return 1;
}

int BookSortRecord_Insert(BookTable* table, DWORD place, const std::string& text) {
    DWORD n = table->count;
    // The text must be the whole record with its deletion flag, and place n + 1 appends.
    if (place < 1 || place > n + 1 || text.size() != table->recordLength) return 0;
    // The order protects the data: the records from place on move up before the new one is written
    // over the gap. With 10 records and place 4, records 4 to 10 become 5 to 11. The stored count
    // and the end mark follow last.
    int ok = DictRecords_Lift(table->file, table->dataStart, table->recordLength, place, n) &&
             BaseFileWrite_BYTE(table->file, table->dataStart + (place - 1) * table->recordLength, text.data(),
                                table->recordLength) &&
             DataFillRec_Num(table->file, 0, n + 1) && Data_End(table->file, n + 1, table->recordLength, table->dataStart);
    // The count in memory changes only when every step has worked.
    if (ok) table->count = n + 1;
    return ok;
}

int BookText_Save(const char* path, const std::string& text) {
    FileExist_Delete(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Create(path) || !BaseFileOpen_READ_WRITE(path, &file)) return 0;
    // An empty text skips the write and leaves an empty file, which counts as success.
    int ok = text.empty() || BaseFileBlock_Write(file, 0, text.data(), (DWORD)text.size());
    return BaseFile_Close(file) && ok;
}

int BookText_Load(const char* path, std::string* text) {
    text->clear();
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD size = 0;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return 0;
    int ok = BaseGetFile_Size(file, &size);
    std::vector<char> buffer((size_t)size + 1, 0);
    ok = ok && (size == 0 || BaseFileBlock_Read(file, 0, buffer.data(), size));
    // Assigned by size, so zero bytes inside the file are kept. After a failed read the text stays
    // empty.
    if (ok) text->assign(buffer.data(), size);
    return BaseFile_Close(file) && ok;
}

// A list name, a library name or a report name is a bare name: one with a
// separator or ".." would lead out of the folder, so it names nothing.
std::string BookSource_Path(const char* subFolder, const char* name) {
    char path[DOGS_DEV_PATH_SIZE];
    if (!LinkUserName_Valid(name)) return "";
    DogsDevFile_Take(DOGS_DEV_SOURCE, subFolder, name, path);
    return path;
}

std::string BookFolder_Path(const char* subFolder, const char* name) {
    char folder[DOGS_DEV_PATH_SIZE];
    // An invalid name or a missing book folder setting gives an empty path, which callers have to
    // expect.
    if (!LinkUserName_Valid(name) || !DogsDevSetting_Take(DOGS_DEV_BOOK, folder)) return "";
    std::string path = folder;
    // The setting may end with a separator or not; both give the same path.
    if (path.back() != '\\') path += '\\';
    if (subFolder[0] != 0) path += std::string(subFolder) + '\\';
    return path + name;
}

// Takes over a handle that is open already. Unlike BookTable_Open it does not close the file when
// the header cannot be read, so that remains with the caller.
int BookTable_Take(HANDLE file, BookTable* table) {
    table->file = file;
    table->count = table->recordLength = table->dataStart = 0;
    return Data_Stru(file, 0, &table->count, &table->recordLength, &table->dataStart);
}
