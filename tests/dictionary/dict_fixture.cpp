// Dictionary tables and developer texts for the tests.
#include "tests/dictionary/dict_fixture.h"

#include <filesystem>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_path.h"
#include "core/link.h"
#include "core/text.h"
#include "dictionary/dage_make.h"
#include "dictionary/dage_pack.h"

// Builds the file in the order its layout needs: empty header, field declarations, finished
// header, then the records at the offset read back from that header. Once a step fails, ok stays
// false and the remaining table calls are skipped.
bool DictTestTable_Write(const std::string& path, const std::vector<std::string>& declarations,
                         const std::vector<std::vector<std::string>>& rows) {
    HANDLE file = INVALID_HANDLE_VALUE;
    // Tests write the same path again with other rows, so an earlier table must go first.
    FileExist_Delete(path.c_str());
    if (!BaseFile_Create(path.c_str()) || !BaseFileOpen_READ_WRITE(path.c_str(), &file)) return false;
    int count = 0;
    // A record is one byte long before any field is added: the deletion flag.
    DWORD length = 1;
    bool ok = DataHeader_Empty(file, 0);
    std::vector<int> widths;
    for (const std::string& d : declarations) {
        // The width stands in characters 11 to 13 of a declaration: "DC       C  30" gives " 30",
        // and stoi skips the blank.
        widths.push_back(std::stoi(d.substr(11, 3)));
        ok = ok && Data_Field(file, d.c_str(), &count, &length);
    }
    ok = ok && DataHeader_Para(file, 0, 0, count, length);
    DWORD count0 = 0, recordLength = 0, start = 0;
    ok = ok && DataStruPeek_Take(file, 0, &count0, &recordLength, &start);
    std::string records;
    for (const auto& row : rows) {
        std::string record = " ";
        for (size_t i = 0; i < widths.size(); i++) {
            // A short row leaves its last fields blank, and texts beyond the declared fields are
            // dropped.
            std::string field = i < row.size() ? row[i] : "";
            // Widths count bytes, so a cut can split a Chinese character.
            field.resize((size_t)widths[i], ' ');
            record += field;
        }
        records += record;
    }
    records += '\x1A';
    ok = ok && BaseFileWrite_BYTE(file, start, records.data(), (DWORD)records.size()) &&
         DataFillRec_Num(file, 0, (DWORD)rows.size());
    // Closing comes first in the expression, so the handle is released even when an earlier step
    // failed.
    return BaseFile_Close(file) && ok;
}

bool DictTestLore_Write(const std::vector<std::vector<std::string>>& rows) {
    std::filesystem::create_directories(TestHost_Path(TestProgram_Path("", "Source")));
    return DictTestTable_Write(TestProgram_Path("Source", "QivLore.dat"),
                               {"DC       C  30", "YB       C  30", "CY       C  40", "LY       C   1"}, rows);
}

bool DictTestMeet_Write(const std::vector<std::vector<std::string>>& rows) {
    return DictTestTable_Write(TestProgram_Path("Module", "ZevMeet.dbf"), {"DC       C  30", "YB       C  30"}, rows);
}

bool DictTestTeam_Write(const std::vector<std::vector<std::string>>& rows) {
    return DictTestTable_Write(TestProgram_Path("Module", "ZevTeam.dat"),
                               {"CZ       C  30", "CY       C  40", "ZX       C  20", "LY       C  10", "PD       C   4"},
                               rows);
}

bool DictTestPack_Make() {
    std::string path = TestProgram_Path("Module", "QivDG.dat");
    const char* p = path.c_str();
    return DagePackCreate_File(p) && DageUnitData_Create(p) && DageWellData_Create(p) && DageListData_Create(p) &&
           DageFindData_Create(p);
}

bool DictTestPackWords_Make(const std::vector<DictTestPackWord>& words) {
    HANDLE pack = INVALID_HANDLE_VALUE;
    if (!DictTestPack_Make() || !BaseFileOpen_READ_WRITE(TestProgram_Path("Module", "QivDG.dat").c_str(), &pack))
        return false;
    // Index numbers start at 1 and follow the list insertions; the && keeps a word out of the
    // index when its list insertion failed.
    bool ok = true;
    DWORD record = 1;
    for (const DictTestPackWord& w : words)
        ok = ok && DageListWord_Rank(pack, w.marks, w.head, "释义", w.head) && DageFindWord_Rank(pack, w.head, record++);
    BaseFile_Close(pack);
    return ok;
}

std::string DictTestDev_Set() {
    std::string folder = TestProgram_Path("", "dev");
    std::filesystem::create_directories(TestHost_Path(folder));
    // This replaces the whole settings file. A test that needs more settings appends to it
    // afterwards and loads the drives again, as DictGainTest does.
    TestHostFile_Write(TestProgram_Path("", "QivDev.ini"),
                       "; test settings\r\nF: = " + folder + "\r\nsyllabus = F:\\大纲\\\r\nsource = F:\\词典\r\n");
    DogsDevDrives_Load();
    return folder;
}

bool DictTestText_Write(const std::string& programPath, const std::vector<std::string>& lines) {
    std::string host = TestHost_Path(programPath);
    std::filesystem::create_directories(std::filesystem::path(host).parent_path());
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return TestHostFile_Write(programPath, text);
}

std::string DictTestLine(int column, const std::string& word, const std::string& meaning) {
    // The column must be at least 2, because the first character is taken by the "1". Column 7
    // gives "1", five blanks, the word in 30 bytes, then the meaning at column 37.
    std::string line(column - 1, ' ');
    line[0] = '1';
    std::string w = word;
    w.resize(30, ' ');
    return line + w + meaning;
}
