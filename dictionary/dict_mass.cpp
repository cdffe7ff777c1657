// The developer build of the lore dictionary and its dump.
#include "dictionary/dict_mass.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "core/trace.h"
#include "dictionary/dage_pack.h"
#include "dictionary/dict_key.h"
#include "dictionary/dict_lore.h"
#include "dictionary/hooks_dict.h"
#include "library/gnaw_work.h"
#include "library/play_voice.h"
#include "platform/win_file.h"

// Builds the lore dictionary in memory from a run of source tables, writes it whole under a
// working name and then swaps it in for the one in use; a second entry point dumps the finished
// dictionary as text. DictLoreMass_Create opens the log and hands it to DictMass_Build, which
// walks the lists, ranks their records through DictLoreWord_Rank and saves the result. Record
// texts stay where they are in the pool while order holds their sorted places, so record numbers
// here are 1-based places, not pool indexes. A twin keeps the fields it already has, so earlier
// lists win over later ones.
#define DICT_MASS_TRACE_Y 120
#define DICT_MASS_LISTS 40
#define DICT_MASS_WORK 400

// ---- inserting a record ----

static const char* DictMass_Record(const DictLoreMass* lore, DWORD r) { return lore->pool[lore->order[r - 1]].c_str(); }

namespace {
struct DictMassProbe {
    const DictLoreMass* lore;
    const char* key;
};
}  // namespace

static int DictMassProbe_Order(void* context, DWORD r, int* order) {
    const DictMassProbe* p = (const DictMassProbe*)context;
    *order = DictCase_Comp(p->key, DictMass_Record(p->lore, r) + 1, DICT_KEY_LEN);
    return 1;
}

static std::string DictMass_Trim(const char* text) {
    std::string t = text;
    size_t first = t.find_first_not_of(' ');
    // A text of blanks alone has to leave here, since substr from npos would throw.
    if (first == std::string::npos) return "";
    return t.substr(first, t.find_last_not_of(' ') - first + 1);
}

static std::string DictMass_TailCut(std::string text) { return text.erase(text.find_last_not_of(' ') + 1); }

static std::string DictMass_Fit(const std::string& text, int width) {
    char buffer[DICT_MASS_WORK];
    snprintf(buffer, sizeof buffer, "%s", text.c_str());
    return TextBlankTo_Len(buffer, width);
}

// Blank when the next non-blank lies past the field; npos, the largest size_t, counts as past it
// too. For the meaning (at 61, width 40) the search stops at the list letter in 101, and 101 >= 61
// + 40 holds.
static bool DictMass_Blank(const std::string& record, size_t at, size_t width) {
    return record.find_first_not_of(' ', at) >= at + width;
}

// The exactly equal record r: its blank phonetic and meaning filled.
static void DictMassTwin_Fill(DictLoreMass* lore, DWORD r, const std::string& phonetic, const std::string& meaning) {
    std::string& record = lore->pool[lore->order[r - 1]];
    // A record is flag 0, word 1 to 30, phonetic 31 to 60, meaning 61 to 100 and list letter 101.
    // The replacement is as wide as its field, so the offsets behind it hold, and the letter stays
    // that of the first list.
    if (!phonetic.empty() && DictMass_Blank(record, 31, 30)) record.replace(31, 30, DictMass_Fit(phonetic, 30));
    if (!meaning.empty() && DictMass_Blank(record, 61, 40)) record.replace(61, 40, DictMass_Fit(meaning, 40));
}

int DictLoreWord_Rank(DictLoreMass* lore, const char* word, const char* phonetic, const char* meaning, int list) {
    std::string w = DictMass_Trim(word), yb = DictMass_Trim(phonetic), cy = DictMass_Trim(meaning);
    if (w.empty() || w.size() > DICT_KEY_LEN) return 0;
    std::string key = DictMass_Fit(w, DICT_KEY_LEN);
    DWORD n = (DWORD)lore->order.size(), place = 1;
    if (n > 0) {
        DictMassProbe p = {lore, key.c_str()};
        DWORD found = 0, probe = 0;
        DictHalve_Seek(n, DictMassProbe_Order, &p, &found, &probe);
        // The halving may end beside the right place, so up to five records around the probe are
        // compared again. With n = 10 and probe = 4 the window is 3 to 7; with n = 5 it is 3 to 5.
        DWORD from = probe > 1 ? probe - 1 : 1, to = from + 4 < n ? from + 4 : n;
        // This stands when no record of the window is greater than the key: the new one goes right
        // behind the window.
        place = to + 1;
        for (DWORD r = from; r <= to; r++) {
            const char* dc = DictMass_Record(lore, r) + 1;
            int folded = DictCase_Comp(key.c_str(), dc, DICT_KEY_LEN);
            if (found == 0) {
                // Not found: the first greater record takes the new one's place.
                if (folded < 0) {
                    place = r;
                    break;
                }
                continue;
            }
            // The window also holds neighbours that are different words. Spellings that differ in
            // case alone pass this test and count as separate words unless the byte comparison
            // finds them equal.
            if (folded != 0) continue;
            int exact = DictByte_Comp(key.c_str(), dc, DICT_KEY_LEN);
            if (exact == 0) {
                DictMassTwin_Fill(lore, r, yb, cy);
                return 1;
            }
            place = exact < 0 ? r : r + 1;
        }
    }
    // List 0 gives 'A' and list 2 gives 'C'; past 'Z' the letters run on in ASCII, so list 32
    // gives 'a'.
    char letter = list == 5 ? '-' : (char)('A' + list);
    lore->pool.push_back(" " + key + DictMass_Fit(yb, 30) + DictMass_Fit(cy, 40) + std::string(1, letter));
    // The pool grows at its end, so indexes already in order stay valid, and the insertion shifts
    // four-byte indexes instead of texts. Place 1 becomes offset 0, the front.
    lore->order.insert(lore->order.begin() + (place - 1), (uint32_t)(lore->pool.size() - 1));
    return 1;
}

// ---- the build ----

static void DictMass_Trace(long n, const char* text) { TraceText_Show(DICT_MASS_TRACE_Y, (int)n, text); }

static int DictMassLog_Line(HANDLE log, const char* line) {
    return BaseFileCurr_Write(log, line, (DWORD)strlen(line)) && FileCurrWrite_Enter(log);
}

// The first 40 bytes of a meaning, cut before a double-byte character
// that byte 40 would split.
static std::string DictMassMeaning_Cut(const char* meaning) {
    char cut[41];
    std::memcpy(cut, meaning, 40);
    cut[40] = 0;
    return TextDoubleByte_Cut(cut);
}

// Every record of an open source table into the dictionary: DC, YB and CY
// (its first 40 characters) from field offset at; 0 when its header is not
// a table's that holds those fields.
static int DictMassSource_Read(DictLoreMass* lore, HANDLE source, DWORD at, int list) {
    DWORD count = 0, length = 0, start = 0;
    // The three fields take 30 + 30 + 40 bytes behind offset at, so a goal file needs records of
    // at least 106 bytes and VubCD.dat 101. This keeps the reads below inside each record.
    if (!Data_Stru(source, 0, &count, &length, &start) || length < at + 100) return 0;
    const DWORD block = 500;
    std::string records(block * length + 1, '\0');
    for (DWORD first = 1; first <= count; first += block) {
        DWORD n = count - first + 1 < block ? count - first + 1 : block;
        if (!BaseFileBlock_Read(source, start + (first - 1) * length, records.data(), n * length)) return 0;
        for (DWORD k = 0; k < n; k++) {
            const char* r = records.data() + k * length + at;
            DictLoreWord_Rank(lore, std::string(r, 30).c_str(), std::string(r + 30, 30).c_str(),
                              DictMassMeaning_Cut(r + 60).c_str(), list);
            DWORD i = first + k;
            if (i % 100 == 0) TraceTime_Show(DICT_MASS_TRACE_Y + 20, (int)i, "i=");
        }
    }
    return 1;
}

// Writes the dictionary at path (a new file): header, records, end mark.
static int DictMass_Write(const DictLoreMass* lore, const char* path) {
    static const DataCharField kFields[] = {{"DC", 30}, {"YB", 30}, {"CY", 40}, {"LY", 1}};
    FileExist_Delete(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Create(path) || !BaseFileOpen_READ_WRITE(path, &file)) return 0;
    DWORD n = (DWORD)lore->order.size();
    int ok = DataCharHead_Write(file, 0, 0, kFields, 4) && DataFillRec_Num(file, 0, n);
    std::string block;
    DWORD at = DICT_LORE_HEAD_LEN;
    for (DWORD r = 1; ok && r <= n; r++) {
        block += DictMass_Record(lore, r);
        // Records are gathered into large writes: 589 of 102 bytes make 60078 and trigger one. The
        // last record flushes the rest, and an empty dictionary skips the loop and gets just its
        // header and end mark.
        if (block.size() >= 60000 || r == n) {
            ok = BaseFileBlock_Write(file, at, block.data(), (DWORD)block.size());
            at += (DWORD)block.size();
            block.clear();
        }
    }
    ok = ok && Data_End(file, n, DICT_LORE_RECORD_LEN, DICT_LORE_HEAD_LEN);
    return BaseFile_Close(file) && ok;
}

// The sources of lists 0 to 39 into the dictionary; *done sources read,
// *errors those not there or not tables (each named in the log). 0 when a
// source that is there cannot be opened: what was read would be taken for
// a whole dictionary.
static int DictMassLists_Read(DictLoreMass* lore, HANDLE log, int* done, int* errors) {
    int unnamed = 0;
    for (int i = 0; i < DICT_MASS_LISTS; i++) {
        char name[32], path[MAX_PATH], line[DICT_MASS_WORK];
        DWORD at = 6;
        if (HookLoreListName_Take(i, name) && name[0] != 0) {
            HookLoreGoalPath_Take(name, path);
        } else {
            // The count runs over the whole walk, so the second unnamed list ends it even when
            // named lists lie between the two.
            if (++unnamed == 2) break;
            // The fields of this table begin at offset 1 instead of 6, and its records take the
            // letter of the list number i reached here.
            LinkCurr_Dir(path, "Module", "VubCD.dat");
            snprintf(name, sizeof name, "%s", "VubCD.dat");
            at = 1;
        }
        snprintf(line, sizeof line, "精读词典汇总…… %s", path);
        DictMass_Trace((long)lore->order.size(), line);
        if (path[0] == 0 || !BaseFile_Exist(path)) {
            snprintf(line, sizeof line, "%2d. 目标库\"%s\"没有找到！", ++*errors, path);
            DictMassLog_Line(log, line);
            continue;
        }
        HANDLE source = INVALID_HANDLE_VALUE;
        if (!BaseFileOpen_READ(path, &source)) {
            snprintf(line, sizeof line, "%2d. 目标库\"%s\"打不开！", ++*errors, path);
            DictMassLog_Line(log, line);
            return 0;
        }
        DWORD count = 0;
        DataReadRec_Num(path, 0, &count);
        snprintf(line, sizeof line, at == 1 ? "Crecnum=%ld" : "%ld %s", (long)count, name);
        DictMass_Trace((long)count, line);
        int read = DictMassSource_Read(lore, source, at, i);
        BaseFile_Close(source);
        if (read) {
            ++*done;
            continue;
        }
        snprintf(line, sizeof line, "%2d. 目标库\"%s\"不是表！", ++*errors, path);
        DictMassLog_Line(log, line);
    }
    return 1;
}

static void DictMassLog_End(HANDLE log, int done, long words, int errors) {
    DWORD now = 0;
    BaseGetTick_Count(&now);
    // The unsigned 32-bit subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to
    // 0x300 is 0x400, so 1024 ms or 1 second.
    unsigned long elapsed = (unsigned long)(uint32_t)(now - gTraceStartTick) / 1000;
    char line[DICT_MASS_WORK];
    DictMassLog_Line(log, "");
    snprintf(line, sizeof line, "　□精读词典汇总完成！从 %d 个目标库汇总到 %ld 个词(上次42431)，用时：%ld'%02d\"", done,
             words, (long)(elapsed / 60), (int)(elapsed % 60));
    DictMassLog_Line(log, line);
    DictMassLog_Line(log, "");
    snprintf(line, sizeof line, "nError=%d%s", errors, errors > 0 ? " ——有问题哦？" : "");
    DictMassLog_Line(log, line);
}

// The dictionary in use could not be replaced by the new one: the log
// names it and says why, most often that another program holds it open.
static void DictMassPlace_Say(HANDLE log, const char* path) {
    const char* why = BaseStoreFail_Text(BaseStoreFail_Cause());
    HANDLE probe = INVALID_HANDLE_VALUE;
    // A sharing violation on a plain open for reading overrides the stored cause. GetLastError has
    // to follow the failed open directly, before another call can change it.
    if (BaseFileOpen_READ(path, &probe))
        BaseFile_Close(probe);
    else if (GetLastError() == ERROR_SHARING_VIOLATION)
        why = "文件正被别的程序占用";
    char line[DICT_MASS_WORK];
    snprintf(line, sizeof line, "精读词典\"\\Source\\%s\"换不成新的：%s！原来的词典保持不变。", DICT_LORE_NAME,
             why[0] != 0 ? why : "写入磁盘时出错");
    DictMassLog_Line(log, line);
}

static int DictMass_Build(HANDLE log) {
    char path[MAX_PATH], building[MAX_PATH];
    LinkCurr_Dir(path, "Source", DICT_LORE_NAME);
    LinkCurr_Dir(building, "Source", "QivLore.new");
    DictLoreMass lore;
    int done = 0, errors = 0;
    // The dictionary in use stays until a whole new one replaces it.
    int ok = DictMassLists_Read(&lore, log, &done, &errors) && path[0] != 0 && building[0] != 0 &&
             DictMass_Write(&lore, building);
    if (ok) {
        // Cleared so that the cause DictMassPlace_Say reports comes from this replacement and not
        // from an earlier failure.
        BaseStoreFail_Clear();
        ok = GnawFileNew_Replace(building, path);
        if (!ok) DictMassPlace_Say(log, path);
    }
    // Runs after success and failure alike, so a half-written working file does not stay behind.
    FileExist_Delete(building);
    if (ok) DictMassLog_End(log, done, (long)lore.order.size(), errors);
    return ok;
}

int DictLoreMass_Create() {
    DWORD tick = 0;
    BaseGetTick_Count(&tick);
    gTraceStartTick = tick;
    HANDLE log = INVALID_HANDLE_VALUE;
    char logPath[MAX_PATH];
    if (!DageDumpFile_Create(DICT_MASS_LOG, &log, logPath)) return FuncFail_Flag(0, "DictLoreMass_Create");
    int ok = DictMassLog_Line(log, "　■精读词典汇总生成") && DictMassLog_Line(log, "") && DictMass_Build(log);
    // The log is closed before it is shown, and a failed close turns success into failure.
    ok = BaseFile_Close(log) && ok;
    if (ok) {
        DogsDevText_Open(logPath);
        TempPlayEnd_Music();
    }
    return FuncFail_Flag(ok, "DictLoreMass_Create");
}

// ---- the dump ----

static int DictLoreDump_Write() {
    char path[MAX_PATH], dumpPath[MAX_PATH];
    LinkCurr_Dir(path, "Source", DICT_LORE_NAME);
    HANDLE lore = INVALID_HANDLE_VALUE, dump = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0, start = 0;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, &lore)) return 0;
    // Longer records are accepted: the loop steps by the header's length and reads the first 102
    // bytes of each. The dump is created last, so an unfit header creates none.
    int ok = Data_Stru(lore, 0, &count, &length, &start) && length >= DICT_LORE_RECORD_LEN &&
             DageDumpFile_Create(DICT_MASS_DUMP, &dump, dumpPath);
    for (DWORD r = 1; ok && r <= count; r++) {
        char record[DICT_LORE_RECORD_LEN + 1], line[DICT_MASS_WORK];
        ok = BaseFileBlock_Read(lore, start + (r - 1) * length, record, DICT_LORE_RECORD_LEN);
        std::string dc = DictMass_TailCut(std::string(record + 1, 30));
        std::string cy = DictMass_TailCut(std::string(record + 61, 40));
        // The letter sits at 101, behind the flag byte and 100 bytes of fields. Without a meaning
        // the line ends at the word, with no trailing blanks.
        snprintf(line, sizeof line, "%5ld. %c %s%s%s", (long)r, record[101], dc.c_str(), cy.empty() ? "" : "  ",
                 cy.c_str());
        ok = ok && DageDumpLine_Write(dump, line);
    }
    BaseFile_Close(lore);
    if (dump != INVALID_HANDLE_VALUE) ok = BaseFile_Close(dump) && ok;
    if (ok) DogsDevText_Open(dumpPath);
    return ok;
}

int TempDictLore_Text() { return FuncFail_Flag(DictLoreDump_Write(), "TempDictLore_Text"); }
