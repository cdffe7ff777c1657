// Head-word notation: the phrase test, the expansion into forms and the
// cutting of placeholder phrases.
#include "dictionary/book_dict.h"

#include <cstdio>
#include <cstring>

#include "core/base_sys.h"
#include "core/text.h"
#include "dictionary/dict_key.h"

// Working copies: far above any table field, so a longer text is cut, never
// overrun.
#define BOOK_WORK_SIZE 256

// The order here fixes the indexes of the counts: the expanders read c[0] to c[3] as the brackets,
// c[4] as "=", c[5] as "/" and c[6] as ",". A reordering must be carried into all of them.
static const char kBookMarks[] = "()<>=/,";
static const char* const kBookOmitWords[] = {"...", "sb.", "sth.", "one's", "sb.'s", "sb's"};

static void BookText_Copy(char* out, const char* in) { snprintf(out, BOOK_WORK_SIZE, "%s", in); }

static void BookText_Trim(char* text) { TextHeadBlank_Cut(TextTailBlank_Cut(text)); }

// result (31 bytes) = text cut to 30 characters; 1 when not empty.
static int BookResult_Put(char* result, const char* text) {
    DictText_Copy(result, text, BOOK_DICT_RESULT_SIZE - 1);
    return result[0] != 0;
}

static void BookText_CutAt(char* text, const char* mark) {
    char* at = strstr(text, mark);
    if (at != nullptr) *at = 0;
}

// Removes n characters at position at.
static void BookText_Remove(char* text, size_t at, size_t n) { memmove(text + at, text + at + n, strlen(text + at + n) + 1); }

// Deletes every occurrence of piece.
static void BookPiece_DeleteAll(char* text, const char* piece) {
    size_t n = strlen(piece);
    // strstr finds an empty piece at every position, so without this return the loop below would
    // never end.
    if (n == 0) return;
    // The search goes on at the place of the removal, not before it. A piece formed by the joining
    // of both sides stays: "ab" taken out of "aabb" leaves "ab".
    for (char* at = strstr(text, piece); at != nullptr; at = strstr(at, piece)) BookText_Remove(text, (size_t)(at - text), n);
}

// The blank before "([pl.]", "([pl]" and "<" goes, again and again.
static void BookBlankBefore_Cut(char* text) {
    static const char* const kAfter[] = {"([pl.]", "([pl]", "<"};
    // Each removal takes one blank and restarts the search, so a wider gap closes step by step:
    // "go  <went>" needs two removals to become "go<went>". The loop ends after a pass that
    // changes nothing.
    for (bool changed = true; changed;) {
        changed = false;
        for (const char* after : kAfter) {
            for (char* at = strstr(text, after); at != nullptr; at = strstr(at + 1, after)) {
                // The first test keeps at[-1] from reading before the start when the mark opens
                // the text.
                if (at > text && at[-1] == ' ') {
                    BookText_Remove(text, (size_t)(at - 1 - text), 1);
                    changed = true;
                    break;
                }
            }
        }
    }
}

static int BookChar_Count(const char* text, char c) {
    int n = 0;
    for (; *text; text++) n += *text == c;
    return n;
}

int BookDictWordBrace_Cut(char* text) {
    // The length is measured with the note still attached, so a short word with a long "{" note
    // can be emptied as well.
    if (strlen(text) > BOOK_DICT_WORD_MOST) {
        text[0] = 0;
        return 0;
    }
    BookText_CutAt(text, "{");
    BookText_Trim(text);
    return 1;
}

int BookDictWordIsTeam_Test(const char* text) {
    char t[BOOK_WORK_SIZE];
    BookText_Copy(t, text);
    // Inflections and equal forms are cut off first, because blanks inside them must not turn a
    // single word into a phrase: "colour = color" is judged by "colour" alone.
    if (strstr(t, "([pl.]") != nullptr) BookText_CutAt(t, "([pl.]");
    else BookText_CutAt(t, "([pl]");
    BookText_CutAt(t, "<");
    BookText_CutAt(t, "=");
    if (!BookDictWordBrace_Cut(t)) return 0;
    BookText_Trim(t);
    // These hold a blank and yet count as words, so BookDictWordVary_Take sends them to the word
    // expander.
    if (strcmp(t, "according to") == 0 || strcmp(t, "according (to)") == 0 || strcmp(t, "per cent") == 0) return 0;
    return strchr(t, ' ') != nullptr || strstr(t, "...") != nullptr;
}

int BookDictWordHasMark_Test(const char* text) { return strpbrk(text, kBookMarks) != nullptr; }

int BookDictWordMark_Count(const char* text, int counts[7]) {
    for (int i = 0; i < 7; i++) counts[i] = BookChar_Count(text, kBookMarks[i]);
    return 1;
}

int BookDictWordVary_Take(int selector, const char* headWord, char* result) {
    result[0] = 0;
    if (selector < 0 || selector > 3) return 0;
    char t[BOOK_WORK_SIZE];
    BookText_Copy(t, headWord);
    if (strlen(headWord) >= BOOK_WORK_SIZE || !BookDictWordBrace_Cut(t)) return 1;
    // Without notation there is one form, the text itself, under selector 0; the other selectors
    // leave the result empty.
    if (!BookDictWordHasMark_Test(t)) {
        if (selector == 0) BookResult_Put(result, t);
        return 1;
    }
    int c[7];
    BookDictWordMark_Count(t, c);
    // Only a lone "=" is handled here. Combined with another mark it falls through to the
    // expanders below, and both refuse any "=", which leaves the result empty.
    if (c[4] == 1 && c[0] + c[1] + c[2] + c[3] + c[5] + c[6] == 0) {
        BookDictWordEqual_Take(selector, t, result);
        return 1;
    }
    BookBlankBefore_Cut(t);
    if (BookDictWordIsTeam_Test(t)) BookDictTeamVary_Take(selector, t, result);
    else BookDictWordForm_Take(selector, t, result);
    return 1;
}

int BookDictWordEqual_Take(int selector, const char* headWord, char* result) {
    result[0] = 0;
    char t[BOOK_WORK_SIZE];
    BookText_Copy(t, headWord);
    char* equal = strchr(t, '=');
    if (equal == nullptr || selector < 0 || selector > 1) return 0;
    *equal = 0;
    // "colour=color" gives "colour" for selector 0 and "color" for 1. A side that is blank after
    // trimming returns 0.
    char* side = selector == 0 ? t : equal + 1;
    BookText_Trim(side);
    return BookResult_Put(result, side);
}

// ---- the phrase expander ----

int BookDictTeamSlash_Seek(const char* headWord, int slash, int alternative, int* start, int* length) {
    *start = -1;
    *length = -1;
    const char* at = strchr(headWord, '/');
    // Slash 2 is sought, and its word ends, in the text after the first.
    int floor = at != nullptr && slash == 2 ? (int)(at - headWord) + 1 : 0;
    if (at != nullptr && slash == 2) at = strchr(at + 1, '/');
    if (at == nullptr || (slash != 1 && slash != 2)) return 0;
    int s = (int)(at - headWord);
    // Alternative 0 takes the slash together with the word after it: in "give/take it" the piece
    // is "/take", start 4 and length 5, which leaves "give it". A slash with no word behind it
    // gives 0.
    if (alternative == 0) {
        int end = s + 1;
        while (headWord[end] != 0 && headWord[end] != ' ' && headWord[end] != '/') end++;
        if (end == s + 1) return 0;
        *start = s;
        *length = end - s;
        return 1;
    }
    if (alternative != 1) return 0;
    // Alternative 1 walks back to the start of the word before the slash and takes the slash too:
    // "give/" goes and "take it" stays. For slash 2 the walk stops behind the first slash, so in
    // "a/b/c" the piece is "b/".
    int from = s;
    while (from > floor && headWord[from - 1] != ' ') from--;
    if (from == s) return 0;
    *start = from;
    *length = s - from + 1;
    return 1;
}

int BookDictTeamParen_Seek(const char* headWord, int group, int* start, int* length) {
    *start = -1;
    *length = -1;
    if (group != 1 && group != 2) return 0;
    const char* from = headWord;
    // Group 2 is searched only behind the first ")", so it cannot be the group that number 1
    // finds.
    if (group == 2) {
        const char* first = strchr(headWord, ')');
        if (first == nullptr) return 0;
        from = first + 1;
    }
    const char* close = strchr(from, ')');
    if (close == nullptr) return 0;
    // The last "(" before the closing bracket is taken, which pairs the two nearest brackets. The
    // length includes both of them.
    const char* open = nullptr;
    for (const char* p = from; p < close; p++)
        if (*p == '(') open = p;
    if (open == nullptr) return 0;
    *start = (int)(open - headWord);
    *length = (int)(close - open + 1);
    return 1;
}

// One piece to remove: a group (kind 'g', number 1 or 2) or a slash (kind
// 's', number 1 or 2, alternative 0 or 1).
struct BookTeamPiece {
    char kind;
    int number;
    // Read for slashes only; a group is removed whole.
    int alternative;
};

// The pieces removed for selector by the counts of "(" (P) and "/" (S);
// 0 when the selector gives an empty result.
static int BookTeamPieces_Take(int p, int s, int selector, BookTeamPiece pieces[2], int* count) {
    static const BookTeamPiece kG1 = {'g', 1, 0}, kG2 = {'g', 2, 0};
    static const BookTeamPiece kS1a0 = {'s', 1, 0}, kS1a1 = {'s', 1, 1}, kS2a0 = {'s', 2, 0}, kS2a1 = {'s', 2, 1};
    *count = 0;
    auto put = [&](BookTeamPiece a) { pieces[(*count)++] = a; };
    // Selector 0 keeps the words of the group and 1 drops them: "look (out) for" gives "look out
    // for" and "look for".
    if (p == 1 && s == 0) {
        if (selector == 1) put(kG1);
        return selector <= 1;
    }
    // Selector 0 keeps both groups, 1 drops the second, 2 the first and 3 both.
    if (p == 2 && s == 0) {
        if (selector == 1) put(kG2);
        if (selector == 2) put(kG1);
        if (selector == 3) put(kG1), put(kG2);
        return 1;
    }
    if (p == 0 && s == 1) {
        if (selector <= 1) put(selector == 0 ? kS1a0 : kS1a1);
        return selector <= 1;
    }
    // Selectors 0 and 1 keep the group, 2 and 3 drop it; within each pair the even one keeps the
    // word before the slash and the odd one the word after it.
    if (p == 1 && s == 1) {
        if (selector >= 2) put(kG1);
        put(selector % 2 == 0 ? kS1a0 : kS1a1);
        return 1;
    }
    // Two slashes remain here, since BookDictTeamVary_Take admits one or two marks in total.
    // Selectors 0 to 3 run through the pairs: "a/b c/d" gives "a c", "a d", "b c" and "b d".
    put(selector < 2 ? kS1a0 : kS1a1);
    put(selector % 2 == 0 ? kS2a0 : kS2a1);
    return 1;
}

// Removes the pieces found in text; 0 when one is not found.
static int BookTeamPieces_Remove(char* text, const BookTeamPiece* pieces, int count) {
    // Both pieces are located and copied before anything is deleted, because the first deletion
    // shifts the text and would make the other position stale.
    int start[2] = {0, 0}, length[2] = {0, 0};
    char piece[2][BOOK_WORK_SIZE];
    for (int i = 0; i < count; i++) {
        int ok = pieces[i].kind == 'g'
                     ? BookDictTeamParen_Seek(text, pieces[i].number, &start[i], &length[i])
                     : BookDictTeamSlash_Seek(text, pieces[i].number, pieces[i].alternative, &start[i], &length[i]);
        if (!ok || length[i] <= 0) return 0;
        snprintf(piece[i], sizeof piece[i], "%.*s", length[i], text + start[i]);
    }
    if (count == 1) {
        BookPiece_DeleteAll(text, piece[0]);
        return 1;
    }
    // When one piece lies inside the other, only the outer one is deleted. In "(a/b) c" with
    // selector 2 the group "(a/b)" already covers the slash piece "/b)".
    auto contains = [&](int a, int b) { return start[a] <= start[b] && start[b] + length[b] <= start[a] + length[a]; };
    if (contains(0, 1)) {
        BookPiece_DeleteAll(text, piece[0]);
    } else if (contains(1, 0)) {
        BookPiece_DeleteAll(text, piece[1]);
    } else {
        int later = start[1] > start[0] ? 1 : 0;
        BookPiece_DeleteAll(text, piece[later]);
        BookPiece_DeleteAll(text, piece[1 - later]);
    }
    return 1;
}

// Parentheses dropped, blank runs folded, " ..." to "...", leading blanks
// removed; trailing blanks stay.
static void BookTeam_Tidy(char* text) {
    // The brackets are deleted singly, not in pairs, because a slash piece may have taken one of
    // them: "(a/b) c" without "/b)" is "(a c", which ends as "a c".
    BookPiece_DeleteAll(text, "(");
    BookPiece_DeleteAll(text, ")");
    char* to = text;
    // Of each run of blanks the last one is kept. The write position never passes the read
    // position, so the text can be folded in place.
    for (const char* from = text; *from; from++)
        if (!(from[0] == ' ' && from[1] == ' ')) *to++ = *from;
    *to = 0;
    for (char* at = strstr(text, " ..."); at != nullptr; at = strstr(text, " ...")) BookText_Remove(text, (size_t)(at - text), 1);
    TextHeadBlank_Cut(text);
}

int BookDictTeamVary_Take(int selector, const char* headWord, char* result) {
    result[0] = 0;
    char t[BOOK_WORK_SIZE];
    BookText_Copy(t, headWord);
    if (selector < 0 || selector > 3 || !BookDictWordIsTeam_Test(t)) return 0;
    int c[7];
    BookDictWordMark_Count(t, c);
    int p = c[0], s = c[5];
    // Accepts balanced parentheses and slashes only, one or two groups and slashes together. A
    // phrase with more of them, or with any other mark, has no form here.
    if (c[0] != c[1] || c[2] + c[3] + c[4] + c[6] != 0 || p + s < 1 || p + s > 2) return 0;
    BookTeamPiece pieces[2];
    int count = 0;
    if (!BookTeamPieces_Take(p, s, selector, pieces, &count) || !BookTeamPieces_Remove(t, pieces, count)) return 0;
    BookTeam_Tidy(t);
    return BookResult_Put(result, t);
}

// ---- the word expander ----

// The bracket rewrite into out (BOOK_WORK_SIZE bytes); out is the head-word
// when it does not apply (0).
static int BookWordSlash_Fold(const char* headWord, char* out) {
    // Set before any test, so that each early return leaves the head-word in out.
    // BookDictWordForm_Take relies on this and ignores the return value.
    BookText_Copy(out, headWord);
    char t[BOOK_WORK_SIZE];
    BookText_Copy(t, headWord);
    BookBlankBefore_Cut(t);
    if (BookDictWordIsTeam_Test(t)) return 0;
    char* paren = strchr(t, '(');
    char* angle = strchr(t, '<');
    // Exactly one opening bracket is allowed. This also proves the text not empty, which the read
    // of t[n - 1] below needs.
    if (BookChar_Count(t, '(') + BookChar_Count(t, '<') != 1) return 0;
    size_t n = strlen(t);
    char last = t[n - 1];
    if ((paren != nullptr && last != ')') || (angle != nullptr && last != '>')) return 0;
    char* marker = strstr(t, "[pl.]");
    const char* markerText = "[pl.]";
    if (marker == nullptr) {
        marker = strstr(t, "[pl]");
        markerText = "[pl]";
    }
    if (marker != nullptr) {
        char* close = strchr(t, ')');
        // The marker must stand inside the parentheses with text behind it. "[pl.]" fills five
        // places, so a distance above 6 means at least two characters before the ")".
        if (paren == nullptr || marker < paren || close == nullptr || close - marker <= 6) return 0;
    }
    const char* open = paren != nullptr ? paren : angle;
    // Every separator must lie within the bracket. "a/b(c)" is refused, because its slash does not
    // belong to an inflection list.
    for (const char* q = t; *q; q++)
        if ((*q == '/' || *q == ',') && !(q > open && q < t + n - 1)) return 0;
    // "go <went,gone>", its blank already cut, becomes "go/went/gone" plus a blank that the trim
    // removes. A plain "a(b)" is not rewritten and keeps its brackets for the optional-part branch
    // of BookDictWordForm_Take.
    if ((marker != nullptr && paren != nullptr) || angle != nullptr) {
        for (char* q = t; *q; q++) {
            if (*q == '(' || *q == '<' || *q == ',') *q = '/';
            else if (*q == ')' || *q == '>') *q = ' ';
        }
        if (marker != nullptr) BookPiece_DeleteAll(t, markerText);
    }
    BookText_Trim(t);
    BookText_Copy(out, t);
    return 1;
}

int BookDictWordSlash_Fold(const char* headWord, char* result) {
    char out[BOOK_WORK_SIZE];
    int ok = BookWordSlash_Fold(headWord, out);
    BookResult_Put(result, out);
    return ok;
}

// text[from, to) trimmed into result; 1 when not empty.
static int BookPart_Put(const char* text, int from, int to, char* result) {
    char part[BOOK_WORK_SIZE];
    // to must not be less than from: printf takes a negative precision as none and would copy the
    // whole rest. Equal positions, as between two adjoining slashes, give an empty part and 0.
    snprintf(part, sizeof part, "%.*s", to - from, text + from);
    BookText_Trim(part);
    return BookResult_Put(result, part);
}

int BookDictWordForm_Take(int selector, const char* headWord, char* result) {
    result[0] = 0;
    char t[BOOK_WORK_SIZE];
    BookWordSlash_Fold(headWord, t);
    if (selector < 0 || selector > 3 || BookDictWordIsTeam_Test(t)) return 0;
    int c[7];
    BookDictWordMark_Count(t, c);
    // Brackets must balance, with at most two round pairs or one angle pair, never both kinds, and
    // at most three separators. These limits match the sizes of the two position lists below.
    if (c[0] != c[1] || c[2] != c[3] || c[4] != 0 || c[5] + c[6] > 3 || c[0] > 2 || c[2] > 1 ||
        (c[0] > 0 && c[2] > 0))
        return 0;
    int brackets[4], separators[3], nb = 0, ns = 0;
    for (int i = 0; t[i] != 0 && nb < 4 && ns < 3; i++) {
        if (strchr("()<>", t[i]) != nullptr) brackets[nb++] = i;
        else if (t[i] == '/' || t[i] == ',') separators[ns++] = i;
    }
    int n = (int)strlen(t);
    // The selector picks one item of the list. In "go/went/gone" the separators stand at 2 and 7,
    // so selector 1 takes positions 3 to 6, "went", and selector 3 finds nothing.
    if (ns > 0 && c[0] == 0) {
        if (selector == 0) return BookPart_Put(t, 0, separators[0], result);
        if (selector == 1) return BookPart_Put(t, separators[0] + 1, ns > 1 ? separators[1] : n, result);
        if (selector == 2 && ns > 1) return BookPart_Put(t, separators[1] + 1, ns > 2 ? separators[2] : n, result);
        if (selector == 3 && ns > 2) return BookPart_Put(t, separators[2] + 1, n, result);
        return 0;
    }
    // Selector 0 keeps the optional part and 1 leaves it out. In "colo(u)r" the brackets stand at
    // 4 and 6, giving "colour" and "color".
    if (c[0] > 0 && ns == 0 && nb >= 2 && selector <= 1) {
        char joined[BOOK_WORK_SIZE];
        int b0 = brackets[0], b1 = brackets[1];
        if (selector == 0)
            snprintf(joined, sizeof joined, "%.*s%.*s%s", b0, t, b1 - b0 - 1, t + b0 + 1, t + b1 + 1);
        else
            snprintf(joined, sizeof joined, "%.*s%s", b0, t, t + b1 + 1);
        return BookPart_Put(joined, 0, (int)strlen(joined), result);
    }
    return 0;
}

// ---- placeholders ----

int BookTeamIs_Omit(const char* word, int* flag) {
    *flag = 0;
    // The comparison is exact and case-sensitive: "Sb." or "sb" is no placeholder.
    for (const char* omit : kBookOmitWords)
        if (strcmp(word, omit) == 0) *flag = 1;
    return 1;
}

// Appends text padded or cut to one part's width.
static void BookTeamPart_Append(const char* text, int n) {
    char part[BOOK_TEAM_PART_LEN + 1];
    // The width pads and the precision cuts, both to 20, so part k, counted from 0, starts at
    // offset 20 * k in gShareText. Text is appended, so the caller must have emptied the buffer
    // first.
    snprintf(part, sizeof part, "%-*.*s", BOOK_TEAM_PART_LEN, n < BOOK_TEAM_PART_LEN ? n : BOOK_TEAM_PART_LEN, text);
    strcat(gShareText, part);
}

int BookTeamOmit_Split(const char* phrase, int* count) {
    gShareText[0] = 0;
    *count = 0;
    char t[BOOK_WORK_SIZE];
    BookText_Copy(t, phrase);
    TextTailBlank_Cut(t);
    size_t n = strlen(t);
    // One closing "?" or "!" is dropped so that it does not stick to the last part.
    if (n > 0 && (t[n - 1] == '?' || t[n - 1] == '!')) t[n - 1] = 0;
    // All but "..." need a blank in front, and "one's" and "sb's" one behind as well, so a phrase
    // whose only placeholder is an opening "sb." is not cut.
    if (strstr(t, "...") == nullptr && strstr(t, " sb.") == nullptr && strstr(t, " sth.") == nullptr &&
        strstr(t, " one's ") == nullptr && strstr(t, " sb's ") == nullptr)
        return 0;
    int parts = 0;
    const char* p = t;
    // The limit is tested before a step that may add two parts, and the rest adds one more.
    // gShareText can thus receive eight fields, 160 characters and the terminator, though the
    // count reported stays at six.
    while (parts < BOOK_TEAM_PARTS_MOST) {
        const char* at = p;
        while (*at != 0 && *at != ' ' && strncmp(at, "...", 3) != 0) at++;
        if (*at == 0) break;
        // An empty stretch counts as a part too: two blanks in a row, or a blank before "...",
        // give a field of 20 blanks. "make...of" gives the three parts "make", "..." and "of".
        BookTeamPart_Append(p, (int)(at - p));
        parts++;
        if (*at == ' ') {
            p = at + 1;
        } else {
            BookTeamPart_Append("...", 3);
            parts++;
            p = at + 3;
        }
    }
    // Takes the last word, which the loop leaves when it meets the end of the text, or the whole
    // remainder once the limit is reached, cut to one field. A phrase ending in "..." has nothing
    // left here.
    if (*p != 0) {
        BookTeamPart_Append(p, (int)strlen(p));
        parts++;
    }
    *count = parts < BOOK_TEAM_PARTS_MOST ? parts : BOOK_TEAM_PARTS_MOST;
    return 1;
}
