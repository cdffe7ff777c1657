#pragma once
#include <string>

// A fresh program folder as the build made it, with the pristine demo: the
// real-window tests' folder. `dest` (absolute, or relative to the current
// folder) may be missing, an empty folder or a program folder (one holding
// Qiv), which is replaced; anything else is left as it is. False with the
// line to say (after "run: ").
bool LaunchFresh_Make(const char* build, const char* dest, std::string* refusal);
