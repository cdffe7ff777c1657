// The program's short sounds, synthesised: the three button clicks built
// into the executable and the effects of "\Module\".
#pragma once

#include <vector>

#define ART_SOUND_RATE 22050

struct ArtSound {
    const char* file;  // "IDW_BUDN.wav", "VubDing.wav" ...
    int resource;      // 1 for the WAVE resources of the executable
    const char* what;
};

extern const ArtSound gArtSounds[];
extern const int gArtSoundCount;

// The samples (-1 to 1) of sound i of gArtSounds.
std::vector<double> ArtSound_Make(int i);
