// Titles, file name and totals line of the maintenance screen: the
// file-name check, renaming, the in-place edits and the audio length.
#include <gtest/gtest.h>

#include <string>

#include "frame/body_jkname.h"
#include "frame/body_look.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "core/ui/drum_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "records/loon_config.h"
#include "screens/maintenance/keep_para.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

using KeepParaTest = KeepTest;

TEST_F(KeepParaTest, FileNameCheck) {
    struct Case {
        const char* name;
        int valid, code;
    };
    const Case cases[] = {
        {"ABCDEFGHI.vub", 0, KEEP_NAME_LENGTH},  // 13 characters
        {"a.v", 0, KEEP_NAME_LENGTH},
        {"abc.txt", 0, KEEP_NAME_INVALID},
        {"a.b.vub", 0, KEEP_NAME_INVALID},
        {"a b.vub", 0, KEEP_NAME_INVALID},
        {".vub", 0, KEEP_NAME_INVALID},
        {"-a.vub", 0, KEEP_NAME_INVALID},
        {"a+b.vub", 0, KEEP_NAME_INVALID},
        {"lesson01.VUB", 0, KEEP_NAME_TAKEN},  // names are compared without case
        {"NEW.VUB", 1, 0},
        {"my_lib-2.vub", 1, 0},
    };
    for (const Case& c : cases) {
        int code = -1;
        EXPECT_EQ(KeepFileName_Check(c.name, &code), c.valid) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }
}

TEST_F(KeepParaTest, AudioLengthOfTheTotalsLine) {
    char text[32];
    EXPECT_STREQ(KeepAudioLong_Text(65000, text), "1'05\"");
    EXPECT_STREQ(KeepAudioLong_Text(59999, text), "59\"");
    EXPECT_STREQ(KeepAudioLong_Text(0, text), "--");
    EXPECT_STREQ(KeepAudioLong_Text(3600000, text), "60'00\"");
}

// Double-clicks a field's click area and types a new text over it.
class KeepEditTest : public KeepTest {
protected:
    void Edit(int entry, const char* text) {
        const InclusiveRect r = gScreenHitRect[entry];
        Click(r.left + 3, r.top + 4, true);
        ASSERT_EQ(gDrumEditSlot[0].active, 1) << entry;
        PlatHeadless_TypeText(text);
        PlatHeadless_Pump();
    }
};

TEST_F(KeepEditTest, RenamingTheChosenLibraryKeepsItChosen) {
    ASSERT_TRUE(Open());
    Edit(3, "NEW.VUB");
    EXPECT_STREQ(gDrumEditSlot[0].text, "NEW.VUB");
    Press(VK_RETURN);
    EXPECT_EQ(gDrumEditSlot[0].active, 0);
    EXPECT_STREQ(gScreenGnawFile, "NEW.VUB");
    EXPECT_STREQ(gBodyJKname, "NEW.VUB");
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("Sentence", "NEW.VUB")));
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Sentence", APP_LIBRARY)));
    char value[32] = "";
    LoonConfig_Read("[当前选中句库]", value);
    EXPECT_STREQ(value, "NEW.VUB");
    // The screen ends on it without a switch.
    Press(VK_ESCAPE);
    EXPECT_EQ(gHostCurrScreen, -1);
}

TEST_F(KeepEditTest, AChosenLibraryThatCanNoLongerBeChosenLeavesNoneChosen) {
    ASSERT_TRUE(Open());
    // Three sentences are too few to be chosen under the new name.
    ASSERT_TRUE(GnawFillRec_Num(Library().c_str(), "Sent", 3));
    BodyLook_Move();  // the test's own change: the screen's look takes it
    Edit(3, "Few.vub");
    Press(VK_RETURN);
    EXPECT_STREQ(gScreenGnawFile, "Few.vub");
    EXPECT_STREQ(gBodyJKname, "");
    // The screen still ends: nothing names the old file.
    Press(VK_ESCAPE);
    EXPECT_EQ(gHostCurrScreen, -1);
}

TEST_F(KeepEditTest, ABadOrTakenNameIsRefusedWithItsMessage) {
    ASSERT_TRUE(Open());
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"ABCDEFGHI.vub", "文件名\"ABCDEFGHI.vub\"长度超限。"},
        {"abc.txt", "\"abc.txt\"文件名无效。"},
        {"Lesson02.vub", "\"Lesson02.vub\"与现有文件重名。"},
    };
    for (const Case& c : cases) {
        Edit(3, c.typed);
        Answer(IDOK);
        Press(VK_RETURN);
        EXPECT_EQ(BoxTitle(), "[Lexamo]错误信息");
        EXPECT_EQ(BoxText(), c.message);
        EXPECT_STREQ(gScreenGnawFile, APP_LIBRARY);
    }
    EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("Sentence", APP_LIBRARY)));
}

TEST_F(KeepEditTest, ACancelledEditShowsTheStoredValue) {
    ASSERT_TRUE(Open());
    Edit(0, "Another Title");
    Press(VK_ESCAPE);
    EXPECT_EQ(gDrumEditSlot[0].active, 0);
    EXPECT_EQ(gHostCurrScreen, 5);  // Esc went to the field, not the screen
    char title[128];
    GnawGwjmBasePara_Read(Library().c_str(), "英文标题", title);
    EXPECT_STREQ(title, "Everyday English 1");
    // A right click cancels too; Enter stores.
    Edit(1, "新标题");
    RightClick(400, 300);
    EXPECT_EQ(gDrumEditSlot[0].active, 0);
    GnawGwjmBasePara_Read(Library().c_str(), "中文标题", title);
    EXPECT_STREQ(title, "日常英语第一课");
    Edit(0, "Another Title");
    Press(VK_RETURN);
    GnawGwjmBasePara_Read(Library().c_str(), "英文标题", title);
    EXPECT_STREQ(title, "Another Title");
}

TEST_F(KeepEditTest, AHundredCharacterTitleOpensAsItsFirst99BytesWhole) {
    // 49 Chinese characters and two letters: byte 99 is the first half of
    // the 50th character.
    std::string title = "ab";
    for (int i = 0; i < 49; i++) title += "字";
    ASSERT_TRUE(GnawGwjmBasePara_Save(TestProgram_Path("Sentence", APP_LIBRARY).c_str(), "中文标题", title.c_str()));
    ASSERT_TRUE(Open());
    const InclusiveRect r = gScreenHitRect[1];
    Click(r.left + 3, r.top + 4, true);
    ASSERT_EQ(gDrumEditSlot[0].active, 1);
    EXPECT_EQ(std::string(gDrumEditSlot[0].text), title.substr(0, 98));
}

}  // namespace
