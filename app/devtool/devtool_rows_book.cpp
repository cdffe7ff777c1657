// The runner's operations of the book-making tools (tools/book/), one row each (see DevtoolRow),
// grouped by tool module.
#include "app/devtool/devtool_rows.h"

#include <string>

#include "core/file/base_file.h"
#include "tools/book/book_best.h"
#include "tools/book/book_bone.h"
#include "tools/book/book_cook.h"
#include "tools/book/book_drop.h"
#include "tools/book/book_east.h"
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
#include "tools/book/book_next_open.h"
#include "tools/book/book_pair.h"
#include "tools/book/book_rank.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_stat.h"
#include "tools/book/book_sure.h"
#include "tools/book/book_table.h"
#include "tools/book/book_tear.h"
#include "tools/book/book_team.h"
#include "tools/book/book_text.h"
#include "tools/book/book_xat.h"
#include "tools/book/book_yell.h"
#include "tools/book/tale.h"
#include "tools/book/yell_dorv.h"

// Runs write on the file at path opened at its end (made when missing).
template <typename Write>
static int DevtoolBookEnd_Write(const std::string& path, Write write) {
    // Starting from the invalid handle lets the close below tell an opened file from one that was
    // never reached, for instance when the path can be neither found nor created.
    HANDLE out = INVALID_HANDLE_VALUE;
    // The order matters: the file must exist before it can be opened, and the pointer must stand
    // at the end before write runs, or the new text would overwrite the beginning. The first step
    // that fails skips the rest, write included. Because of the && chain the result is 0 or 1,
    // whatever non-zero number write returned.
    int result = (BaseFile_Exist(path.c_str()) || BaseFile_Create(path.c_str())) &&
                 BaseFileOpen_READ_WRITE(path.c_str(), &out) && BaseFileSetEnd_Point(out, 0) && write(out);
    // Closes after a failed write too. Nothing here takes back what write had already put into the
    // file.
    if (out != INVALID_HANDLE_VALUE) BaseFile_Close(out);
    return result;
}

// The index of an argument is its place in the kinds string, not its place among arguments of the
// same kind: for "ttn" the texts are t[0] and t[1] and the number is n[2]. DevtoolArgs_Read checks
// the count against that string before the adapter runs, so an adapter may read exactly the places
// its kinds name. When a row changes, change the string and the indexes together. The outer
// lambdas capture nothing, which is what lets them convert to the plain function pointer of
// DevtoolRow.
const DevtoolRow gDevtoolBookRows[] = {
    // Treasury word-list tables
    {"BookRubyDataPath_Take", "t",
     [](DevtoolArgs* a) {
         // The template argument is the whole buffer, end byte included, and must match what the
         // operation expects, since the operation is given no size. The buffer starts zeroed, so
         // an operation that fails before writing prints an empty path.
         return DevtoolText_Out<BOOK_PATH_SIZE>("path", [&](char* o) { return BookRubyDataPath_Take(a->t[0].c_str(), o); });
     }},
    {"BookRubyListName_Take", "n",
     [](DevtoolArgs* a) {
         // The cast to int loses nothing: DevtoolNumber_Read has already refused a number outside
         // the signed 32-bit range for kind 'n'.
         return DevtoolText_Out<BOOK_RUBY_NAME_SIZE>("name", [&](char* o) { return BookRubyListName_Take((int)a->n[0], o); });
     }},
    {"BookRubyListNote_Take", "t",
     [](DevtoolArgs* a) {
         // The size is a bare 64 here, not a named constant, so it has to be checked by hand when
         // the longest note of BookRubyListNote_Take changes.
         return DevtoolText_Out<64>("note", [&](char* o) { return BookRubyListNote_Take(a->t[0].c_str(), o); });
     }},
    {"BookRubyWordOver_Test", "ttt",
     [](DevtoolArgs* a) {
         // Starts at 0 because it is printed whatever the operation returns; an operation that
         // leaves early without setting it then still gives a defined line.
         int over = 0;
         int result = BookRubyWordOver_Test(a->t[0].c_str(), a->t[1].c_str(), a->t[2].c_str(), &over);
         // Out-values are printed before the return, so they stand ahead of the "result" line that
         // Devtool_Run writes last.
         DevtoolOut_Number("over", over);
         return result;
     }},
    {"BookRubySyllMark_Work", "ttntn",
     [](DevtoolArgs* a) {
         // The fourth argument reaches the operation as its first byte alone: "abc" passes 'a',
         // and an empty argument passes the zero byte that ends the string. A two-byte GBK
         // character would pass only its lead byte.
         return BookRubySyllMark_Work(a->t[0].c_str(), a->t[1].c_str(), (int)a->n[2], a->t[3][0], (int)a->n[4]);
     }},
    {"BookRubySyllMark_All", "t", [](DevtoolArgs* a) { return BookRubySyllMark_All(a->t[0].c_str()); }},
    // Target word lists
    {"BookGoalPath_Take", "t",
     [](DevtoolArgs* a) {
         // DevtoolHooks_Install hands this same function to HookLoreList_Set, so the row shows
         // directly what callers of that hook are given.
         return DevtoolText_Out<BOOK_PATH_SIZE>("path", [&](char* o) { return BookGoalPath_Take(a->t[0].c_str(), o); });
     }},
    {"BookGoalChin_Take", "tt",
     [](DevtoolArgs* a) {
         return DevtoolText_Out<BOOK_GOAL_MEANING_SIZE>(
             "meaning", [&](char* o) { return BookGoalChin_Take(a->t[0].c_str(), a->t[1].c_str(), o); });
     }},
    {"BookRubyChin_Take", "tt",
     [](DevtoolArgs* a) {
         // Takes the same arguments and buffer size as the BookGoalChin_Take row above, but calls
         // the function that the runner also installs through HookBookRubyChin_Set.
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
         // 31 bytes leave room for 30 bytes of phonetic text and the end byte.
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
         // The selection is an out-value of its own, apart from the result: the process's exit
         // code follows the result alone, so a script that needs the selection must read this
         // line.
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
         // The state is an int and the index a long because the operation takes pointers to those
         // types. Printing widens the int to the long that DevtoolOut_Number takes.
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
         // A table that is missing or cannot be opened leaves here, before any out-value is
         // printed. The output then has "result = 0" without index and score, which tells this
         // case from a search that ran and returned 0.
         if (!BaseFile_Exist(a->t[0].c_str()) || !BaseFileOpen_READ(a->t[0].c_str(), &table)) return 0;
         long index = 0, score = 0;
         // Works on an open handle, unlike BookMakeSurePick_Take above, which is given its texts
         // and does without one. The number goes on as a long, so it needs no cast.
         int result = BookMakeSurePick_Sent(table, a->t[1].c_str(), a->n[2], &index, &score);
         // The index and score are plain local numbers, so the table can be closed before they are
         // printed.
         BaseFile_Close(table);
         DevtoolOut_Number("index", index);
         DevtoolOut_Number("score", score);
         return result;
     }},
    {"BookMakeSureSent_Take", "t",
     [](DevtoolArgs* a) {
         // The count is a long because the operation writes through a long pointer; an int here
         // would not compile.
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
    // Final-copy checks, corpus texts and libraries, corpus splitting, word-drill lists and trial meanings
    {"BookEast_Test", "t", [](DevtoolArgs* a) { return BookEast_Test(a->t[0].c_str()); }},
    {"BookTemp_Sure", "t", [](DevtoolArgs* a) { return BookTemp_Sure(a->t[0].c_str()); }},
    {"BookWordTextChar_Cast", "t", [](DevtoolArgs* a) { return BookWordTextChar_Cast(a->t[0].c_str()); }},
    {"YellDorvSent_Test", "", [](DevtoolArgs*) { return YellDorvSent_Test(); }},
    {"YellLineNumber_Cut", "t",
     [](DevtoolArgs* a) {
         // The operation edits the characters in place, so it gets a copy it may write to. The
         // copy has room for the argument's own length and the end byte, which is enough for a cut
         // but not for a text that grows.
         std::string text = a->t[0];
         int result = YellLineNumber_Cut(text.data());
         // c_str() rather than the string itself, because an edit through data() does not change
         // the string's size. If 6 bytes are cut to 3, size() is still 6, and the bytes behind the
         // new end would be passed along; c_str() stops at the first zero byte.
         DevtoolOut_Text("text", text.c_str());
         return result;
     }},
    {"YellLineCnn_Cut", "t",
     [](DevtoolArgs* a) {
         // Edited in place like the row above, so the same rule holds: a private copy goes in, and
         // the text is read back up to its first zero byte.
         std::string text = a->t[0];
         int result = YellLineCnn_Cut(text.data());
         DevtoolOut_Text("text", text.c_str());
         return result;
     }},
    {"YellDorvSaveBone_Gnaw", "tnn",
     [](DevtoolArgs* a) { return YellDorvSaveBone_Gnaw(a->t[0].c_str(), (int)a->n[1], (int)a->n[2]); }},
    {"BookYellName_Test", "t", [](DevtoolArgs* a) { return BookYellName_Test(a->t[0].c_str()); }},
    {"BookYellSentNum_Take", "t",
     [](DevtoolArgs* a) {
         // Printed even when the result is 0, so a count of 0 alone does not tell an empty outcome
         // from a failed one; read it together with the result.
         long count = 0;
         int result = BookYellSentNum_Take(a->t[0].c_str(), &count);
         DevtoolOut_Number("count", count);
         return result;
     }},
    {"BookYellAutoTear_Word", "", [](DevtoolArgs*) { return BookYellAutoTear_Word(); }},
    {"BookYellTearLose_Come", "", [](DevtoolArgs*) { return BookYellTearLose_Come(); }},
    {"BookYellTearTemp_Sort", "t", [](DevtoolArgs* a) { return BookYellTearTemp_Sort(a->t[0].c_str()); }},
    {"BookXatPmsTestMeet_ZZZZ", "t", [](DevtoolArgs* a) { return BookXatPmsTestMeet_ZZZZ(a->t[0].c_str()); }},
    {"BookXatPmsTo_Text", "", [](DevtoolArgs*) { return BookXatPmsTo_Text(); }},
    {"BookRubyFillChin_Test", "t", [](DevtoolArgs* a) { return BookRubyFillChin_Test(a->t[0].c_str()); }},
    // Corpus list and raw sentence harvest
    {"BookYellGnawPath_Take", "t", [](DevtoolArgs* a) { return BookYellGnawPath_Take(a->t[0].c_str()); }},
    {"BookMakeMassSent_Into", "tttt",
     [](DevtoolArgs* a) {
         // All four texts go on in the order of the command line. Swapping two would still
         // compile, as they have the same type, so compare the order with the declaration when
         // either side changes.
         return BookMakeMassSent_Into(a->t[0].c_str(), a->t[1].c_str(), a->t[2].c_str(), a->t[3].c_str());
     }},
    {"BookMakeGnawMass_Fuel", "t", [](DevtoolArgs* a) { return BookMakeGnawMass_Fuel(a->t[0].c_str()); }},
    // Treasury text checks, comparisons, reports and the meaning cross-check
    {"BookRubyTextForm_Test", "tn",
     [](DevtoolArgs* a) { return BookRubyTextForm_Test(a->t[0].c_str(), (int)a->n[1]); }},
    {"BookRubyTextWord_Test", "t",
     [](DevtoolArgs* a) {
         // The message and the result are separate answers: the text is printed for either result,
         // and it is empty when the operation wrote none.
         return DevtoolText_Out<BOOK_FORM_MESSAGE_SIZE>("message",
                                                        [&](char* o) { return BookRubyTextWord_Test(a->t[0].c_str(), o); });
     }},
    {"BookRubyTextMean_Test", "ttt",
     [](DevtoolArgs* a) {
         // The output buffer comes last, after the three input texts. The inner lambda may capture
         // by reference because DevtoolText_Out calls it before this adapter returns.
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
         // Names the counts by position, so the order must be the one in which
         // BookRubySyllData_Take fills its array. If BOOK_SYLL_COUNTS grows, add a name for each
         // new count: a place left without one is a null pointer, which the loop below would hand
         // to the printing as text.
         static const char* const kNames[BOOK_SYLL_COUNTS] = {"inside", "other", "records", "usable",
                                                              "hit",    "lost",  "team",    "repeat"};
         // Zeroed as a whole, so counts the operation never reaches are printed as 0.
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
         // Goes in and comes out: the operation starts from the number given and may move it, and
         // the value printed below is the one it left. A local int is needed because the operation
         // takes an int pointer while the argument is kept as a long.
         int position = (int)a->n[1];
         // Room for one GBK character of two bytes and the end byte. Zeroed, so it prints as empty
         // when no character is written.
         char character[3] = {0};
         int result = BookRubyChinChar_Next(a->t[0].c_str(), &position, character);
         DevtoolOut_Text("character", character);
         DevtoolOut_Number("position", position);
         return result;
     }},
    {"BookRubyChinLink_Test", "t", [](DevtoolArgs* a) { return BookRubyChinLink_Test(a->t[0].c_str()); }},
    // Manuscript edits and sentence checks
    {"BookMakeCookNeed_Edit", "t", [](DevtoolArgs* a) { return BookMakeCookNeed_Edit(a->t[0].c_str()); }},
    {"BookMakeCookEdit_Test", "t", [](DevtoolArgs* a) { return BookMakeCookEdit_Test(a->t[0].c_str()); }},
    {"BookMakeCookEdit_Take", "ttn",
     [](DevtoolArgs* a) {
         // The operation fills a std::string, so no buffer size has to be agreed here as it must
         // be with DevtoolText_Out.
         std::string text;
         int result = BookMakeCookEdit_Take(a->t[0].c_str(), a->t[1].c_str(), (int)a->n[2], &text);
         DevtoolOut_Text("text", text);
         return result;
     }},
    {"BookMakeSentFlaw_Test", "t",
     [](DevtoolArgs* a) {
         // Collects the operation's account of the sentence. It is printed for either result, and
         // stays empty when nothing was added.
         std::string problems;
         int result = BookMakeSentFlaw_Test(a->t[0].c_str(), &problems);
         DevtoolOut_Text("problems", problems);
         return result;
     }},
    // Over-hard words
    {"BookCiteWordIs_Knot", "tt",
     [](DevtoolArgs* a) {
         // A copy, because the operation takes a pointer to the word and may rewrite it. The word
         // printed afterwards can therefore differ from the one on the command line.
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
         // Set only by the last step of the chain below, so it stays 0 when the file cannot be
         // made, opened or moved to its end.
         int count = 0;
         // The same steps as in DevtoolBookEnd_Write, written out in the row. The file named first
         // is the target; the operation's own arguments begin with the second text.
         int result = (BaseFile_Exist(a->t[0].c_str()) || BaseFile_Create(a->t[0].c_str())) &&
                      BaseFileOpen_READ_WRITE(a->t[0].c_str(), &out) && BaseFileSetEnd_Point(out, 0) &&
                      BookMakeCookKnot_Open(out, a->t[1].c_str(), a->n[2], a->t[3].c_str(), &count);
         // The file is closed before the count is printed, so the line is no longer held in an
         // open handle when the output appears.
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
    // Greedy sentence selection
    {"BookMake_Writing", "tn", [](DevtoolArgs* a) { return BookMake_Writing(a->t[0].c_str(), a->n[1]); }},
    {"BookMakeWordRare_Score", "n",
     [](DevtoolArgs* a) {
         // The bonus may be any long, 0 included, and does not decide the exit code; only the
         // returned result does.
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
         // table.file is used only once BookTable_Open has succeeded, which the && guarantees. The
         // second argument is 0 here but 1 in the BookMakeDropSent_Mark row below, so take care
         // when copying one row from the other.
         int result = BookTable_Open(a->t[0].c_str(), 0, &table) && BookMakeDropBest_Take(table.file, &index, &score);
         // Runs after a failed open too, so BookTable_Close has to accept a table that
         // BookTable_Open did not open.
         BookTable_Close(&table);
         DevtoolOut_Number("index", index);
         DevtoolOut_Number("score", score);
         return result;
     }},
    {"BookMakeDropSent_Mark", "tnn",
     [](DevtoolArgs* a) {
         BookTable table;
         long sentCut = 0, wordCut = 0;
         // The first number goes on as a long and the second is cast to int, as the operation's
         // parameters ask. When the open fails, the marking is skipped and both cuts are printed
         // as 0.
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
         // Edited through a std::string pointer, so the size follows the edit and the string can
         // be printed whole, unlike the rows that edit through data() and must print c_str().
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
         // Two counts from one call, both starting at 0, so a failed count prints two zeros and is
         // told from a goal without words by the result.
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
         // Opens and appends as DevtoolBookEnd_Write does. Running the row again on the same file
         // adds a further line behind the first instead of replacing it.
         int result = (BaseFile_Exist(a->t[0].c_str()) || BaseFile_Create(a->t[0].c_str())) &&
                      BaseFileOpen_READ_WRITE(a->t[0].c_str(), &out) && BaseFileSetEnd_Point(out, 0) &&
                      BookMakeCookPara_Open(out, a->t[1].c_str(), a->n[2]);
         if (out != INVALID_HANDLE_VALUE) BaseFile_Close(out);
         return result;
     }},
    // Book manuscript (the pieces write at the end of the file named first, made when missing)
    {"BookMakeCook_Open", "t", [](DevtoolArgs* a) { return BookMakeCook_Open(a->t[0].c_str()); }},
    {"BookMakeCookTitle_Take", "tn",
     [](DevtoolArgs* a) {
         // The number stays a long here, while BookMakeGoalHead_Take below gets both of its
         // numbers as int.
         std::string title;
         int result = BookMakeCookTitle_Take(a->t[0].c_str(), a->n[1], &title);
         DevtoolOut_Text("title", title);
         return result;
     }},
    {"BookMakeGoalHead_Take", "tnn",
     [](DevtoolArgs* a) {
         std::string heading;
         int result = BookMakeGoalHead_Take(a->t[0].c_str(), (int)a->n[1], (int)a->n[2], &heading);
         DevtoolOut_Text("heading", heading);
         return result;
     }},
    {"BookMakeCookCite_Open", "ttnt",
     [](DevtoolArgs* a) {
         // State and problem live outside the inner lambda because DevtoolBookEnd_Write passes
         // back nothing but the result. The lambda fills them by reference, and they are printed
         // after the file is closed. If the file cannot be opened, the lambda never runs and they
         // print as 0 and empty.
         int state = 0;
         std::string problem;
         // t[0] is used up as the path of the output file, so the operation's arguments after the
         // handle start at t[1].
         int result = DevtoolBookEnd_Write(a->t[0], [&](HANDLE out) {
             return BookMakeCookCite_Open(out, a->t[1].c_str(), a->n[2], a->t[3].c_str(), &state, &problem);
         });
         DevtoolOut_Number("state", state);
         DevtoolOut_Text("problem", problem);
         return result;
     }},
    {"BookMakeGoalWord_Open", "ttnn",
     [](DevtoolArgs* a) {
         std::string problem;
         // The third argument is cast to int and the fourth stays a long, though both are of kind
         // 'n': the kind fixes the allowed range, and the cast fits the parameter's type.
         int result = DevtoolBookEnd_Write(a->t[0], [&](HANDLE out) {
             return BookMakeGoalWord_Open(out, a->t[1].c_str(), (int)a->n[2], a->n[3], &problem);
         });
         DevtoolOut_Text("problem", problem);
         return result;
     }},
    {"BookMakeRubyWord_Give", "ttn",
     [](DevtoolArgs* a) {
         // With no out-value to print, the helper's result is returned directly. It is already
         // reduced to 0 or 1: an operation that returned 5 shows as "result = 1".
         return DevtoolBookEnd_Write(a->t[0], [&](HANDLE out) { return BookMakeRubyWord_Give(out, a->t[1].c_str(), (int)a->n[2]); });
     }},
    {"BookMakeCookCover_Line", "ttt",
     [](DevtoolArgs* a) {
         // Both texts reach the operation unchecked by the row; an empty argument arrives as an
         // empty string, never as a null pointer.
         return DevtoolBookEnd_Write(a->t[0], [&](HANDLE out) {
             return BookMakeCookCover_Line(out, a->t[1].c_str(), a->t[2].c_str());
         });
     }},
    {"BookMakeCookCast_Test", "tt",
     [](DevtoolArgs* a) {
         return DevtoolBookEnd_Write(a->t[0], [&](HANDLE out) { return BookMakeCookCast_Test(out, a->t[1].c_str()); });
     }},
    // Cooked sentence library, finalized text and pick table, next level
    {"BookCookSaveBone_Gnaw", "t", [](DevtoolArgs* a) { return BookCookSaveBone_Gnaw(a->t[0].c_str()); }},
    {"BookAutoGnawFill_Core", "tt",
     [](DevtoolArgs* a) { return BookAutoGnawFill_Core(a->t[0].c_str(), a->t[1].c_str()); }},
    {"BookMakeRingStart_Find", "", [](DevtoolArgs*) { return BookMakeRingStart_Find(); }},
    {"BookMakeSureText_Cook", "t", [](DevtoolArgs* a) { return BookMakeSureText_Cook(a->t[0].c_str()); }},
    // The problems or the pick table go to the end of the file named first (made when missing).
    {"BookMakeSureText_Read", "tt",
     [](DevtoolArgs* a) {
         // The handle is where the operation writes, not what it reads; its subject is the second
         // text. What it found goes into the file, and standard output gets only the result.
         return DevtoolBookEnd_Write(a->t[0], [&](HANDLE out) { return BookMakeSureText_Read(out, a->t[1].c_str()); });
     }},
    {"BookMakeSureSave_Text", "tt",
     [](DevtoolArgs* a) {
         return DevtoolBookEnd_Write(a->t[0], [&](HANDLE out) { return BookMakeSureSave_Text(out, a->t[1].c_str()); });
     }},
    {"BookMakeSentLike_Test", "tt",
     [](DevtoolArgs* a) {
         // The likeness is an out-value, so 0 percent with a non-zero result still ends with exit
         // code 0. A script comparing sentences must read the "percent" line, not the exit code.
         int percent = 0;
         int result = BookMakeSentLike_Test(a->t[0].c_str(), a->t[1].c_str(), &percent);
         DevtoolOut_Number("percent", percent);
         return result;
     }},
    {"BookRubyNextFill_Chin", "tt",
     [](DevtoolArgs* a) { return BookRubyNextFill_Chin(a->t[0].c_str(), a->t[1].c_str()); }},
    {"BookRubyNextGoal_Save", "t", [](DevtoolArgs* a) { return BookRubyNextGoal_Save(a->t[0].c_str()); }},
    {"BookMakeNextOpen_Read", "tt",
     [](DevtoolArgs* a) { return BookMakeNextOpen_Read(a->t[0].c_str(), a->t[1].c_str()); }},
    {"BookMakeNextInto_Make", "ttt",
     [](DevtoolArgs* a) { return BookMakeNextInto_Make(a->t[0].c_str(), a->t[1].c_str(), a->t[2].c_str()); }},
    {"BookMakeNextOpen_Take", "t", [](DevtoolArgs* a) { return BookMakeNextOpen_Take(a->t[0].c_str()); }},
};

// Taken from the array itself, so adding or removing a row needs no change here. It must stand
// after the table, because the header declares the array without a size and only the initializer
// gives it one. DevtoolRow_Find and Devtool_Usage use this count as the end of the table, which
// has no closing null row.
const int gDevtoolBookRowCount = sizeof gDevtoolBookRows / sizeof gDevtoolBookRows[0];
