// Removing unreferenced audio from the maintenance menu: the library
// rewritten with only the clips its records still refer to, every kept
// clip the same bytes at its new place, and the library whole whatever
// write fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "frame/body_look.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/wave_file.h"
#include "platform/win.h"
#include "screens/maintenance/keep_shell.h"
#include "screens/maintenance/keep_tidy.h"
#include "tests/core/fault_sweep.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

class KeepTidyTest : public KeepTest {
protected:
    std::string Bytes() { return TestHostFile_Read(Library()); }
    long Dust() {
        long dust = -1;
        GnawDustSize_Read(Library().c_str(), &dust);
        return dust;
    }
    // The bytes of every sentence clip, in sentence order (empty: none).
    std::vector<std::string> Clips() {
        std::vector<std::string> out;
        std::string bytes = Bytes();
        for (int n = 1; n <= 6; n++) {
            uint32_t start = 0, end = 0;
            GnawSentWave_Site(Library().c_str(), n, 1, &start, &end);
            out.push_back(end > start ? bytes.substr(start, end - start + 1) : std::string());
        }
        return out;
    }
    // A block no record refers to, counted as dust; its length.
    DWORD Dust_Add(int ms) {
        DWORD start = 0, end = 0;
        EXPECT_TRUE(KeepClip_Append(Library(), ms, &start, &end));
        EXPECT_TRUE(GnawDustSize_Save(Library().c_str(), (long)(end - start + 1)));
        BodyLook_Move();  // the test's own change: the screen's look takes it
        return end - start + 1;
    }
    // Writes the clip pair of Word record n.
    void WordClip_Set(DWORD n, DWORD first, DWORD last) {
        HANDLE file = INVALID_HANDLE_VALUE;
        ASSERT_TRUE(BaseFileOpen_READ_WRITE(Library().c_str(), &file));
        DWORD at = 0;
        char pair[WAVE_PAIR_LEN];
        EXPECT_TRUE(GnawRecord_At(file, 0, n, 0, &at));
        EXPECT_TRUE(BaseFileWrite_BYTE(file, at + GNAW_WORD_WAVE_AT, WavShift_Byte(pair, first, last), WAVE_PAIR_LEN));
        BaseFile_Close(file);
        BodyLook_Move();
    }
    std::string Copy() {
        std::string library = Library();
        return library.substr(0, library.size() - 4) + ".tmp";
    }
};

TEST_F(KeepTidyTest, ALibraryNeverReplacedNeedsNoTidy) {
    ASSERT_TRUE(Open());
    std::string before = Bytes();
    Answer(IDOK);
    PushClick(KEEP_PUSH_MENU_TIDY);
    EXPECT_EQ(BoxTitle(), "[提示]整理句库冗余语音");
    EXPECT_EQ(BoxText(), "本句库无冗余语音，无需整理。");
    EXPECT_EQ(Bytes(), before);
}

// A replaced 2 MB clip goes; the kept clips play the same bytes; a word clip
// pointing into the container, where no audio lies, is left blank and told
// (one pointing past the end makes the library cut, refused whole).
TEST_F(KeepTidyTest, DropsTheUnreferencedBlockAndKeepsEveryClip) {
    ASSERT_TRUE(Open());
    std::vector<std::string> clips = Clips();
    ASSERT_FALSE(clips[0].empty());
    DWORD dust = Dust_Add(190300);
    WordClip_Set(2, 5000, 90000);
    std::string before = Bytes();
    Answer(IDNO);
    PushClick(KEEP_PUSH_MENU_TIDY);
    EXPECT_EQ(BoxText(), "本句库有2.0MB冗余语音，整理吗？");
    EXPECT_EQ(Bytes(), before);

    Answer(IDYES);
    Answer(IDOK);
    PushClick(KEEP_PUSH_MENU_TIDY);
    std::string after = Bytes();
    EXPECT_GE(before.size() - after.size(), dust);
    EXPECT_LT(before.size() - after.size(), dust + 64);
    EXPECT_EQ(after.back(), WAVE_END_MARK);
    EXPECT_EQ(Dust(), 0);
    EXPECT_EQ(Clips(), clips);
    EXPECT_EQ(BoxTitle(), "[提示]句库冗余语音整理完毕");
    char old[24], now[24];
    EXPECT_EQ(BoxText(), std::string("句库文件大小从") + KeepTidyMega_Text((DWORD)before.size(), old) + "整理为" +
                             KeepTidyMega_Text((DWORD)after.size(), now) + "MB。1个无效语音引用已清空。");
    EXPECT_STREQ(old, "6.7");
    ASSERT_TRUE(GnawReadOne_Word(Library().c_str(), 2));
    EXPECT_EQ(gGnawWordWaveFrom, 0u);
    EXPECT_FALSE(TestHostFile_Exists(Copy()));
}

TEST_F(KeepTidyTest, ALibraryWithoutClipsKeepsItsFixedPartAndOneEndMark) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Fill({{"One.", "一。", 0}, {"Two.", "二。", 0}, {"Three.", "三。", 0}, {"Four.", "四。", 0}}, {}));
    ASSERT_TRUE(GnawDustSize_Save(Library().c_str(), 300000));
    BodyLook_Move();
    std::string before = Bytes();
    Answer(IDYES);
    Answer(IDOK);
    PushClick(KEEP_PUSH_MENU_TIDY);
    std::string after = Bytes();
    ASSERT_EQ(after.size(), 4917249u);
    EXPECT_EQ(after[4917248], WAVE_END_MARK);
    EXPECT_EQ(Dust(), 0);
    for (int s = 0; s < 4; s++) EXPECT_FALSE(English(s).empty());
}

// Word records that share a clip: the clearing of every word clip counts
// the clip once, so the question names what the tidy then takes; a shared
// clip that stays is copied once, both records pointing at that copy.
TEST_F(KeepTidyTest, ASharedClipIsCountedAndCopiedOnce) {
    ASSERT_TRUE(Fill({{"The cat.", "猫。", 0}, {"The dog.", "狗。", 0}, {"Three.", "三。", 0}, {"Four.", "四。", 0},
                      {"Five.", "五。", 0}},
                     {{0, 0, "The", "the", "这"}, {1, 0, "The", "the", "这"}}));
    ASSERT_TRUE(Open());
    ASSERT_EQ(Dust(), 0);
    DWORD start = 0, end = 0;
    ASSERT_TRUE(KeepClip_Append(Library(), 60000, &start, &end));
    const DWORD clip = end - start + 1;
    WordClip_Set(1, start, end);
    WordClip_Set(2, start, end);
    // Kept: the tidy copies the shared clip once.
    DWORD dust = Dust_Add(30000);
    std::string before = Bytes();
    Answer(IDYES);
    Answer(IDOK);
    PushClick(KEEP_PUSH_MENU_TIDY);
    // The fixed part, one copy of the shared clip and the end mark.
    std::string after = Bytes();
    EXPECT_GE(before.size() - after.size(), dust);
    EXPECT_LT(after.size(), KEEP_TIDY_FIXED + clip + 64);
    ASSERT_TRUE(GnawReadOne_Word(Library().c_str(), 1));
    const uint32_t first = gGnawWordWaveFrom, last = gGnawWordWaveTo;
    ASSERT_TRUE(GnawReadOne_Word(Library().c_str(), 2));
    EXPECT_EQ(gGnawWordWaveFrom, first);
    EXPECT_EQ(gGnawWordWaveTo, last);
    EXPECT_EQ(after.substr(first, last - first + 1), before.substr(start, clip));

    // Cleared: counted once, and the question names what the tidy takes.
    uint32_t cleared = 0;
    ASSERT_TRUE(GnawDeleteWord_Wave(Library().c_str(), &cleared));
    EXPECT_EQ(cleared, 2u);
    EXPECT_EQ(Dust(), (long)clip);
    char mega[24];
    Answer(IDNO);
    PushClick(KEEP_PUSH_MENU_TIDY);
    EXPECT_EQ(BoxText(), std::string("本句库有") + KeepTidyMega_Text(clip, mega) + "MB冗余语音，整理吗？");
    Answer(IDYES);
    Answer(IDOK);
    PushClick(KEEP_PUSH_MENU_TIDY);
    EXPECT_EQ(Bytes().size(), 4917249u) << "no clip is left";
}

// A sentence delete adds to the dust only the clips no remaining record
// uses, each once: one its two words share counts once, one a word shares
// with another sentence's word not at all.
TEST_F(KeepTidyTest, ASentenceDeleteCountsOnlyTheClipsNobodyUsesOnce) {
    ASSERT_TRUE(Fill({{"The cat cat.", "猫。", 0}, {"The dog.", "狗。", 0}, {"Three.", "三。", 0},
                      {"Four.", "四。", 0}, {"Five.", "五。", 0}, {"Six.", "六。", 0}},
                     {{0, 0, "The", "the", "这"}, {0, 1, "cat", "cat", "猫"}, {0, 2, "cat", "cat", "猫"},
                      {1, 0, "The", "the", "这"}}));
    ASSERT_TRUE(Open());
    ASSERT_EQ(Dust(), 0);
    ASSERT_EQ(Words(), (std::vector<std::string>{"0:0:the:The", "0:1:cat:cat", "0:2:cat:cat", "1:0:the:The"}));
    DWORD the = 0, theEnd = 0, cat = 0, catEnd = 0;
    ASSERT_TRUE(KeepClip_Append(Library(), 1000, &the, &theEnd));
    ASSERT_TRUE(KeepClip_Append(Library(), 2000, &cat, &catEnd));
    WordClip_Set(1, the, theEnd);
    WordClip_Set(2, cat, catEnd);
    WordClip_Set(3, cat, catEnd);
    WordClip_Set(4, the, theEnd);
    ASSERT_TRUE(GnawSentDelete_Full(Library().c_str(), 0));
    EXPECT_EQ(Dust(), (long)(catEnd - cat + 1));
}

// The copy is built whole before it takes the library's place: a failure at
// any write leaves the library byte for byte and no copy behind.
TEST_F(KeepTidyTest, AFailureAtAnyWriteLeavesTheLibraryAsItWas) {
    ASSERT_TRUE(Open());
    Dust_Add(1000);
    std::string path = Library(), before = Bytes();
    int blanked = 0;
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_TRUE(KeepTidyGnaw_Build(dc_, path.c_str(), &blanked));
    int writes = BaseFileFault_TestCount();
    // The copy's deletion once it took the library's place: failing, it
    // leaves the copy for the start-up sweep.
    const int copyDeleted = FaultPoint_Find(BASE_POINT_DELETE, Copy(), true);
    ASSERT_GT(copyDeleted, writes - 40);
    std::string tidy = Bytes();
    ASSERT_NE(tidy, before);
    // Every write of the replacement (the last ones) and a spread of the copy.
    for (int n = 1; n <= writes; n += n < writes - 40 ? 97 : 1) {
        ASSERT_TRUE(TestHostFile_Write(path, before));
        BaseFileFault_TestSet(BASE_FAULT_FAIL, n);
        int ok = KeepTidyGnaw_Build(dc_, path.c_str(), &blanked);
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        HANDLE file = INVALID_HANDLE_VALUE;
        ASSERT_TRUE(BaseFileOpen_READ(path.c_str(), &file)) << n;  // plays back a journal
        BaseFile_Close(file);
        std::string bytes = Bytes();
        EXPECT_TRUE(ok ? bytes == tidy : bytes == before) << "write " << n << " ok " << ok;
        EXPECT_EQ(TestHostFile_Exists(Copy()), n == copyDeleted) << n;
        std::remove(TestHost_Path(Copy()).c_str());
    }
}

// 清理语音 on a disk that keeps failing from one of the last points of the
// library's commit on (the data sync, the mark, its sync, the journal's
// removal): at the next opening the library is the tidy one exactly when
// the learner was told the tidy was done, and as it was when told it was
// left so.
TEST_F(KeepTidyTest, ATidyOnADiskThatKeepsFailingIsSaidAsTheLibraryEnds) {
    ASSERT_TRUE(Open());
    Dust_Add(30000);
    const std::string path = Library(), before = Bytes();
    auto tidyUp = [&] {
        Answer(IDYES);
        Answer(IDOK);
        PushClick(KEEP_PUSH_MENU_TIDY);
    };
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    tidyUp();
    const std::string tidy = Bytes();
    ASSERT_EQ(BoxTitle(), "[提示]句库冗余语音整理完毕");
    ASSERT_NE(tidy, before);
    FaultBroken_Run(
        path,
        [&] {
            ASSERT_TRUE(TestHostFile_Write(path, before));
            BodyLook_Move();  // put back for the run, not by another program
        },
        tidyUp,
        [&] {
            HANDLE file = INVALID_HANDLE_VALUE;
            ASSERT_TRUE(BaseFileOpen_READ(path.c_str(), &file));
            BaseFile_Close(file);
            const std::string bytes = Bytes();
            EXPECT_TRUE(bytes == tidy || bytes == before) << bytes.size() << " bytes";
            if (bytes == tidy) {
                EXPECT_EQ(BoxTitle(), "[提示]句库冗余语音整理完毕");
            } else {
                EXPECT_NE(BoxText().find("保持原样"), std::string::npos) << BoxText();
            }
            EXPECT_FALSE(TestHostFile_Exists(path + ".journal"));
        });
}

}  // namespace

