// The reading screen's own working tables in "\Temp\" ("FeelList.tmp",
// "WordSpot.tmp", "FeelMark.tmp", "DaisIcon.tmp") held in memory, for a
// screen whose keys, draws and clicks read them again and again while only
// it writes them: from FeelHold_Start (the screen's start) to FeelHold_End,
// a table made or read once is answered from memory, a read making no file
// call. Every write goes to the file and into the copy only when it
// succeeded; a failed one drops the copy, so that the next read goes to the
// file. Outside Start and End every read and write goes to the file.
#pragma once

#include <vector>

#include "core/file/data_table.h"

void FeelHold_Start();
void FeelHold_End();
// 1 while the table is held.
int FeelHold_Has(const char* name);
// VeerTemp_Create of the table (no records), held from then on.
int FeelHold_Create(const char* name, const DataCharField* fields, int count);
// Every record of the table, flag bytes included (count x length bytes).
int FeelHold_Load(const char* name, DWORD length, std::vector<char>* records);
// Makes the table hold exactly these whole records of length bytes. A held
// table is given only the bytes that differ from the copy, and its count
// and end mark only when the count changed; nothing when nothing differs.
int FeelHold_Save(const char* name, DWORD length, const std::vector<char>& records);
