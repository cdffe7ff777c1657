// The demo course's word records give the meaning each sentence uses: a
// table of records written here by hand, and every record's meaning found
// in its word's dictionary entry (the English-Chinese dictionary for a
// word, the phrase table for a phrase, the translation for a name).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dict_vubcd.h"
#include "core/link.h"
#include "dictionary/dict_auto.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "tests/core/fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string kShipped = QIV_PROGRAM_FOLDER;
const char* const kLessons[] = {"Daily01.vub", "Daily02.vub"};

struct DemoWord {
    std::string form, meaning, orig, sentence, translation;
};

class DemoMeanTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        GnawStruSite_Init();
        for (const char* name : {"VubCD.dat", "ZevTeam.dat"})
            fs::create_symlink(kShipped + "/Module/" + name, dir_.host + "/Module/" + name);
        // Copies: another test's program may hold a shared lesson open.
        for (const char* lesson : kLessons) {
            fs::copy_file(kShipped + "/Sentence/" + lesson, dir_.host + "/Sentence/" + lesson);
            Words_Read(lesson);
        }
    }
    void Words_Read(const char* lesson) {
        std::string path = TestProgram_Path("Sentence", lesson);
        DWORD count = 0;
        ASSERT_TRUE(GnawReadRec_Num(path.c_str(), "Word", &count));
        for (DWORD n = 1; n <= count; n++) {
            ASSERT_TRUE(GnawReadOne_Word(path.c_str(), (int)n));
            DemoWord w = {gGnawWordText, gGnawWordChin, gGnawWordOrig, "", ""};
            ASSERT_TRUE(GnawReadOne_Sent(path.c_str(), gGnawWordSentNumber + 1));
            w.sentence = gGnawSentText;
            w.translation = gGnawSentChin;
            words.push_back(w);
        }
    }
    std::vector<DemoWord> words;
};

// The meaning lines of a word in the English-Chinese dictionary.
std::vector<std::string> Word_Lines(const std::string& form) {
    std::vector<std::string> lines;
    char padded[DICT_VUBCD_WORD_LENGTH + 1], path[MAX_PATH];
    snprintf(padded, sizeof padded, "%-30.30s", form.c_str());
    DWORD first = 0, count = 0, length = 0, start = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!DictVubCDLocate_First(padded, &first) || first == 0 ||
        !BaseFileOpen_READ(LinkCurr_Dir(path, "\\Module\\", "VubCD.dat"), &file))
        return lines;
    Data_Stru(file, 0, &count, &length, &start);
    std::string record(length, ' ');
    for (DWORD n = first; n <= count && BaseFileBYTE_Read(file, start + (n - 1) * length, record.data(), length); n++) {
        if (strncasecmp(record.data() + DICT_VUBCD_WORD_AT, padded, DICT_VUBCD_WORD_LENGTH) != 0) break;
        std::string meaning = record.substr(DICT_VUBCD_MEANING_AT, 40);
        lines.push_back(meaning.substr(0, meaning.find_last_not_of(' ') + 1));
    }
    BaseFile_Close(file);
    return lines;
}

std::vector<std::string> Phrase_Lines(const std::string& form) {
    char path[MAX_PATH], out[DICT_TEAM_RESULT_SIZE + 1] = {};
    HANDLE team = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(LinkCurr_Dir(path, "\\Module\\", DICT_TEAM_NAME), &team)) return {};
    DictTeamChin_Take(team, form.c_str(), out);
    BaseFile_Close(team);
    std::string meaning = std::string(out).substr(0, 40);
    return {meaning.substr(0, meaning.find_last_not_of(' ') + 1)};
}

// The length of a meaning's part of speech: its head before the first
// Chinese character ("vt." of "vt.让", none for a phrase's meaning).
size_t Head_Length(const std::string& meaning) {
    size_t n = 0;
    while (n < meaning.size() && (unsigned char)meaning[n] < 0x80) n++;
    return n;
}

// True when the line has the chosen part of speech and every chosen sense
// stands whole between its commas or semicolons.
bool Line_Holds(const std::string& line, const std::string& chosen) {
    size_t head = Head_Length(chosen);
    if (Head_Length(line) != head || line.compare(0, head, chosen, 0, head) != 0) return false;
    std::string marked = "，" + line.substr(head) + "，";
    for (size_t k = 0; (k = marked.find("；", k)) != std::string::npos;) marked.replace(k, 2, "，");
    std::string senses = chosen.substr(head) + "，";
    for (size_t at = 0, next; (next = senses.find("，", at)) != std::string::npos; at = next + 2)
        if (marked.find("，" + senses.substr(at, next - at) + "，") == std::string::npos) return false;
    return true;
}

}  // namespace

TEST_F(DemoMeanTest, TheWordsGiveTheMeaningsTheirSentencesUse) {
    struct Case {
        const char* sentence;
        const char* orig;
        const char* form;
        const char* meaning;
    };
    static const Case cases[] = {
        {"Where do you live?", "live", "live", "vi.居住"},
        {"I live near the park.", "live", "live", "vi.居住"},
        {"I live near the park.", "near", "near", "prep.靠近"},
        {"Where do you live?", "do", "do", "aux.助动词"},
        {"Our teacher is very kind.", "kind", "kind", "a.亲切的，和蔼的"},
        {"Our teacher is very kind.", "very", "very", "adv.非常"},
        {"Our teacher is very kind.", "is", "be", "v.是"},
        {"My name is Lily.", "Lily", "Lily", "莉莉"},
        {"I get up at seven every day.", "get", "get up", "起床"},
        {"My father drinks a cup of tea.", "drinks", "drink", "v.喝"},
        {"My father drinks a cup of tea.", "a", "a cup of", "一杯…"},
        {"Then I have breakfast with my family.", "have", "have", "v.吃"},
        {"Would you like some more?", "like", "like", "vt.想"},
        {"I like bread and milk.", "like", "like", "vt.喜欢"},
        {"See you after class.", "class", "class", "n.课"},
        {"We are in the same class.", "class", "class", "n.班级"},
        {"The bus is late again.", "again", "again", "adv.又"},
        {"Can you say that again?", "again", "again", "adv.再一次"},
        {"School is over at four.", "over", "over", "adv.结束"},
        {"Turn off the light, please.", "light", "light", "n.灯"},
        {"The soup smells good.", "smells", "smell", "vi.散发气味"},
        {"No, thanks. I am full.", "thanks", "thanks", "interj.谢谢"},
        {"Sorry, I don't understand.", "don't", "do", "aux.助动词"},
        {"What a busy day!", "What", "what", "interj.多么"},
        {"Nice to meet you.", "to", "to", "不定式符号"},
        {"I walk to school with my friend.", "to", "to", "prep.到，向"},
        {"Sorry, I don't understand.", "Sorry", "sorry", "interj.对不起，抱歉"},
        {"I listen to English for ten minutes.", "for", "for", "prep.持续"},
        {"It is time for bed.", "for", "for", "prep.为了"},
        {"No, thanks. I am full.", "full", "full", "a.饱的"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sentence) + " / " + c.orig);
        int found = 0;
        for (const DemoWord& w : words) {
            if (w.sentence != c.sentence || w.orig != c.orig) continue;
            found++;
            EXPECT_EQ(w.form, c.form);
            EXPECT_EQ(w.meaning, c.meaning);
        }
        EXPECT_EQ(found, 1);
    }
}

TEST_F(DemoMeanTest, EveryMeaningIsPartOfItsWordsDictionaryEntry) {
    ASSERT_GT(words.size(), 200u);
    for (const DemoWord& w : words) {
        SCOPED_TRACE(w.sentence + " / " + w.orig + " / " + w.form + " / " + w.meaning);
        ASSERT_FALSE(w.meaning.empty());
        bool phrase = w.form.find(' ') != std::string::npos;
        bool name = w.form[0] >= 'A' && w.form[0] <= 'Z' && w.form != "I";
        bool holds = name && w.translation.find(w.meaning) != std::string::npos;
        for (const std::string& line : phrase ? Phrase_Lines(w.form) : Word_Lines(w.form))
            holds = holds || Line_Holds(line, w.meaning);
        EXPECT_TRUE(holds);
    }
}
