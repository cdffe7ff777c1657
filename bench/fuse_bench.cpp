// Personal files of earlier releases brought up at start-up: the rebuild of
// a "v2.0a" file holding 12,000 learned words in no order (each re-inserted
// at its sorted place in a fresh container), and the conversion of a
// first-generation "v1.0a" file with 10,000 words in its word list and
// 10,000 word counts over 300 days of log. Each is timed as the step alone
// and as the whole chain to the current version (the step, the daily-log
// widening, the growth to the current size, the password verifier).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/link.h"
#include "core/text.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "records/loon_fuse.h"
#include "records/loon_user.h"
#include "records/loon_vers.h"

namespace {

constexpr int kWords2_0a = 12000;
constexpr int kWords1_0a = 10000;
constexpr int kDays1_0a = 300;

struct FuseBenchDir {
    std::string host;
    FuseBenchDir() {
        PlatBackend_Set(PlatHeadless_Backend());
        PlatHeadless_Reset();
        char path[] = "/tmp/qfXXXXXX";
        if (mkdtemp(path) == nullptr) abort();
        host = path;
        for (const char* sub : {"Temp", "User", "Sentence", "Module"})
            std::filesystem::create_directory(host + "/" + sub);
        std::string program = host;
        for (char& c : program) c = c == '/' ? '\\' : c;
        snprintf(gBaseProgramDir, sizeof gBaseProgramDir, "%s", program.c_str());
    }
    ~FuseBenchDir() { std::filesystem::remove_all(host); }
};

std::string Path(const char* name) {
    char path[300];
    return LinkCurr_Dir(path, "\\User\\", name);
}

// Writes bytes at offset in pieces of one write's size.
void Bytes_Put(HANDLE file, DWORD offset, const std::string& bytes) {
    for (size_t at = 0; at < bytes.size(); at += 60000) {
        size_t n = bytes.size() - at < 60000 ? bytes.size() - at : 60000;
        if (!BaseFileWrite_BYTE(file, offset + (DWORD)at, bytes.data() + at, (DWORD)n)) abort();
    }
}

void Count_Put(HANDLE file, DWORD headAt, DWORD count) {
    if (!DataFillRec_Num(file, headAt, count)) abort();
}

// The name and the password in the older reversible form.
void Head_Put(HANDLE file) {
    char field[21];
    for (int f = 0; f < 2; f++) {
        snprintf(field, sizeof field, "%s", f == 0 ? "Bench" : "Old123");
        TextBlankTo_Len(field, 20);
        FieldSubtract_Code(field);
        if (!BaseFileWrite_BYTE(file, 1024 + 20 * f, field, 20)) abort();
    }
}

// A "v2.0a" file: the container of its generation, its learned words in a
// scrambled order of dates and words (DC 30 at 1, YB, CY, RQ 10 at 111,
// NXZD 4 at 121, NXZC 3 at 125), through FieldTableTwo.
std::string OldV20a_Make() {
    std::string path = Path("QivUse07.dat");
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!LoonUser2_0d_Create(path.c_str()) || !LoonUserVers_Save(path.c_str(), "v2.0a") ||
        !BaseFileOpen_READ_WRITE(path.c_str(), &file))
        abort();
    Head_Put(file);
    std::string block;
    for (int i = 0; i < kWords2_0a; i++) {
        int k = (int)((i * 7919L) % kWords2_0a);
        char record[160];
        snprintf(record, sizeof record, " %-30s%-30s%-40s%10s2011.%02d.%02d%4d%3d",
                 ("word" + std::to_string(k)).c_str(), "[w]", "词义", "", k % 12 + 1, k % 28 + 1, 1 + k % 50, k % 7);
        TextBlankTo_Len(record, 150);
        FieldTableTwo_Code(record);
        block.append(record, 150);
    }
    Bytes_Put(file, 1693000, block);
    Count_Put(file, 5000, kWords2_0a);
    BaseFile_Close(file);
    return path;
}

// A table header of one text field over the whole record.
void Head_Make(HANDLE file, DWORD headAt, DWORD dataAt, int length) {
    DataCharField field = {"DA", length - 1};
    if (!DataCharHead_Write(file, headAt, dataAt, &field, 1)) abort();
}

// A "v1.0a" file: settings, 300 days whose new words add up to the word
// list, the word list and the word counts (each word through
// FieldSubtractWord), an empty progress table.
std::string OldV10a_Make() {
    std::string path = Path("VubUse07.dat");
    const DWORD kSettings = 20000, kDays = 30000, kList = 70000, kCounts = 500000, kRush = 900000;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Create(path.c_str()) || !BaseFileChange_Size(path.c_str(), 1000000) ||
        !BaseFileOpen_READ_WRITE(path.c_str(), &file))
        abort();
    if (!BaseFile_Write(file, 0, "x VubUse Beijing Tarvolenix Co.,Ltd.  xx v1.0a", 46)) abort();
    Head_Put(file);
    Head_Make(file, 2000, kSettings, 61);
    Head_Make(file, 5000, kDays, 100);
    Head_Make(file, 6000, kList, 40);
    Head_Make(file, 7000, kCounts, 40);
    Head_Make(file, 4000, kRush, 1000);
    char record[128];
    snprintf(record, sizeof record, " %-30s%-30s", "[逆向音效]", "Off");
    FieldTable_Code(record);
    Bytes_Put(file, kSettings, std::string(record, 61));
    Count_Put(file, 2000, 1);
    std::string days, list, counts;
    for (int d = 0; d < kDays1_0a; d++) {
        int fresh = kWords1_0a / kDays1_0a + (d < kWords1_0a % kDays1_0a ? 1 : 0);
        snprintf(record, sizeof record, " 2011.%02d.%02d%4s  600%4s   40%3d%17sEnglish1.vub   1   9 ", d / 28 % 12 + 1,
                 d % 28 + 1, "", "", fresh, "");
        TextBlankTo_Len(record, 100);
        FieldTable_Code(record);
        days.append(record, 100);
    }
    for (int i = 0; i < kWords1_0a; i++) {
        char word[31];
        snprintf(word, sizeof word, "%-30s", ("word" + std::to_string(i)).c_str());
        FieldSubtractWord_Code(word);
        list += " " + std::string(word, 30) + "   3     ";
        counts += " " + std::string(word, 30) + "  2      ";
    }
    Bytes_Put(file, kDays, days);
    Count_Put(file, 5000, kDays1_0a);
    Bytes_Put(file, kList, list);
    Count_Put(file, 6000, kWords1_0a);
    Bytes_Put(file, kCounts, counts);
    Count_Put(file, 7000, kWords1_0a);
    BaseFile_Close(file);
    return path;
}

// Times one upgrade of a freshly made old file; the new file is removed
// after each.
void Upgrade_Run(benchmark::State& state, std::string (*make)(), int chain) {
    FuseBenchDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(dir.host + "/User/QivUse07.dat");
        char path[300];
        snprintf(path, sizeof path, "%s", make().c_str());
        state.ResumeTiming();
        int ok =
            chain ? LoonUserTopVers_Sure(path)
                  : (strstr(path, "VubUse") != nullptr ? LoonFuseUser1_0aTo_2_0d(path) : LoonFuseUser2_0aTo_2_0d(path));
        if (!ok) state.SkipWithError("the upgrade failed");
    }
    // What the new file carries: its learned words and the last one's date.
    std::string path = Path("QivUse07.dat");
    DWORD count = 0, length = 0, start = 0;
    char date[11] = "";
    HANDLE file = INVALID_HANDLE_VALUE;
    if (Data_Form(path.c_str(), 5000, &count, &length, &start) && count > 0 && BaseFileOpen_READ(path.c_str(), &file)) {
        BaseFile_Read(file, start + (count - 1) * length + 1, date, 10);
        BaseFile_Close(file);
        FieldTableTwo_Decode(date);
    }
    state.counters["words"] = count;
    state.SetLabel(std::string("last word of ") + date);
}

void BM_FuseRebuildV20a_12000(benchmark::State& state) { Upgrade_Run(state, OldV20a_Make, 0); }
void BM_FuseChainV20a_12000(benchmark::State& state) { Upgrade_Run(state, OldV20a_Make, 1); }
void BM_FuseConvertV10a_10000(benchmark::State& state) { Upgrade_Run(state, OldV10a_Make, 0); }
void BM_FuseChainV10a_10000(benchmark::State& state) { Upgrade_Run(state, OldV10a_Make, 1); }

}  // namespace

BENCHMARK(BM_FuseRebuildV20a_12000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(BM_FuseChainV20a_12000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(BM_FuseConvertV10a_10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(BM_FuseChainV10a_10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
