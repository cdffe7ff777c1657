// A program folder whose developer settings map F: to "<program>\devf" and
// I: to "<program>\devi", with the release tree the release checks work on
// (all paths in their Windows form):
//   F:\Qiv\Debug                         the debug folder (Sentence, Module, User, Temp inside)
//   F:\官方软件\Qiv                       the official copies (Module, User)
//   F:\官方软件\下载版\012_x\Qiv012ab      a download edition of volume 12
//   F:\官方软件\试用版\Qiv012s            its trial edition
//   F:\盒装版\CD1, F:\盒装版\CD2          a boxed edition's discs
//   F:\Qiv_赠品                           a gift edition
//   I:\官方软件\下载版                     the second download root (empty)
// Each edition folder holds a program folder "Qiv" with Sentence, Module,
// User and Temp. The tree holds no file; each test adds what it checks.
#pragma once

#include <string>
#include <vector>

#include "tests/core/fixture.h"

#define RELEASE_DOWN "F:\\官方软件\\下载版\\012_x\\Qiv012ab"
#define RELEASE_TRIAL "F:\\官方软件\\试用版\\Qiv012s"
#define RELEASE_CD1 "F:\\盒装版\\CD1"
#define RELEASE_CD2 "F:\\盒装版\\CD2"
#define RELEASE_GIFT "F:\\Qiv_赠品"
#define RELEASE_DEBUG "F:\\Qiv\\Debug"
#define RELEASE_OFFICIAL "F:\\官方软件\\Qiv"

class ReleaseTest : public ProgramDirTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Makes a folder and its parents (a Windows path on a mapped drive).
bool ReleaseDir_Make(const std::string& path);
// An edition folder's program folder "Qiv" with its four sub-folders
// (the debug folder: the four sub-folders directly).
bool ReleaseEdition_Make(const std::string& folder);
// A new empty library at a Windows path (kind, volume and lesson in its
// identity stamp); false when it cannot be made.
bool ReleaseLib_Make(const std::string& path, int volume, int lesson, char kind = 'N');
// A file written by hand in tests/release/golden, its bytes as they stand.
std::string ReleaseGolden_Read(const char* name);
// GBK lines, each ended with CR LF.
std::string ReleaseLines(const std::vector<std::string>& lines);
// Bytes that read as no table and no library (the same for a given count).
std::string ReleaseNoise_Bytes(size_t count);

// Word record n (from 1) of a library, written by the library's own writer;
// the Word count becomes count when count > 0. clip: a clip at 100 to 200.
struct ReleaseWord {
    int js, cs;
    const char* dc;
    const char* cy;
    const char* yc;
    bool clip, fresh;
};
bool ReleaseWord_Put(const std::string& path, int n, const ReleaseWord& word, int count = 0);
// Sentence record n (from 1) with its number, English and translation; the
// Sent count becomes count when count > 0.
bool ReleaseSent_Put(const std::string& path, int n, int js, const char* english, const char* chinese, int count = 0);
// A lesson library of a catalogued volume in the program's "\Sentence\".
std::string ReleaseLesson_Make(int volume, int lesson);
