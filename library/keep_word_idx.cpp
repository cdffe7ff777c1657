// The key form of the word index of a single-file word-voice set.
#include "library/keep_word_idx.h"

#include <cstring>

// Turns a word into a fixed-length sort key by padding or cutting it, then mixing each byte with
// this table and its position.
static const unsigned char kKeepWordIdxKey[8] = {0x5A, 0x13, 0xC7, 0x2E, 0x91, 0x4B, 0xE6, 0x78};

int KeepWordIdxKey_Make(const char* word, char* key) {
    char padded[KEEP_WORD_IDX_KEY_LEN];
    size_t n = strlen(word);
    memset(padded, ' ', sizeof padded);
    if (n == 1) {
        padded[0] = padded[1] = word[0];
    } else {
        memcpy(padded, word, n < sizeof padded ? n : sizeof padded);
    }
    // Only the low byte of each sum is kept.
    for (int i = 0; i < KEEP_WORD_IDX_KEY_LEN; i++)
        key[i] = (char)(((unsigned char)padded[i] ^ kKeepWordIdxKey[i % 8]) + 37 * i);
    return 1;
}
