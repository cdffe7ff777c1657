// The field scramblers of stored text: every stored fixed-width text field
// is coded in place over its full width before it is written and decoded
// after it is read. The maps, end marks and filler are frozen: every shipped
// data file and every personal file depends on them.
//
// Writing a field of width w: pad or cut to w (TextBlankTo_Len), code, write
// the w bytes. Reading: read w bytes, decode, TextTailBlank_Cut. Each
// routine changes exactly the bytes before the zero and returns the text.
#pragma once

// End-mark scramblers: only the text up to its last non-blank byte is
// mapped; the byte after it becomes the end mark, every later byte a random
// filler byte (never 0). Decoding turns the end mark and all after it into
// blanks.
char* FieldSubtract_Code(char* text);  // GBK text
char* FieldSubtract_Decode(char* text);
char* FieldSubtractWord_Code(char* text);  // English words
char* FieldSubtractWord_Decode(char* text);
char* FieldTable_Code(char* text);  // GBK text
char* FieldTable_Decode(char* text);

// Length-keeping scramblers: every byte of the domain is mapped.
char* FieldTableTwo_Code(char* text);  // bytes 32 to 255
char* FieldTableTwo_Decode(char* text);
char* FieldTableThree_Code(char* text);  // bytes 32 to 255, a map of its own
char* FieldTableThree_Decode(char* text);
char* FieldCapital_Code(char* text);  // upper-cases, then 0-9 A-Z
char* FieldCapital_Decode(char* text);
char* FieldLetter_Code(char* text);  // upper-cases, then A-Z
char* FieldLetter_Decode(char* text);  // A-Z only, no upper-casing
char* FieldVersDigit_Code(char* text);  // digits to ten code letters
char* FieldVersDigit_Decode(char* text);
// 1 when every character is a code letter of FieldVersDigit_Code (an empty
// text too).
int FieldVersDigit_Valid(const char* text);
// Display strings held coded: bytes 160 to 255. The map is its own
// inverse, so the same routine makes the coded form.
char* FieldHighByte_Decode(char* text);
