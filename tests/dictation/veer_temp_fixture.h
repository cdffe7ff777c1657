// Working tables of the screens written by a test: records given whole
// (flag byte first, blank-padded to the record length) as the table's whole
// content, for the developer dumps to read.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

// The table "\Temp\" + name, already created with its fields, then holds
// exactly these records.
bool VeerTempRecords_Put(const char* name, DWORD length, const std::vector<std::string>& records);
