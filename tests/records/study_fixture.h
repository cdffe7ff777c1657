// Shared pieces of the study-record tests: a logged-in user with a new
// personal file, libraries with sentences and words made by the library's
// own functions, the chosen library and the current sentence through the
// records' hooks, the virtual clock's date, decoded table fields read
// straight from the file, and the crash check of a personal-file write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/records/rec_fixture.h"

// A test with the user "QivUse01.dat" logged in, no library chosen, the
// current sentence -1, the syllabus lookups at their defaults and the date
// 2026-03-05.
class StudyTest : public RecordsTest {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string user_;  // program path of the personal file
};

// One word of a test library: its place, dictionary form, meaning and core
// flag.
struct StudyWord {
    int place;
    const char* text;
    const char* meaning;
    bool core;
};

// A library "\Sentence\" + name (volume, lesson) whose sentence i has the
// English text sentences[i]; words[i] are its Word records. Returns its
// program path, empty on failure. Parameters "分类", "英文标题" and "模式"
// are set when given.
std::string StudyLibrary_Make(const char* name, int volume, int lesson, const std::vector<std::string>& sentences,
                              const std::vector<std::vector<StudyWord>>& words = {}, const char* kind = "",
                              const char* title = "", const char* mode = "");
// A library of n sentences "Sentence number k." without Word records.
std::string StudyLibraryCount_Make(const char* name, int volume, int lesson, int n);

// The chosen library of the records' hook (empty: none) and the current
// sentence of the screens.
void StudyChosen_Set(const char* name);
void StudySentence_Set(int sentence);
// The virtual clock's local date (the time of day stays 09:05:07).
void StudyDate_Set(int year, int month, int day);
// "YYYY.MM.DD" of the clock.
std::string StudyToday();

// Decoded record n (from 1) of a table of the user's file.
std::string StudyRecord(const std::string& user, const char* table, uint32_t n);
// Every decoded record of the table, from one read of the file.
std::vector<std::string> StudyRecords(const std::string& user, const char* table);
// A field of it: width bytes from offset at (counted from the flag byte).
std::string StudyField(const std::string& user, const char* table, uint32_t n, int at, int width);
uint32_t StudyCount(const std::string& user, const char* table);
// Writes decoded records (flag byte first, blank-padded to the record
// length) as table's records 1 ... and sets its count, straight into the
// file.
void StudyRecords_Put(const std::string& user, const char* table, const std::vector<std::string>& records);

// Runs op once undisturbed, then once for every physical write it makes:
// failing that write in this process and ending a child process right after
// it, and once for each page load of its transactions, that load failing.
// After each run the file at path is either as before or as after the
// undisturbed run, without a journal; a failed run leaves it as before, a
// cut once op returned as after, and a failed page load fails op.
// reset() puts the state op starts from back (file and hooks).
void StudyCrash_Check(const std::string& path, void (*reset)(), int (*op)());
