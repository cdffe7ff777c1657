// The demo course alone voices what the screen's clicks play, a picked word
// of a done sentence and its translation line, and gives the meaning shown
// above a written word, on the demo's first lesson as the build made it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/ui/list_scroll.h"
#include "core/meet_text.h"
#include "frame/screen_slots.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/play_clip.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spot.h"
#include "tests/dictation/veer_fixture.h"

namespace fs = std::filesystem;

class VeerDemoTest : public VeerTest {
protected:
    void SetUp() override {
        VeerTest::SetUp();
        // The chosen library becomes a copy of the demo's first lesson.
        std::error_code e;
        fs::copy_file(std::string(QIV_DEMO_SENTENCE_DIR) + "/Daily01.vub",
                      TestHost_Path(TestProgram_Path("Sentence", APP_LIBRARY)), fs::copy_options::overwrite_existing,
                      e);
        ASSERT_FALSE(e) << e.message();
    }
    // The one sound request since from: a played file, its play time.
    DWORD PlayedSince(size_t from) {
        const auto& all = PlatSoundRequests_Get();
        DWORD ms = 0;
        int files = 0;
        for (size_t i = from; i < all.size(); i++)
            if (all[i].kind == PLAT_SOUND_FILE && all[i].played) ms = all[i].durationMs, files++;
        return files == 1 ? ms : 0;
    }
};

TEST_F(VeerDemoTest, APickedWordAndTheTranslationLinePlayTheDemosClips) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Enter(0));
    Start();
    WriteSentence();
    ASSERT_EQ(gVeerSentDone, 1);
    Run(10000);  // the sentence's own clips are over

    // A revealed word of the first line that has its word record, picked:
    // its own clip.
    int word = -1;
    for (int i = 0; i < gListThreeCount && word < 0; i++)
        if (!Field(i, VEER_SPOT_CY_AT, VEER_SPOT_CY_LEN).empty() && std::stoi(Field(i, VEER_SPOT_HS_AT, 2)) == 0) word = i;
    ASSERT_GE(word, 0);
    int x = std::stoi(Field(word, VEER_SPOT_XXQ_AT, 3)) + 3;
    size_t from = PlatSoundRequests_Get().size();
    Click(x, gScreenTextRect.top + 8);
    EXPECT_EQ(gPlayClipKind, PLAY_KIND_WORD);
    EXPECT_EQ(gPlayClipBusy, 1);
    EXPECT_GT(PlayedSince(from), 100u) << "the word's voice";
    Run(3000);

    // The translation line: the sentence's translation clip.
    ASSERT_GT(gPageLifeCount, 0);
    const InclusiveRect line = gPageLifeRect[0];
    std::string path = TestProgram_Path("Sentence", APP_LIBRARY);
    uint32_t ms = 0;
    ASSERT_TRUE(GnawSentPlay_Time(path.c_str(), 1, 3, &ms));
    from = PlatSoundRequests_Get().size();
    Click(line.left + 4, line.top + 4);
    EXPECT_EQ(gPlayClipKind, PLAY_KIND_VOICE3);
    EXPECT_EQ(gPlayClipBusy, 1);
    DWORD played = PlayedSince(from);
    EXPECT_GT(played, 300u) << "the translation's voice";
    EXPECT_NEAR((double)played, (double)ms, 2.0);
}

// The meaning shown above the current word once its sentence is written is
// the one the course gives it there: "live" in "Where do you live?" is the
// verb, not the dictionary's first entry (an adjective).
TEST_F(VeerDemoTest, TheWordWrittenLastShowsTheMeaningItsSentenceUses) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Enter(5));
    ASSERT_EQ(Field(0, VEER_SPOT_YC_AT, VEER_SPOT_YC_LEN), "Where");
    Start();
    WriteSentence();
    ASSERT_EQ(gVeerSentDone, 1);
    EXPECT_EQ(Field(gListTwoCurr, VEER_SPOT_YC_AT, VEER_SPOT_YC_LEN), "live");
    char part[48], rest[80];
    MeetPartSpeech_Take(gGnawWordChin, part, rest);
    EXPECT_STREQ(part, "vi.");
    EXPECT_STREQ(rest, "居住");
}
