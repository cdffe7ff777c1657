// The course information text of an edition folder of 30 libraries of
// 1,000 sentences and 10,000 word records each, 20,000 distinct words in
// all (every other library holds the second 10,000), with a syllabus pack
// that knows every 20th word: goal under 30 s. Two libraries are made
// through the library's own writers and copied, each copy stamped with its
// own lesson.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_folder.h"
#include "core/file/base_file.h"
#include "core/link.h"
#include "dictionary/dage_make.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_word.h"
#include "tools/book/book_table.h"
#include "tools/release/gnaw_mass.h"

namespace {

const int kLibraries = 30;
const int kSentences = 1000;
const int kWords = 10;  // per sentence: 10,000 word records
const int kDistinct = 20000;
const int kPackEvery = 20;

std::string BenchCourse_Word(int i) {
    char word[16];
    snprintf(word, sizeof word, "word%05d", i);
    return word;
}

// A library of words first to first + 9,999, ten to a sentence.
bool BenchCourseLesson_Make(const char* path, int first) {
    BenchLibrary_Create(path, 12);
    bool ok = GnawGwjmBaseSize_Save(path, kSentences * kWords) && GnawGwjmBaseLong_Save(path, 3600000) &&
              GnawGwjmBasePara_Save(path, "分类", "样例课程012辑");
    for (int s = 0; ok && s < kSentences; s++) {
        GnawCurrSent_Clear();
        gGnawSentNumber = s;
        snprintf(gGnawSentText, sizeof gGnawSentText, "A sentence of ten words.");
        snprintf(gGnawSentChin, sizeof gGnawSentChin, "%s", "句子。");
        ok = GnawFillOne_Sent(path, s + 1);
        for (int w = 0; ok && w < kWords; w++) {
            std::string word = BenchCourse_Word(first + s * kWords + w);
            GnawCurrWord_Clear();
            gGnawWordSentNumber = s;
            gGnawWordPlace = w;
            snprintf(gGnawWordText, sizeof gGnawWordText, "%s", word.c_str());
            snprintf(gGnawWordOrig, sizeof gGnawWordOrig, "%s", word.c_str());
            ok = GnawFillOne_Word(path, s * kWords + w + 1);
        }
    }
    return ok && GnawFillRec_Num(path, "Sent", kSentences) && GnawFillRec_Num(path, "Word", kSentences * kWords);
}

// "\Module\QivDG.dat" knowing every 20th word, in sorted order.
bool BenchCoursePack_Make() {
    char path[MAX_PATH];
    LinkCurr_Dir(path, "Module", "QivDG.dat");
    if (!DagePackCreate_File(path) || !DageUnitData_Create(path) || !DageWellData_Create(path) ||
        !DageListData_Create(path) || !DageFindData_Create(path))
        return false;
    HANDLE pack = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(path, &pack)) return false;
    bool ok = true;
    DWORD record = 1;
    for (int i = 0; ok && i < kDistinct; i += kPackEvery) {
        std::string word = BenchCourse_Word(i);
        ok = DageListWord_Rank(pack, i % 40 ? " G        " : "C         ", word.c_str(), "释义", word.c_str()) &&
             DageFindWord_Rank(pack, word.c_str(), record++);
    }
    BaseFile_Close(pack);
    return ok;
}

void BM_CourseInfoText_30x10000(benchmark::State& state) {
    const std::string host = BenchScratch_Make("/tmp/qiXXXXXX", false, "Ed");
    GnawStruSite_Init();
    const std::string sent = host + "/Ed/Qiv/Sentence/";
    std::filesystem::create_directories(sent);
    const std::string folder = std::string(gBaseProgramDir) + "\\Ed";
    const std::string base = folder + "\\Qiv\\Sentence\\";
    bool ok = BenchCoursePack_Make() && BenchCourseLesson_Make((base + "N012L01.vub").c_str(), 0) &&
              BenchCourseLesson_Make((base + "N012L02.vub").c_str(), kDistinct / 2);
    for (int i = 3; ok && i <= kLibraries; i++) {
        char name[16];
        snprintf(name, sizeof name, "N012L%02d.vub", i);
        std::filesystem::copy_file(sent + (i % 2 ? "N012L01.vub" : "N012L02.vub"), sent + name);
        ok = GnawSingGust_Save((base + name).c_str(), i);
    }
    if (!ok) state.SkipWithError("the libraries could not be made");
    for (auto _ : state)
        if (!GnawOpusMassInfo_Make(folder.c_str())) state.SkipWithError("no text was written");
    // The words the text counted, and those the pack knew.
    char path[MAX_PATH];
    BookTable table;
    long known = 0;
    if (BookTable_Open(LinkCurr_Dir(path, "Temp", "zzzWDage.tmp"), 0, &table)) {
        for (DWORD r = 1; r <= table.count; r++) known += BookField_Read(&table, r, GNAW_MASS_ZKDG_AT, 4) != "    ";
        state.counters["distinct"] = table.count;
        BookTable_Close(&table);
    }
    state.counters["syllabus"] = known;
    std::filesystem::remove_all(host);
}
BENCHMARK(BM_CourseInfoText_30x10000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
