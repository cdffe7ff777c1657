// The next level of a book: which treasury records belong to the level
// above a list (the next-syllabus rule on their five marks), and where the
// next level's target list and book-making table lie in the book folder.
// None of these reports through FuncFail_Report.
#pragma once

#include <string>

#define BOOK_NEXT_FOLDER "Book\\Next"

// The rule of the lists that have a next level: 1 with *selected set when
// the record of marks (its five characters) belongs to it; 0 with
// *selected 0 for any other list name (compared exactly), with the trace
// "retNext有问题！".
int BookRubyWordNext_Test(const char* listName, const char* marks, int* selected);
// Book\Next\<list>.ngo (a target list) and Book\Next\<list>.njk (a
// book-making sentence table) in the book folder, in their Windows form;
// no length check. 1.
int BookNextGoalPath_Take(const char* listName, std::string* path);
int BookNextMakePath_Take(const char* listName, std::string* path);
