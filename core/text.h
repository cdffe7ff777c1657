// In-place routines on zero-terminated GBK byte texts. A byte of 0xA1 or
// above is a byte of a double-byte character; the parity of such bytes is
// counted from the start of the text. None fails or reports.
#pragma once

char* TextTailBlank_Cut(char* text);
char* TextHeadBlank_Cut(char* text);
// Pads with blanks to exactly n characters, or cuts after n bytes; a cut
// that would leave half a double-byte character drops that byte before the
// padding. text holds n + 1 bytes.
char* TextBlankTo_Len(char* text, int n);
int TextByte_Fill(char* buffer, char byte, int n);  // no zero byte added; returns n
char* TextTwinBlank_Fold(char* text);
// searched must be non-empty and must not occur in replacement; text must
// have room for the result.
char* TextAll_Replace(char* text, const char* searched, const char* replacement);
int TextEnter_Find(const char* text, int* position);
char* TextEnter_Delete(char* text);
char* TextRight_Align(char* text, int width);  // text holds width + 1 bytes
// While the number of bytes of 0xA1 or above is odd, drops the last byte.
char* TextDoubleByte_Cut(char* text);
