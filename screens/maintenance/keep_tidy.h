// Removing unreferenced audio (menu row 17 of the maintenance screen): the
// library rewritten with only the clips its sentence and word records still
// refer to, the copy built whole beside it and then put in its place in one
// crash-safe step.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "platform/win_types.h"

#define KEEP_TIDY_FIXED 4917247u  // the bytes before the first audio block

// The sizes of the question and the closing message: megabytes with one
// decimal, both truncated ("%0lu.%0lu"; text: 24 bytes).
char* KeepTidyMega_Text(DWORD bytes, char* text);
// Builds the copy of the library at path (the same name with ".tmp" in
// place of its extension, in "\Sentence\") and puts it in the library's
// place with its dust size 0; *blanked counts references outside the
// library, left blank in the copy. On any failure the library is left as
// it was and the copy is deleted.
int KeepTidyGnaw_Build(HDC dc, const char* path, int* blanked);
// At start-up, before any library is opened: deletes every "*.tmp" of
// "\Sentence\", the copies a stop in the middle of a rewrite left (no
// other file of that name is made there). Always 1.
int KeepTidyCopyAll_Delete();
