// Word pronunciation from the word-audio sets.
//
// Index of this file:
// [SECTION] Names and limits
// [SECTION] Tables
// [SECTION] Text helpers
// [SECTION] Variant makers
// [SECTION] Index lookups
// [SECTION] The variant chain and playing
// [SECTION] The sets
// [SECTION] Developer recordings and their joins
#include "library/talk_word.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/field_scram.h"
#include "core/file/file_text.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "core/text_tidy.h"
#include "core/word_split.h"
#include "library/gnaw_work.h"
#include "library/hooks_book.h"
#include "library/hooks_lib.h"
#include "library/play_clip.h"
#include "library/play_voice.h"
#include "library/wave_file.h"

// ---------------------------------------------------------------------------
// [SECTION] Names and limits

#define TALK_PATH_KEY "[词音路径]"
#define TALK_COPY_MOST 52      // characters of the text the per-letter lookup keeps
#define TALK_EXACT_VORN 5      // records compared exactly around a per-letter hit
#define TALK_EXACT_BASS 3      // ... around a hit of the listed short words
#define TALK_HIGH_DIR "\\Vorn\\"
#define TALK_JOIN_PAUSE_MS 500 // silence between the joined recordings

// ---------------------------------------------------------------------------
// [SECTION] Tables

struct TalkPair {
    const char* from;
    const char* to;
};

static const TalkPair kTalkAliases[] = {
    {"Mon.", "Monday"},     {"Tue.", "Tuesday"},   {"Wed.", "Wednesday"}, {"Thu.", "Thursday"},
    {"Fri.", "Friday"},     {"Sat.", "Saturday"},  {"Sun.", "Sunday"},    {"Jan.", "January"},
    {"Feb.", "February"},   {"Mar.", "March"},     {"Apr.", "April"},     {"Jun.", "June"},
    {"Jul.", "July"},       {"Aug.", "August"},    {"Sep.", "September"}, {"Oct.", "October"},
    {"Nov.", "November"},   {"Dec.", "December"},  {"doc.", "doctor"},    {"Gen.", "general"},
    {"change...into...", "change...into"},         {"cigaret", "cigarette"},
    {"day in, day out", "day in day out"},         {"goodby", "goodbye"},
    {"good bye", "goodbye"},                       {"hospitalise", "hospitalize"},
    {"maximise", "maximize"},                      {"postbox", "post box"},
    {"publicise", "publicize"},                    {"symbolise", "symbolize"},
    {"standardise", "standardize"},                {"tyer", "tyre"},
};

static const TalkPair kTalkNumbers[] = {
    {"1", "one"},          {"2", "two"},          {"3", "three"},           {"4", "four"},
    {"5", "five"},         {"6", "six"},          {"7", "seven"},           {"8", "eight"},
    {"9", "nine"},         {"10", "ten"},         {"11", "eleven"},         {"12", "twelve"},
    {"13", "thirteen"},    {"14", "fourteen"},    {"15", "fifteen"},        {"16", "sixteen"},
    {"17", "seventeen"},   {"18", "eighteen"},    {"19", "nineteen"},       {"20", "twenty"},
    {"21", "twenty-one"},  {"22", "twenty-two"},  {"23", "twenty-three"},   {"30", "thirty"},
    {"40", "forty"},       {"50", "fifty"},       {"60", "sixty"},          {"70", "seventy"},
    {"80", "eighty"},      {"90", "ninety"},      {"100", "one hundred"},   {"101", "one hundred (and) one"},
    {"102", "one hundred (and) two"},             {"300", "three hundred"}, {"1000", "one thousand"},
    {"3000", "three thousand"},                   {"10000", "ten thousand"},
    {"1000000", "million"},                       {"1000000000", "billion"},
};

// The short words whose entries of the single-file set differ only in case.
static const char* const kTalkCaseWords[] = {"AD", "ad", "AM", "am", "IT", "it", "ME", "me", "MIT", "mit", "US", "us"};

// ---------------------------------------------------------------------------
// [SECTION] Text helpers

// At most size - 1 bytes of text into out.
static char* TalkText_Cut(char* out, const char* text, size_t size) {
    size_t n = strnlen(text, size - 1);
    memcpy(out, text, n);
    out[n] = 0;
    return out;
}

// text copied into out (TALK_TEXT_SIZE bytes), cut when longer.
static char* TalkText_Copy(char* out, const char* text) { return TalkText_Cut(out, text, TALK_TEXT_SIZE); }

// 1 when a and b differ once their trailing blanks are cut.
static int TalkText_Differ(const char* a, const char* b) {
    size_t na = strlen(a), nb = strlen(b);
    while (na > 0 && a[na - 1] == ' ') na--;
    while (nb > 0 && b[nb - 1] == ' ') nb--;
    return na != nb || memcmp(a, b, na) != 0;
}

static int TalkLetter_Is(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

static int TalkLetter_Lower(int c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// Runs of blanks folded to one blank, in place.
static char* TalkBlanks_Fold(char* text) {
    char* to = text;
    for (const char* from = text; *from; from++)
        if (!(from[0] == ' ' && from[1] == ' ')) *to++ = *from;
    *to = 0;
    return text;
}

// 1 when text ends with tail.
static int TalkText_Ends(const char* text, const char* tail) {
    size_t n = strlen(text), m = strlen(tail);
    return n >= m && strcmp(text + n - m, tail) == 0;
}

// 1 when the two texts are equal ignoring the case of ASCII letters.
static int TalkText_SameCase(const char* a, const char* b) {
    for (; *a && *b; a++, b++)
        if (TalkLetter_Lower((unsigned char)*a) != TalkLetter_Lower((unsigned char)*b)) return 0;
    return *a == *b;
}

int TalkWordNumber_Turn(const char* text, char* out) {
    TextTailBlank_Cut(TextHeadBlank_Cut(TalkText_Copy(out, text)));
    for (const TalkPair& number : kTalkNumbers)
        if (strcmp(out, number.from) == 0) {
            TalkText_Copy(out, number.to);
            return 1;
        }
    return 0;
}

// ---------------------------------------------------------------------------
// [SECTION] Variant makers

int TalkWordHyphenBlank_Vary(const char* word, char* out) {
    TalkText_Copy(out, word);
    for (char* p = out; *p; p++)
        if (*p == '-') *p = ' ';
    TalkBlanks_Fold(TextTailBlank_Cut(out));
    return TalkText_Differ(word, out);
}

int TalkWordDotsBlank_Vary(const char* word, char* out) {
    char* to = out;
    for (const char* from = word; *from && to - out < TALK_TEXT_SIZE - 1;) {
        if (strncmp(from, "...", 3) == 0) {
            while (to > out && to[-1] == ' ') to--;
            *to++ = ' ';
            from += 3;
        } else {
            *to++ = *from++;
        }
    }
    *to = 0;
    TextTailBlank_Cut(out);
    size_t n = strlen(out);
    if (n > 0 && (out[n - 1] == '?' || out[n - 1] == '!')) out[n - 1] = 0;
    return TalkText_Differ(word, out);
}

int TalkWordEndMark_Vary(const char* word, char* out) {
    TextTailBlank_Cut(TalkText_Copy(out, word));
    size_t n = strlen(out);
    if (strchr(out, ' ') == nullptr || n == 0 || TalkLetter_Is((unsigned char)out[n - 1])) return 0;
    char last = out[n - 1];
    if (last == '.' && (n < 4 || TalkText_Ends(out, "...") || TalkText_Ends(out, "sb.") ||
                        TalkText_Ends(out, "sth.") || TalkText_Ends(out, "D.C.")))
        return 0;
    if (last != '.' && last != '?' && last != '!') return 0;
    out[n - 1] = 0;
    return 1;
}

// Replaces every searched in text (TALK_TEXT_SIZE bytes) unless the result
// is longer than 30 characters without its trailing blanks; 1 when it did.
static int TalkShort_Write(char* text, const char* searched, const char* replacement) {
    char trial[TALK_TEXT_SIZE * 2];
    snprintf(trial, sizeof trial, "%s", text);
    TextAll_Replace(trial, searched, replacement);
    char trimmed[TALK_TEXT_SIZE * 2];
    strcpy(trimmed, trial);
    if (strlen(TextTailBlank_Cut(trimmed)) > TALK_WORD_LEN) return 0;
    TalkText_Copy(text, trial);
    return 1;
}

int TalkWordSomebody_Vary(const char* word, char* out) {
    TalkText_Copy(out, word);
    int hadSb = strstr(out, " sb. ") != nullptr;
    if (hadSb && !TalkShort_Write(out, " sb. ", " somebody ")) return TalkText_Differ(word, TextTailBlank_Cut(out));
    // Padded, a final " sth." matches too.
    if (strlen(out) < TALK_WORD_LEN + 1) TextBlankTo_Len(out, TALK_WORD_LEN + 1);
    int hadSth = strstr(out, " sth. ") != nullptr;
    if (hadSth) TalkShort_Write(out, " sth. ", " something ");
    TextTailBlank_Cut(out);
    if (!hadSb && !hadSth && !TalkText_SameCase(out, "somebody") && !TalkText_SameCase(out, "something")) {
        TalkShort_Write(out, "somebody", "sb.");
        TalkShort_Write(out, "something", "sth.");
    }
    return TalkText_Differ(word, out);
}

int TalkWordHyphenOut_Vary(const char* word, char* out) {
    TalkText_Copy(out, word);
    char* hyphen = strchr(out, '-');
    if (hyphen == nullptr) return 0;
    memmove(hyphen, hyphen + 1, strlen(hyphen + 1) + 1);
    return 1;
}

int TalkWordAlias_Vary(const char* word, char* out) {
    TextTailBlank_Cut(TextHeadBlank_Cut(TalkText_Copy(out, word)));
    for (const TalkPair& alias : kTalkAliases)
        if (strcmp(out, alias.from) == 0) {
            TalkText_Copy(out, alias.to);
            return 1;
        }
    TalkText_Copy(out, word);
    return 0;
}

// ---------------------------------------------------------------------------
// [SECTION] Index lookups

// The index word of record n decoded and padded to 30 (word: 31 bytes).
static int TalkIndexWord_Read(HANDLE file, DWORD first, DWORD length, DWORD n, char* word) {
    if (!BaseFileBYTE_Read(file, first + (n - 1) * length + 1, word, TALK_WORD_LEN)) return 0;
    word[TALK_WORD_LEN] = 0;
    FieldSubtractWord_Decode(word);
    return 1;
}

// Compares two 30-byte words, ignoring letter case when caseless.
static int TalkWord_Compare(const char* a, const char* b, int caseless) {
    for (int i = 0; i < TALK_WORD_LEN; i++) {
        int ca = (unsigned char)a[i], cb = (unsigned char)b[i];
        if (caseless) {
            ca = TalkLetter_Lower(ca);
            cb = TalkLetter_Lower(cb);
        }
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}

// An index of an open set: count records of length from first.
struct TalkIndex {
    HANDLE file;
    DWORD count;
    DWORD length;
    DWORD first;
};

// The record (from 1) whose word equals the padded text ignoring case, by
// halving; 0 when there is none.
static DWORD TalkIndex_Halve(const TalkIndex& index, const char* padded) {
    if (index.count == 0) return 0;
    DWORD lo = 1, hi = index.count;
    for (;;) {
        DWORD mid = (lo + hi) / 2;
        char word[TALK_WORD_LEN + 1];
        if (!TalkIndexWord_Read(index.file, index.first, index.length, mid, word)) return 0;
        int order = TalkWord_Compare(padded, word, 1);
        if (order == 0) return mid;
        if (lo == hi) return 0;
        if (mid > lo && mid < hi) {
            (order > 0 ? lo : hi) = mid;
        } else {
            lo = hi;
        }
    }
}

// The first record of span records from from (at least 1, at most the
// count) whose word equals padded exactly; 0 when none does.
static DWORD TalkIndex_Exact(const TalkIndex& index, const char* padded, long from, DWORD span) {
    if (from < 1) from = 1;
    for (DWORD n = (DWORD)from; n < (DWORD)from + span && n <= index.count; n++) {
        char word[TALK_WORD_LEN + 1];
        if (TalkIndexWord_Read(index.file, index.first, index.length, n, word) &&
            TalkWord_Compare(padded, word, 0) == 0)
            return n;
    }
    return 0;
}

// The span of record n.
static int TalkIndexSpan_Read(const TalkIndex& index, DWORD n, DWORD* start, DWORD* end) {
    char pair[WAVE_PAIR_LEN + 1];
    if (!BaseFileBYTE_Read(index.file, index.first + (n - 1) * index.length + TALK_SPAN_AT, pair, WAVE_PAIR_LEN))
        return 0;
    return WavShift_Int(pair, start, end);
}

// The index whose header is at headAt of an open set; records must hold a
// span.
static int TalkIndex_Open(HANDLE file, DWORD headAt, TalkIndex* index) {
    DWORD start = 0;
    index->file = file;
    return Data_Stru(file, headAt, &index->count, &index->length, &start) &&
           index->length >= TALK_SPAN_AT + WAVE_PAIR_LEN && (index->first = start, 1);
}

// The text without leading blanks, padded or cut to 30 (padded: 31 bytes);
// 0 when nothing is left.
static int TalkText_Pad(const char* word, char* padded) {
    char text[TALK_TEXT_SIZE];
    TextHeadBlank_Cut(TalkText_Copy(text, word));
    if (text[0] == 0) return 0;
    TextBlankTo_Len(TalkText_Cut(padded, text, TALK_WORD_LEN + 1), TALK_WORD_LEN);
    return 1;
}

int TalkWordVornSite_Take(const char* container, const char* word, DWORD* start, DWORD* end) {
    *start = *end = 0;
    char padded[TALK_WORD_LEN + 1];
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = TalkText_Pad(word, padded) && BaseFile_Exist(container) && BaseFileOpen_READ(container, &file);
    if (ok) {
        TalkIndex index;
        ok = TalkIndex_Open(file, TALK_VORN_HEAD_AT, &index);
        DWORD m = ok ? TalkIndex_Halve(index, padded) : 0;
        if (m != 0) {
            DWORD exact = TalkIndex_Exact(index, padded, (long)m - 2, TALK_EXACT_VORN);
            ok = TalkIndexSpan_Read(index, exact != 0 ? exact : m, start, end);
        }
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "TalkWordVornSite_Take");
}

int TalkBassTable_Site(HANDLE file, DWORD* headAt, DWORD* firstAt) {
    *headAt = *firstAt = 0;
    unsigned char site[5];
    if (BaseFileBYTE_Read(file, TALK_BASS_SITE_AT, site, 4)) {
        *headAt = (DWORD)site[0] | (DWORD)site[1] << 8;
        *firstAt = (DWORD)site[2] | (DWORD)site[3] << 8;
    }
    return 1;
}

// The index of an open "Word.wav", its records from the first-record
// offset at 100.
static int TalkBassIndex_Open(HANDLE file, TalkIndex* index) {
    DWORD headAt = 0, firstAt = 0;
    TalkBassTable_Site(file, &headAt, &firstAt);
    if (!TalkIndex_Open(file, headAt, index)) return 0;
    index->first = firstAt;
    return 1;
}

int TalkBassCase_Pick(HANDLE file, const char* word, DWORD* record) {
    char text[TALK_TEXT_SIZE], padded[TALK_WORD_LEN + 1];
    TextTailBlank_Cut(TextHeadBlank_Cut(TalkText_Copy(text, word)));
    int listed = 0;
    for (const char* w : kTalkCaseWords) listed = listed || strcmp(text, w) == 0;
    TalkIndex index;
    if (!listed || !TalkText_Pad(text, padded) || !TalkBassIndex_Open(file, &index)) return 0;
    DWORD exact = TalkIndex_Exact(index, padded, (long)*record - 1, TALK_EXACT_BASS);
    if (exact == 0) return 0;
    *record = exact;
    return 1;
}

int TalkWordLocate_Site(const char* wavePath, const char* word, DWORD* start, DWORD* end) {
    *start = *end = 0;
    char padded[TALK_WORD_LEN + 1];
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = TalkText_Pad(word, padded) && BaseFile_Exist(wavePath) && BaseFileOpen_READ(wavePath, &file);
    if (ok) {
        TalkIndex index;
        ok = TalkBassIndex_Open(file, &index);
        DWORD m = ok ? TalkIndex_Halve(index, padded) : 0;
        if (m != 0) {
            TalkBassCase_Pick(file, word, &m);
            ok = TalkIndexSpan_Read(index, m, start, end);
        }
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "TalkWordLocate_Site");
}

// ---------------------------------------------------------------------------
// [SECTION] The variant chain and playing

typedef int (*TalkLookFunc)(const char* path, const char* word, DWORD* start, DWORD* end);

// 1 when look found a span of the word.
static int TalkLook_Found(TalkLookFunc look, const char* path, const char* word, DWORD* start, DWORD* end) {
    look(path, word, start, end);
    if (*start > 0 && *end > *start) return 1;
    *start = *end = 0;
    return 0;
}

// Looks current up, then each variant in turn until one is found; the dot
// clean-up changes current itself.
static void TalkChain_Run(TalkLookFunc look, const char* path, char* current, DWORD* start, DWORD* end) {
    typedef int (*TalkVaryFunc)(const char* word, char* out);
    static const TalkVaryFunc kMakers[] = {TalkWordHyphenBlank_Vary, nullptr, TalkWordDotsBlank_Vary,
                                           TalkWordEndMark_Vary,     TalkWordSomebody_Vary,
                                           TalkWordHyphenOut_Vary,   TalkWordAlias_Vary};
    if (TalkLook_Found(look, path, current, start, end)) return;
    for (TalkVaryFunc maker : kMakers) {
        char variant[TALK_TEXT_SIZE];
        if (maker == nullptr) {
            TalkText_Copy(variant, current);
            TextDots_Tidy(current, TALK_TEXT_SIZE);
            if (strcmp(variant, current) != 0 && TalkLook_Found(look, path, current, start, end)) return;
        } else if (maker(current, variant) && TalkLook_Found(look, path, variant, start, end)) {
            return;
        }
    }
}

int TalkVornSiteBear_Take(const char* container, const char* word, DWORD* start, DWORD* end) {
    *start = *end = 0;
    if (!TalkLetter_Is((unsigned char)word[0])) return 0;
    char text[TALK_TEXT_SIZE];
    TalkText_Cut(text, word, TALK_COPY_MOST + 1);
    int ok = BaseFile_Exist(container) && TextMarkAscii_Turn(text)[0] != 0;
    if (ok) {
        if (strcmp(text, "It") == 0) strcpy(text, "it");
        TalkChain_Run(TalkWordVornSite_Take, container, text, start, end);
    }
    return FuncFail_Flag(ok, "TalkVornSiteBear_Take");
}

// Plays the span of container by the clip protocol: nothing to play is no
// failure, a span outside the file is.
static int TalkSpan_Play(const char* container, DWORD start, DWORD end) {
    if (start == 0 || end <= start) return 1;
    DWORD size = 0;
    return FileGet_Size(container, &size) && end < size && PlayClipSome_Start(container, start, end, PLAY_KIND_WORD);
}

int TalkWordVornPlay_Wave(const char* container, const char* word) {
    DWORD start = 0, end = 0;
    TalkVornSiteBear_Take(container, word, &start, &end);
    return FuncFail_Flag(TalkSpan_Play(container, start, end), "TalkWordVornPlay_Wave");
}

int TalkWordBassPlay_Wave(const char* wavePath, const char* word) {
    gPlayClipBusy = 0;
    DWORD start = 0, end = 0;
    int ok = BaseFile_Exist(wavePath);
    if (ok) {
        char text[TALK_TEXT_SIZE];
        TextBlankTo_Len(TextMarkAscii_Turn(TalkText_Copy(text, word)), TALK_WORD_LEN);
        TalkChain_Run(TalkWordLocate_Site, wavePath, text, &start, &end);
        ok = TalkSpan_Play(wavePath, start, end);
    }
    return FuncFail_Flag(ok, "TalkWordBassPlay_Wave");
}

// ---------------------------------------------------------------------------
// [SECTION] The sets

// folder\name into path (MAX_PATH bytes); empty when too long.
static char* TalkSet_Path(char* path, const char* folder, const char* name) {
    path[0] = 0;
    if (strlen(folder) + 1 + strlen(name) >= MAX_PATH) return path;
    strcat(strcat(strcpy(path, folder), "\\"), name);
    return path;
}

// The per-letter container of a letter.
static char* TalkVorn_Path(char* path, const char* folder, char letter) {
    char name[16];
    snprintf(name, sizeof name, "XATVorn%c.wav", TalkLetter_Lower((unsigned char)letter) - 32);
    return TalkSet_Path(path, folder, name);
}

int TalkWordWavePath_Take(char* folder) {
    char setting[TALK_TEXT_SIZE];
    HookLoonConfig_Read(TALK_PATH_KEY, setting);
    TextTailBlank_Cut(TextHeadBlank_Cut(setting));
    if (setting[0] == 0) {
        snprintf(folder, MAX_PATH, "%s\\Module", gBaseProgramDir);
        return 1;
    }
    // The user's folder, in one form whatever way it was typed: no doubled
    // or trailing separators (the platform layer maps the rest).
    FilePathSlash_Fold(setting);
    size_t n = strlen(setting);
    while (n > 1 && (setting[n - 1] == '\\' || setting[n - 1] == '/')) setting[--n] = 0;
    snprintf(folder, MAX_PATH, "%s", setting);
    return 1;
}

int TalkWordWaveKind_Take(const char* folder, int* kind) {
    *kind = 0;
    char path[MAX_PATH];
    int all = 1;
    for (char letter = 'A'; all && letter <= 'Z'; letter++) all = BaseFile_Exist(TalkVorn_Path(path, folder, letter));
    if (all) {
        *kind = TALK_SET_VORN;
    } else if (BaseFile_Exist(TalkSet_Path(path, folder, "Word.idx")) &&
               BaseFile_Exist(TalkSet_Path(path, folder, "Word.wav"))) {
        *kind = TALK_SET_BASS;
    }
    return *kind != 0;
}

int TalkWordPlay_Wave(const char* word) {
    char text[TALK_TEXT_SIZE], number[TALK_TEXT_SIZE], folder[MAX_PATH], path[MAX_PATH];
    TextTailBlank_Cut(TextHeadBlank_Cut(TalkText_Copy(text, word)));
    if (TalkWordNumber_Turn(text, number)) TalkText_Copy(text, number);
    int kind = 0;
    if (text[0] == 0 || !TalkWordWavePath_Take(folder) || !TalkWordWaveKind_Take(folder, &kind)) return 0;
    if (kind == TALK_SET_VORN) {
        TalkWordVornPlay_Wave(TalkVorn_Path(path, folder, text[0]), text);
    } else {
        TalkWordBassPlay_Wave(TalkSet_Path(path, folder, "Word.wav"), text);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] Developer recordings and their joins

// The developer container of a letter (MAX_PATH bytes).
static char* TalkHigh_Path(char* path, char letter) {
    char name[16];
    snprintf(name, sizeof name, "XATVorn%c.wav", TalkLetter_Lower((unsigned char)letter) - 32);
    return LinkCurr_Dir(path, TALK_HIGH_DIR, name);
}

int TalkWordHighHave_Test(const char* word, int* flag) {
    *flag = 0;
    char path[MAX_PATH], text[TALK_TEXT_SIZE], number[TALK_TEXT_SIZE];
    int ok = BaseFile_Exist(TalkHigh_Path(path, 'A'));
    if (ok) {
        TextTailBlank_Cut(TextHeadBlank_Cut(TalkText_Copy(text, word)));
        if (TalkWordNumber_Turn(text, number)) TalkText_Copy(text, number);
        for (int selector = 0; selector <= 3 && !*flag; selector++) {
            char form[TALK_TEXT_SIZE];
            DWORD start = 0, end = 0;
            HookBookDictWordVary_Take(selector, text, form);
            if (form[0] == 0) continue;
            TalkVornSiteBear_Take(TalkHigh_Path(path, form[0]), form, &start, &end);
            *flag = start > 0 && end > start;
        }
    }
    return FuncFail_Flag(ok, "TalkWordHighHave_Test");
}

// The state of a developer join.
struct TalkJoin {
    HANDLE listing;
    char wave[MAX_PATH];   // the joined recordings
    char piece[MAX_PATH];  // one recording
    char pause[MAX_PATH];  // the silence between two
    int words;
    int found;
};

// Appends the recording of container start..end to the joined file.
static int TalkJoin_Append(TalkJoin* join, const char* container, DWORD start, DWORD end) {
    if (join->found == 0) return WaveSomeCopyTo_File(container, join->wave, start, end);
    return WaveSomeCopyTo_File(container, join->piece, start, end) &&
           WaveCreateNoneLike_File(join->wave, join->pause, TALK_JOIN_PAUSE_MS) &&
           WaveJoin_File(join->wave, join->pause) && WaveJoin_File(join->wave, join->piece);
}

// One word of the list: looked up, joined when found, listed.
static int TalkJoin_Word(TalkJoin* join, const char* word) {
    char path[MAX_PATH], line[TALK_TEXT_SIZE + 16];
    DWORD start = 0, end = 0;
    if (TalkLetter_Is((unsigned char)word[0])) TalkVornSiteBear_Take(TalkHigh_Path(path, word[0]), word, &start, &end);
    int has = start > 0 && end > start && TalkJoin_Append(join, path, start, end);
    join->words++;
    join->found += has;
    snprintf(line, sizeof line, "%4d. %s%s", join->words, has ? "" : "* ", word);
    return GnawTextLine_Write(join->listing, line);
}

// Every word of one line: the line itself, or its words when split.
static int TalkJoin_Line(TalkJoin* join, const char* line, int split) {
    if (!split) return TalkJoin_Word(join, line);
    int count = 0, ok = 1;
    WordSplit_Count(line, &count);
    for (int n = 0; ok && n < count; n++) {
        int offset = 0, length = 0;
        char word[TALK_TEXT_SIZE];
        if (!WordSplitOne_Take(line, n, &offset, &length)) break;
        snprintf(word, sizeof word, "%.*s", length, line + offset);
        ok = TalkJoin_Word(join, word);
    }
    return ok;
}

// The counts line at the end of the listing.
static int TalkJoin_Counts(TalkJoin* join) {
    unsigned long permille = join->words > 0 ? (unsigned long)join->found * 1000 / (unsigned long)join->words : 0;
    char line[128];
    snprintf(line, sizeof line, "%d个有沃恩读音，占总数的%lu.%01lu％。", join->found, permille / 10, permille % 10);
    return GnawTextLine_Write(join->listing, "") && GnawTextLine_Write(join->listing, line);
}

// The developer join of the words of a list in "\Vorn\".
static int TalkVornJoin_Run(const char* listName, int split) {
    char listPath[MAX_PATH], listingPath[MAX_PATH], line[FILE_LINE_SIZE];
    TalkJoin join = {INVALID_HANDLE_VALUE, "", "", "", 0, 0};
    LinkCurr_Dir(listPath, TALK_HIGH_DIR, listName);
    LinkCurr_Dir(join.wave, TALK_HIGH_DIR, "VornJoin.wav");
    LinkCurr_Dir(join.piece, "\\Temp\\", "zzzPiece.wav");
    LinkCurr_Dir(join.pause, "\\Temp\\", "zzzPause.wav");
    LinkCurr_Dir(listingPath, "\\Temp\\", "zzzTemp.txt");
    HANDLE list = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(listPath) && BaseFile_Create(listingPath) && BaseFileOpen_READ(listPath, &list);
    if (!ok) return 0;
    ok = BaseFileOpen_READ_WRITE(listingPath, &join.listing);
    DWORD position = 0;
    while (ok && FileLineRead_Line(list, &position, line) && line[0] != 0) ok = TalkJoin_Line(&join, line, split);
    ok = ok && TalkJoin_Counts(&join);
    if (join.listing != INVALID_HANDLE_VALUE) BaseFile_Close(join.listing);
    BaseFile_Close(list);
    FileExist_Delete(join.piece);
    FileExist_Delete(join.pause);
    if (ok) {
        DogsDevText_Open(listingPath);
        TempPlayEnd_Music();
    }
    return ok;
}

int TempMineWordVorn_Wave() { return FuncFail_Flag(TalkVornJoin_Run("MineWord.txt", 0), "TempMineWordVorn_Wave"); }

int TempWordTextVorn_Wave() { return FuncFail_Flag(TalkVornJoin_Run("WordText.txt", 1), "TempWordTextVorn_Wave"); }

int Talk_ZZZZ() { return FuncFail_Flag(1, "Talk_ZZZZ"); }
