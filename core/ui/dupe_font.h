// The nine English and phonetic bitmap fonts of "\Module\VubEChar.fon":
// "Roman17M", "Roman17T", "Roman24", "Roman33", "Arial33", "System20",
// "System16", "Phone17", "Phone24". Widths come from the built-in width
// table, so measuring never touches the file; drawing takes each glyph
// record from the file held in memory (read whole at its first use and kept
// for the run, dupe_keep.h).
//
// An English font takes the bytes 32 to 126, a phonetic font only the 44
// characters of its set; every other byte draws nothing and takes no width.
// A glyph stands its font's shift left of its cell and shows only the
// columns below its table width; its advance is that width less the font's
// narrowing. x and y are the top-left pixel of the first cell; nothing
// under the text is cleared.
#pragma once

#include "platform/win_types.h"

// 1 when "\Module\VubEChar.fon" is exactly the nine glyph areas: its
// length is the end of the last one. Does not report.
int DupeEngFile_Whole();

// ---- by font name (a name outside the nine gives 0 or changes nothing) ----
// The table advance of a character in the font; 0 outside 32 to 126.
int DupeFontWidth_Take(int character, const char* fontName);
int DupeFontText_Width(HDC dc, const char* text, const char* fontName);
// Drops bytes from the end until the text fits maxWidth. In place; returns
// the text.
char* DupeFontText_Cut(char* text, int maxWidth, HDC dc, const char* fontName);

// ---- one family per font ----
// draw (returns the width), measure, core (draw = 1 draws, else measures;
// 0 on failure), glyph read (the character's record from the open font file
// unpacked into one value 0 or 1 per bit), glyph show (the ink of columns 0
// to advance - 1; Roman17T glyphs are shown by the show of Roman17M, both
// 16 rows high) and cut.
int DupeRoman17MText_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupeRoman17MText_Width(HDC dc, const char* text);
int DupeRoman17M_Execute(HDC dc, int x, int y, const char* text, COLORREF colour, int draw);
int DupeRoman17MOne_Read(HANDLE file, int character, unsigned char* bits);
void DupeRoman17M_Show(HDC dc, int x, int y, const unsigned char* bits, int advance, COLORREF colour);
char* DupeRoman17MText_Cut(char* text, int maxWidth, HDC dc);

int DupeRoman17TText_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupeRoman17TText_Width(HDC dc, const char* text);
int DupeRoman17T_Execute(HDC dc, int x, int y, const char* text, COLORREF colour, int draw);
int DupeRoman17TOne_Read(HANDLE file, int character, unsigned char* bits);
char* DupeRoman17TText_Cut(char* text, int maxWidth, HDC dc);

int DupeRoman24Text_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupeRoman24Text_Width(HDC dc, const char* text);
int DupeRoman24_Execute(HDC dc, int x, int y, const char* text, COLORREF colour, int draw);
int DupeRoman24One_Read(HANDLE file, int character, unsigned char* bits);
void DupeRoman24_Show(HDC dc, int x, int y, const unsigned char* bits, int advance, COLORREF colour);
char* DupeRoman24Text_Cut(char* text, int maxWidth, HDC dc);

int DupeRoman33Text_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupeRoman33Text_Width(HDC dc, const char* text);
int DupeRoman33_Execute(HDC dc, int x, int y, const char* text, COLORREF colour, int draw);
int DupeRoman33One_Read(HANDLE file, int character, unsigned char* bits);
void DupeRoman33_Show(HDC dc, int x, int y, const unsigned char* bits, int advance, COLORREF colour);
char* DupeRoman33Text_Cut(char* text, int maxWidth, HDC dc);

int DupeArial33Text_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupeArial33Text_Width(HDC dc, const char* text);
int DupeArial33_Execute(HDC dc, int x, int y, const char* text, COLORREF colour, int draw);
int DupeArial33One_Read(HANDLE file, int character, unsigned char* bits);
void DupeArial33_Show(HDC dc, int x, int y, const unsigned char* bits, int advance, COLORREF colour);
char* DupeArial33Text_Cut(char* text, int maxWidth, HDC dc);

int DupeSystem20Text_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupeSystem20Text_Width(HDC dc, const char* text);
int DupeSystem20_Execute(HDC dc, int x, int y, const char* text, COLORREF colour, int draw);
int DupeSystem20One_Read(HANDLE file, int character, unsigned char* bits);
void DupeSystem20_Show(HDC dc, int x, int y, const unsigned char* bits, int advance, COLORREF colour);
char* DupeSystem20Text_Cut(char* text, int maxWidth, HDC dc);

int DupeSystem16Text_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupeSystem16Text_Width(HDC dc, const char* text);
int DupeSystem16_Execute(HDC dc, int x, int y, const char* text, COLORREF colour, int draw);
int DupeSystem16One_Read(HANDLE file, int character, unsigned char* bits);
void DupeSystem16_Show(HDC dc, int x, int y, const unsigned char* bits, int advance, COLORREF colour);
char* DupeSystem16Text_Cut(char* text, int maxWidth, HDC dc);

int DupePhone17Text_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupePhone17Text_Width(HDC dc, const char* text);
int DupePhone17_Execute(HDC dc, int x, int y, const char* text, COLORREF colour, int draw);
int DupePhone17One_Read(HANDLE file, int character, unsigned char* bits);
void DupePhone17_Show(HDC dc, int x, int y, const unsigned char* bits, int advance, COLORREF colour);
char* DupePhone17Text_Cut(char* text, int maxWidth, HDC dc);

int DupePhone24Text_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupePhone24Text_Width(HDC dc, const char* text);
int DupePhone24_Execute(HDC dc, int x, int y, const char* text, COLORREF colour, int draw);
int DupePhone24One_Read(HANDLE file, int character, unsigned char* bits);
void DupePhone24_Show(HDC dc, int x, int y, const unsigned char* bits, int advance, COLORREF colour);
char* DupePhone24Text_Cut(char* text, int maxWidth, HDC dc);
