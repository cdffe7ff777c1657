// Word voices from the maintenance menu: word-voice sets of both kinds made
// here, each word record without a valid clip given its recording, copied
// byte for byte to the library's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/field_scram.h"
#include "library/gnaw_clip.h"
#include "library/gnaw_file.h"
#include "library/gnaw_word.h"
#include "library/keep_word_idx.h"
#include "library/wave_file.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "records/loon_config.h"
#include "screens/maintenance/keep_shell.h"
#include "screens/maintenance/keep_tone.h"
#include "tests/core/file/data_test_util.h"
#include "tests/library/lib_fixture.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

class KeepToneTest : public KeepTest {
protected:
    std::string Set() {
        std::string folder = TestProgram_Path("Temp", "Tone");
        BaseCreate_Dir(folder.c_str());
        return folder;
    }
    // A single-file set: "Word.idx" sorted by key, the audio in "Word.wav".
    void BassMake(const std::vector<std::string>& words) { ASSERT_TRUE(KeepToneBass_Make(Set(), words, &audio_)); }
    // The 26 per-letter containers, the words in the one of their initial.
    void VornMake(const std::vector<std::string>& words) {
        for (char letter = 'A'; letter <= 'Z'; letter++) {
            std::vector<std::string> mine;
            for (const std::string& w : words)
                if (toupper((unsigned char)w[0]) == letter) mine.push_back(w);
            std::sort(mine.begin(), mine.end());
            std::string bytes(2048 + mine.size() * 39, 'f');
            std::string head = DataTestHead(0x03, (uint32_t)mine.size(), {{"DC", 'C', 30}, {"YP", 'C', 8}}, 2048);
            bytes.replace(1024, head.size(), head);
            for (size_t k = 0; k < mine.size(); k++) {
                char word[31], pair[9];
                snprintf(word, sizeof word, "%-30s", mine[k].c_str());
                FieldSubtractWord_Code(word);
                std::string audio = LibTestSamples_Make(600 + k, (int)k + 7);
                DWORD a = (DWORD)bytes.size();
                WavShift_Byte(pair, a, a + (DWORD)audio.size() - 1);
                bytes.replace(2048 + k * 39, 39, " " + std::string(word, 30) + std::string(pair, 8));
                bytes += audio;
                audio_[mine[k]] = audio;
            }
            std::string name = std::string("XATVorn") + letter + ".wav";
            ASSERT_TRUE(TestHostFile_Write(Set() + "\\" + name, bytes));
        }
    }
    // Row 14 with the set's folder proposed and accepted; the message told.
    std::string Tone() {
        EXPECT_TRUE(LoonConfig_Save("[词音路径]", Set().c_str()));
        PlatHeadless_AnswerPush(PLAT_MODAL_DIALOG, IDOK);
        Answer(IDOK);
        PushClick(KEEP_PUSH_MENU_TONE);
        return BoxText();
    }
    // The Word record of the word at place of sentence; 0 none.
    int Record(int sentence, int place) {
        std::string path = Library();
        DWORD count = 0;
        GnawReadRec_Num(path.c_str(), "Word", &count);
        for (DWORD n = 1; n <= count; n++)
            if (GnawReadOne_Word(path.c_str(), (int)n) && gGnawWordSentNumber == sentence && gGnawWordPlace == place)
                return (int)n;
        return 0;
    }
    // The bytes of that word's clip; empty without one.
    std::string Clip(int sentence, int place) {
        std::string path = Library();
        int n = Record(sentence, place);
        if (n == 0 || !GnawReadOne_Word(path.c_str(), n) || gGnawWordWaveTo <= gGnawWordWaveFrom) return "";
        uint32_t a = gGnawWordWaveFrom, b = gGnawWordWaveTo;
        std::string bytes = TestHostFile_Read(path);
        return b < bytes.size() ? bytes.substr(a, b - a + 1) : "past the end";
    }
    std::map<std::string, std::string> audio_;
};

TEST_F(KeepToneTest, ASingleFileSetFindsKeysCaseAndTheDictionaryFormFirst) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Fill({{"A man walked to look at a dog.", "", 0}, {"Look!", "", 0}},
                     {{0, 0, "a", "A", "art."}, {0, 2, "Walked", "Walked", "v."}, {0, 4, "look", "looks", "v."},
                      {1, 0, "look", "Look", "v."}, {0, 6, "dog", "dog", "n."}, {0, 7, "zebra", "zebra", "n."}}));
    BassMake({"aa", "walked", "look", "looks", "dog"});
    std::string path = Library();
    EXPECT_EQ(Tone(), "拷贝了4个单词的语音到句库。");
    EXPECT_EQ(BoxTitle(), "[Lexamo]提示信息");
    EXPECT_EQ(Clip(0, 0), audio_["aa"]);
    EXPECT_EQ(Clip(0, 2), audio_["walked"]);
    EXPECT_EQ(Clip(0, 4), audio_["look"]);  // the dictionary form, not "looks"
    EXPECT_EQ(Clip(1, 0), "");  // the same word has its clip in the library now
    EXPECT_EQ(Clip(0, 6), audio_["dog"]);
    EXPECT_EQ(Clip(0, 7), "");
    std::string before = TestHostFile_Read(path);
    EXPECT_EQ(Tone(), "拷贝了0个单词的语音到句库。");
    EXPECT_EQ(TestHostFile_Read(path), before);
}

// A word whose clip the library already holds, in an earlier or a later
// record, gets no copy of its own; other words are copied as before.
TEST_F(KeepToneTest, ARepeatedWordGetsNoCopyOfAClipTheLibraryHolds) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Fill({{"Go, run, go and run to Walk.", "", 0}},
                     {{0, 0, "go", "Go", "v."}, {0, 1, "run", "run", "v."}, {0, 2, "GO", "go", "v."},
                      {0, 4, "run", "run", "v."}, {0, 6, "stroll", "walk", "v."}, {0, 7, "walk", "Walk", "v."}}));
    BassMake({"go", "run", "walk", "stroll"});
    // The second "run" already speaks from a clip of the library, written
    // as the program writes, in a transaction the open screen takes for its
    // own.
    std::string path = Library();
    DWORD start = 0, end = 0;
    ASSERT_TRUE(BaseFileTrans_Begin(path.c_str()));
    ASSERT_TRUE(KeepClip_Append(path, 300, &start, &end));
    int run = Record(0, 4);
    ASSERT_TRUE(GnawReadOne_Word(path.c_str(), run));
    gGnawWordWaveFrom = start;
    gGnawWordWaveTo = end;
    ASSERT_TRUE(GnawFillOne_Word(path.c_str(), run));
    ASSERT_TRUE(BaseFileTrans_Commit(path.c_str()));
    EXPECT_EQ(Tone(), "拷贝了3个单词的语音到句库。");
    EXPECT_EQ(Clip(0, 0), audio_["go"]);
    EXPECT_EQ(Clip(0, 1), "");  // a later record of "run" has the clip
    EXPECT_EQ(Clip(0, 2), "");  // letter case does not make another word
    EXPECT_EQ(Clip(0, 6), audio_["stroll"]);
    EXPECT_EQ(Clip(0, 7), audio_["walk"]);
}

// A word's clip counts as held by the library's own rule for clip pairs
// (library/gnaw_clip.h): playable and inside the file; any other pair is
// no clip and the word gets one. (A pair that reaches the file's last
// byte, the end mark, or lies past it names a clip the library lost: the
// library is cut, and screen 5 refuses it whole.)
TEST_F(KeepToneTest, AClipIsHeldByTheLibrarysRuleForClipPairs) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Fill({{"One two three four five.", "", 0}},
                     {{0, 0, "one", "One", "num."}, {0, 1, "two", "two", "num."}, {0, 2, "three", "three", "num."},
                      {0, 3, "four", "four", "num."}, {0, 4, "five", "five", "num."}}));
    BassMake({"one", "two", "three", "four", "five"});
    std::string path = Library();
    const DWORD size = (DWORD)TestHostFile_Read(path).size();
    struct Case {
        int place;
        DWORD from, to;
        bool held;
    } cases[] = {
        {0, 0, 0, false},                 // none
        {1, size - 102, size - 2, true},  // its last byte the one before the end mark
        {2, 0, 50, false},                // no start
        {3, 70, 70, false},               // no length
        {4, 60, 200, true},
    };
    // Written as the program writes, in a transaction: the open screen
    // takes the writes for its own.
    ASSERT_TRUE(BaseFileTrans_Begin(path.c_str()));
    for (const Case& c : cases) {
        const int n = Record(0, c.place);
        ASSERT_TRUE(GnawReadOne_Word(path.c_str(), n));
        gGnawWordWaveFrom = c.from;
        gGnawWordWaveTo = c.to;
        ASSERT_TRUE(GnawFillOne_Word(path.c_str(), n));
        char pair[WAVE_PAIR_LEN];
        DWORD bytes = 0;
        EXPECT_EQ(GnawClipPair_Inside(WavShift_Byte(pair, c.from, c.to), size, &bytes) == 1, c.held) << c.place;
    }
    ASSERT_TRUE(BaseFileTrans_Commit(path.c_str()));
    ASSERT_EQ(GnawWhole_Test(path.c_str()), 1);
    EXPECT_EQ(Tone(), "拷贝了3个单词的语音到句库。");
    std::string after = TestHostFile_Read(path);
    const char* words[] = {"one", "two", "three", "four", "five"};
    for (const Case& c : cases) {
        const std::string clip = Clip(0, c.place);
        if (c.held) {
            EXPECT_EQ(clip, after.substr(c.from, c.to - c.from + 1)) << words[c.place];
        } else {
            EXPECT_EQ(clip, audio_[words[c.place]]) << words[c.place];
        }
    }
}

TEST_F(KeepToneTest, APerLetterSetSpeaksNumbersAsWords) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Fill({{"I have 12 cats.", "", 0}}, {{0, 2, "12", "12", "num."}, {0, 3, "cat", "cats", "n."}}));
    VornMake({"twelve", "cat"});
    EXPECT_EQ(Tone(), "拷贝了2个单词的语音到句库。");
    EXPECT_EQ(Clip(0, 2), audio_["twelve"]);
    EXPECT_EQ(Clip(0, 3), audio_["cat"]);
}

TEST_F(KeepToneTest, AnIncompleteSetCopiesNothing) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(TestHostFile_Write(Set() + "\\Word.idx", "index"));
    std::string before = TestHostFile_Read(Library());
    EXPECT_EQ(Tone(), "未找到完整的单词语音库文件。");
    EXPECT_EQ(BoxTitle(), "[Lexamo]错误信息");
    EXPECT_EQ(TestHostFile_Read(Library()), before);
}

}  // namespace
