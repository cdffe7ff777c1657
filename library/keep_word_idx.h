// The key form of the word index "Word.idx" of a single-file word-voice
// set: the word blank-padded to 20 characters (a one-letter word written
// twice first), each byte turned by a keyed, position-dependent map. The
// index is sorted by these bytes; they are never read back as words.
#pragma once

#define KEEP_WORD_IDX_KEY_LEN 20
#define KEEP_WORD_IDX_RANGE_AT 21  // record offset of the audio's first and last byte

// The key of word (key: KEEP_WORD_IDX_KEY_LEN bytes, not zero-ended). 1.
int KeepWordIdxKey_Make(const char* word, char* key);
