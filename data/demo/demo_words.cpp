// The demo course's word records and the demo user's syllabus counters,
// made with the dictionaries the data build made.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dogs_path.h"
#include "core/link.h"
#include "platform/win_file.h"
#include "data/demo/demo_files.h"
#include "data/demo/demo_text.h"
#include "dictionary/book_dict.h"
#include "dictionary/dage_pack.h"
#include "dictionary/dage_seek.h"
#include "dictionary/gnaw_auto.h"
#include "dictionary/hooks_dict.h"
#include "library/gnaw_file.h"
#include "library/gnaw_word.h"
#include "library/hooks_book.h"
#include "records/dawn_level.h"
#include "records/hooks_study.h"
#include "records/loon_user.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_ruby.h"

namespace fs = std::filesystem;

// The tables the word passes read, and the developer settings that name
// the target lists.
static const char* const kDictFiles[] = {"Module/QivDG.dat", "Module/VubCD.dat", "Module/ZevMeet.dbf",
                                         "Module/ZevTeam.dat", "Source/QivLore.dat", "QivDev.ini"};

bool DemoDict_Take(const std::string& programHost, const std::string& workHost) {
    std::error_code e;
    fs::create_directories(workHost + "/Source", e);
    for (const char* file : kDictFiles) {
        fs::copy_file(programHost + "/" + file, workHost + "/" + file, fs::copy_options::overwrite_existing, e);
        if (e) {
            std::fprintf(stderr, "qiv_demogen: %s is missing: the dictionaries are built first\n", file);
            return false;
        }
    }
    // The target lists lie on the developer drive the settings map.
    DogsDevDrives_Load();
    // The lookups the program installs at start-up.
    HookBookDictWordVary_Set(BookDictWordVary_Take);
    HookDageStru_Set(DageStruData_Take);
    HookDageFindWord_Set(DageFindWordShot_Seek);
    HookBookRubyChin_Set(BookRubyChin_Take);
    HookLoreList_Set(BookRubyListName_Take, BookGoalPath_Take);
    return true;
}

bool DemoDict_Drop(const std::string& workHost) {
    std::error_code e;
    for (const char* file : kDictFiles) fs::remove(workHost + "/" + file, e);
    return true;
}

// The words of a lesson that lack a form, a meaning or a phonetic.
static bool Lesson_Missing(const char* file, int* words, std::vector<std::string>* missing) {
    char path[MAX_PATH];
    LinkCurr_Dir(path, "Sentence", file);
    DWORD count = 0;
    if (!GnawReadRec_Num(path, "Word", &count)) return false;
    for (DWORD n = 1; n <= count; n++) {
        if (!GnawReadOne_Word(path, (int)n)) return false;
        ++*words;
        std::string lacks = std::string(gGnawWordText[0] == 0 ? " form" : "") + (gGnawWordChin[0] == 0 ? " meaning" : "") +
                            (strcmp(gGnawWordPhonetic, "[]") == 0 ? " phonetic" : "");
        if (!lacks.empty()) missing->push_back(std::string(gGnawWordOrig) + " (" + gGnawWordText + ":" + lacks + ")");
    }
    return true;
}

bool DemoWords_Make() {
    int words = 0;
    std::vector<std::string> missing;
    for (int i = 0; i < gDemoLessonCount; ++i) {
        if (!TaleAutoTearFill_Chin(gDemoLessons[i].file) || !Lesson_Missing(gDemoLessons[i].file, &words, &missing)) {
            std::fprintf(stderr, "qiv_demogen: word records of %s failed\n", gDemoLessons[i].file);
            return false;
        }
    }
    std::printf("qiv_demogen: %d word records, %zu without a form, meaning or phonetic:", words, missing.size());
    for (const std::string& m : missing) std::printf("\n  %s", m.c_str());
    std::printf("\n");
    return words > 0;
}

bool DemoDawn_Make() {
    char path[MAX_PATH];
    // Filled as the release check refills it: the syllabus words alone, no
    // word count among the settings, which ship only the current library.
    bool ok = LoonUserPath_Take(path, DEMO_USER_FILE) && DawnLoonList_Fill(path);
    if (!ok) std::fprintf(stderr, "qiv_demogen: the syllabus counters of %s failed\n", DEMO_USER_FILE);
    return ok;
}
