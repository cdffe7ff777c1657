// The per-user settings: key and value pairs of 1 to 30 characters in the
// Config table of a personal file, kept in strictly ascending byte order of
// the blank-padded key, at most 2,000 keys, none ever removed. Each record
// is stored whole through FieldTableThree_Code.
#pragma once

#define LOON_CONFIG_TEXT_LEN 30
#define LOON_CONFIG_KEYS_MAX 2000

// Stores the pair in the logged-in user's file (gLoonUserFile); fails when
// nobody is logged in or the file is missing, else gives LoonConfig_Rank's
// result. Reports "LoonConfig_Save".
int LoonConfig_Save(const char* key, const char* value);
// The sorted insert or in-place update of one pair in the file at path. Key
// and value are trimmed at both ends and must then hold 1 to 30 characters.
// A new key moves the later records up and is written with the new count as
// one transaction. Fails, storing nothing, for a bad key or value, a missing
// or unreadable file, and a new key when 2,000 keys are stored (an update
// of a stored key still works then). Reports "LoonConfig_Rank".
int LoonConfig_Rank(const char* path, const char* key, const char* value);
// The value stored under key in the logged-in user's file (value holds 31
// bytes, trailing blanks cut): 1 with the value when present, 1 with an
// empty value when absent, 0 and empty on failure. Reports
// "LoonConfig_Read".
int LoonConfig_Read(const char* key, char* value);
// As LoonConfig_Read on the file at path.
int LoonConfigPath_Read(const char* path, const char* key, char* value);

// The copy in memory of the logged-in user's settings, for a screen whose
// timer and keys read them again and again: from LoonConfigCopy_Start (at
// the screen's start, which fills it with one read of the table) to
// LoonConfigCopy_End, LoonConfig_Read answers from it while the personal
// file's stamp holds, looked at once per message handled (core/file/base_copy.h,
// BaseCopyMessage_Sure); a file changed since the copy's read (a commit
// that wrote it, another program) is read again at the next message's
// first read (at once outside a message). A save that succeeds inside an
// outer transaction stores into it too; a failed one, another logged-in
// user or LoonConfigCopy_Drop (a login, a mend, an upgrade, a file made
// anew) has it read again at the next read. It holds
// only what the file holds: a save inside a transaction of the caller
// lasts in it only when the caller's commit writes the file (an aborted or
// failed one drops the copy), and so does a copy read while a transaction
// on the file is open (it holds what the transaction's reads see).
void LoonConfigCopy_Start();
void LoonConfigCopy_End();
void LoonConfigCopy_Drop();

// Installs LoonConfig_Read into the settings hook of the library subsystem
// (library/hooks_lib.h). The main window calls it at start-up.
void LoonConfigHook_Install();
