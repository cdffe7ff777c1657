// The program configuration table: settings of the installation rather than
// of a user (install date, run count, the user last logged in), kept as up
// to 30 title and content pairs in "Qivconf.dat" in "\Module\" (a table of
// its own, version 0x07, fields "BT       C  30" and "NR       C  30"; each
// field padded to 30 characters and coded with FieldTable_Code). Every
// change keeps the file's last-write date and time, and each runs as one
// transaction of the file layer. Also the program's version text and the
// edition setting.
#pragma once

#define DOGS_VCFG_ENTRY_MAX 30
#define DOGS_VCFG_TEXT_LEN 30    // title and content, characters
#define DOGS_VCFG_RECORD_LEN 61  // flag + title + content
#define DOGS_VCFG_DATA_START 97  // header of two fields

// The entries the program keeps (plain keys).
#define DOGS_VCFG_INSTALL_DATE "[软件安装日期]"
#define DOGS_VCFG_RUN_COUNT "[软件运行次数]"
#define DOGS_VCFG_LOGIN_NAME "[登录用户姓名]"
#define DOGS_VCFG_LOGIN_FILE "[登录用户文件]"

// The full path of the configuration table (path holds at least 67 bytes).
// Always 1; does not report.
int DogsVcfgFile_Path(char* path);
// Fails when the file is missing or cannot be opened; otherwise *valid is 1
// when the header describes at most 30 records of 61 bytes from offset 97,
// all inside the file. Does not report.
int DogsVcfgHead_Test(const char* path, int* valid);
// Start-up repair: when the header is not valid, rebuilds it as an empty
// table and takes the default entries from "Vub.cfg" in "\Module\" (at most
// 30), or failing that the four known entries of an older "Vub.cfg" in
// "\User\". Fails when the table file is missing.
int DogsVcfgDataSure_Exist();
// Start-up update: the install date when none is stored, and the run count
// raised by one (1 when none or not a number). The login entries stay.
int DogsVcfgData_Update();
// The value stored under key (value holds 31 bytes), trailing blanks
// removed; 1 when found. 0 for an empty key or one longer than 30
// characters after trimming, a missing file, an invalid header or no such
// entry. Does not report.
int DogsVcfgEntry_Take(const char* key, char* value);
// Stores or replaces the entry of key, or deletes it for an empty value (the
// table is packed at once). Key and value are trimmed and must have at most
// 30 characters; a full table refuses a new key. Deleting a missing key
// succeeds and writes nothing. Does not report.
int DogsVcfgEntry_Save(const char* key, const char* value);
// Developer dump of the table to "zzzVcfg.txt" in "\Temp\", opened in
// Notepad in developer mode.
int DogsVcfgDataTempTo_Text();
// Release tool: reduces a file of this layout to its two login entries (the
// file is not cut and gets no end mark). 0 for a missing file. Does not
// report.
int DogsVcfgLogin_Keep(const char* path);

// The version text "v3.01" (text holds 8 bytes). Always 1.
int DogsSoftVers_Take(char* text);
// The edition setting, a text fixed in the build (text holds 64 bytes);
// fails when it is empty.
int DogsSoftOwner_Take(char* text);
