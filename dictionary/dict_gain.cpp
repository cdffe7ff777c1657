// The word gathering over the release folders' libraries and the sample
// test of the automatic meaning.
#include "dictionary/dict_gain.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/link.h"
#include "core/trace.h"
#include "dictionary/book_dict.h"
#include "dictionary/dict_auto.h"
#include "library/gnaw_file.h"

namespace {

// Counts the library words for which the automatic meaning has no answer, and separately prints
// that meaning for a fixed set of samples. GainMass_Build owns one table in memory and passes it
// through the folder walk and each library to DictGainWord_Rank, so a word's count runs over all
// the folders. The records are kept sorted by word through DictCakePlace_Seek and are saved, then
// listed, once the walk is over.
const int kTraceY = 160;
const int kWordAt = 7;  // the word of a library's word record
// Also the width of the DC field and of the word part in an automatic meaning's result.
const int kWordWidth = 30;

std::string Gain_TailCut(std::string text) { return text.erase(text.find_last_not_of(' ') + 1); }

std::string Gain_Fit(const std::string& text, int width) {
    std::string fitted = text.substr(0, (size_t)width);
    return fitted + std::string((size_t)width - fitted.size(), ' ');
}

// Whether the automatic meaning answers the word with a meaning.
bool GainWord_Answered(const char* word) {
    // Starts empty, so a call that writes nothing counts as no answer.
    char out[DICT_CHIN_RESULT_SIZE] = "";
    DictWordChinAuto_Take(word, out);
    // The result is a word field of 30 bytes with the meaning behind it, so text left beyond byte
    // 30 after the cut means there is a meaning.
    return Gain_TailCut(out).size() > (size_t)kWordWidth;
}

// Every "*.vub" of one release folder's "Qiv\Sentence".
void GainFolder_Walk(DictCakeTable* table, const char* folder) {
    // The folder must not be empty, since its last character is read; the caller tests this. A
    // backslash is added only where it is lacking.
    std::string sentence = std::string(folder) + (folder[strlen(folder) - 1] == '\\' ? "" : "\\") + "Qiv\\Sentence";
    TraceText_Show(kTraceY, 0, sentence.c_str());
    HANDLE find = INVALID_HANDLE_VALUE;
    char name[MAX_PATH];
    for (int more = BaseFindFirst_File((sentence + "\\*.vub").c_str(), &find, name); more;
         more = BaseFindNext_File(find, name)) {
        // A library that cannot be read is passed over and the walk goes on.
        if (name[0] != 0) DictGainGnawWord_Take(table, (sentence + "\\" + name).c_str());
    }
    // The handle is closed only if the search gave one.
    if (find != INVALID_HANDLE_VALUE) BaseFind_Close(find);
}

// "zzzGWord.txt": number, count and word per record, then the sum.
int GainList_Write(const DictCakeTable& table) {
    std::string text;
    unsigned long sum = 0, r = 0;
    for (const std::string& record : table.records) {
        char line[64];
        // Bytes 1 to 5 of a record are the count and 6 to 35 the word, as in kGainFields.
        snprintf(line, sizeof line, "%5lu.%s  ", ++r, record.substr(1, 5).c_str());
        text += Gain_TailCut(line + record.substr(6, kWordWidth)) + "\r\n";
        // The sum is of occurrences, not of different words.
        sum += (unsigned long)GnawField_Number(record.c_str() + 1, 5);
    }
    char total[48];
    snprintf(total, sizeof total, "\r\n总计：%lu\r\n\r\n", sum);
    return DogsDevTemp_Write(DICT_GAIN_LIST, text + total);
}

// With the leading byte a record is 1 + 5 + 30 = 36 bytes.
const DataCharField kGainFields[] = {{"CS", 5}, {"DC", kWordWidth}};

int GainMass_Build() {
    // The key begins at 6 because the count stands before the word. DictGainWord_Rank builds its
    // records to this layout.
    DictCakeTable table{{}, 6, kWordWidth};
    for (int i = 1; i <= DICT_GAIN_FOLDERS; i++) {
        char setting[16], folder[DOGS_DEV_PATH_SIZE];
        snprintf(setting, sizeof setting, "%s%d", DICT_GAIN_FOLDER, i);
        // A setting that is missing or empty is skipped, so the numbers in use may have gaps.
        if (DogsDevSetting_Take(setting, folder) && folder[0] != 0) GainFolder_Walk(&table, folder);
    }
    char path[MAX_PATH];
    LinkCurr_Dir(path, "Temp", DICT_GAIN_TABLE);
    // The listing is written only after the table has been saved. A walk that found nothing still
    // writes both, with a sum of 0.
    return path[0] != 0 && DictCakeTable_Save(&table, path, kGainFields, 2) && GainList_Write(table);
}

// The fifteen samples: contractions, possessives, a name and word forms.
const char* const kChinAutoSamples[] = {"He's",  "where's", "what's", "It's",  "don't",
                                        "it's",  "Tom",     "does",   "lives", "P.E",
                                        "Tom's", "can't",   "I'm",    "they're", "children's"};

}  // namespace

int DictGainWord_Rank(DictCakeTable* table, const char* word) {
    std::string w = Gain_TailCut(word);
    if (w.empty()) return FuncFail_Flag(0, "DictGainWord_Rank");
    // The padded key is what the comparison needs; a word over 30 bytes is cut, so words alike in
    // their first 30 bytes share one count.
    std::string key = Gain_Fit(w, kWordWidth);
    DWORD place = 0;
    if (DictCakePlace_Seek(table, key.c_str(), &place)) {
        std::string& record = table->records[place - 1];
        // Five digits are all the field holds: the count stops at 99999.
        long more = GnawField_Number(record.c_str() + 1, 5) + 1;
        char count[24];
        // Right-aligned in five places: a count of 9 becomes "   10".
        snprintf(count, sizeof count, "%5d", (int)(more < 99999 ? more : 99999));
        // Exactly five bytes are replaced, so the key behind them does not move and the order
        // holds.
        record.replace(1, 5, count);
        return FuncFail_Flag(1, "DictGainWord_Rank");
    }
    // The text before the key is the leading blank and a first count of "    1", six bytes in all,
    // which puts the key at offset 6.
    return FuncFail_Flag(DictCakeRecord_Insert(table, place, "     1" + key, DICT_GAIN_MOST), "DictGainWord_Rank");
}

int DictGainGnawWord_Take(DictCakeTable* table, const char* path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return FuncFail_Flag(0, "DictGainGnawWord_Take");
    DWORD count = 0, length = 0, at = 0;
    // A library without word records is valid and adds nothing; the position of record 1 is asked
    // for only when there is one.
    int ok = GnawStruData_Take(file, "Word", &count, &length) && (count == 0 || GnawRecord_At(file, 0, 1, 0, &at));
    std::string records(ok ? (size_t)count * length + 1 : 1, '\0');
    ok = ok && (count == 0 || BaseFileBlock_Read(file, at, records.data(), count * length));
    // Closes the file before the words are looked up, and also after a failed read.
    ok = BaseFile_Close(file) && ok;
    for (DWORD r = 0; ok && r < count; r++) {
        char word[kWordWidth + 1];
        // A fixed-width field has no closing zero of its own, hence the extra byte in word. The
        // record must be at least 37 bytes long for this copy.
        memcpy(word, records.data() + (size_t)r * length + kWordAt, kWordWidth);
        word[kWordWidth] = 0;
        // Must come before the two tests and the count, which work on the decoded word.
        FieldSubtractWord_Decode(word);
        // The result of the count is ignored: an empty word or a full table does not make the
        // library fail.
        if (!BookDictWordIsTeam_Test(word) && !GainWord_Answered(word)) DictGainWord_Rank(table, word);
    }
    return FuncFail_Flag(ok, "DictGainGnawWord_Take");
}

int DictGainWordMass_Create() { return FuncFail_Flag(GainMass_Build(), "DictGainWordMass_Create"); }

int TempDictChinAuto_Text() {
    std::string text;
    int n = 0;
    for (const char* sample : kChinAutoSamples) {
        // Declared inside the loop so that each sample starts from an empty result.
        char out[DICT_CHIN_RESULT_SIZE] = "", line[160];
        DictWordChinAuto_Take(sample, out);
        // Fitted to 70 bytes, 30 for the word and 40 for the meaning, so the split at 30 below is
        // valid even for an empty result. A finished line is about 99 bytes and fits in line.
        std::string found = Gain_Fit(out, 70);
        snprintf(line, sizeof line, "%2d.  %s %s %s\r\n", ++n, Gain_Fit(sample, 20).c_str(),
                 found.substr(0, 30).c_str(), found.substr(30).c_str());
        text += line;
    }
    text += "\r\nnError=0\r\n\r\n";
    return FuncFail_Flag(DogsDevTemp_Write(DICT_CHIN_AUTO_DUMP, text), "TempDictChinAuto_Text");
}
