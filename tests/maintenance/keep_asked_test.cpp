// The library under maintenance changed by another program while an
// action's question or window stands (cut as the shared table of cuts cuts
// it, or another lesson renamed over it): the answer stores nothing, the
// run ends with the look's one box, and the home page is back.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/file/base_file.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "frame/win_push.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "records/loon_config.h"
#include "screens/maintenance/dupe_window.h"
#include "screens/maintenance/keep_shell.h"
#include "tests/core/small_disk.h"
#include "tests/library/lib_fixture.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

class KeepAskedTest;

// An action that writes the library after questions or windows of its
// own: what it needs opened first, the act, and the window (from 1) open
// while the library changes, 0 for a change made before the act (the
// sentence editor, a window of the screen's, open).
struct KeepAskedAction {
    const char* name;
    void (*ready)(KeepAskedTest* t);
    void (*act)(KeepAskedTest* t);
    int at;
    bool box;           // the window at is a message box (one more box recorded)
    const char* typed;  // typed into the window at before Enter, over the name
                        // it proposes (erased); nullptr: none
    int erase;          // the characters of that name
};

// The run of the modal hook: every window answered with Enter, the change
// made in the one numbered at.
struct KeepAskedRun {
    int at = 0, seen = 0, erase = 0;
    std::string typed;
    std::function<void()> change;
    size_t from = 0;  // the first box recorded after the change
};
KeepAskedRun gAsked;

void Asked_Answer(HWND) {
    gAsked.seen++;
    PlatHeadless_Pump();  // an entry dialog's posted start of its edit
    if (gAsked.seen == gAsked.at) {
        gAsked.change();
        for (int i = 0; i < gAsked.erase; i++) PlatHeadless_PressKey(VK_BACK);
        if (!gAsked.typed.empty()) PlatHeadless_TypeText(gAsked.typed.c_str());
    } else if (gAsked.seen > gAsked.at) {
        PlatHeadless_Run(1000);  // a box the program opens by itself takes no key at once
    }
    PlatHeadless_PressKey(VK_RETURN);
}

// The folder's files but the screen's working tables ("Temp/"); without
// the personal file too (kept: false) for another lesson renamed in, whose
// records the home page makes as choosing it makes them (frame/body_look.h).
std::map<std::string, std::string> Sums(const std::string& host, bool kept) {
    std::map<std::string, std::string> sums = FolderSums_Read(host, "Temp/");
    for (auto i = sums.begin(); i != sums.end();) i = !kept && i->first.rfind("User/", 0) == 0 ? sums.erase(i) : ++i;
    return sums;
}

void Dele_Act(KeepAskedTest* t);
void Pour_Ready(KeepAskedTest* t);
void Pour_Act(KeepAskedTest* t);
void Tidy_Act(KeepAskedTest* t);
void Tone_Ready(KeepAskedTest* t);
void Tone_Act(KeepAskedTest* t);
void Clip_Ready(KeepAskedTest* t);
void Clip_Act(KeepAskedTest* t);
void Edit_Ready(KeepAskedTest* t);
void EditLosing_Ready(KeepAskedTest* t);
void Inse_Ready(KeepAskedTest* t);
void Save_Act(KeepAskedTest* t);
void Kill_Act(KeepAskedTest* t);
void None_Ready(KeepAskedTest*) {}

const char* const kPourText = "Pour.txt";

const KeepAskedAction kKeepAskedActions[] = {
    // 删除句子 of a sentence with a clip and a word: its count read after the
    // first question, the delete after the second.
    {"SentenceDeleteFirstQuestion", None_Ready, Dele_Act, 1, true, nullptr, 0},
    {"SentenceDeleteSecondQuestion", None_Ready, Dele_Act, 2, true, nullptr, 0},
    // 置入文本: whether to append, then the file window.
    {"TextPourFileWindow", Pour_Ready, Pour_Act, 2, false, kPourText, 5},  // "*.TXT"
    {"AudioTidyQuestion", None_Ready, Tidy_Act, 1, true, nullptr, 0},
    // 单词语音: the entry dialog of the set's folder.
    {"WordVoicesFolderDialog", Tone_Ready, Tone_Act, 1, false, nullptr, 0},
    // 剪辑语音 over the sentence's clip: whether to replace it.
    {"ClipStoreReplaceQuestion", Clip_Ready, Clip_Act, 1, true, nullptr, 0},
    // The sentence editor open, its save asking whether words' data go.
    {"SentenceEditQuestion", EditLosing_Ready, Save_Act, 1, true, nullptr, 0},
    {"SentenceEditSave", Edit_Ready, Save_Act, 0, false, nullptr, 0},
    {"SentenceInsertSave", Inse_Ready, Save_Act, 0, false, nullptr, 0},
    // 删除句库: the file deleted is the run's or none.
    {"LibraryDeleteQuestion", None_Ready, Kill_Act, 1, true, nullptr, 0},
};

// A change of the library by another program: a cut of the shared table,
// or (cut null) another lesson renamed over it.
struct KeepAskedChange {
    const LibCut* cut;
};
const KeepAskedChange kKeepAskedChanges[] = {{&kLibCuts[0]}, {&kLibCuts[1]}, {&kLibCuts[2]}, {nullptr}};

void PrintTo(const KeepAskedAction& a, std::ostream* out) { *out << a.name; }
void PrintTo(const KeepAskedChange& c, std::ostream* out) { *out << (c.cut != nullptr ? c.cut->what : "renamed"); }

class KeepAskedTest : public KeepTest,
                      public ::testing::WithParamInterface<std::tuple<KeepAskedChange, KeepAskedAction>> {
protected:
    void TearDown() override {
        PlatModalHook_Set(nullptr);
        KeepTest::TearDown();
    }

public:
    std::map<std::string, std::string> audio_;
    using KeepTest::Answer;
    using KeepTest::ClipSpan_Ready;
    using KeepTest::Editor;
    using KeepTest::EditorClick;
    using KeepTest::EditorText;
    using KeepTest::PushClick;
};

void Dele_Act(KeepAskedTest* t) { t->PushClick(KEEP_PUSH_MENU_DELE); }

void Pour_Ready(KeepAskedTest*) {
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Temp", kPourText), "A new sentence.\r\n"));
}
void Pour_Act(KeepAskedTest* t) { t->PushClick(KEEP_PUSH_MENU_POUR); }

void Tidy_Act(KeepAskedTest* t) { t->PushClick(KEEP_PUSH_MENU_TIDY); }

// A set holding the voice of "walk", whose record has no clip.
void Tone_Ready(KeepAskedTest* t) {
    const std::string folder = TestProgram_Path("Temp", "Tone");
    BaseCreate_Dir(folder.c_str());
    ASSERT_TRUE(KeepToneBass_Make(folder, {"walk"}, &t->audio_));
    ASSERT_EQ(LoonConfig_Save("[词音路径]", folder.c_str()), 1);
}
void Tone_Act(KeepAskedTest* t) { t->PushClick(KEEP_PUSH_MENU_TONE); }

void Clip_Ready(KeepAskedTest* t) { t->ClipSpan_Ready(); }
void Clip_Act(KeepAskedTest* t) {
    ASSERT_GT(gScreenPushCount, (int)KEEP_PUSH_FIXED) << "the page's wave buttons";
    t->PushClick(KEEP_PUSH_FIXED);
}

// Sentence 0's English without its words "I" and "walk", which hold data.
void EditLosing_Ready(KeepAskedTest* t) {
    ASSERT_TRUE(t->Editor(KEEP_PUSH_MENU_EDIT));
    t->EditorText("Five.");
}
// The same words: no question.
void Edit_Ready(KeepAskedTest* t) {
    ASSERT_TRUE(t->Editor(KEEP_PUSH_MENU_EDIT));
    t->EditorText("I walk home!");
}
void Inse_Ready(KeepAskedTest* t) {
    ASSERT_TRUE(t->Editor(KEEP_PUSH_MENU_INSE));
    t->EditorText("An inserted sentence.");
}
void Save_Act(KeepAskedTest* t) { t->EditorClick(DUPE_PUSH_SAVE); }
void Kill_Act(KeepAskedTest* t) { t->PushClick(KEEP_PUSH_MENU_KILL); }

TEST_P(KeepAskedTest, StoresNothingAndSaysTheLooksOneBox) {
    const KeepAskedChange& c = std::get<0>(GetParam());
    const KeepAskedAction& a = std::get<1>(GetParam());
    const std::string library = TestProgram_Path("Sentence", APP_LIBRARY);
    LibCutBlocks blocks = {};
    const std::string whole = KeepCutClips_Make(library, &blocks);
    // Dust enough for 清理语音 to ask.
    ASSERT_EQ(GnawDustSize_Save(library.c_str(), 200000), 1);
    ASSERT_TRUE(Open());
    ASSERT_NO_FATAL_FAILURE(a.ready(this));
    const std::string other = TestProgram_Path("Sentence", KEEP_OTHER_LIBRARY);
    std::map<std::string, std::string> changed;
    gAsked = KeepAskedRun{};
    gAsked.at = a.at;
    gAsked.erase = a.erase;
    if (a.typed != nullptr) gAsked.typed = TestProgram_Path("Temp", a.typed);
    gAsked.change = [&]() {
        if (c.cut != nullptr) {
            const std::string bytes = TestHostFile_Read(library);
            EXPECT_TRUE(TestHostFile_Write(library, bytes.substr(0, c.cut->size(blocks, bytes.size()))));
        } else {
            EXPECT_EQ(rename(TestHost_Path(other).c_str(), TestHost_Path(library).c_str()), 0);
        }
        changed = Sums(dir_.host, c.cut != nullptr);
        gAsked.from = PlatBoxRecords_Get().size() + (a.box ? 1 : 0);
    };
    PlatModalHook_Set(Asked_Answer);
    if (a.at == 0) gAsked.change();
    a.act(this);
    PlatHeadless_Pump();
    PlatModalHook_Set(nullptr);
    ASSERT_GE(gAsked.seen, a.at) << "the action's windows";
    ASSERT_FALSE(changed.empty()) << "the library changed";
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    std::vector<std::string> boxes;
    for (size_t i = gAsked.from; i < PlatBoxRecords_Get().size(); i++)
        boxes.push_back(PlatBoxRecords_Get()[i].title + "|" + PlatBoxRecords_Get()[i].text);
    const std::string said = c.cut != nullptr ? "[提示]句库已损坏|句库 \\Sentence\\" APP_LIBRARY " 已被截短或损坏。"
                                              : "[提示]句库已被替换|句库 \\Sentence\\" APP_LIBRARY " 已被换成另一个句库。";
    EXPECT_EQ(boxes, std::vector<std::string>{said + "本次“句库制作”在这之后的结果都没有记录。"});
    EXPECT_EQ(gDupeOpen, 0) << "the editor closed with the run";
    EXPECT_EQ(Sums(dir_.host, c.cut != nullptr), changed) << "nothing written: the library, the personal file";
}

INSTANTIATE_TEST_SUITE_P(ChangesAndActions, KeepAskedTest,
                         ::testing::Combine(::testing::ValuesIn(kKeepAskedChanges),
                                            ::testing::ValuesIn(kKeepAskedActions)),
                         [](const ::testing::TestParamInfo<std::tuple<KeepAskedChange, KeepAskedAction>>& info) {
                             const LibCut* cut = std::get<0>(info.param).cut;
                             return std::string(cut != nullptr ? cut->what : "AnotherLessonRenamedOver") + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
