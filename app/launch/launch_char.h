#pragma once
#include <cstdint>

// Whether a code point is one a terminal shows as a mark of its own: a
// graphic character of Unicode 14.0 (its General_Category a letter, mark,
// number, punctuation, symbol or space separator: L*, M*, N*, P*, S*, Zs).
// Every other is not: a control (C0, DEL, C1), a format character (the
// bidirectional controls U+200E-200F, U+202A-202E, U+2066-2069, U+061C;
// the zero-width characters U+200B-200D, U+2060, U+FEFF; the soft hyphen;
// tags), the line and paragraph separators U+2028-2029, a surrogate, a
// private use character (whose look no standard sets), a noncharacter
// (U+FDD0-FDEF, U+xxFFFE-xxFFFF) and every code point Unicode 14.0 leaves
// unassigned (U+0378 ...). A fixed table, so the answer is the same on
// every machine whatever its C library's locales know.
bool LaunchChar_Graphic(uint32_t code);

// Whether a code point shows as nothing, or as a blank space, where it
// stands: a Default_Ignorable_Code_Point of Unicode 14.0 (the variation
// selectors, the combining grapheme joiner, the Hangul fillers, the Khmer
// inherent vowels, the format characters but those that show a mark, the
// tags and the code points kept for more of them), the Khitan filler
// U+16FE4 and the musical null notehead U+1D159, the braille blank
// U+2800, and every space separator but U+0020 (U+00A0, U+1680,
// U+2000-200A, U+202F, U+205F, U+3000). Many of them are graphic: a name
// that holds one hides it, or looks like another name with a space.
bool LaunchChar_Blank(uint32_t code);
