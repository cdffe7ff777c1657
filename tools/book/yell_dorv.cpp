// The corpus text check and the corpus libraries.
#include "tools/book/yell_dorv.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "core/trace.h"
#include "core/word_split.h"
#include "library/gnaw_file.h"
#include "library/gnaw_new.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/play_voice.h"
#include "tools/book/book_form.h"
#include "tools/book/book_mass.h"
#include "tools/book/book_table.h"

#define YELL_DORV_BLOCK 303  // a line, its CR LF and one byte more

int YellLineNumber_Cut(char* text) {
    size_t run = strspn(text, " 0123456789");
    if (text[run] != 0) memmove(text, text + run, strlen(text + run) + 1);
    return 1;
}

int YellLineCnn_Cut(char* text) {
    size_t length = strlen(text);
    if (length > 4 && strcasecmp(text + length - 4, " cnn") == 0) {
        text[length - 4] = 0;
        TextTailBlank_Cut(text);
    }
    return 1;
}

int YellLineWord_Count(const char* line) {
    std::string text = line;
    WordSplitMark_Blank(text.data());
    int words = 0;
    for (size_t i = 0; i < text.size(); i++)
        if (text[i] != ' ' && (i == 0 || text[i - 1] == ' ')) words++;
    return words;
}

// ---- the line check ----

// The next line of the corpus text at *position: up to its CR LF within a
// block of 303 bytes (the whole block without one), bytes below 32 as
// blanks; *position moves past the line and its CR LF.
static int YellDorvLine_Read(HANDLE text, DWORD size, DWORD* position, char* line) {
    DWORD n = size - *position < YELL_DORV_BLOCK ? size - *position : YELL_DORV_BLOCK;
    if (!BaseFileBYTE_Read(text, *position, line, n)) return 0;
    DWORD length = n;
    for (DWORD i = 0; i + 1 < n; i++)
        if (line[i] == '\r' && line[i + 1] == '\n') {
            length = i;
            break;
        }
    line[length] = 0;
    for (DWORD i = 0; i < length; i++)
        if ((unsigned char)line[i] < 32) line[i] = ' ';
    *position += length + 2;
    return 1;
}

// The fault of a tidied line; null when it passes.
static const char* YellDorvLine_Fault(const char* line) {
    if (strlen(line) > YELL_DORV_LINE_MOST) return "一行超长(≤300)！";
    for (const char* c = line; *c != 0; c++)
        if ((unsigned char)*c > 160) return nullptr;
    if (line[0] == 0 || YellLineWord_Count(line) <= YELL_DORV_WORD_MOST) return nullptr;
    return "词数太多(≤100)！";
}

// The offending line shortened for the report: up to its last blank at 19
// down to 11, else to 20 characters.
static std::string YellDorvLine_Short(const std::string& line) {
    size_t end = 20;
    for (size_t i = 19; i >= 11; i--)
        if (i < line.size() && line[i] == ' ') {
            end = i;
            break;
        }
    return line.substr(0, end);
}

// The state of the line check.
struct YellDorvWalk {
    long lines;
    int errors, longest;
    std::string report;
};

static int YellDorvText_Walk(HANDLE text, DWORD size, DWORD start, YellDorvWalk* walk) {
    DWORD position = 0;
    char line[YELL_DORV_BLOCK + 1];
    for (;;) {
        if (walk->lines % 1000 == 0) {
            char note[64];
            snprintf(note, sizeof note, "%6ld  time: %s", walk->lines, BookMakeTime_Text(start).c_str());
            TraceText_Show(220, walk->errors, note);
        }
        if (position >= size) return 1;
        if (!YellDorvLine_Read(text, size, &position, line)) return 0;
        TextHeadBlank_Cut(TextTailBlank_Cut(line));
        YellLineNumber_Cut(line);
        YellLineCnn_Cut(line);
        const char* fault = YellDorvLine_Fault(line);
        if (fault != nullptr) {
            std::string cut = YellDorvLine_Short(line);
            walk->report += cut + "\r\n\"" + cut + "...\"" + fault + "\r\n";
            walk->errors = 1;
            return 1;
        }
        int length = (int)strlen(line);
        if (length > walk->longest) walk->longest = length;
        if (++walk->lines >= YELL_DORV_LIST_FROM) {
            char number[24];
            snprintf(number, sizeof number, "%6ld. ", walk->lines);
            walk->report += number + std::string(line) + "\r\n";
        }
    }
}

int YellDorvSent_Test() {
    char path[DOGS_DEV_PATH_SIZE], report[DOGS_DEV_PATH_SIZE];
    HANDLE text = INVALID_HANDLE_VALUE;
    int ok = DogsDevFile_Take(YELL_DORV_FOLDER, "", YELL_DORV_TEXT, path) &&
             DogsDevFile_Take(YELL_DORV_FOLDER, "", YELL_DORV_REPORT, report) && BaseFile_Exist(path);
    if (ok) {
        TraceText_Show(200, 0, path);
        DWORD size = 0, start = 0;
        YellDorvWalk walk = {0, 0, 0, ""};
        BaseGetTick_Count(&start);
        ok = BaseFileOpen_READ(path, &text) && BaseGetFile_Size(text, &size) && YellDorvText_Walk(text, size, start, &walk);
        if (text != INVALID_HANDLE_VALUE) BaseFile_Close(text);
        char sum[128];
        snprintf(sum, sizeof sum, "\r\n句数：%ld\r\n用时：%s\r\n最大句长：%d\r\n", walk.lines, BookMakeTime_Text(start).c_str(),
                 walk.longest);
        ok = ok && BookText_Save(report, walk.report + sum + BookReportError_Text(walk.errors) + "\r\n\r\n");
        if (ok) DogsDevText_Open(report);
    }
    return FuncFail_Flag(ok, "YellDorvSent_Test");
}

// ---- the corpus libraries ----

// What a corpus writes into its libraries.
struct YellDorvCorpus {
    const char* name;
    int volume;
    const char* title;
    const char* table;
};

static const YellDorvCorpus kYellCorpora[] = {
    {"BNC", 401, "British National Corpus", "ylBNC71w.dbf"},
    {"CNN", 501, "CNN corpus, American Corpus", "ylCNN98w.dbf"},
};

// The titles, category, stamp, voice and reader names and mode of library
// k, in the order they are written. The library layout has no place for
// "英语编辑": that write fails, as expected, and nothing takes its place.
static int YellDorvPara_Save(const char* path, const YellDorvCorpus& corpus, int k) {
    char english[GNAW_PARA_VALUE_MAX + 1], chinese[GNAW_PARA_VALUE_MAX + 1];
    snprintf(english, sizeof english, "%s (%03d)", corpus.title, k);
    snprintf(chinese, sizeof chinese, "%s语料库 (%03d)", corpus.name, k);
    int ok = GnawGwjmBasePara_Save(path, "英文标题", english) && GnawGwjmBasePara_Save(path, "中文标题", chinese) &&
             GnawGwjmBasePara_Save(path, "分类", "语料库") && GnawSingKind_Save(path, "S") &&
             GnawSingOpus_Save(path, corpus.volume) && GnawSingGust_Save(path, k) &&
             GnawGwjmBasePara_Save(path, "正音名", "美音") && GnawGwjmBasePara_Save(path, "附音名", "中文");
    for (const char* key : {"正音朗读", "附音朗读", "单词朗读"}) ok = ok && GnawGwjmBasePara_Save(path, key, "  ");
    if (ok) GnawGwjmBasePara_Save(path, "英语编辑", "  ");
    return ok && GnawGwjmBasePara_Save(path, "翻译", "  ") && GnawGwjmBaseMode_Save(path, "词汇");
}

// The sentences of library k from the open table, each with its number and
// the translation "(译文暂无)".
static int YellDorvSent_Fill(const char* path, const BookTable* table, int k) {
    DWORD n = 0;
    int ok = GnawReadRec_Num(path, "Sent", &n);
    for (DWORD i = 0; ok && i < YELL_DORV_LIBRARY_SENTS; i++) {
        if (i % 100 == 0) TraceText_Show(240, (int)i, "");
        DWORD r = (DWORD)(k - 1) * YELL_DORV_LIBRARY_SENTS + i + 1;
        if (r > table->count || n >= YELL_DORV_LIBRARY_SENTS) break;
        std::string sentence = BookText_TrimTail(BookField_Read(table, r, YELL_DORV_SENT_AT, YELL_DORV_SENT_LEN));
        n++;
        GnawCurrSent_Clear();
        snprintf(gGnawSentText, sizeof gGnawSentText, "%s", sentence.c_str());
        snprintf(gGnawSentChin, sizeof gGnawSentChin, "%s", "(译文暂无)");
        gGnawSentNumber = (int32_t)n - 1;
        int words = 0;
        WordSplit_Count(gGnawSentText, &words);
        gGnawSentWordCount = words;
        ok = GnawFillOne_Sent(path, (int)n) && GnawFillRec_Num(path, "Sent", n);
    }
    return ok;
}

// Library k made whole in one step of the file layer, or not at all: a
// library that fails is deleted (a library that could not be created is
// not touched).
static int YellDorvLibrary_Make(const YellDorvCorpus& corpus, const BookTable* table, int k) {
    char name[32], path[MAX_PATH];
    snprintf(name, sizeof name, "YL%s%03d.vub", corpus.name, k);
    LinkCurr_Dir(path, "Sentence", name);
    TraceText_Show(220, k, name);
    if (!GnawCreateNew_File(path)) {
        TraceText_Show(260, k, "新建句库失败！");
        return 0;
    }
    int ok = BaseFileTrans_Begin(path);
    if (ok) {
        ok = YellDorvPara_Save(path, corpus, k) && YellDorvSent_Fill(path, table, k);
        if (!ok) BaseFileTrans_Abort(path);
        ok = BaseFileTrans_Commit(path) && ok;
    }
    if (!ok) {
        TraceText_Show(260, k, "句库写入失败，已删除！");
        BaseFile_Delete(path);
    }
    return ok;
}

int YellDorvSaveBone_Gnaw(const char* corpus, int first, int last) {
    const YellDorvCorpus* chosen = nullptr;
    for (const YellDorvCorpus& c : kYellCorpora)
        if (strcmp(corpus, c.name) == 0) chosen = &c;
    char path[DOGS_DEV_PATH_SIZE];
    BookTable table;
    int ok = first >= 1 && first <= last && chosen != nullptr &&
             DogsDevFile_Take(YELL_DORV_FOLDER, "", chosen->table, path) && BaseFile_Exist(path) &&
             BookTable_Open(path, 0, &table);
    if (ok) {
        TraceText_Show(200, 0, path);
        for (int k = first; ok && k <= last && (DWORD)(k - 1) * YELL_DORV_LIBRARY_SENTS < table.count; k++)
            ok = YellDorvLibrary_Make(*chosen, &table, k);
        ok = BookTable_Close(&table) && ok;
    }
    if (ok) {
        TraceText_Show(270, last - first + 1, "完工！");
        TempPlayEnd_Music();
    }
    return FuncFail_Flag(ok, "YellDorvSaveBone_Gnaw");
}
