// The chosen library replaced by another whole library while the program
// runs: the library there is the one whose records a judged word stores
// (made as choosing it makes them), and a word of a sentence of the library
// that is gone stores nothing and says so once.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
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
#include "records/loon_study.h"
#include "records/loon_yard.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spot.h"
#include "tests/dictation/veer_fixture.h"

namespace {

const char* const kOtherSentences[5] = {"School is over at four.", "We walk home together.", "The bus is late.",
                                        "It rains today.", "See you tomorrow."};

const char* const kChanged =
    "[Lexamo]提示信息|句库 \\Sentence\\" APP_LIBRARY
    " 已换成另一个句库。本次听写从这个词起的结果都不再记录；请返回主页，再进入“逆向听写”。";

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

// Put in place between two judged words: the word of the sentence that is
// gone stores nothing, and neither do later ones of the run, said once; the
// library there gets its records, and the next start dictates it where the
// run left it, with the first word's figures alone.
TEST_F(VeerSwapTest, ALibraryPutInPlaceBetweenTwoWordsStoresNothingAndSaysSoOnce) {
    ASSERT_TRUE(Open());
    Start();
    char oldKey[LOON_KEY_LEN + 1] = "";
    ASSERT_TRUE(LoonLibraryKey_Take(gBodyJKname, oldKey));
    Type("Hello ");
    ASSERT_EQ(State(0), 'Y');
    Type(" ");
    ASSERT_EQ(WordsToday(), 1u);
    const std::vector<std::string> yard = Records("Yard", LOON_YARD_RECORD_LEN);
    Replace();
    const size_t from = PlatBoxRecords_Get().size();
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    Type("world ");
    EXPECT_EQ(State(1), 'Y') << "the word is judged";
    EXPECT_TRUE(gVeerSentDone);
    EXPECT_EQ(BoxesFrom(from), std::vector<std::string>{kChanged});
    EXPECT_EQ(WordsToday(), 1u);
    std::vector<std::string> now = Records("Yard", LOON_YARD_RECORD_LEN);
    ASSERT_EQ(now.size(), yard.size() + 1) << "the library there has its record";
    EXPECT_EQ(now[0], yard[0]) << "the record of the library that is gone is as it was";
    EXPECT_EQ(YardKeys().back(), otherKey_);
    Press(VK_RETURN);  // the next sentence, of the library there
    ASSERT_EQ(gScreenSentCurr, 1);
    Type("We ");
    EXPECT_EQ(BoxesFrom(from).size(), 1u) << "said once";
    EXPECT_EQ(WordsToday(), 1u);
    ASSERT_TRUE(Restart());
    EXPECT_EQ(gScreenSentCurr, 1) << "the sentence moved to, of the library there";
    EXPECT_EQ(Field(0, VEER_SPOT_YC_AT, VEER_SPOT_YC_LEN), "We");
    EXPECT_EQ(State(0), 'N');
    EXPECT_EQ(WordsToday(), 1u);
    Start();
    Type("We ");
    EXPECT_EQ(WordsToday(), 2u) << "a new run records the library there";
    EXPECT_EQ(BoxesFrom(from).size(), 1u);
}

}  // namespace
