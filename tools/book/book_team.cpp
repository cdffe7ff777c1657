// The phrase table.
#include "tools/book/book_team.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "core/link.h"
#include "core/trace.h"
#include "dictionary/book_dict.h"
#include "library/gnaw_work.h"
#include "tools/book/book_mass.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"

// Keeps a sorted table of phrases and refills it from the treasury lists. A phrase goes from
// BookDictTeam_Rank to BookTeam_Put, which finds its place and either inserts a record or hands
// the existing one to BookTeam_Update. The rebuild walks the lists through BookTeamList_Add, which
// sends phrases along that same path. gBookTeamBuilding decides which file the path writes, so the
// table in use keeps its content until a complete new one replaces it.
static const char* const kTeamFields[] = {
    "CZ       C  30", "CY       C  40", "ZX       C  20", "LY       C  10", "PD       C   4",
};
// Byte positions inside a record, with the deletion flag at byte 0. Each is the previous one plus
// that field's width, as in 31 + 40 = 71, so they must change together with kTeamFields.
enum { BOOK_TEAM_CZ = 1, BOOK_TEAM_CY = 31, BOOK_TEAM_ZX = 71, BOOK_TEAM_LY = 91, BOOK_TEAM_PD = 101 };

// Set while the rebuild fills its new table.
static int gBookTeamBuilding = 0;

void BookTeamPath_Take(char* path) {
    LinkCurr_Dir(path, "Module", gBookTeamBuilding ? "ZevTeam.new" : BOOK_TEAM_NAME);
}

// A further source of a phrase already there.
static int BookTeam_Update(BookTable* table, DWORD r, const std::string& centre, char source) {
    int ok = 1;
    // The centre word is filled in only where the record has none, so the first list that supplies
    // one decides it. The meaning stays as it was first inserted.
    if (!centre.empty() && BookText_Trim(BookField_Read(table, r, BOOK_TEAM_ZX, 20)).empty())
        ok = BookField_Write(table, r, BOOK_TEAM_ZX, centre, 20);
    std::string sources = BookText_TrimTail(BookField_Read(table, r, BOOK_TEAM_LY, 10));
    // A source already noted adds nothing, so repeats within one list are not counted. With LY "A"
    // and PD 1, source 'C' gives "AC" and 2; a second 'C' changes neither.
    if (sources.find(source) != std::string::npos) return ok;
    int count = atoi(BookField_Read(table, r, BOOK_TEAM_PD, 4).c_str()) + 1;
    char pd[12];
    snprintf(pd, sizeof pd, "%4d", count > 9999 ? 9999 : count);
    return ok && BookField_Write(table, r, BOOK_TEAM_LY, sources + source, 10) && BookField_Write(table, r, BOOK_TEAM_PD, pd, 4);
}

static int BookTeam_Put(const char* phrase, const char* meaning, const char* centre, const char* source) {
    std::string p = BookText_Trim(phrase), c = BookText_TrimTail(centre);
    // The length is measured on the phrase as given, blanks included, although the key is the
    // trimmed one. The source must be a single character because LY is searched for it letter by
    // letter.
    if (p.empty() || strlen(phrase) > 30 || c.size() > 20 || strlen(source) != 1 || !BookDictWordIsTeam_Test(phrase))
        return 0;
    char path[MAX_PATH];
    BookTeamPath_Take(path);
    if (!BaseFile_Exist(path) && !BookTable_Create(path, kTeamFields, 5)) return 0;
    std::string key = BookText_Fit(p, BOOK_KEY_LEN);
    BookTable table;
    DWORD place = 0, same = 0;
    if (!BookTable_Open(path, 1, &table)) return 0;
    int ok = BookSortKey_Place(&table, BOOK_TEAM_CZ, key.c_str(), &place, &same);
    // A match must be exact, so a phrase differing only in letter case gets a record of its own.
    // The inserted text has to fill the whole record: 1 blank for the deletion flag, then 30 + 40
    // + 20 + 10 + 4, making 105, with PD starting at 1.
    if (ok && same > 0) ok = BookTeam_Update(&table, same, c, source[0]);
    else if (ok)
        ok = BookSortRecord_Insert(&table, place,
                                   " " + key + BookText_Fit(meaning, 40) + BookText_Fit(c, 20) + BookText_Fit(source, 10) + "   1");
    // The close stands first in the expression so that the table is closed after a failure too.
    return BookTable_Close(&table) && ok;
}

int BookDictTeam_Rank(const char* phrase, const char* meaning, const char* centre, const char* source) {
    return FuncFail_Flag(BookTeam_Put(phrase, meaning, centre, source), "BookDictTeam_Rank");
}

// ---- the rebuild ----

// The phrases of one treasury table; 0 when it cannot be opened.
static int BookTeamList_Add(const char* rubyPath, int number, DWORD start) {
    // The list number becomes the source letter kept in LY: 0 gives 'A', 2 gives 'C'.
    char source[2] = {(char)(65 + number), 0};
    BookTable ruby;
    TraceText_Show(230, number, rubyPath);
    if (!BookTable_Open(rubyPath, 0, &ruby)) return 0;
    TraceText_Show(260, (int)ruby.count, "");
    for (DWORD r = 1; r <= ruby.count; r++) {
        if (r % 100 == 0) TraceText_Show(280, (int)r, "");
        std::string head = BookText_TrimTail(BookField_Read(&ruby, r, BOOK_RUBY_DC, 30));
        if (!BookDictWordIsTeam_Test(head.c_str())) continue;
        std::string meaning = BookField_Read(&ruby, r, BOOK_RUBY_CY, 40);
        std::string centre = BookField_Read(&ruby, r, BOOK_RUBY_ZX, 20);
        for (int selector = 0; selector <= 3; selector++) {
            char form[BOOK_DICT_RESULT_SIZE];
            BookDictWordVary_Take(selector, head.c_str(), form);
            if (form[0] != 0) BookDictTeam_Rank(form, meaning.c_str(), centre.c_str(), source);
        }
    }
    BookTable_Close(&ruby);
    char path[MAX_PATH];
    BookTeamPath_Take(path);
    DWORD phrases = 0;
    DataReadRec_Num(path, 0, &phrases);
    TraceText_Show(200, (int)phrases, "");
    TraceText_Show(310, 0, ("用时：" + BookMakeTime_Text(start)).c_str());
    return 1;
}

static int BookTeam_Rebuild() {
    DWORD start = 0;
    BaseGetTick_Count(&start);
    char report[MAX_PATH], building[MAX_PATH], path[MAX_PATH];
    LinkCurr_Dir(report, "Temp", "zzzDTeam.txt");
    LinkCurr_Dir(path, "Module", BOOK_TEAM_NAME);
    LinkCurr_Dir(building, "Module", "ZevTeam.new");
    if (!BookText_Save(report, "")) return 0;
    std::string out = "　■词组汇总\r\n\r\n";
    TraceText_Show(200, 0, "宝典库词组列入词组库……");
    FileExist_Delete(building);
    // Must be set before the first list is read, otherwise BookDictTeam_Rank would put the phrases
    // into the table in use.
    gBookTeamBuilding = 1;
    int read = 0, missing = 0, complete = BookTable_Create(building, kTeamFields, 5);
    for (int n = 0; complete && n <= BOOK_RUBY_LIST_MOST; n++) {
        char name[BOOK_RUBY_NAME_SIZE], rubyPath[BOOK_PATH_SIZE];
        // A number without a list name is skipped, and the source letter still follows n, so gaps
        // do not shift the letters.
        if (!BookRubyListName_Take(n, name)) continue;
        BookRubyDataPath_Take(name, rubyPath);
        // An absent list is only noted in the report. It leaves complete as it is, so the new
        // table can still replace the old one.
        if (!BaseFile_Exist(rubyPath)) {
            char line[BOOK_PATH_SIZE + 64];
            snprintf(line, sizeof line, "%2d. 宝典库\"%s\"没有找到！\r\n", ++missing, rubyPath);
            out += line;
            continue;
        }
        // A table that cannot be opened ends the walk, and the old phrase
        // table stays.
        if (!BookTeamList_Add(rubyPath, n, start)) {
            char line[BOOK_PATH_SIZE + 64];
            snprintf(line, sizeof line, "%2d. 宝典库\"%s\"读不出！\r\n", ++missing, rubyPath);
            out += line;
            complete = 0;
        } else {
            read++;
        }
    }
    gBookTeamBuilding = 0;
    // The replacement is tried only after a complete walk. The building file is deleted on both
    // outcomes, so an unfinished table is not left behind.
    int ok = complete && GnawFileNew_Replace(building, path);
    FileExist_Delete(building);
    // The phrases of the table the program reads from now on.
    DWORD phrases = 0;
    // After an incomplete walk this counts the old table, and the number stays 0 when there is
    // none.
    if (BaseFile_Exist(path)) DataReadRec_Num(path, 0, &phrases);
    char line[160];
    snprintf(line, sizeof line, "\r\n　□词组总汇完成：从 %d 个宝典库汇总到 %ld 个词组(上次3260)，", read, (long)phrases);
    out += line + ("用时：" + BookMakeTime_Text(start)) + "\r\n\r\n";
    snprintf(line, sizeof line, "nError=%d%s\r\n", missing, missing > 0 ? " ——有问题哦？" : "");
    // The save stands before ok so that the report is written after a failed rebuild as well.
    ok = BookText_Save(report, out + line) && ok;
    DogsDevText_Open(report);
    return ok;
}

int BookDictTeam_Mass() { return FuncFail_Flag(BookTeam_Rebuild(), "BookDictTeam_Mass"); }

// ---- the dump ----

static int BookTeam_Dump() {
    char path[MAX_PATH], dump[MAX_PATH];
    LinkCurr_Dir(path, "Module", BOOK_TEAM_NAME);
    LinkCurr_Dir(dump, "Temp", "zzzTeam.txt");
    BookTable table;
    if (!BookTable_Open(path, 0, &table)) return 0;
    std::string out;
    for (DWORD r = 1; r <= table.count; r++) {
        char number[16];
        snprintf(number, sizeof number, "%4lu. ", (unsigned long)r);
        std::string line = number + BookField_Read(&table, r, BOOK_TEAM_PD, 4) + " " +
                           BookField_Read(&table, r, BOOK_TEAM_LY, 10) + " " +
                           BookText_TrimTail(BookField_Read(&table, r, BOOK_TEAM_CZ, 30));
        std::string cy = BookText_TrimTail(BookField_Read(&table, r, BOOK_TEAM_CY, 40));
        std::string zx = BookText_TrimTail(BookField_Read(&table, r, BOOK_TEAM_ZX, 20));
        if (!cy.empty()) line += "  " + cy;
        // The line is blank-filled or cut to 88 characters so that the centre words start in one
        // column.
        if (!zx.empty()) line = BookText_Fit(line, 88) + zx;
        out += line + "\r\n";
    }
    int ok = BookTable_Close(&table) && BookText_Save(dump, out);
    if (ok) DogsDevText_Open(dump);
    return ok;
}

int BookDictTeamText_ZZZZ() { return FuncFail_Flag(BookTeam_Dump(), "BookDictTeamText_ZZZZ"); }
