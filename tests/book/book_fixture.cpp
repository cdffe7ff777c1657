/*
 * Builds the folder tree and settings the book-tool tests run in, and makes or reads back the
 * tables and texts they use. SetUp has to come first, since the F: paths given to the tools
 * resolve through the settings it loads. Tables are filled through the tools' own inserts, but
 * their headers and records are read back here from the raw bytes on the host, which gives a check
 * apart from the tools' reader.
 */
#include "tests/book/book_fixture.h"

#include <filesystem>

#include "core/dogs_path.h"
#include "tests/core/golden.h"

void BookTest::SetUp() {
    ProgramDirTest::SetUp();
    std::string dev = TestProgram_Path("", "dev");
    for (const char* sub : {"\\宝典\\DBF", "\\宝典\\Goal", "\\句库", "\\书稿\\Sent\\Drop", "\\书稿\\Cook",
                            "\\书稿\\Book\\Edit", "\\书稿\\Book\\Pick", "\\书稿\\Book\\Next", "\\语料", "\\终稿", "\\词库"})
        std::filesystem::create_directories(TestHost_Path(dev + sub));
    // The drives are loaded from these settings, so they have to be written before
    // DogsDevDrives_Load runs.
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("", "QivDev.ini"),
                                   "F: = " + dev + "\r\nsource = F:\\宝典\\\r\nsentence = F:\\句库\\\r\n"
                                   "book = F:\\书稿\\\r\ncorpus = F:\\语料\\\r\nfinal = F:\\终稿\\\r\n"
                                   "drill = F:\\词库\\\r\n"));
    DogsDevDrives_Load();
}

void BookTest::TearDown() {
    ProgramDirTest::TearDown();
    // The settings went with the folder: no drive stays mapped.
    DogsDevDrives_Load();
}

std::string BookTreasury_Path(const std::string& name) { return TestProgram_Path("", "dev") + "\\宝典\\" + name; }
std::string BookSentBank_Path(const std::string& name) { return TestProgram_Path("", "dev") + "\\句库\\" + name; }
std::string BookFolder_Host(const std::string& name) { return TestProgram_Path("", "dev") + "\\书稿\\" + name; }

bool BookText_Write(const std::string& programPath, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return TestHostFile_Write(programPath, text);
}

// The width counts bytes: a short text is padded with blanks and a long one is cut, so the columns
// after it keep their place.
static std::string Fit(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string BookRubyLine(const std::string& marks, const std::string& head, const std::string& meaning,
                         const std::string& full) {
    // Without meanings the line ends after 5 + 1 + 30 = 36 bytes; otherwise the meaning starts at
    // byte 36 and the full meaning at 99.
    std::string line = Fit(marks, 5) + " " + Fit(head, 30);
    if (meaning.empty() && full.empty()) return line;
    return line + Fit(meaning, 60) + "   " + full;
}

static int Number(const std::string& bytes, size_t at, int n) {
    int value = 0;
    // The low byte is stored first, so the loop starts at the highest: E8 03 00 gives 0, 3, then 3
    // * 256 + 232 = 1000. The cast keeps bytes from 80 hex up from counting as negative.
    for (int i = n - 1; i >= 0; i--) value = value * 256 + (unsigned char)bytes[at + (size_t)i];
    return value;
}

int BookHeader_Read(const std::string& programPath, int* count, int* headLength, int* recordLength) {
    std::string bytes = TestHostFile_Read(programPath);
    // A file shorter than 32 bytes gives 0 and leaves the three outputs as they were.
    if (bytes.size() < 32) return 0;
    *count = Number(bytes, 4, 3);
    *headLength = Number(bytes, 8, 2);
    *recordLength = Number(bytes, 10, 2);
    return 1;
}

std::string BookRecord_Read(const std::string& programPath, int r) {
    int count = 0, head = 0, length = 0;
    if (!BookHeader_Read(programPath, &count, &head, &length) || r < 1 || r > count) return "";
    return TestHostFile_Read(programPath).substr((size_t)head + (size_t)(r - 1) * (size_t)length, (size_t)length);
}

#include "core/file/base_file.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"

bool BookGoalList_Make(const std::string& listName, const std::vector<std::vector<std::string>>& rows) {
    char path[BOOK_PATH_SIZE];
    BookGoalPath_Take(listName.c_str(), path);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BookGoalCreate_File(path) || !BaseFileOpen_READ_WRITE(path, &file)) return false;
    bool ok = true;
    for (const auto& row : rows) {
        std::string text = " " + Fit(row[0], 5) + Fit(row[1], 30) + std::string(30, ' ') + Fit(row[2], 60) + "    1" +
                           Fit(row[3], 30);
        // A failed insert skips the remaining rows, while the close below still runs because it
        // stands before ok.
        ok = ok && BookGoalWordSort_Add(file, row[1].c_str(), text.c_str());
    }
    return BaseFile_Close(file) && ok;
}

bool BookRecord_Append(const std::string& path, const std::string& text) {
    BookTable table;
    if (!BookTable_Open(path.c_str(), 1, &table)) return false;
    bool ok = BookSortRecord_Insert(&table, table.count + 1, text);
    return BookTable_Close(&table) && ok;
}

std::string BookFields_Put(size_t length, const std::vector<std::pair<int, std::string>>& fields) {
    std::string record(length, ' ');
    // Each text overwrites as many bytes as it has. One that reaches past the end makes the record
    // longer than length.
    for (const auto& field : fields) record.replace((size_t)field.first, field.second.size(), field.second);
    return record;
}

std::string BookRubyRecord(const std::string& marks, const std::string& head, const std::string& meaning) {
    return BookFields_Put(BOOK_RUBY_RECORD_LEN,
                          {{BOOK_RUBY_BJ, Fit(marks, 5)}, {BOOK_RUBY_DC, Fit(head, 30)}, {BOOK_RUBY_CY, Fit(meaning, 60)}});
}

std::string BookGolden_Read(const char* name) { return TestGolden_Read(std::string(BOOK_GOLDEN_DIR) + "/" + name); }

std::string BookGoldenHex_Read(const char* name) { return TestGoldenHex_Read(std::string(BOOK_GOLDEN_DIR) + "/" + name); }
