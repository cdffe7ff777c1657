// Edition copies: the libraries of a download edition's trial edition and
// of a gift edition must be the download edition's own files (same size,
// same last-write date and time). Each difference is an entry of the open
// release check report; in repair mode (1) the download edition's file is
// copied over the other's.
#pragma once

#include "platform/win_types.h"

// The trial edition of a download-edition folder ("下载版\" in its path);
// *problems: the entries written. Always 1.
int SoftRipeTastGnaw_Same(HANDLE report, const char* folder, unsigned int* problems, int mode);
// One trial library against the download edition's (reference); 0 when
// the copy is missing (nothing written); *problems 0 or 1.
int SoftRipeOneGnaw_Comp(HANDLE report, const char* copy, const char* reference, unsigned int* problems, int mode);
// The gift edition ("Qiv_赠品" in its path): each library against the
// download edition of its volume. Always 1.
int SoftRipeGiftGnaw_Same(HANDLE report, const char* folder, unsigned int* problems, int mode);
// One gift library and its volume's course information text; 0 when the
// library is missing or its volume cannot be read; *problems 0 to 2.
int SoftRipeOneGift_Comp(HANDLE report, const char* folder, const char* name, unsigned int* problems, int mode);
