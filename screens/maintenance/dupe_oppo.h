// The sentence editor's word correspondence: how alike two words are, the
// old and new words of an edited English in the working table
// `WordOppo.tmp`, their pairing, and the library's word records carried to
// the words they were paired with.
#pragma once

// The similarity 0 to 100 of two words (blanks at both ends ignored).
// Always 1.
int DupeOppoWord_Like(const char* first, const char* second, int* like);
