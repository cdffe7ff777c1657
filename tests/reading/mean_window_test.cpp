// The word-meaning window opened by a right click on a word: its
// candidates and their colours, the phonetic it starts from, the save
// button's rule, what a save writes (and leaves alone), editing keys, and
// the window following a right click on another word.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "frame/body_jkname.h"
#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/ui/drum_edit.h"
#include "core/text.h"
#include "library/gnaw_file.h"
#include "library/gnaw_word.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "records/loon_rare.h"
#include "records/loon_study.h"
#include "records/loon_yard.h"
#include "screens/dictation/veer_temp.h"
#include "screens/reading/feel_spot.h"
#include "screens/reading/mean_window.h"
#include "platform/headless/script.h"
#include "tests/core/small_disk.h"
#include "tests/reading/feel_wins_fixture.h"

namespace {

// Checks the word-meaning window against a small library and a dictionary table made for the test.
// SetUp stores the word records and calls Dict_Make; Mean opens the window by a right click on a
// word's spot, and clicks and keys then work on its fields. Results are read from the window's
// globals and the temporary candidate table and, after a save, from the library and the personal
// file. Points and rows are client coordinates of gMeanWnd, so they have to follow its layout.
struct DictRow {
    const char *word, *phonetic, *meaning;
};

// "\Module\VubCD.dat" with the rows given (in the table's order).
bool Dict_Make(const std::vector<DictRow>& rows) {
    std::string path = TestProgram_Path("Module", "VubCD.dat");
    HANDLE file = INVALID_HANDLE_VALUE;
    static const DataCharField kFields[] = {{"DC", 30}, {"YB", 30}, {"CY", 40}};
    if (!BaseFile_Create(path.c_str()) || !BaseFileOpen_READ_WRITE(path.c_str(), &file)) return false;
    DWORD count = 0, length = 0, start = 0;
    // The header is written first, since Data_Stru takes the record length and the start of the
    // rows from the file.
    bool ok = DataCharHead_Write(file, 0, 0, kFields, 3) && Data_Stru(file, 0, &count, &length, &start);
    for (size_t i = 0; ok && i < rows.size(); i++) {
        char record[128];
        // A record is one leading byte and three fields, 1 + 30 + 30 + 40 = 101 bytes, so the
        // third row lies 202 bytes after the start. The format pads but does not cut: a word over
        // 30 bytes would shift the fields behind it.
        snprintf(record, sizeof record, " %-30s%-30s%-40s", rows[i].word, rows[i].phonetic, rows[i].meaning);
        ok = BaseFileWrite_BYTE(file, start + (DWORD)i * length, record, length);
    }
    ok = ok && DataFillRec_Num(file, 0, (DWORD)rows.size()) && Data_End(file, (DWORD)rows.size(), length, start);
    BaseFile_Close(file);
    return ok;
}

// The save button, the close button, the core check box and the fields.
const POINT kSave = {235, 16}, kClose = {298, 16}, kCore = {10, 18};
const POINT kWordField = {150, 46}, kChinField = {150, 101};

class MeanWindowTest : public FeelWinsTest {
protected:
    void SetUp() override {
        FeelWinsTest::SetUp();
        // The library has no phonetic for "world", while its phonetic for "please" differs from
        // the dictionary's, so a test can tell which source was used. 世界 is stored twice to be
        // merged into one candidate.
        ASSERT_TRUE(Words({{0, 1, "world", "", "世界", 'N', 'N'},
                           {2, 0, "World", "", "世界", 'N', 'N'},
                           {3, 1, "world", "", "全世界", 'N', 'N'},
                           {1, 0, "please", "pli:z", "请", 'N', 'N'}}));
        ASSERT_TRUE(Dict_Make({{"please", "pli:s", "请"}, {"world", "w3:ld", "世界"}, {"world", "", "地球"}}));
    }
    void TearDown() override {
        SmallDisk_UnmountAll();
        FeelWinsTest::TearDown();
    }
    bool Mean(int sentence, int place) {
        POINT p = SpotAt(sentence, place);
        if (p.x < 0) return false;
        RightClick(p.x, p.y);
        PlatHeadless_Pump();
        // A window that was already open satisfies this too, so a test that calls Mean a second
        // time also has to check the window's content.
        return gMeanOpen && gMeanWnd != nullptr && IsWindowVisible(gMeanWnd);
    }
    std::vector<std::pair<std::string, char>> Candidates() {
        std::vector<std::pair<std::string, char>> out;
        VeerTable table;
        // The letter in a pair tells the source: 'Y' for a meaning from the library, 'N' for one
        // from the dictionary.
        if (!VeerTemp_Open(MEAN_CHIN_NAME, 0, MEAN_CHIN_RECORD_LEN, &table)) return out;
        for (DWORD i = 0; i < table.count; i++) {
            char record[MEAN_CHIN_RECORD_LEN + 1], text[41];
            VeerTempRecord_Read(&table, i, record);
            out.emplace_back(VeerTempField_Take(record, MEAN_CHIN_CY, 40, text), record[MEAN_CHIN_SW]);
        }
        VeerTemp_Close(&table);
        return out;
    }
    bool RowInk(int row, COLORREF ink) {
        // Rows are 17 pixels apart and 13 lines of each are searched: row 2 covers y from 158 to
        // 170. One pixel of exactly this colour is enough.
        for (int y = 124 + 17 * row; y < 137 + 17 * row; y++)
            for (int x = 21; x < 120; x++)
                if (PlatHeadless_Pixel(gMeanWnd, x, y) == ink) return true;
        return false;
    }
    void Key(int vk) {
        PlatHeadless_PressKey(vk);
        PlatHeadless_Pump();
    }
    std::string UserFile() { return TestHostFile_Read(TestProgram_Path("User", APP_USER_FILE)); }
    // The chosen library's Yard record, restored.
    std::string Yard() {
        char path[LOON_PATH_SIZE], key[LOON_KEY_LEN + 1], record[LOON_YARD_RECORD_LEN + 1];
        LoonTable table;
        DWORD index = 0;
        int found = 0;
        // A failure and a missing record both give an empty string, so a caller that compares two
        // readings first asserts that the earlier one is not empty.
        if (!LoonCurrPath_Take(path) || !LoonLibraryKey_Take(gBodyJKname, key) ||
            !LoonTable_Open(path, "Yard", LOON_YARD_RECORD_LEN, 0, &table))
            return "";
        std::string out;
        if (LoonKey_Scan(&table, key, LOON_KEY_LEN, &index, &found) && found) {
            // Byte 0 is left out and the rest is read in pieces of at most 100. A record length of
            // 251 would give bytes 1 to 100, 101 to 200 and 201 to 250, the last piece 50 wide.
            for (DWORD at = 1; at < LOON_YARD_RECORD_LEN; at += 100) {
                DWORD width = at + 100 <= LOON_YARD_RECORD_LEN ? 100 : LOON_YARD_RECORD_LEN - at;
                LoonField_Read(&table, index, at, width, record);
                out += std::string(record, width);
            }
        }
        LoonTable_Close(&table);
        return out;
    }
    // The Word record of a sentence's word as stored.
    bool Stored(int sentence, int place) {
        std::string path = Library();
        DWORD count = 0;
        GnawReadRec_Num(path.c_str(), "Word", &count);
        // Despite the same parameter types this is not FeelWinsTest::Stored, which it hides. The
        // search ends at the match, so the gGnawWord globals still hold that record and the caller
        // can check its fields.
        for (DWORD n = 1; n <= count; n++) {
            if (GnawReadOne_Word(path.c_str(), (int)n) && gGnawWordSentNumber == sentence && gGnawWordPlace == place)
                return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(MeanWindowTest, LibraryMeaningsComeFirstOnceEachThenTheDictionarysAll) {
    ASSERT_TRUE(OpenScreen());
    ASSERT_TRUE(Mean(0, 1));
    EXPECT_EQ(Title(gMeanWnd), "[Lexamo]填写词义");
    // The library's two records with 世界 give one candidate, but the dictionary's 世界 is listed
    // again: its meanings are not compared with the library's.
    EXPECT_EQ(Candidates(), (std::vector<std::pair<std::string, char>>{
                                {"世界", 'Y'}, {"全世界", 'Y'}, {"世界", 'N'}, {"地球", 'N'}}));
    EXPECT_TRUE(RowInk(0, RGB(96, 0, 0)));
    EXPECT_TRUE(RowInk(1, RGB(96, 0, 0)));
    EXPECT_TRUE(RowInk(2, RGB(0, 0, 0)));
    EXPECT_FALSE(RowInk(2, RGB(96, 0, 0)));
    // The word had no phonetic: the dictionary's fills it.
    EXPECT_STREQ(gFeelMeanWord.phonetic, "[w3:ld]");
    EXPECT_EQ(gMeanPush[MEAN_PUSH_SAVE].Enabled, 1);  // the phonetic is new
    ClickIn(gMeanWnd, 60, 124 + 17 * 1 + 5);
    EXPECT_EQ(gMeanChinCurr, 1);
    PngOf(gMeanWnd, "mean_window.png");
    EXPECT_STREQ(gFeelMeanWord.meaning, "全世界");
}

TEST_F(MeanWindowTest, StoredPhoneticStaysAndAnUnknownFormWithoutOneShowsEmptyBrackets) {
    ASSERT_TRUE(OpenScreen());
    ASSERT_TRUE(Mean(1, 0));  // "please": stored [pli:z], the dictionary says [pli:s]
    EXPECT_STREQ(gFeelMeanWord.phonetic, "[pli:z]");
    // Nothing differs from the stored record yet; the dictionary's other phonetic does not count
    // as a change.
    EXPECT_EQ(gMeanPush[MEAN_PUSH_SAVE].Enabled, 0);
    ASSERT_TRUE(Mean(1, 1));  // "look" has no record and the dictionary lacks it
    EXPECT_STREQ(gFeelMeanWord.phonetic, "[]");
    EXPECT_TRUE(Candidates().empty());
}

TEST_F(MeanWindowTest, ANewlyTypedFormTakesTheDictionarysPhoneticAndTheStoredFormItsOwn) {
    ASSERT_TRUE(OpenScreen());
    ASSERT_TRUE(Mean(1, 0));  // "please", stored [pli:z]
    // Types the dictionary form anew over the field's text.
    auto retype = [this](const char* form) {
        ClickIn(gMeanWnd, kWordField.x, kWordField.y);
        ASSERT_EQ(gMeanEditField, MEAN_FIELD_WORD);
        Key(VK_END);
        // The count is fixed before the first Backspace shortens the text; "please" takes six.
        for (size_t n = strlen(gFeelMeanWord.word); n > 0; n--) Key(VK_BACK);
        PlatHeadless_TypeText(form);
        PlatHeadless_Pump();
        ASSERT_STREQ(gFeelMeanWord.word, form);
    };
    struct Case {
        const char* form;
        const char* phonetic;
    };
    // The order matters: "Please" comes last to show that the stored phonetic returns after other
    // forms have replaced it. It differs from the stored "please" in case alone, so the comparison
    // of forms ignores case.
    const Case cases[] = {
        {"world", "[w3:ld]"},  // the dictionary's, not please's
        {"World", "[w3:ld]"},
        {"moon", "[]"},  // a form the dictionary lacks
        {"Please", "[pli:z]"},  // back at the stored form: the stored phonetic
    };
    for (const Case& c : cases) {
        retype(c.form);
        EXPECT_STREQ(gFeelMeanWord.phonetic, c.phonetic) << c.form;
    }
    retype("world");
    Key(VK_ESCAPE);  // the cancelled edit brings the stored form and phonetic back
    EXPECT_STREQ(gFeelMeanWord.word, "please");
    EXPECT_STREQ(gFeelMeanWord.phonetic, "[pli:z]");
    retype("world");
    ClickIn(gMeanWnd, kSave.x, kSave.y);
    EXPECT_FALSE(gMeanOpen);
    ASSERT_TRUE(Stored(1, 0));
    EXPECT_STREQ(gGnawWordText, "world");
    EXPECT_STREQ(gGnawWordPhonetic, "[w3:ld]");
}

TEST_F(MeanWindowTest, ChoosingACandidateEnablesSaveAndAnEmptyMeaningDisablesIt) {
    ASSERT_TRUE(OpenScreen());
    ASSERT_TRUE(Mean(1, 0));
    ASSERT_EQ(gMeanPush[MEAN_PUSH_SAVE].Enabled, 0);
    ClickIn(gMeanWnd, 60, 124 + 5);  // the library's own "请" again
    // Choosing a candidate counts as a change even when the meaning stays the same.
    EXPECT_EQ(gMeanPush[MEAN_PUSH_SAVE].Enabled, 1);
    ClickIn(gMeanWnd, kChinField.x, kChinField.y);
    ASSERT_EQ(gMeanEditField, MEAN_FIELD_CHIN);
    Key(VK_END);
    // 请 is two bytes in GBK, yet one Backspace empties the field, so the key removes a whole
    // character.
    Key(VK_BACK);
    EXPECT_STREQ(gFeelMeanWord.meaning, "");
    EXPECT_EQ(gMeanPush[MEAN_PUSH_SAVE].Enabled, 0);
}

TEST_F(MeanWindowTest, CoreFlagAloneWritesTheWordAndRareAndLeavesTheYardOfAnotherSentence) {
    ASSERT_TRUE(OpenScreen());
    // The dictation record holds sentence 4, not the word's sentence 2.
    ASSERT_TRUE(LoonYardJKname_Sure());
    ASSERT_TRUE(LoonYardLoadSent_Init(gBodyJKname, 3));
    std::string yard = Yard();
    ASSERT_FALSE(yard.empty());
    ASSERT_TRUE(Mean(1, 0));
    ClickIn(gMeanWnd, kCore.x, kCore.y);
    EXPECT_EQ(gFeelMeanWord.core, 1);
    ASSERT_EQ(gMeanPush[MEAN_PUSH_SAVE].Enabled, 1);
    // Drops the earlier notices, so that the pair checked below comes from the save alone: first
    // saved, then closed.
    Notices();
    ClickIn(gMeanWnd, kSave.x, kSave.y);
    EXPECT_FALSE(gMeanOpen);
    EXPECT_EQ(Notices(), (std::vector<std::pair<int, int>>{{MEAN_SAVED_ID, 0}, {MEAN_CLOSE_ID, 0}}));
    ASSERT_TRUE(Stored(1, 0));
    EXPECT_EQ(gGnawWordIsCore, 1);
    EXPECT_STREQ(gGnawWordPhonetic, "[pli:z]");
    EXPECT_EQ(Yard(), yard);
    // The learner's own mark in Rare.
    char path[LOON_PATH_SIZE], marks[4] = "";
    ASSERT_TRUE(LoonCurrPath_Take(path));
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ(path, &file));
    char key[LOON_KEY_LEN + 1];
    ASSERT_TRUE(LoonLibraryKey_Take(gBodyJKname, key));
    // The library's key is followed by the sentence in four columns and the place in two: 1 and 0
    // become "   1" and " 0".
    std::string rareKey = std::string(key) + "   1 0";
    LoonRareWord_Read(file, rareKey.c_str(), marks);
    BaseFile_Close(file);
    EXPECT_EQ(marks[0], 'Y');
    // The page's spot knows the word is core now.
    for (const std::string& s : Spots())
        if (s.substr(FEEL_SPOT_JS, 4) == "   1" && s.substr(FEEL_SPOT_CS, 2) == " 0") {
            EXPECT_EQ(s[FEEL_SPOT_HX], 'Y');
        }
}

TEST_F(MeanWindowTest, MeaningAloneLeavesThePersonalFileUntouched) {
    ASSERT_TRUE(OpenScreen());
    ASSERT_TRUE(Mean(0, 1));
    ClickIn(gMeanWnd, 60, 124 + 17 * 3 + 5);  // "地球"
    // Read after the choice and before the save, so the comparison covers what the save does.
    std::string before = UserFile();
    ClickIn(gMeanWnd, kSave.x, kSave.y);
    EXPECT_FALSE(gMeanOpen);
    EXPECT_EQ(UserFile(), before);
    ASSERT_TRUE(Stored(0, 1));
    EXPECT_STREQ(gGnawWordChin, "地球");
}

TEST_F(MeanWindowTest, AMeaningThatAReadOnlyLibraryRefusesIsSaidAndTheWindowStaysOpen) {
    ASSERT_TRUE(OpenScreen());
    ASSERT_TRUE(Mean(0, 1));
    ClickIn(gMeanWnd, 60, 124 + 17 * 3 + 5);  // "地球"
    std::string sentence = dir_.host + "/Sentence";
    // Mounted with the window open and the meaning chosen, so that the save is the step that meets
    // the refusal.
    if (!ReadOnly_Mount(sentence)) GTEST_SKIP() << "mounting is not permitted here";
    std::map<std::string, std::string> before = FolderBytes_Read(sentence);
    size_t boxes = PlatBoxRecords_Get().size();
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    ClickIn(gMeanWnd, kSave.x, kSave.y);
    ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
    EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]词义没有保存");
    EXPECT_TRUE(gMeanOpen);
    EXPECT_EQ(FolderBytes_Read(sentence), before);
}

TEST_F(MeanWindowTest, EscCancelsAnEditASecondEscClosesEnterAndTabKeepEditing) {
    ASSERT_TRUE(OpenScreen());
    ASSERT_TRUE(Mean(1, 0));
    ClickIn(gMeanWnd, kWordField.x, kWordField.y);
    ASSERT_EQ(gMeanEditField, MEAN_FIELD_WORD);
    Key(VK_END);
    PlatHeadless_TypeText("s");
    PlatHeadless_Pump();
    EXPECT_STREQ(gFeelMeanWord.word, "pleases");
    Key(VK_RETURN);
    Key(VK_TAB);
    EXPECT_EQ(gMeanEditField, MEAN_FIELD_WORD);
    Key(VK_ESCAPE);
    // 0 means that no field is being edited, and this decides whether the next Esc cancels or
    // closes.
    EXPECT_EQ(gMeanEditField, 0);
    EXPECT_STREQ(gFeelMeanWord.word, "please");
    EXPECT_TRUE(gMeanOpen);
    Notices();
    Key(VK_ESCAPE);
    EXPECT_FALSE(gMeanOpen);
    // There is no MEAN_SAVED_ID here: closing with Esc reports no save.
    EXPECT_EQ(Notices(), (std::vector<std::pair<int, int>>{{MEAN_CLOSE_ID, 0}}));
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", MEAN_CHIN_NAME)));
}

TEST_F(MeanWindowTest, RightClickOnAnotherWordMovesTheWindowToIt) {
    ASSERT_TRUE(OpenScreen());
    ASSERT_TRUE(Mean(0, 1));
    HWND first = gMeanWnd;
    RECT before{};
    GetWindowRect(gMeanWnd, &before);
    ASSERT_TRUE(Mean(1, 0));
    // The same handle shows that the open window was moved and refilled, not closed and created
    // again.
    EXPECT_EQ(gMeanWnd, first);
    RECT after{};
    GetWindowRect(gMeanWnd, &after);
    // The two words stand in different sentences and so on different lines, which makes the top
    // edge the one to compare.
    EXPECT_NE(after.top, before.top);
    EXPECT_STREQ(gFeelMeanWord.word, "please");
    EXPECT_EQ(Candidates().front().first, "请");
}
