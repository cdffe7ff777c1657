// One personal file of each older version laid byte by byte from the
// format's description, its table headers through DataTestHead, beside
// the files the program's own writers make for the other tests: the
// version is found, the header checks take every table, and the chain
// brings the file to "v2.1 " with the learner's name, a setting, a library's progress, a
// sentence written right, a learned word and a day of the log read back
// at the current layout's offsets.
#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

#include "core/field_scram.h"
#include "platform/win_file.h"
#include "records/loon_vers.h"
#include "tests/core/file/data_test_util.h"
#include "tests/records/fuse_fixture.h"

namespace {

typedef char* (*Scrambler)(char*);

// text through a scrambler's coder or decoder, its length kept.
std::string Coded(const std::string& text, Scrambler code) {
    std::vector<char> bytes(text.begin(), text.end());
    bytes.push_back(0);
    code(bytes.data());
    return std::string(bytes.data(), text.size());
}

// The name or password field: 20 bytes through FieldSubtract_Code.
std::string Head(const char* text) { return Coded(FusePad(text, 20), FieldSubtract_Code); }

// size bytes of a filler that is neither 0, a blank nor 0x1A, the last
// byte 0x1A.
std::string Filler(size_t size) { return std::string(size - 1, '\xA5') + "\x1A"; }

// text over the bytes at at.
void Put(std::string* bytes, size_t at, const std::string& text) { bytes->replace(at, text.size(), text); }

// A field of a table: its name and width, all of type C.
struct Field {
    const char* name;
    uint32_t width;
};

// The header of the table at headAt of bytes, its records from dataAt;
// returns the record length.
uint32_t HeadPut(std::string* bytes, uint32_t headAt, uint32_t dataAt, const std::vector<Field>& fields, size_t count) {
    std::vector<DataTestField> declared;
    uint32_t length = 1;
    for (const Field& f : fields) {
        declared.push_back({f.name, 'C', f.width});
        length += f.width;
    }
    Put(bytes, headAt, DataTestHead(0x03, (uint32_t)count, declared, dataAt));
    return length;
}

std::string Chain(const std::string& path) {
    char chain[MAX_PATH];
    snprintf(chain, sizeof chain, "%s", path.c_str());
    return LoonUserTopVers_Sure(chain) ? std::string(chain) : std::string();
}

std::string Version(const std::string& path) {
    char version[LOON_VERS_LEN + 1] = "";
    LoonUserVers_Read(path.c_str(), version);
    return version;
}

// ---- "v2.0a" to "v2.0e": the container of 4,718,600 bytes ----

// The eight tables of the "v2.0d" container, headers at 2000 to 9000 with
// their first records where the current layout has them.
const std::vector<Field> kConfig = {{"BT", 30}, {"NR", 30}};
const std::vector<Field> kRush = {{"ZP", 3},   {"XM", 3},   {"JK", 12},  {"BT", 30},   {"JS", 4},  {"NXJX", 4},
                                  {"NXZW", 2}, {"NXZX", 4}, {"NXZD", 4}, {"NXYS", 5},  {"NXJD", 75}, {"NXFS", 1},
                                  {"RQ", 10},  {"NXJQ", 4}, {"NXJH", 4}, {"XCJG", 4},  {"HC", 3},   {"BY", 127}};
const std::vector<Field> kRope = {{"ZP", 3}, {"XM", 3}, {"JX", 4}, {"NXRQ", 10}, {"NXZD", 2}, {"BY", 17}};
const std::vector<Field> kBead = {{"RQ", 10}, {"XS", 4},   {"DC", 30},  {"YB", 30}, {"CY", 40},
                                  {"DG", 10}, {"NXZD", 4}, {"NXZC", 3}, {"ZP", 3},  {"XM", 3},
                                  {"JX", 4},  {"CX", 2},   {"HXC", 1},  {"SC", 1},  {"BY", 4}};
// A "v2.0a" learned word: DC 30 at 1, YB 30 at 31, CY 40 at 61, RQ 10 at
// 111, NXZD 4 at 121, NXZC 3 at 125 (the 10 bytes at 101 and the tail
// unnamed in the description).
const std::vector<Field> kBead2_0a = {{"DC", 30}, {"YB", 30},   {"CY", 40},   {"BY1", 10},
                                      {"RQ", 10}, {"NXZD", 4}, {"NXZC", 3}, {"BY", 22}};
const std::vector<Field> kDiet = {{"RQ", 10}, {"YS", 5},   {"JK", 12},  {"JQ", 4},   {"JZ", 4},
                                  {"DD", 1},  {"NXJL", 4}, {"NXXJ", 3}, {"NXCL", 5}, {"NXXC", 3},
                                  {"JS", 4},  {"CC", 5},   {"SC", 7},   {"CL", 5},   {"BY", 27}};
const std::vector<Field> kHono = {{"RQ", 10}, {"FL", 4}, {"MP", 1}, {"SJ", 50}, {"BY", 34}};
const std::vector<Field> kRare = {{"ZP", 3}, {"XM", 3}, {"JX", 4}, {"CX", 2}, {"HXC", 1}, {"SC", 1}, {"BY", 5}};
const std::vector<Field> kYard = {{"ZP", 3},    {"XM", 3},     {"JK", 12},    {"JX", 4},     {"CS", 3},
                                  {"HXC", 100}, {"SC", 100},   {"NXND", 200}, {"NXXC", 100}, {"NXQH", 1},
                                  {"RQ", 10},   {"NXZD", 200}, {"NXZC", 200}, {"BY", 63}};

// How one version differs from "v2.0d": the scrambler of Config, Diet,
// Hono and Rare, the learned words' layout, the daily log's widths.
struct QivVersion {
    const char* version;
    Scrambler note;  // FieldTable_Code in "v2.0a" and "v2.0b"
    bool oldBead;    // the "v2.0a" learned word
    bool wideDiet;   // NXXJ 4 at 41, NXCL 5 at 45, NXXC 4 at 50, RD 4 at 54
};

// One table's header and its records, each stored through code.
void Table(std::string* bytes, uint32_t headAt, uint32_t dataAt, const std::vector<Field>& fields,
           const std::vector<std::string>& records, Scrambler code) {
    uint32_t length = HeadPut(bytes, headAt, dataAt, fields, records.size());
    for (size_t i = 0; i < records.size(); i++)
        Put(bytes, dataAt + i * length, Coded(FuseRecord(records[i], length), code));
}

std::string QivUser_Bytes(const QivVersion& v) {
    std::string bytes = Filler(4718600);
    Put(&bytes, 0, std::string("\x01 QivUse Beijing Tarvolenix Co.,Ltd.  \x07\x1A ") + v.version + " ");
    Put(&bytes, 1024, Head("王小明"));
    Put(&bytes, 1044, Head("Old123"));
    Table(&bytes, 2000, 150000, kConfig, {FusePad("[逆向音效]", 30) + "Off"}, v.note);
    std::string progress = "012034English1.vub" + FusePad("Title", 30) + "  24   5 1  -1  -1    0" +
                           std::string(75, ' ') + "Q2011.03.05   0  24";
    Table(&bytes, 3000, 291000, kRush, {progress}, FieldTableTwo_Code);
    Table(&bytes, 4000, 892000, kRope, {"012034   72011.03.05 3"}, FieldTableTwo_Code);
    if (v.oldBead)
        Table(&bytes, 5000, 1693000, kBead2_0a,
              {FusePad("apple", 30) + FusePad("[apl]", 30) + FusePad("苹果", 40) + std::string(10, ' ') +
               "2011.03.05   4  1"},
              FieldTableTwo_Code);
    else
        Table(&bytes, 5000, 1693000, kBead,
              {"2011.03.05    " + FusePad("apple", 30) + FusePad("[apl]", 30) + FusePad("苹果", 40) +
               std::string(10, ' ') + "   4  1"},
              FieldTableTwo_Code);
    std::string day = "2011.03.05  600English1.vub   1   9   10" +
                      std::string(v.wideDiet ? "   3   40  12   0    0      0" : "  3   40 12  24    0      0");
    Table(&bytes, 6000, 3494000, kDiet, {day}, v.note);
    Table(&bytes, 7000, 3995000, kHono, {}, v.note);
    Table(&bytes, 8000, 4196000, kRare, {}, v.note);
    Table(&bytes, 9000, 4597000, kYard, {}, FieldTableTwo_Code);
    return bytes;
}

// The decoded record of a table at its first-record offset.
std::string Decoded(const std::string& bytes, size_t at, size_t length, Scrambler decode) {
    return Coded(bytes.substr(at, length), decode);
}

class LoonVersBytesTest : public RecordsTest {};

}  // namespace

TEST_F(LoonVersBytesTest, EveryOlderPersonalFileReachesTheCurrentVersionWithItsRecords) {
    const QivVersion versions[] = {{"v2.0a", FieldTable_Code, true, false},
                                   {"v2.0b", FieldTable_Code, false, false},
                                   {"v2.0c", FieldTableThree_Code, false, false},
                                   {"v2.0d", FieldTableThree_Code, false, false},
                                   {"v2.0e", FieldTableThree_Code, false, true}};
    for (const QivVersion& v : versions) {
        SCOPED_TRACE(v.version);
        std::string path = TestProgram_Path("User", "QivUse04.dat");
        ASSERT_TRUE(TestHostFile_Write(path, QivUser_Bytes(v)));
        EXPECT_EQ(Version(path), std::string(v.version).substr(0, 5));
        ASSERT_EQ(Chain(path), path);
        std::string bytes = TestHostFile_Read(path);
        ASSERT_EQ(bytes.size(), 7731000u);
        EXPECT_EQ(bytes.substr(41, 5), "v2.1 ");
        EXPECT_EQ(Decoded(bytes, 1024, 20, FieldSubtract_Decode), FusePad("王小明", 20));
        // The records at the offsets of the current layout, one of each.
        EXPECT_EQ(Decoded(bytes, 150000, 61, FieldTableThree_Decode),
                  FuseRecord(FusePad("[逆向音效]", 30) + "Off", 61));
        std::string progress = Decoded(bytes, 291000, 300, FieldTableTwo_Decode);
        EXPECT_EQ(progress.substr(1, 18), "012034English1.vub");
        EXPECT_EQ(progress.substr(49, 8), "  24   5");
        EXPECT_EQ(progress.substr(147, 11), "Q2011.03.05");
        EXPECT_EQ(Decoded(bytes, 892000, 40, FieldTableTwo_Decode), FuseRecord("012034   72011.03.05 3", 40));
        std::string word = Decoded(bytes, 1693000, 150, FieldTableTwo_Decode);
        EXPECT_EQ(word.substr(1, 10), "2011.03.05");
        EXPECT_EQ(word.substr(15, 30), FusePad("apple", 30));
        EXPECT_EQ(word.substr(45, 30), FusePad("[apl]", 30));
        EXPECT_EQ(word.substr(75, 40), FusePad("苹果", 40));
        EXPECT_EQ(word.substr(125, 7), "   4  1");
        std::string day = Decoded(bytes, 3494000, 100, FieldTableThree_Decode);
        EXPECT_EQ(day.substr(0, 37), " 2011.03.05  600English1.vub   1   9 ");
        EXPECT_EQ(day.substr(37, 33), "  10   3   40  12   0    0      0");
        // Each table's header as the description gives it: the count of
        // records carried, the record length and the first record.
        const struct {
            uint32_t headAt, count, length, dataAt;
        } tables[] = {{2000, 1, 61, 150000},   {3000, 1, 300, 291000},   {4000, 1, 40, 892000},
                      {5000, 1, 150, 1693000}, {6000, 1, 100, 3494000},  {10000, 0, 101, 4698000}};
        for (const auto& t : tables) {
            SCOPED_TRACE(t.headAt);
            EXPECT_EQ((unsigned char)bytes[t.headAt + 4], t.count);
            EXPECT_EQ((unsigned char)bytes[t.headAt + 10] | ((unsigned char)bytes[t.headAt + 11] << 8), (int)t.length);
            std::string at = bytes.substr(t.headAt + 12, 3);
            EXPECT_EQ((uint32_t)(unsigned char)at[0] | ((unsigned char)at[1] << 8) | ((unsigned char)at[2] << 16),
                      t.dataAt);
        }
    }
}

namespace {

// ---- "v1.0a" and "v1.0b": the first generation, tables of their own ----

// The fields the description names, the bytes between them unnamed.
const std::vector<Field> kV1Setting = {{"BT", 30}, {"NR", 30}};
const std::vector<Field> kV1Day = {{"RQ", 10}, {"BY1", 4}, {"SJ", 5}, {"BY2", 4}, {"CL", 5},  {"XC", 3},
                                   {"BY3", 17}, {"JK", 12}, {"JJ", 8}, {"DD", 1},  {"BY", 30}};
const std::vector<Field> kV1Word = {{"DC", 30}, {"YB", 30}, {"CY", 40}, {"ZD", 4},
                                    {"ZC", 3},  {"RQ", 8},  {"BY", 24}};
const std::vector<Field> kV1List = {{"DC", 30}, {"ZD", 4}, {"BY", 5}};
const std::vector<Field> kV1Count = {{"DC", 30}, {"ZC", 3}, {"BY", 6}};
const std::vector<Field> kV1RushB = {{"JK", 12}, {"ZP", 3}, {"XM", 3}, {"JS", 4}, {"RQ", 10}, {"BY1", 12},
                                     {"JQ", 4},  {"JH", 4}, {"JX", 4}, {"FS", 1}, {"BY", 42}};
const std::vector<Field> kV1RushA = {{"JK", 12}, {"JQ", 4},  {"JH", 4},   {"JX", 4},  {"BY1", 203},
                                     {"RQ", 10}, {"BY", 254}, {"BY2", 254}, {"BY3", 254}};

// A word of the "v1.0a" lists: the flag, the word through
// FieldSubtractWord_Code, the count plain.
std::string V1ListWord(const char* word, const char* count) {
    return " " + Coded(FusePad(word, 30), FieldSubtractWord_Code) + count;
}

// One table of a first-generation file: header at headAt, records from
// dataAt, each given whole in its stored form.
void V1Table(std::string* bytes, uint32_t headAt, uint32_t dataAt, const std::vector<Field>& fields,
             const std::vector<std::string>& records) {
    uint32_t length = HeadPut(bytes, headAt, dataAt, fields, records.size());
    for (size_t i = 0; i < records.size(); i++) Put(bytes, dataAt + i * length, FusePad(records[i], length));
}

// Both versions: the version at 41, name and password, the settings at
// 2000 and a day of the log at 5000 with its mark 'x'; then the learned
// words and the progress of the version.
std::string V1User_Bytes(const char* version) {
    std::string bytes = Filler(100000);
    Put(&bytes, 41, version);
    Put(&bytes, 1024, Head("王小明"));
    Put(&bytes, 1044, Head("Old123"));
    V1Table(&bytes, 2000, 20000, kV1Setting,
            {Coded(FuseRecord(FusePad("[逆向音效]", 30) + "Off", 61), FieldTable_Code)});
    std::string day = "2011.03.05    " + FusePad("  600", 9) + "   40  1" + std::string(17, ' ') +
                      "English1.vub   1   9x";
    V1Table(&bytes, 5000, 30000, kV1Day, {Coded(FuseRecord(day, 100), FieldTable_Code)});
    if (strcmp(version, "v1.0b") == 0) {
        std::string word = FusePad("apple", 30) + FusePad("[apl]", 30) + FusePad("苹果", 40) + "   4  111.03.05";
        V1Table(&bytes, 8000, 40000, kV1Word, {Coded(FuseRecord(word, 140), FieldTableTwo_Code)});
        std::string progress = "English1.vub012034  242011.03.05" + std::string(12, ' ') + "   0  24   51";
        V1Table(&bytes, 3000, 50000, kV1RushB, {Coded(FuseRecord(progress, 100), FieldTableTwo_Code)});
    } else {
        V1Table(&bytes, 6000, 40000, kV1List, {V1ListWord("apple", "   4")});
        V1Table(&bytes, 7000, 45000, kV1Count, {V1ListWord("APPLE", "  1")});
        V1Table(&bytes, 4000, 50000, kV1RushA, {});
    }
    return bytes;
}

}  // namespace

TEST_F(LoonVersBytesTest, EveryFirstGenerationFileBecomesACurrentFileWithItsRecords) {
    const struct {
        const char* version;
        const char* phonetic;  // "v1.0a" words have none
        bool progress;         // the "v1.0a" file's progress table is empty
    } versions[] = {{"v1.0b", "[apl]", true}, {"v1.0a", "", false}};
    for (const auto& v : versions) {
        SCOPED_TRACE(v.version);
        std::string old = TestProgram_Path("User", "VubUse05.dat");
        std::string path = TestProgram_Path("User", "QivUse05.dat");
        ASSERT_TRUE(TestHostFile_Write(old, V1User_Bytes(v.version)));
        EXPECT_EQ(Version(old), v.version);
        ASSERT_FALSE(Chain(old).empty());
        EXPECT_FALSE(TestHostFile_Exists(old));
        std::string bytes = TestHostFile_Read(path);
        ASSERT_EQ(bytes.size(), 7731000u);
        EXPECT_EQ(bytes.substr(41, 5), "v2.1 ");
        EXPECT_EQ(Decoded(bytes, 1024, 20, FieldSubtract_Decode), FusePad("王小明", 20));
        EXPECT_EQ(Decoded(bytes, 150000, 61, FieldTableThree_Decode),
                  FuseRecord(FusePad("[逆向音效]", 30) + "Off", 61));
        std::string day = Decoded(bytes, 3494000, 100, FieldTableThree_Decode);
        EXPECT_EQ(day.substr(0, 37), " 2011.03.05  600English1.vub   1   9e");
        EXPECT_EQ(day.substr(37, 21), "   0   0   40   1   0");
        std::string word = Decoded(bytes, 1693000, 150, FieldTableTwo_Decode);
        EXPECT_EQ(word.substr(1, 10), "2011.03.05");
        EXPECT_EQ(word.substr(15, 30), FusePad("apple", 30));
        EXPECT_EQ(word.substr(45, 30), FusePad(v.phonetic, 30));
        EXPECT_EQ(word.substr(125, 7), "   4  1");
        EXPECT_EQ((unsigned char)bytes[3000 + 4], v.progress ? 1 : 0);
        if (v.progress) {
            std::string progress = Decoded(bytes, 291000, 300, FieldTableTwo_Decode);
            EXPECT_EQ(progress.substr(1, 18), "012034English1.vub");
            EXPECT_EQ(progress.substr(49, 8), "  24   5");
            EXPECT_EQ(progress.substr(147, 19), "Q2011.03.05   0  24");
        }
        // The next version converts into a name that is free again.
        ASSERT_EQ(unlink(TestHost_Path(path).c_str()), 0);
    }
}
