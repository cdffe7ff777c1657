// The name list and the dictionary supplement: sorted insertion, the two
// builds from their column texts, and the dumps.
#include "dictionary/dict_cake.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/trace.h"
#include "dictionary/book_dict.h"
#include "dictionary/dict_auto.h"
#include "dictionary/dict_key.h"
#include "library/gnaw_work.h"
#include "library/play_voice.h"

namespace {

// Turns two column texts into sorted tables of fixed-width records and writes text dumps of the
// finished tables. A build resolves its paths, reads the source into padded lines, cuts each line
// by byte columns and hands the pieces to a DictCakeWord_Rank overload. That finds the place with
// DictCakePlace_Seek and inserts there, so the records stay in ascending byte order of the key,
// which the halving search relies on. Nothing reaches the disk until DictCakeTable_Save writes the
// whole vector; the dumps then read the saved file, not the memory table.
const int kTraceY = 140;
// Serves both as the cut from the source lines and as the stored width, so it must agree with the
// CY width in the two field lists below.
const int kMeaningWidth = 40;
const int kAddsKeyWidth = 20;
const int kLineWork = 400;

// text padded with blanks or cut to width.
std::string Cake_Fit(const std::string& text, int width) {
    // The cut comes first, so the subtraction below cannot wrap: "Tom" at width 30 gains 27
    // blanks, and a text of 35 bytes keeps 30 and gains none.
    std::string fitted = text.substr(0, (size_t)width);
    return fitted + std::string((size_t)width - fitted.size(), ' ');
}

// For an empty or all-blank text the search gives npos, and npos + 1 wraps to 0, so the erase
// empties the string.
std::string Cake_TailCut(std::string text) { return text.erase(text.find_last_not_of(' ') + 1); }

// The context DictHalve_Seek passes back untouched to CakeProbe_Order; both pointers need to live
// only as long as the search.
struct CakeProbe {
    const DictCakeTable* table;
    const char* key;
};

// The sign is the key against the record, so a positive one sends the search to higher numbers.
// Records are numbered from 1, hence r - 1, and the comparison starts at keyAt, past the bytes
// before the key. It returns 1 each time because a record in memory cannot fail to be read.
int CakeProbe_Order(void* context, DWORD r, int* order) {
    const CakeProbe* p = (const CakeProbe*)context;
    *order = DictByte_Comp(p->key, p->table->records[r - 1].c_str() + p->table->keyAt, p->table->keyWidth);
    return 1;
}

// The key and the meaning with their trailing blanks cut; both must hold
// something.
bool Cake_Pair(const char* key, const char* meaning, std::string* k, std::string* m) {
    *k = Cake_TailCut(key);
    *m = Cake_TailCut(meaning);
    return !k->empty() && !m->empty();
}

// The developer folder's file: the source text in the folder itself, a
// table in its "DBF" sub-folder.
bool Cake_Path(const char* subFolder, const char* name, char* path) {
    return DogsDevFile_Take(DOGS_DEV_SOURCE, subFolder, name, path) != 0;
}

// The lines of a column text up to its end, a line beginning with "////"
// or a line too long to read, each padded with blanks to width.
bool CakeSource_Lines(const char* path, int width, std::vector<std::string>* lines) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return false;
    char line[FILE_LINE_SIZE];
    DWORD position = 0;
    // The padding matters to the callers: they cut by fixed offsets, and substr throws when its
    // start lies past the end. Width 77 covers the name list's columns up to byte 75, width 96 the
    // supplement's up to byte 95.
    while (FileLineRead_Line(file, &position, line) && line[0] != 0 && strncmp(line, "////", 4) != 0)
        lines->push_back(std::string(line) + std::string(strlen(line) < (size_t)width ? width - strlen(line) : 0, ' '));
    // A failed close makes the whole read fail, though the lines already gathered stay in the
    // vector.
    return BaseFile_Close(file) != 0;
}

// The order and widths must match how DictCakeWord_Rank joins a record: one blank, 30 and 40
// bytes, 71 in all.
const DataCharField kCakeFields[] = {{"DC", 30}, {"CY", 40}};
// The same rule for the supplement: 1 + 20 + 30 + 40 = 91 bytes a record.
const DataCharField kAddsFields[] = {{"YC", 20}, {"DC", 30}, {"CY", 40}};

void Cake_Trace(int n, const char* text) { TraceText_Show(kTraceY, n, text); }

// ---- the name list ----

// Every variant of the line's name with its rendering.
void CakeLine_Rank(DictCakeTable* table, const std::string& line) {
    // Bytes 6 to 35 are the name and 36 to 75 the meaning; whatever stands before byte 6 is not
    // used.
    std::string name = Cake_TailCut(line.substr(6, 30));
    std::string rendering = line.substr(36, kMeaningWidth);
    // The variants share one rendering. A variant that repeats an earlier key goes through the
    // duplicate rule of DictCakeWord_Rank, and a refused insertion does not stop the build.
    for (int selector = 0; selector < 4; selector++) {
        char variant[kLineWork];
        if (BookDictWordVary_Take(selector, name.c_str(), variant) && variant[0] != 0)
            DictCakeWord_Rank(table, variant, rendering.c_str());
    }
}

int CakeMass_Build() {
    char path[DOGS_DEV_PATH_SIZE], source[DOGS_DEV_PATH_SIZE], line[kLineWork];
    Cake_Trace(0, "制作人名大全库……");
    if (!Cake_Path("DBF", DICT_NAME_TABLE, path) || !Cake_Path("", DICT_CAKE_SOURCE, source)) return 0;
    // Tested before the source is read, so a table already there ends the build with nothing
    // changed.
    if (BaseFile_Exist(path)) {
        snprintf(line, sizeof line, "%s 已经有了？", path);
        Cake_Trace(0, line);
        return 0;
    }
    std::vector<std::string> lines;
    if (!CakeSource_Lines(source, 77, &lines)) return 0;
    // The key starts at offset 1, behind the leading blank, and is 30 bytes wide like DC.
    DictCakeTable table{{}, 1, 30};
    for (size_t i = 0; i < lines.size(); i++) {
        CakeLine_Rank(&table, lines[i]);
        // Progress is shown at every tenth line, counted from 1.
        if ((i + 1) % 10 == 0) Cake_Trace((int)(i + 1), "nWord");
    }
    if (!DictCakeTable_Save(&table, path, kCakeFields, 2)) return 0;
    Cake_Trace((int)table.records.size(), "制作完成！");
    TempPlayEnd_Music();
    return 1;
}

// ---- the supplement ----

bool Adds_Wrong(const std::string& yc, const std::string& dc, const std::string& cy) {
    if (yc.empty() || cy.empty()) return true;
    for (const std::string* field : {&yc, &dc, &cy})
        if ((!field->empty() && (*field)[0] == ' ') || field->find("  ") != std::string::npos) return true;
    return false;
}

// A wrong line: its fields shown, a pause, its DC on the clipboard.
void AddsWrong_Say(const std::string& yc, const std::string& dc, const std::string& cy) {
    char line[kLineWork];
    // The brackets make leading blanks visible, and the number after each field is its length in
    // bytes.
    snprintf(line, sizeof line, "[%s]%d [%s]%d [%s]%d", yc.c_str(), (int)yc.size(), dc.c_str(), (int)dc.size(),
             cy.c_str(), (int)cy.size());
    Cake_Trace(0, line);
    TracePause_Show("格式可能不对！");
    BaseClipboardText_Put(HookMainWnd_Take(), dc.c_str());
}

// Whether the old table may go: asked when there is one.
bool AddsOld_Drop(const char* path) {
    if (!BaseFile_Exist(path)) return true;
    if (!BaseMessageYesNo_Ask("[提示] 词典添油.dbf 已经有了", "真的要重做这个库吗？")) return false;
    // Looks again after the delete, so the build goes on only when the old table is really gone.
    return FileExist_Delete(path) && !BaseFile_Exist(path);
}

int AddsMass_Build() {
    char path[DOGS_DEV_PATH_SIZE], source[DOGS_DEV_PATH_SIZE];
    Cake_Trace(0, "制作词典添油库……");
    if (!Cake_Path("DBF", DICT_ADDS_TABLE, path) || !Cake_Path("", DICT_ADDS_SOURCE, source)) return 0;
    std::vector<std::string> lines;
    // The order counts: the source is looked for before the question and the delete, so a missing
    // source does not cost the old table.
    if (!BaseFile_Exist(source) || !AddsOld_Drop(path) || !CakeSource_Lines(source, 96, &lines)) return 0;
    DictCakeTable table{{}, 1, kAddsKeyWidth};
    // Carries the wrong line past the loop. The save stands first in the condition below and so
    // still runs, after which the build reports 0.
    bool wrong = false;
    for (const std::string& line : lines) {
        // YC is bytes 5 to 24, DC bytes 25 to 54 and CY starts at byte 55.
        std::string yc = Cake_TailCut(line.substr(5, 20)), dc = Cake_TailCut(line.substr(25, 30));
        // Takes 41 bytes, one more than is stored: the extra byte takes part in the check of
        // Adds_Wrong, and Cake_Fit later drops it.
        std::string cy = Cake_TailCut(line.substr(55, kMeaningWidth + 1));
        if (Adds_Wrong(yc, dc, cy)) {
            AddsWrong_Say(yc, dc, cy);
            wrong = true;
            break;
        }
        // A DC equal to YC is stored as blanks, so a filled DC means that it differs from YC.
        DictCakeWord_Rank(&table, yc.c_str(), yc == dc ? "" : dc.c_str(), cy.c_str());
    }
    // A wrong line ends the build; the lines before it stay in the table.
    if (!DictCakeTable_Save(&table, path, kAddsFields, 3) || wrong) return 0;
    Cake_Trace((int)table.records.size(), "制作完成！");
    // Reads the table back from disk, so it must follow the save; its result does not change the
    // build's.
    TempDictAdds_Text();
    TempPlayEnd_Music();
    return 1;
}

// ---- the dumps ----

// One line per record ("%5lu. " and the fields as they stand), the ruler
// after them; nothing without the table.
int Cake_Dump(const char* tableName, const char* dumpName, const char* ruler) {
    char path[DOGS_DEV_PATH_SIZE];
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!Cake_Path("DBF", tableName, path) || !BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return 0;
    DWORD count = 0, length = 0, start = 0;
    // A record needs at least one byte behind its leading one, or the length - 1 used below would
    // leave nothing to show.
    int ok = Data_Stru(file, 0, &count, &length, &start) && length > 1;
    // Sized in size_t with one byte to spare, so the buffer is not empty even for a table without
    // records.
    std::string records(ok ? (size_t)count * length + 1 : 1, '\0');
    ok = ok && (count == 0 || BaseFileBlock_Read(file, start, records.data(), count * length));
    // The close stands first so that it runs after a failed read too.
    ok = BaseFile_Close(file) && ok;
    if (!ok) return 0;
    std::string text;
    for (DWORD r = 1; r <= count; r++) {
        char number[16];
        // Five digits, a point and a blank make seven characters, the same as "12345  " at the
        // head of the ruler, so the columns line up. The text of record r starts at (r - 1) *
        // length + 1, past its leading byte: with length 71, record 2 starts at 72 and runs for 70
        // bytes.
        snprintf(number, sizeof number, "%5lu. ", (unsigned long)r);
        text += Cake_TailCut(number + records.substr((size_t)(r - 1) * length + 1, length - 1)) + "\r\n";
    }
    text += std::string("\r\n") + ruler + "\r\n\r\n\r\n";
    return DogsDevTemp_Write(dumpName, text);
}

}  // namespace

// place must lie between 1 and the record count + 1, the latter appending. Order is not checked
// here: the caller passes a place from DictCakePlace_Seek.
int DictCakeRecord_Insert(DictCakeTable* table, DWORD place, const std::string& record, size_t most) {
    if (table->records.size() >= most) return 0;
    table->records.insert(table->records.begin() + (place - 1), record);
    return 1;
}

int DictCakeTable_Save(const DictCakeTable* table, const char* path, const DataCharField* fields, int count) {
    char building[MAX_PATH];
    // Copies path up to its last dot, so "a.dbf" gives "a.new". The path must hold a dot, since
    // the length comes from the strrchr result.
    snprintf(building, sizeof building, "%.*s.new", (int)(strrchr(path, '.') - path), path);
    // Clears a working file left by an earlier run before a new one is created.
    FileExist_Delete(building);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Create(building) || !BaseFileOpen_READ_WRITE(building, &file))
        return FuncFail_Flag(0, "DictCakeTable_Save");
    // length starts at 1 for the flag byte that leads each DBF record. The head is 32 bytes, 32
    // more a field and a closing byte: 97 for two fields, 129 for three.
    DWORD n = (DWORD)table->records.size(), length = 1, head = 32 * (DWORD)count + 33;
    for (int i = 0; i < count; i++) length += (DWORD)fields[i].width;
    int ok = DataCharHead_Write(file, 0, 0, fields, count) && DataFillRec_Num(file, 0, n);
    // Records are gathered and written in blocks of about 60000 bytes. With 71-byte records a
    // block closes at the 846th, at 60066 bytes. Each record must be exactly length bytes long,
    // because the records are laid end to end with nothing between them.
    std::string block;
    DWORD at = head;
    for (DWORD r = 1; ok && r <= n; r++) {
        block += table->records[r - 1];
        if (block.size() >= 60000 || r == n) {
            ok = BaseFileBlock_Write(file, at, block.data(), (DWORD)block.size());
            at += (DWORD)block.size();
            block.clear();
        }
    }
    // The end is written only after every block has gone out.
    ok = ok && Data_End(file, n, length, head);
    // Closed before the replacement, whatever happened earlier, because Windows may refuse to move
    // a file that is still open.
    ok = BaseFile_Close(file) && ok;
    ok = ok && GnawFileNew_Replace(building, path);
    // Runs after success and failure alike, so no half-written working file stays behind.
    FileExist_Delete(building);
    return FuncFail_Flag(ok, "DictCakeTable_Save");
}

int DictCakePlace_Seek(const DictCakeTable* table, const char* key, DWORD* place) {
    DWORD n = (DWORD)table->records.size(), found = 0, probe = 0;
    *place = 1;
    // An empty table takes its first record at place 1.
    if (n == 0) return 0;
    CakeProbe p = {table, key};
    // The result can be ignored because CakeProbe_Order does not fail.
    DictHalve_Seek(n, CakeProbe_Order, &p, &found, &probe);
    if (found != 0) {
        *place = found;
        return 1;
    }
    // The last probe is near the place but need not be it: with two neighbours left the search
    // moves to the upper one whatever the sign. For a key below all of four records it probes 2, 1
    // and 2 again, though the place is 1. One record on either side, kept within 1 to n, covers
    // every case.
    DWORD from = probe > 1 ? probe - 1 : 1, to = probe + 1 < n ? probe + 1 : n;
    *place = to + 1;
    // The first record greater than the key marks the place. If there is none, the place after the
    // window stands, which is n + 1 for a key above all the records.
    for (DWORD r = from; r <= to; r++) {
        if (DictByte_Comp(key, table->records[r - 1].c_str() + table->keyAt, table->keyWidth) < 0) {
            *place = r;
            break;
        }
    }
    return 0;
}

int DictCakeWord_Rank(DictCakeTable* table, const char* word, const char* meaning) {
    std::string w, m;
    if (!Cake_Pair(word, meaning, &w, &m)) return FuncFail_Flag(0, "DictCakeWord_Rank");
    // Both parts are brought to full width before the search, since the comparison reads keyWidth
    // bytes and the record must keep its fixed length.
    std::string key = Cake_Fit(w, table->keyWidth), cy = Cake_Fit(m, kMeaningWidth);
    DWORD place = 0;
    if (DictCakePlace_Seek(table, key.c_str(), &place)) {
        std::string& record = table->records[place - 1];
        // The meaning follows the key directly: 1 + 30 = 31 in the name list.
        size_t at = (size_t)(table->keyAt + table->keyWidth);
        // Replaces exactly 40 bytes and leaves the key alone, so length and order both hold.
        if (cy[0] != ' ' && record[at] == ' ') record.replace(at, kMeaningWidth, cy);
        return FuncFail_Flag(1, "DictCakeWord_Rank");
    }
    // The single blank before the key fits a table whose keyAt is 1.
    return FuncFail_Flag(DictCakeRecord_Insert(table, place, " " + key + cy, DICT_CAKE_MOST), "DictCakeWord_Rank");
}

int DictCakeWord_Rank(DictCakeTable* table, const char* yc, const char* dc, const char* cy) {
    std::string k, m;
    if (!Cake_Pair(yc, cy, &k, &m)) return FuncFail_Flag(0, "DictCakeWord_Rank");
    std::string key = Cake_Fit(k, table->keyWidth);
    DWORD place = 0;
    // The first line with a given YC wins; a later one counts as success and changes nothing.
    if (DictCakePlace_Seek(table, key.c_str(), &place)) return FuncFail_Flag(1, "DictCakeWord_Rank");
    // DC may be blank here, unlike YC and CY, and is then stored as 30 blanks.
    std::string record = " " + key + Cake_Fit(Cake_TailCut(dc), 30) + Cake_Fit(m, kMeaningWidth);
    return FuncFail_Flag(DictCakeRecord_Insert(table, place, record, DICT_CAKE_MOST), "DictCakeWord_Rank");
}

int DictCakeMass_Create() { return FuncFail_Flag(CakeMass_Build(), "DictCakeMass_Create"); }

int DictAddsMass_Create() { return FuncFail_Flag(AddsMass_Build(), "DictAddsMass_Create"); }

int TempDictCake_Text() {
    return FuncFail_Flag(
        Cake_Dump(DICT_NAME_TABLE, DICT_CAKE_DUMP,
                  "12345  [////////////////////////////][//////////////////////////////////////]"),
        "TempDictCake_Text");
}

int TempDictAdds_Text() {
    return FuncFail_Flag(Cake_Dump(DICT_ADDS_TABLE, DICT_ADDS_DUMP,
                                   "12345  [//////////////////][////////////////////////////]"
                                   "[//////////////////////////////////////]"),
                         "TempDictAdds_Text");
}
