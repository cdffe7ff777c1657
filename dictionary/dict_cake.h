// The developer builds of the two tables the automatic meaning consults
// besides the dictionaries: the name list "人名大全.dbf" (DC C30, CY C40)
// from "人名大全.txt" and the dictionary supplement "词典添油.dbf" (YC C20,
// DC C30, CY C40) from "词典添油.cpp", and their dumps. The sources lie in
// the dictionary-source folder (setting `source`), the tables in its "DBF"
// sub-folder, where the lookups find them. A table is built in memory, record for record as the sorted
// insertion into the file would place them, and written whole at the end.
#pragma once

#include <string>
#include <vector>

#include "core/file/data_table.h"
#include "platform/win_types.h"

#define DICT_CAKE_SOURCE "人名大全.txt"
#define DICT_ADDS_SOURCE "词典添油.cpp"
#define DICT_CAKE_DUMP "zzzDCake.txt"
#define DICT_ADDS_DUMP "zzzDAdds.txt"

enum {
    DICT_CAKE_MOST = 100000,  // records a developer table holds
};

// A sorted table of text fields being built: each record a blank and the
// fields; the key is keyWidth bytes at record offset keyAt, compared byte
// by byte.
struct DictCakeTable {
    std::vector<std::string> records;
    int keyAt;
    int keyWidth;
};

// The name list's insertion: the word (trailing blanks cut, not empty) and
// its meaning (likewise). A word already there takes the new meaning only
// when the stored one begins with a blank and the new one does not. 0 for
// an empty word or meaning, or a full table.
int DictCakeWord_Rank(DictCakeTable* table, const char* word, const char* meaning);
// The supplement's insertion of (YC, DC, CY): a YC already there leaves the
// table as it is. 0 for an empty YC or CY, or a full table.
int DictCakeWord_Rank(DictCakeTable* table, const char* yc, const char* dc, const char* cy);
// The sorted place of key (keyWidth bytes) among the records: the record
// it equals (1 and *place its number from 1), else 0 and *place where it
// goes, found from the halving search's last probe as both builders do.
int DictCakePlace_Seek(const DictCakeTable* table, const char* key, DWORD* place);
// Inserts the record at place (from 1); 0 when the table holds most records.
int DictCakeRecord_Insert(DictCakeTable* table, DWORD place, const std::string& record, size_t most);
// Writes the table anew at path, a table of the fields given, whole: under
// the working name "<name>.new", then in place of the old.
int DictCakeTable_Save(const DictCakeTable* table, const char* path, const DataCharField* fields, int count);

// The builds; the name list refuses to replace a table that is there, the
// supplement asks first. 1 on success.
int DictCakeMass_Create();
int DictAddsMass_Create();
// The dumps into "\Temp\", opened in the viewer; 0 without the table.
int TempDictCake_Text();
int TempDictAdds_Text();
