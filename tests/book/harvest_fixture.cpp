/*
 * Builds the input for the harvest tests on disk: a target list, album settings and sentence
 * libraries. A test turns dictionary forms into sentences with HarvestSent_Of and hands them to
 * HarvestLibrary_Make, which writes each sentence and then its words. The target list must exist
 * before a harvest is run against it.
 */
#include "tests/book/harvest_fixture.h"

#include <filesystem>

#include "core/dogs_path.h"
#include "core/link.h"
#include "library/gnaw_new.h"
#include "tests/book/book_fixture.h"
#include "tests/library/book_fixture.h"

const char* const kHarvestFruits[16] = {"apple", "pear",  "plum",  "fig",   "lime",  "kiwi",  "date",  "peach",
                                        "grape", "melon", "mango", "lemon", "berry", "olive", "guava", "papaya"};

HarvestSent HarvestSent_Of(const std::vector<std::string>& forms) {
    HarvestSent sent{"", forms, ""};
    for (const std::string& form : forms) sent.text += (sent.text.empty() ? "" : " ") + (form.empty() ? "the" : form);
    sent.text += ".";
    return sent;
}

bool HarvestGoal_Make() {
    std::vector<std::vector<std::string>> rows;
    for (const char* fruit : kHarvestFruits) rows.push_back({"    #", fruit, "n.果", fruit});
    rows.push_back({"    -", "zebra", "n.斑马", "zebra"});
    return BookGoalList_Make("大学较高", rows);
}

// Appends to the settings already there, so a second call adds a second pair of lines.
void HarvestAlbum_Set(const std::string& a, const std::string& b) {
    std::string ini = TestProgram_Path("", DOGS_DEV_SETTINGS);
    TestHostFile_Write(ini, TestHostFile_Read(ini) + "albumA = " + a + "\r\nalbumB = " + b + "\r\n");
}

bool HarvestLibrary_Make(const std::string& folder, const std::string& name, const std::vector<HarvestSent>& sents) {
    std::string dir = std::string(gBaseProgramDir) + folder;
    std::filesystem::create_directories(TestHost_Path(dir));
    std::string path = dir + name;
    if (!GnawCreateNew_File(path.c_str())) return false;
    // The sentence goes in before its words, since these refer to it by number. An empty form is
    // skipped but still uses up its position p, which leaves a gap in the word records.
    for (size_t js = 0; js < sents.size(); js++) {
        const HarvestSent& sent = sents[js];
        if (!BookTestSent_Add(path, {sent.text.c_str(), "句子。", {{0, 0}, {0, 0}, {0, 0}}, nullptr, sent.note.c_str()}))
            return false;
        for (size_t p = 0; p < sent.forms.size(); p++)
            if (!sent.forms[p].empty() && !BookTestWord_Add(path, (int)js, (int)p, sent.forms[p].c_str(), "义"))
                return false;
    }
    return true;
}
