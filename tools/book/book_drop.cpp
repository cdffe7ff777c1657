// Sifting into the pot and the sift statistics.
#include "tools/book/book_drop.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_edit.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "core/link.h"
#include "core/trace.h"
#include "library/gnaw_work.h"
#include "library/play_voice.h"
#include "tools/book/book_make.h"
#include "tools/book/book_mass.h"
#include "tools/book/book_table.h"

// The limits a raw sentence must keep, inclusive.
struct BookDropLimits {
    int wordsLeast, wordsMost;    // CL
    int bytesLeast, bytesMost;    // JC
    int slotsLeast, slotsMost;    // DGC
    int othersMost;               // CGC
    int knotsMost;                // CN
};

// Starts from the general limits and changes single ones by exact list name: 大学一般 takes 3 to 6 in
// DGC where other lists take 1 to 15, and 大学较高 takes at most 4 in CN. A list named in neither line
// keeps the general limits as they are.
static BookDropLimits BookDropLimits_Take(const char* listName) {
    // The values fill the fields in the order the struct declares them, so a field moved or added
    // there must be matched here. CN is read from a single character and cannot exceed 9, so the
    // 40 at the end sets no bound in practice.
    BookDropLimits limits = {5, 40, 50, 250, 1, 15, 39, 40};
    if (strcmp(listName, "大学一般") == 0) limits.slotsLeast = 3, limits.slotsMost = 6;
    if (strcmp(listName, "大学较高") == 0) limits.knotsMost = 4;
    return limits;
}

// The list name must match exactly, the library name in either letter case. The answer comes back
// through *skip alone; the return value is a success flag and says nothing about skipping.
int BookMakeFuelSkip_Test(const char* listName, const char* file, int number, int* skip) {
    *skip = strcmp(listName, "大学较高") == 0 && strcasecmp(file, "YLCNN505.vub") == 0 && number == 91;
    return FuncFail_Flag(1, "BookMakeFuelSkip_Test");
}

// Reads a number stored as text in a fixed-width column. Leading blanks are passed over, so "  12"
// gives 12.
static int BookDropField_Number(const BookTable* table, DWORD r, int at, int width) {
    return atoi(BookField_Read(table, r, (DWORD)at, width).c_str());  // blanks read as 0
}

// A record passes when all five numbers lie within the limits, ends included. With 20 words, 120
// bytes and 7 in DGC it passes for a list with the general limits (1 to 15) but fails for 大学一般,
// where 7 is above 6.
static int BookDropLimits_Hold(const BookTable* raw, DWORD r, const BookDropLimits& l) {
    int slots = BookDropField_Number(raw, r, BOOK_MAKE_DGC, 2), others = BookDropField_Number(raw, r, BOOK_MAKE_CGC, 2);
    int words = BookDropField_Number(raw, r, BOOK_MAKE_CL, 2), bytes = BookDropField_Number(raw, r, BOOK_MAKE_JC, 3);
    int knots = BookDropField_Number(raw, r, BOOK_MAKE_CN, 1);
    return words >= l.wordsLeast && words <= l.wordsMost && bytes >= l.bytesLeast && bytes <= l.bytesMost &&
           slots >= l.slotsLeast && slots <= l.slotsMost && others <= l.othersMost && knots <= l.knotsMost;
}

// Copies record index (from 0) of the pick table to the end of the pot; 0
// when the pick table cannot be opened (a record that cannot be copied is
// left out).
static int BookDropPick_Copy(const std::string& pickPath, long index, const BookTable* pot) {
    // Opens and closes the pick table anew for a single record, so no handle stays open between
    // two steps of the walk. The index counts from 0, as DataCopy_Record expects.
    BookTable pick;
    if (!BookTable_Open(pickPath.c_str(), 0, &pick)) return 0;
    DWORD copied = 0;
    DataCopy_Record(pick.file, 0, (DWORD)index, pot->file, 0, &copied);
    return BookTable_Close(&pick);
}

// Sifts every raw record into the pot; 0 when the sift had to stop at a
// pick table that is there but cannot be opened.
static int BookDropRaw_Walk(const BookTable* raw, const BookTable* pot, const char* listName) {
    std::string pickPath = BookMake_Path(BOOK_MAKE_PICK_FOLDER, listName, ".Sur");
    BookDropLimits limits = BookDropLimits_Take(listName);
    DWORD kept = 0;
    for (DWORD r = 1; r <= raw->count; r++) {
        if (r % 100 == 0) {
            std::string text = std::to_string(r) + " ->" + std::to_string(kept);
            TraceText_Show(240, 0, text.c_str());
        }
        // The field is padded to 12 characters; the tail is trimmed because the name is next
        // compared as a whole and looked up in the pick table.
        std::string file = BookText_TrimTail(BookField_Read(raw, r, BOOK_MAKE_JK, 12));
        int number = BookDropField_Number(raw, r, BOOK_MAKE_JX, 4), skip = 0, state = 0;
        long index = 0;
        // This test comes before the pick lookup, so the excluded sentence stays out of the pot
        // even if it has an entry in the pick table.
        BookMakeFuelSkip_Test(listName, file.c_str(), number, &skip);
        if (skip) continue;
        BookMakeSurePick_Take(listName, file.c_str(), number, &state, &index);
        // State 0 ends the walk only when a pick file exists. Without one, the list has no
        // finalized text yet and the sentence goes on to the limits like an undecided one.
        if (state == 0 && BaseFile_Exist(pickPath.c_str())) return 0;
        // A finalized sentence enters from the pick table without being measured against the
        // limits. State 2 is dropped by the next line, so neither state reaches the copy from the
        // raw table below.
        if (state == 1 && !BookDropPick_Copy(pickPath, index, pot)) return 0;
        if (state == 1 || state == 2) continue;
        DWORD copied = 0;
        // The reading calls number records from 1, DataCopy_Record from 0, hence r - 1.
        if (BookDropLimits_Hold(raw, r, limits)) DataCopy_Record(raw->file, 0, r - 1, pot->file, 0, &copied);
    }
    return 1;
}

// ---- statistics ----

// The counts of one table.
struct BookDropCast {
    long count, slotSum, lengthSum;
    int slotLeast, slotMost, lengthLeast, lengthMost;
    long bySlots[15];
};

// The smallest values start at 30 and 300 and the largest at 0, so that records pull them into
// place. An empty table keeps these start values and is printed as 30～0 and 300～0.
static int BookDropCast_Take(const std::string& path, BookDropCast* cast) {
    *cast = BookDropCast{0, 0, 0, 30, 0, 300, 0, {0}};
    BookTable table;
    if (!BookTable_Open(path.c_str(), 0, &table)) return 0;
    for (DWORD r = 1; r <= table.count; r++) {
        if (r % 1000 == 0) TraceText_Show(260, (int)r, "");
        // The length is measured on the sentence as read, not taken from the JC field that the
        // limits use.
        int d = BookDropField_Number(&table, r, BOOK_MAKE_DGC, 2), l = (int)BookMakeSent_Read(&table, r).size();
        cast->count++;
        cast->slotSum += d;
        cast->lengthSum += l;
        if (d < cast->slotLeast) cast->slotLeast = d;
        if (d > cast->slotMost) cast->slotMost = d;
        if (l < cast->lengthLeast) cast->lengthLeast = l;
        if (l > cast->lengthMost) cast->lengthMost = l;
        // The test keeps the index inside bySlots. A record with 15 or more still enters the
        // total, the sum and the largest value, so the rows can add up to less than the total.
        if (d >= 0 && d < 15) cast->bySlots[d]++;
    }
    return BookTable_Close(&table);
}

// "(%ld.%ld)" of sum / count, or blanks for an empty table.
static std::string BookDropAverage_Text(long sum, long count, int blanks) {
    // An empty table would divide by zero; blanks of the same width keep the columns in line.
    if (count == 0) return std::string((size_t)blanks, ' ');
    // Works in whole tenths and cuts off the rest: 35 over 9 records gives 350 / 9 = 38, printed
    // as (3.8) although the exact value is 3.88.
    long tenths = sum * 10 / count;
    char text[32];
    snprintf(text, sizeof text, "(%ld.%ld)", tenths / 10, tenths % 10);
    return text;
}

static std::string BookDropCast_Text(const char* listName, const BookDropCast& raw, const BookDropCast& pot) {
    std::string out = std::string("　□[") + listName + "]原料句库统计分析检测——\r\n" +
                      "         大纲词数      原料句库        下锅句库\r\n";
    int most = 0;
    for (int k = 1; k < 15; k++)
        if (raw.bySlots[k] != 0 || pot.bySlots[k] != 0) most = k;
    // Shows one row beyond the highest one in use, up to row 14: a highest row of 6 prints rows 0
    // to 7, and 14 stays 14. With nothing above row 0, rows 0 and 1 are printed.
    most = most == 0 ? 1 : most + 1 > 14 ? 14 : most + 1;
    char line[160];
    for (int k = 0; k <= most; k++) {
        snprintf(line, sizeof line, "             %2d        %6ld          %6ld\r\n", k, raw.bySlots[k], pot.bySlots[k]);
        out += line;
    }
    snprintf(line, sizeof line, "          累计总句数   %6ld          %6ld\r\n", raw.count, pot.count);
    out += line;
    snprintf(line, sizeof line, "  大纲词数(个)及平均     %d～%d", raw.slotLeast, raw.slotMost);
    out += line + BookDropAverage_Text(raw.slotSum, raw.count, 5);
    snprintf(line, sizeof line, "       %d～%d", pot.slotLeast, pot.slotMost);
    out += line + BookDropAverage_Text(pot.slotSum, pot.count, 5) + "\r\n";
    snprintf(line, sizeof line, "英文句长(字节)及平均  %d～%d", raw.lengthLeast, raw.lengthMost);
    out += line + BookDropAverage_Text(raw.lengthSum, raw.count, 7);
    snprintf(line, sizeof line, "  %d～%d", pot.lengthLeast, pot.lengthMost);
    return out + line + BookDropAverage_Text(pot.lengthSum, pot.count, 7) + "\r\n\r\n";
}

int BookMakeFuelCast_Test(HANDLE report, const char* listName) {
    BookDropCast raw, pot;
    // The pot is counted only after the raw table was read. If either fails, no text is built from
    // the counts and nothing is written to the report.
    int ok = BookDropCast_Take(BookMake_Path(BOOK_MAKE_RAW_FOLDER, listName, ".dat"), &raw) &&
             BookDropCast_Take(BookMake_Path(BOOK_MAKE_POT_FOLDER, listName, ".dop"), &pot);
    std::string text = ok ? BookDropCast_Text(listName, raw, pot) : "";
    ok = ok && BaseFileCurr_Write(report, text.data(), (DWORD)text.size());
    return FuncFail_Flag(ok, "BookMakeFuelCast_Test");
}

// ---- the sift ----

static int BookDropReport_Write(const char* listName, int whole, DWORD start) {
    char report[MAX_PATH];
    LinkCurr_Dir(report, "Temp", BOOK_DROP_REPORT);
    std::string head = std::string("　□[") + listName + (whole ? "]句子筛选完成！" : "]句子筛选中断：定稿句库打不开？") +
                       "  用时：" + BookMakeTime_Text(start) + "\r\n\r\n";
    HANDLE file = INVALID_HANDLE_VALUE;
    FileExist_Delete(report);
    if (!BaseFile_Create(report) || !BaseFileOpen_READ_WRITE(report, &file)) return 0;
    int ok = BaseFileCurr_Write(file, head.data(), (DWORD)head.size()) && BookMakeFuelCast_Test(file, listName);
    // The close stands first in the expression so that the handle is released even when a write
    // failed.
    ok = BaseFile_Close(file) && ok;
    if (ok) DogsDevText_Open(report);
    return ok;
}

static int BookDropSift_Do(const char* listName) {
    std::string rawPath = BookMake_Path(BOOK_MAKE_RAW_FOLDER, listName, ".dat");
    std::string potPath = BookMake_Path(BOOK_MAKE_POT_FOLDER, listName, ".dop");
    if (!BaseFile_Exist(rawPath.c_str())) return 0;
    // The pot is built under a working name and replaces the earlier one
    // only when the walk went through: a stopped sift keeps the earlier pot.
    std::string building = BookMake_Path(BOOK_MAKE_POT_FOLDER, listName, ".new");
    DWORD start = 0;
    BaseGetTick_Count(&start);
    BookTable raw, pot;
    if (!BookMakeSentCreate_File(building.c_str()) || !BookTable_Open(building.c_str(), 1, &pot))
        return FileExist_Delete(building.c_str()) && 0;
    // The working table is already open here, so it has to be closed before its file can be
    // deleted.
    if (!BookTable_Open(rawPath.c_str(), 0, &raw)) return BookTable_Close(&pot) && FileExist_Delete(building.c_str()) && 0;
    TraceText_Show(220, 0, (std::string("●[") + listName + "]由原料句库筛选出下锅句库……").c_str());
    int whole = BookDropRaw_Walk(&raw, &pot, listName);
    int ok = BookTable_Close(&raw) && BookTable_Close(&pot);
    TraceText_Show(220, 0, "由原料句库筛选出下锅句库完成！");
    // The states are reset in the working file, before it takes the pot's name, so the new pot
    // appears with them already reset. A stopped walk leaves out the replacement.
    ok = ok && BookMakeDrop_Init(building.c_str()) && (!whole || GnawFileNew_Replace(building.c_str(), potPath.c_str()));
    FileExist_Delete(building.c_str());
    // The statistics read the pot under its final name, so this must follow the replacement. After
    // a stopped walk they describe the pot that was there before.
    ok = ok && BookDropReport_Write(listName, whole, start);
    if (ok && whole) TempPlayEnd_Music();
    // A stopped walk returns 0 even though its report was written.
    return ok && whole;
}

int BookMakeFuelSift_Drop(const char* listName) {
    return FuncFail_Flag(BookDropSift_Do(listName), "BookMakeFuelSift_Drop");
}
