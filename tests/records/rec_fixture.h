// Shared pieces of the personal-record tests: a program folder with the
// records' state reset, personal files made by the program's own functions
// (the older layouts too: their table headers come from the program's
// table writer), and field reads that do not go through the code under
// test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/core/fixture.h"

// A test with a program folder, nobody logged in, every records hook at its
// default and the settings hook of the library subsystem cleared.
class RecordsTest : public ProgramDirTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A new personal file "\User\" + name with that user name and password;
// returns its program path (empty on failure).
std::string RecTestUser_Make(const char* name, const char* user, const char* password);

// Reads the scrambled bytes of record n (from 1) of a table of a personal
// file and decodes them with the table's scrambler ("Two" or "Three").
std::string RecTestRecord_Read(const std::string& path, const char* table, uint32_t n, bool three);
// The record count of a table of a personal file, from its header.
uint32_t RecTestCount_Read(const std::string& path, const char* table);

// A personal file of an older version, as earlier releases wrote it:
// "v2.0d" (4,718,600 bytes, the older Diet, Rush and Yard fields) or
// "v2.0e" (the same container with the current daily log); name and password
// in the older reversible form; the given decoded Diet records (without
// their flag byte) stored through FieldTableThree.
std::string RecTestOldUser_Make(const char* name, const char* version, const char* user, const char* password,
                                const std::vector<std::string>& dietRecords);
// The older reversible form of the password field: blank-padded to 20 and
// passed through FieldSubtract_Code (used to prove it is gone).
std::string RecTestOldCode(const char* password);

// Whether needle occurs in haystack.
bool RecTest_Holds(const std::string& haystack, const std::string& needle);
