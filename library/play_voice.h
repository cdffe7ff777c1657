// Sound effects: short fixed sounds from WAVE resources ("IDW_BUDN") or
// from WAVE files in "\Module\" (a name containing ".wav" in any letter
// case). They stay silent while a clip plays and while the user's
// "[逆向音效]" setting is "Off".
#pragma once

#include <cstdint>

extern int32_t gPlaySoundOn;  // 1 when sound effects are on

// gPlaySoundOn = 1, then 0 when the user's "[逆向音效]" is exactly "Off".
// Always 1; does not report.
int PlaySwitch_Read();
// Plays an effect asynchronously; 1 also when it stays silent (effects off,
// a clip busy, a named file missing); 0 when it could not be played.
int PlayBack_Voice(const char* name);
// Developer fanfare at the end of a long developer data job: plays
// "zzzTada.wav" in "\Temp\" when that file exists; 1 only when it plays.
int TempPlayEnd_Music();
