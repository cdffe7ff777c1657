// A program folder with developer settings for the book tools: drive F:
// stands for "<program>/dev", the treasury folder is F:\宝典\ (with "DBF"
// and "Goal"), the sentence treasury folder F:\句库\ and the book folder
// F:\书稿\ with its sub-folders; the corpus, final-copy and word-drill
// folders are F:\语料\, F:\终稿\ and F:\词库\.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/core/fixture.h"

class BookTest : public ProgramDirTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Program paths of the treasury folder and the sentence treasury folder.
std::string BookTreasury_Path(const std::string& name);
std::string BookSentBank_Path(const std::string& name);
std::string BookFolder_Host(const std::string& name);  // in the book folder
// Writes GBK lines joined by CR LF (each line ends with CR LF).
bool BookText_Write(const std::string& programPath, const std::vector<std::string>& lines);
// A treasury text line: marks (5), a blank, head word (30), meaning (60),
// three blanks, full meaning.
std::string BookRubyLine(const std::string& marks, const std::string& head, const std::string& meaning,
                         const std::string& full = "");
// Record r (from 1) of a table file of its own, read on the host, and its
// header's record count, header length and record length.
std::string BookRecord_Read(const std::string& programPath, int r);
int BookHeader_Read(const std::string& programPath, int* count, int* headLength, int* recordLength);

// A target list of the list name holding the forms given (in any order),
// built with the target lists' own insert; false when it fails.
bool BookGoalList_Make(const std::string& listName, const std::vector<std::vector<std::string>>& rows);
// rows of (marks, form, meaning, head word).

// A file written by hand in tests/book/golden: its bytes as they stand, or
// the bytes of a hex file ("# " lines are notes).
std::string BookGolden_Read(const char* name);
std::string BookGoldenHex_Read(const char* name);

// Appends a record text (the table's record length) to the table at path.
bool BookRecord_Append(const std::string& path, const std::string& text);
// A record of length blanks with each text put at its byte.
std::string BookFields_Put(size_t length, const std::vector<std::pair<int, std::string>>& fields);
// A treasury record with marks, head word and meaning.
std::string BookRubyRecord(const std::string& marks, const std::string& head, const std::string& meaning);
