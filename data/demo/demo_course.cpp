// The demo course: each lesson a sentence library made with the library
// functions, every sentence voiced by espeak-ng and appended as its clip.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/base_file.h"
#include "core/link.h"
#include "core/word_split.h"
#include "data/demo/demo_files.h"
#include "data/demo/demo_text.h"
#include "library/gnaw_face.h"
#include "library/gnaw_file.h"
#include "library/gnaw_new.h"
#include "library/gnaw_opus.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/wave_file.h"
#include "platform/win_gdi.h"
#include "platform/win_res.h"
#include "resources/resources.h"

// espeak-ng writes a 22050 Hz 16-bit mono WAVE file; it is run directly,
// the text passed as one argument, so no shell ever sees it.
static bool Voice_Record(const char* text, const std::string& hostWave) {
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        execlp("espeak-ng", "espeak-ng", "-v", "en-us", "-s", "140", "-g", "4", "-w", hostWave.c_str(), text,
               (char*)nullptr);
        _exit(127);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A new library's parameters, with the lesson's titles and the course's
// names in place of the defaults.
static bool Lesson_Para(const char* path, const DemoLesson& lesson) {
    return GnawGwjmBasePara_Save(path, "分类", DEMO_CATEGORY) &&
           GnawGwjmBasePara_Save(path, "英文标题", lesson.english) &&
           GnawGwjmBasePara_Save(path, "中文标题", lesson.chinese) &&
           GnawGwjmBasePara_Save(path, "正音朗读", "espeak-ng") && GnawGwjmBasePara_Save(path, "编辑制作", "Orvanta") &&
           GnawGwjmBaseJane_Save(path, DEMO_SHORT_NAME) && GnawGwjmBaseJall_Save(path, 2);
}

// A product stamp of the catalogue's volume and the lesson's number.
static bool Lesson_Stamp(const char* path, const DemoLesson& lesson) {
    char stamp[GNAW_SING_LEN + 1];
    return GnawSingParts_Make('S', "261215080000", DEMO_VOLUME, lesson.lesson, stamp) && GnawSingSing_Save(path, stamp);
}

// The lesson's own cover: its volume's picture in the frame sprite sheet,
// so the home page shows the course cover from the library itself.
static bool Lesson_Cover(const char* path) {
    Resources_Install();
    InclusiveRect r = {};
    HBITMAP sheet = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(141));
    HDC dc = CreateCompatibleDC(nullptr);
    bool ok = sheet != nullptr && dc != nullptr && GnawOpusFaceRect_Take(&r, DEMO_VOLUME);
    if (ok) {
        HGDIOBJ old = SelectObject(dc, sheet);
        ok = GnawBookFace_Save(dc, path, r.left, r.top);
        SelectObject(dc, old);
    }
    if (dc) DeleteDC(dc);
    if (sheet) DeleteObject(sheet);
    return ok;
}

// Sentence k: its record with the clip of its recording as voice 1.
static bool Sentence_Add(const char* path, const DemoSentence& s, int k, const std::string& workHost, int* words,
                         long* ms) {
    std::string host = workHost + "/Temp/voice.wav";
    char wave[80];
    LinkCurr_Dir(wave, "Temp", "voice.wav");
    DWORD start = 0, end = 0, spend = 0;
    if (!Voice_Record(s.english, host) || !WaveFilePlay_Spend(wave, &spend) ||
        !WaveSaveToGnaw_Tail(path, wave, &start, &end))
        return false;
    GnawCurrSent_Clear();
    std::snprintf(gGnawSentText, sizeof gGnawSentText, "%s", s.english);
    std::snprintf(gGnawSentChin, sizeof gGnawSentChin, "%s", s.chinese);
    gGnawSentNumber = k;
    int count = 0;
    WordSplit_Count(gGnawSentText, &count);
    gGnawSentWordCount = count;
    gGnawSentWave1From = start;
    gGnawSentWave1To = end;
    *words += count;
    *ms += (long)spend;
    return GnawFillOne_Sent(path, k + 1);
}

static bool Lesson_Make(const DemoLesson& lesson, const std::string& workHost) {
    char path[80];
    LinkCurr_Dir(path, "Sentence", lesson.file);
    bool ok = GnawCreateNew_File(path) && Lesson_Para(path, lesson) && Lesson_Stamp(path, lesson) && Lesson_Cover(path);
    int words = 0;
    long ms = 0;
    for (int k = 0; ok && k < lesson.count; ++k) ok = Sentence_Add(path, lesson.sentences[k], k, workHost, &words, &ms);
    ok = ok && GnawFillRec_Num(path, "Sent", (DWORD)lesson.count) && GnawGwjmBaseSize_Save(path, words) &&
         GnawGwjmBaseLong_Save(path, ms) && GnawGwjmBaseSpeed_Save(path, ms > 0 ? (int)(words * 60000L / ms) : 0);
    if (!ok) std::fprintf(stderr, "qiv_demogen: lesson %s failed\n", lesson.file);
    return ok;
}

bool DemoCourse_Make(const std::string& workHost) {
    GnawStruSite_Init();
    for (int i = 0; i < gDemoLessonCount; ++i)
        if (!Lesson_Make(gDemoLessons[i], workHost)) return false;
    char wave[80];
    LinkCurr_Dir(wave, "Temp", "voice.wav");
    FileExist_Delete(wave);
    return true;
}
