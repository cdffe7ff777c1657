// The developer build of the lore dictionary "\Source\QivLore.dat" from
// the book tools' goal files (reached through hooks_dict.h) and
// "\Module\VubCD.dat", with its log "zzzDLore.txt", and its dump
// "zzzLore.txt". The dictionary is built in memory, record for record as
// the insertion into the file would place them, and written whole under a
// working name before it replaces the old one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#define DICT_MASS_LOG "zzzDLore.txt"
#define DICT_MASS_DUMP "zzzLore.txt"

// The dictionary being built: record texts (102 bytes, flag byte first) in
// a pool, and their order.
struct DictLoreMass {
    std::vector<std::string> pool;
    std::vector<uint32_t> order;
};

// Inserts or merges one record (word, phonetic, meaning: blanks around them
// removed; the list letter "A" + list, "-" for list 5). 0 for an empty word
// or one longer than 30 characters. An exactly equal word fills only its
// blank phonetic and meaning.
int DictLoreWord_Rank(DictLoreMass* lore, const char* word, const char* phonetic, const char* meaning, int list);
// Builds "\Source\QivLore.dat" anew from lists 0 to 39 (the first list
// without a name stands for "\Module\VubCD.dat", the second ends the walk).
int DictLoreMass_Create();
// The dump of "\Source\QivLore.dat": "%5ld. " LY, DC and CY per record.
int TempDictLore_Text();
