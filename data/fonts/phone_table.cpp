// Reader of the phonetic notation table.
#include "data/fonts/phone_table.h"

#include <fstream>
#include <sstream>

// The code points of a UTF-8 text; false for a malformed sequence.
static bool PhoneUtf8_Decode(const std::string& text, std::vector<uint32_t>* out) {
    out->clear();
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = (unsigned char)text[i];
        // The high bits of the lead byte give the number of bytes that follow: 110 means one, 1110
        // two, 11110 three. A continuation byte in lead position, such as 0x99, matches none of
        // them and gives -1.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        // Tests that the last byte of the sequence is still inside the text, so the reads of
        // text[i + k] below stay in range.
        if (extra < 0 || i + extra >= text.size()) return false;
        // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one to three further
        // bytes. For C9 99 the lead leaves 0x09, and (0x09 << 6) | 0x19 gives 0x259.
        uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; k++) {
            const unsigned char next = (unsigned char)text[i + k];
            if ((next >> 6) != 2) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        out->push_back(cp);
        i += extra + 1;
    }
    return true;
}

// One field that names a single character: the character itself, or the
// word "space" for the blank.
static bool PhoneField_Char(const std::string& field, uint32_t* cp) {
    // In the sources field the blank is the separator, so there only this word can name it.
    if (field == "space") {
        *cp = ' ';
        return true;
    }
    std::vector<uint32_t> cps;
    if (!PhoneUtf8_Decode(field, &cps) || cps.size() != 1) return false;
    *cp = cps[0];
    return true;
}

static std::vector<std::string> PhoneLine_Split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, separator)) {
        // Dropping empty fields makes a run of separators count as one. An empty column therefore
        // vanishes, and the fields after it move one place left.
        if (!field.empty()) fields.push_back(field);
    }
    return fields;
}

// One table line "code TAB symbol [TAB sources]".
static bool PhoneLine_Parse(const std::string& line, PhoneEntry* entry) {
    const std::vector<std::string> fields = PhoneLine_Split(line, '\t');
    if (fields.size() < 2 || fields.size() > 3) return false;
    uint32_t code = 0;
    // The range 32 to 126 makes the cast to char lossless and leaves 0 free as the "no code"
    // answer of PhoneTable_Code.
    if (!PhoneField_Char(fields[0], &code) || code < 32 || code > 126) return false;
    entry->code = (char)code;
    if (!PhoneField_Char(fields[1], &entry->symbol)) return false;
    entry->sources.clear();
    if (fields.size() == 3) {
        for (const std::string& source : PhoneLine_Split(fields[2], ' ')) {
            uint32_t cp = 0;
            if (!PhoneField_Char(source, &cp)) return false;
            entry->sources.push_back(cp);
        }
    }
    return true;
}

bool PhoneTable_Read(const std::string& path, std::vector<PhoneEntry>* table, std::string* error) {
    table->clear();
    error->clear();
    std::ifstream in(path);
    if (!in) {
        *error = path + ": cannot be read";
        return false;
    }
    std::string line;
    // Skipped lines are counted too, so the number in a message is the line's place in the file.
    for (int number = 1; std::getline(in, line); number++) {
        if (line.empty() || line[0] == '#') continue;
        PhoneEntry entry;
        if (!PhoneLine_Parse(line, &entry)) {
            *error = path + ":" + std::to_string(number) + ": malformed line";
            return false;
        }
        // Only codes must be unique; a symbol or source may recur in several entries. On an error
        // the table keeps the entries read before the bad line.
        for (const PhoneEntry& known : *table) {
            if (known.code == entry.code) {
                *error = path + ":" + std::to_string(number) + ": code given twice";
                return false;
            }
        }
        table->push_back(entry);
    }
    return true;
}

char PhoneTable_Code(const std::vector<PhoneEntry>& table, uint32_t codepoint) {
    for (const PhoneEntry& entry : table) {
        // The first matching entry wins, so table order decides between entries that share a
        // symbol or source. A character that is itself a code also matches, through its own entry
        // if no earlier one claims it.
        if (entry.symbol == codepoint || (uint32_t)(unsigned char)entry.code == codepoint) return entry.code;
        for (uint32_t source : entry.sources) {
            if (source == codepoint) return entry.code;
        }
    }
    return 0;
}
