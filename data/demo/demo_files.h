// The steps of the demo data generator. Each makes its files in the
// program folder named by gBaseProgramDir and returns true on success
// (saying what failed on stderr).
#pragma once

#include <string>

// "Vub.cfg": exactly the two default login entries of the demo user.
bool DemoConfig_Make();
// "QivDG.dat": the syllabus pack's container with its four empty tables.
bool DemoPack_Make();
// "VubCD.dat": the dictionary table with no records.
bool DemoDict_Make();
// "\Temp\VubBook.dat": the library list with no records.
bool DemoBook_Make();
// The lessons of the demo course in "\Sentence\"; workHost is the host path
// of the program folder, where the recordings are made.
bool DemoCourse_Make(const std::string& workHost);
// "QivUse00.dat" of the demo user with the demo password.
bool DemoUser_Make(const char* password);

#define DEMO_USER_NAME "林间听风"
#define DEMO_USER_FILE "QivUse00.dat"
