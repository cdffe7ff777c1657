// Manuscript edits and sentence checks: the flawed sentences of a cook
// table (note numbers glued to words, unbalanced brackets or quotes, no end
// punctuation) go into the edits text Book\Edit\<list>.Edt, which the
// editor corrects by hand; the corrected file is checked again into
// "\Temp\zzzTEdit.txt", and the corrected text of one sentence is read back
// for the manuscript. Operations return 1 or 0 and report with their own
// name; out-values are cleared on entry.
#pragma once

#include <string>

#define BOOK_EDIT_REPORT "zzzTEdit.txt"

// Writes the edits text of the list's cook table.
int BookMakeCookNeed_Edit(const char* listName);
// Checks the sentence lines of the edits text into the report.
int BookMakeCookEdit_Test(const char* listName);
// The corrected text of the sentence (file, number): the first sentence
// line under a header citing it, tidied.
int BookMakeCookEdit_Take(const char* listName, const char* file, int number, std::string* text);
// 1 with the problem text ("——" ...) when the sentence has a flaw.
int BookMakeSentFlaw_Test(const char* sentence, std::string* problems);
// The words of a sentence: the runs between blanks once its separating
// marks are blanks (a word of any length is taken whole).
int BookMakeSentWord_Count(const char* sentence, int* n);
int BookMakeSentWord_Take(const char* sentence, int k, std::string* word);
// 1 when the sentence ends with '.', '!' or '?', or with one of them and
// a closing double quote.
int BookMakeSentStop_Test(const char* sentence);
