// Files of older versions laid byte by byte from their format's
// description, never through the program's own writers, so that a reader
// is proved against the format and not against the code's idea of it.
// Numbers are unsigned and little-endian. A table header (the table
// engine's layout) is the version byte 0x03, the record count in 24 bits
// at 4, the header length 32 x fields + 33 at 8 (2 bytes), the record
// length 1 + the widths at 10 (2 bytes) and, for a table embedded in a
// container, its first record's offset in 24 bits at 12; then one
// descriptor of 32 bytes per field (the name in its first 11 bytes, the
// type "C" at 11, the field's offset in the record at 12, its width at
// 16); the header's last byte is 0x0D.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One field of a table: its name and width.
struct TestOldField {
    const char* name;
    uint32_t width;
};

// size bytes of a filler that is neither 0, a blank nor 0x1A, the last
// byte 0x1A.
std::string TestOldFill_Make(size_t size);
// value in size bytes at at.
void TestOldNumber_Put(std::string* bytes, size_t at, uint32_t value, int size);
// text over the bytes at at.
void TestOldText_Put(std::string* bytes, size_t at, const std::string& text);
// The header of an embedded table at base, its records from dataAt, count
// records; returns the record length.
uint32_t TestOldHead_Put(std::string* bytes, uint32_t base, uint32_t dataAt, const std::vector<TestOldField>& fields,
                         uint32_t count);
// text cut or blank-padded to width.
std::string TestOldPad(const std::string& text, size_t width);
