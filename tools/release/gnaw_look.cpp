// Developer looks at the words of one library.
#include "tools/release/gnaw_look.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/text.h"
#include "core/word_split.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "tools/release/soft_ripe.h"

// Reads the word and sentence records of one library to answer release questions: which words lack
// a clip, what share have one, how many are new, and how each sentence breaks down into words.
// Each entry point opens the library through GnawLookWord_Open, walks records from 1 to the count
// it gives, and takes each word from GnawLookWord_Read, which restores the texts. Results go into
// a report in the Temp folder, or back through output parameters. Success is carried in one ok
// flag that stops the loops, and the handles are closed on failure paths too.
#define GNAW_LOOK_CLIP_ENOUGH 85  // percent of words with a clip that a release wants
#define GNAW_LOOK_MEANING_MOST 160  // bytes of a meaning in the words-without-clip report

// On success the file stays open and belongs to the caller. When the Word structure can't be read,
// the file is closed here and the handle reset, so a later GnawLookWord_Close does nothing.
// Callers start the handle at INVALID_HANDLE_VALUE to cover the early return.
int GnawLookWord_Open(const char* path, HANDLE* file, DWORD* count) {
    *count = 0;
    DWORD length = 0;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, file)) return 0;
    if (GnawStruData_Take(*file, "Word", count, &length)) return 1;
    BaseFile_Close(*file);
    *file = INVALID_HANDLE_VALUE;
    return 0;
}

// A text field of a record, restored over its full width.
static void GnawLookField_Take(const char* record, int at, int width, char* out, char* (*decode)(char*)) {
    // The decoder gets no length, only a string, so the terminator has to be set before it runs.
    // Trimming is left to callers, as decoding works on the full stored width; out needs width + 1
    // bytes.
    memcpy(out, record + at, (size_t)width);
    out[width] = 0;
    decode(out);
}

// A handle that was never opened counts as closed, which lets callers close unconditionally after
// any failure.
int GnawLookWord_Close(HANDLE file) { return file == INVALID_HANDLE_VALUE || BaseFile_Close(file); }

int GnawLookWord_Read(HANDLE file, DWORD n, GnawLookWord* word) {
    // Clearing first supplies the terminators of js and cs, which are copied without one. It also
    // leaves clip and isNew at 0 after a failed read, so the counting loops add nothing for that
    // record.
    memset(word, 0, sizeof *word);
    char record[GNAW_WORD_RECORD_LEN + 1];
    DWORD at = 0;
    // The first 0 selects the word records; GnawLookSent_Read passes 1 for the sentence records.
    // The whole record is then read at once and cut up in memory.
    if (!GnawRecord_At(file, 0, n, 0, &at) || !BaseFileBYTE_Read(file, at, record, GNAW_WORD_RECORD_LEN)) return 0;
    memcpy(word->js, record + GNAW_WORD_JS_AT, 4);
    memcpy(word->cs, record + GNAW_WORD_CS_AT, 2);
    // The sentence number and position are stored plain, but the texts are not. The dictionary
    // form and the written word share one decoder and the meaning uses another, so the pairing
    // must match the field.
    GnawLookField_Take(record, GNAW_WORD_DC_AT, GNAW_WORD_TEXT_LEN, word->dc, FieldSubtractWord_Decode);
    GnawLookField_Take(record, GNAW_WORD_CY_AT, GNAW_WORD_CHIN_LEN, word->cy, FieldSubtract_Decode);
    GnawLookField_Take(record, GNAW_WORD_YC_AT, GNAW_WORD_ORIG_LEN, word->yc, FieldSubtractWord_Decode);
    // Both bytes must be blank for a word to count as having no clip; a position beginning " 7"
    // still counts as a clip.
    word->clip = !(record[GNAW_WORD_WAVE_AT] == ' ' && record[GNAW_WORD_WAVE_AT + 1] == ' ');
    word->isNew = record[GNAW_WORD_SC_AT] == 'Y';
    return 1;
}

int GnawTempNoneWord_Read(const char* path) {
    int size = 0;
    HANDLE report = INVALID_HANDLE_VALUE, library = INVALID_HANDLE_VALUE;
    char reportPath[SOFT_RIPE_PATH_SIZE];
    DWORD count = 0;
    // The report is opened before the library; if either fails, the later steps are skipped and
    // the closing calls at the end still run.
    int ok = BaseFile_Exist(path) && GnawGwjmBaseSize_Read(path, &size) &&
             SoftRipeReport_Open("zzzNWord.txt", &report, reportPath);
    ok = ok && GnawLookWord_Open(path, &library, &count);
    char line[SOFT_RIPE_LINE_SIZE];
    int none = 0;
    if (ok) {
        snprintf(line, sizeof line, "●句库(%s)中没读音的单词", path);
        ok = SoftRipeLine_Write(report, line) && SoftRipeLine_Write(report, "");
        snprintf(line, sizeof line, "Grecnum=%ld", (long)count);
        ok = ok && SoftRipeLine_Write(report, line);
        // The size is the library's own word total, while count is the number of word records. A
        // size of 500 with 480 records gives nRest=20.
        snprintf(line, sizeof line, "nRest=%d (未拆分词数)", size - (int)count);
        ok = ok && SoftRipeLine_Write(report, line) && SoftRipeLine_Write(report, "") &&
             SoftRipeLine_Write(report, "     句序 词序 单词              原词                词义");
    }
    for (DWORD n = 1; ok && n <= count; n++) {
        GnawLookWord word;
        ok = GnawLookWord_Read(library, n, &word);
        // A failed read also lands here; the loop condition then ends the walk.
        if (!ok || word.clip) continue;
        none++;
        char meaning[GNAW_WORD_CHIN_LEN + 1];
        // The meaning is cut in a copy, blanks first, because it ends the line and needs no
        // padding.
        strcpy(meaning, word.cy);
        TextTailBlank_Cut(meaning);
        TextDoubleByte_Cut(meaning);
        // The dictionary form and written word keep their trailing blanks, which hold the columns
        // in place. Sentence and position are printed as stored, counting from 0, unlike the
        // sentence report, which adds 1.
        snprintf(line, sizeof line, "%4d.%s %s %.20s%s%s", none, word.js, word.cs, word.dc, word.yc, meaning);
        ok = SoftRipeLine_Write(report, line);
    }
    if (ok) {
        snprintf(line, sizeof line, "nLook=%4d (篇幅即总词量)", size);
        ok = SoftRipeLine_Write(report, "") && SoftRipeLine_Write(report, line);
        snprintf(line, sizeof line, "nNone=%4d (没读音的词数)", none);
        ok = ok && SoftRipeLine_Write(report, line);
    }
    GnawLookWord_Close(library);
    GnawLookWord_Close(report);
    if (ok) DogsDevText_Open(reportPath);
    FuncFail_Report(ok, "GnawTempNoneWord_Read");
    return ok;
}

// The return value tells whether the library could be read; the verdict is in flag. Both outputs
// are cleared first, so a failure leaves flag 0 and an empty message.
int GnawWordWaveCopy_Test(const char* path, int* flag, char* message) {
    *flag = 0;
    message[0] = 0;
    HANDLE library = INVALID_HANDLE_VALUE;
    DWORD count = 0, clips = 0;
    int ok = GnawLookWord_Open(path, &library, &count);
    for (DWORD n = 1; ok && n <= count; n++) {
        GnawLookWord word;
        ok = GnawLookWord_Read(library, n, &word);
        clips += (DWORD)word.clip;
    }
    GnawLookWord_Close(library);
    if (ok) {
        // An empty library gives 0 and avoids dividing by zero. The division drops the fraction:
        // 169 clips in 200 words give 84 and miss the limit, 170 give 85 and reach it.
        int share = count == 0 ? 0 : (int)(clips * 100 / count);
        // The tests run upward, so each band starts where the one before ends: 40 falls in the
        // third, 75 in the fourth. Each text must hold exactly one %d; the full-width percent sign
        // after it is plain text and needs no doubling.
        const char* form = share == 0    ? "没有一个单词有词音？(%d％)"
                           : share < 40  ? "只有少数单词有词音？(%d％)"
                           : share < 75  ? "有词音的单词不是很多？(%d％)"
                           : share < GNAW_LOOK_CLIP_ENOUGH ? "有词音的单词稍微少了一点？(%d％)"
                                                           : "单词基本上都有词音。(%d％)";
        snprintf(message, GNAW_LOOK_MESSAGE_SIZE, form, share);
        *flag = share >= GNAW_LOOK_CLIP_ENOUGH;
    }
    FuncFail_Report(ok, "GnawWordWaveCopy_Test");
    return ok;
}

// Counts into a local and hands it over only after the last record, so a read that fails half-way
// leaves -1 and not a partial number.
int GnawWordTyro_Read(const char* path, long* count) {
    *count = -1;
    HANDLE library = INVALID_HANDLE_VALUE;
    DWORD records = 0;
    long fresh = 0;
    int ok = GnawLookWord_Open(path, &library, &records);
    for (DWORD n = 1; ok && n <= records; n++) {
        GnawLookWord word;
        ok = GnawLookWord_Read(library, n, &word);
        fresh += word.isNew;
    }
    GnawLookWord_Close(library);
    if (ok) *count = fresh;
    FuncFail_Report(ok, "GnawWordTyro_Read");
    return ok;
}

// The column widths of the sentence words report: the longest written word
// and the longest dictionary form.
static int GnawLookWidth_Take(HANDLE library, DWORD count, int* writtenWidth, int* formWidth) {
    *writtenWidth = *formWidth = 0;
    // This full pass must come before the first report line, since the widths are needed for all
    // of them. Lengths are taken in bytes after trimming; a library without words gives 0 for
    // both.
    for (DWORD n = 1; n <= count; n++) {
        GnawLookWord word;
        if (!GnawLookWord_Read(library, n, &word)) return 0;
        TextTailBlank_Cut(word.yc);
        TextTailBlank_Cut(word.dc);
        if ((int)strlen(word.yc) > *writtenWidth) *writtenWidth = (int)strlen(word.yc);
        if ((int)strlen(word.dc) > *formWidth) *formWidth = (int)strlen(word.dc);
    }
    return 1;
}

// One sentence record's English text and translation, restored and trimmed.
static int GnawLookSent_Read(HANDLE library, DWORD n, long* number, char* english, char* chinese) {
    // english and chinese each need GNAW_SENT_TEXT_LEN + 1 bytes. The number is the stored one,
    // counting from 0, and is what the words' js is matched against.
    char record[GNAW_SENT_RECORD_LEN + 1];
    DWORD at = 0;
    if (!GnawRecord_At(library, 1, n, 0, &at) || !BaseFileBYTE_Read(library, at, record, GNAW_SENT_RECORD_LEN))
        return 0;
    *number = GnawField_Number(record + GNAW_SENT_JS_AT, 4);
    GnawLookField_Take(record, GNAW_SENT_JZ_AT, GNAW_SENT_TEXT_LEN, english, FieldSubtract_Decode);
    GnawLookField_Take(record, GNAW_SENT_YW_AT, GNAW_SENT_TEXT_LEN, chinese, FieldSubtract_Decode);
    TextTailBlank_Cut(english);
    TextTailBlank_Cut(chinese);
    return 1;
}

// The words of one sentence with their counts; errors counts empty meanings
// and empty dictionary forms.
static int GnawLookSentWords_Write(HANDLE report, HANDLE library, DWORD words, long number, const char* english,
                                   int writtenWidth, int formWidth, int* errors) {
    // Goes through all word records for each sentence and keeps those whose js equals number, so
    // the records of a sentence need not be adjacent.
    char line[SOFT_RIPE_LINE_SIZE];
    int counter = 0, ok = 1;
    for (DWORD n = 1; ok && n <= words; n++) {
        GnawLookWord word;
        ok = GnawLookWord_Read(library, n, &word);
        if (!ok || GnawField_Number(word.js, 4) != number) continue;
        counter++;
        // Stored positions count from 0 and printed ones from 1.
        int place = (int)GnawField_Number(word.cs, 2) + 1;
        TextTailBlank_Cut(word.cy);
        TextTailBlank_Cut(word.dc);
        TextTailBlank_Cut(word.yc);
        *errors += (word.cy[0] == 0) + (word.dc[0] == 0);
        char written[GNAW_WORD_ORIG_LEN + 1], form[GNAW_WORD_TEXT_LEN + 1];
        strcpy(written, word.yc);
        // Compared after trimming; a form equal to the written word becomes a blank, so only
        // differing forms stand out in the column.
        strcpy(form, strcmp(word.dc, word.yc) == 0 ? " " : word.dc);
        snprintf(line, sizeof line, "  %2d. %-*s %-*s %s", place, writtenWidth, written, formWidth, form, word.cy);
        ok = SoftRipeLine_Write(report, line);
        // Words should arrive in order without gaps. Stored positions 0, 1, 3 become places 1, 2,
        // 4, and the third word adds the line "nWordLook3!=No4". This does not raise errors.
        if (ok && counter != place) {
            snprintf(line, sizeof line, "咋回事nWordLook%d!=No%d", counter, place);
            ok = SoftRipeLine_Write(report, line);
        }
    }
    int split = 0;
    // Counted afresh from the English text, independently of the word records, so the reader can
    // compare the two totals printed below.
    WordSplit_Count(english, &split);
    snprintf(line, sizeof line, "从英文中统计出的词量nCiteLook=%d", split);
    ok = ok && SoftRipeLine_Write(report, "") && SoftRipeLine_Write(report, line);
    snprintf(line, sizeof line, "从单词库中数出的词量nWordLook=%d", counter);
    return ok && SoftRipeLine_Write(report, line) && SoftRipeLine_Write(report, "");
}

int GnawTempCiteTearTo_Text(const char* path) {
    HANDLE report = INVALID_HANDLE_VALUE, library = INVALID_HANDLE_VALUE;
    char reportPath[SOFT_RIPE_PATH_SIZE], line[SOFT_RIPE_LINE_SIZE];
    DWORD sents = 0, words = 0, length = 0;
    int ok = BaseFile_Exist(path) && SoftRipeReport_Open("zzzCTear.txt", &report, reportPath);
    snprintf(line, sizeof line, "句库：%s", path);
    ok = ok && SoftRipeLine_Write(report, line) && SoftRipeLine_Write(report, "");
    // The sentence count comes from the same open handle, so the word table has to be opened
    // first.
    ok = ok && GnawLookWord_Open(path, &library, &words) && GnawStruData_Take(library, "Sent", &sents, &length);
    int writtenWidth = 0, formWidth = 0, errors = 0;
    ok = ok && GnawLookWidth_Take(library, words, &writtenWidth, &formWidth);
    for (DWORD s = 1; ok && s <= sents; s++) {
        long number = 0;
        char english[GNAW_SENT_TEXT_LEN + 1], chinese[GNAW_SENT_TEXT_LEN + 1];
        ok = GnawLookSent_Read(library, s, &number, english, chinese);
        // A failed read leaves number at 0; the line is then formatted but not written.
        snprintf(line, sizeof line, "%4ld. ", number + 1);
        ok = ok && SoftRipeLine_Write(report, line) && SoftRipeLine_Write(report, english) &&
             SoftRipeLine_Write(report, chinese) &&
             GnawLookSentWords_Write(report, library, words, number, english, writtenWidth, formWidth, &errors);
    }
    snprintf(line, sizeof line, "nError=%d%s", errors, errors > 0 ? " ——有问题哦？" : "");
    ok = ok && SoftRipeLine_Write(report, "") && SoftRipeLine_Write(report, line) && SoftRipeLine_Write(report, "");
    GnawLookWord_Close(library);
    GnawLookWord_Close(report);
    if (ok) DogsDevText_Open(reportPath);
    FuncFail_Report(ok, "GnawTempCiteTearTo_Text");
    return ok;
}
