// The search of the dictionary table "VubCD.dat" by word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dict_vubcd.h"
#include "tests/core/file/data_test_util.h"
#include "tests/core/fixture.h"

namespace {

// Pads with blanks to the width the lookup requires of its key; resize would also cut a longer
// word.
std::string DictTest_Word(const std::string& word) {
    std::string padded = word;
    padded.resize(DICT_VUBCD_WORD_LENGTH, ' ');
    return padded;
}

class DictVubCDTest : public ProgramDirTest {
protected:
    // A table of the given words in order, one record each.
    void Make(const std::vector<std::string>& words) {
        std::vector<std::string> records;
        // The word and "[ph]" are both padded to DICT_VUBCD_WORD_LENGTH, so that width has to
        // agree with the column widths declared below.
        for (const std::string& w : words) records.push_back(DictTest_Word(w) + DictTest_Word("[ph]") + "meaning");
        ASSERT_TRUE(DataTestTable_Make(TestProgram_Path("Module", "VubCD.dat"),
                                       {"DC       C  30", "YB       C  30", "CY       C  40"}, records));
    }
    // Returns 1 when the search could run, even if the word is absent; a found word gives its
    // record number counted from 1, an absent one 0.
    int Find(const std::string& word, DWORD* record) {
        return DictVubCDLocate_First(DictTest_Word(word).c_str(), record);
    }
};

}  // namespace

TEST_F(DictVubCDTest, FindsTheFirstRecordOfAWordWhateverItsCase) {
    // The three spellings of apple are records 2 to 4, so a search that stops at whichever match
    // it meets would fail here.
    Make({"able", "Apple", "apple", "APPLE", "book", "cat", "dog", "egg", "fig"});
    const char* forms[] = {"apple", "APPLE", "aPpLe"};
    for (const char* form : forms) {
        DWORD record = 0;
        EXPECT_EQ(1, Find(form, &record));
        EXPECT_EQ(2u, record) << form;
    }
}

TEST_F(DictVubCDTest, EveryWordOfTablesOfManySizesIsFound) {
    // With size 3 the words are "aword", "bword" and "cword", and "cword" must be record 3.
    for (int size = 1; size <= 12; size++) {
        std::vector<std::string> words;
        for (int i = 0; i < size; i++) words.push_back(std::string(1, (char)('a' + i)) + "word");
        Make(words);
        for (int i = 0; i < size; i++) {
            DWORD record = 0;
            EXPECT_EQ(1, Find(words[i], &record));
            EXPECT_EQ((DWORD)i + 1, record) << size << " " << words[i];
        }
        // Starts at 9 so that the 0 below proves the search wrote it; "zzz" sorts after every
        // word, "0" before.
        DWORD record = 9;
        EXPECT_EQ(1, Find("zzz", &record));
        EXPECT_EQ(0u, record);
        EXPECT_EQ(1, Find("0", &record));
        EXPECT_EQ(0u, record);
    }
}

TEST_F(DictVubCDTest, AWordOfAnotherLengthOrAMissingTableFails) {
    DWORD record = 7;
    EXPECT_EQ(0, Find("able", &record));  // no table
    EXPECT_EQ(0u, record);
    Make({"able"});
    EXPECT_EQ(0, DictVubCDLocate_First("able", &record));
    EXPECT_EQ(0, DictVubCDLocate_First(std::string(500, 'a').c_str(), &record));
    EXPECT_EQ(1, Find("able", &record));
    EXPECT_EQ(1u, record);
    // An empty table, unlike a missing one, is searched successfully and holds no match.
    Make({});
    EXPECT_EQ(1, Find("able", &record));
    EXPECT_EQ(0u, record);
}
