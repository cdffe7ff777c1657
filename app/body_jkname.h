// The chosen library: the one place where a library becomes the chosen one.
#pragma once

#define BODY_JKNAME_SIZE 16  // a file name of 12 characters and its end byte, with room
#define BODY_SENT_LEAST 5    // fewer sentences cannot be studied

// File name of the chosen library in "\Sentence\"; empty while none is.
extern char gBodyJKname[BODY_JKNAME_SIZE];

// Chooses the library when its file exists and holds at least 5
// sentences (else changes nothing), stores it under "[当前选中句库]" and
// makes sure the personal file holds its records. Reports
// "BodyJKname_Save".
int BodyJKname_Save(const char* name);
