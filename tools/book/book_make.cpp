// The book-making sentence table and its pick-table lookups.
#include "tools/book/book_make.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/file/base_copy.h"
#include "core/file/base_file.h"
#include "core/func.h"
#include "core/trace.h"
#include "tools/book/book_table.h"

// Defines the layout shared by the sentence tables and ties each sentence to its source by a
// 16-byte key, JK and JX read as one run. The field widths below, plus the deletion flag, add up
// to 887 bytes and must stay in step with the offsets in the header. Single pick lookups go
// through an indexed copy in memory, which BaseCopy_Sure must confirm before each use; the count
// of kept records and the search for the n-th one open the pick table anew on each call.
static const char* const kMakeFields[BOOK_MAKE_FIELD_COUNT] = {
    "YX       C   3", "JK       C  12", "JX       C   4", "DGC      N   2", "CHC      N   2", "YGC      N   2",
    "CGC      N   2", "JC       N   3", "CN       C   1", "BY       C   2", "JY       C   1", "JZ1      C 200",
    "JZ2      C 100", "CL       N   2", "SY       C  15", "XS       C  10", "C01      C  35", "C02      C  35",
    "C03      C  35", "C04      C  35", "C05      C  35", "C06      C  35", "C07      C  35", "C08      C  35",
    "C09      C  35", "C10      C  35", "C11      C  35", "C12      C  35", "C13      C  35", "C14      C  35",
    "C15      C  35",
};

std::string BookMake_Path(const char* subFolder, const char* listName, const char* extension) {
    return BookFolder_Path(subFolder, (std::string(listName) + extension).c_str());
}

// BookMassFuel_Do calls this before it walks the corpus list, so a full harvest starts with no
// records and the libraries then append to it.
int BookMakeSentCreate_File(const char* path) {
    return FuncFail_Flag(BookTable_Create(path, kMakeFields, BOOK_MAKE_FIELD_COUNT), "BookMakeSentCreate_File");
}

int BookMakeCookPath_Take(const char* listName, std::string* path) {
    *path = BookMake_Path(BOOK_MAKE_COOK_FOLDER, listName, ".dbf");
    return 1;
}

// The file name may come blank-padded from a JK field. "VOAyl01.vub" with 12 gives "(YLVOA01-12)";
// the extension matches in either letter case, the prefix only as written. On failure mark stays
// empty.
int BookMakeCiteMark_Take(const char* file, int number, char* mark) {
    mark[0] = 0;
    std::string name = BookText_TrimTail(file);
    int ok = name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, ".vub") == 0;
    if (ok && name.compare(0, 5, "VOAyl") == 0) name.replace(0, 5, "YLVOA");
    if (ok) {
        std::string cited = "(" + name.substr(0, name.size() - 4) + "-" + std::to_string(number) + ")";
        // Strictly less, so the closing zero still fits in the caller's buffer.
        ok = cited.size() < BOOK_MAKE_MARK_SIZE;
        if (ok) strcpy(mark, cited.c_str());
    }
    return FuncFail_Flag(ok, "BookMakeCiteMark_Take");
}

int BookMakeCiteMark_Read(const char* text, char* file, int* number) {
    file[0] = 0;
    *number = 0;
    std::string line = text;
    size_t open = line.find('('), dash = line.find('-'), close = line.find(')');
    if (open == std::string::npos) open = 0;
    // The dash must follow the opening bracket and the closing bracket the dash, or the lengths
    // given to substr would wrap. In "(YLBNC001-12)" they stand at 0, 9 and 12, which gives
    // "YLBNC001.vub" and 12.
    int ok = dash != std::string::npos && close != std::string::npos && dash > open && close > dash;
    std::string name = ok ? line.substr(open + 1, dash - open - 1) + ".vub" : "";
    ok = ok && name.size() < BOOK_MAKE_FILE_SIZE;
    if (ok) {
        strcpy(file, name.c_str());
        *number = atoi(line.substr(dash + 1, close - dash - 1).c_str());
    }
    return FuncFail_Flag(ok, "BookMakeCiteMark_Read");
}

// Rebuilds the selection fields from DGC alone: with 3 slots, CHC becomes " 3", YGC " 0", JY "N"
// and SY "SSS". A failed write ends the loop, but records before it stay reset.
int BookMakeDrop_Init(const char* path) {
    BookTable table;
    if (!BookTable_Open(path, 1, &table)) return FuncFail_Flag(0, "BookMakeDrop_Init");
    int ok = 1;
    for (DWORD r = 1; ok && r <= table.count; r++) {
        if (r % 1000 == 0 || r == table.count) TraceText_Show(220, (int)r, "");
        int slots = atoi(BookField_Read(&table, r, BOOK_MAKE_DGC, 2).c_str());
        // A count out of range is taken as none, which keeps SY within its 15 characters and the
        // number within two digits.
        if (slots < 0 || slots > BOOK_MAKE_SLOT_MOST) slots = 0;
        char count[3];
        snprintf(count, sizeof count, "%2d", slots);
        ok = BookField_Write(&table, r, BOOK_MAKE_CHC, count, 2) && BookField_Write(&table, r, BOOK_MAKE_YGC, " 0", 2) &&
             BookField_Write(&table, r, BOOK_MAKE_JY, "N", 1) &&
             BookField_Write(&table, r, BOOK_MAKE_SY, std::string((size_t)slots, 'S'), 15) &&
             BookField_Write(&table, r, BOOK_MAKE_XS, "", 10);
    }
    // The close stands first so that it runs even after a failed write.
    ok = BookTable_Close(&table) && ok;
    return FuncFail_Flag(ok, "BookMakeDrop_Init");
}

// The source key of a sentence: its file name in 12 characters and its
// number as "%4d", as JK and JX hold it.
static std::string BookMakeSource_Key(const char* file, int number) {
    char key[20];
    snprintf(key, sizeof key, "%4d", number);
    // "YLBNC001.vub" and 12 give "YLBNC001.vub  12". A number above 9999 makes the key longer than
    // 16 characters, so it matches no record.
    return BookText_Fit(file, 12) + key;
}

// Reading 16 bytes from JK works because JX follows it directly, 12 and 4 bytes.
static std::string BookMakeRecord_Key(const BookTable* table, DWORD r) { return BookField_Read(table, r, BOOK_MAKE_JK, 16); }

static int BookMakeKey_Same(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

static std::string BookMakePick_Path(const char* listName) { return BookMake_Path(BOOK_MAKE_PICK_FOLDER, listName, ".Sur"); }

static int BookMakePick_Open(const char* listName, BookTable* pick) {
    return BookTable_Open(BookMakePick_Path(listName).c_str(), 0, pick);
}

// ---- the pick table in memory ----

// A sift asks the pick table for every raw sentence, the manuscript for
// every sentence of the book. The table is the developer's own and
// unchanged while they run, so it is read whole once with its sources
// indexed, and read again when its stamp changes.
struct BookMakePickCopy {
    // The step between records comes from the opened table, not from BOOK_MAKE_RECORD_LEN.
    DWORD recordLength;
    std::string bytes;                             // from the first record to the end of the file
    std::unordered_map<std::string, DWORD> first;  // a source as compared -> its first record
};
// There is room for one pick table; loading another list's table replaces it.
static BaseCopy gBookMakePickFile;
static BookMakePickCopy gBookMakePick;

// A source as BookMakeKey_Same compares it: up to a zero byte, letter case aside.
static std::string BookMakeKey_Fold(const std::string& key) {
    std::string folded(key.c_str());
    // The cast keeps bytes above 127, as in Chinese text, within the range tolower accepts.
    for (char& c : folded) c = (char)tolower((unsigned char)c);
    return folded;
}

// BookField_Read in the copy: blanks where the file ends first.
static std::string BookMakePickCopy_Field(const BookMakePickCopy& copy, DWORD r, DWORD at, int width) {
    // Records count from 1 and at counts from the deletion flag: record 3, JK, at length 887 is 2
    // * 887 + 4 = 1778.
    size_t offset = (size_t)(r - 1) * copy.recordLength + at;
    if (offset + (size_t)width > copy.bytes.size()) return std::string((size_t)width, ' ');
    return copy.bytes.substr(offset, (size_t)width);
}

// 0 (no copy) when the table cannot be opened or read.
static int BookMakePickCopy_Load(const char* path, void*) {
    // Emptied first, so a failed load cannot leave another table's records behind.
    gBookMakePick = BookMakePickCopy{};
    BookTable pick;
    if (!BookTable_Open(path, 0, &pick)) return 0;
    DWORD length = 0;
    // The size check also keeps the unsigned subtraction below from wrapping.
    int ok = BaseGetFile_Size(pick.file, &length) && length >= pick.dataStart;
    BookMakePickCopy copy = {pick.recordLength, std::string(ok ? length - pick.dataStart + 1 : 1, 0), {}};
    ok = ok && (copy.bytes.size() == 1 || BaseFileBYTE_Read(pick.file, pick.dataStart, copy.bytes.data(),
                                                            (DWORD)copy.bytes.size() - 1));
    ok = BookTable_Close(&pick) && ok;
    if (!ok) return 0;
    copy.bytes.pop_back();  // the zero the read puts after the bytes
    // Runs from the last record down so that the lowest one overwrites its duplicates: a source at
    // records 5 and 9 is indexed as 5.
    for (DWORD r = pick.count; r >= 1; r--) copy.first[BookMakeKey_Fold(BookMakePickCopy_Field(copy, r, BOOK_MAKE_JK, 16))] = r;
    // The copy is put in place only after the read and the close have both succeeded.
    gBookMakePick = std::move(copy);
    return 1;
}

int BookMakeSurePick_Take(const char* listName, const char* file, int number, int* state, long* index) {
    *state = 0;
    *index = 0;
    std::string path = BookMakePick_Path(listName);
    if (!BaseCopy_Sure(&gBookMakePickFile, path.c_str(), BookMakePickCopy_Load, nullptr))
        return FuncFail_Flag(0, "BookMakeSurePick_Take");
    *state = 3;
    auto found = gBookMakePick.first.find(BookMakeKey_Fold(BookMakeSource_Key(file, number)));
    if (found != gBookMakePick.first.end()) {
        DWORD r = found->second;
        char mark = BookMakePickCopy_Field(gBookMakePick, r, BOOK_MAKE_JY, 1)[0];
        *state = mark == 'D' ? 1 : mark == 'K' ? 2 : 4;
        *index = (long)r - 1;
        // An unknown mark is only traced; the call still succeeds with state 4.
        if (*state == 4) TraceText_Show(400, (int)r, "tPick有问题！");
    }
    // A source that is not there is an answer, not a failure, so callers must look at *state.
    return FuncFail_Flag(1, "BookMakeSurePick_Take");
}

// The record (from 1) of the n-th (from 0) kept record of the pick table.
static DWORD BookMakePickKept_Find(const BookTable* pick, long n) {
    // n goes down only at 'D' records: with marks N, D, K, D and n = 1 the result is record 4. 0
    // means there are too few.
    for (DWORD r = 1; r <= pick->count; r++)
        if (BookField_Read(pick, r, BOOK_MAKE_JY, 1)[0] == 'D' && n-- == 0) return r;
    return 0;
}

int BookMakeSurePick_Sent(HANDLE table, const char* listName, long n, long* index, long* score) {
    *index = 0;
    *score = 0;
    BookTable pick, sentences;
    if (!BookMakePick_Open(listName, &pick)) return FuncFail_Flag(0, "BookMakeSurePick_Sent");
    DWORD kept = BookMakePickKept_Find(&pick, n);
    std::string key = kept != 0 ? BookMakeRecord_Key(&pick, kept) : "";
    // The pick table is closed whether or not a record was found; its key is already copied. The
    // caller's table is not closed here.
    int ok = BookTable_Close(&pick) && kept != 0 && BookTable_Take(table, &sentences);
    DWORD found = 0;
    for (DWORD r = 1; ok && found == 0 && r <= sentences.count; r++)
        if (BookMakeKey_Same(BookMakeRecord_Key(&sentences, r), key)) found = r;
    ok = ok && found != 0;
    if (ok) {
        *index = (long)found - 1;
        *score = BOOK_MAKE_PICK_SCORE;
    }
    return FuncFail_Flag(ok, "BookMakeSurePick_Sent");
}

int BookMakeSureSent_Take(const char* listName, long* count) {
    *count = 0;
    BookTable pick;
    if (!BookMakePick_Open(listName, &pick)) return FuncFail_Flag(0, "BookMakeSureSent_Take");
    for (DWORD r = 1; r <= pick.count; r++)
        if (BookField_Read(&pick, r, BOOK_MAKE_JY, 1)[0] == 'D') ++*count;
    return FuncFail_Flag(BookTable_Close(&pick), "BookMakeSureSent_Take");
}

// The run crosses from JZ1 into JZ2: a sentence of 250 bytes puts 200 in the first and 50 in the
// second.
int BookMakeSent_Write(const BookTable* table, DWORD r, const std::string& sentence) {
    return BookField_Write(table, r, BOOK_MAKE_JZ1, sentence, BOOK_MAKE_SENT_LEN);
}

// An empty result means no sentence; BookKnotFuel_Walk skips such records.
std::string BookMakeSent_Read(const BookTable* table, DWORD r) {
    return BookText_TrimTail(BookField_Read(table, r, BOOK_MAKE_JZ1, BOOK_MAKE_SENT_LEN));
}
