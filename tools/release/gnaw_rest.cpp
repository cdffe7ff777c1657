// Leftover words of the automatic splitting: the sorted leftover table, a
// volume's resplitting and leftover report, and the merged report.
#include "tools/release/gnaw_rest.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_edit.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "core/trace.h"
#include "dictionary/dict_auto.h"
#include "dictionary/gnaw_auto.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/play_voice.h"
#include "tools/book/book_table.h"
#include "tools/release/gnaw_gust.h"
#include "tools/release/gnaw_look.h"
#include "tools/release/soft_ripe.h"

// Collects the words that splitting left without a meaning into one table, a row for each distinct
// YC with its count and first position, and prints that table as a report. GnawOpusAutoTear_Chin
// empties and resplits a volume's lessons, then has GnawOpusTearRest_Text gather the leftovers
// from the libraries. GnawTearRestJoin_Text fills the table from saved reports of several volumes
// instead, by reading their columns back. Both paths insert through GnawTearRest_Add and print
// through GnawRestRows_Write, and both recreate the same table and report files in the Temp
// folder, so each run replaces the result of the one before. GnawTearRest_Sort puts a table into
// lesson and sentence order instead of the order by YC that insertion works with.
#define GNAW_REST_WORD_LEN 20
#define GNAW_REST_LORE_LEN 30  // a lore result longer than this holds a meaning
#define GNAW_REST_LESSON_MOST 99
// The word starts at column 16 and is 20 wide, so a line padded to 36 can be cut at fixed columns
// even when its trailing blanks are gone.
#define GNAW_REST_INPUT_LEN 36  // a merged report's data line, padded

// The widths add up to 103, and with the flag byte in front a record has 104 bytes. The order
// here, the GNAW_REST_..._AT offsets and the format string in GnawTearRest_Add describe the same
// layout and must change together, as must the 7 passed below.
static const char* const kGnawRestFields[] = {
    "CP       C   5", "JK       C   2", "JS       C   4", "CS       C   2",
    "YC       C  20", "DC       C  30", "CY       C  40",
};

int GnawTearRest_Create(const char* path) { return BookTable_Create(path, kGnawRestFields, 7); }

// Counts one more occurrence of row r (from 0), stopping at the most.
static int GnawRestCount_Raise(HANDLE table, DWORD dataStart, DWORD r) {
    char count[24];
    DWORD at = dataStart + r * GNAW_REST_RECORD_LEN + GNAW_REST_CP_AT;
    if (!BaseFile_Read(table, at, count, 5)) return 0;
    long n = atol(count);
    // A full counter is a success: the occurrence is accepted and the row stays as it is.
    if (n >= GNAW_REST_COUNT_MOST) return 1;
    // The width keeps the number right-aligned in its five bytes, so the fields behind it do not
    // move.
    snprintf(count, sizeof count, "%5ld", n + 1);
    return BaseFile_Write(table, at, count, 5);
}

// Lesson, sentence and position must already have their field widths of 2, 4 and 2, such as "07",
// "  12" and " 3", because they are joined into the record without further padding. Anything else,
// or a blank word, is refused with 0 before the table is touched.
int GnawTearRest_Add(HANDLE table, const char* lesson, const char* sentence, const char* position, const char* word) {
    char padded[GNAW_REST_WORD_LEN * 2 + 1];
    snprintf(padded, sizeof padded, "%s", word);
    TextTailBlank_Cut(padded);
    if (padded[0] == 0 || strlen(lesson) != 2 || strlen(sentence) != 4 || strlen(position) != 2) return 0;
    // The key is compared over its full 20 bytes, so it is padded just as the stored YC is.
    TextBlankTo_Len(padded, GNAW_REST_WORD_LEN);
    DWORD count = 0, length = 0, dataStart = 0;
    if (!Data_Stru(table, 0, &count, &length, &dataStart) || length != GNAW_REST_RECORD_LEN) return 0;
    long found = -1;
    DWORD place = 0;  // from 0
    if (!BookByteKey_Place(table, dataStart, count, GNAW_REST_RECORD_LEN, GNAW_REST_YC_AT, GNAW_REST_WORD_LEN, padded,
                           &found, &place))
        return 0;
    // A known word only has its count raised; JK, JS and CS go on naming the place where it was
    // first met.
    if (found >= 0) return GnawRestCount_Raise(table, dataStart, (DWORD)found);
    if (place > count || count >= GNAW_REST_MOST) return 0;
    int ok = 1;
    // Rows move from the end backwards, so none is overwritten before it has been copied. With 5
    // rows and place 2, row 4 goes to 5, 3 to 4 and 2 to 3, which frees 2.
    for (DWORD r = count; ok && r > place; r--) ok = DataInCopy_Record(table, 0, r - 1, r);
    char record[GNAW_REST_RECORD_LEN * 2];
    // The leading blank is the deletion flag, and the 70 blanks at the end fill DC and CY (30 +
    // 40). GnawRestVolume_Mark later recognises an unmarked row by its blank DC.
    snprintf(record, sizeof record, " %5d%s%s%s%s%-70s", 1, lesson, sentence, position, padded, "");
    // The row is written before the record count is raised, so the count does not cover a row
    // whose write failed.
    return ok && BaseFile_Write(table, dataStart + place * GNAW_REST_RECORD_LEN, record, GNAW_REST_RECORD_LEN) &&
           DataFillRec_Num(table, 0, count + 1) && Data_End(table, count + 1, GNAW_REST_RECORD_LEN, dataStart);
}

// ---- sorting ----

int GnawTearRest_Sort(const char* path) {
    // All rows are read into memory and the table is closed before it is rewritten in place. A
    // table with another record length is left untouched and gives 0.
    BookTable table;
    if (!BookTable_Open(path, 1, &table)) return 0;
    char text[64];
    snprintf(text, sizeof text, "未自动拆分出的词按顺序排序……");
    TraceText_Show(360, (int)table.count, text);
    std::vector<std::string> rows;
    int ok = table.recordLength == GNAW_REST_RECORD_LEN;
    for (DWORD r = 0; ok && r < table.count; r++) {
        char record[GNAW_REST_RECORD_LEN + 1];
        ok = BaseFileBYTE_Read(table.file, table.dataStart + r * GNAW_REST_RECORD_LEN, record, GNAW_REST_RECORD_LEN);
        rows.emplace_back(record, GNAW_REST_RECORD_LEN);
    }
    // A stable order by JK and JS: what a bubble sort of neighbours gives.
    std::stable_sort(rows.begin(), rows.end(), [](const std::string& a, const std::string& b) {
        // JK (2 bytes) and JS (4 bytes) lie side by side and are compared as one 6-byte key. JS is
        // right-aligned with blanks, which sort before digits, so "   9" comes before "  10" as
        // the numbers do.
        return a.compare(GNAW_REST_JK_AT, 6, b, GNAW_REST_JK_AT, 6) < 0;
    });
    BookTable_Close(&table);
    // Rewritten as one transaction: a stop half-way leaves the old order.
    ok = ok && BaseFileTrans_Begin(path);
    if (ok) {
        HANDLE file = INVALID_HANDLE_VALUE;
        ok = BaseFileOpen_READ_WRITE(path, &file);
        for (DWORD r = 0; ok && r < (DWORD)rows.size(); r++)
            ok = BaseFileWrite_BYTE(file, table.dataStart + r * GNAW_REST_RECORD_LEN, rows[r].data(),
                                    GNAW_REST_RECORD_LEN);
        GnawLookWord_Close(file);
        if (!ok) BaseFileTrans_Abort(path);
        ok = BaseFileTrans_Commit(path) && ok;
    }
    return ok;
}

// ---- a volume's leftovers ----

// The path of lesson n's library of the volume in "\Sentence\" when it
// exists (path: SOFT_RIPE_PATH_SIZE bytes).
static int GnawRestLesson_Path(int volume, int lesson, char* path) {
    // Emptied first, so that a path that was not filled in is recognised by the test at the end.
    path[0] = 0;
    char name[GNAW_GUST_NAME_SIZE];
    if (!GnawOpusGustFile_Take(volume, lesson, name)) return 0;
    LinkCurr_Dir(path, "Sentence", name);
    return path[0] != 0 && BaseFile_Exist(path);
}

// The leftover words of one library into the open table; 0 when the
// library cannot be read.
static int GnawRestLesson_Gather(HANDLE table, const char* path, int lesson) {
    HANDLE library = INVALID_HANDLE_VALUE;
    DWORD count = 0;
    if (!GnawLookWord_Open(path, &library, &count)) return 0;
    // Two digits exactly, as GnawTearRest_Add demands; this is why lessons stop at 99.
    char code[4];
    snprintf(code, sizeof code, "%02d", lesson);
    int ok = 1;
    for (DWORD n = 1; ok && n <= count; n++) {
        GnawLookWord word;
        ok = GnawLookWord_Read(library, n, &word);
        TextTailBlank_Cut(word.cy);
        // An empty CY is what marks a word as left over. The result of the insertion is ignored,
        // so a refused word is passed over and the rest of the lesson is still gathered.
        if (ok && word.cy[0] == 0) GnawTearRest_Add(table, code, word.js, word.cs, word.yc);
    }
    GnawLookWord_Close(library);
    return ok;
}

// One report line of a row: the line's head, then the word's dictionary
// form and meaning with " ??" when the dictionaries know it (*found 1).
static void GnawRestLore_Append(const char* word, char* line, size_t size, int* found) {
    char lore[128] = {0}, bare[GNAW_REST_WORD_LEN + 1];
    snprintf(bare, sizeof bare, "%s", word);
    TextTailBlank_Cut(bare);
    DictWordChinLore_Take(bare, lore);
    *found = strlen(lore) > GNAW_REST_LORE_LEN;
    if (*found) {
        TextTailBlank_Cut(lore);
        // Appends at the end of the head already in line, and the size is reduced by what is used,
        // so a long meaning is cut and does not run over the buffer.
        snprintf(line + strlen(line), size - strlen(line), "%s ??", lore);
    }
    TextTailBlank_Cut(line);
}

// The rows of the table as report lines, the ruler and the total line.
// volumeColumn: the merged report's column of DC's volume.
static int GnawRestRows_Write(HANDLE report, const char* tablePath, int volumeColumn, const char* ruler) {
    // Takes the table by path and opens it itself, so callers close their own handle first.
    BookTable table;
    if (!BookTable_Open(tablePath, 0, &table)) return 0;
    unsigned long occurrences = 0, references = 0;
    int ok = 1;
    char line[SOFT_RIPE_LINE_SIZE];
    for (DWORD r = 1; ok && r <= table.count; r++) {
        std::string cp = BookField_Read(&table, r, GNAW_REST_CP_AT, 5), jk = BookField_Read(&table, r, GNAW_REST_JK_AT, 2);
        long js = atol(BookField_Read(&table, r, GNAW_REST_JS_AT, 4).c_str());
        long cs = atol(BookField_Read(&table, r, GNAW_REST_CS_AT, 2).c_str());
        std::string yc = BookField_Read(&table, r, GNAW_REST_YC_AT, GNAW_REST_WORD_LEN);
        // Without the volume column the head takes 16 characters: count 3, lesson 2, sentence 4,
        // position 2 and the blanks between. GnawRestLine_Add reads exactly these columns back.
        // The volume form puts the word at column 20, so a merged report cannot serve as input for
        // another merge. JS and CS are stored from 0 and printed from 1.
        if (volumeColumn)
            snprintf(line, sizeof line, "%3ld %s %s %4ld %2ld  %s", atol(cp.c_str()),
                     BookField_Read(&table, r, GNAW_REST_DC_AT, 3).c_str(), jk.c_str(), js + 1, cs + 1, yc.c_str());
        else
            snprintf(line, sizeof line, "%3ld %s %4ld %2ld  %s", atol(cp.c_str()), jk.c_str(), js + 1, cs + 1,
                     yc.c_str());
        int found = 0;
        GnawRestLore_Append(yc.c_str(), line, sizeof line, &found);
        references += (unsigned long)found;
        occurrences += (unsigned long)atol(cp.c_str());
        ok = SoftRipeLine_Write(report, line);
    }
    snprintf(line, sizeof line, "共计：%lu词，%lu次，找出参考%lu个", (unsigned long)table.count, occurrences, references);
    BookTable_Close(&table);
    // The empty line between ruler and total matters: GnawRestVolume_Read stops at the first empty
    // line, so there must be none among the rows.
    return ok && SoftRipeLine_Write(report, ruler) && SoftRipeLine_Write(report, "") &&
           SoftRipeLine_Write(report, line) && SoftRipeLine_Write(report, "");
}

int GnawOpusTearRest_Text(int volume) {
    char tablePath[SOFT_RIPE_PATH_SIZE], path[SOFT_RIPE_PATH_SIZE], line[SOFT_RIPE_LINE_SIZE];
    LinkCurr_Dir(tablePath, "Temp", "zzzATear.dbf");
    HANDLE table = INVALID_HANDLE_VALUE;
    if (!GnawTearRest_Create(tablePath) || !BaseFileOpen_READ_WRITE(tablePath, &table)) return 0;
    // A lesson without a library is skipped. One that exists but cannot be read ends the
    // gathering, and the report is still made from the rows collected so far.
    for (int lesson = 1; lesson <= GNAW_REST_LESSON_MOST; lesson++)
        if (GnawRestLesson_Path(volume, lesson, path) && !GnawRestLesson_Gather(table, path, lesson)) break;
    // Closed here because GnawRestRows_Write opens the table again by its path.
    GnawLookWord_Close(table);
    HANDLE report = INVALID_HANDLE_VALUE;
    char reportPath[SOFT_RIPE_PATH_SIZE];
    if (!SoftRipeReport_Open("zzzATear.txt", &report, reportPath)) return 0;
    snprintf(line, sizeof line, "●Orvanta%03d辑句库自动拆剩单词", volume);
    int ok = SoftRipeLine_Write(report, line) &&
             SoftRipeLine_Write(report, "次数 原词                单词                          词义                                    超") &&
             GnawRestRows_Write(report, tablePath, 0,
                                "                [234567890123456789][2345678901234567890123456789]"
                                "[23456789012345678901234567890123456789]");
    GnawLookWord_Close(report);
    DogsDevText_Open(reportPath);
    return ok;
}

// "用时：%ld'%02d" and a double quote for the ticks since start.
static void GnawRestTime_Text(DWORD start, char* text, size_t size) {
    DWORD now = 0;
    BaseGetTick_Count(&now);
    // The unsigned difference stays right when the tick counter wraps: from 4294967000 to 1704 is
    // 2000 ticks, or 2 seconds. An elapsed 125000 is shown as 2'05".
    long seconds = (long)((now - start) / 1000);
    snprintf(text, size, "用时：%ld'%02ld\"", seconds / 60, seconds % 60);
}

// Goes over the lessons twice: first to count the words that would be lost, then to clear and
// resplit them. Returns 0 only when the user declines.
int GnawOpusAutoTear_Chin(int volume) {
    char path[SOFT_RIPE_PATH_SIZE], text[SOFT_RIPE_LINE_SIZE];
    int libraries = 0;
    unsigned long words = 0;
    for (int lesson = 1; lesson <= GNAW_REST_LESSON_MOST; lesson++) {
        DWORD count = 0;
        if (!GnawRestLesson_Path(volume, lesson, path)) continue;
        libraries++;
        if (GnawReadRec_Num(path, "Word", &count)) words += count;
    }
    // The question comes before any library is changed, so a refusal leaves them all as they were.
    // A volume with no words yet is split without asking.
    if (words > 0) {
        char title[128];
        snprintf(title, sizeof title, "[提示]%03d辑%d个库已拆出%lu单词", volume, libraries, words);
        if (!BaseMessageYesNo_Ask(title, "真的要删掉这些词重新拆分？")) return 0;
    }
    DWORD start = 0;
    BaseGetTick_Count(&start);
    for (int lesson = 1; lesson <= GNAW_REST_LESSON_MOST; lesson++) {
        DWORD count = 0;
        if (!GnawRestLesson_Path(volume, lesson, path)) continue;
        GnawReadRec_Num(path, "Word", &count);
        char name[GNAW_GUST_NAME_SIZE];
        GnawOpusGustFile_Take(volume, lesson, name);
        TraceText_Show(200, (int)count, name);
        // Blanks the seven trace rows from 220 to 340, so that text of the previous lesson does
        // not remain on them.
        for (int row = 220; row <= 340; row += 20) TraceText_Show(row, 0, "                                                  ");
        // The old words go before the lesson is split again; otherwise they would still be there
        // when the new ones are filled in.
        if (count > 0) GnawWordAll_Clear(path);
        TaleAutoTearFill_Chin(name);
        GnawRestTime_Text(start, text, sizeof text);
        TraceText_Show(385, lesson, text);
    }
    // Runs after the last lesson, since it reads the leftovers from the libraries as the
    // resplitting has left them.
    GnawOpusTearRest_Text(volume);
    TempPlayEnd_Music();
    FuncFail_Report(1, "GnawOpusAutoTear_Chin");
    return 1;
}

// ---- the merged report ----

#define GNAW_REST_JOIN_FIRST 613
// The range includes both ends, so at most five volumes are joined.
#define GNAW_REST_JOIN_LAST 617

// A merged report's data line, not the title, caption, ruler or total.
static int GnawRestData_Test(const char* line) {
    // The caption tested is that of a single volume's report. The ruler is known by its run of
    // digits, which the table's data columns are too narrow to produce outside the word itself.
    return strstr(line, "Orvanta") == nullptr && strstr(line, "次数 原词") == nullptr &&
           strstr(line, "0123456789") == nullptr && strstr(line, "共计：") == nullptr;
}

// The occurrences of one data line into the open table.
static void GnawRestLine_Add(HANDLE table, const char* line) {
    char padded[FILE_LINE_SIZE + GNAW_REST_INPUT_LEN];
    // Guarantees 36 characters, so the substr calls below stay inside the text even for a very
    // short line.
    snprintf(padded, sizeof padded, "%-36s", line);
    std::string text(padded);
    long count = atol(text.substr(0, 3).c_str());
    // "  3 07   13  4  word" gives count 3, lesson "07", sentence "  12" and position " 3", the
    // latter two one lower than printed because the table counts from 0.
    std::string lesson = text.substr(4, 2), word = text.substr(16, GNAW_REST_WORD_LEN);
    char sentence[24], position[24];
    snprintf(sentence, sizeof sentence, "%4ld", atol(text.substr(7, 4).c_str()) - 1);
    snprintf(position, sizeof position, "%2ld", atol(text.substr(12, 2).c_str()) - 1);
    // Adding one occurrence at a time keeps the insertion and the limit on the count in
    // GnawTearRest_Add, and the same word from several volumes adds up in one row. A count that
    // does not parse is 0 and adds nothing.
    for (long i = 0; i < count; i++) GnawTearRest_Add(table, lesson.c_str(), sentence, position, word.c_str());
}

// The volume into DC of every row that has none yet.
static int GnawRestVolume_Mark(HANDLE table, int volume) {
    DWORD count = 0, length = 0, dataStart = 0;
    if (!Data_Stru(table, 0, &count, &length, &dataStart)) return 0;
    char mark[12];  // any int, though a volume has three digits
    snprintf(mark, sizeof mark, "%03d", volume);
    int ok = 1;
    for (DWORD r = 0; ok && r < count; r++) {
        char dc[4];
        DWORD at = dataStart + r * GNAW_REST_RECORD_LEN + GNAW_REST_DC_AT;
        ok = BaseFile_Read(table, at, dc, 3);
        // Rows marked by an earlier volume keep their mark, so DC names the first volume a word
        // came from.
        if (ok && strcmp(dc, "   ") == 0) ok = BaseFile_Write(table, at, mark, 3);
    }
    return ok;
}

// One volume's leftover report into the open table; 0 when it is missing.
static int GnawRestVolume_Read(HANDLE table, int volume) {
    char path[SOFT_RIPE_PATH_SIZE], line[FILE_LINE_SIZE];
    snprintf(path, sizeof path, "F:\\Q%03d拆剩.txt", volume);
    HANDLE text = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, &text)) return 0;
    TraceText_Show(200, volume, path);
    DWORD position = 0, size = 0;
    BaseGetFile_Size(text, &size);
    // Reading ends at the end of the file, at a line that cannot be read, at the first empty line
    // or at one starting with "////", so anything below these is ignored.
    while (position < size && FileLineRead_Line(text, &position, line) && line[0] != 0 &&
           strncmp(line, "////", 4) != 0)
        if (GnawRestData_Test(line)) GnawRestLine_Add(table, line);
    GnawLookWord_Close(text);
    // Must run before the next volume is read; otherwise the new rows of both would be blank
    // together and get the same volume.
    return GnawRestVolume_Mark(table, volume);
}

int GnawTearRestJoin_Text() {
    char tablePath[SOFT_RIPE_PATH_SIZE], line[SOFT_RIPE_LINE_SIZE];
    LinkCurr_Dir(tablePath, "Temp", "zzzATear.dbf");
    HANDLE table = INVALID_HANDLE_VALUE;
    int ok = GnawTearRest_Create(tablePath) && BaseFileOpen_READ_WRITE(tablePath, &table);
    int smallest = GNAW_REST_JOIN_LAST, largest = GNAW_REST_JOIN_FIRST;
    for (int volume = GNAW_REST_JOIN_FIRST; ok && volume <= GNAW_REST_JOIN_LAST; volume++) {
        smallest = std::min(smallest, volume);
        largest = std::max(largest, volume);
        // The first volume whose report is missing or cannot be marked ends the joining. This does
        // not clear ok, so the rows gathered up to then are still reported.
        if (!GnawRestVolume_Read(table, volume)) break;
    }
    GnawLookWord_Close(table);
    HANDLE report = INVALID_HANDLE_VALUE;
    char reportPath[SOFT_RIPE_PATH_SIZE];
    ok = ok && SoftRipeReport_Open("zzzATear.txt", &report, reportPath);
    snprintf(line, sizeof line, "●Orvanta%03d～%03d辑自动拆剩单词合并输出", smallest, largest);
    ok = ok && SoftRipeLine_Write(report, line) &&
         SoftRipeLine_Write(report, "次数 位置           原词                单词                          词义                                    超") &&
         GnawRestRows_Write(report, tablePath, 1,
                            "                    [234567890123456789][2345678901234567890123456789]"
                            "[23456789012345678901234567890123456789]");
    GnawLookWord_Close(report);
    if (ok) DogsDevText_Open(reportPath);
    FuncFail_Report(ok, "GnawTearRestJoin_Text");
    return ok;
}
