// Greedy sentence selection. The records of the table worked on are held in
// memory while the choices are made and the changed ones written back, so
// every file ends as the record-by-record reads and writes would leave it.
#include "tools/book/book_best.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "core/link.h"
#include "core/trace.h"
#include "library/play_voice.h"
#include "tools/book/book_fill.h"
#include "tools/book/book_make.h"
#include "tools/book/book_mass.h"
#include "tools/book/book_table.h"

// The records of an open sentence table, with the ones changed, each
// record's score as it stands, and where each slot word (folded to small
// letters) stands: record x 16 + slot, in record order.
struct BookBestTable {
    BookTable table;
    std::vector<std::string> records;
    std::vector<char> changed;
    std::vector<unsigned long> scores;
    std::unordered_map<std::string, std::vector<uint32_t>> places;
};

static unsigned long BookBestRecord_Score(const std::string& record);
static int BookBestSlot_Count(const std::string& record);

static std::string BookBestWord_Fold(const std::string& record, int k) {
    std::string word = record.substr((size_t)(BOOK_MAKE_C01 + k * BOOK_MAKE_SLOT_LEN), 30);
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    return word;
}

static void BookBestPlaces_Make(BookBestTable* best) {
    best->places.clear();
    best->scores.clear();
    for (size_t i = 0; i < best->records.size(); i++) {
        best->scores.push_back(BookBestRecord_Score(best->records[i]));
        for (int k = 0; k < BookBestSlot_Count(best->records[i]); k++)
            best->places[BookBestWord_Fold(best->records[i], k)].push_back((uint32_t)(i * 16 + (size_t)k));
    }
}

// The records of an open sentence table in one read (a zero byte after
// them, as the read ends).
static int BookBestBytes_Read(HANDLE file, BookTable* table, std::string* bytes) {
    if (!BookTable_Take(file, table) || table->recordLength != BOOK_MAKE_RECORD_LEN) return 0;
    bytes->assign((size_t)table->count * BOOK_MAKE_RECORD_LEN + 1, ' ');
    return bytes->size() == 1 || BaseFileBYTE_Read(file, table->dataStart, bytes->data(), (DWORD)bytes->size() - 1);
}

static void BookBestTable_Parse(const std::string& bytes, BookBestTable* best) {
    best->records.clear();
    for (DWORD r = 0; r < best->table.count; r++)
        best->records.push_back(bytes.substr((size_t)r * BOOK_MAKE_RECORD_LEN, BOOK_MAKE_RECORD_LEN));
    best->changed.assign(best->records.size(), 0);
    BookBestPlaces_Make(best);
}

static int BookBestTable_Load(HANDLE file, BookBestTable* best) {
    std::string bytes;
    if (!BookBestBytes_Read(file, &best->table, &bytes)) return 0;
    BookBestTable_Parse(bytes, best);
    return 1;
}

static int BookBestTable_Save(BookBestTable* best) {
    int ok = 1;
    for (size_t i = 0; ok && i < best->records.size(); i++)
        if (best->changed[i])
            ok = BaseFileWrite_BYTE(best->table.file, best->table.dataStart + (DWORD)i * BOOK_MAKE_RECORD_LEN,
                                    best->records[i].data(), BOOK_MAKE_RECORD_LEN);
    if (ok) best->changed.assign(best->records.size(), 0);
    return ok;
}

static int BookBestField_Number(const std::string& record, int at, int width) {
    return atoi(record.substr((size_t)at, (size_t)width).c_str());
}

static int BookBestSlot_Count(const std::string& record) {
    int slots = BookBestField_Number(record, BOOK_MAKE_DGC, 2);
    return slots < 0 ? 0 : slots > BOOK_MAKE_SLOT_MOST ? BOOK_MAKE_SLOT_MOST : slots;
}

static int BookBest_Candidate(const std::string& record) {
    char mark = record[BOOK_MAKE_JY];
    return mark != 'Y' && mark != '-';
}

// ---- the score ----

int BookMakeWordRare_Score(long f, long* bonus) {
    static const long kSmall[11] = {0, 2000, 1700, 1500, 1300, 1200, 1100, 1000, 900, 800, 700};
    static const long kTens[9] = {500, 450, 400, 350, 300, 250, 200, 150, 100};  // 11-20 .. 91-100
    if (f <= 0) *bonus = 0;
    else if (f <= 10) *bonus = kSmall[f];
    else if (f <= 100) *bonus = kTens[(f - 11) / 10];
    else if (f <= 1000) *bonus = 100 - 10 * ((f - 1) / 100);  // 101-200: 90 .. 901-1000: 10
    else *bonus = 0;
    return FuncFail_Flag(f != 0, "BookMakeWordRare_Score");
}

static unsigned long BookBestRecord_Score(const std::string& record) {
    unsigned long plus = 10000ul * (unsigned long)BookBestField_Number(record, BOOK_MAKE_CHC, 2) +
                         100ul * (unsigned long)BookBestField_Number(record, BOOK_MAKE_YGC, 2);
    for (int k = 0; k < BookBestSlot_Count(record); k++) {
        if (record[(size_t)(BOOK_MAKE_SY + k)] != 'S') continue;
        long bonus = 0;
        int at = BOOK_MAKE_C01 + k * BOOK_MAKE_SLOT_LEN + 30;
        if (BookBestField_Number(record, at, 5) != 0) BookMakeWordRare_Score(BookBestField_Number(record, at, 5), &bonus);
        plus += (unsigned long)bonus;
    }
    unsigned long minus = 200ul * (unsigned long)BookBestField_Number(record, BOOK_MAKE_CGC, 2) +
                          10ul * (unsigned long)BookBestField_Number(record, BOOK_MAKE_JC, 3);
    return plus >= minus ? plus - minus : 0;
}

// The first candidate of the highest score; 0 when none scores above 0.
static int BookBest_Find(const BookBestTable& best, long* index, long* score) {
    *index = *score = 0;
    unsigned long top = 0;
    for (size_t i = 0; i < best.records.size(); i++)
        if (best.scores[i] > top && BookBest_Candidate(best.records[i])) top = best.scores[i], *index = (long)i;
    *score = (long)top;
    if (top == 0) *index = 0;
    return top > 0;
}

int BookMakeDropBest_Take(HANDLE table, long* index, long* score) {
    *index = *score = 0;
    BookBestTable best;
    int ok = BookBestTable_Load(table, &best) && BookBest_Find(best, index, score);
    return FuncFail_Flag(ok, "BookMakeDropBest_Take");
}

// ---- the marking ----

// The state a slot of state s moves to.
static char BookBestState_Next(char s, int limit) {
    int d = s == 'S' ? 0 : s - '0';
    if (d >= limit - 1) return 'x';
    return d == 0 ? '1' : (char)('0' + d + 1);
}

// The counts of a candidate after its states changed; '-' when it has
// nothing left to offer.
static void BookBestCounts_Write(std::string* record, int limit, long* sentCut) {
    int fresh = 0, covered = 0, slots = BookBestSlot_Count(*record);
    char top = std::to_string(limit - 1)[0];
    for (int k = 0; k < slots; k++) {
        char s = (*record)[(size_t)(BOOK_MAKE_SY + k)];
        if (s == 'S') fresh++;
        if (s >= '1' && s <= top) covered++;
    }
    char text[16];
    snprintf(text, sizeof text, "%2d", fresh);
    record->replace(BOOK_MAKE_CHC, 2, text);
    snprintf(text, sizeof text, "%2d", covered);
    record->replace(BOOK_MAKE_YGC, 2, text);
    if (fresh == 0 && covered == 0) {
        (*record)[BOOK_MAKE_JY] = '-';
        ++*sentCut;
    }
}

// Gives every candidate's slots holding the folded word the state.
static void BookBestWord_Cover(BookBestTable* best, const std::string& folded, char state, int limit, long* sentCut,
                               long* wordCut) {
    auto found = best->places.find(folded);
    if (found == best->places.end()) return;
    const std::vector<uint32_t>& places = found->second;
    for (size_t p = 0; p < places.size();) {
        size_t i = places[p] / 16;
        std::string& record = best->records[i];
        int candidate = BookBest_Candidate(record), moved = 0;
        for (; p < places.size() && places[p] / 16 == i; p++) {
            char& s = record[(size_t)(BOOK_MAKE_SY + places[p] % 16)];
            if (!candidate || s == 'x') continue;
            s = state;
            moved = 1;
            if (state == 'x') ++*wordCut;
        }
        if (!moved) continue;
        BookBestCounts_Write(&record, limit, sentCut);
        best->changed[i] = 1;
        best->scores[i] = BookBestRecord_Score(record);
    }
}

static int BookBest_Mark(BookBestTable* best, long index, int limit, long* sentCut, long* wordCut) {
    if (index < 0 || (size_t)index >= best->records.size()) return 0;
    best->records[(size_t)index][BOOK_MAKE_JY] = 'Y';
    best->changed[(size_t)index] = 1;
    const std::string chosen = best->records[(size_t)index];
    for (int k = 0; k < BookBestSlot_Count(chosen); k++) {
        char s = chosen[(size_t)(BOOK_MAKE_SY + k)];
        if (s == 'x') continue;
        BookBestWord_Cover(best, BookBestWord_Fold(chosen, k), BookBestState_Next(s, limit), limit, sentCut, wordCut);
    }
    return 1;
}

// The table the last marking left, as its bytes and as records with their
// word places: a caller marks every record of a table in turn, and the
// places are made again only when the table's bytes are not the ones the
// last marking wrote.
struct BookBestHeld {
    std::string bytes;
    BookBestTable best;
};
static BookBestHeld gBookBestHeld;

int BookMakeDropSent_Mark(HANDLE table, long index, int limit, long* sentCut, long* wordCut) {
    BookBestHeld& held = gBookBestHeld;
    BookTable read;
    std::string bytes;
    int ok = BookBestBytes_Read(table, &read, &bytes);
    if (ok && (bytes != held.bytes || read.dataStart != held.best.table.dataStart)) {
        held.best.table = read;
        BookBestTable_Parse(bytes, &held.best);
        held.bytes = bytes;
    }
    held.best.table = read;
    ok = ok && BookBest_Mark(&held.best, index, limit, sentCut, wordCut);
    for (size_t i = 0; ok && i < held.best.records.size(); i++)
        if (held.best.changed[i]) held.bytes.replace(i * BOOK_MAKE_RECORD_LEN, BOOK_MAKE_RECORD_LEN, held.best.records[i]);
    ok = ok && BookBestTable_Save(&held.best);
    if (!ok) held = BookBestHeld{};  // what the file holds is not known
    return FuncFail_Flag(ok, "BookMakeDropSent_Mark");
}

// ---- the book ----

// The counters and clock of one run.
struct BookBestRun {
    long out, sure, sentCut, wordCut;
    DWORD start;
    std::string spent;
};

static void BookBestTime_Show(int row, const char* label, DWORD start) {
    TraceText_Show(row, 0, (label + BookMakeTime_Text(start)).c_str());
}

// The pot record of the out-th kept sentence, unless it is already chosen.
// A kept sentence is taken even when earlier choices exhausted its words
// ('-'): the editor kept it. Only one already chosen is not taken twice.
static int BookBestPick_Take(BookBestTable* pot, const char* listName, long out, long* index, long* score) {
    if (!BookMakeSurePick_Sent(pot->table.file, listName, out, index, score)) return 0;
    return pot->records[(size_t)*index][BOOK_MAKE_JY] != 'Y';
}

// Appends the chosen record to the open cook table as sentence position.
static int BookBestCook_Add(BookTable* cook, std::string record, long score) {
    char text[16];
    snprintf(text, sizeof text, "%3ld", (long)cook->count + 1);
    record.replace(BOOK_MAKE_YX, 3, text);
    record[BOOK_MAKE_JY] = 'Y';
    snprintf(text, sizeof text, "%10ld", score);
    record.replace(BOOK_MAKE_XS, 10, text);
    return BookSortRecord_Insert(cook, cook->count + 1, record);
}

static int BookBestChoices_Make(BookBestTable* pot, BookTable* cook, const char* listName, long outMax, BookBestRun* run) {
    int ok = 1;
    while (ok && run->out < outMax) {
        long index = 0, score = 0;
        if (!BookBestPick_Take(pot, listName, run->out, &index, &score) && !BookBest_Find(*pot, &index, &score)) break;
        DWORD marked = 0;
        BaseGetTick_Count(&marked);
        ok = BookBest_Mark(pot, index, BOOK_BEST_LIMIT, &run->sentCut, &run->wordCut);
        BookBestTime_Show(300, "标出 ", marked);
        TraceText_Show(320, 0, ("wCut=" + std::to_string(run->wordCut)).c_str());
        TraceText_Show(340, 0, ("sCut=" + std::to_string(run->sentCut) + " (" + std::to_string(pot->records.size()) + ")").c_str());
        ok = ok && BookBestCook_Add(cook, pot->records[(size_t)index], score);
        run->out += ok;
        BookBestTime_Show(360, "用时：", run->start);
        TraceText_Show(380, (int)run->out, "nOut     ");
    }
    run->spent = BookMakeTime_Text(run->start);
    return ok;
}

// The scores XS of the cook table, in record order.
static std::vector<std::string> BookBestScores_Take(const std::string& cookPath) {
    std::vector<std::string> scores;
    BookTable cook;
    if (!BookTable_Open(cookPath.c_str(), 0, &cook)) return scores;
    for (DWORD r = 1; r <= cook.count; r++) scores.push_back(BookField_Read(&cook, r, BOOK_MAKE_XS, 10));
    BookTable_Close(&cook);
    return scores;
}

// The cook table's own states, when the book is no more than the kept
// sentences of the finalized text. The reset blanks the scores; each
// sentence keeps the score it was chosen with.
static int BookBestCook_Again(const std::string& cookPath, BookBestRun* run) {
    std::vector<std::string> scores = BookBestScores_Take(cookPath);
    if (!BookMakeDrop_Init(cookPath.c_str())) return 0;
    TraceText_Show(400, 0, "直接在出锅句库填生词……");
    BookTable cook;
    if (!BookTable_Open(cookPath.c_str(), 1, &cook)) return 0;
    BookBestTable best;
    int ok = BookBestTable_Load(cook.file, &best) && scores.size() == best.records.size();
    for (size_t i = 0; ok && i < best.records.size(); i++) {
        if (i % 10 == 0) TraceText_Show(420, (int)i, "");
        ok = BookBest_Mark(&best, (long)i, BOOK_BEST_LIMIT, &run->sentCut, &run->wordCut);
        best.records[i].replace(BOOK_MAKE_XS, 10, scores[i]);
    }
    ok = ok && BookBestTable_Save(&best);
    return BookTable_Close(&cook) && ok;
}

static int BookBestReport_Write(const char* listName, long outMax, const BookBestRun& run, size_t potCount) {
    char report[MAX_PATH];
    LinkCurr_Dir(report, "Temp", BOOK_BEST_REPORT);
    std::string line = std::string("　□[") + listName + "]书稿写作完成！用时：" + run.spent + "计划(OutMax)" +
                       std::to_string(outMax) + "，选出(nOut)" + std::to_string(run.out) + "， wCut=" +
                       std::to_string(run.wordCut) + " sCut=" + std::to_string(run.sentCut) + " (" +
                       std::to_string(potCount) + ")\r\n\r\n";
    if (!BookText_Save(report, line)) return 0;
    DogsDevText_Open(report);
    return 1;
}

static int BookBestWriting_Do(const char* listName, long outMax) {
    std::string potPath = BookMake_Path(BOOK_MAKE_POT_FOLDER, listName, ".dop"), cookPath;
    BookMakeCookPath_Take(listName, &cookPath);
    if (!BaseFile_Exist(potPath.c_str())) return 0;
    if (outMax > BOOK_BEST_OUT_MOST) {
        TraceText_Show(200, (int)outMax, "计划句数超过999，只写999句");
        outMax = BOOK_BEST_OUT_MOST;
    }
    if (!BookMakeSentCreate_File(cookPath.c_str())) return 0;
    TraceText_Show(220, 0, (std::string("●[") + listName + "]书稿写作……").c_str());
    BookBestRun run = {0, 0, 0, 0, 0, ""};
    BookMakeSureSent_Take(listName, &run.sure);
    BaseGetTick_Count(&run.start);
    if (!BookMakeDrop_Init(potPath.c_str())) return 0;
    TraceText_Show(240, (int)run.sure, "开始写书(nSure定稿句数)……      ");
    BookTable potFile, cook;
    BookBestTable pot;
    if (!BookTable_Open(potPath.c_str(), 1, &potFile)) return 0;
    int ok = BookBestTable_Load(potFile.file, &pot) && BookTable_Open(cookPath.c_str(), 1, &cook);
    ok = ok && BookBestChoices_Make(&pot, &cook, listName, outMax, &run);
    ok = BookTable_Close(&cook) && ok;
    ok = ok && BookBestTable_Save(&pot);
    ok = BookTable_Close(&potFile) && ok;
    if (ok && run.out <= run.sure) ok = BookBestCook_Again(cookPath, &run);
    if (ok) BookRubyMakeWord_Fill(listName, 0);  // a list without a treasury table still gets its book
    ok = ok && BookBestReport_Write(listName, outMax, run, pot.records.size());
    if (ok) TempPlayEnd_Music();
    return ok;
}

int BookMake_Writing(const char* listName, long outMax) {
    return FuncFail_Flag(BookBestWriting_Do(listName, outMax), "BookMake_Writing");
}
