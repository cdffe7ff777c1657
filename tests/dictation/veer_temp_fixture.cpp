/*
 * Fills a working table with a test's records, each padded or cut to the record length; after a
 * failure no more are written, but the table is still closed.
 */
#include "tests/dictation/veer_temp_fixture.h"

#include "screens/dictation/veer_temp.h"

bool VeerTempRecords_Put(const char* name, DWORD length, const std::vector<std::string>& records) {
    VeerTable table;
    if (!VeerTemp_Open(name, 1, length, &table)) return false;
    bool ok = true;
    for (DWORD i = 0; ok && i < records.size(); i++) {
        std::string record = records[i];
        record.resize(length, ' ');
        ok = VeerTempRecord_Write(&table, i, record.c_str());
    }
    // The count is saved only once every record is written.
    ok = ok && VeerTempCount_Save(&table, (DWORD)records.size());
    VeerTemp_Close(&table);
    return ok;
}
