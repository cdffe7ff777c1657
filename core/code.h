// Developer self-tests of the program's own code: a check that every
// function of the source files closes as many files as it opens, and a
// timing frame that repeats a step a thousand times. Both write developer
// dumps in "\Temp\"; no screen reaches them.
#pragma once

#include <string>

#include "platform/win_types.h"

// Developer settings ("QivDev.ini") of the open-and-close check: the folder
// of the sources (a Windows path), their name pattern (default "*.cpp") and
// the names passed over, separated by ";".
#define CODE_CHECK_FOLDER "codecheck"
#define CODE_CHECK_PATTERN "codepattern"
#define CODE_CHECK_SKIP "codeskip"

#define CODE_OPEN_REPORT "zzzCOpen.txt"
#define CODE_TIRE_REPORT "zzzCTire.txt"

enum {
    CODE_NAME_SIZE = 32,  // a function's name as the check gives it, "()" included
    CODE_TIRE_PASSES = 1000,
};

// Checks every source file of the developer folder (files of 13 characters
// or more are not found by the file search) and writes "zzzCOpen.txt".
int CodeOpenCloseFile_Test();
// Checks one source file and adds its report line to text; 1 when
// balanced, 0 when a function is unbalanced or the file cannot be read.
int CodeOpenCloseLine_Text(std::string* text, const char* path, int* opens);
// The check of one file: balanced, the file's totals and an empty name;
// unbalanced, the first unbalanced function's counts and its name. Fails
// when the file is missing or cannot be opened.
int CodeOpenCloseChip_Test(const char* path, int* opens, int* closes, char* name);
// The timing frame: CODE_TIRE_PASSES passes of an empty step, "zzzCTire.txt".
int CodeTire_Test();
