// The sentence export of an edition folder.
#include "tools/release/gnaw_out.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "core/text_tidy.h"
#include "core/trace.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "tools/release/gnaw_look.h"
#include "tools/release/soft_ripe.h"

#define GNAW_OUT_NONE "(译文暂无)"  // a translation still to come: not exported
#define GNAW_OUT_KEEP 7             // characters of the folder's name kept from its "\Qiv"

// The export folder of an edition folder (out: SOFT_RIPE_PATH_SIZE bytes);
// 0 when the path holds no "\Qiv" (a gift edition: no "\QivGift").
static int GnawOutFolder_Take(const char* folder, char* out) {
    out[0] = 0;
    const char* mark = strstr(folder, SOFT_RIPE_GIFT) != nullptr ? "\\QivGift" : "\\Qiv";
    const char* at = strstr(folder, mark);
    if (at == nullptr || strlen(at) < GNAW_OUT_KEEP) return 0;
    std::string path = std::string(folder, (size_t)(at - folder) + GNAW_OUT_KEEP) + "TXT";
    if (path.size() >= SOFT_RIPE_PATH_SIZE) return 0;
    strcpy(out, path.c_str());
    return 1;
}

int GnawOpusSentOutputTo_Text(const char* folder) {
    char exportFolder[SOFT_RIPE_PATH_SIZE], sentFolder[SOFT_RIPE_PATH_SIZE];
    if (SoftRipeDebug_Refuse(folder, "[提示]一辑句库的句子输出成文本", "路径 %s 就算了。")) return 0;
    int ok = BaseDir_Exist(folder) && GnawOutFolder_Take(folder, exportFolder);
    if (ok && !BaseDir_Exist(exportFolder)) ok = BaseCreate_Dir(exportFolder);
    if (ok) {
        TraceText_Show(200, 0, "一辑句库的句子输出成文本……");
        ok = SoftRipeSentDir_Take(folder, sentFolder);
    }
    if (ok) {
        std::string pattern = std::string(sentFolder) + "\\*.vub";
        char name[SOFT_RIPE_PATH_SIZE];
        HANDLE search = INVALID_HANDLE_VALUE;
        BaseFindFirst_File(pattern.c_str(), &search, name);
        int more = search != INVALID_HANDLE_VALUE;
        while (more) {
            if (name[0] != 0) GnawSentOutputTo_Text(exportFolder, sentFolder, name);
            name[0] = 0;
            more = BaseFindNext_File(search, name);
        }
        if (search != INVALID_HANDLE_VALUE) BaseFind_Close(search);
        TraceText_Show(200, 0, "一辑句库的句子输出成文本完成！");
    }
    FuncFail_Report(ok, "GnawOpusSentOutputTo_Text");
    return ok;
}

// Sentence record n's English text and translation, restored and trimmed.
static int GnawOutSent_Read(HANDLE library, DWORD n, char* english, char* chinese) {
    char record[GNAW_SENT_RECORD_LEN + 1];
    DWORD at = 0;
    if (!GnawRecord_At(library, 1, n, 0, &at) || !BaseFileBYTE_Read(library, at, record, GNAW_SENT_RECORD_LEN))
        return 0;
    memcpy(english, record + GNAW_SENT_JZ_AT, GNAW_SENT_TEXT_LEN);
    memcpy(chinese, record + GNAW_SENT_YW_AT, GNAW_SENT_TEXT_LEN);
    english[GNAW_SENT_TEXT_LEN] = chinese[GNAW_SENT_TEXT_LEN] = 0;
    TextTailBlank_Cut(FieldSubtract_Decode(english));
    TextTailBlank_Cut(FieldSubtract_Decode(chinese));
    return 1;
}

// 1 when a sentence repeats the titles; a Chinese title that differs only
// in blanks and line breaks is tidied for good on the way.
static int GnawOutTitle_Same(const char* english, const char* chinese, const char* englishTitle, char* chineseTitle) {
    if (strcmp(english, englishTitle) != 0) return 0;
    if (strcmp(chinese, chineseTitle) == 0) return 1;
    TextChinBlank_Tidy(chineseTitle);
    return strcmp(chinese, chineseTitle) == 0;
}

// The sentences of the open library into the open text; *count: records.
static int GnawOutSents_Write(HANDLE text, HANDLE library, const char* englishTitle, char* chineseTitle,
                              DWORD* count) {
    DWORD length = 0;
    if (!GnawStruData_Take(library, "Sent", count, &length)) return 0;
    int ok = 1;
    for (DWORD n = 1; ok && n <= *count; n++) {
        char english[GNAW_SENT_TEXT_LEN + 1], chinese[GNAW_SENT_TEXT_LEN + 1];
        ok = GnawOutSent_Read(library, n, english, chinese);
        if (!ok || GnawOutTitle_Same(english, chinese, englishTitle, chineseTitle)) continue;
        ok = SoftRipeLine_Write(text, english) && (strcmp(chinese, GNAW_OUT_NONE) == 0 || SoftRipeLine_Write(text, chinese)) &&
             SoftRipeLine_Write(text, "");
    }
    return ok;
}

int GnawSentOutputTo_Text(const char* exportFolder, const char* sentFolder, const char* name) {
    std::string path = std::string(sentFolder) + "\\" + name;
    const char* dot = strchr(name, '.');
    int words = 0;
    // The file name is a bare name, as the search gives it: with a separator or ".." the text would be written
    // outside the export folder.
    int ok = dot != nullptr && LinkUserName_Valid(name) && path.size() < SOFT_RIPE_PATH_SIZE && BaseFile_Exist(path.c_str()) &&
             GnawGwjmBaseSize_Read(path.c_str(), &words);
    std::string textPath = std::string(exportFolder) + "\\" + std::string(name, ok ? (size_t)(dot - name) : 0) + ".txt";
    HANDLE text = INVALID_HANDLE_VALUE, library = INVALID_HANDLE_VALUE;
    ok = ok && textPath.size() < SOFT_RIPE_PATH_SIZE && BaseFile_Create(textPath.c_str()) &&
         BaseFileOpen_READ_WRITE(textPath.c_str(), &text);
    char englishTitle[GNAW_PARA_VALUE_MAX + 1] = {0}, chineseTitle[GNAW_PARA_VALUE_MAX + 1] = {0};
    if (ok) {
        GnawGwjmBasePara_Read(path.c_str(), "英文标题", englishTitle);
        GnawGwjmBasePara_Read(path.c_str(), "中文标题", chineseTitle);
        ok = SoftRipeLine_Write(text, englishTitle) && SoftRipeLine_Write(text, chineseTitle) &&
             SoftRipeLine_Write(text, "") && SoftRipeLine_Write(text, "") &&
             BaseFileOpen_READ(path.c_str(), &library);
    }
    DWORD count = 0;
    ok = ok && GnawOutSents_Write(text, library, englishTitle, chineseTitle, &count);
    char line[64];
    snprintf(line, sizeof line, "篇幅：%lu句，%d词", (unsigned long)count, words);
    ok = ok && SoftRipeLine_Write(text, "") && SoftRipeLine_Write(text, "------------------------------") &&
         SoftRipeLine_Write(text, line) && SoftRipeLine_Write(text, "");
    GnawLookWord_Close(library);
    GnawLookWord_Close(text);
    FuncFail_Report(ok, "GnawSentOutputTo_Text");
    return ok;
}
