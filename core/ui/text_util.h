// Text routines of the screens and tools: cutting to a pixel width word by
// word, the bracket balance test and the phonetic clean-up. In place on
// zero-terminated GBK texts.
#pragma once

#include "platform/win_types.h"

// Cuts the text word by word (after its last blank each time) until its
// width in the English font fontName is not above width; trailing blanks go
// first. A single word that is too wide leaves the empty text. The result
// may end with one blank. Returns the text.
char* TextWordWidth_Cut(char* text, int width, const char* fontName, HDC dc);
// The piece of a text that begins an English display line: cut word by
// word as TextWordWidth_Cut cuts; when that leaves nothing (a single word
// wider than the line), the word is cut after its last character that fits,
// keeping at least one, so that breaking a text into lines always ends.
// Returns the text.
char* TextLineWidth_Cut(char* text, int width, const char* fontName, HDC dc);
// 1 when "(" and ")", "[" and "]", "<" and ">", "{" and "}" occur equally
// often and the double quotes are even in number (order and nesting are not
// tested); else 0.
int TextBracketPair_Test(const char* text);
// Removes every byte that is not a phonetic keyboard character
// (MeetCharIs_Valid, meet_text.h). Returns the text.
char* TextMeetOnly_Keep(char* text);
