// The catalogue stamping tool and its report.
#include "tools/release/gnaw_head.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/dogs_dev.h"
#include "core/func.h"
#include "core/text.h"
#include "core/trace.h"
#include "library/gnaw_face.h"
#include "library/gnaw_opus.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "library/play_voice.h"
#include "tools/release/soft_ripe.h"

// Upper bound of the lesson numbers tried for a volume. Numbers without a library are passed over,
// so this is not the number of lessons a volume has.
#define GNAW_HEAD_LESSON_MOST 99
#define GNAW_HEAD_ROW 280
#define GNAW_HEAD_MODE "综合"  // every catalogued volume

// Starts with no sprite and no painter. Until the caller's frame fills it, no cover is drawn or
// stored and nothing is painted back.
GnawHeadFace gGnawHeadFace = {nullptr, 0, 0, nullptr};

// "%s\%s" of the folder and a lesson's name (path: SOFT_RIPE_PATH_SIZE
// bytes) when the lesson has a name and its file is there.
static int GnawHeadLesson_Path(int volume, int lesson, const char* folder, char* path) {
    char name[GNAW_GUST_NAME_SIZE];
    path[0] = 0;
    // A path cut short by snprintf counts as no library, because a truncated name could match some
    // other file.
    if (!GnawOpusGustFile_Take(volume, lesson, name) ||
        snprintf(path, SOFT_RIPE_PATH_SIZE, "%s\\%s", folder, name) >= SOFT_RIPE_PATH_SIZE)
        return 0;
    return BaseFile_Exist(path);
}

// ---- the stamping walk ----

// The writes of one library in their order; failed names the first step
// that failed (nullptr when none).
struct GnawHeadStep {
    // Borrowed from the walk's buffer, which the next lesson overwrites, so a step is good for one
    // lesson.
    const char* path;
    const char* failed;
};

static void GnawHeadStep_Note(GnawHeadStep* step, int ok, const char* name) {
    // Later failures do not replace the first. If both "辑号" and "主编" fail, the trace line names
    // "辑号", and the writes in between are still made.
    if (!ok && step->failed == nullptr) step->failed = name;
}

// A catalogue text as written: an empty one as a single blank, so that
// stamping clears what the library held.
static void GnawHeadPara_Write(GnawHeadStep* step, const char* key, const char* text) {
    GnawHeadStep_Note(step, GnawGwjmBasePara_Save(step->path, key, text[0] != 0 ? text : " "), key);
}

// Steps 8 and 9: the readers, names and editors, short name, lesson count
// and mode.
static void GnawHeadParas_Write(GnawHeadStep* step, const GnawOpusInfo* info, const char* reader1) {
    GnawHeadPara_Write(step, "正音朗读", reader1);
    GnawHeadPara_Write(step, "附音朗读", info->reader2);
    GnawHeadPara_Write(step, "译音朗读", info->reader3);
    GnawHeadPara_Write(step, "单词朗读", info->wordReader);
    // Other volumes have no voice names in the catalogue. Writing theirs would store a single
    // blank over whatever the library holds, so these two are left untouched.
    if (info->volume >= 505 && info->volume <= 508) {
        GnawHeadPara_Write(step, "正音名", info->voice1Name);
        GnawHeadPara_Write(step, "附音名", info->voice2Name);
    }
    GnawHeadPara_Write(step, "出版社", info->publisher);
    GnawHeadPara_Write(step, "授权", info->rights);
    GnawHeadPara_Write(step, "主编", info->chiefEditor);
    GnawHeadPara_Write(step, "编辑", info->editor);
    GnawHeadPara_Write(step, "翻译", info->translator);
    GnawHeadPara_Write(step, "编辑制作", info->producer);
    // These three have savers of their own and bypass the blank substitution, so an empty short
    // name would be passed on as it is.
    GnawHeadStep_Note(step, GnawGwjmBaseJane_Save(step->path, info->shortName), "简称");
    GnawHeadStep_Note(step, GnawGwjmBaseJall_Save(step->path, info->lessons), "总句库数");
    GnawHeadStep_Note(step, GnawGwjmBaseMode_Save(step->path, GNAW_HEAD_MODE), "模式");
}

int GnawHeadInfoOpus_Save(HDC dc, const GnawOpusInfo* info, const char* folder, int face, int* count) {
    *count = 0;
    char path[SOFT_RIPE_PATH_SIZE], kind[2] = {info->kind, 0}, text[SOFT_RIPE_LINE_SIZE];
    for (int lesson = 1; lesson <= GNAW_HEAD_LESSON_MOST; lesson++) {
        // A gap does not end the walk: with lesson 3 absent, lesson 4 is still stamped.
        if (!GnawHeadLesson_Path(info->volume, lesson, folder, path)) continue;
        GnawHeadStep step = {path, nullptr};
        GnawHeadStep_Note(&step, GnawSingKind_Save(path, kind), "种类");
        GnawHeadStep_Note(&step, GnawSingOpus_Save(path, info->volume), "辑号");
        GnawHeadStep_Note(&step, GnawSingGust_Save(path, lesson), "课号");
        GnawHeadPara_Write(&step, "分类", info->category);
        // Volumes 1 and 2 name the reader of voice 1 lesson by lesson; the
        // walk ends at a lesson without one.
        char reader1[SOFT_RIPE_LINE_SIZE];
        // For a reader list, lessons is the length of the list, and lesson n reads entry n - 1.
        // Going past it would index beyond the end.
        if (info->readers1 != nullptr && lesson > info->lessons) break;
        // Copied because the trailing blanks are cut in place and the catalogue text is constant.
        snprintf(reader1, sizeof reader1, "%s", info->readers1 != nullptr ? info->readers1[lesson - 1] : info->reader1);
        TextTailBlank_Cut(reader1);
        GnawHeadParas_Write(&step, info, reader1);
        // With face 0 nothing is saved and the step is noted as failed, so the library is not
        // counted even when its texts were all written.
        GnawHeadStep_Note(&step, face && GnawBookFace_Save(dc, path, gGnawHeadFace.left, gGnawHeadFace.top), "封面");
        // Skips the folder and the backslash: after a folder of 13 characters the file name begins
        // at index 14.
        const char* name = path + strlen(folder) + 1;
        if (step.failed == nullptr) {
            TraceText_Show(GNAW_HEAD_ROW, ++*count, name);
            continue;
        }
        snprintf(text, sizeof text, "%s %s没写成？", name, step.failed);
        TraceText_Show(GNAW_HEAD_ROW, *count, text);
    }
    return 1;
}

// Settles the folder and volume, puts the volume's cover on dc, lets the walk stamp the libraries,
// has the caller's painter restore its own cover, and then writes the report. The result is 1 even
// if no library was stamped or the report failed.
int GnawHeadInfo_Save(HDC dc, int volume, const char* root) {
    char folder[SOFT_RIPE_PATH_SIZE];
    int number = 0;
    // In the debug folder the volume argument decides. Elsewhere it is ignored and the number is
    // taken from the root's path.
    if (SoftRipeDebug_Within(root)) {
        snprintf(folder, sizeof folder, "%s\\Sentence", SOFT_RIPE_DEBUG);
        number = volume;
    } else {
        // A folder path that does not fit is emptied, which leads to the refusal box below instead
        // of a walk through a truncated folder.
        if (snprintf(folder, sizeof folder, "%s\\Qiv\\Sentence", root) >= (int)sizeof folder) folder[0] = 0;
        SoftRipePathOpus_Take(root, &number);
    }
    if (number < 1 || number > 999 || folder[0] == 0) {
        BaseMessage_Show("[提示]填哪辑任务不明确", "本地句库填信息须指定nOpus。");
        return 0;
    }
    TraceText_Show(260, number, "句库相关信息填入");
    // The volume's cover stands where the chosen library's does, and each
    // library takes it from there.
    InclusiveRect rect = {};
    GnawOpusFaceRect_Take(&rect, number);
    // The walk reads the cover back from this same left and top, so nothing may paint there until
    // it is done. A missing sprite gives face 0.
    int face = gGnawHeadFace.sprite != nullptr && BaseDrawBmpPart_Out(dc, gGnawHeadFace.sprite, gGnawHeadFace.left,
                                                                      gGnawHeadFace.top, rect.left, rect.top,
                                                                      rect.right, rect.bottom);
    int stamped = 0;
    const GnawOpusInfo* info = GnawOpusInfo_Find(number);
    // A volume without a catalogue entry is not stamped, but the report is still made, with 0 as
    // the number stamped.
    if (info != nullptr) GnawHeadInfoOpus_Save(dc, info, folder, face, &stamped);
    // Has to follow the walk, since an earlier repaint would put the caller's cover into the
    // remaining libraries.
    if (gGnawHeadFace.show != nullptr) gGnawHeadFace.show(dc, gGnawHeadFace.left, gGnawHeadFace.top);
    GnawHeadInfoSave_Tell(number, folder, stamped);
    return 1;
}

// ---- the report ----

// The lines of the first library, in order, up to the first read that
// fails; 1 when every read succeeded.
static int GnawHeadTell_Lines(HANDLE report, const char* path) {
    // Parameter key and line format, in report order. The null key stands for the short name,
    // which has its own reader. Each format must hold exactly one %s, as it is handed to snprintf
    // with one value.
    static const char* const kParas[][2] = {
        {"分类", "    书名：%s"},     {nullptr, "    简称：%s"},     {"主编", "    主编：%s"},
        {"编辑", "    编辑：%s"},     {"翻译", "    翻译：%s"},     {"编辑制作", "编辑制作：%s"},
        {"出版社", "  出版社：%s"},   {"授权", "    授权：%s"},     {"正音朗读", "正音朗读：%s"},
        {"附音朗读", "附音朗读：%s"}, {"译音朗读", "译音朗读：%s"}, {"单词朗读", "单词朗读：%s"},
        {"正音名", "  正音名：%s"},   {"附音名", "  附音名：%s"},
    };
    char value[GNAW_PARA_VALUE_MAX + 1], line[SOFT_RIPE_LINE_SIZE];
    for (const auto& para : kParas) {
        int ok = para[0] != nullptr ? GnawGwjmBasePara_Read(path, para[0], value) : GnawGwjmBaseJane_Read(path, value);
        snprintf(line, sizeof line, para[1], value);
        if (!ok || !SoftRipeLine_Write(report, line)) return 0;
    }
    if (!GnawGwjmBaseMode_Read(path, value)) return 0;
    snprintf(line, sizeof line, "句库模式：%s", value);
    // The kind is read into the same buffer as the mode, so the mode line has to be formatted and
    // written first.
    if (!SoftRipeLine_Write(report, line) || !GnawSingKind_Read(path, value)) return 0;
    // Any kind other than S or N, such as the catalogue's X, leaves the text after the label
    // empty.
    const char* kind = strcmp(value, "S") == 0 ? "商品句库" : strcmp(value, "N") == 0 ? "内测句库" : "";
    snprintf(line, sizeof line, "句库种类：%s", kind);
    int lessons = 0;
    if (!SoftRipeLine_Write(report, line) || !SoftRipeLine_Write(report, "") || !GnawGwjmBaseJall_Read(path, &lessons))
        return 0;
    snprintf(line, sizeof line, "总句库数：%d", lessons);
    return SoftRipeLine_Write(report, line);
}

int GnawHeadInfoSave_Tell(int volume, const char* folder, int stamped) {
    char path[SOFT_RIPE_PATH_SIZE], reportPath[SOFT_RIPE_PATH_SIZE], line[SOFT_RIPE_LINE_SIZE];
    int lesson = 1;
    while (lesson <= GNAW_HEAD_LESSON_MOST && !GnawHeadLesson_Path(volume, lesson, folder, path)) lesson++;
    HANDLE report = INVALID_HANDLE_VALUE;
    // The lesson is tested first, so no report file is opened when the volume has no library here;
    // lesson is then 100.
    if (lesson > GNAW_HEAD_LESSON_MOST || !SoftRipeReport_Open("zzzGTell.txt", &report, reportPath))
        return FuncFail_Flag(0, "GnawHeadInfoSave_Tell");
    snprintf(line, sizeof line, "●%03d辑句库相关信息填入", volume);
    int ok = SoftRipeLine_Write(report, line) && SoftRipeLine_Write(report, "");
    // Starts at 1 to stand for an unfinished report, and that 1 is taken off once the lines are
    // through. With 14 stamped of 15 it goes 1, 2, 1; with equal numbers it ends at 0; after a
    // failed read it stays 1.
    unsigned int problems = 1;
    int lessons = 0;
    // The count compared is the one the first library holds now, not the catalogue's.
    if (ok && GnawHeadTell_Lines(report, path) && GnawGwjmBaseJall_Read(path, &lessons)) {
        int n = snprintf(line, sizeof line, "填入句库：%d", stamped);
        // Appended at offset n, the length of the text so far, so 14 of 15 gives "填入句库：14
        // >>句库不够？" on one line.
        if (stamped < lessons) snprintf(line + n, sizeof line - n, "  >>句库不够？");
        if (stamped > lessons) snprintf(line + n, sizeof line - n, "  >>句库多了？");
        problems += stamped != lessons;
        ok = SoftRipeLine_Write(report, line);
        problems--;
    }
    ok = ok && SoftRipeEnd_Write(report, problems);
    // The close comes first in the condition so that the handle is released after a failed write
    // too, before the report is opened for reading.
    ok = BaseFile_Close(report) && ok;
    DogsDevText_Open(reportPath);
    if (problems > 0) PlayBack_Voice("VubDing.wav");
    return FuncFail_Flag(ok, "GnawHeadInfoSave_Tell");
}
