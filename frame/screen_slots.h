// The slots that every full-window screen sets when it starts and gives its
// own meaning (each screen's module says which): the current item of the
// screen, the library it works on, the origins of its page and side list,
// its text area, its click rectangles, the page lines and the state of its
// continuous playback. Values only: nothing here draws or reads a file.
#pragma once

#include <cstdint>

#include "core/ui/base_draw.h"

#define SCREEN_GNAW_FILE_SIZE 16  // a file name of at most 15 characters
#define SCREEN_HIT_MOST 10
#define PAGE_LIFE_MOST 18

extern int gScreenSentCurr;  // the current sentence (0-based), -1 none
extern char gScreenGnawFile[SCREEN_GNAW_FILE_SIZE];
extern int gScreenPageX, gScreenPageY;
extern int gScreenListX, gScreenListY;
extern InclusiveRect gScreenTextRect;
extern int gScreenPageRows;
extern int gScreenVoiceBoth;  // 1 when the library has both English voices
extern InclusiveRect gScreenHitRect[SCREEN_HIT_MOST];

// A transient notice of a screen: shown flag, its text, its rectangle, when
// it was shown and for how long (the screen's timer hides it).
#define SCREEN_NOTICE_TEXT_SIZE 64
struct ScreenNotice {
    int shown;
    char text[SCREEN_NOTICE_TEXT_SIZE];
    InclusiveRect rect;
    uint32_t tick;
    uint32_t duration;
};
extern ScreenNotice gScreenNotice;

// Page slots: the clickable line rectangles of the shown page, the line
// under a left press (-1 none) and the translation line under it.
extern int gPageLineCount;
extern InclusiveRect gPageLifeRect[PAGE_LIFE_MOST];
extern int gPageLifeCount;
extern int gPageLifeDown;
extern int gPageEastDown;
extern int gPageWestCurr;

// Continuous playback of the current screen and its button's animation.
extern int gTapeOn;
extern int gTapeFrame;          // 0 to 3
extern uint32_t gTapeFrameTick;
extern int gTapeSecond;         // 0 to 99

// gScreenSentCurr, installed as the study records' hook (records/hooks_study.h).
int ScreenSentCurr_Take();
