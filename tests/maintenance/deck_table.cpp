// Card boxes made for the tests of the card-box import.
#include "tests/maintenance/deck_table.h"

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/file/file_util.h"

const std::vector<const char*> kDeckIndexFields = {"NAME     C  70", "LINE     C   8", "ENGL     C   1",
                                                   "WAVE     C   8"};
const std::vector<const char*> kDeckLineFields = {"TEXT     C  80"};

bool DeckTable_Write(const std::string& path, const std::vector<const char*>& fields, DWORD length,
                     const std::vector<std::string>& records) {
    HANDLE file = INVALID_HANDLE_VALUE;
    FileExist_Delete(path.c_str());
    if (!BaseFile_Create(path.c_str()) || !BaseFileOpen_READ_WRITE(path.c_str(), &file)) return false;
    int count = 0;
    // Offset 0 of a record is its flag byte, so the fields start at 1; the index fields then end
    // at 1 + 70 + 8 + 1 + 8 = 88.
    DWORD offset = 1;
    bool ok = DataHeader_Empty(file, 0);
    // Once ok is false, the later file steps are skipped, but control still reaches the close.
    for (const char* f : fields) ok = ok && Data_Field(file, f, &count, &offset);
    // A length other than the flag plus the field widths fails here, before a record is appended.
    ok = ok && offset == length && DataHeader_Para(file, 0, 0, count, length);
    DWORD n = 0, recordLength = 0, start = 0;
    for (const std::string& r : records) {
        // n counts from 1: with length 88, record 2 has its flag at start + 88 and its text from
        // start + 89. The caller keeps each record within length - 1 bytes, short of the next
        // flag.
        ok = ok && DataAppendOne_Blank(file, 0, &n) && DataStruPeek_Take(file, 0, &n, &recordLength, &start) &&
             BaseFileWrite_BYTE(file, start + (n - 1) * length + 1, r.data(), (DWORD)r.size());
    }
    BaseFile_Close(file);
    return ok;
}
