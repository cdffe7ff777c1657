// Reading the trimmed open word data and the meaning rules.
#include "data/dict/dict_source.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/win_text.h"

// Lines are appended to what the vector already holds, and blank lines are kept, so each caller
// skips those by itself, by a test or by its column count.
static bool File_Lines(const std::string& path, std::vector<std::string>* lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "qiv_dictgen: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary, so a CRLF line still ends in its carriage return here;
        // left on, it would become part of the last column.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines->push_back(line);
    }
    return true;
}

static std::vector<std::string> Tab_Split(const std::string& line) {
    std::vector<std::string> cols;
    std::stringstream s(line);
    std::string col;
    while (std::getline(s, col, '\t')) cols.push_back(col);
    // getline yields nothing after a final tab, so an empty last column is added by hand: "a\tb\t"
    // gives three columns, not two. Without it a word with an empty last field would fail the
    // seven-column test in Words_Read.
    if (!line.empty() && line.back() == '\t') cols.push_back("");
    return cols;
}

// ---- phonetics ----

// UTF-8 symbol -> code, from the notation table.
static std::map<std::string, std::string> gSymbolCode;

// Fills gSymbolCode, which Phonetic_Convert looks up, so this must run before any word is read.
// Rows of fewer than two columns are skipped, and a symbol named twice keeps its last code. A
// table that yields no symbol counts as a failure.
static bool Phonetics_Read(const std::string& path) {
    std::vector<std::string> lines;
    if (!File_Lines(path, &lines)) return false;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cols = Tab_Split(line);
        if (cols.size() < 2) continue;
        // A blank is spelled "space" in the table, as a bare blank in a column would be hard to
        // see.
        std::string code = cols[0] == "space" ? " " : cols[0];
        // The code also maps to itself, as do the symbol of the second column and the
        // blank-separated variants of the third.
        gSymbolCode[code] = code;
        gSymbolCode[cols[1] == "space" ? " " : cols[1]] = code;
        if (cols.size() > 2) {
            std::stringstream from(cols[2]);
            std::string symbol;
            while (from >> symbol) gSymbolCode[symbol] = code;
        }
    }
    return !gSymbolCode.empty();
}

// A source phonetic in the 44 codes; symbols without a code are dropped.
static std::string Phonetic_Convert(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        // The text is walked by whole UTF-8 characters, so a multi-byte symbol is looked up
        // complete. The step must be at least 1 or the loop would not end.
        size_t n = PlatUtf8Char_Len(utf8.c_str() + i, utf8.size() - i);
        auto found = gSymbolCode.find(utf8.substr(i, n));
        if (found != gSymbolCode.end()) out += found->second;
        i += n;
    }
    // The blank has a code of its own, so dropped symbols can leave blanks at the ends. A result
    // of blanks alone becomes empty, which lets Words_Read fall back on the CMU pronunciation.
    size_t a = out.find_first_not_of(' '), b = out.find_last_not_of(' ');
    return a == std::string::npos ? "" : out.substr(a, b - a + 1);
}

// Works in two passes: the phones become units with their stress, then the marks are placed
// between them. "AH0 B AW1 T" gives the units 1, b, au, t; the stress on "au" puts its mark before
// "b", and the result is "1'baut".
std::string DictGenArpabet_Convert(const std::string& arpabet) {
    static const std::map<std::string, std::string> kVowels = {
        {"AA", "3:"}, {"AE", "5"},  {"AH", "6"},  {"AO", "2:"}, {"AW", "au"}, {"AY", "ai"}, {"EH", "e"},
        {"ER", "1:"}, {"EY", "ei"}, {"IH", "i"},  {"IY", "i:"}, {"OW", "1u"}, {"OY", "2i"}, {"UH", "u"},
        {"UW", "u:"},
    };
    static const std::map<std::string, std::string> kConsonants = {
        {"B", "b"}, {"CH", "t7"}, {"D", "d"}, {"DH", "8"}, {"F", "f"}, {"G", "g"},  {"HH", "h"}, {"JH", "d="},
        {"K", "k"}, {"L", "l"},   {"M", "m"}, {"N", "n"},  {"NG", "9"}, {"P", "p"}, {"R", "r"},  {"S", "s"},
        {"SH", "7"}, {"T", "t"},  {"TH", "0"}, {"V", "v"}, {"W", "w"},  {"Y", "j"}, {"Z", "z"},  {"ZH", "="},
    };
    struct Unit {
        std::string text;
        bool vowel;
        char stress;
    };
    std::vector<Unit> units;
    std::stringstream s(arpabet);
    std::string phone;
    int vowels = 0;
    while (s >> phone) {
        // A vowel may carry its stress as a last digit, which must come off before the table
        // lookup; 0 here means no digit, while the character '0' means unstressed.
        char stress = isdigit((unsigned char)phone.back()) ? phone.back() : 0;
        std::string base = stress ? phone.substr(0, phone.size() - 1) : phone;
        if (kVowels.count(base)) {
            // Unstressed AH and ER both become the weak vowel "1"; with stress, or without a
            // digit, they keep their table codes "6" and "1:".
            bool weak = stress == '0' && (base == "AH" || base == "ER");
            units.push_back({weak ? "1" : kVowels.at(base), true, stress});
            vowels++;
        } else if (kConsonants.count(base)) {
            units.push_back({kConsonants.at(base), false, 0});
        }
    }
    // Words of one syllable carry no stress mark; otherwise the mark stands
    // before the consonant that opens the stressed syllable.
    std::vector<std::string> marks(units.size() + 1);
    for (size_t i = 0; vowels > 1 && i < units.size(); i++) {
        if (!units[i].vowel || (units[i].stress != '1' && units[i].stress != '2')) continue;
        // Just one consonant is taken into the stressed syllable, even when several stand before
        // the vowel. A vowel that comes first or follows another vowel gets the mark directly
        // before itself.
        size_t at = i > 0 && !units[i - 1].vowel ? i - 1 : i;
        marks[at] = units[i].stress == '1' ? "'" : ",";
    }
    std::string out;
    for (size_t i = 0; i < units.size(); i++) out += marks[i] + units[i].text;
    return out;
}

// ---- meanings ----

// A translation line without notes in parentheses and with its part of
// speech written close ("n. 苹果, 家伙" -> "n.苹果，家伙"); empty for a
// domain line ("[计] ...", "[网络] ...").
static std::string Meaning_Line(const std::string& utf8) {
    std::string line = utf8;
    size_t a = line.find_first_not_of(' ');
    if (a == std::string::npos || line[a] == '[') return "";
    line = line.substr(a);
    for (const char* pair : {"()", "（）"}) {
        std::string open = std::string(pair).substr(0, strlen(pair) / 2), close = std::string(pair).substr(strlen(pair) / 2);
        for (size_t at; (at = line.find(open)) != std::string::npos;) {
            size_t end = line.find(close, at);
            // An opening parenthesis that is never closed takes the rest of the line with it,
            // which also guarantees that the loop ends.
            line.erase(at, end == std::string::npos ? std::string::npos : end + close.size() - at);
        }
    }
    std::string gb = PlatUtf8_ToGb(line), out;
    // The part of speech: a leading "xx." keeps no blank after it.
    size_t dot = gb.find(". ");
    size_t first = gb.find_first_of(" ,");
    // The dot must come within the first eight bytes with no blank or comma before it, so a full
    // stop later in the text keeps its blank. In "n. 苹果" the dot is at 1 and the blank at 2 is
    // erased.
    if (dot != std::string::npos && dot < 8 && (first == std::string::npos || first > dot)) gb.erase(dot + 1, 1);
    for (size_t i = 0; i < gb.size(); i++) {
        unsigned char c = (unsigned char)gb[i];
        // A two-byte character is copied as a pair, so its second byte is not examined as if it
        // began another one.
        if (c >= 0xA1 && i + 1 < gb.size()) {
            out += gb.substr(i, 2);
            i++;
        } else if (c == ',' || c == ';') {
            out += "，";
            while (i + 1 < gb.size() && gb[i + 1] == ' ') i++;
        } else {
            out += gb[i];
        }
    }
    // Removing notes or a final separator can leave blanks and commas at the end in any mix, so
    // both are peeled off until neither is last. The comma is two bytes long in GBK.
    while (!out.empty() && (out.back() == ' ' || out.substr(out.size() >= 2 ? out.size() - 2 : 0) == "，")) {
        if (out.back() == ' ') out.pop_back();
        else out.erase(out.size() - 2);
    }
    return out;
}

// Width counts bytes, and a two-byte character is kept whole or left out. Two such characters cut
// to width 3 give 2 bytes, so the result can be shorter than the width and a fixed field still
// needs padding.
std::string DictGenText_Cut(const std::string& text, size_t width) {
    size_t n = 0;
    while (n < text.size()) {
        size_t step = (unsigned char)text[n] >= 0xA1 && n + 1 < text.size() ? 2 : 1;
        if (n + step > width) break;
        n += step;
    }
    return text.substr(0, n);
}

// Joins lines in their order within a width in bytes. With width 12, "n.苹果" (6) and "v.吃，喝" (8) do
// not fit together with the two-byte separator, so the second line is shortened to "v.吃" and the
// result fills exactly 12.
std::string DictGenMeaning_Join(const std::vector<std::string>& lines, size_t width) {
    std::string out;
    for (const std::string& line : lines) {
        std::string joined = out.empty() ? "" : out + "；";
        if (joined.size() + line.size() <= width) {
            out = joined + line;
            continue;
        }
        // Whole senses of this line while they fit; the first line is cut if need be.
        std::string part;
        size_t from = 0;
        while (from < line.size()) {
            size_t comma = line.find("，", from);
            // Each piece starts at the beginning of the line, not at the last comma, so part
            // always holds the longest run of senses that fits so far.
            std::string piece = line.substr(0, comma == std::string::npos ? line.size() : comma);
            if (joined.size() + piece.size() > width) break;
            part = piece;
            if (comma == std::string::npos) break;
            from = comma + 2;
        }
        if (!part.empty()) out = joined + part;
        else if (out.empty()) out = DictGenText_Cut(line, width);
        // The first line that does not fit whole ends the join; a shorter one after it is not
        // tried, so no meaning is passed over for a later one.
        break;
    }
    return out;
}

// Accepts ASCII letters, digits, hyphen, apostrophe, dot and inner blanks, within a width in
// bytes. VubCD_Make relies on it so that a word fits its 30-byte field uncut.
bool DictGenPlain_Test(const std::string& word, size_t width) {
    if (word.empty() || word.size() > width || word[0] == ' ' || word.back() == ' ') return false;
    for (char c : word)
        if (!isalnum((unsigned char)c) && strchr("-'. ", c) == nullptr) return false;
    return true;
}

// ---- reading ----

bool DictGenTag_Has(const DictGenWord& word, const char* tag) {
    // The blanks around the tag make it match whole tags alone. This depends on Words_Read padding
    // the tag list with a blank at both ends, or the first and last tag would be missed.
    return word.tags.find(" " + std::string(tag) + " ") != std::string::npos;
}

// The lookup is case-sensitive. The pointer leads into data.words and is valid until that vector
// grows or goes away, so it should be taken after reading has finished.
const DictGenWord* DictGenWord_Find(const DictGenData& data, const std::string& word) {
    auto found = data.index.find(word);
    return found == data.index.end() ? nullptr : &data.words[found->second];
}

static bool Words_Read(const std::string& dir, const std::map<std::string, std::string>& overrides, DictGenData* data) {
    std::vector<std::string> lines, cmuLines;
    if (!File_Lines(dir + "/ecdict.tsv", &lines) || !File_Lines(dir + "/cmu.tsv", &cmuLines)) return false;
    std::map<std::string, std::string> cmu;
    for (const std::string& line : cmuLines) {
        std::vector<std::string> cols = Tab_Split(line);
        if (cols.size() == 2) cmu[cols[0]] = cols[1];
    }
    for (const std::string& line : lines) {
        std::vector<std::string> cols = Tab_Split(line);
        if (cols.size() != 7) continue;
        DictGenWord w;
        w.word = cols[0];
        w.phonetic = Phonetic_Convert(cols[1]);
        std::string lower = w.word;
        for (char& c : lower) c = (char)tolower((unsigned char)c);
        // The phonetic of the word data comes first; the CMU one fills in when nothing of it could
        // be converted. The CMU lookup is by the lower-case form.
        if (w.phonetic.empty() && cmu.count(lower)) w.phonetic = DictGenArpabet_Convert(cmu[lower]);
        // An override replaces the whole translation, not one line of it, and is found by the
        // exact spelling of the word.
        std::string translation = overrides.count(w.word) ? overrides.at(w.word) : cols[2];
        for (size_t at = 0; at <= translation.size();) {
            // The separator is the two characters backslash and n, not a line break, hence the
            // step of 2 past it.
            size_t end = translation.find("\\n", at);
            std::string m = Meaning_Line(translation.substr(at, end == std::string::npos ? std::string::npos : end - at));
            if (!m.empty()) w.lines.push_back(m);
            if (end == std::string::npos) break;
            at = end + 2;
        }
        // A word whose lines were all dropped is left out entirely, from the index too, so every
        // stored word has at least one meaning.
        if (w.lines.empty()) continue;
        w.tags = " " + cols[3] + " ";
        // An empty or non-numeric rank becomes 0, which VubCD_Make takes as unranked.
        w.bnc = atoi(cols[4].c_str());
        w.frq = atoi(cols[5].c_str());
        w.exchange = cols[6];
        // The index holds positions, as pointers would break when the vector grows. If a word
        // occurs twice, both entries stay in the vector and the index leads to the later one.
        data->index[w.word] = data->words.size();
        data->words.push_back(w);
    }
    return !data->words.empty();
}

bool DictGenData_Read(const std::string& extractDir, const std::string& phoneticsPath,
                      const std::string& overridePath, DictGenData* data) {
    std::vector<std::string> overrideLines, irregular;
    if (!Phonetics_Read(phoneticsPath) || !File_Lines(overridePath, &overrideLines) ||
        !File_Lines(extractDir + "/wordnet.tsv", &irregular))
        return false;
    std::map<std::string, std::string> overrides;
    for (const std::string& line : overrideLines) {
        std::vector<std::string> cols = Tab_Split(line);
        // The column count is tested first because an empty line has no first character to
        // compare; it splits into no columns.
        if (cols.size() == 2 && line[0] != '#') overrides[cols[0]] = cols[1];
    }
    if (!Words_Read(extractDir, overrides, data)) return false;
    for (const std::string& line : irregular) {
        std::vector<std::string> cols = Tab_Split(line);
        if (cols.size() == 2) data->irregular.push_back({cols[0], cols[1]});
    }
    for (const char* list : {"junior", "senior", "cet4", "cet6", "npee", "toefl"}) {
        std::vector<std::string> phrases;
        if (!File_Lines(extractDir + "/phrases/" + list + ".txt", &phrases)) return false;
        for (std::string p : phrases) {
            // The three UTF-8 bytes of the ellipsis become three dots before the conversion to
            // GBK, so the phrase keeps plain ASCII dots.
            for (size_t at; (at = p.find("\xE2\x80\xA6")) != std::string::npos;) p.replace(at, 3, "...");
            if (!p.empty()) data->phrases[list].push_back(PlatUtf8_ToGb(p));
        }
    }
    return true;
}
