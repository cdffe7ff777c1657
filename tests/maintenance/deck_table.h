// Card boxes made for the tests of the card-box import: a table file of
// text fields written with the program's own table writer, as the box's
// index and text files are laid out.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

// A table file at path (a program path) of the text fields given ("NAME
// C  70" each) and of record length length, with the records given (each
// the bytes after the flag).
bool DeckTable_Write(const std::string& path, const std::vector<const char*>& fields, DWORD length,
                     const std::vector<std::string>& records);
// The fields of "SentCard.idx" (record length 88) and "SentCard.lib"
// (record length 81), as the import reads them.
extern const std::vector<const char*> kDeckIndexFields, kDeckLineFields;
