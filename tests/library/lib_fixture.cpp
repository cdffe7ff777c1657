// Shared pieces of the library tests.
#include "tests/library/lib_fixture.h"

#include "core/file/base_file.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "library/hooks_lib.h"
#include "library/play_clip.h"
#include "library/play_voice.h"
#include "library/wave_file.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"

// The handle is closed even after a failed write, and a failed close also makes the result false.
bool LibTestSentClips_Blank(const std::string& path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(path.c_str(), &file)) return false;
    static const char kBlanks[] = "                        ";  // the three voices' pairs
    bool ok = true;
    // One write blanks all three pairs, which lie side by side from GNAW_SENT_WAVE1_AT on, so
    // kBlanks must hold at least 3 * WAVE_PAIR_LEN characters.
    for (DWORD n = 0; ok && n < GNAW_SENT_ROOM; n++)
        ok = BaseFileWrite_BYTE(file, gGnawSentDataStart + n * GNAW_SENT_RECORD_LEN + GNAW_SENT_WAVE1_AT, kBlanks,
                                3 * WAVE_PAIR_LEN);
    return BaseFile_Close(file) && ok;
}

std::string LibTestLibrary_Make(const char* name, int volume, int lesson) {
    std::string path = TestProgram_Path("Sentence", name);
    char stamp[GNAW_SING_LEN + 1];
    // The order matters: the container must exist before anything is saved into it, and
    // GnawSingParts_Make fills stamp before GnawSingSing_Save stores it. The first failing step
    // ends the chain and gives the empty path; a half-made file is not deleted here.
    bool ok = GnawCreateEmpty_File(path.c_str()) &&
              GnawCreateSent_Stru(path.c_str(), gGnawSentHeadStart, gGnawSentDataStart) &&
              GnawCreateWord_Stru(path.c_str(), gGnawWordHeadStart, gGnawWordDataStart) &&
              GnawMainVers_Save(path.c_str(), "v1.1") && GnawTinyVers_Save(path.c_str(), "00") &&
              GnawSingParts_Make('X', "260305090507", volume, lesson, stamp) &&
              GnawSingSing_Save(path.c_str(), stamp) && GnawDustSize_Save(path.c_str(), 0) &&
              LibTestSentClips_Blank(path);
    return ok ? path : std::string();
}

// The low byte comes first, so 18 in two bytes is 0x12 0x00. n may be at most 4, since shifting a
// 32-bit value by 32 is undefined.
static std::string LibTest_Le(uint32_t value, int n) {
    std::string bytes;
    for (int i = 0; i < n; i++) bytes += (char)((value >> (8 * i)) & 0xFF);
    return bytes;
}

std::string LibTestWave_Bytes(int rate, int bits, int channels, const std::string& samples, int fmtSize,
                              const std::string& extra) {
    std::string fmt = LibTest_Le(1, 2) + LibTest_Le((uint32_t)channels, 2) + LibTest_Le((uint32_t)rate, 4) +
                      LibTest_Le((uint32_t)(rate * channels * bits / 8), 4) +
                      LibTest_Le((uint32_t)(channels * bits / 8), 2) + LibTest_Le((uint32_t)bits, 2);
    if (fmtSize == 18) fmt += LibTest_Le(0, 2);
    std::string body = "WAVEfmt " + LibTest_Le((uint32_t)fmtSize, 4) + fmt + extra + "data" +
                       LibTest_Le((uint32_t)samples.size(), 4) + samples;
    // The RIFF size counts from "WAVE" on: 300 sample bytes with a 16-byte fmt and no extra give 8
    // + 4 + 16 + 4 + 4 + 300 = 336.
    return "RIFF" + LibTest_Le((uint32_t)body.size(), 4) + body;
}

std::string LibTestSamples_Make(size_t n, int seed) {
    std::string samples(n, 0);
    // Values run from 2 to 252. Seed 1 starts with 33, 40, 47, and the pattern repeats after 251
    // bytes.
    for (size_t i = 0; i < n; i++) samples[i] = (char)((i * 7 + (size_t)seed * 31) % 251 + 2);
    return samples;
}

uint32_t LibTest_Get32(const std::string& bytes, size_t offset) {
    uint32_t value = 0;
    // Without the unsigned cast a byte of 0x80 or more could be sign-extended and overwrite the
    // higher bytes already gathered.
    for (int i = 3; i >= 0; i--) value = value << 8 | (unsigned char)bytes[offset + (size_t)i];
    return value;
}

void LibTest_Put32(std::string* bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; i++) (*bytes)[offset + (size_t)i] = (char)((value >> (8 * i)) & 0xFF);
}

// The inner cuts take the midpoint of a block: first 1000 and second 1100 give a size of 1050. A
// cut inside the sentence clip also loses the whole word clip behind it.
const LibCut kLibCuts[3] = {
    {"OneByteShort", [](const LibCutBlocks&, size_t whole) { return whole - 1; }},
    {"InsideAWordClip", [](const LibCutBlocks& b, size_t) { return ((size_t)b.word.first + b.word.second) / 2; }},
    {"InsideASentenceClip", [](const LibCutBlocks& b, size_t) { return ((size_t)b.sent.first + b.sent.second) / 2; }},
};

// The hooks and play globals outlive a test in the same process, so each test starts by clearing
// them. With gPlayTempNum at 0 the first clip played becomes Temp001.wav.
void LibraryTest::SetUp() {
    PlatHeadless_Reset();
    ProgramDirTest::SetUp();
    PlatScript_Reset();
    GnawStruSite_Init();
    HookLoonConfigRead_Set(nullptr);
    HookWaveDragFile_Set(nullptr);
    gPlayTempNum = 0;
    gPlayClipBusy = 0;
    gPlayClipStart = gPlayClipLength = 0;
    gPlaySoundOn = 1;
}

void LibraryTest::TearDown() {
    HookLoonConfigRead_Set(nullptr);
    HookWaveDragFile_Set(nullptr);
    gPlayClipBusy = 0;
    ProgramDirTest::TearDown();
}
