// The demo course's meanings: each word record takes the meaning (with its
// part of speech) that its sentence uses, chosen from the word's dictionary
// entry as a course maker chooses it in the word-meaning window: the
// dictionary form, then one part of speech and the senses of it that fit.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dict_vubcd.h"
#include "core/link.h"
#include "core/text.h"
#include "data/demo/demo_files.h"
#include "data/demo/demo_text.h"
#include "dictionary/dict_auto.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"

// A choice for a word as written (letter case aside); form nullptr keeps
// the form the word pass gave. A phrase's words all take its choice.
struct DemoMeaning {
    // Compared without regard to letter case with the word as the sentence writes it, not with its
    // dictionary form: "books" needs its own row.
    const char* word;
    const char* form;
    // An optional part of speech, then one or more senses. DemoRecord_Mean accepts it only if a
    // single dictionary line holds all of it or, for a name, if the translation contains it.
    const char* meaning;
};

// Words whose sense is the same wherever the course uses them.
static const DemoMeaning kDemoMeanings[] = {
    {"a", nullptr, "art.一个"},         {"after", nullptr, "prep.在...之后"},
    {"again", nullptr, "adv.再一次"},   {"am", "be", "v.是"},
    {"and", nullptr, "conj.和"},        {"are", "be", "v.是"},
    {"at", nullptr, "prep.在"},         {"bag", nullptr, "n.袋子"},
    {"bed", nullptr, "n.床"},           {"bike", nullptr, "n.自行车"},
    {"books", nullptr, "n.书"},         {"bread", nullptr, "n.面包"},
    {"breakfast", nullptr, "n.早餐"},   {"bright", nullptr, "a.明亮的"},
    {"brother", nullptr, "n.兄弟"},     {"bus", nullptr, "n.公共汽车"},
    {"busy", nullptr, "a.忙碌的"},      {"by", nullptr, "prep.乘"},
    {"can", nullptr, "aux.能，可以"},   {"class", nullptr, "n.班级"},
    {"cup", nullptr, "一杯…"},          {"day", nullptr, "n.天"},
    {"dinner", nullptr, "n.晚餐"},      {"don't", "do", "aux.不"},
    {"down", nullptr, "adv.下"},        {"dreams", nullptr, "n.梦"},
    {"drinks", nullptr, "v.喝"},        {"early", nullptr, "adv.很早"},
    {"english", nullptr, "n.英语"},     {"every", nullptr, "a.每一"},
    {"face", nullptr, "n.脸"},          {"family", nullptr, "n.家人"},
    {"father", nullptr, "n.父亲"},      {"fine", nullptr, "a.好的，健康的"},
    {"first", nullptr, "adv.首先"},     {"fish", nullptr, "n.鱼"},
    {"for", nullptr, "prep.为了"},      {"forget", nullptr, "vt.忘记"},
    {"four", nullptr, "num.四"},        {"friend", nullptr, "n.朋友"},
    {"full", nullptr, "a.饱的"},        {"get", nullptr, "起床"},
    {"go", nullptr, "v.去"},            {"good", nullptr, "a.好的"},
    {"grandmother", nullptr, "n.祖母"}, {"hands", nullptr, "n.手"},
    {"hard", nullptr, "a.难的"},        {"have", nullptr, "v.吃"},
    {"help", nullptr, "vt.帮助"},       {"home", nullptr, "adv.回家"},
    {"homework", nullptr, "做家庭作业"}, {"how", nullptr, "adv.如何，怎样"},
    {"i", nullptr, "pron.我"},          {"in", nullptr, "prep.在…里"},
    {"is", "be", "v.是"},               {"it", nullptr, "pron.它"},
    {"kind", nullptr, "a.亲切的，和蔼的"}, {"late", nullptr, "a.迟的，晚的"},
    {"let", nullptr, "vt.让"},          {"let's", nullptr, "vt.让"},
    {"light", nullptr, "n.灯"},         {"like", nullptr, "vt.喜欢"},
    {"listen", nullptr, "听"},          {"little", nullptr, "a.小的"},
    {"live", nullptr, "vi.居住"},       {"lily", "Lily", "莉莉"},
    {"me", nullptr, "pron.我"},         {"meet", nullptr, "vt.遇见，认识"},
    {"milk", nullptr, "n.奶"},          {"minutes", nullptr, "n.分钟"},
    {"mom", nullptr, "n.妈妈"},         {"moon", nullptr, "n.月亮"},
    {"more", nullptr, "pron.更多"},     {"morning", nullptr, "n.早晨，早上"},
    {"mother", nullptr, "n.母亲"},      {"my", nullptr, "pron.我的"},
    {"name", nullptr, "n.名字"},        {"near", nullptr, "prep.靠近"},
    {"news", nullptr, "n.新闻"},        {"nice", nullptr, "a.美好的"},
    {"night", nullptr, "n.晚上"},       {"no", nullptr, "adv.不"},
    {"of", nullptr, "一杯…"},           {"off", nullptr, "关掉"},
    {"open", nullptr, "vt.打开"},       {"our", nullptr, "pron.我们的"},
    {"outside", nullptr, "adv.外面"},   {"over", nullptr, "adv.结束"},
    {"park", nullptr, "n.公园"},        {"playing", nullptr, "v.玩"},
    {"please", nullptr, "adv.请"},      {"question", nullptr, "n.问题"},
    {"read", nullptr, "v.读"},          {"reads", nullptr, "v.阅读"},
    {"ready", nullptr, "a.准备好的"},   {"rice", nullptr, "n.米饭"},
    {"same", nullptr, "a.相同的"},      {"say", nullptr, "vt.说"},
    {"school", nullptr, "n.学校"},      {"see", nullptr, "vt.见"},
    {"sentence", nullptr, "n.句子"},    {"sentences", nullptr, "n.句子"},
    {"seven", nullptr, "num.七"},       {"smells", nullptr, "vi.散发气味"},
    {"some", nullptr, "pron.一些"},     {"sorry", nullptr, "interj.对不起，抱歉"},
    {"soup", nullptr, "n.汤"},          {"story", nullptr, "n.故事"},
    {"sunny", nullptr, "a.阳光充足的"}, {"sweet", nullptr, "a.令人愉快的"},
    {"tea", nullptr, "n.茶"},           {"teacher", nullptr, "n.老师"},
    {"tells", nullptr, "vt.告诉，说"},  {"ten", nullptr, "num.十"},
    {"thank", nullptr, "vt.谢谢，感谢"}, {"thanks", "thanks", "interj.谢谢"},
    {"that", nullptr, "pron.那"},       {"the", nullptr, "art.这，那"},
    {"then", nullptr, "adv.然后"},      {"this", nullptr, "a.这"},
    {"time", nullptr, "n.时间"},        {"to", nullptr, "prep.到，向"},
    {"today", nullptr, "adv.今天"},     {"together", nullptr, "adv.一起"},
    {"tomorrow", nullptr, "adv.明天"},  {"tonight", nullptr, "adv.今晚"},
    {"turn", nullptr, "关掉"},          {"understand", nullptr, "vt.理解，懂"},
    {"vegetables", nullptr, "n.蔬菜"},  {"very", nullptr, "adv.非常"},
    {"walk", nullptr, "vi.步行"},       {"wash", nullptr, "vt.洗"},
    {"we", nullptr, "pron.我们"},       {"what", nullptr, "a.多么"},
    {"where", nullptr, "adv.在哪里"},   {"will", nullptr, "aux.将"},
    {"with", nullptr, "prep.和"},       {"would", nullptr, "aux.愿意"},
    {"write", nullptr, "vt.写"},        {"you", nullptr, "pron.你"},
    {"your", nullptr, "pron.你的"},
};

// A word whose sense differs in one sentence.
struct DemoMeaningAt {
    // Must equal the lesson's sentence byte for byte, case and punctuation included. After a
    // change to the sentence in the course text the row no longer matches, and the word falls back
    // to the general table.
    const char* sentence;
    const char* word;
    const char* meaning;
};

// Searched before kDemoMeanings, so a row here wins for its sentence. Words such as "do", "up" and
// "take" have rows only here; using one in another sentence fails the build until a row is added
// for it. The words of a phrase repeat one meaning: "take", "a" and "walk" all carry "散步".
static const DemoMeaningAt kDemoMeaningsAt[] = {
    {"Where do you live?", "do", "aux.构成疑问句"},
    {"My father drinks a cup of tea.", "a", "一杯…"},
    {"Nice to meet you.", "to", "不定式符号"},
    {"Please open your books.", "your", "pron.你们的"},
    {"The bus is late again.", "again", "adv.又"},
    {"See you after class.", "class", "n.课"},
    {"I do my homework first.", "do", "做家庭作业"},
    {"This question is a little hard.", "a", "一点儿，稍微"},
    {"This question is a little hard.", "little", "一点儿，稍微"},
    {"Of course. Let me see.", "of", "当然"},
    {"Of course. Let me see.", "course", "当然"},
    {"Of course. Let me see.", "see", "vi.看"},
    {"Would you like some more?", "like", "vt.想"},
    {"After dinner we take a walk.", "take", "散步"},
    {"After dinner we take a walk.", "a", "散步"},
    {"After dinner we take a walk.", "walk", "散步"},
    {"I listen to English for ten minutes.", "to", "听"},
    {"I listen to English for ten minutes.", "for", "prep.持续"},
    {"What a busy day!", "a", "art.一"},
    {"I get up at seven every day.", "up", "起床"},
    {"I will get up early tomorrow.", "up", "起床"},
};

// The part of speech that opens a meaning ("vt." of "vt.让"; empty for a
// phrase's meaning) and its senses, split at the commas and semicolons.
static void DemoMeaning_Split(const std::string& meaning, std::string* pos, std::vector<std::string>* senses) {
    // Only the leading ASCII bytes are searched, and at ends just past the last dot among them. In
    // "prep.在...之后" the scan stops at "在", so the part of speech is "prep." and the later dots
    // stay in the sense. "起床" leaves at 0 and the part of speech empty.
    size_t at = 0;
    for (size_t i = 0; i < meaning.size() && (unsigned char)meaning[i] < 0x80; i++)
        if (meaning[i] == '.') at = i + 1;
    *pos = meaning.substr(0, at);
    senses->clear();
    static const char* const kMarks[] = {"，", "；"};
    std::string sense;
    for (size_t i = at; i < meaning.size();) {
        // A byte from 0x81 up takes the next byte with it, so a two-byte character is compared and
        // copied whole and its second byte is never mistaken for a character of its own. Such a
        // byte at the very end is taken alone.
        size_t step = (unsigned char)meaning[i] >= 0x81 && i + 1 < meaning.size() ? 2 : 1;
        std::string c = meaning.substr(i, step);
        // Only the two full-width marks split. "a.好的，健康的" gives the senses "好的" and "健康的", while
        // an ASCII comma would stay inside a sense.
        if (c == kMarks[0] || c == kMarks[1]) {
            senses->push_back(sense);
            sense.clear();
        } else {
            sense += c;
        }
        i += step;
    }
    // No mark follows the last sense, so it is added here. The list therefore has at least one
    // element, an empty one when no text follows the part of speech.
    senses->push_back(sense);
}

// True when a line of an entry has the chosen part of speech and every
// chosen sense.
static bool DemoLine_Holds(const std::string& line, const std::string& chosen) {
    std::string linePos, chosenPos;
    std::vector<std::string> lineSenses, chosenSenses;
    DemoMeaning_Split(line, &linePos, &lineSenses);
    DemoMeaning_Split(chosen, &chosenPos, &chosenSenses);
    // The parts of speech must be identical: a chosen "vt." does not match a line with "v.".
    if (linePos != chosenPos) return false;
    // The order of the senses does not matter and the line may have more than were chosen, but
    // each chosen one must equal a whole sense, not just a part of one.
    for (const std::string& sense : chosenSenses) {
        bool found = false;
        for (const std::string& s : lineSenses) found = found || s == sense;
        if (!found) return false;
    }
    return true;
}

// The dictionary's lines for a single word (its meanings in "VubCD.dat")
// and the phonetic of its first record.
static bool DemoWord_Entry(const char* form, std::vector<std::string>* lines, std::string* phonetic) {
    lines->clear();
    phonetic->clear();
    char padded[DICT_VUBCD_WORD_LENGTH + 1], path[MAX_PATH];
    // Filled with blanks to 30 characters, or cut there, to match the fixed-width word field of
    // the records. The blanks take part in the comparison, so "let" does not match "letter".
    snprintf(padded, sizeof padded, "%-30.30s", form);
    DWORD first = 0, count = 0, length = 0, start = 0;
    if (!DictVubCDLocate_First(padded, &first)) return false;
    // A word without a record is no failure: the empty list goes back, and the caller decides
    // whether the choice can stand without it, as a name's can.
    if (first == 0) return true;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(LinkCurr_Dir(path, "\\Module\\", "VubCD.dat"), &file)) return false;
    // Checked before any read, because a record must fit the 129 bytes of the buffer below.
    bool ok = Data_Stru(file, 0, &count, &length, &start) && length < 129;
    // Records of one word stand together from first on, so the loop ends at the first different
    // word. That break leaves ok true, while a failed read leaves it false. Records count from 1:
    // number 1 lies at start itself, number 3 at start + 2 * length.
    for (DWORD n = first; ok && n <= count; n++) {
        char record[129], field[41];
        ok = BaseFileBYTE_Read(file, start + (n - 1) * length, record, length);
        if (!ok || strncasecmp(record + DICT_VUBCD_WORD_AT, padded, DICT_VUBCD_WORD_LENGTH) != 0) break;
        // The record is raw bytes without a terminator, so each field is copied out and closed
        // with its own zero before the text functions see it.
        memcpy(field, record + DICT_VUBCD_PHONETIC_AT, 30);
        field[30] = 0;
        // Set only while still empty, so the first phonetic found is kept for the later records of
        // the word.
        if (phonetic->empty()) *phonetic = TextHeadBlank_Cut(TextTailBlank_Cut(field));
        memcpy(field, record + DICT_VUBCD_MEANING_AT, 40);
        field[40] = 0;
        lines->push_back(TextTailBlank_Cut(field));
    }
    BaseFile_Close(file);
    return ok;
}

// The phrase table's meaning of a phrase.
static bool DemoPhrase_Entry(HANDLE team, const char* form, std::vector<std::string>* lines) {
    lines->clear();
    char out[DICT_TEAM_RESULT_SIZE + 1] = {};
    if (!DictTeamChin_Take(team, form, out)) return false;
    // Keeps at most 40 bytes of the result, the same width as the meaning field of a dictionary
    // word.
    out[40] = 0;
    // A blank meaning adds no line but still counts as a successful lookup; the choice is then
    // refused by the caller for want of a matching line.
    if (TextTailBlank_Cut(out)[0] != 0) lines->push_back(out);
    return true;
}

// Looks for a choice made for this very sentence first, then for the general one; nullptr when
// there is neither. A sentence's choice is returned in the static at, with no form of its own, so
// the next such find overwrites it: use the result before calling again.
static const DemoMeaning* DemoMeaning_Find(const char* sentence, const char* word) {
    static DemoMeaning at;
    for (const DemoMeaningAt& m : kDemoMeaningsAt) {
        if (strcmp(m.sentence, sentence) != 0 || strcasecmp(m.word, word) != 0) continue;
        at = {m.word, nullptr, m.meaning};
        return &at;
    }
    for (const DemoMeaning& m : kDemoMeanings)
        if (strcasecmp(m.word, word) == 0) return &m;
    return nullptr;
}

// Gives word record n of the lesson its chosen form and meaning; a choice
// that is not part of its dictionary entry (a name: of the translation)
// fails the build with a line saying which.
static bool DemoRecord_Mean(const char* path, HANDLE team, DWORD n) {
    if (!GnawReadOne_Word(path, (int)n)) return false;
    // Copies are taken because the record functions work on shared globals, which are loaded again
    // further down.
    std::string orig = gGnawWordOrig, form = gGnawWordText;
    int sentence = gGnawWordSentNumber;
    // The sentence number stored in a word record counts from 0, while sentence records count from
    // 1: sentence 0 is record 1.
    if (!GnawReadOne_Sent(path, sentence + 1)) return false;
    std::string text = gGnawSentText, chin = gGnawSentChin;
    const DemoMeaning* m = DemoMeaning_Find(text.c_str(), orig.c_str());
    if (m == nullptr) {
        std::fprintf(stderr, "qiv_demogen: no meaning chosen for \"%s\" in \"%s\"\n", orig.c_str(), text.c_str());
        return false;
    }
    // Done before the lookup, so that the entry searched is that of the new form: "am" is looked
    // up as "be".
    if (m->form != nullptr) form = m->form;
    std::vector<std::string> lines;
    std::string phonetic;
    // A blank in the form sends it to the phrase table, which gives no phonetic; a form without
    // one goes to the word dictionary.
    bool phrase = form.find(' ') != std::string::npos;
    bool ok = phrase ? DemoPhrase_Entry(team, form.c_str(), &lines) : DemoWord_Entry(form.c_str(), &lines, &phonetic);
    // A name (written with a capital) is given as the translation writes it.
    bool holds = form[0] >= 'A' && form[0] <= 'Z' && form != "I" && chin.find(m->meaning) != std::string::npos;
    // One line has to hold the whole choice; senses from two lines are not combined. A name may
    // already have passed: "Lily" holds when the translation contains "莉莉", even with no
    // dictionary line.
    for (const std::string& line : lines) holds = holds || DemoLine_Holds(line, m->meaning);
    if (!ok || !holds) {
        std::fprintf(stderr, "qiv_demogen: \"%s\" is not part of the entry of \"%s\" (in \"%s\")\n", m->meaning,
                     form.c_str(), text.c_str());
        return false;
    }
    // Loads the record afresh after the sentence was read, so the fields not set below are written
    // back as they were stored.
    if (!GnawReadOne_Word(path, (int)n)) return false;
    // Must come before the form is overwritten, since it compares the new form with the stored
    // one. The phonetic is replaced only when the form changes and the dictionary gave one;
    // otherwise the record's own stays.
    if (form != gGnawWordText && !phonetic.empty())
        snprintf(gGnawWordPhonetic, sizeof gGnawWordPhonetic, "[%s]", phonetic.c_str());
    snprintf(gGnawWordText, sizeof gGnawWordText, "%s", form.c_str());
    snprintf(gGnawWordChin, sizeof gGnawWordChin, "%s", m->meaning);
    return GnawFillOne_Word(path, (int)n);
}

// Needs the word records to exist and the dictionaries to be in "\Module\", so it runs after
// DemoWords_Make and before DemoDict_Drop. The phrase table is opened once for all lessons and
// closed after a failure too.
bool DemoMeanings_Make() {
    char teamPath[MAX_PATH];
    HANDLE team = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(LinkCurr_Dir(teamPath, "\\Module\\", DICT_TEAM_NAME), &team)) return false;
    bool ok = true;
    for (int i = 0; ok && i < gDemoLessonCount; ++i) {
        char path[MAX_PATH];
        LinkCurr_Dir(path, "Sentence", gDemoLessons[i].file);
        DWORD count = 0;
        ok = GnawReadRec_Num(path, "Word", &count);
        // Stops at the first record that fails, leaving the earlier ones already rewritten. The
        // generator then delivers nothing and removes its work folder. A lesson with no word
        // records passes.
        for (DWORD n = 1; ok && n <= count; n++) ok = DemoRecord_Mean(path, team, n);
        if (!ok) std::fprintf(stderr, "qiv_demogen: the meanings of %s failed\n", gDemoLessons[i].file);
    }
    BaseFile_Close(team);
    return ok;
}
