// A learner well on the way, made by the program's own record operations.
#include "bench/bench_learner.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/bench_folder.h"
#include "core/link.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "platform/headless/headless.h"
#include "records/dawn_level.h"
#include "records/loon_bead.h"
#include "records/loon_diet.h"
#include "records/loon_rope.h"
#include "records/loon_rush.h"
#include "records/loon_user.h"

// Builds a study history by driving the record routines through shared state: the chosen library's
// name, the current sentence and word globals, and the headless clock. BenchLearner_Make sets the
// order: the personal file and its login first, then both libraries, then the days, sentences and
// words recorded against them.
std::string gBenchChosen = "Bench.vub";
// The pointer leads into gBenchChosen itself, so it holds only until the next name is assigned.
const char* BenchChosen_Take() { return gBenchChosen.c_str(); }

void BenchLearnerLibrary_Make(const char* name, int lesson) {
    char path[300];
    const char* p = LinkCurr_Dir(path, "Sentence", name);
    BenchLibrary_Create(p, lesson);
    for (int i = 0; i < BENCH_LEARNER_SENTENCES; i++) {
        GnawCurrSent_Clear();
        snprintf(gGnawSentText, sizeof gGnawSentText, "Some words of sentence number %d here.", i);
        // Sentence numbers count from 0 but records from 1: sentence 999 goes into record 1000.
        gGnawSentNumber = i;
        gGnawSentWordCount = BENCH_LEARNER_WORDS;
        if (!GnawFillOne_Sent(p, i + 1)) abort();
    }
    GnawFillRec_Num(p, "Sent", BENCH_LEARNER_SENTENCES);
}

void BenchLearnerWord_Set(const char* text, int sentence, int place) {
    GnawCurrWord_Clear();
    snprintf(gGnawWordText, sizeof gGnawWordText, "%s", text);
    snprintf(gGnawWordChin, sizeof gGnawWordChin, "义");
    gGnawWordSentNumber = sentence;
    gGnawWordPlace = place;
}

void BenchLearnerDay_Set(int dayFromStart) {
    SYSTEMTIME time = {};
    // Months have 28 days and years 336, so every date exists in the calendar: day 28 is 1
    // February 2025, day 299 is 20 November 2025.
    int year = 2025 + dayFromStart / 336, month = dayFromStart / 28 % 12 + 1, day = dayFromStart % 28 + 1;
    time.wYear = (WORD)year;
    time.wMonth = (WORD)month;
    time.wDay = (WORD)day;
    time.wHour = 10;
    PlatHeadless_SetLocalTime(time);
}

void BenchLearner_Make(const char* file) {
    char path[300];
    if (!LoonUser_Create(file)) abort();
    snprintf(gLoonUserFile, sizeof gLoonUserFile, "%s", file);
    if (!LoonUserFullDawn_Sure(LinkCurr_Dir(path, "User", file))) abort();
    BenchLearnerLibrary_Make("L00.vub", 100);
    BenchLearnerLibrary_Make("L01.vub", 101);
    int isNew = 0, first = 0, appended = 0;
    for (int day = 0; day < 300; day++) {
        BenchLearnerDay_Set(day);
        LoonDietTodayLine_Sure(&appended);
    }
    for (int i = 0; i < 2000; i++) {
        gBenchChosen = i < 1000 ? "L00.vub" : "L01.vub";
        LoonRopeSent_Rank(gBenchChosen.c_str(), i % 1000, &isNew);
    }
    for (const char* name : {"L00.vub", "L01.vub"}) {
        gBenchChosen = name;
        LoonRushJKname_Sure();
    }
    // L01.vub is still the chosen library and the clock still stands on day 299. The last word, i
    // = 2999, is "s03000" in sentence 999 at place 7.
    for (int i = 0; i < 3000; i++) {
        char word[16];
        snprintf(word, sizeof word, "s%05d", 1 + i);
        BenchLearnerWord_Set(word, i % 1000, i % 8);
        LoonBeadWordWool_Save(1, &first);
    }
}
