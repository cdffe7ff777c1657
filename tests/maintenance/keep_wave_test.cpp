// Taking clips on screen 5: the clip editor opened from its menu row, a
// file loaded and a span selected in it, then the wave buttons beside the
// sentences of the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/play_clip.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/keep_shell.h"
#include "screens/maintenance/wave_form.h"
#include "screens/maintenance/wave_window.h"
#include "tests/core/fixture.h"
#include "tests/maintenance/keep_fixture.h"
#include "tests/maintenance/wave_fixture.h"

namespace {

// Every byte tells its place.
std::string Counting_Data(size_t n) {
    std::string data(n, '\0');
    for (size_t i = 0; i < n; i++) data[i] = (char)((i * 7 + i / 251) & 0xFF);
    return data;
}

class KeepWaveTest : public KeepTest {
protected:
    void SetUp() override {
        KeepTest::SetUp();
        ASSERT_TRUE(Open());
        ASSERT_TRUE(CreateDirectoryA(TestProgram_Path("Sound", "").c_str()));
        data_ = Counting_Data(11025 * 5);
        std::string sound = TestProgram_Path("Sound", "tone.wav");
        ASSERT_TRUE(TestHostFile_Write(sound, WaveTest_Bytes(11025, 8, 1, data_)));
        PushClick(KEEP_PUSH_MENU_WAVE);
        ASSERT_NE(gWaveWnd, nullptr);
        PlatHeadless_AnswerPush(PLAT_MODAL_OPENFILE, IDOK, sound);
        PlatHeadless_Click(gWaveWnd, 368, 111);
        ASSERT_EQ(gWaveSecondCount, 5);
    }
    void Span(int a, int b) {
        PlatHeadless_MouseMove(gWaveWnd, WAVE_LEFT + a, 58);
        PlatHeadless_MouseButton(gWaveWnd, WAVE_LEFT + a, 58, 1, true);
        PlatHeadless_MouseMove(gWaveWnd, WAVE_LEFT + b, 58);
        PlatHeadless_MouseButton(gWaveWnd, WAVE_LEFT + b, 58, 1, false);
        PlatHeadless_Pump();
    }
    // The span's audio as the library keeps it: the block's data.
    std::string Clip(int sentence, int voice) {
        uint32_t start = 0, end = 0;
        GnawSentWave_Site(Library().c_str(), sentence + 1, voice, &start, &end);
        if (start == 0 || end <= start) return "";
        return TestHostFile_Read(Library()).substr(start + 32, end - start - 31);
    }
    long Dust() {
        long dust = -1;
        GnawDustSize_Read(Library().c_str(), &dust);
        return dust;
    }
    std::string Slice(int fromMs, int toMs) {
        size_t a = (size_t)fromMs * 11025 / 1000, b = (size_t)toMs * 11025 / 1000;
        return data_.substr(a, b - a);
    }
    // Whether the box of missing clips shows exactly these pieces.
    bool RestShows(const char* first, const char* number, const char* last) {
        HDC memory = CreateCompatibleDC(dc_);
        HBITMAP picture = CreateCompatibleBitmap(dc_, 800, 600);
        HGDIOBJ old = SelectObject(memory, picture);
        const int x = 427, y = 581;
        const COLORREF white = RGB(255, 255, 255);
        DrawFourSolid_Bar(memory, x - 7, y - 2, x + 82, y + 13, RGB(0, 0, 128));
        DupeChin11Text_Out(memory, x, y, first, white);
        if (number != nullptr) {
            int at = x + DupeChin11Text_Width(memory, first) + 1;
            DupeSystem16Text_Out(memory, at, y - 1, number, white);
            DupeChin11Text_Out(memory, at + DupeSystem16Text_Width(memory, number) + 2, y, last, white);
        }
        bool same = true;
        for (int j = y - 2; same && j <= y + 13; j++)
            for (int i = x - 7; same && i <= x + 82; i++) same = GetPixel(memory, i, j) == PlatHeadless_Pixel(wnd_, i, j);
        SelectObject(memory, old);
        DeleteObject(picture);
        DeleteDC(memory);
        return same;
    }
    std::string data_;
};

}  // namespace

TEST_F(KeepWaveTest, WaveButtonsArePressableOnlyWithASpanReady) {
    ASSERT_GE(gScreenPushCount, KEEP_PUSH_FIXED + 6);
    for (int k = 0; k < 6; k++) EXPECT_EQ(gScreenPush[KEEP_PUSH_FIXED + k].Enabled, 0) << k;
    PushClick(KEEP_PUSH_FIXED + 1);
    EXPECT_EQ(Clip(1, 1), "");
    Span(40, 80);
    for (int k = 0; k < 6; k++) EXPECT_EQ(gScreenPush[KEEP_PUSH_FIXED + k].Enabled, 1) << k;
    EXPECT_EQ(gScreenPush[KEEP_PUSH_MENU_WAVE].Enabled, 0);  // the row stays open
    PlatHeadless_PressKey(VK_ESCAPE);
    PlatHeadless_Pump();
    for (int k = 0; k < 6; k++) EXPECT_EQ(gScreenPush[KEEP_PUSH_FIXED + k].Enabled, 0) << k;
}

// A first clip: no question, no dust; the sentence becomes current; the
// new clip is the span byte for byte and plays so.
TEST_F(KeepWaveTest, AFirstClipIsTheSpanAndAddsNoDust) {
    long dust = Dust();
    Span(40, 80);  // 1000 to 2000 ms
    ASSERT_EQ(gScreenSentCurr, 0);
    EXPECT_TRUE(RestShows("还有", "3", "句"));
    PushClick(KEEP_PUSH_FIXED + 3);  // "The cat sat on the mat."
    EXPECT_TRUE(PlatBoxRecords_Get().empty());
    EXPECT_EQ(Clip(3, 1), Slice(1000, 2000));
    EXPECT_EQ(Dust(), dust);
    EXPECT_EQ(gScreenSentCurr, 3);
    EXPECT_EQ(gScreenPush[KEEP_PUSH_FIXED + 3].On, 1);  // drawn with its clip now
    EXPECT_TRUE(RestShows("还有", "2", "句"));
    PushClick(KEEP_PUSH_READ);
    ASSERT_EQ(gPlayClipBusy, 1);
    char played[MAX_PATH];
    snprintf(played, sizeof played, "Temp%03d.wav", gPlayTempNum);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", played)), WaveTest_Bytes(11025, 8, 1, Slice(1000, 2000)));
}

// Replacing asks first; No keeps the old clip, Yes puts the old one's bytes
// into the dust size.
TEST_F(KeepWaveTest, ReplacingAClipAsksAndCountsTheOldOneAsDust) {
    char name[64] = {};
    GnawGwjmBasePara_Read(Library().c_str(), "正音名", name);
    std::string old = Clip(2, 1);
    uint32_t oldStart = 0, oldEnd = 0;
    GnawSentWave_Site(Library().c_str(), 3, 1, &oldStart, &oldEnd);
    long dust = Dust();
    Span(40, 60);
    Answer(IDNO);
    PushClick(KEEP_PUSH_FIXED + 2);
    EXPECT_EQ(BoxTitle(), std::string("[提示]第3句原已有") + name + "语音");
    EXPECT_EQ(BoxText(), std::string("真的要覆盖该句的") + name + "语音？");
    EXPECT_EQ(Clip(2, 1), old);
    EXPECT_EQ(Dust(), dust);
    Answer(IDYES);
    PushClick(KEEP_PUSH_FIXED + 2);
    EXPECT_EQ(Clip(2, 1), Slice(1000, 1500));
    EXPECT_EQ(Dust(), dust + (long)(oldEnd - oldStart + 1));
    EXPECT_EQ(gScreenSentCurr, 2);
}

// The translation voice is named "译音"; once every sentence has its clip
// the line says so.
TEST_F(KeepWaveTest, TheTranslationVoiceAndTheLastMissingClip) {
    PushClick(KEEP_PUSH_VOICE_CHIN);
    Span(40, 60);
    PushClick(KEEP_PUSH_FIXED + 5);
    EXPECT_TRUE(RestShows("还有", "5", "句"));
    for (int k = 0; k < 5; k++) PushClick(KEEP_PUSH_FIXED + k);
    EXPECT_TRUE(PlatBoxRecords_Get().empty());
    Png("keep_wave.png");
    for (int k = 0; k < 6; k++) EXPECT_EQ(Clip(k, 3), Slice(1000, 1500)) << k;
    EXPECT_TRUE(RestShows("全库语音剪完！", nullptr, nullptr));
    Answer(IDNO);
    PushClick(KEEP_PUSH_FIXED + 0);
    EXPECT_EQ(BoxTitle(), "[提示]第1句原已有译音语音");
    EXPECT_EQ(BoxText(), "真的要覆盖该句的译音语音？");
    // The editor's end: its row back, the line gone.
    PlatHeadless_CloseWindow(gWaveWnd);
    PlatHeadless_Pump();
    EXPECT_EQ(gScreenPush[KEEP_PUSH_MENU_WAVE].Enabled, 1);
    EXPECT_FALSE(RestShows("全库语音剪完！", nullptr, nullptr));
}

// The line of missing clips counts those of the voice chosen, redrawn at
// each choice: the translation voice complete, the main voice with three
// sentences missing and the second voice with all six, chosen in turns so
// that each line drawn before differs from the next.
TEST_F(KeepWaveTest, TheLineOfMissingClipsFollowsTheVoiceChosen) {
    PushClick(KEEP_PUSH_VOICE_CHIN);
    Span(40, 60);
    for (int k = 0; k < 6; k++) PushClick(KEEP_PUSH_FIXED + k);
    ASSERT_TRUE(PlatBoxRecords_Get().empty());
    const struct {
        int voice;
        const char *first, *number, *last;
    } kChoices[] = {
        {KEEP_PUSH_VOICE_MAIN, "还有", "3", "句"},           {KEEP_PUSH_VOICE_CHIN, "全库语音剪完！", nullptr, nullptr},
        {KEEP_PUSH_VOICE_SECOND, "还有", "6", "句"},         {KEEP_PUSH_VOICE_MAIN, "还有", "3", "句"},
        {KEEP_PUSH_VOICE_SECOND, "还有", "6", "句"},         {KEEP_PUSH_VOICE_CHIN, "全库语音剪完！", nullptr, nullptr},
    };
    for (const auto& c : kChoices) {
        SCOPED_TRACE(c.voice);
        PushClick(c.voice);
        ASSERT_EQ(KeepVoice_Take(), c.voice);
        EXPECT_TRUE(RestShows(c.first, c.number, c.last));
    }
}

// The totals line follows the library's audio length after each clip: a
// main-voice clip replaced is recounted at once (the line then shows what
// a fresh start of the screen shows), a translation clip counts nothing.
TEST_F(KeepWaveTest, TheTotalsLineFollowsTheAudioLengthAfterAClip) {
    auto footer = [this] {
        std::vector<COLORREF> pixels;
        for (int y = 491; y <= 507; y++)
            for (int x = 318; x <= 754; x++) pixels.push_back(PlatHeadless_Pixel(wnd_, x, y));
        return pixels;
    };
    const struct {
        int voice, k, from, to;
        long ms;  // the stored length after the clip
        bool redrawn;
    } kSteps[] = {
        {KEEP_PUSH_VOICE_MAIN, 2, 40, 200, 400 + 4000 + 400, true},  // 400 ms replaced by 4 s
        {KEEP_PUSH_VOICE_CHIN, 2, 40, 80, 4800, false},
    };
    for (const auto& s : kSteps) {
        SCOPED_TRACE(s.voice);
        std::vector<COLORREF> before = footer();
        PushClick(s.voice);
        Span(s.from, s.to);
        Answer(IDYES);
        PushClick(KEEP_PUSH_FIXED + s.k);
        long ms = -1;
        GnawGwjmBaseLong_Read(Library().c_str(), &ms);
        EXPECT_EQ(ms, s.ms);
        EXPECT_EQ(footer() != before, s.redrawn);
    }
    std::vector<COLORREF> last = footer();
    PushClick(KEEP_PUSH_LEAVE);
    Click(50, 220 + 42 * 4);
    ASSERT_EQ(gHostCurrScreen, 5);
    EXPECT_TRUE(footer() == last);
}
