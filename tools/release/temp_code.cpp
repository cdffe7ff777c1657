// The developer's source-line counts and the start-up source backup.
#include "tools/release/temp_code.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_edit.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/ui/dupe_chin.h"
#include "core/file/file_text.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "core/trace.h"
#include "platform/win_window.h"

#define TEMP_CODE_TABLE "QivLine.dbf"
#define TEMP_CODE_TRACE_ROW 540
#define TEMP_CODE_WHITE 0x00FFFFFF
#define TEMP_CODE_BLACK 0x00000000
#define TEMP_CODE_RIGHT 428  // the white band the counts are drawn on
#define TEMP_CODE_BOTTOM 596
#define TEMP_CODE_CUT 6      // the program folder less this many characters is the source folder

// Record bytes of the fields.
enum { TEMP_CODE_RQ = 1, TEMP_CODE_ZHS = 11, TEMP_CODE_CX = 17 };

static DWORD TempCodeSlot_At(int slot) { return TEMP_CODE_CX + TEMP_CODE_NAME_LEN * (DWORD)slot; }

int TempCodeLineCreate_File(const char* path) {
    char declarations[2 + TEMP_CODE_SLOTS][DATA_DECL_LEN + 2];
    const char* fields[2 + TEMP_CODE_SLOTS];
    snprintf(declarations[0], sizeof declarations[0], "RQ       C  10");
    snprintf(declarations[1], sizeof declarations[1], "ZHS      C   6");
    for (int k = 1; k <= TEMP_CODE_SLOTS; k++) snprintf(declarations[1 + k], sizeof declarations[0], "CX%02d     C  12", k);
    for (int i = 0; i < 2 + TEMP_CODE_SLOTS; i++) fields[i] = declarations[i];
    int ok = BookTable_Create(path, fields, 2 + TEMP_CODE_SLOTS) && DataInsert_Blank(path, 0, 1);
    return FuncFail_Flag(ok, "TempCodeLineCreate_File");
}

int TempCodeLineToday_Sure(const char* path) {
    char today[11];
    BaseGetCurr_Date(today);
    BookTable table;
    int ok = (BaseFile_Exist(path) || TempCodeLineCreate_File(path)) && BookTable_Open(path, 1, &table);
    int again = ok && table.count >= 2 && BookField_Read(&table, 2, TEMP_CODE_RQ, 10) == today;
    // A second count of the day starts its row afresh.
    if (again) ok = BookField_Write(&table, 2, TEMP_CODE_ZHS, "", (int)table.recordLength - TEMP_CODE_ZHS);
    ok = BookTable_Close(&table) && ok;
    if (ok && !again) {
        ok = DataInsert_Blank(path, 0, 2) && BookTable_Open(path, 1, &table);
        ok = ok && BookField_Write(&table, 2, TEMP_CODE_RQ, today, 10);
        ok = BookTable_Close(&table) && ok;
    }
    return FuncFail_Flag(ok, "TempCodeLineToday_Sure");
}

int TempCodeLineName_Save(BookTable* table, const char* name) {
    std::string wanted = BookText_Trim(name);
    for (int slot = 0; slot < TEMP_CODE_SLOTS; slot++) {
        std::string held = BookText_Trim(BookField_Read(table, 1, TempCodeSlot_At(slot), TEMP_CODE_NAME_LEN));
        if (held == wanted) return 1;
        if (!held.empty()) continue;
        char right[TEMP_CODE_NAME_LEN + 1];
        snprintf(right, sizeof right, "%s", wanted.c_str());
        TextRight_Align(right, TEMP_CODE_NAME_LEN);
        return BookField_Write(table, 1, TempCodeSlot_At(slot), right, TEMP_CODE_NAME_LEN);
    }
    TraceText_Show(TEMP_CODE_TRACE_ROW, TEMP_CODE_SLOTS, "程序文件太多啦！");
    return 0;
}

// A text drawn at the origin on white as wide as it is.
static void TempCodeText_Draw(HDC dc, const char* text) {
    DrawFourSolid_Bar(dc, TEMP_CODE_X - 1, TEMP_CODE_Y - 1, TEMP_CODE_X - 1 + DupeChin15Text_Width(dc, text),
                      TEMP_CODE_BOTTOM, TEMP_CODE_WHITE);
    DupeChin15Text_Out(dc, TEMP_CODE_X, TEMP_CODE_Y, text, TEMP_CODE_BLACK);
}

std::string TempCodeTotal_Text(long lines, DWORD bytes) {
    char shown[32], text[128];
    if (bytes >= 1000)
        snprintf(shown, sizeof shown, "%lu,%03lu", (unsigned long)bytes / 1000, (unsigned long)bytes % 1000);
    else
        snprintf(shown, sizeof shown, "%lu", (unsigned long)bytes);
    DWORD tenths = bytes / 2000;
    snprintf(text, sizeof text, " 总计 %ld行  %s字节  %lu.%01lu万字 ", lines, shown, (unsigned long)tenths / 10,
             (unsigned long)tenths % 10);
    return text;
}

int TempCodeLine_Save(HDC dc, const char* path, const char* folder) {
    DrawFourSolid_Bar(dc, TEMP_CODE_X - 1, TEMP_CODE_Y - 1, TEMP_CODE_RIGHT, TEMP_CODE_BOTTOM, TEMP_CODE_WHITE);
    BookTable table;
    int ok = BookTable_Open(path, 1, &table);
    long lines = 0;
    DWORD bytes = 0;
    for (int slot = 0; ok && table.count >= 2 && slot < TEMP_CODE_SLOTS; slot++) {
        std::string name = BookText_Trim(BookField_Read(&table, 1, TempCodeSlot_At(slot), TEMP_CODE_NAME_LEN));
        if (name.empty()) break;
        std::string source = std::string(folder) + "\\" + name;
        DWORD size = 0, count = 0;
        // A source gone keeps its slot and gets no count.
        if (!BaseFile_Exist(source.c_str()) || !FileGet_Size(source.c_str(), &size)) continue;
        FileLine_Count(source.c_str(), &count);
        char cell[32], text[64];
        snprintf(cell, sizeof cell, "%12lu", (unsigned long)count);
        ok = BookField_Write(&table, 2, TempCodeSlot_At(slot), cell, TEMP_CODE_NAME_LEN);
        lines += (long)count;
        bytes += size;
        snprintf(text, sizeof text, " %s：%lu行 ", name.c_str(), (unsigned long)count);
        TempCodeText_Draw(dc, text);
    }
    if (ok && table.count >= 2) {
        char total[32];
        snprintf(total, sizeof total, "%6ld", lines);
        ok = BookField_Write(&table, 2, TEMP_CODE_ZHS, total, 6);
    }
    ok = BookTable_Close(&table) && ok;
    if (ok) TempCodeText_Draw(dc, TempCodeTotal_Text(lines, bytes).c_str());
    return FuncFail_Flag(ok, "TempCodeLine_Save");
}

// The source folder: the setting, else the program folder less its last
// six characters (path: DOGS_DEV_PATH_SIZE bytes).
static void TempCodeFolder_Take(char* folder) {
    if (DogsDevSetting_Take("codefolder", folder) && folder[0] != 0) return;
    int length = (int)strlen(gBaseProgramDir) - TEMP_CODE_CUT;
    snprintf(folder, DOGS_DEV_PATH_SIZE, "%.*s", length > 0 ? length : 0, gBaseProgramDir);
}

int SelfVubCodeAll_Line(HDC dc) {
    int one = 0;
    DogsDevMachineOne_Test(&one);
    char path[MAX_PATH];
    if (!one) return 0;
    LinkCurr_Dir(path, "", TEMP_CODE_TABLE);
    if (path[0] == 0 || !TempCodeLineToday_Sure(path)) return FuncFail_Flag(0, "SelfVubCodeAll_Line");
    char folder[DOGS_DEV_PATH_SIZE], name[MAX_PATH];
    TempCodeFolder_Take(folder);
    std::string pattern = std::string(folder) + "\\Qiv*.cpp";
    HANDLE search = INVALID_HANDLE_VALUE;
    BaseFindFirst_File(pattern.c_str(), &search, name);
    if (search == INVALID_HANDLE_VALUE) return FuncFail_Flag(1, "SelfVubCodeAll_Line");
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_WAIT)));
    BookTable table;
    int ok = BookTable_Open(path, 1, &table);
    // Names the search gives empty (not 8.3) are passed over.
    for (int more = 1; ok && more; more = BaseFindNext_File(search, name))
        if (name[0] != 0) TempCodeLineName_Save(&table, name);
    BaseFind_Close(search);
    ok = BookTable_Close(&table) && ok && TempCodeLine_Save(dc, path, folder);
    if (ok) SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    return FuncFail_Flag(ok, "SelfVubCodeAll_Line");
}

// A setting, or its default when missing (value: DOGS_DEV_PATH_SIZE bytes).
static void TempCodeSetting_Take(const char* name, const char* fallback, char* value) {
    if (!DogsDevSetting_Take(name, value) || value[0] == 0) snprintf(value, DOGS_DEV_PATH_SIZE, "%s", fallback);
}

int TempCodeBak_Copy() {
    int one = 0;
    DogsDevMachineOne_Test(&one);
    if (!one) return 0;
    char today[11], source[DOGS_DEV_PATH_SIZE], back[DOGS_DEV_PATH_SIZE], prefix[DOGS_DEV_PATH_SIZE];
    BaseGetCurr_Date(today);
    TempCodeSetting_Take("codeyear", "F:\\Vub\\Qiv%04d.cpp", source);
    TempCodeSetting_Take("codeback", "F:\\Vub", back);
    TempCodeSetting_Take("codeprefix", "QB", prefix);
    // The year goes in as text: the setting is never a format.
    char year[5];
    snprintf(year, sizeof year, "%.4s", today);
    TextAll_Replace(source, "%04d", year);
    if (!BaseFile_Exist(source)) return 0;
    std::string folder = std::string(back) + "\\TempBak";
    if (!BaseDir_Exist(folder.c_str())) BaseCreate_Dir(folder.c_str());
    char name[32];
    snprintf(name, sizeof name, "%.2s%.2s%.2s%.2s.cpp", prefix, today + 2, today + 5, today + 8);
    std::string backup = folder + "\\" + name;
    return !BaseFile_Exist(backup.c_str()) && BaseFile_Copy(source, backup.c_str());
}
