// The clip editor's waveform and selection, driven with the mouse and keys:
// the table WaveForm.tmp and the pixels drawn from it.
#include <gtest/gtest.h>

#include <string>

#include "frame/win_push.h"
#include "core/base_sys.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/wave_form.h"
#include "screens/maintenance/wave_window.h"
#include "records/loon_config.h"
#include "tests/core/fixture.h"
#include "tests/maintenance/wave_fixture.h"

namespace {

const COLORREF kLine = RGB(75, 243, 167);
const COLORREF kAudioEnd = RGB(0, 128, 255);

struct Column {
    int ys, yx;
    char end, mark;
};

Column Column_Of(int c) {
    char records[WAVE_COLUMNS * WAVE_FORM_RECORD + 1];
    EXPECT_TRUE(WaveFormTable_Load(records));
    const char* r = records + c * WAVE_FORM_RECORD;
    return Column{std::atoi(std::string(r + 1, 3).c_str()), std::atoi(std::string(r + 4, 3).c_str()), r[7], r[8]};
}

// 8 bits mono at 11025 Hz: silence (128) except for samples in [from, to) ms,
// which swing full scale.
std::string Word_Data(int ms, int from, int to) {
    std::string data = WaveTest_Constant(11025, 8, 1, ms, 128);
    for (size_t i = (size_t)from * 11025 / 1000; i < (size_t)to * 11025 / 1000 && i < data.size(); i++)
        data[i] = (char)(i % 2 ? 255 : 0);
    return data;
}

}  // namespace

TEST_F(WaveTest, SilenceDrawsNoLinesAndFullScaleSpans28To87) {
    struct Case {
        const char* what;
        int value;
        int ys, yx;
    };
    const Case cases[] = {{"bytes 128", 128, 58, 58}, {"bytes 127", 127, 58, 58}, {"bytes 0", 0, 28, 58},
                          {"bytes 255", 255, 58, 87}};
    for (const Case& c : cases) {
        Load(Sound("s.wav", WaveTest_Bytes(11025, 8, 1, WaveTest_Constant(11025, 8, 1, 20000, c.value))));
        for (int col : {0, 39, 300, 599}) {
            Column got = Column_Of(col);
            EXPECT_EQ(got.ys, c.ys) << c.what << " column " << col;
            EXPECT_EQ(got.yx, c.yx) << c.what << " column " << col;
        }
        EXPECT_EQ(PlatHeadless_Pixel(Editor(), WAVE_LEFT + 300, 40) == kLine, c.ys < 40) << c.what;
    }
    // Both ways in one file: every column from 28 to 87, drawn so.
    Load(Sound("s.wav", WaveTest_Bytes(11025, 8, 1, Word_Data(20000, 0, 20000))));
    EXPECT_EQ(Column_Of(100).ys, 28);
    EXPECT_EQ(Column_Of(100).yx, 87);
    EXPECT_EQ(PlatHeadless_Pixel(Editor(), WAVE_LEFT + 100, 28), kLine);
    EXPECT_EQ(PlatHeadless_Pixel(Editor(), WAVE_LEFT + 100, 87), kLine);
    EXPECT_NE(PlatHeadless_Pixel(Editor(), WAVE_LEFT + 100, 88), kLine);
    // 16-bit stereo, the second channel full scale: seen through the odd milliseconds.
    std::string data = WaveTest_Constant(22050, 16, 2, 16000, 0);
    for (size_t i = 2; i + 1 < data.size(); i += 4) data[i + 1] = (char)0x80;  // -32768 on the right
    Load(Sound("st.wav", WaveTest_Bytes(22050, 16, 2, data)));
    EXPECT_EQ(Column_Of(10).ys, 28);
    EXPECT_EQ(Column_Of(10).yx, 58);
}

TEST_F(WaveTest, AShortFileShowsItsEndInTheTwoColumnsAfterItsLast) {
    Load(Sound("twelve.wav", WaveTest_Bytes(11025, 8, 1, Word_Data(12000, 0, 12000))));
    EXPECT_EQ(gWaveSecondCount, 12);
    EXPECT_EQ(Column_Of(481).end, 'E');
    EXPECT_EQ(Column_Of(480).end, ' ');
    EXPECT_EQ(Column_Of(479).ys, 28);  // the last 25 ms of sound
    for (int col : {481, 482}) EXPECT_EQ(PlatHeadless_Pixel(Editor(), WAVE_LEFT + col, 52), kAudioEnd) << col;
    EXPECT_EQ(PlatHeadless_Pixel(Editor(), WAVE_LEFT + 483, 52), RGB(0, 0, 0));
    EXPECT_EQ(PlatHeadless_Pixel(Editor(), WAVE_LEFT + 483, 30), RGB(0, 0, 0));
}

TEST_F(WaveTest, UpAndDownScrollASecondPageKeysTen) {
    Load(Sound("long.wav", WaveTest_Bytes(11025, 8, 1, Word_Data(30500, 0, 0))));
    ASSERT_EQ(gWaveSecondCount, 31);
    struct Step {
        int vk, top;
    };
    const Step steps[] = {{VK_DOWN, 1}, {VK_NEXT, 11}, {VK_NEXT, 21}, {VK_NEXT, 30}, {VK_DOWN, 30},
                          {VK_UP, 29},  {VK_PRIOR, 19}, {VK_PRIOR, 9}, {VK_PRIOR, 0}, {VK_UP, 0}};
    for (const Step& s : steps) {
        Key(s.vk);
        EXPECT_EQ(gWaveSecondTop, s.top) << s.vk;
        EXPECT_EQ(GetScrollPos(gWaveScrollBar, SB_CTL), s.top) << s.vk;
    }
    Key(VK_DOWN);
    char second[32] = {}, name[32] = {};
    LoonConfig_Read("[音波秒数]", second);
    LoonConfig_Read("[音波语音文件名]", name);
    EXPECT_STREQ(second, "1");
    EXPECT_STREQ(name, "long.wav");
}

// A release 50 ms from the press clears, 75 ms makes the span ready: play
// and both stores enabled, the main window told.
TEST_F(WaveTest, ASpanOfMoreThan50MsIsReady) {
    Load(Sound("w.wav", WaveTest_Bytes(11025, 8, 1, Word_Data(20000, 0, 0))));
    Notices();
    Drag(40, 42);
    EXPECT_EQ(gWaveDragReady, 0);
    EXPECT_EQ(gWaveDragFrom, 0u);
    EXPECT_EQ(gWaveDragTo, 0u);
    EXPECT_EQ(gWinPush[WAVE_PUSH_PLAY].Enabled, 0);
    Drag(40, 43);
    EXPECT_EQ(gWaveDragReady, 1);
    EXPECT_EQ(gWaveDragFrom, 1000u);
    EXPECT_EQ(gWaveDragTo, 1075u);
    for (int entry : {WAVE_PUSH_PLAY, WAVE_PUSH_PREF, WAVE_PUSH_SUFF}) EXPECT_EQ(gWinPush[entry].Enabled, 1) << entry;
    EXPECT_EQ(Notices(), (std::vector<int>{601, 601}));  // dropped, then ready
    EXPECT_EQ(Column_Of(40).mark, 'B');
    EXPECT_EQ(Column_Of(41).mark, 'D');
    EXPECT_EQ(Column_Of(43).mark, 'B');
    EXPECT_EQ(Column_Of(44).mark, ' ');
    Key(VK_ESCAPE);
    EXPECT_EQ(gWaveDragReady, 0);
    EXPECT_EQ(Column_Of(41).mark, ' ');
    EXPECT_EQ(Notices(), (std::vector<int>{601}));
}

TEST_F(WaveTest, APressNearTheFixedEndSwapsTheEnds) {
    Load(Sound("w.wav", WaveTest_Bytes(11025, 8, 1, Word_Data(20000, 0, 0))));
    Drag(40, 80);  // 1000 to 2000
    Drag(42, 20);  // 1050 lies within 100 ms of the fixed end
    EXPECT_EQ(gWaveDragFrom, 2000u);
    EXPECT_EQ(gWaveDragTo, 500u);
    Drag(23, 30);  // the moving end (500) taken again
    EXPECT_EQ(gWaveDragFrom, 2000u);
    EXPECT_EQ(gWaveDragTo, 750u);
    Drag(200, 210);  // far from both: a new span
    EXPECT_EQ(gWaveDragFrom, 5000u);
    EXPECT_EQ(gWaveDragTo, 5250u);
}

TEST_F(WaveTest, DraggingPastTheRightEdgeScrollsASecondPerFiveMoves) {
    Load(Sound("long.wav", WaveTest_Bytes(11025, 8, 1, Word_Data(30000, 0, 0))));
    PlatHeadless_MouseMove(Editor(), WAVE_LEFT + 500, 58);
    PlatHeadless_MouseButton(Editor(), WAVE_LEFT + 500, 58, 1, true);
    for (int move = 1; move <= 200; move++) {
        PlatHeadless_MouseMove(Editor(), 640 + move % 2, 58);
        int expected = move / 5 < 21 ? move / 5 : 21;  // stops at the second count - 9
        ASSERT_EQ(gWaveSecondTop, expected) << move;
    }
    EXPECT_EQ(gWaveDragTo, 30000u);  // column 599's time, held at the end of the audio
    PlatHeadless_MouseButton(Editor(), 640, 58, 1, false);
    EXPECT_EQ(gWaveDragReady, 1);
    EXPECT_EQ(gWaveDragFrom, 12500u);
}

// While the pointer rests outside, the editor's step repeats the move.
TEST_F(WaveTest, ThePointerRestingLeftKeepsScrollingBack) {
    Load(Sound("long.wav", WaveTest_Bytes(11025, 8, 1, Word_Data(30000, 0, 0))));
    Key(VK_NEXT);
    ASSERT_EQ(gWaveSecondTop, 10);
    PlatHeadless_MouseMove(Editor(), WAVE_LEFT + 100, 58);
    PlatHeadless_MouseButton(Editor(), WAVE_LEFT + 100, 58, 1, true);
    PlatHeadless_MouseMove(Editor(), 5, 58);
    PlatHeadless_Run(20 * 5 * 3 + 10);  // three seconds' worth of steps
    EXPECT_LE(gWaveSecondTop, 7);
    EXPECT_EQ(gWaveDragTo, (DWORD)gWaveSecondTop * 1000);
    PlatHeadless_MouseButton(Editor(), 5, 58, 1, false);
}

TEST_F(WaveTest, LeftAndRightMoveTheEnds25Ms) {
    Load(Sound("w.wav", WaveTest_Bytes(11025, 8, 1, Word_Data(20000, 0, 0))));
    Drag(80, 40);  // from 2000 to 1000: Right moves the later end
    Key(VK_RIGHT);
    EXPECT_EQ(gWaveDragFrom, 1000u);
    EXPECT_EQ(gWaveDragTo, 2025u);
    PlatHeadless_Key(VK_SHIFT, true);
    Key(VK_LEFT);  // with Shift the earlier end
    PlatHeadless_Key(VK_SHIFT, false);
    EXPECT_EQ(gWaveDragFrom, 2025u);
    EXPECT_EQ(gWaveDragTo, 975u);
    EXPECT_EQ(gWaveDragReady, 1);
    // Moving an end onto the other clears the span.
    Key(VK_ESCAPE);
    Drag(40, 43);
    Key(VK_LEFT);
    Key(VK_LEFT);
    EXPECT_EQ(gWaveDragTo, 1025u);
    Key(VK_LEFT);
    EXPECT_EQ(gWaveDragFrom, 0u);
    EXPECT_EQ(gWaveDragTo, 0u);
}

// Trimming moves the ends 7 columns before and 14 after the sound inside
// the span; with no sound inside only the bell sounds.
TEST_F(WaveTest, TrimmingFindsTheWordInsideTheSpan) {
    Load(Sound("word.wav", WaveTest_Bytes(11025, 8, 1, Word_Data(20000, 2000, 2500))));
    Drag(60, 120);  // 1500 to 3000 around the word (columns 80 to 99)
    PlatHeadless_PressKey(VK_INSERT);
    EXPECT_EQ(gWaveDragFrom, 25u * (80 - 7));
    EXPECT_EQ(gWaveDragTo, 25u * (99 + 14));
    Drag(200, 300);  // silence only
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Module", "VubDing.wav"),
                                   WaveTest_Bytes(11025, 8, 1, WaveTest_Constant(11025, 8, 1, 100, 128))));
    PlatScript_Reset();
    PlatHeadless_PressKey(VK_F1);
    EXPECT_EQ(gWaveDragFrom, 5000u);
    EXPECT_EQ(gWaveDragTo, 7500u);
    ASSERT_FALSE(PlatSoundRequests_Get().empty());
    EXPECT_NE(PlatSoundRequests_Get().back().name.find("VubDing.wav"), std::string::npos);
}
