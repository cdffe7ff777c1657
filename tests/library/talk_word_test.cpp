// Word pronunciation from word-audio sets that the tests generate: the
// per-letter containers and the single-file set, the variant chain, the
// letter-case choices, the word-audio folder, and the developer tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dogs_dev_test.h"
#include "core/field_scram.h"
#include "core/link.h"
#include "core/text.h"
#include "library/hooks_book.h"
#include "library/hooks_lib.h"
#include "library/play_clip.h"
#include "library/talk_word.h"
#include "library/wave_file.h"
#include "platform/headless/script.h"
#include "tests/core/file/data_test_util.h"
#include "tests/library/book_fixture.h"

namespace {

// One recording of a set: its word and the length of its raw audio, which
// tells the tests which entry was spoken.
struct TalkEntry {
    std::string word;
    size_t bytes;
};

// Gives the fixed 30-byte form an index key has: a longer text loses its tail and a shorter one is
// filled with blanks.
std::string Padded(const std::string& word) {
    std::string padded = word.substr(0, 30);
    padded.resize(30, ' ');
    return padded;
}

// Both words are compared in padded, lower-cased form, so "polish" and "Polish" count as equal and
// the sort must settle their order. The cast keeps tolower defined for bytes above 127.
bool CaselessBefore(const TalkEntry& a, const TalkEntry& b) {
    std::string x = Padded(a.word), y = Padded(b.word);
    for (auto* s : {&x, &y})
        for (char& c : *s) c = (char)tolower((unsigned char)c);
    return x < y;
}

// An index of the entries at headAt with its records at first, the audio
// behind them; the entries are sorted as the program expects.
std::string SetBytes(std::vector<TalkEntry> entries, size_t headAt, size_t first) {
    // The stable sort leaves entries that differ only in case in the caller's order. The vector is
    // a copy, so the tests may go on indexing their own list.
    std::stable_sort(entries.begin(), entries.end(), CaselessBefore);
    // A record takes 39 bytes: one leading blank, 30 for the word and 8 for the packed start and
    // end. What no header or record overwrites stays 'f'.
    std::string bytes(first + entries.size() * 39, 'f');
    std::string head = DataTestHead(0x03, (uint32_t)entries.size(), {{"DC", 'C', 30}, {"YP", 'C', 8}}, (uint32_t)first);
    bytes.replace(headAt, head.size(), head);
    for (size_t k = 0; k < entries.size(); k++) {
        char word[31], pair[9];
        // The buffer holds exactly 30 characters and the terminator. The word is then encoded in
        // place, so it must be padded before that step.
        snprintf(word, sizeof word, "%s", Padded(entries[k].word).c_str());
        FieldSubtractWord_Code(word);
        // The audio goes behind what is already there, so the start is the size before the append,
        // and the end is inclusive. A single 400-byte entry with records at 2048 starts at 2048 +
        // 39 = 2087 and ends at 2486.
        uint32_t start = (uint32_t)bytes.size();
        WavShift_Byte(pair, start, start + (uint32_t)entries[k].bytes - 1);
        // Both fields are taken by length, not as C strings: the packed start 2087 is 27 08 00 00
        // and would stop at its first zero byte.
        bytes.replace(first + k * 39, 39, " " + std::string(word, 30) + std::string(pair, 8));
        bytes += LibTestSamples_Make(entries[k].bytes, (int)k);
    }
    return bytes;
}

std::string ModulePath(const std::string& name) { return TestProgram_Path("Module", name.c_str()); }

// The 26 per-letter containers in "\Module\": the entries in the container
// of their initial, the other containers empty.
void VornSet_Make(const std::vector<TalkEntry>& entries, const char* folder = "Module") {
    // Empty containers are written too, because one missing file makes the set unusable. Upper and
    // lower case share a container, and an entry that starts with no letter goes into none.
    for (char letter = 'A'; letter <= 'Z'; letter++) {
        std::vector<TalkEntry> mine;
        for (const TalkEntry& e : entries)
            if (toupper((unsigned char)e.word[0]) == letter) mine.push_back(e);
        std::string name = std::string("XATVorn") + letter + ".wav";
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(TestHostFile_Write(TestProgram_Path(folder, name.c_str()), SetBytes(mine, 1024, 2048)));
    }
}

// "Word.wav" (index at 200, records after its 97-byte header) and "Word.idx".
void BassSet_Make(const std::vector<TalkEntry>& entries) {
    std::string bytes = SetBytes(entries, 200, 297);
    // These are two little-endian 16-bit numbers, 200 and 297: where the index header starts and
    // where its records start. The explicit length keeps the zero byte in the string.
    bytes.replace(100, 4, std::string("\xC8\x00\x29\x01", 4));
    ASSERT_TRUE(TestHostFile_Write(ModulePath("Word.wav"), bytes));
    ASSERT_TRUE(TestHostFile_Write(ModulePath("Word.idx"), "index"));
}

std::string gWordPath;  // the user's "[词音路径]"

// Answers the word-audio key with gWordPath and other keys with an empty text. At most 30
// characters fit, so a longer path would arrive cut.
int WordPath_Read(const char* key, char* value) {
    snprintf(value, 31, "%s", std::string(key) == "[词音路径]" ? gWordPath.c_str() : "");
    return 1;
}

class TalkWordTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // The path is a global and would otherwise carry over from the test before.
        gWordPath.clear();
        HookLoonConfigRead_Set(WordPath_Read);
    }
    void TearDown() override {
        HookBookDictWordVary_Set(nullptr);
        LibraryTest::TearDown();
    }
    // The length of the recording last played; 0 when nothing played.
    static size_t Spoken() {
        // Searches from the newest request backwards and stops at the first file sound. If that
        // one was not played the answer is 0, even when an earlier one was.
        const auto& requests = PlatSoundRequests_Get();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->kind == PLAT_SOUND_FILE) return it->played ? it->bytes : 0;
        return 0;
    }
    // The reset comes first, so that a clip from an earlier call cannot be taken for this one. A
    // result of 1 is expected for unknown words as well; only the length tells whether an entry
    // was found.
    static size_t Say(const char* word) {
        PlatScript_Reset();
        EXPECT_EQ(TalkWordPlay_Wave(word), 1) << word;
        return Spoken();
    }
};

}  // namespace

TEST_F(TalkWordTest, WordsAreFoundByHalvingTheIndexWithoutRegardToCase) {
    std::vector<TalkEntry> entries;
    // Makes "sa0" to "sz25", then "sa26" to "sn39", all for the S container. Sorting moves "sa26"
    // next to "sa0", and the lengths 100 to 139 tell which record was hit.
    for (int k = 0; k < 40; k++) entries.push_back({"s" + std::string(1, (char)('a' + k % 26)) + std::to_string(k), 100 + (size_t)k});
    VornSet_Make(entries);
    for (int k = 0; k < 40; k++) {
        std::string word = entries[k].word;
        EXPECT_EQ(Say(word.c_str()), 100u + k) << word;
        word[0] = 'S';
        EXPECT_EQ(Say(word.c_str()), 100u + k) << word;
    }
    // "sz99" sorts behind the last entry, "sz25", so the search runs off the upper end of the
    // index.
    EXPECT_EQ(Say("sz99"), 0u);
    EXPECT_EQ(gPlayClipKind, PLAY_KIND_WORD);
}

TEST_F(TalkWordTest, NumbersAreSpokenAsWordsAndTheOthersNeedALetterFirst) {
    VornSet_Make({{"twenty-one", 210}, {"24", 240}});
    // The digits become "twenty-one" before the look-up, which then goes to the T container;
    // blanks around the number do not matter.
    EXPECT_EQ(Say("21"), 210u);
    EXPECT_EQ(Say(" 21 "), 210u);
    EXPECT_EQ(Say("24"), 0u) << "a per-letter set is searched by an initial letter";
    // Starting from 1 shows that a failed search sets both positions to zero.
    DWORD start = 1, end = 1;
    EXPECT_FALSE(TalkVornSiteBear_Take(ModulePath("XATVornT.wav").c_str(), "24", &start, &end));
    EXPECT_EQ(start + end, 0u);
    char out[TALK_TEXT_SIZE];
    // A number without a word of its own is copied to the output unchanged, and the result is
    // false.
    EXPECT_FALSE(TalkWordNumber_Turn("24", out));
    EXPECT_STREQ(out, "24");
    EXPECT_TRUE(TalkWordNumber_Turn("1000000", out));
    EXPECT_STREQ(out, "million");
}

TEST_F(TalkWordTest, AHyphenatedWordIsTriedWithABlankThenJoined) {
    VornSet_Make({{"well known", 300}, {"dogfish", 310}});
    // "well known" answers with the hyphen turned into a blank. For "dog-fish" the blank form "dog
    // fish" has no entry, so the joined "dogfish" is found.
    EXPECT_EQ(Say("well-known"), 300u);
    EXPECT_EQ(Say("dog-fish"), 310u);
    EXPECT_EQ(Say("Mon."), 0u);
}

TEST_F(TalkWordTest, AbbreviationsAndMarkedPhrasesFindTheirEntries) {
    VornSet_Make({{"Monday", 400}, {"look out", 410}, {"give somebody something", 420}, {"so on", 430},
                  {"tell sb.", 440}, {"take sth.", 450}});
    // None of these texts is in the index as written; each reaches its entry through a changed
    // form. The "somebody" and "something" replacements work in both directions, as "tell
    // somebody" finds "tell sb.".
    EXPECT_EQ(Say("Mon."), 400u);
    EXPECT_EQ(Say("look out!"), 410u);
    EXPECT_EQ(Say("give sb. sth."), 420u);
    EXPECT_EQ(Say("so...on"), 430u);
    EXPECT_EQ(Say("tell somebody"), 440u);
    EXPECT_EQ(Say("take something"), 450u);
    // "Monday" lies in the same container, so silence here shows that a near neighbour is not
    // accepted.
    EXPECT_EQ(Say("May"), 0u);
}

TEST_F(TalkWordTest, TheVariantMakersMakeTheirForms) {
    // The makers share one signature: text in, changed form out, and 1 when a form was made. That
    // lets one table drive them all.
    typedef int (*Maker)(const char*, char*);
    const struct {
        Maker maker;
        const char* in;
        int made;
        const char* out;
    } cases[] = {
        {TalkWordHyphenBlank_Vary, "a-b  -c ", 1, "a b c"},
        {TalkWordHyphenBlank_Vary, "plain", 0, "plain"},
        {TalkWordDotsBlank_Vary, "so ...on?", 1, "so on"},
        {TalkWordDotsBlank_Vary, "why!", 1, "why"},
        {TalkWordEndMark_Vary, "look out!", 1, "look out"},
        {TalkWordEndMark_Vary, "tell sb.", 0, "tell sb."},
        {TalkWordEndMark_Vary, "do sth.", 0, "do sth."},
        {TalkWordEndMark_Vary, "and so on...", 0, "and so on..."},
        {TalkWordEndMark_Vary, "in D.C.", 0, "in D.C."},
        {TalkWordEndMark_Vary, "a .", 0, "a ."},
        {TalkWordEndMark_Vary, "alone.", 0, "alone."},
        {TalkWordEndMark_Vary, "go home.", 1, "go home"},
        {TalkWordSomebody_Vary, "give sb. sth.", 1, "give somebody something"},
        {TalkWordSomebody_Vary, "tell somebody", 1, "tell sb."},
        {TalkWordSomebody_Vary, "Somebody", 0, "Somebody"},
        {TalkWordSomebody_Vary, "ask sb. to do sth. now", 1, "ask somebody to do sth. now"},
        {TalkWordSomebody_Vary, "ask sb. to make sth. of it, please", 0, ""},
        {TalkWordHyphenOut_Vary, "a-b-c", 1, "ab-c"},
        {TalkWordAlias_Vary, "good bye", 1, "goodbye"},
        {TalkWordAlias_Vary, "Good bye", 0, "Good bye"},
    };
    // In "ask sb. to do sth. now" only the first mark is expanded, which gives 27 characters;
    // expanding both would give 32, more than an index key holds. The longer "ask sb. to make"
    // phrase would reach 39 with the first alone, and no form is made.
    for (const auto& c : cases) {
        char out[TALK_TEXT_SIZE];
        EXPECT_EQ(c.maker(c.in, out), c.made) << c.in;
        // The output is compared only when a form was made, so the text in a row with 0 is not
        // checked.
        if (c.made) {
            EXPECT_STREQ(out, c.out) << c.in;
        }
    }
}

TEST_F(TalkWordTest, EachWrittenFormOfAWordHasItsOwnEntry) {
    VornSet_Make({{"polish", 500}, {"Polish", 510}, {"It", 520}, {"it", 530}});
    // The two forms are equal to the sort and lie side by side, so the look-up has to prefer the
    // record with the exact letters.
    EXPECT_EQ(Say("polish"), 500u);
    EXPECT_EQ(Say("Polish"), 510u);
    EXPECT_EQ(Say("It"), 530u) << "\"It\" is looked up as \"it\"";
    // No record has these exact letters, so the test accepts whichever of the two equal keys the
    // search returns.
    size_t other = Say("POLISH");
    EXPECT_TRUE(other == 500u || other == 510u) << "either entry answers another form";
}

TEST_F(TalkWordTest, TheSingleFileSetPicksOnlyTheListedShortWordsByCase) {
    BassSet_Make({{"US", 600}, {"us", 610}, {"Polish", 620}, {"polish", 630}, {"well known", 640}});
    EXPECT_EQ(Say("US"), 600u);
    EXPECT_EQ(Say("us"), 610u);
    // Unlike the per-letter set, this one does not promise the exact form for "Polish", so both
    // lengths are allowed.
    size_t polish = Say("Polish");
    EXPECT_TRUE(polish == 620u || polish == 630u);
    EXPECT_EQ(Say("well-known"), 640u);
    EXPECT_EQ(Say("24"), 0u);
    PlatScript_Reset();
    // The flag is raised by hand so that its fall to 0 can be seen. "nothing" has no entry, yet
    // the call succeeds; only the missing file below makes it fail.
    gPlayClipBusy = 1;
    EXPECT_TRUE(TalkWordBassPlay_Wave(ModulePath("Word.wav").c_str(), "nothing"));
    EXPECT_EQ(gPlayClipBusy, 0) << "idle before the look-up";
    EXPECT_FALSE(TalkWordBassPlay_Wave(ModulePath("None.wav").c_str(), "us"));
}

TEST_F(TalkWordTest, AMissingContainerMakesThePerLetterSetUnusable) {
    VornSet_Make({{"apple", 700}});
    // "apple" lives in the A container, but losing Q is enough to have the whole set refused.
    std::filesystem::remove(TestHost_Path(ModulePath("XATVornQ.wav")));
    int kind = -1;
    char folder[MAX_PATH];
    TalkWordWavePath_Take(folder);
    EXPECT_FALSE(TalkWordWaveKind_Take(folder, &kind));
    EXPECT_EQ(kind, 0);
    // Called directly, because Say expects a result of 1.
    EXPECT_EQ(TalkWordPlay_Wave("apple"), 0);
    BassSet_Make({{"apple", 710}});
    // Q is still missing here: the single-file set makes the folder usable without the per-letter
    // one.
    EXPECT_TRUE(TalkWordWaveKind_Take(folder, &kind));
    EXPECT_EQ(kind, TALK_SET_BASS);
    EXPECT_EQ(Say("apple"), 710u);
}

TEST_F(TalkWordTest, ALongTextIsLookedUpByItsFirstThirtyCharacters) {
    std::string word = "abcdefghij abcdefghij abcdefgh";  // 30 characters
    VornSet_Make({{word, 800}});
    // The query has 35 characters and is cut to the 30 of the key before it is compared.
    EXPECT_EQ(Say((word + "ijklm").c_str()), 800u);
    // Nothing is left once the blanks are gone, so the call fails although the set is usable.
    EXPECT_EQ(TalkWordPlay_Wave("   "), 0);
}

TEST_F(TalkWordTest, AFoundClipOutsideItsContainerIsNotPlayed) {
    VornSet_Make({{"apple", 900}});
    std::string path = ModulePath("XATVornA.wav");
    std::string bytes = TestHostFile_Read(path);
    // The clip spans 2087 to 2986, and the cut leaves 2977 bytes. The index is intact, so the word
    // is found but its end lies outside the file.
    ASSERT_TRUE(TestHostFile_Write(path, bytes.substr(0, bytes.size() - 10)));
    PlatScript_Reset();
    EXPECT_FALSE(TalkWordVornPlay_Wave(path.c_str(), "apple"));
    EXPECT_EQ(Spoken(), 0u);
    EXPECT_TRUE(TalkWordVornPlay_Wave(path.c_str(), "pear")) << "a word not found is no failure";
}

TEST_F(TalkWordTest, TheFolderIsTheUsersSettingOrTheModuleFolder) {
    char folder[MAX_PATH];
    EXPECT_TRUE(TalkWordWavePath_Take(folder));
    EXPECT_EQ(std::string(folder), std::string(gBaseProgramDir) + "\\Module");
    std::string audio = std::string(gBaseProgramDir) + "\\Audio";
    std::filesystem::create_directory(TestHost_Path(audio));
    // Blanks on both sides and two closing backslashes must be stripped to get the plain folder.
    gWordPath = "  " + audio + "\\\\  ";
    // WordPath_Read passes on 30 characters at most, so a longer base folder would make the test
    // look in the wrong place.
    ASSERT_LT(gWordPath.size(), 31u);
    EXPECT_TRUE(TalkWordWavePath_Take(folder));
    EXPECT_EQ(std::string(folder), audio);
    // The set exists only in the user's folder, so a spoken word proves that the setting was
    // followed.
    VornSet_Make({{"apple", 950}}, "Audio");
    EXPECT_EQ(Say("apple"), 950u);
}

// Selectors 0 to 3 succeed even when there is no such form; an empty result says so. Only a
// selector outside that range returns 0.
static int TalkTest_Forms(int selector, const char* headWord, char* result) {
    result[0] = 0;
    if (selector < 0 || selector > 3) return 0;
    if (strcmp(headWord, "colo(u)r") == 0) strcpy(result, selector == 0 ? "colour" : selector == 1 ? "color" : "");
    return 1;
}

TEST_F(TalkWordTest, TheDeveloperTestLooksUpEveryHeadWordForm) {
    int flag = -1;
    // Without the "Vorn" folder the test itself fails, and the flag is still set to 0.
    EXPECT_FALSE(TalkWordHighHave_Test("color", &flag));
    EXPECT_EQ(flag, 0);
    std::filesystem::create_directory(TestHost_Path(std::string(gBaseProgramDir) + "\\Vorn"));
    VornSet_Make({{"color", 100}, {"twenty", 110}}, "Vorn");
    EXPECT_TRUE(TalkWordHighHave_Test("color", &flag));
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(TalkWordHighHave_Test("20", &flag));
    EXPECT_EQ(flag, 1);
    // Success with a flag of 0 means that the look-up worked but no recording was found.
    EXPECT_TRUE(TalkWordHighHave_Test("colo(u)r", &flag));
    EXPECT_EQ(flag, 0) << "the stand-in knows no notation";
    // With these forms selector 1 gives "color", which the set holds, so the same head word now
    // counts as found.
    HookBookDictWordVary_Set(TalkTest_Forms);
    EXPECT_TRUE(TalkWordHighHave_Test("colo(u)r", &flag));
    EXPECT_EQ(flag, 1);
    char form[TALK_TEXT_SIZE];
    // Clearing the hook brings back the default forms: selector 0 gives the word without its
    // leading blank and braced note, selector 1 an empty text, and 4 is refused.
    HookBookDictWordVary_Set(nullptr);
    EXPECT_FALSE(HookBookDictWordVary_Take(4, "word", form));
    EXPECT_TRUE(HookBookDictWordVary_Take(0, " word {note}", form));
    EXPECT_STREQ(form, "word");
    EXPECT_TRUE(HookBookDictWordVary_Take(1, "word", form));
    EXPECT_STREQ(form, "");
}

TEST_F(TalkWordTest, TheDeveloperJoinListsTheWordsAndJoinsTheFoundOnes) {
    std::filesystem::create_directory(TestHost_Path(std::string(gBaseProgramDir) + "\\Vorn"));
    VornSet_Make({{"apple", 1000}, {"pear", 2000}, {"plum", 500}}, "Vorn");
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Vorn", "MineWord.txt"), "apple\r\nfig\r\npear\r\n"));
    DogsDevFlags_TestSet(1);
    ASSERT_TRUE(TempMineWordVorn_Wave());
    std::string listing = TestHostFile_Read(TestProgram_Path("Temp", "zzzTemp.txt"));
    // A word without a recording is marked with "* ". Two of three is 66.66 percent, which is cut
    // to 66.6 and not rounded.
    EXPECT_EQ(listing, "   1. apple\r\n   2. * fig\r\n   3. pear\r\n\r\n2个有沃恩读音，占总数的66.6％。\r\n");
    // Reading the head fills the globals tested next: 1000 + 2000 + 5512 bytes, so no silence
    // follows the last word.
    ASSERT_TRUE(WaveReadFile_Head(TestProgram_Path("Vorn", "VornJoin.wav").c_str()));
    EXPECT_EQ(gWaveHeadDataSize, 1000u + 2000u + 11025u / 2);  // the silence of 500 ms between the two

    // Running text is split into words: the full stop is dropped, and "Apple" keeps its capital in
    // the listing while it matches "apple". The new listing replaces the old one.
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Vorn", "WordText.txt"), "Apple and plum.\r\n"));
    ASSERT_TRUE(TempWordTextVorn_Wave());
    listing = TestHostFile_Read(TestProgram_Path("Temp", "zzzTemp.txt"));
    EXPECT_EQ(listing, "   1. Apple\r\n   2. * and\r\n   3. plum\r\n\r\n2个有沃恩读音，占总数的66.6％。\r\n");
    EXPECT_TRUE(Talk_ZZZZ());
}
