// Developer mode: five independent developer flags. They come from the
// build option QIV_DEVELOPER (off by default), so a user's build can never
// switch them on; tests set them through dogs_dev_test.h.
#pragma once

#include <string>

// Each sets flag to 1 when its developer switch is on, else 0; always 1.
int DogsDevMachineOne_Test(int* flag);
int DogsDevMachineTwo_Test(int* flag);
int DogsDevMachineThree_Test(int* flag);
int DogsDevMachineFour_Test(int* flag);
int DogsDevMachineFive_Test(int* flag);
// 1 when at least one of the five flags is on (developer mode).
int DogsDevMode_Test();
// Opens a developer dump in Notepad, only while flag 1 or flag 2 is on.
int DogsDevText_Open(const char* path);
// Writes text as the whole of "\Temp\" + name, whole or not at all
// (FileText_Save), and opens it as DogsDevText_Open does; 0 when it cannot
// be written. The developer dumps end with it.
int DogsDevTemp_Write(const char* name, const std::string& text);
// Told the path of every DogsDevText_Open call, in every mode (the
// developer tool runner lists the reports a tool wrote). Null removes it.
typedef void (*DogsDevTextSeen)(const char* path);
void DogsDevTextSeen_Set(DogsDevTextSeen seen);
// The configuration module's developer hook: 1 when flag 1 is on.
int DogsDevUserFile_Take();
