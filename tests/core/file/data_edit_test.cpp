// Table engine, part two: insertion, deletion, packing, copies, swaps, empty
// structure copies, sort indexes and the developer comparison.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/data_edit.h"
#include "core/file/data_table.h"
#include "tests/core/file/data_test_util.h"
#include "tests/core/fixture.h"

namespace {

using namespace std::string_literals;

// Each field adds 32 bytes to the 33 bytes of fixed header, so two fields put the records at 32 +
// 2 * 32 + 1 = 97. A record is the flag byte plus 30 + 30, so 61 bytes. The literal offsets below
// (97, 158, 61) follow from this, and DataTestTwoFields() must describe the same two fields.
const std::vector<DataTestField> kTwoFields = {{"BT", 'C', 30}, {"NR", 'C', 30}};

// Table() writes a real file and OwnFile() builds the bytes that file should have after an edit.
// Comparing whole files this way also catches a wrong count in the header, a lost end mark or
// leftover bytes at the end.
class DataEditTest : public ProgramDirTest {
protected:
    std::string Path(const char* name, const char* sub = "Temp") { return TestProgram_Path(sub, name); }

    // A table of its own in "\Temp\" with the given record contents.
    std::string Table(const char* name, const std::vector<std::string>& records)
    {
        std::string path = Path(name);
        EXPECT_TRUE(DataTestTable_Make(path, DataTestTwoFields(), records));
        return path;
    }

    // The expected file of a table of its own with these records.
    static std::string OwnFile(const std::vector<std::string>& contents)
    {
        // With no records this is the header and the end mark alone, 97 + 1 = 98 bytes.
        std::string bytes = DataTestHead(0x03, (uint32_t)contents.size(), kTwoFields);
        for (const auto& c : contents) {
            bytes += DataTestRecord(c, 61);
        }
        return bytes + "\x1A";
    }

    // Gives each record as its flag character followed by the text without trailing blanks, so an
    // unflagged "a" comes back as " a".
    static std::vector<std::string> Contents(const std::string& path)
    {
        std::vector<std::string> out;
        for (auto& r : DataTestRecords_Take(path)) {
            std::string c = r.substr(1);
            // For an all-blank record find_last_not_of gives npos, and npos + 1 wraps to 0, so the
            // whole text is erased and only the flag remains.
            c.erase(c.find_last_not_of(' ') + 1);
            out.push_back(std::string(1, r[0]) + c);
        }
        return out;
    }
};

TEST_F(DataEditTest, InsertBlankAtEveryPlace)
{
    // Places count from 1, and the new record takes number n while the old n and later ones move
    // up. With three records n = 4 is the append case.
    struct Case {
        DWORD n;
        std::vector<std::string> after;
    } cases[] = {
        {1, {"", "a", "b", "c"}},
        {2, {"a", "", "b", "c"}},
        {4, {"a", "b", "c", ""}},
    };
    for (const auto& c : cases) {
        // The table is made again for every case, so no insertion sees the result of the one
        // before.
        std::string path = Table("Ins.dat", {"a", "b", "c"});
        ASSERT_TRUE(DataInsert_Blank(path.c_str(), 0, c.n)) << c.n;
        EXPECT_EQ(TestHostFile_Read(path), OwnFile(c.after)) << c.n;
    }
}

TEST_F(DataEditTest, InsertAndDeleteRefuseNumbersOutsideTheTable)
{
    std::string path = Table("Ins.dat", {"a", "b"});
    std::string before = TestHostFile_Read(path);
    EXPECT_FALSE(DataInsert_Blank(path.c_str(), 0, 0));
    // With two records, 3 would still be a valid place to insert (the append), so 4 is the first
    // refused. Deletion needs an existing record and already refuses 3.
    EXPECT_FALSE(DataInsert_Blank(path.c_str(), 0, 4));
    EXPECT_FALSE(Data_Delete(path.c_str(), 0, 0));
    EXPECT_FALSE(Data_Delete(path.c_str(), 0, 3));
    // A refused number must be caught before the first write, so the file keeps every byte.
    EXPECT_EQ(TestHostFile_Read(path), before);
    EXPECT_FALSE(DataInsert_Blank(Path("Missing.dat").c_str(), 0, 1));
    EXPECT_FALSE(Data_Delete(Path("Missing.dat").c_str(), 0, 1));
    EXPECT_FALSE(Data_Pack(Path("Missing.dat").c_str(), 0));
}

TEST_F(DataEditTest, DeleteMovesLaterRecordsDownAndCutsTheFile)
{
    std::string path = Table("Del.dat", {"a", "b", "c"});
    // Record "c" moves from offset 219 to 158 and the file shrinks from 281 to 220 bytes.
    ASSERT_TRUE(Data_Delete(path.c_str(), 0, 2));
    EXPECT_EQ(TestHostFile_Read(path), OwnFile({"a", "c"}));
    // Numbers close up after a deletion: "c" was record 3 and is now 2.
    ASSERT_TRUE(Data_Delete(path.c_str(), 0, 2));
    ASSERT_TRUE(Data_Delete(path.c_str(), 0, 1));
    // The only record gone: header length + 1 bytes, ending in the end mark.
    EXPECT_EQ(TestHostFile_Read(path), OwnFile({}));
    EXPECT_EQ(TestHostFile_Read(path).size(), 98u);
}

// An embedded table in a container: header at 64, records reserved at 300.
class DataEmbeddedTest : public DataEditTest {
protected:
    std::string MakeBox(const std::vector<std::string>& contents)
    {
        std::string path = Path("Box.dat", "User");
        // The header occupies bytes 64 to 160. The data start stored in it, 300, counts from the
        // start of the file and not from the header.
        std::string bytes = std::string(64, 'H') + DataTestHead(0x03, (uint32_t)contents.size(), kTwoFields, 300);
        bytes.resize(300, 'z');
        for (const auto& c : contents) {
            bytes += DataTestRecord(c, 61);
        }
        // Three records end at 483, so the filler up to 800 leaves room for an insertion to grow
        // into without lengthening the container. There is no end mark here.
        bytes.resize(800, 'z');
        EXPECT_TRUE(TestHostFile_Write(path, bytes));
        return path;
    }
};

TEST_F(DataEmbeddedTest, EditsOfAnEmbeddedTableKeepTheContainer)
{
    std::string path = MakeBox({"a", "b", "c"});
    // The insertion gives "", "a", "b", "c" in the slots from 300 to 544. Deleting number 3 then
    // removes "b" and copies "c" down from 483 to 422.
    ASSERT_TRUE(DataInsert_Blank(path.c_str(), 64, 1));
    ASSERT_TRUE(Data_Delete(path.c_str(), 64, 3));
    std::string bytes = TestHostFile_Read(path);
    // A table with its own file is cut after a deletion; here a cut would destroy whatever the
    // container holds behind the records.
    ASSERT_EQ(bytes.size(), 800u);
    EXPECT_EQ(bytes.substr(0, 64), std::string(64, 'H'));
    EXPECT_EQ(bytes.substr(64, 97), DataTestHead(0x03, 3, kTwoFields, 300));
    std::string records = DataTestRecord("", 61) + DataTestRecord("a", 61) + DataTestRecord("c", 61);
    EXPECT_EQ(bytes.substr(300, 183), records);
    // The vacated slot keeps its stale bytes: no end mark, no cut.
    EXPECT_EQ(bytes.substr(483, 61), DataTestRecord("c", 61));
    EXPECT_EQ(bytes.substr(544), std::string(256, 'z'));
}

TEST_F(DataEditTest, PackRemovesFlaggedRecordsInOrder)
{
    std::vector<std::string> ten;
    for (int i = 0; i < 10; i++) {
        ten.push_back(std::to_string(i));
    }
    std::string path = Table("Pack.dat", ten);
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path.c_str(), &file));
    // These numbers count from 0, unlike those of Data_Delete. The flags land at 97, 341 and 646,
    // so the first, a middle and the last record go.
    for (DWORD r : {0u, 4u, 9u}) {
        ASSERT_TRUE(BaseFileWrite_BYTE(file, 97 + r * 61, "*", 1));
    }
    BaseFile_Close(file);
    ASSERT_TRUE(Data_Pack(path.c_str(), 0));
    EXPECT_EQ(TestHostFile_Read(path), OwnFile({"1", "2", "3", "5", "6", "7", "8"}));
    EXPECT_EQ(TestHostFile_Read(path).size(), 97u + 7 * 61 + 1);
}

TEST_F(DataEditTest, PackOfAllFlaggedLeavesNoneAndOfNoneWritesNothing)
{
    std::string path = Table("Pack.dat", {"a", "b"});
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path.c_str(), &file));
    ASSERT_TRUE(BaseFileWrite_BYTE(file, 97, "*", 1));
    // 158 is 97 + 61, the flag byte of the second record.
    ASSERT_TRUE(BaseFileWrite_BYTE(file, 158, "*", 1));
    BaseFile_Close(file);
    ASSERT_TRUE(Data_Pack(path.c_str(), 0));
    EXPECT_EQ(TestHostFile_Read(path), OwnFile({}));

    // Nothing flagged: the file keeps its bytes and its stale tail.
    std::string none = Table("None.dat", {"a", "b"});
    // The extra bytes behind the end mark would vanish if packing rewrote or cut the file when
    // there is nothing to remove.
    ASSERT_TRUE(TestHostFile_Write(none, TestHostFile_Read(none) + "tail"));
    std::string before = TestHostFile_Read(none);
    ASSERT_TRUE(Data_Pack(none.c_str(), 0));
    EXPECT_EQ(TestHostFile_Read(none), before);
}

TEST_F(DataEditTest, CopyRecordAppendsToATableOfTheSameGeometry)
{
    std::string source = Table("Src.dat", {"a", "b"});
    std::string target = Table("Tgt.dat", {"x"});
    std::string other = Path("Other.dat");
    // Same record length, one field more: another data start.
    ASSERT_TRUE(DataTestTable_Make(other, {"BT       C  30", "NR       C  20", "ZS       C  10"}, {}));
    HANDLE s = INVALID_HANDLE_VALUE, t = INVALID_HANDLE_VALUE, o = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ(source.c_str(), &s));
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(target.c_str(), &t));
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(other.c_str(), &o));
    // A value that no call here should return, so the checks below show that the function sets the
    // index on success and on failure alike.
    DWORD index = 9;
    EXPECT_TRUE(DataCopy_Record(s, 0, 1, t, 0, &index));
    // The index counts from 0: the copy of "b" stands behind "x".
    EXPECT_EQ(index, 1u);
    EXPECT_FALSE(DataCopy_Record(s, 0, 2, t, 0, &index));
    // 0 is also the index of a real first record, so only the return value tells failure from
    // success.
    EXPECT_EQ(index, 0u);
    // Equal record length is not enough: the data start is 129 in this table and 97 in the source,
    // and the copy is refused.
    EXPECT_FALSE(DataCopy_Record(s, 0, 0, o, 0, &index));
    BaseFile_Close(o);
    BaseFile_Close(t);
    BaseFile_Close(s);
    EXPECT_EQ(TestHostFile_Read(target), OwnFile({"x", "b"}));
    EXPECT_EQ(Contents(other).size(), 0u);
}

TEST_F(DataEditTest, InCopyMayWriteTheSlotAfterTheLastRecord)
{
    std::string path = Table("In.dat", {"a", "b"});
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path.c_str(), &file));
    // The arguments are source, then target, both from 0. Slot 2 begins at 97 + 2 * 61 = 219,
    // exactly where the end mark stood.
    EXPECT_TRUE(DataInCopy_Record(file, 0, 1, 2));
    EXPECT_TRUE(DataInCopy_Record(file, 0, 1, 0));
    // Slot 2 now holds bytes of a record, but the count is still 2, so it may not serve as a
    // source. As a target, slot 3 lies beyond the one slot allowed after the last record.
    EXPECT_FALSE(DataInCopy_Record(file, 0, 2, 0));
    EXPECT_FALSE(DataInCopy_Record(file, 0, 0, 3));
    BaseFile_Close(file);
    // The count stays 2 and the end mark is overwritten by the copy.
    EXPECT_EQ(TestHostFile_Read(path),
              DataTestHead(0x03, 2, kTwoFields) + DataTestRecord("b", 61) + DataTestRecord("b", 61) +
                  DataTestRecord("b", 61));
}

TEST_F(DataEditTest, ChangeRecordSwapsLongRecordsAndLeavesOneAlone)
{
    std::string path = Path("Long.dat");
    std::string a(449, 'a'), b(449, 'b');
    // The marks sit on the first text byte of one record and the last of the other, so a swap that
    // drops or misplaces an edge byte shows up.
    a[0] = b[448] = '!';
    // Three fields put the data at 32 + 3 * 32 + 1 = 129, and a record is 1 + 200 + 200 + 49 = 450
    // bytes, so the second begins at 579.
    ASSERT_TRUE(DataTestTable_Make(path, {"A        C 200", "B        C 200", "C        C  49"}, {a, b}));
    std::string before = TestHostFile_Read(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path.c_str(), &file));
    // Swapping a record with itself succeeds and must leave it whole; the comparison at the end
    // would show damage done here too.
    EXPECT_TRUE(DataChange_Record(file, 0, 1, 1));
    EXPECT_FALSE(DataChange_Record(file, 0, 0, 2));
    EXPECT_TRUE(DataChange_Record(file, 0, 0, 1));
    BaseFile_Close(file);
    std::string after = TestHostFile_Read(path);
    EXPECT_EQ(after.substr(0, 129), before.substr(0, 129));
    EXPECT_EQ(after.substr(129, 450), " " + b);
    EXPECT_EQ(after.substr(579, 450), " " + a);
}

TEST_F(DataEditTest, CopyFullAppendsEveryRecordWithoutEndMark)
{
    std::string source = Table("Src.dat", {"a", "b"});
    std::string target = Table("Tgt.dat", {"x"});
    HANDLE s = INVALID_HANDLE_VALUE, t = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ(source.c_str(), &s));
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(target.c_str(), &t));
    EXPECT_TRUE(DataCopy_Full(s, 0, t, 0));
    BaseFile_Close(t);
    BaseFile_Close(s);
    // The first appended record overwrites the target's end mark at 158. The file then ends at
    // 280, right behind the last record, with the count raised from 1 to 3.
    EXPECT_EQ(TestHostFile_Read(target),
              DataTestHead(0x03, 3, kTwoFields) + DataTestRecord("x", 61) + DataTestRecord("a", 61) +
                  DataTestRecord("b", 61));
}

TEST_F(DataEditTest, CopyStructureGivesAnEmptyTableOfTheSameFields)
{
    std::string source = Table("Src.dat", {"a", "b"});
    std::string target = Path("Tgt.dat");
    ASSERT_TRUE(TestHostFile_Write(target, "old bytes"));
    ASSERT_TRUE(DataCopy_Structure(source.c_str(), target.c_str()));
    EXPECT_EQ(TestHostFile_Read(target), OwnFile({}));
    // The same file by another spelling would be deleted before it is read.
    std::string upper = source;
    // The last seven characters are "Src.dat", so this turns the name into "SRC.dat", which
    // Windows takes for the same file. A plain string comparison of the two paths would not
    // notice.
    upper.replace(upper.size() - 7, 3, "SRC");
    EXPECT_FALSE(DataCopy_Structure(source.c_str(), upper.c_str()));
    EXPECT_EQ(Contents(source).size(), 2u);
}

// Builds a sort index the way its callers do: each record of the source
// put at its place among the entries already placed.
static bool SortIndexBuild(const std::string& index, const std::vector<std::pair<DWORD, DWORD>>& placeAndNumber)
{
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!DataSortCreate_Index(index.c_str()) || !BaseFileOpen_READ_WRITE(index.c_str(), &file)) {
        return false;
    }
    bool ok = true;
    DWORD count = 0;
    for (const auto& [place, number] : placeAndNumber) {
        // The count is stored after every entry because DataSortMoveFollow_Fill is not told how
        // many entries there are. After a failure the && chain skips the remaining steps.
        ok = ok && DataSortMoveFollow_Fill(file, place, number) && DataFillRec_Num(file, 0, ++count);
    }
    // 3 is the entry length (flag plus two bytes) and 65 the data start of a one-field table.
    // Three entries put the end mark at 65 + 9 = 74.
    ok = ok && Data_End(file, count, 3, 65);
    BaseFile_Close(file);
    return ok;
}

TEST_F(DataEditTest, SortIndexBytesAndTheSortedCopy)
{
    std::string source = Table("Src.dat", {"b", "c", "a"});
    std::string index = Path("Src.idx");
    // Record 0 ("b") first, record 1 ("c") after it, record 2 ("a") before
    // both: the entries 2, 0, 1.
    ASSERT_TRUE(SortIndexBuild(index, {{0, 0}, {1, 1}, {0, 2}}));
    // An entry is a blank flag and the record number, from 0, low byte first. The s suffix is
    // needed because a plain literal would end at the first zero byte.
    std::string expected = DataTestHead(0x03, 3, {{"XS", 'C', 2}}) + " \x02\x00"s + " \x00\x00"s + " \x01\x00"s + "\x1A";
    EXPECT_EQ(TestHostFile_Read(index), expected);

    std::string target = Path("Sorted.dat");
    // Reading source records 2, 0, 1 in index order turns "b", "c", "a" into "a", "b", "c".
    ASSERT_TRUE(DataSortIndex_Copy(source.c_str(), index.c_str(), target.c_str()));
    EXPECT_EQ(TestHostFile_Read(target), OwnFile({"a", "b", "c"}));
}

TEST_F(DataEditTest, NewSortIndexIsAnEmptyTableWithoutEndMark)
{
    std::string index = Path("New.idx");
    ASSERT_TRUE(DataSortCreate_Index(index.c_str()));
    EXPECT_EQ(TestHostFile_Read(index), DataTestHead(0x03, 0, {{"XS", 'C', 2}}));
}

TEST_F(DataEditTest, SortShiftMovesRunsLongerThanOnePiece)
{
    // 120 entries (360 bytes, more than one 250-byte piece) shifted by an
    // insertion at the front.
    std::vector<std::pair<DWORD, DWORD>> steps;
    for (DWORD k = 0; k < 120; k++) {
        // Each place equals the current count, so these steps only append. The first shift comes
        // with the last step, which moves all 120 entries.
        steps.push_back({k, 1000 + k});
    }
    steps.push_back({0, 300});
    std::string index = Path("Big.idx");
    ASSERT_TRUE(SortIndexBuild(index, steps));
    std::string bytes = TestHostFile_Read(index);
    ASSERT_EQ(bytes.size(), 65u + 121 * 3 + 1);
    // 300 is 0x012C, stored as 2C 01.
    EXPECT_EQ(bytes.substr(65, 3), " \x2C\x01"s);
    // Every old entry must stand one slot further on. Moving the pieces front first would
    // overwrite entries not yet read, and numbers would be lost or repeated here.
    for (DWORD k = 0; k < 120; k++) {
        EXPECT_EQ(bytes.substr(65 + 3 * (k + 1), 3), " " + DataTestLe(1000 + k, 2)) << k;
    }
}

TEST_F(DataEditTest, SortIndexRefusesMoreThanItCanAddress)
{
    std::string index = Path("Full.idx");
    ASSERT_TRUE(DataSortCreate_Index(index.c_str()));
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(index.c_str(), &file));
    // Record number 65,536 does not fit in two bytes.
    EXPECT_FALSE(DataSortMoveFollow_Fill(file, 0, 65536));
    EXPECT_TRUE(DataSortMoveFollow_Fill(file, 0, 65535));
    BaseFile_Close(file);

    // An index that already holds 65,536 entries takes no more.
    ASSERT_TRUE(TestHostFile_Write(index, DataTestHead(0x03, 65536, {{"XS", 'C', 2}}) + std::string(65536 * 3, ' ')));
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(index.c_str(), &file));
    // Place 65536 is the append position and record number 0 is valid, so the full index is the
    // only reason to refuse.
    EXPECT_FALSE(DataSortMoveFollow_Fill(file, 65536, 0));
    BaseFile_Close(file);

    // Nor can a table of more records be copied through an index.
    std::string source = Path("Huge.dat");
    std::string huge = DataTestHead(0x03, 65537, {{"XS", 'C', 2}}) + std::string(65537 * 3, ' ');
    ASSERT_TRUE(TestHostFile_Write(source, huge));
    // Source and index get the same bytes, so their counts agree. The blank entries read as 0x2020
    // = 8224, a record that exists, which leaves the size as the reason for failure.
    ASSERT_TRUE(TestHostFile_Write(index, huge));
    EXPECT_FALSE(DataSortIndex_Copy(source.c_str(), index.c_str(), Path("Out.dat").c_str()));
}

TEST_F(DataEditTest, SortedCopyFailsForAnIndexOfAnotherCountAfterMakingTheTarget)
{
    std::string source = Table("Src.dat", {"b", "a"});
    std::string index = Path("Src.idx");
    ASSERT_TRUE(SortIndexBuild(index, {{0, 1}}));
    std::string target = Path("Sorted.dat");
    EXPECT_FALSE(DataSortIndex_Copy(source.c_str(), index.c_str(), target.c_str()));
    // The empty target is made before the counts are compared and stays behind on failure, so its
    // existence does not mean the copy succeeded.
    EXPECT_EQ(TestHostFile_Read(target), OwnFile({}));

    // An entry naming a record the source does not have.
    ASSERT_TRUE(SortIndexBuild(index, {{0, 1}, {1, 7}}));
    EXPECT_FALSE(DataSortIndex_Copy(source.c_str(), index.c_str(), target.c_str()));
}

TEST_F(DataEditTest, ComparisonReportNamesTheFirstDifferingRecord)
{
    std::string a = Table("A.dat", {"same", "left"});
    std::string b = Table("B.dat", {"same", "right"});
    std::string c = Table("C.dat", {"same", "left"});
    // Data_Comp takes no report path; it writes to this fixed name in "\Temp\", and each call
    // replaces the previous report.
    std::string report = Path("zzzDComp.txt");

    ASSERT_TRUE(Data_Comp(a.c_str(), c.c_str()));
    EXPECT_EQ(TestHostFile_Read(report), "数据库比较：" + a + " " + c + "\r\n\r\n两库完全相同！\r\n");

    // Differing tables still return TRUE: the outcome is in the report, and FALSE means that the
    // comparison could not be made, as with the absent file below.
    ASSERT_TRUE(Data_Comp(a.c_str(), b.c_str()));
    // The report shows both records in full, then the number counted from 1: the second pair
    // differs, hence rError=2.
    EXPECT_EQ(TestHostFile_Read(report), "数据库比较：" + a + " " + b + "\r\n\r\n" + DataTestRecord("left", 61) +
                                             "\r\n" + DataTestRecord("right", 61) +
                                             "\r\n第 rError=2 条记录不相同！\r\n两库有点不同？\r\n");

    std::string d = Table("D.dat", {"same"});
    // The fields are the same and only the record count differs (2 against 1), yet this is
    // reported as a different structure and no record is shown.
    ASSERT_TRUE(Data_Comp(a.c_str(), d.c_str()));
    EXPECT_EQ(TestHostFile_Read(report), "数据库比较：" + a + " " + d + "\r\n\r\n库结构不相同？\r\n两库有点不同？\r\n");
    EXPECT_FALSE(Data_Comp(a.c_str(), Path("Missing.dat").c_str()));
}

}  // namespace
