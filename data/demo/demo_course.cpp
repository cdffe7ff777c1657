// The demo course: each lesson a sentence library made with the library
// functions, every sentence and its translation voiced by espeak-ng and
// appended as their clips, and later the words of its word records.
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "core/file/base_file.h"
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
#include "library/gnaw_word.h"
#include "library/wave_file.h"
#include "platform/win_gdi.h"
#include "platform/win_res.h"
#include "platform/win_text.h"
#include "resources/resources.h"

// espeak-ng writes a 22050 Hz 16-bit mono WAVE file; it is run directly,
// the text (UTF-8) passed as one argument, so no shell ever sees it.
static bool Voice_Record(const char* voice, const std::string& text, const std::string& hostWave) {
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        execlp("espeak-ng", "espeak-ng", "-v", voice, "-s", "140", "-g", "4", "-w", hostWave.c_str(), text.c_str(),
               (char*)nullptr);
        _exit(127);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The text (GBK) spoken in the voice and appended to the library as a clip:
// its place in the file and its play time.
static bool Voice_Append(const char* path, const char* voice, const char* text, const std::string& workHost,
                         DWORD* start, DWORD* end, DWORD* spend) {
    std::string utf8;
    char wave[80];
    LinkCurr_Dir(wave, "Temp", "voice.wav");
    return PlatGbkExact_ToUtf8(text, &utf8) && Voice_Record(voice, utf8, workHost + "/Temp/voice.wav") &&
           WaveFilePlay_Spend(wave, spend) && WaveSaveToGnaw_Tail(path, wave, start, end);
}

// A new library's parameters, with the lesson's titles and the course's
// names in place of the defaults.
static bool Lesson_Para(const char* path, const DemoLesson& lesson) {
    return GnawGwjmBasePara_Save(path, "分类", DEMO_CATEGORY) &&
           GnawGwjmBasePara_Save(path, "英文标题", lesson.english) &&
           GnawGwjmBasePara_Save(path, "中文标题", lesson.chinese) &&
           GnawGwjmBasePara_Save(path, "正音朗读", "espeak-ng") && GnawGwjmBasePara_Save(path, "译音朗读", "espeak-ng") &&
           GnawGwjmBasePara_Save(path, "单词朗读", "espeak-ng") && GnawGwjmBasePara_Save(path, "编辑制作", "Orvanta") &&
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

// Sentence k: its record with the clips of its recordings, the English as
// voice 1 and the translation, in Mandarin, as the translation voice.
static bool Sentence_Add(const char* path, const DemoSentence& s, int k, const std::string& workHost, int* words,
                         long* ms) {
    DWORD start = 0, end = 0, spend = 0, chinStart = 0, chinEnd = 0, chinSpend = 0;
    if (!Voice_Append(path, "en-us", s.english, workHost, &start, &end, &spend) ||
        !Voice_Append(path, "cmn", s.chinese, workHost, &chinStart, &chinEnd, &chinSpend))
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
    gGnawSentWave3From = chinStart;
    gGnawSentWave3To = chinEnd;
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
    return true;
}

// Every word record of a lesson gets the clip of its word as written; the
// same word, letter case aside, shares one clip.
static bool Lesson_Voice(const char* file, const std::string& workHost) {
    char path[80];
    LinkCurr_Dir(path, "Sentence", file);
    DWORD count = 0;
    if (!GnawReadRec_Num(path, "Word", &count)) return false;
    std::map<std::string, std::pair<DWORD, DWORD>> clips;
    for (DWORD n = 1; n <= count; n++) {
        if (!GnawReadOne_Word(path, (int)n)) return false;
        std::string key = gGnawWordOrig;
        for (char& c : key) c = (char)std::tolower((unsigned char)c);
        if (clips.count(key) == 0) {
            DWORD start = 0, end = 0, spend = 0;
            if (!Voice_Append(path, "en-us", gGnawWordOrig, workHost, &start, &end, &spend)) return false;
            clips[key] = {start, end};
        }
        gGnawWordWaveFrom = clips[key].first;
        gGnawWordWaveTo = clips[key].second;
        if (!GnawFillOne_Word(path, (int)n)) return false;
    }
    return true;
}

bool DemoVoices_Make(const std::string& workHost) {
    for (int i = 0; i < gDemoLessonCount; ++i) {
        if (!Lesson_Voice(gDemoLessons[i].file, workHost)) {
            std::fprintf(stderr, "qiv_demogen: the word voices of %s failed\n", gDemoLessons[i].file);
            return false;
        }
    }
    char wave[80];
    LinkCurr_Dir(wave, "Temp", "voice.wav");
    FileExist_Delete(wave);
    return true;
}
