// The chosen library replaced by another whole library while the program
// runs: put in place before the screen opens, the library there is the one
// whose records a judged word stores (made as choosing it makes them);
// changed while the screen runs, it ends the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "frame/host_home.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "records/loon_config.h"
#include "records/loon_diet.h"
#include "records/loon_rush.h"
#include "records/loon_study.h"
#include "records/loon_yard.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spot.h"
#include "tests/dictation/veer_fixture.h"

namespace {

const char* const kOtherSentences[5] = {"School is over at four.", "We walk home together.", "The bus is late.",
                                        "It rains today.", "See you tomorrow."};

class VeerSwapTest : public VeerTest {
protected:
    // Another whole library of five sentences, with another key, put in the
    // chosen one's place.
    void Replace() {
        std::string other = AppLibrary_Make("Other.vub", 3, 9, 5);
        ASSERT_FALSE(other.empty());
        for (int i = 0; i < 5; i++) {
            GnawCurrSent_Clear();
            snprintf(gGnawSentText, sizeof gGnawSentText, "%s", kOtherSentences[i]);
            gGnawSentNumber = i;
            ASSERT_TRUE(GnawFillOne_Sent(other.c_str(), i + 1));
        }
        ASSERT_TRUE(GnawGwjmOpusGust_Read(other.c_str(), otherKey_));
        ASSERT_EQ(rename(TestHost_Path(other).c_str(), TestHost_Path(TestProgram_Path("Sentence", APP_LIBRARY)).c_str()), 0);
    }
    // The program ended as the learner ends it and started again on the
    // same folder, the screen opened.
    bool Restart() {
        if (dc_ != nullptr) ReleaseDC(wnd_, dc_);
        dc_ = nullptr;
        SendMessageA(wnd_, WM_CLOSE, 0, 0);
        PlatHeadless_Pump();
        int code = -1;
        PlatHeadless_QuitTaken(&code);
        return Open();
    }
    uint32_t WordsToday() {
        uint32_t values[LOON_DIET_SUMS] = {};
        LoonDietToday_Read(values);
        return values[LOON_DIET_WORD];
    }
    // The Yard records by key.
    std::vector<std::string> YardKeys() {
        std::vector<std::string> keys;
        for (const std::string& r : Records("Yard", LOON_YARD_RECORD_LEN)) keys.push_back(r.substr(1, LOON_KEY_LEN));
        return keys;
    }
    // Another edition of the chosen lesson (the same volume and lesson, so
    // the same key; seven sentences of its own) renamed over the chosen one.
    void Edition() {
        const std::string chosen = TestProgram_Path("Sentence", APP_LIBRARY);
        std::string other = AppLibrary_Make("Other.vub", 1, 1, 7);
        ASSERT_FALSE(other.empty());
        for (int i = 0; i < 7; i++) {
            GnawCurrSent_Clear();
            snprintf(gGnawSentText, sizeof gGnawSentText, "%s", kOtherSentences[i % 5]);
            gGnawSentNumber = i;
            ASSERT_TRUE(GnawFillOne_Sent(other.c_str(), i + 1));
        }
        char key[LOON_KEY_LEN + 1] = "", otherKey[LOON_KEY_LEN + 1] = "";
        ASSERT_TRUE(GnawGwjmOpusGust_Read(chosen.c_str(), key));
        ASSERT_TRUE(GnawGwjmOpusGust_Read(other.c_str(), otherKey));
        ASSERT_STREQ(otherKey, key) << "the same lesson";
        ASSERT_EQ(rename(TestHost_Path(other).c_str(), TestHost_Path(chosen).c_str()), 0);
    }
    char otherKey_[LOON_KEY_LEN + 1] = "";
};

// Put in place at the home page, before the screen opens: the screen's
// start makes its records, every judged word and the written sentence are
// stored, and the next start goes on at the next sentence.
TEST_F(VeerSwapTest, ALibraryPutInPlaceBeforeTheScreenIsRecordedAsIfChosen) {
    wnd_ = AppQiv_Start();
    ASSERT_NE(wnd_, nullptr);
    dc_ = GetDC(wnd_);
    ASSERT_TRUE(LoonConfig_Save("[逆向弹出建议窗口]", "Off"));
    Replace();
    const size_t from = PlatBoxRecords_Get().size();
    Click(50, 220 + 42 * 1);
    ASSERT_EQ(gHostCurrScreen, 2);
    EXPECT_EQ(Field(0, VEER_SPOT_YC_AT, VEER_SPOT_YC_LEN), "School");
    Start();
    WriteSentence();
    ASSERT_TRUE(gVeerSentDone);
    Press(VK_RETURN);  // the next sentence
    EXPECT_EQ(BoxesFrom(from), std::vector<std::string>{});
    EXPECT_EQ(WordsToday(), 5u);
    EXPECT_EQ(gScreenSentCurr, 1);
    ASSERT_TRUE(Restart());
    EXPECT_EQ(gScreenSentCurr, 1) << "the next start goes on after the written sentence";
    EXPECT_EQ(Field(0, VEER_SPOT_YC_AT, VEER_SPOT_YC_LEN), "We");
    EXPECT_EQ(WordsToday(), 5u);
}

// Replaced, cut to half or removed between two judged words: the first key
// after it ends the run. Nothing more of the run is stored (the records of
// the library that is gone and the day's stay as they were), the box says
// so once, the home page is back and shows the library now in place with
// records of its own (none for a library cut or removed), and the next
// entry dictates that library from its own start.
TEST_F(VeerSwapTest, ALibraryChangedBetweenTwoWordsEndsTheRunStoringNothingMore) {
    const struct {
        const char* what;
        int change;  // 0 replaced, 1 cut to half, 2 removed
        const char* box;
    } kCases[] = {
        {"replaced", 0,
         "[提示]句库已被替换|句库 \\Sentence\\" APP_LIBRARY " 已被换成另一个句库。本次“逆向听写”在这之后的结果都没有记录。"},
        {"cut to half", 1,
         "[提示]句库已损坏|句库 \\Sentence\\" APP_LIBRARY " 已被截短或损坏。本次“逆向听写”在这之后的结果都没有记录。"},
        {"removed", 2,
         "[提示]句库不见了|句库 \\Sentence\\" APP_LIBRARY " 已被删除或移走。本次“逆向听写”在这之后的结果都没有记录。"},
    };
    const std::string library = TestProgram_Path("Sentence", APP_LIBRARY);
    const std::string bytes = TestHostFile_Read(library);
    const std::string user = TestProgram_Path("User", APP_USER_FILE);
    const std::string userBytes = TestHostFile_Read(user);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(TestHostFile_Write(library, bytes));
        ASSERT_TRUE(TestHostFile_Write(user, userBytes));
        ASSERT_TRUE(Open());
        Start();
        Type("Hello ");
        ASSERT_EQ(State(0), 'Y');
        Type(" ");
        ASSERT_EQ(WordsToday(), 1u);
        const std::vector<std::string> yard = Records("Yard", LOON_YARD_RECORD_LEN);
        const std::vector<std::string> rush = Records("Rush", LOON_RUSH_RECORD_LEN);
        const std::vector<std::string> diet = Records("Diet", LOON_DIET_RECORD_LEN);
        if (c.change == 0) {
            Replace();
        } else if (c.change == 1) {
            ASSERT_TRUE(TestHostFile_Write(library, bytes.substr(0, bytes.size() / 2)));
        } else {
            ASSERT_EQ(remove(TestHost_Path(library).c_str()), 0);
        }
        const size_t from = PlatBoxRecords_Get().size();
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        Type("world ");
        EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
        EXPECT_EQ(BoxesFrom(from), std::vector<std::string>{c.box});
        EXPECT_EQ(Records("Diet", LOON_DIET_RECORD_LEN), diet) << "no word, time or score of the day";
        std::vector<std::string> yardNow = Records("Yard", LOON_YARD_RECORD_LEN);
        std::vector<std::string> rushNow = Records("Rush", LOON_RUSH_RECORD_LEN);
        ASSERT_EQ(yardNow.size(), yard.size() + (c.change == 0)) << "records of the library now in place alone";
        ASSERT_EQ(rushNow.size(), rush.size() + (c.change == 0));
        EXPECT_EQ(std::vector<std::string>(yardNow.begin(), yardNow.begin() + yard.size()), yard)
            << "no position or word slots";
        EXPECT_EQ(std::vector<std::string>(rushNow.begin(), rushNow.begin() + rush.size()), rush)
            << "no position or time of the library that is gone";
        EXPECT_EQ(HostBookFaceHead_Paint(dc_), c.change == 0) << "the home page shows the library now in place";
        if (c.change == 0) {
            EXPECT_EQ(YardKeys().back(), otherKey_);
        }
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        Click(50, 220 + 42 * 1);  // the next entry
        EXPECT_EQ(gHostCurrScreen, c.change == 0 ? 2 : QIV_SCREEN_HOME);
        if (c.change == 0) {
            EXPECT_EQ(gScreenSentCurr, 0);
            EXPECT_EQ(Field(0, VEER_SPOT_YC_AT, VEER_SPOT_YC_LEN), "School");
            Start();
            Type("School ");
            EXPECT_EQ(WordsToday(), 2u) << "a new run records the library there";
        }
        EXPECT_EQ(BoxesFrom(from).size(), (size_t)(c.change == 0 ? 1 : c.change == 1 ? 3 : 2))
            << "once; the next entry refuses a library cut (said damaged) or gone as its start does";
        PlatScript_Reset();
        if (dc_ != nullptr) ReleaseDC(wnd_, dc_);
        dc_ = nullptr;
        SendMessageA(wnd_, WM_CLOSE, 0, 0);
        PlatHeadless_Pump();
        int code = -1;
        PlatHeadless_QuitTaken(&code);
    }
}

// Another edition of the same lesson renamed over the chosen library
// between two judged words: its key is the chosen one's, its file is
// another. The next word is not judged against the old sentence still
// shown: the box says the library was changed (the same lesson, so not
// another library put in its place), the home page is back, and
// none of the learner's records moves (no word of the day, no position,
// word slot, time, score, book mark or setting). The home page's report
// card keeps its figures among the settings ("[成绩单…]") and brings them up
// to the word judged before the change when it is shown again.
TEST_F(VeerSwapTest, AnotherEditionOfTheSameLessonEndsTheRunStoringNothing) {
    const auto runStored = [this] {
        auto stored = Stored();
        std::vector<std::string>& settings = stored["Config"];
        std::erase_if(settings, [](const std::string& r) { return r.find("[成绩单") == 1; });
        return stored;
    };
    ASSERT_TRUE(Open());
    Start();
    Type("Hello ");
    ASSERT_EQ(State(0), 'Y');
    Type(" ");
    ASSERT_EQ(WordsToday(), 1u);
    const auto stored = runStored();
    Edition();
    const size_t from = PlatBoxRecords_Get().size();
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    Type("world ");
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    EXPECT_EQ(BoxesFrom(from), std::vector<std::string>{"[提示]句库已被改动|句库 \\Sentence\\" APP_LIBRARY
                                                        " 已被别的程序改动。本次“逆向听写”在这之后的结果都没有记录。"});
    EXPECT_EQ(WordsToday(), 1u) << "the word typed after the change is judged against nothing";
    EXPECT_EQ(runStored(), stored);
}

}  // namespace
