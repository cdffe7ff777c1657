// The book tools' runs over the raw table a harvest of 200 libraries of
// 1,000 sentences leaves (20,000 sentences of twelve words) and over a book
// of 999 sentences, for "大学较高": the over-hard counts of the raw table
// and the manuscript's over-hard lines against the chain of target lists
// ("普高课标" 3,500 forms, "大学一般" 4,500, "大学较高" 5,500, "人名地名"
// 1,000) and the list beyond it ("大学更高" 3,000), six words of ten the
// first list's, one in ten in none; the sift of the raw table into the pot
// beside a pick table of 999 finalized sentences.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_path.h"
#include "core/link.h"
#include "tools/book/book_cook.h"
#include "tools/book/book_drop.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_knot.h"
#include "tools/book/book_make.h"
#include "tools/book/book_rank.h"
#include "tools/book/book_ruby.h"
#include "tools/book/book_table.h"

namespace {

constexpr int kWords = 12;
constexpr int kKnown = 20000;  // words 0 to 17,499 are in a list, the others in none

// Word i: three syllables below 8,000, four above, every one distinct.
std::string Knot_Word(int i) {
    static const char* const kSyllables[] = {"ba", "ce", "di", "fo", "gu", "ha", "je", "ki", "lo", "mu",
                                             "na", "pe", "ri", "so", "tu", "va", "we", "xi", "yo", "zu"};
    std::string w = std::string(kSyllables[i % 20]) + kSyllables[(i / 20) % 20] + kSyllables[(i / 400) % 20];
    if (i >= 8000) w += kSyllables[(i / 8000) % 20];
    return w;
}

// The target list of the words first to last - 1, added in order.
bool KnotList_Make(const char* listName, int first, int last) {
    std::vector<std::string> words;
    for (int i = first; i < last; i++) words.push_back(Knot_Word(i));
    std::sort(words.begin(), words.end());
    char path[BOOK_PATH_SIZE];
    BookGoalPath_Take(listName, path);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BookGoalCreate_File(path) || !BaseFileOpen_READ_WRITE(path, &file)) return false;
    bool ok = true;
    for (size_t i = 0; ok && i < words.size(); i++) {
        const char* w = words[i].c_str();
        std::string record = std::string(" ") + "    1" + BookText_Fit(w, 30) + std::string(30, ' ') +
                             BookText_Fit("n.义", 60) + "    1" + BookText_Fit(w, 30);
        ok = BookGoalWordSort_Add(file, w, record.c_str());
    }
    return BaseFile_Close(file) && ok;
}

// Sentence s: six words of ten from the first list, the others anywhere.
std::string Knot_Sentence(int s) {
    std::string text;
    for (int w = 0; w < kWords; w++) {
        unsigned h = (unsigned)(s * 7919 + w * 104729) * 2654435761u >> 8;
        int i = h % 10 < 6 ? (int)(h / 10 % 3500) : (int)(3500 + h / 10 % (kKnown - 3500));
        text += (w ? " " : "") + Knot_Word(i);
    }
    return text + ".";
}

// A table of count sentences in the raw-table layout, written record by
// record, each within the sift's limits; record i comes from sentence
// i % 1000 of library i / 1000 + 1. With pick, a pick table of the sources
// of every twentieth record, kept and struck out in turn.
bool KnotTable_Make(const std::string& path, int count, bool pick = false) {
    BookTable table;
    if (!BookMakeSentCreate_File(path.c_str()) || !BookTable_Open(path.c_str(), 1, &table)) return false;
    bool ok = true;
    for (int i = 0; ok && i < count; i++) {
        std::string record(BOOK_MAKE_RECORD_LEN, ' ');
        char source[32];
        snprintf(source, sizeof source, "YLCNN%03d.vub%4d", i / 1000 + 1, i % 1000);
        record.replace(BOOK_MAKE_JK, 16, source);
        std::string sentence = Knot_Sentence(pick ? i * 20 : i);
        record.replace(BOOK_MAKE_JZ1, BOOK_MAKE_SENT_LEN, BookText_Fit(sentence.c_str(), BOOK_MAKE_SENT_LEN));
        snprintf(source, sizeof source, " 3 2 1 5%3d1", (int)sentence.size());  // DGC to CN
        record.replace(BOOK_MAKE_DGC, 12, source);
        record.replace(BOOK_MAKE_SY, 3, "SSY");  // two new target words, one for review
        for (int k = 0; k < 3; k++) {
            std::string slot = BookText_Fit(Knot_Word(8000 + (i * 31 + k * 1777) % 5500).c_str(), 30) + "   12";
            record.replace((size_t)(BOOK_MAKE_C01 + k * BOOK_MAKE_SLOT_LEN), BOOK_MAKE_SLOT_LEN, slot);
        }
        snprintf(source, sizeof source, "%2d", kWords);
        record.replace(BOOK_MAKE_CL, 2, source);
        if (pick) {
            snprintf(source, sizeof source, "YLCNN%03d.vub%4d", i * 20 / 1000 + 1, i * 20 % 1000);
            record.replace(BOOK_MAKE_JK, 16, source);
            record[BOOK_MAKE_JY] = i % 2 ? 'K' : 'D';
        }
        ok = BaseFileWrite_BYTE(table.file, table.dataStart + (DWORD)i * BOOK_MAKE_RECORD_LEN, record.data(),
                                BOOK_MAKE_RECORD_LEN);
    }
    ok = ok && DataFillRec_Num(table.file, 0, (DWORD)count) &&
         Data_End(table.file, (DWORD)count, BOOK_MAKE_RECORD_LEN, table.dataStart);
    return BookTable_Close(&table) && ok;
}

// A scratch folder with the five lists; its host path.
std::string KnotFolder_Make() {
    std::string host = BenchScratch_Make("/tmp/qkXXXXXX", false, "dev");
    for (const char* sub : {"/dev/tr/Goal", "/dev/tr/DBF", "/dev/bk/Sent/Drop", "/dev/bk/Cook", "/dev/bk/Book/Edit", "/dev/bk/Book/Pick", "/dev/bk/Book/Next"})
        std::filesystem::create_directories(host + sub);
    std::ofstream(host + "/QivDev.ini") << "F: = " << gBaseProgramDir << "\\dev\r\nsource = F:\\tr\\\r\nbook = F:\\bk\\\r\n";
    DogsDevDrives_Load();
    bool ok = KnotList_Make("普高课标", 0, 3500) && KnotList_Make("大学一般", 3500, 8000) &&
              KnotList_Make("大学较高", 8000, 13500) && KnotList_Make("人名地名", 13500, 14500) &&
              KnotList_Make(BOOK_KNOT_BEYOND, 14500, 17500);
    if (!ok) abort();
    return host;
}

void BM_BookMakeFuelKnot_Fill20000(benchmark::State& state) {
    constexpr int kSentences = 20000;
    std::string host = KnotFolder_Make();
    if (!KnotTable_Make(BookMake_Path(BOOK_MAKE_RAW_FOLDER, "大学较高", ".dat"), kSentences)) abort();
    for (auto _ : state)
        if (!BookMakeFuelKnot_Fill("大学较高")) state.SkipWithError("the counts were not filled");
    state.counters["sentences"] = kSentences;
    std::filesystem::remove_all(host);
}
BENCHMARK(BM_BookMakeFuelKnot_Fill20000)->Unit(benchmark::kSecond)->Iterations(1);

void BM_BookMakeCookKnot_Open999(benchmark::State& state) {
    constexpr int kSentences = 999;
    std::string host = KnotFolder_Make();
    std::string cook;
    BookMakeCookPath_Take("大学较高", &cook);
    char out[MAX_PATH];
    LinkCurr_Dir(out, "Temp", "knot.txt");
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!KnotTable_Make(cook, kSentences) || !BaseFile_Create(out) || !BaseFileOpen_READ_WRITE(out, &file)) abort();
    long knots = 0;
    for (auto _ : state)
        for (long i = 0; i < kSentences; i++) {
            int count = 0;
            if (BookMakeCookKnot_Open(file, cook.c_str(), i, "大学较高", &count)) knots += count;
        }
    BaseFile_Close(file);
    state.counters["sentences"] = kSentences;
    state.counters["knots"] = (double)knots / (double)state.iterations();
    std::filesystem::remove_all(host);
}
BENCHMARK(BM_BookMakeCookKnot_Open999)->Unit(benchmark::kMillisecond)->Iterations(1);

// The treasury table of "大学较高": the words of its target list, in order,
// every one inside the book ("    #").
bool KnotRuby_Make() {
    std::vector<std::string> words;
    for (int i = 8000; i < 13500; i++) words.push_back(Knot_Word(i));
    std::sort(words.begin(), words.end());
    char path[BOOK_PATH_SIZE];
    BookRubyDataPath_Take("大学较高", path);
    BookTable table;
    if (!BookRubyDataCreate_File(path) || !BookTable_Open(path, 1, &table)) return false;
    bool ok = true;
    for (size_t i = 0; ok && i < words.size(); i++) {
        std::string record = BookText_Fit(" " + std::string("    #") + BookText_Fit(words[i], 60) + "n.义", BOOK_RUBY_RECORD_LEN);
        ok = BaseFileWrite_BYTE(table.file, table.dataStart + (DWORD)i * BOOK_RUBY_RECORD_LEN, record.data(),
                                BOOK_RUBY_RECORD_LEN);
    }
    ok = ok && DataFillRec_Num(table.file, 0, (DWORD)words.size()) &&
         Data_End(table.file, (DWORD)words.size(), BOOK_RUBY_RECORD_LEN, table.dataStart);
    return BookTable_Close(&table) && ok;
}

// The whole manuscript of a book of 999 sentences made again after its
// finalized text (a pick table of 999), with the treasury table of its
// 5,500 words: each sentence's header with its pick mark, its word blocks and
// its over-hard words, the hits of the treasury words and their index, the
// coverage and the statistics.
void BM_BookMakeCook_Open999(benchmark::State& state) {
    constexpr int kSentences = 999;
    std::string host = KnotFolder_Make();
    std::string cook;
    BookMakeCookPath_Take("大学较高", &cook);
    if (!KnotTable_Make(cook, kSentences) ||
        !KnotTable_Make(BookMake_Path(BOOK_MAKE_PICK_FOLDER, "大学较高", ".Sur"), kSentences, true) || !KnotRuby_Make())
        abort();
    for (auto _ : state)
        if (!BookMakeCook_Open("大学较高")) state.SkipWithError("no manuscript");
    std::string text;
    BookText_Load(BookMake_Path(BOOK_MAKE_TEXT_FOLDER, "大学较高", ".txt").c_str(), &text);
    state.counters["sentences"] = kSentences;
    state.counters["bytes"] = (double)text.size();
    std::filesystem::remove_all(host);
}
BENCHMARK(BM_BookMakeCook_Open999)->Unit(benchmark::kMillisecond)->Iterations(1);

// The raw frequencies of the slot words of the 20,000 raw sentences (three
// each) counted into the treasury table, the target list rebuilt from it and
// the frequencies carried into the slots.
void BM_BookMakeFuelDrop_Odds20000(benchmark::State& state) {
    constexpr int kSentences = 20000;
    std::string host = KnotFolder_Make();
    if (!KnotTable_Make(BookMake_Path(BOOK_MAKE_RAW_FOLDER, "大学较高", ".dat"), kSentences) || !KnotRuby_Make()) abort();
    for (auto _ : state)
        if (!BookMakeFuelDrop_Odds("大学较高", "原料")) state.SkipWithError("no frequencies");
    state.counters["sentences"] = kSentences;
    std::filesystem::remove_all(host);
}
BENCHMARK(BM_BookMakeFuelDrop_Odds20000)->Unit(benchmark::kSecond)->Iterations(1);

void BM_BookMakeFuelSift_Drop20000(benchmark::State& state) {
    constexpr int kSentences = 20000, kPicked = 999;
    std::string host = KnotFolder_Make();
    if (!KnotTable_Make(BookMake_Path(BOOK_MAKE_RAW_FOLDER, "大学较高", ".dat"), kSentences) ||
        !KnotTable_Make(BookMake_Path(BOOK_MAKE_PICK_FOLDER, "大学较高", ".Sur"), kPicked, true))
        abort();
    for (auto _ : state)
        if (!BookMakeFuelSift_Drop("大学较高")) state.SkipWithError("no pot");
    DWORD count = 0;
    DataReadRec_Num(BookMake_Path(BOOK_MAKE_POT_FOLDER, "大学较高", ".dop").c_str(), 0, &count);
    state.counters["sentences"] = kSentences;
    state.counters["pot"] = count;  // all but the 999 picked, and the 500 kept of them
    std::filesystem::remove_all(host);
}
BENCHMARK(BM_BookMakeFuelSift_Drop20000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
