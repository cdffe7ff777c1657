// Services of the main window and of the dictionaries that the start-up
// choice of the library and the word pronunciation need. The main window
// and the dictionaries install them at their start-up, tests install fakes;
// no library header includes a higher one. Until installed, each default
// does the least its callers need.
#pragma once

#include "platform/win_types.h"

// Makes a library (file name in "\Sentence\") the chosen one: it must exist
// and hold at least 5 sentences. The default has no home page to keep the
// choice on: it only makes these checks.
typedef int (*HookBodyJKnameSaveFunc)(const char* name);
void HookBodyJKnameSave_Set(HookBodyJKnameSaveFunc func);  // null restores the default
int HookBodyJKname_Save(const char* name);

// Loads the library's cover into the home page's cover bitmap (a library
// without a cover gets the default one). Fails when the library file is
// missing. The default has no bitmap to load into: it only checks the file.
typedef int (*HookHostLoadBookFaceFunc)(HDC dc, const char* name);
void HookHostLoadBookFace_Set(HookHostLoadBookFaceFunc func);
int HookHostLoadBook_Face(HDC dc, const char* name);

// Paints the chosen library's cover and titles on the home page; 1 when
// painted. The default has no home page: it paints nothing and answers 0.
typedef int (*HookHostBookFaceHeadFunc)(HDC dc);
void HookHostBookFaceHead_Set(HookHostBookFaceHeadFunc func);
int HookHostBookFaceHead_Paint(HDC dc);

// Form number selector (0 to 3) of a dictionary head-word (result: 31
// bytes; empty when the head-word has no such form); 0 with an empty result
// for a selector outside 0 to 3. The default knows no notation: form 0 is
// the head-word itself, cut at its first "{" and trimmed (empty above 30
// characters), and there are no forms 1 to 3.
typedef int (*HookBookDictWordVaryFunc)(int selector, const char* headWord, char* result);
void HookBookDictWordVary_Set(HookBookDictWordVaryFunc func);
int HookBookDictWordVary_Take(int selector, const char* headWord, char* result);
