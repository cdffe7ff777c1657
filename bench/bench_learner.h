// A learner well on the way, made by the program's own record operations
// in the current program folder: two libraries of 1,000 sentences of eight
// words, 300 days of log, 2,000 sentences done right, 3,000 learned words
// and the full syllabus list of the folder's pack. Shared by the study
// benchmark and the start with a full personal file.
#pragma once

#include <string>

#define BENCH_LEARNER_SENTENCES 1000
#define BENCH_LEARNER_WORDS 8  // words of a sentence

// The chosen library the records' hook gives while BenchChosen_Take is
// installed (HookBodyJKname_Set).
extern std::string gBenchChosen;
const char* BenchChosen_Take();

// A library "\Sentence\" + name of BENCH_LEARNER_SENTENCES sentences of
// BENCH_LEARNER_WORDS words, stamped with lesson; aborts when it fails.
void BenchLearnerLibrary_Make(const char* name, int lesson);
// The headless clock on day dayFromStart of the learner's log (from 2025).
void BenchLearnerDay_Set(int dayFromStart);
// The current word of the library subsystem (its meaning "义").
void BenchLearnerWord_Set(const char* text, int sentence, int place);
// The learner's personal file "\User\" + file, logged in (gLoonUserFile),
// with the libraries "L00.vub" and "L01.vub"; needs BenchChosen_Take as the
// chosen library's hook and the folder's syllabus pack. Aborts when it fails.
void BenchLearner_Make(const char* file);
