// The shipped dictionaries built from the open word data: each table in the
// layout and order its readers expect (every key found by their halving),
// a few words through the program's own lookups, the demo course's word
// records and the notices of the data.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dict_vubcd.h"
#include "core/link.h"
#include "dictionary/dage_seek.h"
#include "dictionary/dict_auto.h"
#include "dictionary/dict_key.h"
#include "dictionary/dict_lore.h"
#include "library/gnaw_file.h"
#include "library/gnaw_word.h"
#include "tests/core/fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string kShipped = QIV_PROGRAM_FOLDER;

class DictFilesTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        fs::create_directory(dir_.host + "/Source");
        GnawStruSite_Init();
    }
    // A copy of the shipped file: the file layer opens a file for one
    // process at a time, and other tests read the shipped files too.
    void Share(const char* sub, const char* name) {
        fs::copy_file(kShipped + "/" + sub + "/" + name, dir_.host + "/" + sub + "/" + name);
    }
    std::string Path(const char* sub, const char* name) { return TestProgram_Path(sub, name); }
};

// A table of its own sorted on the 30-character key at keyAt ignoring case:
// its records in order, each key found by the halving search with the
// exact-case pass at a record holding exactly that key. The record count.
DWORD SortedTable_Check(const std::string& path, DWORD keyAt, int recordLength, int headLength) {
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0, start = 0;
    EXPECT_TRUE(BaseFileOpen_READ(path.c_str(), &file)) << path;
    EXPECT_TRUE(Data_Stru(file, 0, &count, &length, &start));
    EXPECT_EQ(length, (DWORD)recordLength) << path;
    EXPECT_EQ(start, (DWORD)headLength) << path;
    DictKeyTable k{file, start, length, keyAt, DICT_KEY_LEN, nullptr};
    char previous[DICT_KEY_LEN + 1] = "", key[DICT_KEY_LEN + 1], hit[DICT_KEY_LEN + 1];
    int faults = 0;
    for (DWORD r = 1; r <= count && faults < 5; r++) {
        EXPECT_TRUE(DictKeyField_Read(&k, r, key));
        if (r > 1 && DictCase_Comp(previous, key, DICT_KEY_LEN) > 0) {
            ADD_FAILURE() << path << ": record " << r << " out of order: " << key;
            faults++;
        }
        DWORD found = 0;
        EXPECT_TRUE(DictKeyCase_Seek(&k, count, key, &found));
        if (found == 0 || !DictKeyField_Read(&k, found, hit) || strcmp(hit, key) != 0) {
            ADD_FAILURE() << path << ": key of record " << r << " not found: " << key;
            faults++;
        }
        memcpy(previous, key, sizeof key);
    }
    BaseFile_Close(file);
    return count;
}

TEST_F(DictFilesTest, TablesAreSortedForTheirReaders) {
    Share("Module", "ZevMeet.dbf");
    Share("Module", "ZevTeam.dat");
    Share("Module", "VubCD.dat");
    Share("Source", "QivLore.dat");
    EXPECT_GT(SortedTable_Check(Path("Module", "ZevMeet.dbf"), 1, 61, 97), 15000u);
    EXPECT_GT(SortedTable_Check(Path("Module", "ZevTeam.dat"), 1, 105, 193), 3000u);
    EXPECT_GT(SortedTable_Check(Path("Source", "QivLore.dat"), 1, 102, 161), 15000u);
    // The dictionary table holds a word's records side by side; its search
    // gives the first of them.
    std::string table = TestHostFile_Read(Path("Module", "VubCD.dat"));
    ASSERT_GT(table.size(), 129u);
    EXPECT_EQ((uint8_t)table[10] | (uint8_t)table[11] << 8, 101);
    DWORD count = (uint8_t)table[4] | (uint8_t)table[5] << 8 | (uint8_t)table[6] << 16;
    size_t head = (uint8_t)table[8] | (uint8_t)table[9] << 8;
    EXPECT_EQ(head, 129u);
    EXPECT_GT(count, 15000u);
    for (DWORD r = 1; r <= count; r += 97) {
        std::string key = table.substr(head + (r - 1) * 101 + 1, 30);
        DWORD first = 0;
        ASSERT_TRUE(DictVubCDLocate_First(key.c_str(), &first)) << key;
        ASSERT_GE(first, 1u) << key;
        ASSERT_LE(first, r);
        std::string found = table.substr(head + (first - 1) * 101 + 1, 30);
        EXPECT_EQ(DictCase_Comp(found.c_str(), key.c_str(), DICT_KEY_LEN), 0) << key;
        if (first > 1) {
            EXPECT_NE(DictCase_Comp(table.substr(head + (first - 2) * 101 + 1, 30).c_str(), key.c_str(), 30), 0);
        }
    }
}

TEST_F(DictFilesTest, WordsReachTheirSyllabusRecordsMeaningsAndPhonetics) {
    Share("Module", "QivDG.dat");
    Share("Module", "ZevMeet.dbf");
    Share("Module", "ZevTeam.dat");
    DWORD record = 0;
    char form[31], marks[11], meaning[41];
    ASSERT_TRUE(DageFindWordShot_Seek("apple", &record, form));
    ASSERT_GT(record, 0u);
    ASSERT_TRUE(DageRecoMark_Take(record, marks));
    EXPECT_EQ(marks[0], 'C');  // the junior school list
    EXPECT_EQ(marks[1], 'G');  // the college entrance list
    HANDLE pack = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ(Path("Module", "QivDG.dat").c_str(), &pack));
    ASSERT_TRUE(DageRecoChin_Take(pack, record, meaning));
    BaseFile_Close(pack);
    EXPECT_NE(std::string(meaning).find("苹果"), std::string::npos) << meaning;
    ASSERT_TRUE(DageFindWordShot_Seek("went", &record, form));
    EXPECT_GT(record, 0u);
    EXPECT_STREQ(form, "go");
    HANDLE team = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ(Path("Module", "ZevTeam.dat").c_str(), &team));
    char phrase[61];
    EXPECT_TRUE(DictTeamChin_Take(team, "look after", phrase));
    BaseFile_Close(team);
    EXPECT_NE(std::string(phrase).find("照顾"), std::string::npos) << phrase;
    char phonetic[DICT_MEET_SIZE];
    ASSERT_TRUE(DictMeet_Take("prove", phonetic));
    ASSERT_NE(phonetic[0], 0);
    const char* codes = "i:e516u23ao4jpbtdkgmn9lfv08sz7=rhw[';]-(),/ ";
    for (const char* c = phonetic; *c != 0; c++) EXPECT_NE(strchr(codes, *c), nullptr) << phonetic;
}

// Every word of the demo course has its form, meaning and phonetic, but
// for the few the lookups cannot reach (contractions and names).
TEST_F(DictFilesTest, DemoWordsHaveFormMeaningAndPhonetic) {
    int words = 0, missing = 0;
    for (const char* lesson : {"Daily01.vub", "Daily02.vub"}) {
        Share("Sentence", lesson);
        std::string path = Path("Sentence", lesson);
        DWORD count = 0;
        ASSERT_TRUE(GnawReadRec_Num(path.c_str(), "Word", &count));
        ASSERT_GT(count, 50u);
        for (DWORD n = 1; n <= count; n++) {
            ASSERT_TRUE(GnawReadOne_Word(path.c_str(), (int)n));
            words++;
            if (gGnawWordText[0] == 0 || gGnawWordChin[0] == 0 || strcmp(gGnawWordPhonetic, "[]") == 0) missing++;
        }
    }
    EXPECT_LT(missing * 20, words) << missing << " of " << words;
}

TEST_F(DictFilesTest, TheNoticesOfTheDataAreShipped) {
    std::ifstream in(kShipped + "/Licenses.txt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* notice : {"ECDICT", "MIT License", "CMUdict", "WordNet 3.0", "Attribution-ShareAlike 4.0",
                               "english-phrases"})
        EXPECT_NE(text.find(notice), std::string::npos) << notice;
    EXPECT_FALSE(fs::exists(kShipped + "/Module/QivDG.new"));
}

}  // namespace
