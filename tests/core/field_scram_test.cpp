// The field scramblers. The pinned bytes below are the stored form of every
// shipped and personal file: if one of these tests fails, a scrambler was
// changed and every stored file written before is lost.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/field_scram.h"

namespace {

typedef char* (*Scrambler)(char*);

std::string Apply(Scrambler routine, const std::string& in) {
    char buffer[320];
    memcpy(buffer, in.data(), in.size());
    buffer[in.size()] = 0;
    routine(buffer);
    EXPECT_EQ(strlen(buffer), in.size()) << "a coded field must keep its width";
    return std::string(buffer, in.size());
}

struct Pinned {
    const char* name;
    Scrambler code;
    std::string plain;
    std::string coded;  // the text part and end mark, filler excluded
};

TEST(FieldScramblers, PinnedBytes) {
    const Pinned pins[] = {
        {"FieldSubtract", FieldSubtract_Code, "Ab 1  ", "\xDE\xBD\xFF\xEE\x1F"},
        {"FieldSubtract Chinese", FieldSubtract_Code, "\xD6\xD0", "\x49\x4F"},
        {"FieldSubtractWord", FieldSubtractWord_Code, "Ab 1  ", "\x5E\x3D\x7F\x6E\x1E"},
        {"FieldTable", FieldTable_Code, "Ab 1  ", "\x68\x81\x4F\xF8\x1D"},
        {"FieldTable Chinese", FieldTable_Code, "\xD6\xD0", "\x95\x3F"},
        {"FieldTableTwo", FieldTableTwo_Code, "Ab 1 ", "\x3E\xD7\x85\x6E\x85"},
        {"FieldTableThree", FieldTableThree_Code, "Ab 1 ", "\xBA\x67\x2D\x8A\x2D"},
        {"FieldCapital", FieldCapital_Code, "2024az", "PBP394"},
        {"FieldLetter", FieldLetter_Code, "QIVCONF.DAT", "KWJSAVH.XIZ"},
        {"FieldVersDigit", FieldVersDigit_Code, "0123456789", "TQHXMBRWKF"},
        {"FieldHighByte", FieldHighByte_Decode, "\xA0\xB0\xFF", "\xFF\xEF\xA0"},
    };
    for (const Pinned& pin : pins)
        EXPECT_EQ(Apply(pin.code, pin.plain).substr(0, pin.coded.size()), pin.coded) << pin.name;
}

struct Pair {
    const char* name;
    Scrambler code, decode;
    char mark;
};

const Pair kEndMark[] = {
    {"FieldSubtract", FieldSubtract_Code, FieldSubtract_Decode, 0x1F},
    {"FieldSubtractWord", FieldSubtractWord_Code, FieldSubtractWord_Decode, 0x1E},
    {"FieldTable", FieldTable_Code, FieldTable_Decode, 0x1D},
};

const Pair kKeeping[] = {
    {"FieldTableTwo", FieldTableTwo_Code, FieldTableTwo_Decode, 0},
    {"FieldTableThree", FieldTableThree_Code, FieldTableThree_Decode, 0},
};

// Every byte 32 to 255, so the whole GBK alphabet goes through the maps.
std::string AllTextBytes() {
    std::string bytes;
    for (int b = 32; b < 256; b++) bytes += (char)b;
    return bytes + "x";  // ends in a non-blank: no end mark
}

TEST(FieldScramblers, EndMarkWidthConventions) {
    for (const Pair& pair : kEndMark) {
        SCOPED_TRACE(pair.name);
        // All blanks: the end mark and w - 1 filler bytes, never zero.
        std::string coded = Apply(pair.code, std::string(30, ' '));
        EXPECT_EQ(coded[0], pair.mark);
        EXPECT_EQ(Apply(pair.decode, coded), std::string(30, ' '));
        // A value one byte short of its width: the text, the end mark, no filler.
        coded = Apply(pair.code, "abcd ");
        EXPECT_EQ(coded[4], pair.mark);
        EXPECT_EQ(Apply(pair.decode, coded), "abcd ");
        // A full field carries no end mark and decodes whole.
        std::string full = AllTextBytes();
        coded = Apply(pair.code, full);
        EXPECT_EQ(coded.find(pair.mark), std::string::npos);
        EXPECT_EQ(Apply(pair.decode, coded), full);
    }
}

TEST(FieldScramblers, FillerDiffersButDecodesTheSame) {
    for (const Pair& pair : kEndMark) {
        SCOPED_TRACE(pair.name);
        std::string value = std::string("Tom") + std::string(27, ' ');
        std::string first = Apply(pair.code, value), second = Apply(pair.code, value);
        EXPECT_NE(first, second);
        EXPECT_EQ(first.substr(0, 4), second.substr(0, 4));
        EXPECT_EQ(Apply(pair.decode, first), value);
        EXPECT_EQ(Apply(pair.decode, second), value);
    }
    for (const Pair& pair : kKeeping) {
        SCOPED_TRACE(pair.name);
        std::string value = "Tom   ";
        EXPECT_EQ(Apply(pair.code, value), Apply(pair.code, value));
        EXPECT_EQ(Apply(pair.decode, Apply(pair.code, value)), value);
    }
}

TEST(FieldScramblers, DecodeStopsAtTheFirstEndMark) {
    for (const Pair& pair : kEndMark) {
        SCOPED_TRACE(pair.name);
        std::string coded = Apply(pair.code, "ab  ");
        coded[3] = pair.mark;  // filler that happens to equal the end mark
        EXPECT_EQ(Apply(pair.decode, coded), "ab  ");
    }
}

TEST(FieldScramblers, LengthKeepingMapsAreOneToOneOverTheirDomain) {
    std::string all = AllTextBytes();
    std::string low = "\x01\x09\x0A\x1F";
    for (const Pair& pair : kKeeping) {
        SCOPED_TRACE(pair.name);
        std::string coded = Apply(pair.code, all);
        EXPECT_EQ(Apply(pair.decode, coded), all);
        for (char c : coded) EXPECT_GE((unsigned char)c, 32);
        EXPECT_EQ(Apply(pair.code, low), low);
    }
    std::string high;
    for (int b = 1; b < 256; b++) high += (char)b;
    std::string coded = Apply(FieldHighByte_Decode, high);
    EXPECT_EQ(coded.substr(0, 159), high.substr(0, 159));  // below 160 unchanged
    EXPECT_EQ(Apply(FieldHighByte_Decode, coded), high);   // its own inverse
}

TEST(FieldScramblers, CapitalAndLetter) {
    std::string digitsLetters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    EXPECT_EQ(Apply(FieldCapital_Decode, Apply(FieldCapital_Code, digitsLetters)), digitsLetters);
    EXPECT_EQ(Apply(FieldCapital_Decode, Apply(FieldCapital_Code, "abc-12")), "ABC-12");
    EXPECT_EQ(Apply(FieldCapital_Code, "-. _").substr(0, 4), "-. _");

    std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    EXPECT_EQ(Apply(FieldLetter_Decode, Apply(FieldLetter_Code, letters)), letters);
    EXPECT_EQ(Apply(FieldLetter_Decode, Apply(FieldLetter_Code, "qivconf.dat")), "QIVCONF.DAT");
    // The decode half leaves small letters and digits alone.
    EXPECT_EQ(Apply(FieldLetter_Decode, "ivconf.dat09"), "ivconf.dat09");
}

TEST(FieldScramblers, VersionDigits) {
    EXPECT_EQ(Apply(FieldVersDigit_Decode, Apply(FieldVersDigit_Code, "01")), "01");
    EXPECT_EQ(FieldVersDigit_Valid(""), 1);
    EXPECT_EQ(FieldVersDigit_Valid("TQ"), 1);
    for (const char* bad : {"T1", "T ", "TA", "tq"}) EXPECT_EQ(FieldVersDigit_Valid(bad), 0) << bad;
}

}  // namespace
