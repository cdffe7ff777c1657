// The study records written for one judged sentence of the reverse
// dictation screen: for each word written right the day's written words,
// the learned word, today's new words and the syllabus points; for the
// completed sentence the day's written sentences, the sentence done right,
// today's new sentences, the library's pass and the day's range. The
// personal file is that of a learner well on the way: 3 libraries, 300
// days of log, 2,000 sentences done right, 3,000 learned words and the full
// syllabus list of 14,646 words. A sentence has eight words; the first
// benchmark's sentence is done right for the first time with one or two
// words met for the first time (a record inserted into Rope, one or two
// appended to Bead: two or three transactions), the second's is one already
// done, all its words known (no transaction).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/bench_folder.h"
#include "bench/bench_learner.h"
#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/link.h"
#include "core/text.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "library/gnaw_word.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "records/dawn_level.h"
#include "records/hooks_rec.h"
#include "records/loon_bead.h"
#include "records/loon_diet.h"
#include "records/loon_rope.h"
#include "records/loon_rush.h"
#include "records/loon_study.h"
#include "records/loon_user.h"

namespace {

struct StudyBenchDir {
    std::string host;
    StudyBenchDir() {
        host = BenchScratch_Make("/tmp/qsXXXXXX", false);
    }
    ~StudyBenchDir() { std::filesystem::remove_all(host); }
};

std::string Path(const char* sub, const char* name) {
    char path[300];
    return LinkCurr_Dir(path, sub, name);
}

constexpr int kSyllabusWords = 14646;

// A syllabus pack in the pack's layout: List at 4000 / 1,222,000, Find at
// 5000 / 13,323,000, one form per word ("s00001" ...), in byte order.
void Pack_Make() {
    std::string path = Path("Module", "QivDG.dat");
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Create(path.c_str()) || !BaseFileOpen_READ_WRITE(path.c_str(), &file)) abort();
    auto table = [&](DWORD headAt, DWORD dataAt, std::initializer_list<const char*> fields, bool list) {
        int count = 0;
        DWORD length = 1;
        DataHeader_Empty(file, headAt);
        for (const char* f : fields) Data_Field(file, f, &count, &length);
        DataHeader_Para(file, headAt, dataAt, count, length);
        std::string block;
        for (int i = 0; i < kSyllabusWords; i++) {
            char record[160];
            if (list)
                snprintf(record, sizeof record, " C G %16ss%05d%24s%-40s%-30s", "", i + 1, "", "义", "");
            else
                snprintf(record, sizeof record, " s%05d%24s%06d", i + 1, "", i + 1);
            TextBlankTo_Len(record, (int)length);
            list ? FieldTableThree_Code(record) : FieldTableTwo_Code(record);
            block.append(record, length);
            if (block.size() > 50000 || i + 1 == kSyllabusWords) {
                BaseFileWrite_BYTE(file, dataAt + (DWORD)((i + 1) * length - block.size()), block.data(),
                                   (DWORD)block.size());
                block.clear();
            }
        }
        DataFillRec_Num(file, headAt, kSyllabusWords);
    };
    table(4000, 1222000, {"BJ       C  20", "DC       C  30", "CY       C  40", "ZXC      C  30"}, true);
    table(5000, 13323000, {"DC       C  30", "JL       C   6"}, false);
    BaseFile_Close(file);
}

// The writes of one judged sentence: for each word written right, its
// count, the learned word, today's new words and the syllabus points; then
// the sentence's records. All in one transaction of the personal file, as
// the dictation screen holds a judged word's records.
void Sentence_Judge(int sentence, int newWords, int pass) {
    int first = 0, isNew = 0, crossed = 0;
    uint32_t count = 0;
    char user[LOON_PATH_SIZE];
    if (!LoonCurrPath_Take(user) || !BaseFileTrans_Begin(user)) abort();
    for (int w = 0; w < BENCH_LEARNER_WORDS; w++) {
        char word[16];
        if (w < newWords)
            snprintf(word, sizeof word, "new%03d%d", sentence, w);
        else
            snprintf(word, sizeof word, "s%05d", 1 + (sentence * BENCH_LEARNER_WORDS + w + pass) % 3000);
        BenchLearnerWord_Set(word, sentence, w);
        LoonDietTodayPenWord_Plus();
        LoonBeadWordWool_Save(1, &first);
        LoonBeadTodayWord_Take(&count);
        LoonDietTodayWord_Save(count);
        DawnLoonWordSkip_Save(word, 10, &crossed);
    }
    LoonDietTodayPenSent_Plus();
    LoonRopeSent_Rank("Bench.vub", sentence, &isNew);
    LoonBeadTodaySent_Take(&count);
    LoonDietTodaySent_Save(count);
    LoonRushVeerSent_Save("Bench.vub", sentence);
    LoonDietTodayRange_Save(sentence + 1);
    if (!BaseFileTrans_Commit(user)) abort();
}

void Study_Run(benchmark::State& state, int newWords, int known) {
    PlatBackend_Set(PlatHeadless_Backend());
    PlatHeadless_Reset();
    StudyBenchDir dir;
    GnawStruSite_Init();
    Dawn_Init();
    HookBodyJKname_Set(BenchChosen_Take);
    Pack_Make();
    BenchLearnerLibrary_Make("Bench.vub", 7);
    BenchLearner_Make("QivUse01.dat");
    gBenchChosen = "Bench.vub";
    BenchLearnerDay_Set(300);
    int appended = 0;
    LoonRushJKname_Sure();
    LoonDietTodayLine_Sure(&appended);
    // Sentences done before: their words learned and their records there.
    for (int s = 0; known && s < 300; s++) Sentence_Judge(s, 0, 0);
    int sentence = 0;
    for (auto _ : state) {
        Sentence_Judge(known ? sentence % 300 : sentence, newWords, 1);
        sentence++;
    }
    gLoonUserFile[0] = 0;
    HookBodyJKname_Set(nullptr);
}

// The argument: words of the sentence met for the first time.
void BM_StudyJudgedSentence_New(benchmark::State& state) { Study_Run(state, (int)state.range(0), 0); }
void BM_StudyJudgedSentence_Known(benchmark::State& state) { Study_Run(state, 0, 1); }

}  // namespace

BENCHMARK(BM_StudyJudgedSentence_New)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);
BENCHMARK(BM_StudyJudgedSentence_Known)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);
