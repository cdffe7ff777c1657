// The automatic word records of a library.
#include "dictionary/gnaw_auto.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/link.h"
#include "core/ui/progress.h"
#include "core/text.h"
#include "core/trace.h"
#include "core/word_split.h"
#include "dictionary/book_dict.h"
#include "dictionary/dict_auto.h"
#include "dictionary/dict_key.h"
#include "dictionary/dict_lore.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "platform/win.h"

// Fills the Word table of a sentence library in five passes: splitting sentences into words,
// looking up forms and meanings, finding adjoining phrases, finding phrases with omitted parts,
// and adding phonetics. A pass opens the library in its own transaction, loads the whole table
// into a GnawAutoBook, edits it there, and lets GnawAutoBook_Close write it back and commit or
// abort. TaleAutoTearFill_Chin runs the passes in that order, which matters because the phrase and
// phonetic passes work on the forms that earlier ones stored. GnawWord_Take is separate and looks
// up one word by sentence and position, relying on the table being sorted.
#define GNAW_AUTO_TRACE_Y 100
// Field widths have to stay below this, since the helpers put a terminating zero at text[width].
#define GNAW_AUTO_WORK_SIZE 320
#define GNAW_AUTO_TEAM_PARTS 6
#define GNAW_AUTO_ABUT_MOST 6
#define GNAW_AUTO_ABUT_WORD 20   // a word this long, or longer, joins no phrase
// A word of exactly this length can still match: GnawAutoOmit_Match refuses longer ones, while the
// adjoining pass already stops at 20.
#define GNAW_AUTO_OMIT_WORD 20

// The Word table of an open library held in memory for one pass.
struct GnawAutoBook {
    // The invalid value tells the failure path of GnawAutoBook_Open whether there is a handle to
    // close.
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD count = 0;
    std::vector<char> words;  // count records of GNAW_WORD_RECORD_LEN bytes
    bool changed = false;
};

// The index is 0-based, and the pointer holds until words is resized or refilled.
static char* GnawAutoRecord(GnawAutoBook* book, DWORD i) { return book->words.data() + (size_t)i * GNAW_WORD_RECORD_LEN; }

// A field of a record decoded, trailing blanks removed.
static std::string GnawAutoField_Take(const char* record, int at, int width, char* (*decode)(char*)) {
    char text[GNAW_AUTO_WORK_SIZE];
    memcpy(text, record + at, (size_t)width);
    text[width] = 0;
    if (decode != nullptr) decode(text);
    return TextTailBlank_Cut(text);
}

// A text blank-padded or cut to width, coded when code is given, into the record.
static void GnawAutoField_Put(char* record, int at, int width, const std::string& text, char* (*code)(char*)) {
    char field[GNAW_AUTO_WORK_SIZE];
    snprintf(field, sizeof field, "%s", text.c_str());
    // Padding comes before coding, so the blanks are coded too and a decoded field reads as text
    // followed by blanks. The copy below takes width bytes without the terminator, which leaves
    // the next field alone.
    TextBlankTo_Len(field, width);
    if (code != nullptr) code(field);
    memcpy(record + at, field, (size_t)width);
}

static std::string GnawAutoTrim(std::string text) {
    char buffer[GNAW_AUTO_WORK_SIZE];
    snprintf(buffer, sizeof buffer, "%s", text.c_str());
    return TextHeadBlank_Cut(TextTailBlank_Cut(buffer));
}

// Begins the transaction, opens the library and reads its Word table.
static int GnawAutoBook_Open(const char* path, GnawAutoBook* book) {
    // A damaged table header is left alone rather than written over.
    if (!BaseFile_Exist(path) || !GnawTable_Sound(path, "Sent") || !GnawTable_Sound(path, "Word") ||
        !BaseFileTrans_Begin(path))
        return 0;
    DWORD length = 0;
    // The code uses gGnawWordDataStart only after this call has run for the Word table, so keep it
    // ahead of such reads and writes. An empty table passes with any record length, as there is
    // nothing to read by it.
    int ok = BaseFileOpen_READ_WRITE(path, &book->file) && GnawStruData_Take(book->file, "Word", &book->count, &length) &&
             (book->count == 0 || length == GNAW_WORD_RECORD_LEN);
    if (ok) {
        // The extra byte keeps the buffer non-empty for a table without records; the resize below
        // removes it, so the size is again exactly count records.
        book->words.assign((size_t)book->count * GNAW_WORD_RECORD_LEN + 1, 0);
        ok = book->count == 0 || BaseFileBlock_Read(book->file, gGnawWordDataStart, book->words.data(),
                                                book->count * GNAW_WORD_RECORD_LEN);
        book->words.resize((size_t)book->count * GNAW_WORD_RECORD_LEN);
    }
    // After a failure here the file is closed and the transaction ended, so the caller just
    // returns. After success it owes one call of GnawAutoBook_Close, which ends both.
    if (!ok) {
        if (book->file != INVALID_HANDLE_VALUE) BaseFile_Close(book->file);
        BaseFileTrans_Abort(path);
    }
    return ok;
}

// Writes the table back when it changed, closes and commits; a failure
// leaves the library as it was.
static int GnawAutoBook_Close(const char* path, GnawAutoBook* book, int ok) {
    // A pass that failed hands in ok = 0: nothing is written and the transaction is aborted. The
    // records go out before the head gets their number, which matters when splitting has added
    // some.
    if (ok && book->changed)
        ok = BaseFileBlock_Write(book->file, gGnawWordDataStart, book->words.data(), book->count * GNAW_WORD_RECORD_LEN) &&
             DataFillRec_Num(book->file, gGnawWordHeadStart, book->count);
    // The handle is closed before the commit or abort, and a failed close counts as a failed pass.
    ok = BaseFile_Close(book->file) && ok;
    if (!ok) {
        BaseFileTrans_Abort(path);
        return 0;
    }
    return BaseFileTrans_Commit(path);
}

// ---- splitting ----

static long GnawAutoKey(const char* record) {
    // Joins sentence and position into one sort number: sentence 12, position 3 gives 1203.
    // Positions up to 99 keep the sentences apart.
    return GnawField_Number(record + GNAW_WORD_JS_AT, 4) * 100 + GnawField_Number(record + GNAW_WORD_CS_AT, 2);
}

// A new word record of sentence js, position j, written as word.
static std::string GnawAutoWord_Make(long js, int j, const std::string& word) {
    std::string record(GNAW_WORD_RECORD_LEN, ' ');
    char number[24];
    // Right-aligned numbers of fixed width: sentence 7 becomes three blanks and 7, position 0 a
    // blank and 0. GnawWord_Take forms its key the same way. Numbers have to stay within 9999 and
    // 99, as just 4 and 2 characters are copied.
    snprintf(number, sizeof number, "%4ld", js);
    memcpy(record.data() + GNAW_WORD_JS_AT, number, 4);
    snprintf(number, sizeof number, "%2d", j);
    memcpy(record.data() + GNAW_WORD_CS_AT, number, 2);
    // Form and meaning start as coded blanks rather than plain ones, because readers decode a
    // field before trimming it.
    GnawAutoField_Put(record.data(), GNAW_WORD_DC_AT, GNAW_WORD_TEXT_LEN, "", FieldSubtractWord_Code);
    GnawAutoField_Put(record.data(), GNAW_WORD_CY_AT, GNAW_WORD_CHIN_LEN, "", FieldSubtract_Code);
    GnawAutoField_Put(record.data(), GNAW_WORD_YC_AT, GNAW_WORD_ORIG_LEN, word, FieldSubtractWord_Code);
    return record;
}

static int GnawAutoTear_Run(HWND wnd, const char* path) {
    GnawAutoBook book;
    if (!GnawAutoBook_Open(path, &book)) return 0;
    DWORD sentences = 0, length = 0;
    int ok = GnawStruData_Take(book.file, "Sent", &sentences, &length);
    std::set<long> given;
    // Sentences that already have word records are noted here; they get no new ones, so earlier
    // words and their meanings survive a repeated run.
    for (DWORD i = 0; i < book.count; i++) given.insert(GnawField_Number(GnawAutoRecord(&book, i) + GNAW_WORD_JS_AT, 4));
    std::vector<std::string> added;
    ProgressTotal_Set(sentences);
    HDC dc = GetDC(nullptr);
    for (DWORD k = 1; ok && k <= sentences; k++) {
        if (k % 10 == 0) TraceText_Show(GNAW_AUTO_TRACE_Y, (int)k, "i");
        ProgressTenth_Echo(wnd, k);
        char record[GNAW_SENT_RECORD_LEN + 1];
        DWORD at = 0;
        ok = GnawRecord_At(book.file, 1, k, 0, &at) && BaseFileBYTE_Read(book.file, at, record, GNAW_SENT_RECORD_LEN);
        if (!ok) break;
        long js = GnawField_Number(record + GNAW_SENT_JS_AT, 4);
        std::string text = GnawAutoField_Take(record, GNAW_SENT_JZ_AT, GNAW_SENT_TEXT_LEN, FieldSubtract_Decode);
        if (text.empty()) continue;
        WordSplitEntry entries[WORD_SPLIT_MOST];
        int count = 0;
        WordSplit_Take(dc, text.c_str(), entries, &count, "Roman24");
        char cl[8];
        snprintf(cl, sizeof cl, "%3d", count);
        // The word count goes straight into the sentence record, also for sentences that keep
        // their old words. It is inside the transaction, so an abort takes it back, and the close
        // commits it even when no word was added.
        ok = BaseFileWrite_BYTE(book.file, at + GNAW_SENT_CL_AT, cl, 3);
        if (given.count(js) > 0) continue;
        // The old and new records together stop at GNAW_WORD_ROOM; words beyond it are left out
        // without failing the pass.
        for (int j = 0; j < count && book.count + added.size() < GNAW_WORD_ROOM; j++)
            added.push_back(GnawAutoWord_Make(js, j, text.substr(entries[j].offset, entries[j].length)));
    }
    ReleaseDC(nullptr, dc);
    if (ok && !added.empty()) {
        // The new records take their sorted places among the old ones.
        std::vector<std::string> all;
        for (DWORD i = 0; i < book.count; i++) all.emplace_back(GnawAutoRecord(&book, i), GNAW_WORD_RECORD_LEN);
        all.insert(all.end(), added.begin(), added.end());
        // GnawWord_Take finds words by halving, so the table has to stay in order of sentence and
        // position. The stable sort keeps records with equal keys in their present order, old
        // before new.
        std::stable_sort(all.begin(), all.end(),
                         [](const std::string& a, const std::string& b) { return GnawAutoKey(a.data()) < GnawAutoKey(b.data()); });
        book.count = (DWORD)all.size();
        book.words.clear();
        for (const std::string& r : all) book.words.insert(book.words.end(), r.begin(), r.end());
        book.changed = true;
    }
    return GnawAutoBook_Close(path, &book, ok);
}

int GnawAutoTearWild_Word(HWND wnd, const char* path) {
    TraceText_Show(GNAW_AUTO_TRACE_Y, 0, "自动拆分出原词……");
    int ok = GnawAutoTear_Run(wnd, path);
    TraceText_Show(GNAW_AUTO_TRACE_Y, ok, "自动拆分出原词完成");
    return FuncFail_Flag(ok, "GnawAutoTearWild_Word");
}

// ---- forms and meanings ----

static int GnawAutoFill_Run(HWND wnd, const char* path) {
    GnawAutoBook book;
    if (!GnawAutoBook_Open(path, &book)) return 0;
    ProgressTotal_Set(book.count);
    for (DWORD i = 0; i < book.count; i++) {
        if ((i + 1) % 1000 == 0) TraceText_Show(GNAW_AUTO_TRACE_Y, (int)i + 1, "i");
        ProgressTenth_Echo(wnd, i + 1);
        char* record = GnawAutoRecord(&book, i);
        std::string yc = GnawAutoTrim(GnawAutoField_Take(record, GNAW_WORD_YC_AT, GNAW_WORD_ORIG_LEN, FieldSubtractWord_Decode));
        char result[DICT_CHIN_RESULT_SIZE];
        // A word the dictionary does not give is no failure: its record stays as it is and the
        // pass goes on.
        if (!DictWordChinAuto_Take(yc.c_str(), result)) continue;
        // The result holds the form in its first 30 bytes and the meaning from byte 30 on. Either
        // may be blank, and then the field in the record keeps its old content.
        std::string form = GnawAutoTrim(std::string(result, 30)), meaning = GnawAutoTrim(result + 30);
        if (!form.empty()) GnawAutoField_Put(record, GNAW_WORD_DC_AT, GNAW_WORD_TEXT_LEN, form, FieldSubtractWord_Code);
        if (!meaning.empty()) GnawAutoField_Put(record, GNAW_WORD_CY_AT, GNAW_WORD_CHIN_LEN, meaning, FieldSubtract_Code);
        book.changed = book.changed || !form.empty() || !meaning.empty();
    }
    return GnawAutoBook_Close(path, &book, 1);
}

int GnawAutoFillWord_Chin(HWND wnd, const char* path) {
    TraceText_Show(GNAW_AUTO_TRACE_Y, 0, "全库自动填规范单词及词义……");
    int ok = GnawAutoFill_Run(wnd, path);
    TraceText_Show(GNAW_AUTO_TRACE_Y, ok, "全库自动填规范单词及词义完成");
    return FuncFail_Flag(ok, "GnawAutoFillWord_Chin");
}

// ---- phrases ----

// The words of the records as the phrase passes see them.
struct GnawAutoWords {
    // The vectors run parallel, with one entry for each record under the record's own 0-based
    // index.
    std::vector<long> js;
    std::vector<std::string> dc, yc;
};

static void GnawAutoWords_Read(GnawAutoBook* book, GnawAutoWords* w) {
    for (DWORD i = 0; i < book->count; i++) {
        const char* record = GnawAutoRecord(book, i);
        w->js.push_back(GnawField_Number(record + GNAW_WORD_JS_AT, 4));
        w->dc.push_back(GnawAutoTrim(GnawAutoField_Take(record, GNAW_WORD_DC_AT, GNAW_WORD_TEXT_LEN, FieldSubtractWord_Decode)));
        w->yc.push_back(GnawAutoTrim(GnawAutoField_Take(record, GNAW_WORD_YC_AT, GNAW_WORD_ORIG_LEN, FieldSubtractWord_Decode)));
    }
}

// The word a record gives: its dictionary form, else as written.
static const std::string& GnawAutoWord(const GnawAutoWords& w, DWORD i) { return w.dc[i].empty() ? w.yc[i] : w.dc[i]; }

// Writes a phrase and its meaning into record i (memory copy included).
static void GnawAutoPhrase_Put(GnawAutoBook* book, GnawAutoWords* w, DWORD i, const std::string& phrase,
                               const std::string& meaning) {
    char* record = GnawAutoRecord(book, i);
    GnawAutoField_Put(record, GNAW_WORD_DC_AT, GNAW_WORD_TEXT_LEN, phrase, FieldSubtractWord_Code);
    GnawAutoField_Put(record, GNAW_WORD_CY_AT, GNAW_WORD_CHIN_LEN, meaning, FieldSubtract_Code);
    char cut[GNAW_AUTO_WORK_SIZE];
    snprintf(cut, sizeof cut, "%s", phrase.c_str());
    // The copy is cut as the record field is, so later steps of the same pass see what was stored.
    // Once "give up" fills two records, the start at the second one joins "give up", not "up", to
    // the next word.
    w->dc[i] = TextTailBlank_Cut(TextBlankTo_Len(cut, GNAW_WORD_TEXT_LEN));
    book->changed = true;
}

// The meaning of a phrase cut to 40 characters (whole ones) and trimmed.
static std::string GnawAutoTeam_Meaning(HANDLE team, const std::string& phrase) {
    char meaning[DICT_TEAM_RESULT_SIZE];
    if (!BookDictWordIsTeam_Test(phrase.c_str()) || !DictTeamChin_Take(team, phrase.c_str(), meaning)) return "";
    return GnawAutoTrim(TextBlankTo_Len(meaning, GNAW_WORD_CHIN_LEN));
}

// Opens the phrase table for reading.
static int GnawAutoTeam_Open(HANDLE* team) {
    *team = INVALID_HANDLE_VALUE;
    char path[MAX_PATH];
    LinkCurr_Dir(path, "Module", DICT_TEAM_NAME);
    return path[0] != 0 && BaseFile_Exist(path) && BaseFileOpen_READ(path, team);
}

static int GnawAutoAbut_Run(HWND wnd, const char* path) {
    HANDLE team;
    if (!GnawAutoTeam_Open(&team)) return 0;
    GnawAutoBook book;
    if (!GnawAutoBook_Open(path, &book)) {
        BaseFile_Close(team);
        return 0;
    }
    GnawAutoWords w;
    GnawAutoWords_Read(&book, &w);
    ProgressTotal_Set(book.count);
    for (DWORD i = 0; i < book.count; i++) {
        if ((i + 1) % 1000 == 0) TraceText_Show(GNAW_AUTO_TRACE_Y, (int)i + 1, "i");
        ProgressTenth_Echo(wnd, i + 1);
        if (w.dc[i].size() >= GNAW_AUTO_ABUT_WORD) continue;
        std::vector<std::string> parts;
        // Candidates are up to six consecutive words of one sentence, and a long form ends the run
        // because it cannot belong to a phrase.
        for (DWORD k = i; k < book.count && parts.size() < GNAW_AUTO_ABUT_MOST && w.js[k] == w.js[i]; k++) {
            if (w.dc[k].size() >= GNAW_AUTO_ABUT_WORD) break;
            parts.push_back(GnawAutoWord(w, k));
        }
        std::string phrase, meaning, joined = parts.empty() ? "" : parts[0];
        size_t length = 0;
        // Single words are not looked up, and the longest hit wins by overwriting shorter ones. If
        // "take care" and "take care of" are both in the table, length goes from 2 to 3 and three
        // records get the longer phrase. Joining stops once the text exceeds DICT_KEY_LEN.
        for (size_t l = 2; l <= parts.size(); l++) {
            joined += " " + parts[l - 1];
            if (joined.size() > DICT_KEY_LEN) break;
            std::string found = GnawAutoTeam_Meaning(team, joined);
            if (!found.empty()) {
                phrase = joined;
                meaning = found;
                length = l;
            }
        }
        phrase = GnawAutoTrim(phrase);
        if (phrase.empty() || meaning.empty()) continue;
        for (size_t k = 0; k < length; k++) GnawAutoPhrase_Put(&book, &w, i + (DWORD)k, phrase, meaning);
    }
    BaseFile_Close(team);
    return GnawAutoBook_Close(path, &book, 1);
}

int GnawAutoSeekAbut_Team(HWND wnd, const char* path) {
    TraceText_Show(GNAW_AUTO_TRACE_Y, 0, "自动查邻接词组……");
    int ok = GnawAutoAbut_Run(wnd, path);
    TraceText_Show(GNAW_AUTO_TRACE_Y, ok, "自动查邻接词组完成");
    return FuncFail_Flag(ok, "GnawAutoSeekAbut_Team");
}

// Whether the parts match the records from w on; matched word parts in *hits.
static bool GnawAutoOmit_Match(const GnawAutoWords& words, DWORD count, DWORD w, const std::vector<std::string>& parts,
                               const std::vector<int>& omit, std::vector<DWORD>* hits) {
    hits->clear();
    DWORD at = w;
    for (size_t j = 0; j < parts.size(); j++, at++) {
        if (at >= count) return false;
        // An omitted part stands for exactly one record, whatever its word. With parts A, omitted,
        // B and w = 5, A is compared with record 5, B with record 7, and hits becomes 5 and 7.
        if (omit[j]) continue;
        const std::string& word = GnawAutoWord(words, at);
        // Equal length is required first, since the comparison covers just word.size() characters
        // and would accept a mere beginning. Records that already hold a phrase do not match. hits
        // may be partly filled on false, so use it after true alone.
        if (words.js[at] != words.js[w] || word.size() > GNAW_AUTO_OMIT_WORD || word.size() != parts[j].size() ||
            DictCase_Comp(word.c_str(), parts[j].c_str(), (int)word.size()) != 0 || BookDictWordIsTeam_Test(word.c_str()))
            return false;
        hits->push_back(at);
    }
    return true;
}

static int GnawAutoOmit_Run(HWND wnd, const char* path) {
    HANDLE team;
    if (!GnawAutoTeam_Open(&team)) return 0;
    DWORD phrases = 0, length = 0, start = 0;
    std::vector<char> table;
    // The phrase text takes 30 bytes from offset 1, so a record needs at least 31.
    int ok = DataStruPeek_Take(team, 0, &phrases, &length, &start) && (phrases == 0 || length >= 31);
    if (ok) {
        table.assign((size_t)phrases * length + 1, 0);
        ok = phrases == 0 || BaseFileBlock_Read(team, start, table.data(), phrases * length);
    }
    GnawAutoBook book;
    if (!ok || !GnawAutoBook_Open(path, &book)) {
        BaseFile_Close(team);
        return 0;
    }
    GnawAutoWords w;
    GnawAutoWords_Read(&book, &w);
    ProgressTotal_Set(phrases);
    for (DWORD p = 0; p < phrases; p++) {
        std::string cz = GnawAutoField_Take(table.data() + (size_t)p * length, 1, DICT_KEY_LEN, nullptr);
        int count = 0;
        if (!BookTeamOmit_Split(cz.c_str(), &count)) continue;
        std::vector<std::string> parts;
        std::vector<int> omit;
        for (int j = 0; j < count; j++) {
            // The parts lie in the shared gShareText at fixed steps, so they are copied out before
            // anything else can use that buffer.
            parts.push_back(GnawAutoTrim(std::string(gShareText + j * BOOK_TEAM_PART_LEN, BOOK_TEAM_PART_LEN)));
            int flag = 0;
            BookTeamIs_Omit(parts.back().c_str(), &flag);
            omit.push_back(flag);
        }
        TraceText_Show(GNAW_AUTO_TRACE_Y, (int)p + 1, cz.c_str());
        ProgressTenth_Echo(wnd, p + 1);
        std::string phrase = GnawAutoTrim(cz), meaning;
        bool looked = false;
        std::vector<DWORD> hits;
        for (DWORD i = 0; i < book.count; i++) {
            if (!GnawAutoOmit_Match(w, book.count, i, parts, omit, &hits)) continue;
            // The meaning is looked up at the first match and kept for the rest of the walk, so
            // phrases that match nowhere cost no lookup. An empty one ends the walk, as later
            // matches would have nothing to store.
            if (!looked) meaning = GnawAutoTeam_Meaning(team, cz);
            looked = true;
            if (phrase.empty() || meaning.empty()) break;
            // The matched words take the phrase; the records in the omitted places keep their own
            // form and meaning.
            for (DWORD hit : hits) GnawAutoPhrase_Put(&book, &w, hit, phrase, meaning);
        }
    }
    BaseFile_Close(team);
    return GnawAutoBook_Close(path, &book, 1);
}

int GnawAutoSeekOmit_Team(HWND wnd, const char* path) {
    TraceText_Show(GNAW_AUTO_TRACE_Y, 0, "自动查冒号词组……");
    int ok = GnawAutoOmit_Run(wnd, path);
    TraceText_Show(GNAW_AUTO_TRACE_Y, ok, "自动查冒号词组完成");
    return FuncFail_Flag(ok, "GnawAutoSeekOmit_Team");
}

// ---- phonetics ----

static int GnawAutoMeet_Run(HWND wnd, const char* path) {
    GnawAutoBook book;
    if (!GnawAutoBook_Open(path, &book)) return 0;
    GnawAutoWords w;
    GnawAutoWords_Read(&book, &w);
    ProgressTotal_Set(book.count);
    for (DWORD i = 0; i < book.count; i++) {
        ProgressTenth_Echo(wnd, i + 1);
        const std::string& word = GnawAutoWord(w, i);
        char phonetic[DICT_MEET_SIZE];
        if (word.empty() || !DictMeet_Take(word.c_str(), phonetic) || phonetic[0] == 0) continue;
        // The phonetic is stored uncoded, unlike the form and meaning. Where a phrase pass has
        // replaced the form, the lookup was made with the whole phrase.
        GnawAutoField_Put(GnawAutoRecord(&book, i), GNAW_WORD_YB_AT, GNAW_WORD_TEXT_LEN, phonetic, nullptr);
        book.changed = true;
    }
    return GnawAutoBook_Close(path, &book, 1);
}

int GnawAutoSeekFill_Meet(HWND wnd, const char* path) {
    int ok = GnawAutoMeet_Run(wnd, path);
    TraceText_Show(GNAW_AUTO_TRACE_Y, ok, "自动查填音标完成");
    return FuncFail_Flag(ok, "GnawAutoSeekFill_Meet");
}

// ---- the chain and the lookup ----

int TaleAutoTearFill_Chin(const char* name) {
    char path[MAX_PATH];
    LinkUserName_Take(path, "\\Sentence\\", name);
    HWND wnd = HookMainWnd_Take();
    // The first failing pass stops the chain, but passes before it have committed on their own and
    // their results stay in the library.
    int ok = path[0] != 0 && GnawAutoTearWild_Word(wnd, path) && GnawAutoFillWord_Chin(wnd, path) &&
             GnawAutoSeekAbut_Team(wnd, path) && GnawAutoSeekOmit_Team(wnd, path) && GnawAutoSeekFill_Meet(wnd, path) &&
             GnawCount_Look(path);
    return FuncFail_Flag(ok, "TaleAutoTearFill_Chin");
}

int GnawWord_Take(HANDLE file, int sentence, int position, char* form) {
    // Set first, so each way of not finding the word leaves an empty form; the result is 1 either
    // way, and callers have to look at form.
    form[0] = 0;
    DWORD count = 0, length = 0, found = 0, probe = 0;
    if (!GnawStruData_Take(file, "Word", &count, &length) || count == 0) return 1;
    char key[16];
    snprintf(key, sizeof key, "%4d%2d", sentence, position);
    DictKeyTable table = {file, gGnawWordDataStart, GNAW_WORD_RECORD_LEN, GNAW_WORD_JS_AT, 6, nullptr};
    char dc[GNAW_WORD_TEXT_LEN + 1];
    // Sentence 12, position 3 gives the six-character key "  12 3". Sentence 10000 would give
    // seven characters and is taken as not found. found is a 1-based record number, hence found -
    // 1 in the offset.
    if (strlen(key) == 6 && DictKeyHalve_Seek(&table, count, key, 0, &found, &probe) && found > 0 &&
        BaseFileBYTE_Read(file, gGnawWordDataStart + (found - 1) * GNAW_WORD_RECORD_LEN + GNAW_WORD_DC_AT, dc,
                          GNAW_WORD_TEXT_LEN)) {
        FieldSubtractWord_Decode(dc);
        strcpy(form, TextTailBlank_Cut(dc));
    }
    return 1;
}
