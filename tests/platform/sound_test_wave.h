// WAVE bytes for the sound tests: a canonical PCM file of silence-free
// samples, with optional bytes after the data chunk.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// Lowest byte first, as RIFF stores numbers: 22050 (0x5622) in 2 bytes gives 22 56. At most 4
// bytes, since a larger shift of a 32-bit value is undefined.
inline void TestWave_Le(std::vector<uint8_t>* out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; i++) out->push_back((uint8_t)(value >> (8 * i)));
}

inline void TestWave_Tag(std::vector<uint8_t>* out, const char* tag) {
    for (int i = 0; i < 4; i++) out->push_back((uint8_t)tag[i]);
}

inline std::vector<uint8_t> TestWave_Make(int channels, int bits, int rate, int frames, int tail,
                                          int formatTag = 1) {
    uint32_t dataBytes = (uint32_t)(frames * channels * (bits / 8));
    std::vector<uint8_t> out;
    TestWave_Tag(&out, "RIFF");
    // The bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data header,
    // then the samples. The tail is left out.
    TestWave_Le(&out, 36 + dataBytes, 4);
    TestWave_Tag(&out, "WAVE");
    TestWave_Tag(&out, "fmt ");
    TestWave_Le(&out, 16, 4);
    TestWave_Le(&out, (uint32_t)formatTag, 2);
    TestWave_Le(&out, (uint32_t)channels, 2);
    TestWave_Le(&out, (uint32_t)rate, 4);
    TestWave_Le(&out, (uint32_t)(rate * channels * bits / 8), 4);
    TestWave_Le(&out, (uint32_t)(channels * bits / 8), 2);
    TestWave_Le(&out, (uint32_t)bits, 2);
    TestWave_Tag(&out, "data");
    TestWave_Le(&out, dataBytes, 4);
    // The pattern wraps at 256: 0, 37, 74 and so on, with the eighth byte 259 - 256 = 3.
    for (uint32_t i = 0; i < dataBytes; i++) out.push_back((uint8_t)(i * 37));
    for (int i = 0; i < tail; i++) out.push_back(0x1A);
    return out;
}
