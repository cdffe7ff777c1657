// Syllabus lookups: the forms of a word searched in Find, the head words and
// normal forms of variants, and the fields of List records.
#include "dictionary/dage_seek.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_copy.h"
#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/func.h"
#include "core/text.h"
#include "core/trace.h"
#include "dictionary/dage_pack.h"
#include "dictionary/dict_form.h"

// A trimmed copy of a word, far wider than any word field.
#define DAGE_WORK_SIZE 256
#define DAGE_TRACE_Y 60

// The word with its leading and trailing blanks removed (cut to fit).
static char* DageWord_Trim(char* out, const char* word) {
    // A longer word is cut to 255 bytes, which still exceeds the 30-character keys it is later
    // compared with.
    snprintf(out, DAGE_WORK_SIZE, "%s", word);
    // Callers go on with out itself and ignore the returned pointer, so both cuts have to work in
    // place.
    return TextHeadBlank_Cut(TextTailBlank_Cut(out));
}

// The halving search of a 30-character key in a byte-ordered table of the
// open pack; *r the record found or 0.
static int DageKey_Seek(HANDLE pack, const DageTableInfo* table, const char* word, DWORD* r) {
    *r = 0;
    DWORD count = 0, probe = 0;
    char key[DICT_KEY_LEN + 1];
    // The key is filled to the full 30 characters because the table's keys are compared at that
    // fixed width.
    DictKey_Pad(key, word, DICT_KEY_LEN);
    // A table that fails the check counts as searched without a hit: the result is 1 and *r stays
    // 0, so callers must look at *r as well as the return value.
    if (!DageTable_Sure(pack, table, &count)) return 1;
    DictKeyTable k = DageTable_Key(pack, table);
    return DictKeyHalve_Seek(&k, count, key, 0, r, &probe);
}

// Takes two steps: the halving search gives a record of Find, and the JL field of that record
// holds the decimal number of the List record. The Find record number itself is not handed out,
// since the marks and meanings are read from List.
int DageFindWord_Seek(HANDLE pack, const char* form, DWORD* record) {
    *record = 0;
    char f[DAGE_WORK_SIZE];
    snprintf(f, sizeof f, "%s", form);
    TextTailBlank_Cut(f);
    if (f[0] == 0) return FuncFail_Flag(0, "DageFindWord_Seek");
    const DageTableInfo* find = DageTable_Info("Find");
    DWORD r = 0;
    int ok = DageKey_Seek(pack, find, f, &r);
    char jl[DAGE_FIND_JL_LEN + 1];
    if (ok && r > 0 && DageField_Read(pack, find, r, DAGE_FIND_JL_AT, DAGE_FIND_JL_LEN, jl))
        *record = (DWORD)strtoul(jl, nullptr, 10);
    // A form that is not in Find still gives 1 with *record 0; the flag only tells that the search
    // was made.
    return FuncFail_Flag(ok, "DageFindWord_Seek");
}

int DageWellFileWord_Take(HANDLE pack, const char* word, char* normal) {
    // The output is cleared before the word is read, so word and normal must not be the same
    // buffer. The other lookups that clear their output first share this rule.
    normal[0] = 0;
    char w[DAGE_WORK_SIZE];
    snprintf(w, sizeof w, "%s", word);
    TextTailBlank_Cut(w);
    if (w[0] == 0) return FuncFail_Flag(0, "DageWellFileWord_Take");
    const DageTableInfo* well = DageTable_Info("Well");
    DWORD r = 0;
    char zxc[DICT_KEY_LEN + 1];
    if (DageKey_Seek(pack, well, w, &r) && r > 0 && DageField_Read(pack, well, r, DAGE_PAIR_HEAD_AT, DICT_KEY_LEN, zxc))
        strcpy(normal, TextTailBlank_Cut(zxc));
    // Finding no normal form is an ordinary answer, told by the empty normal and not by the flag.
    return FuncFail_Flag(1, "DageWellFileWord_Take");
}

// Opens the pack for reading; a missing pack shows the trace when one is given.
static int DagePack_Open(HANDLE* pack, const char* missingTrace, int* missing) {
    *pack = INVALID_HANDLE_VALUE;
    char path[MAX_PATH];
    DagePack_Path(path);
    *missing = !BaseFile_Exist(path);
    // The separate missing flag lets a caller tell an absent pack from one that exists but cannot
    // be opened; DageUnitListWord_Take answers the two differently.
    if (*missing) {
        if (missingTrace != nullptr) TraceText_Show(DAGE_TRACE_Y, 0, missingTrace);
        return 0;
    }
    return BaseFileOpen_READ(path, pack);
}

// The result tells whether the pack was opened. Whether a normal form exists shows only in normal,
// as the result of the inner search is not passed on.
int DageWellWord_Take(const char* word, char* normal) {
    normal[0] = 0;
    HANDLE pack;
    int missing = 0;
    int ok = DagePack_Open(&pack, "没找到大纲正形词库？", &missing);
    if (ok) {
        DageWellFileWord_Take(pack, word, normal);
        BaseFile_Close(pack);
    }
    return FuncFail_Flag(ok, "DageWellWord_Take");
}

// When Unit has no such variant the word is taken as its own head word, so any word that is not
// empty gives a filled head and 1.
int DageUnitFileWord_Take(HANDLE pack, const char* word, char* head) {
    head[0] = 0;
    char w[DAGE_WORK_SIZE];
    snprintf(w, sizeof w, "%s", word);
    TextTailBlank_Cut(w);
    if (w[0] == 0) return 0;
    const DageTableInfo* unit = DageTable_Info("Unit");
    DWORD r = 0;
    char gbc[DICT_KEY_LEN + 1];
    if (DageKey_Seek(pack, unit, w, &r) && r > 0 && DageField_Read(pack, unit, r, DAGE_PAIR_HEAD_AT, DICT_KEY_LEN, gbc))
        DictText_Copy(head, TextTailBlank_Cut(gbc), DAGE_FORM_SIZE - 1);
    else
        DictText_Copy(head, w, DAGE_FORM_SIZE - 1);
    return 1;
}

int DageUnitWord_Take(const char* word, char* head) {
    head[0] = 0;
    char w[DAGE_WORK_SIZE];
    snprintf(w, sizeof w, "%s", word);
    // The empty word is turned away before the pack is opened, so it costs no file access and
    // shows no trace.
    if (TextTailBlank_Cut(w)[0] == 0) return 0;
    HANDLE pack;
    int missing = 0;
    if (!DagePack_Open(&pack, "没找到归并词库？", &missing)) return 0;
    int ok = DageUnitFileWord_Take(pack, w, head);
    BaseFile_Close(pack);
    return ok;
}

// Goes through Unit the other way round from DageUnitFileWord_Take: from the head word to its
// variants. The table is searched by variant, so the halving search is no help here and each
// record's head field is compared in turn.
int DageUnitFileListWord_Take(HANDLE pack, const char* word, char* display) {
    display[0] = 0;
    char w[DAGE_WORK_SIZE];
    snprintf(w, sizeof w, "%s", word);
    TextTailBlank_Cut(w);
    if (w[0] == 0) return 0;
    std::string joined = w;
    const DageTableInfo* unit = DageTable_Info("Unit");
    DWORD count = 0;
    if (DageTable_Sure(pack, unit, &count) && count > 0) {
        // One read of the whole table: the variants are met in file order.
        std::vector<char> records((size_t)count * DAGE_PAIR_RECORD_LEN + 1);
        char key[DICT_KEY_LEN + 1];
        DictKey_Pad(key, w, DICT_KEY_LEN);
        // If the block cannot be read, the display is the word alone and the result is still 1.
        if (BaseFileBlock_Read(pack, unit->dataAt, records.data(), count * DAGE_PAIR_RECORD_LEN)) {
            for (DWORD r = 0; r < count; r++) {
                char field[DICT_KEY_LEN + 1];
                const char* record = records.data() + (size_t)r * DAGE_PAIR_RECORD_LEN;
                memcpy(field, record + DAGE_PAIR_HEAD_AT, DICT_KEY_LEN);
                // Both fields are fixed-width with no end mark, so each is copied out and ended
                // before it is decoded; the copy also leaves the block as it was read.
                field[DICT_KEY_LEN] = 0;
                if (memcmp(unit->decode(field), key, DICT_KEY_LEN) != 0) continue;
                memcpy(field, record + DAGE_PAIR_FORM_AT, DICT_KEY_LEN);
                field[DICT_KEY_LEN] = 0;
                joined += "/";
                joined += TextTailBlank_Cut(unit->decode(field));
            }
        }
    }
    // Keeps 30 bytes at most. A head word of 10 letters with two variants of 10 makes 10+1+10+1+10
    // = 32, so the last two letters fall away.
    DictText_Copy(display, joined.c_str(), DAGE_FORM_SIZE - 1);
    // The cut above counts bytes and may split a two-byte GBK character, so the end is put right
    // afterwards.
    TextDoubleByte_Cut(display);
    return 1;
}

int DageUnitListWord_Take(const char* word, char* display) {
    display[0] = 0;
    char w[DAGE_WORK_SIZE];
    snprintf(w, sizeof w, "%s", word);
    if (TextTailBlank_Cut(w)[0] == 0) return 0;
    HANDLE pack;
    int missing = 0;
    if (!DagePack_Open(&pack, "没找到归并词库？", &missing)) {
        if (missing) DictText_Copy(display, w, DAGE_FORM_SIZE - 1);
        // Gives 1 for a missing pack, where the word alone is the answer, and 0 for a pack that
        // could not be opened, where display stays empty.
        return missing;
    }
    int ok = DageUnitFileListWord_Take(pack, w, display);
    BaseFile_Close(pack);
    return ok;
}

// ---- the forms of a word ----

typedef int (*DageFormFunc)(const char* word, char* out);
// Forms 3 to 11, and of form 2 the forms 12 to 20.
static const DageFormFunc kDageTailForms[] = {
    DictFormTailS_Cut,    DictFormTailEs_Cut,   DictFormTailMen_Turn,  DictFormTailD_Cut,      DictFormTailEd_Cut,
    DictFormTailIng_Cut,  DictFormTailIngE_Turn, DictFormTailEstEr_Cut, DictFormTailEstErE_Cut,
};

// Form i of the word w (empty when the index has none).
static void DageForm_Make(HANDLE pack, int i, const char* w, const char* lowered, char* f) {
    // An index without a rule, such as 23, leaves the form empty, and DageForms_Seek passes over
    // it.
    f[0] = 0;
    if (i == 1) DageWellFileWord_Take(pack, w, f);
    else if (i == 2) DictFormFirstLower_Take(w, f);
    else if (i >= 3 && i <= 11) kDageTailForms[i - 3](w, f);
    else if (i >= 12 && i <= 20 && lowered[0] != 0) kDageTailForms[i - 12](lowered, f);
    else if (i == 21) DictFormNumber_Word(w, f);
    else if (i == 22) DageWordShort_Take(w, f);
    else if (i == 0) strcpy(f, w);
}

// Tries the forms 0 to last of the trimmed word w in the open pack.
static void DageForms_Seek(HANDLE pack, const char* w, int last, DWORD* record, char* form) {
    // Filled only once form 2 has been searched without a hit. If form 2 equals the word it stays
    // empty, so forms 12 to 20 are not made and do not repeat forms 3 to 11.
    char lowered[DAGE_WORK_SIZE] = "";
    // The order is the priority: the first form that hits ends the loop, so an exact match wins
    // over any derived form. Reordering the forms changes which record a word gets.
    for (int i = 0; i <= last && *record == 0; i++) {
        char f[DAGE_WORK_SIZE];
        DageForm_Make(pack, i, w, lowered, f);
        // Form 0 is the word itself and must be searched; a later form equal to it would only
        // repeat that miss.
        if (f[0] == 0 || (i > 0 && strcmp(f, w) == 0)) continue;
        DageFindWord_Seek(pack, f, record);
        if (*record > 0) DictText_Copy(form, f, DAGE_FORM_SIZE - 1);
        else if (i == 2) strcpy(lowered, f);
    }
}

// ---- the answers held for a screen's run ----

#define DAGE_HELD_MOST 256       // answers of each kind; when full, held anew
// The size includes the end mark, so words of up to 63 bytes are held.
#define DAGE_HELD_WORD_SIZE 64   // a longer word is looked up every time

// A word with its answer. A record of 0 with an empty form is a held miss, which spares the whole
// series of searches next time.
struct DageHeldWord {
    char word[DAGE_HELD_WORD_SIZE];
    DWORD record;
    char form[DAGE_FORM_SIZE];
};
// The marks of one List record; only successful reads are held.
struct DageHeldMark {
    DWORD record;
    char marks[DAGE_MARK_SIZE];
};

// The answers stand for the pack whose stamp they were asked under: a pack
// of another program folder, or one changed since, starts them anew.
static int gDageHeldWanted = 0;
static BaseCopy gDageHeldFile;
static DageHeldWord gDageHeldWords[DAGE_HELD_MOST];
static int gDageHeldWordCount = 0;
static DageHeldMark gDageHeldMarks[DAGE_HELD_MOST];
static int gDageHeldMarkCount = 0;

// No answer read yet: each is read from the pack when first asked.
static int DageHeld_Load(const char*, void*) {
    // Resetting the counts is enough to forget the answers, because the searches look only below
    // the counts. The old entries stay in the arrays until they are overwritten.
    gDageHeldWordCount = gDageHeldMarkCount = 0;
    return 1;
}

void DageSeekCopy_Start() {
    gDageHeldWanted = 1;
    // Drops the stamp so that answers of an earlier run are not served in this one.
    BaseCopy_Drop(&gDageHeldFile);
}

void DageSeekCopy_End() {
    gDageHeldWanted = 0;
    BaseCopy_Drop(&gDageHeldFile);
}

// 1 while answers are held for the pack of the program folder in use as
// it is now.
static int DageHeld_Serve() {
    // Outside a screen's run the path and the stamp are not looked at, and each lookup goes to the
    // pack.
    if (!gDageHeldWanted) return 0;
    char path[MAX_PATH];
    DagePack_Path(path);
    // This check may run DageHeld_Load and so empty both lists. Callers must therefore ask it
    // before they search the lists or keep a pointer into them.
    return BaseCopyMessage_Sure(&gDageHeldFile, path, DageHeld_Load, nullptr);
}

// Compares byte by byte, so letter case counts. The pointer leads into the held array and is good
// only until the next answer is kept or the lists are emptied.
static const DageHeldWord* DageHeldWord_Find(const char* w) {
    for (int i = 0; i < gDageHeldWordCount; i++)
        if (strcmp(gDageHeldWords[i].word, w) == 0) return &gDageHeldWords[i];
    return nullptr;
}

static void DageHeldWord_Keep(const char* w, DWORD record, const char* form) {
    if (strlen(w) >= DAGE_HELD_WORD_SIZE) return;
    // When all 256 places are taken the count starts again at 0, which forgets all held words at
    // once, not just the oldest.
    if (gDageHeldWordCount == DAGE_HELD_MOST) gDageHeldWordCount = 0;
    DageHeldWord& held = gDageHeldWords[gDageHeldWordCount++];
    strcpy(held.word, w);
    held.record = record;
    strcpy(held.form, form);
}

// Trims the word, looks among the held answers, and only then opens the pack and tries the forms.
// The trimmed word is the key of a held answer, so the same word with outer blanks finds it too.
int DageFindWordShot_Seek(const char* word, DWORD* record, char* form) {
    *record = 0;
    form[0] = 0;
    char w[DAGE_WORK_SIZE];
    DageWord_Trim(w, word);
    int held = w[0] != 0 && DageHeld_Serve();
    const DageHeldWord* answer = held ? DageHeldWord_Find(w) : nullptr;
    if (answer != nullptr) {
        *record = answer->record;
        strcpy(form, answer->form);
        return 1;
    }
    HANDLE pack;
    int missing = 0;
    int ok = w[0] != 0 && DagePack_Open(&pack, nullptr, &missing);
    if (ok) {
        // A last index of 24 covers every form there is, the contractions of form 22 among them.
        DageForms_Seek(pack, w, 24, record, form);
        BaseFile_Close(pack);
    }
    // Misses are kept as well as hits; a pack that did not open leaves nothing behind, so the next
    // call tries it again.
    if (ok && held) DageHeldWord_Keep(w, *record, form);
    return FuncFail_Flag(ok, "DageFindWordShot_Seek");
}

int DageWordFormChin_Seek(const char* word, char* result) {
    result[0] = 0;
    char w[DAGE_WORK_SIZE];
    DageWord_Trim(w, word);
    HANDLE pack;
    int missing = 0;
    if (w[0] == 0 || !DagePack_Open(&pack, nullptr, &missing)) return 0;
    DWORD record = 0;
    char form[DAGE_FORM_SIZE] = "";
    // Stopping at form 21 leaves out form 22, the contractions.
    DageForms_Seek(pack, w, 21, &record, form);
    char meaning[DAGE_CHIN_SIZE] = "";
    if (record > 0) DageRecoChin_Take(pack, record, meaning);
    BaseFile_Close(pack);
    if (record == 0) return 0;
    // Both parts are filled to their width, so the meaning starts at offset 30 whatever the length
    // of the form; 30 + 40 + the end mark make the 71 of DAGE_FORM_CHIN_SIZE.
    snprintf(result, DAGE_FORM_CHIN_SIZE, "%-30.30s%-40.40s", form, meaning);
    return 1;
}

// ---- List records ----

// A field of List record r of the open pack (1 to the count), decoded.
static int DageListField_Read(HANDLE pack, DWORD r, DWORD at, int width, char* text) {
    text[0] = 0;
    const DageTableInfo* list = DageTable_Info("List");
    DWORD count = 0;
    // The tests run from left to right: the count is known before r is compared with it, and no
    // field is read for a number outside 1 to the count.
    return r > 0 && DageTable_Sure(pack, list, &count) && r <= count && DageField_Read(pack, list, r, at, width, text);
}

// The same, opening the pack.
static int DageListFieldPath_Read(DWORD r, DWORD at, int width, char* text) {
    text[0] = 0;
    HANDLE pack;
    int missing = 0;
    if (r == 0 || !DagePack_Open(&pack, nullptr, &missing)) return 0;
    int ok = DageListField_Read(pack, r, at, width, text);
    BaseFile_Close(pack);
    return ok;
}

int DageRecoMark_Take(DWORD record, char* marks) {
    int held = record > 0 && DageHeld_Serve();
    for (int i = 0; held && i < gDageHeldMarkCount; i++) {
        if (gDageHeldMarks[i].record != record) continue;
        strcpy(marks, gDageHeldMarks[i].marks);
        return 1;
    }
    char bj[DAGE_LIST_BJ_LEN + 1];
    int ok = DageListFieldPath_Read(record, DAGE_LIST_BJ_AT, DAGE_LIST_BJ_LEN, bj);
    marks[0] = 0;
    // The blanks are kept because a mark is known by its column; trimming would shift or lose
    // columns.
    if (ok) snprintf(marks, DAGE_MARK_SIZE, "%.10s", bj);
    if (ok && held) {
        // Starts over when full, as the held words do.
        if (gDageHeldMarkCount == DAGE_HELD_MOST) gDageHeldMarkCount = 0;
        gDageHeldMarks[gDageHeldMarkCount] = {record, ""};
        strcpy(gDageHeldMarks[gDageHeldMarkCount++].marks, marks);
    }
    return FuncFail_Flag(ok, "DageRecoMark_Take");
}

int DageListRecoWord_Take(DWORD record, char* display) {
    char dc[DICT_KEY_LEN + 1];
    int ok = DageListFieldPath_Read(record, DAGE_LIST_DC_AT, DICT_KEY_LEN, dc);
    display[0] = 0;
    if (ok) strcpy(display, TextTailBlank_Cut(dc));
    return FuncFail_Flag(ok, "DageListRecoWord_Take");
}

int DageRecoChin_Take(HANDLE pack, DWORD record, char* meaning) {
    char cy[DAGE_LIST_CY_LEN + 1];
    int ok = DageListField_Read(pack, record, DAGE_LIST_CY_AT, DAGE_LIST_CY_LEN, cy);
    meaning[0] = 0;
    if (ok) strcpy(meaning, TextTailBlank_Cut(cy));
    return FuncFail_Flag(ok, "DageRecoChin_Take");
}

// ---- contractions and phrases ----

int DageWordShort_Take(const char* word, char* head) {
    // Rows are matched whole and by exact case. Besides contractions the table holds spelling
    // variants such as "a.m" to "a.m.", where the head is the form with its closing point.
    static const char* const kShorts[][2] = {
        {"I'd", "I"},          {"I'll", "I"},       {"I'm", "I"},        {"I've", "I"},
        {"aren't", "are"},     {"can't", "can"},    {"cannot", "can"},   {"couldn't", "could"},
        {"don't", "do"},       {"didn't", "do"},    {"doesn't", "do"},   {"hadn't", "have"},
        {"hasn't", "has"},     {"haven't", "have"}, {"he'd", "he"},      {"he'll", "he"},
        {"isn't", "is"},       {"mustn't", "must"}, {"needn't", "need"}, {"she'd", "she"},
        {"should've", "should"}, {"shouldn't", "should"}, {"that'll", "that"}, {"they'll", "they"},
        {"they're", "they"},   {"wasn't", "was"},   {"we'd", "we"},      {"we'll", "we"},
        {"we're", "we"},       {"we've", "we"},     {"what'll", "what"}, {"won't", "will"},
        {"wouldn't", "would"}, {"you'd", "you"},    {"you'll", "you"},   {"you're", "you"},
        {"you've", "you"},     {"IT", "it"},        {"a.m", "a.m."},     {"p.m", "p.m."},
        {"Ms", "Ms."},         {"U.S", "USA"},
    };
    head[0] = 0;
    char w[DAGE_WORK_SIZE];
    DageWord_Trim(w, word);
    for (const auto& row : kShorts) {
        if (strcmp(w, row[0]) == 0) {
            strcpy(head, row[1]);
            return 1;
        }
    }
    return 0;
}

int DageWordIsTeam_Test(const char* text) {
    char t[DAGE_WORK_SIZE];
    DageWord_Trim(t, text);
    // The outer blanks are gone by now, so a blank found here stands between words: "ice cream"
    // gives 1, " ice " gives 0.
    return strchr(t, ' ') != nullptr || strstr(t, "...") != nullptr;
}
