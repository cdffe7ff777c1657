// The Chinese bitmap font: GBK text in sizes 11 to 16 (cells of size + 1
// pixels) drawn pixel by pixel from "\Module\VubHChar.fon", measured, drawn
// in reel form (each glyph twice, one pixel apart, one more pixel of
// advance) and cut to a pixel width. The font file is read whole at its
// first use and kept for the run (dupe_keep.h); while it has never been
// found, every call gives width 0 and draws nothing.
//
// x and y are the top-left pixel of the first character's cell; nothing
// under the text is cleared. A byte below 32 takes no width; a byte of 0xA1
// or above starts a double-byte character only when the next byte is 0xA1
// or above too (a lone one is skipped, a last one ends the text); every
// other byte is a single-byte glyph.
#pragma once

#include "platform/win_types.h"

// ---- the core ----
// With draw = 1 draws the text and returns its width; with any other value
// only measures (the font file must still be there). 0 for a size outside
// 11 to 16 or a font file that is missing or cannot be read.
int DupeFontMoldText_Out(HDC dc, int x, int y, const char* text, int size, COLORREF colour, int draw);
int DupeFontMoldReelText_Out(HDC dc, int x, int y, const char* text, int size, COLORREF colour, int draw);
// The glyph area's offset in the file for sizes 11 to 16.
int DupeFontMoldCoor_Take(int size, int* base);
// Record bytes and columns of a double-byte (wide = 1) or single-byte glyph.
int DupeFontMoldByte_Take(int size, int wide, int* bytes, int* columns);
// Reads bytes at offset from the open font file and unpacks them, least
// significant bit first, into one value 0 or 1 per bit (bits holds
// bytes x 8 values).
int DupeFontMold_Read(HANDLE file, DWORD offset, unsigned char* bits, int size, int bytes);
// Sets the ink pixels of one glyph: bit p is the pixel at column p / rows,
// row p % rows (rows = size + 1), for p below rows x columns. 0 when bytes
// or columns is 0.
int DupeFontMold_Show(HDC dc, int x, int y, const unsigned char* bits, int size, int bytes, int columns,
                      COLORREF colour);

// 1 when "\Module\VubHChar.fon" is laid out as the readers expect: its
// length (every glyph area inside it), the marks of its banner and its last
// byte 0x1A. Does not report.
int DupeChinFile_Whole();

// ---- by size ----
int DupeChinText_Width(HDC dc, const char* text, int size);      // 0 outside 11 to 16
int DupeChinReelText_Width(HDC dc, const char* text, int size);  // 0 outside 11 to 16
// Drops bytes from the end until the text fits maxWidth, then any half of a
// double-byte character left at the end. Changes text in place; returns it.
char* DupeChinText_Cut(char* text, int maxWidth, HDC dc, int size);

// ---- one family per size: draw (returns the width), measure, reel, cut ----
int DupeChin11Text_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupeChin12Text_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupeChin13Text_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupeChin14Text_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupeChin15Text_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupeChin16Text_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupeChin11Text_Width(HDC dc, const char* text);
int DupeChin12Text_Width(HDC dc, const char* text);
int DupeChin13Text_Width(HDC dc, const char* text);
int DupeChin14Text_Width(HDC dc, const char* text);
int DupeChin15Text_Width(HDC dc, const char* text);
int DupeChin16Text_Width(HDC dc, const char* text);
int DupeChin11ReelText_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupeChin12ReelText_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupeChin13ReelText_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupeChin14ReelText_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupeChin15ReelText_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupeChin16ReelText_Out(HDC dc, int x, int y, const char* text, COLORREF colour);
int DupeChin11ReelText_Width(HDC dc, const char* text);
int DupeChin12ReelText_Width(HDC dc, const char* text);
int DupeChin13ReelText_Width(HDC dc, const char* text);
int DupeChin14ReelText_Width(HDC dc, const char* text);
int DupeChin15ReelText_Width(HDC dc, const char* text);
int DupeChin16ReelText_Width(HDC dc, const char* text);
char* DupeChin11Text_Cut(char* text, int maxWidth, HDC dc);
char* DupeChin12Text_Cut(char* text, int maxWidth, HDC dc);
char* DupeChin13Text_Cut(char* text, int maxWidth, HDC dc);
char* DupeChin14Text_Cut(char* text, int maxWidth, HDC dc);
char* DupeChin15Text_Cut(char* text, int maxWidth, HDC dc);
char* DupeChin16Text_Cut(char* text, int maxWidth, HDC dc);

// ---- developer glyph builder (size 11; called from nowhere) ----
// Fills the size-11 glyphs of "\Module\VubHChar.fon" from the developer
// bitmap "\Develop\MyFont11.bmp": a grid of 12 by 12 pixel cells, 16 to a
// line, drawn in black; GB2312 zone z (1 to 88) takes the six lines from
// line 6 x (z - 1), the single-byte glyphs 32 to 127 the six lines below
// the zones (their left 6 columns). Each band is copied into dc at (0, 0)
// and sampled there; the characters just saved are drawn in red beside it.
// 0 when the bitmap is missing or cannot be loaded.
int DupeFontMoldGlyph_Make(HDC dc);
// Samples one glyph whose cell starts at (x, y) in dc, column by column as
// a record stores it: a pixel is ink when red, green and blue are each
// below 11. bits holds bytes x 8 values.
int DupeFontMoldPixel_Grab(HDC dc, int x, int y, unsigned char* bits, int size, int bytes);
// Packs the bits and writes the record at offset into the font file,
// creating a blank font file first when there is none.
int DupeFontMoldGlyph_Save(DWORD offset, const unsigned char* bits, int size, int bytes);
