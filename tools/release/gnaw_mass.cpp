// The course information text of one volume and its two working tables.
#include "tools/release/gnaw_mass.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_edit.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "core/trace.h"
#include "dictionary/dage_seek.h"
#include "dictionary/dage_tool.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_face.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "tools/book/book_mass.h"
#include "tools/book/book_table.h"
#include "tools/release/gnaw_look.h"
#include "tools/release/gnaw_star.h"
#include "tools/release/soft_ripe.h"

// Builds the information text of a volume from the libraries in its sentence folder.
// GnawOpusMassInfo_Make drives it: it creates two temporary tables, and GnawMassLibrary_Gather
// then takes each library, inserting its lesson record straight into the table file while
// collecting words in memory and adding to the sums. The collected words are saved to the empty
// word table, and their meanings are filled in afterwards. Only then is the text written, reading
// both tables back from disk, so this order has to be kept.
#define GNAW_MASS_TITLE "[提示]制作一辑的句库信息"
// Byte 0 of a record is its flag, so the fields begin at 1.
#define GNAW_MASS_KEY_AT 1  // ZP and XM of a lesson record
#define GNAW_MASS_GUST_LEN 6
#define GNAW_MASS_TITLE_LEN 100
#define GNAW_MASS_SM_LEN 30
#define GNAW_MASS_COLUMN 17  // where the second half of a text line begins
// By its fields a word record takes 118 bytes with the flag, so a block of 500 is 59000 bytes.
#define GNAW_MASS_BLOCK 500  // records read or written at once (under 64 KB)

// With the flag in front, the fields start at 1, 4, 7, 107 and 207. GnawOpusMassInfo_Rank builds
// records in this order and GnawOpusMassHead_Save reads them at those offsets, so a changed width
// must be carried through both.
static const char* const kGnawMassInfoFields[] = {
    "ZP       C   3", "XM       C   3", "YWBT     C 100", "ZWBT     C 100", "SM       C  30",
};
// GnawOpusMassWord_Rank and GnawOpusMassGnaw_Word join their strings in exactly this order. The
// first five fields are the 10 bytes of marks, then comes the count, and the rest runs from ZP to
// YC.
static const char* const kGnawMassWordFields[] = {
    "ZKDG     C   1", "GKDG     C   1", "KYDG     C   1", "ZBDG     C   1", "DGBY     C   6",
    "CP       C   5", "ZP       C   3", "XM       C   3", "JS       C   4", "CS       C   2",
    "DC       C  30", "CY       C  40", "YC       C  20",
};

// The number is the length of the field list and must change with it.
int GnawOpusMassInfo_Create(const char* path) { return BookTable_Create(path, kGnawMassInfoFields, 5); }

// Here too the number must match the entries of the list.
int GnawOpusMassWord_Create(const char* path) { return BookTable_Create(path, kGnawMassWordFields, 13); }

// text blank-filled or cut to exactly n bytes.
static std::string GnawMassText_Fit(const char* text, int n) {
    // The width counts bytes, as the record fields do, not characters.
    std::string fitted(text);
    fitted.resize((size_t)n, ' ');
    return fitted;
}

// ---- the lesson table ----

int GnawOpusMassInfo_Rank(HANDLE table, const char* library) {
    // Inserts the library's lesson into the table, kept in order of volume and lesson. A lesson
    // already present is left as it is and counts as success; 0 means the library or table could
    // not be used.
    char key[8], english[GNAW_PARA_VALUE_MAX + 1], chinese[GNAW_PARA_VALUE_MAX + 1], category[GNAW_PARA_VALUE_MAX + 1];
    if (!BaseFile_Exist(library) || !GnawGwjmOpusGust_Read(library, key)) return 0;
    DWORD count = 0, length = 0, dataStart = 0, place = 0;
    long same = -1;
    // same is the record that already holds the key, or negative if there is none; place is the
    // index, from 0, where the new record belongs.
    int ok = Data_Stru(table, 0, &count, &length, &dataStart) && length == GNAW_MASS_INFO_LEN &&
             BookByteKey_Place(table, dataStart, count, GNAW_MASS_INFO_LEN, GNAW_MASS_KEY_AT, GNAW_MASS_GUST_LEN, key,
                               &same, &place);
    if (!ok || same >= 0) return ok;
    GnawGwjmBasePara_Read(library, "英文标题", english);
    GnawGwjmBasePara_Read(library, "中文标题", chinese);
    GnawGwjmBasePara_Read(library, "分类", category);
    // Moves the later records up by one, starting from the end so that none is overwritten before
    // it is copied. With 3 records and place 1, record 2 goes to 3 and then 1 to 2, which frees 1.
    for (DWORD r = count; ok && r > place; r--) ok = DataInCopy_Record(table, 0, r - 1, r);
    std::string record = " " + std::string(key) + GnawMassText_Fit(english, GNAW_MASS_TITLE_LEN) +
                         GnawMassText_Fit(chinese, GNAW_MASS_TITLE_LEN) + GnawMassText_Fit(category, GNAW_MASS_SM_LEN);
    // The record count is raised last, once the new record is in its place.
    return ok && BaseFile_Write(table, dataStart + place * GNAW_MASS_INFO_LEN, record.c_str(), GNAW_MASS_INFO_LEN) &&
           DataFillRec_Num(table, 0, count + 1);
}

// ---- the word table ----

int GnawOpusMassWord_Rank(GnawMassWord* table, const char* word, const char* marks, const char* rest) {
    // Counts one occurrence of a word. The first occurrence creates the row and fixes its marks,
    // place and texts; later ones change only the count. Returns 0 for a blank word or when the
    // table is full.
    char key[GNAW_MASS_KEY_LEN * 2 + 1];
    snprintf(key, sizeof key, "%s", word);
    TextTailBlank_Cut(key);
    if (key[0] == 0) return 0;
    // The key is filled to the field width after trimming, so words that differ only in trailing
    // blanks share one row.
    TextBlankTo_Len(key, GNAW_MASS_KEY_LEN);
    auto found = table->rows.find(key);
    if (found != table->rows.end()) {
        long count = atol(found->second.substr(GNAW_MASS_CP_AT, 5).c_str());
        // A sixth digit would run into ZP.
        if (count >= GNAW_MASS_COUNT_MOST) return 1;
        char cp[24];
        // Right-aligned in five bytes, "    1" becomes "    2". The replacement must keep that
        // length, or the fields behind it would shift.
        snprintf(cp, sizeof cp, "%5ld", count + 1);
        found->second.replace(GNAW_MASS_CP_AT, 5, cp);
        return 1;
    }
    // The limit applies to new words only; those already in the table are still counted.
    if (table->rows.size() >= GNAW_MASS_WORD_MOST) return 0;
    // One flag byte, 10 of marks, 5 of count and the rest make up one complete record, ready to be
    // written as it stands.
    table->rows[key] = " " + GnawMassText_Fit(marks, GNAW_MASS_MARK_LEN) + "    1" +
                       GnawMassText_Fit(rest, GNAW_MASS_REST_LEN);
    return 1;
}

// Writes the collected rows to a table that must exist, be empty and have the expected record
// length; otherwise nothing is written and 0 is returned.
int GnawOpusMassWord_Save(const char* path, const GnawMassWord* table) {
    BookTable words;
    if (!BookTable_Open(path, 0, &words)) return 0;
    DWORD dataStart = words.dataStart;
    int ok = words.count == 0 && words.recordLength == GNAW_MASS_WORD_LEN;
    // The check has its own handle, closed before the transaction begins; the file is opened again
    // inside it for writing.
    BookTable_Close(&words);
    // One transaction: a stop half-way leaves the empty table.
    ok = ok && BaseFileTrans_Begin(path);
    if (!ok) return 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    ok = BaseFileOpen_READ_WRITE(path, &file);
    std::string block;
    DWORD written = 0;
    for (auto row = table->rows.begin(); ok && row != table->rows.end(); ++row) {
        block += row->second;
        // Keeps collecting until the block is full or this is the last row. 1200 rows are written
        // as 500, 500 and 200. The test for the last row is what flushes the remainder.
        if (block.size() < GNAW_MASS_BLOCK * GNAW_MASS_WORD_LEN && std::next(row) != table->rows.end()) continue;
        // The offset comes from the records already written, and their number from the block size,
        // so each row must be exactly GNAW_MASS_WORD_LEN bytes.
        ok = BaseFileWrite_BYTE(file, dataStart + written * GNAW_MASS_WORD_LEN, block.data(), (DWORD)block.size());
        written += (DWORD)(block.size() / GNAW_MASS_WORD_LEN);
        block.clear();
    }
    DWORD count = (DWORD)table->rows.size();
    // With the rows written, the record count is set and the table is ended behind the last of
    // them. No rows at all gives a valid count of 0.
    ok = ok && DataFillRec_Num(file, 0, count) && Data_End(file, count, GNAW_MASS_WORD_LEN, dataStart);
    // The close stands first in the condition so that it also runs after a failed write; a failed
    // close makes the save fail.
    if (file != INVALID_HANDLE_VALUE) ok = BaseFile_Close(file) && ok;
    if (!ok) BaseFileTrans_Abort(path);
    // Reached on both paths; after an abort the ok flag still makes the result 0.
    return BaseFileTrans_Commit(path) && ok;
}

// The syllabus word a word stands for and its marks (10 bytes), looked up
// once a run.
static void GnawMassWordShot_Seek(GnawMassWord* table, const std::string& word, std::string* marks, std::string* form) {
    // Results are remembered as one string, the marks followed by the form, and split again below.
    // The marks must therefore fill exactly GNAW_MASS_MARK_LEN bytes, blanks included.
    auto seen = table->seen.find(word);
    if (seen == table->seen.end()) {
        DWORD record = 0;
        char found[DAGE_FORM_SIZE] = {0}, mark[DAGE_MARK_SIZE] = {0};
        // The answer for a word that isn't found: blank marks and the word itself. It is
        // remembered too, so a miss is not looked up twice.
        std::string result = GnawMassText_Fit("", GNAW_MASS_MARK_LEN) + word;
        if (DageFindWordShot_Seek(word.c_str(), &record, found) && record > 0) {
            DageRecoMark_Take(record, mark);
            result = GnawMassText_Fit(mark, GNAW_MASS_MARK_LEN) + found;
        }
        seen = table->seen.emplace(word, result).first;
    }
    *marks = seen->second.substr(0, GNAW_MASS_MARK_LEN);
    *form = seen->second.substr(GNAW_MASS_MARK_LEN);
}

// Adds the words of one library to the table in memory. Returns 0 only if the library can't be
// opened.
int GnawOpusMassGnaw_Word(GnawMassWord* table, const char* library) {
    int volume = 0, lesson = 0;
    GnawSingOpus_Read(library, &volume);
    GnawSingGust_Read(library, &lesson);
    char place[16];
    // Volume 12, lesson 5 gives "012005", which fills ZP and XM, three bytes each.
    snprintf(place, sizeof place, "%03d%03d", volume, lesson);
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD count = 0;
    if (!GnawLookWord_Open(library, &file, &count)) return 0;
    int ok = 1;
    for (DWORD n = 1; ok && n <= count; n++) {
        GnawLookWord record;
        ok = GnawLookWord_Read(file, n, &record);
        std::string dc = BookText_TrimTail(record.dc), yc = BookText_TrimTail(record.yc);
        // The dictionary form is preferred. The word as written takes over when that form is empty
        // or DageWordIsTeam_Test accepts it.
        std::string word = dc.empty() || DageWordIsTeam_Test(dc.c_str()) ? yc : dc;
        std::string marks, form;
        // From here on the word is the form found, so different words that lead to one form are
        // counted in a single row.
        if (!word.empty()) GnawMassWordShot_Seek(table, word, &marks, &form);
        if (!word.empty()) word = form;
        // The fields from ZP to YC in table order. The 40 blanks hold the place of the meaning,
        // which GnawMassWordFill_Chin writes once the table is saved.
        std::string rest = std::string(place) + record.js + record.cs + GnawMassText_Fit(word.c_str(), GNAW_MASS_KEY_LEN) +
                           GnawMassText_Fit("", 40) + record.yc;
        // The result is not used: a blank word, or a new one beyond the table's limit, is left out
        // and the walk goes on.
        if (ok) GnawOpusMassWord_Rank(table, word.c_str(), marks.c_str(), rest.c_str());
    }
    GnawLookWord_Close(file);
    return 1;
}

// Every record of a table of its own (each length bytes, flag first).
static int GnawMassRows_Read(const char* path, DWORD length, std::vector<std::string>* rows) {
    rows->clear();
    BookTable table;
    if (!BookTable_Open(path, 0, &table)) return 0;
    // The callers cut rows at fixed offsets, so a table with another record length is refused.
    int ok = table.recordLength == length;
    std::vector<char> block((size_t)GNAW_MASS_BLOCK * length + 1);
    // Reads block by block; 1200 records come as 500, 500 and 200. Each row keeps its flag byte,
    // so offsets in a row are offsets in the record.
    for (DWORD r = 0; ok && r < table.count; r += GNAW_MASS_BLOCK) {
        DWORD n = table.count - r < GNAW_MASS_BLOCK ? table.count - r : GNAW_MASS_BLOCK;
        ok = BaseFileBYTE_Read(table.file, table.dataStart + r * length, block.data(), n * length);
        for (DWORD i = 0; ok && i < n; i++) rows->emplace_back(block.data() + i * length, length);
    }
    BookTable_Close(&table);
    return ok;
}

// Field of a record with its trailing blanks cut.
static std::string GnawMassField_Take(const std::string& row, int at, int width) {
    // substr throws when the start lies beyond the string, so this relies on the full-length rows
    // GnawMassRows_Read delivers.
    return BookText_TrimTail(row.substr((size_t)at, (size_t)width));
}

// Must run after GnawOpusMassWord_Save, since it works on the records in the file. The rows are
// read first through a handle of their own, then the table is opened again for writing.
int GnawMassWordFill_Chin(const char* path) {
    std::vector<std::string> rows;
    BookTable table;
    if (!GnawMassRows_Read(path, GNAW_MASS_WORD_LEN, &rows) || !BookTable_Open(path, 1, &table)) return 0;
    int ok = 1;
    for (DWORD r = 0; ok && r < (DWORD)rows.size(); r++) {
        char meaning[DAGE_CHIN_SIZE] = {0};
        std::string word = GnawMassField_Take(rows[r], GNAW_MASS_DC_AT, GNAW_MASS_KEY_LEN);
        // A word without a meaning keeps its blanks and is no failure. BookField_Write counts
        // records from 1, hence r + 1.
        if (DageChinWordFile_Take(word.c_str(), meaning) && meaning[0] != 0)
            ok = BookField_Write(&table, r + 1, GNAW_MASS_CY_AT, meaning, 40);
    }
    return BookTable_Close(&table) && ok;
}

// ---- the text ----

int GnawOpusMassHead_Save(HANDLE text, const char* path, int gift) {
    // Lists lessons in table order, which GnawOpusMassInfo_Rank keeps by volume and lesson. A gift
    // text shows volume, category and English title, since its libraries may come from several
    // volumes; otherwise both titles are shown.
    std::vector<std::string> rows;
    if (!GnawMassRows_Read(path, GNAW_MASS_INFO_LEN, &rows)) return 0;
    int ok = SoftRipeLine_Write(text, "○课文标题");
    char line[SOFT_RIPE_LINE_SIZE];
    for (size_t i = 0; ok && i < rows.size(); i++) {
        const std::string& row = rows[i];
        std::string english = GnawMassField_Take(row, 7, GNAW_MASS_TITLE_LEN);
        if (gift)
            snprintf(line, sizeof line, "%02lu. %s辑：%s  %s", (unsigned long)i + 1, row.substr(1, 3).c_str(),
                     GnawMassText_Fit(row.substr(207, GNAW_MASS_SM_LEN).c_str(), 20).c_str(), english.c_str());
        else
            snprintf(line, sizeof line, "%02lu. %s   %s", (unsigned long)i + 1, english.c_str(),
                     GnawMassField_Take(row, 107, GNAW_MASS_TITLE_LEN).c_str());
        ok = SoftRipeLine_Write(text, line);
    }
    return ok;
}

// The four syllabus groups: which records belong, the group line.
static int GnawMassGroup_Has(const std::string& row, int group) {
    // Group 2 excludes only G and group 3 only G and Y, as their headings say. A word marked C and
    // Y but not G is therefore in groups 0 and 2, and one without a mark is in none, so the four
    // counts need not add up to the number of distinct words.
    int c = row[GNAW_MASS_ZKDG_AT] == 'C', g = row[GNAW_MASS_GKDG_AT] == 'G', y = row[GNAW_MASS_KYDG_AT] == 'Y',
        z = row[GNAW_MASS_ZBDG_AT] == 'Z';
    switch (group) {
    case 0: return c;
    case 1: return g && !c;
    case 2: return y && !g;
    default: return z && !g && !y;
    }
}

// Indexed by the group number of GnawMassGroup_Has; each text takes one count.
static const char* const kGnawMassGroups[] = {
    "○中考大纲词汇%d个", "○高考大纲词汇%d个（除去中考大纲词）", "○考研大纲词汇%d个（除去高考大纲词）",
    "○专八大纲词汇%d个（除去高考及考研大纲词）",
};

// The lines of one group's words.
static int GnawMassGroup_Write(HANDLE text, const std::vector<std::string>& rows, int group, int gift) {
    int ok = SoftRipeLine_Write(text, gift ? "     次数 辑数 库数句数  单词及词义" : "     次数 库数句数  单词及词义");
    int number = 0;
    char line[SOFT_RIPE_LINE_SIZE];
    for (const std::string& row : rows) {
        // Words of other groups are passed over before the number goes up, so the numbering has no
        // gaps.
        if (!ok || !GnawMassGroup_Has(row, group)) continue;
        std::string volume = gift ? " " + row.substr(GNAW_MASS_ZP_AT, 3) + " " : "";
        // The lesson goes through atoi to drop its leading zeros, "005" to 5, and the sentence
        // number is raised by one because it is stored from 0.
        snprintf(line, sizeof line, "%4d.%s %s%3d%4d   %s   %s", ++number, row.substr(GNAW_MASS_CP_AT + 1, 4).c_str(),
                 volume.c_str(), atoi(row.substr(GNAW_MASS_XM_AT, 3).c_str()),
                 atoi(row.substr(GNAW_MASS_JS_AT, 4).c_str()) + 1,
                 GnawMassField_Take(row, GNAW_MASS_DC_AT, GNAW_MASS_KEY_LEN).c_str(),
                 GnawMassField_Take(row, GNAW_MASS_CY_AT, 40).c_str());
        ok = SoftRipeLine_Write(text, line);
    }
    return ok && SoftRipeLine_Write(text, "");
}

int GnawOpusDageWord_Save(HANDLE text, const char* path, int gift) {
    std::vector<std::string> rows;
    if (!GnawMassRows_Read(path, GNAW_MASS_WORD_LEN, &rows)) return 0;
    long total = 0;
    int groups[4] = {0, 0, 0, 0};
    for (const std::string& row : rows) {
        // The sum of the counts is the number of words with repeats, and the number of rows is the
        // number without. Both passes over the groups are needed because each heading with its
        // count precedes its words.
        total += atol(row.substr(GNAW_MASS_CP_AT, 5).c_str());
        for (int group = 0; group < 4; group++) groups[group] += GnawMassGroup_Has(row, group);
    }
    char line[SOFT_RIPE_LINE_SIZE];
    snprintf(line, sizeof line, gift ? "全部%ld词中不重复的有%lu个，其中——" : "全辑%ld词中不重复的有%lu个，其中——", total,
             (unsigned long)rows.size());
    int ok = SoftRipeLine_Write(text, line);
    for (int group = 0; ok && group < 4; group++) {
        snprintf(line, sizeof line, kGnawMassGroups[group], groups[group]);
        ok = SoftRipeLine_Write(text, line);
        // The middle-school words are too many to list.
        if (group == 0) ok = ok && SoftRipeLine_Write(text, "  （略）") && SoftRipeLine_Write(text, "");
        else ok = ok && GnawMassGroup_Write(text, rows, group, gift);
    }
    return ok;
}

int GnawMassWordTempTo_Text(const char* path) {
    std::vector<std::string> rows;
    HANDLE report = INVALID_HANDLE_VALUE;
    char reportPath[SOFT_RIPE_PATH_SIZE];
    int ok = GnawMassRows_Read(path, GNAW_MASS_WORD_LEN, &rows) && SoftRipeReport_Open("zzzKMass.txt", &report, reportPath);
    ok = ok && SoftRipeLine_Write(report, "         大纲 次数 辑数库数 句数词数 单词及词义                                原词");
    // Offset and width of each printed column, in the order of the heading. The three texts are
    // cut shorter than their fields, to 20, 20 and 16 bytes, to keep the lines narrow.
    static const int kParts[][2] = {{GNAW_MASS_ZKDG_AT, 1}, {GNAW_MASS_GKDG_AT, 1}, {GNAW_MASS_KYDG_AT, 1},
                                    {GNAW_MASS_ZBDG_AT, 1}, {GNAW_MASS_CP_AT, 5},   {GNAW_MASS_ZP_AT, 3},
                                    {GNAW_MASS_XM_AT, 3},   {GNAW_MASS_JS_AT, 4},   {GNAW_MASS_CS_AT, 2},
                                    {GNAW_MASS_DC_AT, 20},  {GNAW_MASS_CY_AT, 20},  {GNAW_MASS_YC_AT, 16}};
    for (size_t r = 0; ok && r < rows.size(); r++) {
        char number[24];
        snprintf(number, sizeof number, "%5lu. ", (unsigned long)r + 1);
        std::string line = number;
        // The parts are joined untrimmed, so their blanks keep the bars aligned from line to line.
        for (const auto& part : kParts) line += rows[r].substr((size_t)part[0], (size_t)part[1]) + "|";
        ok = SoftRipeLine_Write(report, line.c_str());
    }
    if (report != INVALID_HANDLE_VALUE) ok = BaseFile_Close(report) && ok;
    if (ok) DogsDevText_Open(reportPath);
    return FuncFail_Flag(ok, "GnawMassWordTempTo_Text");
}

// ---- the entry ----

// A volume's sums over its libraries, and what names the course.
struct GnawMassSum {
    // The initializer in GnawOpusMassInfo_Make fills these by position, so a new field must be
    // added there in the same order. volume holds the last library read, smallest and largest the
    // range over all of them; course and shortName belong to the smallest.
    int libraries, lessons, volume, smallest, largest, unstamped;
    long sentences, words, silent, translated, audio;
    std::string course, shortName;
};

// Every library of the Sentence folder into the two tables and the sums.
static void GnawMassLibrary_Gather(HANDLE info, GnawMassWord* words, const char* sentFolder, DWORD start,
                                   GnawMassSum* sum) {
    std::string pattern = std::string(sentFolder) + "\\*.vub";
    char name[SOFT_RIPE_PATH_SIZE];
    HANDLE search = INVALID_HANDLE_VALUE;
    BaseFindFirst_File(pattern.c_str(), &search, name);
    // An invalid search handle means there was nothing to find; the loop is then skipped and the
    // sums stay at their starting values.
    for (int more = search != INVALID_HANDLE_VALUE; more; more = BaseFindNext_File(search, name)) {
        if (name[0] == 0) continue;
        std::string path = std::string(sentFolder) + "\\" + name;
        const char* p = path.c_str();
        // The library is counted before its volume is read, so libraries includes the ones that
        // turn out to be unstamped.
        TraceText_Show(225, ++sum->libraries, name);
        int volume = -1, size = 0, silent = 0, first = 0, translated = 0;
        char category[GNAW_PARA_VALUE_MAX + 1], shortName[8];
        if (!GnawSingOpus_Read(p, &volume)) {
            // No volume and no course name: such a library would give the
            // shipped text a volume of its own and a blank course name.
            TraceText_Show(275, sum->libraries, ("读不出句库的辑数：" + path).c_str());
            // One such library makes the whole run fail in the caller, but the loop goes on so
            // that all of them are shown.
            sum->unstamped++;
            continue;
        }
        GnawGwjmBasePara_Read(p, "分类", category);
        GnawGwjmBaseJane_Read(p, shortName);
        // The expected number of libraries is taken from the first one only and is later compared
        // with the number found.
        if (sum->libraries == 1) GnawGwjmBaseJall_Read(p, &sum->lessons);
        // The lesson goes straight to the table file, while the words stay in memory until the
        // folder is finished.
        GnawOpusMassInfo_Rank(info, p);
        // A count that cannot be read adds 0.
        DWORD sentences = 0;
        long audio = 0;
        GnawReadRec_Num(p, "Sent", &sentences);
        GnawGwjmBaseSize_Read(p, &size);
        GnawGwjmBaseLong_Read(p, &audio);
        GnawWaveDragRest_Read(p, 1, &silent, &first);
        GnawSentChinHave_Count(p, &translated);
        GnawOpusMassGnaw_Word(words, p);
        // The comparison is strict, so among libraries of the same volume the first one found
        // names the course.
        if (volume < sum->smallest) {
            sum->smallest = volume;
            sum->course = category;
            sum->shortName = shortName;
        }
        if (volume > sum->largest) sum->largest = volume;
        sum->volume = volume;
        sum->sentences += (long)sentences;
        sum->words += size;
        sum->silent += silent;
        sum->translated += translated;
        sum->audio += audio;
        // Elapsed time is shown from the second library on.
        if (sum->libraries > 1) TraceText_Show(250, sum->libraries, ("用时：" + BookMakeTime_Text(start)).c_str());
    }
    if (search != INVALID_HANDLE_VALUE) BaseFind_Close(search);
}

// A line whose second half begins at byte 17: the first half padded or cut.
static int GnawMassPair_Write(HANDLE text, const char* first, const std::string& second) {
    return SoftRipeLine_Write(text, (GnawMassText_Fit(first, GNAW_MASS_COLUMN) + second).c_str());
}

// The head lines of the text: names, sizes, audio and speed.
static int GnawMassSum_Write(HANDLE text, const GnawMassSum& sum, DWORD distinct, int gift) {
    char line[SOFT_RIPE_LINE_SIZE], more[SOFT_RIPE_LINE_SIZE];
    if (gift) snprintf(line, sizeof line, "●Orvanta赠品句库信息");
    else snprintf(line, sizeof line, "●Orvanta%03d辑句库信息", sum.volume);
    int ok = SoftRipeLine_Write(text, line) && SoftRipeLine_Write(text, "");
    snprintf(line, sizeof line, "课程名称：%s（简称\"%s\"）%s", sum.course.c_str(), sum.shortName.c_str(), gift ? " 等" : "");
    ok = ok && SoftRipeLine_Write(text, line);
    if (gift) {
        snprintf(line, sizeof line, "课程辑数：%03d～%03d（共%d个句库）", sum.smallest, sum.largest, sum.libraries);
        ok = ok && SoftRipeLine_Write(text, line);
    } else {
        snprintf(line, sizeof line, "课程辑数：%03d", sum.volume);
        int n = snprintf(more, sizeof more, "（共%d个句库）", sum.libraries);
        // Appended behind the text already in more, at the length the first snprintf returned. The
        // mismatch is only noted in the text and does not fail the run.
        if (sum.libraries != sum.lessons) snprintf(more + n, sizeof more - n, "  >>与总句库数(%d)对不上？", sum.lessons);
        ok = ok && GnawMassPair_Write(text, line, more);
    }
    snprintf(line, sizeof line, "全辑词数：%ld词", sum.words);
    snprintf(more, sizeof more, "（其中不重复的%lu个，含各大纲词汇详见下列）", (unsigned long)distinct);
    ok = ok && GnawMassPair_Write(text, line, more);
    snprintf(line, sizeof line, "全辑句数：%ld句", sum.sentences);
    int n = snprintf(more, sizeof more, "（有译文%ld句）", sum.translated);
    if (sum.silent > 0) snprintf(more + n, sizeof more - n, "（没语音%ld句？）", sum.silent);
    ok = ok && GnawMassPair_Write(text, line, more);
    // Audio is in milliseconds. 754321 gives 754 seconds and prints as 12'34"; anything under a
    // minute prints as seconds alone.
    long seconds = sum.audio / 1000;
    if (sum.audio < 60000) snprintf(line, sizeof line, "语音长度：%ld\"", seconds);
    else snprintf(line, sizeof line, "语音长度：%ld'%02ld\"", seconds / 60, seconds % 60);
    snprintf(more, sizeof more, "（%ld毫秒）", sum.audio);
    ok = ok && GnawMassPair_Write(text, line, more);
    // Volume 28 is read at half the usual pace.
    long long minute = sum.volume == 28 ? 120000 : 60000;
    // 1500 words in 600000 ms give 150 a minute, or 300 for volume 28. The product is taken in 64
    // bits because a 32-bit long would overflow at about 36000 words. Without audio the speed is
    // 0, which avoids dividing by zero.
    long speed = sum.audio > 0 ? (long)(sum.words * minute / sum.audio) : 0;
    char label[GNAW_STAR_SIZE];
    GnawStarSpeed_Take(speed, label);
    snprintf(line, sizeof line, "平均语速：%ld词/分 %s", speed, TextTailBlank_Cut(label));
    return ok && SoftRipeLine_Write(text, line) && SoftRipeLine_Write(text, "");
}

// The text of the gathered tables, or the note that no library was found.
static int GnawMassText_Write(HANDLE text, const GnawMassSum& sum, const char* sentFolder, const char* infoPath,
                              const char* wordPath, int gift) {
    char line[SOFT_RIPE_LINE_SIZE];
    // An empty folder still gives a text, with the path and a note in place of the lists, and
    // counts as success if the lines are written.
    if (sum.libraries == 0) {
        snprintf(line, sizeof line, "路径：%s", sentFolder);
        return SoftRipeLine_Write(text, line) && SoftRipeLine_Write(text, "") &&
               SoftRipeLine_Write(text, "nError=1 ——有问题哦？(没找着句库)");
    }
    // Stays 0 if the count can't be read. It comes from the saved table, so the words must be on
    // disk by now.
    DWORD distinct = 0;
    DataReadRec_Num(wordPath, 0, &distinct);
    return GnawMassSum_Write(text, sum, distinct, gift) && GnawOpusMassHead_Save(text, infoPath, gift) &&
           SoftRipeLine_Write(text, "") && GnawOpusDageWord_Save(text, wordPath, gift);
}

// Writes the text at path whole: a stop half-way leaves it empty.
static int GnawMassText_Save(const char* path, const GnawMassSum& sum, const char* sentFolder, const char* infoPath,
                             const char* wordPath, int gift) {
    // The file is created empty before the transaction begins, so that empty file is the state an
    // abort goes back to.
    if (!BaseFile_Create(path) || !BaseFileTrans_Begin(path)) return 0;
    HANDLE text = INVALID_HANDLE_VALUE;
    int ok = BaseFileOpen_READ_WRITE(path, &text) && GnawMassText_Write(text, sum, sentFolder, infoPath, wordPath, gift);
    // The handle is closed before the transaction is ended, also when writing failed.
    if (text != INVALID_HANDLE_VALUE) ok = BaseFile_Close(text) && ok;
    if (!ok) BaseFileTrans_Abort(path);
    return BaseFileTrans_Commit(path) && ok;
}

int GnawOpusMassInfo_Make(const char* folder) {
    // A folder that is refused or doesn't exist ends the run before any table is created.
    if (SoftRipeDebug_Refuse(folder, GNAW_MASS_TITLE, "路径 %s 就算了。") || !BaseDir_Exist(folder)) return 0;
    TraceText_Show(200, 0, "制作一辑的句库信息……");
    DWORD start = 0;
    BaseGetTick_Count(&start);
    // The folder path alone decides between a gift text and the text of one volume.
    int gift = strstr(folder, SOFT_RIPE_GIFT) != nullptr;
    char infoPath[SOFT_RIPE_PATH_SIZE], wordPath[SOFT_RIPE_PATH_SIZE], sentFolder[SOFT_RIPE_PATH_SIZE];
    LinkCurr_Dir(infoPath, "Temp", "zzzMInfo.tmp");
    LinkCurr_Dir(wordPath, "Temp", "zzzWDage.tmp");
    HANDLE info = INVALID_HANDLE_VALUE;
    int ok = infoPath[0] != 0 && wordPath[0] != 0 && GnawOpusMassInfo_Create(infoPath) &&
             GnawOpusMassWord_Create(wordPath) && BaseFileOpen_READ_WRITE(infoPath, &info);
    ok = ok && SoftRipeSentDir_Take(folder, sentFolder);
    // smallest starts at 1000, above any three-digit volume, so the first stamped library replaces
    // it.
    GnawMassSum sum = {0, 0, 0, 1000, 0, 0, 0, 0, 0, 0, 0, "", ""};
    GnawMassWord words;
    if (ok) GnawMassLibrary_Gather(info, &words, sentFolder, start, &sum);
    ok = ok && sum.unstamped == 0;
    // The lesson table is closed here even after a failure, and before GnawMassRows_Read opens it
    // again by its path.
    if (info != INVALID_HANDLE_VALUE) ok = BaseFile_Close(info) && ok;
    // The save insists on an empty table and the meanings need saved records, so these two can't
    // change places.
    ok = ok && GnawOpusMassWord_Save(wordPath, &words) && GnawMassWordFill_Chin(wordPath);
    char name[32], path[SOFT_RIPE_PATH_SIZE];
    if (gift) snprintf(name, sizeof name, "赠品信息.txt");
    else snprintf(name, sizeof name, "Q%03d信息.txt", sum.volume);
    // snprintf returns the length it needed, so a path that would be cut short is refused before
    // anything is created.
    ok = ok && snprintf(path, sizeof path, "%s\\%s", folder, name) < (int)sizeof path &&
         GnawMassText_Save(path, sum, sentFolder, infoPath, wordPath, gift);
    // Only the lesson table is removed, and only after success; the word table stays in the Temp
    // folder.
    if (ok) FileExist_Delete(infoPath);
    // A download edition's text ships with its trial edition too.
    char trial[SOFT_RIPE_PATH_SIZE] = {0}, copy[SOFT_RIPE_PATH_SIZE];
    // Remembers that the text itself was written. If only the copy below fails, the text is still
    // opened although the function reports failure.
    int written = ok;
    // A missing trial folder skips the copy without failing the run; only a copy that is tried and
    // fails does.
    if (ok && !gift && strstr(folder, SOFT_RIPE_DOWN) != nullptr && SoftRipeTastPath_Take(folder, trial) &&
        trial[0] != 0 && BaseDir_Exist(trial) && snprintf(copy, sizeof copy, "%s\\%s", trial, name) < (int)sizeof copy)
        ok = BaseFile_Copy(path, copy);
    if (written) DogsDevText_Open(path);
    return FuncFail_Flag(ok, "GnawOpusMassInfo_Make");
}
