// The corpus word splitting and the lost words.
#include "tools/book/book_tear.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/link.h"
#include "core/trace.h"
#include "dictionary/gnaw_auto.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_word.h"
#include "library/play_voice.h"
#include "tools/book/book_form.h"
#include "tools/book/book_mass.h"
#include "tools/book/book_table.h"

// The fields of the word summary screen's library table that the runs
// read: the library's file name and its tick ("Y").
#define BOOK_TEAR_CHOICE_JK 1
// A byte position in the record, not a field number: the walk reads one byte here and twelve from
// byte 1.
#define BOOK_TEAR_CHOICE_XD 19

// The expected sentence counts of the corpus libraries 1 to 253, 15 a row;
// "----" for a library without one.
static const char* const kTearSentNums[BOOK_TEAR_LIBRARY_MOST] = {
    " 772", " 269", " 886", " 140", " 820", " 818", " 680", "1000", " 940", " 946", "1000", " 469", " 930", "1000", " 304",
    " 758", " 913", " 596", " 965", " 160", " 478", " 959", "1000", "1000", " 111", " 923", " 903", " 384", "1000", " 809",
    "1000", " 835", " 404", " 293", " 816", " 218", " 378", " 227", " 593", " 377", " 773", " 907", " 359", " 533", "1000",
    " 864", " 222", "1000", "1000", " 976", " 661", " 276", "1000", " 564", " 504", " 589", " 126", " 235", " 658", " 270",
    "1000", " 684", " 873", " 660", "----", "  70", " 151", "1000", "1000", " 539", " 687", " 371", " 175", " 256", " 922",
    " 307", " 533", " 525", "1000", " 162", "1000", " 543", " 714", " 955", " 400", " 697", "1000", " 525", "1000", " 352",
    " 927", " 607", " 995", " 647", " 870", " 313", "1000", " 132", "  99", "1000", " 886", " 213", " 682", " 455", " 252",
    "1000", " 876", " 801", " 518", " 171", " 922", " 812", " 486", " 255", " 662", "  80", " 489", " 551", " 592", " 992",
    " 307", " 988", " 288", " 511", " 861", " 878", " 802", " 259", "1000", " 236", " 224", " 373", " 319", "1000", "----",
    " 748", " 154", " 237", " 889", " 406", " 228", " 852", " 316", " 119", " 308", " 252", " 117", " 883", "1000", " 579",
    " 302", "1000", "1000", " 279", " 490", " 749", " 501", " 548", " 379", " 378", " 585", " 315", "  93", " 881", " 716",
    "1000", " 838", " 469", " 834", " 103", " 906", "1000", " 222", " 720", " 934", "1000", " 227", " 380", " 836", " 872",
    "1000", "1000", "  90", " 371", " 432", " 464", " 728", "1000", " 746", " 852", " 497", " 389", " 598", " 800", "  97",
    " 606", " 936", " 990", "1000", " 694", " 593", " 323", " 662", " 547", " 322", "1000", " 715", "1000", " 783", " 614",
    "  83", " 601", "1000", " 280", " 663", " 103", " 651", " 435", " 349", "1000", " 803", " 833", " 176", "  98", " 663",
    " 588", "1000", " 635", " 649", "  88", " 373", "  80", " 328", "  52", " 185", " 229", " 849", " 251", " 662", " 643",
    "  85", "  79", "1000", " 922", " 810", "1000", " 425", " 843", " 265", " 405", " 991", " 677", "1000",
};

// Only the start of the name counts, so "easy12" passes and "MyEasy" does not.
int BookYellName_Test(const char* fileName) {
    for (const char* prefix : {"YLVOA", "Easy", "YLBNC", "YLCNN"})
        if (strncasecmp(fileName, prefix, strlen(prefix)) == 0) return 1;
    return 0;
}

int BookYellSentNum_Take(const char* fileName, long* count) {
    *count = 1000;
    // Everything but digits becomes a blank, and atol then stops at the first blank after the
    // leading number, so only the first run of digits counts. "YLVOA012" gives 12 and, through
    // index 11, the expected count 469. A name without digits gives 0 and is turned away by the
    // range test.
    std::string digits = fileName;
    for (char& c : digits)
        if (c < '0' || c > '9') c = ' ';
    long n = atol(BookText_Trim(digits).c_str());
    if (n < 1 || n > BOOK_TEAR_LIBRARY_MOST) return 0;
    const char* entry = kTearSentNums[n - 1];
    long expected = atol(entry);
    // The "----" entries, such as that of library 65, leave *count at the 1000 set on entry.
    if (strcmp(entry, "----") == 0 || expected > 1000) return 0;
    *count = expected;
    return 1;
}

std::string BookYellTime_Text(DWORD spent) {
    long minutes = (long)(spent / 60000), seconds = (long)(spent % 60000 / 1000);
    char text[48], hours[24] = "";
    // 3,725,000 ms is 62 minutes and 5 seconds and gives 1:2'05", with the minutes unpadded.
    // Exactly 60 minutes is not split and gives 60'00".
    if (minutes > 60) {
        snprintf(hours, sizeof hours, "%ld:", minutes / 60);
        minutes %= 60;
    }
    snprintf(text, sizeof text, "%s%ld'%02ld\"", hours, minutes, seconds);
    return text;
}

// Calls seen(record number, file name) for each ticked corpus library of
// the library table; 0 when the table is missing or cannot be opened.
template <typename Seen>
static int BookTearChoice_Walk(int traceRow, const char* note, Seen seen) {
    char path[MAX_PATH];
    LinkCurr_Dir(path, "Temp", BOOK_TEAR_CHOICE);
    BookTable list;
    if (!BaseFile_Exist(path) || !BookTable_Open(path, 0, &list)) return 0;
    TraceText_Show(traceRow, (int)list.count, note);
    for (DWORD r = 1; r <= list.count; r++) {
        if (BookField_Read(&list, r, BOOK_TEAR_CHOICE_XD, 1) != "Y") continue;
        std::string name = BookText_TrimTail(BookField_Read(&list, r, BOOK_TEAR_CHOICE_JK, 12));
        // A ticked library whose name is not a corpus name is passed over. The callback returns
        // nothing, so it cannot stop the walk.
        if (BookYellName_Test(name.c_str())) seen((int)r, name);
    }
    return BookTable_Close(&list);
}

static DWORD BookTearRec_Num(const char* path, const char* table) {
    // Starts at 0 so that a read which fails without setting it adds nothing to the caller's
    // totals.
    DWORD count = 0;
    GnawReadRec_Num(path, table, &count);
    return count;
}

// ---- the splitting run ----

// The totals of the splitting run.
struct BookTearSum {
    int libraries, mismatches;
    long sentences, words;
    std::string mismatch;  // the last mismatch only
};

static void BookTearLibrary_Split(int r, const std::string& name, DWORD start, BookTearSum* sum) {
    TraceText_Show(220, r, name.c_str());
    for (int row = 260; row <= 320; row += 20) TraceText_Show(row, 0, std::string(29, ' ').c_str());
    char path[MAX_PATH];
    LinkCurr_Dir(path, "Sentence", name.c_str());
    HWND wnd = HookMainWnd_Take();
    GnawAutoTearWild_Word(wnd, path);
    GnawAutoFillWord_Chin(wnd, path);
    GnawAutoSeekAbut_Team(wnd, path);
    GnawAutoSeekOmit_Team(wnd, path);
    GnawCount_Look(path);
    sum->libraries++;
    // The counts are read after the splitting passes, so they describe the library as those passes
    // left it.
    long sentences = (long)BookTearRec_Num(path, "Sent"), expected = 0;
    sum->sentences += sentences;
    // The result is not needed: a library without an expected count is compared with the 1000 that
    // the call leaves in expected.
    BookYellSentNum_Take(name.c_str(), &expected);
    if (sentences != expected) {
        char line[96];
        snprintf(line, sizeof line, "      %s  Grecnum=%ld nSent=%ld ?", name.c_str(), sentences, expected);
        // Each mismatch overwrites the line of the one before while the counter keeps rising, so
        // the report shows how many libraries differ and details the last.
        sum->mismatch = line;
        sum->mismatches++;
    }
    sum->words += (long)BookTearRec_Num(path, "Word");
    TraceText_Show(350, r, ("用时：" + BookMakeTime_Text(start)).c_str());
}

int BookYellAutoTear_Word() {
    DWORD start = 0, now = 0;
    BaseGetTick_Count(&start);
    BookTearSum sum = {0, 0, 0, 0, ""};
    int ok = BookTearChoice_Walk(200, "语料库自动拆分单词……", [&](int r, const std::string& name) {
        BookTearLibrary_Split(r, name, start, &sum);
    });
    // Without a readable library table there is no report and no closing music, only the failure
    // flag.
    if (ok) {
        BaseGetTick_Count(&now);
        char head[192];
        snprintf(head, sizeof head, "　□语料库自动拆分单词：%d个句库共 %ld 句，拆出 %ld 个单词，用时%s\r\n\r\n", sum.libraries,
                 sum.sentences, sum.words, BookYellTime_Text(now - start).c_str());
        std::string report = head + ("　◆语料库句数检测：" + BookReportError_Text(sum.mismatches)) + "\r\n";
        if (sum.mismatches > 0) report += sum.mismatch + "\r\n";
        ok = BookReport_Save(BOOK_TEAR_REPORT, report + "\r\n");
        TempPlayEnd_Music();
    }
    return FuncFail_Flag(ok, "BookYellAutoTear_Word");
}

// ---- the lost words ----

// The records of an open table of its own, read whole.
static int BookTearRecords_Load(const BookTable* table, std::vector<std::string>* records) {
    records->clear();
    // The extra byte keeps the buffer from being empty when the table has no records.
    std::vector<char> bytes((size_t)table->count * table->recordLength + 1);
    // Reads go in pieces of at most 65535 bytes, rounded down to whole records: 35-byte records
    // give 1872 * 35 = 65520. The record length must lie between 1 and 65535, since 0 would divide
    // by zero and a larger one would make the step 0 and the loop endless.
    DWORD step = 65535 / table->recordLength * table->recordLength;
    for (DWORD at = 0; at < table->count * table->recordLength; at += step) {
        DWORD n = std::min(step, table->count * table->recordLength - at);
        if (!BaseFileBYTE_Read(table->file, table->dataStart + at, bytes.data() + at, n)) return 0;
    }
    // Each string keeps the deletion flag as its byte 0, so the BOOK_TEAR_ field positions apply
    // to it directly.
    for (DWORD r = 0; r < table->count; r++)
        records->emplace_back(bytes.data() + (size_t)r * table->recordLength, table->recordLength);
    return 1;
}

// The records written over the table, then their count and the end mark.
static int BookTearRecords_Save(BookTable* table, const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& record : records) bytes += record;
    DWORD step = 65535 / table->recordLength * table->recordLength;
    int ok = 1;
    // Same piece size as in the load, with the last piece cut to what is left. A failed piece ends
    // the loop.
    for (DWORD at = 0; ok && at < (DWORD)bytes.size(); at += step)
        ok = BaseFileWrite_BYTE(table->file, table->dataStart + at, bytes.data() + at,
                                std::min(step, (DWORD)bytes.size() - at));
    table->count = (DWORD)records.size();
    // The count and end mark are written only after all the data went through, so a failed write
    // does not change the count in the header.
    return ok && DataFillRec_Num(table->file, 0, table->count) &&
           Data_End(table->file, table->count, table->recordLength, table->dataStart);
}

// One more occurrence of a lost word (blank-padded to 30): its record's
// count rises, or a new record takes its place in the order ignoring case,
// found next to the halving's last probe.
static void BookTearWord_Count(std::vector<std::string>* records, const std::string& word) {
    // The halving relies on the records being ordered by word ignoring case. A table already put
    // through BookYellTearTemp_Sort is ordered by count instead and must not be added to here.
    long low = 0, high = (long)records->size() - 1, probe = 0;
    while (low <= high) {
        probe = (low + high) / 2;
        int order = strncasecmp(word.c_str(), (*records)[(size_t)probe].c_str() + BOOK_TEAR_DC, 30);
        if (order == 0) {
            std::string& record = (*records)[(size_t)probe];
            char count[16];
            // The count stops at 9999, the most its four characters hold. The word keeps the
            // spelling it was first met with, so "Apple" and "apple" share one record.
            snprintf(count, sizeof count, "%4d", std::min(atoi(record.substr(BOOK_TEAR_CP, 4).c_str()) + 1, 9999));
            record.replace(BOOK_TEAR_CP, 4, BookText_Fit(count, 4));
            return;
        }
        if (order < 0) high = probe - 1; else low = probe + 1;
    }
    // The last probe is at most one record from the right place, so the scan starts one before it.
    // With bear, cat, dog and the new word cow, the last probe is 2; the scan starts at 1, passes
    // cat, stops at dog and inserts at 2. In an empty list the place is 0.
    long place = std::max(probe - 1, 0L);
    while (place < probe + 2 && place < (long)records->size() &&
           strncasecmp((*records)[(size_t)place].c_str() + BOOK_TEAR_DC, word.c_str(), 30) <= 0)
        place++;
    // Deletion flag, count and word make 1 + 4 + 30 = 35 bytes, which is why the word must arrive
    // already filled to 30.
    records->insert(records->begin() + place, " " + std::string("   1") + word);
}

int BookYellTearTemp_Save(const char* fileName, HANDLE table) {
    char path[MAX_PATH];
    LinkCurr_Dir(path, "Sentence", fileName);
    BookTable lost;
    std::vector<std::string> records;
    HANDLE library = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0;
    // The order of the tests matters: the record length is checked before the load divides by it.
    // The caller's handle must be open for writing and stays open, while the library is opened and
    // closed here.
    int ok = BaseFile_Exist(path) && BookTable_Take(table, &lost) && lost.recordLength == BOOK_TEAR_LOSE_RECORD_LEN &&
             BookTearRecords_Load(&lost, &records) && BaseFileOpen_READ(path, &library) &&
             GnawStruData_Take(library, "Word", &count, &length);
    for (DWORD n = 1; ok && n <= count; n++) {
        char record[GNAW_WORD_RECORD_LEN + 1], form[GNAW_WORD_TEXT_LEN + 1], written[GNAW_WORD_ORIG_LEN + 1];
        DWORD at = 0;
        ok = GnawRecord_At(library, 0, n, 0, &at) && BaseFileBYTE_Read(library, at, record, GNAW_WORD_RECORD_LEN);
        if (!ok) break;
        // The record is raw bytes without a terminating zero, so the precision is what keeps the
        // copy inside the field.
        snprintf(form, sizeof form, "%.*s", GNAW_WORD_TEXT_LEN, record + GNAW_WORD_DC_AT);
        // The field is stored encoded, so whether it is blank shows only after decoding. A word
        // that has a dictionary form is not lost and is skipped.
        if (!BookText_TrimTail(FieldSubtractWord_Decode(form)).empty()) continue;
        snprintf(written, sizeof written, "%.*s", GNAW_WORD_ORIG_LEN, record + GNAW_WORD_YC_AT);
        BookTearWord_Count(&records, BookText_Fit(FieldSubtractWord_Decode(written), 30));
    }
    if (library != INVALID_HANDLE_VALUE) BaseFile_Close(library);
    // All counting happens in memory and is written once at the end, so a library that fails while
    // being read leaves the lost-word table as it was.
    ok = ok && BookTearRecords_Save(&lost, records);
    return FuncFail_Flag(ok, "BookYellTearTemp_Save");
}

// "TearLose.txt": every lost word with its count, and the summary.
static std::string BookTearLose_Text(const std::vector<std::string>& records, const char* tablePath, int libraries,
                                     long words, DWORD start) {
    std::string text;
    long total = 0;
    for (size_t i = 0; i < records.size(); i++) {
        char number[24];
        snprintf(number, sizeof number, "%ld.", (long)i + 1);
        text += number + records[i].substr(BOOK_TEAR_CP, 4) + "  " + BookText_TrimTail(records[i].substr(BOOK_TEAR_DC, 30)) + "\r\n";
        // Sums the occurrences, whereas the number of records gives the distinct words. Both
        // appear in the summary.
        total += atol(records[i].substr(BOOK_TEAR_CP, 4).c_str());
    }
    char line[160];
    snprintf(line, sizeof line, "\r\n　□语料库输出拆分未查到单词：%d个句库，用时：%s\r\n\r\n", libraries, BookMakeTime_Text(start).c_str());
    text += line + std::string("　　临时词库：") + tablePath + "\r\n\r\n";
    snprintf(line, sizeof line, "　　总词数=%ld", words);
    text += line + std::string("\r\n");
    // Has to be measured before line is reused for the percentage below.
    size_t width = strlen(line);
    // The next two numbers stand right-aligned under the word total.
    auto aligned = [&](const char* label, long number) {
        std::string digits = std::to_string(number), head = label;
        // Blanks go between label and digits until the byte length matches the total line. With
        // equally long labels, 678 under 12345 gets two blanks.
        if (head.size() + digits.size() < width) head.append(width - head.size() - digits.size(), ' ');
        return head + digits;
    };
    text += aligned("　　未知词=", total);
    if (words > 0) {
        // The share is worked out in tenths of a percent and cut, not rounded: 37 of 1500 words
        // gives 37000 / 1500 = 24, shown as 2.4. The test above avoids dividing by zero when no
        // library had words.
        long share = total * 1000 / words;
        snprintf(line, sizeof line, " (%ld.%ld％)", share / 10, share % 10);
        text += line;
    }
    return text + " (含重复)\r\n" + aligned("　　净未词=", (long)records.size()) + "\r\n\r\n";
}

int BookYellTearLose_Come() {
    char choice[MAX_PATH], path[MAX_PATH];
    LinkCurr_Dir(choice, "Temp", BOOK_TEAR_CHOICE);
    LinkCurr_Dir(path, "Temp", BOOK_TEAR_LOSE_TABLE);
    static const char* const kFields[] = {"CP       C   4", "DC       C  30"};
    DWORD start = 0;
    BaseGetTick_Count(&start);
    BookTable lost;
    // The library table is checked first, so without it the lost-word table of an earlier run is
    // not replaced by an empty one.
    int ok = BaseFile_Exist(choice) && BookTable_Create(path, kFields, 2) && BookTable_Open(path, 1, &lost);
    int libraries = 0;
    long words = 0;
    if (ok) {
        ok = BookTearChoice_Walk(200, "输出拆分未查到单词……", [&](int, const std::string& name) {
            TraceText_Show(220, ++libraries, name.c_str());
            char library[MAX_PATH];
            BookYellTearTemp_Save(name.c_str(), lost.file);
            words += (long)BookTearRec_Num(LinkCurr_Dir(library, "Sentence", name.c_str()), "Word");
        });
        ok = BookTable_Close(&lost) && ok;
        TraceText_Show(220, libraries, "输出拆分未查到单词完成！");
    }
    std::vector<std::string> records;
    // Opened again because lost still holds the count from when the table was empty:
    // BookYellTearTemp_Save works on a structure of its own and updates only the file.
    ok = ok && BookTable_Open(path, 0, &lost);
    if (ok) {
        ok = BookTearRecords_Load(&lost, &records);
        ok = BookTable_Close(&lost) && ok;
    }
    ok = ok && BookReport_Save(BOOK_TEAR_LOSE_REPORT, BookTearLose_Text(records, path, libraries, words, start));
    return FuncFail_Flag(ok, "BookYellTearLose_Come");
}

// ---- the sort ----

int BookYellTearTemp_Sort(const char* path) {
    // The table changes whole or not at all.
    int ok = BaseFile_Exist(path) && BaseFileTrans_Begin(path);
    if (ok) {
        BookTable table;
        std::vector<std::string> records;
        ok = BookTable_Open(path, 1, &table);
        if (ok) {
            TraceText_Show(340, (int)table.count, "语料库未查到词按词频排序……");
            ok = table.recordLength == BOOK_TEAR_LOSE_RECORD_LEN && BookTearRecords_Load(&table, &records);
            // Higher counts first; equal counts keep their order.
            std::stable_sort(records.begin(), records.end(), [](const std::string& a, const std::string& b) {
                // The comparison must be strictly greater, since sorting needs equal elements to
                // compare false both ways. Counts 3, 7, 3 become 7, 3, 3, with the two 3s in their
                // former order.
                return atoi(a.substr(BOOK_TEAR_CP, 4).c_str()) > atoi(b.substr(BOOK_TEAR_CP, 4).c_str());
            });
            TraceText_Show(360, (int)records.size(), "");
            // After a failed load the list is empty, and the test of ok keeps that empty list from
            // being written over the table.
            ok = ok && BookTearRecords_Save(&table, records);
            ok = BookTable_Close(&table) && ok;
        }
        // The table is already closed when the transaction is ended, and ok carries an earlier
        // failure past the commit.
        if (!ok) BaseFileTrans_Abort(path);
        ok = BaseFileTrans_Commit(path) && ok;
    }
    return FuncFail_Flag(ok, "BookYellTearTemp_Sort");
}
