// The phonetic notation table (data/phonetics.tsv): for each code of the
// phonetic fonts the symbol its glyph shows and the source symbols that
// convert to it. The one place where the notation is written down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PhoneEntry {
    char code = 0;                  // the stored ASCII character
    uint32_t symbol = 0;            // Unicode code point shown at the code
    std::vector<uint32_t> sources;  // further code points converting to it
};

// Reads the table; false with a message in error for an unreadable file or
// a malformed line (a code that is not one ASCII character, a symbol that is
// not one character, a code given twice).
bool PhoneTable_Read(const std::string& path, std::vector<PhoneEntry>* table, std::string* error);
// The code a source code point converts to, 0 when none does.
char PhoneTable_Code(const std::vector<PhoneEntry>& table, uint32_t codepoint);
