#pragma once
#include <string>

// A name taken from the file system, shown on the learner's terminal as
// `ls --quoting-style=shell-escape` shows it: a name of plain characters
// as it is, any other in single quotes, and every control character, byte
// that is not UTF-8, and single quote written as a $'...' escape. A name
// another user chose can then neither move the cursor, set the terminal's
// title nor forge a line of the launcher's, and what is shown pastes into a
// shell as the same name.

// The name as `ls` shows it.
std::string LaunchQuote_Name(const std::string& name);

// The name quoted whatever it holds, as one word of a command the learner
// is told to type (`chmod -R go-w '/home/a/orvanta'`).
std::string LaunchQuote_Word(const std::string& name);
