/*
 * Sets up throwaway program folders and sentence libraries for benchmarks, and turns what was
 * measured into their counters. A scratch folder also becomes the program's own folder through
 * gBaseProgramDir; a library is first created empty, then filled record by record. Failed set-up
 * of a folder or an empty library aborts, while a failed fill is returned to the caller. File
 * calls are tallied between a begin and an end and reported per iteration, and CPU time is
 * compared with that of a floor function.
 */
#include "bench/bench_folder.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/link.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "library/gnaw_word.h"

std::string BenchProgram_Folder() {
    // The variable wins when set. Otherwise the folder is found two levels above the executable:
    // /a/build/bench gives /a/program.
    if (const char* dir = std::getenv("QIV_PROGRAM_DIR")) return dir;
    char exe[4096];
    // readlink writes no terminator, so one byte is kept back for it.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return std::string();
    exe[n] = 0;
    return std::filesystem::path(exe).parent_path().parent_path().string() + "/program";
}

std::string BenchScratch_Make(const char* pattern, bool fonts, const char* extra) {
    std::string host = pattern;
    // mkdtemp replaces the XXXXXX that the pattern must end with, in place, hence the copy. The
    // folder is not removed here.
    if (mkdtemp(host.data()) == nullptr) abort();
    for (const char* sub : {"Temp", "User", "Sentence", "Module", extra})
        if (sub != nullptr) std::filesystem::create_directory(host + "/" + sub);
    if (fonts)
        for (const char* font : {"VubHChar.fon", "VubEChar.fon"})
            std::filesystem::copy_file(BenchProgram_Folder() + "/Module/" + font, host + "/Module/" + font);
    std::string program = host;
    // The program's paths use backslashes: /tmp/x is stored as \tmp\x, while the caller gets the
    // form with slashes.
    for (char& c : program) c = c == '/' ? '\\' : c;
    snprintf(gBaseProgramDir, sizeof gBaseProgramDir, "%s", program.c_str());
    return host;
}

void BenchLibrary_Create(const char* path, int number) {
    char stamp[GNAW_SING_LEN + 1];
    // Stops at the first failure; the file must exist before its parts are written.
    if (!(GnawCreateEmpty_File(path) && GnawCreateSent_Stru(path, gGnawSentHeadStart, gGnawSentDataStart) &&
          GnawCreateWord_Stru(path, gGnawWordHeadStart, gGnawWordDataStart) && GnawMainVers_Save(path, "v1.1") &&
          GnawTinyVers_Save(path, "00") && GnawSingParts_Make('X', "260305090507", 300, number, stamp) &&
          GnawSingSing_Save(path, stamp)))
        abort();
}

// The word function is called twice for each pair, for the sentence and for the word record, so it
// must give the same text both times.
bool BenchLibrary_Fill(const char* path, int sentences, int words, const std::function<std::string(int s, int w)>& word,
                       int sentWords, uint32_t waveFrom, uint32_t waveTo) {
    bool ok = true;
    for (int s = 0; ok && s < sentences; s++) {
        std::string text;
        for (int w = 0; w < words; w++) text += (w ? " " : "") + word(s, w);
        GnawCurrSent_Clear();
        gGnawSentNumber = s;
        gGnawSentWordCount = sentWords;
        snprintf(gGnawSentText, sizeof gGnawSentText, "%s.", text.c_str());
        snprintf(gGnawSentChin, sizeof gGnawSentChin, "%s", "句子。");
        ok = GnawFillOne_Sent(path, s + 1);
        for (int w = 0; ok && w < words; w++) {
            GnawCurrWord_Clear();
            gGnawWordSentNumber = s;
            gGnawWordPlace = w;
            const std::string one = word(s, w);
            snprintf(gGnawWordText, sizeof gGnawWordText, "%s", one.c_str());
            snprintf(gGnawWordOrig, sizeof gGnawWordOrig, "%s", one.c_str());
            gGnawWordWaveFrom = waveFrom;
            gGnawWordWaveTo = waveTo;
            // Records count from 1 though s and w count from 0: with 5 words a sentence, s = 2 and
            // w = 3 give 2 * 5 + 3 + 1 = 14.
            ok = GnawFillOne_Word(path, s * words + w + 1);
        }
    }
    // The totals are written only after every record went in.
    return ok && GnawFillRec_Num(path, "Sent", (DWORD)sentences) &&
           GnawFillRec_Num(path, "Word", (DWORD)(sentences * words)) && GnawCount_Look(path);
}

double BenchCpu_Seconds() {
    struct timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

void BenchFileCalls_Begin(BenchFileCalls* tally) {
    PlatFileTally_Watch("\\User\\");
    tally->at = PlatFileTally_Take();
}

void BenchFileCalls_End(BenchFileCalls* tally) {
    PlatFileTally now = PlatFileTally_Take();
    // Adds the difference since the begin, so several pairs sum up; the caller starts the tally at
    // zero.
    tally->calls += now.calls - tally->at.calls;
    tally->user += now.watched - tally->at.watched;
}

void BenchFileCalls_Set(benchmark::State& state, const BenchFileCalls& tally) {
    double runs = state.iterations() > 0 ? (double)state.iterations() : 1;
    state.counters["file_calls"] = (double)tally.calls / runs;
    state.counters["user_calls"] = (double)tally.user / runs;
}

void BenchFloor_Set(benchmark::State& state, double loopSeconds, const std::function<void()>& floor) {
    const int64_t runs = (int64_t)state.iterations();
    const double start = BenchCpu_Seconds();
    for (int64_t i = 0; i < runs; i++) floor();
    const double floorSeconds = BenchCpu_Seconds() - start;
    // Avoids dividing by zero. With 1000 runs, a floor of 0.002 s gives floor_us 2, and a loop of
    // 0.01 s gives x_floor 5.
    if (runs == 0 || floorSeconds <= 0) return;
    state.counters["floor_us"] = floorSeconds / (double)runs * 1e6;
    state.counters["x_floor"] = loopSeconds / floorSeconds;
}
