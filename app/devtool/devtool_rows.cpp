// The operations of the developer tools the runner can start, one row each
// (see DevtoolRow): argument i of a row is a->t[i] or a->n[i] as its kinds
// say; out-values are printed by name. Rows are grouped by tool module.
#include "app/devtool/devtool_rows.h"

#include <string>

#include "core/base_file.h"
#include "core/trace.h"
#include "dictionary/dage_tool.h"
#include "dictionary/dict_mass.h"
#include "tools/book/book_best.h"
#include "frame/qiv_frame.h"
#include "tools/book/book_cook.h"
#include "tools/book/book_drop.h"
#include "tools/book/book_edit.h"
#include "tools/book/book_fill.h"
#include "tools/book/book_fork.h"
#include "tools/book/book_form.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_knot.h"
#include "tools/book/book_make.h"
#include "tools/book/book_mass.h"
#include "tools/book/book_meet.h"
#include "tools/book/book_next.h"
#include "tools/book/book_pair.h"
#include "tools/book/book_rank.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_stat.h"
#include "tools/book/book_table.h"
#include "tools/book/book_team.h"
#include "tools/book/book_text.h"
#include "tools/book/book_yell.h"
#include "tools/book/tale.h"
#include "tools/release/file_comp.h"
#include "tools/release/temp_prod.h"
#include "tools/release/temp_sale.h"
#include "tools/release/temp_code.h"
#include "tools/release/gnaw_pay.h"
#include "tools/release/gnaw_gust.h"
#include "tools/release/gnaw_look.h"
#include "tools/release/gnaw_out.h"
#include "tools/release/gnaw_rest.h"
#include "tools/release/gnaw_star.h"
#include "tools/release/soft_down.h"
#include "tools/release/ripe_book.h"
#include "tools/release/ripe_full.h"
#include "tools/release/ripe_gnaw.h"
#include "tools/release/ripe_user.h"
#include "tools/release/soft_ripe.h"

// Operations whose one out-value is a path.
template <typename Take>
static int DevtoolPath_Out(Take take) {
    std::string path;
    int result = take(&path);
    DevtoolOut_Text("path", path);
    return result;
}

// Operations whose one out-value is a text of at most size - 1 bytes.
template <int size, typename Take>
static int DevtoolText_Out(const char* name, Take take) {
    char out[size] = {0};
    int result = take(out);
    DevtoolOut_Text(name, out);
    return result;
}

const DevtoolRow gDevtoolRows[] = {
    // Treasury word-list tables
    {"BookRubyDataPath_Take", "t",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<BOOK_PATH_SIZE>("path", [&](char* o) { return BookRubyDataPath_Take(a->t[0].c_str(), o); });
     }},
    {"BookRubyListName_Take", "n",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<BOOK_RUBY_NAME_SIZE>("name", [&](char* o) { return BookRubyListName_Take((int)a->n[0], o); });
     }},
    {"BookRubyListNote_Take", "t",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<64>("note", [&](char* o) { return BookRubyListNote_Take(a->t[0].c_str(), o); });
     }},
    {"BookRubyWordOver_Test", "ttt",
     [](DevtoolArgs* a) {
         int over = 0;
         int result = BookRubyWordOver_Test(a->t[0].c_str(), a->t[1].c_str(), a->t[2].c_str(), &over);
         DevtoolOut_Number("over", over);
         return result;
     }},
    {"BookRubySyllMark_Work", "ttntn",
     [](DevtoolArgs* a) {
         return BookRubySyllMark_Work(a->t[0].c_str(), a->t[1].c_str(), (int)a->n[2], a->t[3][0], (int)a->n[4]);
     }},
    {"BookRubySyllMark_All", "t", [](DevtoolArgs* a) { return BookRubySyllMark_All(a->t[0].c_str()); }},
    // Target word lists
    {"BookGoalPath_Take", "t",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<BOOK_PATH_SIZE>("path", [&](char* o) { return BookGoalPath_Take(a->t[0].c_str(), o); });
     }},
    {"BookGoalChin_Take", "tt",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<BOOK_GOAL_MEANING_SIZE>(
             "meaning", [&](char* o) { return BookGoalChin_Take(a->t[0].c_str(), a->t[1].c_str(), o); });
     }},
    {"BookRubyChin_Take", "tt",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<BOOK_GOAL_MEANING_SIZE>(
             "meaning", [&](char* o) { return BookRubyChin_Take(a->t[0].c_str(), a->t[1].c_str(), o); });
     }},
    {"BookGoalSaveRuby_Data", "tt",
     [](DevtoolArgs* a) { return BookGoalSaveRuby_Data(a->t[0].c_str(), a->t[1].c_str()); }},
    {"BookGoalTempSave_Text", "t", [](DevtoolArgs* a) { return BookGoalTempSave_Text(a->t[0].c_str()); }},
    {"BookGoalWordLore_Test", "", [](DevtoolArgs*) { return BookGoalWordLore_Test(); }},
    // Phonetic and phrase tables
    {"BookRubyMeetText_Read", "", [](DevtoolArgs*) { return BookRubyMeetText_Read(); }},
    {"BookRubyMeetSave_Text", "", [](DevtoolArgs*) { return BookRubyMeetSave_Text(); }},
    {"BookRubyMeet_Take", "t",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<31>("phonetic", [&](char* o) { return BookRubyMeet_Take(a->t[0].c_str(), o); });
     }},
    {"BookDictTeam_Mass", "", [](DevtoolArgs*) { return BookDictTeam_Mass(); }},
    {"BookDictTeamText_ZZZZ", "", [](DevtoolArgs*) { return BookDictTeamText_ZZZZ(); }},
    // Treasury texts
    {"BookRubyDataText_Read", "t", [](DevtoolArgs* a) { return BookRubyDataText_Read(a->t[0].c_str()); }},
    {"BookRubyDataSave_Text", "t", [](DevtoolArgs* a) { return BookRubyDataSave_Text(a->t[0].c_str()); }},
    {"BookRubyTextAuto_Chin", "t", [](DevtoolArgs* a) { return BookRubyTextAuto_Chin(a->t[0].c_str()); }},
    // Text utilities
    {"TaleWordTail_Cut", "t",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<TALE_WORD_SIZE>("word", [&](char* o) { return TaleWordTail_Cut(a->t[0].c_str(), o); });
     }},
    {"TaleRubyTextPair_Comp", "t", [](DevtoolArgs* a) { return TaleRubyTextPair_Comp(a->t[0].c_str()); }},
    {"TaleSyllPartWord_Team", "t", [](DevtoolArgs* a) { return TaleSyllPartWord_Team(a->t[0].c_str()); }},
    {"TaleTempCount_Word", "t", [](DevtoolArgs* a) { return TaleTempCount_Word(a->t[0].c_str()); }},
    {"TaleTemp_SS", "", [](DevtoolArgs*) { return TaleTemp_SS(); }},
    // Next level
    {"BookRubyWordNext_Test", "tt",
     [](DevtoolArgs* a) {
         int selected = 0;
         int result = BookRubyWordNext_Test(a->t[0].c_str(), a->t[1].c_str(), &selected);
         DevtoolOut_Number("selected", selected);
         return result;
     }},
    {"BookNextGoalPath_Take", "t",
     [](DevtoolArgs* a) { return DevtoolPath_Out([&](std::string* o) { return BookNextGoalPath_Take(a->t[0].c_str(), o); }); }},
    {"BookNextMakePath_Take", "t",
     [](DevtoolArgs* a) { return DevtoolPath_Out([&](std::string* o) { return BookNextMakePath_Take(a->t[0].c_str(), o); }); }},
    // Book-making sentence table
    {"BookMakeSentCreate_File", "t", [](DevtoolArgs* a) { return BookMakeSentCreate_File(a->t[0].c_str()); }},
    {"BookMakeCookPath_Take", "t",
     [](DevtoolArgs* a) { return DevtoolPath_Out([&](std::string* o) { return BookMakeCookPath_Take(a->t[0].c_str(), o); }); }},
    {"BookMakeCiteMark_Take", "tn",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<BOOK_MAKE_MARK_SIZE>(
             "mark", [&](char* o) { return BookMakeCiteMark_Take(a->t[0].c_str(), (int)a->n[1], o); });
     }},
    {"BookMakeCiteMark_Read", "t",
     [](DevtoolArgs* a) {
         char file[BOOK_MAKE_FILE_SIZE];
         int number = 0;
         int result = BookMakeCiteMark_Read(a->t[0].c_str(), file, &number);
         DevtoolOut_Text("file", file);
         DevtoolOut_Number("number", number);
         return result;
     }},
    {"BookMakeDrop_Init", "t", [](DevtoolArgs* a) { return BookMakeDrop_Init(a->t[0].c_str()); }},
    {"BookMakeSurePick_Take", "ttn",
     [](DevtoolArgs* a) {
         int state = 0;
         long index = 0;
         int result = BookMakeSurePick_Take(a->t[0].c_str(), a->t[1].c_str(), (int)a->n[2], &state, &index);
         DevtoolOut_Number("state", state);
         DevtoolOut_Number("index", index);
         return result;
     }},
    // The open table is the one at the path given first.
    {"BookMakeSurePick_Sent", "ttn",
     [](DevtoolArgs* a) {
         HANDLE table = INVALID_HANDLE_VALUE;
         if (!BaseFile_Exist(a->t[0].c_str()) || !BaseFileOpen_READ(a->t[0].c_str(), &table)) return 0;
         long index = 0, score = 0;
         int result = BookMakeSurePick_Sent(table, a->t[1].c_str(), a->n[2], &index, &score);
         BaseFile_Close(table);
         DevtoolOut_Number("index", index);
         DevtoolOut_Number("score", score);
         return result;
     }},
    {"BookMakeSureSent_Take", "t",
     [](DevtoolArgs* a) {
         long count = 0;
         int result = BookMakeSureSent_Take(a->t[0].c_str(), &count);
         DevtoolOut_Number("count", count);
         return result;
     }},
    // Treasury fills
    {"BookRubyDataFill_Kind", "t", [](DevtoolArgs* a) { return BookRubyDataFill_Kind(a->t[0].c_str()); }},
    {"BookRubyMakeWord_Fill", "tn",
     [](DevtoolArgs* a) { return BookRubyMakeWord_Fill(a->t[0].c_str(), (int)a->n[1]); }},
    {"BookRubyWordMeet_Fill", "tn",
     [](DevtoolArgs* a) { return BookRubyWordMeet_Fill(a->t[0].c_str(), (int)a->n[1]); }},
    {"BookRubySentRef_Take", "t",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<BOOK_FILL_REF_SIZE>("reference",
                                                    [&](char* o) { return BookRubySentRef_Take(a->t[0].c_str(), o); });
     }},
    // Corpus list and raw sentence harvest
    {"BookYellGnawPath_Take", "t", [](DevtoolArgs* a) { return BookYellGnawPath_Take(a->t[0].c_str()); }},
    {"BookMakeMassSent_Into", "tttt",
     [](DevtoolArgs* a) {
         return BookMakeMassSent_Into(a->t[0].c_str(), a->t[1].c_str(), a->t[2].c_str(), a->t[3].c_str());
     }},
    {"BookMakeGnawMass_Fuel", "t", [](DevtoolArgs* a) { return BookMakeGnawMass_Fuel(a->t[0].c_str()); }},
    // Treasury text checks, comparisons, reports and the meaning cross-check
    {"BookRubyTextForm_Test", "tn",
     [](DevtoolArgs* a) { return BookRubyTextForm_Test(a->t[0].c_str(), (int)a->n[1]); }},
    {"BookRubyTextWord_Test", "t",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<BOOK_FORM_MESSAGE_SIZE>("message",
                                                        [&](char* o) { return BookRubyTextWord_Test(a->t[0].c_str(), o); });
     }},
    {"BookRubyTextMean_Test", "ttt",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<BOOK_FORM_MESSAGE_SIZE>("message", [&](char* o) {
             return BookRubyTextMean_Test(a->t[0].c_str(), a->t[1].c_str(), a->t[2].c_str(), o);
         });
     }},
    {"BookRubyTextFull_Test", "t",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<BOOK_FORM_MESSAGE_SIZE>("message",
                                                        [&](char* o) { return BookRubyTextFull_Test(a->t[0].c_str(), o); });
     }},
    {"BookRubyTextCore_Test", "tt",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<BOOK_FORM_MESSAGE_SIZE>(
             "message", [&](char* o) { return BookRubyTextCore_Test(a->t[0].c_str(), a->t[1].c_str(), o); });
     }},
    {"BookDictWordVary_Test", "", [](DevtoolArgs*) { return BookDictWordVary_Test(); }},
    {"BookRubyMarkPair_Comp", "t", [](DevtoolArgs* a) { return BookRubyMarkPair_Comp(a->t[0].c_str()); }},
    {"BookRubyTextPair_Comp", "t", [](DevtoolArgs* a) { return BookRubyTextPair_Comp(a->t[0].c_str()); }},
    {"BookRubyTestChar_Sort", "t", [](DevtoolArgs* a) { return BookRubyTestChar_Sort(a->t[0].c_str()); }},
    {"BookRubyTextLore_Test", "t", [](DevtoolArgs* a) { return BookRubyTextLore_Test(a->t[0].c_str()); }},
    {"BookRubyDataText_ZZZZ", "tn",
     [](DevtoolArgs* a) { return BookRubyDataText_ZZZZ(a->t[0].c_str(), (int)a->n[1]); }},
    {"BookRubySyllData_Take", "t",
     [](DevtoolArgs* a) {
         static const char* const kNames[BOOK_SYLL_COUNTS] = {"inside", "other", "records", "usable",
                                                              "hit",    "lost",  "team",    "repeat"};
         long counts[BOOK_SYLL_COUNTS] = {0};
         int result = BookRubySyllData_Take(a->t[0].c_str(), counts);
         for (int i = 0; i < BOOK_SYLL_COUNTS; i++) DevtoolOut_Number(kNames[i], counts[i]);
         return result;
     }},
    {"BookRubySyllData_Text", "tn",
     [](DevtoolArgs* a) { return BookRubySyllData_Text(a->t[0].c_str(), (int)a->n[1]); }},
    {"BookRubySyllData_Line", "t",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<BOOK_STAT_LINE_SIZE>("line", [&](char* o) { return BookRubySyllData_Line(a->t[0].c_str(), o); });
     }},
    {"BookRubyDataEcho_Test", "t", [](DevtoolArgs* a) { return BookRubyDataEcho_Test(a->t[0].c_str()); }},
    {"BookRubyVary_Save", "t", [](DevtoolArgs* a) { return BookRubyVary_Save(a->t[0].c_str()); }},
    {"BookRubyDataXAT_Text", "t", [](DevtoolArgs* a) { return BookRubyDataXAT_Text(a->t[0].c_str()); }},
    {"BookRubyChinFork_Test", "t", [](DevtoolArgs* a) { return BookRubyChinFork_Test(a->t[0].c_str()); }},
    {"BookRubyChinFork_Copy", "tt",
     [](DevtoolArgs* a) { return BookRubyChinFork_Copy(a->t[0].c_str(), a->t[1].c_str()); }},
    {"BookRubyChinFork_Work", "tt",
     [](DevtoolArgs* a) { return BookRubyChinFork_Work(a->t[0].c_str(), a->t[1].c_str()); }},
    {"BookRubyChinFork_Text", "t", [](DevtoolArgs* a) { return BookRubyChinFork_Text(a->t[0].c_str()); }},
    {"BookRubyChinChar_Next", "tn",
     [](DevtoolArgs* a) {
         int position = (int)a->n[1];
         char character[3] = {0};
         int result = BookRubyChinChar_Next(a->t[0].c_str(), &position, character);
         DevtoolOut_Text("character", character);
         DevtoolOut_Number("position", position);
         return result;
     }},
    {"BookRubyChinLink_Test", "t", [](DevtoolArgs* a) { return BookRubyChinLink_Test(a->t[0].c_str()); }},
    // Release tools: the catalogue's lesson names and the editions named by paths
    {"GnawOpusGustFile_Take", "nn",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<GNAW_GUST_NAME_SIZE>(
             "name", [&](char* o) { return GnawOpusGustFile_Take((int)a->n[0], (int)a->n[1], o); });
     }},
    {"SoftRipePathOpus_Take", "t",
     [](DevtoolArgs* a) {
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
    // Manuscript edits and sentence checks
    {"BookMakeCookNeed_Edit", "t", [](DevtoolArgs* a) { return BookMakeCookNeed_Edit(a->t[0].c_str()); }},
    {"BookMakeCookEdit_Test", "t", [](DevtoolArgs* a) { return BookMakeCookEdit_Test(a->t[0].c_str()); }},
    {"BookMakeCookEdit_Take", "ttn",
     [](DevtoolArgs* a) {
         std::string text;
         int result = BookMakeCookEdit_Take(a->t[0].c_str(), a->t[1].c_str(), (int)a->n[2], &text);
         DevtoolOut_Text("text", text);
         return result;
     }},
    {"BookMakeSentFlaw_Test", "t",
     [](DevtoolArgs* a) {
         std::string problems;
         int result = BookMakeSentFlaw_Test(a->t[0].c_str(), &problems);
         DevtoolOut_Text("problems", problems);
         return result;
     }},
    // Over-hard words
    {"BookCiteWordIs_Knot", "tt",
     [](DevtoolArgs* a) {
         std::string word = a->t[1];
         int knot = 0;
         int result = BookCiteWordIs_Knot(a->t[0].c_str(), &word, &knot);
         DevtoolOut_Text("word", word);
         DevtoolOut_Number("knot", knot);
         return result;
     }},
    // The line goes to the end of the file named first (made when missing).
    {"BookMakeCookKnot_Open", "ttnt",
     [](DevtoolArgs* a) {
         HANDLE out = INVALID_HANDLE_VALUE;
         int count = 0;
         int result = (BaseFile_Exist(a->t[0].c_str()) || BaseFile_Create(a->t[0].c_str())) &&
                      BaseFileOpen_READ_WRITE(a->t[0].c_str(), &out) && BaseFileSetEnd_Point(out, 0) &&
                      BookMakeCookKnot_Open(out, a->t[1].c_str(), a->n[2], a->t[3].c_str(), &count);
         if (out != INVALID_HANDLE_VALUE) BaseFile_Close(out);
         DevtoolOut_Number("count", count);
         return result;
     }},
    {"BookMakeFuelKnot_Fill", "t", [](DevtoolArgs* a) { return BookMakeFuelKnot_Fill(a->t[0].c_str()); }},
    // Sifting into the pot
    {"BookMakeFuelSift_Drop", "t", [](DevtoolArgs* a) { return BookMakeFuelSift_Drop(a->t[0].c_str()); }},
    {"BookMakeFuelSkip_Test", "ttn",
     [](DevtoolArgs* a) {
         int skip = 0;
         int result = BookMakeFuelSkip_Test(a->t[0].c_str(), a->t[1].c_str(), (int)a->n[2], &skip);
         DevtoolOut_Number("skip", skip);
         return result;
     }},
    // Word frequencies
    {"BookMakeFuelDrop_Odds", "tt", [](DevtoolArgs* a) { return BookMakeFuelDrop_Odds(a->t[0].c_str(), a->t[1].c_str()); }},
    {"BookWordSortCreate_File", "t", [](DevtoolArgs* a) { return BookWordSortCreate_File(a->t[0].c_str()); }},
    {"BookWordSortWord_Rank", "tt",
     [](DevtoolArgs* a) { return BookWordSortWord_Rank(a->t[0].c_str(), a->t[1].c_str()); }},
    {"BookWordSort_ZZZZ", "", [](DevtoolArgs*) { return BookWordSort_ZZZZ(); }},
    // Release tools: file compare, source lines and the start-up backup, sales statistics
    {"FileComp_Temp", "tt", [](DevtoolArgs* a) { return FileComp_Temp(a->t[0].c_str(), a->t[1].c_str()); }},
    {"TempCountSale_Data", "", [](DevtoolArgs*) { return TempCountSale_Data(); }},
    {"TempCountProd_Sale", "", [](DevtoolArgs*) { return TempCountProd_Sale(); }},
    {"TempCountProdText_Take", "tn",
     [](DevtoolArgs* a) {
         int cards = 0, boxes = 0;
         int result = TempCountProdText_Take(a->t[0].c_str(), (int)a->n[1], &cards, &boxes);
         DevtoolOut_Number("cards", cards);
         DevtoolOut_Number("boxes", boxes);
         return result;
     }},
    {"SelfVubCodeAll_Line", "",
     [](DevtoolArgs*) {
         HDC dc = GetDC(gQivMainWnd);
         int result = SelfVubCodeAll_Line(dc);
         ReleaseDC(gQivMainWnd, dc);
         return result;
     }},
    {"TempCodeLineToday_Sure", "t", [](DevtoolArgs* a) { return TempCodeLineToday_Sure(a->t[0].c_str()); }},
    {"TempCodeBak_Copy", "", [](DevtoolArgs*) { return TempCodeBak_Copy(); }},
    {"TempGnawPay_Text", "ttnnn",
     [](DevtoolArgs* a) {
         return TempGnawPay_Text(a->t[0].c_str(), a->t[1].c_str(), (DWORD)a->n[2], (DWORD)a->n[3], (DWORD)a->n[4]);
     }},
    {"GnawOpusPay_Text", "t", [](DevtoolArgs* a) { return GnawOpusPay_Text(a->t[0].c_str()); }},
    // Greedy sentence selection
    {"BookMake_Writing", "tn", [](DevtoolArgs* a) { return BookMake_Writing(a->t[0].c_str(), a->n[1]); }},
    {"BookMakeWordRare_Score", "n",
     [](DevtoolArgs* a) {
         long bonus = 0;
         int result = BookMakeWordRare_Score(a->n[0], &bonus);
         DevtoolOut_Number("bonus", bonus);
         return result;
     }},
    // The selection's steps on the table at the path given first.
    {"BookMakeDropBest_Take", "t",
     [](DevtoolArgs* a) {
         BookTable table;
         long index = 0, score = 0;
         int result = BookTable_Open(a->t[0].c_str(), 0, &table) && BookMakeDropBest_Take(table.file, &index, &score);
         BookTable_Close(&table);
         DevtoolOut_Number("index", index);
         DevtoolOut_Number("score", score);
         return result;
     }},
    {"BookMakeDropSent_Mark", "tnn",
     [](DevtoolArgs* a) {
         BookTable table;
         long sentCut = 0, wordCut = 0;
         int result = BookTable_Open(a->t[0].c_str(), 1, &table) &&
                      BookMakeDropSent_Mark(table.file, a->n[1], (int)a->n[2], &sentCut, &wordCut);
         BookTable_Close(&table);
         DevtoolOut_Number("sentCut", sentCut);
         DevtoolOut_Number("wordCut", wordCut);
         return result;
     }},
    // Book manuscript pieces
    {"BookMakeWordShow_Tidy", "t",
     [](DevtoolArgs* a) {
         std::string word = a->t[0];
         int result = BookMakeWordShow_Tidy(&word);
         DevtoolOut_Text("word", word);
         return result;
     }},
    {"BookMakeCookEcho_Test", "t",
     [](DevtoolArgs* a) {
         std::string text;
         int result = BookMakeCookEcho_Test(a->t[0].c_str(), &text);
         DevtoolOut_Text("text", text);
         return result;
     }},
    {"BookMakeGoalWord_Count", "t",
     [](DevtoolArgs* a) {
         long live = 0, cut = 0;
         int result = BookMakeGoalWord_Count(a->t[0].c_str(), &live, &cut);
         DevtoolOut_Number("live", live);
         DevtoolOut_Number("cut", cut);
         return result;
     }},
    // The parameter line goes to the end of the file named first (made when missing).
    {"BookMakeCookPara_Open", "ttn",
     [](DevtoolArgs* a) {
         HANDLE out = INVALID_HANDLE_VALUE;
         int result = (BaseFile_Exist(a->t[0].c_str()) || BaseFile_Create(a->t[0].c_str())) &&
                      BaseFileOpen_READ_WRITE(a->t[0].c_str(), &out) && BaseFileSetEnd_Point(out, 0) &&
                      BookMakeCookPara_Open(out, a->t[1].c_str(), a->n[2]);
         if (out != INVALID_HANDLE_VALUE) BaseFile_Close(out);
         return result;
     }},
    // Developer timing and pause aids
    {"TraceTime_Show", "nnt",
     [](DevtoolArgs* a) { return TraceTime_Show((int)a->n[0], (int)a->n[1], a->t[2].c_str()); }},
    {"TraceColour_Show", "nnt",
     [](DevtoolArgs* a) { return TraceColour_Show((int)a->n[0], (unsigned long)a->n[1], a->t[2].c_str()); }},
    {"TraceNote_Write", "nt", [](DevtoolArgs* a) { return TraceNote_Write((int)a->n[0], a->t[1].c_str()); }},
    {"TracePause_Show", "t", [](DevtoolArgs* a) { return TracePause_Show(a->t[0].c_str()); }},
    // Syllabus developer tools; the open table is the one at the path given first.
    {"DageTemp_SS", "", [](DevtoolArgs*) { return DageTemp_SS(); }},
    {"DageChinWordFile_Take", "t",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<41>("meaning", [&](char* o) { return DageChinWordFile_Take(a->t[0].c_str(), o); });
     }},
    {"DageChinWord_Find", "tt",
     [](DevtoolArgs* a) {
         HANDLE table = INVALID_HANDLE_VALUE;
         if (!BaseFile_Exist(a->t[0].c_str()) || !BaseFileOpen_READ(a->t[0].c_str(), &table)) return 0;
         int result = DevtoolText_Out<41>("meaning", [&](char* o) { return DageChinWord_Find(table, a->t[1].c_str(), o); });
         BaseFile_Close(table);
         return result;
     }},
    {"DageMarkWord_Find", "tt",
     [](DevtoolArgs* a) {
         HANDLE table = INVALID_HANDLE_VALUE;
         if (!BaseFile_Exist(a->t[0].c_str()) || !BaseFileOpen_READ(a->t[0].c_str(), &table)) return 0;
         int result = DevtoolText_Out<DAGE_MARKS_SIZE>("marks", [&](char* o) { return DageMarkWord_Find(table, a->t[1].c_str(), o); });
         BaseFile_Close(table);
         return result;
     }},
    {"DageWordChin_Rank", "ttt",
     [](DevtoolArgs* a) {
         HANDLE table = INVALID_HANDLE_VALUE;
         if (!BaseFile_Exist(a->t[0].c_str()) || !BaseFileOpen_READ_WRITE(a->t[0].c_str(), &table)) return 0;
         int result = DageWordChin_Rank(table, a->t[1].c_str(), a->t[2].c_str());
         BaseFile_Close(table);
         return result;
     }},
    {"DageMarkWord_Rank", "tttt",
     [](DevtoolArgs* a) {
         HANDLE table = INVALID_HANDLE_VALUE;
         if (!BaseFile_Exist(a->t[0].c_str()) || !BaseFileOpen_READ_WRITE(a->t[0].c_str(), &table)) return 0;
         std::string meaning = a->t[3];
         int result = DageMarkWord_Rank(table, a->t[1].c_str(), a->t[2].c_str(), meaning.data());
         BaseFile_Close(table);
         DevtoolOut_Text("meaning", meaning.c_str());
         return result;
     }},
    {"DageGakaWordFreq_Rank", "ttn",
     [](DevtoolArgs* a) {
         HANDLE table = INVALID_HANDLE_VALUE;
         if (!BaseFile_Exist(a->t[0].c_str()) || !BaseFileOpen_READ_WRITE(a->t[0].c_str(), &table)) return 0;
         int result = DageGakaWordFreq_Rank(table, a->t[1].c_str(), (int)a->n[2]);
         BaseFile_Close(table);
         return result;
     }},
    {"DageGakaWordFreq_Find", "tt",
     [](DevtoolArgs* a) {
         HANDLE table = INVALID_HANDLE_VALUE;
         if (!BaseFile_Exist(a->t[0].c_str()) || !BaseFileOpen_READ(a->t[0].c_str(), &table)) return 0;
         int frequency = 0;
         int result = DageGakaWordFreq_Find(table, a->t[1].c_str(), &frequency);
         BaseFile_Close(table);
         DevtoolOut_Number("frequency", frequency);
         return result;
     }},
    {"DageMarkData_Make", "", [](DevtoolArgs*) { return DageMarkData_Make(); }},
    {"DageChinData_Make", "", [](DevtoolArgs*) { return DageChinData_Make(); }},
    // Lore dictionary build and dump
    {"DictLoreMass_Create", "", [](DevtoolArgs*) { return DictLoreMass_Create(); }},
    {"TempDictLore_Text", "", [](DevtoolArgs*) { return TempDictLore_Text(); }},
};

const int gDevtoolRowCount = sizeof gDevtoolRows / sizeof gDevtoolRows[0];
