// The card-box import of the maintenance menu: a card box made here turned
// into a new library "Xat<n>.vub", its texts joined by the box's rules, its
// audio copied byte for byte, bad cards skipped and told.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "frame/screen_slots.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/text.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_sent.h"
#include "library/wave_file.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "records/loon_config.h"
#include "screens/maintenance/keep_deck.h"
#include "screens/maintenance/keep_shell.h"
#include "tests/core/fault_sweep.h"
#include "tests/core/small_disk.h"
#include "tests/library/lib_fixture.h"
#include "tests/maintenance/deck_table.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

struct DeckTestCard {
    std::vector<std::string> lines;
    int english;
    int audio;  // milliseconds of audio, 0 none
    // Overrides of the stored ranges (0: the true ones).
    DWORD firstLine = 0, lastLine = 0, waveLast = 0;
};

class KeepDeckTest : public KeepTest {
protected:
    std::string Box() { return TestProgram_Path("Temp", "Box"); }
    // Writes the three files of the box; the clips' ranges in "SentCard.wav"
    // go to clips_.
    void Make(const std::vector<DeckTestCard>& cards, bool audio = true) {
        BaseCreate_Dir(Box().c_str());
        std::string wav = Box() + "\\SentCard.wav";
        ASSERT_TRUE(TestHostFile_Write(wav, std::string("XATW\x1A", 5)));
        std::vector<std::string> lines, index;
        clips_.clear();
        for (const DeckTestCard& c : cards) {
            DWORD first = (DWORD)lines.size() + 1, a = 0, b = 0;
            for (std::string line : c.lines) {
                line.resize(KEEP_DECK_LINE_LEN, ' ');
                FieldSubtract_Code(&line[0]);
                lines.push_back(line);
            }
            if (c.audio > 0) {
                std::string clip = TestProgram_Path("Temp", "card.wav");
                ASSERT_TRUE(TestHostFile_Write(clip, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(11 * c.audio, (int)index.size() + 3))));
                ASSERT_TRUE(WaveSaveToGnaw_Tail(wav.c_str(), clip.c_str(), &a, &b));
                if (c.waveLast) b = c.waveLast;
            }
            clips_.push_back({a, b});
            std::string record(87, ' ');
            char pair[WAVE_PAIR_LEN];
            memcpy(&record[KEEP_DECK_LINES_AT - 1],
                   WavShift_Byte(pair, c.firstLine ? c.firstLine : first, c.lastLine ? c.lastLine : (DWORD)lines.size()), 8);
            record[KEEP_DECK_ENGLISH_AT - 1] = (char)('0' + c.english);
            if (c.audio > 0) memcpy(&record[KEEP_DECK_WAVE_AT - 1], WavShift_Byte(pair, a, b), 8);
            index.push_back(record);
        }
        ASSERT_TRUE(DeckTable_Write(Box() + "\\SentCard.idx", kDeckIndexFields, 88, index));
        ASSERT_TRUE(DeckTable_Write(Box() + "\\SentCard.lib", kDeckLineFields, 81, lines));
        if (!audio) FileExist_Delete(wav.c_str());
    }
    std::string Range(const std::string& path, DWORD a, DWORD b) {
        return TestHostFile_Read(path).substr(a, b - a + 1);
    }
    DWORD Count() { return Sentences(Library()); }
    DWORD Sentences(const std::string& path) {
        DWORD count = 0;
        GnawReadRec_Num(path.c_str(), "Sent", &count);
        return count;
    }
    std::vector<std::pair<DWORD, DWORD>> clips_;
};

const std::vector<DeckTestCard> kCards = {
    {{"Hello there.", "How are you?", "你好，", "最近怎样？"}, 2, 300},
    {{"No translation here."}, 1, 0},
    {{"Third card.", "第三张"}, 1, 200},
};

// The learner accepts the remembered folder (here with a trailing
// separator): the new library takes the first number the picker leaves.
TEST_F(KeepDeckTest, MakesTheNextXatLibraryAndShowsIt) {
    ASSERT_FALSE(AppLibrary_Make("Xat001.vub", 1, 3, 6).empty());
    ASSERT_FALSE(AppLibrary_Make("xat003.vub", 1, 4, 6).empty());
    Make(kCards);
    ASSERT_TRUE(Open());
    ASSERT_LT((Box() + "\\").size(), (size_t)KEEP_DECK_PATH_KEEP);
    ASSERT_TRUE(LoonConfig_Save("[维护卡片盒路径]", (Box() + "\\").c_str()));
    PlatHeadless_AnswerPush(PLAT_MODAL_DIALOG, IDOK);
    PushClick(KEEP_PUSH_MENU_DECK);
    ASSERT_STREQ(gScreenGnawFile, "Xat002.vub");
    std::string path = Library();
    char title[GNAW_PARA_VALUE_MAX + 1] = "";
    ASSERT_TRUE(GnawGwjmBasePara_Read(path.c_str(), "英文标题", title));
    EXPECT_STREQ(title, "(XAT Sentence Cardfile -002)");
    // The stamp and category of a new file: no lesson of the new-library
    // volume is taken.
    int volume = 0;
    char category[GNAW_PARA_VALUE_MAX + 1] = "";
    ASSERT_TRUE(GnawSingOpus_Read(path.c_str(), &volume));
    EXPECT_EQ(volume, GNAW_SING_VOLUME_USER);
    ASSERT_TRUE(GnawGwjmBasePara_Read(path.c_str(), "分类", category));
    EXPECT_STREQ(category, "（新建句库）");
    ASSERT_EQ(Count(), 3u);
    EXPECT_EQ(English(0), "Hello there. How are you?");
    EXPECT_EQ(Chinese(0), "你好，最近怎样？");
    EXPECT_EQ(English(1), "No translation here.");
    EXPECT_EQ(Chinese(1), "");
    std::string wav = Box() + "\\SentCard.wav";
    for (int s : {0, 2}) {
        uint32_t a = 0, b = 0;
        ASSERT_TRUE(GnawSentWave_Site(path.c_str(), s + 1, 1, &a, &b));
        EXPECT_EQ(Range(path, a, b), Range(wav, clips_[s].first, clips_[s].second)) << s;
        EXPECT_NE(a & 0xFFFF, 0x2020u);
        int playing = 0;
        EXPECT_TRUE(GnawSentPlay_Wave(path.c_str(), s + 1, 1, &playing));
        EXPECT_EQ(playing, 1);
    }
    uint32_t a = 1, b = 1;
    GnawSentWave_Site(path.c_str(), 2, 1, &a, &b);
    EXPECT_EQ(b, 0u);
    Png("keep_deck.png");
}

// The proofreading comparison is a developer's tool (its run in developer
// mode: tests/book): outside it, the pair in "\Sentence\" changes nothing.
TEST_F(KeepDeckTest, TheTextPairsOfSentenceImportOutsideDeveloperMode) {
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Sentence", "Sent_A.txt"), "one\r\n"));
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Sentence", "Sent_B.txt"), "one\r\n"));
    Make(kCards);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(LoonConfig_Save("[维护卡片盒路径]", Box().c_str()));
    PlatHeadless_AnswerPush(PLAT_MODAL_DIALOG, IDOK);
    PushClick(KEEP_PUSH_MENU_DECK);
    EXPECT_STREQ(gScreenGnawFile, "Xat001.vub");
    EXPECT_EQ(Count(), 3u);
}

TEST_F(KeepDeckTest, FoldersInEitherFormAndTheirRemembering) {
    Make(kCards, false);
    ASSERT_TRUE(Open());
    std::string slashed = Box();
    for (char& c : slashed)
        if (c == '\\') c = '/';
    const struct {
        std::string typed;
        bool found;
    } kCases[] = {{slashed + "/", true}, {Box() + "\\\\", true}, {Box() + "\\Missing", false}};
    int made = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        if (!c.found) Answer(IDOK);
        snprintf(gShareText, sizeof gShareText, "%s", c.typed.c_str());
        EXPECT_EQ(KeepDeck_Import(dc_), c.found ? 1 : 0);
        if (c.found) {
            char name[24];
            snprintf(name, sizeof name, "Xat%03d.vub", ++made);
            EXPECT_STREQ(gShareText, name);
            EXPECT_TRUE(TestHostFile_Exists(TestProgram_Path("Sentence", name)));
        } else {
            EXPECT_EQ(BoxTitle(), "[Lexamo]错误信息");
            EXPECT_EQ(BoxText(), "路径无效或文件未找到。");
        }
    }
    // A folder of 31 characters or more is used but not remembered.
    char kept[LOON_CONFIG_TEXT_LEN + 1];
    ASSERT_TRUE(LoonConfig_Read("[维护卡片盒路径]", kept));
    std::string longer = TestProgram_Path("Temp", "ACardBoxFolderOfALongName");
    ASSERT_GE(longer.size(), 31u);
    ASSERT_EQ(0, rename(TestHost_Path(Box()).c_str(), TestHost_Path(longer).c_str()));
    snprintf(gShareText, sizeof gShareText, "%s", longer.c_str());
    EXPECT_EQ(KeepDeck_Import(dc_), 1);
    char after[LOON_CONFIG_TEXT_LEN + 1];
    ASSERT_TRUE(LoonConfig_Read("[维护卡片盒路径]", after));
    EXPECT_STREQ(after, kept);
}

// Cards whose lines or audio lie outside the box are skipped and counted;
// the library holds at most 1000 sentences.
TEST_F(KeepDeckTest, SkipsBadCardsAndStopsAtAThousand) {
    std::vector<DeckTestCard> cards = kCards;
    cards.push_back({{"Too far."}, 1, 0, 1, 999});
    cards.push_back({{"More English than lines."}, 3, 0});
    cards.push_back({{"Audio past the end.", "尾"}, 1, 100, 0, 0, 90000000});
    Make(cards);
    ASSERT_TRUE(Open());
    Answer(IDOK);
    snprintf(gShareText, sizeof gShareText, "%s", Box().c_str());
    ASSERT_EQ(KeepDeck_Import(dc_), 1);
    EXPECT_EQ(BoxTitle(), "[提示]卡片盒导入");
    EXPECT_EQ(BoxText(), "转换了3张卡片，3张有误或读不出，未转换。");
    std::string path = TestProgram_Path("Sentence", "Xat001.vub");
    DWORD count = 0;
    ASSERT_TRUE(GnawReadRec_Num(path.c_str(), "Sent", &count));
    EXPECT_EQ(count, 3u);

    std::vector<DeckTestCard> many(1200, DeckTestCard{{"A card."}, 1, 0});
    Make(many);
    snprintf(gShareText, sizeof gShareText, "%s", Box().c_str());
    ASSERT_EQ(KeepDeck_Import(dc_), 1);
    path = TestProgram_Path("Sentence", "Xat002.vub");
    ASSERT_TRUE(GnawReadRec_Num(path.c_str(), "Sent", &count));
    EXPECT_EQ(count, 1000u);
}

// Every question and message is answered with Enter.
void Box_Close(HWND) { PlatHeadless_PressKey(VK_RETURN); }

// What a failing call of the import must leave: the library not stored and
// one box naming it and the cause; the box's own file not read, said
// naming it; one card more counted as bad, the others stored; or the
// library stored whole all the same (a commit holds from its mark on).
enum DeckFailEnd { DECK_STORE, DECK_UNREAD, DECK_CARD, DECK_KEPT };

// A call of the import failing, from a table: a create, write, sync or
// rename of the new library, or a read of it back, once or with every call
// or the disk full from it on, fails the import: nothing stored, one box
// naming the library and the cause (a read of it said as a read), no
// count of cards converted. A read of the box's text or audio for a card is that card's: it is counted with
// the bad ones and the rest is stored, the count told after it. The card
// with a reversed audio range keeps no clip and is no bad card. Each row is
// looked at again after the start-up's sweeps.
TEST_F(KeepDeckTest, EachFailingCallOfTheImportIsSaidAsWhatItIs) {
    std::vector<DeckTestCard> cards = kCards;
    cards.push_back({{"Too far."}, 1, 0, 1, 999});                  // lines outside the box
    cards.push_back({{"Reversed audio.", "倒"}, 1, 100, 0, 0, 1});  // its last byte before its first
    Make(cards);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(LoonConfig_Save("[维护卡片盒路径]", Box().c_str()));
    PlatModalHook_Set(Box_Close);
    const std::string library = TestProgram_Path("Sentence", "Xat001.vub"), fresh = library + ".new";
    const std::string lib = Box() + "\\SentCard.lib", wav = Box() + "\\SentCard.wav", idx = Box() + "\\SentCard.idx";
    const std::string sentence = dir_.host + "/Sentence";
    // The folder's files by name, size and a hash of their bytes.
    auto folder = [&sentence] {
        std::string out;
        for (const auto& [name, bytes] : FolderBytes_Read(sentence))
            out += name + " " + std::to_string(bytes.size()) + " " + std::to_string(std::hash<std::string>()(bytes)) + "\n";
        return out;
    };
    const std::string before = folder();
    auto import = [this] {
        snprintf(gShareText, sizeof gShareText, "%s", Box().c_str());
        return KeepDeck_Import(dc_);
    };
    const struct {
        KeepFault fault;
        DeckFailEnd end;
    } kRows[] = {
        {{BASE_POINT_CREATE, fresh, KEEP_FAULT_FIRST, BASE_FAULT_FAIL}, DECK_STORE},
        {{BASE_POINT_DATA, fresh, KEEP_FAULT_FIRST, BASE_FAULT_FAIL}, DECK_STORE},
        {{BASE_POINT_DATA, fresh, KEEP_FAULT_MIDDLE, BASE_FAULT_FAIL}, DECK_STORE},
        {{BASE_POINT_DATA, fresh, KEEP_FAULT_LAST, BASE_FAULT_FAIL}, DECK_STORE},
        {{BASE_POINT_DATA, fresh, KEEP_FAULT_FIRST, BASE_FAULT_FULL}, DECK_STORE},
        {{BASE_POINT_DATA, fresh, KEEP_FAULT_MIDDLE, BASE_FAULT_FULL}, DECK_STORE},
        {{BASE_POINT_DATA, fresh, KEEP_FAULT_LAST, BASE_FAULT_BROKEN}, DECK_STORE},
        {{BASE_POINT_JOURNAL, fresh + ".journal", KEEP_FAULT_FIRST, BASE_FAULT_FAIL}, DECK_STORE},
        {{BASE_POINT_SYNC, fresh, KEEP_FAULT_FIRST, BASE_FAULT_FAIL}, DECK_STORE},
        {{BASE_POINT_SYNC, fresh, KEEP_FAULT_LAST, BASE_FAULT_FAIL}, DECK_STORE},
        {{BASE_POINT_DELETE, fresh + ".journal", KEEP_FAULT_LAST, BASE_FAULT_FAIL}, DECK_KEPT},
        {{BASE_POINT_RENAME, fresh, KEEP_FAULT_FIRST, BASE_FAULT_FAIL}, DECK_STORE},
        {{BASE_POINT_RENAME, fresh, KEEP_FAULT_FIRST, BASE_FAULT_BROKEN}, DECK_STORE},
        {{0, fresh, KEEP_FAULT_FIRST, BASE_FAULT_FAIL}, DECK_STORE},
        {{0, fresh, KEEP_FAULT_MIDDLE, BASE_FAULT_FAIL}, DECK_STORE},
        {{0, fresh, KEEP_FAULT_LAST, BASE_FAULT_FAIL}, DECK_STORE},
        {{0, idx, KEEP_FAULT_FIRST, BASE_FAULT_FAIL}, DECK_UNREAD},
        {{0, lib, KEEP_FAULT_FIRST, BASE_FAULT_FAIL}, DECK_UNREAD},
        {{0, idx, KEEP_FAULT_LAST, BASE_FAULT_FAIL}, DECK_CARD},
        {{0, lib, KEEP_FAULT_MIDDLE, BASE_FAULT_FAIL}, DECK_CARD},
        {{0, lib, KEEP_FAULT_LAST, BASE_FAULT_FAIL}, DECK_CARD},
        {{0, wav, KEEP_FAULT_FIRST, BASE_FAULT_FAIL}, DECK_CARD},
        {{0, wav, KEEP_FAULT_LAST, BASE_FAULT_FAIL}, DECK_CARD},
    };
    // The undisturbed import: its calls counted, the count told.
    size_t from = PlatBoxRecords_Get().size();
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_EQ(import(), 1);
    std::vector<int> calls;
    for (const auto& row : kRows) calls.push_back(KeepFault_Find(row.fault));
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_EQ(PlatBoxRecords_Get().size(), from + 1);
    EXPECT_EQ(PlatBoxRecords_Get().back().text, "转换了4张卡片，1张有误或读不出，未转换。");
    ASSERT_EQ(Sentences(library), 4u);
    uint32_t a = 1, b = 1;
    GnawSentWave_Site(library.c_str(), 4, 1, &a, &b);
    EXPECT_EQ(b, 0u) << "the reversed range keeps no clip";
    for (size_t i = 0; i < std::size(kRows); i++) {
        const auto& row = kRows[i];
        SCOPED_TRACE(KeepFault_Name(row.fault, calls[i]));
        ASSERT_GT(calls[i], 0) << "the undisturbed import made no such call";
        std::remove(TestHost_Path(library).c_str());
        from = PlatBoxRecords_Get().size();
        KeepFault_Set(row.fault, calls[i]);
        const int imported = import();
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        const std::string made = TestHostFile_Exists(library) ? TestHostFile_Read(library) : "absent";
        for (bool restart : {false, true}) {
            SCOPED_TRACE(restart ? "after a restart" : "in the run");
            if (restart) {
                BaseFileNewAll_Delete();
                EXPECT_EQ(BaseFileJournalAll_Recover(), 1);
            }
            // A disk that keeps failing keeps the unfinished file too, until
            // the next start sweeps it.
            const bool swept = restart || row.fault.mode != BASE_FAULT_BROKEN;
            if (swept) {
                EXPECT_FALSE(TestHostFile_Exists(fresh));
            }
            if (row.end == DECK_CARD || row.end == DECK_KEPT) {
                const bool card = row.end == DECK_CARD;
                EXPECT_EQ(imported, 1);
                EXPECT_EQ(FaultSaid_Count(from, "[提示]卡片盒导入失败"), 0u);
                ASSERT_EQ(PlatBoxRecords_Get().size(), from + 1);
                EXPECT_EQ(PlatBoxRecords_Get().back().text,
                          card ? "转换了3张卡片，2张有误或读不出，未转换。" : "转换了4张卡片，1张有误或读不出，未转换。");
                EXPECT_EQ(Sentences(library), card ? 3u : 4u);
                EXPECT_EQ(TestHostFile_Exists(library) ? TestHostFile_Read(library) : "absent", made);
                continue;
            }
            EXPECT_EQ(imported, 0);
            EXPECT_FALSE(TestHostFile_Exists(library));
            if (swept) {
                EXPECT_EQ(folder(), before);
            }
            EXPECT_EQ(FaultSaid_Count(from, "[提示]卡片盒导入"), 0u) << "no count without a library";
            ASSERT_EQ(PlatBoxRecords_Get().size(), from + 1);
            const PlatBoxRecord& box = PlatBoxRecords_Get().back();
            EXPECT_EQ(box.title, "[提示]卡片盒导入失败");
            if (row.end == DECK_UNREAD) {
                EXPECT_EQ(box.text, "文件 " + row.fault.file + " 读不出来（读盘时出错，或被别的程序占用）。"
                                    "刚才的操作没有做成，什么也没有改动。");
                continue;
            }
            // A read of the library back is said as a read, never as a write.
            const char* cause = row.fault.kind == 0                  ? "文件读不出来（读盘时出错）"
                                : row.fault.mode == BASE_FAULT_FULL ? "磁盘已满，没有空间了"
                                                                    : "写入磁盘时出错";
            EXPECT_EQ(box.text, std::string("刚才的操作没能保存到文件 \\Sentence\\Xat001.vub 中：") + cause +
                                    "。这个文件保持原样，没有被改动。");
        }
    }
    PlatModalHook_Set(nullptr);
}

// The import stopped at every point, cleanly or by a power cut there and
// once it returned: after the start-up's sweeps the new library is not
// there or is there whole, byte for byte, its titles and cards with it.
// Each sweep is a test of its own, so that the two run side by side.
class KeepDeckStopTest : public KeepDeckTest {
protected:
    void Check(bool cuts) {
        Make(kCards);
        ASSERT_TRUE(Open());
        ASSERT_TRUE(LoonConfig_Save("[维护卡片盒路径]", Box().c_str()));
        PlatHeadless_AnswerPush(PLAT_MODAL_DIALOG, IDOK);  // taken by each run's own copy
        EveryStopCheck(KEEP_PUSH_MENU_DECK, {TestProgram_Path("Sentence", "Xat001.vub")}, cuts);
    }
};

TEST_F(KeepDeckStopTest, AnImportStoppedAnywhereLeavesItsLibraryWholeOrNotThere) { Check(false); }
TEST_F(KeepDeckStopTest, AnImportCutAnywhereLeavesItsLibraryWholeOrNotThere) { Check(true); }

}  // namespace
