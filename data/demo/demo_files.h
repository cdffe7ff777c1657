// The steps of the demo data generator. Each makes its files in the
// program folder named by gBaseProgramDir and returns true on success
// (saying what failed on stderr).
#pragma once

#include <string>

// "Vub.cfg": exactly the two default login entries of the demo user.
bool DemoConfig_Make();
// "\Temp\VubBook.dat": the library list with no records.
bool DemoBook_Make();
// The lessons of the demo course in "\Sentence\"; workHost is the host path
// of the program folder, where the recordings are made.
bool DemoCourse_Make(const std::string& workHost);
// "QivUse00.dat" of the demo user with the demo password.
bool DemoUser_Make(const char* password);
// Copies the dictionaries of the program folder (made by the data build)
// into the work folder and installs the lookups the program installs.
bool DemoDict_Take(const std::string& programHost, const std::string& workHost);
// Removes those copies again: the files belong to the data build, and
// delivering them would write them a second time.
bool DemoDict_Drop(const std::string& workHost);
// The word records of every lesson (the automatic word passes); lists the
// words without a form, meaning or phonetic.
bool DemoWords_Make();
// Every word record's form and meaning as its sentence uses them, each
// chosen from the word's dictionary entry (data/demo/demo_mean.cpp).
bool DemoMeanings_Make();
// The clips of the word records' words, appended to every lesson; workHost
// as for DemoCourse_Make.
bool DemoVoices_Make(const std::string& workHost);
// The demo user's syllabus counters, one per word of the pack's List.
bool DemoDawn_Make();

#define DEMO_USER_NAME "林间听风"
#define DEMO_USER_FILE "QivUse00.dat"
