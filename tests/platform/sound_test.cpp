// WAVE reading and asynchronous playback by file and resource name, on the
// headless backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_res.h"
#include "platform/win_sound.h"
#include "tests/platform/file_test_folder.h"
#include "tests/platform/sound_test_wave.h"

namespace {

// The range constructor keeps zero bytes, of which a WAVE header is full; building the string from
// a char pointer would stop at the first one.
std::string Wave_Text(const std::vector<uint8_t>& wave) { return std::string(wave.begin(), wave.end()); }

}  // namespace

// Each row's bytes are frames * channels * bits / 8 and its ms are frames * 1000 / rate: 2205
// stereo frames of 8 bits at 22050 Hz make 4410 bytes and 100 ms.
TEST(WaveParse, ReadsThePlayableFormats) {
    struct Case {
        int channels, bits, rate, frames;
        DWORD bytes, ms;
    } cases[] = {
        {1, 8, 11025, 11025, 11025, 1000},  {2, 8, 22050, 2205, 4410, 100},   {1, 16, 22050, 22050, 44100, 1000},
        {2, 16, 44100, 22050, 88200, 500}, {1, 16, 44100, 441, 882, 10},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> wave = TestWave_Make(c.channels, c.bits, c.rate, c.frames, 0);
        PlatWaveInfo info;
        ASSERT_TRUE(PlatWave_Parse(wave.data(), wave.size(), &info)) << c.channels << " " << c.bits << " " << c.rate;
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_EQ(info.bits, c.bits);
        EXPECT_EQ(info.rate, c.rate);
        EXPECT_EQ(info.dataSize, c.bytes);
        EXPECT_EQ(info.durationMs, c.ms);
        // The samples start after 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk
        // header. The pointer goes into the caller's buffer, so the wave must outlive the info.
        EXPECT_EQ(info.data, wave.data() + 44);
    }
}

TEST(WaveParse, RefusesWhatIsNotAPlayablePcmWave) {
    std::vector<uint8_t> headerOnly = TestWave_Make(1, 16, 22050, 0, 0);
    // 36 bytes keep the RIFF header and the whole format chunk and cut off the data chunk's tag
    // and size, so the format is good and only the data is missing.
    headerOnly.resize(36);
    struct Case {
        const char* what;
        std::vector<uint8_t> wave;
    } cases[] = {
        {"48 kHz", TestWave_Make(1, 16, 48000, 100, 0)},
        {"24 bit", TestWave_Make(1, 24, 22050, 100, 0)},
        {"three channels", TestWave_Make(3, 16, 22050, 100, 0)},
        {"float samples", TestWave_Make(1, 16, 22050, 100, 0, 3)},
        {"no data chunk", headerOnly},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
    };
    for (const Case& c : cases) {
        PlatWaveInfo info;
        // A value other than 0 goes in first, so that the 0 after the refusal shows the parser
        // wrote it.
        info.rate = 1;
        EXPECT_FALSE(PlatWave_Parse(c.wave.data(), c.wave.size(), &info)) << c.what;
        EXPECT_EQ(info.rate, 0) << c.what;  // cleared
    }
}

// The program's own files end with a 0x1A byte that no size counts, and a
// clip cut short keeps the whole frames that are there.
TEST(WaveParse, CountsOnlyTheSamplesThatAreThere) {
    // 245 bytes in all: 44 of header, 200 of samples (100 frames of 2 bytes) and the one at the
    // end, which must not count as half a frame.
    std::vector<uint8_t> tail = TestWave_Make(1, 16, 22050, 100, 1);
    PlatWaveInfo info;
    ASSERT_TRUE(PlatWave_Parse(tail.data(), tail.size(), &info));
    EXPECT_EQ(info.dataSize, 200u);
    std::vector<uint8_t> cut = TestWave_Make(2, 16, 22050, 100, 0);
    // The header still says 400 bytes, but 395 are left. They hold 98 whole frames, and the 3
    // bytes of the broken one are dropped.
    cut.resize(cut.size() - 5);
    ASSERT_TRUE(PlatWave_Parse(cut.data(), cut.size(), &info));
    EXPECT_EQ(info.dataSize, 392u);  // 98 whole frames of 4 bytes
}

TEST(WaveParse, SkipsOtherChunksBeforeTheData) {
    std::vector<uint8_t> plain = TestWave_Make(1, 8, 11025, 50, 0);
    // Everything before the data chunk; the extra chunk goes in here, and the data chunk follows
    // it unchanged.
    std::vector<uint8_t> wave(plain.begin(), plain.begin() + 36);
    TestWave_Tag(&wave, "LIST");
    // The size says 3 while 4 bytes follow, because RIFF chunks start at even offsets. A reader
    // that stepped on by 3 would look for the next tag at the padding byte and miss "data".
    TestWave_Le(&wave, 3, 4);
    wave.insert(wave.end(), {'a', 'b', 'c', 0});  // odd length, padded
    wave.insert(wave.end(), plain.begin() + 36, plain.end());
    PlatWaveInfo info;
    ASSERT_TRUE(PlatWave_Parse(wave.data(), wave.size(), &info));
    EXPECT_EQ(info.dataSize, 50u);
}

// The sound count, the request list and the clock belong to the platform layer and not to the
// fixture, so they are reset before each test. The counts below are exact because of it.
class SoundTest : public FileTestFolder {
protected:
    void SetUp() override {
        FileTestFolder::SetUp();
        PlatHeadless_Reset();
        PlatScript_Reset();
    }
};

TEST_F(SoundTest, PlaysAFileReadWholeAtTheCall) {
    HostWrite("clip.wav", Wave_Text(TestWave_Make(1, 16, 22050, 11025, 1)));
    // The clock stands at 1000 after the set-up, so this makes the 1500 expected below and tells
    // the call's tick from the starting one.
    PlatHeadless_Advance(500);
    ASSERT_TRUE(sndPlaySoundA(Program("clip.wav").c_str(), SND_ASYNC | SND_NODEFAULT));
    // The program deletes or reuses its clip files right after playing them.
    ASSERT_EQ(unlink(Host("clip.wav").c_str()), 0);
    ASSERT_EQ(PlatHeadless_SoundCount(), 1);
    PlatHeadlessSound sound;
    ASSERT_TRUE(PlatHeadless_SoundLast(&sound));
    EXPECT_EQ(sound.tick, 1500u);
    EXPECT_EQ(sound.lengthMs, 500u);
    // Two records of one call: the backend's sound above, and here the layer's request, which also
    // keeps the name asked for.
    ASSERT_EQ(PlatSoundRequests_Get().size(), 1u);
    const PlatSoundRequest& request = PlatSoundRequests_Get()[0];
    EXPECT_EQ(request.kind, PLAT_SOUND_FILE);
    EXPECT_EQ(request.name, Program("clip.wav"));
    EXPECT_EQ(request.tick, 1500u);
    EXPECT_TRUE(request.played);
    // Sample bytes only: 11025 frames of 2 bytes, not the file's 22095 with its header and last
    // byte.
    EXPECT_EQ(request.bytes, 22050u);
    EXPECT_EQ(request.durationMs, 500u);
}

// Three reasons to fail: no file, no WAVE in it, and a rate the parser refuses. None passes
// SND_NODEFAULT, yet no default sound is played in their place. Failed calls are still listed,
// with played false.
TEST_F(SoundTest, MissingOrUnplayableFilesFail) {
    HostWrite("notes.wav", "these are not samples");
    HostWrite("fast.wav", Wave_Text(TestWave_Make(1, 16, 48000, 4800, 0)));
    EXPECT_FALSE(sndPlaySoundA(Program("missing.wav").c_str(), SND_ASYNC));
    EXPECT_FALSE(sndPlaySoundA(Program("notes.wav").c_str(), SND_ASYNC));
    EXPECT_FALSE(PlaySoundA(Program("fast.wav").c_str(), nullptr, SND_FILENAME | SND_ASYNC));
    EXPECT_EQ(PlatHeadless_SoundCount(), 0);
    ASSERT_EQ(PlatSoundRequests_Get().size(), 3u);
    for (const PlatSoundRequest& request : PlatSoundRequests_Get()) EXPECT_FALSE(request.played);
}

TEST_F(SoundTest, PlaysAResourceByNameAndStops) {
    // Static, as the table holds a bare pointer to these bytes and is itself registered by
    // pointer; both stay good after the test returns. The bytes must come first, since the table
    // reads their address and size.
    static const std::vector<uint8_t> click = TestWave_Make(1, 16, 22050, 441, 0);
    static const PlatResource table[] = {{RT_WAVE, 0, "TESTCLIK", click.data(), (DWORD)click.size()}};
    PlatResources_Register(table, 1);
    EXPECT_TRUE(PlaySoundA("TESTCLIK", nullptr, SND_RESOURCE | SND_ASYNC | SND_NODEFAULT));
    EXPECT_FALSE(PlaySoundA("NOSUCHWAV", nullptr, SND_RESOURCE | SND_ASYNC | SND_NODEFAULT));
    // The failed request in between did not stop the click, which is still within its 20 ms
    // because the clock has not moved.
    EXPECT_TRUE(PlatHeadless_SoundPlaying());
    EXPECT_TRUE(PlaySoundA(nullptr, nullptr, 0));
    EXPECT_FALSE(PlatHeadless_SoundPlaying());
    // With nothing left to stop, the call still succeeds and counts as a second stop.
    EXPECT_TRUE(sndPlaySoundA(nullptr, 0));
    EXPECT_EQ(PlatHeadless_SoundStops(), 2);
    const std::vector<PlatSoundRequest>& requests = PlatSoundRequests_Get();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].kind, PLAT_SOUND_RESOURCE);
    EXPECT_EQ(requests[0].name, "TESTCLIK");
    EXPECT_EQ(requests[0].durationMs, 20u);
    EXPECT_FALSE(requests[1].played);
    EXPECT_EQ(requests[2].kind, PLAT_SOUND_STOP);
}

// One sound at a time: a new one replaces what plays.
TEST_F(SoundTest, ANewSoundReplacesThePlayingOne) {
    HostWrite("long.wav", Wave_Text(TestWave_Make(1, 8, 11025, 11025 * 3, 0)));
    // 1103 frames at 11025 Hz last just over 100 ms. Started at 200 ms, this sound is over at the
    // last check, at 350 ms, where the 3 s one would still be playing.
    HostWrite("short.wav", Wave_Text(TestWave_Make(1, 8, 11025, 1103, 0)));
    ASSERT_TRUE(sndPlaySoundA(Program("long.wav").c_str(), SND_ASYNC));
    PlatHeadless_Advance(200);
    ASSERT_TRUE(sndPlaySoundA(Program("short.wav").c_str(), SND_ASYNC));
    PlatHeadless_Advance(150);
    EXPECT_FALSE(PlatHeadless_SoundPlaying());  // the long one no longer counts
}
