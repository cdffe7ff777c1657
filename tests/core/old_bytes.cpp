// Files of older versions laid byte by byte from their format's description.
#include "tests/core/old_bytes.h"

std::string TestOldFill_Make(size_t size) {
    std::string bytes(size, '\xA5');
    // The check keeps back() from being called on an empty string, which is undefined.
    if (size > 0) bytes.back() = '\x1A';
    return bytes;
}

// The low byte goes first: 0x0102 in 2 bytes is 02 01. Bits above size bytes are dropped. The
// bytes must exist already, as nothing is appended, and size is at most 4.
void TestOldNumber_Put(std::string* bytes, size_t at, uint32_t value, int size) {
    for (int b = 0; b < size; b++) (*bytes)[at + b] = (char)((value >> (8 * b)) & 0xFF);
}

// The text must end within the bytes, or the string grows.
void TestOldText_Put(std::string* bytes, size_t at, const std::string& text) { bytes->replace(at, text.size(), text); }

uint32_t TestOldHead_Put(std::string* bytes, uint32_t base, uint32_t dataAt, const std::vector<TestOldField>& fields,
                         uint32_t count) {
    uint32_t headLength = 32 * (uint32_t)fields.size() + 33;
    std::string head(headLength, '\0');
    head[0] = 0x03;
    // Fields start at 1, after the record's first byte. Widths of 10 and 5 give offsets 1 and 11
    // and a record length of 16.
    uint32_t offset = 1;
    for (size_t f = 0; f < fields.size(); f++) {
        std::string descriptor(32, '\0');
        descriptor.replace(0, std::string(fields[f].name).size(), fields[f].name);
        descriptor[11] = 'C';
        descriptor[12] = (char)(offset & 0xFF);
        descriptor[13] = (char)(offset >> 8);
        descriptor[16] = (char)fields[f].width;
        head.replace(32 + 32 * f, 32, descriptor);
        offset += fields[f].width;
    }
    head[headLength - 1] = 0x0D;
    // The header goes in before the numbers, since it would overwrite them with zeros.
    bytes->replace(base, headLength, head);
    TestOldNumber_Put(bytes, base + 4, count, 3);
    TestOldNumber_Put(bytes, base + 8, headLength, 2);
    TestOldNumber_Put(bytes, base + 10, offset, 2);
    TestOldNumber_Put(bytes, base + 12, dataAt, 3);
    return offset;
}

// Width counts bytes: "abc" becomes "abc  " at 5 and "ab" at 2.
std::string TestOldPad(const std::string& text, size_t width) {
    std::string padded = text.substr(0, width);
    padded.resize(width, ' ');
    return padded;
}
