// What identifies the library under maintenance around its page: the
// English and Chinese titles, the path with the file name, the voice names
// and the totals line; the in-place edits of five of them (edit slot 0) and
// the check of a library file name.
#pragma once

#include "platform/win_gdi.h"

// File-name check codes.
enum { KEEP_NAME_LENGTH = 1, KEEP_NAME_INVALID = 2, KEEP_NAME_TAKEN = 3 };

int KeepTitleEng_Show(HDC dc);
int KeepTitleChin_Show(HDC dc);
int KeepFilePath_Show(HDC dc);
int KeepVoiceName_Show(HDC dc);
int KeepBasePara_Show(HDC dc);
int KeepVoice_Reset(HDC dc);
int KeepEditRect_Find(int x, int y, int* entry);
int KeepEdit_Click(HDC dc, int x, int y);
int KeepEdit_Save(HDC dc);
int KeepEdit_Cancel(HDC dc);
int KeepEditFrame_Show(HDC dc);
int KeepFileName_Check(const char* name, int* code);
int KeepVoiceName_Save(const char* file, const char* text, int which);
// The audio length as the totals line writes it (text: 32 bytes).
char* KeepAudioLong_Text(long ms, char* text);
