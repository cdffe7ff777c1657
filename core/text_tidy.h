// The clean-up that brings typed, imported and dictionary text into the one
// form libraries store: line breaks joined, full-width marks made ASCII,
// stray control bytes and Chinese bytes of English text made blanks, dots
// tidied. Each works in place on a zero-terminated GBK text and returns it;
// only the dot rule can lengthen a text, so the operations that apply it
// take the buffer's size.
#pragma once

#include <cstddef>

// Each CR LF pair becomes one blank; blanks just before it go first.
char* TextEnterToBlank_Join(char* text);
// Each CR LF pair goes, the next line joined on directly (blanks just before
// it go first); then bytes below 32 become blanks; then both ends are trimmed.
char* TextEnterJoin_Tidy(char* text);
// Every blank goes.
char* TextBlank_Delete(char* text);
// The full-width marks ，。：；？！（） and the quotation marks “”‘’ become
// their ASCII forms; then every byte below 32 or above 160 becomes a blank
// and runs of blanks are folded.
char* TextMarkAscii_Turn(char* text);
// Two points after a character that is not a point, not followed by a third,
// become "..."; then " ..." and "... " become "..." and "...." becomes "...".
// A pair of points that would not fit in size bytes is left as it is.
char* TextDots_Tidy(char* text, size_t size);
// The form of an English sentence before it is stored: TextEnterToBlank_Join, TextMarkAscii_Turn.
char* TextEnglLine_Tidy(char* text);
// The form of a Chinese translation before it is stored: TextEnterJoin_Tidy.
char* TextChinLine_Tidy(char* text);
// TextEnterJoin_Tidy, then TextBlank_Delete.
char* TextChinBlank_Tidy(char* text);
// "．" becomes "."; TextDots_Tidy; both ends trimmed; TextMarkAscii_Turn.
char* TextEnglDots_Tidy(char* text, size_t size);
// The form of a word meaning: "．" becomes "."; both ends trimmed; "adj."
// becomes "a." and "adv." "ad."; runs of blanks folded.
char* TextChinPart_Tidy(char* text);
