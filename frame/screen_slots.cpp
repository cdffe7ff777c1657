// The shared slots of the full-window screens.
#include "frame/screen_slots.h"

// Sentences count from 0, so 0 here would already name the first one.
int gScreenSentCurr = -1;
char gScreenGnawFile[SCREEN_GNAW_FILE_SIZE] = {};
int gScreenPageX = -1, gScreenPageY = 0;
int gScreenListX = 0, gScreenListY = 0;
InclusiveRect gScreenTextRect = {};
int gScreenPageRows = 0;
int gScreenVoiceBoth = 0;
InclusiveRect gScreenHitRect[SCREEN_HIT_MOST] = {};
ScreenNotice gScreenNotice = {};

int gPageLineCount = 0;
InclusiveRect gPageLifeRect[PAGE_LIFE_MOST] = {};
int gPageLifeCount = 0;
int gPageLifeDown = -1;
int gPageEastDown = -1;
int gPageWestCurr = 1;

int gTapeOn = 0;
int gTapeFrame = 0;
uint32_t gTapeFrameTick = 0;
int gTapeSecond = 0;

// Hands out the value at the moment of the call, -1 included; a caller that keeps it does not
// follow later changes.
int ScreenSentCurr_Take() { return gScreenSentCurr; }
