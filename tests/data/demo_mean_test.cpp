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

// This is a std::string so that SetUp can join folder and file names to it with +, which two plain
// literals would not allow.
const std::string kShipped = QIV_PROGRAM_FOLDER;
// SetUp copies and reads the lessons in this order, so it also sets the order of the records in
// words. A lesson added here brings its word records into both tests, and the hand-written table
// then needs a row for each of them.
const char* const kLessons[] = {"Daily01.vub", "Daily02.vub"};

// One word record joined with the sentence it belongs to. For "Don't" in "Don't forget your bag."
// orig is "Don't", form is "do" and meaning is "aux.不".
struct DemoWord {
    // Words_Read fills these by position, so the order form, meaning, orig, sentence, translation
    // has to match its initializer. All five have the same type, and a swap would compile without
    // complaint.
    std::string form, meaning, orig, sentence, translation;
};

// Gives each test its own program folder with the two lessons in it and their word records already
// loaded. GoogleTest builds a new fixture object for every TEST_F, so words starts empty each time
// and nothing carries over between tests.
class DemoMeanTest : public ProgramDirTest {
protected:
    // A fatal failure in here, also one raised inside Words_Read, makes GoogleTest skip the test
    // body, so the tests do not run on a half-filled list.
    void SetUp() override {
        // The base class goes first, because the links and copies below are placed under
        // dir_.host.
        ProgramDirTest::SetUp();
        GnawStruSite_Init();
        // Links are enough for the dictionaries, which the helpers below open for reading only.
        // create_symlink throws when it fails, for instance when the name is already taken, and
        // the test then fails at this point.
        for (const char* name : {"VubCD.dat", "ZevTeam.dat"})
            fs::create_symlink(kShipped + "/Module/" + name, dir_.host + "/Module/" + name);
        // Copies: another test's program may hold a shared lesson open.
        for (const char* lesson : kLessons) {
            // Without copy options copy_file throws if the target exists, so a lesson already
            // present in the test folder is reported rather than silently used.
            fs::copy_file(kShipped + "/Sentence/" + lesson, dir_.host + "/Sentence/" + lesson);
            // Reading follows the copy, since Words_Read opens the lesson inside the test's own
            // folder and not the shipped one.
            Words_Read(lesson);
        }
    }
    // Appends one DemoWord per word record of the lesson. The ASSERT macros need a void function
    // and leave only this one: after a failed read the loop in SetUp still goes on to the next
    // lesson, with the failure recorded.
    void Words_Read(const char* lesson) {
        std::string path = TestProgram_Path("Sentence", lesson);
        DWORD count = 0;
        ASSERT_TRUE(GnawReadRec_Num(path.c_str(), "Word", &count));
        // Records are numbered from 1, so the loop runs up to and including count; a lesson with
        // no words adds nothing.
        for (DWORD n = 1; n <= count; n++) {
            // The read leaves its result in the gGnawWord globals, which the next pass overwrites.
            // The values are therefore copied into std::string fields at once.
            ASSERT_TRUE(GnawReadOne_Word(path.c_str(), (int)n));
            DemoWord w = {gGnawWordText, gGnawWordChin, gGnawWordOrig, "", ""};
            // The word record holds its sentence number counted from 0, while sentences are read
            // by a number counted from 1: a stored 0 asks for sentence 1. This has to come after
            // the word is read, because that read sets gGnawWordSentNumber.
            ASSERT_TRUE(GnawReadOne_Sent(path.c_str(), gGnawWordSentNumber + 1));
            w.sentence = gGnawSentText;
            w.translation = gGnawSentChin;
            words.push_back(w);
        }
    }
    // Holds the records of both lessons in lesson order, then record order. A word that occurs in
    // several sentences has one entry for each, and each entry can carry a different meaning.
    std::vector<DemoWord> words;
};

// The meaning lines of a word in the English-Chinese dictionary.
std::vector<std::string> Word_Lines(const std::string& form) {
    // Stays empty when the word is not located or the dictionary cannot be opened. The caller then
    // finds no line that holds the meaning, and the word fails its check.
    std::vector<std::string> lines;
    char padded[DICT_VUBCD_WORD_LENGTH + 1], path[MAX_PATH];
    // Pads the word with spaces, or cuts it, to exactly 30 bytes: "good" becomes four letters and
    // 26 spaces. The padding makes the comparison below one of whole words, as "goodbye" has a
    // letter where "good" has a space. The 30 in the format must agree with
    // DICT_VUBCD_WORD_LENGTH.
    snprintf(padded, sizeof padded, "%-30.30s", form.c_str());
    DWORD first = 0, count = 0, length = 0, start = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    // The tests run from left to right, so the file is opened only once the word is located, and
    // an early return leaves no open handle behind. A first of 0 counts as not found, because
    // record numbers start at 1 and the offset below subtracts 1.
    if (!DictVubCDLocate_First(padded, &first) || first == 0 ||
        !BaseFileOpen_READ(LinkCurr_Dir(path, "\\Module\\", "VubCD.dat"), &file))
        return lines;
    // Supplies the table's layout for the loop: how many records there are, how many bytes each
    // takes, and where record 1 begins in the file.
    Data_Stru(file, 0, &count, &length, &start);
    std::string record(length, ' ');
    // Record n lies at start + (n - 1) * length, so record 1 is at start and record 3 two lengths
    // further on. The walk ends after the last record, at a failed read, or at the first record of
    // another word.
    for (DWORD n = first; n <= count && BaseFileBYTE_Read(file, start + (n - 1) * length, record.data(), length); n++) {
        // A word with several parts of speech has several records, and stopping here relies on
        // them standing next to each other. Case is ignored, so entries that differ only in
        // capitals count as the same word.
        if (strncasecmp(record.data() + DICT_VUBCD_WORD_AT, padded, DICT_VUBCD_WORD_LENGTH) != 0) break;
        // Takes at most 40 bytes from the start of the meaning, so a sense beyond that point is
        // not seen by the check.
        std::string meaning = record.substr(DICT_VUBCD_MEANING_AT, 40);
        // Removes the spaces that fill up the field. In a field of spaces only, find_last_not_of
        // gives npos, npos + 1 wraps to 0, and the line becomes an empty string.
        lines.push_back(meaning.substr(0, meaning.find_last_not_of(' ') + 1));
    }
    // Each way out of the loop, the break included, passes through here, so the handle is closed
    // once.
    BaseFile_Close(file);
    return lines;
}

// The phrase counterpart of Word_Lines, returning at most one line. A file that cannot be opened
// gives an empty list; a phrase for which nothing is written to out gives one empty line. Neither
// can hold a chosen sense, so both end as a failed check.
std::vector<std::string> Phrase_Lines(const std::string& form) {
    // The initializer belongs to out alone. Its zeros keep out a terminated, empty string if the
    // lookup writes nothing to it.
    char path[MAX_PATH], out[DICT_TEAM_RESULT_SIZE + 1] = {};
    HANDLE team = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(LinkCurr_Dir(path, "\\Module\\", DICT_TEAM_NAME), &team)) return {};
    DictTeamChin_Take(team, form.c_str(), out);
    BaseFile_Close(team);
    // Cuts to 40 bytes and trims trailing spaces as Word_Lines does, so Line_Holds can treat both
    // sources alike.
    std::string meaning = std::string(out).substr(0, 40);
    return {meaning.substr(0, meaning.find_last_not_of(' ') + 1)};
}

// The length of a meaning's part of speech: its head before the first
// Chinese character ("vt." of "vt.让", none for a phrase's meaning).
size_t Head_Length(const std::string& meaning) {
    // The cast in the loop matters where char is signed: the bytes of a Chinese character would be
    // negative there, count as below 0x80 and be taken into the head. Dots after the first Chinese
    // character do not count, so "prep.在...之后" has a head of 5.
    size_t n = 0;
    while (n < meaning.size() && (unsigned char)meaning[n] < 0x80) n++;
    return n;
}

// True when the line has the chosen part of speech and every chosen sense
// stands whole between its commas or semicolons.
bool Line_Holds(const std::string& line, const std::string& chosen) {
    // A phrase's meaning, or one such as "不定式符号", has a head of 0 and so matches only lines that
    // also begin with a Chinese character.
    size_t head = Head_Length(chosen);
    // Both tests are needed: "v." and "vt." differ in length, while "n." and "a." have the same
    // length and differ only in their letters.
    if (Head_Length(line) != head || line.compare(0, head, chosen, 0, head) != 0) return false;
    // A comma at each end lets the first and last sense be found in the same way as those in the
    // middle. A mere part of a sense does not match: "，早，" does not occur in "，早晨，".
    std::string marked = "，" + line.substr(head) + "，";
    // Turns each semicolon into a comma, so that one separator is left to search for. The 2 is the
    // size in bytes of the full-width mark, which means the literals must be compiled in a
    // double-byte encoding such as GBK; in UTF-8 the mark takes three.
    for (size_t k = 0; (k = marked.find("；", k)) != std::string::npos;) marked.replace(k, 2, "，");
    // The comma added at the end closes the last sense, so the loop needs no extra step for it.
    std::string senses = chosen.substr(head) + "，";
    // Cuts out one sense per pass and steps over the two-byte comma behind it. For "早晨，早上，", with
    // two bytes to a character, at goes 0, 6, 12; no comma follows 12 and the loop ends.
    for (size_t at = 0, next; (next = senses.find("，", at)) != std::string::npos; at = next + 2)
        if (marked.find("，" + senses.substr(at, next - at) + "，") == std::string::npos) return false;
    return true;
}

}  // namespace

// Compares the records with the table in both directions: each row must match exactly one record,
// and the equal sizes leave no record without a row, since no two rows share both sentence and
// orig.
TEST_F(DemoMeanTest, TheWordsGiveTheMeaningsTheirSentencesUse) {
    // The first two fields pick the record and the last two are what it must contain. Each word of
    // a phrase has its own row with the whole phrase as form: "a", "cup" and "of" all give "a cup
    // of".
    struct Case {
        const char* sentence;
        // The word as it is written in the sentence, capitals included, because the match is
        // case-sensitive: "Please" and "please" are different keys.
        const char* orig;
        const char* form;
        // Depends on the sentence and not on the word alone: "like" is "vt.喜欢" with bread and milk
        // but "vt.想" in "Would you like some more?".
        const char* meaning;
    };
    // Every word record of the two lessons, in record order.
    static const Case cases[] = {
        {"Good morning.", "Good", "good", "a.好的"},
        {"Good morning.", "morning", "morning", "n.早晨，早上"},
        {"How are you today?", "How", "how", "adv.如何，怎样"},
        {"How are you today?", "are", "be", "v.是"},
        {"How are you today?", "you", "you", "pron.你"},
        {"How are you today?", "today", "today", "adv.今天"},
        {"I am fine, thank you.", "I", "I", "pron.我"},
        {"I am fine, thank you.", "am", "be", "v.是"},
        {"I am fine, thank you.", "fine", "fine", "a.好的，健康的"},
        {"I am fine, thank you.", "thank", "thank", "vt.谢谢，感谢"},
        {"I am fine, thank you.", "you", "you", "pron.你"},
        {"My name is Lily.", "My", "my", "pron.我的"},
        {"My name is Lily.", "name", "name", "n.名字"},
        {"My name is Lily.", "is", "be", "v.是"},
        {"My name is Lily.", "Lily", "Lily", "莉莉"},
        {"Nice to meet you.", "Nice", "nice", "a.美好的"},
        {"Nice to meet you.", "to", "to", "不定式符号"},
        {"Nice to meet you.", "meet", "meet", "vt.遇见，认识"},
        {"Nice to meet you.", "you", "you", "pron.你"},
        {"Where do you live?", "Where", "where", "adv.在哪里"},
        {"Where do you live?", "do", "do", "aux.构成疑问句"},
        {"Where do you live?", "you", "you", "pron.你"},
        {"Where do you live?", "live", "live", "vi.居住"},
        {"I live near the park.", "I", "I", "pron.我"},
        {"I live near the park.", "live", "live", "vi.居住"},
        {"I live near the park.", "near", "near", "prep.靠近"},
        {"I live near the park.", "the", "the", "art.这，那"},
        {"I live near the park.", "park", "park", "n.公园"},
        {"I get up at seven every day.", "I", "I", "pron.我"},
        {"I get up at seven every day.", "get", "get up", "起床"},
        {"I get up at seven every day.", "up", "get up", "起床"},
        {"I get up at seven every day.", "at", "at", "prep.在"},
        {"I get up at seven every day.", "seven", "seven", "num.七"},
        {"I get up at seven every day.", "every", "every", "a.每一"},
        {"I get up at seven every day.", "day", "day", "n.天"},
        {"First I wash my face.", "First", "first", "adv.首先"},
        {"First I wash my face.", "I", "I", "pron.我"},
        {"First I wash my face.", "wash", "wash", "vt.洗"},
        {"First I wash my face.", "my", "my", "pron.我的"},
        {"First I wash my face.", "face", "face", "n.脸"},
        {"Then I have breakfast with my family.", "Then", "then", "adv.然后"},
        {"Then I have breakfast with my family.", "I", "I", "pron.我"},
        {"Then I have breakfast with my family.", "have", "have", "v.吃"},
        {"Then I have breakfast with my family.", "breakfast", "breakfast", "n.早餐"},
        {"Then I have breakfast with my family.", "with", "with", "prep.和"},
        {"Then I have breakfast with my family.", "my", "my", "pron.我的"},
        {"Then I have breakfast with my family.", "family", "family", "n.家人"},
        {"I like bread and milk.", "I", "I", "pron.我"},
        {"I like bread and milk.", "like", "like", "vt.喜欢"},
        {"I like bread and milk.", "bread", "bread", "n.面包"},
        {"I like bread and milk.", "and", "and", "conj.和"},
        {"I like bread and milk.", "milk", "milk", "n.奶"},
        {"My father drinks a cup of tea.", "My", "my", "pron.我的"},
        {"My father drinks a cup of tea.", "father", "father", "n.父亲"},
        {"My father drinks a cup of tea.", "drinks", "drink", "v.喝"},
        {"My father drinks a cup of tea.", "a", "a cup of", "一杯…"},
        {"My father drinks a cup of tea.", "cup", "a cup of", "一杯…"},
        {"My father drinks a cup of tea.", "of", "a cup of", "一杯…"},
        {"My father drinks a cup of tea.", "tea", "tea", "n.茶"},
        {"My mother reads the news.", "My", "my", "pron.我的"},
        {"My mother reads the news.", "mother", "mother", "n.母亲"},
        {"My mother reads the news.", "reads", "read", "v.阅读"},
        {"My mother reads the news.", "the", "the", "art.这，那"},
        {"My mother reads the news.", "news", "news", "n.新闻"},
        {"It is sunny this morning.", "It", "it", "pron.它"},
        {"It is sunny this morning.", "is", "be", "v.是"},
        {"It is sunny this morning.", "sunny", "sunny", "a.阳光充足的"},
        {"It is sunny this morning.", "this", "this", "a.这"},
        {"It is sunny this morning.", "morning", "morning", "n.早晨，早上"},
        {"Don't forget your bag.", "Don't", "do", "aux.不"},
        {"Don't forget your bag.", "forget", "forget", "vt.忘记"},
        {"Don't forget your bag.", "your", "your", "pron.你的"},
        {"Don't forget your bag.", "bag", "bag", "n.袋子"},
        {"I walk to school with my friend.", "I", "I", "pron.我"},
        {"I walk to school with my friend.", "walk", "walk", "vi.步行"},
        {"I walk to school with my friend.", "to", "to", "prep.到，向"},
        {"I walk to school with my friend.", "school", "school", "n.学校"},
        {"I walk to school with my friend.", "with", "with", "prep.和"},
        {"I walk to school with my friend.", "my", "my", "pron.我的"},
        {"I walk to school with my friend.", "friend", "friend", "n.朋友"},
        {"The bus is late again.", "The", "the", "art.这，那"},
        {"The bus is late again.", "bus", "bus", "n.公共汽车"},
        {"The bus is late again.", "is", "be", "v.是"},
        {"The bus is late again.", "late", "late", "a.迟的，晚的"},
        {"The bus is late again.", "again", "again", "adv.又"},
        {"We are in the same class.", "We", "we", "pron.我们"},
        {"We are in the same class.", "are", "be", "v.是"},
        {"We are in the same class.", "in", "in", "prep.在…里"},
        {"We are in the same class.", "the", "the", "art.这，那"},
        {"We are in the same class.", "same", "same", "a.相同的"},
        {"We are in the same class.", "class", "class", "n.班级"},
        {"Our teacher is very kind.", "Our", "our", "pron.我们的"},
        {"Our teacher is very kind.", "teacher", "teacher", "n.老师"},
        {"Our teacher is very kind.", "is", "be", "v.是"},
        {"Our teacher is very kind.", "very", "very", "adv.非常"},
        {"Our teacher is very kind.", "kind", "kind", "a.亲切的，和蔼的"},
        {"Please open your books.", "Please", "please", "adv.请"},
        {"Please open your books.", "open", "open", "vt.打开"},
        {"Please open your books.", "your", "your", "pron.你们的"},
        {"Please open your books.", "books", "book", "n.书"},
        {"Can you say that again?", "Can", "can", "aux.能，可以"},
        {"Can you say that again?", "you", "you", "pron.你"},
        {"Can you say that again?", "say", "say", "vt.说"},
        {"Can you say that again?", "that", "that", "pron.那"},
        {"Can you say that again?", "again", "again", "adv.再一次"},
        {"Sorry, I don't understand.", "Sorry", "sorry", "interj.对不起，抱歉"},
        {"Sorry, I don't understand.", "I", "I", "pron.我"},
        {"Sorry, I don't understand.", "don't", "do", "aux.不"},
        {"Sorry, I don't understand.", "understand", "understand", "vt.理解，懂"},
        {"Let's read the sentence together.", "Let's", "let", "vt.让"},
        {"Let's read the sentence together.", "read", "read", "v.读"},
        {"Let's read the sentence together.", "the", "the", "art.这，那"},
        {"Let's read the sentence together.", "sentence", "sentence", "n.句子"},
        {"Let's read the sentence together.", "together", "together", "adv.一起"},
        {"See you after class.", "See", "see", "vt.见"},
        {"See you after class.", "you", "you", "pron.你"},
        {"See you after class.", "after", "after", "prep.在...之后"},
        {"See you after class.", "class", "class", "n.课"},
        {"School is over at four.", "School", "school", "n.学校"},
        {"School is over at four.", "is", "be", "v.是"},
        {"School is over at four.", "over", "over", "adv.结束"},
        {"School is over at four.", "at", "at", "prep.在"},
        {"School is over at four.", "four", "four", "num.四"},
        {"I go home by bike.", "I", "I", "pron.我"},
        {"I go home by bike.", "go", "go", "v.去"},
        {"I go home by bike.", "home", "home", "adv.回家"},
        {"I go home by bike.", "by", "by", "prep.乘"},
        {"I go home by bike.", "bike", "bike", "n.自行车"},
        {"My little brother is playing outside.", "My", "my", "pron.我的"},
        {"My little brother is playing outside.", "little", "little", "a.小的"},
        {"My little brother is playing outside.", "brother", "brother", "n.兄弟"},
        {"My little brother is playing outside.", "is", "be", "v.是"},
        {"My little brother is playing outside.", "playing", "play", "v.玩"},
        {"My little brother is playing outside.", "outside", "outside", "adv.外面"},
        {"I do my homework first.", "I", "I", "pron.我"},
        {"I do my homework first.", "do", "do one's homework", "做家庭作业"},
        {"I do my homework first.", "my", "my", "pron.我的"},
        {"I do my homework first.", "homework", "do one's homework", "做家庭作业"},
        {"I do my homework first.", "first", "first", "adv.首先"},
        {"This question is a little hard.", "This", "this", "a.这"},
        {"This question is a little hard.", "question", "question", "n.问题"},
        {"This question is a little hard.", "is", "be", "v.是"},
        {"This question is a little hard.", "a", "a little", "一点儿，稍微"},
        {"This question is a little hard.", "little", "a little", "一点儿，稍微"},
        {"This question is a little hard.", "hard", "hard", "a.难的"},
        {"Can you help me, please?", "Can", "can", "aux.能，可以"},
        {"Can you help me, please?", "you", "you", "pron.你"},
        {"Can you help me, please?", "help", "help", "vt.帮助"},
        {"Can you help me, please?", "me", "me", "pron.我"},
        {"Can you help me, please?", "please", "please", "adv.请"},
        {"Of course. Let me see.", "Of", "of course", "当然"},
        {"Of course. Let me see.", "course", "of course", "当然"},
        {"Of course. Let me see.", "Let", "let", "vt.让"},
        {"Of course. Let me see.", "me", "me", "pron.我"},
        {"Of course. Let me see.", "see", "see", "vi.看"},
        {"Dinner is ready.", "Dinner", "dinner", "n.晚餐"},
        {"Dinner is ready.", "is", "be", "v.是"},
        {"Dinner is ready.", "ready", "ready", "a.准备好的"},
        {"Please wash your hands.", "Please", "please", "adv.请"},
        {"Please wash your hands.", "wash", "wash", "vt.洗"},
        {"Please wash your hands.", "your", "your", "pron.你的"},
        {"Please wash your hands.", "hands", "hand", "n.手"},
        {"We have rice, fish and vegetables.", "We", "we", "pron.我们"},
        {"We have rice, fish and vegetables.", "have", "have", "v.吃"},
        {"We have rice, fish and vegetables.", "rice", "rice", "n.米饭"},
        {"We have rice, fish and vegetables.", "fish", "fish", "n.鱼"},
        {"We have rice, fish and vegetables.", "and", "and", "conj.和"},
        {"We have rice, fish and vegetables.", "vegetables", "vegetable", "n.蔬菜"},
        {"The soup smells good.", "The", "the", "art.这，那"},
        {"The soup smells good.", "soup", "soup", "n.汤"},
        {"The soup smells good.", "smells", "smell", "vi.散发气味"},
        {"The soup smells good.", "good", "good", "a.好的"},
        {"Would you like some more?", "Would", "would", "aux.愿意"},
        {"Would you like some more?", "you", "you", "pron.你"},
        {"Would you like some more?", "like", "like", "vt.想"},
        {"Would you like some more?", "some", "some", "pron.一些"},
        {"Would you like some more?", "more", "more", "pron.更多"},
        {"No, thanks. I am full.", "No", "no", "adv.不"},
        {"No, thanks. I am full.", "thanks", "thanks", "interj.谢谢"},
        {"No, thanks. I am full.", "I", "I", "pron.我"},
        {"No, thanks. I am full.", "am", "be", "v.是"},
        {"No, thanks. I am full.", "full", "full", "a.饱的"},
        {"After dinner we take a walk.", "After", "after", "prep.在...之后"},
        {"After dinner we take a walk.", "dinner", "dinner", "n.晚餐"},
        {"After dinner we take a walk.", "we", "we", "pron.我们"},
        {"After dinner we take a walk.", "take", "take a walk", "散步"},
        {"After dinner we take a walk.", "a", "take a walk", "散步"},
        {"After dinner we take a walk.", "walk", "take a walk", "散步"},
        {"The moon is bright tonight.", "The", "the", "art.这，那"},
        {"The moon is bright tonight.", "moon", "moon", "n.月亮"},
        {"The moon is bright tonight.", "is", "be", "v.是"},
        {"The moon is bright tonight.", "bright", "bright", "a.明亮的"},
        {"The moon is bright tonight.", "tonight", "tonight", "adv.今晚"},
        {"My grandmother tells me a story.", "My", "my", "pron.我的"},
        {"My grandmother tells me a story.", "grandmother", "grandmother", "n.祖母"},
        {"My grandmother tells me a story.", "tells", "tell", "vt.告诉，说"},
        {"My grandmother tells me a story.", "me", "me", "pron.我"},
        {"My grandmother tells me a story.", "a", "a", "art.一个"},
        {"My grandmother tells me a story.", "story", "story", "n.故事"},
        {"I listen to English for ten minutes.", "I", "I", "pron.我"},
        {"I listen to English for ten minutes.", "listen", "listen to", "听"},
        {"I listen to English for ten minutes.", "to", "listen to", "听"},
        {"I listen to English for ten minutes.", "English", "English", "n.英语"},
        {"I listen to English for ten minutes.", "for", "for", "prep.持续"},
        {"I listen to English for ten minutes.", "ten", "ten", "num.十"},
        {"I listen to English for ten minutes.", "minutes", "minute", "n.分钟"},
        {"Then I write the sentences down.", "Then", "then", "adv.然后"},
        {"Then I write the sentences down.", "I", "I", "pron.我"},
        {"Then I write the sentences down.", "write", "write", "vt.写"},
        {"Then I write the sentences down.", "the", "the", "art.这，那"},
        {"Then I write the sentences down.", "sentences", "sentence", "n.句子"},
        {"Then I write the sentences down.", "down", "down", "adv.下"},
        {"It is time for bed.", "It", "it", "pron.它"},
        {"It is time for bed.", "is", "be", "v.是"},
        {"It is time for bed.", "time", "time", "n.时间"},
        {"It is time for bed.", "for", "for", "prep.为了"},
        {"It is time for bed.", "bed", "bed", "n.床"},
        {"Turn off the light, please.", "Turn", "turn off", "关掉"},
        {"Turn off the light, please.", "off", "turn off", "关掉"},
        {"Turn off the light, please.", "the", "the", "art.这，那"},
        {"Turn off the light, please.", "light", "light", "n.灯"},
        {"Turn off the light, please.", "please", "please", "adv.请"},
        {"What a busy day!", "What", "what", "a.多么"},
        {"What a busy day!", "a", "a", "art.一"},
        {"What a busy day!", "busy", "busy", "a.忙碌的"},
        {"What a busy day!", "day", "day", "n.天"},
        {"I will get up early tomorrow.", "I", "I", "pron.我"},
        {"I will get up early tomorrow.", "will", "will", "aux.将"},
        {"I will get up early tomorrow.", "get", "get up", "起床"},
        {"I will get up early tomorrow.", "up", "get up", "起床"},
        {"I will get up early tomorrow.", "early", "early", "adv.很早"},
        {"I will get up early tomorrow.", "tomorrow", "tomorrow", "adv.明天"},
        {"Good night, Mom.", "Good", "good", "a.好的"},
        {"Good night, Mom.", "night", "night", "n.晚上"},
        {"Good night, Mom.", "Mom", "mom", "n.妈妈"},
        {"Sweet dreams.", "Sweet", "sweet", "a.令人愉快的"},
        {"Sweet dreams.", "dreams", "dream", "n.梦"},
    };
    // The loop below goes through the rows only and would not notice a record that has no row;
    // this size check does. Being an ASSERT, it ends the test before the single rows are compared.
    ASSERT_EQ(words.size(), std::size(cases));
    for (const Case& c : cases) {
        // Adds the sentence and word to each failure message from this pass, which would otherwise
        // show only the two differing values.
        SCOPED_TRACE(std::string(c.sentence) + " / " + c.orig);
        int found = 0;
        // Searches the whole list without stopping at a match, so a second record for the same
        // word is counted as well. The order of the rows therefore does not affect the result.
        for (const DemoWord& w : words) {
            // The record's fields are std::string, so these comparisons go by text and not by
            // pointer.
            if (w.sentence != c.sentence || w.orig != c.orig) continue;
            found++;
            EXPECT_EQ(w.form, c.form);
            EXPECT_EQ(w.meaning, c.meaning);
        }
        // Without this count a row whose record is absent would pass unnoticed, as the two
        // comparisons above would not run for it.
        EXPECT_EQ(found, 1);
    }
}

// Checks the records against the dictionaries rather than the table, so a meaning that agrees with
// its row still fails here if its word's entry does not offer it.
TEST_F(DemoMeanTest, EveryMeaningIsPartOfItsWordsDictionaryEntry) {
    // Keeps the test from passing on an empty or very short list, for which the loop would have
    // little or nothing to check.
    ASSERT_GT(words.size(), 200u);
    for (const DemoWord& w : words) {
        SCOPED_TRACE(w.sentence + " / " + w.orig + " / " + w.form + " / " + w.meaning);
        // An empty meaning has to stop the test here, because find locates an empty string in
        // every translation and a name without a meaning would pass.
        ASSERT_FALSE(w.meaning.empty());
        // A space in the form decides which dictionary is asked: "get up" goes to the phrase
        // table, "get" to the word dictionary.
        bool phrase = w.form.find(' ') != std::string::npos;
        // The pronoun "I" is excluded because it always has a capital. "English" counts as a name
        // here too, which does no harm, as the name test only adds a way to pass.
        bool name = w.form[0] >= 'A' && w.form[0] <= 'Z' && w.form != "I";
        // For a name it is enough that the meaning occurs in the sentence's translation, as 莉莉
        // would for "Lily". If it does not, the dictionary lines below can still decide.
        bool holds = name && w.translation.find(w.meaning) != std::string::npos;
        // The lookup uses form and not orig, so "are" is searched as "be". One line that holds the
        // meaning is enough, but senses spread over two lines do not add up. An empty list leaves
        // holds as it was.
        for (const std::string& line : phrase ? Phrase_Lines(w.form) : Word_Lines(w.form))
            holds = holds || Line_Holds(line, w.meaning);
        // An EXPECT lets the loop go on, so one run reports all the words whose meaning is not
        // found, each with its trace.
        EXPECT_TRUE(holds);
    }
}
