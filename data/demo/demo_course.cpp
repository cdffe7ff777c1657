// The demo course: each lesson a sentence library made with the library
// functions, every sentence and its translation voiced by espeak-ng and
// appended as their clips, and later the words of its word records.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/link.h"
#include "core/word_split.h"
#include "data/demo/demo_files.h"
#include "data/demo/demo_text.h"
#include "data/demo/demo_voice.h"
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

// The name in "\Temp\" of a batch's n-th recording.
static std::string Take_Name(size_t n) {
    char name[20];
    std::snprintf(name, sizeof name, "voice%03zu.wav", n);
    return name;
}

// Adds to the batch the text (GBK) spoken in the voice.
static bool Take_Add(const char* voice, const char* text, const std::string& workHost, std::vector<DemoTake>* takes) {
    std::string utf8;
    if (!PlatGbkExact_ToUtf8(text, &utf8)) {
        std::fprintf(stderr, "qiv_demogen: \"%s\" has no UTF-8 form to speak\n", text);
        return false;
    }
    takes->push_back({voice, utf8, workHost + "/Temp/" + Take_Name(takes->size())});
    return true;
}

// The batch's n-th recording appended to the library as a clip: its place
// in the file and its play time.
static bool Take_Append(const char* path, size_t n, DWORD* start, DWORD* end, DWORD* spend) {
    char wave[80];
    LinkCurr_Dir(wave, "Temp", Take_Name(n).c_str());
    return WaveFilePlay_Spend(wave, spend) && WaveSaveToGnaw_Tail(path, wave, start, end);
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

// Sentence k: its record with the clips of its recordings, the batch's
// take english (the English, as voice 1) and the next (the translation, in
// Mandarin, as the translation voice).
static bool Sentence_Add(const char* path, const DemoSentence& s, int k, size_t english, int* words, long* ms) {
    DWORD start = 0, end = 0, spend = 0, chinStart = 0, chinEnd = 0, chinSpend = 0;
    if (!Take_Append(path, english, &start, &end, &spend) ||
        !Take_Append(path, english + 1, &chinStart, &chinEnd, &chinSpend))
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

// The lesson's library, its sentences' recordings two takes each from the
// batch's take first.
static bool Lesson_Make(const DemoLesson& lesson, size_t first) {
    char path[80];
    LinkCurr_Dir(path, "Sentence", lesson.file);
    bool ok = GnawCreateNew_File(path) && Lesson_Para(path, lesson) && Lesson_Stamp(path, lesson) && Lesson_Cover(path);
    int words = 0;
    long ms = 0;
    for (int k = 0; ok && k < lesson.count; ++k)
        ok = Sentence_Add(path, lesson.sentences[k], k, first + 2 * (size_t)k, &words, &ms);
    ok = ok && GnawFillRec_Num(path, "Sent", (DWORD)lesson.count) && GnawGwjmBaseSize_Save(path, words) &&
         GnawGwjmBaseLong_Save(path, ms) && GnawGwjmBaseSpeed_Save(path, ms > 0 ? (int)(words * 60000L / ms) : 0);
    if (!ok) std::fprintf(stderr, "qiv_demogen: lesson %s failed\n", lesson.file);
    return ok;
}

bool DemoCourse_Make(const std::string& workHost) {
    GnawStruSite_Init();
    std::vector<DemoTake> takes;
    bool ok = true;
    for (int i = 0; ok && i < gDemoLessonCount; ++i)
        for (int k = 0; ok && k < gDemoLessons[i].count; ++k)
            ok = Take_Add("en-us", gDemoLessons[i].sentences[k].english, workHost, &takes) &&
                 Take_Add("cmn", gDemoLessons[i].sentences[k].chinese, workHost, &takes);
    ok = ok && DemoTakes_Record(takes);
    size_t first = 0;
    for (int i = 0; ok && i < gDemoLessonCount; ++i) {
        ok = Lesson_Make(gDemoLessons[i], first);
        first += 2 * (size_t)gDemoLessons[i].count;
    }
    DemoTakes_Drop(takes);
    return ok;
}

// The clip a word record shares with every record of the same word, letter
// case aside.
static std::string Word_Key(const char* word) {
    std::string key = word;
    for (char& c : key) c = (char)std::tolower((unsigned char)c);
    return key;
}

// Adds to the batch each word of a lesson's records as first written, once
// for the records that share its clip; takeOf gets the word's take.
static bool Lesson_WordTakes(const char* file, const std::string& workHost, std::vector<DemoTake>* takes,
                             std::map<std::string, size_t>* takeOf) {
    char path[80];
    LinkCurr_Dir(path, "Sentence", file);
    DWORD count = 0;
    if (!GnawReadRec_Num(path, "Word", &count)) return false;
    for (DWORD n = 1; n <= count; n++) {
        if (!GnawReadOne_Word(path, (int)n)) return false;
        std::string key = Word_Key(gGnawWordOrig);
        if (takeOf->count(key) != 0) continue;
        (*takeOf)[key] = takes->size();
        if (!Take_Add("en-us", gGnawWordOrig, workHost, takes)) return false;
    }
    return true;
}

// Every word record of a lesson gets the clip of its word, appended at its
// first record from the word's take.
static bool Lesson_Voice(const char* file, const std::map<std::string, size_t>& takeOf) {
    char path[80];
    LinkCurr_Dir(path, "Sentence", file);
    DWORD count = 0;
    if (!GnawReadRec_Num(path, "Word", &count)) return false;
    std::map<std::string, std::pair<DWORD, DWORD>> clips;
    for (DWORD n = 1; n <= count; n++) {
        if (!GnawReadOne_Word(path, (int)n)) return false;
        std::string key = Word_Key(gGnawWordOrig);
        if (clips.count(key) == 0) {
            DWORD start = 0, end = 0, spend = 0;
            if (!Take_Append(path, takeOf.at(key), &start, &end, &spend)) return false;
            clips[key] = {start, end};
        }
        gGnawWordWaveFrom = clips[key].first;
        gGnawWordWaveTo = clips[key].second;
        if (!GnawFillOne_Word(path, (int)n)) return false;
    }
    return true;
}

bool DemoVoices_Make(const std::string& workHost) {
    std::vector<DemoTake> takes;
    std::vector<std::map<std::string, size_t>> takeOf((size_t)gDemoLessonCount);
    bool ok = true;
    for (int i = 0; ok && i < gDemoLessonCount; ++i) ok = Lesson_WordTakes(gDemoLessons[i].file, workHost, &takes, &takeOf[i]);
    ok = ok && DemoTakes_Record(takes);
    for (int i = 0; ok && i < gDemoLessonCount; ++i) {
        ok = Lesson_Voice(gDemoLessons[i].file, takeOf[i]);
        if (!ok) std::fprintf(stderr, "qiv_demogen: the word voices of %s failed\n", gDemoLessons[i].file);
    }
    DemoTakes_Drop(takes);
    return ok;
}
