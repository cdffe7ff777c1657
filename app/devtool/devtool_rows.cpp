// The operations of the developer tools the runner can start, one row each
// (see DevtoolRow): argument i of a row is a->t[i] or a->n[i] as its kinds
// say; out-values are printed by name. Rows are grouped by tool module.
#include "app/devtool/devtool_rows.h"

#include "tools/book/book_goal.h"
#include "tools/book/book_meet.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"
#include "tools/book/book_team.h"
#include "tools/book/book_text.h"
#include "tools/book/tale.h"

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
};

const int gDevtoolRowCount = sizeof gDevtoolRows / sizeof gDevtoolRows[0];
