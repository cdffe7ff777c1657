// The lore dictionary lookup, the phonetic lookup, and the word tests,
// reducers and tables of the reduction of inflected forms.
#include "dictionary/dict_lore.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "dictionary/dict_form.h"
#include "dictionary/dict_key.h"

// Turns a word into a fixed-width result of 100 characters. DictLoreWord_Take lets numbers and
// words without small letters answer for themselves; other words go to DictLore_Attempts, which
// searches the open table for the word as written, then for its tidied form and a series of
// reduced forms, and falls back on the built-in glossary. The first form found ends the search, so
// the order of the attempts decides which base form wins. The tests, reducers and stem tables
// share no changing state: they read one text and write into the caller's buffer. DictMeet_Take
// stands apart and opens and closes its own table on each call.
#define DICT_WORK_SIZE 256
#define DICT_LORE_DC_AT 1
// The key field starts at offset 1 in both tables and is 30 bytes wide, so the field behind it
// starts at 1 + 30 = 31.
#define DICT_MEET_YB_AT 31

// ---- the key searches of the two tables ----

// The record of key (padded or cut to 30) in an open table of its own
// (folder, name: said when damaged; least: the bytes a record must hold)
// sorted ignoring case, with the exact-case pass; 0 when none.
static DWORD DictTable_Seek(HANDLE file, DWORD least, const char* folder, const char* name, const char* key) {
    DWORD count = 0, length = 0, start = 0, found = 0;
    // The header is checked before any positioned read. The caller's least covers the last byte it
    // will read: 1 + 100 = 101 for the lore table, 31 + 30 = 61 for the phonetic one.
    if (!DictTableFile_Sure(file, least, folder, name, &count, &length, &start)) return 0;
    char padded[DICT_KEY_LEN + 1];
    DictKey_Pad(padded, key, DICT_KEY_LEN);
    // Both tables keep their key at the same offset, so one description serves them; the null
    // decoder means the keys are compared as they are stored.
    DictKeyTable table = {file, start, length, DICT_LORE_DC_AT, DICT_KEY_LEN, nullptr};
    // A failed read ends as 0 too, so callers cannot tell it from a word that is not in the table.
    if (!DictKeyCase_Seek(&table, count, padded, &found)) return 0;
    return found;
}

// Reads n bytes at offset at of record r of the open table of its own.
static int DictTableRecord_Read(HANDLE file, DWORD r, DWORD at, char* out, DWORD n) {
    DWORD count = 0, length = 0, start = 0;
    // Records count from 1, so r must not be 0: r - 1 would wrap to a huge offset. The test of at
    // + n against the record length keeps the read from running into the next record; for the lore
    // fields 1 + 100 = 101 must fit.
    return DataStruPeek_Take(file, 0, &count, &length, &start) && at + n <= length &&
           BaseFileBYTE_Read(file, start + (r - 1) * length + at, out, n);
}

int DictLoreWordFind_Take(HANDLE lore, const char* key, char* out) {
    out[0] = 0;
    // A handle that is not open is an expected input: DictLore_Attempts then runs through all its
    // forms without a hit and reaches the glossary.
    if (lore == INVALID_HANDLE_VALUE) return 0;
    DWORD r = DictTable_Seek(lore, DICT_LORE_DC_AT + DICT_LORE_RESULT_LEN, "Source", DICT_LORE_NAME, key);
    // The output is cleared again here because a read that fails part way may already have written
    // into it.
    if (r == 0 || !DictTableRecord_Read(lore, r, DICT_LORE_DC_AT, out, DICT_LORE_RESULT_LEN)) {
        out[0] = 0;
        return 0;
    }
    out[DICT_LORE_RESULT_LEN] = 0;
    return 1;
}

int DictMeet_Take(const char* word, char* out) {
    out[0] = 0;
    char path[MAX_PATH];
    LinkCurr_Dir(path, "Module", DICT_MEET_NAME);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (path[0] == 0 || !BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return FuncFail_Flag(0, "DictMeet_Take");
    DWORD r = DictTable_Seek(file, DICT_MEET_YB_AT + DICT_KEY_LEN, "Module", DICT_MEET_NAME, word);
    char yb[DICT_KEY_LEN + 1];
    // The phonetic is copied only after a successful read; in the other cases out keeps the empty
    // text set on entry.
    if (r > 0 && DictTableRecord_Read(file, r, DICT_MEET_YB_AT, yb, DICT_KEY_LEN)) strcpy(out, TextTailBlank_Cut(yb));
    BaseFile_Close(file);
    // The result is 1 even when the word had no record, so a caller has to look at out itself to
    // learn whether there is a phonetic.
    return FuncFail_Flag(1, "DictMeet_Take");
}

// ---- word tests ----

static void DictWord_Copy(char* out, const char* word) { snprintf(out, DICT_WORK_SIZE, "%s", word); }

// Tests only the first n characters. With n = 0 nothing is refused and the answer is 1, so an
// empty text passes.
static int DictChars_Within(const char* text, int n, const char* set) {
    // strchr also finds the terminating zero of the set, so a zero character in the text has to be
    // refused separately.
    for (int i = 0; i < n; i++)
        if (strchr(set, text[i]) == nullptr || text[i] == 0) return 0;
    return 1;
}

// The blank is in the set, which lets "5 " pass as the digit part of "5 kg"; an empty text passes
// as well.
int DictTextDigits_Test(const char* text) { return DictChars_Within(text, (int)strlen(text), "0123456789.,$#-/%'[] "); }

int DictTextLetters_Test(const char* text) {
    for (const char* p = text; *p; p++) {
        // The cast matters: a plain char above 127 may be negative, and tolower is undefined for
        // such values.
        int c = tolower((unsigned char)*p);
        if (!(c >= 'a' && c <= 'z') && c != '-' && c != ' ') return 0;
    }
    return 1;
}

// The text of length m is a digit part followed by one of the tails of k
// characters.
static int DictUnit_Tail(const char* t, int m, int k, const char* const* tails, int count) {
    // A tail needs at least one character in front of it, so "kg" alone is no number. For "5kg" m
    // is 3 and k is 2: "5" passes the digit test and "kg" is then compared with the tails, letter
    // case included.
    if (m <= k || !DictChars_Within(t, m - k, "0123456789.,$#-/%'[] ")) return 0;
    for (int i = 0; i < count; i++)
        if (strcmp(t + m - k, tails[i]) == 0) return 1;
    return 0;
}

int DictWordNumberUnit_Test(const char* text) {
    char t[DICT_WORK_SIZE];
    DictWord_Copy(t, text);
    // Trailing blanks must go first, because the tails are compared against the very end of the
    // text.
    TextTailBlank_Cut(t);
    int m = (int)strlen(t);
    static const char* const kOne[] = {"m", "s", "G"};
    static const char* const kTwo[] = {"th", "st", "'s", "kg", "km", "Km", "am", "pm", "rd", "nd"};
    static const char* const kThree[] = {"mph", "sec"};
    static const char* const kSeven[] = {"billion", "million"};
    if (DictTextDigits_Test(t)) return 1;
    // The prefix is matched with its point and in this letter case; "No.12" passes because "12" is
    // left after the three characters.
    if (strncmp(t, "No.", 3) == 0 && DictTextDigits_Test(t + 3)) return 1;
    if (m >= 2 && DictUnit_Tail(t, m, 1, kOne, 3)) return 1;
    if (m >= 3 && DictUnit_Tail(t, m, 2, kTwo, 10)) return 1;
    if (m >= 4 && DictUnit_Tail(t, m, 3, kThree, 2)) return 1;
    // Two digits and the ten characters of "th-century" make exactly 12, as in "18th-century".
    // "5th-century" has 11 and fails here, but DictWordNumber_Test still accepts it by splitting
    // at the hyphen into "5th" and "century".
    if (m == 12 && DictChars_Within(t, 2, "0123456789.,$#-/%'[] ") && strcmp(t + 2, "th-century") == 0) return 1;
    return m >= 8 && DictUnit_Tail(t, m, 7, kSeven, 2);
}

// The text split at the first mark: left and right both tested.
static int DictNumber_Split(const char* t, char mark, int lettersLeft) {
    // Only the first mark splits the text; later ones stay in the right part and must pass the
    // tests there.
    const char* at = strchr(t, mark);
    if (at == nullptr) return 0;
    char left[DICT_WORK_SIZE];
    snprintf(left, sizeof left, "%.*s", (int)(at - t), t);
    const char* right = at + 1;
    // A number on the left may be followed by a number or by plain letters, so "10-year" passes
    // with "10" and "year".
    int numberRight = DictWordNumberUnit_Test(right) || DictTextLetters_Test(right);
    if (DictWordNumberUnit_Test(left) && numberRight) return 1;
    // Letters on the left need a number on the right: "page-12" passes, "well-known" does not. The
    // caller allows this order for the hyphen but not for the slash.
    return lettersLeft && DictTextLetters_Test(left) && DictWordNumberUnit_Test(right);
}

int DictWordNumber_Test(const char* word) {
    char t[DICT_WORK_SIZE];
    DictWord_Copy(t, word);
    TextTailBlank_Cut(t);
    for (const char* joint : {"-to-", "-by-"}) {
        // The joint is dropped and its two sides close up: "9-to-5" becomes "95", which passes the
        // digit test. The + 1 moves the terminating zero along. Each round shortens the text by
        // four characters, so the loop ends.
        for (char* at = strstr(t, joint); at != nullptr; at = strstr(t, joint)) memmove(at, at + 4, strlen(at + 4) + 1);
    }
    return DictWordNumberUnit_Test(t) || DictNumber_Split(t, '-', 1) || DictNumber_Split(t, '/', 0);
}

int DictWordAllCaps_Test(const char* word) {
    static const char* const kNot[] = {"O.K.", "OK", "TV", "A", "I"};
    // These five, in exactly this spelling, do not count as capitals, so DictLoreWord_Take looks
    // them up instead of returning them as their own result.
    for (const char* n : kNot)
        if (strcmp(word, n) == 0) return 0;
    // Only a small letter a to z refuses the word. Digits, marks and bytes outside ASCII pass, and
    // so does an empty text.
    for (const char* p = word; *p; p++)
        if (*p >= 'a' && *p <= 'z') return 0;
    return 1;
}

int DictWordTailDigit_Test(const char* word) {
    char t[DICT_WORK_SIZE];
    DictWord_Copy(t, word);
    TextTailBlank_Cut(t);
    int n = (int)strlen(t);
    if (n < 3 || !isdigit((unsigned char)t[n - 1])) return 0;
    // At most two digits are taken as the tail. In "abc123" the stem would be "abc1", which then
    // fails the letter test.
    int k = isdigit((unsigned char)t[n - 2]) ? 2 : 1;
    // The index cannot fall below 0, since n is at least 3 and k at most 2. A hyphen before the
    // digits, as in "page-12", refuses the word.
    if (t[n - k - 1] == '-') return 0;
    char stem[DICT_WORK_SIZE];
    snprintf(stem, sizeof stem, "%.*s", n - k, t);
    // The stem needs two letters or more: "apple12" passes with "apple", "a12" fails with one
    // letter, and "MP3" fails because it is written in capitals.
    return n - k > 1 && DictTextLetters_Test(stem) && !DictWordAllCaps_Test(t);
}

// ---- reducers ----

static int DictTail_Is(const char* w, int n, const char* tail) {
    int k = (int)strlen(tail);
    // The length test comes first, as a word shorter than the tail would otherwise be compared
    // from before its start.
    return n >= k && strcmp(w + n - k, tail) == 0;
}

// out = the first keep characters of word followed by tail; 1.
static int DictTail_Put(const char* word, int keep, const char* tail, char* out) {
    // word and out must be different buffers, since memcpy does not allow overlap, and keep must
    // not exceed the length of word.
    memcpy(out, word, (size_t)keep);
    strcpy(out + keep, tail);
    return 1;
}

int DictWordTailS_Cut(const char* word, char* out) {
    out[0] = 0;
    int n = (int)strlen(word);
    // The length is tested first, which also keeps an empty word from being read at index -1. The
    // rule is a plain guess: "cats" gives "cat", while "glass" gives "glas", and the later lookup
    // decides whether the form exists.
    if (n <= 2 || strcmp(word, "has") == 0 || word[n - 1] != 's') return 0;
    return DictTail_Put(word, n - 1, "", out);
}

int DictWordTailVes_Turn(const char* word, char* out) {
    out[0] = 0;
    int n = (int)strlen(word);
    // Only words of seven characters or more are turned: "shelves" keeps "shel" and becomes
    // "shelf".
    if (n <= 6 || !DictTail_Is(word, n, "ves")) return 0;
    return DictTail_Put(word, n - 3, "f", out);
}

int DictWordTailEs_Cut(const char* word, char* out) {
    out[0] = 0;
    int n = (int)strlen(word);
    if (n <= 4 || !DictTail_Is(word, n, "es")) return 0;
    // At least five characters are certain here, so word[n - 4] exists. "boxes" has x before the
    // tail and gives "box"; "watches" has h after c and gives "watch". Words such as "makes" get 0
    // here, as DictWordTailS_Cut already forms "make".
    char c = word[n - 3];
    if (c == 's' || c == 'x' || c == 'o' || (c == 'h' && (word[n - 4] == 'c' || word[n - 4] == 's')))
        return DictTail_Put(word, n - 2, "", out);
    // When the letter before "ies" passes the consonant test, three characters are replaced by y:
    // "studies" becomes "stud" and then "study".
    if (DictTail_Is(word, n, "ies") && DictConsonant18_Test(word[n - 4])) return DictTail_Put(word, n - 3, "y", out);
    return 0;
}

int DictWordTailD_Cut(const char* word, char* out) {
    out[0] = 0;
    int n = (int)strlen(word);
    if (n <= 4 || !DictTail_Is(word, n, "ed")) return 0;
    // Only the d is dropped, for bases that end in e: "baked" gives "bake". DictWordTailEd_Cut
    // covers the bases without it.
    return DictTail_Put(word, n - 1, "", out);
}

int DictWordTailEd_Cut(const char* word, char* out) {
    out[0] = 0;
    int n = (int)strlen(word);
    if (n <= 4 || !DictTail_Is(word, n, "ed")) return 0;
    DictTail_Put(word, n - 2, "", out);
    int k = n - 2;
    // k is at least 3 here, so both indexes are valid. "studied" is first cut to "studi"; when d
    // passes the consonant test, the i turns into y and "study" results.
    if (out[k - 1] == 'i' && DictConsonant17_Test(out[k - 2])) out[k - 1] = 'y';
    return 1;
}

// The k characters before a tail of length tail end in a doubled C17
// consonant after a vowel.
static int DictTail_Twin(const char* word, int n, int tail) {
    // k is the length without the tail. For "stopped" with a tail of 2 it is 5: characters 4 and 3
    // are both p, and the o at 2 is tested as the vowel.
    int k = n - tail;
    return k >= 3 && word[k - 1] == word[k - 2] && DictConsonant17_Test(word[k - 1]) && DictVowel_Test(word[k - 3]);
}

int DictWordTailEdTwin_Cut(const char* word, char* out) {
    out[0] = 0;
    int n = (int)strlen(word);
    if (n <= 5 || !DictTail_Is(word, n, "ed") || !DictTail_Twin(word, n, 2)) return 0;
    // Drops the tail and one of the twin letters: "stopped" keeps 7 - 3 = 4 characters, "stop".
    return DictTail_Put(word, n - 3, "", out);
}

int DictWordTailIng_Cut(const char* word, char* out) {
    out[0] = 0;
    int n = (int)strlen(word);
    if (n <= 4 || !DictTail_Is(word, n, "ing")) return 0;
    return DictTail_Put(word, n - 3, "", out);
}

int DictWordTailIngE_Turn(const char* word, char* out) {
    out[0] = 0;
    int n = (int)strlen(word);
    // "making" has six characters and becomes "make". A word of five, such as "using", is refused
    // here and has its own row in kDictMoreMost.
    if (n <= 5 || !DictTail_Is(word, n, "ing")) return 0;
    return DictTail_Put(word, n - 3, "e", out);
}

int DictWordTailIngTwin_Cut(const char* word, char* out) {
    out[0] = 0;
    int n = (int)strlen(word);
    if (n <= 6 || !DictTail_Is(word, n, "ing") || !DictTail_Twin(word, n, 3)) return 0;
    // Three characters of the tail and one twin letter go: "running" keeps 7 - 4 = 3, "run".
    return DictTail_Put(word, n - 4, "", out);
}

int DictWordMarkTidy_Cut(const char* word, char* out) {
    out[0] = 0;
    if (strlen(word) <= 2) return 0;
    char t[DICT_WORK_SIZE];
    DictWord_Copy(t, word);
    int changed = t[0] == '[';
    // strlen(t) is one more than the characters left after the bracket, so the terminating zero
    // moves too.
    if (changed) memmove(t, t + 1, strlen(t));
    int n = (int)strlen(t);
    bool capital = false;
    // Looks at the inner characters only. A capital there, as the P in "MP3", protects a final
    // digit from being cut.
    for (int i = 1; i < n - 1; i++) capital = capital || (t[i] >= 'A' && t[i] <= 'Z');
    // At most one of the four tail rules applies, the closing bracket first: "[sic]" has become
    // "sic]" and ends as "sic". One digit at most is cut, so "apple1" gives "apple" but "apple12"
    // gives "apple1".
    if (n > 0 && t[n - 1] == ']') {
        t[n - 1] = 0;
        changed = 1;
    } else if (n > 3 && isdigit((unsigned char)t[n - 1]) && !capital) {
        t[n - 1] = 0;
        changed = 1;
    } else if (n > 3 && DictTail_Is(t, n, "'s")) {
        t[n - 2] = 0;
        changed = 1;
    } else if (n > 3 && DictTail_Is(t, n, "men")) {
        // Only the e changes: "firemen" becomes "fireman". Words of three characters or fewer are
        // left as they are, "men" itself among them.
        t[n - 2] = 'a';
        changed = 1;
    }
    if (!changed) return 0;
    strcpy(out, t);
    return 1;
}

// ---- tables ----

struct DictStem {
    // Compared byte for byte, so a form that also occurs with a capital needs a row of its own, as
    // "Taller" and "taller" have. The rows may stand in any order; of two equal keys the first
    // would win.
    const char* key;
    // The text copied out on a match: a base form, or the meaning in the glossary table.
    const char* base;
};

static const DictStem kDictPlural[] = {
    {"bacteria", "bacterium"}, {"children", "child"}, {"crises", "crisis"}, {"criteria", "criterion"},
    {"curricula", "curriculum"}, {"feet", "foot"}, {"formulae", "formula"}, {"geese", "goose"},
    {"indexes", "index"}, {"indices", "index"}, {"media", "medium"}, {"mice", "mouse"}, {"nuclei", "nucleus"},
    {"theses", "thesis"}, {"teeth", "tooth"}, {"yourselves", "yourself"},
};
// Not only past tenses: "does", "been" and "grown" are here too. This table is asked before
// kDictPastPart, so a key added to both is tried with this base first. Forms that are also words
// of their own, such as "found" or "lay", get here only when the dictionary has no entry for them.
static const DictStem kDictPast[] = {
    {"was", "am"}, {"were", "are"}, {"arose", "arise"}, {"awoke", "awake"}, {"bore", "bear"},
    {"became", "become"}, {"been", "be"}, {"befell", "befall"}, {"began", "begin"}, {"begot", "beget"},
    {"beheld", "behold"}, {"bent", "bend"}, {"bereft", "bereave"}, {"besought", "beseech"}, {"bit", "bite"},
    {"blest", "bless"}, {"blew", "blow"}, {"broke", "break"}, {"bred", "breed"}, {"brought", "bring"},
    {"built", "build"}, {"burnt", "burn"}, {"bought", "buy"}, {"could", "can"}, {"caught", "catch"},
    {"chose", "choose"}, {"came", "come"}, {"clove", "cleave"}, {"clung", "cling"}, {"crept", "creep"},
    {"dealt", "deal"}, {"dug", "dig"}, {"did", "do"}, {"does", "do"}, {"drew", "draw"}, {"drank", "drink"},
    {"drove", "drive"}, {"dwelt", "dwell"}, {"ate", "eat"}, {"fell", "fall"}, {"fed", "feed"}, {"felt", "feel"},
    {"fought", "fight"}, {"found", "find"}, {"fled", "flee"}, {"flew", "fly"}, {"flung", "fling"},
    {"forbade", "forbid"}, {"foresaw", "foresee"}, {"foretold", "foretell"}, {"forgave", "forgive"},
    {"forgot", "forget"}, {"forsook", "forsake"}, {"froze", "freeze"}, {"got", "get"}, {"gilt", "gild"},
    {"gave", "give"}, {"grew", "grow"}, {"grown", "grow"}, {"went", "go"}, {"hung", "hang"}, {"had", "have"},
    {"heard", "hear"}, {"hid", "hide"}, {"held", "hold"}, {"kept", "keep"}, {"knelt", "kneel"},
    {"knew", "know"}, {"laden", "lade"}, {"laid", "lay"}, {"led", "lead"}, {"learnt", "learn"},
    {"left", "leave"}, {"lent", "lend"}, {"lay", "lie"}, {"lit", "light"}, {"lost", "lose"}, {"made", "make"},
    {"might", "may"}, {"meant", "mean"}, {"met", "meet"}, {"methught", "methinks"}, {"mistook", "mistake"},
    {"molten", "melt"}, {"overcame", "overcome"}, {"overtook", "overtake"}, {"overthrew", "overthrow"},
    {"paid", "pay"}, {"rapt", "rap"}, {"rode", "ride"}, {"rang", "ring"}, {"rose", "rise"}, {"ran", "run"},
    {"said", "say"}, {"saw", "see"}, {"sought", "seek"}, {"sold", "sell"}, {"sent", "send"}, {"shook", "shake"},
    {"should", "shall"}, {"shone", "shine"}, {"shorn", "shear"}, {"shot", "shoot"}, {"shown", "show"},
    {"shrank", "shrink"}, {"sang", "sing"}, {"sank", "sink"}, {"sat", "sit"}, {"slew", "slay"},
    {"slept", "sleep"}, {"slid", "slide"}, {"smelt", "smell"}, {"smote", "smite"}, {"spoke", "speak"},
    {"sped", "speed"}, {"spent", "spend"}, {"spat", "spit"}, {"spun", "spin"}, {"sprang", "spring"},
    {"stood", "stand"}, {"stole", "steal"}, {"stuck", "stick"}, {"strewn", "strew"}, {"strode", "stride"},
    {"struck", "strike"}, {"strung", "string"}, {"strove", "strive"}, {"swept", "sweep"}, {"swore", "swear"},
    {"swollen", "swell"}, {"swam", "swim"}, {"swung", "swing"}, {"took", "take"}, {"taught", "teach"},
    {"tore", "tear"}, {"told", "tell"}, {"thought", "think"}, {"threw", "throw"}, {"trod", "tread"},
    {"tried", "try"}, {"unbound", "unbind"}, {"underwent", "undergo"}, {"understood", "understand"},
    {"undertook", "undertake"}, {"woke", "wake"}, {"wore", "wear"}, {"wove", "weave"}, {"wept", "weep"},
    {"withdrew", "withdraw"}, {"withheld", "withhold"}, {"won", "win"}, {"would", "will"}, {"wrought", "work"},
    {"wrung", "wring"}, {"wrote", "write"},
};
static const DictStem kDictPastPart[] = {
    {"born", "bear"}, {"beaten", "beat"}, {"befallen", "befall"}, {"begun", "begin"}, {"bitten", "bite"},
    {"blown", "blow"}, {"broken", "break"}, {"chosen", "choose"}, {"done", "do"}, {"drawn", "draw"},
    {"drunk", "drink"}, {"driven", "drive"}, {"eaten", "eat"}, {"fallen", "fall"}, {"flown", "fly"},
    {"forbidden", "forbid"}, {"foreseen", "foresee"}, {"forgiven", "forgive"}, {"forgotten", "forget"},
    {"forsaken", "forsake"}, {"frozen", "freeze"}, {"given", "give"}, {"gone", "go"}, {"hidden", "hide"},
    {"known", "know"}, {"lain", "lie"}, {"mistaken", "mistake"}, {"overthrown", "overthrow"},
    {"ridden", "ride"}, {"rung", "ring"}, {"risen", "rise"}, {"seen", "see"}, {"shaken", "shake"},
    {"sung", "sing"}, {"sunk", "sink"}, {"slain", "slay"}, {"smitten", "smite"}, {"spoken", "speak"},
    {"sprung", "spring"}, {"stolen", "steal"}, {"stricken", "strike"}, {"sworn", "swear"}, {"swum", "swim"},
    {"taken", "take"}, {"torn", "tear"}, {"thrown", "throw"}, {"undergone", "undergo"}, {"woken", "wake"},
    {"worn", "wear"}, {"woven", "weave"}, {"withdrawn", "withdraw"}, {"written", "write"}, {"gash", "gush"},
};
// Some keys stop at 20 characters, such as "short-shorter-shorte", and match only a text cut at
// the same place; the full spelling is a different text and finds no row.
static const DictStem kDictMoreMost[] = {
    {"doing", "do"}, {"using", "use"}, {"Taller", "tall"}, {"big-bigger", "big"}, {"small-smaller", "small"},
    {"tall-taller", "tall"}, {"old-older", "old"}, {"short-shorter", "short"}, {"long-longer", "long"},
    {"funny-funnier", "funny"}, {"smart-smarter", "smart"}, {"quiet-quieter", "quiet"}, {"new-newer", "new"},
    {"taller", "tall"}, {"shorter", "short"}, {"funnier", "funny"}, {"longer", "long"}, {"well-better", "well"},
    {"fast-faster", "fast"}, {"hard-harder", "hard"}, {"harder", "hard"}, {"newer", "new"},
    {"quieter", "quiet"}, {"smarter", "smart"}, {"busier", "busy"}, {"warmer", "warm"}, {"hotter", "hot"},
    {"greener", "green"}, {"biggest", "big"}, {"smallest", "small"}, {"older", "old"}, {"Stronger", "strong"},
    {"stronger", "strong"}, {"tighter", "tight"}, {"smaller", "small"}, {"tall-taller-tallest", "tall"},
    {"short-shorter-shorte", "short"}, {"new-newer-newest", "new"}, {"old-older-oldest", "old"},
    {"long-longer-longest", "long"}, {"pretty-prettier-pret", "pretty"}, {"ugly-uglier-ugliest", "ugly"},
    {"fast-faster-fastest", "fast"}, {"slow-slower-slowest", "slow"}, {"thick-thicker-thicke", "thick"},
    {"thin-thinner-thinnes", "thin"}, {"Biggest", "big"}, {"prettiest", "pretty"}, {"tallest", "tall"},
    {"longest", "long"}, {"newest", "new"}, {"oldest", "old"}, {"ugliest", "ugly"}, {"shortest", "short"},
    {"hard-harder-hardest", "hard"}, {"well-better-best", "well"}, {"fastest", "fast"}, {"hardest", "hard"},
    {"quietest", "quiet"}, {"smartest", "smart"}, {"coldest", "cold"}, {"hottest", "hot"},
    {"funniest", "funny"}, {"strongest", "strong"}, {"quickest", "quick"}, {"friendliest", "friendly"},
    {"thinnest", "thin"}, {"Fastest", "fast"}, {"thickest", "thick"}, {"his/her", "his"}, {"heaviest", "heavy"},
    {"prettier", "pretty"}, {"uglier", "ugly"}, {"cheaper", "cheap"}, {"stir-fried", "stir-fry"},
    {"Stir-fried", "stir-fry"},
};

static int DictStem_Find(const DictStem* table, int count, const char* word, char* out) {
    out[0] = 0;
    for (int i = 0; i < count; i++) {
        if (strcmp(word, table[i].key) == 0) {
            // No length is passed in, so out has to hold the longest base of the table; a longer
            // base added to a table needs every caller's buffer checked.
            strcpy(out, table[i].base);
            return 1;
        }
    }
    return 0;
}

// Works on a real array only; with a pointer sizeof would give the pointer's size and a wrong
// count.
#define DICT_ROWS(t) (int)(sizeof(t) / sizeof(t[0]))

int DictWordPlural_Stem(const char* word, char* out) { return DictStem_Find(kDictPlural, DICT_ROWS(kDictPlural), word, out); }
int DictWordPast_Stem(const char* word, char* out) { return DictStem_Find(kDictPast, DICT_ROWS(kDictPast), word, out); }
int DictWordPastPart_Stem(const char* word, char* out) {
    return DictStem_Find(kDictPastPart, DICT_ROWS(kDictPastPart), word, out);
}
int DictWordMoreMost_Stem(const char* word, char* out) {
    return DictStem_Find(kDictMoreMost, DICT_ROWS(kDictMoreMost), word, out);
}

int DictWordResString_Find(const char* word, char* out) {
    out[0] = 0;
    return 0;
}

int DictWordResStringAll_Take(const char* word, char* out) {
    out[0] = 0;
    return 0;
}

// "word" padded to 60, then text, padded to 100 characters.
static void DictSelf_Result(const char* word, const char* text, char* out) {
    // Both parts are padded and also cut, so the result is 60 + 40 = 100 bytes for every input.
    // The word covers the space of form and phonetic (30 + 30), and the text lands where a
    // dictionary record has its meaning.
    snprintf(out, DICT_LORE_RESULT_LEN + 1, "%-60.60s%-40.40s", word, text);
}

int DictWordGloss_Take(const char* word, char* out) {
    static const DictStem kGloss[] = {
        {"Banby", "斑比(?名)"}, {"Xiaoming", "小明"}, {"Ping", "平"},     {"Yang", "杨"},
        {"Yaoyao", "遥遥"},     {"Pooh", "维尼"},     {"Yifan", "伊凡"},  {"Piglet", "小猪"},
        {"krill", "n.磷虾"},    {"Kanga", "康卡"},    {"Andy", "安迪"},   {"Roo", "小豆"},
        {"whiteout", "n.涂改液"}, {"Tigger", "跳跳虎"}, {"Luisa", "露茜"}, {"Eeyore", "屹耳"},
        {"Binbin", "宾宾"},     {"brolly", "伞"},     {"stir-fry", "用旺火炒"}, {"Stir-fry", "用旺火炒"},
    };
    out[0] = 0;
    char t[DICT_WORK_SIZE];
    DictWord_Copy(t, word);
    TextHeadBlank_Cut(TextTailBlank_Cut(t));
    char gloss[DICT_WORK_SIZE];
    // The search respects letter case, which is why "stir-fry" and "Stir-fry" both have rows.
    if (!DictStem_Find(kGloss, DICT_ROWS(kGloss), t, gloss)) return 0;
    DictSelf_Result(t, gloss, out);
    return 1;
}

// ---- the lore lookup ----

typedef int (*DictReduceFunc)(const char* word, char* out);

// Looks the form up when it is not empty; 1 when found (result in out).
static int DictLore_Try(HANDLE lore, const char* form, char* out) {
    // An empty form is stopped here, since padding would turn it into a key of 30 blanks and
    // search for that.
    return form[0] != 0 && DictLoreWordFind_Take(lore, form, out);
}

// A reducer applied to the key, its form looked up; *applied tells whether
// the rule applied.
static int DictLoreReduce_Try(HANDLE lore, DictReduceFunc reduce, const char* key, char* out, int* applied) {
    // Reducers and stem tables share one signature, so either kind can be passed in. The reduced
    // form stays in this function; out receives only the dictionary result.
    char form[DICT_WORK_SIZE];
    *applied = reduce(key, form);
    return *applied && DictLore_Try(lore, form, out);
}

// A first reducer and, only when it applied, its followers.
static int DictLoreChain_Try(HANDLE lore, const DictReduceFunc* chain, int count, const char* key, char* out) {
    int applied = 0;
    if (DictLoreReduce_Try(lore, chain[0], key, out, &applied)) return 1;
    // Each follower starts again from key, not from the form made before it. "boxes" is tried as
    // "boxe", the "ves" rule does not apply, and the "es" rule then gives "box". If the first
    // reducer refuses the word, as it does "has", none of the followers run.
    for (int i = 1; applied && i < count; i++) {
        int followed = 0;
        if (DictLoreReduce_Try(lore, chain[i], key, out, &followed)) return 1;
    }
    return 0;
}

// The sequence of attempts on the open dictionary (possibly not open).
static int DictLore_Attempts(HANDLE lore, const char* word, char* out) {
    char key[DICT_WORK_SIZE], form[DICT_WORK_SIZE];
    int applied = 0;
    // The word as written comes before any reduction, so an entry of its own always beats a base
    // form.
    if (DictLore_Try(lore, word, out)) return 1;
    DictWord_Copy(key, word);
    if (DictWordMarkTidy_Cut(word, form)) {
        // From here on the tidied form replaces the word for every later attempt, even when its
        // own lookup fails: "[boxes]" goes on as "boxes" and can still be reduced.
        DictWord_Copy(key, form);
        if (DictLore_Try(lore, key, out)) return 1;
    }
    if (DictLoreReduce_Try(lore, DictWordResString_Find, key, out, &applied)) return 1;
    static const DictReduceFunc kS[] = {DictWordTailS_Cut, DictWordTailVes_Turn, DictWordTailEs_Cut};
    static const DictReduceFunc kD[] = {DictWordTailD_Cut, DictWordTailEd_Cut, DictWordTailEdTwin_Cut};
    static const DictReduceFunc kIng[] = {DictWordTailIng_Cut, DictWordTailIngE_Turn, DictWordTailIngTwin_Cut};
    // Regular endings are tried before the irregular tables, and the -s chain before the table of
    // plurals.
    if (DictLoreChain_Try(lore, kS, 3, key, out)) return 1;
    if (DictLoreReduce_Try(lore, DictWordPlural_Stem, key, out, &applied)) return 1;
    if (DictLoreChain_Try(lore, kD, 3, key, out)) return 1;
    if (DictLoreChain_Try(lore, kIng, 3, key, out)) return 1;
    if (DictLoreReduce_Try(lore, DictWordPast_Stem, key, out, &applied)) return 1;
    if (DictLoreReduce_Try(lore, DictWordPastPart_Stem, key, out, &applied)) return 1;
    // Here the reduced form may also be answered by the glossary: "stir-fried" gives "stir-fry",
    // which has a row there, so it is answered even when the dictionary cannot be opened.
    if (DictWordMoreMost_Stem(key, form) && (DictLore_Try(lore, form, out) || DictWordGloss_Take(form, out))) return 1;
    return DictWordGloss_Take(key, out);
}

int DictLoreWord_Take(const char* word, char* out) {
    out[0] = 0;
    char path[MAX_PATH];
    LinkCurr_Dir(path, "Source", DICT_LORE_NAME);
    // This test stands before the number test, so without the file even a number gets no result.
    if (path[0] == 0 || !BaseFile_Exist(path)) return 0;
    char w[DICT_WORK_SIZE];
    // The copy is cut to 255 characters, and the tests and attempts below work on this copy.
    DictWord_Copy(w, word);
    TextTailBlank_Cut(w);
    if (w[0] == 0) return 0;
    if (DictWordNumber_Test(w) || DictWordAllCaps_Test(w)) {
        // The word serves as its own meaning: "12" fills the first 60 characters and stands again
        // at the start of the last 40.
        DictSelf_Result(w, w, out);
        return 1;
    }
    // An unreadable dictionary leaves only the glossary to answer.
    HANDLE lore = INVALID_HANDLE_VALUE;
    // The handle is set back after a failed open, whatever the call left in it, because the
    // attempts and the close below both test for this value.
    if (!BaseFileOpen_READ(path, &lore)) lore = INVALID_HANDLE_VALUE;
    char result[DICT_WORK_SIZE] = "";
    int found = DictLore_Attempts(lore, w, result);
    if (lore != INVALID_HANDLE_VALUE) BaseFile_Close(lore);
    // out is filled only on success, so after a miss it is still the empty text set on entry.
    if (found) snprintf(out, DICT_LORE_RESULT_LEN + 1, "%s", result);
    return found;
}
