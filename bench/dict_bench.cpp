// The dictionary lookups on tables of full size, and the automatic word
// records of a library. A syllabus pack of 10,000 List words made by
// DagePackFile_Make from a developer list, a lore dictionary of 26,000
// words, a phonetic table of 40,000 and a phrase table of 6,400 phrases (a
// third with placeholders). Each lookup misses, so it runs through all its
// forms or attempts; beside it the same searches over the same keys held
// in memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_path.h"
#include "core/link.h"
#include "dictionary/dage_make.h"
#include "dictionary/dage_seek.h"
#include "dictionary/dict_form.h"
#include "dictionary/dict_lore.h"
#include "dictionary/gnaw_auto.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_vers.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"

namespace {

// The phrase count stays below the List count so that each phrase gets a first word of its own,
// and 1,000 sentences of ten words make a running text of 10,000 words.
constexpr int kListWords = 10000;
constexpr int kLoreWords = 26000;
constexpr int kMeetWords = 40000;
constexpr int kPhrases = 6400;
constexpr int kSentences = 1000;
constexpr int kSentenceWords = 10;

// Distinct lower-case words from syllables, in byte order.
std::vector<std::string> Words(int n, int salt) {
    // Each syllable is a consonant and a vowel, so two consonants never stand side by side in a
    // word made here. The missing words of the benchmarks, with their double p, rely on this.
    static const char* const kSyllables[] = {"ba", "ce", "di", "fo", "gu", "ha", "je", "ki", "lo", "mu",
                                             "na", "pe", "ri", "so", "tu", "va", "we", "xi", "yo", "zu"};
    std::vector<std::string> words;
    for (int i = 0; (int)words.size() < n; i++) {
        // k is read in base 20, lowest digit first. With salt 3, i = 0 gives k = 3 and "fobaba",
        // while i = 1143 gives k = 8004, digits 4, 0, 0 and 1, and so "gubabace".
        int k = i * 7 + salt;
        std::string w = kSyllables[k % 20];
        w += kSyllables[(k / 20) % 20];
        w += kSyllables[(k / 400) % 20];
        // The fourth digit wraps at k = 160,000, which the 40,000-word list passes. Two equal
        // words would need values of k 160,000 apart, but within one call they differ by multiples
        // of 7, and 160,000 is not one, so nothing repeats at the sizes used here.
        if (k >= 8000) w += kSyllables[(k / 8000) % 20];
        words.push_back(w);
    }
    // InMemory searches by halves and needs this order. Should a larger size bring repeats, the
    // next step drops them and the list comes out shorter than n.
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

std::string ProgramPath(const char* sub, const char* name) {
    char path[300];
    // The result is a string of its own, so it outlives the local buffer.
    return LinkCurr_Dir(path, sub, name);
}

std::string HostOf(const std::string& program) {
    std::string host = program;
    // Use puts backslashes into gBaseProgramDir, while fstream and std::filesystem on the host
    // need slashes. A path from ProgramPath must pass through here before it goes to them.
    for (char& c : host) c = c == '\\' ? '/' : c;
    return host;
}

// A table file of its own: text fields of the widths given, rows in order.
void Table_Write(const std::string& path, const std::vector<std::string>& declarations,
                 const std::vector<std::vector<std::string>>& rows) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Create(path.c_str()) || !BaseFileOpen_READ_WRITE(path.c_str(), &file)) abort();
    int count = 0;
    // length starts at 1 for the blank that leads each row, before the first field is declared.
    DWORD length = 1, n = 0, recordLength = 0, start = 0;
    DataHeader_Empty(file, 0);
    std::vector<int> widths;
    for (const std::string& d : declarations) {
        // The width is read from the twelfth character on, for the first DC field " 30", where
        // atoi skips the blank. Declarations must therefore keep their column spacing.
        widths.push_back(atoi(d.c_str() + 11));
        Data_Field(file, d.c_str(), &count, &length);
    }
    DataHeader_Para(file, 0, 0, count, length);
    // Only start is used afterwards: it is the offset behind the header where the first row
    // belongs.
    DataStruPeek_Take(file, 0, &n, &recordLength, &start);
    BaseFile_Close(file);
    std::string bytes;
    for (const auto& row : rows) {
        bytes += ' ';
        for (size_t i = 0; i < widths.size(); i++) {
            // A row with too few values is filled up with blank fields: a ZevTeam row gives 2 of 5
            // values and still takes 1 + 30 + 40 + 20 + 10 + 4 = 105 bytes. The resize also cuts a
            // value longer than its field, so one long word cannot shift the rows after it.
            std::string f = i < row.size() ? row[i] : "";
            f.resize((size_t)widths[i], ' ');
            bytes += f;
        }
    }
    bytes += '\x1A';
    // Opening for both reading and writing keeps the header made above; std::ios::out alone would
    // empty the file.
    std::fstream out(HostOf(path), std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(start);
    out.write(bytes.data(), (std::streamsize)bytes.size());
    out.close();
    // The row count is entered last, after the stream is closed and its buffered rows have been
    // handed to the file.
    if (!BaseFileOpen_READ_WRITE(path.c_str(), &file)) abort();
    DataFillRec_Num(file, 0, (DWORD)rows.size());
    BaseFile_Close(file);
}

// Holds the scratch folder and, beside the files written from them, the same word lists in memory,
// so that a lookup and its in-memory partner work on equal keys.
struct DictBench {
    std::string host;
    std::vector<std::string> list, lore, meet, find;
    std::vector<std::string> phrases;
    std::string library;

    DictBench() {
        PlatBackend_Set(PlatHeadless_Backend());
        PlatHeadless_Reset();
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char path[] = "/tmp/qdXXXXXX";
        if (mkdtemp(path) == nullptr) abort();
        host = path;
        for (const char* sub : {"Temp", "User", "Sentence", "Module", "Source", "dev"})
            std::filesystem::create_directory(host + "/" + sub);
        // Must come before the tables, the pack and the library, whose paths are built from
        // gBaseProgramDir.
        Use();
        GnawStruSite_Init();
        // The salts 0, 3 and 5 leave different remainders by 7, which keeps the three lists
        // without a common word.
        list = Words(kListWords, 0);
        lore = Words(kLoreWords, 3);
        meet = Words(kMeetWords, 5);
        Pack_Make();
        std::vector<std::vector<std::string>> rows;
        for (const std::string& w : lore) rows.push_back({w, w, "义", "A"});
        Table_Write(ProgramPath("Source", "QivLore.dat"), {"DC       C  30", "YB       C  30", "CY       C  40", "LY       C   1"}, rows);
        rows.clear();
        for (const std::string& w : meet) rows.push_back({w, w});
        Table_Write(ProgramPath("Module", "ZevMeet.dbf"), {"DC       C  30", "YB       C  30"}, rows);
        // i stays below 10,000, so the first words differ and no phrase repeats. Phrase 0 is
        // "bababa sth.", phrase 1 joins words 1 and 14, and 2,134 of the 6,400 end in the
        // placeholder.
        for (int i = 0; (int)phrases.size() < kPhrases; i++)
            phrases.push_back(list[i % kListWords] + (i % 3 == 0 ? " sth." : " " + list[(i * 13 + 1) % kListWords]));
        std::sort(phrases.begin(), phrases.end());
        phrases.erase(std::unique(phrases.begin(), phrases.end()), phrases.end());
        rows.clear();
        for (const std::string& p : phrases) rows.push_back({p, "词组"});
        Table_Write(ProgramPath("Module", "ZevTeam.dat"),
                    {"CZ       C  30", "CY       C  40", "ZX       C  20", "LY       C  10", "PD       C   4"}, rows);
        Library_Make();
    }
    // Runs at program exit, because Bench keeps the one object as a static local.
    ~DictBench() { std::filesystem::remove_all(host); }

    // Points the program folder at the scratch folder, written with backslashes; HostOf turns them
    // back.
    void Use() {
        std::string program = host;
        for (char& c : program) c = c == '/' ? '\\' : c;
        snprintf(gBaseProgramDir, sizeof gBaseProgramDir, "%s", program.c_str());
    }

    void Pack_Make() {
        std::string program = gBaseProgramDir;
        // The temporary stream closes at the end of this statement, so the drive lines are in the
        // file before DogsDevDrives_Load is called.
        std::ofstream(host + "/QivDev.ini") << "F: = " << program << "\\dev\r\nsyllabus = F:\\\r\n";
        DogsDevDrives_Load();
        // Host names are UTF-8 ("大纲变形.txt", "中考大纲.txt"); the texts GBK.
        std::ofstream(host + "/dev/\xE5\xA4\xA7\xE7\xBA\xB2\xE5\x8F\x98\xE5\xBD\xA2.txt") << "////\r\n";
        std::ofstream words(host + "/dev/\xE4\xB8\xAD\xE8\x80\x83\xE5\xA4\xA7\xE7\xBA\xB2.txt", std::ios::binary);
        for (const std::string& w : list) {
            // The word takes the 30 columns from 37 to 66, counted from 0, and the meaning starts
            // at column 67. The blanks after a short word keep the meaning in place.
            std::string line = std::string(37, ' ') + w;
            line.resize(67, ' ');
            words << line << "\xD2\xE5\r\n";
        }
        // Closing writes out what is still buffered; without it DagePackFile_Make could meet a
        // list cut short.
        words.close();
        if (!DagePackFile_Make()) abort();
        find = list;
    }

    void Library_Make() {
        library = ProgramPath("Sentence", "Bench.vub");
        const char* p = library.c_str();
        // The steps run from left to right and stop at the first failure: the file itself, then
        // its sentence and word parts, then the version mark.
        if (!(GnawCreateEmpty_File(p) && GnawCreateSent_Stru(p, gGnawSentHeadStart, gGnawSentDataStart) &&
              GnawCreateWord_Stru(p, gGnawWordHeadStart, gGnawWordDataStart) && GnawMainVers_Save(p, "v1.1")))
            abort();
        for (int s = 0; s < kSentences; s++) {
            GnawCurrSent_Clear();
            std::string text;
            // Sentence 0 takes words 0, 7, 14 up to 63 and sentence 1 starts at word 31. The
            // remainder brings later sentences back to the front of the list: sentence 999 starts
            // at 30,969, which is word 969.
            for (int w = 0; w < kSentenceWords; w++) text += (w ? " " : "") + list[(s * 31 + w * 7) % kListWords];
            snprintf(gGnawSentText, sizeof gGnawSentText, "%s.", text.c_str());
            gGnawSentNumber = s;
            gGnawSentWordCount = kSentenceWords;
            // Sentence numbers count from 0 but record numbers from 1, so sentence 0 goes into
            // record 1.
            if (!GnawFillOne_Sent(p, s + 1)) abort();
        }
        GnawFillRec_Num(p, "Sent", kSentences);
        // This copy is taken while the library has its sentences but no word records yet;
        // BM_TaleAutoTearFill_Chin starts from it.
        std::filesystem::copy_file(HostOf(library), host + "/Sentence/Fresh.vub");
    }
};

DictBench& Bench() {
    // The set-up is made once, at the first call, and shared by the benchmarks that follow.
    // Callers fetch it before their timed loop so that its cost stays out of the result.
    static DictBench bench;
    bench.Use();
    return bench;
}

// The keys must be in byte order, as Words leaves them.
bool InMemory(const std::vector<std::string>& keys, const char* key) {
    return std::binary_search(keys.begin(), keys.end(), std::string(key));
}

// A missing word with many forms: capitalised, plural, -ed, -ing endings.
constexpr const char* kMissWord = "Zoppings";

typedef int (*FormFunc)(const char*, char*);

// The syllabus lookup's searches held in memory: every form of the word.
int DageForms_InMemory(const DictBench& b) {
    // With the 11 forms tried on the word as given and on its lower-case version, plus the plain
    // word, one call makes 1 + 11 * 2 = 23 searches.
    static const FormFunc kForms[] = {DictFormFirstLower_Take, DictFormTailS_Cut,    DictFormTailEs_Cut,
                                      DictFormTailMen_Turn,    DictFormTailD_Cut,    DictFormTailEd_Cut,
                                      DictFormTailIng_Cut,     DictFormTailIngE_Turn, DictFormTailEstEr_Cut,
                                      DictFormTailEstErE_Cut,  DictFormNumber_Word};
    char form[64], lowered[64];
    int found = InMemory(b.find, kMissWord);
    DictFormFirstLower_Take(kMissWord, lowered);
    for (FormFunc f : kForms) {
        f(kMissWord, form);
        found += InMemory(b.find, form);
        f(lowered, form);
        found += InMemory(b.find, form);
    }
    return found;
}

// The lore lookup's 16 attempts held in memory.
int LoreKeys_InMemory(const DictBench& b) {
    // The keys are written out rather than derived, so they have to be changed by hand if the
    // attempts of DictLoreWord_Take change.
    static const char* const keys[] = {"zoppings", "zopping", "zoppinge", "zoppin", "zoppings1", "zopp",
                                       "zoppingse", "zoppinged", "zoppings2", "zoppingsf", "zoppingss", "zoppingst",
                                       "zoppingsu", "zoppingsv", "zoppingsw", "zoppingsx"};
    int found = 0;
    for (const char* k : keys) found += InMemory(b.lore, k);
    return found;
}

// Each lookup beside its floor, the same searches in memory.
void BM_DageFindWordShot_Miss(benchmark::State& state) {
    DictBench& b = Bench();
    DWORD record = 0;
    char form[DAGE_FORM_SIZE];
    // Taken after Bench, so that making the tables does not count towards the lookup's CPU time.
    const double start = BenchCpu_Seconds();
    for (auto _ : state) DageFindWordShot_Seek(kMissWord, &record, form);
    // DoNotOptimize keeps the compiler from dropping searches whose result nobody reads.
    BenchFloor_Set(state, BenchCpu_Seconds() - start, [&] { benchmark::DoNotOptimize(DageForms_InMemory(b)); });
    // A hit could end the search early and make the time meaningless, so the run is marked as
    // failed.
    if (record != 0) state.SkipWithError("found");
}

void BM_DageFindWordShot_Memory(benchmark::State& state) {
    DictBench& b = Bench();
    int found = 0;
    for (auto _ : state) found += DageForms_InMemory(b);
    benchmark::DoNotOptimize(found);
}

void BM_DictLoreWord_Miss(benchmark::State& state) {
    DictBench& b = Bench();
    char out[DICT_LORE_RESULT_LEN + 1];
    int found = 0;
    const double start = BenchCpu_Seconds();
    for (auto _ : state) found += DictLoreWord_Take("zoppings", out);
    BenchFloor_Set(state, BenchCpu_Seconds() - start, [&] { benchmark::DoNotOptimize(LoreKeys_InMemory(b)); });
    if (found) state.SkipWithError("found");
}

void BM_DictLoreWord_Memory(benchmark::State& state) {
    DictBench& b = Bench();
    int found = 0;
    for (auto _ : state) found += LoreKeys_InMemory(b);
    benchmark::DoNotOptimize(found);
}

void BM_DictMeet_Miss(benchmark::State& state) {
    Bench();
    char out[DICT_MEET_SIZE];
    for (auto _ : state) DictMeet_Take("zoppings", out);
    // A miss is expected to leave an empty string.
    if (out[0] != 0) state.SkipWithError("found");
}

void BM_DictMeet_Memory(benchmark::State& state) {
    DictBench& b = Bench();
    int found = 0;
    for (auto _ : state) found += InMemory(b.meet, "zoppings");
    benchmark::DoNotOptimize(found);
}

void BM_TaleAutoTearFill_Chin(benchmark::State& state) {
    DictBench& b = Bench();
    for (auto _ : state) {
        // A previous run leaves its word records in the library. Putting the fresh copy back makes
        // the runs equal, and the pause keeps the copying out of the time.
        state.PauseTiming();
        std::filesystem::copy_file(b.host + "/Sentence/Fresh.vub", HostOf(b.library),
                                   std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        if (!TaleAutoTearFill_Chin("Bench.vub")) state.SkipWithError("chain failed");
    }
    // Read after the loop, so the counter shows the records left by the last run.
    DWORD words = 0;
    GnawReadRec_Num(b.library.c_str(), "Word", &words);
    state.counters["word_records"] = words;
}

}  // namespace

BENCHMARK(BM_DageFindWordShot_Miss)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DageFindWordShot_Memory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DictLoreWord_Miss)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DictLoreWord_Memory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DictMeet_Miss)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DictMeet_Memory)->Unit(benchmark::kMicrosecond);
// One run of the whole chain is timed in seconds, instead of repeating it until the library's
// usual minimum time is reached.
BENCHMARK(BM_TaleAutoTearFill_Chin)->Unit(benchmark::kSecond)->Iterations(1);
