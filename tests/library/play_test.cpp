// The clip player on the virtual clock and the sound effects.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/hooks_lib.h"
#include "library/play_clip.h"
#include "library/play_voice.h"
#include "library/wave_file.h"
#include "platform/file_watch.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "tests/library/lib_fixture.h"

// The main window of these tests: its 20 ms timer runs the end check and it
// records the ticks of the commands it gets.
static std::vector<DWORD> gPlayTestCommands;

// Only a command whose low word is PLAY_END_NOTIFY is recorded, with the virtual tick at which it
// arrives, so a test can check both how many end notices came and when. Every message still goes
// on to DefWindowProcA.
static LRESULT PlayTestWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER) PlayEnd_Timer(wnd);
    if (msg == WM_COMMAND && LOWORD(wParam) == PLAY_END_NOTIFY) gPlayTestCommands.push_back(PlatHeadless_Tick());
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

class PlayTest : public LibraryTest {
protected:
    // The base SetUp comes first because it resets the headless platform; the window and its timer
    // are made on the fresh one. The recorded commands are static and would otherwise carry over
    // from the test before.
    void SetUp() override {
        LibraryTest::SetUp();
        gPlayTestCommands.clear();
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = PlayTestWindow_Proc;
        wc.lpszClassName = "PlayTestWindow";
        RegisterClassExA(&wc);
        wnd_ = CreateWindowExA(0, "PlayTestWindow", "play", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                               nullptr);
        ASSERT_NE(wnd_, nullptr);
        SetTimer(wnd_, 20, 20, nullptr);
    }
    // The window goes while the platform and program folder of the base fixture are still there.
    void TearDown() override {
        DestroyWindow(wnd_);
        LibraryTest::TearDown();
    }
    // A library whose sentence 1 has a voice-1 clip of ms milliseconds
    // (22050 Hz 16-bit mono: 44.1 bytes a millisecond).
    std::string Library(DWORD ms) {
        std::string path = LibTestLibrary_Make("Lesson.vub");
        std::string wave = TestProgram_Path("Temp", "Rec.wav");
        // 1500 ms give 44100 * 1500 / 1000 = 66150 bytes. The product is a 32-bit DWORD, so ms
        // must stay below about 97,000 or it wraps.
        TestHostFile_Write(wave, LibTestWave_Bytes(22050, 16, 1, LibTestSamples_Make(44100 * ms / 1000)));
        DWORD start = 0, end = 0;
        // The clip is stored in the library first, because only then are its start and end known.
        // They reach the record through the gGnawSent globals, which GnawFillOne_Sent writes out
        // as sentence 1; GnawFillRec_Num then sets the table's count to 1.
        EXPECT_EQ(WaveSaveToGnaw_Tail(path.c_str(), wave.c_str(), &start, &end), 1);
        strcpy(gGnawSentText, "Hello there.");
        gGnawSentWave1From = start;
        gGnawSentWave1To = end;
        EXPECT_EQ(GnawFillOne_Sent(path.c_str(), 1), 1);
        EXPECT_EQ(GnawFillRec_Num(path.c_str(), "Sent", 1), 1);
        return path;
    }
    // The sound requests made since index from.
    std::vector<PlatSoundRequest> RequestsFrom(size_t from) {
        // The result is a copy, so later requests do not change it. Take from as the list's size
        // before the action under test; it must not exceed the size now.
        const auto& all = PlatSoundRequests_Get();
        return std::vector<PlatSoundRequest>(all.begin() + (long)from, all.end());
    }
    HWND wnd_ = nullptr;
};

// A clip of 1500 ms started at tick 10000 ends at the first tick at or
// after 11500, with exactly one command 301.
TEST_F(PlayTest, OneEndNoticeAtTheFirstTickAfterTheClip) {
    std::string path = Library(1500);
    PlatHeadless_Run(15);  // the timer's ticks fall on 1020, 1040 ...
    // The start is set off the timer's 20 ms grid, so the end at 10007 + 1500 = 11507 does not
    // fall on a timer tick and the notice has to wait for the next one.
    PlatHeadless_SetTick(10007);
    int playing = 0;
    ASSERT_EQ(GnawSentPlay_Wave(path.c_str(), 1, 1, &playing), 1);
    ASSERT_EQ(playing, 1);
    EXPECT_EQ(gPlayClipStart, 10007u);
    EXPECT_EQ(gPlayClipLength, 1500u);
    // This reaches tick 11407, 100 ms before the end, so the clip must still be busy. The next 600
    // ms go well past the end, giving a second notice time to show up if one were sent.
    PlatHeadless_Run(1400);
    EXPECT_TRUE(gPlayTestCommands.empty());
    EXPECT_EQ(gPlayClipBusy, 1);
    PlatHeadless_Run(600);
    ASSERT_EQ(gPlayTestCommands.size(), 1u);
    DWORD at = gPlayTestCommands[0];
    EXPECT_GE(at, 11507u);
    EXPECT_LT(at, 11507u + 20);
    EXPECT_EQ(gPlayClipBusy, 0);
}

// The start plus 0x200 wraps round to 0x100. At tick 0xF0 the unsigned difference is 0x1F0, still
// short of the length; at 0x100 it is exactly 0x200, which already counts as the end. Comparing
// the tick with a computed end time would fail here. The third call finds the clip no longer busy
// and sends nothing.
TEST_F(PlayTest, EndCheckSurvivesATickWrap) {
    gPlayClipBusy = 1;
    gPlayClipStart = 0xFFFFFF00u;
    gPlayClipLength = 0x200;
    PlatHeadless_SetTick(0x000000F0u);  // 0x1F0 after the start
    PlayEnd_Timer(wnd_);
    EXPECT_TRUE(gPlayTestCommands.empty());
    PlatHeadless_SetTick(0x00000100u);
    PlayEnd_Timer(wnd_);
    EXPECT_EQ(gPlayTestCommands.size(), 1u);
    PlayEnd_Timer(wnd_);
    EXPECT_EQ(gPlayTestCommands.size(), 1u);
}

TEST_F(PlayTest, EffectsSilentWhileAClipPlays) {
    std::string path = Library(200);
    TestHostFile_Write(TestProgram_Path("Module", "VubCard.wav"),
                       LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(300)));
    int playing = 0;
    ASSERT_EQ(GnawSentPlay_Wave(path.c_str(), 1, 1, &playing), 1);
    // The index is taken after the clip has started, so the clip's own sound request is not
    // counted among those of the effects.
    size_t from = PlatSoundRequests_Get().size();
    // An effect suppressed by a playing clip still reports 1, so only the request list shows that
    // nothing sounded. This holds for a wave file and for a resource name alike.
    EXPECT_EQ(PlayBack_Voice("VubCard.wav"), 1);
    EXPECT_EQ(PlayBack_Voice("IDW_BUDN"), 1);
    EXPECT_TRUE(RequestsFrom(from).empty());
    // 240 ms cover the 200 ms clip and more than one 20 ms timer period, so the end check has run
    // and effects are allowed again.
    PlatHeadless_Run(240);
    ASSERT_EQ(gPlayTestCommands.size(), 1u);
    EXPECT_EQ(PlayBack_Voice("VubCard.wav"), 1);
    auto made = RequestsFrom(from);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].kind, PLAT_SOUND_FILE);
    EXPECT_EQ(made[0].name, TestProgram_Path("Module", "VubCard.wav"));
}

// Only the effects key is answered with "Off"; any other key gets an empty value, so a read of the
// wrong key would leave the effects on.
static int PlayTestConfig_Off(const char* key, char* value) {
    strcpy(value, strcmp(key, "[逆向音效]") == 0 ? "Off" : "");
    return 1;
}

// Every key gets the lower-case "off", which must not switch the effects off: the comparison is
// case-sensitive.
static int PlayTestConfig_SmallOff(const char* key, char* value) {
    strcpy(value, "off");
    return 1;
}

TEST_F(PlayTest, UserSwitchTurnsEffectsOff) {
    HookLoonConfigRead_Set(PlayTestConfig_Off);
    PlaySwitch_Read();
    EXPECT_EQ(gPlaySoundOn, 0);
    size_t from = PlatSoundRequests_Get().size();
    EXPECT_EQ(PlayBack_Voice("IDW_BUDN"), 1);
    // With effects on, this missing resource gives 0. Here it gives 1, so the switch is obeyed
    // before the resource's absence can matter.
    EXPECT_EQ(PlayBack_Voice("IDW_NONE"), 1);
    EXPECT_TRUE(RequestsFrom(from).empty());
    HookLoonConfigRead_Set(PlayTestConfig_SmallOff);
    PlaySwitch_Read();
    EXPECT_EQ(gPlaySoundOn, 1);
    // Nobody logged in (the default): effects are on.
    HookLoonConfigRead_Set(nullptr);
    // Set to 0 by hand, so that the 1 expected below can only come from PlaySwitch_Read and not
    // from the step before.
    gPlaySoundOn = 0;
    PlaySwitch_Read();
    EXPECT_EQ(gPlaySoundOn, 1);
}

TEST_F(PlayTest, EffectFilesComeFromTheModuleFolder) {
    size_t from = PlatSoundRequests_Get().size();
    EXPECT_EQ(PlayBack_Voice("VubEnd.wav"), 1);  // missing: silent success
    EXPECT_TRUE(RequestsFrom(from).empty());
    std::string file = TestProgram_Path("Module", "VubEnd.wav");
    TestHostFile_Write(file, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(300)));
    // The name differs from the file's only in case and must still find it.
    EXPECT_EQ(PlayBack_Voice("VUBEND.WAV"), 1);
    auto made = RequestsFrom(from);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].kind, PLAT_SOUND_FILE);
    EXPECT_TRUE(made[0].played);
    // A resource that does not exist cannot be played.
    EXPECT_EQ(PlayBack_Voice("IDW_NONE"), 0);
}

TEST_F(PlayTest, TemporaryNamesWrapAndTheOldFileGoes) {
    char name[PLAY_TEMP_NAME_LEN];
    // The number is raised before it is used: 998 gives Temp999.wav, then it wraps to Temp000.wav
    // and goes on with Temp001.wav.
    gPlayTempNum = 998;
    PlayNextTemp_Name(name);
    EXPECT_STREQ(name, "Temp999.wav");
    PlayNextTemp_Name(name);
    EXPECT_STREQ(name, "Temp000.wav");
    PlayNextTemp_Name(name);
    EXPECT_STREQ(name, "Temp001.wav");
    // A second clip stops the first sound and deletes its file.
    std::string path = Library(500);
    // Back to 0, so the first clip below is Temp001.wav and the second Temp002.wav.
    gPlayTempNum = 0;
    int playing = 0;
    ASSERT_EQ(GnawSentPlay_Wave(path.c_str(), 1, 1, &playing), 1);
    std::string first = TestProgram_Path("Temp", "Temp001.wav");
    EXPECT_TRUE(TestHostFile_Exists(first));
    size_t from = PlatSoundRequests_Get().size();
    ASSERT_EQ(GnawSentPlay_Wave(path.c_str(), 1, 1, &playing), 1);
    EXPECT_FALSE(TestHostFile_Exists(first));
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("Temp", "Temp002.wav")));
    auto made = RequestsFrom(from);
    ASSERT_GE(made.size(), 2u);
    // The stop has to come first: the old sound is ended before its file is deleted and the new
    // one is requested.
    EXPECT_EQ(made[0].kind, PLAT_SOUND_STOP);
    EXPECT_EQ(made.back().kind, PLAT_SOUND_FILE);
}

// The string is static because the hook hands out a bare pointer, which must stay valid after the
// return.
static const char* PlayTestDrag_File() {
    static std::string path;
    path = TestProgram_Path("Temp", "Temp500.wav");
    return path.c_str();
}

TEST_F(PlayTest, TempDeleteRemovesEveryClipFile) {
    for (const char* name : {"Temp001.wav", "Temp500.wav", "Temp999.wav", "Temp12.wav", "Other.wav"})
        TestHostFile_Write(TestProgram_Path("Temp", name), "x");
    // The drag hook names Temp500.wav, yet the sweep must delete that file like the others.
    // Temp12.wav stays because it has two digits where clip names have three.
    HookWaveDragFile_Set(PlayTestDrag_File);
    EXPECT_EQ(PlayTemp_Delete(), 1);
    for (const char* name : {"Temp001.wav", "Temp500.wav", "Temp999.wav"})
        EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", name))) << name;
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("Temp", "Temp12.wav")));
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("Temp", "Other.wav")));
}

// The syncs of the disk the file layer asks for, each named by its kind
// and the name of its path.
static std::vector<std::string> gPlayTestSyncs;

// Changes of other kinds are ignored. The part after the last backslash is kept, so a folder sync
// for Other.wav in "\Temp\" is logged as "folder sync Other.wav"; a change without a path is
// logged as "(handle)".
static bool PlayTestSync_Count(const PlatFileChange* change) {
    if (change->kind == PLAT_CHANGE_SYNC || change->kind == PLAT_CHANGE_FOLDER_SYNC) {
        const char* name = change->path != nullptr ? strrchr(change->path, '\\') : nullptr;
        std::string kind = change->kind == PLAT_CHANGE_SYNC ? "sync " : "folder sync ";
        gPlayTestSyncs.push_back(kind + (name != nullptr ? name + 1 : "(handle)"));
    }
    return true;
}

// A clip's start deletes the clip before it with no sync of the disk, and
// so does the sweep of the clips; another file of "\Temp\" deleted keeps
// its folder's sync.
TEST_F(PlayTest, AClipsStartAndTheSweepSyncNothing) {
    std::string path = Library(300);
    std::string other = TestProgram_Path("Temp", "Other.wav");
    int playing = 0;
    const struct {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> syncs;
    } cases[] = {
        {"a clip's start", [&] { EXPECT_EQ(GnawSentPlay_Wave(path.c_str(), 1, 1, &playing), 1); }, {}},
        {"the sweep of the clips", [] { EXPECT_EQ(PlayTemp_Delete(), 1); }, {}},
        {"another file of Temp", [&] { FileExist_Delete(other.c_str()); }, {"folder sync Other.wav"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(GnawSentPlay_Wave(path.c_str(), 1, 1, &playing), 1);
        char name[PLAY_TEMP_NAME_LEN];
        // gPlayTempNum still holds the number of the clip just started, so 1 leads to Temp001.wav,
        // the file the action may delete.
        snprintf(name, sizeof name, "Temp%03d.wav", gPlayTempNum);
        std::string clip = TestProgram_Path("Temp", name);
        ASSERT_TRUE(TestHostFile_Exists(clip));
        ASSERT_TRUE(TestHostFile_Write(other, "x"));
        gPlayTestSyncs.clear();
        // The watch is set only around the action, because the setup above writes and deletes
        // files whose syncs must not be counted.
        PlatFileWatch_Set({PlayTestSync_Count, nullptr});
        c.act();
        PlatFileWatch_Set({nullptr, nullptr});
        EXPECT_EQ(gPlayTestSyncs, c.syncs);
        // An empty sync list marks the two cases that delete the clip and leave Other.wav. The
        // third case is the reverse: Other.wav goes with one folder sync and the clip stays.
        EXPECT_EQ(TestHostFile_Exists(clip), !c.syncs.empty());
        EXPECT_EQ(TestHostFile_Exists(other), c.syncs.empty());
    }
}

TEST_F(PlayTest, FanfareOnlyWhenItsFileExists) {
    // A missing fanfare file gives 0, unlike a missing effect file, which PlayBack_Voice reports
    // as 1. The file is looked for in "\Temp\", not in "\Module\".
    EXPECT_EQ(TempPlayEnd_Music(), 0);
    TestHostFile_Write(TestProgram_Path("Temp", "zzzTada.wav"),
                       LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(300)));
    EXPECT_EQ(TempPlayEnd_Music(), 1);
}
