// Corpus libraries for the harvest tests: sentence libraries made in the
// program folder through the library's own record operations, with word
// records whose dictionary forms are given (as the split and the form fill
// would leave them), and a target list of "大学较高" with sixteen words
// inside its syllabus and one outside.
#pragma once

#include <string>
#include <vector>

// The sixteen head words inside the syllabus; "zebra" is outside it.
extern const char* const kHarvestFruits[16];

// A sentence: its text and the dictionary form of each word position ("":
// no word record there), and its note.
struct HarvestSent {
    std::string text;
    std::vector<std::string> forms;
    std::string note;
};
// The sentence of the forms joined by blanks (a blank form reads "the")
// with a full stop.
HarvestSent HarvestSent_Of(const std::vector<std::string>& forms);

bool HarvestGoal_Make();
// The album prefix settings, added to QivDev.ini.
void HarvestAlbum_Set(const std::string& a, const std::string& b);
// A new library folder\name ("\Sentence\Yell\CNN98w\") below the program
// folder holding the sentences (JS from 0).
bool HarvestLibrary_Make(const std::string& folder, const std::string& name, const std::vector<HarvestSent>& sents);
