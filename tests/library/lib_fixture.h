// Shared pieces of the library tests: a program folder with a new library
// made the way the program makes one, WAVE files built byte by byte, and
// the raw bytes of a file.
#pragma once

#include <cstdint>
#include <string>

#include "library/gnaw_clip.h"
#include "tests/core/fixture.h"

// A new library in "\Sentence\": container, empty tables, version "v1.1"
// "00", a stamp (kind X, volume, lesson), dust size 0 and blank voice pairs
// in the room of every Sent record. Returns its program path, empty on
// failure.
std::string LibTestLibrary_Make(const char* name, int volume = 900, int lesson = 1);
// Blanks the three voices' clip pairs of every record of the Sent room: a
// test that counts records nothing wrote then has sentences without clips,
// where filler would place clips past the end of the file, which makes a
// library damaged.
bool LibTestSentClips_Blank(const std::string& path);

// The bytes of a WAVE file: "RIFF", a fmt chunk of fmtSize (16 or 18)
// bytes, the chunks given in extra (whole chunks, ids and sizes included),
// then "data" with its size and the samples.
std::string LibTestWave_Bytes(int rate, int bits, int channels, const std::string& samples, int fmtSize = 16,
                              const std::string& extra = std::string());
// n sample bytes of a simple pattern (never all equal), starting at seed.
std::string LibTestSamples_Make(size_t n, int seed = 1);
// A little-endian 32-bit number at offset of bytes.
uint32_t LibTest_Get32(const std::string& bytes, size_t offset);
void LibTest_Put32(std::string* bytes, size_t offset, uint32_t value);

// The clip blocks of a library a test cuts: a sentence's and, behind it,
// the last one, a word's.
struct LibCutBlocks {
    GnawClipBlock sent, word;
};
// A cut as another program cuts a library: the size it is cut to, from
// its blocks and whole size.
struct LibCut {
    const char* what;
    size_t (*size)(const LibCutBlocks& b, size_t whole);
};
// One byte short, inside the word clip, inside the sentence clip.
extern const LibCut kLibCuts[3];

// A test with a program folder and the library layer's state reset.
class LibraryTest : public ProgramDirTest {
protected:
    void SetUp() override;
    void TearDown() override;
};
