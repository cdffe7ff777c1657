// What a shipped edition folder holds, for the checks of whole editions:
// the official folder's fixed files and their copies in an edition, the
// program's syllabus pack, "Vub.cfg" and the demo personal file made by
// the program's own functions, and an edition's configuration, demo file,
// library list and library. Paths are Windows paths on the mapped drives.
#pragma once

#include <string>

// The 18 fixed files of "Module" the completeness check compares.
extern const char* const kReleaseModule[18];

// The official folder F:\官方软件\Qiv: the readme and its boxed and
// partner variants, the program "Qiv" (2 KB), the fixed Module files (each
// its name as bytes; QivDG.dat 1023 bytes) and a demo file of 4 bytes.
bool ReleaseOfficial_Fill();
// An edition carrying the official files (its readme the variant named);
// its demo file "DEMO" (the official one's size, other bytes: in order).
bool ReleaseOfficialCopy_Fill(const std::string& edition, const char* readme);

// The program's syllabus pack "\Module\QivDG.dat" with a List of n words.
bool ReleasePack_Make(int words);
// "\Temp\Vub.cfg" of the program: the two login records (and a third one).
bool ReleaseCfg_Make(bool third);
// The demo file in the program's "\User\" (made anew): the demo user with
// this password, a full Dawn, only the current library.
bool ReleaseUser_Make(const char* password, const char* library);
std::string ReleaseUser_Path();
// The release setting of the demo password, the syllabus pack (3 words),
// the clean "Vub.cfg" and the demo file with that password.
bool ReleaseDemo_Make(const char* password, const char* library);
// An edition's "Vub.cfg" and demo file (the program's), its library list
// naming the library, and the library (volume 12, lesson 1).
bool ReleaseUserCopy_Fill(const std::string& edition, const char* library);
