// The library files check.
#include "tools/release/ripe_gnaw.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "core/trace.h"
#include "core/word_split.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_face.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "library/gnaw_word.h"
#include "library/play_voice.h"
#include "platform/win_text.h"
#include "tools/release/gnaw_look.h"
#include "tools/release/ripe_same.h"
#include "tools/release/soft_ripe.h"

// Tests the library files of edition folders and mends what can be mended. The run goes over the
// slots; for each folder it opens one report, walks the Sentence folders and passes each library
// to SoftRipeOneGnaw_Test. There the tables are read first through one handle, which is closed
// before the remaining tests and repairs open the library by its path. The mode travels down
// unchanged and the problem counts travel up, while a RipeGnawCourse carries the volume, lesson
// total and short name needed for the checks on the whole folder.
#define RIPE_GNAW_TITLE "软件出厂句库文件体检"
#define RIPE_GNAW_SENT_MOST 1000     // more sentences are not tested one by one
// More word records than this are reported as a problem, but they are still read and counted.
#define RIPE_GNAW_WORD_MOST 20000
// The highest slot and also the highest volume number accepted.
#define RIPE_GNAW_SLOT_MOST 999
#define RIPE_GNAW_DISC_MOST 9
// Fields of a Sent record: JS, JZ (scrambled), CL.
#define RIPE_SENT_JS_AT 1
// JS fills bytes 1 to 4 and JZ bytes 5 to 304; byte 0 is the deletion flag.
#define RIPE_SENT_JS_LEN 4
#define RIPE_SENT_JZ_AT 5
#define RIPE_SENT_JZ_LEN 300
#define RIPE_SENT_CL_AT 1133
#define RIPE_SENT_CL_LEN 3
// Fields of a Word record: the deletion flag, JS, CS, SC.
#define RIPE_WORD_JS_AT 1
#define RIPE_WORD_JS_LEN 4
#define RIPE_WORD_CS_AT 5
#define RIPE_WORD_CS_LEN 2
// One byte, where 'N' means that the word is not marked as new.
#define RIPE_WORD_SC_AT 115

// A decimal field of an open file.
static int RipeGnawNumber_Read(HANDLE file, DWORD offset, DWORD length, long* number) {
    // Holds the fields of 2 to 4 digits read here plus a zero byte. A field of 8 digits would no
    // longer fit. atol turns "0012" into 12 and a blank field into 0.
    char field[8];
    *number = 0;
    if (!BaseFile_Read(file, offset, field, length)) return 0;
    *number = atol(field);
    return 1;
}

// The words of sentence i of an open library by its English text (0 for a
// sentence beyond the table).
static int RipeGnawSent_Words(HANDLE file, long i, DWORD sents, DWORD sentLength, int* words) {
    *words = 0;
    // Success with 0 words is intended: each record that points to such a sentence then lies
    // beyond its text and is treated as left over.
    if (i < 0 || (DWORD)i >= sents) return 1;
    char text[RIPE_SENT_JZ_LEN + 1];
    if (!BaseFile_Read(file, gGnawSentDataStart + (DWORD)i * sentLength + RIPE_SENT_JZ_AT, text, RIPE_SENT_JZ_LEN))
        return 0;
    // Decoded before the blanks are cut, because the padding can be recognized as blanks only in
    // the plain text.
    FieldSubtract_Decode(text);
    TextTailBlank_Cut(text);
    return WordSplit_Count(text, words);
}

// ---- the pieces of one library's test ----

int GnawRipeRestWord_Delete(const char* path, int* count, int mode) {
    *count = 0;
    // In repair mode the records are marked inside a file transaction and packed afterwards. In
    // check mode the same loop only counts.
    int mend = SoftRipeMode_Mend(mode);
    HANDLE file = INVALID_HANDLE_VALUE;
    // Check only opens for reading: it must not even clear an attribute.
    int ok = BaseFile_Exist(path) && (!mend || BaseFileTrans_Begin(path));
    // Remembers that a transaction was begun, so the end of the function closes it even if a later
    // step failed, and leaves it alone if there was none.
    int began = ok && mend;
    ok = ok && (mend ? BaseFileOpen_READ_WRITE(path, &file) : BaseFileOpen_READ(path, &file));
    DWORD words = 0, wordLength = 0, sents = 0, sentLength = 0;
    ok = ok && GnawStruData_Take(file, "Word", &words, &wordLength) && GnawStruData_Take(file, "Sent", &sents, &sentLength);
    // The start values lie below any real number, so record 0 of sentence 0 is in order, and -2
    // makes the first record fetch its sentence's word count.
    long lastSent = -1, lastPlace = -1, wordsSent = -2;
    int sentWords = 0;
    for (DWORD r = 0; ok && r < words; r++) {
        DWORD at = gGnawWordDataStart + r * wordLength;
        long sent = 0, place = 0;
        ok = RipeGnawNumber_Read(file, at + RIPE_WORD_JS_AT, RIPE_WORD_JS_LEN, &sent) &&
             RipeGnawNumber_Read(file, at + RIPE_WORD_CS_AT, RIPE_WORD_CS_LEN, &place);
        // The text is decoded again only when the sentence number changes. Records in order
        // therefore cost one decoding per sentence.
        if (ok && sent != wordsSent) {
            ok = RipeGnawSent_Words(file, sent, sents, sentLength, &sentWords);
            wordsSent = sent;
        }
        // Places count from 0: a sentence of 5 words allows 0 to 4, so place 5 lies beyond it.
        int beyond = place >= sentWords;
        // Records must rise by sentence and then by place. In the places 0, 1, 1, 2 the second 1
        // is out of order. A record that is both beyond and out of order adds 2 to the count.
        int disordered = sent < lastSent || (sent == lastSent && place <= lastPlace);
        *count += beyond + disordered;
        // Offset at is the record's first byte, the deletion flag, and "*" marks it deleted. The
        // record stays in place until the pack, so the offsets of the following records hold
        // during the loop.
        if (ok && mend && (beyond || disordered)) ok = BaseFile_Write(file, at, "*", 1);
        lastSent = sent;
        lastPlace = place;
    }
    if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    if (began) {
        // The commit call follows in both cases; "&& ok" keeps an earlier failure from being
        // covered by its result.
        if (!ok) BaseFileTrans_Abort(path);
        ok = BaseFileTrans_Commit(path) && ok;
    }
    // Packing works by path and comes after the handle is closed and the transaction ended. It is
    // skipped when nothing was marked.
    if (ok && mend && *count > 0) ok = GnawWordDelete_Pack(path);
    // After a failure the count would cover only part of the table, so none is given.
    if (!ok) *count = 0;
    FuncFail_Report(ok, "GnawRipeRestWord_Delete");
    return ok;
}

// *isLower tells how the name was found, not how it was left: it stays 0 after a successful
// rename, and the caller reports from that.
int GnawRipeFileExt_Lower(const char* path, int* isLower, int mode) {
    *isLower = 0;
    char name[MAX_PATH], lower[MAX_PATH];
    FileNamePath_Take(path, name);
    // The first dot counts, and a name without one makes the function fail.
    const char* dot = strchr(name, '.');
    int ok = BaseFile_Exist(path) && dot != nullptr;
    if (ok) {
        snprintf(lower, sizeof lower, "%s", name);
        // Only the part from the dot on is changed: "S012L01.VUB" becomes "S012L01.vub".
        CharLowerA(lower + (dot - name));
        *isLower = strcmp(lower, name) == 0;
    }
    if (ok && !*isLower && SoftRipeMode_Mend(mode)) {
        // The new name in the library's own folder, taken from its path.
        std::string renamed = std::string(path, strlen(path) - strlen(name)) + lower;
        // In repair mode a return of 1 therefore means that the extension was right or has been
        // corrected.
        ok = BaseFile_Rename(path, renamed.c_str());
    }
    FuncFail_Report(ok, "GnawRipeFileExt_Lower");
    return ok;
}

// Sets the new-word mark of all word records back to 'N', inside one transaction so that a failure
// midway can be aborted.
int GnawSoftRipeTyro_Init(const char* path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(path) && BaseFileTrans_Begin(path);
    int began = ok;
    ok = ok && BaseFileOpen_READ_WRITE(path, &file);
    DWORD words = 0, length = 0;
    ok = ok && GnawStruData_Take(file, "Word", &words, &length);
    for (DWORD r = 0; ok && r < words; r++) {
        DWORD at = gGnawWordDataStart + r * length + RIPE_WORD_SC_AT;
        char flag[2];
        // The byte is read first and written only where it differs, so records already at 'N' are
        // not touched.
        ok = BaseFile_Read(file, at, flag, 1) && (flag[0] == 'N' || BaseFile_Write(file, at, "N", 1));
    }
    if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    if (began) {
        if (!ok) BaseFileTrans_Abort(path);
        ok = BaseFileTrans_Commit(path) && ok;
    }
    FuncFail_Report(ok, "GnawSoftRipeTyro_Init");
    return ok;
}

// Steps over the sentences: numbers, word counts against the text and the
// word records; *recount when anything disagrees.
// The word records of each sentence, counted in one pass over the Word
// table (records of a sentence number beyond the table are not counted).
static int RipeGnawSentWords_Tally(HANDLE file, DWORD sents, std::vector<int>* tally) {
    // One slot per sentence, starting at 0. A sentence without records keeps 0, which
    // RipeGnawSents_Test takes as not yet split.
    tally->assign(sents, 0);
    DWORD words = 0, wordLength = 0;
    int ok = GnawStruData_Take(file, "Word", &words, &wordLength);
    // A single pass for the whole table; counting anew for each sentence would read all word
    // records once per sentence.
    for (DWORD r = 0; ok && r < words; r++) {
        long sent = 0;
        ok = RipeGnawNumber_Read(file, gGnawWordDataStart + r * wordLength + RIPE_WORD_JS_AT, RIPE_WORD_JS_LEN, &sent);
        if (ok && sent >= 0 && (DWORD)sent < sents) (*tally)[(size_t)sent]++;
    }
    return ok;
}

// Three numbers are compared for each sentence: the stored count CL, the words in its text and its
// word records. *sum adds up the stored counts. Wrong counts ask for a recount, a wrong sentence
// number does not.
static int RipeGnawSents_Test(HANDLE report, HANDLE file, DWORD sents, DWORD sentLength, long* sum, int* recount,
                              unsigned int* count) {
    std::vector<int> tally;
    if (!RipeGnawSentWords_Tally(file, sents, &tally)) return 0;
    char line[SOFT_RIPE_LINE_SIZE];
    int ok = 1;
    for (DWORD i = 0; ok && i < sents; i++) {
        DWORD at = gGnawSentDataStart + i * sentLength;
        long number = 0, cl = 0;
        int words = 0, records = 0;
        ok = RipeGnawNumber_Read(file, at + RIPE_SENT_JS_AT, RIPE_SENT_JS_LEN, &number) &&
             RipeGnawNumber_Read(file, at + RIPE_SENT_CL_AT, RIPE_SENT_CL_LEN, &cl) &&
             RipeGnawSent_Words(file, (long)i, sents, sentLength, &words);
        if (!ok) break;
        records = tally[i];
        // The stored number counts from 0 like i, while the messages count from 1: record 0 must
        // hold 0 and is called sentence 1.
        if (number != (long)i) {
            snprintf(line, sizeof line, "第%lu句的句数不对？", (unsigned long)(i + 1));
            SoftRipeProblem_Write(report, line, "", count);
        }
        // The text is the measure here. A stored 7 against 8 words in the text gives one line and
        // requests the recount.
        if (words != cl) {
            snprintf(line, sizeof line, "第%lu句的词量(%ld≠%d)不对？", (unsigned long)(i + 1), cl, words);
            SoftRipeProblem_Write(report, line, "", count);
            *recount = 1;
        }
        // A sentence with no records at all is passed over here. Its words show up later as the
        // difference between the sum and the number of word records.
        if (records > 0 && records != cl) {
            snprintf(line, sizeof line, "第%lu句的已拆分词数与词量(%d≠%ld)不对？", (unsigned long)(i + 1), records, cl);
            SoftRipeProblem_Write(report, line, "", count);
            *recount = 1;
        }
        *sum += cl;
    }
    return ok;
}

// The one summary line of the word counts (at most one).
static void RipeGnawSum_Test(HANDLE report, long sum, DWORD words, int size, int* recount, unsigned int* count) {
    char line[SOFT_RIPE_LINE_SIZE];
    line[0] = 0;
    // The first condition that applies gives the only line. A sum of 1200 against 1150 records
    // reports 50 words not split, and the size is then not compared any more.
    if (sum != (long)words || words == 0)
        snprintf(line, sizeof line, "未拆分词数=%ld？(篇幅=%ld,已拆分=%ld)%s", sum - (long)words, sum, (long)words,
                 words == 0 ? "一个词都没折分？" : "");
    else if (words > RIPE_GNAW_WORD_MOST)
        snprintf(line, sizeof line, "词数太大Grecnum=%ld？", (long)words);
    else if (sum != size)
        snprintf(line, sizeof line, "(篇幅有问题？%d≠%ld)", size, sum);
    // Still empty when none of the conditions applied: no problem and no recount.
    if (line[0] == 0) return;
    SoftRipeProblem_Write(report, line, "", count);
    *recount = 1;
}

// Steps 1 to 6: the tables read directly, then the recount in repair mode.
static int RipeGnawTables_Test(HANDLE report, const char* path, int mend, unsigned int* count) {
    // The size stored in the library, compared later with the sum over the sentences.
    int size = 0, recount = 0;
    GnawGwjmBaseSize_Read(path, &size);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &file)) return 0;
    DWORD sents = 0, sentLength = 0, words = 0, wordLength = 0;
    int ok = GnawStruData_Take(file, "Sent", &sents, &sentLength);
    char line[SOFT_RIPE_LINE_SIZE];
    // Above the limit the size problem is the only one given for the tables: sentences and sums
    // are not tested and no recount is asked for.
    if (ok && sents > RIPE_GNAW_SENT_MOST) {
        snprintf(line, sizeof line, "句数Grecnum=%ld？", (long)sents);
        SoftRipeProblem_Write(report, line, "", count);
    } else if (ok) {
        long sum = 0;
        ok = RipeGnawSents_Test(report, file, sents, sentLength, &sum, &recount, count) &&
             GnawStruData_Take(file, "Word", &words, &wordLength);
        if (ok) RipeGnawSum_Test(report, sum, words, size, &recount, count);
    }
    // Closed before the recount, which opens the library by its path.
    BaseFile_Close(file);
    // The line appears only after a successful recount in repair mode. The problems that led to it
    // remain counted.
    if (ok && recount && mend && GnawCount_Look(path)) SoftRipeLine_Write(report, "  ——重新累计了句库的篇幅？");
    return ok;
}

// Steps 7 to 17: word records, versions, clips, voices, new words, audio,
// cover, kind, short name, extension.
static void RipeGnawParts_Test(HANDLE report, const char* path, int mode, unsigned int* count) {
    // The steps are independent: a failed one does not stop those after it. Most report a problem
    // only when their read succeeded, while the cover, kind and short name tests also report a
    // failed read.
    int mend = SoftRipeMode_Mend(mode);
    char line[SOFT_RIPE_LINE_SIZE];
    int rest = 0;
    if (GnawRipeRestWord_Delete(path, &rest, mode) && rest > 0) {
        // The wording follows the mode: "deleted" after a repair, "possibly" in a check, where the
        // records are still there.
        snprintf(line, sizeof line, mend ? "删掉了%d个多余的单词？" : "可能有%d个多余的单词？", rest);
        SoftRipeProblem_Write(report, line, "", count);
        // Deleting records changes the word totals, so they are counted again.
        if (mend) GnawCount_Look(path);
    }
    char text[SOFT_RIPE_LINE_SIZE];
    // The test itself fills text with the line to report when it returns 0.
    if (!GnawFullVersHigh_Test(path, text)) SoftRipeProblem_Write(report, text, "", count);
    if (!GnawFullVers_Valid(path)) {
        SoftRipeProblem_Write(report, "细版本不对？", "", count);
        if (mend) GnawTinyVers_Save(path, "00");
    }
    int missing = 0, first = -1;
    if (GnawWaveDragRest_Read(path, 1, &missing, &first) && missing > 0) {
        // The index first counts from 0 and is shown from 1: 4 appears as sentence 5.
        snprintf(line, sizeof line, "有%d句(%d)没剪辑语音？", missing, first + 1);
        SoftRipeProblem_Write(report, line, "", count);
    }
    int flag = 1;
    char message[GNAW_LOOK_MESSAGE_SIZE];
    // The call must succeed and also set flag to 0 before message is used as a problem line.
    if (GnawWordWaveCopy_Test(path, &flag, message) && flag == 0) SoftRipeProblem_Write(report, message, "", count);
    long tyro = 0;
    if (GnawWordTyro_Read(path, &tyro) && tyro != 0) {
        snprintf(line, sizeof line, "有生词nTyro=%ld？", tyro);
        // The new-word marks are cleared in repair mode only, and the note is added only when that
        // succeeded.
        SoftRipeProblem_Write(report, line, mend && GnawSoftRipeTyro_Init(path) ? SOFT_RIPE_CLEARED : "", count);
    }
    long dust = 0;
    // A failed read counts as no surplus audio and brings no line.
    if (!GnawDustSize_Read(path, &dust)) dust = 0;
    // Whole tenths of a megabyte, rounded down: 3000000 bytes give 28, shown as 2.8MB. Less than
    // 104858 bytes give 0 and no line.
    unsigned long tenths = (unsigned long)dust * 10ul / 1048576ul;
    if (tenths >= 1) {
        snprintf(line, sizeof line, "冗余语音%0lu.%0luMB？", tenths / 10, tenths % 10);
        SoftRipeProblem_Write(report, line, "", count);
    }
    int face = 0;
    // A cover that cannot be read and one that is absent lead to the same line.
    if (!GnawBookFaceGet_InBmp(path, &face) || !face) SoftRipeProblem_Write(report, "没有置入的图书封面？", "", count);
    // Room for 1 and 4 characters with their zero bytes. The values are not used here, only
    // whether they can be read.
    char kind[2], jane[5];
    if (!GnawSingKind_Read(path, kind)) SoftRipeProblem_Write(report, "读取句库的种类失败？", "", count);
    if (!GnawGwjmBaseJane_Read(path, jane)) SoftRipeProblem_Write(report, "读取句库的简称失败？", "", count);
    int lower = 1;
    if (GnawRipeFileExt_Lower(path, &lower, mode) && !lower)
        SoftRipeProblem_Write(report, "后缀不是规定的小写？", mend ? SOFT_RIPE_CORRECTED : "", count);
}

int SoftRipeOneGnaw_Test(HANDLE report, const char* path, unsigned int* count, int mode) {
    *count = 0;
    // Returns 0 with nothing written, unlike an unreadable library, which is reported and returns
    // 1.
    if (!BaseFile_Exist(path)) return 0;
    if (!GnawWhole_Test(path)) {
        // Only a library is checked or repaired: anything else named like
        // one is said and left as it is.
        SoftRipeProblem_Write(report, "读不出句库文件？", "", count);
        SoftRipeLine_Write(report, "");
        FuncFail_Report(1, "SoftRipeOneGnaw_Test");
        return 1;
    }
    char line[SOFT_RIPE_LINE_SIZE];
    // The two start values differ, so a stamp that is not filled in does not pass for the path's
    // volume. A path volume of 0 means that the path names none, and the comparison is left out.
    int pathVolume = 0, stampVolume = -1;
    SoftRipePathOpus_Take(path, &pathVolume);
    // A boxed edition gathers several volumes under one path.
    if (strstr(path, SOFT_RIPE_BOXED) == nullptr && pathVolume > 0) {
        GnawSingOpus_Read(path, &stampVolume);
        if (stampVolume != pathVolume) {
            snprintf(line, sizeof line, "句库辑数%03d跟路径%03d不对？", stampVolume, pathVolume);
            SoftRipeProblem_Write(report, line, "", count);
        }
    }
    // The remaining tests run only if the tables could be read.
    int ok = RipeGnawTables_Test(report, path, SoftRipeMode_Mend(mode), count);
    if (ok) RipeGnawParts_Test(report, path, mode, count);
    // The blank line closes this library's problems; a library without any adds nothing.
    if (ok && *count > 0) SoftRipeLine_Write(report, "");
    FuncFail_Report(ok, "SoftRipeOneGnaw_Test");
    return ok;
}

// Returns 1 when the number fits or need not be checked, and 0 when a line was written or the
// volume is out of range. The out-of-range case leaves no line and no count.
int SoftRipeGnawJall_Test(HANDLE report, const char* folder, int volume, int lessons, int found, unsigned int* count) {
    *count = 0;
    if (volume < 1 || volume > RIPE_GNAW_SLOT_MOST) return 0;
    // The debug folder and a gift edition need not hold a whole volume, so their numbers are not
    // compared.
    if (SoftRipeDebug_Same(folder) || strstr(folder, SOFT_RIPE_GIFT) != nullptr) return 1;
    char line[SOFT_RIPE_LINE_SIZE];
    line[0] = 0;
    // Too few libraries are accepted in a trial edition, and too many in a boxed one, which
    // gathers several volumes. Elsewhere 38 found of 40 gives "nGnaw(38)<nJall(40)".
    if (lessons == 0)
        snprintf(line, sizeof line, "  >>没找到%03d辑的总句库数？", volume);
    else if (found < lessons && strstr(folder, SOFT_RIPE_TRIAL) == nullptr)
        snprintf(line, sizeof line, "  >>%03d辑总句库数不对？nGnaw(%d)<nJall(%d)", volume, found, lessons);
    else if (found > lessons && strstr(folder, SOFT_RIPE_BOXED) == nullptr)
        snprintf(line, sizeof line, "  >>%03d辑总句库数不对？nGnaw(%d)>nJall(%d)", volume, found, lessons);
    if (line[0] == 0) return 1;
    SoftRipeLine_Write(report, "");
    SoftRipeProblem_Write(report, line, "", count);
    return 0;
}

// ---- the walk over an edition folder ----

// What the first library of the last folder visited says of its course.
struct RipeGnawCourse {
    // Keeps the zeros and empty text it starts with until a first library is read. An unread
    // lesson total of 0 is later reported as not found.
    int volume, lessons;
    char jane[5];
};

// One Sentence folder: its section and the test of each library; *found
// gets its number of libraries.
static int RipeGnawDir_Test(HANDLE report, const std::string& sentence, int before, RipeGnawCourse* course, int* found,
                            unsigned int* count, int mode) {
    *found = 0;
    // A missing folder is no error and gets no heading. The walk relies on this when it tries all
    // nine discs.
    if (!BaseDir_Exist(sentence.c_str())) return 1;
    char line[SOFT_RIPE_LINE_SIZE];
    snprintf(line, sizeof line, "【%s】", sentence.c_str());
    int ok = SoftRipeLine_Write(report, "") && SoftRipeLine_Write(report, line);
    HANDLE search = INVALID_HANDLE_VALUE;
    char name[MAX_PATH];
    BaseFindFirst_File((sentence + "\\*.vub").c_str(), &search, name);
    int more = search != INVALID_HANDLE_VALUE;
    while (ok && more) {
        if (name[0] != 0) {
            std::string path = sentence + "\\" + name;
            (*found)++;
            snprintf(line, sizeof line, "%3d. %s", *found, name);
            ok = SoftRipeLine_Write(report, line);
            // The second number is how many libraries the walk had counted before this folder.
            TraceText_Show(230, before, path.c_str());
            if (*found == 1) {
                GnawSingOpus_Read(path.c_str(), &course->volume);
                GnawGwjmBaseJall_Read(path.c_str(), &course->lessons);
                GnawGwjmBaseJane_Read(path.c_str(), course->jane);
            }
            unsigned int one = 0;
            // The result is dropped on purpose, so one library that fails does not stop the walk.
            // Only a failed write to the report ends the loop.
            SoftRipeOneGnaw_Test(report, path.c_str(), &one, mode);
            *count += one;
        }
        more = BaseFindNext_File(search, name);
    }
    if (search != INVALID_HANDLE_VALUE) BaseFind_Close(search);
    return ok;
}

// The walk's Sentence folders: the edition's own, its trial's (a missing
// trial said), its discs'. Libraries of the trial are not counted in *found.
static int RipeGnawDirs_Walk(HANDLE report, const char* folder, RipeGnawCourse* course, int* found, unsigned int* count,
                             int mode) {
    int ok = 1, one = 0;
    // Anywhere within the debug folder its one fixed Sentence folder is tested, whatever subfolder
    // was passed.
    std::string own = SoftRipeDebug_Within(folder) ? SOFT_RIPE_DEBUG "\\Sentence" : std::string(folder) + "\\Qiv\\Sentence";
    ok = RipeGnawDir_Test(report, own, *found, course, &one, count, mode);
    *found += one;
    char trial[SOFT_RIPE_PATH_SIZE];
    SoftRipeTastPath_Take(folder, trial);
    if (ok && strstr(folder, SOFT_RIPE_DOWN) != nullptr && trial[0] != 0) {
        if (!BaseDir_Exist(trial)) {
            char line[SOFT_RIPE_LINE_SIZE];
            snprintf(line, sizeof line, "  >>没找到试用版(%s)？", trial);
            ok = SoftRipeProblem_Write(report, line, "", count);
        } else {
            // The number of libraries is not added to *found. With 40 in the download edition and
            // 10 in its trial, the sum of 50 would not match a volume of 40 lessons.
            ok = RipeGnawDir_Test(report, std::string(trial) + "\\Qiv\\Sentence", *found, course, &one, count, mode);
        }
    }
    // Tried for every folder, boxed or not. Discs that do not exist add 0 and leave no line.
    for (int disc = 1; ok && disc <= RIPE_GNAW_DISC_MOST; disc++) {
        std::string cd = std::string(folder) + "\\CD" + std::to_string(disc) + "\\Qiv\\Sentence";
        ok = RipeGnawDir_Test(report, cd, *found, course, &one, count, mode);
        *found += one;
    }
    return ok;
}

// The trial edition's copies (when it exists) and the gift edition's,
// compared with the download edition.
static void RipeGnawCopies_Same(HANDLE report, const char* folder, unsigned int* count, int mode) {
    unsigned int some = 0;
    char trial[SOFT_RIPE_PATH_SIZE];
    if (SoftRipeTastPath_Take(folder, trial) && trial[0] != 0 && BaseDir_Exist(trial)) {
        SoftRipeTastGnaw_Same(report, folder, &some, mode);
        *count += some;
    }
    // Runs whether or not a trial exists; only the trial's own comparison depends on its folder.
    SoftRipeGiftGnaw_Same(report, folder, &some, mode);
    *count += some;
}

int SoftRipeGnawFile_Test(const char* folder, const char* reportName, unsigned int* count, int mode) {
    *count = 0;
    // Returns without a report. In the run over the slots SoftRipePath_Test has already written
    // one for this case.
    if (!BaseDir_Exist(folder)) return 0;
    TraceText_Show(200, 0, RIPE_GNAW_TITLE "……");
    HANDLE report = INVALID_HANDLE_VALUE;
    int ok = SoftRipeReport_Open(reportName, &report, nullptr) && SoftRipeTitle_Write(report, RIPE_GNAW_TITLE, mode);
    RipeGnawCourse course = {0, 0, ""};
    int found = 0;
    ok = ok && RipeGnawDirs_Walk(report, folder, &course, &found, count, mode);
    char line[SOFT_RIPE_LINE_SIZE];
    // Without libraries the volume, lesson total and short name are still unset, so the checks
    // that use them are skipped.
    if (ok && found == 0) {
        snprintf(line, sizeof line, "  >>没找着句库？nGnaw=%d", 0);
        SoftRipeProblem_Write(report, line, "", count);
    } else if (ok) {
        unsigned int one = 0;
        // Its return value is not used, since the same finding arrives through one.
        SoftRipeGnawJall_Test(report, folder, course.volume, course.lessons, found, &one);
        *count += one;
        // A complete short name fills all four characters of the field; anything shorter is
        // reported as not set.
        if (strlen(course.jane) < 4) {
            snprintf(line, sizeof line, "  >>本辑简称(%s)没弄？", course.jane);
            SoftRipeProblem_Write(report, line, "", count);
        }
        RipeGnawCopies_Same(report, folder, count, mode);
    }
    ok = ok && SoftRipeEnd_Write(report, *count);
    if (report != INVALID_HANDLE_VALUE) BaseFile_Close(report);
    // The problems counted before a failure are dropped, so the run's total holds only folders
    // whose report was finished.
    if (!ok) *count = 0;
    FuncFail_Report(ok, "SoftRipeGnawFile_Test");
    return ok;
}

// ---- the run over the slots ----

int SoftRipePath_Test(const char* folder, const char* reportName, unsigned int* count) {
    *count = 0;
    // Returns 1 with nothing written when the folder exists, leaving the report's name free for
    // the real check.
    if (BaseDir_Exist(folder)) return 1;
    HANDLE report = INVALID_HANDLE_VALUE;
    char line[SOFT_RIPE_LINE_SIZE];
    snprintf(line, sizeof line, "  tPath: %s ——目录找没到？", folder);
    // The report carries a fixed nError=1, because the missing folder is its single problem.
    // *count becomes 1 only after all the lines were written.
    int ok = SoftRipeReport_Open(reportName, &report, nullptr) && SoftRipeTitle_Write(report, RIPE_GNAW_TITLE, -1) &&
             SoftRipeLine_Write(report, line) && SoftRipeLine_Write(report, "") &&
             SoftRipeLine_Write(report, "nError=1 ——有问题哦？") && SoftRipeLine_Write(report, "");
    if (report != INVALID_HANDLE_VALUE) BaseFile_Close(report);
    if (ok) *count = 1;
    FuncFail_Report(ok, "SoftRipePath_Test");
    return ok;
}

int SoftRipeTestSum_Save(const char* reportName, int volumes, unsigned int count, DWORD elapsed) {
    // A summary is made only for a run that covered at least one volume and counted no problem, so
    // the count it prints is 0.
    if (volumes == 0 || count > 0) return 0;
    // Reports of other checks still to be read hold the summary back.
    for (const char* other : {"zzzGTell.txt", "zzzRTest.txt", "zzzATear.txt", "zzzRGift.txt"}) {
        char path[MAX_PATH];
        LinkCurr_Dir(path, "Temp", other);
        if (BaseFile_Exist(path)) return 0;
    }
    HANDLE report = INVALID_HANDLE_VALUE;
    char path[SOFT_RIPE_PATH_SIZE], volumesLine[64], timeLine[64], countLine[64];
    snprintf(volumesLine, sizeof volumesLine, "共检测辑数：%d", volumes);
    // Minutes and two-digit seconds: 125400 milliseconds give 2'05".
    snprintf(timeLine, sizeof timeLine, "用时：%ld'%02d\"", (long)(elapsed / 60000), (int)(elapsed / 1000 % 60));
    snprintf(countLine, sizeof countLine, "nError=%u", count);
    int ok = SoftRipeReport_Open(reportName, &report, path);
    // The casts are needed because a braced list in a for loop must have one element type, and the
    // char arrays would otherwise not match the literal.
    for (const char* line : {"●软件出厂检测", (const char*)volumesLine, (const char*)timeLine, (const char*)countLine})
        ok = ok && SoftRipeLine_Write(report, line) && SoftRipeLine_Write(report, "");
    if (report != INVALID_HANDLE_VALUE) BaseFile_Close(report);
    if (ok) DogsDevText_Open(path);
    FuncFail_Report(ok, "SoftRipeTestSum_Save");
    return ok;
}

// The folder of slot s: the debug folder, or the setting "slot<s>".
static void RipeGnawSlot_Take(int slot, char* folder) {
    // Slot 0 needs no setting. Slots 1 to 999 read "slot1" to "slot999".
    if (slot == 0) {
        snprintf(folder, DOGS_DEV_PATH_SIZE, "%s", SOFT_RIPE_DEBUG);
        return;
    }
    char name[16];
    snprintf(name, sizeof name, "slot%d", slot);
    DogsDevSetting_Take(name, folder);
}

int SoftRipeAllGnaw_Test() {
    char sum[MAX_PATH];
    // Must go before the run: SoftRipeTestSum_Save holds the summary back while a file of this
    // name exists.
    FileExist_Delete(LinkCurr_Dir(sum, "Temp", "zzzRTest.txt"));
    DWORD start = 0, now = 0;
    BaseGetTick_Count(&start);
    unsigned int total = 0;
    int volumes = 0, opened = 0;
    char name[16], path[MAX_PATH], folder[DOGS_DEV_PATH_SIZE];
    for (int slot = 0; slot <= RIPE_GNAW_SLOT_MOST; slot++) {
        snprintf(name, sizeof name, "zzzRT%03d.txt", slot);
        // Deleted before the slot is looked up, so reports of slots no longer set disappear too,
        // and a file found after the checks comes from this run.
        FileExist_Delete(LinkCurr_Dir(path, "Temp", name));
        RipeGnawSlot_Take(slot, folder);
        // A slot without a folder is passed over and does not count as a volume.
        if (folder[0] == 0) continue;
        volumes++;
        TraceText_Show(180, volumes, folder);
        unsigned int missing = 0, found = 0;
        // The two calls share one report name and complement each other: for a missing folder the
        // first writes the report and the second returns at once; for an existing one the first
        // does nothing.
        SoftRipePath_Test(folder, name, &missing);
        // Mode 1 is the repair mode, so this run changes libraries and does not merely check them.
        SoftRipeGnawFile_Test(folder, name, &found, 1);
        total += missing + found;
        // Sounds for problems within the libraries, not for a missing folder.
        if (found > 0) PlayBack_Voice("VubDing.wav");
        if (BaseFile_Exist(path)) {
            DogsDevText_Open(path);
            opened = 1;
        }
    }
    BaseGetTick_Count(&now);
    // After the loop name still holds the last slot's "zzzRT999.txt", and the summary is written
    // under it. It is tried only when no slot's report was shown.
    if (!opened) SoftRipeTestSum_Save(name, volumes, total, now - start);
    // The unsigned difference stays right even if the tick counter passed its 32-bit limit once
    // during the run.
    SoftRipeRun_Sound(total, now - start);
    FuncFail_Report(1, "SoftRipeAllGnaw_Test");
    return 1;
}
