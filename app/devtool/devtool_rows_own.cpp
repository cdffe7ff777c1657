// The runner's operations of the developer aids of the program's own subsystems (timing, syllabus, dictionaries), one row each (see DevtoolRow),
// grouped by tool module.
#include "app/devtool/devtool_rows.h"

#include <cstdio>
#include <string>

#include "core/file/base_file.h"
#include "core/code.h"
#include "core/trace.h"
#include "dictionary/dage_mass.h"
#include "dictionary/dage_ruby.h"
#include "dictionary/dage_tool.h"
#include "dictionary/dict_cake.h"
#include "dictionary/dict_gain.h"
#include "dictionary/dict_mass.h"
#include "frame/host_temp.h"
#include "records/dawn_level.h"
#include "records/feat_window.h"
#include "records/loon_rush.h"
#include "records/loon_user.h"
#include "records/loon_vers.h"
#include "screens/choice/body_edit.h"
#include "screens/choice/body_temp.h"
#include "screens/dictation/veer_panel.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/yoke_window.h"
#include "screens/maintenance/keep_drag.h"
#include "screens/maintenance/keep_wave.h"
#include "screens/reading/feel_mark.h"
#include "screens/reading/feel_page.h"
#include "screens/reading/feel_spot.h"
#include "screens/summary/mass_temp.h"
#include "screens/summary/suck_auto.h"
#include "screens/summary/suck_reap.h"

// Displays drawn into the runner's window.
static int DevtoolDc_Run(DevtoolArgs* a, int (*show)(HDC dc)) {
    // The context is fetched here and not taken from a->dc, which the body edit rows pass on.
    // GetDC covers the client area of the runner's window, so a show function draws with its
    // origin at the top left corner inside the frame.
    HDC dc = GetDC(a->wnd);
    // The function pointer lets one helper serve each display that takes an HDC and returns an
    // int. The result is held in a local because the context still has to be given back before
    // returning.
    int result = show(dc);
    // Each GetDC needs its ReleaseDC with the same window and on the same thread. A show function
    // must therefore not keep the handle for later drawing.
    ReleaseDC(a->wnd, dc);
    return result;
}

// Each row holds the operation's name, a string with one letter per argument, and a captureless
// lambda that gets all its input through DevtoolArgs. The position of a letter is also the index
// into the argument arrays, and n and t share one numbering: "nnt" is read as n[0], n[1], t[2],
// and "ttn" puts its number in n[2], not n[0]. The letter u is also read from n, then cast to
// unsigned long. When a signature changes, the indexes in its lambda must change with it. Rows
// that need a screen return 0 without calling the operation if DevtoolScreen_Open fails.
const DevtoolRow gDevtoolOwnRows[] = {
    // Developer timing and pause aids
    {"TraceTime_Show", "nnt",
     [](DevtoolArgs* a) { return TraceTime_Show((int)a->n[0], (int)a->n[1], a->t[2].c_str()); }},
    {"TraceColour_Show", "nut",
     [](DevtoolArgs* a) { return TraceColour_Show((int)a->n[0], (unsigned long)a->n[1], a->t[2].c_str()); }},
    {"TraceNote_Write", "nt", [](DevtoolArgs* a) { return TraceNote_Write((int)a->n[0], a->t[1].c_str()); }},
    {"TracePause_Show", "t", [](DevtoolArgs* a) { return TracePause_Show(a->t[0].c_str()); }},
    // Code self-tests
    {"CodeOpenCloseFile_Test", "", [](DevtoolArgs*) { return CodeOpenCloseFile_Test(); }},
    {"CodeOpenCloseChip_Test", "t",
     [](DevtoolArgs* a) {
         // Both counters start at 0, so they have a defined value to print even if the test
         // returns before it counts anything.
         int opens = 0, closes = 0;
         char name[CODE_NAME_SIZE];
         int result = CodeOpenCloseChip_Test(a->t[0].c_str(), &opens, &closes, name);
         // Results passed back through pointers are written out as named values, apart from the
         // row's return value. They are printed whatever the result is, so a failing test still
         // shows how many opens and closes it reached.
         DevtoolOut_Number("opens", opens);
         DevtoolOut_Number("closes", closes);
         DevtoolOut_Text("name", name);
         return result;
     }},
    {"CodeTire_Test", "", [](DevtoolArgs*) { return CodeTire_Test(); }},
    // Syllabus developer tools; the open table is the one at the path given first.
    {"DageTemp_SS", "", [](DevtoolArgs*) { return DageTemp_SS(); }},
    {"DageChinWordFile_Take", "t",
     [](DevtoolArgs* a) {
         // This operation takes the path itself, so no table is opened here, unlike in the lookup
         // rows that follow. The template argument gives the size of the text buffer handed to the
         // lambda as o: 41 chars, or 40 and the terminating zero.
         return DevtoolText_Out<41>("meaning", [&](char* o) { return DageChinWordFile_Take(a->t[0].c_str(), o); });
     }},
    {"DageChinWord_Find", "tt",
     [](DevtoolArgs* a) {
         HANDLE table = INVALID_HANDLE_VALUE;
         // The tests run from left to right, so a missing file ends the row before any open is
         // tried. Returning here needs no close, because no table was opened, and no "meaning"
         // value is written.
         if (!BaseFile_Exist(a->t[0].c_str()) || !BaseFileOpen_READ(a->t[0].c_str(), &table)) return 0;
         // The lambda captures table by reference and uses it during this call, so the handle must
         // stay open until the call has returned.
         int result = DevtoolText_Out<41>("meaning", [&](char* o) { return DageChinWord_Find(table, a->t[1].c_str(), o); });
         BaseFile_Close(table);
         return result;
     }},
    {"DageMarkWord_Find", "tt",
     [](DevtoolArgs* a) {
         HANDLE table = INVALID_HANDLE_VALUE;
         // The lookup rows ask for read access only, while the Rank rows open the same kind of
         // table for reading and writing.
         if (!BaseFile_Exist(a->t[0].c_str()) || !BaseFileOpen_READ(a->t[0].c_str(), &table)) return 0;
         // The buffer size comes from DAGE_MARKS_SIZE and not from the 41 used for meanings, so
         // the two lookups must not swap sizes.
         int result = DevtoolText_Out<DAGE_MARKS_SIZE>("marks", [&](char* o) { return DageMarkWord_Find(table, a->t[1].c_str(), o); });
         BaseFile_Close(table);
         return result;
     }},
    {"DageWordChin_Rank", "ttt",
     [](DevtoolArgs* a) {
         HANDLE table = INVALID_HANDLE_VALUE;
         // The table is opened for reading and writing before the Rank call receives it. As in the
         // lookup rows, a missing or unopenable file gives 0 and the operation is not called.
         if (!BaseFile_Exist(a->t[0].c_str()) || !BaseFileOpen_READ_WRITE(a->t[0].c_str(), &table)) return 0;
         int result = DageWordChin_Rank(table, a->t[1].c_str(), a->t[2].c_str());
         // The close comes after the only use of the handle and before the return, so the result
         // has to be saved first.
         BaseFile_Close(table);
         return result;
     }},
    {"DageMarkWord_Rank", "tttt",
     [](DevtoolArgs* a) {
         HANDLE table = INVALID_HANDLE_VALUE;
         if (!BaseFile_Exist(a->t[0].c_str()) || !BaseFileOpen_READ_WRITE(a->t[0].c_str(), &table)) return 0;
         // The operation takes a writable char pointer, so it gets a local copy of the fourth
         // argument and the text in DevtoolArgs stays as it was given.
         std::string meaning = a->t[3];
         int result = DageMarkWord_Rank(table, a->t[1].c_str(), a->t[2].c_str(), meaning.data());
         BaseFile_Close(table);
         // Passing c_str() makes the output end at the first zero char. If the operation leaves a
         // shorter text in the buffer, the old tail behind the zero is not printed.
         DevtoolOut_Text("meaning", meaning.c_str());
         return result;
     }},
    {"DageGakaWordFreq_Rank", "ttn",
     [](DevtoolArgs* a) {
         HANDLE table = INVALID_HANDLE_VALUE;
         if (!BaseFile_Exist(a->t[0].c_str()) || !BaseFileOpen_READ_WRITE(a->t[0].c_str(), &table)) return 0;
         // The frequency is the third argument, so it sits at n[2] although it is the only number
         // in the row; n[0] and n[1] belong to the positions of the two texts.
         int result = DageGakaWordFreq_Rank(table, a->t[1].c_str(), (int)a->n[2]);
         BaseFile_Close(table);
         return result;
     }},
    {"DageGakaWordFreq_Find", "tt",
     [](DevtoolArgs* a) {
         HANDLE table = INVALID_HANDLE_VALUE;
         if (!BaseFile_Exist(a->t[0].c_str()) || !BaseFileOpen_READ(a->t[0].c_str(), &table)) return 0;
         // The start value of 0 is what gets printed if the lookup does not set a frequency. A
         // printed 0 must therefore be read together with the row's result.
         int frequency = 0;
         int result = DageGakaWordFreq_Find(table, a->t[1].c_str(), &frequency);
         BaseFile_Close(table);
         DevtoolOut_Number("frequency", frequency);
         return result;
     }},
    {"DageMarkData_Make", "", [](DevtoolArgs*) { return DageMarkData_Make(); }},
    {"DageChinData_Make", "", [](DevtoolArgs*) { return DageChinData_Make(); }},
    {"DageGakaDataMass_Make", "", [](DevtoolArgs*) { return DageGakaDataMass_Make(); }},
    {"DageZokaDataMass_Make", "", [](DevtoolArgs*) { return DageZokaDataMass_Make(); }},
    {"DageGakaDataFill_Freq", "t", [](DevtoolArgs* a) { return DageGakaDataFill_Freq(a->t[0].c_str()); }},
    {"DageZokaMarkGaka_Word", "t", [](DevtoolArgs* a) { return DageZokaMarkGaka_Word(a->t[0].c_str()); }},
    {"DageZokaMarkElse_Word", "t", [](DevtoolArgs* a) { return DageZokaMarkElse_Word(a->t[0].c_str()); }},
    {"DageGakaDataSave_Text", "", [](DevtoolArgs*) { return DageGakaDataSave_Text(); }},
    {"DageZokaDataSave_Text", "", [](DevtoolArgs*) { return DageZokaDataSave_Text(); }},
    {"DageTextFillChin_Natu", "", [](DevtoolArgs*) { return DageTextFillChin_Natu(); }},
    {"DageTempWordTextSave_ZZZ1", "", [](DevtoolArgs*) { return DageTempWordTextSave_ZZZ1(); }},
    {"DageTempWordText_Save", "", [](DevtoolArgs*) { return DageTempWordText_Save(); }},
    {"DageSomeTextRuby_Save", "", [](DevtoolArgs*) { return DageSomeTextRuby_Save(); }},
    {"ZzzzDawnRubyChinMine_Save", "", [](DevtoolArgs*) { return ZzzzDawnRubyChinMine_Save(); }},
    {"DageRubyTurnMine_Save", "", [](DevtoolArgs*) { return DageRubyTurnMine_Save(); }},
    // Home page displays (drawn into the runner's window)
    {"TempMemoryFree_Show", "", [](DevtoolArgs* a) { return DevtoolDc_Run(a, TempMemoryFree_Show); }},
    {"Temp_Timer", "", [](DevtoolArgs* a) { return DevtoolDc_Run(a, Temp_Timer); }},
    {"TempFileSpeed_Test", "", [](DevtoolArgs*) { return TempFileSpeed_Test(); }},
    // Library choice screen: dumps and the in-place edit, with screen 1 running
    {"BodySortTempTo_Text", "", [](DevtoolArgs* a) { return DevtoolScreen_Open(a, 1) ? BodySortTempTo_Text() : 0; }},
    {"BodyHeadTempTo_Text", "", [](DevtoolArgs* a) { return DevtoolScreen_Open(a, 1) ? BodyHeadTempTo_Text() : 0; }},
    {"BodyTempBookPage_Make", "",
     [](DevtoolArgs* a) { return DevtoolScreen_Open(a, 1) ? BodyTempBookPage_Make() : 0; }},
    {"BodyGnawPayTo_Text", "", [](DevtoolArgs* a) { return DevtoolScreen_Open(a, 1) ? BodyGnawPayTo_Text() : 0; }},
    {"BodyGnawPay_Text", "", [](DevtoolArgs* a) { return DevtoolScreen_Open(a, 1) ? BodyGnawPay_Text() : 0; }},
    {"BodyEditGust_Start", "",
     [](DevtoolArgs* a) { return DevtoolScreen_Open(a, 1) ? BodyEditGust_Start(a->dc) : 0; }},
    {"BodyEditName_Start", "",
     [](DevtoolArgs* a) { return DevtoolScreen_Open(a, 1) ? BodyEditName_Start(a->dc) : 0; }},
    {"BodyEditGust_Save", "",
     [](DevtoolArgs* a) {
         // Screen 1 has to be running before the save is called. If it cannot be opened, the row
         // ends with 0 and prints neither "lesson" nor "changed".
         if (!DevtoolScreen_Open(a, 1)) return 0;
         // Room for seven chars and the terminating zero.
         char lesson[8];
         // Declarators are initialised in order, so changed is already 0 when its address is
         // passed in the initialiser of result. Swapping the two would not compile.
         int changed = 0, result = BodyEditGust_Save(lesson, &changed);
         DevtoolOut_Text("lesson", lesson);
         DevtoolOut_Number("changed", changed);
         return result;
     }},
    {"BodyEditName_Valid", "t",
     [](DevtoolArgs* a) {
         // Unlike the other body edit rows, this check opens no screen and works from the name
         // given as argument. The reason stays 0 unless the check sets it.
         int reason = 0, result = BodyEditName_Valid(a->t[0].c_str(), &reason);
         DevtoolOut_Number("reason", reason);
         return result;
     }},
    // Word-audio store; the harvesting panel on screen 4 of the program's main window
    {"SuckAutoCreate_File", "", [](DevtoolArgs*) { return SuckAutoCreate_File(); }},
    {"SuckAutoDustSize_Read", "",
     [](DevtoolArgs*) {
         long size = 0;
         // The size comes back through the pointer, while the return value is passed on as the
         // row's own result. The two are reported separately, so a size of 0 is not confused with
         // a result of 0.
         int result = SuckAutoDustSize_Read(&size);
         DevtoolOut_Number("size", size);
         return result;
     }},
    {"SuckAutoDustSize_Save", "n", [](DevtoolArgs* a) { return SuckAutoDustSize_Save(a->n[0]); }},
    {"SuckAutoWord_Find", "t",
     [](DevtoolArgs* a) {
         char path[MAX_PATH];
         HANDLE store = INVALID_HANDLE_VALUE;
         // The order matters: SuckAuto_Path has to fill path before the existence test and the
         // open can use it. An empty path, a missing store or a failed open each give 0 with
         // nothing printed and no handle to close.
         if (!SuckAuto_Path(path)[0] || !BaseFile_Exist(path) || !BaseFileOpen_READ(path, &store)) return 0;
         // Both ends of the range start at 0, so a word that is not found prints 0 and 0 if the
         // lookup leaves them alone.
         DWORD start = 0, end = 0;
         int result = SuckAutoWord_Find(store, a->t[0].c_str(), &start, &end);
         // The two positions are plain numbers already copied into locals, so the store can be
         // closed before they are printed.
         BaseFile_Close(store);
         DevtoolOut_Number("start", (long)start);
         DevtoolOut_Number("end", (long)end);
         return result;
     }},
    {"SuckAutoWordFile_Save", "tt",
     [](DevtoolArgs* a) { return SuckAutoWordFile_Save(a->t[0].c_str(), a->t[1].c_str()); }},
    {"SuckAutoSeek_Fill", "", [](DevtoolArgs*) { return SuckAutoSeek_Fill(); }},
    {"SuckAutoPush_Echo", "",
     [](DevtoolArgs* a) { return DevtoolScreen_Open(a, 4) ? SuckAutoPush_Echo(a->wnd, a->dc) : 0; }},
    // Lore dictionary build and dump
    {"DictLoreMass_Create", "", [](DevtoolArgs*) { return DictLoreMass_Create(); }},
    {"TempDictLore_Text", "", [](DevtoolArgs*) { return TempDictLore_Text(); }},
    // Name list, dictionary supplement, word gathering and the sample meanings
    {"DictCakeMass_Create", "", [](DevtoolArgs*) { return DictCakeMass_Create(); }},
    {"DictAddsMass_Create", "", [](DevtoolArgs*) { return DictAddsMass_Create(); }},
    {"TempDictCake_Text", "", [](DevtoolArgs*) { return TempDictCake_Text(); }},
    {"TempDictAdds_Text", "", [](DevtoolArgs*) { return TempDictAdds_Text(); }},
    {"DictGainWordMass_Create", "", [](DevtoolArgs*) { return DictGainWordMass_Create(); }},
    {"TempDictChinAuto_Text", "", [](DevtoolArgs*) { return TempDictChinAuto_Text(); }},
    // Developer dumps of the screens and records
    {"FeatDietTempTo_Text", "", [](DevtoolArgs*) { return FeatDietTempTo_Text(); }},
    {"FeatCastTempTo_Text", "", [](DevtoolArgs*) { return FeatCastTempTo_Text(); }},
    {"FeatRushTempTo_Text", "", [](DevtoolArgs*) { return FeatRushTempTo_Text(); }},
    {"FeatBeadTempTo_Text", "", [](DevtoolArgs*) { return FeatBeadTempTo_Text(); }},
    {"FeatHonoTempTo_Text", "", [](DevtoolArgs*) { return FeatHonoTempTo_Text(); }},
    {"Veer_ZZZZ", "", [](DevtoolArgs*) { return Veer_ZZZZ(); }},
    {"ZzzzYokeRealTo_Text", "", [](DevtoolArgs*) { return ZzzzYokeRealTo_Text(); }},
    {"ZzzzTempVeerSpotTo_Text", "", [](DevtoolArgs*) { return ZzzzTempVeerSpotTo_Text(); }},
    {"ZzzzSentRankTo_Text", "", [](DevtoolArgs*) { return ZzzzSentRankTo_Text(); }},
    {"zzzzSentPageTo_Text", "t", [](DevtoolArgs* a) { return zzzzSentPageTo_Text(a->t[0].c_str()); }},
    {"ZzzzFeelWordSpotTo_Text", "", [](DevtoolArgs*) { return ZzzzFeelWordSpotTo_Text(); }},
    {"ZzzzFeelMarkTo_Text", "", [](DevtoolArgs*) { return ZzzzFeelMarkTo_Text(); }},
    {"ZzzzMassTempFileTo_Text", "", [](DevtoolArgs*) { return ZzzzMassTempFileTo_Text(); }},
    {"ZzzzGnawWipe_East", "t", [](DevtoolArgs* a) { return ZzzzGnawWipe_East(a->t[0].c_str()); }},
    {"KeepListSentTemp_Text", "", [](DevtoolArgs*) { return KeepListSentTemp_Text(); }},
    {"ZzzzKeepGnawFileTo_Text", "",
     [](DevtoolArgs* a) { return DevtoolScreen_Open(a, 5) ? ZzzzKeepGnawFileTo_Text() : 0; }},
    // Personal files: the tables of a file (a name in "\User\" or a path), its versions and repairs
    {"LoonTempConfigTo_Text", "t", [](DevtoolArgs* a) { return LoonTempConfigTo_Text(a->t[0].c_str()); }},
    {"LoonTempRushTo_Text", "t", [](DevtoolArgs* a) { return LoonTempRushTo_Text(a->t[0].c_str()); }},
    {"LoonTempRopeTo_Text", "t", [](DevtoolArgs* a) { return LoonTempRopeTo_Text(a->t[0].c_str()); }},
    {"LoonTempBeadTo_Text", "t", [](DevtoolArgs* a) { return LoonTempBeadTo_Text(a->t[0].c_str()); }},
    {"LoonTempDietTo_Text", "t", [](DevtoolArgs* a) { return LoonTempDietTo_Text(a->t[0].c_str()); }},
    {"LoonTempHonoTo_Text", "t", [](DevtoolArgs* a) { return LoonTempHonoTo_Text(a->t[0].c_str()); }},
    {"LoonTempRareTo_Text", "t", [](DevtoolArgs* a) { return LoonTempRareTo_Text(a->t[0].c_str()); }},
    {"LoonTempYardTo_Text", "t", [](DevtoolArgs* a) { return LoonTempYardTo_Text(a->t[0].c_str()); }},
    {"LoonTempGateTo_Text", "t", [](DevtoolArgs* a) { return LoonTempGateTo_Text(a->t[0].c_str()); }},
    {"LoonTempVersTo_Text", "", [](DevtoolArgs*) { return LoonTempVersTo_Text(); }},
    {"LoonTempRushEdit", "t", [](DevtoolArgs* a) { return LoonTempRushEdit(a->t[0].c_str()); }},
    {"LoonRushGulpTempTo_Text", "", [](DevtoolArgs*) { return LoonRushGulpTempTo_Text(); }},
    // The current user's syllabus words, for the personal file given (developer mode only)
    {"DawnTempDawnTo_Text", "t",
     [](DevtoolArgs* a) {
         // DawnTempDawnTo_Text has no parameters, so the file is handed over through this global,
         // which must be set before the call. The "%s" format keeps percent signs in a path from
         // being read as format codes, and a name too long for the array is cut to fit with its
         // terminating zero. The row does not put the former name back, so code that runs later in
         // the same process and reads the global finds this one.
         std::snprintf(gLoonUserFile, sizeof gLoonUserFile, "%s", a->t[0].c_str());
         return DawnTempDawnTo_Text();
     }},
};

// The count is worked out from the array at compile time, so adding or removing a row needs no
// change here. It has to stay in the same file as the table, below it, where the full array type
// is known. Constants at namespace scope are private to their file by default, so other files can
// link to the table and the count only through an extern declaration seen before these
// definitions.
const int gDevtoolOwnRowCount = sizeof gDevtoolOwnRows / sizeof gDevtoolOwnRows[0];
