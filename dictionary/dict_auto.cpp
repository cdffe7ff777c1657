// Automatic meanings of words and phrases, and the developer tables behind
// them.
#include "dictionary/dict_auto.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_path.h"
#include "core/func.h"
#include "core/text.h"
#include "dictionary/book_dict.h"
#include "dictionary/dage_seek.h"
#include "dictionary/dict_form.h"
#include "dictionary/dict_key.h"
#include "dictionary/dict_lore.h"
#include "dictionary/hooks_dict.h"

// Work buffers hold 255 characters and a terminator; snprintf cuts longer text to fit.
#define DICT_WORK_SIZE 256
#define DICT_ADDS_KEY_LEN 20

// Copies at most n bytes, stopping early at a zero byte, so text can be a fixed-width field inside
// a longer buffer. The result is its own string and outlives the local buffer.
static std::string DictText_Trim(const char* text, size_t n) {
    char buffer[DICT_WORK_SIZE];
    snprintf(buffer, sizeof buffer, "%.*s", (int)n, text);
    return TextTailBlank_Cut(buffer);
}

// out (71 bytes) = form padded or cut to 30, meaning to 40.
static void DictChin_Result(const std::string& form, const std::string& meaning, char* out) {
    // The fields are joined without a separator, so both need exact widths: 30 + 40 + the
    // terminator = 71. Readers find the meaning at offset 30.
    char f[DICT_WORK_SIZE], m[DICT_WORK_SIZE];
    snprintf(f, sizeof f, "%s", form.c_str());
    snprintf(m, sizeof m, "%s", meaning.c_str());
    snprintf(out, DICT_CHIN_RESULT_SIZE, "%s%s", TextBlankTo_Len(f, 30), TextBlankTo_Len(m, 40));
}

// The return value only tells whether there was a word; the verdict is in flag. Punctuation alone
// counts too, so "3,5" and "-" both set it.
int DictWordDigits_Test(const char* word, int* flag) {
    *flag = 0;
    if (word[0] == 0) return 0;
    *flag = strspn(word, "0123456789.,-") == strlen(word);
    return 1;
}

// ---- developer tables ----

// The record of key (padded or cut to width) in an open table of its own
// sorted byte by byte; 0 when none.
static DWORD DictByteTable_Seek(HANDLE file, const char* key, int width) {
    DWORD count = 0, length = 0, start = 0, found = 0, probe = 0;
    // The key begins at byte 1 of the record, so a record must be longer than width: a 30-byte key
    // needs at least 31 bytes.
    if (!DataStruPeek_Take(file, 0, &count, &length, &start) || length <= (DWORD)width) return 0;
    char padded[DICT_WORK_SIZE];
    DictKey_Pad(padded, key, width);
    DictKeyTable table = {file, start, length, 1, width, nullptr};
    if (!DictKeyHalve_Seek(&table, count, padded, 0, &found, &probe)) return 0;
    return found;
}

// r is 1-based and must not be 0, since r - 1 would wrap. With length 71, record 3 and at 31, the
// read begins at start + 2 * 71 + 31 = start + 173.
static int DictTableField_Read(HANDLE file, DWORD r, DWORD at, int width, char* out) {
    DWORD count = 0, length = 0, start = 0;
    return DataStruPeek_Take(file, 0, &count, &length, &start) && at + (DWORD)width <= length &&
           BaseFileBYTE_Read(file, start + (r - 1) * length + at, out, (DWORD)width);
}

static int DictDevTable_Path(const char* name, char* path) {
    return DogsDevFile_Take(DOGS_DEV_SOURCE, "DBF", name, path) && BaseFile_Exist(path);
}

int DictNameListChin_Seek(HANDLE table, const char* word, char* out) {
    out[0] = 0;
    DWORD r = DictByteTable_Seek(table, word, DICT_KEY_LEN);
    if (r == 0 || !DictTableField_Read(table, r, 31, 40, out)) {
        // A failed read may have left bytes in out, so it is cleared again.
        out[0] = 0;
        return 0;
    }
    return 1;
}

// A record whose meaning is all blanks still returns 1, because only an empty string is refused
// here; callers must trim the result.
int DictNameChin_Take(const char* word, char* out) {
    out[0] = 0;
    std::string w = DictText_Trim(word, strlen(word));
    char path[DOGS_DEV_PATH_SIZE];
    HANDLE file = INVALID_HANDLE_VALUE;
    if (w.empty() || !DictDevTable_Path(DICT_NAME_TABLE, path) || !BaseFileOpen_READ(path, &file)) return 0;
    char cy[DICT_NAME_CHIN_SIZE];
    int ok = DictNameListChin_Seek(file, w.c_str(), cy);
    BaseFile_Close(file);
    if (ok && cy[0] != 0) strcpy(out, cy);
    return ok && out[0] != 0;
}

int DictAddsChin_Take(const char* word, char* out) {
    out[0] = 0;
    std::string w = DictText_Trim(word, strlen(word));
    char path[DOGS_DEV_PATH_SIZE];
    DWORD count = 0, length = 0, start = 0;
    if (w.empty() || !DictDevTable_Path(DICT_ADDS_TABLE, path) || !Data_Form(path, 0, &count, &length, &start) ||
        count == 0)
        return 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &file)) return 0;
    DWORD r = DictByteTable_Seek(file, w.c_str(), DICT_ADDS_KEY_LEN);
    char dc[DICT_KEY_LEN + 1] = "", cy[41] = "";
    // The r > 0 test must come first, as it keeps record 0 away from the field reads. The fields
    // follow the 20-byte key: form at 21 to 50, meaning at 51 to 90.
    int ok = r > 0 && DictTableField_Read(file, r, 21, 30, dc) && DictTableField_Read(file, r, 51, 40, cy);
    BaseFile_Close(file);
    std::string form = DictText_Trim(dc, 30), meaning = DictText_Trim(cy, 40);
    if (!ok || meaning.empty()) return 0;
    // A record with a blank form stands for the word itself.
    DictChin_Result(form.empty() ? w : form, meaning, out);
    return 1;
}

int DictAddsFormChin_Take(const char* word, char* out) {
    out[0] = 0;
    char w[DICT_WORK_SIZE];
    snprintf(w, sizeof w, "%s", word);
    TextHeadBlank_Cut(TextTailBlank_Cut(w));
    if (w[0] == 0) return 0;
    if (DictAddsChin_Take(w, out)) return 1;
    char lowered[DICT_WORK_SIZE];
    // The result is ignored on purpose: 1 means only that the word was not empty, so callers check
    // out[0] for a hit.
    if (DictFormFirstLower_Take(w, lowered) && strcmp(lowered, w) != 0) DictAddsChin_Take(lowered, out);
    return 1;
}

// ---- the automatic meaning ----

int DictWordChinAuto_Take(const char* word, char* out) {
    out[0] = 0;
    std::string w = DictText_Trim(word, strlen(word));
    if (w.empty()) return 0;
    std::string f, m, g, h;
    char number[DICT_FORM_NUMBER_SIZE], found[DAGE_FORM_CHIN_SIZE];
    int digits = 0;
    DictWordDigits_Test(w.c_str(), &digits);
    // When the number form is missing or has no entry, control falls through to the digit test and
    // then to the plain lookup.
    if (DictFormNumber_Word(w.c_str(), number) && DageWordFormChin_Seek(number, found)) {
        f = number;
        m = DictText_Trim(found + 30, 40);
    } else if (digits) {
        // A figure such as "3.14" serves as its own form and meaning.
        f = m = w;
    } else if (DageWordFormChin_Seek(w.c_str(), found)) {
        f = DictText_Trim(found, 30);
        m = DictText_Trim(found + 30, 40);
    }
    char adds[DICT_CHIN_RESULT_SIZE];
    if (DictAddsFormChin_Take(w.c_str(), adds) && adds[0] != 0) {
        g = DictText_Trim(adds, 30);
        h = DictText_Trim(adds + 30, 40);
    }
    if (f.empty() && g.empty()) return 0;
    auto same = [&](const std::string& a) {
        return a.size() == w.size() && DictCase_Comp(a.c_str(), w.c_str(), (int)w.size()) == 0;
    };
    // The supplement wins only if the first lookup found nothing, or if its form matches the word
    // and the first one's does not. For "leaves", a first form "leaf" yields to a supplement form
    // "leaves"; if both or neither match, the first result stays.
    if (!g.empty() && (f.empty() || (!same(f) && same(g)))) {
        f = g;
        m = h;
    }
    DictChin_Result(f, m, out);
    return 1;
}

// ---- phrases ----

int DictTeamChin_Take(HANDLE team, const char* phrase, char* out) {
    out[0] = 0;
    if (!BookDictWordIsTeam_Test(phrase)) return FuncFail_Flag(0, "DictTeamChin_Take");
    DWORD count = 0, length = 0, start = 0, found = 0;
    // The 91-byte record is one leading byte, the 30-byte key and 60 bytes of text, which are read
    // below as one piece from offset 31. Blanks between its two fields therefore survive; only the
    // tail is cut.
    if (DictTableFile_Sure(team, 91, "Module", DICT_TEAM_NAME, &count, &length, &start)) {
        char key[DICT_KEY_LEN + 1];
        DictKey_Pad(key, phrase, DICT_KEY_LEN);
        DictKeyTable table = {team, start, length, 1, DICT_KEY_LEN, nullptr};
        char text[DICT_TEAM_RESULT_SIZE];
        if (DictKeyCase_Seek(&table, count, key, &found) && found > 0 &&
            BaseFileBYTE_Read(team, start + (found - 1) * length + 31, text, 60))
            strcpy(out, TextTailBlank_Cut(text));
    }
    return FuncFail_Flag(1, "DictTeamChin_Take");
}

// ---- the lore meaning ----

int DictWordChinLore_Take(const char* word, char* out) {
    out[0] = 0;
    std::string w = DictText_Trim(word, strlen(word)), meaning;
    if (w.empty()) return 0;
    char name[DICT_NAME_CHIN_SIZE], lore[DICT_LORE_RESULT_LEN + 1], ruby[61];
    // A blank name entry does not end the search; the lore dictionary is tried next.
    if (DictNameChin_Take(w.c_str(), name) && DictText_Trim(name, 40) != "") {
        meaning = DictText_Trim(name, 40);
    } else if (DictLoreWord_Take(w.c_str(), lore) && lore[0] != 0) {
        // The lore form replaces the word in the result. A hit with a blank meaning still ends the
        // search, leaving out empty.
        w = DictText_Trim(lore, 30);
        meaning = DictText_Trim(lore + 60, 40);
    } else {
        HookBookRubyChin_Take(w.c_str(), "", ruby);
        // Up to 60 characters are taken here, but DictChin_Result keeps only the first 40.
        meaning = DictText_Trim(ruby, 60);
    }
    if (!meaning.empty()) DictChin_Result(w, meaning, out);
    return 1;
}
