// Developer texts from the open word data.
#include "data/dict/dict_texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "dictionary/dict_form.h"
#include "dictionary/dict_key.h"

// Turns the word data held in memory into fixed-column texts, each returned as one string of
// CRLF-ended lines. Columns come from padding every field to its byte width, so a field that is
// cut never shifts the next one. The makers take a list of pointers into the data, normally the
// sorted one: the syllabus list is written and numbered in the order given, while the phonetic and
// treasury texts add phrases and therefore sort again. The variant text orders its pairs itself.
#define SYLLABUS_TAGS {"zk", "gk", "ky", "toefl"}

// Gives exactly width bytes. The cut must come first: the padding count is unsigned and relies on
// the cut text being no longer than width.
static std::string Fit(const std::string& text, size_t width) {
    std::string cut = DictGenText_Cut(text, width);
    return cut + std::string(width - cut.size(), ' ');
}

static std::string Trim(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The pointers refer into data.words, so data must outlive the result and its word vector must not
// change meanwhile.
std::vector<const DictGenWord*> DictGenWords_Sorted(const DictGenData& data) {
    std::vector<const DictGenWord*> words;
    for (const DictGenWord& w : data.words) words.push_back(&w);
    std::stable_sort(words.begin(), words.end(), [](const DictGenWord* a, const DictGenWord* b) {
        // Both keys are padded to the full key length because the comparison is told to look at
        // that many bytes. Words that differ only past the key length tie and keep their order
        // through the stable sort.
        std::string ka = Fit(a->word, DICT_KEY_LEN), kb = Fit(b->word, DICT_KEY_LEN);
        return DictCase_Comp(ka.c_str(), kb.c_str(), DICT_KEY_LEN) < 0;
    });
    return words;
}

// The phonetic of a phrase from its words' ("..." passed over); empty when
// a word has none or it does not fit the field.
static std::string Phrase_Phonetic(const DictGenData& data, const std::string& phrase) {
    std::string out;
    // strtok writes into the text it splits, hence the copy. Callers pass phrases of at most 29
    // bytes, so nothing is cut here.
    char buffer[128];
    snprintf(buffer, sizeof buffer, "%s", phrase.c_str());
    for (char* word = strtok(buffer, " "); word != nullptr; word = strtok(nullptr, " ")) {
        std::string w = word, lower = w;
        if (w == "...") continue;
        for (char& c : lower) c = (char)tolower((unsigned char)c);
        const DictGenWord* found = DictGenWord_Find(data, w);
        // The spelling as written goes first, so a capitalised word with its own entry keeps that
        // phonetic; small letters are tried when the entry is absent or has no phonetic.
        if (found == nullptr || found->phonetic.empty()) found = DictGenWord_Find(data, lower);
        if (found == nullptr || found->phonetic.empty()) return "";
        out += (out.empty() ? "" : " ") + found->phonetic;
    }
    // A joined phonetic is taken whole or not at all: parts of 14 and 15 codes with their blank
    // make 30 and stay, one code more gives an empty result.
    return out.size() <= 30 ? out : "";
}

std::string DictGenMeetText_Make(const DictGenData& data, const std::vector<const DictGenWord*>& words) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const DictGenWord* w : words) {
        // The limit is 29 although the field is 30 wide, which leaves at least one blank before
        // the phonetic.
        if (!DictGenPlain_Test(w->word, 29)) continue;
        std::string phonetic = w->phonetic;
        // An entry of several words without a phonetic of its own is built from its words, like a
        // phrase of the level lists.
        if (phonetic.empty() && w->word.find(' ') != std::string::npos) phonetic = Phrase_Phonetic(data, w->word);
        if (!phonetic.empty()) entries.push_back({w->word, phonetic});
    }
    for (const auto& list : data.phrases)
        for (const std::string& phrase : list.second) {
            std::string phonetic = DictGenPlain_Test(phrase, 29) ? Phrase_Phonetic(data, phrase) : "";
            if (!phonetic.empty()) entries.push_back({phrase, phonetic});
        }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        std::string ka = Fit(a.first, DICT_KEY_LEN), kb = Fit(b.first, DICT_KEY_LEN);
        return DictCase_Comp(ka.c_str(), kb.c_str(), DICT_KEY_LEN) < 0;
    });
    std::string text;
    // One blank and 30 bytes of word put the phonetic at offset 31, which is column 32.
    for (const auto& e : entries) text += " " + Fit(e.first, 30) + DictGenText_Cut(e.second, 30) + "\r\n";
    return text;
}

// ---- treasury texts ----

// The centre word of a phrase: its first word that is no placeholder and
// no small word.
static std::string Phrase_Centre(const std::string& phrase) {
    static const std::set<std::string> kSmall = {"a", "an", "the", "be", "sb.", "sth.", "one's", "sb.'s", "oneself",
                                                 "...", "to", "of", "in", "on", "at", "for", "with", "by", "it"};
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%s", phrase.c_str());
    // Words over 20 bytes are passed over because the centre word has a 20-byte field in the
    // treasury line. For "in front of" the result is "front"; a phrase of small words alone gives
    // an empty string.
    for (char* word = strtok(buffer, " "); word != nullptr; word = strtok(nullptr, " "))
        if (!kSmall.count(word) && strlen(word) <= 20) return word;
    return "";
}

// The dictionary entry of a level-list phrase: as written, in small letters,
// without its placeholders.
static const DictGenWord* Phrase_Entry(const DictGenData& data, const std::string& phrase) {
    std::string lower = phrase, bare;
    for (char& c : lower) c = (char)tolower((unsigned char)c);
    char buffer[128];
    snprintf(buffer, sizeof buffer, "%s", phrase.c_str());
    for (char* word = strtok(buffer, " "); word != nullptr; word = strtok(nullptr, " ")) {
        std::string w = word;
        if (w == "sb." || w == "sth." || w == "one's" || w == "sb.'s" || w == "..." || w == "oneself") continue;
        bare += (bare.empty() ? "" : " ") + w;
    }
    // The order sets the preference: an entry for the exact phrase wins over the looser keys.
    // "look after sb." can thus still reach the entry "look after" through the last key.
    for (const std::string& key : {phrase, lower, bare}) {
        const DictGenWord* found = DictGenWord_Find(data, key);
        if (found != nullptr) return found;
    }
    return nullptr;
}

static std::string Ruby_Line(const std::string& marks, const std::string& head, const DictGenWord& entry,
                             const std::string& centre) {
    // The full meaning has 151 bytes in either case: with a centre word, 20 go to that word and
    // 131 remain for the meaning.
    std::string full = centre.empty() ? DictGenMeaning_Join(entry.lines, 151)
                                      : Fit(centre, 20) + DictGenMeaning_Join(entry.lines, 131);
    // Offsets from 0: marks 0 to 4, head word from 6, short meaning from 36, three blanks at 96,
    // full meaning from 99, so a line has at most 250 bytes. Only trailing blanks are trimmed; the
    // blanks of empty marks must stay to hold the columns.
    return Trim(Fit(marks, 5) + " " + Fit(head, 30) + Fit(DictGenMeaning_Join(entry.lines, 60), 60) + "   " + full);
}

std::string DictGenRubyText_Make(const DictGenData& data, const std::vector<const DictGenWord*>& words,
                                 const std::vector<std::string>& tags, const std::vector<std::string>& lists,
                                 int* phrases) {
    std::vector<std::pair<std::string, std::string>> lines;  // head word, line
    for (const DictGenWord* w : words) {
        bool tagged = false;
        for (const std::string& tag : tags) tagged = tagged || DictGenTag_Has(*w, tag.c_str());
        if (!tagged || !DictGenPlain_Test(w->word, 30) || w->word.find(' ') != std::string::npos) continue;
        // The college table tells its levels apart by mark 5.
        std::string marks = "     ";
        // A word with both level tags gets "*", as cet4 is tested first.
        if (tags.size() == 2 && tags[0] == "cet4") marks[4] = DictGenTag_Has(*w, "cet4") ? '*' : '#';
        lines.push_back({w->word, Ruby_Line(marks, w->word, *w, "")});
    }
    std::set<std::string> seen;
    *phrases = 0;
    for (const std::string& list : lists) {
        // at() throws for a list name that the data does not hold, so lists must name loaded
        // lists.
        for (const std::string& phrase : data.phrases.at(list)) {
            const DictGenWord* entry = Phrase_Entry(data, phrase);
            // The insertion into seen stands last so that only phrases passing the other tests are
            // recorded. A phrase in two lists is kept once, with the mark of the list named first.
            // Single words without a placeholder are left out here.
            if (entry == nullptr || phrase.size() > 30 || phrase.find_first_of("()<>=/,") != std::string::npos ||
                (phrase.find(' ') == std::string::npos && phrase.find("...") == std::string::npos) || !seen.insert(phrase).second)
                continue;
            std::string marks = "     ";
            if (lists.size() == 2 && lists[0] == "cet4") marks[4] = list == "cet4" ? '*' : '#';
            lines.push_back({phrase, Ruby_Line(marks, phrase, *entry, Phrase_Centre(phrase))});
            ++*phrases;
        }
    }
    // The head word is kept beside its line for this sort, since the line itself begins with the
    // marks.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
        std::string ka = Fit(a.first, DICT_KEY_LEN), kb = Fit(b.first, DICT_KEY_LEN);
        return DictCase_Comp(ka.c_str(), kb.c_str(), DICT_KEY_LEN) < 0;
    });
    std::string text;
    for (const auto& line : lines) text += line.second + "\r\n";
    return text;
}

// ---- syllabus lists ----

std::string DictGenListText_Make(const std::vector<const DictGenWord*>& words, const char* tag, int column) {
    std::string text;
    int n = 0;
    for (const DictGenWord* w : words) {
        if (!DictGenTag_Has(*w, tag) || !DictGenPlain_Test(w->word, 30) || w->word.find(' ') != std::string::npos) continue;
        char number[16];
        // The count rises only for words that are written, so the numbers have no gaps. With
        // column 7 the number field is 6 wide, "    1 ", and the word starts in column 7. A column
        // below 6 would cut the number.
        snprintf(number, sizeof number, "%5d", ++n);
        text += Trim(Fit(number, (size_t)column - 1) + Fit(w->word, 30) + DictGenMeaning_Join(w->lines, 40)) + "\r\n";
    }
    return text;
}

// The British and American spellings of ours: the first is the head word.
static const char* const kSpellings[][2] = {
    {"colour", "color"},     {"favourite", "favorite"}, {"honour", "honor"},       {"labour", "labor"},
    {"neighbour", "neighbor"}, {"behaviour", "behavior"}, {"centre", "center"},     {"theatre", "theater"},
    {"metre", "meter"},      {"litre", "liter"},       {"programme", "program"},  {"travelling", "traveling"},
    {"organise", "organize"}, {"realise", "realize"},  {"recognise", "recognize"}, {"apologise", "apologize"},
    {"defence", "defense"},  {"licence", "license"},   {"grey", "gray"},          {"cheque", "check"},
    {"tyre", "tire"},        {"jewellery", "jewelry"}, {"catalogue", "catalog"},  {"dialogue", "dialog"},
    {"harbour", "harbor"},   {"humour", "humor"},      {"flavour", "flavor"},     {"rumour", "rumor"},
    {"analyse", "analyze"},  {"mould", "mold"},
};

// The regular form rules reach base from form.
static bool Rules_Reach(const std::string& form, const std::string& base) {
    typedef int (*Rule)(const char*, char*);
    static const Rule kRules[] = {DictFormFirstLower_Take, DictFormTailS_Cut,   DictFormTailEs_Cut,    DictFormTailMen_Turn,
                                  DictFormTailD_Cut,       DictFormTailEd_Cut,  DictFormTailIng_Cut,   DictFormTailIngE_Turn,
                                  DictFormTailEstEr_Cut,   DictFormTailEstErE_Cut};
    char out[64];
    for (Rule rule : kRules)
        if (rule(form.c_str(), out) && base == out) return true;
    return false;
}

std::string DictGenVariantText_Make(const DictGenData& data, const std::vector<const DictGenWord*>& words) {
    std::string text;
    for (const auto& pair : kSpellings) text += Trim(Fit("", 3) + "B  " + pair[0] + " <" + pair[1] + ">") + "\r\n";
    std::set<std::string> syllabus;
    for (const DictGenWord* w : words)
        for (const char* tag : SYLLABUS_TAGS)
            if (DictGenTag_Has(*w, tag) && DictGenPlain_Test(w->word, 30)) syllabus.insert(w->word);
    // The set merges forms that both sources give and orders the lines by base, then form.
    std::set<std::pair<std::string, std::string>> pairs;
    for (const auto& [form, base] : data.irregular)
        if (syllabus.count(base) && form != base) pairs.insert({base, form});
    for (const std::string& base : syllabus) {
        // Every syllabus word was taken from words, so the entry is found as long as words was
        // made from this same data.
        const DictGenWord* w = DictGenWord_Find(data, base);
        char buffer[256];
        snprintf(buffer, sizeof buffer, "%s", w->exchange.c_str());
        for (char* part = strtok(buffer, "/"); part != nullptr; part = strtok(nullptr, "/")) {
            const char* colon = strchr(part, ':');
            // Only parts whose code is one of these letters count, and a form equal to its base is
            // dropped. For "go", "p:went/d:gone" adds the pairs go, went and go, gone.
            if (colon != nullptr && strchr("pdirt3s", part[0]) && colon[1] != 0 && base != colon + 1)
                pairs.insert({base, colon + 1});
        }
    }
    // The plain test comes before the rules and so bounds the form to 30 bytes, well within their
    // 64-byte buffer. The 3 stands for the blank and the two angle brackets: "go <went>" takes 2 +
    // 4 + 3 = 9 of the 30 bytes allowed.
    for (const auto& [base, form] : pairs) {
        if (!DictGenPlain_Test(form, 30) || form.find(' ') != std::string::npos || Rules_Reach(form, base) ||
            base.size() + form.size() + 3 > 30)
            continue;
        text += "   W  " + base + " <" + form + ">\r\n";
    }
    return text;
}
