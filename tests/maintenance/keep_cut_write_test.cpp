// A library cut as another program cuts one (one byte short, inside a word
// clip, inside a sentence clip) and opened on screen 5 from the picker:
// every action that writes it, by its button, its key or its in-place edit,
// is refused with the damage box, and its bytes stay as cut.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/dupe_window.h"
#include "screens/maintenance/keep_shell.h"
#include "screens/maintenance/wave_window.h"
#include "tests/core/small_disk.h"
#include "tests/library/lib_fixture.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

// An action that writes the library under maintenance: a button, a key
// with Ctrl, or an in-place edit of a field (its hit rectangle) typed and
// entered.
struct KeepWriteAction {
    const char* name;
    int button;  // -1: none
    int key;     // 0: none
    int edit;    // -1: none
    const char* typed;
};

const KeepWriteAction kKeepWriteActions[] = {
    {"ClipIntoASentence", KEEP_PUSH_FIXED, 0, -1, ""},  // 剪辑语音, the span taken before
    {"WordVoices", KEEP_PUSH_MENU_TONE, 0, -1, ""},     // 单词语音
    {"AudioTidy", KEEP_PUSH_MENU_TIDY, 0, -1, ""},      // 清理语音
    {"TextPour", KEEP_PUSH_MENU_POUR, 0, -1, ""},       // 置入文本
    {"SentenceInsert", KEEP_PUSH_MENU_INSE, 0, -1, ""},
    {"SentenceEdit", KEEP_PUSH_MENU_EDIT, 0, -1, ""},
    {"SentenceDelete", KEEP_PUSH_MENU_DELE, 0, -1, ""},
    {"SentenceDeleteByCtrlInsert", -1, VK_INSERT, -1, ""},
    {"EnglishTitle", -1, 0, 0, "Never Stored"},
    {"ChineseTitle", -1, 0, 1, "Never"},
    {"FileName", -1, 0, 3, "Never.vub"},
    {"MainVoiceName", -1, 0, 4, "AB"},
    {"SecondVoiceName", -1, 0, 5, "CD"},
};

// The folder's files but the screen's working tables ("Temp/").
std::map<std::string, std::string> Sums(const std::string& host) { return FolderSums_Read(host, "Temp/"); }

class KeepCutWriteTest : public KeepTest,
                         public ::testing::WithParamInterface<std::tuple<LibCut, KeepWriteAction>> {
protected:
    void Act(const KeepWriteAction& a) {
        if (a.button >= 0) {
            ASSERT_TRUE(gScreenPush[a.button].Enabled);
            PushClick(a.button);
        } else if (a.key != 0) {
            PlatHeadless_Key(VK_CONTROL, true);
            PlatHeadless_PressKey(a.key);
            PlatHeadless_Key(VK_CONTROL, false);
            PlatHeadless_Pump();
        } else {
            const InclusiveRect r = gScreenHitRect[a.edit];
            Click(r.left + 3, r.top + 4, true);
            PlatHeadless_TypeText(a.typed);
            PlatHeadless_Pump();
            Press(VK_RETURN);
        }
    }
};

TEST_P(KeepCutWriteTest, IsRefusedWithTheDamageBoxAndWritesNothing) {
    const LibCut& c = std::get<0>(GetParam());
    const KeepWriteAction& a = std::get<1>(GetParam());
    const std::string other = TestProgram_Path("Sentence", KEEP_OTHER_LIBRARY);
    LibCutBlocks blocks = {};
    const std::string whole = KeepCutClips_Make(other, &blocks);
    ASSERT_EQ((size_t)blocks.word.second, whole.size() - 2) << "the word's clip ends before the end mark";
    const std::string cut = whole.substr(0, c.size(blocks, whole.size()));
    ASSERT_GT(cut.size(), (size_t)GNAW_FILE_SIZE);
    ASSERT_TRUE(TestHostFile_Write(other, cut));
    ASSERT_EQ(GnawWhole_Test(other.c_str()), 0);
    ASSERT_TRUE(Open());
    if (a.button == KEEP_PUSH_FIXED) {
        ASSERT_NO_FATAL_FAILURE(ClipSpan_Ready());
    }
    ASSERT_NO_FATAL_FAILURE(Other_Pick());
    if (a.button == KEEP_PUSH_FIXED) {
        ASSERT_GT(gScreenPushCount, (int)KEEP_PUSH_FIXED) << "the page's wave buttons";
    }
    const std::map<std::string, std::string> files = Sums(dir_.host);
    const size_t from = PlatBoxRecords_Get().size();
    for (int i = 0; i < 3; i++) Answer(IDOK);
    Act(a);
    EXPECT_EQ(gHostCurrScreen, 5);
    std::vector<std::string> boxes;
    for (size_t i = from; i < PlatBoxRecords_Get().size(); i++)
        boxes.push_back(PlatBoxRecords_Get()[i].title + "|" + PlatBoxRecords_Get()[i].text);
    EXPECT_EQ(boxes, (std::vector<std::string>{"[提示]文件已损坏|文件 \\Sentence\\" KEEP_OTHER_LIBRARY
                                                " 已损坏（文件头、大小或记录数不对），查不到其中的内容。"
                                                "请删除这个句库文件，或换上它完好的一份。",
                                                "[Lexamo]提示信息|请先“选定课程”。"}));
    EXPECT_EQ(gDupeOpen, 0) << "no editor opened";
    EXPECT_EQ(Sums(dir_.host), files) << "nothing written";
    EXPECT_EQ(TestHostFile_Read(other), cut);
}

INSTANTIATE_TEST_SUITE_P(CutsAndWrites, KeepCutWriteTest,
                         ::testing::Combine(::testing::ValuesIn(kLibCuts), ::testing::ValuesIn(kKeepWriteActions)),
                         [](const ::testing::TestParamInfo<std::tuple<LibCut, KeepWriteAction>>& info) {
                             return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
