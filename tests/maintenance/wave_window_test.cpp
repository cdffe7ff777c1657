// The clip editor window: the span file handed over on 602 byte for byte,
// the prefix and suffix, the stored position, refused files, playing, and
// its end with the notices to the main window.
#include <gtest/gtest.h>

#include <string>

#include "frame/win_push.h"
#include "core/base_sys.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "records/loon_config.h"
#include "screens/maintenance/wave_form.h"
#include "screens/maintenance/wave_window.h"
#include "tests/core/fixture.h"
#include "tests/maintenance/wave_fixture.h"

namespace {

// Data whose every byte tells its place, so any slice is known.
std::string Counting_Data(size_t n) {
    std::string data(n, '\0');
    for (size_t i = 0; i < n; i++) data[i] = (char)((i * 7 + i / 251) & 0xFF);
    return data;
}

std::string Span_File() {
    SendMessageA(gWaveWnd, WM_COMMAND, WAVE_SPAN_COMMAND, 0);
    return gWaveDragFile[0] != 0 && TestHostFile_Exists(gWaveDragFile) ? TestHostFile_Read(gWaveDragFile) : "";
}

}  // namespace

// Ends at 1025 and 2075 ms: whole bytes of the rate, rounded down to a block.
TEST_F(WaveTest, TheSpanFileIsTheSelectedBytesRoundedToBlocks) {
    struct Case {
        int rate, bits, channels;
        size_t first, end;  // data bytes of the span: [first, end)
    };
    const Case cases[] = {
        {11025, 8, 1, 11300, 22876},   // 11025 + 275.6, 22050 + 826.9
        {44100, 16, 2, 180808, 366028},  // 180810 and 366030 cut to 4-byte blocks
    };
    for (const Case& c : cases) {
        std::string data = Counting_Data((size_t)c.rate * c.channels * c.bits / 8 * 4);
        Load(Sound("span.wav", WaveTest_Bytes(c.rate, c.bits, c.channels, data)));
        Drag(41, 83);
        ASSERT_EQ(gWaveDragReady, 1) << c.rate;
        std::string expected = WaveTest_Bytes(c.rate, c.bits, c.channels, data.substr(c.first, c.end - c.first));
        EXPECT_EQ(Span_File(), expected) << c.rate;
    }
    Key(VK_ESCAPE);
    EXPECT_EQ(Span_File(), "");  // no span, no file
    EXPECT_EQ(gWaveDragFile[0], 0);
}

// A stored prefix begins the span and a suffix ends it, never both.
TEST_F(WaveTest, APrefixBeginsTheSpanASuffixEndsIt) {
    std::string data = Counting_Data(11025 * 6);
    Load(Sound("join.wav", WaveTest_Bytes(11025, 8, 1, data)));
    auto slice = [&](int fromMs, int toMs) {
        return data.substr((size_t)fromMs * 11025 / 1000, (size_t)toMs * 11025 / 1000 - (size_t)fromMs * 11025 / 1000);
    };
    Drag(4, 8);  // 100 to 200 ms: the prefix
    PlatHeadless_Key(VK_CONTROL, true);
    Key(VK_HOME);
    PlatHeadless_Key(VK_CONTROL, false);
    EXPECT_EQ(gWinPush[WAVE_PUSH_PREF].On, 1);
    EXPECT_EQ(gWinPush[WAVE_PUSH_PREF_JOIN].Enabled, 1);
    Drag(40, 48);  // 1000 to 1200 ms: the suffix
    PlatHeadless_Click(gWaveWnd, 548, 116);
    EXPECT_EQ(gWinPush[WAVE_PUSH_SUFF].On, 1);
    Drag(80, 100);  // 2000 to 2500 ms, then the prefix switched on
    Key(VK_HOME);
    EXPECT_EQ(gWinPush[WAVE_PUSH_PREF_JOIN].On, 1);
    EXPECT_EQ(Span_File(), WaveTest_Bytes(11025, 8, 1, slice(100, 200) + slice(2000, 2500)));
    Key(VK_END);  // the suffix's switch puts the prefix's off
    EXPECT_EQ(gWinPush[WAVE_PUSH_PREF_JOIN].On, 0);
    EXPECT_EQ(gWinPush[WAVE_PUSH_SUFF_JOIN].On, 1);
    EXPECT_EQ(Span_File(), WaveTest_Bytes(11025, 8, 1, slice(2000, 2500) + slice(1000, 1200)));
    // Storing again asks before it replaces; No keeps the old prefix.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDNO);
    PlatHeadless_Click(gWaveWnd, 517, 116);
    ASSERT_FALSE(PlatBoxRecords_Get().empty());
    EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]确认覆盖原前缀语音");
    EXPECT_EQ(PlatBoxRecords_Get().back().text, "真的要覆盖原前缀语音？");
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "TempPref.wav")),
              WaveTest_Bytes(11025, 8, 1, slice(100, 200)));
    // Moving an end switches both joins off.
    Key(VK_END);
    Key(VK_RIGHT);
    EXPECT_EQ(gWinPush[WAVE_PUSH_SUFF_JOIN].On, 0);
}

// The file shown last, or one of the same play time, starts at the stored
// second; another play time starts at 0 and drops the prefix and suffix.
TEST_F(WaveTest, TheStoredSecondBelongsToTheSamePlayTime) {
    std::string twenty = WaveTest_Bytes(11025, 8, 1, WaveTest_Constant(11025, 8, 1, 20000, 128));
    std::string a = Sound("a.wav", twenty), b = Sound("b.wav", twenty);
    std::string c = Sound("c.wav", WaveTest_Bytes(11025, 8, 1, WaveTest_Constant(11025, 8, 1, 25000, 128)));
    Load(a);
    Key(VK_NEXT);
    Key(VK_DOWN);
    ASSERT_EQ(gWaveSecondTop, 11);
    Wave_End();
    ASSERT_EQ(Wave_Start(main_, 115, -65), 1);
    PlatHeadless_Pump();
    Load(a);
    EXPECT_EQ(gWaveSecondTop, 11) << "the file shown last";
    Drag(4, 8);
    PlatHeadless_Click(gWaveWnd, 517, 116);  // a prefix
    ASSERT_EQ(gWinPush[WAVE_PUSH_PREF].On, 1);
    Load(b);
    EXPECT_EQ(gWaveSecondTop, 11) << "the same play time";
    EXPECT_EQ(gWinPush[WAVE_PUSH_PREF].On, 1);
    Load(c);
    EXPECT_EQ(gWaveSecondTop, 0) << "another play time";
    EXPECT_EQ(gWinPush[WAVE_PUSH_PREF].On, 0);
    EXPECT_EQ(gWinPush[WAVE_PUSH_PREF_JOIN].Enabled, 0);
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "TempPref.wav")));
}

TEST_F(WaveTest, AnUnsupportedFileIsRefusedAndTheShownOneStays) {
    std::string good = Sound("good.wav", WaveTest_Bytes(22050, 16, 1, WaveTest_Constant(22050, 16, 1, 3000, 0)));
    Load(good);
    const std::string refused[] = {"a text, not a sound file at all, longer than fifty bytes...",
                                   WaveTest_Bytes(8000, 8, 1, WaveTest_Constant(8000, 8, 1, 1000, 128))};
    for (const std::string& bytes : refused) {
        std::string path = Sound("bad.wav", bytes);
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        Load(path);
        ASSERT_FALSE(PlatBoxRecords_Get().empty());
        EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]语音文件格式有误或不支持");
        EXPECT_EQ(PlatBoxRecords_Get().back().text, "语音文件请用最通用的标准格式。");
        EXPECT_STREQ(gWaveFilePath, good.c_str());
        EXPECT_EQ(gWaveSecondCount, 3);
    }
}

TEST_F(WaveTest, PlayingTheSpanMovesTheCursorAndStops) {
    Load(Sound("p.wav", WaveTest_Bytes(11025, 8, 1, WaveTest_Constant(11025, 8, 1, 5000, 128))));
    Key(VK_TAB);  // nothing selected: nothing plays
    Key(VK_SPACE);
    EXPECT_EQ(gWavePlayOn, 0);
    Drag(40, 80);
    Key(VK_TAB);
    EXPECT_EQ(gWavePlayOn, 1);
    EXPECT_EQ(gWavePlayTime, 1000u);
    EXPECT_EQ(gWinPush[WAVE_PUSH_STOP].Enabled, 1);
    EXPECT_TRUE(PlatHeadless_SoundPlaying());
    PlatHeadless_Run(500);
    EXPECT_GE(gWavePlayColumn, 58);
    EXPECT_LE(gWavePlayColumn, 61);
    EXPECT_EQ(PlatHeadless_Pixel(gWaveWnd, WAVE_LEFT + gWavePlayColumn, 30), RGB(255, 255, 255));
    PlatHeadless_Run(600);
    EXPECT_EQ(gWavePlayOn, 0);
    EXPECT_EQ(gWavePlayColumn, -1);
    EXPECT_EQ(gWinPush[WAVE_PUSH_STOP].Enabled, 0);
}

// The header fields and a selection, as the learner sees them.
TEST_F(WaveTest, TheHeaderAndASelectionAsShown) {
    std::string data = WaveTest_Constant(22050, 16, 2, 16500, 0);
    for (size_t i = 0; i + 3 < data.size(); i += 4) {
        int v = (int)((i / 4) % 50 < 25 ? 9000 : -9000) * (int)((i / 4 / 4410) % 3 + 1);
        data[i] = (char)(v & 0xFF), data[i + 1] = (char)((v >> 8) & 0xFF);
    }
    Load(Sound("Talk.wav", WaveTest_Bytes(22050, 16, 2, data)));
    Drag(120, 200);
    PlatHeadless_Run(40);
    PlatHeadless_SavePng(gWaveWnd, QIV_TEST_OUT "/wave_window.png");
    EXPECT_EQ(gWaveSecondCount, 17);
    EXPECT_EQ(PlatHeadless_Pixel(gWaveWnd, WAVE_LEFT + 150, 88), RGB(26, 97, 102));  // inside the selection
    EXPECT_EQ(PlatHeadless_Pixel(gWaveWnd, WAVE_LEFT + 300, 88), RGB(0, 0, 0));
}

TEST_F(WaveTest, ASecondOpeningIsRefused) {
    HWND first = gWaveWnd;
    EXPECT_EQ(Wave_Start(main_, 115, -65), 0);
    EXPECT_EQ(gWaveWnd, first);
    RECT outer;
    GetWindowRect(first, &outer);
    EXPECT_EQ(outer.top, 84 - 65);  // the main window stands at (112, 84)
    // On a screen of the main window's size the place lies above it: the
    // caption is held on the screen.
    Wave_End();
    MoveWindow(main_, 0, 0, 800, 600, FALSE);
    ASSERT_EQ(Wave_Start(main_, 115, -65), 1);
    GetWindowRect(gWaveWnd, &outer);
    EXPECT_EQ(outer.left, 115);
    EXPECT_EQ(outer.top, 0);
    EXPECT_EQ(outer.right - outer.left, 650);
    EXPECT_EQ(outer.bottom - outer.top, 165);
}

// Closing with a span ready tells 601 before 202; everything it kept goes.
TEST_F(WaveTest, ClosingWithASpanReadyTells601Before202) {
    Load(Sound("c.wav", WaveTest_Bytes(11025, 8, 1, WaveTest_Constant(11025, 8, 1, 3000, 128))));
    Drag(4, 20);
    PlatHeadless_Click(gWaveWnd, 517, 116);
    SendMessageA(gWaveWnd, WM_COMMAND, WAVE_SPAN_COMMAND, 0);
    std::string span = gWaveDragFile;
    Notices();
    PlatHeadless_CloseWindow(gWaveWnd);
    EXPECT_EQ(Notices(), (std::vector<int>{601, 202}));
    EXPECT_EQ(gWaveOpen, 0);
    EXPECT_EQ(gWaveDragReady, 0);
    EXPECT_EQ(gWaveWnd, nullptr);
    for (const char* name : {"WaveForm.tmp", "TempPref.wav"})
        EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", name))) << name;
    EXPECT_FALSE(TestHostFile_Exists(span));
    Wave_End();  // closed: nothing more
    EXPECT_TRUE(Notices().empty());
}
