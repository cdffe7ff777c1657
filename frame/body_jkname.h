// The chosen library: the one place where a library becomes the chosen one,
// and the paths of library names; the frame and every screen read it.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

#define BODY_JKNAME_SIZE 16  // a file name of 12 characters and its end byte, with room
#define BODY_SENT_LEAST 5    // fewer sentences cannot be studied

// File name of the chosen library in "\Sentence\"; empty while none is.
extern char gBodyJKname[BODY_JKNAME_SIZE];

// Chooses the library when its file exists and holds at least 5
// sentences (else changes nothing), stores it under "[当前选中句库]" and
// makes sure the personal file holds its records. Reports
// "BodyJKname_Save".
int BodyJKname_Save(const char* name);

// The path of a library named in a working table or a setting (path:
// MAX_PATH bytes): only a bare name of at most 12 characters ending in
// ".vub" gives one; anything else gives the empty text and 0. Does not
// report.
int BodyGnawPath_Take(const char* name, char* path);
// 1 when the two library file names are the same ignoring letter case.
int BodyGnawName_Same(const char* a, const char* b);
