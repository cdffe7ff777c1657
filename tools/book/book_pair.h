// The treasury text comparisons: a table's marks against a hand-edited twin
// text (the list name with "BB" for its last character), a text's head
// words line by line against a twin ("zz"), the alphabetical order of a
// text's words, and every form of every head word asked of the lore
// dictionary. Each writes its report in "\Temp\" anew, opens it and returns
// 1; a missing input fails without a report.
#pragma once

#include <string>

#define BOOK_PAIR_REPORT "zzzPComp.txt"
#define BOOK_PAIR_SORT_REPORT "zzzCSort.txt"
#define BOOK_PAIR_LORE_REPORT "zzzTLore.txt"

int BookRubyMarkPair_Comp(const char* listName);
int BookRubyTextPair_Comp(const char* listName);
int BookRubyTestChar_Sort(const char* listName);
int BookRubyTextLore_Test(const char* listName);
