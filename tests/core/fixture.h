// A program folder for a test: a short temporary host folder
// ("/dev/shm/qAbc123") with the sub-folders Module, Sentence, Temp and User,
// written in program form ("\dev\shm\qAbc123") into gBaseProgramDir;
// removed with everything in it at the end. The folders are made on the
// tmpfs /dev/shm, where a sync costs nothing, when it has room for a
// parallel run of the suite (checked once per process); else in /tmp, and
// the process says so on its error output.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct TestProgramDir {
    std::string host;     // "/dev/shm/qAbc123"
    std::string program;  // "\dev\shm\qAbc123"
};

// Makes the folder and sets gBaseProgramDir (and the text viewer's copy
// folder); false when it cannot be made.
bool TestProgramDir_Make(TestProgramDir* dir);
// Removes the folder and everything in it; empties gBaseProgramDir.
void TestProgramDir_Remove(TestProgramDir* dir);

// Fills the program folder, fresh from TestProgramDir_Make, through make
// (the program's own functions, some of them dear: a personal file with its
// hashed password, a syllabus pack) or from a copy of what make wrote. Its
// first run in this build of the test executable, for the headless clock's
// reading at the call, keeps the folder's files as a template beside the
// executable (under a lock: parallel processes make it once); every later
// call, in any process, with the same name and clock copies them in and
// sets the clock and the failure count where make left them. make must
// write the same bytes for the same clock (a password's random salt aside)
// and must not depend on anything but the clock and the folder. Folders
// that are not fresh are filled by make itself.
bool TestTemplate_Fill(const char* name, bool (*make)());

// Program path of a file in a sub-folder ("Temp", "" for the folder itself).
std::string TestProgram_Path(const char* subFolder, const char* name);
// Host path of a program path (through the platform layer).
std::string TestHost_Path(const std::string& programPath);
// Whole bytes of a file, read and written on the host directly (so a test
// checks the file layer against the disk, not against itself).
std::string TestHostFile_Read(const std::string& programPath);
// LENGTH bytes from offset AT (fewer where the file ends first), for a
// record of a file too large to read whole at every look.
std::string TestHostFile_ReadAt(const std::string& programPath, size_t at, size_t length);
bool TestHostFile_Write(const std::string& programPath, const std::string& bytes);
bool TestHostFile_Exists(const std::string& programPath);

// A gtest fixture that makes the program folder in SetUp and removes it in
// TearDown; it also resets the headless backend (PlatHeadless_Reset: clock
// at 2026-03-05 09:05:07, screen 1024 by 768), the developer flags, the
// failure count, the main-window hook and the file layer's fault injection,
// and drops the damaged journals noted and not taken yet.
class ProgramDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    TestProgramDir dir_;
};
