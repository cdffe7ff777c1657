// The maintenance screen's own writes to the library under maintenance:
// each moves the run's picture of its library, so the next action goes on
// with no box, where a write of another program would end the run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ui/drum_edit.h"
#include "frame/body_look.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "library/gnaw_para.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/dupe_window.h"
#include "screens/maintenance/keep_shell.h"
#include "screens/maintenance/wave_form.h"
#include "screens/maintenance/wave_window.h"
#include "tests/maintenance/keep_fixture.h"
#include "tests/maintenance/wave_fixture.h"

namespace {

class KeepLookTest : public KeepTest {
protected:
    // The clip editor opened on a five-second sound and a span of it
    // selected, as a learner takes a clip.
    void ClipSpan() {
        ASSERT_TRUE(CreateDirectoryA(TestProgram_Path("Sound", "").c_str()));
        const std::string sound = TestProgram_Path("Sound", "tone.wav");
        ASSERT_TRUE(TestHostFile_Write(sound, WaveTest_Bytes(11025, 8, 1, std::string(11025 * 5, '\x60'))));
        PushClick(KEEP_PUSH_MENU_WAVE);
        ASSERT_NE(gWaveWnd, nullptr);
        PlatHeadless_AnswerPush(PLAT_MODAL_OPENFILE, IDOK, sound);
        PlatHeadless_Click(gWaveWnd, 368, 111);
        PlatHeadless_MouseMove(gWaveWnd, WAVE_LEFT + 40, 58);
        PlatHeadless_MouseButton(gWaveWnd, WAVE_LEFT + 40, 58, 1, true);
        PlatHeadless_MouseMove(gWaveWnd, WAVE_LEFT + 80, 58);
        PlatHeadless_MouseButton(gWaveWnd, WAVE_LEFT + 80, 58, 1, false);
        PlatHeadless_Pump();
    }
};

// Per row, the learner's action that writes the library: the library's
// bytes change, the look still finds the run's library, and the next
// action is handled on the screen with no box.
TEST_F(KeepLookTest, TheScreensOwnWritesToItsLibraryEndNoRun) {
    const struct {
        const char* what;
        std::function<void()> before;  // made before the screen opens
        std::function<void()> write;
    } kRows[] = {
        {"the English title", [] {},
         [this] {
             const InclusiveRect r = gScreenHitRect[0];
             Click(r.left + 3, r.top + 4, true);
             ASSERT_EQ(gDrumEditSlot[0].active, 1);
             PlatHeadless_TypeText("Another Title");
             PlatHeadless_Pump();
             Press(VK_RETURN);
         }},
        {"a sentence edited", [] {},
         [this] {
             Press(VK_DOWN);
             ASSERT_TRUE(Editor(KEEP_PUSH_MENU_EDIT));
             EditorText("Good morning to you all.");
             Answer(IDYES);  // the learner's records of the sentence may go
             EditorClick(DUPE_PUSH_SAVE);
             ASSERT_EQ(gDupeOpen, 0);
         }},
        {"a sentence inserted", [] {},
         [this] {
             ASSERT_TRUE(Editor(KEEP_PUSH_MENU_INSE));
             EditorText("Four more words here.");
             EditorClick(DUPE_PUSH_SAVE);
             ASSERT_EQ(gDupeOpen, 0);
         }},
        {"the text import", [] {},
         [this] {
             const std::string text = TestProgram_Path("Temp", "Pour.txt");
             ASSERT_TRUE(TestHostFile_Write(text, "Hello world.\r\n你好\r\n"));
             Answer(IDYES);
             PlatHeadless_AnswerPush(PLAT_MODAL_OPENFILE, IDOK, text);
             PushClick(KEEP_PUSH_MENU_POUR);
         }},
        {"a clip stored", [] {},
         [this] {
             ClipSpan();
             PushClick(KEEP_PUSH_FIXED + 3);
         }},
        {"the unreferenced audio removed",
         [] {
             // A block no record refers to, counted as dust.
             const std::string library = TestProgram_Path("Sentence", APP_LIBRARY);
             DWORD start = 0, end = 0;
             ASSERT_TRUE(KeepClip_Append(library, 190300, &start, &end));
             ASSERT_TRUE(GnawDustSize_Save(library.c_str(), (long)(end - start + 1)));
         },
         [this] {
             Answer(IDYES);
             Answer(IDOK);
             PushClick(KEEP_PUSH_MENU_TIDY);
         }},
    };
    const std::string library = TestProgram_Path("Sentence", APP_LIBRARY);
    const std::string user = TestProgram_Path("User", APP_USER_FILE);
    const std::string bytes = TestHostFile_Read(library), userBytes = TestHostFile_Read(user);
    for (const auto& c : kRows) {
        SCOPED_TRACE(c.what);
        PlatScript_Reset();
        ASSERT_TRUE(TestHostFile_Write(library, bytes));
        ASSERT_TRUE(TestHostFile_Write(user, userBytes));
        c.before();
        ASSERT_TRUE(Open());
        const std::string opened = TestHostFile_Read(library);
        const size_t from = PlatBoxRecords_Get().size();
        c.write();
        ASSERT_TRUE(TestHostFile_Read(library) != opened) << "the action wrote the library";
        EXPECT_EQ(BodyLook_Same(), 1);
        Click(400, 300);
        Press(VK_DOWN);
        EXPECT_EQ(gHostCurrScreen, 5) << "the run goes on";
        for (size_t i = from; i < PlatBoxRecords_Get().size(); i++)
            for (const char* look : {"[提示]句库已被替换", "[提示]句库已被改动", "[提示]句库已损坏", "[提示]句库不见了", "[提示]句库已复原"})
                EXPECT_NE(PlatBoxRecords_Get()[i].title, look) << "no box of the run's end";
        if (gWaveWnd != nullptr) DestroyWindow(gWaveWnd);
        if (dc_ != nullptr) ReleaseDC(wnd_, dc_);
        dc_ = nullptr;
        DestroyWindow(wnd_);
        PlatHeadless_Pump();
        int code = -1;
        PlatHeadless_QuitTaken(&code);
    }
}

}  // namespace
