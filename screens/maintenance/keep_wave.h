// Clips taken from the clip editor on the maintenance screen: a wave button
// takes the editor's span as the clip of its sentence in the chosen voice
// (appended to the library, the sentence's clip field written, a replaced
// clip counted in the dust size), and the line that counts the sentences
// still without a clip of that voice.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

int KeepReceWavePush_Echo(HWND wnd, HDC dc, int k);
int KeepWaveReap_Drag(HDC dc, int k);
int KeepWaveSave_Drag(HDC dc, int sentence, int voice);
int KeepWaveRest_Show(HDC dc);
// Developer tools that nothing in the program calls: the translation
// voice's clip field of every sentence of a library (a bare name in
// "\Sentence\") blanked, as one transaction (the clips' bytes go to the
// dust size); the page's lines of "KeepList.tmp" into "zzzPComp.txt".
int ZzzzGnawWipe_East(const char* name);
int KeepListSentTemp_Text();
