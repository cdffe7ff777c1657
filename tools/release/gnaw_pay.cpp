// The editing pay of a course volume.
#include "tools/release/gnaw_pay.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "core/trace.h"
#include "library/gnaw_face.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "tools/release/soft_ripe.h"

// The rates: tenths of a yuan per 1000 words, thousandths of a yuan per
// English and per translated sentence, yuan per 1000 words.
#define GNAW_PAY_SPELL 25u
// A rate in thousandths of a yuan per English sentence, so 10 stands for 0.01 yuan. GNAW_PAY_TRANS
// below has the same unit. A changed rate must keep its unit, because the divisors in
// TempGnawPay_Text and the printed formula depend on it.
#define GNAW_PAY_SPLIT 10u
#define GNAW_PAY_TRANS 30u
#define GNAW_PAY_PROOF 12u

// A per-sentence rate in yuan with three decimals, a last "0" dropped.
static std::string GnawPayRate_Text(unsigned long rate) {
    // Rate 10 gives "0.010" and then "0.01", rate 30 gives "0.03". A single zero is dropped, so
    // 100 would read "0.10".
    char text[32];
    snprintf(text, sizeof text, "%lu.%03lu", rate / 1000, rate % 1000);
    size_t length = strlen(text);
    if (text[length - 1] == '0') text[length - 1] = 0;
    return text;
}

int TempGnawPay_Text(const char* path, const char* label, DWORD words, DWORD sentences, DWORD translated) {
    unsigned long long w = words, s = sentences, t = translated;
    // Each term is brought to tenths of a yuan and rounded by adding half its divisor. 1234 words,
    // 100 sentences and 95 translated give 31 + 10 + 29 + 148 = 218, printed as 21.8.
    unsigned long long tenths = (GNAW_PAY_SPELL * w + 500) / 1000 + (GNAW_PAY_SPLIT * s + 50) / 100 +
                                (GNAW_PAY_TRANS * t + 50) / 100 + (GNAW_PAY_PROOF * w + 50) / 100;
    char thousands[32], head[SOFT_RIPE_LINE_SIZE], sum[SOFT_RIPE_LINE_SIZE];
    // The remainder is padded to three digits, so 1005 words read "1.005" and not "1.5".
    snprintf(thousands, sizeof thousands, "%lu.%03lu", (unsigned long)words / 1000, (unsigned long)words % 1000);
    snprintf(head, sizeof head, "【%s】 %s千词，英文%lu句，译文%lu句", label, thousands, (unsigned long)sentences,
             (unsigned long)translated);
    // The formula shows the unrounded factors, while the sum adds terms already rounded, so the
    // two can differ by a tenth or so: the counts above multiply out to 21.743 but are paid as
    // 21.8.
    snprintf(sum, sizeof sum, "%llu.%01llu元=%lu.%01lu*%s+%s*%lu+%s*%lu+%lu*%s (拼写检查+英文断句+编辑译文+双工校对)",
             tenths / 10, tenths % 10, (unsigned long)GNAW_PAY_SPELL / 10, (unsigned long)GNAW_PAY_SPELL % 10,
             thousands, GnawPayRate_Text(GNAW_PAY_SPLIT).c_str(), (unsigned long)sentences,
             GnawPayRate_Text(GNAW_PAY_TRANS).c_str(), (unsigned long)translated, (unsigned long)GNAW_PAY_PROOF,
             thousands);
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Create(path) && BaseFileOpen_READ_WRITE(path, &file);
    // The casts give the list one element type; a plain char array beside the literals would not
    // let it be deduced.
    for (const char* line : {(const char*)head, (const char*)sum, "", "", ""})
        ok = ok && SoftRipeLine_Write(file, line);
    // The close comes first in the expression so that it also runs after a failed write, and its
    // own failure fails the statement.
    if (file != INVALID_HANDLE_VALUE) ok = BaseFile_Close(file) && ok;
    return FuncFail_Flag(ok, "TempGnawPay_Text");
}

// The counts of one edition's libraries; the volume and category of the
// first. 0 when the folder holds no library.
struct GnawPayCount {
    int volume;
    char category[GNAW_PARA_VALUE_MAX + 1];
    DWORD words, sentences, translated;
};

// Adds to the fields of count, so the caller must pass it zeroed.
static int GnawPayLibrary_Count(const char* sentFolder, GnawPayCount* count) {
    std::string pattern = std::string(sentFolder) + "\\*.vub";
    char name[SOFT_RIPE_PATH_SIZE];
    HANDLE search = INVALID_HANDLE_VALUE;
    BaseFindFirst_File(pattern.c_str(), &search, name);
    int libraries = 0;
    for (int more = search != INVALID_HANDLE_VALUE; more; more = BaseFindNext_File(search, name)) {
        if (name[0] == 0) continue;
        std::string path = std::string(sentFolder) + "\\" + name;
        // Counted before anything is read: a library whose counts fail still makes the folder
        // non-empty, and the search order decides which one is first.
        if (libraries++ == 0) {
            GnawSingOpus_Read(path.c_str(), &count->volume);
            GnawGwjmBasePara_Read(path.c_str(), "分类", count->category);
        }
        // A count that cannot be read adds 0.
        DWORD sentences = 0;
        int words = 0, translated = 0;
        GnawReadRec_Num(path.c_str(), "Sent", &sentences);
        GnawGwjmBaseSize_Read(path.c_str(), &words);
        GnawSentChinHave_Count(path.c_str(), &translated);
        count->sentences += sentences;
        // A negative int cast to DWORD would become a count of billions, hence the floor at 0.
        count->words += (DWORD)(words > 0 ? words : 0);
        count->translated += (DWORD)(translated > 0 ? translated : 0);
    }
    if (search != INVALID_HANDLE_VALUE) BaseFind_Close(search);
    return libraries > 0;
}

int GnawOpusPay_Text(const char* folder) {
    if (SoftRipeDebug_Refuse(folder, GNAW_PAY_TITLE, "路径 %s 就算了。") || !BaseDir_Exist(folder)) return 0;
    TraceText_Show(GNAW_PAY_TRACE_ROW, 0, "计算制作一辑句库的工资……");
    char sentFolder[SOFT_RIPE_PATH_SIZE];
    int ok = SoftRipeSentDir_Take(folder, sentFolder);
    GnawPayCount count = {0, "", 0, 0, 0};
    // An edition without a library has no volume to name a statement by.
    ok = ok && GnawPayLibrary_Count(sentFolder, &count);
    // "D:\Work\Qiv613" is cut to "D:\Work", so volume 613 goes to "D:\Work\Q613工资.txt". A folder
    // without "\Qiv" stays whole and receives the statement inside itself.
    std::string edition = folder;
    size_t cut = edition.find("\\Qiv");
    if (cut != std::string::npos) edition.resize(cut);
    char path[SOFT_RIPE_PATH_SIZE];
    // snprintf returns the length it needed, so a path that would be cut short fails here and no
    // file of another name is created.
    ok = ok && snprintf(path, sizeof path, "%s\\Q%03d工资.txt", edition.c_str(), count.volume) < (int)sizeof path;
    ok = ok && TempGnawPay_Text(path, count.category, count.words, count.sentences, count.translated);
    if (ok) DogsDevText_Open(path);
    return FuncFail_Flag(ok, "GnawOpusPay_Text");
}
