// The demo course "入门" (volume 101): two lessons of plain everyday
// English for a beginner, each sentence with its Chinese translation.
#pragma once

struct DemoSentence {
    const char* english;
    const char* chinese;
};

struct DemoLesson {
    const char* file;      // in "\Sentence\"
    int lesson;            // lesson number of volume 101
    const char* english;   // "英文标题"
    const char* chinese;   // "中文标题"
    const DemoSentence* sentences;
    int count;
};

#define DEMO_VOLUME 101
#define DEMO_CATEGORY "入门英语"
#define DEMO_SHORT_NAME "入门"

extern const DemoLesson gDemoLessons[];
extern const int gDemoLessonCount;
