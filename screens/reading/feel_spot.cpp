// The page's words: "WordSpot.tmp", their marks, the word under the
// pointer, the word pop-up and the hand-over to the word-meaning window.
#include "screens/reading/feel_tyro.h"
#include "screens/reading/mean_window.h"
#include "screens/reading/feel_spot.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/ui/draw_rect.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "core/text.h"
#include "core/word_split.h"
#include "library/gnaw_file.h"
#include "library/gnaw_word.h"
#include "library/play_clip.h"
#include "library/play_voice.h"
#include "library/talk_word.h"
#include "library/wave_file.h"
#include "screens/reading/feel_hold.h"
#include "screens/reading/feel_mark.h"
#include "screens/reading/feel_page.h"
#include "screens/reading/feel_push.h"
#include "screens/reading/feel_shell.h"

// Splits the page's English lines into words and keeps one fixed-length record for each: its
// sentence, its place in it, its position on the window, and what the library knows of it. A page
// fill builds the records from the lines on show, matches them with the library's sorted Word
// records, adds the sentence marks and saves the table whole; drawing and pointer tests then read
// that table. A press notes the row in gListTwoDown, and the release on the same row loads the
// word into the gGnawWord globals, from which the pop-up or the word-meaning window is opened. The
// page's lines must therefore be ready before the fill, and the fill done before words can be
// clicked.
#define FEEL_SPOT_YC_LEN 20
#define FEEL_SPOT_DC_LEN 30
#define FEEL_SPOT_YB_LEN 30
#define FEEL_SPOT_CY_LEN 40
#define FEEL_TYRO_INK RGB(156, 0, 0)
#define FEEL_NONE_INK RGB(0, 48, 160)
#define FEEL_CORE_INK RGB(138, 0, 0)
#define FEEL_CURR_WORD_INK RGB(176, 176, 176)
#define FEEL_POP_EDGE (FEEL_PAGE_X + 596)
#define FEEL_POP_ABOVE 32  // the pop-up's top above its word's line
#define FEEL_POP_BELOW 26  // and below it, under the word's letters

FeelMeanWord gFeelMeanWord = {};
int gFeelPopShown = 0;
int gFeelPopPhone = 0;
int gFeelPopX = 0, gFeelPopY = 0, gFeelPopWidth = 0;
char gFeelWordBookName[16] = "";
char gFeelWordBookKind[16] = "";
// Where the phonetic and the meaning stand, from the pop-up's left.
static int gFeelPopPhoneDx = 0, gFeelPopChinDx = 0;

// The widths add up to 148 bytes; with the blank that leads each record that makes 149. The format
// in FeelSpotLine_Build writes the same layout by hand, so a change here must be made there and in
// the field offsets too.
static const DataCharField kFeelSpotFields[] = {
    {"JS", 4},  {"CS", 2},  {"DQ", 1},  {"YC", 20}, {"XXQ", 3}, {"XXZ", 3}, {"YY", 3}, {"DC", 30},
    {"YB", 30}, {"CY", 40}, {"YQ", 4},  {"YZ", 4},  {"SC", 1},  {"KC", 1},  {"HX", 1}, {"DY", 1},
};

int FeelSpotCreate_File() {
    return FuncFail_Report(FeelHold_Create(FEEL_SPOT_NAME, kFeelSpotFields, 16), "FeelSpotCreate_File");
}

// ---------------------------------------------------------------------------
// The table in memory: read and written whole

int FeelSpotAll_Load(std::vector<char>* records) {
    // Gives the caller its own copy of the records; changes made to it count only once
    // FeelSpotAll_Save has been called.
    return FeelHold_Load(FEEL_SPOT_NAME, FEEL_SPOT_RECORD_LEN, records);
}

int FeelSpotAll_Save(const std::vector<char>& records) {
    return FeelHold_Save(FEEL_SPOT_NAME, FEEL_SPOT_RECORD_LEN, records);
}

static int FeelSpotCount(const std::vector<char>& records) { return (int)(records.size() / FEEL_SPOT_RECORD_LEN); }

static const char* FeelSpotRecord(const std::vector<char>& records, int row) {
    // The row must lie below FeelSpotCount, and the pointer holds only until the vector grows.
    return records.data() + (size_t)row * FEEL_SPOT_RECORD_LEN;
}

static int FeelSpotNumber(const char* record, int at, int width) { return VeerTempField_Number(record, at, width); }

// ---------------------------------------------------------------------------
// Filling

// The spot records of one English line.
static void FeelSpotLine_Build(HDC dc, const FeelRankLine& line, int place, std::vector<char>* records) {
    WordSplitEntry words[WORD_SPLIT_MOST];
    int count = 0;
    WordSplit_Take(dc, line.text, words, &count, FEEL_WEST_FONT);
    for (int i = 0; i < count; i++) {
        char word[FEEL_SPOT_YC_LEN + 1];
        // A word longer than 20 bytes is kept by its first 20, the width of its field.
        int length = (int)words[i].length < FEEL_SPOT_YC_LEN ? (int)words[i].length : FEEL_SPOT_YC_LEN;
        snprintf(word, sizeof word, "%.*s", (int)words[i].length, line.text + words[i].offset);
        int from = FEEL_PAGE_X + (int)words[i].x + 38;
        // Measured on the cut word, so the clickable width of an overlong word ends with its 20th
        // byte.
        int to = from + DupeFontText_Width(dc, word, FEEL_WEST_FONT);
        word[length] = 0;
        char record[256];
        // Each number must fit its width, or the fields behind it would shift. The ending " K  "
        // starts the word as not new, without a meaning, not core and not clicked open; the
        // library fill and the marks change that later. The empty strings reserve blank room for
        // the library's fields.
        snprintf(record, sizeof record, " %4d%2d%c%-20s%3d%3d%3d%-30s%-30s%-40s%-8s K  ", line.sent, place + i,
                 line.curr ? 'Y' : ' ', word, from, to, line.y, "", "", "", "");
        // Takes the record's bytes without the closing zero, since records lie end to end in the
        // vector.
        records->insert(records->end(), record, record + FEEL_SPOT_RECORD_LEN);
    }
}

// Word records are read this many at a time: more than a page's words.
#define FEEL_SPOT_WORD_RUN 64

// The Word records the last fill went over, from gFeelSpotWordFirst on, by
// their sentences; the next page's first record is looked for there first.
static DWORD gFeelSpotWordFirst = 0;
static std::vector<long> gFeelSpotWordSents;

// The sentence of Word record n.
static int FeelSpotWord_Sent(GnawRun* words, DWORD n, long* sentence) {
    // A record that cannot be read gives sentence 0 and result 0, so callers must look at the
    // result before trusting the number.
    const char* record = GnawRun_Record(words, n);
    *sentence = record != nullptr ? GnawField_Number(record + GNAW_WORD_JS_AT, 4) : 0;
    return record != nullptr;
}

// Where the last fill met the first record of a sentence not below first.
static DWORD FeelSpotWord_Guess(int first) {
    // If the last fill began at record 40 and met sentences 5, 5, 6, 7, then looking for 6 gives
    // 40 + 2 = 42. When all remembered sentences are lower, the guess is the record just after
    // them, here 44.
    size_t i = 0;
    while (i < gFeelSpotWordSents.size() && gFeelSpotWordSents[i] < first) i++;
    return gFeelSpotWordFirst + (DWORD)i;
}

int FeelSpotGnawFirst_Find(GnawRun* words, int first, int last, int* out) {
    *out = 0;
    DWORD count = 0, length = 0;
    // A record length other than the expected one is refused, because the fields are read at fixed
    // offsets.
    int ok = GnawStruData_Take(words->file, "Word", &count, &length) && length == GNAW_WORD_RECORD_LEN;
    // The first record whose sentence is not below first lies in [lo, hi]
    // (the records are sorted by sentence): the guess when the records on
    // both sides of it agree, else found by halving.
    DWORD lo = 1, hi = count + 1, guess = FeelSpotWord_Guess(first);
    long sentence = 0;
    // Record guess - 1 is read here, so the guess must be above 1. Before the first fill the guess
    // is 0 and the search goes straight to halving.
    if (ok && guess > 1 && guess <= count + 1) {
        ok = FeelSpotWord_Sent(words, guess - 1, &sentence);
        // If the record before the guess is still too low, the answer is at the guess or after it;
        // otherwise it is before the guess or is that very record.
        if (sentence < first)
            lo = guess;
        else
            hi = guess - 1;
    }
    if (ok && lo == guess && guess <= count) {
        ok = FeelSpotWord_Sent(words, guess, &sentence);
        // When the guess itself reaches the sentence, lo and hi meet and the search is over after
        // two reads.
        if (sentence >= first)
            hi = guess;
        else
            lo = guess + 1;
    }
    while (ok && lo < hi) {
        // With sentences 1, 1, 2, 4, 4 and first = 2 the range is 1 to 6: record 3 holds 2, so hi
        // = 3; record 2 holds 1, so lo = 3, the answer.
        DWORD mid = lo + (hi - lo) / 2;
        ok = FeelSpotWord_Sent(words, mid, &sentence);
        if (ok && sentence < first)
            lo = mid + 1;
        else
            hi = mid;
    }
    // The record found may belong to a sentence after the page: for sentences 2 to 3 in a library
    // holding words for 1 and 4 the search lands on 4, and the result is "none".
    ok = ok && lo <= count && FeelSpotWord_Sent(words, lo, &sentence) && sentence <= last;
    if (ok) *out = (int)lo;
    return ok;
}

// Copies what one Word record knows into the spot at its sentence and place.
static void FeelSpotGnawOne_Copy(const char* word, std::vector<char>* records, int* cursor) {
    int sent = (int)GnawField_Number(word + GNAW_WORD_JS_AT, 4), place = (int)GnawField_Number(word + GNAW_WORD_CS_AT, 2);
    // Spots and Word records both run by sentence and place, so the search goes on from behind the
    // last match. A Word record without a spot leaves the cursor where it was, and the next one
    // searches from the same point.
    for (int i = *cursor; i < FeelSpotCount(*records); i++) {
        char* r = records->data() + (size_t)i * FEEL_SPOT_RECORD_LEN;
        if (FeelSpotNumber(r, FEEL_SPOT_JS, 4) != sent || FeelSpotNumber(r, FEEL_SPOT_CS, 2) != place) continue;
        char dc[FEEL_SPOT_DC_LEN + 1], cy[FEEL_SPOT_CY_LEN + 1], meaning[FEEL_SPOT_CY_LEN + 1];
        memcpy(dc, word + GNAW_WORD_DC_AT, FEEL_SPOT_DC_LEN);
        // The field has no closing zero in the library; it is added before the text is decoded.
        dc[FEEL_SPOT_DC_LEN] = 0;
        FieldSubtractWord_Decode(dc);
        memcpy(cy, word + GNAW_WORD_CY_AT, FEEL_SPOT_CY_LEN);
        cy[FEEL_SPOT_CY_LEN] = 0;
        FieldSubtract_Decode(cy);
        // A trimmed copy decides whether there is a meaning at all, while the field itself keeps
        // its text as decoded.
        snprintf(meaning, sizeof meaning, "%s", cy);
        TextHeadBlank_Cut(TextTailBlank_Cut(meaning));
        // Padded back to full width, because the copies below take the whole field and a closing
        // zero must not end up inside the record.
        TextBlankTo_Len(dc, FEEL_SPOT_DC_LEN);
        TextBlankTo_Len(cy, FEEL_SPOT_CY_LEN);
        memcpy(r + FEEL_SPOT_DC, dc, FEEL_SPOT_DC_LEN);
        memcpy(r + FEEL_SPOT_YB, word + GNAW_WORD_YB_AT, FEEL_SPOT_YB_LEN);
        memcpy(r + FEEL_SPOT_CY, cy, FEEL_SPOT_CY_LEN);
        // Eight bytes fill two neighbouring fields of 4, YQ and YZ, in one go.
        memcpy(r + FEEL_SPOT_YQ, word + GNAW_WORD_WAVE_AT, 8);
        // 'K' stays for a meaning that is empty or made of blanks; such a word can be drawn in its
        // own ink and does not answer a left click.
        r[FEEL_SPOT_KC] = meaning[0] != 0 ? 'Y' : 'K';
        r[FEEL_SPOT_SC] = word[GNAW_WORD_SC_AT] == 'Y' ? 'Y' : ' ';
        r[FEEL_SPOT_HX] = word[GNAW_WORD_HX_AT] == 'Y' ? 'Y' : ' ';
        *cursor = i + 1;
        return;
    }
}

int FeelSpotGnaw_Fill(GnawRun* words, int firstRecord, int lastSentence, std::vector<char>* spots) {
    DWORD count = 0, length = 0;
    int ok = GnawStruData_Take(words->file, "Word", &count, &length) && length == GNAW_WORD_RECORD_LEN;
    int cursor = 0;
    // Remembered for FeelSpotWord_Guess, together with the sentences gathered below. A first
    // record of 0 or less starts at 1.
    gFeelSpotWordFirst = (DWORD)(firstRecord > 0 ? firstRecord : 1);
    gFeelSpotWordSents.clear();
    for (DWORD n = gFeelSpotWordFirst; ok && n <= count; n++) {
        const char* word = GnawRun_Record(words, n);
        ok = word != nullptr;
        if (!ok) break;
        // Noted before the range test, so the first sentence beyond the page is remembered too. If
        // the page ends with 7 and the next record holds 8, a following page that begins with 8
        // finds its record by the guess.
        gFeelSpotWordSents.push_back(GnawField_Number(word + GNAW_WORD_JS_AT, 4));
        if (gFeelSpotWordSents.back() > lastSentence) break;
        FeelSpotGnawOne_Copy(word, spots, &cursor);
    }
    // After a failed read the notes are dropped instead of being left half filled.
    if (!ok) gFeelSpotWordSents.clear();
    return FuncFail_Report(ok, "FeelSpotGnaw_Fill");
}

// The spots of the page's English lines, without what the library knows.
static int FeelSpotLines_Build(HDC dc, std::vector<char>* records, int* first, int* last) {
    FeelRankLine lines[FEEL_RANK_MOST];
    int count = 0;
    if (!FeelRank_Load(lines, &count)) return 0;
    *first = *last = count > 0 ? lines[0].sent : 0;
    int place = 0, previous = -1;
    for (int i = 0; i < count; i++) {
        // Translation lines carry no spots.
        if (!lines[i].west) continue;
        // Places count through a whole sentence, not a line: if its first line gives 8 words, 0 to
        // 7, the second line begins at 8. A new sentence begins again at 0.
        if (lines[i].sent != previous) place = 0;
        previous = *last = lines[i].sent;
        int before = FeelSpotCount(*records);
        FeelSpotLine_Build(dc, lines[i], place, records);
        place += FeelSpotCount(*records) - before;
    }
    return 1;
}

int FeelSpotPageFile_Fill(HDC dc, HANDLE library) {
    // Without a current sentence in the library nothing is built and the stored table is left as
    // it is.
    if (!FeelSentCurr_Inside()) return 0;
    std::vector<char> records, marks;
    int first = 0, last = 0;
    int ok = FeelSpotLines_Build(dc, &records, &first, &last);
    if (ok && !records.empty()) {
        GnawRun words;
        words.file = library;
        words.most = FEEL_SPOT_WORD_RUN;
        int firstRecord = 0;
        // A page for which the library has no words is no failure: the spots stay as built, with
        // position and text but marked 'K'.
        if (FeelSpotGnawFirst_Find(&words, first, last, &firstRecord))
            FeelSpotGnaw_Fill(&words, firstRecord, last, &records);
        // The marks hold two bytes for each sentence, hence half the size as their count.
        if (FeelMarkAll_Take(&marks)) FeelSpotWestMark_Put(&records, marks.data(), (int)marks.size() / 2);
    }
    // Saved even when the page has no words, so that those of the former page do not remain
    // clickable.
    ok = ok && FeelSpotAll_Save(records);
    return FuncFail_Report(ok, "FeelSpotPage_Fill");
}

int FeelSpotPage_Fill(HDC dc) {
    char path[MAX_PATH];
    HANDLE library = INVALID_HANDLE_VALUE;
    // If the library cannot be opened the fill still runs with an invalid handle, and the page's
    // words are placed without library data.
    if (FeelGnaw_Path(path)) BaseFileOpen_READ(path, &library);
    int ok = FeelSpotPageFile_Fill(dc, library);
    // The fill leaves the handle open for its caller, so it is closed here, where it was opened.
    if (library != INVALID_HANDLE_VALUE) BaseFile_Close(library);
    return ok;
}

int FeelSpotCurr_Modify() {
    std::vector<char> records;
    int ok = FeelSpotAll_Load(&records), changed = 0;
    for (int i = 0; ok && i < FeelSpotCount(records); i++) {
        char* r = records.data() + (size_t)i * FEEL_SPOT_RECORD_LEN;
        // Every record gets a fresh answer, which takes the mark off the former current sentence
        // in the same pass.
        char want = FeelSpotNumber(r, FEEL_SPOT_JS, 4) == gScreenSentCurr ? 'Y' : ' ';
        if (r[FEEL_SPOT_DQ] != want) changed = 1;
        r[FEEL_SPOT_DQ] = want;
    }
    // The table is written back only if a mark really changed.
    if (ok && changed) ok = FeelSpotAll_Save(records);
    return FuncFail_Report(ok, "FeelSpotCurr_Modify");
}

int FeelSpotWestMark_Put(std::vector<char>* records, const char* marks, int count) {
    int changed = 0;
    for (int i = 0; i < FeelSpotCount(*records); i++) {
        char* r = records->data() + (size_t)i * FEEL_SPOT_RECORD_LEN;
        int s = FeelSpotNumber(r, FEEL_SPOT_JS, 4);
        // Sentence s has its mark at byte s * 2, so sentence 3 reads byte 6. A number outside the
        // marks keeps what the record holds, and an equal mark does not count as a change.
        if (s < 0 || s >= count || r[FEEL_SPOT_DY] == marks[s * 2]) continue;
        r[FEEL_SPOT_DY] = marks[s * 2];
        changed = 1;
    }
    return changed;
}

int FeelSpotWestMark_Copy(const char* marks, int count) {
    std::vector<char> records;
    int ok = FeelSpotAll_Load(&records);
    // The table is saved only when a record took a new mark; with nothing to change the result is
    // still 1.
    if (ok && FeelSpotWestMark_Put(&records, marks, count)) ok = FeelSpotAll_Save(records);
    return ok;
}

// ---------------------------------------------------------------------------
// Drawing

static char* FeelSpotField_Take(const char* record, int at, int width, char* out) {
    return VeerTempField_Take(record, at, width, out);
}

// One word from its record.
static void FeelSpotRecord_Show(HDC dc, const char* r, int all) {
    // With `all` the word is drawn whatever its marks are, and its dot is drawn or wiped; without
    // it, only a word whose mark is switched on, or a core word's dot, is drawn.
    if (gScreenPush[FEEL_PUSH_WEST_HIDE].On && r[FEEL_SPOT_DY] != 'Y') return;  // under the grey bar
    int from = FeelSpotNumber(r, FEEL_SPOT_XXQ, 3), to = FeelSpotNumber(r, FEEL_SPOT_XXZ, 3);
    int y = FeelSpotNumber(r, FEEL_SPOT_YY, 3);
    COLORREF ink = RGB(0, 0, 0);
    int marked = 0;
    if (r[FEEL_SPOT_SC] == 'Y' && gScreenPush[FEEL_PUSH_TYRO].On) ink = FEEL_TYRO_INK, marked = 1;
    // Tested second, so a new word that also lacks a meaning takes this ink when both switches are
    // on.
    if (r[FEEL_SPOT_KC] == 'K' && gScreenPush[FEEL_PUSH_NONE].On) ink = FEEL_NONE_INK, marked = 1;
    if (all || marked) {
        char word[FEEL_SPOT_YC_LEN + 1];
        DupeRoman24Text_Out(dc, from, y, FeelSpotField_Take(r, FEEL_SPOT_YC, FEEL_SPOT_YC_LEN, word), ink);
    }
    int dotted = r[FEEL_SPOT_HX] == 'Y' && gScreenPush[FEEL_PUSH_CORE].On;
    if (!all && !dotted) return;
    // White wipes off a dot drawn earlier, which is how a core dot goes when its switch is turned
    // off and the word is redrawn with `all`.
    COLORREF dot = dotted ? FEEL_CORE_INK : RGB(255, 255, 255);
    // The dot is 4 wide and centred under the word: from 100 to 140 gives 118, two pixels left of
    // the middle at 120. Two crossing bars leave its corners out.
    int cx = from + (to - from) / 2 - 2, cy = y + 20;
    DrawFourSolid_Bar(dc, cx + 1, cy, cx + 3, cy + 4, dot);
    DrawFourSolid_Bar(dc, cx, cy + 1, cx + 4, cy + 3, dot);
    // Painted after the white dot, which would otherwise cover the grey stroke.
    if (r[FEEL_SPOT_DQ] == 'Y' && !dotted) DrawFourSolid_Bar(dc, cx - 1, cy + 1, cx + 4, cy + 1, FEEL_CURR_WORD_INK);
}

static int FeelSpot_Flagged(const char* r) {
    // A word with a meaning that is neither new nor core has nothing to mark, so FeelSpotPage_Show
    // passes it over even with `all`.
    return r[FEEL_SPOT_SC] == 'Y' || r[FEEL_SPOT_KC] == 'K' || r[FEEL_SPOT_HX] == 'Y';
}

int FeelSpotPage_Show(HDC dc, int all) {
    std::vector<char> records;
    if (!FeelSpotAll_Load(&records)) return FuncFail_Report(0, "FeelSpotPage_Show");
    for (int i = 0; i < FeelSpotCount(records); i++)
        if (FeelSpot_Flagged(FeelSpotRecord(records, i))) FeelSpotRecord_Show(dc, FeelSpotRecord(records, i), all);
    return 1;
}

int FeelSpotOneWord_Show(HDC dc, const VeerTable* table, int row, int all) {
    char record[FEEL_SPOT_RECORD_LEN + 1];
    // Reads one record from a table the caller has opened, instead of loading them all; rows count
    // from 0.
    if (row < 0 || !VeerTempRecord_Read(table, (DWORD)row, record)) return FuncFail_Report(0, "FeelSpotOneWord_Show");
    FeelSpotRecord_Show(dc, record, all);
    return 1;
}

int FeelSpotOneWord_Paint(HDC dc, int row) {
    VeerTable table;
    if (!VeerTemp_Open(FEEL_SPOT_NAME, 0, FEEL_SPOT_RECORD_LEN, &table)) return FuncFail_Report(0, "FeelSpotOneWord_Paint");
    int ok = FeelSpotOneWord_Show(dc, &table, row, 1);
    // Closed whether or not the word could be drawn.
    VeerTemp_Close(&table);
    return ok;
}

int FeelSpotOneWest_Show(HDC dc, int sentence) {
    std::vector<char> records;
    if (!FeelSpotAll_Load(&records)) return FuncFail_Report(0, "FeelSpotOneWest_Show");
    for (int i = 0; i < FeelSpotCount(records); i++)
        if (FeelSpotNumber(FeelSpotRecord(records, i), FEEL_SPOT_JS, 4) == sentence)
            FeelSpotRecord_Show(dc, FeelSpotRecord(records, i), 0);
    return 1;
}

// ---------------------------------------------------------------------------
// The word under the pointer

int FeelSpotPoint_Find(int x, int y, int* row, char* kc) {
    *row = -1;
    *kc = 0;
    // Loaded anew for each question, so the answer follows the last saved fill. The row is -1 and
    // `kc` 0 unless a word is hit.
    std::vector<char> records;
    if (!FeelSpotAll_Load(&records)) return 0;
    for (int i = 0; i < FeelSpotCount(records); i++) {
        const char* r = FeelSpotRecord(records, i);
        int top = FeelSpotNumber(r, FEEL_SPOT_YY, 3);
        // The sensitive box is the word's width and 14 pixels down from its line: a word at y 200
        // is found from 200 to 214.
        if (!DrawPointIn_Rect(FeelSpotNumber(r, FEEL_SPOT_XXQ, 3), top, FeelSpotNumber(r, FEEL_SPOT_XXZ, 3), top + 14, x, y))
            continue;
        *row = i;
        *kc = r[FEEL_SPOT_KC];
        return 1;
    }
    return 0;
}

int FeelSpotGetOne_Word(int row) {
    // Cleared before anything can fail, so a refused row does not leave the former word in the
    // globals.
    GnawCurrWord_Clear();
    std::vector<char> records;
    if (!FeelSpotAll_Load(&records) || row < 0 || row >= FeelSpotCount(records))
        return FuncFail_Report(0, "FeelSpotGetOne_Word");
    const char* r = FeelSpotRecord(records, row);
    char phonetic[FEEL_SPOT_YB_LEN + 1];
    gGnawWordSpotRow = row;
    gGnawWordSentNumber = FeelSpotNumber(r, FEEL_SPOT_JS, 4);
    gGnawWordPlace = FeelSpotNumber(r, FEEL_SPOT_CS, 2);
    FeelSpotField_Take(r, FEEL_SPOT_YC, FEEL_SPOT_YC_LEN, gGnawWordOrig);
    FeelSpotField_Take(r, FEEL_SPOT_DC, FEEL_SPOT_DC_LEN, gGnawWordText);
    FeelSpotField_Take(r, FEEL_SPOT_YB, FEEL_SPOT_YB_LEN, phonetic);
    // The brackets are added here; a word without a phonetic therefore shows as an empty pair.
    snprintf(gGnawWordPhonetic, sizeof gGnawWordPhonetic, "[%s]", phonetic);
    FeelSpotField_Take(r, FEEL_SPOT_CY, FEEL_SPOT_CY_LEN, gGnawWordChin);
    gGnawWordXFrom = FeelSpotNumber(r, FEEL_SPOT_XXQ, 3);
    gGnawWordXTo = FeelSpotNumber(r, FEEL_SPOT_XXZ, 3);
    gGnawWordLine = FeelSpotNumber(r, FEEL_SPOT_YY, 3);
    DWORD from = 0, to = 0;
    // A word without a clip has blanks in these bytes, and both ends of its sound then stay 0.
    if (r[FEEL_SPOT_YQ] != ' ' || r[FEEL_SPOT_YQ + 1] != ' ') WavShift_Int(r + FEEL_SPOT_YQ, &from, &to);
    gGnawWordWaveFrom = from;
    gGnawWordWaveTo = to;
    gGnawWordIsNew = r[FEEL_SPOT_SC] == 'Y';
    gGnawWordIsCore = r[FEEL_SPOT_HX] == 'Y';
    return 1;
}

int FeelSpotLeft_Down(int x, int y) {
    int row = -1;
    char kc = 0;
    // A word without a meaning has nothing for the pop-up, so the press is not taken and the
    // caller may offer it elsewhere.
    if (!FeelSpotPoint_Find(x, y, &row, &kc) || kc == 'K') return 0;
    gListTwoDown = row;
    PlayBack_Voice("IDW_BUDN");
    return 1;
}

int FeelSpotLeft_Up(HDC dc, int x, int y) {
    if (gListTwoDown < 0) return 0;
    int row = -1;
    char kc = 0;
    // The pop-up opens only if the release lies on the word that was pressed; sliding off cancels
    // it.
    if (FeelSpotPoint_Find(x, y, &row, &kc) && row == gListTwoDown && FeelSpotGetOne_Word(row)) FeelWordPop_Start(dc);
    // Reset on both outcomes. The release still counts as handled, because the press was taken
    // here.
    gListTwoDown = -1;
    return 1;
}

int FeelSpotRight_Down(int x, int y) {
    int row = -1;
    char kc = 0;
    // Unlike the left button, the right one also takes words marked 'K', since the word-meaning
    // window can be opened for them.
    if (!FeelSpotPoint_Find(x, y, &row, &kc)) return 0;
    gListTwoDown = row;
    return 1;
}

// The current word handed to the word-meaning window.
static void FeelMeanWord_Take() {
    // A copy is needed because picking another word overwrites the gGnawWord globals, while
    // Feel_On_Command still uses this row when that window reports back.
    FeelMeanWord& w = gFeelMeanWord;
    w.row = gGnawWordSpotRow;
    w.sentence = gGnawWordSentNumber;
    w.place = gGnawWordPlace;
    snprintf(w.orig, sizeof w.orig, "%s", gGnawWordOrig);
    snprintf(w.word, sizeof w.word, "%s", gGnawWordText);
    snprintf(w.phonetic, sizeof w.phonetic, "%s", gGnawWordPhonetic);
    snprintf(w.meaning, sizeof w.meaning, "%s", gGnawWordChin);
    w.core = gGnawWordIsCore;
}

int FeelSpotRight_Up(HWND wnd, HDC dc, int x, int y) {
    if (gListTwoDown < 0) return 0;
    int row = -1;
    char kc = 0;
    if (gPageLineCount > 0 && FeelSpotPoint_Find(x, y, &row, &kc) && row == gListTwoDown && FeelSpotGetOne_Word(row)) {
        FeelMeanWord_Take();
        int mx = 0, my = 0;
        // If the page's lines cannot be loaded, mx and my still hold the word's own position.
        FeelWordMean_Coor(gFeelMeanWord.sentence, &mx, &my);
        int spoken = 0;
        // Counts as spoken only if a clip was found and is really playing; otherwise the sound
        // below is played instead.
        if (gScreenPush[FEEL_PUSH_WORD_VOICE].On) spoken = TalkWordPlay_Wave(gFeelMeanWord.word) && gPlayClipBusy;
        if (!spoken) PlayBack_Voice("VubWind.wav");
        Mean_Start(wnd, mx, my);
    }
    gListTwoDown = -1;
    return 1;
}

int FeelWordMean_Coor(int sentence, int* x, int* y) {
    *x = gGnawWordXFrom;
    *y = gGnawWordLine;
    // The window goes below the sentence's last translation line, or above the sentence when that
    // is too low. A line at 300 gives y = 322, which stays; one at 360 gives 382, above the limit
    // of 370, so with the English starting at 320 y becomes 320 - 263 - 4 = 53.
    FeelRankLine lines[FEEL_RANK_MOST];
    int count = 0, top = -1;
    if (!FeelRank_Load(lines, &count)) return 0;
    for (int i = 0; i < count; i++) {
        if (lines[i].sent != sentence) continue;
        if (lines[i].west && lines[i].edge == 'S') top = lines[i].y;
        if (!lines[i].west && lines[i].edge == 'E') *y = lines[i].y + 22;
    }
    if (*y > 370) *y = top - 263 - 4;
    return 1;
}

// ---------------------------------------------------------------------------
// The word pop-up

void FeelWordPop_Init() {
    gFeelPopShown = 0;
    gFeelPopPhone = 0;
    gFeelTyroDown = -1;
    snprintf(gFeelWordBookName, sizeof gFeelWordBookName, "%s", "FeelTyro.dat");
    snprintf(gFeelWordBookKind, sizeof gFeelWordBookKind, "%s", "个人生词");
}

// The phonetic shown in the pop-up: its brackets become slashes.
static void FeelPopPhone_Take(char* text) {
    // Changes the text in place and keeps its length, so "[abc]" becomes "/abc/".
    for (char* c = text; *c != 0; c++)
        if (*c == '[' || *c == ']') *c = '/';
}

int FeelWordPop_Start(HDC dc) {
    char path[MAX_PATH];
    // An open pop-up must be closed before another can start.
    if (gFeelPopShown || !FeelGnaw_Path(path) || !BaseFile_Exist(path)) return 0;
    FeelPopPhone_Take(gGnawWordPhonetic);
    int x = gGnawWordXFrom - 18, y = gGnawWordLine - FEEL_POP_ABOVE;
    // A word of the first line has no room above it inside the page.
    if (y < FEEL_PAGE_Y) y = gGnawWordLine + FEEL_POP_BELOW;
    // a is where the phonetic begins and b where the meaning begins. A word 60 wide, a phonetic of
    // 50 and a meaning of 80 give a = 83, b = 137 and width 242; with the phonetic off, b = 86 and
    // the width is 191.
    int a = DupeFontText_Width(dc, gGnawWordText, "System20") + 23;
    int b = gFeelPopPhone ? a + DupeFontText_Width(dc, gGnawWordPhonetic, "Phone17") + 4 : a + 3;
    int width = b + DupeChin13Text_Width(dc, gGnawWordChin) + 25;
    // A pop-up that would pass the page's right edge is moved left until it ends there.
    if (x + width >= FEEL_POP_EDGE) x = FEEL_POP_EDGE - width;
    gFeelPopX = x;
    gFeelPopY = y;
    gFeelPopWidth = width;
    gFeelPopPhoneDx = a;
    gFeelPopChinDx = b;
    // Set before the drawing call, because FeelWordPop_Show returns at once while it is 0.
    gFeelPopShown = 1;
    FeelWordPop_Show(dc);
    ScreenPush& phone = gScreenPush[FEEL_PUSH_POP_PHONE];
    // The pop-up's two buttons move with it, so their places in the button table are worked out at
    // each opening.
    phone.Rect = {x + 2, y + 12, x + 14, y + 24};
    phone.On = gFeelPopPhone;
    phone.Enabled = 1;
    int index = -1, found = 0;
    FeelTyroCurr_Which(&index, &found);
    gScreenPush[FEEL_PUSH_POP_TYRO].Rect = {x + width - 21, y + 6, x + width - 5, y + 20};
    // A word already in the new-word list cannot be added again.
    gScreenPush[FEEL_PUSH_POP_TYRO].Enabled = !found;
    FeelPushOne_Show(dc, FEEL_PUSH_POP_PHONE);
    FeelPushOne_Show(dc, FEEL_PUSH_POP_TYRO);
    FeelTyroSyncSet_Curr(dc);
    if (gScreenPush[FEEL_PUSH_WORD_VOICE].On) GnawWordPlay_Wave(path, gGnawWordWaveFrom, gGnawWordWaveTo);
    return 1;
}

void FeelWordPopBack_Show(HDC dc, int x, int y, int width) {
    // Up to 73 pixels the one ready cell, 72 wide, serves as the whole background.
    if (width <= 73) {
        FeelSprite_Draw(dc, x, y, 371, 288, 443, 314);
        return;
    }
    FeelSprite_Draw(dc, x, y, 371, 288, 421, 314);
    int right = x + width - 56;
    // The middle is filled with pieces 34 wide between a left end of 50 and a right end of 56. At
    // x = 100 and width 200 the right end starts at 244, and pieces at 150, 184 and 218 reach 252.
    // The right end is drawn last and covers the 8 pixels too many.
    for (int m = x + 50; m < right; m += 34) FeelSprite_Draw(dc, m, y, 387, 288, 421, 314);
    FeelSprite_Draw(dc, right, y, 387, 288, 443, 314);
}

void FeelWordPop_Show(HDC dc) {
    if (!gFeelPopShown) return;
    int x = gFeelPopX, y = gFeelPopY;
    FeelWordPopBack_Show(dc, x, y, gFeelPopWidth);
    DupeSystem20Text_Out(dc, x + 18, y + 6, gGnawWordText, RGB(0, 0, 0));
    if (gFeelPopPhone) DupePhone17Text_Out(dc, x + gFeelPopPhoneDx, y + 7, gGnawWordPhonetic, RGB(0, 0, 0));
    DupeChin13Text_Out(dc, x + gFeelPopChinDx, y + 7, gGnawWordChin, RGB(0, 0, 0));
}

int FeelWordPop_Close(HWND wnd, HDC dc) {
    if (!gFeelPopShown) return 0;
    // Both buttons are switched off, since their rectangles stay in the button table after the
    // pop-up is gone.
    gScreenPush[FEEL_PUSH_POP_PHONE].Enabled = 0;
    gScreenPush[FEEL_PUSH_POP_TYRO].Enabled = 0;
    // Must be cleared before the repaint below, or Feel_On_Paint would draw the pop-up again.
    gFeelPopShown = 0;
    // Slightly larger than the drawn box, which is 26 high, so that no edge of it is left behind.
    RECT r = {gFeelPopX, gFeelPopY, gFeelPopX + gFeelPopWidth + 2, gFeelPopY + 28};
    InvalidateRect(wnd, &r, FALSE);
    UpdateWindow(wnd);
    // The word's entry, current in the new-word list since the pop-up
    // opened, is drawn again there (a row out of sight draws nothing).
    int index = -1, found = 0;
    if (FeelTyroCurr_Which(&index, &found) && found && index == gListTwoCurr) FeelTyroOne_Show(dc, index - gListTwoTop);
    return 1;
}

int FeelWordPopOut_Close(HWND wnd, HDC dc, int x, int y) {
    // A press inside the box leaves it open and returns 0, the same answer as when no pop-up is
    // shown.
    if (!gFeelPopShown || DrawPointIn_Rect(gFeelPopX, gFeelPopY, gFeelPopX + gFeelPopWidth, gFeelPopY + 26, x, y))
        return 0;
    return FeelWordPop_Close(wnd, dc);
}

void FeelWordPopTyro_Echo(HDC dc) {
    FeelTyro_Add(dc);
    int index = -1, found = 0;
    // The list is asked again after the adding, so the button and the word's mark follow what it
    // really holds: if the word did not get in, the button stays usable and the mark is 'N'.
    FeelTyroCurr_Which(&index, &found);
    FeelPushSet_Valid(dc, FEEL_PUSH_POP_TYRO, !found);
    FeelSpotTyroModify_Show(dc, gGnawWordSentNumber, gGnawWordPlace, found ? 'Y' : 'N');
    FeelArrow_Set();
}

// ---------------------------------------------------------------------------
// Developer dump

// A word's line: its fields between bars, the meaning cut to 20 bytes on a
// whole character and padded, the clip "Y" when the word has one.
static std::string SpotDump_Line(const char* record, DWORD) {
    // Pairs of offset and width, which must agree with kFeelSpotFields. The width is needed
    // because the fields have no closing zero.
    static const int kBefore[][2] = {{FEEL_SPOT_JS, 4},  {FEEL_SPOT_CS, 2},  {FEEL_SPOT_DQ, 1}, {FEEL_SPOT_YC, 20},
                                     {FEEL_SPOT_XXQ, 3}, {FEEL_SPOT_XXZ, 3}, {FEEL_SPOT_YY, 3}, {FEEL_SPOT_DC, 30},
                                     {FEEL_SPOT_YB, 30}};
    static const int kAfter[] = {FEEL_SPOT_SC, FEEL_SPOT_KC, FEEL_SPOT_HX, FEEL_SPOT_DY};
    std::string line;
    for (const auto& field : kBefore) line += std::string(record + field[0], (size_t)field[1]) + "|";
    char meaning[41];
    memcpy(meaning, record + FEEL_SPOT_CY, 40);
    meaning[40] = 0;
    line += std::string(TextBlankTo_Len(meaning, 20)) + "|";
    // Both clip fields are compared as one run of 8 bytes, so "-" means that neither holds
    // anything.
    line += std::string(record + FEEL_SPOT_YQ, 8) == std::string(8, ' ') ? "-" : "Y";
    for (int at : kAfter) line += std::string("|") + record[at];
    return line + "\r\n";
}

int ZzzzFeelWordSpotTo_Text() {
    // SpotDump_Line turns each record into a line of the text file, and the heading names its
    // columns in the same order.
    int ok = VeerTempTable_Dump(FEEL_SPOT_NAME, FEEL_SPOT_RECORD_LEN, "zzzSpot.txt",
                                "句数 词数 当前句 原词 横纵坐标 对应单词音标词义 音起止 生词 空词 核心词 点出英文\r\n\r\n",
                                SpotDump_Line);
    return FuncFail_Flag(ok, "ZzzzFeelWordSpotTo_Text");
}
