// The note editor: its display lines, writing, deleting and saving notes
// and explanations of the current sentence, the limits, the close, and the
// page's icons that follow a save.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "frame/body_look.h"
#include "frame/qiv_frame.h"
#include "frame/win_push.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "screens/reading/dais_window.h"
#include "screens/reading/feel_page.h"
#include "screens/reading/note_window.h"
#include "frame/screen_slots.h"
#include "screens/dictation/veer_temp.h"
#include "platform/headless/script.h"
#include "tests/core/small_disk.h"
#include "tests/reading/feel_wins_fixture.h"

namespace {

// The display lines NoteTextLine_Break makes of a text.
std::vector<std::string> Broken(const std::string& text) {
    int lengths[NOTE_LINE_MOST];
    NoteTextLine_Break(text.c_str(), lengths);
    std::vector<std::string> lines;
    for (int i = 0; i < NOTE_LINE_MOST; i++) {
        char line[NOTE_LINE_LEN + 1];
        if (NoteTextLine_Take(text.c_str(), lengths, i, line)) lines.push_back(line);
    }
    return lines;
}

std::string Repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; i++) out += piece;
    return out;
}

const POINT kSave = {470, 34}, kDelete = {470, 69}, kClose = {470, 104};

class NoteWindowTest : public FeelWinsTest {
protected:
    // The editor of a kind on a sentence, opened by the screen's button
    // (the note button, or Ctrl and the explanation button).
    bool Edit(int sentence, int kind) {
        if (!OpenScreen()) return false;
        Current(sentence);
        if (kind == NOTE_KIND_EXPLAIN) PlatHeadless_Key(VK_CONTROL, true);
        if (kind == NOTE_KIND_EXPLAIN) {
            Click(736, 53);
        } else {
            Click(671, 53);
        }
        if (kind == NOTE_KIND_EXPLAIN) PlatHeadless_Key(VK_CONTROL, false);
        PlatHeadless_Pump();
        Notices();
        return gNoteOpen && gNoteWnd != nullptr;
    }
    std::string EditText() {
        char text[400] = "";
        GetWindowTextA(gNoteEditWnd, text, sizeof text);
        return text;
    }
    // The icons of the page as (sentence, kind, x).
    std::vector<std::vector<int>> Icons() {
        std::vector<std::vector<int>> icons;
        for (int i = 0; i < gDaisIconCount; i++) {
            int sentence = -1, kind = 0;
            if (DaisIconGet_Para(i, &sentence, &kind)) icons.push_back({sentence, kind, gScreenHitRect[i].left});
        }
        return icons;
    }
};

}  // namespace

TEST(NoteLineTest, BreaksAtLineEndsWidthsMarksQuotesAndWords) {
    std::string a58 = Repeat("a ", 29);  // 58 bytes, a blank every other
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"short", "abc", {"abc"}},
        {"line ends", "abc\r\ndef\r\n\r\nxyz", {"abc", "def", "", "xyz"}},
        // 59 ASCII bytes then a character: its lead byte would be the 60th.
        {"character at the edge", Repeat("b", 59) + "中文", {Repeat("b", 59), "中文"}},
        // A full-width comma at 60 takes the character before it along.
        {"comma takes its neighbour", Repeat("中", 29) + "文，好", {Repeat("中", 29), "文，好"}},
        {"opening quote moves down", Repeat("中", 29) + "“好”", {Repeat("中", 29), "“好”"}},
        {"word goes down whole", a58 + "word", {a58, "word"}},
        {"long word is cut", Repeat("w", 70), {Repeat("w", 60), Repeat("w", 10)}},
        {"six lines at most", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7", {"1", "2", "3", "4", "5", "6"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Broken(c.text), c.lines) << c.name;
}

TEST_F(NoteWindowTest, TypedNoteIsSavedPlainAndItsIconAppears) {
    ASSERT_TRUE(Edit(1, NOTE_KIND_NOTE));
    EXPECT_EQ(Title(gNoteWnd), "[Lexamo]写第2句的笔记");
    EXPECT_EQ(gWinPush[0].Enabled, 0);  // nothing typed yet
    Type("abc");
    EXPECT_EQ(gWinPush[0].Enabled, 1);
    EXPECT_EQ(gWinPush[1].Enabled, 1);
    PngOf(gNoteWnd, "note_editor.png");
    ClickIn(gNoteWnd, kSave.x, kSave.y);
    EXPECT_FALSE(gNoteOpen);
    EXPECT_EQ(Stored(1, NOTE_KIND_NOTE), "abc");
    EXPECT_EQ(Stored(1, NOTE_KIND_EXPLAIN), "");
    EXPECT_EQ(Notices(), (std::vector<std::pair<int, int>>{{NOTE_CLOSE_ID, 1}}));
    // The note icon after the sentence's last line, where an explanation's
    // would stand.
    std::vector<FeelRankLine> lines = Lines();
    int last = -1;
    for (size_t i = 0; i < lines.size(); i++)
        if (lines[i].sent == 1 && lines[i].edge == 'E') last = (int)i;
    ASSERT_GE(last, 0);
    EXPECT_EQ(lines[last].note, 1);
    EXPECT_EQ(Icons(), (std::vector<std::vector<int>>{{1, NOTE_KIND_NOTE, FEEL_PAGE_X + lines[last].width + 40}}));
}

TEST_F(NoteWindowTest, EmptyExplanationOpensWithSaveAndDeleteDisabled) {
    ASSERT_TRUE(Edit(0, NOTE_KIND_EXPLAIN));
    EXPECT_EQ(Title(gNoteWnd), "[Lexamo]编写第1句的讲解");
    EXPECT_EQ(gWinPush[0].Enabled, 0);
    EXPECT_EQ(gWinPush[1].Enabled, 0);
    EXPECT_EQ(gWinPush[2].Enabled, 1);
    // Presses on disabled buttons do nothing.
    ClickIn(gNoteWnd, kSave.x, kSave.y);
    ClickIn(gNoteWnd, kDelete.x, kDelete.y);
    EXPECT_TRUE(gNoteOpen);
}

TEST_F(NoteWindowTest, DeleteThenSaveStoresABlankFieldAndRemovesTheIcon) {
    ASSERT_TRUE(Texts(0, "讲解在此", "note kept"));
    ASSERT_TRUE(Edit(0, NOTE_KIND_EXPLAIN));
    EXPECT_EQ(EditText(), "讲解在此");
    ASSERT_EQ(Icons().size(), 2u);
    ClickIn(gNoteWnd, kDelete.x, kDelete.y);
    EXPECT_EQ(EditText(), "");
    EXPECT_EQ(gWinPush[1].Enabled, 0);
    EXPECT_EQ(Stored(0, NOTE_KIND_EXPLAIN), "讲解在此");  // nothing stored before the save
    ClickIn(gNoteWnd, kSave.x, kSave.y);
    EXPECT_EQ(Stored(0, NOTE_KIND_EXPLAIN), "");
    EXPECT_EQ(Stored(0, NOTE_KIND_NOTE), "note kept");
    std::vector<std::vector<int>> icons = Icons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0][1], NOTE_KIND_NOTE);
    EXPECT_EQ(DaisIconExplain_Find(0), 0);
}

TEST_F(NoteWindowTest, NoteOfTwoHundredBytesIsStoredWholeAndAnExplanationStopsAtThreeHundred) {
    ASSERT_TRUE(Edit(0, NOTE_KIND_NOTE));
    std::string note = Repeat("中", 90) + Repeat("n", 20);  // 200 bytes
    Type(note.c_str());
    Type("x");
    EXPECT_EQ(EditText(), note);
    std::vector<std::string> sounds = Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "VubDing.wav"), sounds.end());
    ClickIn(gNoteWnd, kSave.x, kSave.y);
    EXPECT_EQ(Stored(0, NOTE_KIND_NOTE), note);

    Current(0);
    PlatHeadless_Key(VK_CONTROL, true);
    Click(736, 53);
    PlatHeadless_Key(VK_CONTROL, false);
    ASSERT_TRUE(gNoteOpen);
    std::string explain = Repeat("e", 299);
    Type(explain.c_str());
    Sounds();
    Type("中");  // a character needs two bytes: refused whole
    EXPECT_EQ(EditText(), explain);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"VubDing.wav"});
}

TEST_F(NoteWindowTest, CloseBoxAfterChangesSavesNothingAndTellsNotSaved) {
    ASSERT_TRUE(Texts(0, "", "old"));
    ASSERT_TRUE(Edit(0, NOTE_KIND_NOTE));
    Type(" new");
    PlatHeadless_CloseWindow(gNoteWnd);
    PlatHeadless_Pump();
    EXPECT_FALSE(gNoteOpen);
    EXPECT_EQ(Stored(0, NOTE_KIND_NOTE), "old");
    EXPECT_EQ(Notices(), (std::vector<std::pair<int, int>>{{NOTE_CLOSE_ID, 0}}));
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", NOTE_TEMP_NAME)));
}

TEST_F(NoteWindowTest, PreviewShowsTheLinesAsTheViewerWill) {
    ASSERT_TRUE(Edit(0, NOTE_KIND_NOTE));
    Type("first\nsecond");
    VeerTable table;
    ASSERT_TRUE(VeerTemp_Open(NOTE_TEMP_NAME, 0, NOTE_TEMP_RECORD_LEN, &table));
    char record[NOTE_TEMP_RECORD_LEN + 1];
    ASSERT_TRUE(VeerTempRecord_Read(&table, 1, record));
    VeerTemp_Close(&table);
    char line[61];
    EXPECT_STREQ(VeerTempField_Take(record, NOTE_TEMP_H1, 60, line), "first");
    EXPECT_STREQ(VeerTempField_Take(record, NOTE_TEMP_H1 + 60, 60, line), "second");
    EXPECT_STREQ(VeerTempField_Take(record, NOTE_TEMP_H1 + 120, 60, line), "");
    // The preview row of the second line was drawn on its paper.
    EXPECT_EQ(PlatHeadless_Pixel(gNoteWnd, 430, 17 + 19 + 7), RGB(252, 254, 238));
}

// ---- a library folder or "\Temp\" that takes no write ----

namespace {

// The parameter: the disk full to its last block (true) or the folder
// read-only (false).
class NoteDiskTest : public NoteWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        SmallDisk_UnmountAll();
        NoteWindowTest::TearDown();
    }
    // False when mounting is refused. A tmpfs over the folder puts a copy of
    // each file in its place: the test's own change, which the running
    // screen's look takes as it is now.
    bool Spoil(const char* folder) {
        if (!SmallDisk_Spoil(dir_.host + "/" + folder, GetParam())) return false;
        BodyLook_Move();
        return true;
    }
    int Boxes() { return (int)PlatBoxRecords_Get().size(); }
    const PlatBoxRecord& LastBox() { return PlatBoxRecords_Get().back(); }
};

}  // namespace

TEST_P(NoteDiskTest, AFailedSaveIsSaidTheEditorKeepsTheTextAndItsCloseAsks) {
    ASSERT_TRUE(Texts(0, "", "old"));
    ASSERT_TRUE(Edit(0, NOTE_KIND_NOTE));
    Type(" new");
    std::string typed = EditText();
    if (!Spoil("Sentence")) GTEST_SKIP() << "mounting is not permitted here";
    std::map<std::string, std::string> before = FolderBytes_Read(dir_.host);
    int boxes = Boxes();
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    ClickIn(gNoteWnd, kSave.x, kSave.y);
    ASSERT_EQ(Boxes(), boxes + 1);
    EXPECT_EQ(LastBox().title, "[提示]笔记没有保存");
    EXPECT_NE(LastBox().text.find(std::string("\\Sentence\\") + APP_LIBRARY), std::string::npos) << LastBox().text;
    EXPECT_EQ(FolderBytes_Read(dir_.host), before);
    EXPECT_TRUE(gNoteOpen);
    EXPECT_EQ(EditText(), typed);
    EXPECT_TRUE(Notices().empty());

    // The close box asks; No keeps the editor and its text.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDNO);
    PlatHeadless_CloseWindow(gNoteWnd);
    PlatHeadless_Pump();
    ASSERT_EQ(Boxes(), boxes + 2);
    EXPECT_EQ(LastBox().title, "[提示]内容没有保存");
    EXPECT_EQ(LastBox().text, "刚才的修改没能保存，仍要关闭吗？");
    EXPECT_TRUE(gNoteOpen);
    EXPECT_EQ(EditText(), typed);
    // The close button asks too; Yes drops the text.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDYES);
    ClickIn(gNoteWnd, kClose.x, kClose.y);
    EXPECT_EQ(Boxes(), boxes + 3);
    EXPECT_FALSE(gNoteOpen);
    EXPECT_EQ(Notices(), (std::vector<std::pair<int, int>>{{NOTE_CLOSE_ID, 0}}));
    EXPECT_EQ(Stored(0, NOTE_KIND_NOTE), "old");
}

// The screen's end closes the editor without asking; after a failed save
// only, one box then says the change is dropped, and the end goes on. The
// box is a real one: the ending screen's timer and painting run meanwhile.
namespace {
int gNoteDropBoxes = 0;
void NoteDropBox_Read(HWND) {
    gNoteDropBoxes++;
    PlatHeadless_Run(200);
    PlatHeadless_PressKey(VK_RETURN);
}
}  // namespace

TEST_P(NoteDiskTest, TheScreensEndAfterAFailedSaveSaysTheChangeIsDropped) {
    const struct {
        int kind;
        bool failed;
        const char* said;
    } rows[] = {
        {NOTE_KIND_NOTE, true, "笔记编辑窗口已关闭，刚才没能保存的修改已丢弃。"},
        {NOTE_KIND_EXPLAIN, true, "讲解编辑窗口已关闭，刚才没能保存的修改已丢弃。"},
        {NOTE_KIND_NOTE, false, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.kind) + (row.failed ? " failed" : " not saved"));
        TearDown();
        SetUp();
        ASSERT_TRUE(Texts(0, "", "old"));
        ASSERT_TRUE(Edit(0, row.kind));
        Type(" new");
        if (row.failed) {
            if (!Spoil("Sentence")) GTEST_SKIP() << "mounting is not permitted here";
            PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
            ClickIn(gNoteWnd, kSave.x, kSave.y);
            ASSERT_TRUE(gNoteOpen);
        }
        int boxes = Boxes();
        gNoteDropBoxes = 0;
        PlatModalHook_Set(NoteDropBox_Read);
        Click(50, 220);  // "选定课程": screen 3 ends
        PlatHeadless_Pump();
        PlatModalHook_Set(nullptr);
        EXPECT_FALSE(gNoteOpen);
        EXPECT_EQ(gHostCurrScreen, 1);
        EXPECT_EQ(gNoteDropBoxes, row.failed ? 1 : 0);
        ASSERT_EQ(Boxes(), boxes + (row.failed ? 1 : 0));
        if (row.failed) {
            EXPECT_EQ(LastBox().title, "[提示]内容没有保存");
            EXPECT_EQ(LastBox().text, row.said);
        }
        SmallDisk_UnmountAll();
        EXPECT_EQ(Stored(0, NOTE_KIND_NOTE), "old");
    }
}

TEST_P(NoteDiskTest, AnEditorWithoutItsWorkingTableSaysWhyAndDoesNotOpen) {
    ASSERT_TRUE(OpenScreen());
    Current(0);
    if (!Spoil("Temp")) GTEST_SKIP() << "mounting is not permitted here";
    std::map<std::string, std::string> before = FolderBytes_Read(dir_.host);
    int boxes = Boxes();
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    Click(671, 53);  // the note button
    EXPECT_FALSE(gNoteOpen);
    ASSERT_EQ(Boxes(), boxes + 1);
    EXPECT_EQ(LastBox().title, "[提示]笔记编辑窗口打不开");
    EXPECT_NE(LastBox().text.find("\\Temp\\NoteEdit.tmp"), std::string::npos) << LastBox().text;
    EXPECT_EQ(FolderBytes_Read(dir_.host), before);
}

INSTANTIATE_TEST_SUITE_P(FullOrReadOnly, NoteDiskTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "FullDisk" : "ReadOnlyFolder");
                         });
