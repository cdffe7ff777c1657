// The sentence editor and its saves: the save button's rule, the two
// languages, an edited English whose word records follow their words, an
// inserted sentence, the refusals, and a failed write at every step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/body_look.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/list_scroll.h"
#include "frame/win_push.h"
#include "core/file/base_file_test.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_word.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "records/loon_rope.h"
#include "records/loon_rush.h"
#include "screens/maintenance/dupe_oppo.h"
#include "screens/maintenance/dupe_save.h"
#include "screens/maintenance/dupe_window.h"
#include "screens/maintenance/keep_shell.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

TEST(DupeOppoTest, WordSimilarity) {
    struct Case {
        const char *a, *b;
        int like;
    };
    const Case cases[] = {
        {"walk", "walked", 66}, {"walked", "walk", 66}, {"walk", "talk", 75}, {"The", "the", 100},
        {"abc", "acb", 100},    {"", "", 100},          {"", "go", 0},        {" go ", "go", 100},
        {"going", "go", 40},    {"cat", "dog", 0},
    };
    for (const Case& c : cases) {
        int like = -1;
        EXPECT_EQ(DupeOppoWord_Like(c.a, c.b, &like), 1);
        EXPECT_EQ(like, c.like) << c.a << " / " << c.b;
    }
}

class DupeTest : public KeepTest {
protected:
    // Opens the editor on sentence s in mode 1.
    bool EditOpen(int s) {
        if (!Open()) return false;
        for (int i = 0; i < s; i++) Press(VK_DOWN);
        return gScreenSentCurr == s && Editor(KEEP_PUSH_MENU_EDIT);
    }
    int SaveEnabled() { return gWinPush[DUPE_PUSH_SAVE].Enabled; }
    // The library as the learner sees it: every sentence's texts and the
    // word records.
    std::string Picture() {
        DWORD count = 0;
        GnawReadRec_Num(Library().c_str(), "Sent", &count);
        std::string out = std::to_string(count) + "|";
        for (DWORD s = 0; s < count; s++) out += English((int)s) + "/" + Chinese((int)s) + "|";
        for (const std::string& w : Words()) out += w + "|";
        // The learner's records of the library.
        int current = -1;
        LoonRushVeerCurr_Read(&current);
        out += "current " + std::to_string(current) + "|";
        for (const std::string& r : Records("Rope", LOON_ROPE_RECORD_LEN, 10)) out += r + "|";
        return out;
    }
};

TEST_F(DupeTest, SaveIsEnabledByAChangeOfTheTextsTheModeCounts) {
    ASSERT_TRUE(EditOpen(1));
    EXPECT_EQ(std::string(EditorShown()), "Good morning.");
    EXPECT_EQ(SaveEnabled(), 0);
    EXPECT_EQ(gWinPush[DUPE_PUSH_BLANK].Enabled, 0);
    EXPECT_EQ(gWinPush[DUPE_PUSH_AFTER].Enabled, 0);  // both toggles off in mode 1 with the English
    // Only the translation changed: save; back to the text it had: no save.
    EditorClick(DUPE_PUSH_CHIN);
    EXPECT_EQ(std::string(EditorShown()), "早上好。");
    EXPECT_EQ(gWinPush[DUPE_PUSH_BLANK].Enabled, 1);
    EditorText("早安。");
    EXPECT_EQ(SaveEnabled(), 1);
    EditorText("早上好。");
    EXPECT_EQ(SaveEnabled(), 0);
    // Switching keeps what was typed in each language.
    EditorText("大家早。");
    EditorClick(DUPE_PUSH_ENGL);
    EditorText("Good evening.");
    EditorClick(DUPE_PUSH_CHIN);
    EXPECT_EQ(std::string(EditorShown()), "大家早。");
    EditorClick(DUPE_PUSH_ENGL);
    EXPECT_EQ(std::string(EditorShown()), "Good evening.");
    // The translation alone is written and no word record is touched.
    std::vector<std::string> words = Words();
    EditorText("Good morning.");
    ASSERT_EQ(SaveEnabled(), 1);
    int boxes = AppBox_Count();
    EditorClick(DUPE_PUSH_SAVE);
    EXPECT_EQ(gDupeOpen, 0);
    EXPECT_EQ(AppBox_Count(), boxes);
    EXPECT_EQ(Chinese(1), "大家早。");
    EXPECT_EQ(English(1), "Good morning.");
    EXPECT_EQ(Words(), words);
    EXPECT_EQ(gScreenPush[KEEP_PUSH_MENU_EDIT].Enabled, 1);  // the row is back
}

TEST_F(DupeTest, InsertModeNeedsANonBlankEnglish) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Editor(KEEP_PUSH_MENU_INSE));
    EXPECT_EQ(std::string(EditorShown()), "");
    EXPECT_EQ(gScreenPush[KEEP_PUSH_MENU_INSE].Enabled, 0);
    EditorText("   ");
    EXPECT_EQ(SaveEnabled(), 0);
    EditorClick(DUPE_PUSH_CHIN);
    EditorText("只有译文");
    EXPECT_EQ(SaveEnabled(), 0);
    EditorClick(DUPE_PUSH_ENGL);
    EditorText("Only now.");
    EXPECT_EQ(SaveEnabled(), 1);
    // The filter-spaces toggle takes every blank out of a translation.
    EditorClick(DUPE_PUSH_CHIN);
    ASSERT_EQ(gWinPush[DUPE_PUSH_BLANK].On, 1);
    EditorText("只 有 译文");
    char text[DUPE_TEXT_LEN + 1];
    DupeTempText_Take(2, 1, text);
    EXPECT_STREQ(text, "只有译文");
}

TEST_F(DupeTest, AChangedWordKeepsItsRecordUnderItsNewForm) {
    ASSERT_TRUE(EditOpen(0));
    int boxes = AppBox_Count();
    EditorText("I walked home.");
    EditorClick(DUPE_PUSH_SAVE);
    EXPECT_EQ(AppBox_Count(), boxes);  // nothing asked
    EXPECT_EQ(gDupeOpen, 0);
    EXPECT_EQ(English(0), "I walked home.");
    ASSERT_TRUE(GnawReadOne_Word(Library().c_str(), 1));
    EXPECT_EQ(gGnawWordSentNumber, 0);
    EXPECT_EQ(gGnawWordPlace, 1);
    EXPECT_STREQ(gGnawWordOrig, "walked");
    EXPECT_STREQ(gGnawWordText, "walk");
    EXPECT_STREQ(gGnawWordChin, "v. 走");
    EXPECT_STREQ(gGnawWordPhonetic, "[ph]");
    // The library's recount: "篇幅" follows the words.
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", DUPE_OPPO_NAME)));
}

TEST_F(DupeTest, AWordAddedAtTheFrontMovesTheRecordsOneUp) {
    ASSERT_TRUE(EditOpen(2));
    EditorText("Oh please look after the children.");
    EditorClick(DUPE_PUSH_SAVE);
    EXPECT_EQ(gDupeOpen, 0);
    std::vector<std::string> words = Words();
    EXPECT_EQ(words, (std::vector<std::string>{"0:1:walk:walk", "2:2:look:look after", "2:5:children:child",
                                               "4:3:going:go"}));
}

// A pair that only the shift of the other words made joins two different
// words: the learner is asked, and on yes the old word's record goes rather
// than teach its meaning and clip on the new word. A pure insertion keeps
// every record on its own word, without a question.
TEST_F(DupeTest, AWordPairedOnlyByTheShiftLosesItsRecord) {
    const struct {
        const char* english;
        bool asked;
        std::vector<std::string> words;
    } kCases[] = {
        {"How are you this evening?", true, {"0:1:walk:walk"}},
        {"How are you all today?", false, {"0:1:walk:walk", "1:4:today:today"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.english);
        TearDown();
        SetUp();
        // Six sentences: enough for the library to stay the chosen one.
        ASSERT_TRUE(Fill({{"I walk home.", "我走回家。", 0},
                          {"How are you today?", "你今天好吗？", 0},
                          {"One.", "一。", 0},
                          {"Two.", "二。", 0},
                          {"Three.", "三。", 0},
                          {"Four.", "四。", 0}},
                         {{0, 1, "walk", "walk", "v. 走"}, {1, 3, "today", "today", "n.今天"}}));
        ASSERT_TRUE(EditOpen(1));
        EditorText(c.english);
        size_t boxes = PlatBoxRecords_Get().size();
        if (c.asked) Answer(IDYES);
        EditorClick(DUPE_PUSH_SAVE);
        EXPECT_EQ(gDupeOpen, 0);
        ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + (c.asked ? 1 : 0));
        if (c.asked) {
            EXPECT_EQ(BoxTitle(), "[提示]部分单词的信息可能丢失");
        }
        EXPECT_EQ(English(1), c.english);
        EXPECT_EQ(Words(), c.words);
    }
}

// The totals line never shows a count the library no longer has: an edit
// and an insert recount the sentence's words and the library's length in
// their own save.
TEST_F(DupeTest, EditAndInsertRecountTheLibrarysLength) {
    ASSERT_TRUE(Open());
    int length = 0;
    ASSERT_TRUE(GnawCount_Look(Library().c_str()));
    ASSERT_TRUE(GnawGwjmBaseSize_Read(Library().c_str(), &length));
    Press(VK_DOWN);
    ASSERT_TRUE(Editor(KEEP_PUSH_MENU_EDIT));
    EditorText("Good morning to you all.");  // 2 words become 5
    EditorClick(DUPE_PUSH_SAVE);
    ASSERT_EQ(gDupeOpen, 0);
    int now = 0;
    ASSERT_TRUE(GnawGwjmBaseSize_Read(Library().c_str(), &now));
    EXPECT_EQ(now, length + 3);
    ASSERT_TRUE(Editor(KEEP_PUSH_MENU_INSE));
    EditorText("Four more words here.");
    EditorClick(DUPE_PUSH_SAVE);
    ASSERT_EQ(gDupeOpen, 0);
    ASSERT_TRUE(GnawGwjmBaseSize_Read(Library().c_str(), &now));
    EXPECT_EQ(now, length + 7);
}

// A save that a full disk refuses says why, naming the library, and keeps
// the editor open with its text; closing it then asks first.
TEST_F(DupeTest, AFailedSaveKeepsTheTextAndTheCloseAsksFirst) {
    ASSERT_TRUE(EditOpen(1));
    EditorClick(DUPE_PUSH_CHIN);
    EditorText("晚上好。");
    std::string before = Picture();
    Answer(IDOK);
    BaseFileFault_TestSet(BASE_FAULT_FULL, 1);
    EditorClick(DUPE_PUSH_SAVE);
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(BoxTitle(), "[Lexamo]错误信息");
    EXPECT_NE(BoxText().find("\\Sentence\\" APP_LIBRARY), std::string::npos) << BoxText();
    ASSERT_EQ(gDupeOpen, 1);
    EXPECT_EQ(std::string(EditorShown()), "晚上好。");
    Answer(IDNO);
    EditorClick(DUPE_PUSH_EXIT);
    EXPECT_EQ(BoxTitle(), "[提示]内容没有保存");
    EXPECT_EQ(BoxText(), "刚才的修改没能保存，仍要关闭吗？");
    EXPECT_EQ(gDupeOpen, 1);
    Answer(IDYES);
    EditorClick(DUPE_PUSH_EXIT);
    EXPECT_EQ(gDupeOpen, 0);
}

// Closed by the screen (another menu action, the screen's end) the editor
// does not ask; after a failed save only, one box then says the change is
// dropped. The box is a real one: the half-ended screen's timer and
// painting run while it stands.
namespace {
int gDupeCloseBoxes = 0;
void DupeCloseBox_Read(HWND) {
    gDupeCloseBoxes++;
    PlatHeadless_Run(200);
    PlatHeadless_PressKey(VK_RETURN);
}
}  // namespace

TEST_F(DupeTest, ClosedByTheScreenAfterAFailedSaveItSaysTheChangeIsDropped) {
    const struct {
        const char* what;
        bool failed;
        bool menu;   // closed by the insert row of the menu, else by the left menu's "选定课程"
        int screen;  // the screen after the close
        int insert;  // the menu action's own editor (insert) stands open then
    } rows[] = {
        {"a menu action after a failed save", true, true, 5, 1},
        {"the screen's end after a failed save", true, false, 1, 0},
        {"the screen's end after no save", false, false, 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        ASSERT_TRUE(EditOpen(1));
        EditorClick(DUPE_PUSH_CHIN);
        EditorText("晚上好。");
        if (row.failed) {
            Answer(IDOK);
            BaseFileFault_TestSet(BASE_FAULT_FULL, 1);
            EditorClick(DUPE_PUSH_SAVE);
            BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
            ASSERT_EQ(gDupeOpen, 1);
        }
        const size_t boxes = PlatBoxRecords_Get().size();
        gDupeCloseBoxes = 0;
        PlatModalHook_Set(DupeCloseBox_Read);
        if (row.menu) {
            PushClick(KEEP_PUSH_MENU_INSE);
        } else {
            Click(50, 220);
        }
        PlatHeadless_Pump();
        PlatModalHook_Set(nullptr);
        EXPECT_EQ(gDupeCloseBoxes, row.failed ? 1 : 0);
        ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + (row.failed ? 1 : 0));
        if (row.failed) {
            EXPECT_EQ(BoxTitle(), "[提示]内容没有保存");
            EXPECT_EQ(BoxText(), "句子编辑窗口已关闭，刚才没能保存的修改已丢弃。");
        }
        EXPECT_EQ(Chinese(1), "早上好。");
        // The close was not held up: the action or the screen's end went on.
        EXPECT_EQ(gHostCurrScreen, row.screen);
        EXPECT_EQ(gDupeOpen, row.insert);
        if (row.insert) {
            EXPECT_EQ(gDupeInsert, 1);
        }
    }
}

TEST_F(DupeTest, WordsSwappedStayInPositionOrder) {
    ASSERT_TRUE(EditOpen(2));
    // "children" and "look" trade places: the records go with their words
    // and the table stays sorted.
    EditorText("Please children after the look.");
    EditorClick(DUPE_PUSH_SAVE);
    EXPECT_EQ(gDupeOpen, 0);
    EXPECT_EQ(Words(), (std::vector<std::string>{"0:1:walk:walk", "2:1:children:child", "2:4:look:look after",
                                                 "4:3:going:go"}));
}

TEST_F(DupeTest, DeletingAWordWithDataAsksAndNoKeepsTheEditor) {
    ASSERT_TRUE(EditOpen(2));
    std::vector<std::string> words = Words();
    EditorText("Please look after the.");
    Answer(IDNO);
    EditorClick(DUPE_PUSH_SAVE);
    EXPECT_EQ(BoxTitle(), "[提示]部分单词的信息可能丢失");
    EXPECT_EQ(BoxText(), "真的要这样修改这条句子？");
    EXPECT_EQ(gDupeOpen, 1);
    EXPECT_EQ(std::string(EditorShown()), "Please look after the.");
    EXPECT_EQ(English(2), "Please look after the children.");
    EXPECT_EQ(Words(), words);
}

TEST_F(DupeTest, ClearingTheEnglishAsksAndYesDeletesTheSentencesRecords) {
    ASSERT_TRUE(EditOpen(4));
    EditorText("");
    ASSERT_EQ(SaveEnabled(), 1);
    Answer(IDYES);
    EditorClick(DUPE_PUSH_SAVE);
    EXPECT_EQ(BoxTitle(), "[提示]部分单词的信息可能丢失");
    EXPECT_EQ(gDupeOpen, 0);
    EXPECT_EQ(English(4), "");
    EXPECT_EQ(Words(), (std::vector<std::string>{"0:1:walk:walk", "2:1:look:look after", "2:4:children:child"}));
}

TEST_F(DupeTest, InsertBeforeTheCurrentSentenceRaisesTheLaterWords) {
    ASSERT_TRUE(Open());
    Press(VK_DOWN);
    Press(VK_DOWN);
    ASSERT_TRUE(Editor(KEEP_PUSH_MENU_INSE));
    EditorClick(DUPE_PUSH_AFTER);  // insert after: off
    ASSERT_EQ(gWinPush[DUPE_PUSH_AFTER].On, 0);
    EditorText("A new sentence.");
    EditorClick(DUPE_PUSH_SAVE);
    EXPECT_EQ(gDupeOpen, 0);
    EXPECT_EQ(gListOneCount, 7);
    EXPECT_EQ(gScreenSentCurr, 2);
    EXPECT_EQ(English(2), "A new sentence.");
    EXPECT_EQ(Chinese(2), "(译文暂无)");
    EXPECT_EQ(English(3), "Please look after the children.");
    EXPECT_EQ(Words(), (std::vector<std::string>{"0:1:walk:walk", "3:1:look:look after", "3:4:children:child",
                                                 "5:3:going:go"}));
    EXPECT_EQ(std::string(Line(4).text), "A new sentence.");  // the page shows it
}

TEST_F(DupeTest, InsertRefusalsTellTheLearner) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Editor(KEEP_PUSH_MENU_INSE));
    struct Case {
        const char* english;
        const char* title;
        const char* text;
    };
    std::string many;
    for (int i = 0; i < 101; i++) many += "a ";
    const Case cases[] = {
        {"", "[Lexamo]错误信息", "英文必须要有。"},
        {many.c_str(), "[Lexamo]错误信息", "词数太多(≤100)！"},
    };
    for (const Case& c : cases) {
        EditorText(c.english);
        Answer(IDOK);
        EXPECT_EQ(DupeSentInseSave_Echo(gScreenGnawFile, gScreenSentCurr), 0);
        EXPECT_EQ(BoxTitle(), c.title);
        EXPECT_EQ(BoxText(), c.text);
        EXPECT_EQ(gDupeOpen, 1);
    }
    // A full library takes no more.
    ASSERT_TRUE(GnawFillRec_Num(Library().c_str(), "Sent", 1000));
    BodyLook_Move();  // the test's own change: the screen's look takes it
    EditorText("One more.");
    Answer(IDOK);
    EditorClick(DUPE_PUSH_SAVE);
    EXPECT_EQ(BoxTitle(), "[提示]插入句子失败");
    EXPECT_EQ(BoxText(), "本句库已满了(句数≤1000)。");
    EXPECT_EQ(gDupeOpen, 1);
    DWORD count = 0;
    GnawReadRec_Num(Library().c_str(), "Sent", &count);
    EXPECT_EQ(count, 1000u);
}

TEST_F(DupeTest, AnEditOfMoreThan100WordsIsRefused) {
    ASSERT_TRUE(EditOpen(0));
    std::string many;
    for (int i = 0; i < 101; i++) many += "a ";
    EditorText(many.c_str());
    Answer(IDOK);
    EditorClick(DUPE_PUSH_SAVE);
    EXPECT_EQ(BoxText(), "词数太多(≤100)！");
    EXPECT_EQ(gDupeOpen, 1);
    EXPECT_EQ(English(0), "I walk home.");
}

TEST_F(DupeTest, AFailedWriteAtAnyStepLeavesTheLibraryWhole) {
    struct Case {
        int mode;  // 0 insert, 1 edit
        const char* english;
    };
    const Case cases[] = {{1, "Oh please look after the children."}, {0, "A new sentence."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TearDown();
        SetUp();
        ASSERT_TRUE(Open());
        Press(VK_DOWN);
        Press(VK_DOWN);
        int isNew = 0;
        ASSERT_TRUE(LoonRushVeerCurr_Save(3));
        ASSERT_TRUE(LoonRopeSent_Rank(APP_LIBRARY, 4, &isNew));
        std::string before = Picture();
        ASSERT_TRUE(Editor(c.mode == 0 ? KEEP_PUSH_MENU_INSE : KEEP_PUSH_MENU_EDIT));
        EditorText(c.english);
        int saved = 0;
        for (int n = 1; n < 400 && !saved; n++) {
            BaseFileFault_TestSet(BASE_FAULT_FAIL, n);
            Answer(IDOK);
            EditorClick(DUPE_PUSH_SAVE);
            BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
            saved = gDupeOpen == 0;
            if (!saved) {
                ASSERT_EQ(Picture(), before) << n;
                // A failed store names its file and why; any other failure
                // says only that the sentence was not saved.
                EXPECT_TRUE(BoxText() == "句子未能保存。" || BoxText().find("没能保存到文件") != std::string::npos)
                    << n;
                EditorText(c.english);  // the table of the editor may have lost its text
            }
        }
        ASSERT_EQ(saved, 1);
        EXPECT_NE(Picture(), before);
    }
}

}  // namespace
