// The text export of a library and the developer dumps of its tables.
#include "library/gnaw_text.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "library/gnaw_clip.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_vers.h"
#include "library/gnaw_word.h"
#include "library/gnaw_work.h"
#include "library/play_voice.h"

// Turns a library's Sent and Word tables into plain text, as an export for users and as two dumps
// for developers. Both routes read a raw record, decode it into a GnawTextSent or GnawTextWord,
// and format that struct into lines. The export builds its head block and then its sentences in a
// new file, which takes the place of the old export only when every step has succeeded. The dumps
// go straight into files under "\Temp\" and count doubtful records as they write. Record buffers
// are static, so two runs must not overlap.
#define GNAW_TEXT_NEW_NAME "VubSent.new"
#define GNAW_TEXT_LINE_MOST 100  // bytes of one line of sentence text
// Room for a whole line with its caption. The longest sentence field is 300 bytes, so an
// explanation or note with its caption fits; snprintf cuts anything longer instead of overrunning.
#define GNAW_TEXT_LINE_LEN 512

// A decoded Sent record.
struct GnawTextSent {
    // Counts from 0, unlike record numbers, so the export prints js + 1 but looks up the words by
    // js itself.
    long js;
    long cl;
    char text[GNAW_SENT_TEXT_LEN + 1];
    char chin[GNAW_SENT_TEXT_LEN + 1];
    char explain[GNAW_SENT_TEXT_LEN + 1];
    char note[GNAW_SENT_NOTE_LEN + 1];
    // Voice v (from 1) is kept at index v - 1.
    int wave[GNAW_EDIT_VOICES];  // clip present
};

// A decoded Word record.
struct GnawTextWord {
    long js;
    char cs[3], sc, hx;
    char word[GNAW_WORD_TEXT_LEN + 1];
    char phonetic[GNAW_WORD_TEXT_LEN + 1];
    char chin[GNAW_WORD_CHIN_LEN + 1];
    char orig[GNAW_WORD_ORIG_LEN + 1];
    int wave;
};

// A field of width at at of the record, decoded when decode is given,
// without trailing blanks.
static void GnawTextField_Take(const char* record, int at, int width, char* (*decode)(char*), char* out) {
    // out needs width + 1 bytes. Decoding comes before the trim, so the blanks cut off are those
    // of the plain text, not of the stored bytes.
    memcpy(out, record + at, (size_t)width);
    out[width] = 0;
    if (decode != nullptr) decode(out);
    TextTailBlank_Cut(out);
}

static void GnawTextSent_Take(const char* record, GnawTextSent* s) {
    s->js = GnawField_Number(record + GNAW_SENT_JS_AT, 4);
    s->cl = GnawField_Number(record + GNAW_SENT_CL_AT, 3);
    // The sentence and its translation use one coding, the explanation and the note another. Each
    // decoder must stay matched to the coder that wrote the field, or the text comes out garbled.
    GnawTextField_Take(record, GNAW_SENT_JZ_AT, GNAW_SENT_TEXT_LEN, FieldSubtract_Decode, s->text);
    GnawTextField_Take(record, GNAW_SENT_YW_AT, GNAW_SENT_TEXT_LEN, FieldSubtract_Decode, s->chin);
    GnawTextField_Take(record, GNAW_SENT_JJ_AT, GNAW_SENT_TEXT_LEN, FieldTable_Decode, s->explain);
    GnawTextField_Take(record, GNAW_SENT_BJ_AT, GNAW_SENT_NOTE_LEN, FieldTable_Decode, s->note);
    for (int voice = 1; voice <= GNAW_EDIT_VOICES; voice++)
        s->wave[voice - 1] = GnawClipPair_Present(record + GnawSentPair_At(voice));
}

static void GnawTextWord_Take(const char* record, GnawTextWord* w) {
    w->js = GnawField_Number(record + GNAW_WORD_JS_AT, 4);
    // These two bytes, like the two single characters after them, are taken as stored, with no
    // decoding. The phonetic field also passes no decoder and is only trimmed.
    memcpy(w->cs, record + GNAW_WORD_CS_AT, 2);
    w->cs[2] = 0;
    w->sc = record[GNAW_WORD_SC_AT];
    w->hx = record[GNAW_WORD_HX_AT];
    GnawTextField_Take(record, GNAW_WORD_DC_AT, GNAW_WORD_TEXT_LEN, FieldSubtractWord_Decode, w->word);
    GnawTextField_Take(record, GNAW_WORD_YB_AT, GNAW_WORD_TEXT_LEN, nullptr, w->phonetic);
    GnawTextField_Take(record, GNAW_WORD_CY_AT, GNAW_WORD_CHIN_LEN, FieldSubtract_Decode, w->chin);
    GnawTextField_Take(record, GNAW_WORD_YC_AT, GNAW_WORD_ORIG_LEN, FieldSubtractWord_Decode, w->orig);
    w->wave = GnawClipPair_Present(record + GNAW_WORD_WAVE_AT);
}

// Word record n (from 1) of the open library.
static int GnawTextWord_Read(HANDLE file, DWORD n, GnawTextWord* w) {
    // Shared by all calls. The caller gets decoded copies in w, so the next read may overwrite
    // this buffer.
    static char record[GNAW_WORD_RECORD_LEN + 1];
    DWORD at = 0;
    if (!GnawRecord_At(file, 0, n, 0, &at) || !BaseFileBYTE_Read(file, at, record, GNAW_WORD_RECORD_LEN)) return 0;
    GnawTextWord_Take(record, w);
    return 1;
}

// The first n bytes of text as one line.
static int GnawTextPart_Write(HANDLE out, const char* text, size_t n) {
    char line[GNAW_TEXT_LINE_LEN];
    // The precision limits the copy to n bytes, so text needs no zero byte at the cut. n must stay
    // below the size of line; the callers pass at most 101.
    snprintf(line, sizeof line, "%.*s", (int)n, text);
    return GnawTextLine_Write(out, line);
}

// English text in lines of at most 100 bytes, broken after a blank.
static int GnawTextEngl_Write(HANDLE out, const char* text) {
    int ok = 1;
    size_t left = strlen(text);
    while (ok && left > GNAW_TEXT_LINE_MOST) {
        size_t cut = 0;
        // Searches backwards from index 100, so a blank directly after 100 bytes of text still
        // counts as a break. The blank goes out at the end of its line: with one at index 97, 98
        // bytes are written and the next line starts at index 98.
        for (size_t k = GNAW_TEXT_LINE_MOST + 1; k-- > 0;)
            if (text[k] == ' ') {
                cut = k;
                break;
            }
        ok = GnawTextPart_Write(out, text, cut + 1);
        text += cut + 1;
        left -= cut + 1;
    }
    return ok && GnawTextLine_Write(out, text);
}

// A translation in lines of 100 bytes (99 where the 100th would split a
// double-byte character), then an empty line.
static int GnawTextChin_Write(HANDLE out, const char* text) {
    int ok = 1;
    size_t left = strlen(text);
    while (ok && left > GNAW_TEXT_LINE_MOST) {
        int high = 0;
        // Both bytes of a double-byte character are expected above 160, so an odd number of such
        // bytes in the first 100 means the last one is half a character. One ASCII letter followed
        // by 99 high bytes gives an odd count: the line takes 99 bytes, the letter and 49 whole
        // characters, and the split one starts the next line.
        for (int k = 0; k < GNAW_TEXT_LINE_MOST; k++) high += (unsigned char)text[k] > 160;
        size_t n = high % 2 ? GNAW_TEXT_LINE_MOST - 1 : GNAW_TEXT_LINE_MOST;
        ok = GnawTextPart_Write(out, text, n);
        text += n;
        left -= n;
    }
    return ok && GnawTextLine_Write(out, text) && GnawTextLine_Write(out, "");
}

// Writes the word lines of the sentence whose JS is i, counted from 0, numbering them from 1. It
// scans from the first Word record on each call, and a sentence without words adds no line and
// still returns 1.
int GnawTakeOutSent_Word(HANDLE library, HANDLE exportFile, int i) {
    DWORD count = 0, length = 0;
    GnawStruData_Take(library, "Word", &count, &length);
    GnawTextWord w;
    int number = 0;
    for (DWORD n = 1; n <= count && GnawTextWord_Read(library, n, &w); n++) {
        // Relies on the Word records standing in rising order of js. With js values 0, 0, 1, 1, 2
        // and i = 1, the first two are skipped, the next two are written as 1 and 2, and the fifth
        // ends the scan.
        if (w.js < i) continue;
        if (w.js > i) break;
        char line[GNAW_TEXT_LINE_LEN];
        // A word whose hx is 'Y' gets a star before its original form, as in "(*went)" against
        // "(went)".
        snprintf(line, sizeof line, "  %2d. %s  %s%s%s)", ++number, w.word, w.chin, w.hx == 'Y' ? " (*" : " (",
                 w.orig);
        GnawTextLine_Write(exportFile, line);
    }
    return 1;
}

// One sentence of the export.
static int GnawTextSent_Write(HANDLE library, HANDLE out, const GnawTextSent& s) {
    char line[GNAW_TEXT_LINE_LEN];
    snprintf(line, sizeof line, "○No.%ld", s.js + 1);
    int ok = GnawTextLine_Write(out, line) && GnawTextEngl_Write(out, s.text) && GnawTextChin_Write(out, s.chin);
    if (ok && s.explain[0] != 0) {
        snprintf(line, sizeof line, "  讲解：%s", s.explain);
        ok = GnawTextLine_Write(out, line);
    }
    if (ok && s.note[0] != 0) {
        snprintf(line, sizeof line, "  笔记：%s", s.note);
        ok = GnawTextLine_Write(out, line);
    }
    // The words are matched by the stored number, not by the printed one, which is one higher. The
    // empty line closes the sentence's block.
    return ok && GnawTakeOutSent_Word(library, out, (int)s.js) && GnawTextLine_Write(out, "");
}

// A line of a caption and a parameter, "--" for an empty one.
static int GnawTextPara_Line(HANDLE out, const char* path, const char* caption, const char* key) {
    char value[GNAW_PARA_VALUE_MAX + 1], line[GNAW_TEXT_LINE_LEN];
    GnawGwjmBasePara_Read(path, key, value);
    snprintf(line, sizeof line, "%s%s", caption, value[0] != 0 ? value : "--");
    return GnawTextLine_Write(out, line);
}

// The audio lines of the head block.
static int GnawTextAudio_Lines(HANDLE out, const char* path, long ms) {
    char name[GNAW_PARA_VALUE_MAX + 1], line[GNAW_TEXT_LINE_LEN];
    int speed = 0;
    GnawGwjmBasePara_Read(path, "正音名", name);
    snprintf(line, sizeof line, "  语音名：%s", name);
    int ok = GnawTextLine_Write(out, line);
    long seconds = ms / 1000;
    // From one minute on the length is shown in minutes and seconds, with the rest of the
    // milliseconds dropped: 125000 ms gives 125 s and prints 2'05", while 59999 ms prints 59".
    if (ms >= 60000) {
        snprintf(line, sizeof line, "语音长度：%ld'%02ld\"", seconds / 60, seconds % 60);
    } else {
        snprintf(line, sizeof line, "语音长度：%ld\"", seconds);
    }
    ok = ok && GnawTextLine_Write(out, line);
    GnawGwjmBaseSpeed_Read(path, &speed);
    // A speed below 1 counts as unknown and prints as "--".
    if (speed >= 1) {
        snprintf(line, sizeof line, "平均语速：%d词/分钟", speed);
    } else {
        snprintf(line, sizeof line, "平均语速：--");
    }
    return ok && GnawTextLine_Write(out, line);
}

// The export file must already exist, since it is opened here and not created. The library is read
// by path, through calls that finish before the body opens it.
int GnawTakeOut_Head(const char* path, const char* exportPath) {
    HANDLE out = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Exist(path) && BaseFile_Exist(exportPath) && BaseFileOpen_READ_WRITE(exportPath, &out);
    if (ok) {
        char line[GNAW_TEXT_LINE_LEN];
        DWORD sentences = 0, words = 0;
        int size = 0;
        long ms = 0;
        // The results of these reads are not tested, so a value that cannot be read does not stop
        // the export.
        GnawReadRec_Num(path, "Sent", &sentences);
        GnawReadRec_Num(path, "Word", &words);
        GnawGwjmBaseSize_Read(path, &size);
        GnawGwjmBaseLong_Read(path, &ms);
        snprintf(line, sizeof line, "●句库“%s”导出文本", path);
        ok = BaseFileSetEnd_Point(out, 0) && GnawTextLine_Write(out, line) && GnawTextLine_Write(out, "") &&
             GnawTextPara_Line(out, path, "英文标题：", "英文标题") &&
             GnawTextPara_Line(out, path, "中文标题：", "中文标题") && GnawTextPara_Line(out, path, "    分类：", "分类");
        snprintf(line, sizeof line, "  总句数：%ld", (long)sentences);
        ok = ok && GnawTextLine_Write(out, line);
        snprintf(line, sizeof line, "    篇幅：%d词", size);
        ok = ok && GnawTextLine_Write(out, line);
        snprintf(line, sizeof line, "  填词数：%ld", (long)words);
        ok = ok && GnawTextLine_Write(out, line);
        // A library with no voice length gets no audio lines at all, rather than lines of zeros.
        if (ms != 0) ok = ok && GnawTextAudio_Lines(out, path, ms);
        ok = ok && GnawTextLine_Write(out, "") && GnawTextLine_Write(out, "");
        BaseFile_Close(out);
    }
    return FuncFail_Flag(ok, "GnawTakeOut_Head");
}

// The sentences of the library after the head block of the export.
static int GnawTextBody_Write(const char* path, const char* exportPath) {
    HANDLE library = INVALID_HANDLE_VALUE, out = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path, &library)) return 0;
    int ok = BaseFileOpen_READ_WRITE(exportPath, &out);
    if (ok) {
        DWORD count = 0, length = 0;
        GnawStruData_Take(library, "Sent", &count, &length);
        // A Sent length of 0 fails the export, but a count of 0 does not: a table without records
        // leaves just the head block. The file has been opened anew since the head was written, so
        // the position is set to its end before the sentences follow.
        ok = length != 0 && BaseFileSetEnd_Point(out, 0);
        static char record[GNAW_SENT_RECORD_LEN + 1];
        static GnawTextSent s;
        for (DWORD n = 1; ok && n <= count; n++) {
            // The same library handle serves the sentence here and its words in
            // GnawTextSent_Write, so it stays open until the loop is done.
            ok = GnawSentRecord_Read(library, n, record);
            if (ok) GnawTextSent_Take(record, &s);
            ok = ok && GnawTextSent_Write(library, out, s);
        }
        BaseFile_Close(out);
    }
    BaseFile_Close(library);
    return ok;
}

// Builds the export under a second name in the current directory, so a failure while writing
// leaves the previous export as it was. The new file has to be created before GnawTakeOut_Head
// runs, because that refuses a file that does not exist.
int GnawTakeOutText_Echo(const char* path) {
    char exportPath[MAX_PATH], fresh[MAX_PATH];
    LinkCurr_Dir(exportPath, "\\", GNAW_TEXT_EXPORT_NAME);
    LinkCurr_Dir(fresh, "\\", GNAW_TEXT_NEW_NAME);
    int ok = BaseFile_Exist(path) && exportPath[0] != 0 && fresh[0] != 0 && BaseFile_Create(fresh) &&
             GnawTakeOut_Head(path, fresh);
    if (ok) {
        GnawWaitCursor_Show();
        ok = GnawTextBody_Write(path, fresh);
        // Restored whether the body succeeded or not, so a failed export does not leave the wait
        // cursor showing.
        GnawArrowCursor_Show();
    }
    if (ok) {
        // Both files are closed by now, so the new one can be moved over the old. A failed run
        // deletes its partial file instead.
        ok = GnawFileNew_Replace(fresh, exportPath);
    } else {
        FileExist_Delete(fresh);
    }
    // The voice follows only a finished replacement, so hearing it means the export is in place.
    if (ok) PlayBack_Voice("VubCard.wav");
    return FuncFail_Flag(ok, "GnawTakeOutText_Echo");
}

// ---------------------------------------------------------------------------
// Developer dumps

// The text cut to n bytes without splitting a double-byte character.
static const char* GnawText_Cut(const char* text, int n, char* out) {
    // out needs n + 1 bytes. Cutting one ASCII letter and 15 double-byte characters (31 bytes) to
    // 30 leaves half a character at the end; dropping it gives 29 bytes.
    size_t length = strlen(text) < (size_t)n ? strlen(text) : (size_t)n;
    memcpy(out, text, length);
    out[length] = 0;
    return TextTailBlank_Cut(TextDoubleByte_Cut(out));
}

// The closing error line of a dump.
static int GnawTextError_Line(HANDLE out, int errors) {
    char line[64];
    snprintf(line, sizeof line, "nError=%d%s", errors, errors > 0 ? " ——有问题哦？" : "");
    return GnawTextLine_Write(out, line);
}

// Creates the dump name in "\Temp\" and opens it with the library.
static int GnawTextDump_Open(const char* path, const char* name, char* dump, HANDLE* library, HANDLE* out) {
    *library = *out = INVALID_HANDLE_VALUE;
    LinkCurr_Dir(dump, "\\Temp\\", name);
    // On failure no handle is left open, so the callers return at once without GnawTextDump_Close.
    // The library is tested first, so a wrong path creates no dump.
    if (!BaseFile_Exist(path) || !BaseFile_Create(dump) || !BaseFileOpen_READ(path, library)) return 0;
    if (BaseFileOpen_READ_WRITE(dump, out)) return 1;
    BaseFile_Close(*library);
    return 0;
}

// The dump's end: both files closed and the dump shown in developer mode.
static int GnawTextDump_Close(HANDLE library, HANDLE out, const char* dump, int ok) {
    // Both files are closed before the dump is shown, so the viewer finds it complete. A failed
    // dump is not shown, and ok is passed back unchanged for the caller's report.
    BaseFile_Close(out);
    BaseFile_Close(library);
    if (ok) DogsDevText_Open(dump);
    return ok;
}

static int GnawTextWord_Dump(HANDLE out, DWORD n, const GnawTextWord& w, int* errors) {
    char line[GNAW_TEXT_LINE_LEN], chin[GNAW_WORD_CHIN_LEN + 1];
    snprintf(line, sizeof line, "%5ld.%4ld %s %c %c %c %-16s%-16s%-12s%s", (long)n, w.js, w.cs, w.sc, w.hx,
             w.wave ? 'Y' : '-', w.orig, w.word, w.phonetic, GnawText_Cut(w.chin, GNAW_WORD_CHIN_LEN, chin));
    // A word lacking its text, its translation or both counts as one error.
    if (w.word[0] == 0 || w.chin[0] == 0) (*errors)++;
    return GnawTextLine_Write(out, line);
}

int GnawTempWordTo_Text(const char* path) {
    char dump[MAX_PATH], line[GNAW_TEXT_LINE_LEN];
    HANDLE library, out;
    DWORD count = 0, length = 0;
    int size = 0, errors = 0;
    // The parameter is read before the library is held open.
    GnawGwjmBaseSize_Read(path, &size);
    if (!GnawTextDump_Open(path, "zzzGWord.txt", dump, &library, &out)) return FuncFail_Flag(0, "GnawTempWordTo_Text");
    GnawStruData_Take(library, "Word", &count, &length);
    snprintf(line, sizeof line, "●句库(%s)中的单词库", path);
    int ok = GnawTextLine_Write(out, line) && GnawTextLine_Write(out, "");
    snprintf(line, sizeof line, "Grecnum=%ld", (long)count);
    ok = ok && GnawTextLine_Write(out, line);
    snprintf(line, sizeof line, "nLook=%d (篇幅即总词量)", size);
    ok = ok && GnawTextLine_Write(out, line);
    // The words of the text not yet entered in the table: a size of 120 with 95 records gives 25.
    // The cast keeps the subtraction signed, so more records than words shows as a negative number
    // instead of a huge one.
    snprintf(line, sizeof line, "nRest=%d (未拆分词数)", size - (int)count);
    ok = ok && GnawTextLine_Write(out, line) && GnawTextLine_Write(out, "") &&
         GnawTextLine_Write(out, "      句序 词序 生词 核心词 读音 原词 单词          音标        词义");
    GnawTextWord w;
    // A record that cannot be read stops the dump, and the closing error line is then not written.
    for (DWORD n = 1; ok && n <= count; n++)
        ok = GnawTextWord_Read(library, n, &w) && GnawTextWord_Dump(out, n, w, &errors);
    ok = ok && GnawTextError_Line(out, errors);
    return FuncFail_Flag(GnawTextDump_Close(library, out, dump, ok), "GnawTempWordTo_Text");
}

static int GnawTextSent_Dump(HANDLE out, DWORD n, const GnawTextSent& s, int* errors) {
    // Each shortened text has its own buffer because all four are used in one snprintf call. 32
    // bytes hold the longest cut of 30 and its zero byte.
    char line[GNAW_TEXT_LINE_LEN], text[32], chin[32], explain[32], note[32];
    snprintf(line, sizeof line, "%4ld.%4ld %3ld %c %c %c %s %-30s %s %s", (long)n, s.js, s.cl, s.wave[0] ? 'Z' : '-',
             s.wave[1] ? 'F' : '-', s.wave[2] ? 'Y' : '-', GnawText_Cut(s.text, 30, text),
             GnawText_Cut(s.chin, 30, chin), GnawText_Cut(s.explain, 30, explain), GnawText_Cut(s.note, 20, note));
    // The two tests count separately: a sentence with text but neither a voice-1 clip nor a word
    // count adds two errors, an empty one without the clip adds one.
    if (!s.wave[0]) (*errors)++;
    if (s.text[0] != 0 && s.cl == 0) (*errors)++;
    return GnawTextLine_Write(out, line);
}

// The head lines of the Sent dump after its title.
static int GnawTextSentDump_Head(HANDLE out, DWORD count, int rest, int size) {
    char line[GNAW_TEXT_LINE_LEN];
    int ok = GnawTextLine_Write(out, "");
    snprintf(line, sizeof line, "Grecnum=%ld", (long)count);
    ok = ok && GnawTextLine_Write(out, line);
    snprintf(line, sizeof line, "nRest=%d (没剪辑语音)", rest);
    ok = ok && GnawTextLine_Write(out, line);
    snprintf(line, sizeof line, "nLook=%d (篇幅即总词量)", size);
    return ok && GnawTextLine_Write(out, line) && GnawTextLine_Write(out, "") &&
           GnawTextLine_Write(out, "     句序 词量 正音 附音 译音 英文                 译文 讲解 笔记");
}

int GnawTempSentTo_Text(const char* path) {
    char dump[MAX_PATH], line[GNAW_TEXT_LINE_LEN], version[5], tiny[3];
    HANDLE library, out;
    DWORD count = 0, length = 0;
    int size = 0, errors = 0, rest = 0, first = -1;
    long sum = 0;
    // What the head shows is read before the library is held open.
    GnawGwjmBaseSize_Read(path, &size);
    GnawWaveDragRest_Read(path, 1, &rest, &first);
    GnawMainVers_Read(path, version);
    GnawTinyVers_Read(path, tiny);
    if (!GnawTextDump_Open(path, "zzzGSent.txt", dump, &library, &out)) return FuncFail_Flag(0, "GnawTempSentTo_Text");
    GnawStruData_Take(library, "Sent", &count, &length);
    snprintf(line, sizeof line, "●句库(%s)中的句子库 (%s%s)", path, version, tiny);
    // As in the export, a Sent length of 0 fails, while a table with no records still gives a dump
    // of head lines.
    int ok = length != 0 && GnawTextLine_Write(out, line) && GnawTextSentDump_Head(out, count, rest, size);
    static char record[GNAW_SENT_RECORD_LEN + 1];
    static GnawTextSent s;
    for (DWORD n = 1; ok && n <= count; n++) {
        ok = GnawSentRecord_Read(library, n, record);
        if (ok) GnawTextSent_Take(record, &s);
        ok = ok && GnawTextSent_Dump(out, n, s, &errors);
        // Runs even when the record could not be read, adding the previous values again; the total
        // is used only while ok holds.
        sum += s.cl;
    }
    // The word counts of the sentences must add up to the stored size of the library. Counts of 8,
    // 12 and 5 against a size of 24 print "zLook(25)!=nLook(24)" and add one error, so this check
    // has to come before the closing error line.
    if (ok && sum != size) {
        snprintf(line, sizeof line, "zLook(%ld)!=nLook(%d) (累计词量)", sum, size);
        ok = GnawTextLine_Write(out, line);
        errors++;
    }
    ok = ok && GnawTextError_Line(out, errors);
    return FuncFail_Flag(GnawTextDump_Close(library, out, dump, ok), "GnawTempSentTo_Text");
}
