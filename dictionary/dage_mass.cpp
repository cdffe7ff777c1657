// The 高考 and 中考 developer tables: builds, mark fills and exports.
#include "dictionary/dage_mass.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/text.h"
#include "core/trace.h"
#include "dictionary/book_dict.h"
#include "dictionary/dage_make.h"
#include "dictionary/dage_seek.h"
#include "dictionary/dage_tool.h"
#include "library/talk_word.h"

// Merges source word lists into two developer tables, then exports each table as a scored text. A
// build gives each list one column of the marks field, and separate passes then add word frequency
// and the marks of other syllabuses to fixed columns of that field. An export reads the finished
// table, scores the records from those columns and writes the selected words ahead of the rest.
// The two tables run through the same code and differ in their DageMassKind and DageSaveKind
// constants. The 中考 build reads the exported 高考 text, so that export has to come first.
#define DAGE_MASS_TRACE_Y 100
#define DAGE_MASS_LINE 76
#define DAGE_MASS_WORK 320

// ---- the two tables ----

// A source list: its fixed file name, or the setting that names it.
struct DageMassList {
    // One of the two is set and the other null; when nameSetting is set, the name comes from the
    // developer settings.
    const char* name;
    const char* nameSetting;
};

// Letter i belongs to list i, and the reading loop runs until the letters end. letters and lists
// must therefore have the same length, and a list is added by extending both at the same position.
// There is room for at most ten, the width of the marks text.
struct DageMassKind {
    const char* operation;
    const char* startTrace;
    const char* table;
    const char* subSetting;  // the sub-folder of the syllabus folder
    const char* letters;     // the letter of each list, in its column
    const DageMassList* lists;
    // When set, the build also runs DageZokaMarkGaka_Word.
    int zoka;
};

static const DageMassList kGakaLists[] = {{"高考全日.txt", nullptr}, {"北京考纲.txt", nullptr},
                                          {"高考课标.txt", nullptr}, {nullptr, DOGS_DEV_GAKA_X},
                                          {nullptr, DOGS_DEV_GAKA_T}, {"大学高考.txt", nullptr}};
static const DageMassList kZokaLists[] = {{"ZK北京12.txt", nullptr}, {"ZK上海11.txt", nullptr}, {"ZK广东12.txt", nullptr},
                                          {"ZK考纲11.txt", nullptr}, {"ZK温州10.txt", nullptr}, {nullptr, DOGS_DEV_ZOKA_T},
                                          {"ZK课标09.txt", nullptr}, {"ZK重庆11.txt", nullptr}, {"ZK河南DC.txt", nullptr}};
static const DageMassKind kGaka = {"DageGakaDataMass_Make", "汇总出高考大纲库……", DAGE_GAKA_TABLE, DOGS_DEV_GAKA_LISTS,
                                   "GBKXTD", kGakaLists, 0};
static const DageMassKind kZoka = {"DageZokaDataMass_Make", "汇总出中考大纲库……", DAGE_ZOKA_TABLE, DOGS_DEV_ZOKA_LISTS,
                                   "BSGKWTXCH", kZokaLists, 1};

// The path of a source list; empty when a setting is missing.
static void DageMassList_Path(const DageMassKind& k, const DageMassList& list, char* path) {
    path[0] = 0;
    char sub[DOGS_DEV_PATH_SIZE], name[DOGS_DEV_PATH_SIZE];
    snprintf(name, sizeof name, "%s", list.name != nullptr ? list.name : "");
    if (list.nameSetting != nullptr) DogsDevSetting_Take(list.nameSetting, name);
    // The path stays empty unless both the sub-folder setting and a name are there. The name is
    // copied to a local buffer first so that a setting can fill the same place a fixed name would.
    if (DogsDevSetting_Take(k.subSetting, sub) && name[0] != 0) DogsDevFile_Take(DOGS_DEV_SYLLABUS, sub, name, path);
}

// Every head word of the line's notation forms into the table, with the
// line's meaning or, when it has none, the meaning table's.
static void DageMassLine_Put(HANDLE table, const char* marks, const char* line) {
    // The 76 columns are 6 skipped ones, 30 of word and 40 of meaning. Padding to that width first
    // keeps both cuts inside the string on a short line.
    std::string padded = DageTool_Fit(line, DAGE_MASS_LINE);
    std::string word = DageTool_Trim(padded.substr(6, 30).c_str());
    char meaning[DAGE_MASS_WORK];
    snprintf(meaning, sizeof meaning, "%s", DageTool_Trim(padded.substr(36, 40).c_str()).c_str());
    for (int selector = 0; selector <= 3; selector++) {
        char form[BOOK_DICT_RESULT_SIZE], head[DAGE_FORM_SIZE];
        BookDictWordVary_Take(selector, word.c_str(), form);
        if (form[0] == 0) continue;
        DageUnitWord_Take(form, head);
        if (DageWordIsTeam_Test(head)) continue;
        // The lookup runs while the line still has no meaning. What it finds stays in the buffer
        // and serves the later forms of the line as well.
        if (meaning[0] == 0) DageChinWordFile_Take(head, meaning);
        DageMarkWord_Rank(table, marks, head, meaning);
    }
}

// The source lists into the open table; *missing counts the lists not there.
static void DageMassLists_Read(const DageMassKind& k, HANDLE table, int* missing) {
    int lines = 0;
    for (int i = 0; k.letters[i] != 0; i++) {
        // The marks start as ten blanks and get one letter at the index of the list. List 3 of the
        // 高考 table gives "   X      ", so marks from different lists do not meet in one column.
        char path[DOGS_DEV_PATH_SIZE], marks[11] = "          ";
        marks[i] = k.letters[i];
        DageMassList_Path(k, k.lists[i], path);
        DageTool_Trace(i, path);
        HANDLE text = INVALID_HANDLE_VALUE;
        int absent = 0;
        if (!DageToolText_Open(path, &text, &absent)) {
            *missing += absent;
            // An absent list is counted and the reading goes on. DageMass_Make still finishes the
            // table and its fills, but then reports failure because the count is not 0.
            if (absent) continue;
            return;
        }
        DWORD position = 0;
        char line[FILE_LINE_SIZE];
        while (DageLine_Next(text, &position, line)) {
            DageMassLine_Put(table, marks, line);
            if (++lines % 10 == 0) TraceTime_Show(DAGE_MASS_TRACE_Y, lines, "nWord");
        }
        BaseFile_Close(text);
    }
}

// Builds the table whole from the source lists.
static int DageMassTable_Build(const DageMassKind& k, const char* path, int* missing) {
    // Behind the flag byte BJ takes offsets 1 to 20, DC 21 to 50 and CY 51 to 90. The fills below
    // write straight to offsets inside BJ, so a change of these widths or their order has to be
    // carried through to them and to the export.
    static const DataCharField kFields[] = {{"BJ", 20}, {"DC", 30}, {"CY", 40}};
    HANDLE table = INVALID_HANDLE_VALUE;
    if (!DageToolTable_Begin(path, kFields, 3, &table)) return 0;
    DageMassLists_Read(k, table, missing);
    return DageToolTable_End(path, table, 1);
}

static int DageMass_Make(const DageMassKind& k) {
    DageTool_Trace(0, k.startTrace);
    DageToolStart_Note();
    char path[DOGS_DEV_PATH_SIZE];
    if (!DageToolTable_Path(k.table, path)) return FuncFail_Flag(0, k.operation);
    // An existing table is announced but does not stop the run; it is built whole again.
    if (BaseFile_Exist(path)) {
        char line[DAGE_MASS_WORK];
        snprintf(line, sizeof line, "%s 已经有了？", path);
        DageTool_Trace(0, line);
    }
    int missing = 0;
    // The fills take the path and open the table themselves, so the build must have closed it
    // first. They also need its records in place, as they walk the records and add none. The
    // frequency fill serves both tables despite its name.
    int ok = DageMassTable_Build(k, path, &missing) && DageGakaDataFill_Freq(path);
    if (k.zoka) ok = ok && DageZokaMarkGaka_Word(path);
    ok = ok && DageZokaMarkElse_Word(path);
    return FuncFail_Flag(ok && missing == 0, k.operation);
}

int DageGakaDataMass_Make() { return DageMass_Make(kGaka); }
int DageZokaDataMass_Make() { return DageMass_Make(kZoka); }

// ---- the fills ----

// Opens the table at path for writing and the other table (a developer
// table of the "DBF" folder, or null) for reading.
static int DageFill_Open(const char* path, const char* otherName, HANDLE* table, HANDLE* other) {
    *table = *other = INVALID_HANDLE_VALUE;
    char otherPath[DOGS_DEV_PATH_SIZE] = "";
    // The other table is checked before the main one is opened, and a failed open of the other
    // closes the main one again. A result of 0 thus leaves nothing open for the caller.
    if (otherName != nullptr && (!DageToolTable_Path(otherName, otherPath) || !BaseFile_Exist(otherPath))) return 0;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ_WRITE(path, table)) return 0;
    if (otherName == nullptr || BaseFileOpen_READ(otherPath, other)) return 1;
    BaseFile_Close(*table);
    return 0;
}

static int DageFill_Close(HANDLE table, HANDLE other, int ok) {
    // INVALID_HANDLE_VALUE here means that the fill uses no second table.
    if (other != INVALID_HANDLE_VALUE) BaseFile_Close(other);
    return BaseFile_Close(table) && ok;
}

// For every record of the open table: its DC (30) into dc, then fill.
template <typename Fill>
static int DageFill_Each(HANDLE table, const char* trace, Fill fill) {
    // fill receives the table, the record number and the full 30-column DC, and a 0 from it ends
    // the walk. The fills write into BJ and leave DC alone, so the order of the records holds
    // during the walk.
    DageToolTable t;
    if (!DageToolTable_Read(table, DAGE_MARK_DC_AT, &t)) return 0;
    int ok = 1;
    for (DWORD r = 1; ok && r <= t.count; r++) {
        char dc[DICT_KEY_LEN + 1];
        ok = DageToolField_Read(&t, r, DAGE_MARK_DC_AT, DICT_KEY_LEN, dc) && fill(t, r, dc);
        if (trace != nullptr && r % 10 == 0) DageTool_Trace((int)r, trace);
    }
    return ok;
}

// "高考词频.dbf" built whole from "高考词频.txt" of the syllabus folder.
static int DageFreqTable_Make(const char* path) {
    static const DataCharField kFields[] = {{"DC", 30}, {"CP", 5}};
    HANDLE text = INVALID_HANDLE_VALUE, table = INVALID_HANDLE_VALUE;
    int missing = 0;
    // The text is opened before the table is begun, so a missing text leaves the table untouched.
    if (!DageDevText_Open(DOGS_DEV_SYLLABUS, DAGE_FREQ_TEXT, &text, &missing)) return 0;
    if (!DageToolTable_Begin(path, kFields, 2, &table)) {
        BaseFile_Close(text);
        return 0;
    }
    DWORD position = 0;
    char line[FILE_LINE_SIZE];
    while (DageLine_Next(text, &position, line)) {
        // The 41 columns are 6 skipped ones, 30 of word and 5 of frequency. Leading blanks do not
        // matter to atoi: "  120" gives 120, and five blanks give 0.
        std::string padded = DageTool_Fit(line, 41);
        DageGakaWordFreq_Rank(table, padded.substr(6, 30).c_str(), atoi(padded.substr(36, 5).c_str()));
    }
    BaseFile_Close(text);
    return DageToolTable_End(path, table, 1);
}

int DageGakaDataFill_Freq(const char* tablePath) {
    char freqPath[DOGS_DEV_PATH_SIZE];
    // The frequency table is made from its text when it is not there; one that exists is used as
    // it is, without a look at the text.
    int ok = BaseFile_Exist(tablePath) && DageToolTable_Path(DAGE_FREQ_TABLE, freqPath) &&
             (BaseFile_Exist(freqPath) || DageFreqTable_Make(freqPath));
    HANDLE table, freq;
    if (!ok || !DageFill_Open(tablePath, DAGE_FREQ_TABLE, &table, &freq)) return FuncFail_Flag(0, "DageGakaDataFill_Freq");
    ok = DageFill_Each(table, nullptr, [&](const DageToolTable& t, DWORD r, const char* dc) {
        // A word the frequency table lacks is no failure: its frequency is 0.
        char found[8], cp[16];
        DageToolWord_Find(freq, DAGE_CHIN_DC_AT, dc, DAGE_FREQ_CP_AT, 5, found);
        // Right-aligned in five columns: 120 becomes "  120" and 0 becomes "    0". It goes to
        // record offsets 16 to 20, the last five columns of BJ, where DageSave_Score reads it back
        // as bj + 15.
        snprintf(cp, sizeof cp, "%5d", atoi(found));
        return DageToolField_Write(&t, r, 16, std::string(cp, 5));
    });
    return FuncFail_Flag(DageFill_Close(table, freq, ok), "DageGakaDataFill_Freq");
}

// The words (30 columns from 35) of the first section of the 高考 list.
static int DageGakaFirst_Read(std::set<std::string>* words) {
    // Reads the text that DageGakaDataSave_Text writes. DageLine_Next stops at the first empty
    // line, so the set holds the selected words and not the rejected ones below them. The words
    // are kept at 30 columns, blanks included, because they are compared with the untrimmed DC
    // field.
    HANDLE text = INVALID_HANDLE_VALUE;
    int missing = 0;
    if (!DageDevText_Open(DOGS_DEV_SYLLABUS, DAGE_GAKA_TEXT, &text, &missing)) return 0;
    DWORD position = 0;
    char line[FILE_LINE_SIZE];
    while (DageLine_Next(text, &position, line)) words->insert(DageTool_Fit(line, 64).substr(34, 30));
    return BaseFile_Close(text);
}

int DageZokaMarkGaka_Word(const char* tablePath) {
    std::set<std::string> selected;
    HANDLE table, none;
    if (!BaseFile_Exist(tablePath) || !DageGakaFirst_Read(&selected) || !DageFill_Open(tablePath, nullptr, &table, &none))
        return FuncFail_Flag(0, "DageZokaMarkGaka_Word");
    // Offset 11 is column 11 of BJ. Words outside the set get "-", so the column is overwritten in
    // either case and keeps no older mark.
    int ok = DageFill_Each(table, "标高考词", [&](const DageToolTable& t, DWORD r, const char* dc) {
        return DageToolField_Write(&t, r, 11, selected.count(dc) > 0 ? "g" : "-");
    });
    return FuncFail_Flag(DageFill_Close(table, none, ok), "DageZokaMarkGaka_Word");
}

int DageZokaMarkElse_Word(const char* tablePath) {
    HANDLE table, mark;
    if (!DageFill_Open(tablePath, DAGE_MARK_TABLE, &table, &mark)) return FuncFail_Flag(0, "DageZokaMarkElse_Word");
    int ok = DageFill_Each(table, "标各种大纲词", [&](const DageToolTable& t, DWORD r, const char* dc) {
        char marks[DAGE_MARKS_SIZE];
        // Returning 1 keeps the walk going and leaves the record's columns as they are.
        if (!DageToolWord_Find(mark, DAGE_MARK_DC_AT, dc, 1, 20, marks)) return 1;  // no other syllabus
        // The first four marks go to offsets 12 to 15, read by the export as bj[11] to bj[14].
        // They end right before the frequency at 16, so a fifth mark would overwrite its first
        // digit.
        return DageToolField_Write(&t, r, 12, std::string(marks, 4));
    });
    return FuncFail_Flag(DageFill_Close(table, mark, ok), "DageZokaMarkElse_Word");
}

// ---- the exports ----

struct DageScoreMark {
    // Counted from 1 within BJ, so the score reads bj[column - 1].
    int column;  // of the marks, from 1
    char letter;
    int score;
};

// The settings of one export. letterScores runs parallel to letters and freqScores to freqFloors,
// so such a pair has to be changed together. A word is selected from a score of selectAt on,
// provided it also has a long recording.
struct DageSaveKind {
    const char* operation;
    const char* table;
    const char* text;
    const char* letters;       // in columns 1 on
    const int* letterScores;
    DageScoreMark others[3];
    const int* freqFloors;     // descending, ending with 1
    const int* freqScores;
    const char* const* zeroWords;
    int selectAt;
    int zoka;
    const char* const* legend;  // ends with null
};

static const int kGakaLetterScores[] = {6, 8, 10, 6, 5, 4};
static const int kZokaLetterScores[] = {6, 10, 5, 7, 5, 7, 3, 4, 3};
// The loop takes the first floor that the frequency reaches, which is why they descend. A
// frequency of 12 fails 100, 50 and 20, meets 10 and adds 5. The closing 0 ends the loop and has
// no score of its own.
static const int kGakaFreqFloors[] = {100, 50, 20, 10, 1, 0};
static const int kGakaFreqScores[] = {30, 20, 10, 5, 2};
static const int kZokaFreqFloors[] = {1000, 500, 100, 50, 10, 1, 0};
static const int kZokaFreqScores[] = {20, 15, 10, 5, 2, 1};
static const char* const kGakaZero[] = {"Beijing", "Shanghai", "does", nullptr};
static const char* const kZokaZero[] = {"CD-ROM", "VCD", "finally", "writer", "interested", nullptr};
static const char* const kGakaLegend[] = {"第一项是1950-2012高考真题单词词频统计10571",
                                          "[G]是2001版高考大纲",
                                          "[B]是2010年北京高考考纲",
                                          "[K]是2003版高考课标",
                                          "[X]是高考3500词汇词书",
                                          "[T]是高考大纲词汇指导书",
                                          "[D]是大学英语大纲词汇中的中学已学词",
                                          "[zgyb]分别是中考、高考、考研和专八大纲单词",
                                          "[j]是是否有沃恩高清词音",
                                          nullptr};
static const char* const kZokaLegend[] = {"第一项[B]是2012年北京中考英语要求词汇表", "第二项[S]是2011年上海初中英语考纲单词表",
                                          "第三项[G]是2012年广东新课标中考英语词汇表", "第四项[K]是2011年中考英语词汇表",
                                          "第五项[W]是2010年温州英语中考词汇表", nullptr};
// With this table a word marked G and B with frequency 12 scores 6 + 8 + 5 = 19 and passes the
// limit of 15.
static const DageSaveKind kGakaSave = {"DageGakaDataSave_Text", DAGE_GAKA_TABLE, DAGE_GAKA_TEXT, "GBKXTD",
                                       kGakaLetterScores, {{12, 'c', 4}, {14, 'y', 3}, {15, 'z', 2}},
                                       kGakaFreqFloors, kGakaFreqScores, kGakaZero, 15, 0, kGakaLegend};
// Here the limit is 25: a word marked B and S with frequency 120 scores 6 + 10 + 10 = 26 and
// passes, while frequency 60 gives 21 and does not.
static const DageSaveKind kZokaSave = {"DageZokaDataSave_Text", DAGE_ZOKA_TABLE, DAGE_ZOKA_TEXT, "BSGKWTXCH",
                                       kZokaLetterScores, {{13, 'g', 6}, {14, 'y', 3}, {15, 'z', 3}},
                                       kZokaFreqFloors, kZokaFreqScores, kZokaZero, 25, 1, kZokaLegend};

// One record of the table with its score.
struct DageSaveWord {
    char bj[21];
    char dc[31];
    char cy[41];
    int score;
    int high;  // a long recording
    int selected;
};

// Adds up the list letters, the marks of other syllabuses and one frequency step. A zero word
// returns 0 before any of this; that is below both limits, so it lands among the rejected words
// whatever its marks. The comparison is exact, case included.
static int DageSave_Score(const DageSaveKind& k, const DageSaveWord& w) {
    std::string word = DageTool_Trim(w.dc);
    for (int i = 0; k.zeroWords[i] != nullptr; i++)
        if (word == k.zeroWords[i]) return 0;
    int score = 0;
    for (int i = 0; k.letters[i] != 0; i++)
        if (w.bj[i] == k.letters[i]) score += k.letterScores[i];
    for (const DageScoreMark& m : k.others)
        if (w.bj[m.column - 1] == m.letter) score += m.score;
    // Five columns from bj[15] on; blanks there read as 0, which reaches no floor and adds
    // nothing.
    int frequency = atoi(std::string(w.bj + 15, 5).c_str());
    for (int i = 0; k.freqFloors[i] > 0; i++)
        if (frequency >= k.freqFloors[i]) return score + k.freqScores[i];
    return score;
}

// The records of the table at path, in table order.
static int DageSaveWords_Read(const DageSaveKind& k, const char* path, std::vector<DageSaveWord>* words) {
    HANDLE file = INVALID_HANDLE_VALUE;
    DageToolTable t;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return 0;
    int ok = DageToolTable_Read(file, DAGE_MARK_DC_AT, &t);
    for (DWORD r = 1; ok && r <= t.count; r++) {
        DageSaveWord w{};
        ok = DageToolField_Read(&t, r, 1, 20, w.bj) && DageToolField_Read(&t, r, DAGE_MARK_DC_AT, 30, w.dc) &&
             DageToolField_Read(&t, r, DAGE_MARK_CY_AT, 40, w.cy);
        TalkWordHighHave_Test(w.dc, &w.high);
        w.score = DageSave_Score(k, w);
        // Both conditions are needed: a high score without a long recording still leaves the word
        // unselected.
        w.selected = w.high && w.score >= k.selectAt;
        words->push_back(w);
    }
    return BaseFile_Close(file) && ok;
}

static std::string DageSave_Line(const DageSaveKind& k, const DageSaveWord& w, int number) {
    char line[DAGE_MASS_WORK], zoka[4] = "";
    if (k.zoka) snprintf(zoka, sizeof zoka, " %c", w.bj[12]);
    // The widths fix where the word starts, and the readers of these texts depend on it. For 高考 34
    // characters come before it, so it starts in column 35; 中考 has one more mark and two more
    // characters from zoka, giving column 38. DageListData_Fill and DageGakaFirst_Read use these
    // columns, so the format and the readers must change together.
    snprintf(line, sizeof line, "%5d.%.5s %.*s %.4s %s %3d%s%s  %s%s", number, w.bj + 15, k.zoka ? 9 : 8, w.bj, w.bj + 11,
             w.high ? "j" : " ", w.score, zoka, w.selected ? "-" : "*", w.dc, w.cy[0] == ' ' ? "////" : w.cy);
    return TextTailBlank_Cut(line);
}

// The errors of a selected word: its marks lack g (and c, 中考).
static int DageSave_Errors(const DageSaveKind& k, const DageSaveWord& w) {
    // Gives 0 or 1 for 高考 and 0 to 2 for 中考. The sum is printed in the closing lines and changes
    // neither the selection nor the result.
    return (w.bj[12] != 'g') + (k.zoka && w.bj[11] != 'c');
}

static int DageSave_Text(const DageSaveKind& k) {
    char path[DOGS_DEV_PATH_SIZE], textPath[DOGS_DEV_PATH_SIZE];
    std::vector<DageSaveWord> words;
    if (!DageToolTable_Path(k.table, path) || !DogsDevFile_Take(DOGS_DEV_SYLLABUS, "", k.text, textPath) ||
        !DageSaveWords_Read(k, path, &words))
        return 0;
    std::string text;
    int selected = 0, others = 0, errors = 0;
    // Two passes over the words keep the table order within both sections, and each section is
    // numbered from 1.
    for (const DageSaveWord& w : words)
        if (w.selected) {
            text += DageSave_Line(k, w, ++selected) + "\r\n";
            errors += DageSave_Errors(k, w);
        }
    // The empty line and the slashes divide the sections. DageLine_Next stops here, which is how
    // DageGakaFirst_Read gets the selected words alone.
    text += "\r\n//////////\r\n\r\n";
    for (const DageSaveWord& w : words)
        if (!w.selected) text += DageSave_Line(k, w, ++others) + "\r\n";
    text += "\r\n12345. [/////[////////////////////////////][//////////////////////////////////////]\r\n\r\n";
    for (int i = 0; k.legend[i] != nullptr; i++) text += std::string(k.legend[i]) + "\r\n";
    char counts[DAGE_MASS_WORK];
    snprintf(counts, sizeof counts, "\r\n共计 %d 个词，优选出 %d 个词，去掉 %d 个词\r\n\r\n", selected + others, selected, others);
    text += counts + DageToolError_Line(errors) + "\r\n\r\n";
    // The text is collected in memory and saved in one go after the table was read without
    // failure, so a failed read does not touch the earlier export.
    if (!DageToolText_Save(textPath, text)) return 0;
    DogsDevText_Open(textPath);
    return 1;
}

int DageGakaDataSave_Text() { return FuncFail_Flag(DageSave_Text(kGakaSave), kGakaSave.operation); }
int DageZokaDataSave_Text() { return FuncFail_Flag(DageSave_Text(kZokaSave), kZokaSave.operation); }
