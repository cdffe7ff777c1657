// The developer dumps of the library choice screen.
#include "screens/choice/body_temp.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "core/word_split.h"
#include "frame/body_jkname.h"
#include "frame/screen_slots.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "screens/choice/body_head.h"
#include "screens/choice/body_panel.h"
#include "screens/choice/body_sort.h"
#include "tools/release/gnaw_pay.h"

// Turns the choice screen's data into plain text for the developer tools. The table dumps load all
// the fixed-length records of a working table into one string, cut it by byte offsets and write
// one text per table. The page and the pay statements instead walk a library's sentences from 1 to
// the count, each read filling the shared buffers gGnawSentText and gGnawSentChin, which keep the
// last sentence afterwards. The public functions pass their result through FuncFail_Flag under
// their own name, and the texts go through DogsDevTemp_Write, except the pay statement, which
// TempGnawPay_Text writes before the viewer opens.
#define BODY_TEMP_NONE "(译文暂无)"
#define BODY_TEMP_WIDE_BLANK "　"

// Every record of a working table of "\Temp\" (length bytes each) into
// records; 0 when it is missing or its records have another length.
static int BodyTemp_Load(const char* path, DWORD length, std::string* records) {
    // Cleared before any test, so a missing or unfit table leaves the caller no old rows.
    records->clear();
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return 0;
    DWORD count = 0, own = 0, start = 0;
    // The record length stored in the file must equal the expected one. Otherwise the fixed
    // offsets used later would cut fields in the wrong places.
    int ok = Data_Stru(file, 0, &count, &own, &start) && own == length;
    // One buffer serves both tables, so length must not exceed GNAW_FOOD_RECORD_LEN.
    char record[GNAW_FOOD_RECORD_LEN + 1];
    for (DWORD i = 0; ok && i < count; i++) {
        // Record i begins at start + i * length; with 34-byte records, the third (i = 2) lies 68
        // bytes after start. A failed read ends the loop and returns 0, on which both callers drop
        // the rows.
        ok = BaseFile_Read(file, start + i * length, record, length);
        records->append(record, length);
    }
    BaseFile_Close(file);
    return ok;
}

// Any field fits the buffer as long as it lies within one title record.
static std::string BodyTemp_Field(const char* record, int at, int len) {
    char text[GNAW_FOOD_RECORD_LEN + 1];
    return BodyField_Take(record, at, len, text);
}

// ---------------------------------------------------------------------------
// The two tables

int BodySortTempTo_Text() {
    char path[MAX_PATH];
    std::string rows;
    if (!BodySortFile_Path(path) || !BodyTemp_Load(path, BODY_SORT_RECORD_LEN, &rows))
        return FuncFail_Flag(0, "BodySortTempTo_Text");
    std::string text = "●分类列表库(BodySort.tmp)\r\n\r\n      作品 分类\r\n";
    // Only whole records count: 170 bytes give five rows of 34, and an empty table gives the
    // heading alone.
    for (size_t i = 0; (i + 1) * BODY_SORT_RECORD_LEN <= rows.size(); i++) {
        const char* r = rows.data() + i * BODY_SORT_RECORD_LEN;
        char line[80];
        // Records have no terminator between fields, so the precisions bound the reads: byte 0 is
        // the flag, bytes 1 to 3 the volume, bytes 4 to 33 the category.
        snprintf(line, sizeof line, "%3lu. |%.3s |%.30s|\r\n", (unsigned long)i + 1, r + 1, r + 4);
        text += line;
    }
    return FuncFail_Flag(DogsDevTemp_Write(BODY_TEMP_SORT_NAME, text), "BodySortTempTo_Text");
}

struct BodyHeadField {
    int at, len;
};

// The fields of a title's line after its opening, joined by "|".
static std::string BodyHeadFields_Join(const char* record, std::initializer_list<BodyHeadField> fields) {
    std::string joined;
    for (const BodyHeadField& f : fields) {
        // f must stay a reference: its address is compared with the first element's to leave out
        // the leading bar, and a copy would never match.
        if (&f != fields.begin()) joined += "|";
        joined += BodyTemp_Field(record, f.at, f.len);
    }
    return joined;
}

int BodyHeadTempTo_Text() {
    char path[MAX_PATH];
    std::string rows;
    const DWORD length = GNAW_FOOD_RECORD_LEN;
    // The length is checked against the file here, so the byte offsets below hold for every row
    // that follows.
    if (!BodyHeadFile_Path(path) || !BodyTemp_Load(path, length, &rows)) return FuncFail_Flag(0, "BodyHeadTempTo_Text");
    std::string text =
        "●标题列表库\r\n\r\n"
        "      句库  作品  序码  句数  备用  分类  英中文标题\r\n"
        "      [句库描述]  模式  篇幅词量  正音名  附音名  语音长度  平均语速\r\n"
        "      [朗读制作]  正音朗读  附音朗读  译音朗读  单词朗读  编辑  翻译  编辑制作\r\n"
        "      [主编显示]  出版社  授权  主编\r\n\r\n";
    long count = (long)(rows.size() / length);
    for (long i = 0; i < count; i++) {
        const char* r = rows.data() + i * length;
        char number[24];
        snprintf(number, sizeof number, "%4ld. ", i + 1);
        // The pairs are byte offset and length within the record, listed in the order of the
        // heading and not of the record: 571 comes before 223. Offset 0 is left out, as it is in
        // the volume table. The title at 123 is added last, after a wider separator.
        text += number + BodyHeadFields_Join(r, {{1, 12}, {13, 3}, {16, 3}, {19, 4}, {571, 10}, {223, 30}}) + " | " +
                BodyTemp_Field(r, 123, 100) + "\r\n";
        // The std::string wrapper is needed because two character arrays cannot be joined with +.
        text += number + std::string("[句库描述] |") +
                BodyHeadFields_Join(r, {{253, 4}, {257, 5}, {262, 4}, {266, 4}, {270, 8}, {278, 3}}) + "\r\n";
        text += number + std::string("[朗读制作] |") +
                BodyHeadFields_Join(r, {{281, 30}, {311, 30}, {341, 30}, {371, 30}, {481, 30}, {511, 30}, {541, 30}}) +
                "\r\n";
        text += number + std::string("[主编显示] |") + BodyHeadFields_Join(r, {{401, 30}, {431, 20}, {451, 30}}) + "\r\n\r\n";
    }
    char end[32];
    snprintf(end, sizeof end, "\r\nrecnum=%ld\r\n\r\n", count);
    text += end;
    return FuncFail_Flag(DogsDevTemp_Write(BODY_TEMP_HEAD_NAME, text), "BodyHeadTempTo_Text");
}

// ---------------------------------------------------------------------------
// The page of the highlighted library

// English: lines of at most 100 characters, each broken after the last
// blank that keeps it within them (a word longer than a line is cut).
static void BodyTempWest_Wrap(const char* text, std::string* page) {
    std::string rest = text;
    while (rest.size() > BODY_TEMP_WRAP) {
        // The search starts at index 99, so the blank itself still fits in the line. A last blank
        // at index 96 gives a cut of 97 characters, blank included; without one the cut is 100.
        // The cut is at least 1, so the loop ends.
        size_t blank = rest.rfind(' ', BODY_TEMP_WRAP - 1);
        size_t cut = blank == std::string::npos ? BODY_TEMP_WRAP : blank + 1;
        *page += rest.substr(0, cut) + "\r\n";
        rest.erase(0, cut);
    }
    *page += rest + "\r\n";
}

// A translation: lines of 100 bytes, one less when a double-byte character
// would be split (an odd number of bytes above 160 among the 100).
static void BodyTempEast_Wrap(const char* text, std::string* page) {
    std::string rest = text;
    while (rest.size() > BODY_TEMP_WRAP) {
        int high = 0;
        // The cast matters: where plain char is signed, bytes above 127 are negative and would
        // never exceed 160.
        for (size_t i = 0; i < BODY_TEMP_WRAP; i++) high += (unsigned char)rest[i] > 160;
        // With one ASCII letter followed by double-byte characters, the first 100 bytes hold 99
        // high ones. That is odd, so the line takes 99 bytes (the letter and 49 characters) and
        // the split character moves whole to the next line.
        size_t cut = high % 2 ? BODY_TEMP_WRAP - 1 : BODY_TEMP_WRAP;
        *page += rest.substr(0, cut) + "\r\n";
        rest.erase(0, cut);
    }
    *page += rest + "\r\n";
}

// The file name as the facts line shows it: "VOA" and the rest in lower
// case for a VOA library of more than 7 characters.
static std::string BodyTempName_Show(const char* name) {
    std::string shown = name;
    // The comparison ignores case, so "voabc123" and "VOABC123" both become "VOAbc123". A name of
    // 7 characters or fewer is returned as it is.
    if (shown.size() > 7 && strncasecmp(name, "VOA", 3) == 0) {
        for (char& c : shown) c = (char)tolower((unsigned char)c);
        shown.replace(0, 3, "VOA");
    }
    return shown;
}

// The two lines of facts at the page's end.
static std::string BodyTempFacts_Text(const char* path, const char* name, DWORD sentences) {
    // The four reads below are not tested, so zeros and an empty translator are set beforehand and
    // the facts are still printed.
    int words = 0, speed = 0;
    long length = 0;
    char translator[GNAW_PARA_VALUE_MAX + 1] = "", shown[BODY_LENGTH_SIZE], line[512];
    GnawGwjmBaseSize_Read(path, &words);
    GnawGwjmBaseLong_Read(path, &length);
    GnawGwjmBaseSpeed_Read(path, &speed);
    GnawGwjmBasePara_Read(path, "翻译", translator);
    snprintf(line, sizeof line, "句库文件：%s%s句数：%ld%s篇幅：%d%s单词量：xxxx\r\n", BodyTempName_Show(name).c_str(),
             BODY_TEMP_WIDE_BLANK, (long)sentences, BODY_TEMP_WIDE_BLANK, words, BODY_TEMP_WIDE_BLANK);
    std::string facts = line;
    snprintf(line, sizeof line, "语音长度：%s%s平均语速：%d词/分钟%s翻译：%s\r\n", BodyLength_Text(length, shown),
             BODY_TEMP_WIDE_BLANK, speed, BODY_TEMP_WIDE_BLANK, translator);
    return facts + line;
}

int BodyTempBookPage_Make() {
    char path[MAX_PATH], west[GNAW_PARA_VALUE_MAX + 1] = "", east[GNAW_PARA_VALUE_MAX + 1] = "";
    DWORD count = 0;
    // The extension's dot is needed at the end for the output name, so a name without one is
    // refused before anything is read.
    const char* dot = strrchr(gScreenGnawFile, '.');
    int ok = gScreenGnawFile[0] != 0 && dot != nullptr && BodyGnawPath_Take(gScreenGnawFile, path) &&
             BaseFile_Exist(path) && GnawReadRec_Num(path, "Sent", &count) &&
             GnawGwjmBasePara_Read(path, "英文标题", west) && GnawGwjmBasePara_Read(path, "中文标题", east);
    if (!ok) return FuncFail_Flag(0, "BodyTempBookPage_Make");
    std::string page = std::string(">>") + gScreenGnawFile + "\r\n\r\n" + west + "\r\n" + east + "\r\n\r\n";
    // Translations are gathered apart, so the page shows all the English first and then all the
    // translations in the same order.
    std::string translations;
    for (DWORD n = 1; ok && n <= count; n++) {
        // Sentence numbers start at 1. After a failed read the loop stops and the page is not
        // written.
        ok = GnawReadOne_Sent(path, (int)n);
        BodyTempWest_Wrap(gGnawSentText, &page);
        BodyTempEast_Wrap(gGnawSentChin, &translations);
    }
    page += translations + "\r\n" + BodyTempFacts_Text(path, gScreenGnawFile, count) + "\r\n";
    // Everything before the last dot is kept: "ABC.DAT" gives "ABC.txt".
    std::string name = std::string(gScreenGnawFile, dot - gScreenGnawFile) + ".txt";
    ok = ok && DogsDevTemp_Write(name.c_str(), page);
    return FuncFail_Flag(ok, "BodyTempBookPage_Make");
}

// ---------------------------------------------------------------------------
// The pay statements

// The sentences with English text, their words and the translated
// sentences of a library (an empty translation counts when emptyCounts).
static int BodyGnawPay_Count(const char* path, int emptyCounts, DWORD* words, DWORD* sentences, DWORD* translated) {
    *words = *sentences = *translated = 0;
    // The three counters were zeroed first, so a missing library leaves zeros and not old values.
    DWORD count = 0;
    int ok = BaseFile_Exist(path) && GnawReadRec_Num(path, "Sent", &count);
    for (DWORD n = 1; ok && n <= count; n++) {
        ok = GnawReadOne_Sent(path, (int)n);
        int split = 0;
        // A sentence without English, or one that cannot be split, adds neither to the sentences
        // nor to the words, yet the count goes on and does not fail.
        if (ok && gGnawSentText[0] != 0 && WordSplit_Count(gGnawSentText, &split)) {
            (*sentences)++;
            *words += (DWORD)(split > 0 ? split : 0);
        }
        // Translations are judged apart from the English: one counts even where the English is
        // empty. With emptyCounts 0, the three translations "", the placeholder and a real one
        // count as 1; with emptyCounts 1 they count as 2.
        if (ok && strcmp(gGnawSentChin, BODY_TEMP_NONE) != 0 && (emptyCounts || gGnawSentChin[0] != 0)) (*translated)++;
    }
    return ok;
}

// The statement of library name into "\Temp\zzzGPays.txt", then the viewer.
static int BodyGnawPay_Write(const char* name, int emptyCounts) {
    char path[MAX_PATH], pays[MAX_PATH];
    DWORD words = 0, sentences = 0, translated = 0;
    // The order matters: the path is made before the library is counted, and the counts are
    // complete before the statement is written. An empty name or an empty target path ends the
    // chain, and then no viewer opens.
    int ok = name[0] != 0 && BodyGnawPath_Take(name, path) &&
             BodyGnawPay_Count(path, emptyCounts, &words, &sentences, &translated) &&
             LinkCurr_Dir(pays, "\\Temp\\", BODY_TEMP_PAY_NAME)[0] && TempGnawPay_Text(pays, name, words, sentences, translated);
    if (ok) DogsDevText_Open(pays);
    return ok;
}

int BodyGnawPayTo_Text() { return FuncFail_Flag(BodyGnawPay_Write(gScreenGnawFile, 1), "BodyGnawPayTo_Text"); }

int BodyGnawPay_Text() { return FuncFail_Flag(BodyGnawPay_Write(gBodyJKname, 0), "BodyGnawPay_Text"); }
