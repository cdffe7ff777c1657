// Word correspondence of an edited sentence.
#include "screens/maintenance/dupe_oppo.h"

#include <cstring>

#include "core/text.h"

#define DUPE_OPPO_WORD_MOST 300

// A copy of the word without blanks at either end; word holds
// DUPE_OPPO_WORD_MOST + 1 bytes.
static void DupeOppoWord_Trim(const char* source, char* word) {
    strncpy(word, source, DUPE_OPPO_WORD_MOST);
    word[DUPE_OPPO_WORD_MOST] = 0;
    TextTailBlank_Cut(word);
    TextHeadBlank_Cut(word);
}

static int DupeOppoCase_Same(const char* a, const char* b) {
    for (; *a && *b; a++, b++) {
        char x = *a >= 'A' && *a <= 'Z' ? *a + 32 : *a;
        char y = *b >= 'A' && *b <= 'Z' ? *b + 32 : *b;
        if (x != y) return 0;
    }
    return *a == *b;
}

int DupeOppoWord_Like(const char* first, const char* second, int* like) {
    char a[DUPE_OPPO_WORD_MOST + 1], b[DUPE_OPPO_WORD_MOST + 1];
    DupeOppoWord_Trim(first, a);
    DupeOppoWord_Trim(second, b);
    *like = 100;
    if (DupeOppoCase_Same(a, b)) return 1;
    // x is the longer word, the first when both are as long.
    char* x = strlen(a) >= strlen(b) ? a : b;
    const char* y = x == a ? b : a;
    int lx = (int)strlen(x), ly = (int)strlen(y);
    int count = 0;
    if (lx == ly) {
        // A letter counts where it stands, or one place off (a swap).
        for (int k = 0; k < lx; k++)
            if (x[k] == y[k] || (k < lx - 1 && x[k] == y[k + 1]) || (k > 0 && x[k] == y[k - 1])) count++;
    } else {
        // The surplus of the longer word is taken out once, where the two
        // first differ, and the rest compared place by place.
        int k = 0;
        while (k < ly && x[k] == y[k]) k++;
        if (k < ly) memmove(x + k, x + k + (lx - ly), strlen(x + k + (lx - ly)) + 1);
        for (k = 0; k < ly; k++)
            if (x[k] == y[k]) count++;
    }
    int score = count * 100 / lx;
    *like = score < 0 ? 0 : score > 100 ? 100 : score;
    return 1;
}
