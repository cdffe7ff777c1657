// The learner's marks on single words: table Rare.
#include "records/loon_rare.h"

#include <cstdio>
#include <cstring>

#include "core/func.h"
#include "records/loon_study.h"

// Stores the learner's core-word and new-word marks and reads them back. A write first looks for
// the key in an ordinary opening and changes an existing record in place; a word without a record
// needs a second opening, as a transaction, which inserts one in key order. A reader that already
// has the personal file open gets both marks by the same key.
#define RARE_LEN LOON_RARE_RECORD_LEN
#define RARE_MARKS_AT 13  // HXC, then SC

// A mark argument on the stored mark: yes or no, else the stored one.
static char LoonRareMark_Apply(char stored, const char* mark, char yesToo) {
    if (mark == nullptr) {
        return stored;
    }
    if (mark[0] == 'Y' || mark[0] == yesToo) {
        return 'Y';
    }
    return mark[0] == 'N' ? 'N' : stored;
}

static int LoonRareWord_Work(const char* library, int sentence, int place, const char* core, const char* fresh) {
    char path[LOON_PATH_SIZE], libraryKey[LOON_KEY_LEN + 1], key[LOON_RARE_KEY_LEN + 1], marks[3];
    LoonTable table;
    DWORD index = 0;
    int found = 0;
    if (sentence < 0 || sentence > 9999 || place < 0 || place > 99 || !LoonLibraryKey_Take(library, libraryKey) ||
        !LoonCurrPath_Take(path) || !LoonTable_Open(path, "Rare", RARE_LEN, 1, &table)) {
        return 0;
    }
    // Fixed widths keep byte order equal to number order: sentence 7, place 3 ends the key with "
    // 7 3", and place 9 sorts before place 10.
    snprintf(key, sizeof key, "%s%4d%2d", libraryKey, sentence, place);
    int ok = table.count <= LOON_RARE_MOST && LoonKey_Seek(&table, key, LOON_RARE_KEY_LEN, &index, &found);
    if (ok && found) {
        // Both marks are read and written as one field, so a null argument puts its stored mark
        // back unchanged.
        ok = LoonField_Read(&table, index, RARE_MARKS_AT, 2, marks);
        marks[0] = LoonRareMark_Apply(marks[0], core, 'H');
        marks[1] = LoonRareMark_Apply(marks[1], fresh, 'S');
        ok = ok && LoonField_Write(&table, index, RARE_MARKS_AT, 2, marks);
    }
    DWORD count = table.count;
    LoonTable_Close(&table);
    if (!ok || found) {
        return ok;
    }
    if (count >= LOON_RARE_MOST || !LoonTable_Begin(path, "Rare", RARE_LEN, &table)) {
        return 0;
    }
    char record[RARE_LEN + 1];
    snprintf(record, sizeof record, " %s%c%c", key, LoonRareMark_Apply(' ', core, 'H'),
             LoonRareMark_Apply(' ', fresh, 'S'));
    // The key is sought again because the table was closed and opened anew: index must be the
    // insert place in this opening, and a key found now fails the operation.
    ok = LoonKey_Seek(&table, key, LOON_RARE_KEY_LEN, &index, &found) && !found &&
         LoonRecord_Insert(&table, index, record);
    return LoonTable_Finish(path, &table, ok);
}

int LoonRareWord_Rank(const char* library, int sentence, int place, const char* core, const char* fresh) {
    int ok = LoonRareWord_Work(library, sentence, place, core, fresh);
    FuncFail_Report(ok, "LoonRareWord_Rank");
    return ok;
}

int LoonRareWord_Read(HANDLE file, const char* key, char* marks) {
    marks[0] = 0;
    LoonTable table;
    DWORD index = 0;
    int found = 0;
    if (key != nullptr && LoonTable_Attach(file, "Rare", RARE_LEN, &table) &&
        LoonKey_Seek(&table, key, LOON_RARE_KEY_LEN, &index, &found) && found &&
        !LoonField_Read(&table, index, RARE_MARKS_AT, 2, marks)) {
        marks[0] = 0;
    }
    return 1;
}
