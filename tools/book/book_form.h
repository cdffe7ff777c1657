// The format check of the treasury texts: each line of a list inside its
// syllabus has its head word and variant notation, the gap columns, the
// short meaning with its part of speech and characters, the full meaning
// and a phrase's centre word checked, one report line per faulty line in
// "\Temp\zzzTForm.txt"; and the sample run of the variant notation into
// "\Temp\zzzWVary.txt".
#pragma once

#include <string>

#define BOOK_FORM_REPORT "zzzTForm.txt"
#define BOOK_FORM_SAMPLE_REPORT "zzzWVary.txt"
#define BOOK_FORM_MESSAGE_SIZE 64

// The text of one list, or of every numbered list when all is not 0.
int BookRubyTextForm_Test(const char* listName, int all);
// One list's text (list name + ".txt") onto the report being written:
// *errors faulty lines of *lines read. 0 without the text.
int BookRubyTextForm_Work(std::string* report, const char* listName, long* errors, long* lines);
// The single checks: 1 when the field passes, else 0 with the message
// (BOOK_FORM_MESSAGE_SIZE bytes). Fields as cut from the line, blanks kept.
int BookRubyTextWord_Test(const char* headWord, char* message);
int BookRubyTextMean_Test(const char* headWord, const char* meaning, const char* full, char* message);
int BookRubyTextFull_Test(const char* full, char* message);
int BookRubyTextCore_Test(const char* headWord, const char* core, char* message);
// The head-word check and the forms of fifteen samples of the notation.
int BookDictWordVary_Test();

// The reports' shared lines: "nError=%ld", with " ——有问题哦？" when errors
// are counted.
std::string BookReportError_Text(long errors);
// Writes the report "\Temp\<name>" anew and asks for it to be opened.
int BookReport_Save(const char* name, const std::string& text);
