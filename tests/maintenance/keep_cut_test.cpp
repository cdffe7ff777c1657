// The library under maintenance cut short while the screen is open: the
// first action ends the screen's run and writes nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/ui/list_scroll.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "library/gnaw_file.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/dupe_window.h"
#include "screens/maintenance/keep_shell.h"
#include "tests/core/small_disk.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

class KeepCutTest : public KeepTest {
protected:
    // Cut inside its container, its headers whole.
    void Cut() {
        const std::string bytes = TestHostFile_Read(Library());
        ASSERT_GT(bytes.size(), GNAW_FILE_SIZE / 2);
        ASSERT_TRUE(TestHostFile_Write(Library(), bytes.substr(0, GNAW_FILE_SIZE / 2)));
    }
};

// Cut while the screen is open, the first action, whichever it is, ends
// the run: said once, the home page back, nothing written (the screen's own
// tables go with its end) and no window opened.
TEST_F(KeepCutTest, TheFirstActionAfterALibraryIsCutEndsTheRun) {
    const struct {
        const char* name;
        int button;  // -1: the key
        int key;
    } kActions[] = {
        {"清理语音", KEEP_PUSH_MENU_TIDY, 0}, {"置入文本", KEEP_PUSH_MENU_POUR, 0},
        {"编辑句子", KEEP_PUSH_MENU_EDIT, 0}, {"单词语音", KEEP_PUSH_MENU_TONE, 0},
        {"磁带", KEEP_PUSH_TAPE, 0},         {"下一句", -1, VK_DOWN},
    };
    const std::string chosen = TestProgram_Path("Sentence", APP_LIBRARY), bytes = TestHostFile_Read(chosen);
    for (const auto& a : kActions) {
        SCOPED_TRACE(a.name);
        ASSERT_TRUE(TestHostFile_Write(chosen, bytes));
        ASSERT_TRUE(Open());
        Cut();
        std::map<std::string, std::string> files = FolderBytes_Read(dir_.host);
        for (auto i = files.begin(); i != files.end();) i = i->first.rfind("Temp/", 0) == 0 ? files.erase(i) : ++i;
        const size_t from = PlatBoxRecords_Get().size();
        Answer(IDOK);
        if (a.button >= 0) {
            ASSERT_TRUE(gScreenPush[a.button].Enabled);
            PushClick(a.button);
        } else {
            Press(a.key);
        }
        EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
        const auto& shown = PlatBoxRecords_Get();
        ASSERT_EQ(shown.size(), from + 1);
        EXPECT_EQ(shown[from].title + "|" + shown[from].text,
                  "[提示]句库已损坏|句库 \\Sentence\\" APP_LIBRARY " 已被截短或损坏。本次“句库制作”在这之后的结果都没有记录。");
        EXPECT_EQ(gDupeOpen, 0);
        std::map<std::string, std::string> now = FolderBytes_Read(dir_.host);
        for (auto i = now.begin(); i != now.end();) i = i->first.rfind("Temp/", 0) == 0 ? now.erase(i) : ++i;
        EXPECT_EQ(now, files) << "nothing written";
        if (dc_ != nullptr) ReleaseDC(wnd_, dc_);
        dc_ = nullptr;
        DestroyWindow(wnd_);
        PlatHeadless_Pump();
        int code = -1;
        PlatHeadless_QuitTaken(&code);
    }
}

// The cuts of a library with audio: its size from the whole one's.
struct KeepCut {
    const char* what;
    size_t (*size)(size_t whole);
};

class KeepCutAudioTest : public KeepTest, public ::testing::WithParamInterface<KeepCut> {};

// Cut inside its audio, by one byte (its last clip then reaches the file's
// end) or inside its cover while the screen is open: an in-place title edit
// ends the run, said once, and nothing in the folder changes.
TEST_P(KeepCutAudioTest, AnInPlaceEditOfALibraryCutInsideItsAudioWritesNothing) {
    ASSERT_TRUE(Open());
    const std::string bytes = TestHostFile_Read(Library());
    ASSERT_GT(bytes.size(), (size_t)GNAW_FILE_SIZE + 1000) << "the fixture's clips";
    ASSERT_EQ(GnawWhole_Test(Library().c_str()), 1);
    ASSERT_TRUE(TestHostFile_Write(Library(), bytes.substr(0, GetParam().size(bytes.size()))));
    std::map<std::string, std::string> files = FolderBytes_Read(dir_.host);
    for (auto i = files.begin(); i != files.end();) i = i->first.rfind("Temp/", 0) == 0 ? files.erase(i) : ++i;
    const size_t from = PlatBoxRecords_Get().size();
    Answer(IDOK);
    Answer(IDOK);
    const InclusiveRect r = gScreenHitRect[0];
    Click(r.left + 3, r.top + 4, true);
    PlatHeadless_TypeText("Never Stored");
    PlatHeadless_Pump();
    Press(VK_RETURN);
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    std::vector<std::string> boxes;
    for (size_t i = from; i < PlatBoxRecords_Get().size(); i++)
        boxes.push_back(PlatBoxRecords_Get()[i].title + "|" + PlatBoxRecords_Get()[i].text);
    EXPECT_EQ(boxes, std::vector<std::string>{"[提示]句库已损坏|句库 \\Sentence\\" APP_LIBRARY
                                              " 已被截短或损坏。本次“句库制作”在这之后的结果都没有记录。"});
    std::map<std::string, std::string> now = FolderBytes_Read(dir_.host);
    for (auto i = now.begin(); i != now.end();) i = i->first.rfind("Temp/", 0) == 0 ? now.erase(i) : ++i;
    EXPECT_EQ(now, files) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, KeepCutAudioTest,
    ::testing::Values(KeepCut{"HalfWayThroughItsAudio", [](size_t whole) { return GNAW_FILE_SIZE + (whole - GNAW_FILE_SIZE) / 2; }},
                      KeepCut{"OneByteShort", [](size_t whole) { return whole - 1; }},
                      KeepCut{"InsideItsCover", [](size_t) { return (size_t)GNAW_COVER_AT + 1000; }}),
    [](const ::testing::TestParamInfo<KeepCut>& info) { return std::string(info.param.what); });

}  // namespace
