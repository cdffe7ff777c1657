// The next level of a book: the words of a list's treasury table that the
// next-syllabus rule gives to the level above (their missing meanings
// filled from another target list) become the next-level target list
// Book\Next\<list>.ngo; the book's cook table becomes the secondary library
// "\Sentence\BookNext.vub" and from it the next-level book-making table
// Book\Next\<list>.njk, whose slots hold the next-level words; the
// treasury's hit columns are filled from that table. Operations return 1
// or 0 and report with their own name.
#pragma once

#define BOOK_NEXT_LIBRARY "BookNext.vub"
// The secondary library's sentences: the reference "N%3d" keeps its
// number in three characters, so the cook table's first 999 are taken.
#define BOOK_NEXT_SENT_MOST 999
#define BOOK_NEXT_REF_LEN 20  // "N", number (3), source file (12), source number (4)

// Fills the meanings without a Chinese character of the list's next-level
// treasury records from the target list of targetName; 0 when the two
// names are equal or either file is missing.
int BookRubyNextFill_Chin(const char* listName, const char* targetName);
// Writes the next-level target list of the list (for "考研大纲" after the
// meanings were filled from "大学大纲" and then "高中课标").
int BookRubyNextGoal_Save(const char* listName);
// Makes the secondary library "\Sentence\" + file from the cook table
// (stamp S/30/202, the edited text of a sentence where there is one).
int BookMakeNextOpen_Read(const char* listName, const char* file);
// Appends one record per sentence of the library "\Sentence\" + file to
// the book-making table at tablePath, its slots the next-level words.
int BookMakeNextInto_Make(const char* tablePath, const char* file, const char* listName);
// The whole run: target list, secondary library, book-making table (the
// library deleted after it), its states and marks, the treasury's hits.
int BookMakeNextOpen_Take(const char* listName);
