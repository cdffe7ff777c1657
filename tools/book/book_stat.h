// Reports over one treasury table in "\Temp\": the word report with the raw
// and pot frequencies and the manuscript hits ("zzzRuby.txt"), the syllabus
// statistics as a report ("zzzRSyll.txt") and as the one-line summary the
// book pipeline prints, the repeated head words ("zzzETest.txt"), the head
// words written with "=" whose sides the form table does not link
// ("zzzRVary.txt"), and the two-line-per-word export ("zzBRuby.txt"). Each
// needs the list's table and fails without it.
#pragma once

#define BOOK_STAT_WORD_REPORT "zzzRuby.txt"
#define BOOK_STAT_SYLL_REPORT "zzzRSyll.txt"
#define BOOK_STAT_ECHO_REPORT "zzzETest.txt"
#define BOOK_STAT_VARY_REPORT "zzzRVary.txt"
#define BOOK_STAT_XAT_TEXT "zzBRuby.txt"
#define BOOK_STAT_LINE_SIZE 160

// The counts of BookRubySyllData_Take, in this order.
enum {
    BOOK_SYLL_INSIDE, BOOK_SYLL_OTHER, BOOK_SYLL_RECORDS, BOOK_SYLL_USABLE,
    BOOK_SYLL_HIT, BOOK_SYLL_LOST, BOOK_SYLL_TEAM, BOOK_SYLL_REPEAT, BOOK_SYLL_COUNTS,
};

// next 1 also lists the records over the syllabus and counts the next
// level's words among them.
int BookRubyDataText_ZZZZ(const char* listName, int next);
// counts: BOOK_SYLL_COUNTS; untouched when the table is missing (0).
int BookRubySyllData_Take(const char* listName, long* counts);
// mode 1 the full statistics, any other only the inside count.
int BookRubySyllData_Text(const char* listName, int mode);
// text: BOOK_STAT_LINE_SIZE bytes; zeros when the counts cannot be taken. 1.
int BookRubySyllData_Line(const char* listName, char* text);
int BookRubyDataEcho_Test(const char* listName);
int BookRubyVary_Save(const char* listName);
int BookRubyDataXAT_Text(const char* listName);
