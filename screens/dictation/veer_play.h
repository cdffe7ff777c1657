// Sound on the dictation screen: the sentence played when the dictation
// starts and replayed after the interval for as long as it runs, the word's
// own voice, the play button, listen-through of the whole library with the
// text shown, and the pause of an idle learner.
#pragma once

#include <cstdint>

#include "platform/win_gdi.h"

#define VEER_IDLE_MS 120000
#define VEER_TAPE_FRAME_MS 120
#define VEER_TAPE_WAIT_MS 300

extern uint32_t gVeerReplayTick;  // when the dictation's clip ends

// The chosen English voice of sentence (0-based); 1 whenever the library
// exists and the sentence is in it, also without a clip.
int VeerPlaySentWest_Wave(int sentence);
int VeerPlaySentChin_Wave();
int VeerPlayCurrWord_Wave(HDC dc);
int VeerPlay_Stop(HDC dc);
int VeerReadSent_Echo(HDC dc);
void VeerReadPush_Valid(HDC dc);
int VeerGnawPlay_Time(uint32_t* seconds);
void VeerTapePush_Valid(HDC dc);
int VeerTape_Start(HDC dc);
int VeerTape_Stop(HDC dc);
int VeerTapeSent_Show(HDC dc);
// The replay's or the tape's step, once its interval is over; the step
// looks at the library first (BodyLook_Step). 0 once that look ended the
// run.
int VeerReplay_Timer(HWND wnd, HDC dc);
void VeerTapeFrame_Timer(HDC dc);
void VeerIdle_Timer(HDC dc);
// The word's voice after a right word, while switch 34 is on; step is the
// sentence's step as LoonYardVeerStep_Read gave it (-1: not read, no voice).
int VeerSpellWordVoice_Play(HDC dc, int step);
