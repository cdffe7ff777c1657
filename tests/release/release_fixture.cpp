/*
 * Builds the folder tree and the library files that the release tests work on. SetUp writes
 * settings that map F: and I: to folders inside the program folder and loads them; the helpers
 * that take paths on those drives depend on that mapping. A library is first made empty and then
 * filled one record at a time. The record helpers pass their values through the library code's
 * global current record, so they clear it, set it and write it out in that order. Failures come
 * back as false or an empty string, for the test to assert on.
 */
#include "tests/release/release_fixture.h"

#include <filesystem>

#include "core/dogs_path.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "tests/core/golden.h"

void ReleaseTest::SetUp() {
    ProgramDirTest::SetUp();
    GnawStruSite_Init();
    std::string f = TestProgram_Path("", "devf"), i = TestProgram_Path("", "devi");
    std::filesystem::create_directories(TestHost_Path(f));
    std::filesystem::create_directories(TestHost_Path(i));
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("", "QivDev.ini"), "F: = " + f + "\r\nI: = " + i + "\r\n"));
    // Loaded after the settings are written and before the first path on F: is used.
    DogsDevDrives_Load();
    for (const char* edition : {RELEASE_DOWN, RELEASE_TRIAL, RELEASE_CD1, RELEASE_CD2, RELEASE_GIFT, RELEASE_DEBUG})
        ASSERT_TRUE(ReleaseEdition_Make(edition)) << edition;
    for (const char* folder : {RELEASE_OFFICIAL "\\Module", RELEASE_OFFICIAL "\\User", "I:\\官方软件\\下载版"})
        ASSERT_TRUE(ReleaseDir_Make(folder)) << folder;
}

void ReleaseTest::TearDown() {
    ProgramDirTest::TearDown();
    // The settings went with the folder: no drive stays mapped.
    DogsDevDrives_Load();
}

bool ReleaseDir_Make(const std::string& path) {
    std::string host = TestHost_Path(path);
    // An empty host path means that the Windows path could not be mapped.
    if (host.empty()) return false;
    std::error_code error;
    // The error code keeps this call from throwing. The answer comes from the check below, so a
    // folder that already exists counts as made.
    std::filesystem::create_directories(host, error);
    return std::filesystem::is_directory(host);
}

bool ReleaseEdition_Make(const std::string& folder) {
    // This comparison is exact: the debug folder in another case would get a "Qiv" folder inside.
    std::string program = folder == RELEASE_DEBUG ? folder : folder + "\\Qiv";
    for (const char* sub : {"Sentence", "Module", "User", "Temp"})
        if (!ReleaseDir_Make(program + "\\" + sub)) return false;
    return true;
}

bool ReleaseLib_Make(const std::string& path, int volume, int lesson, char kind) {
    char stamp[GNAW_SING_LEN + 1];
    const char* p = path.c_str();
    // The chain creates the file before anything is saved into it and stops at the first failure,
    // which can leave a partly built library behind.
    return GnawCreateEmpty_File(p) && GnawCreateSent_Stru(p, gGnawSentHeadStart, gGnawSentDataStart) &&
           GnawCreateWord_Stru(p, gGnawWordHeadStart, gGnawWordDataStart) && GnawMainVers_Save(p, "v1.1") &&
           GnawTinyVers_Save(p, "00") && GnawSingParts_Make(kind, "260305090507", volume, lesson, stamp) &&
           GnawSingSing_Save(p, stamp) && GnawDustSize_Save(p, 0);
}

std::string ReleaseGolden_Read(const char* name) {
    return TestGolden_Read(std::string(RELEASE_GOLDEN_DIR) + "/" + name);
}

std::string ReleaseNoise_Bytes(size_t count) {
    std::string bytes;
    // The bytes run 13, 151, 38 and so on, stay below 251 and repeat after 251 steps.
    for (size_t i = 0; i < count; i++) bytes += (char)((i * 7919 + 13) % 251);
    return bytes;
}

std::string ReleaseLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

#include "core/link.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "tools/release/gnaw_gust.h"

bool ReleaseWord_Put(const std::string& path, int n, const ReleaseWord& word, int count) {
    // Cleared first, so that fields not set here carry nothing over from an earlier record.
    GnawCurrWord_Clear();
    gGnawWordSentNumber = word.js;
    gGnawWordPlace = word.cs;
    snprintf(gGnawWordText, sizeof gGnawWordText, "%s", word.dc);
    snprintf(gGnawWordChin, sizeof gGnawWordChin, "%s", word.cy);
    snprintf(gGnawWordOrig, sizeof gGnawWordOrig, "%s", word.yc);
    gGnawWordWaveFrom = word.clip ? 100 : 0;
    gGnawWordWaveTo = word.clip ? 200 : 0;
    gGnawWordIsNew = word.fresh ? 1 : 0;
    // With count 0 the stored record count is left as it is.
    return GnawFillOne_Word(path.c_str(), n) && (count == 0 || GnawFillRec_Num(path.c_str(), "Word", (DWORD)count));
}

bool ReleaseSent_Put(const std::string& path, int n, int js, const char* english, const char* chinese, int count) {
    GnawCurrSent_Clear();
    gGnawSentNumber = js;
    snprintf(gGnawSentText, sizeof gGnawSentText, "%s", english);
    snprintf(gGnawSentChin, sizeof gGnawSentChin, "%s", chinese);
    return GnawFillOne_Sent(path.c_str(), n) && (count == 0 || GnawFillRec_Num(path.c_str(), "Sent", (DWORD)count));
}

std::string ReleaseLesson_Make(int volume, int lesson) {
    char name[GNAW_GUST_NAME_SIZE], path[300];
    // A volume and lesson without a catalogued file name give an empty string.
    if (!GnawOpusGustFile_Take(volume, lesson, name)) return "";
    LinkCurr_Dir(path, "Sentence", name);
    return ReleaseLib_Make(path, volume, lesson) ? std::string(path) : std::string();
}
