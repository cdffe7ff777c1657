// The runner's operations of the release tools (tools/release/), one row each (see DevtoolRow),
// grouped by tool module.
#include "app/devtool/devtool_rows.h"

#include <cstdio>
#include <string>

#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "library/gnaw_sing.h"
#include "frame/host_face.h"
#include "frame/host_home.h"
#include "frame/host_start.h"
#include "frame/qiv_frame.h"
#include "tools/release/file_comp.h"
#include "tools/release/gnaw_dump.h"
#include "tools/release/gnaw_gust.h"
#include "tools/release/gnaw_head.h"
#include "tools/release/gnaw_look.h"
#include "tools/release/gnaw_mass.h"
#include "tools/release/gnaw_out.h"
#include "tools/release/gnaw_pay.h"
#include "tools/release/gnaw_rest.h"
#include "tools/release/gnaw_star.h"
#include "tools/release/gnaw_temp.h"
#include "tools/release/ripe_book.h"
#include "tools/release/ripe_full.h"
#include "tools/release/ripe_gnaw.h"
#include "tools/release/ripe_unit.h"
#include "tools/release/ripe_user.h"
#include "tools/release/soft_down.h"
#include "tools/release/soft_ripe.h"
#include "tools/release/temp_mine.h"
#include "tools/release/temp_code.h"
#include "tools/release/temp_prod.h"
#include "tools/release/temp_sale.h"

// The course information text stops at a library whose stamp cannot be
// read, which only a developer build's trace names: outside developer mode
// the runner names each such library of the edition's Sentence folder.
static void DevtoolMassUnstamped_Say(const char* folder) {
    // The folder and the found name each get a buffer of SOFT_RIPE_PATH_SIZE. The full path is
    // joined in a std::string below, so two long parts together cannot overrun either buffer.
    char sent[SOFT_RIPE_PATH_SIZE], name[SOFT_RIPE_PATH_SIZE];
    // Developer mode ends the work before any search is opened, and so does a folder for which
    // SoftRipeSentDir_Take returns 0. Both leave silently, with no handle to close yet.
    if (DogsDevMode_Test() || !SoftRipeSentDir_Take(folder, sent)) return;
    // This start value marks "no search open": both the loop's entry and the close at the end test
    // for it.
    HANDLE search = INVALID_HANDLE_VALUE;
    BaseFindFirst_File((std::string(sent) + "\\*.vub").c_str(), &search, name);
    // The first search call has already put a name into the buffer, so the body runs once before
    // BaseFindNext_File is asked for another. With two matches the body runs for the first, the
    // search moves on, the body runs for the second, and a zero result then ends the loop.
    for (int more = search != INVALID_HANDLE_VALUE; more; more = BaseFindNext_File(search, name)) {
        const std::string path = std::string(sent) + "\\" + name;
        // The reader needs somewhere to put the number, but only its return value matters here;
        // the number itself is never used.
        int volume = -1;
        // An empty name is passed over, since its path would be the folder itself. A library that
        // cannot be read does not end the loop, so one run names all such libraries that the
        // search returns.
        if (name[0] != 0 && !GnawSingOpus_Read(path.c_str(), &volume)) DevtoolErr_Text("读不出句库的辑数：" + path);
    }
    if (search != INVALID_HANDLE_VALUE) BaseFind_Close(search);
}

// Each row holds a name, its argument letters and a lambda without captures. A letter's position
// is also its index, whatever its type: "ttn" is read as t[0], t[1] and n[2], not n[0], while "nt"
// is read as n[0] and t[1]. Reordering the letters therefore means renumbering the indexes in the
// lambda.
const DevtoolRow gDevtoolReleaseRows[] = {
    // Release tools: the catalogue's lesson names and the editions named by paths
    {"GnawOpusGustFile_Take", "nn",
     [](DevtoolArgs* a) {
         // The inner lambda reduces the call to a single char* parameter, the output buffer, and
         // takes the other arguments from the captured a. The template argument carries the buffer
         // size, so it has to be the constant that belongs to the called function.
         return DevtoolText_Out<GNAW_GUST_NAME_SIZE>(
             "name", [&](char* o) { return GnawOpusGustFile_Take((int)a->n[0], (int)a->n[1], o); });
     }},
    {"SoftRipePathOpus_Take", "t",
     [](DevtoolArgs* a) {
         // It starts at 0 because the number is printed whatever the result: a call that fails
         // without storing anything still prints a defined value.
         int volume = 0;
         int result = SoftRipePathOpus_Take(a->t[0].c_str(), &volume);
         DevtoolOut_Number("volume", volume);
         return result;
     }},
    {"SoftRipeTastPath_Take", "t",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<SOFT_RIPE_PATH_SIZE>("trial",
                                                     [&](char* o) { return SoftRipeTastPath_Take(a->t[0].c_str(), o); });
     }},
    {"GnawTempNoneWord_Read", "t", [](DevtoolArgs* a) { return GnawTempNoneWord_Read(a->t[0].c_str()); }},
    {"GnawWordWaveCopy_Test", "t",
     [](DevtoolArgs* a) {
         // Both outputs are preset, as they are printed even when the test returns 0. The zeroed
         // array reads as an empty string if no message is written.
         int flag = 0;
         char message[GNAW_LOOK_MESSAGE_SIZE] = {0};
         int result = GnawWordWaveCopy_Test(a->t[0].c_str(), &flag, message);
         DevtoolOut_Number("flag", flag);
         DevtoolOut_Text("message", message);
         return result;
     }},
    {"GnawWordTyro_Read", "t",
     [](DevtoolArgs* a) {
         long count = 0;
         int result = GnawWordTyro_Read(a->t[0].c_str(), &count);
         DevtoolOut_Number("count", count);
         return result;
     }},
    {"GnawTempCiteTearTo_Text", "t", [](DevtoolArgs* a) { return GnawTempCiteTearTo_Text(a->t[0].c_str()); }},
    {"GnawOpusAutoTear_Chin", "n", [](DevtoolArgs* a) { return GnawOpusAutoTear_Chin((int)a->n[0]); }},
    {"GnawOpusTearRest_Text", "n", [](DevtoolArgs* a) { return GnawOpusTearRest_Text((int)a->n[0]); }},
    {"GnawTearRest_Sort", "t", [](DevtoolArgs* a) { return GnawTearRest_Sort(a->t[0].c_str()); }},
    {"GnawTearRestJoin_Text", "", [](DevtoolArgs*) { return GnawTearRestJoin_Text(); }},
    {"GnawStarSize_Take", "n",
     [](DevtoolArgs* a) {
         // The number is passed without the (int) cast used in other rows, so the function's own
         // parameter type decides the conversion.
         return DevtoolText_Out<GNAW_STAR_SIZE>("label", [&](char* o) { return GnawStarSize_Take(a->n[0], o); });
     }},
    {"GnawStarSpeed_Take", "n",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<GNAW_STAR_SIZE>("label", [&](char* o) { return GnawStarSpeed_Take(a->n[0], o); });
     }},
    {"SoftRipeDownPath_Take", "n",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<SOFT_RIPE_PATH_SIZE>("folder",
                                                     [&](char* o) { return SoftRipeDownPath_Take((int)a->n[0], o); });
     }},
    {"GnawOpusList_Text", "", [](DevtoolArgs*) { return GnawOpusList_Text(); }},
    {"GnawOpusSentOutputTo_Text", "t", [](DevtoolArgs* a) { return GnawOpusSentOutputTo_Text(a->t[0].c_str()); }},
    {"GnawSentOutputTo_Text", "ttt",
     [](DevtoolArgs* a) {
         return GnawSentOutputTo_Text(a->t[0].c_str(), a->t[1].c_str(), a->t[2].c_str());
     }},
    // Release checks: library files, configuration and demo file, library list, completeness
    {"SoftRipeBookCurr_Test", "ttn",
     [](DevtoolArgs* a) {
         // The output pointer stands between the texts and the number in the call, so the third
         // letter, n[2], becomes the fourth argument. The result is kept in a variable so that the
         // count can be printed before returning.
         unsigned int count = 0;
         int result = SoftRipeBookCurr_Test(a->t[0].c_str(), a->t[1].c_str(), &count, (int)a->n[2]);
         DevtoolOut_Number("count", count);
         return result;
     }},
    {"SoftRipeGnawFile_Test", "ttn",
     [](DevtoolArgs* a) {
         unsigned int count = 0;
         int result = SoftRipeGnawFile_Test(a->t[0].c_str(), a->t[1].c_str(), &count, (int)a->n[2]);
         DevtoolOut_Number("count", count);
         return result;
     }},
    {"SoftRipeAllGnaw_Test", "", [](DevtoolArgs*) { return SoftRipeAllGnaw_Test(); }},
    {"SoftRipeFileFull_Test", "ttn",
     [](DevtoolArgs* a) {
         unsigned int count = 0;
         int result = SoftRipeFileFull_Test(a->t[0].c_str(), a->t[1].c_str(), &count, (int)a->n[2]);
         DevtoolOut_Number("count", count);
         return result;
     }},
    // Release tools: file compare, source lines and the start-up backup, sales statistics
    {"FileComp_Temp", "tt", [](DevtoolArgs* a) { return FileComp_Temp(a->t[0].c_str(), a->t[1].c_str()); }},
    {"TempCountSale_Data", "", [](DevtoolArgs*) { return TempCountSale_Data(); }},
    {"TempCountProd_Sale", "", [](DevtoolArgs*) { return TempCountProd_Sale(); }},
    {"TempCountProdText_Take", "tn",
     [](DevtoolArgs* a) {
         // Two separate totals come back through pointers. Both start at 0 and are printed under
         // their own labels, whatever the result.
         int cards = 0, boxes = 0;
         int result = TempCountProdText_Take(a->t[0].c_str(), (int)a->n[1], &cards, &boxes);
         DevtoolOut_Number("cards", cards);
         DevtoolOut_Number("boxes", boxes);
         return result;
     }},
    {"SelfVubCodeAll_Line", "",
     [](DevtoolArgs*) {
         // The drawing context is borrowed from the main window and has to go back with the same
         // window handle. If gQivMainWnd is null, GetDC gives the context of the whole screen
         // instead.
         HDC dc = GetDC(gQivMainWnd);
         // The result is held so that the context can be released before the row returns;
         // returning the call directly would skip the release.
         int result = SelfVubCodeAll_Line(dc);
         ReleaseDC(gQivMainWnd, dc);
         return result;
     }},
    {"TempCodeLineToday_Sure", "t", [](DevtoolArgs* a) { return TempCodeLineToday_Sure(a->t[0].c_str()); }},
    {"TempCodeBak_Copy", "", [](DevtoolArgs*) { return TempCodeBak_Copy(); }},
    {"TempGnawPay_Text", "ttuuu",
     [](DevtoolArgs* a) {
         // The "u" arguments are kept in the n array too, at their positions 2 to 4, and are cast
         // to DWORD rather than int, so values above the int range keep their unsigned meaning.
         return TempGnawPay_Text(a->t[0].c_str(), a->t[1].c_str(), (DWORD)a->n[2], (DWORD)a->n[3], (DWORD)a->n[4]);
     }},
    {"GnawOpusPay_Text", "t", [](DevtoolArgs* a) { return GnawOpusPay_Text(a->t[0].c_str()); }},
    // Release tools: the test library's trimming, the file-date unifier
    {"GnawSentTemp_Delete", "", [](DevtoolArgs*) { return GnawSentTemp_Delete(); }},
    {"SoftRipeUnitFile_Date", "ttn",
     [](DevtoolArgs* a) {
         unsigned int count = 0;
         int result = SoftRipeUnitFile_Date(a->t[0].c_str(), a->t[1].c_str(), &count, (int)a->n[2]);
         DevtoolOut_Number("count", count);
         return result;
     }},
    // Release tools: library dumps and word-book conversions
    {"zzzGnawWordTo_DBF", "t", [](DevtoolArgs* a) { return zzzGnawWordTo_DBF(a->t[0].c_str()); }},
    {"zzzGnawSentTo_DBF", "t", [](DevtoolArgs* a) { return zzzGnawSentTo_DBF(a->t[0].c_str()); }},
    {"TempWordDBFto_GDS", "", [](DevtoolArgs*) { return TempWordDBFto_GDS(); }},
    {"TempMineWordTo_Text", "", [](DevtoolArgs*) { return TempMineWordTo_Text(); }},
    // Release tools: course information text, catalogue stamping and its report
    {"GnawOpusMassInfo_Make", "t",
     [](DevtoolArgs* a) {
         // The status is kept because the naming of unreadable libraries is only an addition to a
         // failure: it runs when ok is 0 and never changes what the row returns.
         int ok = GnawOpusMassInfo_Make(a->t[0].c_str());
         if (!ok) DevtoolMassUnstamped_Say(a->t[0].c_str());
         return ok;
     }},
    {"GnawMassWordTempTo_Text", "t", [](DevtoolArgs* a) { return GnawMassWordTempTo_Text(a->t[0].c_str()); }},
    {"GnawHeadInfo_Save", "nt",
     [](DevtoolArgs* a) {
         HDC dc = DevtoolMemory_DC();
         // The whole structure is replaced before the save is called: the bitmap, the left and top
         // position, and the drawing function. It is a global, so these values stay in place after
         // the row returns.
         gGnawHeadFace = {gHostSpriteBmp, HOST_BOOK_FACE_LEFT, HOST_BOOK_FACE_TOP, DrawCurrBookFace_Show};
         return GnawHeadInfo_Save(dc, (int)a->n[0], a->t[1].c_str());
     }},
    {"GnawHeadInfoSave_Tell", "ntn",
     [](DevtoolArgs* a) { return GnawHeadInfoSave_Tell((int)a->n[0], a->t[1].c_str(), (int)a->n[2]); }},
};

// Dividing the size of the array by the size of one row lets the count follow the table when rows
// are added or removed. It has to stand after the table's definition, where the compiler knows the
// array's length.
const int gDevtoolReleaseRowCount = sizeof gDevtoolReleaseRows / sizeof gDevtoolReleaseRows[0];
