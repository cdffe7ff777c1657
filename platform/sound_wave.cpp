// RIFF/WAVE reading shared by both backends: the layer plays only the PCM
// formats the program writes and ships.
#include <cstring>

#include "platform/win_sound.h"

static DWORD SoundWaveLe_Take(const BYTE* p, int bytes) {
    DWORD value = 0;
    for (int i = bytes - 1; i >= 0; i--) value = (value << 8) | p[i];
    return value;
}

static bool SoundWaveFormat_Check(int channels, int bits, int rate) {
    if (channels != 1 && channels != 2) return false;
    if (bits != 8 && bits != 16) return false;
    return rate == 11025 || rate == 22050 || rate == 44100;
}

bool PlatWave_Parse(const BYTE* wave, size_t size, PlatWaveInfo* info) {
    *info = PlatWaveInfo{};
    if (wave == nullptr || size < 12) return false;
    if (std::memcmp(wave, "RIFF", 4) != 0 || std::memcmp(wave + 8, "WAVE", 4) != 0) return false;
    // The RIFF size is not trusted: files the program writes carry a byte
    // after the data that no size counts, and the walk stops at the data.
    bool haveFormat = false;
    PlatWaveInfo found{};
    size_t pos = 12;
    while (pos + 8 <= size) {
        const BYTE* chunk = wave + pos;
        size_t length = SoundWaveLe_Take(chunk + 4, 4);
        size_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || body + 16 > size) return false;
            if (SoundWaveLe_Take(wave + body, 2) != 1) return false;  // PCM only
            found.channels = (int)SoundWaveLe_Take(wave + body + 2, 2);
            found.rate = (int)SoundWaveLe_Take(wave + body + 4, 4);
            found.bits = (int)SoundWaveLe_Take(wave + body + 14, 2);
            if (!SoundWaveFormat_Check(found.channels, found.bits, found.rate)) return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return false;
            size_t frame = (size_t)found.channels * (found.bits / 8);
            size_t there = size - body;
            size_t bytes = length < there ? length : there;
            found.data = wave + body;
            found.dataSize = bytes - bytes % frame;
            found.durationMs = (DWORD)((uint64_t)(found.dataSize / frame) * 1000 / (uint64_t)found.rate);
            *info = found;
            return true;
        }
        // Chunks are padded to an even length.
        pos = body + length + (length & 1);
    }
    return false;
}
