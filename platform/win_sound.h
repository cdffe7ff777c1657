// Asynchronous WAVE playback: one sound at a time, a new one stops the one
// playing. Silent success where no audio device exists; failure for a
// missing or unreadable file. PCM 8 or 16 bit, mono or stereo, 11025, 22050
// or 44100 Hz. The whole file is read at the call; bytes after the data
// chunk are ignored.
#pragma once

#include "platform/win_types.h"

#define SND_SYNC 0x0000u
#define SND_ASYNC 0x0001u
#define SND_NODEFAULT 0x0002u
#define SND_MEMORY 0x0004u
#define SND_ALIAS 0x00010000u
#define SND_FILENAME 0x00020000u
#define SND_RESOURCE 0x00040004u
#define SND_PURGE 0x0040u

// A null name stops what is playing.
BOOL sndPlaySoundA(const char* path, UINT flags);
// With SND_RESOURCE, name is a WAVE resource ("IDW_BUDN"); with
// SND_FILENAME, a path; a null name stops what is playing.
BOOL PlaySoundA(const char* name, HINSTANCE instance, DWORD flags);

// ---- the layer's own helpers ----
// A playable PCM WAVE, as the backends need it.
struct PlatWaveInfo {
    int channels;        // 1 or 2
    int bits;            // 8 (unsigned samples) or 16 (signed, little-endian)
    int rate;            // 11025, 22050 or 44100
    const BYTE* data;    // the samples, inside the bytes parsed
    size_t dataSize;     // whole frames only; bytes after the data chunk are not counted
    DWORD durationMs;    // play time of the samples, rounded down
};

// Reads the RIFF/WAVE chunks of whole file bytes; false (info cleared) when
// they are not a PCM WAVE of the formats above. A data chunk longer than the
// bytes given keeps the whole frames that are there.
bool PlatWave_Parse(const BYTE* wave, size_t size, PlatWaveInfo* info);
