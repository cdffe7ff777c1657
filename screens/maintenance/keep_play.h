// Play and tape of the maintenance screen: the read button plays the
// current sentence in the chosen voice, the tape plays the library from the
// current sentence on, and the voice radios choose the voice.
#pragma once

#include "platform/win_gdi.h"

#define KEEP_TAPE_FRAME_MS 120
#define KEEP_TAPE_GAP_MS 750

int KeepReadPushSet_Valid(HDC dc);
int KeepTapePushSet_Valid(HDC dc);
int KeepReadPush_Echo(HDC dc);
int KeepReadSent_Curr(HDC dc);
int KeepPlay_Stop(HDC dc);
int KeepListCurr_Reveal(HDC dc);
int KeepTapePush_Echo(HDC dc);
int KeepTapeFrame_Step(HDC dc);
// The tape's step, once the gap after a clip is over; the step looks at
// the library first (BodyLook_Step). 0 when no step was taken, or its
// look ended the run.
int KeepTape_Timer(HWND wnd, HDC dc);
int KeepTapeSent_Next(HDC dc);
int KeepVoicePush_Echo(HDC dc);
