// Libraries come from outside: damaged headers, counts and clip pairs must
// give failures, never a crash, a read outside the file or a write to the
// damaged file.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/file/base_file.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "library/gnaw_word.h"
#include "library/play_clip.h"
#include "library/wave_file.h"
#include "platform/headless/headless.h"
#include "platform/win_dialog.h"
#include "tests/library/lib_fixture.h"

class GnawFuzzTest : public LibraryTest {
protected:
    // A library with 3 sentences and 5 words, each with a clip.
    void SetUp() override {
        LibraryTest::SetUp();
        path_ = LibTestLibrary_Make("Lesson.vub");
        ASSERT_FALSE(path_.empty());
        std::string wave = TestProgram_Path("Temp", "Rec.wav");
        ASSERT_TRUE(TestHostFile_Write(wave, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(3000))));
        for (int k = 0; k < 3; k++) {
            DWORD start = 0, end = 0;
            ASSERT_EQ(WaveSaveToGnaw_Tail(path_.c_str(), wave.c_str(), &start, &end), 1);
            GnawCurrSent_Clear();
            strcpy(gGnawSentText, "A short sentence.");
            strcpy(gGnawSentChin, "一个短句。");
            gGnawSentNumber = k;
            gGnawSentWave1From = gGnawSentWave3From = start;
            gGnawSentWave1To = gGnawSentWave3To = end;
            ASSERT_EQ(GnawFillOne_Sent(path_.c_str(), k + 1), 1);
        }
        ASSERT_EQ(GnawFillRec_Num(path_.c_str(), "Sent", 3), 1);
        for (int k = 0; k < 5; k++) {
            GnawCurrWord_Clear();
            gGnawWordSentNumber = k / 2;
            gGnawWordPlace = k;
            strcpy(gGnawWordText, "word");
            strcpy(gGnawWordChin, "词");
            gGnawWordWaveFrom = GNAW_END_AT;
            gGnawWordWaveTo = GNAW_END_AT + 1000;
            ASSERT_EQ(GnawWordNext_Save(path_.c_str()), 1);
        }
        good_ = TestHostFile_Read(path_);
    }

    // Damages a few places where a reader takes counts, lengths and
    // positions from the file, in bytes (one string for all rounds: a
    // fresh copy of the library each round costs more than the round).
    void Damage(std::mt19937* random, std::string* damaged) {
        std::string& bytes = *damaged;
        bytes = good_;
        std::uniform_int_distribution<int> pick(0, 7), byte(0, 255);
        auto scribble = [&](size_t at, size_t n) {
            for (size_t i = 0; i < n; i++) bytes[at + i] = (char)byte(*random);
        };
        int kinds = 1 + pick(*random) % 3;
        for (int k = 0; k < kinds; k++) {
            switch (pick(*random)) {
            case 0: scribble(GNAW_SENT_HEAD_AT + 4, 12); break;   // count, lengths, data start
            case 1: scribble(GNAW_WORD_HEAD_AT + 4, 12); break;
            case 2: scribble(GNAW_SENT_DATA_AT + GNAW_SENT_WAVE1_AT + (size_t)pick(*random) % 3 * 8, 8); break;
            case 3: scribble(GNAW_WORD_DATA_AT + GNAW_WORD_WAVE_AT + (size_t)pick(*random) % 5 * GNAW_WORD_RECORD_LEN, 8); break;
            case 4: scribble(GNAW_SING_AT + (size_t)pick(*random) * 4, 4); break;
            case 5: scribble(GNAW_MAIN_VERS_AT, 4); scribble(GNAW_TINY_VERS_AT, 2); break;
            case 6: scribble(GNAW_DUST_AT, 9); scribble(2634, 8); break;
            case 7: scribble(GNAW_END_AT + 1 + (size_t)pick(*random) * 4, 32); break;  // a block head
            }
        }
        // Sometimes the file is cut short as well.
        if (pick(*random) == 0) bytes.resize((size_t)std::uniform_int_distribution<int>(0, (int)bytes.size())(*random));
    }

    // Every reader and player of the library, on whatever the file holds.
    void ReadEverything() {
        const char* p = path_.c_str();
        DWORD count = 0;
        GnawReadRec_Num(p, "Sent", &count);
        GnawReadRec_Num(p, "Word", &count);
        for (int n : {1, 2, 3, 999, 1000}) GnawReadOne_Sent(p, n);
        for (int n = 1; n <= 6; n++) {
            if (GnawReadOne_Word(p, n)) GnawWordPlay_Wave(p, gGnawWordWaveFrom, gGnawWordWaveTo);
        }
        for (int n = 1; n <= 3; n++)
            for (int voice = 1; voice <= 3; voice++) {
                int playing = 0;
                uint32_t ms = 0;
                GnawSentPlay_Wave(p, n, voice, &playing);
                GnawSentPlay_Time(p, n, voice, &ms);
            }
        char text[GNAW_PARA_VALUE_MAX + 1], stamp[GNAW_SING_LEN + 1];
        int number = 0, pass = 0;
        long value = 0;
        GnawSingSing_Read(p, stamp);
        GnawGwjmOpusGust_Read(p, text);
        GnawMainVers_Read(p, text);
        GnawTinyVers_Read(p, text);
        GnawFullVersPass_Soft(p, &pass);
        GnawGwjmBaseJane_Read(p, text);
        GnawGwjmBaseJall_Read(p, &number);
        GnawDustSize_Read(p, &value);
        GnawGwjmBasePara_Read(p, "英文标题", text);
    }

    std::string path_, good_;
};

TEST_F(GnawFuzzTest, DamagedLibrariesFailWithoutHarm) {
    std::mt19937 random(20260305);
    std::string bad;
    // A clip cut off by the damage says the library damaged, once a run.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    for (int round = 0; round < 120; round++) {
        Damage(&random, &bad);
        ASSERT_TRUE(TestHostFile_Write(path_, bad));
        ReadEverything();
        ASSERT_EQ(TestHostFile_Read(path_), bad) << "round " << round;
        gPlayClipBusy = 0;
    }
}

// The writers refuse a library whose table header is damaged, before
// writing anything.
TEST_F(GnawFuzzTest, WritersRefuseDamagedHeaders) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bad;
    for (int round = 0; round < 40; round++) {
        bad = good_;
        size_t head = round % 2 ? GNAW_SENT_HEAD_AT : GNAW_WORD_HEAD_AT;
        for (size_t i = 4; i < 16; i++) bad[head + i] = (char)byte(random);
        ASSERT_TRUE(TestHostFile_Write(path_, bad));
        HANDLE file = INVALID_HANDLE_VALUE;
        ASSERT_EQ(BaseFileOpen_READ(path_.c_str(), &file), 1);
        DWORD count = 0, length = 0;
        GnawStruData_Take(file, round % 2 ? "Sent" : "Word", &count, &length);
        BaseFile_Close(file);
        if (length != 0) continue;  // the scribble happened to leave a sound header
        strcpy(gGnawSentText, "Written?");
        strcpy(gGnawWordText, "word");
        strcpy(gGnawWordChin, "词");
        gGnawWordSentNumber = 0;
        gGnawWordPlace = 50;
        uint32_t cleared = 0;
        if (round % 2) {
            EXPECT_EQ(GnawFillOne_Sent(path_.c_str(), 1), 0);
            EXPECT_EQ(GnawSentDelete_Pack(path_.c_str()), 0);
            EXPECT_EQ(GnawTempDeleSent_Wave(path_.c_str(), &cleared), 0);
        } else {
            EXPECT_EQ(GnawWordNext_Save(path_.c_str()), 0);
            EXPECT_EQ(GnawFillOne_Word(path_.c_str(), 1), 0);
            EXPECT_EQ(GnawWordDelete_Pack(path_.c_str()), 0);
            EXPECT_EQ(GnawDeleteWord_Wave(path_.c_str(), &cleared), 0);
        }
        ASSERT_EQ(TestHostFile_Read(path_), bad) << "round " << round;
    }
}
