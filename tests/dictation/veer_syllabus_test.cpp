// The syllabus panels of the dictation screen: the exam labels of the
// current word and its syllabus counter, over a small syllabus pack of four
// words written into the test's own program folder before the login (which
// copies the pack's word list into the personal file).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "app/qiv_window.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/ui/list_scroll.h"
#include "dictionary/dage_pack.h"
#include "dictionary/dage_seek.h"
#include "library/gnaw_word.h"
#include "platform/file_tally.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/msg_serial.h"
#include "platform/win_gdi.h"
#include "records/dawn_level.h"
#include "records/loon_diet.h"
#include "screens/dictation/veer_clock.h"
#include "screens/dictation/veer_panel.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_yard.h"
#include "tests/core/stamp_settle.h"
#include "tests/dictation/veer_fixture.h"
#include "tests/dictionary/dict_fixture.h"

namespace {

// The pack's words in their sorted order, so that word i is List record i + 1.
const std::vector<DictTestPackWord> kPackWords = {
    {"after", " G Z      "}, {"look", "C   X     "}, {"please", "    X     "}, {"the", "CGYZ      "}};

// "Please look after the children." : "children" is no syllabus word.
const int kSentence = 2;

const char* const kLabels[5] = {"中考", "高考", "考研", "专八", "其他"};

const COLORREF kGrey = RGB(64, 64, 64), kPale = RGB(128, 128, 128), kBlack = RGB(0, 0, 0),
               kRed = RGB(166, 0, 0);

}  // namespace

class VeerSyllabusTest : public VeerTest {
protected:
    void SetUp() override {
        VeerTest::SetUp();
        ASSERT_TRUE(DictTestPackWords_Make(kPackWords));
        ASSERT_TRUE(Open());
        ASSERT_TRUE(Enter(kSentence));
        ASSERT_EQ(Field(0, VEER_SPOT_YC_AT, VEER_SPOT_YC_LEN), "Please");
    }
    // Makes word index of the sentence current, as the screen loads it.
    void Current(int index) {
        gListTwoCurr = index;
        ASSERT_TRUE(VeerSpotGetOne_Word(index));
    }
    // Pixels of colour c in the inclusive rectangle.
    int Count(COLORREF c, int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y <= bottom; y++)
            for (int x = left; x <= right; x++) n += GetPixel(dc_, x, y) == c;
        return n;
    }
    // Whether the window shows the sheet's cell with its top left at (x, y).
    bool Sheet_Shows(int x, int y, int left, int top, int right, int bottom) {
        HDC memory = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(memory, gVeerSpriteBmp);
        bool same = true;
        for (int j = top; same && j <= bottom; j++)
            for (int i = left; same && i <= right; i++)
                same = GetPixel(memory, i, j) == GetPixel(dc_, x + i - left, y + j - top);
        SelectObject(memory, old);
        DeleteDC(memory);
        return same;
    }
    // Whether the tick shows anywhere along the counter's row.
    bool Tick_Shows() {
        for (int x = 303; x + 22 <= 404; x++)
            if (Sheet_Shows(x, 345, 491, 137, 513, 157)) return true;
        return false;
    }
    // Types a word and ends it with a space unless typing it judged it.
    void Judge(const char* word) {
        Type(word);
        if (!gVeerWordJudged) Type(" ");
        ASSERT_TRUE(gVeerWordJudged) << word;
    }
    uint32_t Counter(DWORD record) {
        uint32_t counter = 0;
        EXPECT_TRUE(DawnLoonDawnGive_Take(record, &counter));
        return counter;
    }
    // Whether the window's box (inclusive) shows, up to the column draw
    // returns, what draw draws there by hand over the restored background.
    // What the screen drew is put back, for the checks after this one.
    bool Drawn(int left, int top, int right, int bottom, const std::function<int()>& draw) {
        const int width = right - left + 1;
        std::vector<COLORREF> shown;
        for (int y = top; y <= bottom; y++)
            for (int x = left; x <= right; x++) shown.push_back(GetPixel(dc_, x, y));
        QivCurrBack_Restore(dc_, left, top, right, bottom);
        const int last = std::min(draw(), right);
        bool same = true;
        for (int y = top; same && y <= bottom; y++)
            for (int x = left; same && x <= last; x++) same = GetPixel(dc_, x, y) == shown[(y - top) * width + x - left];
        for (int y = top; y <= bottom; y++)
            for (int x = left; x <= right; x++) SetPixel(dc_, x, y, shown[(y - top) * width + x - left]);
        return same;
    }
    // The counter's panel compared with its number drawn by hand over the
    // restored background in colour c (its width returned).
    int Number_Drawn(const char* text, COLORREF c) {
        int width = 0;
        EXPECT_TRUE(Drawn(302, 345, 404, 366, [&] {
            width = DupeSystem16Text_Out(dc_, 303, 351, text, c);
            return 302 + width;
        })) << text;
        return width;
    }
    // The exam labels show the marks given, one character per label ('1'
    // marked): a marked label in grey beside its filled box, the others pale.
    void Labels_Expect(const char* marked) {
        for (int i = 0; i < 5; i++) {
            bool on = marked[i] == '1';
            int left = 300 + 41 * i, right = left + 26;
            SCOPED_TRACE(testing::Message() << "label " << i);
            EXPECT_EQ(Count(kGrey, left, 464, right, 477) > 0, on);
            EXPECT_EQ(Count(kPale, left, 464, right, 477) > 0, !on);
            EXPECT_TRUE(Sheet_Shows(288 + 41 * i, 464, on ? 467 : 479, 143, on ? 477 : 489, 153));
        }
    }
};

TEST_F(VeerSyllabusTest, TheExamLabelsFollowTheMarksOfTheWordsSyllabusRecord) {
    struct Case {
        int word;
        const char* marked;  // one character per label: 1 marked
    };
    // "Please" is found by its lower-case form; 其他 needs none of the four
    // exams; a word outside the syllabus marks nothing.
    const Case cases[] = {{0, "00001"}, {1, "10000"}, {2, "01010"}, {3, "11110"}, {4, "00000"}};
    for (const Case& c : cases) {
        Current(c.word);
        // Start from the other look of every label, so that a label left
        // as it was shows up.
        for (int i = 0; i < 5; i++) DupeChin11Text_Out(dc_, 300 + 41 * i, 464, kLabels[i], c.marked[i] == '1' ? kPale : kGrey);
        VeerWordExam_Paint(dc_);
        SCOPED_TRACE(testing::Message() << "word " << c.word);
        Labels_Expect(c.marked);
    }
}

TEST_F(VeerSyllabusTest, TheCounterTurnsDarkRedWithTheSuffixFromTwentyOn) {
    struct Case {
        int word;
        uint32_t points;
        const char* text;
        bool reached;
    };
    // look, after and the are records 2, 1 and 4; children has none.
    const Case cases[] = {{1, 199, "19.9", false}, {2, 205, "20.5", true}, {3, 200, "20.0", true},
                          {0, 0, "0.0", false},    {4, 0, " --", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Current(c.word);
        int crossed = 0;
        if (c.points > 0) {
            ASSERT_TRUE(DawnLoonWordSkip_Save(gGnawWordOrig, c.points, &crossed));
        }
        VeerWordDawn_Paint(dc_);
        int width = Number_Drawn(c.text, c.reached ? kRed : kBlack);
        EXPECT_EQ(Count(kRed, 302, 345, 404, 366) > 0, c.reached);
        EXPECT_EQ(Count(kBlack, 302, 345, 404, 366) > 0, !c.reached);
        // The suffix follows the number only from the threshold on.
        EXPECT_EQ(Count(kGrey, 303 + width, 345, 404, 366) > 0, c.reached);
        EXPECT_FALSE(Tick_Shows());
    }
}

TEST_F(VeerSyllabusTest, AWordWrittenRightAddsItsPointsAndTicksTheWordThatCrossesTwenty) {
    int crossed = 0;
    ASSERT_TRUE(DawnLoonWordSkip_Save("look", 199, &crossed));
    ASSERT_TRUE(DawnLoonWordSkip_Save("after", 250, &crossed));
    uint32_t before[LOON_DIET_SUMS] = {};
    ASSERT_TRUE(LoonDietToday_Read(before));
    Start();
    Judge("Please");
    int points = 0;
    ASSERT_TRUE(VeerSpellWordSkip_Take(&points));
    ASSERT_GT(points, 0);
    Type(" ");
    ASSERT_EQ(gListTwoCurr, 1);
    EXPECT_EQ(Counter(3), (uint32_t)points);
    EXPECT_EQ(Field(0, VEER_SPOT_RD_AT, 1), "");

    Judge("look");
    ASSERT_TRUE(gVeerWordRight);
    EXPECT_EQ(Counter(2), 199u + (uint32_t)points);
    EXPECT_EQ(Field(1, VEER_SPOT_RD_AT, 1), "v");
    uint32_t after[LOON_DIET_SUMS] = {};
    ASSERT_TRUE(LoonDietToday_Read(after));
    EXPECT_EQ(after[5], before[5] + 1);
    // The word stays current: its panel shows the new figure, the suffix
    // and the tick.
    char text[16];
    snprintf(text, sizeof text, "%u.%u", (199u + points) / 10, (199u + points) % 10);
    Number_Drawn(text, kRed);
    EXPECT_TRUE(Tick_Shows());

    // The next key only acknowledges the tick, with its sound.
    size_t sounds = PlatSoundRequests_Get().size();
    Type(" ");
    EXPECT_EQ(gListTwoCurr, 1);
    EXPECT_EQ(Field(1, VEER_SPOT_RD_AT, 1), "V");
    std::vector<std::string> played = SoundsFrom(sounds);
    EXPECT_NE(std::find(played.begin(), played.end(), "VubCard.wav"), played.end());

    // A word already past twenty gets its points but no second tick.
    Type(" ");
    ASSERT_EQ(gListTwoCurr, 2);
    Judge("after");
    ASSERT_TRUE(gVeerWordRight);
    EXPECT_EQ(Field(2, VEER_SPOT_RD_AT, 1), "");
    EXPECT_EQ(Counter(1), 250u + (uint32_t)points);
    EXPECT_FALSE(Tick_Shows());
}

// Every way the current word changes while the sentence is written moves
// the panels of the current word with it: its number in the counter, its
// difficulty, its syllabus counter and its exam labels, each drawn by hand
// for the word the change made current.
TEST_F(VeerSyllabusTest, ThePanelsOfTheCurrentWordFollowEveryChangeOfIt) {
    // Difficulties that tell the words apart in their panel.
    ASSERT_TRUE(VeerSpotField_Write(3, VEER_SPOT_CC_AT, 2, "20"));
    ASSERT_TRUE(VeerSpotField_Write(4, VEER_SPOT_CC_AT, 2, "45"));
    ASSERT_TRUE(VeerYardSpot_Save());
    const int placeholder = (std::stoi(Field(3, VEER_SPOT_XXQ_AT, 3)) + std::stoi(Field(3, VEER_SPOT_XXZ_AT, 3)) - 1) / 2;
    struct Case {
        const char* how;
        std::function<void()> act;
        int current;
        const char* number;      // in the word counter
        const char* difficulty;  // its panel
        const char* counter;     // the syllabus counter
        const char* marked;      // the exam labels, one character per label: 1 marked
    };
    // Please (其他, counter 0.0, difficulty 0.0) is current at the start;
    // children is no syllabus word; the is marked for four exams.
    const Case cases[] = {
        {"guessed from a near spelling", [&] { Type("childr"); }, 4, "5", "4.5", " --", "00000"},
        {"picked with the mouse", [&] { Click(placeholder, gScreenTextRect.top + 10); }, 3, "4", "2.0", "0.0", "11110"},
        {"the next goal word after a right one",
         [&] {
             Judge("the");
             Type(" ");
         },
         4, "5", "4.5", " --", "00000"},
    };
    Start();
    ASSERT_EQ(gListTwoCurr, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.act();
        ASSERT_EQ(gListTwoCurr, c.current);
        EXPECT_TRUE(Drawn(283, 499, 384, 515, [&] { return 283 + DupeSystem16Text_Out(dc_, 284, 500, c.number, kBlack); }))
            << "the word counter";
        EXPECT_TRUE(Drawn(434, 350, 455, 366, [&] {
            DupeChin11Text_Out(dc_, 435, 353, c.difficulty, kBlack);
            return 455;
        })) << "the difficulty";
        Number_Drawn(c.counter, kBlack);
        Labels_Expect(c.marked);
    }
}

// The panels and the points of one word ask the pack the same again and
// again: while the screen runs its answers are held, each asked again
// with one look of the pack's stamp, and while one message is handled with
// one look for the whole message; a pack changed during the run gives its
// new answers at once (at the next message inside the message loop), and
// after the screen they are read from the pack again.
TEST_F(VeerSyllabusTest, ThePacksAnswersAreHeldWhileThePackIsUnchanged) {
    const std::string pack = TestProgram_Path("Module", DAGE_PACK_NAME);
    TestFileStamp_Settle(pack);
    DWORD record = 0;
    char form[DAGE_FORM_SIZE], marks[DAGE_MARK_SIZE];
    ASSERT_TRUE(DageFindWordShot_Seek("look", &record, form));
    ASSERT_EQ(record, 2u);
    ASSERT_TRUE(DageRecoMark_Take(2, marks));
    const unsigned long long calls = PlatFileTally_Take().calls;
    ASSERT_TRUE(DageFindWordShot_Seek(" look ", &record, form));
    ASSERT_TRUE(DageRecoMark_Take(2, marks));
    EXPECT_EQ(PlatFileTally_Take().calls, calls + 2) << "answered from memory after a look of the stamp";
    EXPECT_EQ(record, 2u);
    EXPECT_STREQ(form, "look");
    EXPECT_STREQ(marks, "C   X     ");
    // As the screen's key and timer messages ask it.
    PlatMsgSerial_Enter();
    const unsigned long long inMessage = PlatFileTally_Take().calls;
    for (int i = 0; i < 2; i++) {
        EXPECT_TRUE(DageFindWordShot_Seek("look", &record, form));
        EXPECT_TRUE(DageRecoMark_Take(2, marks));
    }
    EXPECT_EQ(PlatFileTally_Take().calls, inMessage + 1) << "one look of the stamp in the message";
    PlatMsgSerial_Leave();
    ASSERT_TRUE(DictTestPackWords_Make({{"after", "          "}, {"look", " G        "}}));
    PlatMsgSerial_Enter();
    EXPECT_TRUE(DageRecoMark_Take(2, marks));
    PlatMsgSerial_Leave();
    EXPECT_STREQ(marks, " G        ") << "the next message reads the pack made anew";
    // A pack made anew while the screen runs counts at once.
    ASSERT_TRUE(DictTestPackWords_Make({{"look", "  Y       "}}));
    ASSERT_TRUE(DageFindWordShot_Seek("look", &record, form));
    EXPECT_EQ(record, 1u);
    ASSERT_TRUE(DageRecoMark_Take(1, marks));
    EXPECT_STREQ(marks, "  Y       ");
    Press(VK_ESCAPE);
    ASSERT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    ASSERT_TRUE(DictTestPackWords_Make({{"look", "   X      "}}));
    ASSERT_TRUE(DageFindWordShot_Seek("look", &record, form));
    EXPECT_EQ(record, 1u);
    ASSERT_TRUE(DageRecoMark_Take(1, marks));
    EXPECT_STREQ(marks, "   X      ");
}
