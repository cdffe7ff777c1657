// Meaning and phonetic text routines.
#include "core/meet_text.h"

#include <cstring>

#include "core/func.h"
#include "core/text.h"

// Checks, splits, counts and tidies short phonetic, phrase and meaning texts. The splitter and the
// word counter work on bounded local copies and leave the caller's text alone, while the
// punctuation routines edit in place: MeetChinPunct_Tidy runs a rule table through
// MeetText_Replace, then cuts blanks. Nothing is remembered between calls.
static const char kMeetKeyboardSet[] = "abdefghijklmnoprstuvwz: 1234567890=';()-,";

// In the order they are tried; exact and case-sensitive.
static const char* const kMeetPartSpeech[] = {
    "n.",   "a.",    "adj.",  "ad.",  "adv.", "v.",  "vt.",     "vi.",  "pron.",
    "prep.", "conj.", "num.", "aux.", "int.", "interj.", "art.", "abbr.",
};

int MeetCharIs_Valid(const char* text) {
    for (const char* at = text; *at != 0; at++)
        if (strchr(kMeetKeyboardSet, *at) == nullptr) return 0;
    return FuncFail_Flag(1, "MeetCharIs_Valid");
}

// Copies at most most bytes of text into out (most + 1 bytes), never ending
// on half a double-byte character.
static void MeetText_Copy(char* out, const char* text, size_t most) {
    size_t n = strnlen(text, most);
    memcpy(out, text, n);
    out[n] = 0;
    TextDoubleByte_Cut(out);
}

static int MeetPartSpeech_Known(const char* part) {
    for (const char* known : kMeetPartSpeech)
        if (strcmp(part, known) == 0) return 1;
    return 0;
}

// Only the text up to the first dot is tried as an abbreviation: "adj. big" gives "adj." and
// "big", while "e.g. x" fails on "e." and comes back whole in rest.
int MeetPartSpeech_Take(const char* meaning, char* part, char* rest) {
    part[0] = rest[0] = 0;
    char whole[MEET_MEANING_MOST + 1];
    MeetText_Copy(whole, meaning, MEET_MEANING_MOST);
    const char* dot = strchr(whole, '.');
    if (dot != nullptr) {
        char head[MEET_MEANING_MOST + 1];
        char tail[MEET_MEANING_MOST + 1];
        size_t headLength = (size_t)(dot - whole) + 1;
        memcpy(head, whole, headLength);
        head[headLength] = 0;
        strcpy(tail, dot + 1);
        TextHeadBlank_Cut(TextTailBlank_Cut(head));
        TextHeadBlank_Cut(TextTailBlank_Cut(tail));
        // Keeps the copy into part within its 41 bytes; a shorter head already ends earlier and is
        // unchanged.
        head[MEET_PART_MOST] = 0;
        const char* known = head[0] == '*' ? head + 1 : head;
        if (MeetPartSpeech_Known(known)) {
            strcpy(part, known);
            strcpy(rest, tail);
            return 1;
        }
    }
    strcpy(rest, whole);
    return 1;
}

// Trims blanks and drops a leading and a trailing "..." until neither is left.
static void MeetPhraseEnds_Trim(char* text) {
    // Cutting dots can expose blanks and the reverse, so passes repeat until one leaves the length
    // unchanged.
    for (;;) {
        size_t before = strlen(text);
        TextHeadBlank_Cut(TextTailBlank_Cut(text));
        if (strncmp(text, "...", 3) == 0) memmove(text, text + 3, strlen(text + 3) + 1);
        size_t n = strlen(text);
        if (n >= 3 && strcmp(text + n - 3, "...") == 0) text[n - 3] = 0;
        if (strlen(text) == before) return;
    }
}

// Each step drops the text through the nearer of the first blank and the first "...", then trims
// again so that placeholders and repeated blanks add nothing. "take ... for granted" shrinks to
// "for granted", then "granted", and counts 3.
int MeetPhraseWord_Count(const char* phrase, int* count) {
    char work[MEET_PHRASE_MOST + 1];
    MeetText_Copy(work, phrase, MEET_PHRASE_MOST);
    *count = 1;
    for (;;) {
        MeetPhraseEnds_Trim(work);
        const char* blank = strchr(work, ' ');
        const char* dots = strstr(work, "...");
        if (blank == nullptr && dots == nullptr) break;
        const char* next;
        if (blank != nullptr && (dots == nullptr || blank < dots)) next = blank + 1;
        else next = dots + 3;
        memmove(work, next, strlen(next) + 1);
        (*count)++;
    }
    return 1;
}

static int MeetByte_Chinese(char c) { return (unsigned char)c >= 0xA1; }

char* MeetText_Replace(char* text, size_t size, const char* find, const char* replacement, int needBefore,
                       int needAfter) {
    size_t findLength = strlen(find), replacementLength = strlen(replacement);
    // Each search starts again at the beginning: a find that is empty or
    // reappears in its replacement would never end.
    if (findLength == 0 || strstr(replacement, find) != nullptr) return text;
    for (char* at = strstr(text, find); at != nullptr; at = strstr(text, find)) {
        // Stops rather than skips: the next search would start at the beginning and find this same
        // occurrence for ever.
        if (needBefore && (at == text || !MeetByte_Chinese(at[-1]))) break;
        if (needAfter && !MeetByte_Chinese(at[findLength])) break;
        if (strlen(text) - findLength + replacementLength + 1 > size) break;
        char* rest = at + findLength;
        // The tail, with its zero byte, moves first; a replacement longer than find would
        // otherwise overwrite its start.
        memmove(at + replacementLength, rest, strlen(rest) + 1);
        memcpy(at, replacement, replacementLength);
    }
    return text;
}

// The scan starts at the second byte, so an empty text must return before it. Of two blanks in a
// row neither has high bytes on both sides, and both stay.
char* MeetChinBlank_Cut(char* text) {
    if (text[0] == 0) return text;
    for (size_t i = 1; text[i] != 0; i++) {
        if (text[i] == ' ' && (unsigned char)text[i - 1] >= 0xA0 && (unsigned char)text[i + 1] >= 0xA0) {
            memmove(text + i, text + i + 1, strlen(text + i + 1) + 1);
            i = 0;  // from the start again, as a removal can bring two bytes together
        }
    }
    return text;
}

struct MeetPunctRule {
    const char* find;
    const char* replacement;
    int needBefore;
    int needAfter;
};

// Order matters, as each rule works on the result of those before it. "..." must precede "..",
// which would leave a stray dot, and "、" becomes "，" early enough for ".，" to match later: "n.、v."
// ends as "n.&v.".
static const MeetPunctRule kMeetPunctRules[] = {
    {"...", "…", 0, 0}, {"..", "…", 0, 0},   {"（", "(", 0, 0},   {"）", ")", 0, 0},  {". ", ".", 0, 0},
    {"．", ".", 0, 0},  {"、", "，", 0, 0},  {", ", "，", 1, 0},  {"; ", "；", 1, 0}, {",", "，", 1, 1},
    {";", "；", 1, 1},  {";(", "；(", 1, 1}, {");", ")；", 1, 1}, {" (", "(", 0, 0},  {") ", ")", 0, 0},
    {"./", ".&", 0, 0}, {".,", ".&", 0, 0},  {".，", ".&", 0, 0}, {"；a", " a", 0, 0}, {"；n", " n", 0, 0},
    {"；v", " v", 0, 0}, {"；p", " p", 0, 0}, {"& ", "&", 0, 0},
};

char* MeetChinPunct_Tidy(char* text, size_t size) {
    for (const MeetPunctRule& rule : kMeetPunctRules)
        MeetText_Replace(text, size, rule.find, rule.replacement, rule.needBefore, rule.needAfter);
    // Blanks go last because a replacement can put a Chinese mark beside one, as when "... "
    // becomes "… ".
    return MeetChinBlank_Cut(text);
}
