// Personal files of the oldest versions for the rebuild and conversion tests.
#include "tests/records/fuse_fixture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/text.h"
#include "records/loon_user.h"

// Builds personal files in old layouts in memory and searches the files a test leaves in the user
// folder. FusePad makes fixed columns, FuseRecord adds the flag byte and full length, and
// FuseCoded turns the result into its stored form. FuseOldUser_Make codes plain texts itself and
// patches them into a finished container, while FuseV1User_Make expects records already in stored
// form, as the FuseV1 helpers return them. Both return an empty string when a step they check
// fails. Widths count bytes, so a Chinese character takes several columns.
std::string FuseCoded(const std::string& text, FuseCode code) {
    std::vector<char> bytes(text.begin(), text.end());
    // The coders get only a pointer and work in place, so the copy needs its own end mark. The
    // result is cut back to text.size(), which drops that mark and keeps the length unchanged.
    bytes.push_back(0);
    switch (code) {
        case FUSE_TABLE:
            FieldTable_Code(bytes.data());
            break;
        case FUSE_TWO:
            FieldTableTwo_Code(bytes.data());
            break;
        case FUSE_THREE:
            FieldTableThree_Code(bytes.data());
            break;
        case FUSE_WORD:
            FieldSubtractWord_Code(bytes.data());
            break;
        case FUSE_PLAIN:
            break;
    }
    return std::string(bytes.data(), text.size());
}

std::string FuseRecord(const std::string& text, size_t length) {
    std::string record = " " + text;
    // Also cuts text that is too long: "abc" at length 6 gives " abc  ", at length 3 only " ab".
    record.resize(length, ' ');
    return record;
}

static void FuseCount_Put(std::string* bytes, uint32_t headAt, uint32_t count) {
    // Low byte first in three bytes: 300 is stored as 2C 01 00. The byte at headAt + 7 is left
    // alone.
    for (int b = 0; b < 3; b++) (*bytes)[headAt + 4 + b] = (char)((count >> (8 * b)) & 0xFF);
}

static uint32_t FuseLength_Take(const std::string& bytes, uint32_t headAt) {
    // Without the unsigned casts a byte of 0x80 or more would turn negative where char is signed
    // and spoil the length.
    return (unsigned char)bytes[headAt + 10] | ((unsigned char)bytes[headAt + 11] << 8);
}

std::string FuseOldUser_Make(const char* name, const char* version, const char* user, const char* password,
                             const std::vector<FuseTable>& tables) {
    std::string path = RecTestOldUser_Make(name, version, user, password, {});
    if (path.empty()) return path;
    std::string bytes = TestHostFile_Read(path);
    for (const FuseTable& table : tables) {
        DWORD headAt = 0, dataAt = 0;
        // The edits stay in memory until the final write, so an unknown table leaves the container
        // on disk as RecTestOldUser_Make wrote it.
        if (!LoonStruData_Take(table.table, &headAt, &dataAt)) return std::string();
        uint32_t length = FuseLength_Take(bytes, headAt);
        // Each coded record is exactly length bytes, so replacing keeps the file size and the
        // offsets of later tables. The container must already have room for all the records.
        for (size_t i = 0; i < table.records.size(); i++)
            bytes.replace(dataAt + i * length, length, FuseCoded(FuseRecord(table.records[i], length), table.code));
        FuseCount_Put(&bytes, headAt, (uint32_t)table.records.size());
    }
    return TestHostFile_Write(path, bytes) ? path : std::string();
}

// A table header of one text field over the record after the flag byte.
static void FuseV1Head_Put(std::string* bytes, const FuseV1Table& table, uint32_t dataAt) {
    std::string head(DATA_HEAD_LEN + DATA_FIELD_LEN + 1, '\0');
    head[0] = DATA_VERSION_NEW;
    uint32_t headLength = DATA_HEAD_LEN + DATA_FIELD_LEN + 1;
    head[8] = (char)(headLength & 0xFF);
    head[9] = (char)(headLength >> 8);
    head[10] = (char)(table.length & 0xFF);
    head[11] = (char)(table.length >> 8);
    for (int b = 0; b < 3; b++) head[12 + b] = (char)((dataAt >> (8 * b)) & 0xFF);
    memcpy(&head[DATA_HEAD_LEN], "DA", 2);
    head[DATA_HEAD_LEN + 11] = 'C';
    // The single field covers the record without its flag byte, hence one less than the record
    // length: 60 for a record of 61.
    head[DATA_HEAD_LEN + 16] = (char)((table.length - 1) & 0xFF);
    head[DATA_HEAD_LEN + 17] = (char)((table.length - 1) >> 8);
    head.back() = DATA_HEAD_END;
    bytes->replace(table.headAt, head.size(), head);
    // The count must follow the header copy, whose zero bytes would otherwise wipe it out.
    FuseCount_Put(bytes, table.headAt, (uint32_t)table.records.size());
}

std::string FuseV1User_Make(const char* name, const char* version, const char* user, const char* password,
                            const std::vector<FuseV1Table>& tables) {
    size_t end = 20000;
    // One spare record length follows each table. Two records of 61 bytes take 183, so the next
    // table starts at 20183.
    for (const FuseV1Table& table : tables) end += table.length * (table.records.size() + 1);
    std::string bytes(end + 100, '\x55');
    std::string banner = std::string("x VubUse Beijing Tarvolenix Co.,Ltd.  xx ") + version;
    bytes.replace(0, banner.size(), banner);
    bytes.back() = DATA_END_MARK;
    char field[21];
    for (int f = 0; f < 2; f++) {
        snprintf(field, sizeof field, "%s", f == 0 ? user : password);
        // Padding comes before coding, so the blanks are coded too and the field fills its 20
        // bytes.
        TextBlankTo_Len(field, 20);
        FieldSubtract_Code(field);
        bytes.replace(f == 0 ? LOON_NAME_AT : LOON_CODE_AT, 20, field, 20);
    }
    uint32_t dataAt = 20000;
    for (const FuseV1Table& table : tables) {
        FuseV1Head_Put(&bytes, table, dataAt);
        // A record that is too long is cut, but a short one would shrink the string and shift
        // everything behind it, so records must have the full length.
        for (size_t i = 0; i < table.records.size(); i++)
            bytes.replace(dataAt + i * table.length, table.length, table.records[i].substr(0, table.length));
        dataAt += table.length * ((uint32_t)table.records.size() + 1);
    }
    std::string path = TestProgram_Path("User", name);
    return TestHostFile_Write(path, bytes) ? path : std::string();
}

std::vector<std::string> FuseUserFiles() {
    std::vector<std::string> names;
    // With the error code a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(TestHost_Path(TestProgram_Path("User", "")), ignored))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting gives tests a fixed sequence.
    std::sort(names.begin(), names.end());
    return names;
}

bool FusePassword_Found(const char* password) {
    for (const std::string& name : FuseUserFiles()) {
        std::string bytes = TestHostFile_Read(TestProgram_Path("User", name.c_str()));
        if (RecTest_Holds(bytes, password) || RecTest_Holds(bytes, RecTestOldCode(password))) return true;
    }
    return false;
}

// ---- records of the older layouts ----

std::string FuseOldBead(const char* date, const char* word, const char* nz, const char* nc, const char* phonetic,
                        const char* meaning) {
    char text[160];
    // These widths only pad and never cut, so a word over 30 bytes would push the later columns
    // along. The empty "%10s" fills 101 to 110 and brings the date to 111; the counts are
    // right-aligned, "12" becoming "  12".
    snprintf(text, sizeof text, "%-30s%-30s%-40s%10s%-10s%4s%3s", word, phonetic, meaning, "", date, nz, nc);
    return text;
}

std::string FusePad(const std::string& text, size_t width) {
    std::string padded = text.substr(0, width);
    padded.resize(width, ' ');
    return padded;
}

std::string FuseV1Setting(const char* key, const char* value) {
    // 61 is the flag byte plus two columns of 30; a longer value is cut there.
    return FuseCoded(FuseRecord(FusePad(key, 30) + value, 61), FUSE_TABLE);
}

std::string FuseV1Day(const char* date, const char* time, const char* written, const char* fresh, char mark) {
    // The pads also cover the gaps between fields: 1 + 14 + 9 + 5 + 20 + 12 + 8 puts the mark at
    // 69.
    std::string text = FusePad(date, 14) + FusePad(time, 9) + FusePad(written, 5) + FusePad(fresh, 20) +
                       FusePad("English1.vub", 12) + "   1   9" + std::string(1, mark);
    return FuseCoded(FuseRecord(text, 100), FUSE_TABLE);
}

std::string FuseV1Word(const char* word, const char* right, const char* wrong, const char* date) {
    std::string text =
        FusePad(word, 30) + FusePad("[w]", 30) + FusePad("词义", 40) + FusePad(right, 4) + FusePad(wrong, 3) + date;
    return FuseCoded(FuseRecord(text, 140), FUSE_TWO);
}

std::string FuseV1RushB(const char* library, const char* volume, const char* c45, const char* c53, char mode) {
    // volume, c45 and c53 are not padded, so they must come with exactly 3, 4 and 4 characters to
    // keep the mode at 57.
    std::string text = FusePad(library, 12) + volume + "003" + "  24" + "2011.03.05" + std::string(12, '.') + c45 +
                       "  17" + c53 + std::string(1, mode);
    return FuseCoded(FuseRecord(text, 100), FUSE_TWO);
}

std::string FuseV1RushA(const char* library, const char* c13, const char* c21, const char* date) {
    std::string record = FuseCoded(FuseRecord(FusePad(library, 12) + c13 + "  11" + c21 + "xyz", 28), FUSE_TWO);
    // The 200 filler bytes after the 28 coded ones bring the date to 228. It is coded in a call of
    // its own, apart from the head.
    record += std::string(200, '\x77') + FuseCoded(FusePad(date, 10), FUSE_TWO);
    record.resize(1000, '\x66');
    return record;
}

std::string FuseV1ListWord(const char* word, const char* count) {
    // Only the word is coded; the flag byte and count stay readable. The count has room for 9
    // characters before the cut at 40.
    std::string record = " " + FuseCoded(FusePad(word, 30), FUSE_WORD) + count;
    record.resize(40, ' ');
    return record;
}
