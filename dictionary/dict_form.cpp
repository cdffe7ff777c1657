// Candidate forms of the syllabus search.
#include "dictionary/dict_form.h"

#include <cctype>
#include <cstring>

#include "core/text.h"

// Derives possible base forms of an English word by rewriting its ending. Nearly every operation
// first has DictForm_Copy put the trimmed word into out, then tests the ending and cuts or
// replaces it there, so a rule that does not apply leaves the trimmed word in out. Minimum lengths
// come before the letter tests, both to spare short words and to keep the backward indexes inside
// the text. The results are spelling guesses and not checked words: "knives" gives "knif".
int DictConsonant17_Test(int c) { return c != 0 && strchr("bdfghjklmnprstvwz", c) != nullptr; }
// The zero test is needed because strchr finds the closing zero of the set when c is 0.
int DictConsonant18_Test(int c) { return c != 0 && strchr("bcdfghjklmnprstvwz", c) != nullptr; }
int DictVowel_Test(int c) { return c != 0 && strchr("eiaou", c) != nullptr; }

// out = the word without its leading and trailing blanks; its length.
static int DictForm_Copy(const char* word, char* out) {
    while (*word == ' ') word++;
    // A word of blanks alone has been used up by the loop above, so n is 0 and out becomes empty.
    size_t n = strlen(word);
    while (n > 0 && word[n - 1] == ' ') n--;
    memcpy(out, word, n);
    out[n] = 0;
    return (int)n;
}

static int DictForm_Ends(const char* text, int n, const char* tail) {
    int k = (int)strlen(tail);
    // The length test comes first and keeps the pointer from falling before the text.
    return n >= k && memcmp(text + n - k, tail, (size_t)k) == 0;
}

// Cuts the text at n and appends tail (never longer than what it replaces).
static int DictForm_Tail(char* text, int n, const char* tail) {
    // The zero at n is what makes strcat append there.
    text[n] = 0;
    strcat(text, tail);
    return 1;
}

int DictFormFirstLower_Take(const char* word, char* out) {
    int n = DictForm_Copy(word, out);
    // The cast matters for bytes above 127: tolower is undefined for negative values other than
    // EOF.
    if (n > 0) out[0] = (char)tolower((unsigned char)out[0]);
    return n > 0;
}

int DictFormTailS_Cut(const char* word, char* out) {
    int n = DictForm_Copy(word, out);
    if (n < 2) return 0;
    // m leaves a closing apostrophe out of the test without removing it: "boys'" has n = 5 and m =
    // 4.
    int m = out[n - 1] == '\'' ? n - 1 : n;
    // A word without the ending still returns 1, with out holding the trimmed word.
    if (m < 1 || out[m - 1] != 's') return 1;
    if (strcmp(out, "has") == 0) return 0;
    // "Tom's" is cut at the apostrophe to "Tom"; "boys'" and "books" lose the s and what follows
    // it, giving "boy" and "book".
    if (m >= 2 && out[m - 2] == '\'') out[m - 2] = 0;
    else out[m - 1] = 0;
    return 1;
}

int DictFormTailEs_Cut(const char* word, char* out) {
    int n = DictForm_Copy(word, out);
    int m = n > 0 && out[n - 1] == '\'' ? n - 1 : n;
    // More than four letters are required, so out[m - 4] below stays inside the word.
    if (m <= 4 || out[m - 1] != 's' || out[m - 2] != 'e') return 0;
    char c = out[m - 3];
    // "wolves" is cut to "wol" and becomes "wolf".
    if (c == 'v') return DictForm_Tail(out, m - 3, "f");
    // "cities" becomes "city". After a vowel "ies" matches no rule, and the result is 0.
    if (c == 'i' && DictConsonant18_Test(out[m - 4])) return DictForm_Tail(out, m - 3, "y");
    // "boxes" gives "box" and "watches" gives "watch"; an h counts only after c or s.
    if (c == 's' || c == 'x' || c == 'o' || ((c == 'h') && (out[m - 4] == 'c' || out[m - 4] == 's')))
        return DictForm_Tail(out, m - 2, "");
    return 0;
}

int DictFormTailMen_Turn(const char* word, char* out) {
    int n = DictForm_Copy(word, out);
    // The length test leaves "men" and "omen" as they are.
    if (n <= 4 || !DictForm_Ends(out, n, "men")) return 0;
    // n - 2 is the e of "men", so "women" becomes "woman".
    out[n - 2] = 'a';
    return 1;
}

int DictFormTailD_Cut(const char* word, char* out) {
    int n = DictForm_Copy(word, out);
    if (n <= 3 || !DictForm_Ends(out, n, "ed")) return 0;
    // Drops just the d: "lived" gives "live". DictFormTailEd_Cut makes the form without the e.
    out[n - 1] = 0;
    return 1;
}

// The shortened word w of length k ends in a doubled consonant of C17
// after a vowel.
static int DictForm_Twin(const char* w, int k) {
    // "stopp" passes: a doubled p after o. The length test guards w[k - 3].
    return k >= 3 && w[k - 1] == w[k - 2] && DictConsonant17_Test(w[k - 1]) && DictVowel_Test(w[k - 3]);
}

int DictFormTailEd_Cut(const char* word, char* out) {
    int n = DictForm_Copy(word, out);
    if (n <= 4 || !DictForm_Ends(out, n, "ed")) return 0;
    int k = n - 2;
    out[k] = 0;
    // "studied" is first cut to "studi", then becomes "study".
    if (out[k - 1] == 'i' && DictConsonant17_Test(out[k - 2])) {
        out[k - 1] = 'y';
        return 1;
    }
    // Checked before the doubling rule, which would otherwise turn "call" into "cal".
    static const char* const kKept[] = {"add", "call", "kill", "pass"};
    for (const char* kept : kKept)
        if (strcmp(out, kept) == 0) return 1;
    if (DictForm_Twin(out, k)) out[k - 1] = 0;
    return 1;
}

int DictFormTailIng_Cut(const char* word, char* out) {
    int n = DictForm_Copy(word, out);
    if (n <= 4 || !DictForm_Ends(out, n, "ing")) return 0;
    int k = n - 3;
    out[k] = 0;
    // "running" leaves "runn" and gives "run"; "going" is too short for the doubling test and
    // gives "go".
    if (n >= 6 && DictForm_Twin(out, k)) out[k - 1] = 0;
    return 1;
}

int DictFormTailIngE_Turn(const char* word, char* out) {
    int n = DictForm_Copy(word, out);
    if (n <= 4 || !DictForm_Ends(out, n, "ing")) return 0;
    // "making" gives "make".
    return DictForm_Tail(out, n - 3, "e");
}

int DictFormTailEstEr_Cut(const char* word, char* out) {
    int n = DictForm_Copy(word, out);
    if (n <= 4) return 0;
    int k = 0;  // the length before the ending
    if (DictForm_Ends(out, n, "est")) k = n - 3;
    else if (DictForm_Ends(out, n, "er")) k = n - 2;
    else return 0;
    // The ending has been found in a word of at least five letters, so k is 2 or more and both
    // indexes are valid.
    char d = out[k - 1];
    // "happier" has k = 5 and is cut at the i to "happ", then "happy".
    if (d == 'i') return DictForm_Tail(out, k - 1, "y");
    // "bigger" leaves "bigg" and gives "big". Unlike DictForm_Twin, this asks for no vowel before
    // the pair.
    if (out[k - 2] == d && DictConsonant17_Test(d)) return DictForm_Tail(out, k - 1, "");
    return DictForm_Tail(out, k, "");
}

int DictFormTailEstErE_Cut(const char* word, char* out) {
    int n = DictForm_Copy(word, out);
    if (n <= 4) return 0;
    // "nicest" and "nicer" both give "nice".
    if (DictForm_Ends(out, n, "est")) return DictForm_Tail(out, n - 3, "e");
    if (DictForm_Ends(out, n, "er")) return DictForm_Tail(out, n - 2, "e");
    return 0;
}

int DictFormNumber_Word(const char* word, char* out) {
    static const char* const kNumbers[][2] = {
        {"1", "one"},          {"2", "two"},           {"3", "three"},        {"4", "four"},
        {"5", "five"},         {"6", "six"},           {"7", "seven"},        {"8", "eight"},
        {"9", "nine"},         {"10", "ten"},          {"11", "eleven"},      {"12", "twelve"},
        {"13", "thirteen"},    {"14", "fourteen"},     {"15", "fifteen"},     {"16", "sixteen"},
        {"17", "seventeen"},   {"18", "eighteen"},     {"19", "nineteen"},    {"20", "twenty"},
        {"21", "twenty-one"},  {"22", "twenty-two"},   {"23", "twenty-three"}, {"30", "thirty"},
        {"40", "forty"},       {"50", "fifty"},        {"60", "sixty"},       {"70", "seventy"},
        {"80", "eighty"},      {"90", "ninety"},
    };
    // Emptied first, so a word that is no listed number leaves no form to search.
    out[0] = 0;
    char trimmed[4];
    while (*word == ' ') word++;
    size_t n = strlen(word);
    while (n > 0 && word[n - 1] == ' ') n--;
    // At most two characters go on, which keeps the copy within trimmed.
    if (n == 0 || n > 2) return 0;
    memcpy(trimmed, word, n);
    trimmed[n] = 0;
    // Compared as text, so "05" does not match "5", and "24" has no row. The longest word,
    // "twenty-three", takes 12 bytes and its zero, which is DICT_FORM_NUMBER_SIZE.
    for (const auto& row : kNumbers) {
        if (strcmp(trimmed, row[0]) == 0) {
            strcpy(out, row[1]);
            return 1;
        }
    }
    return 0;
}
