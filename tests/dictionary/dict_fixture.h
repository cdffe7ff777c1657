// Tables the dictionary tests write in the dictionaries' layouts: tables of
// their own (the lore dictionary, the phonetic and phrase tables, the
// developer tables), an empty syllabus pack, developer settings and texts.
#pragma once

#include <string>
#include <vector>

#include "tests/core/fixture.h"

// A table file of its own at path: the declarations, then the records given
// as their field texts (each blank-filled or cut to its field's width;
// the deletion flag blank), then 0x1A. The rows must be in the table's order.
bool DictTestTable_Write(const std::string& path, const std::vector<std::string>& declarations,
                         const std::vector<std::vector<std::string>>& rows);
// "\Source\QivLore.dat" with rows of (DC, YB, CY, LY).
bool DictTestLore_Write(const std::vector<std::vector<std::string>>& rows);
// "\Module\ZevMeet.dbf" with rows of (DC, YB).
bool DictTestMeet_Write(const std::vector<std::vector<std::string>>& rows);
// "\Module\ZevTeam.dat" with rows of (CZ, CY, ZX, LY, PD).
bool DictTestTeam_Write(const std::vector<std::vector<std::string>>& rows);
// An empty pack at "\Module\QivDG.dat" (the container and four empty tables).
bool DictTestPack_Make();
// A word of a test pack: its head word and its ten syllabus marks.
struct DictTestPackWord {
    const char *head, *marks;
};
// A pack as DictTestPack_Make makes it whose word list and index hold the
// words given, in their order (word i is List record i + 1), each with the
// meaning "释义".
bool DictTestPackWords_Make(const std::vector<DictTestPackWord>& words);
// Developer settings: drive F: stands for the host folder "<program>/dev";
// the syllabus folder is F:\大纲\ and the dictionary source F:\词典\.
// Returns the program path of the folder that F: stands for.
std::string DictTestDev_Set();
// Writes a developer text (GBK lines joined by CR LF) at a program path,
// making its folders.
bool DictTestText_Write(const std::string& programPath, const std::vector<std::string>& lines);
// A line of a developer list: the word at column (from 1), its meaning after it.
std::string DictTestLine(int column, const std::string& word, const std::string& meaning);
