// Table engine, part one: the bytes of created tables, the structure test,
// appended and blanked records.
#include <gtest/gtest.h>

#include <string>

#include "core/file/base_file.h"
#include "core/file/data_edit.h"
#include "core/file/data_table.h"
#include "platform/file_tally.h"
#include "tests/core/file/data_test_util.h"
#include "tests/core/fixture.h"

namespace {

using namespace std::string_literals;

// Each test builds its files under the program directory that the base fixture supplies, usually
// with DataTestTable_Make, then works on them through the engine by handle or by path. The results
// are compared with the raw bytes that TestHostFile_Read returns. The expected bytes come from
// DataTestHead and DataTestRecord, which build the layout without calling the engine's table
// functions, so an engine error can't hide in both sides of a comparison.
class DataTableTest : public ProgramDirTest {
protected:
    // The folder is part of what is tested, not just a place to write: the version byte of a table
    // depends on whether it lies in Temp.
    std::string Path(const char* name, const char* sub = "Temp") { return TestProgram_Path(sub, name); }
};

// Must describe the same layout as DataTestTwoFields, which declares it to the engine while this
// list feeds DataTestHead. Record length is 1 + 30 + 30 = 61 with the flag byte, and header length
// is 32 + 2 * 32 + 1 = 97.
const std::vector<DataTestField> kTwoFields = {{"BT", 'C', 30}, {"NR", 'C', 30}};

TEST_F(DataTableTest, EmptyTableOfItsOwnIsHeaderDescriptorsAndTerminator)
{
    std::string path = Path("VubBook.dat");
    ASSERT_TRUE(DataTestTable_Make(path, DataTestTwoFields(), {}));

    // Written out byte by byte: 0x03, date, count 0, header length 97,
    // record length 61, descriptors at offsets 1 and 31, 0x0D.
    std::string expected = std::string("\x03", 1) + DataTestToday() + std::string("\0\0\0\0", 4) + "\x61\x00\x3D\x00"s +
                           std::string(20, '\0');
    // A descriptor is 32 bytes: the name padded to 11, the type, the offset in the record (2
    // bytes), two zeros, the length (2 bytes) and 14 zeros. The 15 zeros here include the high
    // byte of the length 0x1E = 30.
    expected += "BT"s + std::string(9, '\0') + "C" + "\x01\x00\x00\x00\x1E"s + std::string(15, '\0');
    expected += "NR"s + std::string(9, '\0') + "C" + "\x1F\x00\x00\x00\x1E"s + std::string(15, '\0');
    expected += "\x0D";
    // The file stops at the terminator: DataTestTable_Make returns before Data_End when it is
    // given no records, so no 0x1A follows.
    EXPECT_EQ(TestHostFile_Read(path), expected);
    // Checks the helper against the bytes spelled out by hand, since the other tests take their
    // expected headers from it.
    EXPECT_EQ(expected, DataTestHead(0x03, 0, kTwoFields));

    // Starting from 9 makes an output that Data_Form left unwritten show up, above all the count,
    // whose right answer is 0.
    DWORD count = 9, length = 9, start = 9;
    ASSERT_TRUE(Data_Form(path.c_str(), 0, &count, &length, &start));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(length, 61u);
    EXPECT_EQ(start, 97u);
}

TEST_F(DataTableTest, FilledTableEndsWithEndMarkAfterLastRecord)
{
    std::string path = Path("VubBook.dat");
    ASSERT_TRUE(DataTestTable_Make(path, DataTestTwoFields(), {"one", "two", "three"}));

    std::string expected = DataTestHead(0x03, 3, kTwoFields) + DataTestRecord("one", 61) + DataTestRecord("two", 61) +
                           DataTestRecord("three", 61) + "\x1A";
    // 97 bytes of header + 3 * 61 of records + 1 end mark.
    EXPECT_EQ(expected.size(), 281u);
    EXPECT_EQ(TestHostFile_Read(path), expected);
}

TEST_F(DataTableTest, AppendsMoveTheEndMarkAndRaiseTheCount)
{
    std::string path = Path("VubBook.dat");
    ASSERT_TRUE(DataTestTable_Make(path, DataTestTwoFields(), {"one"}));
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path.c_str(), &file));
    DWORD number = 0;
    EXPECT_TRUE(DataAppendOne_Blank(file, 0, &number));
    // Record numbers start at 1, so the first append to a table of one record reports 2.
    EXPECT_EQ(number, 2u);
    BaseFile_Close(file);
    ASSERT_TRUE(DataAppendSome_Blank(path.c_str(), 0, 2));

    std::string blank(61, ' ');
    // The count is 1 + 1 + 2 = 4, and one end mark stands after the last record. Each append has
    // to write over the old mark, or a 0x1A would be left where a blank record's flag belongs.
    EXPECT_EQ(TestHostFile_Read(path),
              DataTestHead(0x03, 4, kTwoFields) + DataTestRecord("one", 61) + blank + blank + blank + "\x1A");
}

// The header is read once per opening and kept: every write through the
// same opening, the engine's or any other, must show at the next structure
// read, inside a transaction as well as outside.
TEST_F(DataTableTest, AnOpeningSeesItsOwnAppendsAndHeaderWrites)
{
    for (int inTransaction = 0; inTransaction <= 1; inTransaction++) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "plain");
        std::string path = Path(inTransaction ? "Held.dat" : "Plain.dat");
        ASSERT_TRUE(DataTestTable_Make(path, DataTestTwoFields(), {"one"}));
        // The transaction is begun by path before the handle is opened and committed after it is
        // closed, so all reads and writes of the opening fall inside it.
        if (inTransaction) {
            ASSERT_TRUE(BaseFileTrans_Begin(path.c_str()));
        }
        HANDLE file = INVALID_HANDLE_VALUE;
        ASSERT_TRUE(BaseFileOpen_READ_WRITE(path.c_str(), &file));
        DWORD count = 0, length = 0, start = 0, number = 0;
        ASSERT_TRUE(Data_Stru(file, 0, &count, &length, &start));
        EXPECT_EQ(count, 1u);
        ASSERT_TRUE(DataAppendOne_Blank(file, 0, &number));
        // Record 2 starts at 97 + 61 = 158. The extra 1 skips its flag byte, so the text goes to
        // 159.
        ASSERT_TRUE(BaseFile_Write(file, start + length + 1, "two", 3));
        ASSERT_TRUE(Data_Stru(file, 0, &count, &length, &start));
        EXPECT_EQ(count, 2u);
        char record[62];
        ASSERT_TRUE(BaseFile_Read(file, start + length, record, 61));
        // The leading blank is the flag left by the append, and the text comes from the direct
        // write after it.
        EXPECT_EQ(std::string(record, 4), " two");
        // The count written by hand, and then the file cut below the records.
        ASSERT_TRUE(BaseFileWrite_BYTE(file, 4, "\x01\x00\x00", 3));
        // A count lower than what the file holds is accepted: one record needs 158 bytes and the
        // file has 220.
        ASSERT_TRUE(Data_Stru(file, 0, &count, &length, &start));
        EXPECT_EQ(count, 1u);
        ASSERT_TRUE(BaseFileWrite_BYTE(file, 4, "\x05\x00\x00", 3));
        // Five records would need 97 + 5 * 61 = 402 bytes of a file of 220, so the structure test
        // must go by the count just written and not by the one it read earlier.
        EXPECT_FALSE(Data_Stru(file, 0, &count, &length, &start));
        BaseFile_Close(file);
        if (inTransaction) {
            ASSERT_TRUE(BaseFileTrans_Commit(path.c_str()));
        }
        // The refused structure read doesn't undo the write: the count of 5 reaches the file in
        // both rounds, in the second through the commit.
        EXPECT_EQ(TestHostFile_Read(path).substr(4, 3), "\x05\x00\x00"s);
    }
}

TEST_F(DataTableTest, AppendOfALongRecordWritesItWholeInPieces)
{
    // 1 + 200 + 200 + 49 = 450 bytes: pieces of 200, 200 and 50.
    std::string path = Path("Long.dat");
    ASSERT_TRUE(DataTestTable_Make(path, {"A        C 200", "B        C 200", "C        C  49"}, {"x"}));
    ASSERT_TRUE(DataAppendSome_Blank(path.c_str(), 0, 1));
    std::string bytes = TestHostFile_Read(path);
    // The header is 32 + 3 * 32 + 1 = 129 bytes, then two records and the end mark.
    ASSERT_EQ(bytes.size(), 129u + 2 * 450 + 1);
    // Comparing the whole second record would show a gap or an overlap where two pieces meet.
    EXPECT_EQ(bytes.substr(129 + 450, 450), std::string(450, ' '));
    EXPECT_EQ(bytes.back(), '\x1A');
    EXPECT_EQ(bytes.substr(4, 3), DataTestLe(2, 3));
}

TEST_F(DataTableTest, AppendSomeRefusesNegativeCountAndAppendsNothingForZero)
{
    std::string path = Path("VubBook.dat");
    ASSERT_TRUE(DataTestTable_Make(path, DataTestTwoFields(), {"one"}));
    std::string before = TestHostFile_Read(path);
    EXPECT_FALSE(DataAppendSome_Blank(path.c_str(), 0, -1));
    EXPECT_TRUE(DataAppendSome_Blank(path.c_str(), 0, 0));
    // Compared once after both calls, so neither the refused count nor the zero may touch the
    // header, the records or the end mark.
    EXPECT_EQ(TestHostFile_Read(path), before);
    EXPECT_FALSE(DataAppendSome_Blank(Path("Missing.dat").c_str(), 0, 1));
}

TEST_F(DataTableTest, EmbeddedTableRecordsItsDataStartAndHasNoEndMark)
{
    // A pre-sized container with the table's header at 100 and its records
    // reserved from 400 on.
    std::string path = Path("Box.dat", "User");
    ASSERT_TRUE(TestHostFile_Write(path, std::string(1000, '\0')));
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path.c_str(), &file));
    int fields = 0;
    // Starts at 1 for the flag byte. Data_Field adds each field's length, so after two fields it
    // is the record length 61 that DataHeader_Para stores.
    DWORD length = 1;
    // Data_Field isn't told where the header lies, yet the descriptors must land right behind the
    // one at 100, so the order of header, fields and DataHeader_Para matters.
    ASSERT_TRUE(DataHeader_Empty(file, 100));
    ASSERT_TRUE(Data_Field(file, "BT       C  30", &fields, &length));
    ASSERT_TRUE(Data_Field(file, "NR       C  30", &fields, &length));
    ASSERT_TRUE(DataHeader_Para(file, 100, 400, fields, length));
    DWORD number = 0;
    ASSERT_TRUE(DataAppendOne_Blank(file, 100, &number));
    ASSERT_TRUE(DataAppendOne_Blank(file, 100, &number));
    DWORD count = 0, start = 0;
    ASSERT_TRUE(Data_Stru(file, 100, &count, &length, &start));
    BaseFile_Close(file);
    EXPECT_EQ(count, 2u);
    // The data start counts from the beginning of the file, not from the table's header at 100.
    EXPECT_EQ(start, 400u);

    std::string bytes = TestHostFile_Read(path);
    // The appends fill reserved room, so the container must not grow.
    ASSERT_EQ(bytes.size(), 1000u);
    EXPECT_EQ(bytes.substr(0, 100), std::string(100, '\0'));
    EXPECT_EQ(bytes.substr(100, 97), DataTestHead(0x03, 2, kTwoFields, 400));
    // The header ends at 100 + 97 = 197, and the 203 bytes up to the records at 400 stay
    // untouched.
    EXPECT_EQ(bytes.substr(197, 203), std::string(203, '\0'));
    EXPECT_EQ(bytes.substr(400, 122), std::string(122, ' '));
    // Two records end at 400 + 2 * 61 = 522. A table with a file of its own would have its end
    // mark there, but in a container that byte may belong to something else.
    EXPECT_EQ(bytes.substr(522), std::string(478, '\0'));
}

// DataTestTable_Make passes each path to DataTempHard_Use once the header is complete. The cases
// vary one condition at a time: the letter case of the name, the extension, the folder and the
// length of the name.
TEST_F(DataTableTest, OnlyAWorkingTableInTempGetsVersionSeven)
{
    struct Case {
        const char* sub;
        const char* name;
        char version;
    } cases[] = {
        {"Temp", "MassWord.tmp", 0x07},
        {"Temp", "massword.TMP", 0x07},
        {"Temp", "VubBook.dat", 0x03},
        {"User", "MassWord.tmp", 0x03},
        {"Temp", "AVeryLongName.tmp", 0x03},
    };
    for (const auto& c : cases) {
        std::string path = Path(c.name, c.sub);
        ASSERT_TRUE(DataTestTable_Make(path, DataTestTwoFields(), {"a"})) << c.name;
        std::string bytes = TestHostFile_Read(path);
        EXPECT_EQ(bytes[0], c.version) << c.sub << "\\" << c.name;
        // From the second byte on, the table is the same whichever version it got.
        EXPECT_EQ(bytes.substr(1), DataTestHead(0x03, 1, kTwoFields).substr(1) + DataTestRecord("a", 61) + "\x1A");
    }
}

TEST_F(DataTableTest, StructureTestRefusesRecordsBeyondTheFile)
{
    std::string path = Path("VubBook.dat");
    ASSERT_TRUE(DataTestTable_Make(path, DataTestTwoFields(), {"one", "two"}));
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path.c_str(), &file));
    // Claims four records where two exist: 97 + 4 * 61 = 341 bytes in a file of 220.
    // DataFillRec_Num writes the count without comparing it with the file size.
    ASSERT_TRUE(DataFillRec_Num(file, 0, 4));
    DWORD count = 9, length = 9, start = 9;
    EXPECT_FALSE(Data_Stru(file, 0, &count, &length, &start));
    // A refusal also clears the outputs, so a caller that ignores the result sees no records.
    EXPECT_EQ(count + length + start, 0u);
    // The peek returns the header's values without testing them against the file size, hence the
    // count of 4 that Data_Stru refused.
    EXPECT_TRUE(DataStruPeek_Take(file, 0, &count, &length, &start));
    EXPECT_EQ(count, 4u);
    BaseFile_Close(file);

    // A damaged table reads as empty, with success; a missing file fails.
    EXPECT_TRUE(Data_Form(path.c_str(), 0, &count, &length, &start));
    EXPECT_EQ(count + length + start, 0u);
    EXPECT_TRUE(DataReadRec_Num(path.c_str(), 0, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(Data_Form(Path("Missing.dat").c_str(), 0, &count, &length, &start));
    EXPECT_FALSE(DataReadRec_Num(Path("Missing.dat").c_str(), 0, &count));

    // A file too short for a header is no table.
    std::string empty = Path("Empty.dat");
    ASSERT_TRUE(TestHostFile_Write(empty, ""));
    ASSERT_TRUE(BaseFileOpen_READ(empty.c_str(), &file));
    EXPECT_FALSE(DataStruPeek_Take(file, 0, &count, &length, &start));
    EXPECT_FALSE(Data_Stru(file, 0, &count, &length, &start));
    BaseFile_Close(file);
}

// A damaged header is refused by the structure test itself, before any
// record is read, so that no reader or pack walks records that are not
// there (a record length of 0 would give a pack 16.7 million records of
// no bytes). A record needs its flag byte and a byte of each field the
// header length counts.
TEST_F(DataTableTest, StructureTestRefusesDamagedHeaders)
{
    const std::string records = DataTestRecord("one", 61) + DataTestRecord("two", 61);
    const std::string own = DataTestHead(0x03, 2, kTwoFields) + records + "\x1A";
    // A container of 1000 bytes with the header at 100, its records at 400.
    std::string box = std::string(100, '\0') + DataTestHead(0x03, 2, kTwoFields, 400);
    // Zeros from the end of the header at 197 up to the reserved records at 400.
    box += std::string(400 - box.size(), '\0') + records;
    box += std::string(1000 - box.size(), '\0');
    struct Damage {
        DWORD at;  // from the table's header
        // Replaces as many bytes as it holds, so the file size stays the same. The literals need
        // their s suffix: without it "\x00\x00" would become an empty string and damage nothing.
        std::string bytes;
    };
    // The damage offsets are those of the header: 4 the count (3 bytes), 8 the header length (2),
    // 10 the record length (2), 12 the data start (3). Several cases sit close to a limit: nine
    // records in the container end at 400 + 549 = 949, ten at 1010; a start of 0x96 = 150 lies
    // inside the header at 100 to 197, and 0x3E8 = 1000 is the container's very end. The record of
    // 3 bytes is the smallest that two fields allow.
    struct Case {
        const char* what;
        DWORD base;
        std::vector<Damage> damage;
        bool fits;
        std::string file = "";  // the whole file in place of the table and its damage
    } cases[] = {
        {"as made", 0, {}, true},
        {"as made, embedded", 100, {}, true},
        {"record length 0", 0, {{10, "\x00\x00"s}}, false},
        {"record length 0, embedded", 100, {{10, "\x00\x00"s}}, false},
        {"record of 2 bytes for a flag and two fields", 0, {{10, "\x02\x00"s}}, false},
        {"record of 3 bytes for a flag and two fields", 0, {{10, "\x03\x00"s}, {4, "\x01\x00\x00"s}}, true},
        {"three records in a file of two", 0, {{4, "\x03\x00\x00"s}}, false},
        {"header length 0", 0, {{8, "\x00\x00"s}}, false},
        {"header length past the file", 0, {{8, "\xff\x00"s}, {4, "\x00\x00\x00"s}}, false},
        {"ten records in a container of room for nine", 100, {{4, "\x0a\x00\x00"s}}, false},
        {"records starting inside the header", 100, {{12, "\x96\x00\x00"s}}, false},
        {"records starting past the container", 100, {{12, "\xe8\x03\x00"s}}, false},
        {"16.7 million records of no bytes", 0, {}, false, "\x03\x00\x00\x00\xff\xff\xff\x00"s + std::string(24, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = !c.file.empty() ? c.file : c.base == 0 ? own : box;
        for (const Damage& d : c.damage) {
            bytes.replace(c.base + d.at, d.bytes.size(), d.bytes);
        }
        std::string path = Path("Damaged.dat");
        ASSERT_TRUE(TestHostFile_Write(path, bytes));
        HANDLE file = INVALID_HANDLE_VALUE;
        ASSERT_TRUE(BaseFileOpen_READ(path.c_str(), &file));
        DWORD count = 9, length = 9, start = 9;
        EXPECT_EQ(Data_Stru(file, c.base, &count, &length, &start), c.fits ? 1 : 0);
        if (c.fits) {
            EXPECT_GT(count + length + start, 0u);
        } else {
            EXPECT_EQ(count + length + start, 0u);
        }
        BaseFile_Close(file);
        if (!c.fits) {
            // A pack refuses the table with a few file calls, one a record
            // would be millions, and changes nothing.
            const unsigned long long before = PlatFileTally_Take().calls;
            EXPECT_FALSE(Data_Pack(path.c_str(), c.base));
            // The tally is a running total, so the difference is taken around the pack alone.
            EXPECT_LT(PlatFileTally_Take().calls - before, 200u);
            EXPECT_EQ(TestHostFile_Read(path), bytes);
        }
    }
}

TEST_F(DataTableTest, RecordCountIsTwentyFourBits)
{
    std::string path = Path("VubBook.dat");
    ASSERT_TRUE(DataTestTable_Make(path, DataTestTwoFields(), {}));
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path.c_str(), &file));
    EXPECT_TRUE(DataFillRec_Num(file, 0, 70000));
    // 0xFFFFFF is the largest count three bytes can hold, and this is one more. Cut to three bytes
    // it would be stored as 0.
    EXPECT_FALSE(DataFillRec_Num(file, 0, 0x1000000));
    BaseFile_Close(file);
    // 70000 is 0x011170, low byte first. It also shows that the refused count left the earlier one
    // in place.
    EXPECT_EQ(TestHostFile_Read(path).substr(4, 3), "\x70\x11\x01"s);
    EXPECT_TRUE(DataFillRecPath_Num(path.c_str(), 0, 5));
    EXPECT_EQ(TestHostFile_Read(path).substr(4, 3), "\x05\x00\x00"s);
    EXPECT_FALSE(DataFillRecPath_Num(Path("Missing.dat").c_str(), 0, 5));
}

TEST_F(DataTableTest, FieldDeclarations)
{
    std::string path = Path("Fields.dat");
    ASSERT_TRUE(BaseFile_Create(path.c_str()));
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path.c_str(), &file));
    ASSERT_TRUE(DataHeader_Empty(file, 0));
    int fields = 0;
    // The offset of the next field, 1 for the first because of the flag byte. After the last field
    // it is the record length.
    DWORD offset = 1;
    // A 300-byte field keeps its length's high byte in byte 17.
    EXPECT_TRUE(Data_Field(file, "GBC      N 300", &fields, &offset));
    EXPECT_TRUE(Data_Field(file, "XS       C   2", &fields, &offset));
    EXPECT_EQ(fields, 2);
    // 1 + 300 + 2.
    EXPECT_EQ(offset, 303u);
    // No length, a zero length or a record past 65,535 bytes are refused and
    // change nothing.
    EXPECT_FALSE(Data_Field(file, "BAD      C    ", &fields, &offset));
    EXPECT_FALSE(Data_Field(file, "BAD      C   0", &fields, &offset));
    EXPECT_FALSE(Data_Field(file, "SHORT", &fields, &offset));
    // A separate running total, so that the refusal (65000 + 999 = 65999) leaves the real one
    // alone for DataHeader_Para.
    DWORD big = 65000;
    EXPECT_FALSE(Data_Field(file, "BIG      C 999", &fields, &big));
    EXPECT_EQ(fields, 2);
    EXPECT_EQ(offset, 303u);
    ASSERT_TRUE(DataHeader_Para(file, 0, 0, fields, offset));
    BaseFile_Close(file);

    std::string bytes = TestHostFile_Read(path);
    // 32 + 2 * 32 + 1: the refused declarations have left no descriptor in the file.
    ASSERT_EQ(bytes.size(), 97u);
    // 300 is 0x012C, so byte 16 holds 0x2C and byte 17 holds 0x01.
    EXPECT_EQ(bytes.substr(32, 32), "GBC"s + std::string(8, '\0') + "N\x01\x00\x00\x00\x2C\x01"s + std::string(14, '\0'));
    // The second field starts at 1 + 300 = 301, which is 0x012D.
    EXPECT_EQ(bytes.substr(64, 32), "XS"s + std::string(9, '\0') + "C\x2D\x01\x00\x00\x02"s + std::string(15, '\0'));
    // The record length 303 is 0x012F.
    EXPECT_EQ(bytes.substr(10, 2), "\x2F\x01"s);
}

TEST_F(DataTableTest, SortIndexDeclarationGivesHeaderSixtyFiveAndRecordThree)
{
    std::string path = Path("Index.tmp");
    ASSERT_TRUE(DataTestTable_Make(path, {"XS       C   2"}, {}));
    DWORD count = 0, length = 0, start = 0;
    ASSERT_TRUE(Data_Form(path.c_str(), 0, &count, &length, &start));
    // The flag byte and the field of two.
    EXPECT_EQ(length, 3u);
    // 32 for the header, 32 for the one descriptor, 1 for the terminator.
    EXPECT_EQ(start, 65u);
}

TEST_F(DataTableTest, RecordSpaceBlanksOnlyRecordsOneToCount)
{
    std::string path = Path("VubBook.dat");
    ASSERT_TRUE(DataTestTable_Make(path, DataTestTwoFields(), {"one", "two"}));
    std::string before = TestHostFile_Read(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path.c_str(), &file));
    EXPECT_FALSE(DataRecord_Space(file, 0, 0));
    EXPECT_FALSE(DataRecord_Space(file, 0, 3));
    EXPECT_TRUE(DataRecord_Space(file, 0, 2));
    BaseFile_Close(file);
    std::string after = TestHostFile_Read(path);
    // Record 2 starts at 97 + 61 = 158 and is blanked whole, flag byte included. Record 1 and the
    // end mark stay, so the two refused calls wrote nothing either.
    EXPECT_EQ(after, before.substr(0, 158) + std::string(61, ' ') + "\x1A");
}

// The other arguments are those of a proper two-field table, which leaves the handle as the reason
// for each refusal.
TEST_F(DataTableTest, WritesRefuseAnInvalidHandle)
{
    DWORD number = 0;
    EXPECT_FALSE(DataHeader_Empty(INVALID_HANDLE_VALUE, 0));
    EXPECT_FALSE(DataHeader_Para(INVALID_HANDLE_VALUE, 0, 0, 2, 61));
    EXPECT_FALSE(DataFillRec_Num(INVALID_HANDLE_VALUE, 0, 1));
    EXPECT_FALSE(Data_End(INVALID_HANDLE_VALUE, 0, 61, 97));
    EXPECT_FALSE(DataAppendOne_Blank(INVALID_HANDLE_VALUE, 0, &number));
}

}  // namespace
