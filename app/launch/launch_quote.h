#pragma once
#include <string>

// A name taken from the file system, shown on the learner's terminal so
// that it shows nothing but what it holds and pastes into a shell as the
// same name. A name of ASCII letters, digits and "%+,-./:=@_" and of
// graphic characters beyond ASCII (launch_char.h) that show neither as
// nothing nor as a space is shown as it is; any other in single quotes,
// where each byte of a character a terminal does not show as a mark of its
// own, and each single quote, is written as a $'...' escape ($'\033',
// $'\342\200\256'): every control character, every format character (the
// bidirectional controls, the zero-width characters), the line and
// paragraph separators, private use characters, noncharacters, code points
// Unicode 14.0 leaves unassigned, bytes that are not UTF-8, and what shows
// as nothing or as a space (LaunchChar_Blank: the variation selectors, the
// Hangul fillers, the braille blank, U+00A0, U+3000 and the like). A name another user chose can then neither move the
// cursor, set the terminal's title, turn the line's text around, hide a
// character nor forge a line of the launcher's.

// The name as the launcher's lines show it.
std::string LaunchQuote_Name(const std::string& name);

// The name quoted whatever it holds, as one word of a command the learner
// is told to type (`chmod -R go-w '/home/a/orvanta'`).
std::string LaunchQuote_Word(const std::string& name);
