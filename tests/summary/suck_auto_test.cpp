// The word-audio store: its new file, the bytes after three saves against a
// hand-written expectation, letter case, order, the full table, bad clip
// positions, the dust size, and saves cut off at every write.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/field_scram.h"
#include "screens/summary/mass_pile.h"
#include "screens/summary/mass_temp.h"
#include "screens/summary/suck_auto.h"
#include "tests/core/fixture.h"
#include "tests/core/fault_sweep.h"

namespace {

// A written WAVE file of 11025 Hz, 8 bits, mono with the data bytes.
std::string WaveBytes(const std::string& data) {
    auto put32 = [](std::string* s, unsigned v) {
        for (int i = 0; i < 4; i++) s->push_back((char)(v >> (8 * i)));
    };
    auto put16 = [](std::string* s, unsigned v) {
        s->push_back((char)v);
        s->push_back((char)(v >> 8));
    };
    std::string w = "RIFF";
    put32(&w, (unsigned)data.size() + 36);
    w += "WAVEfmt ";
    put32(&w, 16);
    put16(&w, 1);
    put16(&w, 1);
    put32(&w, 11025);
    put32(&w, 11025);
    put16(&w, 1);
    put16(&w, 8);
    w += "data";
    put32(&w, (unsigned)data.size());
    return w + data;
}

// The block head the store writes in front of data bytes of that format.
std::string BlockHead(unsigned n) {
    std::string h(32, '\0');
    auto put = [&](int at, unsigned v, int bytes) {
        for (int i = 0; i < bytes; i++) h[at + i] = (char)(v >> (8 * i));
    };
    put(0, n, 4);
    put(4, 11025, 4);
    put(8, 8, 2);
    put(10, 1, 2);
    put(12, 16, 4);
    put(16, n + 36, 4);
    put(20, 11025, 4);
    put(24, 1, 2);
    put(26, 1, 2);
    put(28, 44, 4);
    return h;
}

std::string Le32(unsigned v) {
    std::string s;
    for (int i = 0; i < 4; i++) s.push_back((char)(v >> (8 * i)));
    return s;
}

class SuckAutoTest : public ProgramDirTest {
protected:
    std::string Store() { return TestHostFile_Read(TestProgram_Path("Module", SUCK_AUTO_NAME)); }
    // Saves word with a clip of the data bytes.
    bool Save(const char* word, const std::string& data) {
        std::string wave = TestProgram_Path("Temp", "span.wav");
        return TestHostFile_Write(wave, WaveBytes(data)) && SuckAutoWordFile_Save(word, wave.c_str());
    }
    // The restored word of record n (from 1), trailing blanks cut.
    std::string Word(const std::string& store, int n) {
        char word[SUCK_AUTO_WORD_LEN + 1];
        memcpy(word, store.data() + SUCK_AUTO_DATA_AT + (n - 1) * SUCK_AUTO_RECORD_LEN + 1, SUCK_AUTO_WORD_LEN);
        word[SUCK_AUTO_WORD_LEN] = 0;
        FieldSubtractWord_Decode(word);
        std::string w = word;
        return w.substr(0, w.find_last_not_of(' ') + 1);
    }
    unsigned Count(const std::string& store) {
        const unsigned char* p = (const unsigned char*)store.data() + SUCK_AUTO_HEAD_AT + 4;
        return p[0] | p[1] << 8 | p[2] << 16;
    }
    long Dust() {
        long dust = -1;
        EXPECT_TRUE(SuckAutoDustSize_Read(&dust));
        return dust;
    }
    // Positions of word in the store.
    bool Find(const char* word, DWORD* start, DWORD* end) {
        HANDLE file = INVALID_HANDLE_VALUE;
        std::string path = TestProgram_Path("Module", SUCK_AUTO_NAME);
        if (!BaseFileOpen_READ(path.c_str(), &file)) return false;
        int found = SuckAutoWord_Find(file, word, start, end);
        BaseFile_Close(file);
        return found;
    }
};

TEST_F(SuckAutoTest, ANewStoreHasItsSizeMarksAndAnEmptyTable) {
    ASSERT_TRUE(SuckAutoCreate_File());
    std::string store = Store();
    ASSERT_EQ(store.size(), 3123001u);
    EXPECT_EQ((unsigned char)store[0], 0x03);
    EXPECT_EQ((unsigned char)store[39], 0x07);
    EXPECT_EQ((unsigned char)store[40], 0x1A);
    EXPECT_EQ((unsigned char)store.back(), 0x1A);
    EXPECT_EQ(store.substr(SUCK_AUTO_DUST_AT, 9), "        0");
    EXPECT_EQ(Count(store), 0u);
    EXPECT_EQ(Dust(), 0);
    // Creating again keeps the store.
    ASSERT_TRUE(Save("word", "abc"));
    ASSERT_TRUE(SuckAutoCreate_File());
    EXPECT_EQ(Count(Store()), 1u);
    DWORD start = 0, end = 0;
    ASSERT_TRUE(Find("word", &start, &end));
    EXPECT_EQ(start, (DWORD)SUCK_AUTO_TAIL_AT);
    EXPECT_EQ(end, (DWORD)SUCK_AUTO_TAIL_AT + 32 + 3 - 1);
}

TEST_F(SuckAutoTest, ThreeSavesGiveTheExpectedBytes) {
    ASSERT_TRUE(SuckAutoCreate_File());
    ASSERT_TRUE(Save("zebra", "ZZZZ"));
    ASSERT_TRUE(Save("  Apple ", "AAAAAA"));
    ASSERT_TRUE(Save("cat", "CC"));
    std::string store = Store();
    // Each block starts on the 0x1A that ended the one before.
    const unsigned b1 = 3123000, b2 = b1 + 36, b3 = b2 + 38;
    ASSERT_EQ(store.size(), (size_t)b3 + 34 + 1);
    // Banner, marks and the dust size.
    EXPECT_EQ(store.substr(1, 38), std::string("xQivA v1.0 word audio: one clip per word. ").substr(1, 38));
    EXPECT_EQ(store.substr(41, 1), " ");
    EXPECT_EQ(store.substr(SUCK_AUTO_DUST_AT, 9), "        0");
    // The table header: version, date (2026-03-05), count 3, header length
    // 129, record length 39, first record 3000; the fields; the terminator.
    std::string head = std::string("\x03\x1A\x03\x05", 4) + std::string("\x03\0\0\0", 4) + std::string("\x81\0", 2) +
                       std::string("\x27\0", 2) + std::string("\xB8\x0B\0", 3) + std::string(17, '\0');
    EXPECT_EQ(store.substr(SUCK_AUTO_HEAD_AT, 32), head);
    auto field = [](const char* name, int offset, int length) {
        std::string f(32, '\0');
        memcpy(&f[0], name, strlen(name));
        f[11] = 'C';
        f[12] = (char)offset;
        f[16] = (char)length;
        return f;
    };
    EXPECT_EQ(store.substr(SUCK_AUTO_HEAD_AT + 32, 96), field("DC", 1, 30) + field("YQ", 31, 4) + field("YZ", 35, 4));
    EXPECT_EQ((unsigned char)store[SUCK_AUTO_HEAD_AT + 128], 0x0D);
    // The records in order, their positions.
    struct Row {
        const char* word;
        unsigned start, end;
    } rows[] = {{"Apple", b2, b2 + 37}, {"cat", b3, b3 + 33}, {"zebra", b1, b1 + 35}};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(rows[i].word);
        std::string record = store.substr(SUCK_AUTO_DATA_AT + i * SUCK_AUTO_RECORD_LEN, SUCK_AUTO_RECORD_LEN);
        EXPECT_EQ(record[0], ' ');
        EXPECT_EQ(Word(store, i + 1), rows[i].word);
        EXPECT_EQ(record.substr(31, 8), Le32(rows[i].start) + Le32(rows[i].end));
    }
    // The audio blocks and the end byte.
    EXPECT_EQ(store.substr(b1, 36), BlockHead(4) + "ZZZZ");
    EXPECT_EQ(store.substr(b2, 38), BlockHead(6) + "AAAAAA");
    EXPECT_EQ(store.substr(b3, 34), BlockHead(2) + "CC");
    EXPECT_EQ((unsigned char)store.back(), 0x1A);
    // The filler is bytes 0 to 254.
    for (size_t at : {(size_t)42, (size_t)1209, (size_t)2129, (size_t)(SUCK_AUTO_DATA_AT + 3 * 39), (size_t)b1 - 1})
        for (size_t k = at; k < at + 50 && k < b1; k++) {
            if (k >= 1200 && k < 1209) continue;  // the dust size
            ASSERT_NE((unsigned char)store[k], 255) << k;
        }
}

TEST_F(SuckAutoTest, LetterCaseFindsTheStoredWordAndItsOldBlockBecomesDust) {
    ASSERT_TRUE(SuckAutoCreate_File());
    ASSERT_TRUE(Save("Apple", "1234567"));
    ASSERT_TRUE(Save("apple", "12"));
    std::string store = Store();
    EXPECT_EQ(Count(store), 1u);
    EXPECT_EQ(Word(store, 1), "Apple");
    EXPECT_EQ(Dust(), 32 + 7);
    DWORD start = 0, end = 0;
    ASSERT_TRUE(Find("APPLE", &start, &end));
    EXPECT_EQ(start, (DWORD)SUCK_AUTO_TAIL_AT + 39);
}

TEST_F(SuckAutoTest, WordsStandInOrderIgnoringCase) {
    struct Case {
        std::vector<const char*> saved, stored;
    } cases[] = {
        {{"c", "a", "b"}, {"a", "b", "c"}},
        {{"Delta", "alpha", "Charlie", "bravo", "echo", "Foxtrot", "golf"},
         {"alpha", "bravo", "Charlie", "Delta", "echo", "Foxtrot", "golf"}},
        {{"m", "l", "k", "j", "i", "h", "g", "f", "e", "d"}, {"d", "e", "f", "g", "h", "i", "j", "k", "l", "m"}},
    };
    for (const Case& c : cases) {
        BaseFile_Delete(TestProgram_Path("Module", SUCK_AUTO_NAME).c_str());
        ASSERT_TRUE(SuckAutoCreate_File());
        for (const char* w : c.saved) ASSERT_TRUE(Save(w, "x")) << w;
        std::string store = Store();
        ASSERT_EQ(Count(store), c.stored.size());
        for (size_t i = 0; i < c.stored.size(); i++) EXPECT_EQ(Word(store, (int)i + 1), c.stored[i]);
        DWORD start = 0, end = 0;
        for (const char* w : c.saved) EXPECT_TRUE(Find(w, &start, &end)) << w;
        EXPECT_FALSE(Find("zz", &start, &end));
        EXPECT_FALSE(Find("0", &start, &end));
    }
}

TEST_F(SuckAutoTest, AFullTableRefusesANewWordAndKeepsTheStore) {
    ASSERT_TRUE(SuckAutoCreate_File());
    ASSERT_TRUE(Save("b", "x"));
    // The count raised to 80,000 over records of the word "b" sorts ahead.
    std::string store = Store();
    std::string record = store.substr(SUCK_AUTO_DATA_AT, SUCK_AUTO_RECORD_LEN);
    for (int i = 1; i < SUCK_AUTO_WORD_MOST; i++)
        store.replace(SUCK_AUTO_DATA_AT + i * SUCK_AUTO_RECORD_LEN, SUCK_AUTO_RECORD_LEN, record);
    store[SUCK_AUTO_HEAD_AT + 4] = (char)(80000 & 255);
    store[SUCK_AUTO_HEAD_AT + 5] = (char)(80000 >> 8 & 255);
    store[SUCK_AUTO_HEAD_AT + 6] = (char)(80000 >> 16);
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Module", SUCK_AUTO_NAME), store));
    EXPECT_FALSE(Save("c", "yy"));
    EXPECT_EQ(Store(), store);
    // A stored word is still replaced.
    EXPECT_TRUE(Save("b", "zz"));
    EXPECT_EQ(Store().size(), store.size() + 34);
}

TEST_F(SuckAutoTest, ABadOldPositionAddsNoDustAndTheNewClipIsStored) {
    ASSERT_TRUE(SuckAutoCreate_File());
    ASSERT_TRUE(Save("word", "abcd"));
    // The old end past the file.
    std::string store = Store();
    store.replace(SUCK_AUTO_DATA_AT + 35, 4, Le32(9000000));
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Module", SUCK_AUTO_NAME), store));
    ASSERT_TRUE(Save("word", "ef"));
    EXPECT_EQ(Dust(), 0);
    DWORD start = 0, end = 0;
    ASSERT_TRUE(Find("word", &start, &end));
    EXPECT_EQ(start, (DWORD)store.size() - 1);
    EXPECT_EQ(end, start + 33);
    EXPECT_FALSE(SuckAutoWave_Sure(5, 9000000, 3123100));
    EXPECT_FALSE(SuckAutoWave_Sure(0, 10, 3123100));
    EXPECT_FALSE(SuckAutoWave_Sure(10, 10, 3123100));
    EXPECT_TRUE(SuckAutoWave_Sure(10, 11, 3123100));
}

// A table of 160 words spans three pages of the file, so a new first word
// moves every record: the first and last pages in part, the middle one
// whole. A save that fails at any write, or whose process ends right after
// any point, cleanly or by a power cut, leaves the store as it was or as the
// whole save makes it; the next opening plays back what a stop left. (A new record's word is padded with
// random bytes after its end mark, so that record is compared by its word.)
TEST_F(SuckAutoTest, ASaveCutOffAtAnyWriteLeavesTheOldOrTheNewStore) {
    ASSERT_TRUE(SuckAutoCreate_File());
    std::vector<std::string> words;
    for (int i = 0; i < 160; i++) {
        char word[8];
        snprintf(word, sizeof word, "w%03d", (i * 7) % 160);
        words.push_back(word);
        ASSERT_TRUE(Save(word, "ab")) << word;
    }
    ASSERT_GT(SUCK_AUTO_DATA_AT + 160 * SUCK_AUTO_RECORD_LEN, 2 * 4096 + 1);
    const std::string path = TestProgram_Path("Module", SUCK_AUTO_NAME), before = Store();
    struct Case {
        const char* word;
        unsigned count;
        long dust;
        int fresh;  // the new record, 0 for none
    } cases[] = {{"a", 161, 0, 1}, {"w080", 160, 32 + 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // The store as the whole save leaves it, or as it was.
        auto whole = [&](std::string bytes, std::string after) {
            if (bytes == before) return true;
            if (c.fresh == 0) return bytes == after;
            if (bytes.size() != after.size() || Word(bytes, c.fresh) != c.word) return false;
            size_t at = SUCK_AUTO_DATA_AT + (c.fresh - 1) * SUCK_AUTO_RECORD_LEN + 1;
            bytes.replace(at, SUCK_AUTO_WORD_LEN, SUCK_AUTO_WORD_LEN, ' ');
            after.replace(at, SUCK_AUTO_WORD_LEN, SUCK_AUTO_WORD_LEN, ' ');
            return bytes == after;
        };
        ASSERT_TRUE(TestHostFile_Write(path, before));
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        ASSERT_TRUE(Save(c.word, "xyz"));
        const int writes = BaseFileFault_TestCount();
        const std::string after = Store();
        ASSERT_EQ(Count(after), c.count);
        EXPECT_EQ(Dust(), c.dust);
        EXPECT_EQ(Word(after, 1), c.fresh ? "a" : "w000");
        EXPECT_EQ(Word(after, (int)c.count), "w159");
        DWORD start = 0, end = 0;
        for (const std::string& w : words) EXPECT_TRUE(Find(w.c_str(), &start, &end)) << w;
        ASSERT_TRUE(Find(c.word, &start, &end));
        EXPECT_EQ(end - start + 1, 32u + 3u);
        bool sawOld = false, sawNew = false;
        for (int n = 1; n <= writes; n++) {
            SCOPED_TRACE(n);
            ASSERT_TRUE(TestHostFile_Write(path, before));
            BaseFileFault_TestSet(BASE_FAULT_FAIL, n);
            int saved = Save(c.word, "xyz");
            BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
            EXPECT_TRUE(saved ? whole(Store(), after) && Store() != before : Store() == before);
        }
        for (auto [n, seed] : FaultStop_Ways(writes)) {
            SCOPED_TRACE(testing::Message() << "stop " << n << " seed " << seed);
            ASSERT_TRUE(TestHostFile_Write(path, before));
            FaultStop_Run(n, seed, [&] { Save(c.word, "xyz"); });
            // Reading through the layer plays back a journal left beside.
            EXPECT_TRUE(Find("w000", &start, &end));
            std::string now = Store();
            EXPECT_TRUE(whole(now, after)) << "size " << now.size();
            EXPECT_TRUE(n <= writes || now != before) << "a cut once the save returned";
            EXPECT_FALSE(TestHostFile_Exists(path + ".journal"));
            sawOld = sawOld || now == before;
            sawNew = sawNew || now != before;
        }
        EXPECT_TRUE(sawOld);
        EXPECT_TRUE(sawNew);
    }
}

TEST_F(SuckAutoTest, RefusedSavesAndDustSizesLeaveTheStoreAlone) {
    std::string wave = TestProgram_Path("Temp", "span.wav");
    ASSERT_TRUE(TestHostFile_Write(wave, WaveBytes("ab")));
    EXPECT_FALSE(SuckAutoWordFile_Save("word", wave.c_str()));  // no store
    long dust = 7;
    EXPECT_FALSE(SuckAutoDustSize_Read(&dust));
    EXPECT_EQ(dust, 0);
    ASSERT_TRUE(SuckAutoCreate_File());
    std::string before = Store();
    for (const char* word : {"", "   ", "abcdefghijklmnopqrstuvwxyz12345"})
        EXPECT_FALSE(SuckAutoWordFile_Save(word, wave.c_str())) << word;
    EXPECT_FALSE(SuckAutoWordFile_Save("word", TestProgram_Path("Temp", "none.wav").c_str()));
    EXPECT_FALSE(SuckAutoWordWave_Save("word"));  // no clip editor
    EXPECT_TRUE(SuckAutoWordFile_Save("abcdefghijklmnopqrstuvwxyz1234", wave.c_str()));  // 30 characters
    EXPECT_FALSE(SuckAutoDustSize_Save(3123001 + 34));
    EXPECT_TRUE(SuckAutoDustSize_Save(3123001 + 33));
    EXPECT_EQ(Dust(), 3123001 + 33);
    EXPECT_EQ(Store().size(), before.size() + 34);
}

}  // namespace

namespace {

const DataCharField kWordListFields[] = {{"DC", 30}, {"CP", 4}, {"CH", 5}, {"JX", 4}, {"JK", 12},
                                         {"ZP", 3},  {"XM", 3}, {"YY", 1}, {"KY", 1}};

// "MassWord.tmp" of the words, every store mark KY at first '?'.
bool WordList_Make(const std::vector<std::string>& words) {
    std::string records;
    for (const std::string& w : words) {
        std::string r(MASS_WORD_RECORD_LEN, ' ');
        r.replace(MASS_WORD_DC_AT, w.size(), w);
        r[MASS_WORD_KY_AT] = '?';
        records += r;
    }
    return MassTemp_Save(MASS_WORD_NAME, kWordListFields, 9, records);
}

std::string Marks() {
    std::string records, marks;
    if (!MassTemp_Load(MASS_WORD_NAME, MASS_WORD_RECORD_LEN, &records)) return "missing";
    for (size_t at = MASS_WORD_KY_AT; at < records.size(); at += MASS_WORD_RECORD_LEN) marks += records[at];
    return marks;
}

TEST_F(SuckAutoTest, TheWordListGetsTheStoreMarks) {
    ASSERT_TRUE(WordList_Make({"apple", "Bee", "cat", "dog"}));
    // No store: no word is in it.
    ASSERT_TRUE(SuckAutoSeek_Fill());
    EXPECT_EQ(Marks(), "NNNN");
    ASSERT_TRUE(SuckAutoCreate_File());
    ASSERT_TRUE(SuckAutoSeek_Fill());
    EXPECT_EQ(Marks(), "NNNN");
    ASSERT_TRUE(Save("APPLE", "a"));
    ASSERT_TRUE(Save("bee", "b"));
    ASSERT_TRUE(Save("dog", "d"));
    ASSERT_TRUE(SuckAutoSeek_Fill());
    EXPECT_EQ(Marks(), "YYNY");
}

}  // namespace
