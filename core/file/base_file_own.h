// What base_file.cpp lends to the file layer's other units (base_phys.cpp,
// base_trans.cpp); callers use core/file/base_file.h.
#pragma once

#include "platform/win_file.h"

// The cause of the last failed store (BASE_STORE_*) and the number of
// failures noted so far, to see whether an operation noted one.
extern int gBaseStoreFailCause;
extern int gBaseStoreFailNotes;
void BaseStoreFail_Set(int cause);
// Notes why a store just failed, from the platform's last error; ok
// passes through.
int BaseStoreFail_Note(int ok);
// The last error a failed read of the layer leaves (an application's own
// code, bit 29 set), so that a transaction it fails notes a read's cause.
#define BASE_ERROR_READ 0x20000001u

// The part of a program path from the program folder on.
const char* BasePath_FromProgram(const char* path);
// Paths name the same file when they differ only in ASCII letter case.
int BasePath_Same(const char* a, const char* b);
